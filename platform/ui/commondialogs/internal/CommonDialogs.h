// What the common dialogs share: their layouts among the layer's resources, the program's
// templates, their texts, names between the system and the program's code page, and the
// messages they show. Internal.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/resources/ResourceSource.h"
#include "platform/ui/windows/UiTypes.h"

#include <QString>

#include <optional>

class CWnd;

namespace CommonDialogs {

// The layouts among the layer's own resources.
constexpr UINT kFileLayout = 0x7F01;
constexpr UINT kColorLayout = 0x7F02;
constexpr UINT kFontLayout = 0x7F03;
constexpr UINT kFolderLayout = 0x7F04;

// Texts of the layer's string table.
constexpr UINT kOpenButton = 0xF3C0;
constexpr UINT kSaveButton = 0xF3C1;
constexpr UINT kFileNotFound = 0xF3C2;
constexpr UINT kPathNotFound = 0xF3C3;
constexpr UINT kReplaceFile = 0xF3C4;
constexpr UINT kCreateFile = 0xF3C5;
constexpr UINT kNameNotHeld = 0xF3C6;
constexpr UINT kNamesTooLong = 0xF3C7;
constexpr UINT kReadOnlyFile = 0xF3C8;
constexpr UINT kFolderNotOpened = 0xF3C9;
constexpr UINT kColumnName = 0xF3CA;
constexpr UINT kColumnType = 0xF3CB;
constexpr UINT kColumnSize = 0xF3CC;
constexpr UINT kTypeFolder = 0xF3CD;
constexpr UINT kTypeFile = 0xF3CE;
constexpr UINT kAllFiles = 0xF3CF;
constexpr UINT kSizeNotNumber = 0xF3D0;
constexpr UINT kSizeOutOfRange = 0xF3D1;
constexpr UINT kNoSuchFont = 0xF3D2;
constexpr UINT kStyleRegular = 0xF3D3; // then italic, bold, bold italic
constexpr UINT kSample = 0xF3D7;
constexpr UINT kFolderNotHeld = 0xF3D8;
constexpr UINT kFontNameNotHeld = 0xF3D9;
constexpr UINT kFirstScript = 0xF3E0;    // the scripts' names, in the order of the font dialog's table
constexpr UINT kFirstColorName = 0xF3F0; // the 16 colours of the font dialog

// A layout of the layer's own resources (never a program's of the same id).
const Res::Dialog* OwnLayout(UINT id);
// The program's template: an id in module, or the usual search when module is null.
const Res::Dialog* ProgramLayout(HINSTANCE module, LPCTSTR name);
// The template as a child window inside a common dialog.
Res::Dialog AsChild(const Res::Dialog& layout);

// Text of the program's code page as the system's (what cannot be read becomes U+FFFD; a name's
// kept bytes, SystemPath.h, the system's characters).
QString ToSystem(const char* text);
// The system's text in the code page; nothing when the code page cannot hold it.
std::optional<CString> ToProgram(const QString& text);
// The system's text in the code page for showing it (what cannot be held becomes '?').
CString ShownName(const QString& text);

// A message box of the dialog with the text of the id and %1; its answer.
int Tell(CWnd* dialog, UINT textId, const QString& name, UINT type);

} // namespace CommonDialogs
