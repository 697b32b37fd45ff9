// COJT: which parts of a multi-position design overlap. Two parts overlap when their part
// rectangles intersect with a non-empty intersection; rectangles that only touch, and empty
// rectangles, overlap nothing. The answers come from the rectangles on demand, so the table takes
// no memory per pair of parts.
#pragma once

#include "editor/model/document/internal/HoopPositions.h"

#include "platform/core/base/Rect.h"

#include <vector>

class COJT {
public:
    explicit COJT(std::vector<CRect> partRects) : m_Rects(std::move(partRects)) {}

    int GetCount() const { return int(m_Rects.size()); }
    // Symmetric; FALSE for an element with itself. An index outside the elements raises the
    // invalid-argument exception.
    BOOL Overlaps(std::uint32_t i, std::uint32_t j) const;
    // The elements with a non-zero mask that overlap at least one other element, and the other
    // elements with a non-zero mask, both in list order.
    void Classify(const CPositionValues& masks, COrderIndexes& overlapping, COrderIndexes& independent) const;

private:
    std::vector<CRect> m_Rects;
};
