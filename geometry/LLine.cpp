#include "geometry/LLine.h"

#include "geometry/Geocmn.h"

#include <cmath>
#include <cstdlib>

int CLLine::operator==(const CLLine& o) const {
    return this == &o || (m_ptStart == o.m_ptStart && m_ptEnd == o.m_ptEnd) ||
           (m_ptStart == o.m_ptEnd && m_ptEnd == o.m_ptStart);
}

float CLLine::GetAngle() const {
    const double a = std::atan2(double(m_ptEnd.y - m_ptStart.y), double(m_ptEnd.x - m_ptStart.x)) * 57.29578;
    return float(a < 0 ? a + 360.0 : a);
}

float CLLine::GetLength() const {
    const double dx = double(m_ptEnd.x) - m_ptStart.x, dy = double(m_ptEnd.y) - m_ptStart.y;
    if (dx == 0)
        return float(std::fabs(dy));
    if (dy == 0)
        return float(std::fabs(dx));
    return float(std::sqrt(dx * dx + dy * dy));
}

int CLLine::GetYAxesValue(float x, float* y, int tenfold) const {
    double v = 0;
    if (m_ptStart.x == m_ptEnd.x) {
        if (x != float(m_ptStart.x))
            return 0;
        v = m_ptStart.y;
    } else if (m_ptStart.y == m_ptEnd.y) {
        v = m_ptStart.y;
    } else {
        v = m_ptEnd.y + (double(x) - m_ptEnd.x) * (double(m_ptEnd.y) - m_ptStart.y) / (double(m_ptEnd.x) - m_ptStart.x);
    }
    *y = float(tenfold ? v * 10 : v);
    return 1;
}

void CLLine::setup_vertical_line(CLLine* out) const {
    const CPoint start = m_ptStart;
    out->m_ptEnd = CPoint(start.x - (m_ptEnd.y - start.y), start.y + (m_ptEnd.x - start.x));
    out->m_ptStart = start;
}

int CLLine::judge_place_of_point(const CFPoint& p) const {
    if (m_ptStart.x == m_ptEnd.x) {
        const int right = p.x > float(m_ptStart.x);
        return m_ptStart.y < m_ptEnd.y ? right : !right;
    }
    float v = 0;
    GetYAxesValue(p.x, &v, 1);
    return v >= p.y * 10;
}

int CLLine::isCrossTwoLines(const CLLine& other, CPoint* cross) const {
    if (CGeocmn::ChkSegSegCross(m_ptStart, m_ptEnd, other.m_ptStart, other.m_ptEnd) != 1)
        return 0;
    float x = 0, y = 0;
    CGeocmn::GetSegSegCrossPoint(float(m_ptStart.x), float(m_ptStart.y), float(m_ptEnd.x), float(m_ptEnd.y),
                                 float(other.m_ptStart.x), float(other.m_ptStart.y), float(other.m_ptEnd.x),
                                 float(other.m_ptEnd.y), &x, &y);
    cross->x = CEMath::round(x);
    cross->y = CEMath::round(y);
    return 1;
}
