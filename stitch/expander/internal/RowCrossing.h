// Where a row line of the turning and gradation fills crosses a block's two rails, both turned into
// the frame of the division positions: rail-1 segment i (from s1) at parameter u1 and rail-2 segment
// j2 (from s2) at u2. The fills differ only in which pair of parameters makes the crossing.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FPoint.h"

struct RowCrossing {
    int i = 1, j2 = 0;
    CFPoint s1, s2;
    float u1 = 0, u2 = 0;

    // The crossing with each rail, the parameter held to its segment.
    CFPoint OnRail1(const CFPoints& rail1) const { return Along(s1, rail1[i], u1); }
    CFPoint OnRail2(const CFPoints& rail2) const { return Along(s2, rail2[j2], u2); }

private:
    static CFPoint Along(const CFPoint& a, const CFPoint& b, float u) {
        u = u < 0 ? 0 : u > 1 ? 1 : u;
        return CFPoint(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u);
    }
};

// Rail 2 is searched this many rungs either side of the rail-1 segment's end.
constexpr int kRailWindow = 4;

// Tries the rail-1 segments of a block with rungs 0 to last in order and, for each, the rail-2
// segments near it: test(c) sets c.u1 and c.u2 for the pair in c and answers whether they make the
// crossing. False when no pair does.
template <class Test>
bool FindRowCrossing(const CFPoints& rail1, const CFPoints& rail2, int last, Test test, RowCrossing& c) {
    c.s1 = rail1[0];
    for (c.i = 1; c.i <= last; ++c.i) {
        const int lo = CEMath::max2(c.i - kRailWindow, 0), hi = CEMath::min2(c.i + kRailWindow, last);
        c.s2 = rail2[lo];
        for (c.j2 = lo + 1; c.j2 <= hi; ++c.j2) {
            if (test(c))
                return true;
            c.s2 = rail2[c.j2];
        }
        c.s1 = rail1[c.i];
    }
    return false;
}
