// CGeocmn: the static computational geometry of the system: extreme points, crossing tests of
// segments, polylines, polygons and rectangles, crossing points, containment, orientation,
// angles, nearest points and bounds, and the routines that remove crossings and build offset
// lines. Their result codes, tolerances and tie-breaks are relied on everywhere.
//
// Most families come in up to three forms: an integer point array with a count, a float point
// array with a count, and a CPoints list. A polyline of n points has the segments (p[i], p[i+1]);
// a polygon adds the closing segment (p[n-1], p[0]). Float forms treat points within 0.01 as
// equal. Integer forms compute in 64 bits, so they are exact for coordinates within +-2^29. Nothing
// here allocates except the offset lines and the crossing resolvers' vertex marks.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/Points.h"

#include "platform/core/base/Hypot.h"
#include "platform/core/base/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Results of the crossing tests.
enum : int {
    SEG_NO_CROSS = 0,
    SEG_CROSS = 1,    // the segments cross or touch (an end point on the other segment counts)
    SEG_PARALLEL = 2, // parallel, not on one line, bounding boxes overlapping
    SEG_COLLINEAR = 3 // on one line, bounding boxes overlapping
};

// "Not found" of the point-on-line tests.
inline constexpr UINT GEO_NOT_FOUND = 0xFFFFFFFFu;

class CGeocmn {
public:
    CGeocmn() = delete;

    // Extreme points. Ties go to the first index; an array needs at least one point (0 is
    // returned for none), a list form raises the invalid-argument exception when empty.
    static UINT FindLeftmostPnt(const CPoint* pts, UINT n);
    static UINT FindLeftmostPnt(const CFPoint* pts, UINT n);
    static UINT FindLeftmostPnt(const CPoints& pts);
    static UINT FindRightmostPnt(const CPoint* pts, UINT n);
    static UINT FindRightmostPnt(const CPoints& pts);
    static UINT FindTopmostPnt(const CPoint* pts, UINT n);
    static UINT FindTopmostPnt(const CPoints& pts);
    static UINT FindBottommostPnt(const CPoint* pts, UINT n);
    static UINT FindBottommostPnt(const CPoints& pts);
    // Low 16 bits the index of the least x (y), high 16 bits that of the greatest.
    static DWORD FindLeftRightPnt(const CPoint* pts, UINT n);
    static DWORD FindLeftRightPnt(const CPoints& pts);
    static DWORD FindTopBottomPnt(const CPoint* pts, UINT n);
    static DWORD FindTopBottomPnt(const CPoints& pts);
    // The least y; among equal y the least (Lmost) or greatest (Rmost) x.
    static UINT FindLmostTopPnt(const CPoint* pts, UINT n);
    static UINT FindLmostTopPnt(const CPoints& pts);
    static UINT FindRmostTopPnt(const CPoint* pts, UINT n);
    static UINT FindRmostTopPnt(const CPoints& pts);

    static void ReversePoints(CPoint* pts, UINT n);
    static void ReversePoints(CFPoint* pts, UINT n);
    static void ReversePoints(CPoints* pts);

    // Segment p1-p2 against p3-p4: SEG_NO_CROSS .. SEG_COLLINEAR. A point segment counts only at
    // an end of the other segment.
    static int ChkSegSegCross(const CPoint& p1, const CPoint& p2, const CPoint& p3, const CPoint& p4);
    static int ChkSegSegCross(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, const CFPoint& p4);
    // Of the segments from a[k] to b[k], k = from, from + step, ... up to before `to` (step 1 or -1),
    // the first that ChkSegSegCross does not find crossing p3-p4 (SEG_CROSS); `to` when all do.
    static int FirstSegNotCrossing(const CFPoint* a, const CFPoint* b, int from, int to, int step,
                                   const CFPoint& p3, const CFPoint& p4);
    // 1 when the segment meets the rectangle: an end point inside (right and bottom edges
    // excluded for the CRect form, included for the corner form) or a crossing with an edge.
    static int ChkSegRectCross(const CPoint& p1, const CPoint& p2, const CRect& rect);
    static int ChkSegRectCross(const CFPoint& p1, const CFPoint& p2, const CFPoint& minCorner,
                               const CFPoint& maxCorner);
    // The first hit of p1-p2 against the polyline's segments, last segment first: 0, 1 or 3.
    static int ChkSegVecCross(const CPoint& p1, const CPoint& p2, const CPoint* pts, UINT n);
    static int ChkSegVecCross(const CFPoint& p1, const CFPoint& p2, const CFPoint* pts, UINT n);
    static int ChkSegVecCross(const CPoint& p1, const CPoint& p2, const CPoints& pts);
    // As ChkSegVecCross, then the closing segment: 0, 1 or 3.
    static int ChkSegPolyCross(const CPoint& p1, const CPoint& p2, const CPoint* pts, UINT n);
    static int ChkSegPolyCross(const CFPoint& p1, const CFPoint& p2, const CFPoint* pts, UINT n);
    static int ChkSegPolyCross(const CPoint& p1, const CPoint& p2, const CPoints& pts);
    // 1 for a crossing of non-adjacent segments, 3 for adjacent segments that fold back onto
    // each other (or collinear overlaps), 0 for a simple polygon.
    static int ChkPolySelfCross(const CPoint* pts, UINT n);
    static int ChkPolySelfCross(const CFPoint* pts, UINT n);
    static int ChkPolyPolyCross(const CPoint* a, UINT n, const CPoint* b, UINT m);
    static int ChkPolyPolyCross(const CFPoint* a, UINT n, const CFPoint* b, UINT m);
    static int ChkPolyPolyCross(const CPoints& a, const CPoints& b);

    // The crossing of the two infinite lines: 1, or 0 and (0, 0) when they are parallel. The
    // integer form rounds the point.
    static int GetSegSegCrossPoint(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* x,
                                   int* y);
    static int GetSegSegCrossPoint(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                   float y4, float* x, float* y);
    // Inline: the radial fills ask it three times for every row.
    static int GetSegSegCrossPoint(double x1, double y1, double x2, double y2, double x3, double y3,
                                   double x4, double y4, double* x, double* y) {
        const double k = (y2 - y1) * (x3 - x4) - (x1 - x2) * (y4 - y3);
        if (k == 0) {
            *x = *y = 0;
            return 0;
        }
        const double c1 = x1 * y2 - y1 * x2, c2 = x3 * y4 - y3 * x4;
        *x = ((x3 - x4) * c1 - (x1 - x2) * c2) / k;
        *y = ((y2 - y1) * c2 - (y4 - y3) * c1) / k;
        return 1;
    }
    // p1 + t(p2 - p1) = p3 + s(p4 - p3): 1, or 0 and (0, 0) when parallel. Inline: the stitch
    // generators ask it for every stamp edge of every row.
    static int GetSegSegCrossParam(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, const CFPoint& p4,
                                   float* t, float* s) {
        double dt = 0, ds = 0;
        const int found = GetSegSegCrossParam(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, &dt, &ds);
        *t = float(dt);
        *s = float(ds);
        return found;
    }
    static int GetSegSegCrossParam(double x1, double y1, double x2, double y2, double x3, double y3,
                                   double x4, double y4, double* t, double* s) {
        const double d = (x2 - x1) * (y3 - y4) - (x3 - x4) * (y2 - y1);
        if (d == 0) {
            *t = *s = 0;
            return 0;
        }
        *t = ((y3 - y4) * (x3 - x1) + (x4 - x3) * (y3 - y1)) / d;
        *s = ((y1 - y2) * (x3 - x1) + (x2 - x1) * (y3 - y1)) / d;
        return 1;
    }
    // The first crossing of two polylines (segment i of a before j of b) with both parameters in
    // [0, 1]: 1, else 0 and the outputs untouched.
    static int GetPolyPolyCrossParam(const CPoint* a, UINT n, const CPoint* b, UINT m, int& i, float& t,
                                     int& j, float& s);

    // Even-odd containment; a point on the boundary may come out either way. 1 inside, 0 outside.
    static int ChkPointInPoly(const CPoint& p, const CPoint* pts, UINT n);
    static int ChkPointInPoly(const CFPoint& p, const CFPoint* pts, UINT n);
    static int ChkPointInPoly(const CPoint& p, const CPoints& pts);
    // 1 inside, 0 on the boundary, -1 outside.
    static int ChkPointInPoly2(const CFPoint& p, const CFPoint* pts, UINT n);
    // 1 when p lies within tol of segment a-b (0 for a point segment).
    static int ChkPointOnSeg(const CPoint& p, const CPoint& a, const CPoint& b, int tol);
    static int ChkPointOnSeg(const CFPoint& p, const CFPoint& a, const CFPoint& b, float tol);
    // The index of the first segment within tol, or GEO_NOT_FOUND; for a polygon the closing
    // segment is n - 1.
    static UINT ChkPointOnVec(const CPoint& p, const CPoint* pts, UINT n, int tol);
    static UINT ChkPointOnVec(const CFPoint& p, const CFPoint* pts, UINT n, float tol);
    static UINT ChkPointOnVec(const CPoint& p, const CPoints& pts, int tol);
    static UINT ChkPointOnPoly(const CPoint& p, const CPoint* pts, UINT n, int tol);
    static UINT ChkPointOnPoly(const CFPoint& p, const CFPoint* pts, UINT n, float tol);
    static UINT ChkPointOnPoly(const CPoint& p, const CPoints& pts, int tol);

    // 0 when the shoelace sum is positive (clockwise on the y-down plane), 1 when negative, -1
    // when it cannot be told (fewer than three distinct points, or all on one line).
    static int ChkPolyRot(const CPoint* pts, UINT n);
    static int ChkPolyRot(const CFPoint* pts, UINT n);
    static int ChkPolyRot(const CPoints& pts);

    // The angle at p0 from p1 to p2, degrees 0 to below 360, growing from +x toward +y.
    static float Angle(const CPoint& p0, const CPoint& p1, const CPoint& p2);
    static float Angle(float x0, float y0, float x1, float y1, float x2, float y2);
    static double Angle(double x0, double y0, double x1, double y1, double x2, double y2);

    // The parameter (0 to 1) of the point of segment a-b nearest to p; 0 for a point segment.
    static void GetNearestPointOnLineSegment(const CPoint& a, const CPoint& b, const CPoint& p, float& t);
    static void GetNearestPointOnLineSegment(const CFPoint& a, const CFPoint& b, const CFPoint& p, float& t);
    // The squared distance from p to the polyline, with the nearest segment and its parameter
    // (the first segment on ties). Fewer than two points: 0, outputs untouched.
    static double GetPolyPointNearestPoint(const CPoint* pts, UINT n, const CPoint& p, int& seg, float& t);
    static double GetPolyPointNearestPoint(const CFPoint* pts, UINT n, const CFPoint& p, int& seg, float& t);
    // The nearest pair of points of two polylines, as a segment and parameter on each: vertices
    // of a against b first, then vertices of b against a, a later pair only when strictly nearer.
    // A one-point polyline counts as that point; with an empty one the outputs stay untouched.
    static void GetPolyPolyNearestPoint(const CPoint* a, UINT n, const CPoint* b, UINT m, int& i, float& t,
                                        int& j, float& s);
    static void GetPolyPolyNearestPoint(const CFPoint* a, UINT n, const CFPoint* b, UINT m, int& i, float& t,
                                        int& j, float& s);
    // Least and greatest x and y; all zero for no points.
    static void GetBounds(const CPoint* pts, UINT n, int* minX, int* minY, int* maxX, int* maxY);
    static void GetBounds(const CFPoint* pts, UINT n, float* minX, float* minY, float* maxX, float* maxY);

    // Crossing resolution: moves single vertices just across the line they cross until the
    // closed polygon (or the two polygons against each other) has no crossing left. 1 when none
    // is left, 0 when it gave up (the nudges made so far stay). *crossed becomes 1 as soon as
    // any crossing is found.
    static int ResolveSelfCrossing(CPoint* pts, int n);
    static int ResolveMutualCrossing(CPoint* a, int n, CPoint* b, int m, int* crossed);

    // The parallel line at distance dist (positive: toward -y for a line running toward +x; grows
    // a polygon of ChkPolyRot 0), dropping the edges that vanish on the way. 1 and a new array
    // (the caller deletes it with delete[]), or 0 when no line remains.
    static int CreateOffsetFLine(const CFPoint* pts, int n, double dist, int bOpen, CFPoint*& out,
                                 int& outCount);
    static int CreateOffsetLine(const CPoint* pts, int n, float dist, int bOpen, CPoint*& out, int& outCount);
};

// CGeocmn::ChkPointOnSeg of float points, for many points against one segment: what depends on
// the segment alone (its box grown by tol, its direction and length) is worked out once. The
// answers are those of ChkPointOnSeg, which asks through it.
class CFPointOnSeg {
public:
    CFPointOnSeg(const CFPoint& a, const CFPoint& b, float tol)
        : m_left(std::min(a.x, b.x) - tol), m_right(std::max(a.x, b.x) + tol),
          m_top(std::min(a.y, b.y) - tol), m_bottom(std::max(a.y, b.y) + tol), m_ax(a.x), m_ay(a.y),
          m_dx(double(b.x) - double(a.x)), m_dy(double(b.y) - double(a.y)), m_length(Hypot(m_dx, m_dy)),
          m_tol(tol), m_point(b.x - a.x == 0 && b.y - a.y == 0) {}

    // p lies within tol of the segment (never for a point segment).
    bool Holds(const CFPoint& p) const { return Off(p) <= m_tol; }
    // How far p lies from the segment's line as Holds measures it; infinite outside the grown box
    // and for a point segment.
    double Off(const CFPoint& p) const {
        if (p.x < m_left || p.x > m_right || p.y < m_top || p.y > m_bottom || m_point)
            return std::numeric_limits<double>::infinity();
        return std::fabs(m_dy * (double(p.x) - m_ax) - m_dx * (double(p.y) - m_ay)) / m_length;
    }

private:
    float m_left, m_right, m_top, m_bottom;
    double m_ax, m_ay, m_dx, m_dy, m_length, m_tol;
    bool m_point;
};
