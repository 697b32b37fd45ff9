/*
 * Reads and writes pattern text files made of @ sections followed by numbers. Reading goes in
 * layers, from buffered pieces to characters, tokens, numbers and sections, and fills a local
 * pattern that reaches the caller only when complete. Writing formats the whole text in memory, so
 * a pattern without a written form is refused before any text goes to the file. A motif is read as
 * one unnumbered line, a fill as numbered pieces. Buffer, position and error flags live in the
 * file object, so it handles one pattern at a time.
 */
#include "stitch/patterns/PatternFile.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

namespace {

// The fewest characters a file spends on a point ("0 0 ") and a polygon ("0 "): a count beyond
// what the rest of the file can spend is refused. Pieces may stay unfilled, so the piece count is
// held only to one per character left.
constexpr int kPieceBytes = 1;
constexpr int kPointBytes = 4;
constexpr int kPolygonBytes = 2;

constexpr WORD kDefaultFillSize = 750;
constexpr WORD kDefaultMotifSize = 500;

} // namespace

bool IsMotifPatternPath(const char* path) {
    if (!path)
        return false;
    // Only a dot after the last slash starts an extension: "a.vmp/b" is no motif, while "b.VMP" is
    // one, since case does not count.
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    if (!dot || (slash && dot < slash))
        return false;
    return ::strcasecmp(dot, ".vmp") == 0;
}

// ---- reading ----

void CPatternFile::StartReading() {
    m_nPos = 0;
    m_szLine[0] = 0;
    m_szToken[0] = 0;
    m_nConsumed = 0;
    m_nFileSize = 0;
    m_bEnded = false;
}

// Gives the next character, or -1 at the end and on every later call. A backslash joins pieces
// without a separator: "12\" followed by a line "34" reads as 1234, while " 34" starts a new
// number.
int CPatternFile::ReadChar() {
    for (;;) {
        if (m_bEnded)
            return -1;
        const char c = m_szLine[m_nPos];
        if (c != 0 && c != '\\') {
            ++m_nPos;
            // As unsigned char, bytes from 128 up stay positive and cannot be mistaken for the -1
            // of the end.
            const int code = static_cast<unsigned char>(c);
            // The byte 255 ends the text as the end of the file would.
            if (code == 255) {
                m_bEnded = true;
                return -1;
            }
            return code;
        }
        // The next piece of at most 130 characters: a backslash or a NUL drops the rest of it.
        if (!ReadString(m_szLine, sizeof m_szLine)) {
            m_szLine[0] = 0;
            m_nPos = 0;
            m_bEnded = true;
            return -1;
        }
        m_nConsumed += int64_t(std::strlen(m_szLine));
        m_nPos = 0;
    }
}

// Characters from '!' to 'z' form tokens and all others separate them. FALSE means that the end
// came before a token began; a token cut short by the end still counts.
BOOL CPatternFile::ReadToken() {
    int c;
    do {
        c = ReadChar();
        if (c < 0)
            return FALSE;
    } while (c < 33 || c > 122);
    size_t length = 0;
    while (c >= 33 && c <= 122) {
        // Characters that do not fit are read and dropped, so the tail of a long token is not
        // taken for the next one.
        if (length < sizeof m_szToken - 1)
            m_szToken[length++] = char(c);
        c = ReadChar();
    }
    m_szToken[length] = 0;
    return TRUE;
}

// The result -1 stands for a missing or unreadable number as well as a written -1. Digits count up
// to the first other character: "12x" is 12 and "007" is 7.
int CPatternFile::ReadInt() {
    if (!ReadToken())
        return -1;
    const char* p = m_szToken;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return -1;
    // The cap after each digit keeps the product within 64 bits. It lies one above INT_MAX so that
    // -2147483648 comes out exactly; 99999999999 becomes INT_MAX.
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<int64_t>(value * 10 + (*p - '0'), int64_t(INT_MAX) + 1);
    // Only "0" itself reads as 0: "00", "-0" and "0x" are no numbers.
    if (value == 0 && std::strcmp(m_szToken, "0") != 0)
        return -1;
    value = negative ? -value : value;
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Tokens without a leading '@' are skipped, so numbers left over in a section do no harm to
// finding the next. The position in kNames is returned as the section constant, so both orders
// must agree. Names must match in case too.
int CPatternFile::NextSection() {
    while (ReadToken()) {
        if (m_szToken[0] != '@')
            continue;
        static constexpr const char* kNames[] = {"VERSION", "SYSENV", "TILE", "TILELINE", "LINE", "TILEAREA"};
        for (int i = 0; i < 6; ++i)
            if (std::strcmp(m_szToken + 1, kNames[i]) == 0)
                return i;
        return Unknown;
    }
    return End;
}

// With "0 0" left, three characters and the missing separator give 4 / 4 = 1 point. This is only
// an upper bound, applied before storage is made; the numbers themselves are checked as they are
// read.
bool CPatternFile::FileCanHold(int64_t count, int bytesPerItem) const {
    // What the file still holds: its unread part and the rest of the piece in hand.
    const int64_t left = m_nFileSize - m_nConsumed + int64_t(std::strlen(m_szLine + m_nPos));
    // The last item needs no separator after it.
    return count >= 0 && count <= (left + 1) / bytesPerItem;
}

// The editor takes numbers up to kMaxVersion. The maker accepts 20000 for fills only, just as
// Format writes it only for fills with areas.
bool CPatternFile::AcceptsVersion(int version) const {
    if (m_Profile == PatternProfile::Editor)
        return version <= kMaxVersion;
    if (m_bMotif)
        return version == 10000 || version == 30000;
    return version == 10000 || version == 20000 || version == 30000;
}

// On failure *pattern, *size and *grid stay untouched, while *version is set whenever it is given.
// Only Open receives error; a failure during reading shows as a plain FALSE. The pattern pointer
// must not be null.
BOOL CPatternFile::ReadAs(const char* path, BOOL motif, CTilePat* pattern, WORD* size, int* grid, int* version,
                          CFileException* error) {
    m_bMotif = motif ? 1 : 0;
    m_nVersion = kMaxVersion;
    m_wSize = m_bMotif ? kDefaultMotifSize : kDefaultFillSize;
    m_nGrid = 1;
    m_bVersionRefused = false;
    if (version)
        *version = m_nVersion;
    StartReading();
    if (!path || !Open(path, CFile::modeRead | CFile::typeText, error))
        return FALSE;
    m_bOpen = 1;
    CTilePat read;
    std::vector<bool> filled;
    BOOL ok = FALSE;
    try {
        m_nFileSize = int64_t(GetLength());
        // Sections before VERSION are passed over.
        int section;
        while ((section = NextSection()) != Version && section != End) {
        }
        if (section == Version) {
            m_nVersion = ReadInt();
            if (AcceptsVersion(m_nVersion))
                ok = ReadBody(read, filled);
            else
                m_bVersionRefused = m_nVersion != -1; // a section without its number is damaged
        }
        // Going backwards keeps the positions still to be visited in step with filled while
        // entries are removed. The editor profile keeps its empty pieces.
        if (ok && m_Profile == PatternProfile::Maker) {
            // A piece that the count announced but no section filled is no piece.
            for (INT_PTR i = read.GetSize() - 1; i >= 0; --i)
                if (!filled[size_t(i)])
                    read.RemoveAt(i);
        }
        if (ok && m_bMotif) {
            // One line that runs far enough to the right to be repeated along a line.
            ok = read.GetSize() == 1 && read.GetAt(0).GetPolyNum() > 0;
            if (ok) {
                const CPoints line = read.GetAt(0).GetPolyAt(0);
                ok = line.GetSize() >= 2;
                if (ok) {
                    CPoint first, last;
                    line.GetAt(0, &first);
                    line.GetAt(line.GetSize() - 1, &last);
                    // Only the end points count, and the difference is signed: from x = 900 to x =
                    // 100 it is -800.
                    ok = last.x - first.x >= kMinMotifReach;
                }
            }
        }
    } catch (CException&) {
        ok = FALSE;
    }
    Abort(); // read only: closing must not report anything
    m_bOpen = 0;
    if (version)
        *version = m_nVersion;
    if (!ok)
        return FALSE;
    read.m_wSize = m_wSize;
    *pattern = read;
    if (size)
        *size = m_wSize;
    if (grid)
        *grid = m_nGrid;
    return TRUE;
}

// In a fill, TILE must come before the pieces, because their index is checked against the current
// size, which is 0 until then. Reaching the end of the file is the successful way out, even when
// no piece was read.
BOOL CPatternFile::ReadBody(CTilePat& pattern, std::vector<bool>& filled) {
    const WORD defaultSize = m_bMotif ? kDefaultMotifSize : kDefaultFillSize;
    for (;;) {
        const int section = NextSection();
        switch (section) {
        case End:
            return TRUE;
        case Sysenv: {
            m_wSize = defaultSize;
            // Older versions have no size here: their first number is already the grid, and
            // reading a size would swallow it.
            if (m_nVersion >= kMaxVersion) {
                const int value = ReadInt();
                // The editor keeps the size in 16 bits and refuses anything else; the maker takes
                // the low 16 bits.
                if (m_Profile == PatternProfile::Editor && (value < 0 || value > 0xFFFF))
                    return FALSE;
                m_wSize = WORD(unsigned(value) & 0xFFFF);
            }
            const int gridSetting = ReadInt();
            if (gridSetting < 0)
                return FALSE;
            m_nGrid = gridSetting;
            break;
        }
        case Tile: {
            if (m_bMotif)
                return FALSE;
            // An announced piece that no section fills stays empty; a count the rest of the
            // file cannot name is refused before anything is made.
            const int count = ReadInt();
            if (count < 0 || !FileCanHold(count, kPieceBytes))
                return FALSE;
            // Pattern and filled must keep the same length, since pieces index both.
            pattern.SetSize(count);
            filled.resize(size_t(count), false);
            break;
        }
        case TileLine:
        case Line:
            // LINE belongs to motifs and TILELINE to fills; either one in the other kind of file
            // is refused.
            if ((section == Line) != (m_bMotif != 0))
                return FALSE;
            if (!ReadLinePiece(pattern, filled))
                return FALSE;
            break;
        case TileArea:
            if (m_bMotif || !ReadAreaPiece(pattern, filled))
                return FALSE;
            break;
        default: // a second VERSION, or a name the reader does not know
            return FALSE;
        }
    }
}

BOOL CPatternFile::ReadPoints(CPoints& points) {
    const int count = ReadInt();
    if (count < 0 || !FileCanHold(count, kPointBytes))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const int x = ReadInt();
        const int y = ReadInt();
        // The -1 of a failed ReadInt falls below the lower bound, so a point cut off by the end of
        // the file is refused here too.
        if (x < 0 || x > kMaxCoordinate || y < 0 || y > kMaxCoordinate)
            return FALSE;
        points.Add(CPoint(x, y));
    }
    return TRUE;
}

// A fill line starts with its index. A motif line has none and takes place 0, where a later LINE
// replaces an earlier one. The pattern's entry changes only after all points have been read.
BOOL CPatternFile::ReadLinePiece(CTilePat& pattern, std::vector<bool>& filled) {
    int index = 0;
    if (!m_bMotif) {
        index = ReadInt();
    } else {
        pattern.SetSize(1);
        filled.assign(1, false);
    }
    CPoints points;
    if (!ReadPoints(points))
        return FALSE;
    if (index < 0 || index >= pattern.GetSize())
        return FALSE;
    CArray<CPoints, CPoints&> polylines;
    polylines.Add(points);
    CPatData piece(PolyTypeLine, &polylines, CPoint(0, 0));
    pattern.SetAt(index, piece);
    filled[size_t(index)] = true;
    return TRUE;
}

// Index, area flag, set point and polygon count are read in separate statements because their
// order in the file matters. The piece is stored only once every outline is complete, and it
// replaces an earlier one with the same index.
BOOL CPatternFile::ReadAreaPiece(CTilePat& pattern, std::vector<bool>& filled) {
    const int index = ReadInt();
    const int areaFlag = ReadInt();
    const int x = ReadInt();
    const int y = ReadInt();
    const int polygons = ReadInt();
    // The editor holds the set point to the tile; the maker keeps it as written.
    if (m_Profile == PatternProfile::Editor && (x < 0 || x > kMaxCoordinate || y < 0 || y > kMaxCoordinate))
        return FALSE;
    if (polygons < 0 || !FileCanHold(polygons, kPolygonBytes))
        return FALSE;
    CArray<CPoints, CPoints&> outlines;
    for (int i = 0; i < polygons; ++i) {
        CPoints points;
        if (!ReadPoints(points))
            return FALSE;
        outlines.Add(points);
    }
    if (index < 0 || index >= pattern.GetSize())
        return FALSE;
    // Flag 1 gives PolyTypeArea2 and any other number PolyTypeArea; Format writes 1 and 0 to
    // match.
    CPatData piece(areaFlag == 1 ? PolyTypeArea2 : PolyTypeArea, &outlines, CPoint(x, y));
    pattern.SetAt(index, piece);
    filled[size_t(index)] = true;
    return TRUE;
}

BOOL ReadPatternFile(const char* path, CPatternFile& file, CTilePat* pattern, WORD* size, int* grid, int* version,
                     CFileException* error) {
    return file.ReadAs(path, IsMotifPatternPath(path), pattern, size, grid, version, error);
}

// Any kind other than kMotif is read as a fill. The version is taken over even after a failure,
// while out is then left as it was.
BOOL CTilePatReader::Read(const char* path, int kind, CTilePat* out) {
    m_nKind = kind;
    CPatternFile file(PatternProfile::Editor);
    const BOOL ok = file.ReadAs(path, kind == kMotif, out, nullptr, nullptr, nullptr, nullptr);
    m_nVersion = file.m_nVersion;
    return ok;
}

// ---- writing ----

void CPatternFile::PutKeyword(std::string& text, const char* name) {
    // A keyword starts a line: the previous section did not end its own.
    if (m_nLineLength != 0)
        m_bError = 1;
    // A flagged error does not stop the text; it shows as false from the next PutNumber that ends
    // a section.
    text += '@';
    text += name;
    m_nLineLength += int(std::strlen(name)) + 1;
}

// A line is broken before a number, never inside one, and the space after the break keeps ReadChar
// from joining it to the number before. Within a section the result is true regardless of errors,
// so callers may ignore it until the last number.
bool CPatternFile::PutNumber(std::string& text, long long value, bool endsSection) {
    if (m_nLineLength > kContinueAfter) {
        text += "\\\n";
        m_nLineLength = 0;
    }
    const std::string digits = std::to_string(value);
    text += ' ';
    text += digits;
    m_nLineLength += int(digits.size()) + 1;
    if (!endsSection)
        return true;
    text += '\n';
    m_nLineLength = 0;
    return !m_bError;
}

// The last number ends the section: (3, 4) and (5, 6) become " 2 3 4 5 6" and a newline, and an
// empty list ends with its count of 0.
bool CPatternFile::PutPoints(std::string& text, const CPoints& points) {
    const int count = points.GetSize();
    if (!PutNumber(text, count, count == 0))
        return false;
    for (int i = 0; i < count; ++i) {
        CPoint p;
        points.GetAt(i, &p);
        PutNumber(text, p.x, false);
        if (!PutNumber(text, p.y, i == count - 1))
            return false;
    }
    return true;
}

// On failure m_bError is set and text may hold an unfinished pattern, so callers must discard it.
bool CPatternFile::Format(const CTilePat& pattern, BOOL motif, int grid, std::string& text) {
    m_bMotif = motif ? 1 : 0;
    m_bOpen = 1;
    m_bError = 0;
    m_nLineLength = 0;
    text.clear();
    bool hasLine = false, hasArea = false;
    for (INT_PTR i = 0; i < pattern.GetSize(); ++i)
        (pattern.GetAt(i).GetType() == PolyTypeLine ? hasLine : hasArea) = true;
    // A size of 750 gives 30000; without a size, a fill with areas gives 20000 and everything else
    // 10000. The reader tells from the version whether SYSENV starts with a size, so the size
    // below is written under the same condition.
    const int version = pattern.m_wSize != 0 ? 30000 : (!m_bMotif && hasArea ? 20000 : 10000);
    PutKeyword(text, "VERSION");
    bool ok = PutNumber(text, version, true);
    text += '\n';
    PutKeyword(text, "SYSENV");
    if (pattern.m_wSize != 0)
        ok = PutNumber(text, pattern.m_wSize, true) && ok;
    ok = PutNumber(text, grid, true) && ok;
    if (ok && pattern.GetSize() > 0) {
        if (!m_bMotif) {
            PutKeyword(text, "TILE");
            ok = PutNumber(text, pattern.GetSize(), true);
            // The lines carry the pattern: areas alone have no written form.
            if (!hasLine) {
                m_bError = 1;
                ok = false;
            }
        }
        long long number = 0;
        for (INT_PTR i = 0; ok && i < pattern.GetSize(); ++i) {
            const CPatData& piece = pattern.GetAt(i);
            if (piece.GetType() != PolyTypeLine)
                continue;
            PutKeyword(text, m_bMotif ? "LINE" : "TILELINE");
            if (!m_bMotif)
                PutNumber(text, number++, false);
            // A line without polylines is written with 0 points, so its number stays taken and the
            // TILE count still holds.
            ok = PutPoints(text, piece.GetPolyNum() > 0 ? piece.GetPolyAt(0) : CPoints());
        }
        for (INT_PTR i = 0; ok && !m_bMotif && i < pattern.GetSize(); ++i) {
            const CPatData& piece = pattern.GetAt(i);
            if (piece.GetType() == PolyTypeLine)
                continue;
            PutKeyword(text, "TILEAREA");
            PutNumber(text, number++, false);
            PutNumber(text, piece.GetType() == PolyTypeArea2 ? 1 : 0, false);
            PutNumber(text, piece.GetSetPoint().x, false);
            PutNumber(text, piece.GetSetPoint().y, false);
            const int polygons = piece.GetPolyNum();
            ok = PutNumber(text, polygons, polygons == 0);
            for (int l = 0; ok && l < polygons; ++l) {
                const CPoints points = piece.GetPolyAt(l);
                // Only the very last number may end the section, which is why PutPoints, ending it
                // after each list, does not serve here. An empty last polygon ends it with its
                // count of 0.
                const bool last = l == polygons - 1;
                const int count = points.GetSize();
                ok = PutNumber(text, count, last && count == 0);
                for (int k = 0; ok && k < count; ++k) {
                    CPoint p;
                    points.GetAt(k, &p);
                    PutNumber(text, p.x, false);
                    ok = PutNumber(text, p.y, last && k == count - 1);
                }
            }
        }
    }
    m_bOpen = 0;
    if (!ok)
        m_bError = 1;
    return ok;
}

BOOL WritePatternFile(const CTilePat& pattern, const char* path, CPatternFile& file, int grid, CFileException* error) {
    const BOOL motif = IsMotifPatternPath(path);
    if (!path || !file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, error))
        return FALSE;
    try {
        std::string text;
        if (!file.Format(pattern, motif, grid, text)) {
            file.Abort();
            return FALSE;
        }
        // Format leaves m_bOpen at 0, so it is set only after the text is ready.
        file.m_bOpen = 1;
        file.WriteString(text.c_str());
        // Closing puts the complete file in place of the old one.
        file.Close();
        file.m_bOpen = 0;
        return TRUE;
    } catch (const CFileException& e) {
        // The caller's report names the cause (a full disk, no access).
        if (error)
            *error = e;
        file.m_bError = 1;
        file.m_bOpen = 0;
        file.Abort();
        return FALSE;
    } catch (CException&) {
        // CFileException derives from CException, so its handler must stand first to pass the
        // cause on; here *error stays as it was.
        file.m_bError = 1;
        file.m_bOpen = 0;
        file.Abort();
        return FALSE;
    }
}

BOOL WritePatternFile(const CTilePat& pattern, const char* path, int grid) {
    CPatternFile file;
    return WritePatternFile(pattern, path, file, grid, nullptr);
}

// Gives the text with CR LF line ends. A successful Format has at least written VERSION, so an
// empty result means failure.
std::string PatternFileBytes(const CTilePat& pattern, BOOL motif, int grid) {
    CPatternFile file;
    std::string text;
    if (!file.Format(pattern, motif, grid, text))
        return std::string();
    std::string bytes;
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}
