/*
 * Finds the cheapest position sequences for one order in two passes over a shared table. The
 * forward pass fills each part's cells from those of the part before, keeping every predecessor
 * that ties for the lowest cost. The backward pass starts at the chosen end cells and follows
 * those predecessor bits to the first part, where a path is complete. For masks 1, 3, 2 it gives
 * 1, 1, 2 and 1, 2, 2, each with one change.
 */
#include "editor/model/document/internal/MCSAG.h"

void CMCSAG::Run(std::vector<SAreaArray>& paths, BOOL nearOptimalEnds, int maxPaths) {
    paths.clear();
    const size_t n = m_Order.size();
    if (n == 0)
        return;
    m_Table.assign(n * HoopPositions::kBits, MakeLink(HoopPositions::kUnreachable, 0));
    const BYTE firstMask = HoopPositions::At(m_Masks, m_Order[0]);
    for (int b = 0; b < HoopPositions::kBits; ++b)
        if (firstMask & (1 << b))
            m_Table[size_t(b)] = MakeLink(0, 0);
    for (size_t i = 1; i < n; ++i) {
        const BYTE mask = HoopPositions::At(m_Masks, m_Order[i]);
        const BYTE previousMask = HoopPositions::At(m_Masks, m_Order[i - 1]);
        for (int b = 0; b < HoopPositions::kBits; ++b) {
            int cost = HoopPositions::kUnreachable, predecessors = 0;
            if (mask & (1 << b)) {
                for (int q = 0; q < HoopPositions::kBits; ++q) {
                    if (!(previousMask & (1 << q)))
                        continue;
                    const int c =
                        CostOf(m_Table[(i - 1) * HoopPositions::kBits + size_t(q)]) + (q != b ? 1 : 0);
                    if (c < cost) {
                        cost = c;
                        // A cheaper predecessor drops those collected so far, while an equal one
                        // joins them. If positions 1 and 2 both cost 0 and this part allows only
                        // 4, both reach it at cost 1 and the set becomes 3.
                        predecessors = 1 << q;
                    } else if (c == cost) {
                        predecessors |= 1 << q;
                    }
                }
            }
            m_Table[i * HoopPositions::kBits + size_t(b)] = MakeLink(cost, predecessors);
        }
    }

    int best = HoopPositions::kUnreachable, ends = 0;
    for (int b = 0; b < HoopPositions::kBits; ++b) {
        const int c = CostOf(m_Table[(n - 1) * HoopPositions::kBits + size_t(b)]);
        if (c < best) {
            ends = 1 << b;
            best = c;
        } else if (c == best) {
            ends |= 1 << b;
        } else if (nearOptimalEnds && c == 1) {
            // End costs 0, 1, 2 in bit order keep the first two ends; costs 1, 0, 2 keep only the
            // second, since the cheaper end resets the set.
            ends |= 1 << b;
        }
    }

    // The walk back, depth-first with an explicit stack so that an order of many parts cannot
    // exhaust the call stack: each frame is a cell and the next predecessor bit to try.
    struct Frame {
        size_t i;
        int b;
        int nextQ;
    };
    std::vector<Frame> stack;
    CPositionValues current(n, 0);
    int count = 0;
    for (int end = 0; end < HoopPositions::kBits && count < maxPaths; ++end) {
        if (!(ends & (1 << end)))
            continue;
        const int endCost = CostOf(m_Table[(n - 1) * HoopPositions::kBits + size_t(end)]);
        current[n - 1] = BYTE(1 << end);
        stack.push_back({n - 1, end, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.i == 0) {
                // The stack's frames share one value array, and later branches overwrite its
                // earlier elements, so each finished path is stored as a copy.
                paths.push_back({current, endCost});
                ++count;
                stack.pop_back();
                continue;
            }
            const int predecessors =
                PredecessorsOf(m_Table[frame.i * HoopPositions::kBits + size_t(frame.b)]);
            int q = frame.nextQ;
            while (q < HoopPositions::kBits && !(predecessors & (1 << q)))
                ++q;
            // Once the limit is reached, every frame left is popped without trying further
            // predecessors, and the outer loop then stops too.
            if (q >= HoopPositions::kBits || count >= maxPaths) {
                stack.pop_back();
                continue;
            }
            // The frame must be updated and read before the push, which may reallocate the stack
            // and leave the reference dangling.
            frame.nextQ = q + 1;
            const size_t i = frame.i - 1;
            current[i] = BYTE(1 << q);
            stack.push_back({i, q, 0});
        }
    }
}
