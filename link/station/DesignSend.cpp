#include "link/station/DesignSend.h"

#include "link/station/LinkQueue.h"

#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/NewFile.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t CopyChunk = std::size_t(1) << 16;
// The most of a status file that is read to tell its machine.
constexpr std::size_t StatusReadLimit = 4096;

std::optional<std::string> SendSystemPath(const CString& path) {
    try {
        return ToSystemPath(path);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

ESendFailure MachineFailureOf(int error) {
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
        return ESendFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ESendFailure::Full;
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO:
    case ESTALE:
    case ENOTCONN:
        return ESendFailure::MachineGone;
    default:
        return ESendFailure::WriteFailed;
    }
}

CSendResult Failed(ESendFailure failure, int error = 0) {
    CSendResult result;
    result.failure = failure;
    result.error = error;
    return result;
}

CSendResult MachineFailed(int error) {
    return Failed(MachineFailureOf(error), error);
}

// A descriptor closed when it goes.
class CFd {
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd() { Close(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    // 0 or the error of closing.
    int Close() {
        if (m_fd < 0)
            return 0;
        const int closed = ::close(m_fd);
        m_fd = -1;
        return closed == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// What tells the queued file apart from one put in its place.
struct CFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    bool operator==(const CFileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

CFileIdentity IdentityOf(const struct stat& info) {
    return CFileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_ctim};
}

int ReadFully(int fd, char* buffer, std::size_t count, off_t offset, std::size_t& got) {
    got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, buffer + got, count - got, offset + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    return 0;
}

int WriteFully(int fd, const char* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += std::size_t(n);
    }
    return 0;
}

// Which machine a drive's root is: its status file's name (and whether the file is usable at all)
// and the root folder itself; another machine mounted there, or the status file gone or naming
// another machine, tells it apart.
struct CMachineIdentity {
    bool statusUsable = false;
    CString name;
    dev_t device = 0;
    ino_t folder = 0;
    bool operator==(const CMachineIdentity& other) const {
        return statusUsable == other.statusUsable && name == other.name && device == other.device &&
               folder == other.folder;
    }
};

CMachineIdentity IdentityOfMachine(const std::string& root) {
    CMachineIdentity identity;
    struct stat info {};
    if (::stat(root.c_str(), &info) == 0) {
        identity.device = info.st_dev;
        identity.folder = info.st_ino;
    }
    CFd status(::open((root + MachineStatusFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (status.Get() < 0)
        return identity;
    struct stat file {};
    if (::fstat(status.Get(), &file) != 0 || !S_ISREG(file.st_mode))
        return identity;
    std::vector<char> bytes(StatusReadLimit);
    std::size_t got = 0;
    if (ReadFully(status.Get(), bytes.data(), bytes.size(), 0, got) != 0)
        return identity;
    identity.statusUsable = got >= MachineStatusMinBytes;
    if (identity.statusUsable)
        identity.name = MachineNameFromStatus(reinterpret_cast<const BYTE*>(bytes.data()), got);
    return identity;
}

// A fault a test asks for at the step: 0 lets it pass.
int FaultAt(const CSendHooks& hooks, ESendStep step) {
    return hooks.fault ? hooks.fault(step) : 0;
}

// Makes our temporary in the root, locked for as long as the descriptor is open, so that another
// sender's clearing of stale temporaries leaves it alone. A temporary removed between its making
// and its lock is made again.
int MakeTemporary(const std::string& root, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = root + MachineTemporaryPattern;
        const int fd = ::mkstemps(temporary.data(), 4);
        if (fd < 0)
            return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Copies the queued file into the temporary and checks it there. None, or why not.
CSendResult CopyAndCheck(int source, off_t size, int target, const std::atomic<bool>& cancel, const CSendHooks& hooks) {
    std::vector<char> buffer(CopyChunk);
    std::vector<char> back(CopyChunk);
    off_t offset = 0;
    for (;;) {
        if (cancel.load(std::memory_order_relaxed))
            return Failed(ESendFailure::Cancelled);
        std::size_t got = 0;
        if (const int error = ReadFully(source, buffer.data(), buffer.size(), offset, got))
            return Failed(ESendFailure::DesignUnreadable, error);
        if (got == 0)
            break;
        if (const int error = FaultAt(hooks, ESendStep::Writing))
            return MachineFailed(error);
        if (const int error = WriteFully(target, buffer.data(), got))
            return MachineFailed(error);
        offset += off_t(got);
    }
    // A file that grew or shrank while it was copied is not the design that was queued.
    if (offset != size)
        return Failed(ESendFailure::CopyDiffers);
    if (const int error = FaultAt(hooks, ESendStep::Syncing))
        return MachineFailed(error);
    if (::fsync(target) != 0)
        return MachineFailed(errno);
    // Read back what the drive holds rather than what the cache kept of our writes.
    ::posix_fadvise(target, 0, 0, POSIX_FADV_DONTNEED);
    struct stat written {};
    if (::fstat(target, &written) != 0)
        return MachineFailed(errno);
    if (written.st_size != size)
        return Failed(ESendFailure::CopyDiffers);
    for (off_t at = 0; at < size;) {
        if (cancel.load(std::memory_order_relaxed))
            return Failed(ESendFailure::Cancelled);
        std::size_t got = 0, gotBack = 0;
        if (const int error = ReadFully(source, buffer.data(), buffer.size(), at, got))
            return Failed(ESendFailure::DesignUnreadable, error);
        if (const int error = ReadFully(target, back.data(), back.size(), at, gotBack))
            return MachineFailed(error);
        if (got == 0 || got != gotBack || std::memcmp(buffer.data(), back.data(), got) != 0)
            return Failed(ESendFailure::CopyDiffers);
        at += off_t(got);
    }
    return CSendResult();
}

// Renames the checked temporary to a name free on the drive, never over an existing file: another
// writer (the browser, the editor) that took the name meanwhile keeps its file, and the design
// takes the next name. The name, or the failure.
CSendResult PlaceOnMachine(const std::string& temporary, const CSendOrder& order, const std::string& root) {
    std::string placed;
    const int error = PlaceNoReplace(temporary, root, [&order](int) {
        const CString name = NextFreeName(order.name, order.machineRoot);
        const std::optional<std::string> system = name.IsEmpty() ? std::nullopt : SendSystemPath(name);
        return system ? *system : std::string();
    }, placed);
    if (error == EEXIST)
        return Failed(ESendFailure::NoFreeName);
    if (error != 0)
        return MachineFailed(error);
    CSendResult result;
    try {
        result.sentName = FromSystemPath(placed);
    } catch (const CFileException&) {
        result.sentName = order.name;
    }
    return result;
}

int SyncFolder(const std::string& folder) {
    CFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        return errno;
    // Some file systems cannot write a folder to disk on its own; their rename is then as durable
    // as they make it.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

// Takes the sent design out of its queue, under the lock: into "Clip" (or, when that cannot
// take it, removed: the machine holds the checked copy), then its line dropped. The file goes
// first, so a list that cannot be rewritten leaves only a line without a file, which no queue
// reads as a design, rather than a file without a line, which would be sent again.
CSendResult LeaveQueue(const CSendOrder& order, int source, const CFileIdentity& sent, CSendResult placed,
                       const std::atomic<bool>& cancel, const std::atomic<bool>* closing) {
    // A program that holds the lock and hangs must not hold our close: the design then stays
    // queued, and the machine gets it again under a second name.
    const CFileListLock lock(order.queueFolder, [&cancel, closing] {
        return !cancel.load(std::memory_order_relaxed) && !(closing && closing->load(std::memory_order_relaxed));
    });
    if (!lock.IsHeld()) {
        placed.failure = ESendFailure::ListLocked;
        return placed;
    }
    const std::optional<std::string> path = SendSystemPath(order.queueFolder + order.name);
    struct stat now {};
    if (!path || ::lstat(path->c_str(), &now) != 0 || !S_ISREG(now.st_mode) || !(IdentityOf(now) == sent)) {
        // Another design took the name meanwhile; it stays queued, with its line.
        placed.replaced = TRUE;
        return placed;
    }
    bool gone = false;
    const CString clipName = NextFreeName(order.name, order.clipFolder);
    const std::optional<std::string> clip = clipName.IsEmpty() ? std::nullopt : SendSystemPath(order.clipFolder + clipName);
    if (clip && ::rename(path->c_str(), clip->c_str()) == 0) {
        // The history goes by the time of sending.
        ::futimens(source, nullptr);
        gone = true;
    } else if (::unlink(path->c_str()) == 0) {
        gone = true;
    }
    if (!gone) {
        placed.failure = ESendFailure::LeftQueued;
        placed.error = errno;
        return placed;
    }
    CStringArray names;
    if (ReadFileList(order.queueFolder, names)) {
        CStringArray kept;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i] != order.name)
                kept.Add(names[i]);
        if (kept.GetSize() != names.GetSize())
            WriteFileList(order.queueFolder, kept, lock);
    }
    return placed;
}

} // namespace

BOOL CSendResult::MachineSide() const {
    switch (failure) {
    case ESendFailure::MachineGone:
    case ESendFailure::ReadOnly:
    case ESendFailure::Full:
    case ESendFailure::NoFreeName:
    case ESendFailure::WriteFailed:
    case ESendFailure::MachineChanged:
        return TRUE;
    default:
        return FALSE;
    }
}

CSendResult SendDesign(const CSendOrder& order, const std::atomic<bool>& cancel, const CSendHooks& hooks,
                       const std::atomic<bool>* closing) {
    if (!IsPlainFileListName(order.name))
        return Failed(ESendFailure::NotRegular);
    const std::optional<std::string> sourcePath = SendSystemPath(order.queueFolder + order.name);
    const std::optional<std::string> root = SendSystemPath(order.machineRoot);
    if (!sourcePath)
        return Failed(ESendFailure::DesignUnreadable);
    if (!root || root->empty() || root->back() != '/')
        return Failed(ESendFailure::MachineGone);

    // Non-blocking so that a named pipe planted in the queue cannot hold the worker.
    CFd source(::open(sourcePath->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (source.Get() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return Failed(ESendFailure::DesignGone, error);
        return Failed(error == ELOOP ? ESendFailure::NotRegular : ESendFailure::DesignUnreadable, error);
    }
    struct stat queued {};
    if (::fstat(source.Get(), &queued) != 0)
        return Failed(ESendFailure::DesignUnreadable, errno);
    if (!S_ISREG(queued.st_mode))
        return Failed(ESendFailure::NotRegular);
    // A machine is given no file that only bears a design's name.
    if (!BeginsAsItsKind(source.Get(), order.name))
        return Failed(ESendFailure::NotADesign);
    const CFileIdentity identity = IdentityOf(queued);

    struct stat rootInfo {};
    if (::stat(root->c_str(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode))
        return Failed(ESendFailure::MachineGone, errno);
    // The machine the design goes to, as it is now: it must still be there at the rename.
    const CMachineIdentity machine = IdentityOfMachine(*root);
    RemoveStaleTemporaries(order.machineRoot);
    std::string temporary;
    CFd target(MakeTemporary(*root, temporary));
    if (target.Get() < 0)
        return MachineFailed(errno);
    CSendResult copied = CopyAndCheck(source.Get(), queued.st_size, target.Get(), cancel, hooks);
    if (const int error = target.Close(); copied.Succeeded() && error != 0)
        copied = MachineFailed(error);
    // The queued file must be the one that was read, from start to end.
    struct stat after {};
    if (copied.Succeeded() && (::fstat(source.Get(), &after) != 0 || !(IdentityOf(after) == identity)))
        copied = Failed(ESendFailure::CopyDiffers);
    if (!copied.Succeeded()) {
        ::unlink(temporary.c_str());
        return copied;
    }
    CSendResult placed;
    if (const int error = FaultAt(hooks, ESendStep::Placing))
        placed = error == EEXIST ? Failed(ESendFailure::NoFreeName) : MachineFailed(error);
    else if (const CMachineIdentity now = IdentityOfMachine(*root); !(now == machine))
        placed = Failed(now.device == 0 ? ESendFailure::MachineGone : ESendFailure::MachineChanged, now.device == 0 ? ENOENT : 0);
    else
        placed = PlaceOnMachine(temporary, order, *root);
    if (!placed.Succeeded()) {
        ::unlink(temporary.c_str());
        return placed;
    }
    if (const int error = SyncFolder(*root)) {
        // The design is on the machine under its name but may not survive the drive's removal:
        // it stays queued and is sent again.
        const CString name = placed.sentName;
        placed = MachineFailed(error);
        placed.sentName = name;
        return placed;
    }
    if (hooks.stopAt && hooks.stopAt(ESendStep::CopyChecked)) {
        placed.failure = ESendFailure::Injected;
        return placed;
    }
    CSendResult result = LeaveQueue(order, source.Get(), identity, placed, cancel, closing);
    if (result.Succeeded() && !result.replaced)
        TrimClipFolder(order.clipFolder);
    return result;
}

int RemoveStaleTemporaries(const CString& machineRoot) {
    const std::optional<std::string> root = SendSystemPath(machineRoot);
    DIR* dir = root ? ::opendir(root->c_str()) : nullptr;
    if (!dir)
        return 0;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir))
        if (::fnmatch("~HC??????.TMP", entry->d_name, 0) == 0)
            candidates.emplace_back(entry->d_name);
    ::closedir(dir);
    int removed = 0;
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : candidates) {
        const std::string path = *root + name;
        CFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info {};
        if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A sender holds its temporary locked while it writes it; one that hangs is given an hour.
        const bool held = ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0;
        if (held && now - info.st_mtime < StaleTemporarySeconds)
            continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

CString NextFreeName(const CString& name, const CString& folder) {
    const CString first = MakeUniqueFileName(name, folder);
    if (first.IsEmpty() || first == FileNameOf(name))
        return first;
    // "title(n).ext": the next numbers after n, as long as the names allow.
    const CString base = FileNameOf(name);
    const int dot = base.ReverseFind('.');
    const CString title = dot >= 0 ? base.Left(dot) : base;
    const CString extension = dot >= 0 ? base.Mid(dot) : CString();
    const int open = title.ReverseFind('(');
    if (open <= 0 || title.Right(1) != ")")
        return first;
    const CString digits = title.Mid(open + 1, title.GetLength() - open - 2);
    if (digits.IsEmpty() || digits.GetLength() > 3 || digits.SpanIncluding("0123456789") != digits)
        return first;
    const CString stem = title.Left(open);
    for (int n = std::atoi(digits.GetString()) + 1; n <= MaxUniqueFileNumber; ++n) {
        CString candidate;
        candidate.Format("%s(%d)%s", stem.GetString(), n, extension.GetString());
        if (MakeUniqueFileName(candidate, folder) == candidate)
            return candidate;
    }
    return first;
}

int TrimClipFolder(const CString& clipFolder, int keep) {
    const std::optional<std::string> folder = SendSystemPath(clipFolder);
    if (!folder)
        return 0;
    CStringArray names;
    ListDesignFiles(clipFolder, QueuedDesignPattern, names);
    // (time sent, name) of each regular file.
    std::vector<std::tuple<timespec, std::string>> kept;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const std::optional<std::string> name = SendSystemPath(names[i]);
        struct stat info {};
        if (name && ::lstat((*folder + *name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            kept.emplace_back(info.st_mtim, *name);
    }
    if (int(kept.size()) <= keep)
        return 0;
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        const timespec& ta = std::get<0>(a);
        const timespec& tb = std::get<0>(b);
        if (ta.tv_sec != tb.tv_sec)
            return ta.tv_sec < tb.tv_sec;
        if (ta.tv_nsec != tb.tv_nsec)
            return ta.tv_nsec < tb.tv_nsec;
        return std::get<1>(a) < std::get<1>(b);
    });
    int removed = 0;
    for (std::size_t i = 0; i + std::size_t(keep) < kept.size(); ++i)
        if (::unlink((*folder + std::get<1>(kept[i])).c_str()) == 0)
            ++removed;
    return removed;
}
