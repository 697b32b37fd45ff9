#include "editor/model/document/internal/PMSA.h"

BYTE CPMSA::AchievableSets(const CPositionValues& masks, const COrderIndexes& elements) {
    BYTE sets = 0;
    for (size_t e = 0; e < elements.size(); ++e) {
        const BYTE mask = HoopPositions::At(masks, elements[e]);
        BYTE next = 0;
        for (int b = 0; b < HoopPositions::kBits; ++b) {
            if (!(mask & (1 << b)))
                continue;
            if (e == 0) {
                next |= BYTE(1 << ((1 << b) - 1));
                continue;
            }
            for (int s = 1; s <= 7; ++s)
                if (sets & (1 << (s - 1)))
                    next |= BYTE(1 << (((1 << b) | s) - 1));
        }
        sets = next;
    }
    return sets;
}

BOOL CPMSA::Run(CPositionValues& positions) {
    const size_t n = m_Independent.size();
    positions.assign(n, 0);
    if (n == 0)
        return TRUE;
    // Depth-first with an explicit stack. What can still be covered from a depth depends only
    // on the set left to cover there, so a (depth, set) found hopeless is not searched again:
    // the first placement found stays the same, and the search stays linear in the elements.
    std::vector<BYTE> hopeless(n + 1, 0); // bit u: leaving set u to cover at this depth fails
    struct Frame {
        BYTE uncovered;
        int nextBit;
    };
    std::vector<Frame> stack;
    stack.push_back({m_Required, 0});
    while (!stack.empty()) {
        const size_t depth = stack.size() - 1;
        Frame& frame = stack.back();
        if (depth == n) {
            if (frame.uncovered == 0)
                return TRUE;
            hopeless[depth] |= BYTE(1 << frame.uncovered);
            stack.pop_back();
            continue;
        }
        const BYTE allowed = BYTE(HoopPositions::At(m_Masks, m_Independent[depth]) & m_Required);
        bool descended = false;
        while (frame.nextBit < HoopPositions::kBits) {
            const int b = frame.nextBit++;
            const BYTE value = BYTE(1 << b);
            if (!(allowed & value))
                continue;
            const BYTE left = BYTE(frame.uncovered & ~value);
            if (hopeless[depth + 1] & (1 << left))
                continue;
            positions[depth] = value;
            stack.push_back({left, 0});
            descended = true;
            break;
        }
        if (!descended) {
            hopeless[depth] |= BYTE(1 << frame.uncovered);
            stack.pop_back();
        }
    }
    return FALSE;
}
