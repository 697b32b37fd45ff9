/*
 * Opens a path only if it proves to be a regular file, and reads such a file whole under a size
 * limit. The type is tested by name before the open and again on the descriptor, and
 * ReadRegularFile relies on that before it allocates and reads.
 */
#include "platform/core/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int KindError(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

} // namespace

int OpenRegularFile(const std::string& path, int flags) {
    struct stat st {};
    // A failed stat is not an error yet: the name may be missing and about to be made by O_CREAT,
    // so open decides.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = KindError(st.st_mode);
        return -1;
    }
    // Not waiting, in case something else took the name between the look and the open.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0) {
        // close may change errno, which is how the caller learns the cause.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // This looks at the object actually opened, so a swap after the first look is caught.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = KindError(st.st_mode);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK served only the open, so callers get an ordinary blocking descriptor.
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : 0;
    if (error == 0 && std::uintmax_t(st.st_size) > maxBytes)
        error = EFBIG;
    // One byte more than the limit tells a file that grew while it was read.
    const std::size_t room = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::size_t done = 0;
    if (error == 0)
        out.resize(std::max<std::size_t>(1, std::min<std::size_t>(std::size_t(st.st_size) + 1, room)));
    while (error == 0) {
        // With a limit of 4, room is 5. If all 5 fill, the loop stops and done > maxBytes gives
        // EFBIG.
        if (done == out.size()) {
            if (out.size() >= room)
                break;
            out.resize(std::min(out.size() * 2, room));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        else if (n == 0)
            break;
        else
            done += std::size_t(n);
    }
    ::close(fd);
    if (error == 0 && done > maxBytes)
        error = EFBIG;
    out.resize(error == 0 ? done : 0);
    return error;
}
