#include "stitch/patterns/PatternFolders.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"

#include <cerrno>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace patternfolders {

CString PatternFolderIn(const CString& folder) {
    if (folder.IsEmpty())
        return CString();
    CString path = folder;
    if (path.Right(1) != "/" && path.Right(1) != "\\")
        path += "/";
    return path + kFolderName;
}

bool HoldsPatternFiles(const CString& folder) {
    if (folder.IsEmpty())
        return false;
    try {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(ToSystemPath(folder.GetString()), error)) {
            const std::string extension = entry.path().extension().string();
            if ((::strcasecmp(extension.c_str(), ".vfp") == 0 || ::strcasecmp(extension.c_str(), ".vmp") == 0) &&
                entry.is_regular_file(error))
                return true;
        }
    } catch (CException&) {
    } catch (std::filesystem::filesystem_error&) {
    }
    return false;
}

CString StartFolder(const CString& installFolder, const CString& userDataFolder) {
    const CString user = PatternFolderIn(userDataFolder);
    return HoldsPatternFiles(user) ? user : PatternFolderIn(installFolder);
}

CString MakeUserPatternFolder(const CString& userDataFolder) {
    const CString folder = PatternFolderIn(userDataFolder);
    if (folder.IsEmpty())
        return folder;
    try {
        const std::string path = ToSystemPath(folder.GetString());
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return CString();
        std::error_code error;
        return std::filesystem::is_directory(path, error) ? folder : CString();
    } catch (CException&) {
        return CString();
    }
}

} // namespace patternfolders
