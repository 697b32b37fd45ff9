// Machine stitch codes: the byte grammar of a sew block's data, in both directions. The data is a
// header (the design's size) followed by codes up to the end code 0xFF. Reading is bounded by the
// view, so data from a file or a card can never lead a reader past its end.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <cstddef>
#include <type_traits>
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
    // Empties the buffer and keeps its room, for a buffer written again and again.
    void Clear() { m_bytes.clear(); }

    // For the batch writers: n bytes of room at the end to write straight into, of which Commit
    // keeps those up to `end` (inside the room) and drops the rest.
    BYTE* Open(size_t n);
    void Commit(const BYTE* end) { m_bytes.resize(size_t(end - m_bytes.data())); }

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

// ---- Whole blocks ----
// The per-code reader and writer above serve callers that want one code at a time; readers and
// writers of whole blocks use the batch forms below, which give the same codes and bytes at a
// fraction of the cost.

// A stitch's displacement, four bytes like a packed point (dx in the low half). The 12-bit
// values of the codes always fit.
struct StitchStep {
    SHORT dx = 0;
    SHORT dy = 0;
    bool operator==(const StitchStep&) const = default;
};

// The codes of a block decoded at once. Stitches, nearly all of a block, are one array of steps
// that a reader takes over whole; every other code, moves included, is a mark that knows how many
// stitches come before it. The 0xE2 codes the reader skips leave no trace, as with ReadStitchCode.
struct StitchCodeBlock {
    struct Mark {
        int stitches = 0; // stitches before this code
        int end = 0;      // byte index just after it
        StitchCode code;
    };
    std::vector<StitchStep> stitches;
    std::vector<Mark> marks;
    // The byte index just after each stitch, kept only when asked for (a reader that looks
    // ahead in the bytes needs it); otherwise empty.
    std::vector<int> stitchEnds;

    // The number of codes (stitches and marks).
    size_t CodeCount() const { return stitches.size() + marks.size(); }
};

// Whether DecodeStitchCodes keeps the byte index after each stitch.
enum class StitchEnds { Drop, Keep };

// Decodes the codes from pos to the end code, or up to the first byte that starts no code or a
// code the view cuts short: exactly the codes a loop of ReadStitchCode reads, with pos left where
// that loop leaves it (past the end code, or at the code it refuses). TRUE when the end code was
// read. Never reads outside the view, whatever its bytes.
BOOL DecodeStitchCodes(const CStitchCodeView& view, int& pos, StitchCodeBlock& block,
                       StitchEnds ends = StitchEnds::Drop);

// The decoded codes in the order of the bytes, each as ReadStitchCode gives it, handed to f until
// f returns false. False when f stopped early. An f that takes (code, int end) is also given the
// byte index just after the code, as ReadStitchCode leaves it; that needs a block decoded with
// StitchEnds::Keep.
template <class F> bool ForEachStitchCode(const StitchCodeBlock& block, F&& f) {
    constexpr bool kWithEnd = std::is_invocable_v<F&, const StitchCode&, int>;
    size_t s = 0;
    auto run = [&](size_t upTo) {
        for (; s < upTo; ++s) {
            const StitchStep step = block.stitches[s];
            const StitchCode code{StitchCodeKind::Stitch, step.dx, step.dy, FALSE};
            bool going;
            if constexpr (kWithEnd)
                going = f(code, block.stitchEnds.at(s));
            else
                going = f(code);
            if (!going)
                return false;
        }
        return true;
    };
    for (const StitchCodeBlock::Mark& mark : block.marks) {
        if (!run(size_t(mark.stitches)))
            return false;
        bool going;
        if constexpr (kWithEnd)
            going = f(mark.code, mark.end);
        else
            going = f(mark.code);
        if (!going)
            return false;
    }
    return run(block.stitches.size());
}

// Writes the codes in turn, exactly as WriteStitchCode writes each.
void WriteStitchCodes(CStitchCodeBuffer& out, const StitchCode* codes, size_t count);
inline void WriteStitchCodes(CStitchCodeBuffer& out, const std::vector<StitchCode>& codes) {
    WriteStitchCodes(out, codes.data(), codes.size());
}

// Writes a stitch (kind Stitch) or a move with the given trim (kind Move) from `from` to each of
// the points in turn, exactly as WriteStitchCode writes each; `from` ends at the last point. The
// points and `from` share one frame (a writer that places the codes subtracts its corner from
// neither).
void WriteStitchesTo(CStitchCodeBuffer& out, StitchCodeKind kind, BOOL trim, const CPoint* points, size_t count,
                     CPoint& from);
// The same for points packed as a point list packs them (x in the low half, y in the high half,
// 16-bit two's complement each).
void WriteStitchesTo(CStitchCodeBuffer& out, StitchCodeKind kind, BOOL trim, const DWORD* packedPoints,
                     size_t count, CPoint& from);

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
