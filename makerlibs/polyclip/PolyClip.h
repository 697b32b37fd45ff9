// The one adapter between design coordinates and the polygon library's integer paths, shared by
// the stand-ins that clip, unite and offset regions (Regionsplit, the fill geometry, Ornafill).
#pragma once

#include "makerlibs/polyclip/Scale.h"

#include <clipper.hpp>

#include <cmath>

namespace polyclip {

// Finite and within the coordinate limit on both axes.
inline bool Usable(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kCoordinateLimit && std::fabs(y) <= kCoordinateLimit;
}

// A design point at the integer scale, each coordinate rounded half away from zero.
inline ClipperLib::IntPoint ToClipper(double x, double y) {
    return ClipperLib::IntPoint(std::llround(x * kScale), std::llround(y * kScale));
}

// One integer coordinate back in design units.
inline double FromClipper(ClipperLib::cInt v) { return double(v) / kScale; }

// A distance (an offset's delta, a tolerance) at the integer scale, unrounded.
inline double ToClipperDistance(double d) { return d * kScale; }

enum class RingPath {
    Ring,     // three or more distinct points
    TooFew,   // fewer than three remain at the integer scale
    Unusable, // a coordinate is not finite or beyond the limit
};

// A closed ring as a path: every point at the integer scale, a point equal to the one before it
// dropped, and closing points equal to the first dropped. `coords(point)` gives a point's x and y.
template <class Points, class Coords>
RingPath ToRingPath(const Points& points, Coords coords, ClipperLib::Path& path) {
    path.clear();
    for (const auto& point : points) {
        const auto [x, y] = coords(point);
        if (!Usable(x, y))
            return RingPath::Unusable;
        const ClipperLib::IntPoint q = ToClipper(x, y);
        if (path.empty() || path.back() != q)
            path.push_back(q);
    }
    while (path.size() > 1 && path.back() == path.front())
        path.pop_back();
    return path.size() >= 3 ? RingPath::Ring : RingPath::TooFew;
}

} // namespace polyclip
