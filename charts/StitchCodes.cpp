#include "charts/StitchCodes.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <new>
#include <stdexcept>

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

BOOL ReadStitchCode(const CStitchCodeView& view, int& pos, StitchCode& code) {
    // Every byte read below is inside the view by the Has test before it.
    const BYTE* d = view.GetData();
    int p = pos;
    while (view.Has(p, 1)) {
        const BYTE b = d[p];
        if ((b >> 4) <= 8) {
            const int xLength = CoordinateLength(b);
            if (!view.Has(p + xLength, 1))
                return FALSE;
            const BYTE yFirst = d[p + xLength];
            const int yLength = CoordinateLength(yFirst);
            if (!view.Has(p, xLength + yLength))
                return FALSE;
            code.kind = StitchCodeKind::Stitch;
            code.a = xLength == 1 ? ShortCoordinate(b) : LongCoordinate(b, d[p + 1]);
            code.b = yLength == 1 ? ShortCoordinate(yFirst) : LongCoordinate(yFirst, d[p + xLength + 1]);
            code.trim = FALSE;
            pos = p + xLength + yLength;
            return TRUE;
        }
        if (IsMovePair(b)) {
            if (!view.Has(p, 4))
                return FALSE;
            code.kind = StitchCodeKind::Move;
            code.a = LongCoordinate(b, d[p + 1]);
            code.b = LongCoordinate(d[p + 2], d[p + 3]);
            code.trim = (b >> 4) == 0xA;
            pos = p + 4;
            return TRUE;
        }
        switch (b) {
        case 0xB0:
        case 0xC0:
        case 0xE0:
        case 0xE2:
            if (!view.Has(p, 2))
                return FALSE;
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
            return TRUE;
        case 0xFE:
        case 0xFF:
            code = StitchCode{b == 0xFE ? StitchCodeKind::ColorMark : StitchCodeKind::End, 0, 0, FALSE};
            pos = p + 1;
            return TRUE;
        default:
            return FALSE;
        }
    }
    return FALSE;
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
