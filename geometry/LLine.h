// CLLine: an integer line segment from a start point to an end point.
#pragma once

#include "geometry/FPoint.h"

#include "platform/core/base/Point.h"

class CLLine {
public:
    CLLine() = default;
    CLLine(const CPoint& start, const CPoint& end) : m_ptStart(start), m_ptEnd(end) {}
    void SetLine(const CPoint& start, const CPoint& end) {
        m_ptStart = start;
        m_ptEnd = end;
    }

    // The same segment in either direction.
    int operator==(const CLLine& o) const;
    int operator!=(const CLLine& o) const { return !(*this == o); }

    // Direction from start to end, degrees 0 to below 360 (y down: 90 points to +y).
    float GetAngle() const;
    float GetLength() const;
    // The y of the segment's line at x, times 10 when tenfold is non-zero. 0 (y untouched) for a
    // vertical segment at any other x.
    int GetYAxesValue(float x, float* y, int tenfold) const;
    // This segment turned by 90 degrees about its start.
    void setup_vertical_line(CLLine* out) const;
    // 1 when p lies on the line or on its smaller-y side; for a vertical segment, 1 when p lies to
    // its right (segment running toward +y) or not to its right (otherwise).
    int judge_place_of_point(const CFPoint& p) const;
    // 1 and the crossing (rounded) when the two segments cross or touch; cross untouched otherwise.
    int isCrossTwoLines(const CLLine& other, CPoint* cross) const;

    CPoint m_ptStart;
    CPoint m_ptEnd;
};
