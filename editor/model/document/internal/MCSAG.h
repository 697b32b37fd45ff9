// CMCSAG: the least-change position search for one order of parts. A table of three cells per
// part holds the fewest position changes from the first part to that part in that position and
// the positions of the previous part that reach it so; the paths are then walked back from the
// best end positions, each position change costing 1 whatever the two positions are.
#pragma once

#include "editor/model/document/internal/HoopPositions.h"

class CMCSAG {
public:
    // The masks and the order stay the caller's.
    CMCSAG(const CPositionValues& masks, const COrderIndexes& order) : m_Masks(masks), m_Order(order) {}

    // Fills the list with the paths: least-change paths first by end position in bit order,
    // then depth-first by predecessor in bit order, at most maxPaths (a caller that takes only
    // the first asks for one). With nearOptimalEnds an end of cost 1 is walked too, unless a
    // cheaper end found after it replaced the ends. An empty order gives no path.
    void Run(std::vector<SAreaArray>& paths, BOOL nearOptimalEnds, int maxPaths = HoopPositions::kMaxPaths);

    // One cell of the table: bits 0 to 2 the predecessor set, bits 3 to 31 the cost.
    using PrevLink = std::uint32_t;
    static int CostOf(PrevLink cell) { return int(cell >> 3); }
    static int PredecessorsOf(PrevLink cell) { return int(cell & 7u); }

private:
    static PrevLink MakeLink(int cost, int predecessors) {
        return (PrevLink(cost) << 3) | PrevLink(predecessors);
    }

    const CPositionValues& m_Masks;
    const COrderIndexes& m_Order;
    std::vector<PrevLink> m_Table; // cell (i, b) at i * 3 + b
};
