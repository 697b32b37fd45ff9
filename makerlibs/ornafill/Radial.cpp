// Radial rays: rays from the centre clipped to the region. Rays lie `spacing` apart where they are
// farthest from the centre; nearer in, every other ray stops short (and every other one of those
// further in), so the rays never crowd closer than half the spacing. The rays are sewn round the
// centre from the one toward the first point to the one toward the second.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/StitchSink.h"
#include "makerlibs/ornafill/internal/Tour.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

constexpr int kMinRays = 8;
constexpr int kMaxRays = 100000;

double AngleOf(Pt from, Pt to) { return std::atan2(to.y - from.y, to.x - from.x); }

} // namespace

} // namespace ornafill

int RadialStitchGeneration(const tagOFRegion* region, const tagOFRadialParam* param, tagOFStitches* result,
                           const std::atomic<bool>* cancel) {
    using namespace ornafill;
    ClearResult(result);
    std::vector<fillgeometry::Ring> rings;
    if (!result || !param || !std::isfinite(param->fLineSpacing) || param->fLineSpacing < kMinSpacing ||
        !std::isfinite(param->fMaxRays) || param->fMaxRays < 1.0f || !Finite(param->pt1) || !Finite(param->pt2) ||
        !Finite(param->ptCenter) || !ReadRegion(region, rings))
        return 0;
    const double spacing = param->fLineSpacing;
    const Pt centre = ToPt(param->ptCenter), first = ToPt(param->pt1), last = ToPt(param->pt2);
    double reach = 0.0;
    for (const fillgeometry::Ring& ring : rings)
        for (const Pt& p : ring)
            reach = std::max(reach, Distance(centre, p));
    const int maxRays = int(std::clamp(double(param->fMaxRays), double(kMinRays), double(kMaxRays)));
    const int rays = std::clamp(int(std::ceil(2 * std::numbers::pi * reach / spacing)), kMinRays, maxRays);
    const double step = 2 * std::numbers::pi / rays;
    // Ray 0 points at the first point.
    const double base = AngleOf(centre, first);
    const int lastRay = int(std::lround((AngleOf(centre, last) - base) / step)) % rays;

    const fillgeometry::RegionIndex index(std::move(rings));
    const fillgeometry::Box& box = index.Bounds();
    const fillgeometry::Router router(index, std::max(spacing, std::max(box.Width(), box.Height()) / 300));
    StitchSink sink(first);
    std::vector<std::pair<double, double>> pieces;
    for (int ray : CircleTour(rays, 0, lastRay)) {
        if (Cancelled(cancel) || sink.Overflow())
            return 0;
        const double angle = base + ray * step;
        const Pt dir{std::cos(angle), std::sin(angle)};
        // A ray whose index has z trailing zero bits begins where rays 2^z steps apart lie half
        // the spacing apart; ray 0 begins at the centre.
        const int zeros = ray == 0 ? 64 : std::countr_zero(unsigned(ray));
        // step * 2^zeros by a multiplication, as exact as ldexp: a power of two scales without
        // rounding, and a ray's index has at most 31 trailing zeros.
        const double inner = zeros >= 60 ? 0.0 : spacing / (2.0 * (step * double(std::uint64_t(1) << zeros)));
        if (inner >= reach)
            continue;
        const Pt a = centre + dir * inner, b = centre + dir * (reach + 1.0);
        index.Clip(a, b, 0.5, pieces);
        if (pieces.empty())
            continue;
        // Sewn from the end nearer the needle.
        const bool inward = Distance(sink.At(), fillgeometry::Lerp(a, b, pieces.back().second)) <
                            Distance(sink.At(), fillgeometry::Lerp(a, b, pieces.front().first));
        if (inward)
            std::reverse(pieces.begin(), pieces.end());
        for (auto [t0, t1] : pieces) {
            if (inward)
                std::swap(t0, t1);
            sink.TravelTo(fillgeometry::Lerp(a, b, t0), &router);
            sink.RunTo(fillgeometry::Lerp(a, b, t0));
            sink.RunTo(fillgeometry::Lerp(a, b, t1));
        }
    }
    if (sink.Empty())
        return 0;
    sink.TravelTo(last, &router);
    return sink.Deliver(result);
}
