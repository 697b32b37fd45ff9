#include "shared/letters/GlyphGeometry.h"

#include "makerlibs/glyphtrace/RailPairing.h"

#include "geometry/EMath.h"

#include <cmath>
#include <vector>

namespace glyphgeom {

namespace {

glyphtrace::Point TtfToPoint(CFPoint p) { return glyphtrace::Point{p.x, p.y}; }

CFPoint TtfMid(CFPoint a, CFPoint b) {
    return CFPoint((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
}

bool TtfFinite(CFPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void TtfFlatten(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, int depth) {
    const float dx = p3.x - p0.x, dy = p3.y - p0.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float d1, d2;
    if (length == 0.0f) {
        d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
        d2 = std::hypot(p2.x - p3.x, p2.y - p3.y);
    } else {
        d1 = std::fabs((p1.x - p0.x) * dy - (p1.y - p0.y) * dx) / length;
        d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx) / length;
    }
    if ((d1 < 0.5f && d2 < 0.5f) || depth >= kMaxFlattenDepth || !TtfFinite(p0) || !TtfFinite(p1) ||
        !TtfFinite(p2) || !TtfFinite(p3)) {
        out.push_back(p3);
        return;
    }
    const CFPoint a = TtfMid(p0, p1), b = TtfMid(p1, p2), c = TtfMid(p2, p3);
    const CFPoint ab = TtfMid(a, b), bc = TtfMid(b, c);
    const CFPoint m = TtfMid(ab, bc);
    TtfFlatten(out, p0, a, ab, m, depth + 1);
    TtfFlatten(out, m, bc, c, p3, depth + 1);
}

} // namespace

BOOL FlattenCubic(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
    TtfFlatten(out, p0, p1, p2, p3, 0);
    return TRUE;
}

std::vector<CFPoint> FlattenContour(const glyphtrace::Contour& contour) {
    std::vector<CFPoint> points;
    if (contour.empty())
        return points;
    points.emplace_back(contour.front().x0, contour.front().y0);
    for (const glyphtrace::Quad& q : contour) {
        const CFPoint p0(q.x0, q.y0), p1(q.cx, q.cy), p2(q.x1, q.y1);
        FlattenCubic(points, p0, CFPoint((p0.x + 2 * p1.x) / 3, (p0.y + 2 * p1.y) / 3),
                     CFPoint((p2.x + 2 * p1.x) / 3, (p2.y + 2 * p1.y) / 3), p2);
    }
    return points;
}

// The pairing is the tracer's own, which shapes its pieces by it.

BOOL IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4) {
    glyphtrace::Point crossing{out.x, out.y};
    const bool met = glyphtrace::IntersectLines(crossing, TtfToPoint(p1), TtfToPoint(p2), TtfToPoint(p3), TtfToPoint(p4));
    out = CFPoint(crossing.x, crossing.y);
    return met ? TRUE : FALSE;
}

BOOL CrossSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
    glyphtrace::Point crossing{out.x, out.y};
    const bool on = glyphtrace::CrossSegment(crossing, TtfToPoint(a), TtfToPoint(b), TtfToPoint(c), TtfToPoint(d));
    out = CFPoint(crossing.x, crossing.y);
    return on ? TRUE : FALSE;
}

void PairRails(std::vector<CFPoint>& out, const std::vector<CFPoint>& a, const std::vector<CFPoint>& b) {
    std::vector<glyphtrace::Point> ga, gb, zigzag;
    ga.reserve(a.size());
    gb.reserve(b.size());
    for (const CFPoint& p : a)
        ga.push_back(TtfToPoint(p));
    for (const CFPoint& p : b)
        gb.push_back(TtfToPoint(p));
    glyphtrace::PairRails(zigzag, ga, gb);
    for (const glyphtrace::Point& p : zigzag)
        out.emplace_back(p.x, p.y);
}

CFRect GetElementsExtent(const CTypeAndPointsArray& elements) {
    CFRect extent;
    extent.left = extent.top = 1e10f;
    extent.right = extent.bottom = -1e10f;
    for (const CTypeAndPoints& element : elements)
        for (const CFPoint& p : element.m_Points) {
            extent.left = CEMath::min2(extent.left, p.x);
            extent.top = CEMath::min2(extent.top, p.y);
            extent.right = CEMath::max2(extent.right, p.x);
            extent.bottom = CEMath::max2(extent.bottom, p.y);
        }
    return extent;
}

} // namespace glyphgeom
