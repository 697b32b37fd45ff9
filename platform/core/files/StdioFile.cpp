/*
 * Adds a buffered C stream over the descriptor that CFile opens, with line reading and text
 * conversion. In text mode GetTextChar turns CR LF into a single newline and stops at Ctrl-Z, and
 * the writing methods put a CR before each newline; binary mode passes bytes through. Once the
 * stream exists it owns the descriptor, so reads, writes and closing go through it, and
 * CloseHandle lets CFile's commit and discard do the same.
 */
#include "platform/core/files/StdioFile.h"

#include "platform/core/base/Exceptions.h"

#include <cerrno>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr int kCtrlZ = 0x1A;
}

CStdioFile::CStdioFile(const char* fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

// This has to run while CloseHandle still means this class's version. From CFile's destructor the
// bare descriptor would be closed and the stream's buffered bytes lost.
CStdioFile::~CStdioFile() { CloseOnDestroy(); }

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    if (IsOpen())
        Abort();
    if (!OpenDescriptor(fileName, openFlags, error))
        return FALSE;
    const UINT access = openFlags & 3;
    // fdopen does not truncate for "w", so a file opened with modeNoTruncate keeps its contents.
    // The conversion is done in this class, hence "b" in all three modes.
    const char* mode = access == modeRead ? "rb" : access == modeWrite ? "wb" : "r+b";
    m_pStream = ::fdopen(m_hFile, mode);
    if (!m_pStream) {
        int err = errno;
        // m_pStream is null here, so CloseHandle closes the plain descriptor. errno was saved
        // first because this cleanup can change it.
        CFile::Abort();
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(err), err, CString(fileName));
        return FALSE;
    }
    // Text is the default: without typeBinary the conversion is on, whether or not typeText was
    // given.
    m_text = !(openFlags & typeBinary);
    m_atEnd = false;
    return TRUE;
}

void CStdioFile::CheckStream() const {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
}

// Returns the next converted character as 0 to 255, or -1 at the end. "a\r\nb" comes out as a,
// newline, b, while the lone CR in "a\rb" is kept.
int CStdioFile::GetTextChar() {
    if (m_atEnd)
        return -1;
    int c = std::fgetc(m_pStream);
    if (c == '\r') {
        int next = std::fgetc(m_pStream);
        if (next == '\n')
            return '\n';
        // The character after a lone CR belongs to the next call. One pushed-back character is
        // what C guarantees, and no more is needed.
        if (next != EOF)
            std::ungetc(next, m_pStream);
        return c;
    }
    if (c == kCtrlZ) {
        // Remembered so that later calls also report the end, although the stream may hold more
        // bytes. Seek clears it.
        m_atEnd = true;
        return -1;
    }
    if (c == EOF) {
        if (std::ferror(m_pStream))
            ThrowOsError(errno);
        return -1;
    }
    return c;
}

BOOL CStdioFile::ReadString(CString& line) {
    CheckStream();
    std::string text;
    int c = m_text ? GetTextChar() : std::fgetc(m_pStream);
    // Only an end before the first character gives FALSE. An empty line returns TRUE with an empty
    // string, and so does a last line without a newline return TRUE with its text.
    if (c < 0) {
        line.Empty();
        return FALSE;
    }
    while (c >= 0 && c != '\n') {
        text += char(c);
        c = m_text ? GetTextChar() : std::fgetc(m_pStream);
    }
    // Binary mode has not folded CR LF, so the CR left before the newline is dropped here.
    if (!m_text && !text.empty() && text.back() == '\r')
        text.pop_back();
    line = CString(std::move(text));
    return TRUE;
}

char* CStdioFile::ReadString(char* buffer, UINT maxChars) {
    CheckStream();
    if (!buffer || maxChars == 0)
        AfxThrowInvalidArgException();
    UINT n = 0;
    // One place is kept for the terminator. With maxChars 4, "abcdef" gives "abc" and the next
    // call continues at "d". Unlike the CString version, the newline is stored, so callers can
    // tell a full line from a cut one.
    while (n + 1 < maxChars) {
        int c = m_text ? GetTextChar() : std::fgetc(m_pStream);
        if (c < 0)
            break;
        buffer[n++] = char(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    return n == 0 ? nullptr : buffer;
}

void CStdioFile::WriteString(const char* text) {
    CheckStream();
    if (!text)
        AfxThrowInvalidArgException();
    for (const char* p = text; *p; ++p) {
        // In text mode "ab\n" becomes four bytes in the file, so positions and lengths count more
        // than the characters passed in.
        if (m_text && *p == '\n' && std::fputc('\r', m_pStream) == EOF)
            ThrowOsError(errno);
        if (std::fputc(*p, m_pStream) == EOF)
            ThrowOsError(errno);
    }
}

UINT CStdioFile::Read(void* buffer, UINT count) {
    CheckStream();
    char* p = static_cast<char*>(buffer);
    if (!m_text) {
        size_t n = std::fread(p, 1, count, m_pStream);
        if (n < count && std::ferror(m_pStream))
            ThrowOsError(errno);
        return UINT(n);
    }
    UINT n = 0;
    // count limits the characters after conversion, so more bytes may leave the stream than are
    // stored. It is tested before GetTextChar, so no character is consumed and lost when the
    // buffer is full.
    for (int c; n < count && (c = GetTextChar()) >= 0;)
        p[n++] = char(c);
    return n;
}

void CStdioFile::Write(const void* buffer, UINT count) {
    CheckStream();
    const char* p = static_cast<const char*>(buffer);
    for (UINT i = 0; i < count; ++i) {
        if (m_text && p[i] == '\n' && std::fputc('\r', m_pStream) == EOF)
            ThrowOsError(errno);
        if (std::fputc(p[i], m_pStream) == EOF)
            ThrowOsError(errno);
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    CheckStream();
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    // Offsets are raw file bytes, CRs included. On a read-write stream C also requires a
    // reposition such as this when turning from reading to writing.
    if (::fseeko(m_pStream, off_t(offset), whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    m_atEnd = false;
    return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
    CheckStream();
    // fstat sees only what has reached the descriptor, so pending bytes are pushed out before
    // measuring.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

ULONGLONG CStdioFile::GetPosition() const {
    CheckStream();
    // The stream is asked, not the descriptor, whose offset differs by whatever is read ahead or
    // still unwritten.
    off_t pos = ::ftello(m_pStream);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return ULONGLONG(pos);
}

void CStdioFile::Flush() {
    // Close calls this before committing, so a full disk found here makes it discard the new file.
    if (m_pStream && std::fflush(m_pStream) != 0)
        ThrowOsError(errno);
}

int CStdioFile::CloseHandle() {
    // Without a stream (fdopen failed, or the stream is gone) only the descriptor is left.
    int r = 0;
    if (m_pStream)
        r = std::fclose(m_pStream);
    else if (m_hFile != hFileNull)
        r = ::close(m_hFile);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    return r;
}

void CStdioFile::Close() { CFile::Close(); }

void CStdioFile::Abort() {
    // CFile::Abort closes the stream through CloseHandle and discards a file being created, so
    // the old file stays; closing the stream first would leave the new file's discard nothing to
    // close.
    CFile::Abort();
}
