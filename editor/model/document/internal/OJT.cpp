/*
 * Answers overlap questions from the stored part rectangles, either for one pair or for all parts
 * at once. Overlaps intersects two rectangles directly, while Classify sorts them by left edge and
 * compares only those whose horizontal ranges meet.
 */
#include "editor/model/document/internal/OJT.h"

#include <algorithm>

BOOL COJT::Overlaps(std::uint32_t i, std::uint32_t j) const {
    const CRect& a = HoopPositions::At(m_Rects, i);
    const CRect& b = HoopPositions::At(m_Rects, j);
    // Checked after both lookups, so an index out of range raises the exception even when i equals
    // j.
    if (i == j)
        return FALSE;
    CRect common;
    return common.IntersectRect(a, b);
}

void COJT::Classify(const CPositionValues& masks, COrderIndexes& overlapping,
                    COrderIndexes& independent) const {
    const size_t n = m_Rects.size();
    if (masks.size() != n)
        AfxThrowInvalidArgException();
    // A sweep over the rectangles by their left edges: a rectangle can only overlap those whose
    // left edge lies before its right edge.
    std::vector<std::uint32_t> byLeft;
    byLeft.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!m_Rects[i].IsRectEmpty())
            byLeft.push_back(i);
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return m_Rects[a].left < m_Rects[b].left; });
    std::vector<char> overlaps(n, 0);
    for (size_t s = 0; s < byLeft.size(); ++s) {
        const CRect& a = m_Rects[byLeft[s]];
        // With horizontal ranges 0 to 100, 50 to 150 and 100 to 200, the first is compared with
        // the second only: the third starts at its right edge and ends the walk.
        for (size_t t = s + 1; t < byLeft.size() && m_Rects[byLeft[t]].left < a.right; ++t) {
            const CRect& b = m_Rects[byLeft[t]];
            if (b.top < a.bottom && a.top < b.bottom) {
                overlaps[byLeft[s]] = 1;
                overlaps[byLeft[t]] = 1;
            }
        }
    }
    overlapping.clear();
    independent.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        // A part with mask 0 is listed nowhere, yet it has already marked the parts it overlaps.
        if (masks[i] == 0)
            continue;
        (overlaps[i] ? overlapping : independent).push_back(i);
    }
}
