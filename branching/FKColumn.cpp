/*
 * Gives a column its geometry: the real point for a position, the outline whole or cut, the
 * position for a real point, and the middle line that runs follow. PointAt does the interpolation
 * that the cut outline and the middle line share. Looking a point up works in stages: Locate tries
 * the quads through SetPoint, which itself falls back on IsPointOnBoundary, then moves the point
 * to the nearest place on the outline and tests that, and ends with the first corner.
 */
#include "branching/FKColumn.h"

#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <cmath>

CFKCoPoint CFKColumn::GetVertex1() {
    return CFKCoPoint(this, 0.0f, 0, 0.0f);
}
CFKCoPoint CFKColumn::GetVertex2() {
    return CFKCoPoint(this, 1.0f, 0, 0.0f);
}
CFKCoPoint CFKColumn::GetVertex3() {
    return CFKCoPoint(this, 0.0f, GetLastQuad(), 1.0f);
}
CFKCoPoint CFKColumn::GetVertex4() {
    return CFKCoPoint(this, 1.0f, GetLastQuad(), 1.0f);
}

CFKFPoint CFKColumn::PointAt(int quad, double along, double across) const {
    const int n = GetRungCount();
    if (n == 0)
        return CFKFPoint();
    // A coordinate never leaves its column's quads, whatever arithmetic made it.
    const int i = std::clamp(quad, 0, std::max(n - 2, 0));
    // With a single rung both indices are 0, so along has no effect.
    const int j = std::min(i + 1, n - 1);
    const CFKFPoint a = fk::Lerp(m_Rail1[i], m_Rail1[j], along);
    const CFKFPoint b = fk::Lerp(m_Rail2[i], m_Rail2[j], along);
    return fk::Lerp(a, b, across);
}

int CFKColumn::ChkPointIn(CFKFPoint p) {
    CFKCoPoint c(this, 0.0f, 0, 0.0f);
    return c.SetPoint(p, 1);
}

int CFKColumn::ChkPointsIn(const CFKFPoints& points) {
    for (const CFKFPoint& p : points)
        if (!ChkPointIn(p))
            return 0;
    return 1;
}

void CFKColumn::GetBoundary(CFKFPoints& out, const CFKCoPoint* cut, int before) const {
    out.RemoveAll();
    const int n = GetRungCount();
    if (!cut) {
        for (int i = 0; i < n; ++i)
            out.Add(m_Rail1[i]);
        for (int i = n - 1; i >= 0; --i)
            out.Add(m_Rail2[i]);
    } else {
        const int k = std::clamp(cut->m_Quad, 0, std::max(n - 2, 0));
        // With four rungs and a cut in quad 1, the piece before is rail 1 points 0 and 1, h, g,
        // then rail 2 points 1 and 0; the piece after is h, rail 1 points 2 and 3, rail 2 points 3
        // and 2, then g.
        const CFKFPoint h = PointAt(k, cut->m_Along, 0.0), g = PointAt(k, cut->m_Along, 1.0);
        if (before) {
            for (int i = 0; i <= k && i < n; ++i)
                out.Add(m_Rail1[i]);
            out.Add(h);
            out.Add(g);
            for (int i = std::min(k, n - 1); i >= 0; --i)
                out.Add(m_Rail2[i]);
        } else {
            out.Add(h);
            for (int i = k + 1; i < n; ++i)
                out.Add(m_Rail1[i]);
            for (int i = n - 1; i >= k + 1; --i)
                out.Add(m_Rail2[i]);
            out.Add(g);
        }
    }
    // A cut right on a rung repeats that rung's points, and an end rung of no width gives one
    // point twice; merging drops both kinds.
    CFKFPoints merged;
    for (const CFKFPoint& p : out)
        if (merged.IsEmpty() || p != merged.Last())
            merged.Add(p);
    while (merged.GetSize() > 1 && merged.Last() == merged.First())
        merged.RemoveAt(merged.GetSize() - 1);
    out = merged;
}

namespace {

// Whether p lies within tol of segment a-b (ignoring a segment of no extent), with its parameter.
bool OnSegment(const CFKFPoint& p, const CFKFPoint& a, const CFKFPoint& b, double tol, double& t) {
    // The box also limits p lengthwise: the distance test below measures to the endless line and
    // would accept points far past the ends.
    if (p.x < std::min(a.x, b.x) - tol || p.x > std::max(a.x, b.x) + tol || p.y < std::min(a.y, b.y) - tol ||
        p.y > std::max(a.y, b.y) + tol)
        return false;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)
        return false;
    const double len2 = dx * dx + dy * dy;
    const double px = double(p.x) - a.x, py = double(p.y) - a.y;
    if (std::fabs(dx * py - dy * px) / std::sqrt(len2) > tol)
        return false;
    t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
    return true;
}

} // namespace

int CFKColumn::IsPointOnBoundary(CFKFPoint p, CFKCoPoint& out, double tolerance, int snap) {
    const int n = GetRungCount();
    if (n < 2)
        return 0;
    double t = 0;
    // The first edge within tolerance wins, not the nearest, so near a corner rail 1 is preferred
    // to rail 2 and to the end rung.
    for (int i = 0; i + 1 < n; ++i)
        if (OnSegment(p, m_Rail1[i], m_Rail1[i + 1], tolerance, t)) {
            out = CFKCoPoint(this, 0.0f, i, float(t));
            return 1;
        }
    for (int i = 0; i + 1 < n; ++i)
        if (OnSegment(p, m_Rail2[i], m_Rail2[i + 1], tolerance, t)) {
            out = CFKCoPoint(this, 1.0f, i, float(t));
            return 1;
        }
    auto snapped = [&](double v) { return float(snap ? (v <= 0.5 ? 0.0 : 1.0) : v); };
    if (OnSegment(p, m_Rail1[0], m_Rail2[0], tolerance, t)) {
        out = CFKCoPoint(this, snapped(t), 0, 0.0f);
        return 1;
    }
    if (OnSegment(p, m_Rail1[n - 1], m_Rail2[n - 1], tolerance, t)) {
        out = CFKCoPoint(this, snapped(t), n - 2, 1.0f);
        return 1;
    }
    // Catches a first point whose edges are too short for OnSegment to consider.
    if (p == m_Rail1[0]) {
        out = CFKCoPoint(this, 0.0f, 0, 0.0f);
        return 1;
    }
    return 0;
}

CFKCoPoint CFKColumn::Locate(const CFKFPoint& p, int fromEnd) {
    CFKCoPoint c(this, 0.0f, 0, 0.0f);
    if (c.SetPoint(p, fromEnd))
        return c;
    CFKFPoints outline;
    GetBoundary(outline, nullptr, 0);
    CFKFPoint nearest;
    // The nearest point lies on the outline but for float rounding, so 0.01 is enough to find its
    // edge again.
    if (fk::NearestOnClosed(p, outline, nearest) >= 0 && IsPointOnBoundary(nearest, c, 0.01, 0))
        return c;
    return GetVertex1();
}

void CFKColumn::MiddleLine(const CFKCoPoint& from, const CFKCoPoint& to, CFKFPoints& line) const {
    line.RemoveAll();
    line.Add(PointAt(from.m_Quad, from.m_Along, 0.5));
    if (from.IsBeforeOrAt(to)) {
        // From quad 1 to quad 3 this adds rungs 2 and 3; the way back adds 3 and 2. Within one
        // quad neither loop adds a rung.
        for (int r = from.m_Quad + 1; r <= to.m_Quad && r < GetRungCount(); ++r)
            line.Add(fk::Lerp(m_Rail1[r], m_Rail2[r], 0.5));
    } else {
        for (int r = std::min(from.m_Quad, GetRungCount() - 1); r >= to.m_Quad + 1 && r >= 0; --r)
            line.Add(fk::Lerp(m_Rail1[r], m_Rail2[r], 0.5));
    }
    line.Add(PointAt(to.m_Quad, to.m_Along, 0.5));
}
