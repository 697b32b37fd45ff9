// Small point helpers that the stitch generators share. Internal to Seamcore.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"
#include "platform/core/base/Point.h"

#include <cmath>

// The length of (dx, dy), bit for bit what the C library's hypot gives, without the call and its
// range handling: the square root of the sum of squares, then the library's own correction step in
// its form without fused multiply-add. A plain square root differs from hypot in the last bit now
// and then, which can move a stitch; this does not (the tests hold it to the library). Lengths
// whose squares could overflow or lose precision (never between float coordinates) are left to the
// library.
inline double Hypot(double dx, double dy) {
    const double x = std::fabs(dx), y = std::fabs(dy);
    const double ax = x < y ? y : x, ay = x < y ? x : y;
    if (ax <= 0x1p300 && ay >= 0x1p-300) {
        if (ay <= ax * 0x1p-54)
            return ax + ay;
        const double h = std::sqrt(ax * ax + ay * ay);
        double t1 = 0, t2 = 0;
        if (h <= 2.0 * ay) {
            const double delta = h - ay;
            t1 = ax * (2.0 * delta - ax);
            t2 = (delta - 2.0 * (ax - ay)) * delta;
        } else {
            const double delta = h - ax;
            t1 = 2.0 * delta * (ax - 2.0 * ay);
            t2 = (4.0 * delta - ay) * ay + delta * delta;
        }
        return h - (t1 + t2) / (2.0 * h);
    }
    if (ay == 0 && ax <= 0x1p300)
        return ax;
    return std::hypot(dx, dy);
}

// The length from a to b, in double so that long outlines keep their fractions.
inline double Distance(const CFPoint& a, const CFPoint& b) {
    return Hypot(double(b.x) - double(a.x), double(b.y) - double(a.y));
}

// Distance(a, b) >= d for d > 0, mostly without the correction step: between float coordinates the
// plain square root lies within a few units in the last place of Distance, so only a root that
// close to d needs the exact length.
inline bool DistanceAtLeast(const CFPoint& a, const CFPoint& b, double d) {
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    const double root = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(root - d) > d * 0x1p-40)
        return root >= d;
    return Hypot(dx, dy) >= d;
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
