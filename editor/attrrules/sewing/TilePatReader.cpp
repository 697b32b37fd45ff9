#include "editor/attrrules/sewing/TilePatReader.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The fewest characters a file spends on a point ("0 0 ") and a polygon ("0 "): a count beyond
// what the rest of the file can spend is refused. Pieces may stay unfilled, so the piece count is
// held only to one per character left.
constexpr int kPieceBytes = 1;
constexpr int kPointBytes = 4;
constexpr int kPolygonBytes = 2;

} // namespace

BOOL CTilePatReader::Read(const char* path, int kind, CTilePat* out) {
    m_nKind = kind;
    if (!Open(path))
        return FALSE;
    CTilePat pattern;
    BOOL ok = FALSE;
    try {
        ok = ReadBody(pattern);
        if (ok && kind == kMotif) {
            // One line that runs far enough to the right to be repeated along a line.
            ok = pattern.GetSize() == 1 && pattern.GetAt(0).GetPolyNum() > 0;
            if (ok) {
                const CPoints line = pattern.GetAt(0).GetPolyAt(0);
                CPoint first, last;
                ok = line.GetSize() >= 2;
                if (ok) {
                    line.GetAt(0, &first);
                    line.GetAt(line.GetSize() - 1, &last);
                    ok = last.x - first.x >= kMinMotifReach;
                }
            }
        }
    } catch (CException&) {
        ok = FALSE;
    }
    if (!ok) {
        m_file.Abort();
        return FALSE;
    }
    m_file.Abort(); // read only: closing must not report anything
    *out = pattern;
    return TRUE;
}

BOOL CTilePatReader::Open(const char* path) {
    m_nPos = 0;
    m_szLine[0] = 0;
    m_nConsumed = 0;
    try {
        if (!m_file.Open(path, CFile::modeRead | CFile::typeText))
            return FALSE;
        m_nFileSize = int64_t(m_file.GetLength());
        // Sections before VERSION are passed over.
        int section;
        while ((section = NextSection()) != Version)
            if (section == End) {
                m_file.Abort();
                return FALSE;
            }
        m_nVersion = ReadInt();
    } catch (CException&) {
        m_file.Abort();
        return FALSE;
    }
    if (m_nVersion > kMaxVersion) {
        m_file.Abort();
        return FALSE;
    }
    return TRUE;
}

int CTilePatReader::ReadChar() {
    for (;;) {
        const char c = m_szLine[m_nPos];
        if (c != 0 && c != '\\') {
            ++m_nPos;
            return static_cast<unsigned char>(c);
        }
        // The next piece of at most 130 characters: a backslash drops the rest of its piece.
        if (!m_file.ReadString(m_szLine, sizeof m_szLine))
            return -1;
        m_nConsumed += int64_t(std::strlen(m_szLine));
        m_nPos = 0;
    }
}

BOOL CTilePatReader::ReadToken() {
    int c;
    do {
        c = ReadChar();
        if (c < 0)
            return FALSE;
    } while (c < 33 || c > 122);
    size_t length = 0;
    while (c >= 33 && c <= 122) {
        if (length < sizeof m_szToken - 1)
            m_szToken[length++] = char(c);
        c = ReadChar();
    }
    m_szToken[length] = 0;
    return TRUE;
}

int CTilePatReader::ReadInt() {
    if (!ReadToken())
        return -1;
    const char* p = m_szToken;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return -1;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<int64_t>(value * 10 + (*p - '0'), int64_t(INT_MAX) + 1);
    // Only "0" itself reads as 0: "00", "-0" and "0x" are no numbers.
    if (value == 0 && std::strcmp(m_szToken, "0") != 0)
        return -1;
    value = negative ? -value : value;
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int CTilePatReader::NextSection() {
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

bool CTilePatReader::FileCanHold(int64_t count, int bytesPerItem) const {
    // What the file still holds: its unread part and the rest of the piece in hand.
    const int64_t left = m_nFileSize - m_nConsumed + int64_t(std::strlen(m_szLine + m_nPos));
    // The last item needs no separator after it.
    return count >= 0 && count <= (left + 1) / bytesPerItem;
}

BOOL CTilePatReader::ReadBody(CTilePat& pattern) {
    m_wSize = m_nKind == kFill ? 750 : 500;
    for (;;) {
        const int section = NextSection();
        switch (section) {
        case End:
            pattern.m_wSize = m_wSize;
            return TRUE;
        case Sysenv:
            if (!ReadSysenv())
                return FALSE;
            break;
        case Tile: {
            if (m_nKind != kFill)
                return FALSE;
            // An announced piece that no section fills stays empty; a count the rest of the
            // file cannot name is refused before anything is made.
            const int count = ReadInt();
            if (count < 0 || !FileCanHold(count, kPieceBytes))
                return FALSE;
            pattern.SetSize(count);
            break;
        }
        case TileLine:
        case Line:
            if ((section == Line) != (m_nKind == kMotif))
                return FALSE;
            if (!ReadLinePiece(pattern))
                return FALSE;
            break;
        case TileArea:
            if (m_nKind != kFill || !ReadAreaPiece(pattern))
                return FALSE;
            break;
        default: // a second VERSION, or a name the reader does not know
            return FALSE;
        }
    }
}

BOOL CTilePatReader::ReadSysenv() {
    m_wSize = m_nKind == kFill ? 750 : 500;
    if (m_nVersion >= kMaxVersion) {
        const int size = ReadInt();
        // The size value is a 16-bit member: a larger one is no size at all.
        if (size < 0 || size > 0xFFFF)
            return FALSE;
        m_wSize = WORD(size);
    }
    return ReadInt() >= 0;
}

BOOL CTilePatReader::ReadPoints(CPoints& points) {
    const int count = ReadInt();
    if (count < 0 || !FileCanHold(count, kPointBytes))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const int x = ReadInt();
        const int y = ReadInt();
        if (x < 0 || x > kMaxCoordinate || y < 0 || y > kMaxCoordinate)
            return FALSE;
        points.Add(CPoint(x, y));
    }
    return TRUE;
}

BOOL CTilePatReader::ReadLinePiece(CTilePat& pattern) {
    int index = 0;
    if (m_nKind == kFill) {
        index = ReadInt();
    } else {
        pattern.SetSize(1);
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
    return TRUE;
}

BOOL CTilePatReader::ReadAreaPiece(CTilePat& pattern) {
    const int index = ReadInt();
    const int areaFlag = ReadInt();
    const int x = ReadInt();
    const int y = ReadInt();
    const int polygons = ReadInt();
    if (x < 0 || x > kMaxCoordinate || y < 0 || y > kMaxCoordinate)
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
    CPatData piece(areaFlag == 1 ? PolyTypeArea2 : PolyTypeArea, &outlines, CPoint(x, y));
    pattern.SetAt(index, piece);
    return TRUE;
}
