// How many equal stitches of at most the pitch a straight line takes, as the run spacing counts
// them. Apart from the stitch laying so that its callers and tests need no sink.
#pragma once

#include "geometry/EMath.h"

#include "platform/core/base/Hypot.h"

#include <cmath>

// CEMath::cell(Distance / pitch) for the line (dx, dy), mostly without the exact length: the
// quotient of the plain square root lies within a few units in the last place of the exact one,
// so only a quotient that close to a whole number (or out of the range where that holds) is
// worked out from the exact length.
inline int StraightRunStitches(double dx, double dy, float pitch) {
    const double q = std::sqrt(dx * dx + dy * dy) / pitch;
    if (q >= 1.0 && q < 1e9) {
        const double whole = std::floor(q), margin = q * 0x1p-40;
        if (q - whole > margin && whole + 1.0 - q > margin)
            return int(whole) + 1;
    }
    return CEMath::cell(Hypot(dx, dy) / pitch);
}
