/*
 * Answers questions about one integer segment: angle and length are computed here in double from
 * the two endpoints, while the line tests go to the shared segment rules and crossings to CGeocmn.
 */
#include "geometry/LLine.h"

#include "geometry/Geocmn.h"
#include "geometry/internal/SegmentRules.h"

#include <cmath>
#include <cstdlib>

int CLLine::operator==(const CLLine& o) const {
    return segment::Same(*this, o);
}

float CLLine::GetAngle() const {
    const double a = std::atan2(double(m_ptEnd.y) - m_ptStart.y, double(m_ptEnd.x) - m_ptStart.x) * 57.29578;
    // atan2 gives negative angles for an end above the start: (0,0) to (0,-5) yields -90, returned
    // as 270.
    return float(a < 0 ? a + 360.0 : a);
}

float CLLine::GetLength() const {
    const double dx = double(m_ptEnd.x) - m_ptStart.x, dy = double(m_ptEnd.y) - m_ptStart.y;
    // Axis-parallel segments skip the square root; one of zero length also leaves here, with 0.
    if (dx == 0)
        return float(std::fabs(dy));
    if (dy == 0)
        return float(std::fabs(dx));
    return float(std::sqrt(dx * dx + dy * dy));
}

int CLLine::GetYAxesValue(float x, float* y, int tenfold) const {
    return segment::YAtX<segment::Exact>(*this, x, y, tenfold);
}

void CLLine::setup_vertical_line(CLLine* out) const {
    segment::Perpendicular<CLLine, CPoint>(*this, out);
}

int CLLine::judge_place_of_point(const CFPoint& p) const {
    return segment::SideOf<segment::Exact>(*this, p);
}

int CLLine::isCrossTwoLines(const CLLine& other, CPoint* cross) const {
    if (CGeocmn::ChkSegSegCross(m_ptStart, m_ptEnd, other.m_ptStart, other.m_ptEnd) != 1)
        return 0;
    float x = 0, y = 0;
    // Reached only once the check above has found a crossing, so x and y are rounded without a
    // further test.
    CGeocmn::GetSegSegCrossPoint(float(m_ptStart.x), float(m_ptStart.y), float(m_ptEnd.x), float(m_ptEnd.y),
                                 float(other.m_ptStart.x), float(other.m_ptStart.y), float(other.m_ptEnd.x),
                                 float(other.m_ptEnd.y), &x, &y);
    cross->x = CEMath::round(x);
    cross->y = CEMath::round(y);
    return 1;
}
