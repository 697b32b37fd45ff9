// CStdioFile: a buffered file, by default in text mode: reading turns CR LF into "\n" and stops at
// a Ctrl-Z, writing turns "\n" into CR LF, so text files stay interchangeable with those made on
// the original platform. With typeBinary it reads and writes bytes unchanged.
#pragma once

#include "platform/core/files/File.h"

#include <cstdio>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Opens or raises the file exception.
    CStdioFile(const char* fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;

    // The next line without its end (LF or CR LF); FALSE at the end of the file when nothing was
    // read.
    BOOL ReadString(CString& line);
    // Up to maxChars - 1 characters, keeping the "\n"; nullptr at the end of the file.
    char* ReadString(char* buffer, UINT maxChars);
    void WriteString(const char* text);

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    FILE* m_pStream = nullptr;

protected:
    int CloseHandle() override;

private:
    // The next character of the text, -1 at the end.
    int GetTextChar();
    void CheckStream() const;

    bool m_text = true;
    bool m_atEnd = false; // a Ctrl-Z ended the text
};
