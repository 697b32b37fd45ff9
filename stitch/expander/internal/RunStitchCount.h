// How many equal stitches of at most the pitch a straight line takes, as the run spacing counts
// them, and where each lies along it. Apart from the stitch laying so that its callers and tests
// need no sink.
#pragma once

#include "geometry/EMath.h"

#include "platform/core/base/Hypot.h"

#include <cmath>

// CEMath::cell(Distance / pitch) for the line (dx, dy), mostly without the exact length: the
// quotient of the plain square root lies within a few units in the last place of the exact one,
// so only a quotient that close to a whole number (or out of the range where that holds) is
// worked out from the exact length.
//
// A line of a few pitches (the chords of rings and spirals, most edges of runs) is counted by the
// squares, without the root and the quotient that the walk would wait on: clearly longer than
// m - 1 pitches and shorter than m, its quotient lies clear of both whole numbers by far more than
// the margin below, and the count is m.
inline int StraightRunStitches(double dx, double dy, float pitch) {
    constexpr int countedBySquares = 16;
    constexpr double squareMargin = 0x1p-30;
    const double square = dx * dx + dy * dy, step = double(pitch) * double(pitch);
    if (pitch > 0 && square > step * (1 + squareMargin)) {
        // Each m entered with the square clearly beyond (m - 1) pitches squared.
        for (int m = 2; m <= countedBySquares; ++m) {
            const double top = double(m * m) * step;
            if (square < top * (1 - squareMargin))
                return m;
            if (!(square > top * (1 + squareMargin)))
                break;
        }
    }
    const double q = std::sqrt(dx * dx + dy * dy) / pitch;
    if (q >= 1.0 && q < 1e9) {
        const double whole = std::floor(q), margin = q * 0x1p-40;
        if (q - whole > margin && whole + 1.0 - q > margin)
            return int(whole) + 1;
    }
    return CEMath::cell(Hypot(dx, dy) / pitch);
}

namespace StraightRunSteps {

// The fractions float(double(i) / n) of the lines of up to this many stitches (most lines: every
// chord of a ring and most edges), made once: a stitch then waits on no division.
inline constexpr int kTabled = 16;
struct Table {
    float t[kTabled + 1][kTabled + 1] = {};
    constexpr Table() {
        for (int n = 1; n <= kTabled; ++n)
            for (int i = 0; i <= n; ++i)
                t[n][i] = float(double(i) / n);
    }
};
inline constexpr Table kTable;

} // namespace StraightRunSteps

// float(double(i) / n) for 0 <= i <= n, n >= 1: where stitch i of n lies along its line.
inline float StraightRunStep(int i, int n) {
    return n >= 1 && n <= StraightRunSteps::kTabled && i >= 0 && i <= n ? StraightRunSteps::kTable.t[n][i]
                                                                         : float(double(i) / n);
}
