#include "editor/model/io/stitchfiles/internal/DstRecords.h"

#include "platform/core/base/Exceptions.h"

#include <array>

namespace {

// Each digit of the balanced ternary displacement: the byte, the bit of +value and the bit of
// -value, the axis (0 x, 1 y) and the value, y counted downwards.
struct Digit {
    int byte;
    BYTE plus;
    BYTE minus;
    int axis;
    int value;
};
constexpr std::array<Digit, 10> kDigits{{
    {0, 0x01, 0x02, 0, 1},
    {0, 0x04, 0x08, 0, 9},
    {0, 0x10, 0x20, 1, 9},
    {0, 0x40, 0x80, 1, 1},
    {1, 0x01, 0x02, 0, 3},
    {1, 0x04, 0x08, 0, 27},
    {1, 0x10, 0x20, 1, 27},
    {1, 0x40, 0x80, 1, 3},
    {2, 0x04, 0x08, 0, 81},
    {2, 0x10, 0x20, 1, 81},
}};

// What one byte of a record says: its displacement, and whether it sets both bits of a digit.
struct ByteMeaning {
    int dx = 0, dy = 0;
    bool contradicts = false;
};

// The meaning of every value of each record byte, so a record reads with three look-ups.
constexpr std::array<std::array<ByteMeaning, 256>, 3> kMeanings = [] {
    std::array<std::array<ByteMeaning, 256>, 3> meanings{};
    for (int byte = 0; byte < 3; ++byte) {
        for (int value = 0; value < 256; ++value) {
            ByteMeaning& m = meanings[size_t(byte)][size_t(value)];
            for (const Digit& digit : kDigits) {
                if (digit.byte != byte)
                    continue;
                const bool plus = value & digit.plus, minus = value & digit.minus;
                m.contradicts = m.contradicts || (plus && minus);
                (digit.axis ? m.dy : m.dx) += plus ? digit.value : minus ? -digit.value : 0;
            }
        }
    }
    return meanings;
}();

// The record bytes of each displacement from -121 to 121 on each axis, in balanced ternary: the
// digit that takes the larger share of what is left first.
constexpr int kRange = kDstMaxStep;
constexpr std::array<std::array<std::array<BYTE, 3>, 2 * kRange + 1>, 2> kEncodings = [] {
    std::array<std::array<std::array<BYTE, 3>, 2 * kRange + 1>, 2> encodings{};
    for (int axis = 0; axis < 2; ++axis) {
        for (int v = -kRange; v <= kRange; ++v) {
            std::array<BYTE, 3>& r = encodings[size_t(axis)][size_t(v + kRange)];
            int left = v;
            while (left != 0) {
                const int a = left < 0 ? -left : left;
                const int term = a <= 1 ? 1 : a <= 4 ? 3 : a <= 13 ? 9 : a <= 40 ? 27 : 81;
                for (const Digit& digit : kDigits)
                    if (digit.axis == axis && digit.value == term)
                        r[size_t(digit.byte)] =
                            BYTE(r[size_t(digit.byte)] | (left > 0 ? digit.plus : digit.minus));
                left -= left > 0 ? term : -term;
            }
        }
    }
    return encodings;
}();

} // namespace

bool DecodeDstRecord(const BYTE record[3], DstRecord& out) {
    const BYTE b2 = record[2];
    if (b2 == 0xF3) {
        out = {DstKind::End, 0, 0};
        return true;
    }
    switch (b2 & 0xC3) {
    case 0x03:
        out.kind = DstKind::Stitch;
        break;
    case 0x83:
        out.kind = DstKind::Jump;
        break;
    case 0x43:
        out.kind = DstKind::Sequin;
        break;
    case 0xC3:
        out.kind = DstKind::ColorChange;
        break;
    default:
        return false;
    }
    const ByteMeaning& m0 = kMeanings[0][record[0]];
    const ByteMeaning& m1 = kMeanings[1][record[1]];
    const ByteMeaning& m2 = kMeanings[2][b2];
    if (m0.contradicts || m1.contradicts || m2.contradicts)
        return false;
    out.dx = m0.dx + m1.dx + m2.dx;
    out.dy = m0.dy + m1.dy + m2.dy;
    return true;
}

void PutDstRecord(BYTE* out, DstKind kind, int dx, int dy) {
    BYTE r[3] = {0, 0, 0xF3};
    if (kind != DstKind::End) {
        if (dx < -kRange || dx > kRange || dy < -kRange || dy > kRange)
            AfxThrowInvalidArgException();
        const std::array<BYTE, 3>& x = kEncodings[0][size_t(dx + kRange)];
        const std::array<BYTE, 3>& y = kEncodings[1][size_t(dy + kRange)];
        r[0] = BYTE(x[0] | y[0]);
        r[1] = BYTE(x[1] | y[1]);
        r[2] = BYTE(x[2] | y[2] |
                    (kind == DstKind::Jump          ? 0x83
                     : kind == DstKind::ColorChange ? 0xC3
                                                    : 0x03));
    }
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}
