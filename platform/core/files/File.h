// CFile: a binary file. Opening a file to create it writes a new file beside the old one and
// renames it into place when the file is closed (CAtomicFile: links followed, mode, owner and group
// kept, file and folder to disk), so a save that fails half-way leaves the previous file as it was;
// Abort, or leaving the scope by an exception, discards the new file. Only regular files open: a
// folder, a named pipe or a device is refused without waiting.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/strings/String.h"

class CFileException;

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens or raises the file exception.
    CFile(const char* fileName, UINT openFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *error when given.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    // Reads up to count bytes; fewer only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    // Closes and, for a created file, puts it in place; raises the file exception on failure.
    virtual void Close();
    // Closes without raising; a created file that was not yet put in place is discarded.
    virtual void Abort();
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;

    static void Remove(const char* fileName);
    static void Rename(const char* oldName, const char* newName);

    int m_hFile = hFileNull;

protected:
    // For destructors: closes, or discards a created file when an exception is unwinding.
    void CloseOnDestroy();
    [[noreturn]] void ThrowOsError(int osError) const;
    // Releases the handle; a derived class that wraps it in a stream closes the stream instead.
    virtual int CloseHandle();
    // Opens the descriptor for the name and flags: the temporary beside a file being created.
    BOOL OpenDescriptor(const char* fileName, UINT openFlags, CFileException* error);

    CString m_strFileName;
    std::string m_systemPath; // where the file ends up
    CAtomicFile m_replace;    // the new file while it is written, closed otherwise
    int m_uncaughtAtOpen = 0;
};
