#include "geometry/FLine.h"

#include "geometry/Geocmn.h"
#include "geometry/internal/SegmentRules.h"

#include <cmath>

int CFLine::operator==(const CFLine& o) const {
    return segment::Same(*this, o);
}

float CFLine::GetLength() const {
    const double dx = double(m_ptEnd.x) - m_ptStart.x, dy = double(m_ptEnd.y) - m_ptStart.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

int CFLine::GetYAxesValue(float x, float* y, int tenfold) const {
    return segment::YAtX<segment::Near>(*this, x, y, tenfold);
}

void CFLine::setup_vertical_line(CFLine* out) const {
    segment::Perpendicular<CFLine, CFPoint>(*this, out);
}

int CFLine::judge_place_of_point(const CFPoint& p) const {
    return segment::SideOf<segment::Near>(*this, p);
}

void CFLine::setup_point_line(const CFPoint& p, CFLine* out) const {
    const CFPoint start = m_ptStart, end = m_ptEnd;
    out->m_ptStart = p;
    out->m_ptEnd = CFPoint(end.x - (start.x - p.x), end.y - (start.y - p.y));
}

int CFLine::check_same_katamuki(const CFLine& o) const {
    const double c = double(m_ptStart.y - m_ptEnd.y) * double(o.m_ptStart.x - o.m_ptEnd.x) -
                     double(o.m_ptStart.y - o.m_ptEnd.y) * double(m_ptStart.x - m_ptEnd.x);
    return std::fabs(c) <= 0.1;
}

int CFLine::check_same_direction(const CFLine& o) const {
    const bool xNeg = m_ptEnd.x - m_ptStart.x < 0, oxNeg = o.m_ptEnd.x - o.m_ptStart.x < 0;
    const bool yNeg = m_ptEnd.y - m_ptStart.y < 0, oyNeg = o.m_ptEnd.y - o.m_ptStart.y < 0;
    return xNeg == oxNeg && yNeg == oyNeg;
}

int CFLine::isCrossTwoLines(const CFLine& other, CFPoint* cross) const {
    if (CGeocmn::ChkSegSegCross(m_ptStart, m_ptEnd, other.m_ptStart, other.m_ptEnd) != 1)
        return 0;
    CGeocmn::GetSegSegCrossPoint(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, other.m_ptStart.x,
                                 other.m_ptStart.y, other.m_ptEnd.x, other.m_ptEnd.y, &cross->x, &cross->y);
    return 1;
}
