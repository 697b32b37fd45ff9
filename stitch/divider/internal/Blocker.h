// CBlocker: turns the two chains of every small area into rails with paired points (point k of
// both rails on one vertical rung), and writes blocks over ranges of rungs into the sewing figure.
#pragma once

#include "geometry/FPoint.h"

class CSewFig;
class CSmallAreaTbl;

class CBlocker {
public:
    // pCurrent, the needle position of the order search, is moved by AddBlock when given (a
    // blocker that only makes the rails needs none); neither pointer is owned.
    explicit CBlocker(CSmallAreaTbl* areas, CFPoint* pCurrent = nullptr)
        : m_pAreaTbl(areas), m_pCurrent(pCurrent) {}
    virtual ~CBlocker() = default;

    // Merges each area's chains by x into two rails of equal length.
    void MakeBlocks();
    // Nothing when the range is one rung entered and left on the same rail; else a block of kind
    // 2 (same rail) or 3. Rails: 1 rail 1, 0 rail 2.
    void AddBlockIfAny(CSewFig* fig, int area, int fromRung, int toRung, int entryRail, int exitRail);
    // The block from rung fromRung to toRung entered on entryRail, with a short run before it when
    // its first rung stands on a vertical edge and one after it when its last does. Rungs outside
    // the area's rails write nothing.
    void AddBlock(CSewFig* fig, int area, int fromRung, int toRung, int entryRail, int kind);

private:
    CSmallAreaTbl* m_pAreaTbl;
    CFPoint* m_pCurrent;
};
