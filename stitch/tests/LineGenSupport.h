// What the line generator tests share: integer polylines from brace lists and back.
#pragma once

#include "geometry/PolylineBuf.h"

#include <initializer_list>
#include <ostream>
#include <vector>

inline CPolylineBufI Polyline(std::initializer_list<CPoint> points) {
    CPolylineBufI line;
    for (const CPoint& p : points)
        line.AddPoint(p);
    return line;
}

inline std::vector<CPoint> Points(const CPolylineBufI& line) {
    return std::vector<CPoint>(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
}

// Failures name the points.
inline void PrintTo(const CPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
