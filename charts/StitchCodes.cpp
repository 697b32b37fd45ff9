#include "charts/StitchCodes.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

BYTE CStitchCodeView::ByteAt(int pos) const {
    if (!Has(pos, 1))
        AfxThrowInvalidArgException();
    return m_data[pos];
}

WORD CStitchCodeView::WordBEAt(int pos) const {
    if (!Has(pos, 2))
        AfxThrowInvalidArgException();
    return WORD((m_data[pos] << 8) | m_data[pos + 1]);
}

WORD CStitchCodeView::WordLEAt(int pos) const {
    if (!Has(pos, 2))
        AfxThrowInvalidArgException();
    return WORD(m_data[pos] | (m_data[pos + 1] << 8));
}

void CStitchCodeBuffer::Grow(size_t needed) {
    try {
        m_bytes.reserve(std::max(needed, m_bytes.capacity() * 2));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}

void CStitchCodeBuffer::Reserve(size_t n) {
    if (m_bytes.capacity() - m_bytes.size() < n)
        Grow(m_bytes.size() + n);
}

void CStitchCodeBuffer::AppendByte(BYTE b) {
    if (m_bytes.size() == m_bytes.capacity())
        Grow(m_bytes.size() + 1);
    m_bytes.push_back(b);
}

void CStitchCodeBuffer::AppendWordBE(WORD w) {
    Reserve(2);
    m_bytes.push_back(BYTE(w >> 8));
    m_bytes.push_back(BYTE(w));
}

BYTE* CStitchCodeBuffer::Open(size_t n) {
    const size_t size = m_bytes.size();
    Reserve(n);
    m_bytes.resize(size + n);
    return m_bytes.data() + size;
}

void CStitchCodeBuffer::AppendWordLE(WORD w) {
    Reserve(2);
    m_bytes.push_back(BYTE(w));
    m_bytes.push_back(BYTE(w >> 8));
}

BOOL ReadStitchHeader(const CStitchCodeView& view, int& pos, StitchHeader& header) {
    if (!view.Has(pos, 1))
        return FALSE;
    const BYTE first = view.ByteAt(pos);
    StitchHeader h;
    if (first == 0xF0 || first == 0xF1) {
        const int words = first == 0xF0 ? 2 : 6;
        if (!view.Has(pos + 1, 2 * words))
            return FALSE;
        int values[6] = {};
        for (int i = 0; i < words; ++i)
            values[i] = view.WordLEAt(pos + 1 + 2 * i);
        h = StitchHeader{values[0], values[1], values[2], values[3], values[4], values[5]};
        pos += 1 + 2 * words;
    } else if (first & 0x80) {
        if (!view.Has(pos, 6))
            return FALSE;
        h = StitchHeader{first & 0x7F,           view.ByteAt(pos + 1) & 0x7F, view.ByteAt(pos + 2),
                         view.ByteAt(pos + 3), view.ByteAt(pos + 4),        view.ByteAt(pos + 5)};
        pos += 6;
    } else {
        if (!view.Has(pos, 2))
            return FALSE;
        h.width = first;
        h.height = view.ByteAt(pos + 1) & 0x7F;
        pos += 2;
    }
    header = h;
    return TRUE;
}

namespace {

void Require(bool condition) {
    if (!condition)
        AfxThrowInvalidArgException();
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

bool NoMargins(const StitchHeader& h) { return h.left == 0 && h.top == 0 && h.right == 0 && h.bottom == 0; }

bool MarginsIn(const StitchHeader& h, int high) {
    return InRange(h.left, 0, high) && InRange(h.top, 0, high) && InRange(h.right, 0, high) &&
           InRange(h.bottom, 0, high);
}

} // namespace

void WriteStitchHeader(CStitchCodeBuffer& out, const StitchHeader& h, StitchHeaderForm form) {
    switch (form) {
    case StitchHeaderForm::Bytes2:
        Require(InRange(h.width, 0, 0x7F) && InRange(h.height, 0, 0x7F) && NoMargins(h));
        out.AppendByte(BYTE(h.width));
        out.AppendByte(BYTE(h.height));
        break;
    case StitchHeaderForm::Bytes6:
        // 0x70 and 0x71 would come back as the word forms' markers.
        Require(InRange(h.width, 0, 0x7F) && h.width != 0x70 && h.width != 0x71 && InRange(h.height, 0, 0x7F) &&
                MarginsIn(h, 0xFF));
        for (int v : {h.width | 0x80, h.height, h.left, h.top, h.right, h.bottom})
            out.AppendByte(BYTE(v));
        break;
    case StitchHeaderForm::Words2:
        Require(InRange(h.width, 0, 0xFFFF) && InRange(h.height, 0, 0xFFFF) && NoMargins(h));
        out.AppendByte(0xF0);
        out.AppendWordLE(WORD(h.width));
        out.AppendWordLE(WORD(h.height));
        break;
    case StitchHeaderForm::Words6:
        Require(InRange(h.width, 0, 0xFFFF) && InRange(h.height, 0, 0xFFFF) && MarginsIn(h, 0xFFFF));
        out.AppendByte(0xF1);
        for (int v : {h.width, h.height, h.left, h.top, h.right, h.bottom})
            out.AppendWordLE(WORD(v));
        break;
    }
}

namespace {

bool CodeBytesIn(int size, int pos, int count) { return pos >= 0 && count >= 0 && count <= size - pos; }

// One code at pos, for the per-code reader and for the batch decoder wherever its fast path
// does not apply. Every byte read is inside the size by the test before it.
inline bool ReadCodeAt(const BYTE* d, int size, int& pos, StitchCode& code) {
    int p = pos;
    while (CodeBytesIn(size, p, 1)) {
        const BYTE b = d[p];
        if ((b >> 4) <= 8) {
            const int xLength = CoordinateLength(b);
            if (!CodeBytesIn(size, p + xLength, 1))
                return false;
            const BYTE yFirst = d[p + xLength];
            const int yLength = CoordinateLength(yFirst);
            if (!CodeBytesIn(size, p, xLength + yLength))
                return false;
            code.kind = StitchCodeKind::Stitch;
            code.a = xLength == 1 ? ShortCoordinate(b) : LongCoordinate(b, d[p + 1]);
            code.b = yLength == 1 ? ShortCoordinate(yFirst) : LongCoordinate(yFirst, d[p + xLength + 1]);
            code.trim = FALSE;
            pos = p + xLength + yLength;
            return true;
        }
        if (IsMovePair(b)) {
            if (!CodeBytesIn(size, p, 4))
                return false;
            code.kind = StitchCodeKind::Move;
            code.a = LongCoordinate(b, d[p + 1]);
            code.b = LongCoordinate(d[p + 2], d[p + 3]);
            code.trim = (b >> 4) == 0xA;
            pos = p + 4;
            return true;
        }
        switch (b) {
        case 0xB0:
        case 0xC0:
        case 0xE0:
        case 0xE2:
            if (!CodeBytesIn(size, p, 2))
                return false;
            if (b == 0xE2) {
                p += 2;
                continue;
            }
            code.kind = b == 0xB0 ? StitchCodeKind::ColorChange
                        : b == 0xC0 ? StitchCodeKind::Attribute
                                    : StitchCodeKind::Mode;
            code.a = b == 0xE0 ? (d[p + 1] == 0 ? 1 : 0) : d[p + 1];
            code.b = 0;
            code.trim = FALSE;
            pos = p + 2;
            return true;
        case 0xFE:
        case 0xFF:
            code = StitchCode{b == 0xFE ? StitchCodeKind::ColorMark : StitchCodeKind::End, 0, 0, FALSE};
            pos = p + 1;
            return true;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

BOOL ReadStitchCode(const CStitchCodeView& view, int& pos, StitchCode& code) {
    return ReadCodeAt(view.GetData(), view.GetSize(), pos, code) ? TRUE : FALSE;
}

namespace {

constexpr int kLongMin = -2048;
constexpr int kLongMax = 2047;

void WriteStitchAxis(CStitchCodeBuffer& out, int v) {
    if (v >= -64 && v <= 63)
        out.AppendByte(BYTE(v & 0x7F));
    else
        out.AppendWordBE(WORD((v & 0xFFF) | 0x8000));
}

void WriteStep(CStitchCodeBuffer& out, StitchCodeKind kind, int dx, int dy, BOOL trim) {
    if (kind == StitchCodeKind::Stitch) {
        WriteStitchAxis(out, dx);
        WriteStitchAxis(out, dy);
    } else {
        const int flag = trim ? 0xA000 : 0x9000;
        out.AppendWordBE(WORD((dx & 0xFFF) | flag));
        out.AppendWordBE(WORD((dy & 0xFFF) | flag));
    }
}

bool FitsLong(int v) { return v >= kLongMin && v <= kLongMax; }

// Stitches and moves longer than the 12-bit form holds become n equal steps and a remainder.
void WriteSplit(CStitchCodeBuffer& out, StitchCodeKind kind, int dx, int dy, BOOL trim) {
    if (FitsLong(dx) && FitsLong(dy)) {
        WriteStep(out, kind, dx, dy, trim);
        return;
    }
    auto magnitude = [](int v) { return v >= 0 ? v : -(v + 1); };
    int n = std::max(magnitude(dx) / 2048 + 1, magnitude(dy) / 2048 + 1);
    // The steps always fit, but the remainder collects what the truncated steps leave and can
    // reach 2048 or -2049 (a move of 4095 halves into 2047 and 2048), which the 12-bit field
    // reads back 4096 off. Only then is the move cut into more pieces, so that every move whose
    // pieces fit is written exactly as before.
    while (!FitsLong(dx - (n - 1) * (dx / n)) || !FitsLong(dy - (n - 1) * (dy / n)))
        ++n;
    const int stepX = dx / n;
    const int stepY = dy / n;
    out.Reserve(size_t(n) * 4);
    for (int i = 0; i < n - 1; ++i)
        WriteStep(out, kind, stepX, stepY, trim);
    WriteStep(out, kind, dx - (n - 1) * stepX, dy - (n - 1) * stepY, trim);
}

} // namespace

void WriteStitchCode(CStitchCodeBuffer& out, const StitchCode& code) {
    switch (code.kind) {
    case StitchCodeKind::Stitch:
    case StitchCodeKind::Move:
        WriteSplit(out, code.kind, code.a, code.b, code.trim);
        break;
    case StitchCodeKind::Attribute:
        out.AppendByte(0xC0);
        out.AppendByte(BYTE(code.a));
        break;
    case StitchCodeKind::Mode:
        out.AppendByte(0xE0);
        out.AppendByte(code.a == 1 ? 0 : 1);
        break;
    case StitchCodeKind::ColorMark:
        out.AppendByte(0xFE);
        break;
    case StitchCodeKind::ColorChange:
        out.AppendByte(0xB0);
        out.AppendByte(BYTE(code.a));
        break;
    case StitchCodeKind::End:
        out.AppendByte(0xFF);
        break;
    }
}

// ---- Whole blocks ----
//
// The decoder's time goes into finding where each code starts: a code's length is known only once
// its first bytes are read, so a code-by-code reader waits on each load before it can start the
// next. The fast path takes sixteen bytes at once instead: the leading bytes with the top bit
// clear are all one-byte coordinates, so they pair up into short stitches without looking at any
// code's length; the one code after them (a stitch with a long coordinate, most likely) is read
// without a branch on its form. Codes other than stitches, and the last bytes of the block, go
// through the per-code reader.

namespace {

uint32_t LoadLE32(const BYTE* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return v;
}

void StoreLE32(BYTE* p, uint32_t v) {
    if constexpr (std::endian::native == std::endian::big)
        v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    std::memcpy(p, &v, sizeof v);
}

// A coordinate from its first byte and the byte after it, in the one-byte form or (long = 1) the
// two-byte form. Both are worked out and one is kept by a mask: which form comes next is as good
// as random, and a wrong guess costs more than both.
inline int CoordinateOf(uint32_t first, uint32_t second, uint32_t isLong) {
    const int32_t shortForm = int32_t(first << 25) >> 25;
    const int32_t longForm = int32_t(((first << 8) | second) << 20) >> 20;
    const int32_t longMask = -int32_t(isLong);
    return (shortForm & ~longMask) | (longForm & longMask);
}

// Each stitch axis value of -2048..2047 (indexed from -2048) as written: its bytes in the order
// they go out (one byte in -64..63, else 0x80 with the high nibble, then the low byte) in bits
// 0-15, their number of bits in bits 16-23 and of bytes in bits 24-31. A look-up costs less than
// working out the form, and does not wait on a guess of which form comes next.
constexpr std::array<uint32_t, 4096> kAxisForms = [] {
    std::array<uint32_t, 4096> forms{};
    for (int v = -2048; v <= 2047; ++v) {
        const uint32_t u = uint32_t(v);
        const bool isShort = v >= -64 && v <= 63;
        const uint32_t bytes = isShort ? (u & 0x7F) : (0x80u | ((u >> 8) & 0x0F) | ((u & 0xFF) << 8));
        const uint32_t length = isShort ? 1 : 2;
        forms[size_t(v + 2048)] = bytes | (8 * length) << 16 | length << 24;
    }
    return forms;
}();

// The bytes a window of short stitches takes.
constexpr int kShortWindow = 16;

// Decodes stitches from p on while the block holds a whole window, into out from n on (room for
// a window's stitches past what the bytes can hold must be there). Returns where it stopped: at a
// code that is no stitch, or where fewer than a window of bytes remain.
template <bool kEnds>
int DecodeStitchRun(const BYTE* d, int size, int p, StitchStep* out, int* ends, size_t& n) {
#if defined(__SSE2__)
    // While two windows remain, the form of the code after the short stitches is read from the
    // top bits already gathered, not from its bytes: the next window's place then waits on one
    // load less.
    for (const int lastPair = size - 2 * kShortWindow; p <= lastPair;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p + kShortWindow));
        const uint32_t longBytes =
            uint32_t(_mm_movemask_epi8(bytes)) | (uint32_t(_mm_movemask_epi8(next)) << kShortWindow);
        const unsigned pairs = unsigned(std::countr_zero(longBytes | 0x10000u)) >> 1;
        const __m128i doubled = _mm_add_epi8(bytes, bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), _mm_srai_epi16(_mm_unpacklo_epi8(doubled, doubled), 9));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n + 4),
                         _mm_srai_epi16(_mm_unpackhi_epi8(doubled, doubled), 9));
        if constexpr (kEnds) {
            const __m128i at = _mm_set1_epi32(p);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + n), _mm_add_epi32(at, _mm_setr_epi32(2, 4, 6, 8)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + n + 4), _mm_add_epi32(at, _mm_setr_epi32(10, 12, 14, 16)));
        }
        n += pairs;
        const int at = p + int(2 * pairs); // at most 16 bytes on, so the code's four bytes are in the windows
        const uint32_t w = LoadLE32(d + at);
        if ((w & 0xFF) >= 0x90) {
            p = at;
            break;
        }
        const uint32_t xLong = (longBytes >> (2 * pairs)) & 1;
        const uint32_t yLong = (longBytes >> (2 * pairs + 1 + xLong)) & 1;
        const uint32_t rest = w >> (8 * xLong);
        out[n] = StitchStep{SHORT(CoordinateOf(w & 0xFF, (w >> 8) & 0xFF, xLong)),
                            SHORT(CoordinateOf((rest >> 8) & 0xFF, (rest >> 16) & 0xFF, yLong))};
        p = at + int(2 + xLong + yLong);
        if constexpr (kEnds)
            ends[n] = p;
        ++n;
    }
#endif
    const int last = size - kShortWindow;
    while (p <= last) {
#if defined(__SSE2__)
        {
            // Up to eight stitches of two one-byte coordinates: as many as the leading bytes with
            // the top bit clear pair up into. All eight are written, the count moves over those.
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p));
            const unsigned longBytes = unsigned(_mm_movemask_epi8(bytes)) | 0x10000u;
            const unsigned pairs = unsigned(std::countr_zero(longBytes)) >> 1;
            // Shifted up one bit, each byte widens to 16 bits with its 7-bit sign.
            const __m128i doubled = _mm_add_epi8(bytes, bytes);
            const __m128i low = _mm_srai_epi16(_mm_unpacklo_epi8(doubled, doubled), 9);
            const __m128i high = _mm_srai_epi16(_mm_unpackhi_epi8(doubled, doubled), 9);
            static_assert(sizeof(StitchStep) == 4);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n + 4), high);
            if constexpr (kEnds) {
                const __m128i at = _mm_set1_epi32(p);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + n), _mm_add_epi32(at, _mm_setr_epi32(2, 4, 6, 8)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + n + 4),
                                 _mm_add_epi32(at, _mm_setr_epi32(10, 12, 14, 16)));
            }
            n += pairs;
            p += int(2 * pairs);
        }
#endif
        // One stitch of any form, from the four bytes that hold the longest; no branch on its form.
        if (size - p < 4)
            break;
        const uint32_t w = LoadLE32(d + p);
        const uint32_t x0 = w & 0xFF;
        if (x0 >= 0x90)
            break;
        const uint32_t xLong = x0 >> 7;
        const uint32_t rest = w >> (8 * xLong);
        const uint32_t y0 = (rest >> 8) & 0xFF;
        const uint32_t yLong = y0 >> 7;
        const int x = CoordinateOf(x0, (w >> 8) & 0xFF, xLong);
        const int y = CoordinateOf(y0, (rest >> 16) & 0xFF, yLong);
        p += int(2 + xLong + yLong);
        out[n] = StitchStep{SHORT(x), SHORT(y)};
        if constexpr (kEnds)
            ends[n] = p;
        ++n;
    }
    return p;
}

template <class T> void GrowTo(std::vector<T>& v, size_t n) {
    try {
        if (v.size() < n)
            v.resize(n);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}

template <bool kEnds> BOOL DecodeBlock(const CStitchCodeView& view, int& pos, StitchCodeBlock& block) {
    const BYTE* d = view.GetData();
    const int size = view.GetSize();
    block.marks.clear();
    block.stitchEnds.clear();
    if (pos < 0 || pos > size) {
        block.stitches.clear();
        return FALSE;
    }
    // Every stitch takes two bytes at least; a window's worth more leaves room for the fast
    // path's whole-window writes. What the arrays already hold is written over, not cleared
    // first, so a block decoded again and again costs no filling.
    const size_t room = size_t(size - pos) / 2 + kShortWindow;
    GrowTo(block.stitches, room);
    if constexpr (kEnds)
        GrowTo(block.stitchEnds, room);
    StitchStep* out = block.stitches.data();
    int* ends = kEnds ? block.stitchEnds.data() : nullptr;

    size_t n = 0;
    int p = pos;
    BOOL ended = FALSE;
    for (;;) {
        p = DecodeStitchRun<kEnds>(d, size, p, out, ends, n);
        StitchCode code;
        if (!ReadCodeAt(d, size, p, code))
            break;
        if (code.kind == StitchCodeKind::Stitch) {
            out[n] = StitchStep{SHORT(code.a), SHORT(code.b)};
            if constexpr (kEnds)
                ends[n] = p;
            ++n;
            continue;
        }
        try {
            block.marks.push_back({int(n), p, code});
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        if (code.kind == StitchCodeKind::End) {
            ended = TRUE;
            break;
        }
    }
    block.stitches.resize(n);
    if constexpr (kEnds)
        block.stitchEnds.resize(n);
    pos = p;
    return ended;
}

// The batch writer writes straight into room opened in the buffer, this many codes at a time, so
// that the room it opens stays in the nearest cache.
constexpr size_t kWriteChunk = 4096;
// No code that the fast writer takes is longer.
constexpr size_t kLongestFastCode = 4;

// Writes a code the way WriteStitchCode does when it fits one piece; false (nothing written) for
// a stitch or move that must be split.
inline bool PutCode(BYTE*& dst, const StitchCode& code) {
    const uint32_t x = uint32_t(code.a), y = uint32_t(code.b);
    // Stitches first: they are nearly all of a block.
    if (code.kind == StitchCodeKind::Stitch) {
        const uint32_t xAt = x + 2048u, yAt = y + 2048u;
        if ((xAt | yAt) >= 4096u)
            return false;
        const uint32_t xForm = kAxisForms[xAt], yForm = kAxisForms[yAt];
        StoreLE32(dst, (xForm & 0xFFFF) | ((yForm & 0xFFFF) << ((xForm >> 16) & 0xFF)));
        dst += (xForm >> 24) + (yForm >> 24);
        return true;
    }
    switch (code.kind) {
    case StitchCodeKind::Stitch:
        return false; // taken above
    case StitchCodeKind::Move: {
        if (x + 2048u >= 4096u || y + 2048u >= 4096u)
            return false;
        const uint32_t flag = code.trim ? 0xA0 : 0x90;
        StoreLE32(dst, (flag | ((x >> 8) & 0x0F)) | ((x & 0xFF) << 8) | ((flag | ((y >> 8) & 0x0F)) << 16) |
                           ((y & 0xFF) << 24));
        dst += 4;
        return true;
    }
    case StitchCodeKind::Attribute:
        dst[0] = 0xC0;
        dst[1] = BYTE(x);
        dst += 2;
        return true;
    case StitchCodeKind::Mode:
        dst[0] = 0xE0;
        dst[1] = code.a == 1 ? 0 : 1;
        dst += 2;
        return true;
    case StitchCodeKind::ColorMark:
        *dst++ = 0xFE;
        return true;
    case StitchCodeKind::ColorChange:
        dst[0] = 0xB0;
        dst[1] = BYTE(x);
        dst += 2;
        return true;
    case StitchCodeKind::End:
        *dst++ = 0xFF;
        return true;
    }
    return true; // other kinds write nothing
}

// A stitch's bytes as two look-ups that add up: the x entry holds x's bytes (bits 0-15) and
// where the y entries for x's form start (bits 32 on); the y entry holds y's bytes already moved
// past x's, and the number of both (bits 56-63). The sum's low half is the code and its top byte
// the code's length, so a stitch costs two loads, one add and one store, with no shift or length
// worked out per code.
constexpr uint64_t kYFormsPerX = 4096;
constexpr std::array<uint64_t, 4096> kStitchX = [] {
    std::array<uint64_t, 4096> forms{};
    for (size_t i = 0; i < forms.size(); ++i) {
        const uint32_t form = kAxisForms[i];
        forms[i] = (form & 0xFFFF) | (uint64_t((form >> 24) - 1) * kYFormsPerX) << 32;
    }
    return forms;
}();
constexpr std::array<uint64_t, 2 * kYFormsPerX> kStitchY = [] {
    std::array<uint64_t, 2 * kYFormsPerX> forms{};
    for (uint64_t xLength = 1; xLength <= 2; ++xLength)
        for (size_t i = 0; i < kYFormsPerX; ++i) {
            const uint32_t form = kAxisForms[i];
            forms[(xLength - 1) * kYFormsPerX + i] =
                uint64_t(form & 0xFFFF) << (8 * xLength) | (xLength + (form >> 24)) << 56;
        }
    return forms;
}();

// Writes a stitch whose steps, moved up by 2048, are xAt and yAt (both under 4096); returns the
// byte after it. Four bytes are stored whatever its length.
inline BYTE* PutStitch(BYTE* dst, uint32_t xAt, uint32_t yAt) {
    const uint64_t x = kStitchX[xAt];
    const uint64_t code = x + kStitchY[(x >> 32) + yAt];
    StoreLE32(dst, uint32_t(code));
    return dst + (code >> 56);
}

#if defined(__SSE2__)
// How far ahead of the codes being written the vector writer asks for the next ones.
constexpr uintptr_t kPrefetchAhead = 4096;

// Writes the stitches of codes[0..n) eight at a time while all eight are stitches in the 12-bit
// range; returns how many it wrote. The forms are worked out in vector registers (the same bytes
// as kAxisForms: one byte v & 0x7F for -64..63, else 0x80 with the high nibble, then the low
// byte), eight codes at once, and each code's four bytes are then stored in turn, moved on by
// its length. Running the forms in the vector units leaves the integer units the stores alone.
size_t PutStitchesByEight(BYTE*& out, const StitchCode* codes, size_t n) {
    static_assert(sizeof(StitchCode) == 16 && offsetof(StitchCode, a) == 4 && offsetof(StitchCode, b) == 8);
    const __m128i zero = _mm_setzero_si128();
    const __m128i rangeBias = _mm_set1_epi16(2048), outOfRange = _mm_set1_epi16(SHORT(0xF000));
    const __m128i shortBias = _mm_set1_epi16(64), notShort = _mm_set1_epi16(SHORT(0xFF80));
    const __m128i low7 = _mm_set1_epi16(0x7F), nibble = _mm_set1_epi16(0x0F), longFlag = _mm_set1_epi16(0x80);
    const __m128i four = _mm_set1_epi16(4);
    // One axis's bytes in each 16-bit lane (first byte low), and whether it takes one byte.
    auto forms = [&](__m128i v, __m128i& isShort) {
        isShort = _mm_cmpeq_epi16(_mm_and_si128(_mm_add_epi16(v, shortBias), notShort), zero);
        const __m128i shortForm = _mm_and_si128(v, low7);
        const __m128i longForm = _mm_or_si128(_mm_slli_epi16(v, 8),
                                              _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 8), nibble), longFlag));
        return _mm_or_si128(_mm_and_si128(isShort, shortForm), _mm_andnot_si128(isShort, longForm));
    };
    BYTE* dst = out;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i* c = reinterpret_cast<const __m128i*>(codes + i);
        // The codes 4 KB on (16 bytes each, read once) asked for now: they come from memory by the
        // time they are reached. A prefetch past the codes' end touches nothing.
        const uintptr_t ahead = reinterpret_cast<uintptr_t>(c) + kPrefetchAhead;
        _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(ahead + 64), _MM_HINT_T0);
        // Each code is (kind, a, b, trim); narrowed to 16 bits with saturation, a value outside
        // the 12-bit range stays outside it and a kind other than 0 stays other than 0.
        const __m128i p01 = _mm_packs_epi32(_mm_loadu_si128(c), _mm_loadu_si128(c + 1));
        const __m128i p23 = _mm_packs_epi32(_mm_loadu_si128(c + 2), _mm_loadu_si128(c + 3));
        const __m128i p45 = _mm_packs_epi32(_mm_loadu_si128(c + 4), _mm_loadu_si128(c + 5));
        const __m128i p67 = _mm_packs_epi32(_mm_loadu_si128(c + 6), _mm_loadu_si128(c + 7));
        const __m128i q0 = _mm_unpacklo_epi16(p01, p23), q1 = _mm_unpackhi_epi16(p01, p23);
        const __m128i q2 = _mm_unpacklo_epi16(p45, p67), q3 = _mm_unpackhi_epi16(p45, p67);
        const __m128i r0 = _mm_unpacklo_epi16(q0, q1), r1 = _mm_unpackhi_epi16(q0, q1); // k0-3 a0-3, b0-3 t0-3
        const __m128i r2 = _mm_unpacklo_epi16(q2, q3), r3 = _mm_unpackhi_epi16(q2, q3); // k4-7 a4-7, b4-7 t4-7
        const __m128i kinds = _mm_unpacklo_epi64(r0, r2);
        const __m128i x = _mm_unpackhi_epi64(r0, r2), y = _mm_unpacklo_epi64(r1, r3);
        const __m128i wide =
            _mm_and_si128(_mm_or_si128(_mm_add_epi16(x, rangeBias), _mm_add_epi16(y, rangeBias)), outOfRange);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(kinds, wide), zero)) != 0xFFFF)
            break;
        __m128i xShort, yShort;
        const __m128i xForm = forms(x, xShort), yForm = forms(y, yShort);
        // y follows x's one byte or two: the code's low half is x's bytes with y's first byte
        // after a short x, its high half y's bytes (a long x) or y's second byte (a short x).
        const __m128i lowHalf = _mm_or_si128(xForm, _mm_and_si128(xShort, _mm_slli_epi16(yForm, 8)));
        const __m128i highHalf =
            _mm_xor_si128(yForm, _mm_and_si128(xShort, _mm_xor_si128(yForm, _mm_srli_epi16(yForm, 8))));
        alignas(16) uint32_t words[8];
        alignas(16) uint16_t lengths[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(words), _mm_unpacklo_epi16(lowHalf, highHalf));
        _mm_store_si128(reinterpret_cast<__m128i*>(words + 4), _mm_unpackhi_epi16(lowHalf, highHalf));
        _mm_store_si128(reinterpret_cast<__m128i*>(lengths), _mm_add_epi16(_mm_add_epi16(four, xShort), yShort));
        for (int k = 0; k < 8; ++k) {
            StoreLE32(dst, words[k]);
            dst += lengths[k];
        }
    }
    out = dst;
    return i;
}
#endif

// Writes count codes, the i-th made by codeOf(i) (which may be asked more than once). Where the
// codes lie one after another in memory (contiguous), runs of stitches take the vector writer.
template <class CodeOf>
void WriteCodes(CStitchCodeBuffer& out, size_t count, CodeOf&& codeOf, const StitchCode* contiguous = nullptr) {
    size_t i = 0;
    while (i < count) {
        const size_t chunkEnd = i + std::min(count - i, kWriteChunk);
        BYTE* dst = out.Open((chunkEnd - i) * kLongestFastCode);
        for (;;) {
#if defined(__SSE2__)
            if (contiguous)
                i += PutStitchesByEight(dst, contiguous + i, chunkEnd - i);
#endif
            // Stitches two at a time, with one test for both: nearly all of a block is stitches.
            static_assert(int(StitchCodeKind::Stitch) == 0);
            while (i + 1 < chunkEnd) {
                const StitchCode& a = codeOf(i);
                const StitchCode& b = codeOf(i + 1);
                const uint32_t ax = uint32_t(a.a) + 2048u, ay = uint32_t(a.b) + 2048u;
                const uint32_t bx = uint32_t(b.a) + 2048u, by = uint32_t(b.b) + 2048u;
                if ((uint32_t(a.kind) | uint32_t(b.kind) | ((ax | ay | bx | by) >> 12)) != 0)
                    break;
                dst = PutStitch(dst, ax, ay);
                dst = PutStitch(dst, bx, by);
                i += 2;
            }
            // Any other code that fits one piece, then back to the runs.
            if (i >= chunkEnd || !PutCode(dst, codeOf(i)))
                break;
            ++i;
        }
        out.Commit(dst);
        if (i < chunkEnd)
            WriteStitchCode(out, codeOf(i++));
    }
}

template <class PointOf>
void WriteStepsTo(CStitchCodeBuffer& out, StitchCodeKind kind, BOOL trim, size_t count, CPoint& from,
                  PointOf&& pointOf) {
    if (count == 0)
        return;
    // Differences as the per-code writers' callers take them, wrapping rather than overflowing.
    auto step = [kind, trim](const CPoint& a, const CPoint& b) {
        return StitchCode{kind, int(uint32_t(b.x) - uint32_t(a.x)), int(uint32_t(b.y) - uint32_t(a.y)), trim};
    };
    const StitchCode first = step(from, pointOf(0));
    WriteCodes(out, 1, [&](size_t) -> const StitchCode& { return first; });
    WriteCodes(out, count - 1, [&](size_t i) { return step(pointOf(i), pointOf(i + 1)); });
    from = pointOf(count - 1);
}

} // namespace

BOOL DecodeStitchCodes(const CStitchCodeView& view, int& pos, StitchCodeBlock& block, StitchEnds ends) {
    return ends == StitchEnds::Keep ? DecodeBlock<true>(view, pos, block) : DecodeBlock<false>(view, pos, block);
}

void WriteStitchCodes(CStitchCodeBuffer& out, const StitchCode* codes, size_t count) {
    WriteCodes(out, count, [codes](size_t i) -> const StitchCode& { return codes[i]; }, codes);
}

void WriteStitchesTo(CStitchCodeBuffer& out, StitchCodeKind kind, BOOL trim, const CPoint* points, size_t count,
                     CPoint& from) {
    WriteStepsTo(out, kind, trim, count, from, [points](size_t i) { return points[i]; });
}

void WriteStitchesTo(CStitchCodeBuffer& out, StitchCodeKind kind, BOOL trim, const DWORD* packedPoints,
                     size_t count, CPoint& from) {
    WriteStepsTo(out, kind, trim, count, from, [packedPoints](size_t i) {
        const DWORD w = packedPoints[i];
        return CPoint(SHORT(w & 0xFFFFu), SHORT(w >> 16));
    });
}
