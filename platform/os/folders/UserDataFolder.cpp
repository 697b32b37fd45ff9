/*
 * Turns a key path into a folder below the user's data home and makes sure it exists. The base
 * comes from the environment, the key path is split into cleaned parts, and the folders are made
 * one level at a time from the root down, since mkdir makes only the last level of a path. The
 * first level that fails ends the call; levels made before it stay.
 */
#include "platform/os/folders/UserDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A relative value is passed over like a missing one; with neither variable usable the result is
// empty.
std::string DataHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    return {};
}

std::vector<std::string> KeyParts(std::string_view keyPath) {
    std::vector<std::string> parts;
    size_t start = 0;
    // "Maker\\9.0 \.." gives Maker and 9.0: the empty part, the blanks and the dots drop out.
    while (start <= keyPath.size()) {
        size_t end = keyPath.find('\\', start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        std::string part(keyPath.substr(start, end - start));
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        if (!part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos)
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// A folder that exists afterwards; the ones made here get exactly `mode`.
bool MakeFolder(const std::string& path, mode_t mode) {
    // chmod restores bits the umask took away; a folder that existed keeps its mode.
    if (::mkdir(path.c_str(), mode) == 0)
        return ::chmod(path.c_str(), mode) == 0;
    if (errno != EEXIST)
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::optional<std::string> UserDataFolder(std::string_view keyPath) {
    const std::vector<std::string> parts = KeyParts(keyPath);
    std::string folder = DataHome();
    if (parts.empty() || folder.empty())
        return std::nullopt;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // The data home itself is the user's, shared with other programs: made when missing, left
    // as it is otherwise.
    size_t next = 1;
    // For /home/u the prefixes made are /home, then /home/u.
    while (next < folder.size()) {
        next = folder.find('/', next + 1);
        if (next == std::string::npos)
            next = folder.size();
        if (!MakeFolder(folder.substr(0, next), 0700))
            return std::nullopt;
    }
    for (const std::string& part : parts) {
        folder += '/' + part;
        if (!MakeFolder(folder, 0700))
            return std::nullopt;
    }
    return folder;
}
