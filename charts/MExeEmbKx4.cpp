// The Kx4 correction. A Kx4 machine reads the codes in a converted form of its own: 3 bytes before
// the codes, one or two bytes per stitch coordinate, 4 per move pair, 6 per colour change after
// the first, 9 for the end. When that form is longer than 65,535 bytes, the byte its length
// modulo 65,536 points at (or the one 4 or 8 bytes on) must not start a long coordinate or a move
// half. Such a place is moved on by splitting the stitch there, or by a zero-length jump before
// the end, until it falls somewhere harmless.
#include "charts/MExeEmb.h"

#include "charts/StitchCodes.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr LONGLONG kSpan = 65536;
constexpr LONGLONG kBeforeCodes = 3;
constexpr int kEndSize = 9;
constexpr int kColorChangeSize = 6;
constexpr int kMoveSize = 4;
constexpr BYTE kZeroFeed[kMoveSize] = {0x90, 0x00, 0x90, 0x00};
// A long coordinate whose high bits are 4 is left alone, as is a move half starting so.
constexpr int kKeptNibble = 4;
// Each round grows the converted size or turns one of the three places tried into one that is
// left, so a block of the size the Kx4 class takes (113,152 bytes at most) settles within some
// 150,000 rounds, real designs within a few thousand. A block still going after this many never
// settles (a long enough run of jumps makes the place cycle); giving up sooner keeps a hostile
// block from holding the writer for long.
constexpr long kMaxRounds = 1L << 18;

// The code bytes with a gap where the last rewrite happened. Rewrites follow the place forward
// through the codes, so moving the gap costs no more than the walk itself.
class GapBytes {
public:
    explicit GapBytes(std::vector<BYTE> bytes)
        : m_buf(std::move(bytes)), m_gapStart(m_buf.size()), m_gapEnd(m_buf.size()) {}

    size_t Size() const { return m_buf.size() - Gap(); }
    BYTE At(size_t i) const { return m_buf[i < m_gapStart ? i : i + Gap()]; }

    // Removes the bytes from `at` on and returns them.
    std::vector<BYTE> CutFrom(size_t at) {
        MoveGap(Size());
        std::vector<BYTE> rest(m_buf.begin() + std::ptrdiff_t(at), m_buf.begin() + std::ptrdiff_t(m_gapStart));
        m_buf.resize(at);
        m_gapStart = m_gapEnd = at;
        return rest;
    }

    void Replace(size_t pos, size_t oldLength, const BYTE* bytes, size_t newLength) {
        MoveGap(pos + oldLength);
        m_gapStart = pos;
        if (Gap() < newLength)
            Widen(newLength);
        std::copy_n(bytes, newLength, m_buf.begin() + std::ptrdiff_t(m_gapStart));
        m_gapStart += newLength;
    }

    std::vector<BYTE> Take() {
        MoveGap(Size());
        m_buf.resize(m_gapStart);
        m_gapEnd = m_gapStart;
        return std::move(m_buf);
    }

private:
    size_t Gap() const { return m_gapEnd - m_gapStart; }

    void MoveGap(size_t to) {
        BYTE* b = m_buf.data();
        if (to < m_gapStart) {
            const size_t n = m_gapStart - to;
            std::memmove(b + m_gapEnd - n, b + to, n);
            m_gapStart -= n;
            m_gapEnd -= n;
        } else if (to > m_gapStart) {
            const size_t n = to - m_gapStart;
            std::memmove(b + m_gapStart, b + m_gapEnd, n);
            m_gapStart += n;
            m_gapEnd += n;
        }
    }

    void Widen(size_t needed) {
        const size_t extra = std::max(needed + 256, Size() / 8);
        std::vector<BYTE> wider(m_buf.size() + extra);
        const size_t after = m_buf.size() - m_gapEnd;
        std::copy_n(m_buf.begin(), m_gapStart, wider.begin());
        std::copy_n(m_buf.begin() + std::ptrdiff_t(m_gapEnd), after, wider.end() - std::ptrdiff_t(after));
        m_gapEnd = wider.size() - after;
        m_buf = std::move(wider);
    }

    std::vector<BYTE> m_buf;
    size_t m_gapStart;
    size_t m_gapEnd;
};

enum class CodeType { Stitch, Move, ColorChange, Silent, End, Stop };

struct Code {
    CodeType type = CodeType::Stop;
    size_t length = 0; // bytes in the block
    int size = 0;      // bytes in the converted form
    int xLength = 0;   // stitch: bytes and converted bytes of each coordinate
    int xSize = 0;
    int ySize = 0;
    bool zeroFeed = false; // a move pair added by the correction
};

// A two-byte coordinate that holds a value of 0..63 shortens to one converted byte.
int CoordinateSize(int length, BYTE first, BYTE second) {
    return length == 1 || ((first & 0x0F) == 0 && second <= 63) ? 1 : 2;
}

// The code at pos. Stop for a byte that starts no code the Kx4 form knows, or a code cut short.
Code ParseCode(const GapBytes& d, size_t pos, bool colorSeen) {
    Code c;
    const size_t left = d.Size() - std::min(pos, d.Size());
    if (left == 0)
        return c;
    const BYTE b = d.At(pos);
    auto code = [&](CodeType type, size_t length, int size) {
        if (left >= length)
            c.type = type, c.length = length, c.size = size;
        return c;
    };
    if ((b >> 4) <= 8) {
        const int xLength = CoordinateLength(b);
        if (left <= size_t(xLength))
            return c;
        const BYTE yFirst = d.At(pos + size_t(xLength));
        const int yLength = CoordinateLength(yFirst);
        if (left < size_t(xLength + yLength))
            return c;
        c.xLength = xLength;
        c.xSize = CoordinateSize(xLength, b, xLength == 2 ? d.At(pos + 1) : 0);
        c.ySize = CoordinateSize(yLength, yFirst, yLength == 2 ? d.At(pos + size_t(xLength) + 1) : 0);
        return code(CodeType::Stitch, size_t(xLength + yLength), c.xSize + c.ySize);
    }
    if (IsMovePair(b))
        return code(CodeType::Move, kMoveSize, kMoveSize);
    switch (b) {
    case 0xB0:
        return code(CodeType::ColorChange, 2, colorSeen ? kColorChangeSize : 0);
    case 0xC0:
    case 0xD0:
    case 0xE0:
    case 0xE1:
    case 0xE2:
        return code(CodeType::Silent, 2, 0);
    case 0xF0:
        return code(CodeType::Silent, 5, 0);
    case 0xFE:
        return code(CodeType::Silent, 1, 0);
    case 0xFF:
        return code(CodeType::End, 1, kEndSize);
    default:
        return c;
    }
}

// Appends a coordinate in the shortest form and returns its converted size.
int AppendCoordinate(std::vector<BYTE>& out, int v) {
    if (v >= -64 && v <= 63) {
        out.push_back(BYTE(v & 0x7F));
        return 1;
    }
    const BYTE first = BYTE(0x80 | ((v >> 8) & 0x0F)), second = BYTE(v & 0xFF);
    out.push_back(first);
    out.push_back(second);
    return CoordinateSize(2, first, second);
}

class Kx4Corrector {
public:
    explicit Kx4Corrector(const std::vector<BYTE>& codes) : m_head(codes) {
        int headerLength = 0;
        StitchHeader header;
        ReadStitchHeader(CStitchCodeView(codes), headerLength, header);
        m_start.pos = size_t(headerLength);
        // The codes up to the end (or the first byte the form does not know) are walked and
        // rewritten; the end code and what follows it only move.
        Cursor c = m_start;
        Code code = Peek(c);
        for (; code.type != CodeType::End && code.type != CodeType::Stop; code = Peek(c))
            Advance(c, code);
        m_hasEnd = code.type == CodeType::End;
        m_size = c.offset + code.size;
        m_tail = m_head.CutFrom(c.pos);
    }

    bool Needed() const { return m_size >= kSpan; }
    bool Changed() const { return m_changed; }

    // False when the place never settles.
    bool Run() {
        Cursor cursor = m_start;
        for (long rounds = 0; m_size >= kSpan; ++rounds) {
            if (rounds == kMaxRounds)
                return false;
            const LONGLONG place = m_size % kSpan;
            bool changed = false;
            for (int t = 0; t < 3 && !changed; ++t)
                changed = Correct(cursor, place + 4 * t, t == 0);
            if (!changed)
                break;
            m_changed = true;
        }
        return true;
    }

    std::vector<BYTE> Result() {
        std::vector<BYTE> out = m_head.Take();
        out.reserve(out.size() + size_t(m_zeroFeeds) * kMoveSize + m_tail.size());
        for (LONGLONG i = 0; i < m_zeroFeeds; ++i)
            out.insert(out.end(), std::begin(kZeroFeed), std::end(kZeroFeed));
        out.insert(out.end(), m_tail.begin(), m_tail.end());
        return out;
    }

private:
    struct Cursor {
        size_t pos = 0;          // in the head
        LONGLONG zeroFeeds = 0;  // added move pairs passed, once the head is done
        LONGLONG offset = kBeforeCodes;
        bool colorSeen = false;
    };

    Code Peek(const Cursor& c) const {
        if (c.pos < m_head.Size())
            return ParseCode(m_head, c.pos, c.colorSeen);
        Code code;
        if (m_hasEnd && c.zeroFeeds < m_zeroFeeds) {
            code.type = CodeType::Move;
            code.length = code.size = kMoveSize;
            code.zeroFeed = true;
        } else if (m_hasEnd) {
            code.type = CodeType::End;
            code.size = kEndSize;
        }
        return code;
    }

    void Advance(Cursor& c, const Code& code) const {
        if (code.zeroFeed)
            ++c.zeroFeeds;
        else
            c.pos += code.length;
        c.offset += code.size;
        c.colorSeen = c.colorSeen || code.type == CodeType::ColorChange;
    }

    // Moves c to the code covering converted offset q (or to the end).
    Code Seek(Cursor& c, LONGLONG q) const {
        for (Code code = Peek(c);; code = Peek(c)) {
            if (code.type == CodeType::End || code.type == CodeType::Stop || c.offset + code.size > q)
                return code;
            Advance(c, code);
        }
    }

    // Divides the stitch or adds the zero feed that place q asks for; false when it asks for
    // nothing. The main cursor follows the place; later tries walk on from a copy.
    bool Correct(Cursor& cursor, LONGLONG q, bool main) {
        if (q <= 3)
            return (q == 0 || q == 2) && ZeroFeed();
        // Behind the cursor only once the size passed a multiple of 65,536.
        Cursor at = q < cursor.offset ? m_start : cursor;
        const Code code = Seek(at, q);
        if (main)
            cursor = at;
        LONGLONG within = q - at.offset;
        switch (code.type) {
        case CodeType::Stitch: {
            size_t first = at.pos;
            int size = code.xSize;
            if (within >= code.xSize) {
                first += size_t(code.xLength);
                size = code.ySize;
                within -= code.xSize;
            }
            if (size != 2 || within != 0 || (m_head.At(first) & 0x0F) == kKeptNibble)
                return false;
            Divide(at.pos, code);
            return true;
        }
        case CodeType::Move: {
            if (within != 0 && within != 2)
                return false;
            const BYTE first = code.zeroFeed ? kZeroFeed[within] : m_head.At(at.pos + size_t(within));
            return (first & 0x0F) != kKeptNibble && ZeroFeed();
        }
        default:
            return false;
        }
    }

    // Two stitches, the first with half of each coordinate (toward zero), the second the rest.
    void Divide(size_t pos, const Code& code) {
        const size_t yPos = pos + size_t(code.xLength);
        auto value = [&](size_t p, size_t length) {
            return length == 1 ? ShortCoordinate(m_head.At(p)) : LongCoordinate(m_head.At(p), m_head.At(p + 1));
        };
        const int x = value(pos, size_t(code.xLength));
        const int y = value(yPos, code.length - size_t(code.xLength));
        std::vector<BYTE> bytes;
        int newSize = 0;
        for (int v : {x / 2, y / 2, x - x / 2, y - y / 2})
            newSize += AppendCoordinate(bytes, v);
        m_head.Replace(pos, code.length, bytes.data(), bytes.size());
        m_size += newSize - code.size;
    }

    bool ZeroFeed() {
        if (!m_hasEnd)
            return false;
        ++m_zeroFeeds;
        m_size += kMoveSize;
        return true;
    }

    GapBytes m_head;           // the codes before the end code
    std::vector<BYTE> m_tail;  // the end code and what follows it
    bool m_hasEnd = false;
    LONGLONG m_zeroFeeds = 0;  // zero-length jumps to go before the end code
    LONGLONG m_size = kBeforeCodes; // of the converted form
    Cursor m_start;
    bool m_changed = false;
};

} // namespace

int CMExeEmb::CorrectKx4Error() {
    try {
        Kx4Corrector corrector(m_Sew[0].codes);
        if (!corrector.Needed())
            return 1;
        if (!corrector.Run())
            return 0;
        if (corrector.Changed())
            SetSewData(0, corrector.Result());
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const CMemoryException&) {
        return 0;
    }
}
