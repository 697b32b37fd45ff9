// Machine stitch codes: the byte grammar of a sew block's data, in both directions. The data is a
// header (the design's size) followed by codes up to the end code 0xFF. Reading is bounded by the
// view, so data from a file or a card can never lead a reader past its end.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>
#include <vector>

enum class StitchCodeKind : int {
    Stitch = 0,      // needle moves by (a, b) and sews
    Move = 1,        // needle moves by (a, b) without sewing; trim asks for a cut first
    Attribute = 2,   // 0xC0 and a value byte
    Mode = 3,        // 0xE0: value 1 satin points follow, 0 running stitches follow
    ColorMark = 4,   // 0xFE
    ColorChange = 5, // 0xB0 and a value byte
    End = 6          // 0xFF
};

struct StitchCode {
    StitchCodeKind kind = StitchCodeKind::End;
    int a = 0; // dx, or the value of an attribute, mode or colour change
    int b = 0; // dy
    BOOL trim = FALSE;
};

// The four header forms; the first byte tells them apart.
enum class StitchHeaderForm {
    Bytes2, // width, height: one byte each, top bit clear
    Bytes6, // width | 0x80, height, left, top, right, bottom: one byte each
    Words2, // 0xF0, width, height: 16-bit little-endian
    Words6  // 0xF1, width, height, left, top, right, bottom: 16-bit little-endian
};

// Header values as stored (no unit conversion).
struct StitchHeader {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The extent the machine sees: the design with its margins.
    int TotalWidth() const { return width + left + right; }
    int TotalHeight() const { return height + top + bottom; }
};

// A bounded, read-only view of code bytes. The accessors raise the invalid-argument exception
// outside the view; readers test Has first.
class CStitchCodeView {
public:
    CStitchCodeView() = default;
    CStitchCodeView(const BYTE* data, int size) : m_data(data), m_size(data && size > 0 ? size : 0) {}
    explicit CStitchCodeView(const std::vector<BYTE>& bytes) : CStitchCodeView(bytes.data(), int(bytes.size())) {}

    const BYTE* GetData() const { return m_data; }
    int GetSize() const { return m_size; }
    // TRUE when count bytes lie in the view from pos on.
    BOOL Has(int pos, int count) const { return pos >= 0 && count >= 0 && count <= m_size - pos; }

    BYTE ByteAt(int pos) const;
    WORD WordBEAt(int pos) const;
    WORD WordLEAt(int pos) const;

private:
    const BYTE* m_data = nullptr;
    int m_size = 0;
};

// A growing byte buffer for writing codes. Running out of memory raises the memory exception.
class CStitchCodeBuffer {
public:
    // Room for n more bytes.
    void Reserve(size_t n);
    void AppendByte(BYTE b);
    void AppendWordBE(WORD w);
    void AppendWordLE(WORD w);
    void ShrinkToFit() { m_bytes.shrink_to_fit(); }

    const BYTE* GetData() const { return m_bytes.data(); }
    int GetSize() const { return int(m_bytes.size()); }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    // Hands the bytes over and leaves the buffer empty.
    std::vector<BYTE> Detach() { return std::move(m_bytes); }

private:
    void Grow(size_t needed);

    std::vector<BYTE> m_bytes;
};

// The header at pos; advances pos past it. FALSE (pos unchanged) when the view ends inside it.
BOOL ReadStitchHeader(const CStitchCodeView& view, int& pos, StitchHeader& header);

// Writes the header in the given form. Raises the invalid-argument exception for a value the form
// cannot hold (and for a Bytes6 width that would read back as a 0xF0/0xF1 header).
void WriteStitchHeader(CStitchCodeBuffer& out, const StitchHeader& header,
                       StitchHeaderForm form = StitchHeaderForm::Words2);

// The code at pos; advances pos past it. 0xE2 and its byte are skipped. FALSE (pos unchanged) for
// a byte that starts no code, or a code the view cuts short.
BOOL ReadStitchCode(const CStitchCodeView& view, int& pos, StitchCode& code);

// Writes one code. Stitches and moves beyond the 12-bit range are split into equal steps and a
// remainder, as many as it takes for the remainder to fit too; each stitch axis takes the
// one-byte form when it lies in -64..63.
void WriteStitchCode(CStitchCodeBuffer& out, const StitchCode& code);

// The signed value of a one-byte (7-bit) or two-byte (12-bit) coordinate form.
constexpr int ShortCoordinate(BYTE b) { return (b & 0x40) ? int(b & 0x7F) - 0x80 : int(b & 0x7F); }
constexpr int LongCoordinate(BYTE high, BYTE low) {
    const int v = ((high & 0x0F) << 8) | low;
    return (v & 0x800) ? v - 0x1000 : v;
}
// A stitch coordinate takes one byte when its first byte's top bit is clear, two otherwise.
constexpr int CoordinateLength(BYTE first) { return first < 0x80 ? 1 : 2; }
// Move pairs start with a byte whose high nibble is 9 (jump) or 0xA (jump with trim).
constexpr bool IsMovePair(BYTE b) { return (b >> 4) == 0x9 || (b >> 4) == 0xA; }
