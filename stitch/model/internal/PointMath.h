// Small point helpers that the stitch generators share. Internal to Seamcore.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"
#include "platform/core/base/Hypot.h"
#include "platform/core/base/Point.h"

#include <cmath>

// The length from a to b, in double so that long outlines keep their fractions.
// Inline as the length it takes, so that callers measuring many points make no call each.
[[gnu::always_inline]] inline double Distance(const CFPoint& a, const CFPoint& b) {
    return Hypot(double(b.x) - double(a.x), double(b.y) - double(a.y));
}

// Distance(a, b) >= d for d > 0, mostly without a root: between float coordinates the plain sum
// of squares lies within a few units in the last place of the square of Distance, so only a sum
// that close to d squared needs the exact length.
[[gnu::always_inline]] inline bool DistanceAtLeast(const CFPoint& a, const CFPoint& b, double d) {
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    const double square = dx * dx + dy * dy, bound = d * d;
    if (std::fabs(square - bound) > bound * 0x1p-30)
        return square >= bound;
    return Hypot(dx, dy) >= d;
}

// Distance(a, b) <= d for d > 0, the same way.
[[gnu::always_inline]] inline bool DistanceAtMost(const CFPoint& a, const CFPoint& b, double d) {
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    const double square = dx * dx + dy * dy, bound = d * d;
    if (std::fabs(square - bound) > bound * 0x1p-30)
        return square <= bound;
    return Hypot(dx, dy) <= d;
}

// Whether the farther of p and q from (x0, y0) lies no farther than the farther of r and s, as
// their Hypot lengths compare. The plain squares decide unless they lie within a billionth of
// each other, where lengths a few units in the last place apart could compare either way: only
// then are the lengths measured.
inline bool FartherAtMost(double x0, double y0, const CFPoint& p, const CFPoint& q, const CFPoint& r,
                          const CFPoint& s) {
    const auto square = [&](const CFPoint& a) {
        const double dx = double(a.x) - x0, dy = double(a.y) - y0;
        return dx * dx + dy * dy;
    };
    const double these = CEMath::max2(square(p), square(q)), those = CEMath::max2(square(r), square(s));
    if (these < those * (1 - 0x1p-30))
        return true;
    if (these > those * (1 + 0x1p-30))
        return false;
    const auto length = [&](const CFPoint& a) { return Hypot(double(a.x) - x0, double(a.y) - y0); };
    return CEMath::max2(length(p), length(q)) <= CEMath::max2(length(r), length(s));
}

// The middle of a and b, truncated toward zero.
inline CPoint Middle(const CPoint& a, const CPoint& b) {
    return CPoint(int((double(a.x) + b.x) / 2), int((double(a.y) + b.y) / 2));
}

// Exact equality, as trimming and joining compare rail points.
inline bool Same(const CFPoint& a, const CFPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// The nearest design point.
inline CPoint Round(const CFPoint& p) {
    return CPoint(CEMath::round(p.x), CEMath::round(p.y));
}

// Point i of a float chain, unchecked: callers keep i within the chain.
inline const CFPoint& At(const CPolylineBufF& chain, int i) {
    return chain.m_pBuf[size_t(i)];
}
