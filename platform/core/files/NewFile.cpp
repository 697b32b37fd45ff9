#include "platform/core/files/NewFile.h"

#include "platform/core/files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Names another writer may take between our look and our rename, at most.
constexpr int MaxAttempts = 16;

std::atomic<unsigned> g_newFileCounter{0};

std::string WithoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

int SyncFolder(const std::string& folder) {
    const int fd = ::open(WithoutSlash(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot write a folder to disk on its own; their rename is then as durable
    // as they make it.
    const int error = ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
    ::close(fd);
    return error;
}

// Removes the private folder and what a failed save left in it.
void RemoveFolder(const std::string& folder) {
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names)
            ::unlink((folder + "/" + name).c_str());
    }
    ::rmdir(folder.c_str());
}

} // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) {
            const int error = errno;
            ::unlink(to.c_str());
            return error;
        }
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return errno;
    // Neither: the name is looked at just before the rename, the nearest these allow.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PlaceNoReplace(const std::string& temporary, const std::string& folder, const NewFileNames& names,
                   std::string& placed) {
    placed.clear();
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const std::string name = names ? names(attempt) : std::string();
        if (name.empty() || name.find('/') != std::string::npos)
            return EEXIST;
        const int error = RenameNoReplace(temporary, folder + name);
        if (error == 0) {
            placed = name;
            return 0;
        }
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int WriteNewFile(const std::string& folder, const void* bytes, std::size_t count, const NewFileNames& names,
                 std::string& placed) {
    placed.clear();
    const std::string first = names ? names(0) : std::string();
    if (first.empty())
        return EEXIST;
    // A temporary named as the one atomic save names its own, so that its clearing of the
    // leftovers of writers that no longer run takes ours too.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "." + first.substr(0, 200) + ".new" + std::to_string(::getpid()) + "-" +
                    std::to_string((1u << 30) + g_newFileCounter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int error = WriteAllTo(fd, bytes, count);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0)
        error = PlaceNoReplace(temporary, folder, names, placed);
    if (error != 0) {
        ::unlink(temporary.c_str());
        placed.clear();
        return error;
    }
    return SyncFolder(folder);
}

int SaveNewFile(const std::string& folder, const std::function<int(const std::string& path)>& save,
                const NewFileNames& names, std::string& placed) {
    placed.clear();
    if (!save)
        return EINVAL;
    std::string pattern = folder + ".~new" + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return errno;
    const std::string scratch = pattern;
    int error = EEXIST;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const std::string name = names ? names(attempt) : std::string();
        if (name.empty() || name.find('/') != std::string::npos) {
            error = EEXIST;
            break;
        }
        const std::string path = scratch + "/" + name;
        error = save(path);
        if (error != 0)
            break;
        error = RenameNoReplace(path, folder + name);
        if (error == 0) {
            placed = name;
            break;
        }
        ::unlink(path.c_str());
        if (error != EEXIST)
            break;
    }
    RemoveFolder(scratch);
    if (error != 0)
        return error;
    return SyncFolder(folder);
}
