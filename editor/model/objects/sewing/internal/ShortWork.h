// What the region kinds' estimates of short work share: the box of an outline's points. Internal.
#pragma once

#include <algorithm>
#include <cmath>

struct OutlineBox {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double Area() const { return (right - left) * (bottom - top); }
};

// The box of the first `count` points (at least one), false when a coordinate is not a finite
// number: such an outline is never judged short.
template <class Point>
bool FiniteOutlineBox(const Point* points, int count, OutlineBox& box) {
    box = {double(points[0].x), double(points[0].y), double(points[0].x), double(points[0].y)};
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x, y = points[i].y;
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return true;
}
