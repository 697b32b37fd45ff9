// Where the pattern files are kept: the installation's "Pattern" folder holds the patterns that
// come with the suite and may be read-only; the pattern maker keeps the user's own in the edition's
// user data folder under "Pattern". The programs that read patterns start in the user's folder
// once it holds pattern files, so that a pattern just made is found at once.
#pragma once

#include "platform/core/strings/String.h"

namespace patternfolders {

constexpr const char* kFolderName = "Pattern";

// The folder's "Pattern" below it (empty for an empty folder).
CString PatternFolderIn(const CString& folder);
// Whether the folder holds a regular file named ".vfp" or ".vmp" (in any case).
bool HoldsPatternFiles(const CString& folder);
// Where a pattern list starts when nothing is remembered: the user's pattern folder when it holds
// pattern files, else the installation's.
CString StartFolder(const CString& installFolder, const CString& userDataFolder);
// The user's pattern folder, made with mode 0700 when absent; empty when it cannot be made.
CString MakeUserPatternFolder(const CString& userDataFolder);

} // namespace patternfolders
