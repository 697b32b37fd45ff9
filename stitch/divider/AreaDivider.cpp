#include "stitch/divider/internal/AreaDivider.h"
#include "stitch/model/internal/PointMath.h"

#include "stitch/divider/internal/DivideLineTbl.h"
#include "stitch/divider/internal/SmallAreaTbl.h"

#include "geometry/Geocmn.h"

#include <algorithm>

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
    if (from <= to)
        for (int i = from; i <= to; ++i)
            loop.push_back(At(chain, i));
    else
        for (int i = from; i >= to; --i)
            loop.push_back(At(chain, i));
}

} // namespace

bool CAreaDivider::MakeChains(const CFPoint* points, int n, std::unique_ptr<CPolylineBufF>* side1,
                              std::unique_ptr<CPolylineBufF>* side2) {
    if (n <= 0)
        return false;
    std::vector<CFPoint> loop(points, points + n);
    if (CGeocmn::ChkPolyRot(loop.data(), UINT(n)) != 1)
        std::reverse(loop.begin(), loop.end());
    float least = loop[0].x, greatest = loop[0].x;
    for (const CFPoint& p : loop) {
        least = std::min(least, p.x);
        greatest = std::max(greatest, p.x);
    }
    int left = 0, right = 0;
    for (int i = 0; i < n; ++i) {
        if (loop[size_t(i)].x == least)
            left = i;
        if (loop[size_t(i)].x == greatest)
            right = i;
    }
    std::vector<CFPoint> forward, backward;
    for (int i = left;; i = (i + 1) % n) {
        forward.push_back(loop[size_t(i)]);
        if (i == right)
            break;
    }
    for (int i = left;; i = (i + n - 1) % n) {
        backward.push_back(loop[size_t(i)]);
        if (i == right)
            break;
    }
    *side1 = NewChain(backward);
    *side2 = NewChain(forward);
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
    if (!AddLoop(std::vector<CFPoint>(outline->m_pBuf.get(), outline->m_pBuf.get() + n)))
        return 0;
    for (int before = -1; m_pAreaTbl->GetSize() != before;) {
        before = m_pAreaTbl->GetSize();
        // Every cut adds an area; more areas than points means cuts that make no progress.
        if (before > n)
            return 0;
        for (int a = 0; a < before; ++a) {
            if (!(m_pAreaTbl->GetDoneFlags(a) & AreaSide1Done) && !Scan(a, 1))
                return 0;
            if (!(m_pAreaTbl->GetDoneFlags(a) & AreaSide2Done) && !Scan(a, 0))
                return 0;
        }
    }
    AssignAreas();
    return 1;
}

bool CAreaDivider::Scan(int a, int bSide1) {
    const CPolylineBufF& c = m_pAreaTbl->GetSide(a, bSide1);
    const int n = c.m_nCount;
    const bool side1 = bSide1 != 0;
    for (int j = 1; j <= n - 2; ++j) {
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
            Append(rest, c, 0, j);
            rest.push_back(q);
            if (g + 1 <= n - 1)
                Append(rest, c, g + 1, n - 1);
        } else {
            if (bSide1) {
                Append(cut, c, j, g + 1);
                cut.push_back(q);
            } else {
                cut.push_back(q);
                Append(cut, c, g + 1, j);
            }
            Append(rest, c, 0, g);
            rest.push_back(q);
            Append(rest, c, j, n - 1);
        }
        m_pAreaTbl->SetSide(a, bSide1, NewChain(rest));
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

    for (int i = 0; i < count; ++i) {
        const CFLine& line = m_pLineTbl->GetLine(i);
        int skip = equalBefore[size_t(i)];
        int area1 = -1, area2 = -1;
        for (int a = 0; a < areas && area2 < 0; ++a) {
            if (!holds(a, line.m_ptStart) || !holds(a, line.m_ptEnd))
                continue;
            if (area1 >= 0)
                area2 = a;
            else if (skip > 0)
                --skip;
            else
                area1 = a;
        }
        m_pLineTbl->SetAreas(i, area1, area2);
    }
}
