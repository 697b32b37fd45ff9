// CAreaRunner: the runs by which the order search moves the needle inside one small area without
// filling it, routed by UnderRunRouteType. They lie under the fill sewn later over the area.
#pragma once

#include "stitch/divider/DividerEnums.h"

#include "geometry/FLine.h"

#include <vector>

class CDivideLineTbl;
class CSewFig;
class CSmallAreaTbl;

class CAreaRunner {
public:
    // pCurrent, the needle position of the order search, is moved by every run; no pointer is
    // owned.
    CAreaRunner(CSmallAreaTbl* areas, CDivideLineTbl* lines, UnderRunRouteType route, CFPoint* pCurrent)
        : m_pAreaTbl(areas), m_pLineTbl(lines), m_UnderRunRouteType(route), m_pCurrent(pCurrent) {}
    virtual ~CAreaRunner() = default;

    // Appends one run from rung fromRung on fromRail to rung toRung on toRail (rails: 1 rail 1, 0
    // rail 2); nothing when both ends are the same, or when a rung lies outside the rails.
    void Run(CSewFig* fig, int area, int fromRung, int toRung, int fromRail, int toRail);

    // The point dist along the line from its first point (bFromStart) or from its second,
    // dist clamped to the line's length.
    static CFPoint PointAlongLine(const CFLine& line, float dist, int bFromStart);

private:
    // The rungs where the straight route from P to Q must bend to stay inside the area.
    void AddWaypoints(int area, std::vector<int>* out, const CFLine& route, int lo, int hi) const;

    CSmallAreaTbl* m_pAreaTbl;
    [[maybe_unused]] CDivideLineTbl* m_pLineTbl; // kept for the runs' callers; no route reads it
    UnderRunRouteType m_UnderRunRouteType;
    CFPoint* m_pCurrent;
};
