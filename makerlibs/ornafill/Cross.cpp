// Cross stitch: crosses on a square grid anchored at a corner point, clipped to the region, row by
// row from the first point toward the second, each row the other way round from the one before.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/StitchSink.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

constexpr int kMinCrossSize = 2;
constexpr int kMaxCrossRepeat = 100;
// Sample lines across each row of cells for the share of a cell inside the region.
constexpr int kCoverSamples = 4;
// More cells than this on the region's bounding box is no cross stitch anyone sews.
constexpr double kMaxCells = 4e6;

struct Arm {
    Pt a, b;
};

// The longest piece of the diagonal a-b inside the region, when it is long enough. `pieces` is
// only storage, used again for every arm.
std::optional<Arm> ClipArm(const fillgeometry::RegionIndex& index, Pt a, Pt b, double minLength,
                           std::vector<std::pair<double, double>>& pieces) {
    std::optional<Arm> arm;
    double longest = 0.0;
    index.Clip(a, b, 1e-6, pieces);
    for (const auto& [t0, t1] : pieces) {
        const Arm piece{fillgeometry::Lerp(a, b, t0), fillgeometry::Lerp(a, b, t1)};
        const double len = Distance(piece.a, piece.b);
        if (len > longest) {
            longest = len;
            arm = piece;
        }
    }
    if (arm && longest < minLength)
        arm.reset();
    return arm;
}

// An arm sewn `repeat` times over, back and forth, from `from`.
void SewArm(Pt from, Pt to, int repeat, StitchSink& sink) {
    sink.RunTo(from);
    for (int pass = 0; pass < repeat; ++pass)
        sink.RunTo(pass % 2 == 0 ? to : from);
}

} // namespace

} // namespace ornafill

int CrossStitchGeneration(const tagOFRegion* region, const tagOFCrossParam* param, tagOFStitches* result,
                          const std::atomic<bool>* cancel) {
    using namespace ornafill;
    ClearResult(result);
    std::vector<fillgeometry::Ring> rings;
    if (!result || !param || param->nCrossSize < kMinCrossSize || param->nCrossRepeat < 1 ||
        param->nCrossRepeat > kMaxCrossRepeat || !std::isfinite(param->fMinArm) || !std::isfinite(param->fMinCover) ||
        !Finite(param->pt1) || !Finite(param->pt2) || !Finite(param->pt3) || !ReadRegion(region, rings))
        return 0;
    const fillgeometry::RegionIndex index(std::move(rings));
    const fillgeometry::Box& box = index.Bounds();
    const double size = param->nCrossSize;
    const Pt origin = ToPt(param->pt3);
    const long i0 = long(std::floor((box.left - origin.x) / size));
    const long i1 = long(std::ceil((box.right - origin.x) / size));
    const long j0 = long(std::floor((box.top - origin.y) / size));
    const long j1 = long(std::ceil((box.bottom - origin.y) / size));
    if (double(i1 - i0) * double(j1 - j0) > kMaxCells)
        return 0;
    const size_t columns = size_t(i1 - i0);
    const double minCover = std::clamp(double(param->fMinCover), 0.0, 1.0);
    const double minArm = std::clamp(double(param->fMinArm), 0.0, 1.0) * size * std::sqrt(2.0);
    const int repeat = param->nCrossRepeat;
    const Pt first = ToPt(param->pt1), last = ToPt(param->pt2);

    const bool downward = first.y <= last.y;
    std::optional<bool> rightward;
    StitchSink sink(first);
    std::vector<double> cover(columns), xs;
    std::vector<long> cells;
    std::vector<std::pair<double, double>> pieces;
    for (long r = 0; r < j1 - j0; ++r) {
        if (Cancelled(cancel) || sink.Overflow())
            return 0;
        const long j = downward ? j0 + r : j1 - 1 - r;
        const double top = origin.y + double(j) * size;
        // The share of each cell inside the region, from a few lines across the row.
        std::fill(cover.begin(), cover.end(), 0.0);
        for (int q = 0; q < kCoverSamples; ++q) {
            index.LineCrossings(top + (q + 0.5) * size / kCoverSamples, xs);
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const long c0 = std::max(i0, long(std::floor((xs[k] - origin.x) / size)));
                const long c1 = std::min(i1 - 1, long(std::floor((xs[k + 1] - origin.x) / size)));
                for (long c = c0; c <= c1; ++c) {
                    const double left = origin.x + double(c) * size;
                    const double inside = std::min(xs[k + 1], left + size) - std::max(xs[k], left);
                    if (inside > 0)
                        cover[size_t(c - i0)] += inside / size / kCoverSamples;
                }
            }
        }
        cells.clear();
        for (size_t c = 0; c < columns; ++c)
            if (cover[c] > 0.0 && cover[c] >= minCover - 1e-9)
                cells.push_back(long(c) + i0);
        if (cells.empty())
            continue;
        if (!rightward) {
            const double leftX = origin.x + double(cells.front()) * size;
            const double rightX = origin.x + double(cells.back() + 1) * size;
            rightward = std::fabs(first.x - leftX) <= std::fabs(first.x - rightX);
        }
        if (!*rightward)
            std::reverse(cells.begin(), cells.end());
        for (long i : cells) {
            const double left = origin.x + double(i) * size;
            const Pt tl{left, top}, tr{left + size, top}, br{left + size, top + size}, bl{left, top + size};
            std::optional<Arm> arms[2] = {ClipArm(index, tl, br, minArm, pieces),
                                          ClipArm(index, tr, bl, minArm, pieces)};
            for (int k = 0; k < 2; ++k) {
                if (!arms[k])
                    continue;
                Arm arm = *arms[k];
                if (k == 0) {
                    // The first arm starts at the end nearer the needle.
                    if (Distance(sink.At(), arm.b) < Distance(sink.At(), arm.a))
                        std::swap(arm.a, arm.b);
                } else {
                    // The second arm ends at the end ahead in the row, where the next cross begins.
                    const bool bAhead = *rightward ? arm.b.x > arm.a.x : arm.b.x < arm.a.x;
                    const bool endsAtB = repeat % 2 == 1;
                    if (bAhead != endsAtB)
                        std::swap(arm.a, arm.b);
                }
                sink.TravelTo(arm.a, nullptr);
                SewArm(arm.a, arm.b, repeat, sink);
            }
        }
        rightward = !*rightward;
    }
    if (sink.Empty())
        return 0;
    sink.TravelTo(last, nullptr);
    return sink.Deliver(result);
}
