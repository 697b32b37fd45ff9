// The text layer of the outline design file: writing records with their wrapping, reading
// characters, tokens, words and numbers, and the header.
#include "tracer/engine/file/text/Od2ff.h"

#include "platform/core/base/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// Writes and reads records of the form "@KEYWORD value value", and checks the header before a file
// counts as open for reading. On writing, m_nLineLength tracks the current column and decides
// where a record is broken by a backslash; on reading, ReadChar hides those breaks from the token
// and word readers built on it. Errors collect in m_nError, so callers can test it after several
// calls. The position of a word in this table is its REC_ number for both directions, so the order
// must match those constants, and the closing nullptr ends the search in ReadKeyword.
const char* const kOutlineKeywords[] = {"VERSION", "UNIT",  "COOD",     "SYSENV", "POLY",  "TREE",
                                        "BNODE",   "LOOP",  "AREA",     "DIVL",   "LINE",  "TILE",
                                        "TILELINE", "MOTIF", "COLOR",   "TILEAREA", "BRANCH", nullptr};

// The language matters for format 2 alone, where 1041 gives 90000 instead of 20000. A format not
// listed, 18 among them, gets 90000.
int OutlineVersionForFormat(int format, int language) {
    switch (format) {
    case 1: return 10000;
    case 2: return language == 1041 ? 90000 : 20000;
    case 6: return 40000;
    case 7: return 50000;
    case 8: return 55000;
    case 9: return 56000;
    case 10: return 60000;
    case 11: return 70000;
    case 12: return 71000;
    case 13: return 73000;
    case 15: return 80000;
    case 16: return 81000;
    case 17: return 83000;
    case 19: return 91000;
    default: return 90000;
    }
}

bool IsKnownOutlineVersion(int version) {
    // Holds more versions than OutlineVersionForFormat gives out, for example 35000 and 74000, so
    // such files can be read though they are not written. A version added there must be added here
    // too, or ReadHeader refuses the new files.
    static const int known[] = {10000, 20000, 35000, 36000, 37000, 40000, 50000, 55000, 56000, 60000,
                                70000, 71000, 73000, 74000, 80000, 81000, 83000, 90000, 91000};
    for (int v : known)
        if (v == version)
            return true;
    return false;
}

COd2ff::~COd2ff() {
    if (m_bOpen)
        CloseAfterError();
}

// ---- Writing ----

void COd2ff::KeepWriteError(const CFileException& error) {
    // A failure without a system code leaves the number already kept, which OpenForWrite has reset
    // to 0.
    if (error.m_lOsError > 0)
        m_nWriteOsError = int(error.m_lOsError);
}

int COd2ff::OpenForWrite(const char* path) {
    m_nWriteOsError = 0;
    try {
        CFileException error;
        // modeCreate empties a file that exists at this path, so a caller that wants to keep the
        // old one has to pass another path.
        if (!m_file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText, &error)) {
            KeepWriteError(error);
            return 0;
        }
    } catch (const CFileException& e) {
        KeepWriteError(e);
        return 0;
    } catch (const CException&) {
        return 0;
    }
    m_bOpen = 1;
    // WriteKeyword treats a line length other than 0 as an unfinished record, so a length left
    // from an earlier file would fail the first record.
    m_nLineLength = 0;
    m_nError = 0;
    return 1;
}

// Passes text on without counting it; callers add to m_nLineLength themselves. An exception
// becomes m_nError = 1, which the writing methods do not clear, so it lasts until the file is
// opened again.
bool COd2ff::Put(const char* text) {
    try {
        m_file.WriteString(text);
        return true;
    } catch (const CFileException& e) {
        KeepWriteError(e);
        m_nError = 1;
        return false;
    } catch (const CException&) {
        m_nError = 1;
        return false;
    }
}

int COd2ff::WriteHeader(int version) {
    WriteKeyword(REC_VERSION);
    WriteLastInt(version);
    WriteKeyword(REC_UNIT);
    WriteLastInt(11);
    WriteKeyword(REC_COOD);
    // Unit 11 and the leading 2 here are the values ReadHeader insists on; changing one side alone
    // makes written files unreadable.
    const int cood[] = {2, 0, 0, 24000};
    WriteInts(cood, 4);
    WriteLastInt(24000);
    if (m_nError)
        return 0;
    return Put("\n") ? 1 : 0;
}

int COd2ff::WriteKeyword(int kind) {
    // A record must be closed by EndRecord or a WriteLast method before the next begins. Otherwise
    // two records would share a line, so the whole write is marked as failed.
    if (m_nLineLength != 0)
        m_nError = 1;
    const char* word = kind >= 0 && kind <= REC_BRANCH ? kOutlineKeywords[kind] : "";
    Put("@");
    Put(word);
    m_nLineLength = int(std::strlen(word)) + 1;
    return m_nError ? 0 : 1;
}

int COd2ff::WriteValueText(const char* text) {
    // The test comes before the value is added: at 112 characters the value still goes on this
    // line, at 113 the line is broken first. The blank after the break is needed because a
    // backslash does not separate values for the reader.
    if (m_nLineLength > kWrapAt) {
        Put("\\\n");
        m_nLineLength = 0;
    }
    Put(" ");
    Put(text);
    m_nLineLength += int(std::strlen(text)) + 1;
    return m_nError ? 0 : 1;
}

int COd2ff::WriteInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteValueText(text);
}

int COd2ff::WriteReal(float value) {
    // The largest float has 39 digits before the point; with sign, point, six decimals and the
    // closing NUL that makes 48 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(value));
    return WriteValueText(text);
}

int COd2ff::WriteInts(const int* values, int count) {
    // After an earlier error the values are skipped altogether, unlike in WriteInt, which still
    // puts its text out and reports 0.
    if (m_nError)
        return 0;
    for (int i = 0; i < count; ++i)
        WriteInt(values[i]);
    return m_nError ? 0 : 1;
}

int COd2ff::WriteLongs(const long* values, int count) {
    if (m_nError)
        return 0;
    for (int i = 0; i < count; ++i)
        WriteLong(values[i]);
    return m_nError ? 0 : 1;
}

int COd2ff::WriteLastInt(int value) {
    WriteInt(value);
    return EndRecord();
}

int COd2ff::WriteStringValue(const char* text, bool last) {
    // Null and empty both become a star, which ReadString turns back into an empty string. Blanks
    // become underscores because the reader ends a word at a blank.
    std::string s = text ? text : "";
    if (s.empty())
        s = "*";
    for (char& c : s)
        if (c == ' ')
            c = '_';
    const int length = int(s.size());
    // A last string may bring its line to 125 characters, since no backslash follows it. Another
    // string stops at 124, leaving one column for the backslash a later value may need.
    const bool wrap = last ? length + m_nLineLength >= kStringWrap : length + m_nLineLength + 1 >= kStringWrap;
    if (!wrap) {
        Put(" ");
        Put(s.c_str());
        m_nLineLength += length + 1;
    } else {
        Put(" ");
        ++m_nLineLength;
        size_t at = 0;
        while (true) {
            // A value before the string can leave the line at 124, and the blank makes it 125. The
            // room is then 0 instead of a wrapped unsigned number: this round writes nothing but
            // the break, and the next has a full line of 124.
            const size_t room = m_nLineLength < kStringWrap - 1 ? size_t(kStringWrap - 1 - m_nLineLength) : 0;
            const size_t take = std::min(room, s.size() - at);
            Put(s.substr(at, take).c_str());
            m_nLineLength += int(take);
            at += take;
            if (at >= s.size())
                break;
            // No blank follows this break, so ReadWord joins the pieces into one word.
            Put("\\\n");
            m_nLineLength = 0;
        }
    }
    if (last)
        return EndRecord();
    return m_nError ? 0 : 1;
}

int COd2ff::WriteString(const char* text) { return WriteStringValue(text, false); }
int COd2ff::WriteLastString(const char* text) { return WriteStringValue(text, true); }

int COd2ff::EndRecord() {
    if (m_nError)
        return 0;
    if (!Put("\n"))
        return 0;
    m_nLineLength = 0;
    return 1;
}

int COd2ff::CloseAfterWrite() {
    // Cleared before closing, so that the destructor does not abort the file again after a failure
    // here. The result speaks of the closing alone; an earlier write error has to be taken from
    // m_nError.
    m_bOpen = 0;
    try {
        m_file.Close();
        return 1;
    } catch (const CFileException& e) {
        KeepWriteError(e);
        m_file.Abort();
        return 0;
    } catch (const CException&) {
        m_file.Abort();
        return 0;
    }
}

void COd2ff::CloseAfterError() {
    m_file.Abort();
    m_bOpen = 0;
}

// ---- Reading ----

int COd2ff::OpenForRead(const char* path) {
    // Set before anything can fail, so a file that ends before its @VERSION is reported as damaged
    // and not as of unknown version.
    m_nVersion = 90000;
    try {
        if (!m_file.Open(path, CFile::modeRead | CFile::typeText))
            return 0;
        m_nFileLength = (long long)m_file.GetLength();
    } catch (const CException&) {
        m_file.Abort();
        return 0;
    }
    // Must come before ReadHeader, as ReadChar fetches lines only while m_bOpen is set. The empty
    // buffer makes its first call fetch one.
    m_bOpen = 1;
    m_nError = 0;
    m_nReadPos = 0;
    m_nConsumed = 0;
    m_readBuf[0] = '\0';
    if (!ReadHeader()) {
        CloseAfterError();
        return 0;
    }
    return 1;
}

long long COd2ff::BytesLeft() const {
    // Adds back the part of the current line not yet used: with 100 bytes in the file, 40 fetched
    // and 30 of them unread, 90 are left. Fetched text is counted as it arrives in the buffer, so
    // the answer is an estimate where text mode changes line ends.
    const long long inBuffer = (long long)std::strlen(m_readBuf + m_nReadPos);
    return m_nFileLength - m_nConsumed + inBuffer;
}

int COd2ff::ReadChar() {
    while (true) {
        // Unsigned, so bytes above 127 stay positive and ReadWord can accept them. Both a NUL and
        // a backslash lead to the next fetch, which overwrites the buffer and so drops what
        // followed the backslash.
        const unsigned char c = (unsigned char)m_readBuf[m_nReadPos];
        if (c != '\0' && c != '\\') {
            ++m_nReadPos;
            // The end-of-file answer is 127: a byte of that value in the file only separates.
            return c == kEndOfFile ? ' ' : c;
        }
        char* line = nullptr;
        try {
            line = m_bOpen ? m_file.ReadString(m_readBuf, kReadBuffer) : nullptr;
        } catch (const CException&) {
            line = nullptr;
        }
        // A read error and the real end look the same to callers. The buffer is left empty, so
        // later calls try to fetch again instead of repeating old text.
        if (!line) {
            m_readBuf[0] = '\0';
            m_nReadPos = 0;
            return kEndOfFile;
        }
        m_nConsumed += (long long)std::strlen(m_readBuf);
        m_nReadPos = 0;
        // A line holding a NUL is read up to it; a line of nothing but a NUL would read as the
        // end of the buffer again, so it is passed over as a blank.
        if (m_readBuf[0] == '\0') {
            m_readBuf[0] = ' ';
            m_readBuf[1] = '\0';
        }
    }
}

bool COd2ff::ReadToken() {
    int c = ReadChar();
    while (c != kEndOfFile && (c < 33 || c > 122))
        c = ReadChar();
    if (c == kEndOfFile) {
        m_token[0] = '\0';
        return false;
    }
    int n = 0;
    // The end-of-file value 127 lies outside the range and ends a token like a separator. The
    // character that ends it is used up, and characters beyond kTokenMax are read but not stored,
    // so the remainder of a long token is not returned as another.
    while (c >= 33 && c <= 122) {
        if (n < kTokenMax)
            m_token[n++] = char(c);
        c = ReadChar();
    }
    m_token[n] = '\0';
    return true;
}

std::string COd2ff::ReadWord() {
    // Takes more than ReadToken does: also 123 to 126 and bytes above 127, with no length limit.
    // 127 stays out because it means the end of the file.
    auto inWord = [](int c) { return (c >= 33 && c <= 126) || c > 127; };
    int c = ReadChar();
    while (c != kEndOfFile && !inWord(c))
        c = ReadChar();
    std::string word;
    while (c != kEndOfFile && inWord(c)) {
        word += char(c);
        c = ReadChar();
    }
    return word;
}

int COd2ff::ReadKeyword() {
    while (ReadToken()) {
        // Values the caller left unread are passed over here, which is how records of unknown kind
        // are skipped.
        if (m_token[0] != '@')
            continue;
        const char* rest = m_token + 1;
        // Comparing the first letter separately also covers a bare "@": its rest is empty and
        // matches no entry, so rest + 1, past the end of the token, is not looked at.
        for (int i = 0; kOutlineKeywords[i]; ++i)
            if (rest[0] == kOutlineKeywords[i][0] && std::strcmp(rest + 1, kOutlineKeywords[i] + 1) == 0)
                return i;
        return REC_UNKNOWN;
    }
    return -1;
}

bool COd2ff::TokenIsNumber() const {
    if (!m_token[0])
        return false;
    char* end = nullptr;
    errno = 0;
    std::strtod(m_token, &end);
    return end && *end == '\0' && end != m_token;
}

int COd2ff::ReadInt() {
    if (!ReadToken()) {
        m_nError = kEndOfFile;
        return -1;
    }
    const long long v = std::strtoll(m_token, nullptr, 10);
    // "99999999999" fits a long long and is cut to 2147483647 here instead of wrapping around.
    const int value = int(std::max<long long>(std::numeric_limits<int>::min(),
                                              std::min<long long>(std::numeric_limits<int>::max(), v)));
    if (value != 0)
        return value;
    // A zero stands only for a token that is a number of value 0 ("0", "-0", "0.000000"); any
    // other token is -1.
    return TokenIsNumber() && std::strtod(m_token, nullptr) == 0.0 ? 0 : -1;
}

long COd2ff::ReadLong() {
    if (!ReadToken()) {
        m_nError = kEndOfFile;
        return -1;
    }
    const long long v = std::strtoll(m_token, nullptr, 10);
    // Limited to half the range of long, so the sum of two results still fits. Unlike ReadInt, a
    // token without a number gives 0 here.
    return long(std::max<long long>(std::numeric_limits<long>::min() / 2,
                                    std::min<long long>(std::numeric_limits<long>::max() / 2, v)));
}

float COd2ff::ReadReal() {
    if (!ReadToken()) {
        m_nError = kEndOfFile;
        return -1.0f;
    }
    const double v = std::strtod(m_token, nullptr);
    // Values beyond a float's range are clamped rather than turned into infinities; "nan" stays
    // not a number, for the reader to refuse.
    if (!(v == v))
        return std::numeric_limits<float>::quiet_NaN();
    return float(std::max(-3.0e38, std::min(3.0e38, v)));
}

bool COd2ff::ReadString(CString& out) {
    const std::string word = ReadWord();
    // A word is empty at the end of the file alone; a lone star is a word and gives an empty
    // string with true. On failure the caller's string is left as it was.
    if (word.empty()) {
        m_nError = kEndOfFile;
        return false;
    }
    std::string s;
    s.reserve(word.size());
    for (char c : word) {
        if (c == '*')
            continue;
        s += c == '_' ? ' ' : c;
    }
    out = CString(s.c_str());
    return true;
}

int COd2ff::ReadHeader() {
    bool version = false, unit = false, cood = false;
    // The three records may come in any order, with other keywords between them. Reading stops
    // right after the last one needed, and the caller goes on from there.
    while (!(version && unit && cood)) {
        const int kind = ReadKeyword();
        if (kind < 0)
            return 0;
        if (kind == REC_VERSION) {
            m_nVersion = ReadInt();
            if (!IsKnownOutlineVersion(m_nVersion))
                return 0;
            version = true;
        } else if (kind == REC_UNIT) {
            if (ReadInt() != 11)
                return 0;
            unit = true;
        } else if (kind == REC_COOD) {
            if (ReadInt() != 2)
                return 0;
            // The four values are passed over without a check; only a file that ends among them is
            // refused, through m_nError.
            for (int i = 0; i < 4; ++i)
                ReadInt();
            if (m_nError)
                return 0;
            cood = true;
        }
    }
    return 1;
}

void COd2ff::CloseAfterRead() {
    // Nothing was written, so a failure to close is not reported; the handle is released through
    // Abort instead.
    m_bOpen = 0;
    try {
        m_file.Close();
    } catch (const CException&) {
        m_file.Abort();
    }
}
