// CMemFile: a file in memory. It grows by growBytes as it is written; an attached buffer with
// growBytes 0 is fixed and writing past its end raises the file exception (disk full).
#pragma once

#include "platform/core/files/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    // Takes a buffer: with growBytes 0 it is only borrowed; otherwise it must come from malloc
    // and the file reallocates and frees it.
    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Hands the contents back (a malloc'd buffer, freed by the caller with free) and empties the
    // file.
    BYTE* Detach();

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG length) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

private:
    void Grow(size_t newSize);
    void Free();

    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
    bool m_bAutoDelete = true;
};
