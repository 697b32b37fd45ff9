// The editor's program-wide constants, set up when the program loads: the registered messages
// and clipboard formats through which the suite's programs talk, the drive table behind the
// save-to-media commands, the tables of known category folder names and the wave outline.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/strings/String.h"

#include <array>

// Registered window messages (0 when the registration failed; no message matches 0).
extern const UINT WM_USER_VELDORA_GETSIZE;
extern const UINT WM_USER_VELDORA_GETHANDLE;
extern const UINT WM_USER_VELDORA_DELSHAREDMEM;
extern const UINT WM_USER_VELDORA_SETSIZE;
extern const UINT WM_USER_VELDORA_SETHANDLE;
extern const UINT WM_USER_TF_TO_HD;
extern const UINT WM_USER_HD_DV_IMPORTFILE;
extern const UINT WM_USER_VELDORA_SHAREIMAGE;

// Registered clipboard formats.
extern const UINT g_cfTraceforgeDesign;   // "Veldora VER-9 Clipboard Format"
extern const UINT g_cfHoopdeskObjects;    // "Hoopdesk Version 9.2"
extern const UINT g_cfDesignvaultDesign;  // "MORVANEDESIGNVAULTFORMAT 9.0"
extern const UINT g_cfImportDialogDesign; // "MORVANEEMBIMPORTDLGFORMAT 9.0"

// One drive of the save-to-media commands: command 1250 + i for drive "A:" + i.
struct CDriveRecord {
    int command;
    CString drive;
    // -1 none; the device scan writes the kind it finds.
    int kind;
};
constexpr int kDriveCount = 26;
constexpr int kFirstDriveCommand = 1250;
std::array<CDriveRecord, kDriveCount>& DriveTable();

// A table of known category folder names: a folder whose name equals entry i, case ignored, is
// shown with string base + i * step.
struct CCategoryTable {
    const char* const* names;
    int count;
    UINT base;
    UINT step;
};
extern const CCategoryTable g_DesignImportCategories; // 23 entries, 2021 + i
extern const CCategoryTable g_TemplateCategories;     // 15 entries, 2180 + i
extern const CCategoryTable g_DecorationCategories;   // 2 entries, 2024 + 13 * i
// The display string of a folder name; 0 when the table does not know it.
UINT CategoryStringId(const CCategoryTable& table, const CString& folderName);
// The name a list shows: the text of the string for a known folder, else "*" + the name.
CString CategoryDisplayName(const CCategoryTable& table, const CString& folderName);

