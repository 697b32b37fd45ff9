// CAreaDivider: cuts a region, rotated so that its sewing direction is vertical, with vertical
// divide lines until every small area is bounded by two chains that both run monotonically from
// the area's leftmost to its rightmost point, so that one block can fill it in one sweep.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include <memory>
#include <vector>

class CDivideLineTbl;
class CSmallAreaTbl;

class CAreaDivider {
public:
    // Both tables stay the caller's.
    CAreaDivider(CSmallAreaTbl* areas, CDivideLineTbl* lines) : m_pAreaTbl(areas), m_pLineTbl(lines) {}
    virtual ~CAreaDivider() = default;

    // Fills both tables from the closed outline (without a repeated last point): 1, or 0 when a
    // crossing search or memory fails, or when the areas come to outnumber the outline's points
    // (a cut that makes no progress). The tables then hold what was built so far.
    int Divide(const CPolylineBufF* outline);

    // The two chains of a closed loop, both from its leftmost to its rightmost point: side 2
    // forward along the loop turned to the orientation ChkPolyRot calls 1, side 1 backward.
    static bool MakeChains(const CFPoint* loop, int n, std::unique_ptr<CPolylineBufF>* side1,
                           std::unique_ptr<CPolylineBufF>* side2);

private:
    // Looks for the first place where chain bSide1 of area a steps back in a way that needs a cut,
    // and cuts there; marks the side done when there is none. false when the cut fails.
    bool Scan(int a, int bSide1);
    bool Split(int a, int j, int bSide1);
    // Adds an area made from a loop.
    bool AddLoop(const std::vector<CFPoint>& loop);
    void AssignAreas();

    CSmallAreaTbl* m_pAreaTbl;
    CDivideLineTbl* m_pLineTbl;
};
