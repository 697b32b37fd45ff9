// CFLine: a float line segment from a start point to an end point. Its tests treat coordinates
// within 0.01 as equal.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/LLine.h"

class CFLine {
public:
    CFLine() = default;
    CFLine(const CFPoint& start, const CFPoint& end) : m_ptStart(start), m_ptEnd(end) {}
    explicit CFLine(const CLLine& line) { SetLine(line.m_ptStart, line.m_ptEnd); }
    void SetLine(const CFPoint& start, const CFPoint& end) {
        m_ptStart = start;
        m_ptEnd = end;
    }
    void SetLine(const CPoint& start, const CPoint& end) {
        m_ptStart.SetPoint(start);
        m_ptEnd.SetPoint(end);
    }

    // The same segment in either direction, points within 0.01.
    int operator==(const CFLine& o) const;
    int operator!=(const CFLine& o) const { return !(*this == o); }

    float GetLength() const;
    // As CLLine's, with vertical and horizontal decided within 0.01.
    int GetYAxesValue(float x, float* y, int tenfold) const;
    void setup_vertical_line(CFLine* out) const;
    int judge_place_of_point(const CFPoint& p) const;
    // This segment moved so that it starts at p.
    void setup_point_line(const CFPoint& p, CFLine* out) const;
    // Parallel: the cross product of the two directions is at most 0.1 in size (not scaled by the
    // lengths).
    int check_same_katamuki(const CFLine& other) const;
    // The x differences fall in the same class (negative, or not) and the y differences too.
    int check_same_direction(const CFLine& other) const;
    int isCrossTwoLines(const CFLine& other, CFPoint* cross) const;

    CFPoint m_ptStart;
    CFPoint m_ptEnd;
};
