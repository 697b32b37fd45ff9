// Whether two segments of the caller's float points cross properly: the ends of each lie strictly
// on either side of the other's line. Rungs and rails that only touch, at a joint or an end, do
// not tangle the stitches, so touching is no crossing.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

namespace glyphtrace::detail {

inline bool SegmentsProperlyCross(Point a, Point b, Point c, Point d) {
    const auto side = [](Point o, Point p, Point q) {
        return (double(p.x) - o.x) * (double(q.y) - o.y) - (double(p.y) - o.y) * (double(q.x) - o.x);
    };
    const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace glyphtrace::detail
