// The framework's exception classes. They are thrown by value and caught by reference; each
// carries a readable message (what()).
#pragma once

#include "platform/core/strings/String.h"

#include <exception>
#include <string>

class CException : public std::exception {
public:
    explicit CException(std::string message = "unknown error") : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    // Copies the message into the buffer, cut to fit; FALSE when there is no buffer.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) const;

protected:
    std::string m_message;
};

class CMemoryException : public CException {
public:
    CMemoryException() : CException("out of memory") {}
};

class CNotSupportedException : public CException {
public:
    explicit CNotSupportedException(std::string message = "operation not supported")
        : CException(std::move(message)) {}
};

// Thrown after the user has been told why an operation stops (a failed dialog data exchange), so
// that nobody tells them again.
class CUserException : public CException {
public:
    CUserException() : CException("the operation was stopped") {}
};

class CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(std::string message = "invalid argument") : CException(std::move(message)) {}
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, const CString& fileName = CString());

    // The cause for an errno value of the system.
    static int OsErrorToCause(int osError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };
    explicit CArchiveException(int cause = none, const CString& fileName = CString());

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const CString& fileName = CString());
[[noreturn]] void AfxThrowArchiveException(int cause, const CString& fileName = CString());
