// The template library: the installation's "Template Library" folder, one sub-folder per
// category. Fifteen folder names are known, each shown by its display string (2180 + index); any
// other folder is a user category shown as "*" + its name. Files directly in the library folder
// are not listed.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

namespace templatelibrary {

constexpr const char* kFolderName = "Template Library";
constexpr int kCategoryCount = 15;
constexpr UINT kFirstCategoryString = 2180;
extern const char* const kCategoryFolders[kCategoryCount];

// The library folder under the installation folder (without a trailing separator).
CString LibraryFolder(const CString& installFolder);
// The displayed text of a category folder.
CString DisplayNameOf(const CString& folderName);
// The folder of a displayed category: "*" + name gives name; a display string (letters of either
// case) its table folder; any other text itself.
CString FolderNameOf(const CString& category);
// The list caption of a design: its file name, a line break, then width and height of its
// stitch extent (0.1 mm) in millimetres ("%.1f ") or inches ("%.2f ") with string 9186 between and
// the unit string (841, 842) after.
CString ItemCaption(const CString& fileName, const CRect& extent, int unit);

} // namespace templatelibrary
