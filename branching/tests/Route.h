// Reading a routed path the way the machine sews it: where each segment starts and ends, where
// the needle would jump, and what the satin blocks cover.
#pragma once

#include "branching/FKSew.h"

#include <cmath>
#include <string>
#include <vector>

namespace route {

inline double Distance(const CFKFPoint& a, const CFKFPoint& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// The first and last needle points: a run's ends, a block's entry rail on its first rung and its
// exit rail on its last.
inline CFKFPoint Start(const CFKSewSeg& s) {
    if (s.GetKind() == FKSEG_COLUMN)
        return s.m_Points[s.GetEntryRail() == 0 ? 0 : 1];
    return s.m_Points[0];
}
inline CFKFPoint End(const CFKSewSeg& s) {
    const INT_PTR n = s.m_Points.GetSize();
    if (s.GetKind() == FKSEG_COLUMN)
        return s.m_Points[s.GetExitRail() == 2 ? n - 2 : n - 1];
    return s.m_Points[n - 1];
}

// Indexes i where segment i + 1 does not start where segment i ends.
inline std::vector<int> Jumps(const CFKSew& sew, double tolerance = 0.01) {
    std::vector<int> jumps;
    for (INT_PTR i = 0; i + 1 < sew.GetSize(); ++i)
        if (Distance(End(*sew[i]), Start(*sew[i + 1])) > tolerance)
            jumps.push_back(int(i));
    return jumps;
}

// Twice the signed area of the triangle (a, b, p): which side of a->b p lies on.
inline double Side(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoint& p) {
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(p.x) - a.x) * (double(b.y) - a.y);
}

// p inside the convex-or-not quad (a, b, c, d), by the crossing rule, edges included with a margin.
inline bool InQuad(const CFKFPoint& p, const CFKFPoint q[4], double margin) {
    bool inside = false;
    for (int i = 0; i < 4; ++i) {
        const CFKFPoint& a = q[i];
        const CFKFPoint& b = q[(i + 1) % 4];
        const double len = Distance(a, b);
        if (len > 0) {
            const double t =
                ((double(p.x) - a.x) * (double(b.x) - a.x) + (double(p.y) - a.y) * (double(b.y) - a.y)) /
                (len * len);
            if (t >= 0 && t <= 1 && std::fabs(Side(a, b, p)) / len <= margin)
                return true;
        }
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < (double(b.x) - a.x) * (double(p.y) - a.y) / (double(b.y) - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// How many of the blocks (column segments, underlay or not as asked) cover p.
inline int BlocksCovering(const CFKSew& sew, const CFKFPoint& p, bool underlay, double margin = 0.05) {
    int count = 0;
    for (const CFKSewSeg* s : sew) {
        if (s->GetKind() != FKSEG_COLUMN || bool(s->IsUnderlay()) != underlay)
            continue;
        for (INT_PTR i = 0; i + 3 < s->m_Points.GetSize(); i += 2) {
            const CFKFPoint q[4] = {s->m_Points[i], s->m_Points[i + 2], s->m_Points[i + 3],
                                    s->m_Points[i + 1]};
            if (InQuad(p, q, margin)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

inline int CountBlocks(const CFKSew& sew, bool underlay) {
    int count = 0;
    for (const CFKSewSeg* s : sew)
        if (s->GetKind() == FKSEG_COLUMN && bool(s->IsUnderlay()) == underlay)
            ++count;
    return count;
}

} // namespace route
