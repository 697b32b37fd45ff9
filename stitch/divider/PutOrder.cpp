#include "stitch/divider/internal/PutOrder.h"
#include "stitch/model/internal/PointMath.h"

#include "stitch/divider/internal/AreaRunner.h"
#include "stitch/divider/internal/Blocker.h"
#include "stitch/divider/internal/DivideLineTbl.h"
#include "stitch/divider/internal/SmallAreaTbl.h"
#include "stitch/model/SewFig.h"

#include "geometry/Points.h"

#include <algorithm>
#include <cmath>

namespace {

// Divide lines this close to the exit point's x belong to the first sweep.
constexpr double sweepTolerance = 0.001;

} // namespace

struct CPutOrder::Search {
    CSewFig* fig;
    CBlocker blocker;
    CAreaRunner runner;
    std::vector<char> visited;
    int endArea;
    int depth = 0;
    bool tooDeep = false;
};

// One area's visit: where the needle leaves it, the child on the way to the end point, and the
// divide lines to its children by x.
struct CPutOrder::Visit {
    int area = 0;
    CFPoint exit;
    int endChild = -1;
    std::vector<int> lines;
};

namespace {

std::uint64_t PutOrderPairKey(int a, int b) {
    return (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
}

} // namespace

struct CPutOrder::Sweep {
    bool childSewn = false;
    CFPoint previous; // the last hand-over point
};

int CPutOrder::MakeOrder(CSewFig* fig) {
    const int areas = m_pAreaTbl->GetSize();
    if (areas == 0)
        return 1;
    m_ptCurrent = m_ptStart;
    m_LinesOfArea.assign(size_t(areas), {});
    m_LineBetween.clear();
    for (int i = 0; i < m_pLineTbl->GetSize(); ++i) {
        int a1 = -1, a2 = -1;
        m_pLineTbl->GetAreas(i, &a1, &a2);
        if (a1 >= 0 && a1 < areas)
            m_LinesOfArea[size_t(a1)].push_back(i);
        if (a2 >= 0 && a2 < areas && a2 != a1)
            m_LinesOfArea[size_t(a2)].push_back(i);
        if (a1 >= 0 && a1 < areas && a2 >= 0 && a2 < areas)
            m_LineBetween.emplace(PutOrderPairKey(a1, a2), i);
    }
    int root = m_pAreaTbl->FindAreaOfPoint(m_ptStart);
    if (root >= areas)
        root = 0;
    BuildTree(root);
    // The placed marks are clear again, so the end point's area is found once for the search.
    Search s{fig, CBlocker(m_pAreaTbl, &m_ptCurrent),
             CAreaRunner(m_pAreaTbl, m_pLineTbl, m_UnderRunRouteType, &m_ptCurrent),
             std::vector<char>(size_t(areas), 0), m_pAreaTbl->FindAreaOfPoint(m_ptEnd)};
    SewArea(s, root);
    return s.tooDeep ? 0 : 1;
}

void CPutOrder::BuildTree(int root) {
    // Depth first without recursion; each area is entered once, so an area reached again through
    // another divide line (round a hole) keeps the parent it was first entered from.
    m_pAreaTbl->SetParentAndChildren(root, -1, *m_pLineTbl, m_LinesOfArea[size_t(root)]);
    m_pAreaTbl->SetPlaced(root, 1);
    for (int area = root;;) {
        const int next = m_pAreaTbl->GetNextChild(area);
        if (next < m_pAreaTbl->GetChildCount(area)) {
            m_pAreaTbl->SetNextChild(area, next + 1);
            const int child = m_pAreaTbl->GetChild(area, next);
            if (!m_pAreaTbl->IsPlaced(child)) {
                m_pAreaTbl->SetParentAndChildren(child, area, *m_pLineTbl, m_LinesOfArea[size_t(child)]);
                m_pAreaTbl->SetPlaced(child, 1);
                area = child;
            }
        } else if (area == root) {
            break;
        } else {
            area = m_pAreaTbl->GetParent(area);
        }
    }
    for (int a = 0; a < m_pAreaTbl->GetSize(); ++a)
        m_pAreaTbl->SetPlaced(a, 0);
}

int CPutOrder::FindLineBetween(int a, int b) const {
    // A line between a and b is among a's lines whenever both are areas of the table; the first
    // of them is the one with the lowest index.
    const auto found = m_LineBetween.find(PutOrderPairKey(a, b));
    return found == m_LineBetween.end() ? -1 : found->second;
}

void CPutOrder::SortLinesByX(std::vector<int>& lines) const {
    std::stable_sort(lines.begin(), lines.end(), [&](int i, int j) {
        return m_pLineTbl->GetLine(i).m_ptStart.x < m_pLineTbl->GetLine(j).m_ptStart.x;
    });
}

int CPutOrder::GetRailEndIndex(const CPolylineBufF& rail, int bFromStart) {
    const int n = rail.m_nCount;
    if (n == 0)
        return 0;
    const auto x = [&](int i) { return rail.m_pBuf[size_t(i)].x; };
    if (bFromStart) {
        int i = 0;
        while (i + 1 < n && x(i + 1) == x(0))
            ++i;
        return i;
    }
    int i = n - 1;
    while (i > 0 && x(i - 1) == x(n - 1))
        --i;
    return i;
}

void CPutOrder::SewArea(Search& s, int area) {
    if (s.tooDeep || s.visited[size_t(area)])
        return;
    if (s.depth >= maxDepth) {
        s.tooDeep = true;
        return;
    }
    s.visited[size_t(area)] = 1;

    Visit v;
    v.area = area;
    v.exit = m_ptCurrent; // an area off the way to the end point is left where it was entered
    if (area == s.endArea) {
        v.exit = m_ptEnd;
    } else if (s.endArea < m_pAreaTbl->GetSize()) {
        // The end point lies below this area when the area is one of its ancestors; the child on
        // that way is sewn last, and the needle leaves through the line to it.
        for (int child = s.endArea, steps = 0; steps < m_pAreaTbl->GetSize(); ++steps) {
            const int parent = m_pAreaTbl->GetParent(child);
            if (parent < 0)
                break;
            if (parent == area) {
                v.endChild = child;
                const int line = FindLineBetween(area, child);
                if (line >= 0)
                    v.exit = m_pLineTbl->GetLine(line).m_ptStart;
                break;
            }
            child = parent;
        }
    }
    for (int k = 0; k < m_pAreaTbl->GetChildCount(area); ++k) {
        const int line = FindLineBetween(area, m_pAreaTbl->GetChild(area, k));
        if (line >= 0)
            v.lines.push_back(line);
    }
    SortLinesByX(v.lines);

    ++s.depth;
    if (m_bSecondOrder)
        SewAreaSecondOrder(s, v);
    else
        SewAreaFirstOrder(s, v);
    if (v.endChild >= 0)
        SewArea(s, v.endChild);
    --s.depth;
}

void CPutOrder::HandOver(Search& s, const Visit& v, Sweep& sweep, int line, const CFPoint& cp,
                         bool bFirstOrder) {
    int i1 = 0, s1 = 0, both1 = 0, i2 = 0, s2 = 0, both2 = 0;
    if (m_pAreaTbl->FindPointOnSides(v.area, m_ptCurrent, &i1, &s1, &both1) &&
        m_pAreaTbl->FindPointOnSides(v.area, cp, &i2, &s2, &both2) && !(i1 == i2 && s1 == s2)) {
        if (sweep.childSewn && cp.x == sweep.previous.x) {
            // Two children behind one vertical line: straight across between them.
            CPoints run;
            run.Add(CEMath::round(m_ptCurrent.x), CEMath::round(m_ptCurrent.y));
            run.Add(CEMath::round(cp.x), CEMath::round(cp.y));
            s.fig->Add(CSewFigSeg(SewFigRun, run, 103));
            m_ptCurrent = cp;
        } else if (i1 == i2) {
            s.runner.Run(s.fig, v.area, i1, i2, s1, s2);
        } else {
            s.blocker.AddBlockIfAny(s.fig, v.area, i1, i2, s1, bFirstOrder && both2 ? 0 : s2);
        }
    }
    int a1 = -1, a2 = -1;
    m_pLineTbl->GetAreas(line, &a1, &a2);
    const int other = a1 == v.area ? a2 : a1;
    if (other >= 0 && other != v.endChild)
        SewArea(s, other);
    sweep.childSewn = true;
    sweep.previous = cp;
}

void CPutOrder::HandOverRest(Search& s, const Visit& v, const std::vector<char>& swept) {
    Sweep sweep;
    for (size_t k = 0; k < v.lines.size(); ++k)
        if (k >= swept.size() || !swept[k])
            HandOver(s, v, sweep, v.lines[k], m_pLineTbl->GetLine(v.lines[k]).m_ptStart, true);
}

void CPutOrder::SewAreaFirstOrder(Search& s, Visit& v) {
    const int a = v.area;
    const CFPoint t = v.exit;
    int ic = 0, sc = 0, it = 0, st = 0;
    if (!m_pAreaTbl->FindPointLowIndex(a, m_ptCurrent, &ic, &sc) ||
        !m_pAreaTbl->FindPointLowIndex(a, t, &it, &st)) {
        HandOverRest(s, v, {});
        return;
    }
    bool forward = ic <= it;
    const int e0 = GetRailEndIndex(m_pAreaTbl->GetSide(a, sc), forward);
    if (ic != e0)
        s.runner.Run(s.fig, a, ic, e0, sc, sc);

    const auto closeToExit = [&] {
        int i1 = 0, s1 = 0, both1 = 0, i2 = 0, s2 = 0, both2 = 0;
        if (!m_pAreaTbl->FindPointOnSides(a, m_ptCurrent, &i1, &s1, &both1) ||
            !m_pAreaTbl->FindPointOnSides(a, t, &i2, &s2, &both2) || (i1 == i2 && s1 == s2))
            return;
        if (i1 == i2)
            s.runner.Run(s.fig, a, i1, i2, s1, s2);
        else
            s.blocker.AddBlockIfAny(s.fig, a, i1, i2, s1, both2 ? 0 : s2);
    };
    const int count = int(v.lines.size());
    const auto x = [&](int k) { return double(m_pLineTbl->GetLine(v.lines[size_t(k)]).m_ptStart.x); };
    std::vector<char> swept(size_t(count), 0);

    // Towards the exit point from one end of the area...
    Sweep first;
    for (int k = forward ? 0 : count - 1; k >= 0 && k < count; k += forward ? 1 : -1) {
        const bool beyond = forward ? x(k) > t.x : x(k) < t.x;
        if (beyond && !CEMath::equal(x(k), double(t.x), sweepTolerance))
            break;
        HandOver(s, v, first, v.lines[size_t(k)], m_pLineTbl->GetLine(v.lines[size_t(k)]).m_ptStart, true);
        swept[size_t(k)] = 1;
    }
    closeToExit();

    // ... then from the other end back to it.
    forward = !forward;
    if (!m_pAreaTbl->FindPointLowIndex(a, m_ptCurrent, &ic, &sc)) {
        HandOverRest(s, v, swept);
        return;
    }
    const int e1 = GetRailEndIndex(m_pAreaTbl->GetSide(a, sc), forward);
    const CPolylineBufF& rail1 = m_pAreaTbl->GetSide1(a);
    if (e1 >= rail1.m_nCount || m_ptCurrent.x == rail1.m_pBuf[size_t(e1)].x) {
        HandOverRest(s, v, swept); // children beyond the end the needle stands at, if any
        return;
    }
    if (ic != e1)
        s.runner.Run(s.fig, a, ic, e1, sc, sc);
    Sweep second;
    for (int k = forward ? 0 : count - 1; k >= 0 && k < count; k += forward ? 1 : -1) {
        const bool before = forward ? x(k) < t.x : x(k) > t.x;
        if (!before)
            break;
        if (!swept[size_t(k)])
            HandOver(s, v, second, v.lines[size_t(k)], m_pLineTbl->GetLine(v.lines[size_t(k)]).m_ptStart,
                     true);
    }
    closeToExit();
}

void CPutOrder::SewAreaSecondOrder(Search& s, Visit& v) {
    const int a = v.area;
    const CFPoint t = v.exit;
    int ic = 0, sc = 0, it = 0, st = 0;
    if (!m_pAreaTbl->FindPointLowIndex(a, m_ptCurrent, &ic, &sc) ||
        !m_pAreaTbl->FindPointLowIndex(a, t, &it, &st)) {
        HandOverRest(s, v, {});
        return;
    }
    const CPolylineBufF& rail1 = m_pAreaTbl->GetSide1(a);
    const int last = rail1.m_nCount - 1;
    const CPolylineBufF& exitSide = m_pAreaTbl->GetSide(a, st);
    const int middle = CEMath::round((GetRailEndIndex(exitSide, 1) + GetRailEndIndex(exitSide, 0)) / 2.0);
    // The rails run in opposite senses round the area, so the two compare the other way round.
    const bool forward = st ? it >= middle : it <= middle;
    int entry = !st;
    const int exit = st;
    int start = GetRailEndIndex(m_pAreaTbl->GetSide(a, entry), forward);
    if (ic != start) {
        const int f1 = GetRailEndIndex(rail1, !forward),
                  f2 = GetRailEndIndex(m_pAreaTbl->GetSide2(a), !forward);
        if (sc && ic <= f1 && f1 == f2 && st) {
            if (forward) {
                start = 0;
                entry = 0;
            } else {
                s.runner.Run(s.fig, a, ic, 0, 1, 0);
                ic = 0;
                sc = 0;
            }
        } else if (!sc && ic >= f1 && f1 == f2 && !st) {
            if (forward) {
                s.runner.Run(s.fig, a, ic, last, 0, 1);
                ic = last;
                sc = 1;
            } else {
                start = last;
                entry = 1;
            }
        }
    }
    // Also when only the rail differs: the sweep must begin where the needle stands.
    s.runner.Run(s.fig, a, ic, start, sc, entry);
    ic = start;

    // One sweep from end to end, going on from wherever each child's visit left the needle.
    const CPolylineBufF& exitRail = m_pAreaTbl->GetSide(a, exit);
    const int count = int(v.lines.size());
    Sweep sweep;
    for (int k = forward ? 0 : count - 1; k >= 0 && k < count; k += forward ? 1 : -1) {
        const CFLine& line = m_pLineTbl->GetLine(v.lines[size_t(k)]);
        const bool endNearer = Distance(line.m_ptEnd, m_ptCurrent) <= Distance(line.m_ptStart, m_ptCurrent);
        const bool vertical = CEMath::equal(line.m_ptStart.x, line.m_ptEnd.x, 0.01f);
        const CFPoint cp = endNearer && (forward || !vertical) ? line.m_ptEnd : line.m_ptStart;
        if (exitRail.m_nCount == 0 ||
            (forward ? cp.x > exitRail.m_pBuf[size_t(exitRail.m_nCount - 1)].x : cp.x < exitRail.m_pBuf[0].x))
            break;
        HandOver(s, v, sweep, v.lines[size_t(k)], cp, false);
        int index = 0, onSide1 = 0, both = 0;
        if (m_pAreaTbl->FindPointOnSides(a, m_ptCurrent, &index, &onSide1, &both)) {
            ic = index;
            entry = onSide1;
        }
    }
    const int far = GetRailEndIndex(exitRail, !forward);
    if (ic == far)
        s.runner.Run(s.fig, a, ic, far, entry, exit);
    else
        s.blocker.AddBlockIfAny(s.fig, a, ic, far, entry, exit);

    // Back to the exit point.
    int i1 = 0, s1 = 0, both1 = 0;
    if (!m_pAreaTbl->FindPointOnSides(a, m_ptCurrent, &i1, &s1, &both1) || (i1 == it && s1 == st))
        return;
    s.runner.Run(s.fig, a, i1, it, v.endChild >= 0 ? s1 : st, st);
}
