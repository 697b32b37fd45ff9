// Smooth sections between clicked points, and the letter figures' names for the same arithmetic.
#include "shared/letters/SectionArcs.h"

#include "geometry/EMath.h"

#include <cmath>

BOOL ArcCentreForTangent(SSectionPoint a, SSectionPoint b, SSectionPoint c, SSectionPoint& centre) {
    const SSectionPoint m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    const SSectionPoint ab{b.x - a.x, b.y - a.y};
    const SSectionPoint ac{c.x - a.x, c.y - a.y};
    const double det = ab.x * ac.y - ab.y * ac.x;
    // The determinant is twice the signed area of triangle ABC, so it is zero when the three are
    // collinear or two coincide; the centre is then left unset.
    if (det == 0.0)
        return FALSE;
    // The point of AB's perpendicular bisector whose radius to B is perpendicular to AC.
    const double t = ((m.y - b.y) * ac.y + (m.x - b.x) * ac.x) / det;
    // For A (0,0), B (10,0), C (10,10): det is 100, t is -0.5 and the centre is (5,5), whose
    // radius to B, (5,-5), is perpendicular to AC.
    centre = SSectionPoint{m.x + ab.y * t, m.y - ab.x * t};
    return TRUE;
}

void ArcControlPoint(SSectionPoint p, SSectionPoint q, SSectionPoint o, SSectionPoint& control) {
    const double r = std::hypot(o.x - p.x, o.y - p.y);
    const SSectionPoint m{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
    const double e = std::hypot(m.x - o.x, m.y - o.y);
    // The chord is a diameter here, so O gives no direction towards the chord's middle and T
    // cannot be placed.
    if (e == 0.0) {
        control = p;
        return;
    }
    // Both controls on the parallel to the chord through T put the cubic's midpoint on the circle.
    const double k = r + (r - e) / 3.0;
    const SSectionPoint t{o.x + k * (m.x - o.x) / e, o.y + k * (m.y - o.y) / e};
    const double d = (q.x - p.x) * (o.x - p.x) + (q.y - p.y) * (o.y - p.y);
    // With O equally far from both ends, d is half the squared chord, so zero means that P and Q
    // coincide.
    if (d == 0.0) {
        control = p;
        return;
    }
    // The control stays on the tangent at P, the perpendicular to OP; s slides it along to where
    // that tangent crosses the parallel through T.
    const double s = ((p.y - t.y) * (q.x - p.x) - (p.x - t.x) * (q.y - p.y)) / d;
    control = SSectionPoint{p.x + s * (o.y - p.y), p.y - s * (o.x - p.x)};
}

void ArcSectionControls(SSectionPoint a, SSectionPoint b, SSectionPoint c, SSectionPoint& nearA,
                        SSectionPoint& nearB) {
    SSectionPoint o;
    if (ArcCentreForTangent(a, b, c, o)) {
        ArcControlPoint(a, b, o, nearA);
        ArcControlPoint(b, a, o, nearB);
        return;
    }
    // When A and B coincide their chord has no length, so the thirds are taken towards C: A = B =
    // (0,0) and C = (30,0) give (10,0) and (20,0).
    const SSectionPoint e = (b == a) ? c : b;
    nearA = SSectionPoint{a.x + (e.x - a.x) / 3.0, a.y + (e.y - a.y) / 3.0};
    nearB = SSectionPoint{a.x + (e.x - a.x) * 0.6666666666666666, a.y + (e.y - a.y) * 0.6666666666666666};
}

void ArcSectionControls4(SSectionPoint p0, SSectionPoint p1, SSectionPoint p2, SSectionPoint p3,
                         SSectionPoint& nearP1, SSectionPoint& nearP2) {
    // The first circle fixes the tangent at P1 from P0 and P2, the second the tangent at P2 from
    // P1 and P3. An end collinear with its neighbours gets its control on the point itself,
    // whatever the other end does.
    SSectionPoint o;
    if (ArcCentreForTangent(p2, p1, p0, o))
        ArcControlPoint(p1, p2, o, nearP1);
    else
        nearP1 = p1;
    if (ArcCentreForTangent(p1, p2, p3, o))
        ArcControlPoint(p2, p1, o, nearP2);
    else
        nearP2 = p2;
}

void CopyPointsToPolyline(CPolylineBufI& polyline, const CPoint* points, int count) {
    polyline.RemoveAll();
    for (int i = 0; i < count; ++i)
        polyline.AddPoint(points[i]);
}

void MirrorSmoothHandle(int ax, int ay, int mx, int my, int ox, int oy, int& rx, int& ry) {
    const double l = std::hypot(double(ox - ax), double(oy - ay));
    const double d = std::hypot(double(mx - ax), double(my - ay));
    // A moved handle lying on the anchor has no direction to oppose, so the partner stays where it
    // was.
    if (d == 0.0) {
        rx = ox;
        ry = oy;
        return;
    }
    // With the anchor at (0,0), the moved handle at (3,4) and the partner at (0,-10), l is 10 and
    // d is 5, giving (-6,-8).
    rx = ax - CEMath::round(double(mx - ax) * l / d);
    ry = ay - CEMath::round(double(my - ay) * l / d);
}

void MirrorSymmetricHandle(int ax, int ay, int mx, int my, int& rx, int& ry) {
    rx = 2 * ax - mx;
    ry = 2 * ay - my;
}
