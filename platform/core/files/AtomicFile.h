// CAtomicFile: the one way a file of the suite is written. The new contents go to a temporary file
// of a name no other writer takes (".<name>.new<machine>-<pid>-<n>", the machine being a mark of
// this system's boot and of the process ids it runs in) in the folder of the file they replace,
// and take its place only when Commit finds them complete: written to disk, renamed over the old
// file, the folder written to disk after the rename. Until then, and whatever fails, the old file
// stays as it was.
//
// A path that is a symbolic link is followed to the file it names, so the link stays a link and its
// target gets the new contents; the new file keeps the old one's mode, owner and group where the
// system lets us. Only a regular file is replaced: a folder, a named pipe or a device is refused.
// Opening also removes the temporaries that writers which no longer run left in that folder: of a
// writer of this machine whose process has ended, and of any other (a folder shared with other
// machines or containers, whose process ids mean nothing here) only once a day old.
#pragma once

#include <functional>
#include <string>

class CAtomicFile {
public:
    CAtomicFile() = default;
    // Discards what was not committed.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Makes the temporary for the file at the path (in the system's encoding). 0, or the error
    // number: EISDIR for a folder, EINVAL for another file that is not a regular one, EACCES for
    // a file we may not write, ELOOP for links that do not end.
    int Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    // The temporary's descriptor, for writing; it stays this object's unless closeDescriptor is
    // given to Commit or Discard.
    int Descriptor() const { return m_fd; }
    // The file that gets the contents (links followed) and the temporary's path.
    const std::string& TargetPath() const { return m_target; }
    const std::string& TemporaryPath() const { return m_temporary; }

    // Puts the new contents in place: to disk, closed (through closeDescriptor when the caller
    // wraps the descriptor in a stream of its own, which then closes it), renamed, the folder to
    // disk. 0, or the error number of the first step that failed; the temporary is gone after it
    // either way, and on failure before the rename the old file is untouched.
    int Commit(const std::function<int()>& closeDescriptor = {});
    // Closes (as Commit does) and removes the temporary.
    void Discard(const std::function<int()>& closeDescriptor = {});

    // Removes the temporaries of writers that no longer run from a folder; the number removed.
    static int RemoveStaleTemporaries(const std::string& folder);
    // The mark of this machine's writers in their temporaries' names.
    static const std::string& MachineMark();

private:
    int CloseDescriptor(const std::function<int()>& closeDescriptor);

    int m_fd = -1;
    std::string m_target;
    std::string m_temporary;
};

// Writes all bytes to a descriptor, through interrupted and partial writes; 0 or the error number.
int WriteAllTo(int fd, const void* bytes, std::size_t count);

// Writes a whole file atomically, as CAtomicFile does: 0 or the error number.
int WriteFileAtomically(const std::string& path, const void* bytes, std::size_t count);
