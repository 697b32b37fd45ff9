// Concentric circles: rings about the centre `spacing` apart, clipped to the region into arcs, sewn
// ring by ring from the ring through the first point toward the ring through the second. Only the
// rings that can reach the region are laid out, and on each only the chords that can meet it, so
// that a centre far off the region costs no more than one near it.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/fillgeometry/FillClearCells.h"
#include "makerlibs/ornafill/internal/Rings.h"
#include "makerlibs/ornafill/internal/StitchSink.h"
#include "makerlibs/ornafill/internal/Tour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

// A ring keeps within this of the true circle between its points.
constexpr double kRingTolerance = 0.25;
constexpr int kMinRingPoints = 16;
// Only the chords that can meet the region are laid out, so a ring far from the centre keeps its
// smoothing: the work is bounded by kMaxRingChords, not by the points of a whole ring.
constexpr double kMaxRingPoints = 1e9;
// A ring this much short of the region's nearest point cannot meet it, rounding included.
constexpr double kReachSlack = 1e-3;
// The chords that can meet the region are picked against its box grown by this, and one more
// chord is taken at either end, so that no chord that rounding brings near the region is missed.
constexpr double kWindowMargin = 1.0;
constexpr double kTurn = 2 * std::numbers::pi;

int RingPoints(double radius, double smoothing) {
    double points = std::ceil(kTurn * radius / smoothing);
    if (radius > kRingTolerance)
        points = std::max(points, std::ceil(std::numbers::pi / std::acos(1.0 - kRingTolerance / radius)));
    return int(std::clamp(points, double(kMinRingPoints), kMaxRingPoints));
}

// The directions from the centre in which the region can lie: an angle and the width of the
// wedge from it, counterclockwise; the whole turn when the centre lies at the region.
struct Wedge {
    double start = 0.0;
    double width = kTurn;
};

Wedge RegionWedge(const fillgeometry::Box& bounds, Pt centre) {
    const fillgeometry::Box box{bounds.left - kWindowMargin, bounds.top - kWindowMargin,
                                bounds.right + kWindowMargin, bounds.bottom + kWindowMargin};
    if (centre.x >= box.left && centre.x <= box.right && centre.y >= box.top && centre.y <= box.bottom)
        return {};
    // Seen from outside, the box spans less than half a turn: its corners' angles about the
    // direction of its middle bound it.
    const double middle = std::atan2((box.top + box.bottom) / 2 - centre.y, (box.left + box.right) / 2 - centre.x);
    double low = 0.0, high = 0.0;
    for (const Pt corner : {Pt{box.left, box.top}, Pt{box.right, box.top}, Pt{box.right, box.bottom},
                            Pt{box.left, box.bottom}}) {
        const double off = std::remainder(std::atan2(corner.y - centre.y, corner.x - centre.x) - middle, kTurn);
        low = std::min(low, off);
        high = std::max(high, off);
    }
    return {middle + low, high - low};
}

// Chords [from, to) of a ring, in at most two ranges in ascending order.
struct ChordRanges {
    int count = 0;
    std::pair<int, int> range[2];

    std::int64_t Chords() const {
        std::int64_t n = 0;
        for (int k = 0; k < count; ++k)
            n += range[k].second - range[k].first;
        return n;
    }
};

// The chords of a ring of `points` chords, the first beginning at the angle `from`, that can meet
// the wedge.
ChordRanges WedgeChords(const Wedge& wedge, int points, double from) {
    ChordRanges chords;
    const double step = kTurn / points;
    if (wedge.width + 3 * step >= kTurn) {
        chords.range[chords.count++] = {0, points};
        return chords;
    }
    double u = std::fmod(wedge.start - from, kTurn);
    if (u < 0)
        u += kTurn;
    const long first = long(std::floor(u / step)) - 1;
    const long last = long(std::floor((u + wedge.width) / step)) + 1;
    if (last - first + 1 >= points) {
        chords.range[chords.count++] = {0, points};
    } else if (first < 0) {
        chords.range[chords.count++] = {0, int(last) + 1};
        chords.range[chords.count++] = {int(first) + points, points};
    } else if (last >= points) {
        chords.range[chords.count++] = {0, int(last - points) + 1};
        chords.range[chords.count++] = {int(first), points};
    } else {
        chords.range[chords.count++] = {int(first), int(last) + 1};
    }
    return chords;
}

// The parts of the circle inside the region, as point lists in counterclockwise order from the
// angle `from`. A circle wholly inside gives one closed list (its last point is its first).
// Chords that cannot meet the region are neither laid out nor clipped: they would give nothing.
// The arcs go into `arcs`, whose lists keep their storage from ring to ring (only the first
// `count` are the ring's); `pieces` is storage as well.
struct RingArcs {
    std::vector<std::vector<Pt>> arcs;
    size_t count = 0;
    std::vector<std::pair<double, double>> pieces;

    std::vector<Pt>& Start(Pt p) {
        if (count == arcs.size())
            arcs.emplace_back();
        std::vector<Pt>& arc = arcs[count++];
        arc.clear();
        arc.push_back(p);
        return arc;
    }
    std::vector<Pt>& Back() { return arcs[count - 1]; }
};

bool Arcs(const fillgeometry::RegionIndex& index, const fillgeometry::ClearCells& clear, const Wedge& wedge, Pt centre, double radius, double from,
          double smoothing, const std::atomic<bool>* cancel, RingWork& work, RingArcs& out) {
    const int points = RingPoints(radius, smoothing);
    const auto vertex = [&](int i) -> Pt {
        if (i == points)
            i = 0;
        const double a = from + 2 * std::numbers::pi * i / points;
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    };
    const ChordRanges chords = WedgeChords(wedge, points, from);
    ++work.rings;
    work.chords += chords.Chords();
    out.count = 0;
    bool open = false; // the last arc reaches the end of the chord before
    bool startsAtZero = false;
    std::vector<std::pair<double, double>>& pieces = out.pieces;
    // A chord whose ends lie beyond one side of the region's box, grown by far more than the
    // ring's bulge between its points and the rounding of any point, meets nothing: it is passed
    // over by ends worked out cheaply, turning the last one on by the chord's angle (set afresh
    // from the library's sine and cosine now and then), and only the chords that may meet the
    // region get their points as the ring lays them out.
    const fillgeometry::Box& box = index.Bounds();
    const double grow =
        2.0 + 1e-6 * (std::fabs(box.left) + std::fabs(box.right) + std::fabs(box.top) +
                      std::fabs(box.bottom) + std::fabs(centre.x) + std::fabs(centre.y) + radius);
    const double outLeft = box.left - grow, outRight = box.right + grow;
    const double outTop = box.top - grow, outBottom = box.bottom + grow;
    const double turnCos = std::cos(2 * std::numbers::pi / points),
                 turnSin = std::sin(2 * std::numbers::pi / points);
    const auto side = [&](double x, double y) {
        return (x < outLeft ? 1 : 0) | (x > outRight ? 2 : 0) | (y < outTop ? 4 : 0) |
               (y > outBottom ? 8 : 0);
    };
    for (int r = 0; r < chords.count; ++r) {
        // The chords skipped before the range gave nothing, so no arc runs on into it.
        open = false;
        // The cheap end of the chord before, as a direction from the centre and the side of the
        // box it lies beyond.
        double dirX = 0.0, dirY = 0.0;
        int endSide = 0;
        // b is the chord before's exact end when it was laid out, spotB its clear cell.
        Pt b;
        fillgeometry::ClearCells::Spot spotB;
        bool exact = false;
        for (int i = chords.range[r].first; i < chords.range[r].second; ++i) {
            // A ring of a large region can have millions of chords.
            if ((i & 4095) == 0 && Cancelled(cancel)) {
                out.count = 0;
                return false;
            }
            if (i == chords.range[r].first || (i & 255) == 0) {
                const double angle = from + 2 * std::numbers::pi * i / points;
                dirX = std::cos(angle);
                dirY = std::sin(angle);
                endSide = side(centre.x + radius * dirX, centre.y + radius * dirY);
            }
            const double nextX = dirX * turnCos - dirY * turnSin, nextY = dirX * turnSin + dirY * turnCos;
            const int startSide = endSide;
            dirX = nextX;
            dirY = nextY;
            endSide = side(centre.x + radius * dirX, centre.y + radius * dirY);
            if ((startSide & endSide) != 0) {
                open = false; // no pieces
                exact = false;
                continue;
            }
            const Pt a = exact ? b : vertex(i);
            const fillgeometry::ClearCells::Spot spotA = exact ? spotB : clear.Locate(a);
            b = vertex(i + 1);
            spotB = clear.Locate(b);
            exact = true;
            // Most chords lie well inside or outside, away from every edge.
            if (!clear.Clip(a, spotA, b, spotB, 0.0, pieces))
                index.Clip(a, b, 0.0, pieces);
            for (size_t k = 0; k < pieces.size(); ++k) {
                const auto [t0, t1] = pieces[k];
                const bool fromStart = t0 <= 1e-9;
                if (!(open && fromStart && k == 0)) {
                    out.Start(fillgeometry::Lerp(a, b, t0));
                    if (i == 0 && fromStart)
                        startsAtZero = true;
                }
                out.Back().push_back(fillgeometry::Lerp(a, b, t1));
                open = t1 >= 1.0 - 1e-9 && k + 1 == pieces.size();
            }
            if (pieces.empty())
                open = false;
        }
    }
    if (chords.count > 0 && chords.range[chords.count - 1].second != points)
        open = false;
    std::vector<std::vector<Pt>>& arcs = out.arcs;
    // An arc through the starting angle was cut in two there: the first one goes on the end of
    // the last, and the others move down by one (the first list's storage goes to the end).
    if (out.count > 1 && open && startsAtZero) {
        std::vector<Pt>& last = arcs[out.count - 1];
        last.insert(last.end(), arcs.front().begin() + 1, arcs.front().end());
        std::rotate(arcs.begin(), arcs.begin() + 1, arcs.begin() + std::ptrdiff_t(out.count));
        --out.count;
    }
    // Arcs of fewer than two points go, keeping the order of the others.
    size_t kept = 0;
    for (size_t k = 0; k < out.count; ++k)
        if (arcs[k].size() >= 2)
            std::swap(arcs[kept++], arcs[k]);
    out.count = kept;
    return true;
}

} // namespace

int GenerateCCircle(const tagOFRegion* region, const tagOFCCircleParam* param, tagOFStitches* result,
                    const std::atomic<bool>* cancel, RingWork* work, bool wholeRings) {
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
    const fillgeometry::RegionIndex index(std::move(rings));
    // Ring j has the radius (j + 1/2) spacing. The rings from the first that reaches the region's
    // nearest point to the last that reaches its farthest can meet it; the others are not laid out.
    const double nearest = index.Contains(centre) ? 0.0 : Distance(centre, index.NearestOutlinePoint(centre));
    const double count = std::ceil(reach / spacing);
    const double inner =
        wholeRings ? 0.0 : std::clamp(std::ceil((nearest - kReachSlack) / spacing - 0.5), 0.0, count);
    if ((count - inner) * kMinRingPoints > double(kMaxResultPoints))
        return 0;
    const int ringCount = std::max(1, int(count));
    const int firstRing = std::min(int(inner), ringCount - 1);
    const auto ringOf = [&](Pt p) { return int(std::lround(Distance(centre, p) / spacing - 0.5)); };

    // The work is bounded before it begins: the chords of all those rings that can meet the region.
    const Wedge wedge = wholeRings ? Wedge{} : RegionWedge(index.Bounds(), centre);
    std::int64_t chords = 0;
    for (int ring = firstRing; ring < ringCount; ++ring) {
        const int points = RingPoints(spacing * (ring + 0.5), smoothing);
        chords += std::min<std::int64_t>(points, std::int64_t(std::ceil(wedge.width / (kTurn / points))) + 4);
        if (chords > kMaxRingChords)
            return 0;
    }

    RingWork done;
    const fillgeometry::Box& box = index.Bounds();
    const fillgeometry::Router router(index, std::max(spacing, std::max(box.Width(), box.Height()) / 300));
    StitchSink sink(first);
    const std::vector<int> tour = LineTour(ringCount, ringOf(first), ringOf(last), firstRing, ringCount - 1);
    const int tourEnd = LineTourEnd(ringCount, ringOf(first), ringOf(last));
    RingArcs ringArcs;
    const fillgeometry::ClearCells clear(index);
    for (const int ring : tour) {
        if (Cancelled(cancel) || sink.Overflow()) {
            if (work) {
                work->rings += done.rings;
                work->chords += done.chords;
            }
            return 0;
        }
        const Pt at = sink.At();
        // The last ring is cut where the second point lies, so that a whole circle ends there.
        const bool lastRing = ring == tourEnd;
        const Pt cutAt = lastRing ? last : at;
        const double from = std::atan2(cutAt.y - centre.y, cutAt.x - centre.x);
        Arcs(index, clear, wedge, centre, spacing * (ring + 0.5), from, smoothing, cancel, done, ringArcs);
        if (ringArcs.count == 0)
            continue;
        std::vector<std::vector<Pt>>& arcs = ringArcs.arcs;
        // Begin at the arc end nearest the needle and go on round the ring that way; on the last
        // ring, at the one that also ends the ring nearest the second point.
        const size_t n = ringArcs.count;
        size_t firstArc = 0;
        bool reversed = false;
        double best = std::numeric_limits<double>::max();
        for (size_t k = 0; k < n; ++k)
            for (bool backward : {false, true}) {
                const Pt start = backward ? arcs[k].back() : arcs[k].front();
                const Pt end = backward ? arcs[(k + 1) % n].front() : arcs[(k + n - 1) % n].back();
                const double d = Distance(at, start) + (lastRing ? Distance(end, last) : 0.0);
                if (d < best) {
                    best = d;
                    firstArc = k;
                    reversed = backward;
                }
            }
        for (size_t i = 0; i < n; ++i) {
            const size_t k = reversed ? (firstArc + n - i) % n : (firstArc + i) % n;
            std::vector<Pt>& arc = arcs[k];
            if (reversed)
                std::reverse(arc.begin(), arc.end());
            sink.TravelTo(arc.front(), &router);
            sink.RunAlong(arc);
        }
    }
    if (work) {
        work->rings += done.rings;
        work->chords += done.chords;
    }
    if (sink.Empty() || Cancelled(cancel))
        return 0;
    sink.TravelTo(last, &router);
    return sink.Deliver(result);
}

} // namespace ornafill

int CCircleStitchGeneration(const tagOFRegion* region, const tagOFCCircleParam* param, tagOFStitches* result,
                            const std::atomic<bool>* cancel) {
    return ornafill::GenerateCCircle(region, param, result, cancel, nullptr);
}
