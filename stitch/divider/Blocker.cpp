#include "stitch/divider/internal/Blocker.h"
#include "stitch/model/internal/PointMath.h"

#include "stitch/model/SewFig.h"
#include "stitch/divider/internal/SmallAreaTbl.h"

#include "geometry/Points.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float blockTolerance = 0.01f;

bool SameX(const CFPoint& a, const CFPoint& b) {
    return CEMath::equal(a.x, b.x, blockTolerance);
}

// The y of the chain's segment from prev to next at x; on a vertical segment, which has no single
// y there, that of its far end.
float YAt(const CFPoint& prev, const CFPoint& next, float x) {
    float y = next.y;
    CFLine(prev, next).GetYAxesValue(x, &y, 0);
    return y;
}

// Filled at once: a list grown point by point checks its sharing at every point.
CPoints Rounded(const std::vector<CFPoint>& points) {
    std::vector<CPoint> rounded;
    rounded.reserve(points.size());
    for (const CFPoint& p : points)
        rounded.push_back(Round(p));
    CPoints out;
    out.SetPoints(rounded.data(), int(rounded.size()));
    return out;
}

} // namespace

void CBlocker::MakeBlocks() {
    for (int a = 0; a < m_pAreaTbl->GetSize(); ++a) {
        // Read in place, from left to right: the chains are replaced by the rails only at the end.
        const CPolylineBufF &side1 = m_pAreaTbl->GetSide1(a), &side2 = m_pAreaTbl->GetSide2(a);
        const int n1 = side1.m_nCount, n2 = side2.m_nCount;
        if (n1 == 0 || n2 == 0)
            continue;
        const auto at = [](const CPolylineBufF& s, int i) { return s.m_pBuf[size_t(i)]; };
        const bool reversed = at(side1, n1 - 1).x < at(side1, 0).x || at(side2, n2 - 1).x < at(side2, 0).x;
        const auto point = [&](const CPolylineBufF& s, int i) {
            return at(s, reversed ? s.m_nCount - 1 - i : i);
        };
        std::vector<CFPoint> rail1, rail2;
        // Every rung moves at least one cursor on.
        rail1.reserve(size_t(n1) + size_t(n2));
        rail2.reserve(size_t(n1) + size_t(n2));
        CFPoint prev1 = point(side1, 0), prev2 = point(side2, 0);
        for (int i1 = 0, i2 = 0; i1 < n1 || i2 < n2;) {
            // A cursor past its chain's end holds the chain's last point.
            const CFPoint c1 = point(side1, std::min(i1, n1 - 1)), c2 = point(side2, std::min(i2, n2 - 1));
            CFPoint r1 = c1, r2 = c2;
            bool advance1 = true, advance2 = true;
            if (c2.x < c1.x) {
                r1 = CFPoint(c2.x, YAt(prev1, c1, c2.x));
                advance1 = false;
            } else if (c1.x < c2.x) {
                r2 = CFPoint(c1.x, YAt(prev2, c2, c1.x));
                advance2 = false;
            }
            // Chains that do not end at one point must not hold the walk on a finished chain.
            if (advance1 && !advance2 && i1 >= n1)
                advance2 = true;
            if (advance2 && !advance1 && i2 >= n2)
                advance1 = true;
            rail1.push_back(r1);
            rail2.push_back(r2);
            // After a rung at a shared x both chains go on from that rung's points.
            if (advance1) {
                prev1 = c1;
                ++i1;
            }
            if (advance2) {
                prev2 = c2;
                ++i2;
            }
        }
        m_pAreaTbl->SetSides(a, NewChain(rail1), NewChain(rail2));
    }
}

void CBlocker::AddBlockIfAny(CSewFig* fig, int area, int fromRung, int toRung, int entryRail, int exitRail) {
    if (fromRung == toRung && entryRail == exitRail)
        return;
    AddBlock(fig, area, fromRung, toRung, entryRail, entryRail == exitRail ? SewFigBlock11 : SewFigBlock12);
}

void CBlocker::AddBlock(CSewFig* fig, int area, int fromRung, int toRung, int entryRail, int kind) {
    const CPolylineBufF& a = m_pAreaTbl->GetSide(area, entryRail);
    const CPolylineBufF& b = m_pAreaTbl->GetSide(area, !entryRail);
    const int rungs = std::min(a.m_nCount, b.m_nCount);
    if (fromRung < 0 || toRung < 0 || fromRung >= rungs || toRung >= rungs)
        return;
    std::vector<CFPoint> list;
    const int step = fromRung <= toRung ? 1 : -1;
    list.reserve(2 * size_t(std::abs(toRung - fromRung) + 1));
    for (int r = fromRung;; r += step) {
        list.push_back(a.m_pBuf[size_t(r)]);
        list.push_back(b.m_pBuf[size_t(r)]);
        if (r == toRung)
            break;
    }
    if (m_pCurrent)
        *m_pCurrent = kind == SewFigBlock11 ? a.m_pBuf[size_t(toRung)] : b.m_pBuf[size_t(toRung)];

    // A first or last rung on the same vertical as the next one is an edge of the area: the
    // needle runs along it instead of sewing a row there.
    const auto vertical = [](const CFPoint* p) {
        return SameX(p[0], p[1]) && SameX(p[1], p[2]) && SameX(p[2], p[3]);
    };
    std::vector<CFPoint> entryRun, exitRun;
    if (list.size() >= 6 && vertical(list.data())) {
        const CFPoint p0 = list[0], p2 = list[2], p3 = list[3];
        list.erase(list.begin(), list.begin() + 2);
        if (p0 != p2) {
            const bool toNear = std::fabs(p0.y - p2.y) < std::fabs(p0.y - p3.y);
            entryRun = {p0, toNear ? p2 : p3};
            if (!toNear)
                kind = kind == SewFigBlock11 ? SewFigBlock21 : SewFigBlock22;
        }
    }
    if (list.size() >= 6 && vertical(list.data() + list.size() - 4)) {
        const size_t n = list.size();
        const CFPoint q0 = list[n - 4], q1 = list[n - 3], q2 = list[n - 2], q3 = list[n - 1];
        list.resize(n - 2);
        if (q1 != q3 && (kind == SewFigBlock12 || kind == SewFigBlock22))
            exitRun = {q1, q3};
        else if (q0 != q2 && (kind == SewFigBlock11 || kind == SewFigBlock21))
            exitRun = {q0, q2};
    }
    if (!entryRun.empty())
        fig->Add(CSewFigSeg(SewFigRun, Rounded(entryRun), 103));
    fig->Add(CSewFigSeg(SewFigSegType(kind), Rounded(list), 103));
    if (!exitRun.empty())
        fig->Add(CSewFigSeg(SewFigRun, Rounded(exitRun), 103));
}
