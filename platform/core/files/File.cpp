/*
 * Reads and writes a disk file through one POSIX descriptor in m_hFile, where -1 means closed. A
 * truncating create opens through m_replace and uses its descriptor, while other opens go to the
 * named file itself. Close and Abort release the descriptor through the virtual CloseHandle,
 * handed to m_replace as a callback when a new file is pending, so a derived class can close its
 * stream at that moment. Open reports failure by its result, whereas the read, write and position
 * calls raise CFileException.
 */
#include "platform/core/files/File.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/RegularFile.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

void FillError(CFileException* error, int osError, const CString& name) {
    if (error)
        *error = CFileException(CFileException::OsErrorToCause(osError), osError, name);
}

} // namespace

CFile::CFile(const char* fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

// Virtual calls made from here reach CFile's own versions, because any derived part is already
// destroyed. If a derived destructor has closed the file first, IsOpen is false and nothing
// happens.
CFile::~CFile() { CloseOnDestroy(); }

void CFile::CloseOnDestroy() {
    if (!IsOpen())
        return;
    // Leaving by an exception means the contents are not complete: keep the previous file.
    if (std::uncaught_exceptions() > m_uncaughtAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (const CException&) {
        // A destructor that lets an exception out ends the program, so a failed save goes
        // unreported here. A caller that must know calls Close itself.
        Abort();
    }
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    // Reopening drops a file still being created instead of saving it, so call Close first to keep
    // its contents.
    if (IsOpen())
        Abort();
    return OpenDescriptor(fileName, openFlags, error);
}

BOOL CFile::OpenDescriptor(const char* fileName, UINT openFlags, CFileException* error) {
    m_strFileName = fileName ? fileName : "";
    try {
        m_systemPath = ToSystemPath(m_strFileName);
    } catch (const CFileException& e) {
        if (error)
            *error = e;
        return FALSE;
    }
    // The count is stored rather than compared with zero, so a file used inside a destructor
    // during unwinding still saves. Opened at count 1, it commits when closed at 1 and is
    // discarded at 2.
    m_uncaughtAtOpen = std::uncaught_exceptions();

    const UINT access = openFlags & 3;
    const bool create = (openFlags & modeCreate) != 0;
    // modeCreate with modeWrite (0x1001) gives access 1 and a replacement. Adding modeNoTruncate
    // (0x3001) makes this false, so the existing file is opened in place with O_CREAT and edits
    // reach it directly.
    const bool replace = create && !(openFlags & modeNoTruncate) && access != modeRead;

    if (replace) {
        if (const int err = m_replace.Open(m_systemPath)) {
            FillError(error, err, m_strFileName);
            return FALSE;
        }
        m_hFile = m_replace.Descriptor();
        return TRUE;
    }

    int flags = access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (create)
        flags |= O_CREAT;
    const int fd = OpenRegularFile(m_systemPath, flags);
    if (fd < 0) {
        FillError(error, errno, m_strFileName);
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

void CFile::ThrowOsError(int osError) const {
    AfxThrowFileException(CFileException::OsErrorToCause(osError), osError, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    char* p = static_cast<char*>(buffer);
    UINT done = 0;
    // read may deliver less than asked before the end, so the loop goes on until count is met or
    // read returns 0. With count 10 and a first result of 4, the next call asks for 6 bytes at p +
    // 4.
    while (done < count) {
        ssize_t n = ::read(m_hFile, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    const char* p = static_cast<const char*>(buffer);
    UINT done = 0;
    // A short write continues from the first unwritten byte. If a later pass fails, the bytes
    // already written stay and the position has moved past them.
    while (done < count) {
        ssize_t n = ::write(m_hFile, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        done += UINT(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    // Any value other than current or end is taken as the beginning.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, off_t(offset), whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    // The descriptor is measured, not the name, so during a replacing save this is the size of the
    // new file so far.
    if (!IsOpen() || ::fstat(m_hFile, &st) != 0)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    // ftruncate leaves the position where it was. EBADF stands in for a closed file, since no
    // system call has then set errno.
    if (!IsOpen() || ::ftruncate(m_hFile, off_t(length)) != 0)
        ThrowOsError(IsOpen() ? errno : EBADF);
}

ULONGLONG CFile::GetPosition() const {
    off_t pos = IsOpen() ? ::lseek(m_hFile, 0, SEEK_CUR) : -1;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(pos);
}

void CFile::Flush() {}

int CFile::CloseHandle() {
    int r = ::close(m_hFile);
    // Cleared even if close fails: Linux has released the number by then, and closing it again
    // could hit an unrelated file.
    m_hFile = hFileNull;
    return r;
}

void CFile::Close() {
    if (!IsOpen())
        return;
    int err = 0;
    try {
        // Buffered bytes must reach the descriptor before the commit. The error is held back, not
        // raised, so that the handle is still released below.
        Flush();
    } catch (const CFileException& e) {
        // Causes without a system error carry -1, and 0 would read as success further down, so
        // both become EIO.
        err = e.m_lOsError > 0 ? e.m_lOsError : EIO;
    }
    if (m_replace.IsOpen()) {
        const auto close = [this] { return CloseHandle(); };
        // After a failed flush the new file is incomplete, so it is discarded and the old one
        // stays.
        if (err != 0)
            m_replace.Discard(close);
        else
            err = m_replace.Commit(close);
    } else if (CloseHandle() != 0 && err == 0) {
        err = errno;
    }
    // Set before the throw, so the object counts as closed after a failed Close and can be opened
    // again.
    m_hFile = hFileNull;
    if (err != 0)
        ThrowOsError(err);
}

void CFile::Abort() {
    if (m_replace.IsOpen())
        m_replace.Discard([this] { return CloseHandle(); });
    else if (IsOpen())
        CloseHandle();
    m_hFile = hFileNull;
}

CString CFile::GetFileName() const {
    // The later of the two separators wins: "dir/a.txt" cuts at 3 and yields "a.txt". With
    // neither, cut is -1 and Mid(0) returns the whole name.
    int cut = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(cut + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // A dot at index 0 starts a hidden name, not an extension, so ".profile" stays whole, while
    // "a.tar.gz" becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(const char* fileName) {
    std::string path = ToSystemPath(fileName);
    if (::unlink(path.c_str()) != 0)
        AfxThrowFileException(CFileException::OsErrorToCause(errno), errno, CString(fileName));
}

void CFile::Rename(const char* oldName, const char* newName) {
    std::string from = ToSystemPath(oldName), to = ToSystemPath(newName);
    // rename replaces an existing file at the new name without asking. The exception carries the
    // old name, even if the new one caused the failure.
    if (::rename(from.c_str(), to.c_str()) != 0)
        AfxThrowFileException(CFileException::OsErrorToCause(errno), errno, CString(oldName));
}
