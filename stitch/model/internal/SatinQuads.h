// The quadrilaterals of a satin column whose points alternate between its two edges: (p0, p2,
// p3, p1), then each next pair with the previous one. An odd count closes with a triangle that
// repeats the last point.
#pragma once

#include "geometry/Points.h"

#include "platform/core/base/Point.h"

namespace SatinQuads {

// Calls visit(const CPoint quad[4]) for each quadrilateral until it returns true; whether one did.
template <class Visit> bool Any(const CPoints& p, Visit visit) {
    const int n = p.GetSize();
    CPoint q[4];
    for (int k = 2; k < n; k += 2) {
        if (k == 2) {
            p.GetAt(0, &q[0]);
            p.GetAt(1, &q[3]);
        } else {
            q[0] = q[1];
            q[3] = q[2];
        }
        p.GetAt(k, &q[1]);
        if (k + 1 < n)
            p.GetAt(k + 1, &q[2]);
        else
            q[2] = q[1];
        if (visit(static_cast<const CPoint*>(q)))
            return true;
    }
    return false;
}

// Calls visit(const CPoint quad[4]) for every quadrilateral.
template <class Visit> void Each(const CPoints& p, Visit visit) {
    Any(p, [&](const CPoint* q) {
        visit(q);
        return false;
    });
}

} // namespace SatinQuads
