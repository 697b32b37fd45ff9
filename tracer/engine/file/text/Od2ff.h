// COd2ff: the text layer of the outline design file (".VTM"). Records are "@KEYWORD" and values,
// each after one blank, ended by a line break; the file is text (CR LF on disk, LF or CR LF read).
// Lines are wrapped with "\" before they grow past 112 characters (124 inside strings); the
// reader takes "\" as the end of a physical line, so the breaks inside records carry no meaning.
// Strings are written with "_" for each blank and "*" for an empty string.
//
// A save writes beside the target and takes its place only when the whole design was written
// (CStdioFile's create mode is the suite's atomic save): a failed write keeps the old file.
#pragma once

#include "platform/core/files/StdioFile.h"
#include "platform/core/strings/String.h"

#include <string>

// The record keywords by index into the keyword table.
enum OutlineRecordKind : int {
    REC_VERSION = 0,
    REC_UNIT = 1,
    REC_COOD = 2,
    REC_SYSENV = 3,
    REC_POLY = 4,
    REC_TREE = 5,
    REC_BNODE = 6,
    REC_LOOP = 7,
    REC_AREA = 8,
    REC_DIVL = 9,
    REC_LINE = 10,
    REC_TILE = 11,
    REC_TILELINE = 12,
    REC_MOTIF = 13,
    REC_COLOR = 14,
    REC_TILEAREA = 15,
    REC_BRANCH = 16,
    REC_UNKNOWN = 9999,
};

// The keyword table, ended by a null entry.
extern const char* const kOutlineKeywords[];

// The version code a format number writes; language 1041 gives format 2 the code 90000.
int OutlineVersionForFormat(int format, int language);
// Whether the code is one of the versions this program has ever written.
bool IsKnownOutlineVersion(int version);

class COd2ff {
public:
    static constexpr int kWrapAt = 112;
    static constexpr int kStringWrap = 125;
    static constexpr int kReadBuffer = 131;
    static constexpr int kTokenMax = 31;
    static constexpr int kEndOfFile = 127;

    COd2ff() = default;
    virtual ~COd2ff();
    COd2ff(const COd2ff&) = delete;
    COd2ff& operator=(const COd2ff&) = delete;

    // ---- Writing ----
    // Creates the file (text, beside the old one until it is complete): 1, or 0 when it cannot.
    int OpenForWrite(const char* path);
    int WriteHeader(int version);
    int WriteKeyword(int kind);
    int WriteInt(int value);
    int WriteLong(long value) { return WriteInt(int(value)); }
    int WriteReal(float value);
    int WriteInts(const int* values, int count);
    int WriteLongs(const long* values, int count);
    int WriteLastInt(int value);
    int WriteString(const char* text);
    int WriteLastString(const char* text);
    int EndRecord();
    // Puts the written file in place: 1, or 0 (the old file kept) when that fails.
    int CloseAfterWrite();
    // Aborts the file (a file being written is discarded) and clears the open flag.
    void CloseAfterError();

    // ---- Reading ----
    // Opens the file and checks the header: 1, or 0 with the file closed (m_nVersion tells the
    // version read, 90000 when none).
    int OpenForRead(const char* path);
    int ReadHeader();
    int ReadChar();
    // The next token of characters "!".."z" into m_token; false at the end of the file.
    bool ReadToken();
    // The next word of characters "!".."~" or above 127, of any length; empty at the end.
    std::string ReadWord();
    // The next record's kind, REC_UNKNOWN for a keyword not in the table, -1 at the end.
    int ReadKeyword();
    // A token that is not a number gives -1; a numeric token of value 0 ("0", "-0", "0.000000")
    // gives 0. No token gives -1 and sets the error flag.
    int ReadInt();
    long ReadLong();
    float ReadReal();
    // The next word, "_" turned into blanks, "*" removed; false (error flag set) when none.
    bool ReadString(CString& out);
    void ClearError() { m_nError = 0; }
    // Closes a file read to its end.
    void CloseAfterRead();

    int m_nVersion = 90000;
    CStdioFile m_file;
    int m_bOpen = 0;
    int m_nError = 0;
    // The system's error number of the last failed open, write or close of a file being written;
    // 0 when none.
    int m_nWriteOsError = 0;
    int m_nLineLength = 0;
    int m_nReadPos = 0;
    char m_readBuf[kReadBuffer + 1] = {};
    char m_token[kTokenMax + 1] = {};
    // The characters left to read in the file, for the reader's checks against huge counts.
    long long BytesLeft() const;

private:
    bool Put(const char* text);
    void KeepWriteError(const CFileException& error);
    int WriteValueText(const char* text);
    int WriteStringValue(const char* text, bool last);
    bool TokenIsNumber() const;
    long long m_nFileLength = 0;
    long long m_nConsumed = 0;
};
