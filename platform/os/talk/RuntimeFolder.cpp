#include "platform/os/talk/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void Explain(std::string* why, std::string text) {
    if (why)
        *why = std::move(text);
}

// The folder the talk folder goes into: the runtime folder when it is set to an absolute path of
// ours, else the temporary folder.
std::string TalkParentFolder(bool* userPrivate) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        *userPrivate = true;
        return runtime;
    }
    *userPrivate = false;
    const char* tmp = std::getenv("TMPDIR");
    return tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

} // namespace

bool IsPrivateFolder(const std::string& path, std::string* why) {
    struct stat info {};
    // lstat: a link planted in the folder's place is refused, not followed.
    if (::lstat(path.c_str(), &info) != 0) {
        Explain(why, path + ": " + std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        Explain(why, path + ": not a folder");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        Explain(why, path + ": owned by another user");
        return false;
    }
    if ((info.st_mode & 07777) != 0700) {
        Explain(why, path + ": open to other users");
        return false;
    }
    return true;
}

std::optional<std::string> TalkRuntimeFolder(std::string* why) {
    bool userPrivate = false;
    std::string parent = TalkParentFolder(&userPrivate);
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    const std::string folder =
        parent + (userPrivate ? "/suite-talk" : "/suite-talk-" + std::to_string(unsigned(::geteuid())));
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The creation mask may have taken bits away; the folder is ours, so set them exactly.
        if (::chmod(folder.c_str(), 0700) != 0) {
            Explain(why, folder + ": " + std::strerror(errno));
            return std::nullopt;
        }
    } else if (errno != EEXIST) {
        Explain(why, folder + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // Checked on every use: in the temporary folder, anyone could have made it first.
    if (!IsPrivateFolder(folder, why))
        return std::nullopt;
    return folder;
}
