/*
 * Translates between a three-byte record and a kind with a displacement, in both directions from
 * one digit table. Decoding adds up the digits whose bits are set; encoding peels signed digits
 * off each axis until nothing is left, then adds the bits of the kind. Nothing is remembered
 * between records.
 */
#include "editor/io/internal/DstRecords.h"

#include <array>
#include <cstdlib>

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

// The term that takes the larger share of what is left: 1, 3, 9, 27 or 81.
int Term(int v) {
    // Each limit is the sum of the digits up to that one: 1 + 3 + 9 = 13, so 13 still takes 9,
    // while 14 takes 27 and leaves -13 for the smaller digits.
    const int a = std::abs(v);
    return a <= 1 ? 1 : a <= 4 ? 3 : a <= 13 ? 9 : a <= 40 ? 27 : 81;
}

} // namespace

bool DecodeDstRecord(const BYTE record[3], DstRecord& out) {
    const BYTE b2 = record[2];
    // This test has to come first: 0xF3 & 0xC3 is 0xC3, which would read as a colour change.
    if (b2 == 0xF3) {
        out = {DstKind::End, 0, 0};
        return true;
    }
    switch (b2 & 0xC3) {
    case 0x03: out.kind = DstKind::Stitch; break;
    case 0x83: out.kind = DstKind::Jump; break;
    case 0x43: out.kind = DstKind::Sequin; break;
    case 0xC3: out.kind = DstKind::ColorChange; break;
    default: return false;
    }
    int d[2] = {0, 0};
    for (const Digit& digit : kDigits) {
        const BYTE b = record[digit.byte];
        const bool plus = b & digit.plus, minus = b & digit.minus;
        if (plus && minus)
            return false;
        d[digit.axis] += plus ? digit.value : minus ? -digit.value : 0;
    }
    out.dx = d[0];
    out.dy = d[1];
    return true;
}

// For a stitch or jump, dx and dy must lie within -121 to 121, the sum of the five digits; 122
// would take 81 twice, but its bit can be set only once.
void AppendDstRecord(std::vector<BYTE>& out, DstKind kind, int dx, int dy) {
    BYTE r[3] = {0, 0, 0};
    if (kind == DstKind::End) {
        r[2] = 0xF3;
    } else {
        int left[2] = {dx, dy};
        for (int axis = 0; axis < 2; ++axis) {
            while (left[axis] != 0) {
                const int term = Term(left[axis]);
                for (const Digit& digit : kDigits) {
                    if (digit.axis == axis && digit.value == term) {
                        r[digit.byte] |= left[axis] > 0 ? digit.plus : digit.minus;
                        break;
                    }
                }
                // The rest may change sign: 5 takes 9 and leaves -4, which takes -3 and then -1.
                left[axis] -= left[axis] > 0 ? term : -term;
            }
        }
        r[2] |= kind == DstKind::Jump ? 0x83 : kind == DstKind::ColorChange ? 0xC3 : 0x03;
    }
    out.insert(out.end(), r, r + 3);
}
