#include "platform/os/talk/internal/LocalSockets.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace LocalSockets {

bool FitsAddress(const std::string& path) {
    return !path.empty() && path.size() < sizeof(sockaddr_un::sun_path);
}

namespace {

// A new socket and the address of path, for connecting or listening; -1 with error set when the
// path does not fit an address or no socket is to be had.
int NewSocket(const std::string& path, sockaddr_un& address, int* error) {
    *error = 0;
    if (!FitsAddress(path)) {
        *error = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return fd;
}

} // namespace

int Connect(const std::string& path, int* error) {
    sockaddr_un address;
    const int fd = NewSocket(path, address, error);
    if (fd < 0)
        return -1;
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // A local socket connects at once or not at all; EAGAIN is a listener with a full queue.
        *error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

int Listen(const std::string& path, int* error) {
    sockaddr_un address;
    const int fd = NewSocket(path, address, error);
    if (fd < 0)
        return -1;
    // The programs of the suite connect a few at a time; a burst of starts may queue more.
    constexpr int kBacklog = 50;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        *error = errno;
        ::close(fd);
        return -1;
    }
    if (::listen(fd, kBacklog) != 0) {
        *error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

int Accept(int listening) {
    for (;;) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

void MakeNonBlocking(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    const int fdFlags = ::fcntl(descriptor, F_GETFD);
    if (fdFlags >= 0)
        ::fcntl(descriptor, F_SETFD, fdFlags | FD_CLOEXEC);
}

FileLock::FileLock(const std::string& path) {
    m_descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_descriptor < 0)
        return;
    // A holder keeps the lock for one claim, a few seconds at most; one that never lets go (a
    // stopped program) must not hang this one.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        ::usleep(10000);
    }
    ::close(m_descriptor);
    m_descriptor = -1;
}

FileLock::~FileLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace LocalSockets
