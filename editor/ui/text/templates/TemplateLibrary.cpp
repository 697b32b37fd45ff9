#include "editor/ui/text/templates/TemplateLibrary.h"

#include "geometry/Units.h"

#include "platform/ui/resources/Resources.h"

namespace templatelibrary {

const char* const kCategoryFolders[kCategoryCount] = {
    "Sample",  "Shirts_Chest",  "Shirts_Sleeve", "Shirts_Center back",
    "Jackets", "Pants",         "Caps",          "Bags",
    "Towels",  "Sheets",        "Scarves",       "Bath Robes",
    "Aprons",  "Kids clothing", "Table Linens"};

CString LibraryFolder(const CString& installFolder) {
    return installFolder + "/" + kFolderName;
}

CString DisplayNameOf(const CString& folderName) {
    for (int i = 0; i < kCategoryCount; ++i)
        if (folderName.CompareNoCase(kCategoryFolders[i]) == 0)
            return AfxLoadString(kFirstCategoryString + UINT(i));
    return "*" + folderName;
}

CString FolderNameOf(const CString& category) {
    if (category.Left(1) == "*")
        return category.Mid(1);
    for (int i = 0; i < kCategoryCount; ++i)
        if (category.CompareNoCase(AfxLoadString(kFirstCategoryString + UINT(i))) == 0)
            return kCategoryFolders[i];
    return category;
}

CString ItemCaption(const CString& fileName, const CRect& extent, int unit) {
    CString width, height;
    if (unit == 0) {
        width.Format("%.1f ", Units::TenthsToMm(extent.right - extent.left));
        height.Format("%.1f ", Units::TenthsToMm(extent.bottom - extent.top));
    } else {
        width.Format("%.2f ", Units::TenthsToInches(extent.right - extent.left));
        height.Format("%.2f ", Units::TenthsToInches(extent.bottom - extent.top));
    }
    return fileName + "\n" + width + AfxLoadString(9186) + height + AfxLoadString(unit == 0 ? 841 : 842);
}

} // namespace templatelibrary
