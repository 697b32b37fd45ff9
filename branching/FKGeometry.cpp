/*
 * Does plane geometry on float points in double precision, with no state between calls.
 * ClassifyPointToSegment supplies the side tests for PointInPolygon, SegmentCrossing serves the
 * two functions that collect crossings, and NearestOnSegment underlies the searches up to
 * ClosestPoints. A closed outline need not repeat its first point, as the last edge wraps to index
 * 0. Nearest-point searches over an empty list return -1 and leave their output untouched.
 */
#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <cmath>

namespace fk {

namespace {

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

bool Within(double v, double target, double tol) {
    return std::fabs(v - target) <= tol;
}

} // namespace

double Distance(const CFKFPoint& a, const CFKFPoint& b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

CFKFPoint Lerp(const CFKFPoint& a, const CFKFPoint& b, double t) {
    return CFKFPoint(float(a.x + (double(b.x) - a.x) * t), float(a.y + (double(b.y) - a.y) * t));
}

double TriangleArea(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoint& c) {
    return std::fabs((double(a.x) - c.x) * (double(b.y) - c.y) - (double(b.x) - c.x) * (double(a.y) - c.y)) /
           2;
}

// The sign of d picks the side, and only an exact 0 goes on to the codes along the line. For a
// (0,0) and b (10,0), p (5,3) gives d = 30 and code 0, (5,-3) gives 1, (12,0) gives 2, (-2,0)
// gives 3, (5,0) gives 4, and a and b themselves give 5 and 6.
unsigned ClassifyPointToSegment(const CFKFPoint& p, const CFKFPoint& a, const CFKFPoint& b) {
    const double bax = double(b.x) - a.x, bay = double(b.y) - a.y;
    const double pax = double(p.x) - a.x, pay = double(p.y) - a.y;
    const double d = bax * pay - pax * bay;
    if (d > 0)
        return 0;
    if (d < 0)
        return 1;
    if (bax * pax < 0 || pay * bay < 0)
        return 3;
    if (pax * pax + pay * pay > bax * bax + bay * bay)
        return 2;
    if (std::fabs(pax) <= 1e-7 && std::fabs(pay) <= 1e-7)
        return 5;
    if (std::fabs(double(p.x) - b.x) <= 1e-7 && std::fabs(double(p.y) - b.y) <= 1e-7)
        return 6;
    return 4;
}

int SegmentCrossing(const CFKFPoint& p0, const CFKFPoint& p1, const CFKFPoint& q0, const CFKFPoint& q1,
                    CFKFPoint& x) {
    if ((p0 == q0 && p1 == q1) || (p0 == q1 && p1 == q0)) {
        x = p0;
        return FK_SAME_ENDS;
    }
    const double px = double(p1.x) - p0.x, py = double(p1.y) - p0.y;
    const double qx = double(q1.x) - q0.x, qy = double(q1.y) - q0.y;
    constexpr double tol = 1e-5;
    // Segments whose boxes lie apart by more than any of the tolerances below can reach cannot
    // meet: most pairs end here, before any division.
    const double lp = std::max(std::fabs(px), std::fabs(py)), lq = std::max(std::fabs(qx), std::fabs(qy));
    if (lp > 0) {
        // Sums the reach of the parameter tolerance, the offset tol / lp that the one-line test
        // below lets through, and a fixed 0.002. With lp and lq both 10 this is 0.002201. A first
        // segment without length skips the test, as it would divide by zero.
        const double slack = tol * (lp + lq) + tol / lp + 0.002;
        if (std::max(p0.x, p1.x) + slack < std::min(q0.x, q1.x) ||
            std::max(q0.x, q1.x) + slack < std::min(p0.x, p1.x) ||
            std::max(p0.y, p1.y) + slack < std::min(q0.y, q1.y) ||
            std::max(q0.y, q1.y) + slack < std::min(p0.y, p1.y))
            return FK_APART;
    }
    const double wx = double(q0.x) - p0.x, wy = double(q0.y) - p0.y;
    const double e = Cross(px, py, qx, qy);
    // Solves p0 + t * p = q0 + u * q. For p from (0,0) to (10,0) and q from (4,-5) to (4,5), e is
    // 100, t is 0.4 and u is 0.5, so they cross at (4,0).
    if (std::fabs(e) > tol) {
        const double t = Cross(wx, wy, qx, qy) / e;
        const double u = Cross(wx, wy, px, py) / e;
        if (t < -tol || t > 1 + tol || u < -tol || u > 1 + tol)
            return FK_APART;
        // Near an end the stored point is returned, not a computed one, so two edges sharing a
        // vertex can report the same point and callers can drop the repeat.
        if (Within(t, 0, tol))
            x = p0;
        else if (Within(t, 1, tol))
            x = p1;
        else if (Within(u, 0, tol))
            x = q0;
        else if (Within(u, 1, tol))
            x = q1;
        else {
            x = Lerp(p0, p1, t);
            return FK_CROSS;
        }
        return FK_TOUCH;
    }
    // The product grows with the length of p, so the offset allowed is tol / |p|. Rejecting a p
    // without length keeps the divisor in along from being zero.
    if (std::fabs(Cross(px, py, wx, wy)) > tol || (px == 0 && py == 0))
        return FK_APART;
    // On one line: where q0 and q1 lie along p, by x unless p runs (nearly) upright.
    const bool byX = std::fabs(px) >= std::fabs(py);
    auto along = [&](const CFKFPoint& q) {
        return byX ? (double(q.x) - p0.x) / px : (double(q.y) - p0.y) / py;
    };
    // Positions run from 0 at p0 to 1 at p1. A q from 0.5 to 1.5 crosses at its inner end, q0; one
    // from 1 to 1.5 only touches, at p1.
    const double l = along(q0), h = along(q1);
    auto outside = [&](double v) { return v < -tol || v > 1 + tol; };
    auto strictlyInside = [&](double v) { return v > tol && v < 1 - tol; };
    if (outside(l) && strictlyInside(h)) {
        x = q1;
        return FK_CROSS;
    }
    if (strictlyInside(l) && outside(h)) {
        x = q0;
        return FK_CROSS;
    }
    if (Within(l, 0, tol))
        x = q0;
    else if (Within(l, 1, tol))
        x = p1;
    else if (Within(h, 0, tol))
        x = p0;
    else if (Within(h, 1, tol))
        x = q1;
    else
        return FK_APART;
    return FK_TOUCH;
}

// Casts a ray from p towards larger x and flips inside at each edge it meets. An edge counts only
// if one end is below p.y and the other at or above it, so level edges are ignored and a vertex
// the outline passes through counts once. An empty polygon gives -1.
int PointInPolygon(const CFKFPoint& p, const CFKFPoints& polygon) {
    const INT_PTR n = polygon.GetSize();
    bool inside = false;
    for (INT_PTR i = 0; i < n; ++i) {
        const CFKFPoint& a = polygon[i];
        const CFKFPoint& b = polygon[i + 1 < n ? i + 1 : 0];
        switch (ClassifyPointToSegment(p, a, b)) {
        case 4:
        case 5:
        case 6:
            return 0;
        case 0:
            if (a.y < p.y && p.y <= b.y)
                inside = !inside;
            break;
        case 1:
            if (b.y < p.y && p.y <= a.y)
                inside = !inside;
            break;
        default:
            break;
        }
    }
    return inside ? 1 : -1;
}

void OutlineCrossings(const CFKFPoints& a, const CFKFPoints& b, CFKFPoints& out) {
    out.RemoveAll();
    const INT_PTR n = a.GetSize(), m = b.GetSize();
    // Only a crossing equal to the one kept just before is dropped, so the same point can return
    // after another. The start value lets the first crossing through unless it lies at that very
    // spot.
    CFKFPoint last(-100000.0f, -100000.0f), x;
    for (INT_PTR i = 0; i < n; ++i) {
        const CFKFPoint& a0 = a[i];
        const CFKFPoint& a1 = a[i + 1 < n ? i + 1 : 0];
        for (INT_PTR j = 0; j < m; ++j) {
            if (SegmentCrossing(a0, a1, b[j], b[j + 1 < m ? j + 1 : 0], x) != FK_APART && x != last) {
                out.Add(x);
                last = x;
            }
        }
    }
}

// The outline edge is passed first and drives the loop, so points come in outline order, not in
// order from a to b.
void SegmentOutlineCrossings(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoints& outline,
                             CFKFPoints& out) {
    out.RemoveAll();
    const INT_PTR m = outline.GetSize();
    CFKFPoint x;
    for (INT_PTR j = 0; j < m; ++j) {
        if (SegmentCrossing(outline[j], outline[j + 1 < m ? j + 1 : 0], a, b, x) != FK_APART &&
            (out.IsEmpty() || x != out.Last()))
            out.Add(x);
    }
}

CFKFPoint NearestOnSegment(const CFKFPoint& p, const CFKFPoint& a, const CFKFPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    if (a == b || len2 == 0)
        return a;
    // Projects p and holds the result to the segment: p (12,3) on (0,0) to (10,0) gives 1.2, held
    // to 1, so b is nearest.
    const double t = std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2, 0.0, 1.0);
    return Lerp(a, b, t);
}

double NearestOnClosed(const CFKFPoint& p, const CFKFPoints& polyline, CFKFPoint& nearest) {
    const INT_PTR n = polyline.GetSize();
    double best = -1;
    for (INT_PTR i = 0; i < n; ++i) {
        const CFKFPoint q = NearestOnSegment(p, polyline[i], polyline[i + 1 < n ? i + 1 : 0]);
        const double d = Distance(p, q);
        if (i == 0 || d < best) {
            best = d;
            nearest = q;
        }
    }
    return best;
}

double NearestOnOpen(const CFKFPoint& p, const CFKFPoints& polyline, CFKFPoint& nearest, int& edge) {
    const INT_PTR n = polyline.GetSize();
    if (n == 0)
        return -1;
    if (n == 1) {
        nearest = polyline[0];
        edge = 0;
        return Distance(p, nearest);
    }
    double best = -1;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const CFKFPoint q = NearestOnSegment(p, polyline[i], polyline[i + 1]);
        const double d = Distance(p, q);
        if (i == 0 || d < best) {
            best = d;
            nearest = q;
            edge = int(i);
        }
    }
    return best;
}

// Where outlines do not cross, the smallest gap has a vertex at one end at least, so testing the
// vertices of each list against the edges of the other finds it. Both lists are treated as closed.
double ClosestPoints(const CFKFPoints& a, const CFKFPoints& b, CFKFPoint& onA, CFKFPoint& onB) {
    if (a.IsEmpty() || b.IsEmpty())
        return -1;
    double best = -1;
    CFKFPoint q;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        const double d = NearestOnClosed(a[i], b, q);
        if (i == 0 || d < best) {
            best = d;
            onA = a[i];
            onB = q;
        }
    }
    for (INT_PTR j = 0; j < b.GetSize(); ++j) {
        const double d = NearestOnClosed(b[j], a, q);
        if (d < best) {
            best = d;
            onA = q;
            onB = b[j];
        }
    }
    return best;
}

Box BoxOf(const CFKFPoints& points) {
    Box box;
    for (const CFKFPoint& p : points) {
        if (box.Empty()) {
            box = {p.x, p.y, p.x, p.y};
            continue;
        }
        box.left = std::min(box.left, double(p.x));
        box.right = std::max(box.right, double(p.x));
        box.top = std::min(box.top, double(p.y));
        box.bottom = std::max(box.bottom, double(p.y));
    }
    return box;
}

double BoxGap(const Box& a, const Box& b) {
    // An axis on which the boxes overlap adds 0. Boxes 3 apart in x and 4 apart in y give 5.
    const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

} // namespace fk
