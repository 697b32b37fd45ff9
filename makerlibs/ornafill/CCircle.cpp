// Concentric circles: rings about the centre `spacing` apart, clipped to the region into arcs, sewn
// ring by ring from the ring through the first point toward the ring through the second.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/StitchSink.h"
#include "makerlibs/ornafill/internal/Tour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

constexpr float kMinSpacing = 0.1f;
// A ring keeps within this of the true circle between its points.
constexpr double kRingTolerance = 0.25;
constexpr int kMinRingPoints = 16;
constexpr int kMaxRingPoints = 100000;

// The parts of the circle inside the region, as point lists in counterclockwise order from the
// angle `from`. A circle wholly inside gives one closed list (its last point is its first).
std::vector<std::vector<Pt>> Arcs(const fillgeometry::RegionIndex& index, Pt centre, double radius, double from,
                                  double smoothing) {
    int points = int(std::ceil(2 * std::numbers::pi * radius / smoothing));
    if (radius > kRingTolerance)
        points = std::max(points, int(std::ceil(std::numbers::pi / std::acos(1.0 - kRingTolerance / radius))));
    points = std::clamp(points, kMinRingPoints, kMaxRingPoints);
    std::vector<Pt> circle(size_t(points) + 1);
    for (int i = 0; i <= points; ++i) {
        const double a = from + 2 * std::numbers::pi * i / points;
        circle[size_t(i)] = {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    circle.back() = circle.front();
    std::vector<std::vector<Pt>> arcs;
    bool open = false; // the last arc reaches the end of the chord before
    bool startsAtZero = false;
    for (int i = 0; i < points; ++i) {
        const Pt a = circle[size_t(i)], b = circle[size_t(i) + 1];
        const auto pieces = index.Clip(a, b, 0.0);
        for (size_t k = 0; k < pieces.size(); ++k) {
            const auto [t0, t1] = pieces[k];
            const bool fromStart = t0 <= 1e-9;
            if (!(open && fromStart && k == 0)) {
                arcs.push_back({fillgeometry::Lerp(a, b, t0)});
                if (i == 0 && fromStart)
                    startsAtZero = true;
            }
            arcs.back().push_back(fillgeometry::Lerp(a, b, t1));
            open = t1 >= 1.0 - 1e-9 && k + 1 == pieces.size();
        }
        if (pieces.empty())
            open = false;
    }
    // An arc through the starting angle was cut in two there.
    if (arcs.size() > 1 && open && startsAtZero) {
        arcs.back().insert(arcs.back().end(), arcs.front().begin() + 1, arcs.front().end());
        arcs.erase(arcs.begin());
    }
    std::erase_if(arcs, [](const std::vector<Pt>& arc) { return arc.size() < 2; });
    return arcs;
}

} // namespace

} // namespace ornafill

int CCircleStitchGeneration(const tagOFRegion* region, const tagOFCCircleParam* param, tagOFStitches* result,
                            const std::atomic<bool>* cancel) {
    using namespace ornafill;
    ClearResult(result);
    std::vector<fillgeometry::Ring> rings;
    if (!result || !param || !std::isfinite(param->fLineSpacing) || param->fLineSpacing < kMinSpacing ||
        !std::isfinite(param->fSmoothing) || param->fSmoothing <= 0.0f || !Finite(param->pt1) ||
        !Finite(param->pt2) || !Finite(param->ptCenter) || !ReadRegion(region, rings))
        return 0;
    const double spacing = param->fLineSpacing, smoothing = std::max(double(param->fSmoothing), 0.5);
    const Pt centre = ToPt(param->ptCenter), first = ToPt(param->pt1), last = ToPt(param->pt2);
    double reach = 0.0;
    for (const fillgeometry::Ring& ring : rings)
        for (const Pt& p : ring)
            reach = std::max(reach, Distance(centre, p));
    // Ring j has the radius (j + 1/2) spacing.
    const double count = std::ceil(reach / spacing);
    if (count * kMinRingPoints > double(kMaxResultPoints))
        return 0;
    const int ringCount = std::max(1, int(count));
    const auto ringOf = [&](Pt p) { return int(std::lround(Distance(centre, p) / spacing - 0.5)); };

    const fillgeometry::RegionIndex index(std::move(rings));
    const fillgeometry::Box& box = index.Bounds();
    const fillgeometry::Router router(index, std::max(spacing, std::max(box.Width(), box.Height()) / 300));
    StitchSink sink(first);
    for (int ring : LineTour(ringCount, ringOf(first), ringOf(last))) {
        if (Cancelled(cancel) || sink.Overflow())
            return 0;
        const Pt at = sink.At();
        const double from = std::atan2(at.y - centre.y, at.x - centre.x);
        std::vector<std::vector<Pt>> arcs = Arcs(index, centre, spacing * (ring + 0.5), from, smoothing);
        if (arcs.empty())
            continue;
        // Begin at the arc end nearest the needle and go on round the ring that way.
        size_t firstArc = 0;
        bool reversed = false;
        double nearest = Distance(at, arcs[0].front());
        for (size_t k = 0; k < arcs.size(); ++k) {
            if (const double d = Distance(at, arcs[k].front()); d < nearest) {
                nearest = d;
                firstArc = k;
                reversed = false;
            }
            if (const double d = Distance(at, arcs[k].back()); d < nearest) {
                nearest = d;
                firstArc = k;
                reversed = true;
            }
        }
        for (size_t n = 0; n < arcs.size(); ++n) {
            const size_t k = reversed ? (firstArc + arcs.size() - n) % arcs.size() : (firstArc + n) % arcs.size();
            std::vector<Pt>& arc = arcs[k];
            if (reversed)
                std::reverse(arc.begin(), arc.end());
            sink.TravelTo(arc.front(), &router);
            sink.RunAlong(arc);
        }
    }
    if (sink.Empty())
        return 0;
    sink.TravelTo(last, &router);
    return sink.Deliver(result);
}
