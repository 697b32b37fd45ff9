// Extreme points, reversal, bounds, angles and nearest points.
#include "geometry/Geocmn.h"

#include "geometry/internal/GeocmnForms.h"

#include <algorithm>
#include <cmath>

using namespace geocmn;

namespace {

// The index of the best point: a later point wins only when strictly better, so ties go to the
// first index.
template <class Src, class Better> UINT FindBest(const Src& pts, Better better) {
    UINT best = 0;
    for (UINT i = 1; i < pts.size(); ++i)
        if (better(pts[i], pts[best]))
            best = i;
    return best;
}

const auto leftOf = [](const auto& a, const auto& b) { return a.x < b.x; };
const auto rightOf = [](const CPoint& a, const CPoint& b) { return a.x > b.x; };
const auto above = [](const CPoint& a, const CPoint& b) { return a.y < b.y; };
const auto below = [](const CPoint& a, const CPoint& b) { return a.y > b.y; };
const auto topThenLeft = [](const CPoint& a, const CPoint& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
};
const auto topThenRight = [](const CPoint& a, const CPoint& b) {
    return a.y < b.y || (a.y == b.y && a.x > b.x);
};

// The 16-bit halves of the pair results count indexes modulo 65536.
DWORD PackPair(UINT low, UINT high) {
    return DWORD(WORD(low)) | (DWORD(WORD(high)) << 16);
}

double AngleOf(double d, double e) {
    double a = d == 0 ? (e < 0 ? -90.0 : 90.0) : std::atan(e / d) * 57.29577951308232;
    if (d < 0)
        a += 180.0;
    else if (e < 0)
        a += 360.0;
    return a;
}

template <class P> float NearestOnSegment(const P& a, const P& b, const P& p) {
    if (Same(a, b))
        return 0;
    const double abx = double(a.x) - b.x, aby = double(a.y) - b.y;
    const double t = ((double(a.x) - p.x) * abx + (double(a.y) - p.y) * aby) / (abx * abx + aby * aby);
    return float(std::clamp(t, 0.0, 1.0));
}

// Squared distance from p to the polyline; a one-point polyline is that point.
template <class P> double PointToPolyline(const P* pts, UINT n, const P& p, int& seg, float& t) {
    if (n == 1) {
        const double dx = double(pts[0].x) - p.x, dy = double(pts[0].y) - p.y;
        seg = 0;
        t = 0;
        return dx * dx + dy * dy;
    }
    return CGeocmn::GetPolyPointNearestPoint(pts, n, p, seg, t);
}

template <class P> double PolyPointNearest(const P* pts, UINT n, const P& p, int& seg, float& t) {
    if (n < 2)
        return 0;
    double best = 0;
    for (UINT i = 0; i + 1 < n; ++i) {
        float ti = 0;
        CGeocmn::GetNearestPointOnLineSegment(pts[i], pts[i + 1], p, ti);
        const double qx = (1.0 - ti) * pts[i].x + double(ti) * pts[i + 1].x;
        const double qy = (1.0 - ti) * pts[i].y + double(ti) * pts[i + 1].y;
        const double d = (qx - p.x) * (qx - p.x) + (qy - p.y) * (qy - p.y);
        if (i == 0 || d < best) {
            best = d;
            seg = int(i);
            t = ti;
        }
    }
    return best;
}

template <class P>
void PolyPolyNearest(const P* a, UINT n, const P* b, UINT m, int& i, float& t, int& j, float& s) {
    if (n == 0 || m == 0)
        return;
    double best = 0;
    for (UINT k = 0; k < n; ++k) {
        int seg = 0;
        float u = 0;
        const double d = PointToPolyline(b, m, a[k], seg, u);
        if (k == 0 || d < best) {
            best = d;
            i = int(k);
            t = 0;
            j = seg;
            s = u;
        }
    }
    for (UINT k = 0; k < m; ++k) {
        int seg = 0;
        float u = 0;
        const double d = PointToPolyline(a, n, b[k], seg, u);
        if (d < best) {
            best = d;
            i = seg;
            t = u;
            j = int(k);
            s = 0;
        }
    }
}

template <class P, class C> void Bounds(const P* pts, UINT n, C* minX, C* minY, C* maxX, C* maxY) {
    C x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (n > 0) {
        x0 = x1 = pts[0].x;
        y0 = y1 = pts[0].y;
    }
    for (UINT i = 1; i < n; ++i) {
        x0 = std::min<C>(x0, pts[i].x);
        y0 = std::min<C>(y0, pts[i].y);
        x1 = std::max<C>(x1, pts[i].x);
        y1 = std::max<C>(y1, pts[i].y);
    }
    *minX = x0;
    *minY = y0;
    *maxX = x1;
    *maxY = y1;
}

} // namespace

UINT CGeocmn::FindLeftmostPnt(const CPoint* pts, UINT n) {
    return FindBest(IntArray{pts, n}, leftOf);
}
UINT CGeocmn::FindLeftmostPnt(const CFPoint* pts, UINT n) {
    return FindBest(FloatArray{pts, n}, leftOf);
}
UINT CGeocmn::FindLeftmostPnt(const CPoints& pts) {
    return FindBest(IntList(pts, 1), leftOf);
}
UINT CGeocmn::FindRightmostPnt(const CPoint* pts, UINT n) {
    return FindBest(IntArray{pts, n}, rightOf);
}
UINT CGeocmn::FindRightmostPnt(const CPoints& pts) {
    return FindBest(IntList(pts, 1), rightOf);
}
UINT CGeocmn::FindTopmostPnt(const CPoint* pts, UINT n) {
    return FindBest(IntArray{pts, n}, above);
}
UINT CGeocmn::FindTopmostPnt(const CPoints& pts) {
    return FindBest(IntList(pts, 1), above);
}
UINT CGeocmn::FindBottommostPnt(const CPoint* pts, UINT n) {
    return FindBest(IntArray{pts, n}, below);
}
UINT CGeocmn::FindBottommostPnt(const CPoints& pts) {
    return FindBest(IntList(pts, 1), below);
}
UINT CGeocmn::FindLmostTopPnt(const CPoint* pts, UINT n) {
    return FindBest(IntArray{pts, n}, topThenLeft);
}
UINT CGeocmn::FindLmostTopPnt(const CPoints& pts) {
    return FindBest(IntList(pts, 1), topThenLeft);
}
UINT CGeocmn::FindRmostTopPnt(const CPoint* pts, UINT n) {
    return FindBest(IntArray{pts, n}, topThenRight);
}
UINT CGeocmn::FindRmostTopPnt(const CPoints& pts) {
    return FindBest(IntList(pts, 1), topThenRight);
}

DWORD CGeocmn::FindLeftRightPnt(const CPoint* pts, UINT n) {
    return PackPair(FindLeftmostPnt(pts, n), FindRightmostPnt(pts, n));
}
DWORD CGeocmn::FindLeftRightPnt(const CPoints& pts) {
    return PackPair(FindLeftmostPnt(pts), FindRightmostPnt(pts));
}
DWORD CGeocmn::FindTopBottomPnt(const CPoint* pts, UINT n) {
    return PackPair(FindTopmostPnt(pts, n), FindBottommostPnt(pts, n));
}
DWORD CGeocmn::FindTopBottomPnt(const CPoints& pts) {
    return PackPair(FindTopmostPnt(pts), FindBottommostPnt(pts));
}

void CGeocmn::ReversePoints(CPoint* pts, UINT n) {
    std::reverse(pts, pts + n);
}
void CGeocmn::ReversePoints(CFPoint* pts, UINT n) {
    std::reverse(pts, pts + n);
}
void CGeocmn::ReversePoints(CPoints* pts) {
    for (int i = 0, j = pts->GetSize() - 1; i < j; ++i, --j) {
        CPoint a, b;
        pts->GetAt(i, &a);
        pts->GetAt(j, &b);
        pts->SetAt(i, b);
        pts->SetAt(j, a);
    }
}

float CGeocmn::Angle(const CPoint& p0, const CPoint& p1, const CPoint& p2) {
    const LONGLONG ux = LONGLONG(p1.x) - p0.x, uy = LONGLONG(p1.y) - p0.y;
    const LONGLONG vx = LONGLONG(p2.x) - p0.x, vy = LONGLONG(p2.y) - p0.y;
    return float(AngleOf(double(ux * vx + uy * vy), double(ux * vy - uy * vx)));
}

float CGeocmn::Angle(float x0, float y0, float x1, float y1, float x2, float y2) {
    const double ux = double(x1 - x0), uy = double(y1 - y0), vx = double(x2 - x0), vy = double(y2 - y0);
    return float(AngleOf(ux * vx + uy * vy, ux * vy - uy * vx));
}

double CGeocmn::Angle(double x0, double y0, double x1, double y1, double x2, double y2) {
    const double ux = x1 - x0, uy = y1 - y0, vx = x2 - x0, vy = y2 - y0;
    return AngleOf(ux * vx + uy * vy, ux * vy - uy * vx);
}

void CGeocmn::GetNearestPointOnLineSegment(const CPoint& a, const CPoint& b, const CPoint& p, float& t) {
    t = NearestOnSegment(a, b, p);
}

void CGeocmn::GetNearestPointOnLineSegment(const CFPoint& a, const CFPoint& b, const CFPoint& p, float& t) {
    t = NearestOnSegment(a, b, p);
}

double CGeocmn::GetPolyPointNearestPoint(const CPoint* pts, UINT n, const CPoint& p, int& seg, float& t) {
    return PolyPointNearest(pts, n, p, seg, t);
}

double CGeocmn::GetPolyPointNearestPoint(const CFPoint* pts, UINT n, const CFPoint& p, int& seg, float& t) {
    return PolyPointNearest(pts, n, p, seg, t);
}

void CGeocmn::GetPolyPolyNearestPoint(const CPoint* a, UINT n, const CPoint* b, UINT m, int& i, float& t,
                                      int& j, float& s) {
    PolyPolyNearest(a, n, b, m, i, t, j, s);
}

void CGeocmn::GetPolyPolyNearestPoint(const CFPoint* a, UINT n, const CFPoint* b, UINT m, int& i, float& t,
                                      int& j, float& s) {
    PolyPolyNearest(a, n, b, m, i, t, j, s);
}

void CGeocmn::GetBounds(const CPoint* pts, UINT n, int* minX, int* minY, int* maxX, int* maxY) {
    Bounds(pts, n, minX, minY, maxX, maxY);
}

void CGeocmn::GetBounds(const CFPoint* pts, UINT n, float* minX, float* minY, float* maxX, float* maxY) {
    Bounds(pts, n, minX, minY, maxX, maxY);
}
