// Reading and rebuilding the eight values of an extents box, which the box itself only gives out
// as derived edges.
#pragma once

#include "stitch/model/Mask.h"

#include "geometry/Points.h"
#include "platform/core/base/Point.h"

namespace extents {

struct Values {
    int left = 0;   // outer left x
    int bottom = 0; // outer bottom y
    int width = 0;  // inner
    int height = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
};

inline Values Of(const CMask& m) {
    return {m.Left(),
            m.Bottom(),
            m.FWidth(),
            m.FHeight(),
            m.FLeft() - m.Left(),
            m.FTop() - m.Top(),
            m.Right() - m.FRight(),
            m.Bottom() - m.FBottom()};
}

inline CMask Make(const Values& v) {
    return CMask(v.left, v.bottom, v.width, v.height, v.leftMargin, v.topMargin, v.rightMargin,
                 v.bottomMargin);
}

// The box of a rectangle with no margins.
inline CMask OfRect(int left, int top, int right, int bottom) {
    CMask m;
    m.SetMask(left, top, right, bottom, 0, 0, 0, 0);
    return m;
}

} // namespace extents

// Point lists from plain arrays, for the run buffers of the readers.
inline CPoints ToPoints(const CPoint* points, int count) {
    CPoints list;
    list.SetPoints(points, count);
    return list;
}
