// The folder a file dialog of the editor opens in when the folder it remembers is gone or was
// never chosen: the program's folder in the user's documents, and only when that cannot be
// entered either the process's current folder (which is wherever the program was started from).
#pragma once

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/String.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace dialogfolders {

// A folder the process may enter and list.
inline bool CanEnter(const CString& folder) {
    if (folder.IsEmpty())
        return false;
    try {
        const std::string system = ToSystemPath(folder.GetString());
        std::error_code error;
        return std::filesystem::is_directory(system, error) && ::access(system.c_str(), R_OK | X_OK) == 0;
    } catch (const CException&) {
        return false;
    }
}

inline CString CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    try {
        return error ? CString() : FromSystemPath(current.string());
    } catch (const CException&) {
        return CString();
    }
}

// wanted when it can be entered, else documents, else the current folder.
inline CString StartFolder(const CString& wanted, const CString& documents) {
    if (CanEnter(wanted))
        return wanted;
    if (CanEnter(documents))
        return documents;
    return CurrentFolder();
}

} // namespace dialogfolders
