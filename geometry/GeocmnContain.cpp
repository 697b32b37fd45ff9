// Containment, points on lines and the orientation of polygons.
#include "geometry/Geocmn.h"

#include "geometry/internal/GeocmnForms.h"

#include <algorithm>
#include <cmath>

using namespace geocmn;

namespace {

// The segment test on 64-bit coordinates, for the doubled coordinates of the containment ray.
// Neither the ray nor a segment it meets is ever a single point.
int SegSegCross64(LONGLONG x1, LONGLONG y1, LONGLONG x2, LONGLONG y2, LONGLONG x3, LONGLONG y3, LONGLONG x4,
                  LONGLONG y4) {
    if (RangesApart(x1, x2, x3, x4) || RangesApart(y1, y2, y3, y4))
        return SEG_NO_CROSS;
    return Determinant(x1, y1, x2, y2, x3, y3, x4, y4);
}

// Even-odd rule with a ray from (x + 1/2, y) toward smaller y, on doubled x so that the ray never
// meets a vertex.
template <class Src> int PointInPoly(const CPoint& p, const Src& pts) {
    const UINT n = pts.size();
    if (n < 3)
        return 0;
    const LONGLONG rx = 2LL * p.x + 1;
    int inside = 0;
    CPoint a = pts[n - 1];
    for (UINT i = 0; i < n; a = pts[i], ++i) {
        const CPoint b = pts[i];
        // The doubled x range holds 2x + 1 exactly when x lies in [least x, greatest x).
        if ((a.x <= p.x) == (b.x <= p.x))
            continue;
        const LONGLONG ax = 2LL * a.x, bx = 2LL * b.x;
        const int leastY = std::min(a.y, b.y);
        if (a.y < p.y && b.y < p.y)
            inside ^= 1;
        else if (leastY < p.y && SegSegCross64(rx, p.y, rx, leastY - 2LL, ax, a.y, bx, b.y) == SEG_CROSS)
            inside ^= 1;
    }
    return inside;
}

template <class P, class T> bool OutsideBox(const P& p, const P& a, const P& b, T tol) {
    return p.x < std::min<T>(a.x, b.x) - tol || p.x > std::max<T>(a.x, b.x) + tol ||
           p.y < std::min<T>(a.y, b.y) - tol || p.y > std::max<T>(a.y, b.y) + tol;
}

bool PointOnSegLine(double px, double py, double ax, double ay, double bx, double by, double tol) {
    const double dx = bx - ax, dy = by - ay;
    return std::fabs(dy * (px - ax) - dx * (py - ay)) / Hypot(dx, dy) <= tol;
}

template <class P, class Src, class T> UINT PointOnVec(const P& p, const Src& pts, T tol) {
    for (UINT i = 0; i + 1 < pts.size(); ++i)
        if (CGeocmn::ChkPointOnSeg(p, pts[i], pts[i + 1], tol))
            return i;
    return GEO_NOT_FOUND;
}

template <class P, class Src, class T> UINT PointOnPoly(const P& p, const Src& pts, T tol) {
    const UINT n = pts.size();
    if (n <= 2)
        return GEO_NOT_FOUND;
    const UINT i = PointOnVec(p, pts, tol);
    if (i != GEO_NOT_FOUND)
        return i;
    return CGeocmn::ChkPointOnSeg(p, pts[n - 1], pts[0], tol) ? n - 1 : GEO_NOT_FOUND;
}

// The sign of the turn j -> i -> k at the vertex i.
LONGLONG Turn(const CPoint& i, const CPoint& j, const CPoint& k) {
    return (LONGLONG(j.y) - i.y) * (LONGLONG(k.x) - i.x) - (LONGLONG(j.x) - i.x) * (LONGLONG(k.y) - i.y);
}
double Turn(const CFPoint& i, const CFPoint& j, const CFPoint& k) {
    return double(j.y - i.y) * double(k.x - i.x) - double(j.x - i.x) * double(k.y - i.y);
}

// The turn at the leftmost vertex tells the orientation; where it is straight, the next vertex
// is tried, round the polygon once.
template <class Src> int PolyRot(const Src& pts, UINT leftmost) {
    const UINT n = pts.size();
    UINT i = leftmost;
    do {
        UINT j = i;
        do {
            j = (j + n - 1) % n;
            if (j == i)
                return -1;
        } while (Same(pts[j], pts[i]));
        UINT k = i;
        do
            k = (k + 1) % n;
        while (Same(pts[k], pts[i]));
        if (k == j)
            return -1;
        const auto c = Turn(pts[i], pts[j], pts[k]);
        if (c > 0)
            return 0;
        if (c < 0)
            return 1;
        i = (i + 1) % n;
    } while (i != leftmost);
    return -1;
}

} // namespace

int CGeocmn::ChkPointInPoly(const CPoint& p, const CPoint* pts, UINT n) {
    return PointInPoly(p, IntArray{pts, n});
}
int CGeocmn::ChkPointInPoly(const CFPoint& p, const CFPoint* pts, UINT n) {
    return ChkPointInPoly2(p, pts, n) == 1;
}
int CGeocmn::ChkPointInPoly(const CPoint& p, const CPoints& pts) {
    return PointInPoly(p, IntList(pts));
}

int CGeocmn::ChkPointInPoly2(const CFPoint& p, const CFPoint* pts, UINT n) {
    int inside = 0;
    for (UINT i = 0; i < n; ++i) {
        const CFPoint& a = pts[i];
        const CFPoint& b = pts[i + 1 < n ? i + 1 : 0];
        // Most segments do not reach p's y at all: they are passed before any product.
        if ((p.y < a.y && p.y < b.y) || (p.y > a.y && p.y > b.y))
            continue;
        const bool upward = a.y < p.y && p.y <= b.y, downward = b.y < p.y && p.y <= a.y;
        const bool onBox = !OutsideBox(p, a, b, 0.0f);
        if (!upward && !downward && !onBox)
            continue;
        const double c = double(b.x - a.x) * double(p.y - a.y) - double(p.x - a.x) * double(b.y - a.y);
        if ((c > 0 && upward) || (c < 0 && downward))
            inside ^= 1;
        else if (c == 0 && onBox)
            return 0;
    }
    return inside ? 1 : -1;
}

int CGeocmn::ChkPointOnSeg(const CPoint& p, const CPoint& a, const CPoint& b, int tol) {
    if (OutsideBox(p, a, b, LONGLONG(tol)) || a == b)
        return 0;
    return PointOnSegLine(p.x, p.y, a.x, a.y, b.x, b.y, tol);
}

int CGeocmn::ChkPointOnSeg(const CFPoint& p, const CFPoint& a, const CFPoint& b, float tol) {
    return CFPointOnSeg(a, b, tol).Holds(p) ? 1 : 0;
}

UINT CGeocmn::ChkPointOnVec(const CPoint& p, const CPoint* pts, UINT n, int tol) {
    return PointOnVec(p, IntArray{pts, n}, tol);
}
UINT CGeocmn::ChkPointOnVec(const CFPoint& p, const CFPoint* pts, UINT n, float tol) {
    return PointOnVec(p, FloatArray{pts, n}, tol);
}
UINT CGeocmn::ChkPointOnVec(const CPoint& p, const CPoints& pts, int tol) {
    return PointOnVec(p, IntList(pts), tol);
}

UINT CGeocmn::ChkPointOnPoly(const CPoint& p, const CPoint* pts, UINT n, int tol) {
    return PointOnPoly(p, IntArray{pts, n}, tol);
}
UINT CGeocmn::ChkPointOnPoly(const CFPoint& p, const CFPoint* pts, UINT n, float tol) {
    return PointOnPoly(p, FloatArray{pts, n}, tol);
}
UINT CGeocmn::ChkPointOnPoly(const CPoint& p, const CPoints& pts, int tol) {
    return PointOnPoly(p, IntList(pts), tol);
}

int CGeocmn::ChkPolyRot(const CPoint* pts, UINT n) {
    return n ? PolyRot(IntArray{pts, n}, FindLeftmostPnt(pts, n)) : -1;
}
int CGeocmn::ChkPolyRot(const CFPoint* pts, UINT n) {
    return n ? PolyRot(FloatArray{pts, n}, FindLeftmostPnt(pts, n)) : -1;
}
int CGeocmn::ChkPolyRot(const CPoints& pts) {
    return PolyRot(IntList(pts, 1), FindLeftmostPnt(pts));
}
