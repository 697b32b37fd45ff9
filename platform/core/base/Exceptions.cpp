/*
 * Turns numeric causes into readable messages for the file and archive exceptions, and gives the
 * rest of the program plain functions that throw each exception type. A constructor passes its
 * cause through a text table to build the message held by the base class, and keeps the raw cause
 * beside it for callers that branch on it. Errno values are mapped to file causes separately, so a
 * thrower converts first and then passes both numbers on.
 */
#include "platform/core/base/Exceptions.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Indexed by the CFileException enum, so the order must match it: diskFull is 13 and picks "disk
// full". A cause added to the enum needs its text at the same position.
constexpr std::array<const char*, 15> kFileCauses = {
    "no error",          "unspecified error",    "file not found",    "bad path",
    "too many open files", "access denied",      "invalid file",      "cannot remove the current folder",
    "folder full",       "seek failed",          "hardware I/O error", "sharing violation",
    "lock violation",    "disk full",            "unexpected end of file"};

constexpr std::array<const char*, 9> kArchiveCauses = {
    "no error",  "unspecified error",         "archive is read-only",   "unexpected end of archive",
    "archive is write-only", "bad object index", "unknown or mismatched class", "unsupported schema",
    "buffer full"};

// The table size is deduced, so both tables share one bounds check. Archive cause 5 with the name
// "a.dat" gives "archive error: bad object index: a.dat"; an empty name leaves out the last colon.
template <size_t N>
std::string Describe(const std::array<const char*, N>& table, int cause, const char* prefix, const CString& name) {
    std::string msg = prefix;
    // The sign is tested before the cast, as a negative cause would become a huge index.
    msg += (cause >= 0 && size_t(cause) < N) ? table[size_t(cause)] : "unknown cause";
    if (!name.IsEmpty()) {
        msg += ": ";
        msg += name.GetString();
    }
    return msg;
}

} // namespace

BOOL CException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return FALSE;
    // strncpy writes no terminator when it cuts the text, hence the next line. With maxLength 5,
    // "out of memory" becomes "out " and a null.
    std::strncpy(buffer, m_message.c_str(), maxLength - 1);
    buffer[maxLength - 1] = '\0';
    return TRUE;
}

CFileException::CFileException(int cause, LONG osError, const CString& fileName)
    : CException(Describe(kFileCauses, cause, "file error: ", fileName)), m_cause(cause), m_lOsError(osError),
      m_strFileName(fileName) {}

// Several errno values share one cause, so the mapping cannot be reversed; m_lOsError is there to
// keep the exact number.
int CFileException::OsErrorToCause(int osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
    case EINVAL: // a named pipe, a device or a socket where a file was to be
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

CArchiveException::CArchiveException(int cause, const CString& fileName)
    : CException(Describe(kArchiveCauses, cause, "archive error: ", fileName)), m_cause(cause),
      m_strFileName(fileName) {}

void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
void AfxThrowFileException(int cause, LONG osError, const CString& fileName) {
    throw CFileException(cause, osError, fileName);
}
void AfxThrowArchiveException(int cause, const CString& fileName) { throw CArchiveException(cause, fileName); }
