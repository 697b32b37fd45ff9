#include "platform/core/files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The counter that makes the names of one process's temporaries unique; the process id makes them
// unique between processes.
std::atomic<unsigned> g_temporaryCounter{0};

constexpr int kMaxLinkHops = 40;
// Room in a file name for ".", ".new", the machine mark, "-", a process id, "-" and a counter.
constexpr size_t kMaxTemporaryStem = 200;
constexpr std::string_view kTemporaryMark = ".new";
// Hex digits of the machine mark.
constexpr size_t kMachineMarkLength = 16;
// A temporary of another machine, or of the earlier form, is taken for stale after a day.
constexpr time_t kForeignTemporaryAge = 24 * 60 * 60;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names, its symbolic links followed; one that does not exist yet is the path as
// it stands. 0 or the error number.
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::vector<char> link(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        if (size_t(n) >= link.size())
            return ENAMETOOLONG; // the link changed while we read it
        const std::string to(link.data(), size_t(n));
        if (to.empty())
            return ENOENT;
        target = to.front() == '/' ? to : FolderOf(target) + "/" + to;
    }
    return ELOOP;
}

// A temporary's writer as its name tells it: ".<name>.new<machine>-<pid>-<n>", or the form of
// earlier releases without the machine, ".<name>.new<pid>-<n>". No pid when the name is none.
struct TemporaryWriter {
    pid_t pid = 0;
    std::string_view machine; // empty in the earlier form
};

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

TemporaryWriter WriterOfTemporary(std::string_view name) {
    if (name.size() < 2 || name.front() != '.')
        return {};
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0)
        return {};
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    TemporaryWriter writer;
    const size_t first = rest.find('-');
    if (first != std::string_view::npos && rest.find('-', first + 1) != std::string_view::npos) {
        writer.machine = rest.substr(0, first);
        if (writer.machine.size() != kMachineMarkLength ||
            writer.machine.find_first_not_of("0123456789abcdef") != std::string_view::npos)
            return {};
        rest = rest.substr(first + 1);
    }
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
        !AllDigits(rest.substr(dash + 1)))
        return {};
    long long pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (pidError != std::errc() || pid <= 0 || pid > INT_MAX)
        return {};
    writer.pid = pid_t(pid);
    return writer;
}

std::string ReadSmallFile(const char* path) {
    char buffer[128];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

bool IsRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

const std::string& CAtomicFile::MachineMark() {
    // The boot of the system, and the process id namespace, which tells containers on one
    // system apart: a process id is only known within both.
    static const std::string mark = [] {
        std::string who = ReadSmallFile("/proc/sys/kernel/random/boot_id");
        char ns[64] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
        who += n > 0 ? std::string(ns, size_t(n)) : std::string();
        if (who.empty()) {
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            who = host;
        }
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a
        for (unsigned char c : who)
            hash = (hash ^ c) * 1099511628211ull;
        static const char digits[] = "0123456789abcdef";
        std::string text(kMachineMarkLength, '0');
        for (size_t i = 0; i < kMachineMarkLength; ++i)
            text[kMachineMarkLength - 1 - i] = digits[(hash >> (4 * i)) & 0xF];
        return text;
    }();
    return mark;
}

CAtomicFile::~CAtomicFile() { Discard(); }

int CAtomicFile::Open(const std::string& path) {
    Discard();
    std::string target;
    if (const int error = FollowLinks(path, target))
        return error;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return EINVAL;
        if (::access(target.c_str(), W_OK) != 0)
            return errno;
    }
    const std::string folder = FolderOf(target);
    RemoveStaleTemporaries(folder);

    const std::string stem = folder + "/." + NameOf(target).substr(0, kMaxTemporaryStem) +
                             std::string(kTemporaryMark) + MachineMark() + "-" + std::to_string(::getpid()) +
                             "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = stem + std::to_string(g_temporaryCounter++);
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (exists) {
            // The owner first: a change of owner may clear the set-id bits that the mode sets.
            [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);
            [[maybe_unused]] const int moded = ::fchmod(fd, st.st_mode & 07777);
        }
        m_fd = fd;
        m_target = std::move(target);
        m_temporary = std::move(temporary);
        return 0;
    }
    return EEXIST;
}

int CAtomicFile::CloseDescriptor(const std::function<int()>& closeDescriptor) {
    if (m_fd < 0)
        return 0;
    errno = 0;
    const int result = closeDescriptor ? closeDescriptor() : ::close(m_fd);
    const int error = errno;
    m_fd = -1;
    // An interrupted close has still closed the descriptor, and the data went to disk before it.
    if (result == 0 || error == EINTR)
        return 0;
    return error ? error : EIO;
}

int CAtomicFile::Commit(const std::function<int()>& closeDescriptor) {
    if (m_fd < 0)
        return EBADF;
    int error = ::fsync(m_fd) != 0 ? errno : 0;
    const int closeError = CloseDescriptor(closeDescriptor);
    if (error == 0)
        error = closeError;
    if (error == 0 && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
        return error;
    }
    m_temporary.clear();
    // The rename is durable only once the folder that holds it is on disk too.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errno;
    if (::fsync(folder) != 0 && errno != EINVAL)
        error = errno;
    ::close(folder);
    return error;
}

void CAtomicFile::Discard(const std::function<int()>& closeDescriptor) {
    CloseDescriptor(closeDescriptor);
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

int CAtomicFile::RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const pid_t self = ::getpid();
    const std::string& machine = MachineMark();
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const TemporaryWriter writer = WriterOfTemporary(entry->d_name);
        if (writer.pid == 0)
            continue;
        const bool ours = writer.machine == machine;
        if (ours && (writer.pid == self || IsRunning(writer.pid)))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Another machine's writer may still be at work: its process id tells us nothing.
        if (!ours && now - st.st_mtime < kForeignTemporaryAge)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

int WriteAllTo(int fd, const void* bytes, std::size_t count) {
    const char* p = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        done += std::size_t(n);
    }
    return 0;
}

int WriteFileAtomically(const std::string& path, const void* bytes, std::size_t count) {
    CAtomicFile file;
    if (const int error = file.Open(path))
        return error;
    if (const int error = WriteAllTo(file.Descriptor(), bytes, count)) {
        file.Discard();
        return error;
    }
    return file.Commit();
}
