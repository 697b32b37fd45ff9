// Opening files of the user for reading. Only a regular file is read: opening a named pipe blocks
// until some other program writes to it, a device may never end, and a folder is no file, so each
// is refused before it is opened, and the open itself does not wait.
#pragma once

#include <cstddef>
#include <string>

// The descriptor of a regular file opened with the flags (O_RDONLY, O_RDWR, O_CREAT, ...), or -1
// with errno: EISDIR for a folder, EINVAL for a pipe, device or socket.
int OpenRegularFile(const std::string& path, int flags);

// The whole of a regular file of at most maxBytes: 0 or the error number, EFBIG for a larger one.
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);
