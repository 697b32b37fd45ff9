// CJHoopSewingOrderGenerator: the sewing order of a design on a multi-position hoop, cut into
// hoopings, each sewn in one of the hoop's three positions, with as few position changes as it
// can find. Kept-order mode keeps the sewing order and only chooses positions; optimised mode may
// move parts that overlap nothing and reorder overlapping parts as long as every overlapping
// pair keeps its order. Every sewn part must lie wholly inside one position rectangle.
//
// It lives for one run: construction takes the part rectangles and position masks, Generate
// runs once. The list must not change in between.
#pragma once

#include "editor/model/document/StitchDataTypes.h"
#include "editor/model/document/internal/HoopPositions.h"

#include "platform/core/base/Rect.h"

#include <vector>

class CEmbObj;

class CJHoopSewingOrderGenerator {
public:
    // The list stays the caller's; the rectangles are the first (top-left), second (centred)
    // and third (bottom-right) position.
    CJHoopSewingOrderGenerator(const CSewOrderList* list, int optimise, const CRect& first,
                               const CRect& second, const CRect& third);

    // TRUE with one list of elements and one position per hooping; FALSE, both arrays as they
    // were, when a part fits no position or no part has stitches.
    BOOL Generate(CSewOrderListArray& hoopings, CAreaTypeArray& positions);
    // After a failed Generate: the object of the first part that fits no position; null when
    // the run was feasible or every part was empty.
    CEmbObj* GetObjectOutsidePositions() const;

    // One mask per element: 0 an empty part, 1 to 7 the positions that contain it, 0xF8 none.
    const CPositionValues& GetPositionMasks() const { return m_Masks; }

    // The join table's choice for the position set U of the overlapping parts' path and the
    // achievable sets of the independent parts: the set S they are placed in and the position
    // changes it adds; (0, 0) when nothing is achievable.
    struct JoinChoice {
        BYTE set;
        BYTE extra;
    };
    static JoinChoice Join(BYTE used, BYTE achievable);

private:
    // An order of element indexes with one position value per entry and its change count.
    struct Result {
        COrderIndexes order;
        CPositionValues values;
        int changes = 0;
    };
    BOOL RunKeptOrder(Result& result) const;
    BOOL RunOptimised(Result& result) const;
    // The independent elements placed into the kept order of the overlapping ones.
    static void Merge(Result& result, const COrderIndexes& independent, const CPositionValues& placed);

    int m_nOptimise;
    CRect m_First;
    CRect m_Second;
    CRect m_Third;
    std::vector<const CSewOrderElement*> m_Elements; // the list's, not owned
    CPositionValues m_Masks;
    std::vector<CRect> m_PartRects;
    int m_bFeasible = 1;
};
