/*
 * Pairs the points of two rails into rungs by projecting each rail's interior points onto the
 * other. PairRails picks the projection from the end rungs, which either meet in a point or count
 * as parallel, and interleaves the enriched rails if they come out equally long. Otherwise it
 * drops the projections and walks the original rails by nearest-point counts. The line tests
 * underneath decide which case applies, so their thresholds shape the resulting rungs.
 */
#include "makerlibs/glyphtrace/RailPairing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace glyphtrace {

namespace {

// Equal points give no direction, so the start is returned unchanged instead of dividing by zero.
Point PairingOneUnitTowards(Point from, Point to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    return length > 0.0f ? Point{from.x + dx / length, from.y + dy / length} : from;
}

bool PairingSame(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// Casts each interior point of `from` onto `onto`'s segments along the line the caster gives,
// inserting each crossing into `copy` after the segment's start.
template <class Caster>
void PairingCastInterior(const std::vector<Point>& from, const std::vector<Point>& onto, std::vector<Point>& copy,
                         Caster lineThrough) {
    // The search resumes at the last segment hit, which keeps the insertions in rail order. Points
    // already inserted shift later positions: a hit on segment 0 goes in at index 1, and one on
    // segment 2 after it at 2 + 1 + 1 = 4. A point that hits nothing adds nothing, so the copies
    // can end up with different lengths.
    size_t segment = 0;
    size_t inserted = 0;
    for (size_t i = 1; i + 1 < from.size(); ++i) {
        const Point other = lineThrough(from[i]);
        for (size_t j = segment; j + 1 < onto.size(); ++j) {
            Point crossing{};
            if (CrossSegment(crossing, other, from[i], onto[j], onto[j + 1])) {
                copy.insert(copy.begin() + std::ptrdiff_t(j + 1 + inserted), crossing);
                ++inserted;
                segment = j;
                break;
            }
        }
    }
}

size_t PairingNearest(Point p, const std::vector<Point>& points) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - p.x, dy = points[i].y - p.y;
        const float distance = dx * dx + dy * dy;
        // The strict comparison gives a tie to the earlier point.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

bool IntersectLines(Point& out, Point p1, Point p2, Point p3, Point p4) {
    const double a1 = std::atan2(double(p2.y - p1.y), double(p2.x - p1.x));
    const double a2 = std::atan2(double(p4.y - p3.y), double(p4.x - p3.x));
    if (std::fabs(a1 - a2) < 0.01)
        return false;
    const bool vertical1 = std::fabs(p2.x - p1.x) < 0.01f;
    const bool vertical2 = std::fabs(p4.x - p3.x) < 0.01f;
    // Two vertical lines of opposite directions never meet either.
    if (vertical1 && vertical2)
        return false;
    const double m1 = vertical1 ? 0.0 : double(p2.y - p1.y) / double(p2.x - p1.x);
    const double m2 = vertical2 ? 0.0 : double(p4.y - p3.y) / double(p4.x - p3.x);
    const double b1 = double(p1.y) - m1 * p1.x, b2 = double(p3.y) - m2 * p3.x;
    if (!vertical1 && !vertical2) {
        // Opposite directions differ by about pi in angle and pass the first test, so parallel
        // lines of that sort are caught here by their slopes.
        if (std::fabs(m1 - m2) < 0.01)
            return false;
        const double x = (b2 - b1) / (m1 - m2);
        out = Point{float(x), float(m1 * x + b1)};
    } else if (vertical1) {
        out = Point{p1.x, float(m2 * p1.x + b2)};
    } else {
        out = Point{p3.x, float(m1 * p3.x + b1)};
    }
    return true;
}

bool CrossSegment(Point& out, Point a, Point b, Point c, Point d) {
    if (!IntersectLines(out, a, b, c, d)) {
        // In PairingCastInterior this puts a second copy of the segment's end into the rail.
        out = d;
        return true;
    }
    // Only c-d is bounded; a-b counts as an endless line. On false, out still holds the crossing
    // that lies beyond the segment.
    return std::min(c.x, d.x) <= out.x && out.x <= std::max(c.x, d.x) && std::min(c.y, d.y) <= out.y &&
           out.y <= std::max(c.y, d.y);
}

void PairRails(std::vector<Point>& out, const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.empty() || b.empty())
        return;
    Point a0 = a.front(), b0 = b.front(), aN = a.back(), bN = b.back();
    // Rails that share a tip have an end rung of no length and so no direction. Stepping one unit
    // along each rail supplies one: a tip at (0, 0) with next points (10, 0) and (0, 10) gives (1,
    // 0) and (0, 1). The stepped points only steer the projection, as the copies below are made
    // from the original rails.
    if (PairingSame(a0, b0) && a.size() > 1 && b.size() > 1) {
        a0 = PairingOneUnitTowards(a0, a[1]);
        b0 = PairingOneUnitTowards(b0, b[1]);
    }
    if (PairingSame(aN, bN) && a.size() > 1 && b.size() > 1) {
        aN = PairingOneUnitTowards(aN, a[a.size() - 2]);
        bN = PairingOneUnitTowards(bN, b[b.size() - 2]);
    }
    std::vector<Point> aCopy = a, bCopy = b;
    if (a.size() > 2 || b.size() > 2) {
        Point meeting{};
        if (IntersectLines(meeting, a0, b0, aN, bN)) {
            // Both casts read the original rails and write to the copies, so the second does not
            // see points the first one added.
            PairingCastInterior(b, a, aCopy, [&](Point) { return meeting; });
            PairingCastInterior(a, b, bCopy, [&](Point) { return meeting; });
        } else {
            PairingCastInterior(b, a, aCopy, [&](Point p) { return Point{p.x + (a0.x - b0.x), p.y + (a0.y - b0.y)}; });
            PairingCastInterior(a, b, bCopy, [&](Point p) { return Point{p.x + (b0.x - a0.x), p.y + (b0.y - a0.y)}; });
        }
    }
    // Rails of 3 and 2 points land here once the middle point has found its crossing, giving three
    // rungs.
    if (aCopy.size() == bCopy.size()) {
        for (size_t i = 0; i < aCopy.size(); ++i) {
            out.push_back(aCopy[i]);
            out.push_back(bCopy[i]);
        }
        return;
    }
    // Each count is how many points of the other rail lie nearest to that point, and so how many
    // rungs it should take part in.
    std::vector<int> aCount(a.size(), 0), bCount(b.size(), 0);
    for (const Point& p : a)
        ++bCount[PairingNearest(p, b)];
    for (const Point& p : b)
        ++aCount[PairingNearest(p, a)];
    size_t ia = 0, ib = 0;
    while (ia < a.size() && ib < b.size()) {
        out.push_back(a[ia]);
        out.push_back(b[ib]);
        // A point stays in use until its count is spent. With counts 1, 0, 1 against 2, 1 the
        // rungs are a0-b0, a1-b0 and a2-b1; the point with count 0 still gets one rung.
        --aCount[ia];
        --bCount[ib];
        // Every step lowers both counts, so the walk ends.
        const bool nextA = aCount[ia] < 1, nextB = bCount[ib] < 1;
        if (nextA)
            ++ia;
        if (nextB)
            ++ib;
    }
}

} // namespace glyphtrace
