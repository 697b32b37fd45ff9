// Figures from brace lists, for the tests of the geometry library and the libraries above it:
// point lists and anchor paths, and the points they hold as a plain vector to compare.
#pragma once

#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"

#include <initializer_list>
#include <vector>

namespace testsupport {

inline CPoints Pts(std::initializer_list<CPoint> points) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return list;
}

inline CPoints Pts(const std::vector<CPoint>& points) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return list;
}

inline CPoint PointAt(const CPoints& list, int i) {
    CPoint p;
    list.GetAt(i, &p);
    return p;
}

inline std::vector<CPoint> AsVector(const CPoints& list) {
    std::vector<CPoint> out(size_t(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i)
        list.GetAt(i, &out[size_t(i)]);
    return out;
}

// An anchor at p with the given flags and handles.
inline CAnchorPoint Anchor(CPoint p, int flags = 0, CPoint c1 = {}, CPoint c2 = {}) {
    CAnchorPoint a;
    a.x = p.x;
    a.y = p.y;
    a.m_ctrl1 = CCtrlPnt(c1.x, c1.y);
    a.m_ctrl2 = CCtrlPnt(c2.x, c2.y);
    a.m_nFlags = flags;
    return a;
}

inline CAnchorPoints Anchors(std::initializer_list<CAnchorPoint> anchors) {
    CAnchorPoints path;
    for (CAnchorPoint a : anchors)
        path.Add(a);
    return path;
}

// A path of plain anchors (no handles, no flags) through the points.
inline CAnchorPoints AnchorsAt(std::initializer_list<CPoint> points) {
    CAnchorPoints path;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        path.Add(a);
    }
    return path;
}

} // namespace testsupport
