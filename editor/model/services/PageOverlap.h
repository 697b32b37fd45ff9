// The overlap of a custom page's parts: a float in millimetres, stored in tenths both in the
// design file and in the profile.
#pragma once

#include <cmath>

namespace PageOverlap {

// The overlap read from a stored value: the value divided by 10.0.
inline float FromTenths(int tenths) {
    return float(tenths / 10.0);
}

// The value stored for an overlap: the overlap times 10.0 truncated toward zero, except that an
// overlap which is what the reader makes of a value (1.9 is held a little below 1.9) is stored as
// that value again, so that reading and saving keep the overlap.
inline int Tenths(float overlap) {
    const double tenths = double(overlap) * 10.0;
    // The page keeps its overlap finite and small; anything else has no int to give.
    if (!std::isfinite(tenths) || std::fabs(tenths) >= 2147483647.0)
        return 0;
    const int nearest = int(std::lround(tenths));
    if (FromTenths(nearest) == overlap)
        return nearest;
    return int(tenths);
}

} // namespace PageOverlap
