// The plain system calls under the program talk: listening on and connecting to a socket file,
// non-blocking descriptors and the lock that makes two programs claiming one name meet one after
// the other. Internal.
#pragma once

#include <string>

namespace LocalSockets {

// Whether the path fits a socket address.
bool FitsAddress(const std::string& path);
// A connected, non-blocking, close-on-exec descriptor, or -1 with the errno in error
// (ECONNREFUSED: a socket file nobody listens on; ENOENT: no file).
int Connect(const std::string& path, int* error);
// A non-blocking, close-on-exec descriptor listening on a new socket file at the path, or -1 with
// the errno in error (EADDRINUSE: the file exists, whoever made it).
int Listen(const std::string& path, int* error);
// The next waiting connection of a listening descriptor (non-blocking, close-on-exec), or -1 when
// none waits.
int Accept(int listening);
void MakeNonBlocking(int descriptor);

// Holds an exclusive lock on a file while it lives (released when the descriptor closes, also
// when the program dies). Waits up to ten seconds for another holder; Held() tells.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace LocalSockets
