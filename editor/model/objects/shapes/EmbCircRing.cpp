// The ellipse of the circle object as a ring of four cubic quarters, and its arcs: arc ends are
// placed on the ring by splitting the quarter that holds them, so that an arc always starts and
// ends on ring anchors.
#include "editor/model/objects/shapes/EmbCirc.h"

#include "editor/model/objects/shapes/CubicPoint.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>

namespace {

// 4 (sqrt 2 - 1) / 3 of a half-axis: the usual cubic quarter-circle handle.
int HandleLength(int half) {
    // A half-axis of 100 gives about 55.2 before rounding.
    return CEMath::round(half * 1.656854248 / 3.0);
}

// On this ring m_ctrl1 is the handle towards the previous anchor and m_ctrl2 the one towards the
// next, so a quarter is drawn from prev, prev.m_ctrl2, cur.m_ctrl1 and cur.
CAnchorPoint RingAnchor(int x, int y, int h1x, int h1y, int h2x, int h2y) {
    CAnchorPoint a;
    a.SetPoint(x, y);
    a.m_ctrl1.SetPoint(h1x, h1y);
    a.m_ctrl2.SetPoint(h2x, h2y);
    a.m_nFlags = 0;
    return a;
}

// The tolerance within which an arc end counts as lying on a quarter.
constexpr int kLocateTolerance = 5;
constexpr double kBisectTolerance = 1e-5;

// Reduces an anchor to its position, so that comparisons ignore handles and flags.
const CPoint& Pos(const CPoint& p) {
    return p;
}

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2.
int RoundHalfUp(double v) {
    return int(std::floor(v + 0.5));
}

// Splits the ring segment from anchor i - 1 to anchor i at t and inserts the new anchor at i.
CPoint SplitRing(CAnchorPoints& ring, int i, double t) {
    const int n = int(ring.GetSize());
    const CAnchorPoint& prev = ring.GetAt(i - 1);
    const CAnchorPoint& cur = ring.GetAt(i);
    // The coordinates are copied out before anything is written, since the code below overwrites
    // handles and InsertAt may move the anchors that prev and cur refer to. The splitting is
    // repeated interpolation: on one axis, controls 0, 0, 8, 8 at t = 0.5 give q = 0, 4, 8, then r
    // = 2, 6, and s = 4 as the new anchor.
    const double p0x = prev.x, p0y = prev.y, p1x = prev.m_ctrl2.x, p1y = prev.m_ctrl2.y;
    const double p2x = cur.m_ctrl1.x, p2y = cur.m_ctrl1.y, p3x = cur.x, p3y = cur.y;
    const double q0x = p0x + t * (p1x - p0x), q0y = p0y + t * (p1y - p0y);
    const double q1x = p1x + t * (p2x - p1x), q1y = p1y + t * (p2y - p1y);
    const double q2x = p2x + t * (p3x - p2x), q2y = p2y + t * (p3y - p2y);
    const double r0x = q0x + t * (q1x - q0x), r0y = q0y + t * (q1y - q0y);
    const double r1x = q1x + t * (q2x - q1x), r1y = q1y + t * (q2y - q1y);
    const double sx = r0x + t * (r1x - r0x), sy = r0y + t * (r1y - r0y);

    const int prevIndex = i - 1;
    ring.GetAt(prevIndex).m_ctrl2.SetPoint(RoundHalfUp(q0x), RoundHalfUp(q0y));
    // Anchor 0 and the closing copy are one anchor.
    if (prevIndex == 0)
        ring.GetAt(n - 1).m_ctrl2.SetPoint(RoundHalfUp(q0x), RoundHalfUp(q0y));
    ring.GetAt(i).m_ctrl1.SetPoint(RoundHalfUp(q2x), RoundHalfUp(q2y));
    // The same rule at the other end: splitting the last segment changes the closing copy's
    // incoming handle, and anchor 0 must follow. Both tests use the count from before the
    // insertion.
    if (i == n - 1)
        ring.GetAt(0).m_ctrl1.SetPoint(RoundHalfUp(q2x), RoundHalfUp(q2y));
    CAnchorPoint added = RingAnchor(RoundHalfUp(sx), RoundHalfUp(sy), RoundHalfUp(r0x), RoundHalfUp(r0y),
                                    RoundHalfUp(r1x), RoundHalfUp(r1y));
    added.m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    ring.InsertAt(i, added);
    // The rounded position is returned so that the caller can find the new anchor by an exact
    // comparison.
    return CPoint(added);
}

// Mode 1: the point's parameter on the cubic by halving along the axis the segment spans more.
bool LocateByHalving(const int x[4], const int y[4], const CPoint& p, double& t) {
    const int tol = kLocateTolerance;
    // A cubic stays within the box around its control points, so a point outside that box by more
    // than the tolerance cannot lie on it.
    if (p.x < std::min({x[0], x[1], x[2], x[3]}) - tol || p.x > std::max({x[0], x[1], x[2], x[3]}) + tol ||
        p.y < std::min({y[0], y[1], y[2], y[3]}) - tol || p.y > std::max({y[0], y[1], y[2], y[3]}) + tol)
        return false;
    const bool alongY = std::abs(x[0] - x[3]) < std::abs(y[0] - y[3]);
    const int* c = alongY ? y : x;
    const double value = alongY ? p.y : p.x;
    // Coefficients of the cubic in powers of u, less the wanted value, so that a root is the
    // parameter sought. Controls 0, 0, 8, 8 with value 4 give -16, 24, 0 and -4, which vanish at u
    // = 0.5. The other coordinate is checked by the box alone.
    const double A = c[3] + 3.0 * (c[1] - c[2]) - c[0];
    const double B = 3.0 * (c[0] - 2.0 * c[1] + c[2]);
    const double C = 3.0 * (c[1] - c[0]);
    const double D = c[0] - value;
    bool found = false;
    t = BisectRoot([&](double u) { return ((A * u + B) * u + C) * u + D; }, 0.0, 1.0, kBisectTolerance,
                   found);
    return found;
}

// Places the point on the ring: on an anchor it names, or on a quarter, which is split there.
bool LocateOnRing(CAnchorPoints& ring, CPoint& p, int mode) {
    for (int i = 1; i < int(ring.GetSize()); ++i) {
        const CAnchorPoint& prev = ring.GetAt(i - 1);
        const CAnchorPoint& cur = ring.GetAt(i);
        // A point already on an anchor needs no split; splitting there would add a piece of no
        // length.
        if (p == Pos(prev) || p == Pos(cur))
            return true;
        const int x[4] = {prev.x, prev.m_ctrl2.x, cur.m_ctrl1.x, cur.x};
        const int y[4] = {prev.y, prev.m_ctrl2.y, cur.m_ctrl1.y, cur.y};
        double t = 0.0;
        bool found = false;
        if (mode == 0) {
            int ox = 0, oy = 0;
            found = FindPointOnCubic(p.x, p.y, x, y, ox, oy, t, kLocateTolerance, kLocateTolerance) != 0;
        } else {
            found = LocateByHalving(x, y, p, t);
        }
        if (found) {
            // The point is replaced by the inserted anchor's rounded position, which may differ
            // slightly from the one asked for. The scan must stop here, because the insertion has
            // shifted the indexes and may have moved the anchors.
            p = SplitRing(ring, i, t);
            return true;
        }
    }
    return false;
}

void MoveToNearestAnchor(const CAnchorPoints& ring, CPoint& p) {
    // A negative best means that no anchor has been seen yet. Squared distances are enough for the
    // comparison, and the first of equally near anchors is kept.
    double best = -1.0;
    CPoint nearest = p;
    for (const CAnchorPoint& a : ring) {
        const double dx = double(a.x) - p.x, dy = double(a.y) - p.y;
        const double d = dx * dx + dy * dy;
        if (best < 0.0 || d < best) {
            best = d;
            nearest = a;
        }
    }
    p = nearest;
}

int IndexOf(const CAnchorPoints& ring, const CPoint& p) {
    // The scan runs upwards, so a position shared by anchor 0 and the closing copy yields 0, not
    // the last index.
    for (int i = 0; i < int(ring.GetSize()); ++i)
        if (Pos(ring.GetAt(i)) == p)
            return i;
    return 0;
}

} // namespace

void CEmbCirc::MakeEllipseAnchors(const CRect& r, CAnchorPoints& ring) {
    const int cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
    const int hx = HandleLength((r.right - r.left) / 2), hy = HandleLength((r.bottom - r.top) / 2);
    // In angles the order is 90, 180, 270, 360 and 90 again, as y grows downwards. The fifth entry
    // repeats the first so that the last quarter has an end anchor like the others.
    CAnchorPoint anchors[] = {
        RingAnchor(cx, r.bottom, cx + hx, r.bottom, cx - hx, r.bottom),
        RingAnchor(r.left, cy, r.left, cy + hy, r.left, cy - hy),
        RingAnchor(cx, r.top, cx - hx, r.top, cx + hx, r.top),
        RingAnchor(r.right, cy, r.right, cy - hy, r.right, cy + hy),
        RingAnchor(cx, r.bottom, cx + hx, r.bottom, cx - hx, r.bottom),
    };
    for (CAnchorPoint& a : anchors)
        ring.Add(a);
}

void CEmbCirc::PointAtAngle(const CRect& r, float angle, CPoint& point) {
    const double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
    const double theta = angle * 0.017453292519943295;
    const double c = std::cos(theta), s = std::sin(theta);
    // Polar form of the ellipse: the point lies in the true direction of the angle, not at the
    // ellipse's parametric angle. With half-axes 100 and 50 at 45 degrees, denom is 6250 and rho
    // about 63.2, so the point is about 44.7 from the centre on both axes.
    const double denom = b * b * c * c + a * a * s * s;
    // A flat rectangle has no ellipse to reach: its centre stands in.
    const double rho = denom > 0.0 ? std::sqrt(a * a * b * b / denom) : 0.0;
    point.SetPoint(CEMath::round(rho * c + r.left + a), CEMath::round(rho * s + r.top + b));
}

void CEmbCirc::InsertArcPoints(const CRect& rect, float start, float end, CAnchorPoints& ring,
                               int& startIndex, int& endIndex, int locateMode) {
    MakeEllipseAnchors(rect, ring);
    CPoint s, e;
    PointAtAngle(rect, start, s);
    // An end that no quarter accepts within the tolerance moves to the nearest anchor, so that the
    // index lookup below finds an exact match.
    if (!LocateOnRing(ring, s, locateMode))
        MoveToNearestAnchor(ring, s);
    PointAtAngle(rect, end, e);
    if (!LocateOnRing(ring, e, locateMode))
        MoveToNearestAnchor(ring, e);
    // Both indexes are looked up after both insertions, since placing the end can shift the
    // start's index.
    startIndex = IndexOf(ring, s);
    endIndex = IndexOf(ring, e);
}

int CEmbCirc::FlattenAnchorRun(const CAnchorPoints& ring, int from, int to, CPolylineBufI& polyline) {
    const int n = int(ring.GetSize());
    if (n < 2 || from < 0 || from >= n || to < 0 || to >= n)
        return 0;
    const CAnchorPoint& first = ring.GetAt(from);
    if (!polyline.MoveTo(first.x, first.y))
        return 0;
    int prev = from;
    // The closing copy is never used as a stop; the walk goes to anchor 0 instead, which has the
    // same position. With n = 7, a run from 4 to 1 visits 5, 0 and 1.
    int cur = from + 1 >= n - 1 ? 0 : from + 1;
    // Because cur never takes the value n - 1, a run to the closing copy is recognised by this
    // flag when the walk wraps to 0.
    bool lastWrap = from + 1 >= n - 1 && to == n - 1;
    // The ring has n - 1 distinct segments; no run is longer.
    for (int steps = 0; steps < n; ++steps) {
        const CAnchorPoint& a = ring.GetAt(prev);
        const CAnchorPoint& b = ring.GetAt(cur);
        if (!polyline.BezierTo(a.m_ctrl2.x, a.m_ctrl2.y, b.m_ctrl1.x, b.m_ctrl1.y, b.x, b.y))
            return 0;
        // Tested after drawing, so a run from an anchor to itself goes once round instead of
        // ending at once.
        if (cur == to || lastWrap)
            return 1;
        prev = cur;
        ++cur;
        if (cur >= n - 1) {
            cur = 0;
            lastWrap = to == n - 1;
        }
    }
    return 1;
}

int CEmbCirc::MakeArcPolyline(CPolylineBufI& polyline, const CRect& rect, float start, float end) {
    CAnchorPoints ring;
    int s = 0, e = 0;
    InsertArcPoints(rect, start, end, ring, s, e, 0);
    // If both arc ends land on the same anchor, the result is the whole ellipse, not an empty arc.
    return FlattenAnchorRun(ring, s, e, polyline);
}

int CEmbCirc::MakeSectorPolyline(CPolylineBufI& polyline, const CRect& rect, float start, float end) {
    CPolylineBufI arc;
    // The arc is built in its own buffer, so a failing arc leaves the target polyline untouched.
    if (!MakeArcPolyline(arc, rect, start, end))
        return 0;
    const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return polyline.AddPoint(centre) && polyline.Append(arc) && polyline.AddPoint(centre);
}

int CEmbCirc::MakeSegmentPolyline(CPolylineBufI& polyline, const CRect& rect, float start, float end) {
    CPolylineBufI arc;
    // The empty check protects the access to the last point at m_nCount - 1.
    if (!MakeArcPolyline(arc, rect, start, end) || arc.m_nCount == 0)
        return 0;
    const CPoint& a = arc.m_pBuf[0];
    const CPoint& b = arc.m_pBuf[size_t(arc.m_nCount - 1)];
    const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    // Starting and ending in the middle of the chord splits it into two halves, which gives the
    // same lead-in, arc and way back as a sector. An arc from (0, 0) to (10, 4) has its midpoint
    // at (5, 2).
    return polyline.AddPoint(mid) && polyline.Append(arc) && polyline.AddPoint(mid);
}
