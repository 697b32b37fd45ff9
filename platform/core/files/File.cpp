#include "platform/core/files/File.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

std::atomic<unsigned> g_tempCounter{0};

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens a new, unique file beside the target for the new contents.
int OpenTemporaryBeside(const std::string& target, std::string& tempPath) {
    const std::string stem = DirectoryOf(target) + "/." + BaseNameOf(target) + ".new";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(getpid()) + "-" + std::to_string(g_tempCounter++);
        int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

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
        Abort();
    }
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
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
    m_tempPath.clear();
    m_uncaughtAtOpen = std::uncaught_exceptions();

    const UINT access = openFlags & 3;
    const bool create = (openFlags & modeCreate) != 0;
    const bool replace = create && !(openFlags & modeNoTruncate) && access != modeRead;

    if (replace) {
        struct stat st {};
        bool exists = ::stat(m_systemPath.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) {
            FillError(error, EISDIR, m_strFileName);
            return FALSE;
        }
        if (exists && ::access(m_systemPath.c_str(), W_OK) != 0) {
            FillError(error, errno, m_strFileName);
            return FALSE;
        }
        int fd = OpenTemporaryBeside(m_systemPath, m_tempPath);
        if (fd < 0) {
            int err = errno;
            m_tempPath.clear();
            FillError(error, err, m_strFileName);
            return FALSE;
        }
        if (exists)
            ::fchmod(fd, st.st_mode & 07777);
        m_hFile = fd;
        return TRUE;
    }

    int flags = O_CLOEXEC;
    flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (create)
        flags |= O_CREAT;
    int fd = ::open(m_systemPath.c_str(), flags, 0666);
    if (fd < 0) {
        FillError(error, errno, m_strFileName);
        return FALSE;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        FillError(error, EISDIR, m_strFileName);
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
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, off_t(offset), whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (!IsOpen() || ::fstat(m_hFile, &st) != 0)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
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
    m_hFile = hFileNull;
    return r;
}

void CFile::Close() {
    if (!IsOpen())
        return;
    const bool replacing = !m_tempPath.empty();
    int err = 0;
    try {
        Flush();
    } catch (const CFileException& e) {
        err = e.m_lOsError > 0 ? e.m_lOsError : EIO;
    }
    if (replacing && err == 0 && ::fsync(m_hFile) != 0)
        err = errno;
    if (CloseHandle() != 0 && err == 0)
        err = errno;
    if (replacing) {
        if (err == 0 && ::rename(m_tempPath.c_str(), m_systemPath.c_str()) != 0)
            err = errno;
        if (err != 0)
            ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (err != 0)
        ThrowOsError(err);
}

void CFile::Abort() {
    if (IsOpen())
        CloseHandle();
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

CString CFile::GetFileName() const {
    int cut = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(cut + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(const char* fileName) {
    std::string path = ToSystemPath(fileName);
    if (::unlink(path.c_str()) != 0)
        AfxThrowFileException(CFileException::OsErrorToCause(errno), errno, CString(fileName));
}

void CFile::Rename(const char* oldName, const char* newName) {
    std::string from = ToSystemPath(oldName), to = ToSystemPath(newName);
    if (::rename(from.c_str(), to.c_str()) != 0)
        AfxThrowFileException(CFileException::OsErrorToCause(errno), errno, CString(oldName));
}
