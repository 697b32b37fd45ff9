#include "makerlibs/meanderfill/internal/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace meanderfill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

// The two cuts, as shares of the spacing.
constexpr double kFirstCut = 0.25;
constexpr double kSecondCut = 0.08;

// Whether two points lie nearer than `limit`, as Distance measures it: a length is never below
// either of its sides (the rounded length of a longer vector is at least the longer side, itself a
// double), so points a side of `limit` or more apart need no length.
bool Nearer(Pt a, Pt b, double limit) {
    const Pt d = a - b;
    if (std::fabs(d.x) >= limit || std::fabs(d.y) >= limit)
        return false;
    return fillgeometry::Length(d) < limit;
}

std::vector<Pt> Corners(const std::vector<Pt>& points) {
    std::vector<Pt> out;
    out.reserve(points.size());
    for (const Pt& p : points) {
        if (!out.empty() && Nearer(out.back(), p, 1e-9))
            continue;
        if (out.size() >= 2 && std::fabs(fillgeometry::Cross(out.back() - out[out.size() - 2], p - out.back())) < 1e-9 &&
            fillgeometry::Dot(out.back() - out[out.size() - 2], p - out.back()) > 0)
            out.back() = p;
        else
            out.push_back(p);
    }
    return out;
}

std::vector<Pt> Cut(const std::vector<Pt>& points, double cut) {
    if (points.size() < 3)
        return points;
    std::vector<Pt> out;
    out.reserve(2 * points.size());
    out.push_back(points.front());
    // Each side's length serves both of its ends: the length from a corner on is the next
    // corner's length back (the same difference, measured alike).
    double lb = Distance(points[0], points[1]);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Pt a = points[i - 1], p = points[i], b = points[i + 1];
        const double la = lb;
        lb = Distance(p, b);
        out.push_back(p + (a - p) * (std::min(cut, la / 2) / la));
        out.push_back(p + (b - p) * (std::min(cut, lb / 2) / lb));
    }
    out.push_back(points.back());
    return out;
}

bool ProperCross(Pt a, Pt b, Pt c, Pt d) {
    const auto side = [](Pt p, Pt q, Pt r) { return fillgeometry::Cross(q - p, r - p); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace

std::vector<Pt> RoundCorners(const std::vector<Pt>& points, double spacing, double merge) {
    const std::vector<Pt> cut = Cut(Cut(Corners(points), kFirstCut * spacing), kSecondCut * spacing);
    std::vector<Pt> out;
    out.reserve(cut.size());
    for (size_t i = 0; i < cut.size(); ++i) {
        if (!out.empty() && i + 1 < cut.size() && Nearer(out.back(), cut[i], merge))
            continue;
        if (!out.empty() && i + 1 == cut.size() && out.size() > 1 && Nearer(out.back(), cut[i], merge))
            out.pop_back();
        out.push_back(cut[i]);
    }
    return out;
}

bool CrossesPath(const std::vector<Pt>& path, Pt a, Pt b) {
    if (path.size() < 2)
        return false;
    // Each point's side of the line through a and b, measured as ProperCross measures it: only a
    // segment whose ends lie on opposite sides can cross, and only such a one is tested whole.
    const Pt ab = b - a;
    double before = fillgeometry::Cross(ab, path[0] - a);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double after = fillgeometry::Cross(ab, path[i + 1] - a);
        if (((before > 0 && after < 0) || (before < 0 && after > 0)) && ProperCross(a, b, path[i], path[i + 1]))
            return true;
        before = after;
    }
    return false;
}

} // namespace meanderfill
