#include "makerlibs/meanderfill/internal/Smoothing.h"

#include <algorithm>

namespace meanderfill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

// The two cuts, as shares of the spacing.
constexpr double kFirstCut = 0.25;
constexpr double kSecondCut = 0.08;

std::vector<Pt> Corners(const std::vector<Pt>& points) {
    std::vector<Pt> out;
    out.reserve(points.size());
    for (const Pt& p : points) {
        if (!out.empty() && Distance(out.back(), p) < 1e-9)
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
        if (!out.empty() && i + 1 < cut.size() && Distance(out.back(), cut[i]) < merge)
            continue;
        if (!out.empty() && i + 1 == cut.size() && out.size() > 1 && Distance(out.back(), cut[i]) < merge)
            out.pop_back();
        out.push_back(cut[i]);
    }
    return out;
}

bool CrossesPath(const std::vector<Pt>& path, Pt a, Pt b) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
        if (ProperCross(a, b, path[i], path[i + 1]))
            return true;
    return false;
}

} // namespace meanderfill
