// The geometric conventions of the zigzag blocks and their corner treatments: the side of a point
// against a directed line, crossings of infinite lines, points at a distance along a line, and the
// rounding of working points to needle points.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FLine.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include "platform/core/base/Point.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace zigzag {

inline CFPoint ToFloat(const CPoint& p) {
    return CFPoint(float(p.x), float(p.y));
}

inline CFLine Line(const CPoint& a, const CPoint& b) {
    return CFLine(ToFloat(a), ToFloat(b));
}

// p lies on the right of a->b when (b - a) x (p - a) is negative. A point on the line counts as
// right, except on a line running towards smaller x; a or b themselves count as right.
inline bool RightOf(const CFLine& l, const CFPoint& p) {
    if (p == l.m_ptStart || p == l.m_ptEnd)
        return true;
    const double c = (double(l.m_ptEnd.x) - l.m_ptStart.x) * (double(p.y) - l.m_ptStart.y) -
                     (double(l.m_ptEnd.y) - l.m_ptStart.y) * (double(p.x) - l.m_ptStart.x);
    if (c != 0)
        return c < 0;
    return !(l.m_ptEnd.x < l.m_ptStart.x);
}

// The crossing of the two infinite lines; false for parallel lines.
inline bool Cross(const CFLine& a, const CFLine& b, CFPoint* out) {
    if (a.check_same_katamuki(b))
        return false;
    double x = 0, y = 0;
    if (!CGeocmn::GetSegSegCrossPoint(double(a.m_ptStart.x), double(a.m_ptStart.y), double(a.m_ptEnd.x),
                                      double(a.m_ptEnd.y), double(b.m_ptStart.x), double(b.m_ptStart.y),
                                      double(b.m_ptEnd.x), double(b.m_ptEnd.y), &x, &y))
        return false;
    *out = CFPoint(float(x), float(y));
    return true;
}

// The crossing rounded; for parallel lines the second line's start rounded.
inline CPoint RoundedCross(const CFLine& a, const CFLine& b) {
    CFPoint c;
    return Cross(a, b, &c) ? Round(c) : Round(b.m_ptStart);
}

inline CFLine Perpendicular(const CFLine& l) {
    CFLine out;
    l.setup_vertical_line(&out);
    return out;
}

// The two points at distance d from the line's start along its direction (both the start when the
// line has no length).
inline void PointsAtDistance(const CFLine& l, double d, CFPoint* plus, CFPoint* minus) {
    const double dx = double(l.m_ptEnd.x) - l.m_ptStart.x, dy = double(l.m_ptEnd.y) - l.m_ptStart.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        *plus = *minus = l.m_ptStart;
        return;
    }
    const double ux = dx / length * d, uy = dy / length * d;
    *plus = CFPoint(float(l.m_ptStart.x + ux), float(l.m_ptStart.y + uy));
    *minus = CFPoint(float(l.m_ptStart.x - ux), float(l.m_ptStart.y - uy));
}

// The point d beyond the line's end, along its direction.
inline CFPoint Extend(const CFLine& l, double d) {
    const double dx = double(l.m_ptEnd.x) - l.m_ptStart.x, dy = double(l.m_ptEnd.y) - l.m_ptStart.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return l.m_ptEnd;
    return CFPoint(float(l.m_ptEnd.x + dx / length * d), float(l.m_ptEnd.y + dy / length * d));
}

// The squared distance in 32-bit arithmetic; a sum that overflows counts as 2147483640.
inline int SquaredDistance(const CPoint& a, const CPoint& b) {
    const uint32_t dx = uint32_t(b.x) - uint32_t(a.x), dy = uint32_t(b.y) - uint32_t(a.y);
    const auto sum = int32_t(dx * dx + dy * dy);
    return sum < 0 ? 2147483640 : sum;
}

} // namespace zigzag
