/*
 * Keeps the small areas, each bounded by two side chains, and finds which area, side and index a
 * point lies at. Searches by index go through FindPoint, which walks a chain at first and later
 * makes a sorted look-up; the methods that change a side drop that side's look-up, walk count and
 * scan trail with it. A search that finds nothing gives the count searched, not -1. CPutOrder
 * links the areas into a tree through SetParentAndChildren and then asks where the needle stands
 * on their sides.
 */
#include "stitch/divider/internal/SmallAreaTbl.h"

#include "stitch/divider/internal/DivideLineTbl.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<CPolylineBufF> NewChain(const std::vector<CFPoint>& points) {
    auto chain = std::make_unique<CPolylineBufF>();
    const int n = int(points.size());
    if (n == 0)
        return chain;
    // Rounded up to a multiple of 50, so 51 points get room for 100; ReplaceBetween uses the spare
    // room to insert in place.
    const int capacity = (n + 49) / 50 * 50;
    chain->m_pBuf = std::make_unique<CFPoint[]>(size_t(capacity));
    std::copy(points.begin(), points.end(), chain->m_pBuf.get());
    chain->m_nCount = n;
    chain->m_nMax = capacity;
    return chain;
}

CChainPoints::CChainPoints(const CPolylineBufF& chain) {
    m_ByX.reserve(size_t(chain.m_nCount));
    for (int i = 0; i < chain.m_nCount; ++i)
        m_ByX.emplace_back(chain.m_pBuf[size_t(i)].x, i);
    // Sorted by x and then by index; the binary search in Find relies on the x order.
    std::sort(m_ByX.begin(), m_ByX.end());
}

// Gives the lowest index whose point equals p, as a walk from the front would, or the chain's
// count if there is none.
int CChainPoints::Find(const CPolylineBufF& chain, const CFPoint& p) const {
    // Equal x is a range of x (CEMath::equal, in double): from the first x that p.x does not
    // exceed by the tolerance to the first that exceeds p.x by it.
    const double px = p.x, tol = kPointTolerance;
    const auto from = std::partition_point(m_ByX.begin(), m_ByX.end(), [&](const std::pair<float, int>& e) {
        return !(px - double(e.first) < tol);
    });
    int best = chain.m_nCount;
    // The range runs in x order, not chain order, so it is scanned to its end to get the lowest
    // index.
    for (auto it = from; it != m_ByX.end() && double(it->first) - px < tol; ++it)
        if (it->second < best && chain.m_pBuf[size_t(it->second)] == p)
            best = it->second;
    return best;
}

namespace {

// Chains shorter than this are searched point by point: a look-up would cost more to make.
constexpr int kLookupFrom = 32;
// A longer chain is walked this many times before its look-up is made: sorting its points costs
// as much as a dozen walks, and most chains are asked only for their ends.
constexpr int kWalksBeforeLookup = 8;

// A NaN has no place in the sort order, so a chain holding one must not get a look-up.
bool AllFinite(const CPolylineBufF& chain) {
    for (int i = 0; i < chain.m_nCount; ++i)
        if (!std::isfinite(chain.m_pBuf[size_t(i)].x) || !std::isfinite(chain.m_pBuf[size_t(i)].y))
            return false;
    return true;
}

} // namespace

// Const, yet it updates the side's walk count and look-up. For a chain of 40 finite points, the
// first eight calls walk it and the ninth builds the look-up.
int CSmallAreaTbl::FindPoint(int i, int bSide1, const CFPoint& p) const {
    const CSmallArea& area = At(i);
    const CPolylineBufF& side = bSide1 ? *area.m_pSide1 : *area.m_pSide2;
    std::unique_ptr<CChainPoints>& points = area.m_Points[bSide1 ? 1 : 0];
    // A point that is no number is never equal to one, which the look-up's order cannot take.
    if (side.m_nCount < kLookupFrom || !std::isfinite(p.x) || !std::isfinite(p.y))
        return side.FindPoint(p);
    if (!points) {
        int& walks = area.m_nWalks[bSide1 ? 1 : 0];
        if (walks < kWalksBeforeLookup) {
            ++walks;
            return side.FindPoint(p);
        }
        if (!AllFinite(side))
            return side.FindPoint(p);
        points = std::make_unique<CChainPoints>(side);
    }
    return points->Find(side, p);
}

const CSmallArea& CSmallAreaTbl::At(int i) const {
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return *m_Areas[size_t(i)];
}

// Takes over both chains and returns the new area's index. Areas are held by pointer, so growing
// the table does not move them.
int CSmallAreaTbl::AddArea(std::unique_ptr<CPolylineBufF> side1, std::unique_ptr<CPolylineBufF> side2) {
    auto area = std::make_unique<CSmallArea>();
    area->m_pSide1 = std::move(side1);
    area->m_pSide2 = std::move(side2);
    m_Areas.push_back(std::move(area));
    return GetSize() - 1;
}

void CSmallAreaTbl::SetSides(int i, std::unique_ptr<CPolylineBufF> side1,
                             std::unique_ptr<CPolylineBufF> side2) {
    CSmallArea& area = At(i);
    area.m_pSide1 = std::move(side1);
    area.m_pSide2 = std::move(side2);
    // The look-up stores indices into the old chain, which would be wrong for the new one.
    for (int k = 0; k < 2; ++k) {
        area.m_ScanTrail[k].clear();
        area.m_Points[k].reset();
        area.m_nWalks[k] = 0;
    }
}

void CSmallAreaTbl::SetSide(int i, int bSide1, std::unique_ptr<CPolylineBufF> side) {
    CSmallArea& area = At(i);
    (bSide1 ? area.m_pSide1 : area.m_pSide2) = std::move(side);
    area.m_ScanTrail[bSide1 ? 1 : 0].clear();
    area.m_Points[bSide1 ? 1 : 0].reset();
    area.m_nWalks[bSide1 ? 1 : 0] = 0;
}

// Puts p in place of the points strictly between from and to, which both stay. With to equal to
// from + 1 it is a pure insertion; with to equal to the count, p becomes the last point.
void CSmallAreaTbl::ReplaceBetween(int i, int bSide1, int from, int to, const CFPoint& p) {
    CSmallArea& area = At(i);
    std::unique_ptr<CPolylineBufF>& side = bSide1 ? area.m_pSide1 : area.m_pSide2;
    CPolylineBufF& chain = *side;
    const int n = chain.m_nCount;
    if (from < 0 || to <= from || to > n)
        AfxThrowInvalidArgException();
    // With 10 points, from 2 and to 6, points 3 to 5 go and p comes in: 10 - 3 + 1 = 8.
    const int count = n - (to - from - 1) + 1;
    CFPoint* b = chain.m_pBuf.get();
    if (count <= chain.m_nMax) {
        // The tail moves to just after p; the points beyond the count are never read.
        if (from + 2 < to)
            std::copy(b + to, b + n, b + from + 2);
        else if (from + 2 > to)
            std::copy_backward(b + to, b + n, b + n + 1);
        // Written after the tail has moved: on an insertion this slot held the tail's first point.
        b[from + 1] = p;
        chain.m_nCount = count;
    } else {
        // Reached when an insertion meets a full buffer. The points are copied out first, because
        // assigning side frees the old chain and leaves references to it dangling.
        std::vector<CFPoint> points(b, b + from + 1);
        points.push_back(p);
        points.insert(points.end(), b + to, b + n);
        side = NewChain(points);
    }
    area.m_ScanTrail[bSide1 ? 1 : 0].clear();
    area.m_Points[bSide1 ? 1 : 0].reset();
    area.m_nWalks[bSide1 ? 1 : 0] = 0;
}

void CSmallAreaTbl::AddDoneFlags(int i, int bits) {
    CSmallArea& area = At(i);
    // Bits accumulate; passing 0 clears them all.
    area.m_nDoneFlags = bits ? area.m_nDoneFlags | bits : 0;
}

bool CSmallAreaTbl::MayHold(int i, const CFPoint& p) const {
    const CSmallArea& area = At(i);
    // Starts as an inverted range, so an area with two empty sides is rejected. With ends at x 10
    // and 30, p.x = 5 gives least = 6 and fails, while p.x = 20 gives 10 to 30 and passes.
    float least = p.x + 1, greatest = p.x - 1;
    // The sides run from one end of the area's x range to the other.
    for (const CPolylineBufF* side : {area.m_pSide1.get(), area.m_pSide2.get()}) {
        if (side->m_nCount == 0)
            continue;
        for (const float x : {side->m_pBuf[0].x, side->m_pBuf[size_t(side->m_nCount - 1)].x}) {
            least = std::min(least, x);
            greatest = std::max(greatest, x);
        }
    }
    return p.x > least - kPointTolerance && p.x < greatest + kPointTolerance;
}

int CSmallAreaTbl::FindAreaOfPoint(const CFPoint& p) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CSmallArea& area = *m_Areas[size_t(i)];
        // Placed areas are skipped, so the answer depends on the marks. Of several areas sharing
        // the point, the lowest index wins.
        if (!area.m_bPlaced && MayHold(i, p) && (area.m_pSide1->HasPoint(p) || area.m_pSide2->HasPoint(p)))
            return i;
    }
    return GetSize();
}

// Side 1 wins when both sides hold p. The both flag is set only if side 2 has p at the same index,
// not merely somewhere.
int CSmallAreaTbl::FindPointOnSides(int i, const CFPoint& p, int* pIndex, int* pbOnSide1,
                                    int* pbOnBoth) const {
    const CSmallArea& area = At(i);
    const CPolylineBufF& side1 = *area.m_pSide1;
    const CPolylineBufF& side2 = *area.m_pSide2;
    const int k1 = FindPoint(i, 1, p);
    if (k1 < side1.m_nCount) {
        *pIndex = k1;
        *pbOnSide1 = 1;
        *pbOnBoth = k1 < side2.m_nCount && side2.m_pBuf[size_t(k1)] == p;
        return 1;
    }
    *pIndex = FindPoint(i, 0, p);
    *pbOnSide1 = 0;
    *pbOnBoth = 0;
    return *pIndex < side2.m_nCount;
}

// Unlike FindPointOnSides, prefers the side with the lower index, and side 1 on a tie: p at 7 on
// side 1 and 0 on side 2 gives side 2, index 0.
int CSmallAreaTbl::FindPointLowIndex(int i, const CFPoint& p, int* pIndex, int* pbOnSide1) const {
    const CSmallArea& area = At(i);
    const int k1 = FindPoint(i, 1, p);
    const int k2 = FindPoint(i, 0, p);
    const bool on1 = k1 < area.m_pSide1->m_nCount, on2 = k2 < area.m_pSide2->m_nCount;
    if (on1 && on2) {
        *pbOnSide1 = k1 <= k2;
        *pIndex = k1 <= k2 ? k1 : k2;
    } else {
        *pbOnSide1 = on1;
        *pIndex = on1 ? k1 : k2;
    }
    return on1 || on2;
}

void CSmallAreaTbl::SetParentAndChildren(int i, int parent, const CDivideLineTbl& lines,
                                         const std::vector<int>& linesOfArea) {
    CSmallArea& area = At(i);
    area.m_nParent = parent;
    for (const int k : linesOfArea) {
        int a1 = -1, a2 = -1;
        lines.GetAreas(k, &a1, &a2);
        const int other = a1 == i ? a2 : a2 == i ? a1 : -1;
        // Children are appended without clearing or checking for repeats, so a second call for an
        // area, or two lines to the same neighbour, lists it twice. BuildTree skips children
        // already placed.
        if (other >= 0 && other != parent && other != i)
            area.m_Children.push_back(other);
    }
}

int CSmallAreaTbl::GetChild(int i, int k) const {
    const CSmallArea& area = At(i);
    if (k < 0 || k >= int(area.m_Children.size()))
        AfxThrowInvalidArgException();
    return area.m_Children[size_t(k)];
}
