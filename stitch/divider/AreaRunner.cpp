#include "stitch/divider/internal/AreaRunner.h"
#include "stitch/model/internal/PointMath.h"

#include "stitch/model/SewFig.h"
#include "stitch/divider/internal/SmallAreaTbl.h"

#include "geometry/Geocmn.h"
#include "geometry/Points.h"

#include <algorithm>

namespace {

// How far inside the area route 1 runs beside its rail.
constexpr float insideDistance = 5.0f;

// The middle of rung k.
CFPoint Middle(const CPolylineBufF& rail1, const CPolylineBufF& rail2, int k) {
    return CFPoint(At(rail1, k).x, (At(rail1, k).y + At(rail2, k).y) / 2);
}

} // namespace

CFPoint CAreaRunner::PointAlongLine(const CFLine& line, float dist, int bFromStart) {
    const float length = line.GetLength();
    if (length == 0)
        return line.m_ptStart;
    dist = std::min(dist, length);
    const CFPoint& from = bFromStart ? line.m_ptStart : line.m_ptEnd;
    const CFPoint& to = bFromStart ? line.m_ptEnd : line.m_ptStart;
    return CFPoint(from.x + (to.x - from.x) * dist / length, from.y + (to.y - from.y) * dist / length);
}

void CAreaRunner::Run(CSewFig* fig, int area, int fromRung, int toRung, int fromRail, int toRail) {
    if (fromRung == toRung && fromRail == toRail)
        return;
    const CPolylineBufF& a = m_pAreaTbl->GetSide(area, fromRail);
    const CPolylineBufF& b = m_pAreaTbl->GetSide(area, toRail);
    const CPolylineBufF& other = m_pAreaTbl->GetSide(area, !fromRail);
    const int rungs = std::min(a.m_nCount, other.m_nCount);
    if (fromRung < 0 || toRung < 0 || fromRung >= rungs || toRung >= rungs)
        return;

    std::vector<CFPoint> points{At(a, fromRung)};
    if (m_UnderRunRouteType == UnderRunStraight) {
        std::vector<int> bends;
        AddWaypoints(area, &bends, CFLine(At(a, fromRung), At(b, toRung)), fromRung, toRung);
        std::sort(bends.begin(), bends.end());
        if (fromRung > toRung)
            std::reverse(bends.begin(), bends.end());
        for (int k : bends)
            points.push_back(CFPoint(At(a, k).x, (At(a, k).y + At(other, k).y) / 2));
    } else {
        const int step = fromRung < toRung ? 1 : -1;
        const int last = fromRail == toRail ? toRung - step : toRung;
        if (fromRung != toRung)
            for (int k = fromRung + step; step > 0 ? k <= last : k >= last; k += step)
                points.push_back(m_UnderRunRouteType == UnderRunInside
                                     ? PointAlongLine(CFLine(At(a, k), At(other, k)), insideDistance, 1)
                                     : At(a, k));
    }
    points.push_back(At(b, toRung));
    *m_pCurrent = points.back();

    CPoints rounded;
    for (const CFPoint& p : points)
        rounded.Add(CEMath::round(p.x), CEMath::round(p.y));
    fig->Add(CSewFigSeg(SewFigRun, rounded, 103));
}

void CAreaRunner::AddWaypoints(int area, std::vector<int>* out, const CFLine& route, int lo, int hi) const {
    const CPolylineBufF& rail1 = m_pAreaTbl->GetSide1(area);
    const CPolylineBufF& rail2 = m_pAreaTbl->GetSide2(area);
    const int step = lo < hi ? 1 : -1;
    if (lo == hi || lo + step == hi)
        return;
    // A rung between that the route does not cross bends it at the middle rung.
    if (CGeocmn::FirstSegNotCrossing(rail1.m_pBuf.get(), rail2.m_pBuf.get(), lo + step, hi, step,
                                     route.m_ptStart, route.m_ptEnd) == hi)
        return;
    const int mid = (lo + hi) / 2;
    out->push_back(mid);
    const CFPoint bend = Middle(rail1, rail2, mid);
    AddWaypoints(area, out, CFLine(route.m_ptStart, bend), lo, mid);
    AddWaypoints(area, out, CFLine(bend, route.m_ptEnd), mid, hi);
}
