// Regions the stippling tests fill: squares, many-sided circles and combs.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace meandertest {

using fillgeometry::Pt;
using fillgeometry::Ring;

inline Ring Square(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

// The corners lie on the circle, so the sides cut inside it, to r * cos(pi / n) from the centre at
// their middles. The first corner is not repeated at the end.
inline Ring Circle(double cx, double cy, double r, int n, double phase) {
    Ring ring;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * M_PI * i / n;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

// Teeth `length` long above a spine `spine` high, along the x axis.
inline Ring Comb(int teeth, double width, double gap, double length, double spine) {
    Ring outline{{0, 0}};
    for (int i = 0; i < teeth; ++i) {
        const double x = i * (width + gap);
        outline.push_back({x, -length});
        outline.push_back({x + width, -length});
        outline.push_back({x + width, 0});
        // No gap follows the last tooth; a point there would lie past the spine's right end.
        if (i + 1 < teeth)
            outline.push_back({x + width + gap, 0});
    }
    // Ends flush with the last tooth: 3 teeth of width 10 and gap 5 give 3 * 15 - 5 = 40.
    const double right = teeth * (width + gap) - gap;
    outline.push_back({right, spine});
    outline.push_back({0, spine});
    return outline;
}

inline fillgeometry::RegionIndex Region(const Ring& outline, const std::vector<Ring>& holes = {}) {
    std::vector<Ring> rings;
    // A failed expectation marks the test failed but does not stop it, and an ASSERT could not be
    // used in a function that returns a value.
    EXPECT_TRUE(fillgeometry::CleanRegion(outline, holes, rings));
    return fillgeometry::RegionIndex(rings);
}

} // namespace meandertest
