// CIPG: the candidate orders of the overlapping parts of a multi-position design. The grouped
// order comes first: runs of parts that share a position, each opened by the first part still
// free, every overlapping pair keeping its list order. Up to kMaxPermuted overlapping parts, every
// permutation that keeps the order of each overlapping pair follows, depth-first in list order.
#pragma once

#include "editor/model/document/internal/HoopPositions.h"

class COJT;

class CIPG {
public:
    // The table, the overlapping elements (in list order) and the masks stay the caller's.
    CIPG(const COJT& table, const COrderIndexes& overlapping, const CPositionValues& masks)
        : m_Table(table), m_Overlapping(overlapping), m_Masks(masks) {}

    // Appends the candidates to the list: the grouped order, then the permutations.
    void Run(std::vector<COrderIndexes>& candidates);
    // The grouped order alone.
    COrderIndexes GroupedOrder() const;

private:
    // Whether a may stand before b: a comes first in the list, or the two do not overlap.
    bool MayPrecede(std::uint32_t a, std::uint32_t b) const;
    void AppendPermutations(std::vector<COrderIndexes>& candidates) const;

    const COJT& m_Table;
    const COrderIndexes& m_Overlapping;
    const CPositionValues& m_Masks;
};
