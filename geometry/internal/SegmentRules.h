// What CLLine and CFLine share. They differ only in how coordinates compare: exactly for the
// integer segment, within 0.01 for the float one (with y-at-x values in tenths for the integer
// segment's side test). Used only inside the library.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FPoint.h"

namespace segment {

struct Exact {
    static bool Equal(double a, double b) { return a == b; }
    // b exceeds a.
    static bool Less(double a, double b) { return a < b; }
    static constexpr int sideTenfold = 1;
};

struct Near {
    static bool Equal(double a, double b) { return CEMath::equal(a, b, double(kPointTolerance)); }
    static bool Less(double a, double b) { return CEMath::lessthan(a, b, double(kPointTolerance)); }
    static constexpr int sideTenfold = 0;
};

// The same segment in either direction.
template <class Line> int Same(const Line& a, const Line& b) {
    return &a == &b || (a.m_ptStart == b.m_ptStart && a.m_ptEnd == b.m_ptEnd) ||
           (a.m_ptStart == b.m_ptEnd && a.m_ptEnd == b.m_ptStart);
}

template <class Rule, class Line> int YAtX(const Line& l, float x, float* y, int tenfold) {
    const double sx = l.m_ptStart.x, sy = l.m_ptStart.y, ex = l.m_ptEnd.x, ey = l.m_ptEnd.y;
    double v = sy;
    if (Rule::Equal(sx, ex)) {
        if (!Rule::Equal(x, sx))
            return 0;
    } else if (!Rule::Equal(sy, ey)) {
        v = ey + (x - ex) * (ey - sy) / (ex - sx);
    }
    *y = float(tenfold ? v * 10 : v);
    return 1;
}

template <class Rule, class Line> int SideOf(const Line& l, const CFPoint& p) {
    if (Rule::Equal(l.m_ptStart.x, l.m_ptEnd.x)) {
        const int right = Rule::Less(l.m_ptStart.x, p.x);
        return Rule::Less(l.m_ptStart.y, l.m_ptEnd.y) ? right : !right;
    }
    float v = 0;
    YAtX<Rule>(l, p.x, &v, Rule::sideTenfold);
    return v >= p.y * (Rule::sideTenfold ? 10 : 1);
}

// The segment turned by 90 degrees about its start; out may be the segment itself.
template <class Line, class Point> void Perpendicular(const Line& l, Line* out) {
    const Point start = l.m_ptStart;
    out->m_ptEnd = Point(start.x - (l.m_ptEnd.y - start.y), start.y + (l.m_ptEnd.x - start.x));
    out->m_ptStart = start;
}

} // namespace segment
