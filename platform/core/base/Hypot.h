// The length of (dx, dy), bit for bit what the C library's hypot gives, without the call and its
// range handling: the square root of the sum of squares, then the library's own correction step in
// its form without fused multiply-add. A plain square root differs from hypot in the last bit now
// and then, which can move a stitch; this does not (the tests hold it to the library). Lengths
// whose squares could overflow or lose precision (never between float coordinates) are left to the
// library. Header only, for every layer that measures: the stitch generators and the region
// libraries alike.
#pragma once

#include <cmath>

// Always inline: a call made out of line goes through the shared library's symbol table and costs
// about as much as the length itself.
[[gnu::always_inline]] inline double Hypot(double dx, double dy) {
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
