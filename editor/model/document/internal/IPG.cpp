#include "editor/model/document/internal/IPG.h"

#include "editor/model/document/internal/OJT.h"

#include <algorithm>

bool CIPG::MayPrecede(std::uint32_t a, std::uint32_t b) const {
    return a < b || !m_Table.Overlaps(a, b);
}

COrderIndexes CIPG::GroupedOrder() const {
    const size_t n = m_Overlapping.size();
    std::vector<char> taken(n, 0);
    // Where each part's search for an overlapping predecessor still free stands: a part's
    // predecessors are only ever taken, never freed, so the search never steps back, and a
    // design of many overlapping parts is checked in one walk per part.
    std::vector<size_t> checkedUpTo(n, 0);
    auto predecessorsTaken = [&](size_t j) {
        for (size_t& k = checkedUpTo[j]; k < j; ++k)
            if (!taken[k] && m_Table.Overlaps(m_Overlapping[k], m_Overlapping[j]))
                return false;
        return true;
    };
    COrderIndexes order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (taken[i])
            continue;
        // Every part before i is taken, and a part passed over in this walk stays out of the
        // group: the shared positions only shrink and a later part is no predecessor of it. So
        // one walk finds the lowest part that may join, again and again.
        const size_t groupStart = order.size();
        taken[i] = 1;
        order.push_back(m_Overlapping[i]);
        BYTE shared = HoopPositions::At(m_Masks, m_Overlapping[i]);
        for (size_t j = i + 1; j < n; ++j) {
            if (taken[j] || !(HoopPositions::At(m_Masks, m_Overlapping[j]) & shared) || !predecessorsTaken(j))
                continue;
            taken[j] = 1;
            order.push_back(m_Overlapping[j]);
            shared &= HoopPositions::At(m_Masks, m_Overlapping[j]);
        }
        std::sort(order.begin() + std::ptrdiff_t(groupStart), order.end());
    }
    return order;
}

void CIPG::AppendPermutations(std::vector<COrderIndexes>& candidates) const {
    const size_t n = m_Overlapping.size();
    COrderIndexes current;
    std::vector<char> used(n, 0);
    // Depth-first with an explicit stack: the next place of A to try at each depth.
    std::vector<size_t> next(1, 0);
    while (!next.empty()) {
        const size_t depth = next.size() - 1;
        if (depth == n) {
            candidates.push_back(current);
            next.pop_back();
            if (!current.empty()) {
                used[size_t(std::find(m_Overlapping.begin(), m_Overlapping.end(), current.back()) -
                            m_Overlapping.begin())] = 0;
                current.pop_back();
            }
            continue;
        }
        size_t& k = next.back();
        bool placed = false;
        for (; k < n; ++k) {
            if (used[k])
                continue;
            // k stands before every part still to come.
            bool allowed = true;
            for (size_t r = 0; r < n && allowed; ++r)
                if (!used[r] && r != k && !MayPrecede(m_Overlapping[k], m_Overlapping[r]))
                    allowed = false;
            if (!allowed)
                continue;
            used[k] = 1;
            current.push_back(m_Overlapping[k]);
            ++k;
            placed = true;
            break;
        }
        if (placed) {
            next.push_back(0);
        } else {
            next.pop_back();
            if (!current.empty()) {
                used[size_t(std::find(m_Overlapping.begin(), m_Overlapping.end(), current.back()) -
                            m_Overlapping.begin())] = 0;
                current.pop_back();
            }
        }
    }
}

void CIPG::Run(std::vector<COrderIndexes>& candidates) {
    if (m_Overlapping.empty())
        return;
    candidates.push_back(GroupedOrder());
    if (int(m_Overlapping.size()) <= HoopPositions::kMaxPermuted)
        AppendPermutations(candidates);
}
