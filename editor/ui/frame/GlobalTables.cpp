/*
 * Registers the shared message and clipboard format numbers, builds the drive table and maps
 * category folder names to resource strings. The registered numbers are set during static
 * initialisation, so an initialiser in another source file may still read 0. CategoryDisplayName
 * relies on CategoryStringId, whose 0 selects the starred name.
 */
#include "editor/ui/frame/GlobalTables.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

// Windows gives the same number to each program that registers the same text, so changing a text
// cuts the link with programs using the old one.
const UINT WM_USER_VELDORA_GETSIZE = RegisterWindowMessage("WM_USER_VELDORA_GETSIZE");
const UINT WM_USER_VELDORA_GETHANDLE = RegisterWindowMessage("WM_USER_VELDORA_GETHANDLE");
const UINT WM_USER_VELDORA_DELSHAREDMEM = RegisterWindowMessage("WM_USER_VELDORA_DELSHAREDMEM");
const UINT WM_USER_VELDORA_SETSIZE = RegisterWindowMessage("WM_USER_VELDORA_SETSIZE");
const UINT WM_USER_VELDORA_SETHANDLE = RegisterWindowMessage("WM_USER_VELDORA_SETHANDLE");
const UINT WM_USER_TF_TO_HD = RegisterWindowMessage("WM_USER_TF_TO_HD");
const UINT WM_USER_HD_DV_IMPORTFILE = RegisterWindowMessage("WM_USER_HD_DV_IMPORTFILE");
const UINT WM_USER_VELDORA_SHAREIMAGE = RegisterWindowMessage("WM_USER_VELDORA_SHAREIMAGE");

const UINT g_cfTraceforgeDesign = RegisterClipboardFormat("Veldora VER-9 Clipboard Format");
const UINT g_cfHoopdeskObjects = RegisterClipboardFormat("Hoopdesk Version 9.2");
const UINT g_cfDesignvaultDesign = RegisterClipboardFormat("MORVANEDESIGNVAULTFORMAT 9.0");
const UINT g_cfImportDialogDesign = RegisterClipboardFormat("MORVANEEMBIMPORTDLGFORMAT 9.0");

// Built on the first call and shared afterwards: a kind written through the reference is seen by
// later callers.
std::array<CDriveRecord, kDriveCount>& DriveTable() {
    static std::array<CDriveRecord, kDriveCount> table = [] {
        std::array<CDriveRecord, kDriveCount> drives{};
        for (int i = 0; i < kDriveCount; ++i) {
            // For i = 2 this gives "C:" with command 1252.
            const char text[3] = {char('A' + i), ':', '\0'};
            drives[size_t(i)] = CDriveRecord{kFirstDriveCommand + i, CString(text), -1};
        }
        return drives;
    }();
    return table;
}

namespace {

// The position picks the string, so inserting a name shifts the ids after it: "Animals" is 2021,
// "Transportation" 2021 + 22 = 2043.
const char* const kImportNames[] = {
    "Animals", "Aquatic", "Birds", "Borders & Banners", "Button Hole L", "Button Hole M", "Button Hole S",
    "Children", "Floral1", "Floral2", "Floral3", "Floral4", "Fruits", "Holidays", "Lace & Ribbon", "Misc",
    "Monogram Decoration", "Music", "Outline Shapes 1", "Outline Shapes 2", "Quilt", "Sports", "Transportation"};
const char* const kTemplateNames[] = {
    "Sample", "Shirts_Chest", "Shirts_Sleeve", "Shirts_Center back", "Jackets", "Pants", "Caps", "Bags",
    "Towels", "Sheets", "Scarves", "Bath Robes", "Aprons", "Kids clothing", "Table Linens"};
const char* const kDecorationNames[] = {"Borders & Banners", "Monogram Decoration"};

} // namespace

const CCategoryTable g_DesignImportCategories{kImportNames, 23, 2021, 1};
const CCategoryTable g_TemplateCategories{kTemplateNames, 15, 2180, 1};
// The step of 13 reuses the import strings: 2024 is import entry 3 and 2024 + 13 = 2037 is import
// entry 16, the same two names.
const CCategoryTable g_DecorationCategories{kDecorationNames, 2, 2024, 13};

UINT CategoryStringId(const CCategoryTable& table, const CString& folderName) {
    for (int i = 0; i < table.count; ++i)
        if (folderName.CompareNoCase(table.names[i]) == 0)
            return table.base + UINT(i) * table.step;
    return 0;
}

// With the import table, "floral1" gives string 2021 + 8 = 2029, while an unlisted "Roses" gives
// "*Roses".
CString CategoryDisplayName(const CCategoryTable& table, const CString& folderName) {
    const UINT id = CategoryStringId(table, folderName);
    return id ? AfxLoadString(id) : CString("*") + folderName;
}
