/*
 * Implements the file interface over one memory buffer, so code written for CFile can work without
 * a disk. Write and SetLength call Grow for room before touching bytes, which keeps m_nFileSize
 * within m_nBufferSize, while m_nPosition may lie beyond both after a Seek. m_bAutoDelete tells
 * whether the buffer is owned, and so whether it may be reallocated and freed.
 */
#include "platform/core/files/MemFile.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) { Attach(buffer, size, growBytes); }

CMemFile::~CMemFile() { Free(); }

void CMemFile::Free() {
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes) {
    // The old buffer is released before the new pointer is stored, so never pass in a buffer this
    // file already owns.
    Free();
    m_lpBuffer = buffer;
    m_nBufferSize = m_nFileSize = buffer ? size : 0;
    m_nGrowBytes = growBytes;
    m_bAutoDelete = growBytes != 0;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
    // The emptied file becomes an owning, growable one even if its buffer was fixed, and Grow
    // refuses a step of 0.
    if (m_nGrowBytes == 0)
        m_nGrowBytes = 1024;
    return buffer;
}

BOOL CMemFile::Open(const char*, UINT, CFileException* error) {
    if (error)
        *error = CFileException(CFileException::genericException);
    return FALSE;
}

void CMemFile::Grow(size_t newSize) {
    if (newSize <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0 || !m_bAutoDelete)
        AfxThrowFileException(CFileException::diskFull);
    size_t capacity = m_nBufferSize;
    while (capacity < newSize) {
        // Grow geometrically beyond the step, so a long series of small writes stays linear.
        size_t step = std::max<size_t>(m_nGrowBytes, capacity / 2);
        if (capacity > std::numeric_limits<size_t>::max() - step)
            AfxThrowMemoryException();
        capacity += step;
    }
    BYTE* p = static_cast<BYTE*>(std::realloc(m_lpBuffer, capacity));
    if (!p)
        AfxThrowMemoryException();
    // Stored only after the check, because a failed realloc leaves the old block valid and still
    // owned.
    m_lpBuffer = p;
    m_nBufferSize = capacity;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_nPosition >= m_nFileSize || count == 0)
        return 0;
    size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    Grow(m_nPosition + count);
    // A seek past the end leaves a gap that must not expose stale memory. With size 10, position
    // 20 and 5 bytes written, bytes 10 to 19 become zero and the size 25.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition += count;
    m_nFileSize = std::max(m_nFileSize, m_nPosition);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    const LONGLONG base = from == current ? LONGLONG(m_nPosition) : from == end ? LONGLONG(m_nFileSize) : 0;
    LONGLONG pos = 0;
    // An offset from a file can be anything; a sum past the range is a bad seek, not a wrap.
    if (__builtin_add_overflow(base, offset, &pos) || pos < 0)
        AfxThrowFileException(CFileException::badSeek);
    // A position past the end is accepted without growing: Read returns 0 there, and the next
    // Write fills the gap.
    m_nPosition = size_t(pos);
    return ULONGLONG(pos);
}

void CMemFile::SetLength(ULONGLONG length) {
    Grow(size_t(length));
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, size_t(length) - m_nFileSize);
    m_nFileSize = size_t(length);
    // Shortening pulls the position back, unlike CFile: at position 80, a new length of 50 leaves
    // it at 50. The buffer keeps its capacity.
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Close() { Free(); }
