/*
 * Joins an outline and its holes into one continuous outline by tying each hole to whatever lies
 * straight below it. The constructor sets the walking directions, Make records one bridge per hole
 * in a table, and Compose walks the contours, crossing a bridge once on the way to its hole and
 * once on the way back. The steps share the table's used marks and the holes' point buffers, which
 * are reordered in place through the pointers passed in. Larger y is lower throughout, and contour
 * -1 is the outer outline.
 */
#include "editor/model/objects/path/MkDntOl.h"

#include "editor/model/services/DesignServices.h"

#include "geometry/Geocmn.h"

#include <cmath>
#include <new>
#include <type_traits>

namespace {

constexpr UINT kOutOfMemoryMessage = 8850;

// Chooses between crossings held in tenths with exact comparison, for CPoint, and float crossings
// compared with a tolerance of 0.001.
template <class TPoint> constexpr bool kIntegral = std::is_same_v<TPoint, CPoint>;

} // namespace

// ---- CDntLTbl

template <class TPoint, class TLine> int CDntLTbl<TPoint, TLine>::FindUntaken(int target, const TPoint& s) const {
    for (int i = 0; i < GetSize(); ++i) {
        const Bridge& b = GetAt(i);
        if (!b.m_bUsed && b.m_nTarget == target && b.m_ptTargetSegStart == s)
            return i;
    }
    // As a result -1 means that no bridge is left here; as a target it means the outer outline.
    return -1;
}

// Several bridges may end on one segment, and the walk must meet them in order from its start s.
// With s.x = 0 and ends at x = 30, 10 and 20, successive calls take 10, 20, 30. The scan starts
// behind the candidate because FindUntaken returned the first match. The chosen bridge is marked
// used at once, so it cannot be taken twice.
template <class TPoint, class TLine>
int CDntLTbl<TPoint, TLine>::ChooseNearestOnSegment(int candidate, const TPoint& s) {
    const int target = GetAt(candidate).m_nTarget;
    int best = candidate;
    double bestDist = std::fabs(double(GetAt(candidate).m_Line.m_ptEnd.x) - double(s.x));
    for (int i = candidate + 1; i < GetSize(); ++i) {
        const Bridge& b = GetAt(i);
        if (b.m_bUsed || b.m_nTarget != target || !(b.m_ptTargetSegStart == s))
            continue;
        const double dist = std::fabs(double(b.m_Line.m_ptEnd.x) - double(s.x));
        if (dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    SetUsed(best);
    return best;
}

// ---- CMkDntOl

template <class TPoint, class TCoord, class TRect, class TLine>
CMkDntOl<TPoint, TCoord, TRect, TLine>::CMkDntOl(const Polyline& outer, const std::vector<Polyline*>& holes,
                                                 int entryIndex, int exitIndex, BOOL lowestPointMode,
                                                 IDesignApplication* application)
    : m_Outer(outer), m_Holes(holes), m_nEntry(entryIndex), m_nExit(exitIndex),
      m_bLowestPoint(lowestPointMode), m_pApplication(application) {
    // The outer outline and the holes must run in opposite directions, and this must be settled
    // before any bridge is made, since a bridge remembers the start point of the segment it hits.
    // Reversing also mirrors the entry and exit: of 5 points, index 1 becomes 3.
    const int n = m_Outer.m_nCount;
    if (n > 0 && CGeocmn::ChkPolyRot(m_Outer.m_pBuf.get(), UINT(n)) != 1) {
        CGeocmn::ReversePoints(m_Outer.m_pBuf.get(), UINT(n));
        m_nEntry = n - 1 - m_nEntry;
        m_nExit = n - 1 - m_nExit;
    }
    for (Polyline* hole : m_Holes)
        if (hole && hole->m_nCount > 0 && CGeocmn::ChkPolyRot(hole->m_pBuf.get(), UINT(hole->m_nCount)) != 0)
            CGeocmn::ReversePoints(hole->m_pBuf.get(), UINT(hole->m_nCount));
}

// Fails on a null or empty hole, and the entry and exit results are written only on success. The
// points are added to out without emptying it first, so after a failure it may hold part of a
// walk.
template <class TPoint, class TCoord, class TRect, class TLine>
BOOL CMkDntOl<TPoint, TCoord, TRect, TLine>::Make(Polyline* out, int* newEntryIndex, int* newExitIndex) {
    std::vector<TRect> rects;
    try {
        rects.resize(m_Holes.size());
    } catch (const std::bad_alloc&) {
        if (m_pApplication)
            m_pApplication->ShowMessage(kOutOfMemoryMessage);
        return FALSE;
    }
    for (size_t i = 0; i < m_Holes.size(); ++i) {
        if (!m_Holes[i] || m_Holes[i]->m_nCount == 0)
            return FALSE;
        m_Holes[i]->GetBoundRect(&rects[i]);
    }
    Table table;
    // Bridges are added in hole order because Compose reads entry i of the table as the bridge of
    // hole i.
    for (int i = 0; i < int(m_Holes.size()); ++i)
        if (!MakeBridge(i, rects, table))
            return FALSE;
    if (!Compose(out, table))
        return FALSE;
    // A bridge the walk never took leaves its hole out of the outline, which would then be sewn
    // over: the join has failed.
    for (int i = 0; i < table.GetSize(); ++i)
        if (!table.GetAt(i).m_bUsed)
            return FALSE;
    if (newEntryIndex)
        *newEntryIndex = m_nNewEntry;
    if (newExitIndex)
        *newExitIndex = m_nNewExit;
    return TRUE;
}

template <class TPoint, class TCoord, class TRect, class TLine>
BOOL CMkDntOl<TPoint, TCoord, TRect, TLine>::MakeBridge(int hole, const std::vector<TRect>& rects, Table& table) {
    const Polyline& h = *m_Holes[size_t(hole)];
    const TPoint* P = h.m_pBuf.get();
    int k = 0;
    for (int j = 1; j < h.m_nCount; ++j) {
        // In lowest-point mode the largest y wins; otherwise the largest x, with the lower point
        // chosen among equals.
        if (m_bLowestPoint ? P[j].y > P[k].y : P[j].x > P[k].x || (P[j].x == P[k].x && P[j].y > P[k].y))
            k = j;
    }
    // The hole must start at its bridge point, as the walk enters it at index 0. The bounding
    // boxes stay valid because only the order of the points changes.
    RestartAt(hole, k);
    const TPoint p = m_Holes[size_t(hole)]->m_pBuf[0];

    // The nearest crossing below p on the outer outline. The integer outline finds it in tenths
    // of a unit, so that a crossing less than a unit below still counts.
    const std::vector<Crossing> below = CrossingsBelow(p);
    int nearest = -1;
    if constexpr (kIntegral<TPoint>) {
        LONGLONG bestD = 0;
        for (size_t c = 0; c < below.size(); ++c) {
            const LONGLONG d = LONGLONG(below[c].m_ptCross.y) - 10LL * p.y;
            if (d >= 1 && (nearest < 0 || d < bestD)) {
                nearest = int(c);
                bestD = d;
            }
        }
    } else {
        double bestD = 0;
        for (size_t c = 0; c < below.size(); ++c) {
            const double d = double(below[c].m_ptCross.y) - double(p.y);
            // Only a crossing at least 0.001 nearer replaces the one found, so rounding noise does
            // not switch segments.
            if (d >= 0 && (nearest < 0 || bestD - d >= 0.001)) {
                nearest = int(c);
                bestD = d;
            }
        }
    }
    // A hole with nothing below it lies outside the outer outline: no bridge can be made.
    if (nearest < 0)
        return FALSE;
    Crossing q = below[size_t(nearest)];
    // Back to whole units, dropping the fraction: with p.y = 100, a crossing at 100.4 is held as
    // 1004, passes with d = 4 and becomes 100.
    if constexpr (kIntegral<TPoint>)
        q.m_ptCross.y /= 10;

    struct Candidate {
        int target;
        Crossing at;
    };
    std::vector<Candidate> candidates{{-1, q}};
    const TLine line(p, q.m_ptCross);
    for (int j = 0; j < int(m_Holes.size()); ++j) {
        const TRect& r = rects[size_t(j)];
        // Only a hole whose box spans p.x and reaches down to p.y can lie in the way.
        if (j == hole || !(r.left <= p.x && p.x <= r.right && p.y <= r.bottom))
            continue;
        const std::vector<Crossing> hits = CrossingsOfBridge(line, j);
        if (hits.empty())
            continue;
        size_t best = 0;
        double bestDist = std::fabs(double(p.y) - double(hits[0].m_ptCross.y));
        for (size_t c = 1; c < hits.size(); ++c) {
            const double dist = std::fabs(double(p.y) - double(hits[c].m_ptCross.y));
            if (kIntegral<TPoint> ? dist < bestDist : bestDist - dist > 0.001) {
                best = c;
                bestDist = dist;
            }
        }
        candidates.push_back({j, hits[best]});
    }

    // The nearest obstacle becomes the target, so a bridge never runs through another hole. With
    // p.y = 50, the outline at 200 and a hole hit at 120, the distances are 150 and 70, and the
    // hole wins. On a tie the earlier candidate stays, the outer outline first.
    size_t winner = 0;
    for (size_t c = 1; c < candidates.size(); ++c)
        if (double(candidates[c].at.m_ptCross.y) - double(p.y) <
            double(candidates[winner].at.m_ptCross.y) - double(p.y))
            winner = c;
    Bridge bridge;
    bridge.m_Line = TLine(p, candidates[winner].at.m_ptCross);
    bridge.m_nHole = hole;
    bridge.m_nTarget = candidates[winner].target;
    // The segment is remembered by its start point, not its index, because the target hole may
    // still be restarted and renumbered.
    bridge.m_ptTargetSegStart = candidates[winner].at.m_ptSegStart;
    table.Add(bridge);
    return TRUE;
}

// Turns the hole so that point k comes first. In lowest-point mode the count is kept: A B C A with
// k = 2 becomes C A A B, no longer closed and with a doubled point. Otherwise it is closed again
// as C A A B C.
template <class TPoint, class TCoord, class TRect, class TLine>
void CMkDntOl<TPoint, TCoord, TRect, TLine>::RestartAt(int hole, int k) {
    Polyline& h = *m_Holes[size_t(hole)];
    const int n = h.m_nCount;
    if (k <= 0 || k >= n) {
        if (!m_bLowestPoint && n > 0 && !(h.m_pBuf[0] == h.m_pBuf[size_t(n - 1)]))
            h.AddPoint(TPoint(h.m_pBuf[0]));
        return;
    }
    std::vector<TPoint> turned;
    turned.reserve(size_t(n) + 1);
    for (int i = k; i < n; ++i)
        turned.push_back(h.m_pBuf[size_t(i)]);
    for (int i = 0; i < k; ++i)
        turned.push_back(h.m_pBuf[size_t(i)]);
    if (m_bLowestPoint) {
        std::copy(turned.begin(), turned.end(), h.m_pBuf.get());
        return;
    }
    // Closed again at its new start.
    if (!(turned.front() == turned.back()))
        turned.push_back(turned.front());
    h.RemoveAll();
    for (const TPoint& p : turned)
        h.AddPoint(p);
}

// Returns crossings above p as well; MakeBridge discards those by their distance. Segment ends
// count, so a vertex straight below p can be found twice, once for each segment.
template <class TPoint, class TCoord, class TRect, class TLine>
std::vector<CNrtP<TPoint>> CMkDntOl<TPoint, TCoord, TRect, TLine>::CrossingsBelow(const TPoint& p) const {
    std::vector<Crossing> found;
    const TPoint* P = m_Outer.m_pBuf.get();
    for (int j = 0; j + 1 < m_Outer.m_nCount; ++j) {
        const TPoint& a = P[j];
        const TPoint& b = P[j + 1];
        if (a.x == b.x || p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x) || a == p || b == p)
            continue;
        Crossing c;
        c.m_ptSegStart = a;
        c.m_nSegIndex = j;
        if constexpr (kIntegral<TPoint>) {
            float y10 = 0;
            if (!TLine(a, b).GetYAxesValue(float(p.x), &y10, 1))
                continue;
            c.m_ptCross = CPoint(p.x, CEMath::round(y10));
        } else {
            float y = 0;
            if (!TLine(a, b).GetYAxesValue(p.x, &y, 0))
                continue;
            c.m_ptCross = CFPoint(p.x, y);
        }
        found.push_back(c);
    }
    return found;
}

template <class TPoint, class TCoord, class TRect, class TLine>
std::vector<CNrtP<TPoint>> CMkDntOl<TPoint, TCoord, TRect, TLine>::CrossingsOfBridge(const TLine& bridge,
                                                                                     int hole) const {
    std::vector<Crossing> found;
    const Polyline& h = *m_Holes[size_t(hole)];
    const int n = h.m_nCount;
    if (n < 2)
        return found;
    const TPoint* Q = h.m_pBuf.get();
    const bool closed = Q[0] == Q[n - 1];
    auto test = [&](const TPoint& a, const TPoint& b, int index) {
        TPoint c;
        if (!TLine(a, b).isCrossTwoLines(bridge, &c))
            return;
        // On a closed hole its first point is counted once, at the closing segment's end.
        if (closed && c == a && c == Q[0])
            return;
        Crossing x;
        x.m_ptCross = c;
        x.m_ptSegStart = a;
        x.m_nSegIndex = index;
        found.push_back(x);
    };
    for (int i = 1; i < n; ++i)
        test(Q[i - 1], Q[i], i - 1);
    // A hole already restarted at its lowest point is no longer closed; its closing segment is
    // still part of it, and a bridge must not pass through there.
    if (!closed)
        test(Q[n - 1], Q[0], n - 1);
    return found;
}

// With one hole H bridged from outer segment P1-P2 at E, the result runs P0 P1 E, round H from its
// start and back to it, then E P2 and on.
template <class TPoint, class TCoord, class TRect, class TLine>
BOOL CMkDntOl<TPoint, TCoord, TRect, TLine>::Compose(Polyline* out, Table& table) {
    const int holes = int(m_Holes.size());
    // One slot per contour, shifted by one for the outer outline. 0 means not yet entered, k + 1
    // means left after point k, and n + 1 means finished.
    std::vector<int> resume(size_t(holes) + 1, 0);
    auto contour = [&](int c) -> const Polyline& { return c < 0 ? m_Outer : *m_Holes[size_t(c)]; };
    auto append = [&](const TPoint& p) { return out->AddPoint(TPoint(p)) != 0; };
    // Every step takes a bridge or finishes a contour, so the walk ends; the bound only guards
    // against a table that points round in a circle.
    long budget = 4L * (holes + 1) + 4;
    for (int c = -1; c < holes; ++c)
        budget += contour(c).m_nCount;

    int cur = -1;
    while (budget-- > 0) {
        const Polyline& P = contour(cur);
        int& r = resume[size_t(cur + 1)];
        const int n = P.m_nCount;
        auto enter = [&](int candidate, const TPoint& s) {
            const Bridge& b = table.GetAt(table.ChooseNearestOnSegment(candidate, s));
            cur = b.m_nHole;
            return append(b.m_Line.m_ptEnd);
        };

        // Back over a bridge: further bridges on the segment left are taken first.
        if (r != 0 && r <= n) {
            const int b = table.FindUntaken(cur, P.m_pBuf[size_t(r - 1)]);
            if (b >= 0) {
                if (!enter(b, P.m_pBuf[size_t(r - 1)]))
                    return FALSE;
                continue;
            }
        }
        bool left = false;
        for (int k = r; k < n && !left; ++k) {
            const TPoint& pk = P.m_pBuf[size_t(k)];
            if (!append(pk))
                return FALSE;
            if (cur < 0) {
                if (k == m_nEntry)
                    m_nNewEntry = out->m_nCount - 1;
                if (k == m_nExit)
                    m_nNewExit = out->m_nCount - 1;
            }
            // A contour that is not closed ends with the segment back to its first point.
            const TPoint& next = P.m_pBuf[size_t(k + 1 < n ? k + 1 : 0)];
            // A doubled point has no segment of its own, so bridges wait for its last copy. This
            // also skips the repeated end of a closed contour.
            if (next == pk)
                continue;
            const int b = table.FindUntaken(cur, pk);
            if (b >= 0) {
                // Stored before enter changes cur; r still refers to the contour being left.
                r = k + 1;
                if (!enter(b, pk))
                    return FALSE;
                left = true;
            }
        }
        if (left)
            continue;
        r = n + 1;
        if (cur < 0)
            return TRUE;
        // Round the hole: back over its own bridge to where the walk came from.
        const Bridge& own = table.GetAt(cur);
        if (!append(own.m_Line.m_ptStart) || !append(own.m_Line.m_ptEnd))
            return FALSE;
        cur = own.m_nTarget;
    }
    return FALSE;
}

// The template bodies are defined here, so other source files can link only against these two sets
// of types.
template class CDntLTbl<CPoint, CLLine>;
template class CDntLTbl<CFPoint, CFLine>;
template class CMkDntOl<CPoint, int, CRect, CLLine>;
template class CMkDntOl<CFPoint, float, CFRect, CFLine>;
