#include "stitch/divider/internal/AreaDivider.h"
#include "stitch/model/internal/PointMath.h"

#include "stitch/divider/internal/DivideLineTbl.h"
#include "stitch/divider/internal/SmallAreaTbl.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr float tolerance = 0.01f;

using Crossings = std::unique_ptr<CNrtP<CFPoint>[]>;

// The nearest index below j whose point differs from point j (0 when all before it are equal).
int PreviousDistinct(const CPolylineBufF& chain, int j) {
    int k = j - 1;
    while (k > 0 && At(chain, k) == At(chain, j))
        --k;
    return k;
}

void Append(std::vector<CFPoint>& loop, const CPolylineBufF& chain, int from, int to) {
    const CFPoint* p = chain.m_pBuf.get();
    if (from <= to)
        loop.insert(loop.end(), p + from, p + to + 1);
    else
        loop.insert(loop.end(), std::make_reverse_iterator(p + from + 1), std::make_reverse_iterator(p + to));
}

} // namespace

bool CAreaDivider::MakeChains(const CFPoint* points, int n, std::unique_ptr<CPolylineBufF>* side1,
                              std::unique_ptr<CPolylineBufF>* side2) {
    if (n <= 0)
        return false;
    // The loop counter-clockwise, read through its indexes rather than copied reversed.
    const bool reversed = CGeocmn::ChkPolyRot(points, UINT(n)) != 1;
    const auto loop = [&](int i) -> const CFPoint& { return points[size_t(reversed ? n - 1 - i : i)]; };
    float least = loop(0).x, greatest = loop(0).x;
    for (int i = 0; i < n; ++i) {
        least = std::min(least, loop(i).x);
        greatest = std::max(greatest, loop(i).x);
    }
    int left = 0, right = 0;
    for (int i = 0; i < n; ++i) {
        if (loop(i).x == least)
            left = i;
        if (loop(i).x == greatest)
            right = i;
    }
    // Each chain straight into its buffer, from the leftmost point round to the rightmost: side 2
    // forward along the loop, side 1 backward, each sized as NewChain sizes a chain.
    const auto walk = [&](int step) {
        const int count = (step > 0 ? right - left + n : left - right + n) % n + 1;
        auto chain = std::make_unique<CPolylineBufF>();
        const int capacity = (count + 49) / 50 * 50;
        chain->m_pBuf = std::make_unique<CFPoint[]>(size_t(capacity));
        CFPoint* to = chain->m_pBuf.get();
        for (int i = left, k = 0; k < count; ++k, i = (i + step + n) % n)
            to[k] = loop(i);
        chain->m_nCount = count;
        chain->m_nMax = capacity;
        return chain;
    };
    *side1 = walk(-1);
    *side2 = walk(1);
    return true;
}

bool CAreaDivider::AddLoop(const std::vector<CFPoint>& loop) {
    std::unique_ptr<CPolylineBufF> side1, side2;
    if (!MakeChains(loop.data(), int(loop.size()), &side1, &side2))
        return false;
    m_pAreaTbl->AddArea(std::move(side1), std::move(side2));
    return true;
}

int CAreaDivider::Divide(const CPolylineBufF* outline) {
    const int n = outline->m_nCount;
    std::unique_ptr<CPolylineBufF> side1, side2;
    if (!MakeChains(outline->m_pBuf.get(), n, &side1, &side2))
        return 0;
    m_pAreaTbl->AddArea(std::move(side1), std::move(side2));
    // The areas with a chain still to scan, in order: a round takes them as a walk over every
    // area would, passing over those done, and the areas it makes wait for the next round.
    std::vector<int> pending{0}, still;
    for (int before = -1; m_pAreaTbl->GetSize() != before;) {
        before = m_pAreaTbl->GetSize();
        // Every cut adds an area; more areas than points means cuts that make no progress.
        if (before > n)
            return 0;
        still.clear();
        for (const int a : pending) {
            if (!(m_pAreaTbl->GetDoneFlags(a) & AreaSide1Done) && !Scan(a, 1))
                return 0;
            if (!(m_pAreaTbl->GetDoneFlags(a) & AreaSide2Done) && !Scan(a, 0))
                return 0;
            if ((m_pAreaTbl->GetDoneFlags(a) & (AreaSide1Done | AreaSide2Done)) !=
                (AreaSide1Done | AreaSide2Done))
                still.push_back(a);
        }
        for (int a = before; a < m_pAreaTbl->GetSize(); ++a)
            still.push_back(a);
        pending.swap(still);
    }
    AssignAreas();
    return 1;
}

bool CAreaDivider::Scan(int a, int bSide1) {
    const CPolylineBufF& c = m_pAreaTbl->GetSide(a, bSide1);
    const int n = c.m_nCount;
    const bool side1 = bSide1 != 0;
    // Each look at j reads the chain up to where the next look begins, and no farther: the looks
    // before one that a cut left in place come out as they did, and the scan takes up from there.
    std::vector<int>& trail = m_pAreaTbl->ScanTrail(a, bSide1);
    // A look per point at most: room for them all at once rather than in a dozen steps.
    trail.reserve(size_t(std::max(n, 0)));
    int j = 1;
    if (!trail.empty()) {
        j = trail.back();
        trail.pop_back();
    }
    for (; j <= n - 2; ++j) {
        trail.push_back(j);
        if (!CEMath::graterthan(At(c, j).x, At(c, j + 1).x, tolerance))
            continue;
        // The chain steps back at j: a cut is needed where it folds towards the area's inside.
        const CFLine in(At(c, PreviousDistinct(c, j)), At(c, j));
        if ((in.judge_place_of_point(At(c, j + 1)) != 0) == side1)
            return Split(a, j, bSide1);
        int m = j + 1;
        while (m < n - 1 && !CEMath::lessthan(At(c, m).x, At(c, m + 1).x, tolerance))
            ++m;
        if (m >= n - 1)
            break; // it never steps forward again by more than the tolerance
        const CFLine back(At(c, PreviousDistinct(c, m)), At(c, m));
        const bool above = back.judge_place_of_point(At(c, m + 1)) != 0;
        const bool vertical = CEMath::equal(back.m_ptStart.x, back.m_ptEnd.x, tolerance);
        if (vertical ? above == side1 : above != side1) {
            int p = m;
            while (p > 0 && CEMath::equal(At(c, p).x, At(c, p - 1).x, tolerance))
                --p;
            return Split(a, p, bSide1);
        }
        j = m;
    }
    trail.clear();
    m_pAreaTbl->AddDoneFlags(a, side1 ? AreaSide1Done : AreaSide2Done);
    return true;
}

bool CAreaDivider::Split(int a, int j, int bSide1) {
    const CPolylineBufF& c = m_pAreaTbl->GetSide(a, bSide1);
    const CPolylineBufF& d = m_pAreaTbl->GetSide(a, !bSide1);
    const int n = c.m_nCount, m = d.m_nCount;
    const CFPoint p = At(c, j);

    // The cut goes from p along the vertical to the chain itself, on the inner side...
    int count = 0;
    CNrtP<CFPoint>* raw = nullptr;
    if (!c.GetVLineCrossPoints(p, &count, &raw))
        return false;
    if (count == 0) {
        // Nothing to cut to: without a crossing the cut would end at a made-up point.
        Crossings released(raw);
        return false;
    }
    CNrtP<CFPoint> end;
    end.SetNearestOnSide(p, count, &raw, bSide1);
    // ... unless the other chain lies in between.
    if (!d.GetLineCrossPoints(CFLine(p, end.m_ptCross), &count, &raw))
        return false;
    const Crossings onOther(raw);
    const bool toOther = count > 0;
    if (toOther)
        end.SetNearest(p, count, onOther.get());
    const CFPoint q = end.m_ptCross;
    const int g = end.m_nSegIndex;

    std::vector<CFPoint> cut, rest;
    if (!toOther) {
        if (g >= j) {
            if (bSide1) {
                cut.push_back(q);
                Append(cut, c, g, j);
            } else {
                Append(cut, c, j, g);
                cut.push_back(q);
            }
        } else {
            if (bSide1) {
                Append(cut, c, j, g + 1);
                cut.push_back(q);
            } else {
                cut.push_back(q);
                Append(cut, c, g + 1, j);
            }
        }
        // The chain up to the cut's first changed point stays: the scan goes on from the last
        // look its trail holds there.
        const int kept = g >= j ? j : g;
        std::vector<int> trail = std::move(m_pAreaTbl->ScanTrail(a, bSide1));
        while (!trail.empty() && trail.back() > kept)
            trail.pop_back();
        // The rest is the chain with the cut's points between j and g taken out and q in their
        // place: changed where it lies rather than copied.
        m_pAreaTbl->ReplaceBetween(a, bSide1, kept, g >= j ? g + 1 : j, q);
        m_pAreaTbl->ScanTrail(a, bSide1) = std::move(trail);
    } else {
        // The part right of the cut becomes a new area, the part left of it stays area a.
        if (bSide1) {
            Append(cut, c, n - 1, j);
            cut.push_back(q);
            if (g + 1 <= m - 2)
                Append(cut, d, g + 1, m - 2);
            Append(rest, d, 0, g);
            rest.push_back(q);
            if (j >= 1)
                Append(rest, c, j, 1);
        } else {
            Append(cut, c, j, n - 1);
            if (m - 1 >= g + 1)
                Append(cut, d, m - 1, g + 1);
            cut.push_back(q);
            Append(rest, c, 0, j);
            rest.push_back(q);
            if (g >= 1)
                Append(rest, d, g, 1);
        }
        std::unique_ptr<CPolylineBufF> side1, side2;
        if (!MakeChains(rest.data(), int(rest.size()), &side1, &side2))
            return false;
        m_pAreaTbl->SetSides(a, std::move(side1), std::move(side2));
        // Both chains are new: each is scanned again.
        m_pAreaTbl->AddDoneFlags(a, 0);
    }
    if (!AddLoop(cut))
        return false;
    m_pLineTbl->AddLine(CDivideLine(CFLine(p, q)));
    return true;
}

void CAreaDivider::AssignAreas() {
    const int areas = m_pAreaTbl->GetSize(), count = m_pLineTbl->GetSize();
    // Each area's x range, taken once: an area can hold a point only within it.
    std::vector<std::pair<float, float>> ranges;
    for (int a = 0; a < areas; ++a) {
        const CPolylineBufF& s1 = m_pAreaTbl->GetSide1(a);
        const CPolylineBufF& s2 = m_pAreaTbl->GetSide2(a);
        float least = 0, greatest = -1;
        for (const CPolylineBufF* side : {&s1, &s2})
            for (int i : {0, side->m_nCount - 1})
                if (i >= 0) {
                    const float x = At(*side, i).x;
                    least = greatest < least ? x : std::min(least, x);
                    greatest = std::max(greatest, x);
                }
        ranges.push_back({least - tolerance, greatest + tolerance});
    }
    const auto holds = [&](int a, const CFPoint& p) {
        return p.x > ranges[size_t(a)].first && p.x < ranges[size_t(a)].second &&
               (m_pAreaTbl->GetSide1(a).HasPoint(p) || m_pAreaTbl->GetSide2(a).HasPoint(p));
    };
    // Which areas' sides hold a point equal to p, found from every side point filed by cells of
    // the tolerance (an equal point lies in p's cell or one beside it) rather than by a walk over
    // every side of every area for each line.
    struct Filed {
        std::int64_t cx, cy;
        int area;
        CFPoint p;
    };
    std::vector<Filed> filed;
    constexpr double kCell = 0.01;
    const auto cellable = [](const CFPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e12f && std::fabs(p.y) < 1e12f;
    };
    const auto cellOf = [](float v) { return std::int64_t(std::floor(double(v) / kCell)); };
    // Only the lines' ends are looked up, each in its cell's column and the two beside it: the
    // side points in no such column are never visited, and stay out of the sort.
    std::vector<std::uint64_t> columns;
    std::int64_t firstColumn = 0;
    {
        std::int64_t least = 0, greatest = -1;
        bool filter = count > 0;
        for (int i = 0; i < count && filter; ++i)
            for (const CFPoint* end : {&m_pLineTbl->GetLine(i).m_ptStart, &m_pLineTbl->GetLine(i).m_ptEnd}) {
                if (!cellable(*end)) {
                    filter = false; // looked up without the cells
                    break;
                }
                const std::int64_t cx = cellOf(end->x);
                least = greatest < least ? cx : std::min(least, cx);
                greatest = std::max(greatest, cx);
            }
        constexpr std::int64_t maxColumns = std::int64_t(1) << 24;
        if (filter && greatest - least + 3 <= maxColumns) {
            firstColumn = least - 1;
            columns.assign(size_t((greatest - least + 3 + 63) / 64), 0);
            for (int i = 0; i < count; ++i)
                for (const CFPoint* end : {&m_pLineTbl->GetLine(i).m_ptStart, &m_pLineTbl->GetLine(i).m_ptEnd})
                    for (std::int64_t k = cellOf(end->x) - 1 - firstColumn, e = k + 2; k <= e; ++k)
                        columns[size_t(k >> 6)] |= std::uint64_t(1) << (k & 63);
        }
    }
    const std::int64_t columnCount = std::int64_t(columns.size()) * 64;
    const auto looked = [&](std::int64_t cx) {
        if (columns.empty())
            return true;
        const std::int64_t k = cx - firstColumn;
        return k >= 0 && k < columnCount && (columns[size_t(k >> 6)] >> (k & 63) & 1) != 0;
    };
    bool finite = true;
    for (int a = 0; a < areas && finite; ++a)
        for (const CPolylineBufF* side : {&m_pAreaTbl->GetSide1(a), &m_pAreaTbl->GetSide2(a)})
            for (int i = 0; i < side->m_nCount && finite; ++i) {
                const CFPoint& p = At(*side, i);
                finite = cellable(p);
                if (!finite) {
                    filed.push_back({0, 0, a, p});
                    break;
                }
                const std::int64_t cx = cellOf(p.x);
                if (looked(cx))
                    filed.push_back({cx, cellOf(p.y), a, p});
            }
    const auto byCell = [](const Filed& f, const Filed& g) {
        return f.cx != g.cx ? f.cx < g.cx : f.cy != g.cy ? f.cy < g.cy : f.area < g.area;
    };
    if (finite)
        std::sort(filed.begin(), filed.end(), byCell);
    // The areas holding p, ascending, as `holds` answers.
    std::vector<int> near, holding;
    const auto areasHolding = [&](const CFPoint& p, std::vector<int>& out) {
        out.clear();
        near.clear();
        const std::int64_t cx = cellOf(p.x), cy = cellOf(p.y);
        for (std::int64_t x = cx - 1; x <= cx + 1; ++x)
            for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
                const Filed key{x, y, -1, {}};
                for (auto it = std::lower_bound(filed.begin(), filed.end(), key, byCell);
                     it != filed.end() && it->cx == x && it->cy == y; ++it)
                    if (it->p == p)
                        near.push_back(it->area);
            }
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (const int a : near)
            if (p.x > ranges[size_t(a)].first && p.x < ranges[size_t(a)].second)
                out.push_back(a);
    };
    // Equal lines take the area pairs one after the other. Lines are vertical cuts, so only lines
    // at nearly the same x can be equal: they are looked for among their neighbours by x (well
    // beyond the tolerance, for cut ends that came from a slanted crossing).
    std::vector<int> byX;
    for (int i = 0; i < count; ++i)
        byX.push_back(i);
    const auto x = [&](int i) { return m_pLineTbl->GetLine(i).m_ptStart.x; };
    std::sort(byX.begin(), byX.end(), [&](int i, int j) { return x(i) < x(j); });
    std::vector<int> equalBefore(size_t(count), 0);
    for (size_t k = 0; k < byX.size(); ++k)
        for (size_t m = k + 1; m < byX.size() && x(byX[m]) - x(byX[k]) < 1.0f; ++m)
            if (m_pLineTbl->GetLine(byX[k]) == m_pLineTbl->GetLine(byX[m]))
                ++equalBefore[size_t(std::max(byX[k], byX[m]))];

    std::vector<int> atStart, atEnd;
    for (int i = 0; i < count; ++i) {
        const CFLine& line = m_pLineTbl->GetLine(i);
        int skip = equalBefore[size_t(i)];
        int area1 = -1, area2 = -1;
        const auto take = [&](int a) {
            if (area1 >= 0)
                area2 = a;
            else if (skip > 0)
                --skip;
            else
                area1 = a;
        };
        if (finite && cellable(line.m_ptStart) && cellable(line.m_ptEnd)) {
            areasHolding(line.m_ptStart, atStart);
            areasHolding(line.m_ptEnd, atEnd);
            std::set_intersection(atStart.begin(), atStart.end(), atEnd.begin(), atEnd.end(),
                                  std::back_inserter(holding));
            for (size_t k = 0; k < holding.size() && area2 < 0; ++k)
                take(holding[k]);
            holding.clear();
        } else {
            for (int a = 0; a < areas && area2 < 0; ++a)
                if (holds(a, line.m_ptStart) && holds(a, line.m_ptEnd))
                    take(a);
        }
        m_pLineTbl->SetAreas(i, area1, area2);
    }
}
