// Crossing tests of segments, polylines, polygons and rectangles, and crossing points.
#include "geometry/Geocmn.h"

#include "geometry/internal/GeocmnForms.h"

#include <algorithm>

using namespace geocmn;

namespace {

// Steps 3 and 4 of the segment test alone, without the boxes and the point-segment rule.
int DeterminantOf(const CPoint& p1, const CPoint& p2, const CPoint& p3, const CPoint& p4) {
    // The explicit LONGLONG widens the int coordinates before any difference is taken. Within
    // +-2^29 a difference stays within 2^30 and a product within 2^60, so nothing overflows.
    return Determinant<LONGLONG>(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
}

// Besides being the cheap rejection, this keeps the codes honest: (0,0)-(1,0) and (5,0)-(6,0) lie
// on one line and the determinants alone would call them collinear, but their x ranges do not
// meet.
template <class P> bool BoxesApart(const P& p1, const P& p2, const P& p3, const P& p4) {
    return RangesApart(p1.x, p2.x, p3.x, p4.x) || RangesApart(p1.y, p2.y, p3.y, p4.y);
}

// A point segment meets the other segment only at one of its ends.
template <class P> bool LonePoint(const P& p1, const P& p2, const P& p3, const P& p4) {
    return (Same(p1, p2) && !Same(p1, p3) && !Same(p1, p4)) ||
           (Same(p3, p4) && !Same(p3, p1) && !Same(p3, p2));
}

// The polyline's segments from the last, each taken from its later point to its earlier one.
template <class Src> int VecCross(const CPoint& p1, const CPoint& p2, const Src& pts) {
    // The comparison reads i before the decrement: five points give i = 4, 3, 2, 1, and zero or
    // one point gives no pass at all, so the wrapped index is never used.
    for (UINT i = pts.size(); i-- > 1;) {
        const CPoint a = pts[i], b = pts[i - 1];
        if (BoxesApart(p1, p2, a, b))
            continue;
        // The point-segment rule is not applied here, while the float form below gets it through
        // ChkSegSegCross, so the two need not agree on zero-length segments.
        const int code = DeterminantOf(p1, p2, a, b);
        if (code == SEG_CROSS || code == SEG_COLLINEAR)
            return code;
    }
    return SEG_NO_CROSS;
}

int VecCross(const CFPoint& p1, const CFPoint& p2, const FloatArray& pts) {
    for (UINT i = pts.size(); i-- > 1;) {
        const int code = CGeocmn::ChkSegSegCross(p1, p2, pts[i], pts[i - 1]);
        if (code == SEG_CROSS || code == SEG_COLLINEAR)
            return code;
    }
    return SEG_NO_CROSS;
}

// Callers use the result as a truth value, so SEG_PARALLEL must not leak out: VecCross passes over
// it, and the closing segment, tested only when all others miss, turns it into 0.
template <class P, class Src> int PolyCross(const P& p1, const P& p2, const Src& pts) {
    const UINT n = pts.size();
    if (n <= 2)
        return SEG_NO_CROSS;
    if (const int code = VecCross(p1, p2, pts))
        return code;
    const int code = CGeocmn::ChkSegSegCross(p1, p2, pts[n - 1], pts[0]);
    return code == SEG_PARALLEL ? SEG_NO_CROSS : code;
}

// Runs every edge of a against the whole of b and stops at the first hit. Only boundaries are
// compared, so a polygon lying wholly inside the other gives 0. Too small a b is caught in
// PolyCross.
template <class Src, class SrcB> int PolyPolyCross(const Src& a, const SrcB& b) {
    const UINT n = a.size();
    if (n < 3)
        return SEG_NO_CROSS;
    for (UINT i = n - 1; i-- > 0;)
        if (const int code = PolyCross(a[i + 1], a[i], b))
            return code;
    return PolyCross(a[0], a[n - 1], b);
}

// Adjacent segments a->b and b->d lying on one line and turning back at b.
bool FoldsBack(const CPoint& a, const CPoint& b, const CPoint& d) {
    // The dot product of the two directions separates a fold from a straight run. With a = (0,0)
    // and b = (10,0), d = (4,0) gives 10 * -6 = -60 and folds back, while d = (15,0) gives 50 and
    // merely continues.
    return CGeocmn::ChkSegSegCross(a, b, b, d) == SEG_COLLINEAR &&
           (LONGLONG(b.x) - a.x) * (LONGLONG(d.x) - b.x) + (LONGLONG(b.y) - a.y) * (LONGLONG(d.y) - b.y) <= 0;
}

bool FoldsBack(const CFPoint& a, const CFPoint& b, const CFPoint& d) {
    // An exactly repeated vertex counts as a fold: a == b makes both determinants zero, hence
    // SEG_COLLINEAR, and the dot product 0 passes the <= test.
    return CGeocmn::ChkSegSegCross(a, b, b, d) == SEG_COLLINEAR &&
           double(b.x - a.x) * double(d.x - b.x) + double(b.y - a.y) * double(d.y - b.y) <= 0;
}

// Segments that share a vertex are only tested for folding back, never for crossing.
template <class P> int SelfCross(const P* p, UINT n) {
    if (n < 3)
        return SEG_NO_CROSS;
    // Edge i+1 -> i is tested against the polyline p[0..i-1], which leaves out its neighbour i ->
    // i-1 and meets each pair once. For n = 5, edge 4-3 runs against points 0 to 2 and edge 3-2
    // against points 0 to 1.
    for (UINT i = n - 2; i >= 1; --i) {
        if (FoldsBack(p[i + 1], p[i], p[i - 1]))
            return SEG_COLLINEAR;
        if (i > 1)
            if (const int code = CGeocmn::ChkSegVecCross(p[i + 1], p[i], p, i))
                return code;
    }
    // The loop never reaches the two corners of the closing edge, at n-1 and at 0.
    if (FoldsBack(p[0], p[n - 1], p[n - 2]) || FoldsBack(p[1], p[0], p[n - 1]))
        return SEG_COLLINEAR;
    // The closing edge is compared with p[1..n-2] only, since the segments at either end share a
    // vertex with it. A triangle has no non-adjacent edges.
    if (n > 3)
        return CGeocmn::ChkSegVecCross(p[n - 1], p[0], p + 1, n - 2);
    return SEG_NO_CROSS;
}

} // namespace

int CGeocmn::ChkSegSegCross(const CPoint& p1, const CPoint& p2, const CPoint& p3, const CPoint& p4) {
    if (BoxesApart(p1, p2, p3, p4) || LonePoint(p1, p2, p3, p4))
        return SEG_NO_CROSS;
    return DeterminantOf(p1, p2, p3, p4);
}

namespace {

// The determinant is formed in double from float differences. Inline in the rectangle test,
// which a programmable fill's rows run against thousands of stamps.
inline int FloatSegSegCross(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, const CFPoint& p4) {
    if (BoxesApart(p1, p2, p3, p4) || LonePoint(p1, p2, p3, p4))
        return SEG_NO_CROSS;
    // r / d is the crossing's position along p1-p2 and u / d that along p3-p4. For (0,0)-(10,0)
    // against (4,-5)-(4,5), d = -100, r = -40 and u = -50, so 0.4 and 0.5: a crossing. d may be
    // negative, so the range tests must respect its sign.
    const double d = double(p2.y - p1.y) * double(p4.x - p3.x) - double(p2.x - p1.x) * double(p4.y - p3.y);
    const double r = double(p1.x - p3.x) * double(p4.y - p3.y) - double(p1.y - p3.y) * double(p4.x - p3.x);
    if (d == 0)
        return r == 0 ? SEG_COLLINEAR : SEG_PARALLEL;
    const double u = double(p1.x - p3.x) * double(p2.y - p1.y) - double(p1.y - p3.y) * double(p2.x - p1.x);
    return InUnit(r, d) && InUnit(u, d) ? SEG_CROSS : SEG_NO_CROSS;
}

} // namespace

int CGeocmn::ChkSegSegCross(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, const CFPoint& p4) {
    return FloatSegSegCross(p1, p2, p3, p4);
}

int CGeocmn::FirstSegNotCrossing(const CFPoint* a, const CFPoint* b, int from, int to, int step,
                                 const CFPoint& p3, const CFPoint& p4) {
    // The test inline, so that what it works out of p3 and p4 alone is worked out once.
    int k = from;
    // The loop ends on equality, so `to` must be reachable from `from` in whole steps; from 5 to
    // -1 by -1 tests 5 down to 0. Parallel and collinear segments stop it as well.
    for (; k != to; k += step)
        if (FloatSegSegCross(a[k], b[k], p3, p4) != SEG_CROSS)
            break;
    return k;
}

int CGeocmn::ChkSegRectCross(const CPoint& p1, const CPoint& p2, const CRect& rect) {
    if (rect.left > std::max(p1.x, p2.x) || std::min(p1.x, p2.x) > rect.right ||
        rect.top > std::max(p1.y, p2.y) || std::min(p1.y, p2.y) > rect.bottom)
        return 0;
    // Catches a segment wholly inside, which touches no edge. An end point on the right or bottom
    // edge is not inside here, but a segment of some length is still found by the edge tests
    // below.
    if (rect.PtInRect(p1) || rect.PtInRect(p2))
        return 1;
    const CPoint corners[] = {{rect.left, rect.bottom},
                              {rect.right, rect.bottom},
                              {rect.right, rect.top},
                              {rect.left, rect.top},
                              {rect.left, rect.bottom}};
    // Any nonzero code will do: a segment of some length that is parallel to an edge and overlaps
    // its box must lie on that edge's line.
    for (int e = 0; e < 4; ++e)
        if (ChkSegSegCross(p1, p2, corners[e], corners[e + 1]))
            return 1;
    return 0;
}

int CGeocmn::ChkSegRectCross(const CFPoint& p1, const CFPoint& p2, const CFPoint& a, const CFPoint& b) {
    if (a.x > std::max(p1.x, p2.x) || std::min(p1.x, p2.x) > b.x || a.y > std::max(p1.y, p2.y) ||
        std::min(p1.y, p2.y) > b.y)
        return 0;
    const auto inside = [&](const CFPoint& p) {
        return a.x <= p.x && p.x <= b.x && a.y <= p.y && p.y <= b.y;
    };
    if (inside(p1) || inside(p2))
        return 1;
    const CFPoint corners[] = {{a.x, b.y}, b, {b.x, a.y}, a, {a.x, b.y}};
    for (int e = 0; e < 4; ++e)
        if (FloatSegSegCross(p1, p2, corners[e], corners[e + 1]))
            return 1;
    return 0;
}

int CGeocmn::ChkSegVecCross(const CPoint& p1, const CPoint& p2, const CPoint* pts, UINT n) {
    return VecCross(p1, p2, IntArray{pts, n});
}
int CGeocmn::ChkSegVecCross(const CFPoint& p1, const CFPoint& p2, const CFPoint* pts, UINT n) {
    return VecCross(p1, p2, FloatArray{pts, n});
}
int CGeocmn::ChkSegVecCross(const CPoint& p1, const CPoint& p2, const CPoints& pts) {
    return VecCross(p1, p2, IntList(pts));
}

int CGeocmn::ChkSegPolyCross(const CPoint& p1, const CPoint& p2, const CPoint* pts, UINT n) {
    return PolyCross(p1, p2, IntArray{pts, n});
}
int CGeocmn::ChkSegPolyCross(const CFPoint& p1, const CFPoint& p2, const CFPoint* pts, UINT n) {
    return PolyCross(p1, p2, FloatArray{pts, n});
}
int CGeocmn::ChkSegPolyCross(const CPoint& p1, const CPoint& p2, const CPoints& pts) {
    return PolyCross(p1, p2, IntList(pts));
}

int CGeocmn::ChkPolySelfCross(const CPoint* pts, UINT n) {
    return SelfCross(pts, n);
}
int CGeocmn::ChkPolySelfCross(const CFPoint* pts, UINT n) {
    return SelfCross(pts, n);
}

int CGeocmn::ChkPolyPolyCross(const CPoint* a, UINT n, const CPoint* b, UINT m) {
    return PolyPolyCross(IntArray{a, n}, IntArray{b, m});
}
int CGeocmn::ChkPolyPolyCross(const CFPoint* a, UINT n, const CFPoint* b, UINT m) {
    return PolyPolyCross(FloatArray{a, n}, FloatArray{b, m});
}
int CGeocmn::ChkPolyPolyCross(const CPoints& a, const CPoints& b) {
    return PolyPolyCross(IntList(a), IntList(b));
}

int CGeocmn::GetSegSegCrossPoint(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* x,
                                 int* y) {
    // Whether the lines are parallel is decided in 64-bit integers; only the point itself is
    // worked out in double. (0,0)-(3,1) against (2,0)-(2,9) gives k = 27 and the point (2, 0.67),
    // rounded to (2, 1).
    const LONGLONG k = (LONGLONG(y2) - y1) * (LONGLONG(x3) - x4) - (LONGLONG(x1) - x2) * (LONGLONG(y4) - y3);
    if (k == 0) {
        *x = *y = 0;
        return 0;
    }
    double fx = 0, fy = 0;
    GetSegSegCrossPoint(double(x1), double(y1), double(x2), double(y2), double(x3), double(y3), double(x4),
                        double(y4), &fx, &fy);
    *x = CEMath::round(fx);
    *y = CEMath::round(fy);
    return 1;
}

int CGeocmn::GetSegSegCrossPoint(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                 float y4, float* x, float* y) {
    double fx = 0, fy = 0;
    const int found = GetSegSegCrossPoint(double(x1), double(y1), double(x2), double(y2), double(x3),
                                          double(y3), double(x4), double(y4), &fx, &fy);
    *x = float(fx);
    *y = float(fy);
    return found;
}

int CGeocmn::GetPolyPolyCrossParam(const CPoint* a, UINT n, const CPoint* b, UINT m, int& i, float& t, int& j,
                                   float& s) {
    if (n <= 1 || m <= 1)
        return 0;
    for (UINT ia = 0; ia + 1 < n; ++ia) {
        for (UINT jb = 0; jb + 1 < m; ++jb) {
            // Collinear overlaps are passed over too, because they have no single crossing point;
            // the search goes on with the next pair.
            if (ChkSegSegCross(a[ia], a[ia + 1], b[jb], b[jb + 1]) != SEG_CROSS)
                continue;
            CFPoint p1, p2, p3, p4;
            p1.SetPoint(a[ia]);
            p2.SetPoint(a[ia + 1]);
            p3.SetPoint(b[jb]);
            p4.SetPoint(b[jb + 1]);
            float ta = 0, sb = 0;
            // The integer test has already found a crossing, but floats hold integers exactly only
            // up to 2^24, so the parameters may come out slightly beyond [0, 1]. Such a pair is
            // skipped, and the outputs are written only after this check.
            if (GetSegSegCrossParam(p1, p2, p3, p4, &ta, &sb) && 0 <= ta && ta <= 1 && 0 <= sb && sb <= 1) {
                i = int(ia);
                t = ta;
                j = int(jb);
                s = sb;
                return 1;
            }
        }
    }
    return 0;
}
