// Spiral: rings of the region moved inward by (k + 1/2) spacing, each joined to the next by a
// short lead so that one path winds from the outline inward. Rings that split or that grow round
// a hole start spirals of their own, joined by travels inside the region. Along a turn the points
// lie at most the smoothing apart, so that the stitches laid on the path follow it evenly.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/ClipperPaths.h"
#include "makerlibs/ornafill/internal/StitchSink.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;
using fillgeometry::Ring;

namespace {

// Smoothing below this would only multiply points.
constexpr double kMinSmoothing = 0.5;
// A ring belongs to the ring one level out when it lies within this many spacings of it.
constexpr double kFollowDistance = 1.6;

// A place on a ring: the point, and the edge from point `edge` on which it lies.
struct RingPlace {
    Pt at;
    size_t edge = 0;
};

RingPlace NearestPlace(const Ring& ring, Pt p) {
    RingPlace best{ring.front(), 0};
    double bestD = std::numeric_limits<double>::max();
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const Pt q = fillgeometry::NearestOnSegment(p, ring[i], ring[(i + 1) % n]);
        if (const double d = Distance(p, q); d < bestD) {
            bestD = d;
            best = {q, i};
        }
    }
    return best;
}

double Perimeter(const Ring& ring) {
    double sum = 0.0;
    for (size_t i = 0, n = ring.size(); i < n; ++i)
        sum += Distance(ring[i], ring[(i + 1) % n]);
    return sum;
}

// The ring's points from `from` onward for `length` along it (the end point included).
void Walk(const Ring& ring, RingPlace from, double length, std::vector<Pt>& out) {
    const size_t n = ring.size();
    out.push_back(from.at);
    Pt at = from.at;
    size_t edge = from.edge;
    for (size_t guard = 0; guard <= n && length > 0; ++guard) {
        const Pt next = ring[(edge + 1) % n];
        const double d = Distance(at, next);
        if (d >= length) {
            out.push_back(fillgeometry::Lerp(at, next, length / d));
            return;
        }
        length -= d;
        out.push_back(next);
        at = next;
        edge = (edge + 1) % n;
    }
}

struct Level {
    std::vector<Ring> rings;
    std::vector<int> parent; // ring of the level before that this one follows, or -1
};

// A spiral: the rings it winds through, outermost first (for a hole, the ring round the hole
// first).
using Chain = std::vector<const Ring*>;

// The points of a chain from the place on its first ring nearest `near`.
std::vector<Pt> WindChain(const Chain& chain, Pt near, double spacing) {
    std::vector<Pt> points;
    RingPlace place = NearestPlace(*chain.front(), near);
    for (size_t i = 0; i < chain.size(); ++i) {
        const Ring& ring = *chain[i];
        const double perimeter = Perimeter(ring);
        if (i + 1 == chain.size()) {
            Walk(ring, place, perimeter, points);
            break;
        }
        // Short of closing the ring, the path leads over to the next ring where it lies beside
        // this ring's beginning.
        const double lead = std::min(0.3 * perimeter, 2.0 * spacing);
        Walk(ring, place, perimeter - lead, points);
        place = NearestPlace(*chain[i + 1], place.at);
    }
    return points;
}

// Points added between neighbours farther apart than `gap`, evenly along the way between them.
std::vector<Pt> Densify(const std::vector<Pt>& points, double gap) {
    std::vector<Pt> out;
    out.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            const Pt a = points[i - 1], b = points[i];
            const int parts = int(std::ceil(Distance(a, b) / gap));
            for (int k = 1; k < parts; ++k)
                out.push_back(fillgeometry::Lerp(a, b, double(k) / parts));
        }
        out.push_back(points[i]);
    }
    return out;
}

} // namespace

} // namespace ornafill

int SpiralStitchGeneration(const tagOFRegion* region, const tagOFSpiralParam* param, tagOFStitches* result,
                           const std::atomic<bool>* cancel) {
    using namespace ornafill;
    ClearResult(result);
    std::vector<Ring> rings;
    if (!result || !param || !std::isfinite(param->fLineSpacing) || param->fLineSpacing < kMinSpacing ||
        !std::isfinite(param->fSmoothing) || param->fSmoothing <= 0.0f || !Finite(param->pt1) || !Finite(param->pt2) ||
        !ReadRegion(region, rings))
        return 0;
    const double spacing = param->fLineSpacing, smoothing = std::max(double(param->fSmoothing), kMinSmoothing);
    const Pt first = ToPt(param->pt1), last = ToPt(param->pt2);
    const fillgeometry::RegionIndex index(rings);
    const fillgeometry::Box& box = index.Bounds();
    if (std::min(box.Width(), box.Height()) / spacing * 4 > double(kMaxResultPoints))
        return 0;

    // The levels of rings and which ring each one follows.
    const ClipperLib::Paths regionPaths = ToPaths(rings);
    std::vector<Level> levels;
    std::int64_t points = 0;
    for (int k = 0;; ++k) {
        if (Cancelled(cancel) || points > kMaxResultPoints)
            return 0;
        const ClipperLib::Paths moved = OffsetRegion(regionPaths, spacing * (k + 0.5), false);
        if (moved.empty())
            break;
        Level level;
        for (const ClipperLib::Path& path : moved) {
            level.rings.push_back(ToRing(path));
            points += std::int64_t(path.size()) + std::int64_t(Perimeter(level.rings.back()) / smoothing);
        }
        level.parent.assign(level.rings.size(), -1);
        if (!levels.empty()) {
            const Level& outer = levels.back();
            for (size_t r = 0; r < level.rings.size(); ++r) {
                const bool hole = fillgeometry::RingArea2(level.rings[r]) < 0;
                double best = kFollowDistance * spacing;
                for (size_t o = 0; o < outer.rings.size(); ++o) {
                    if ((fillgeometry::RingArea2(outer.rings[o]) < 0) != hole)
                        continue;
                    const double d = Distance(level.rings[r].front(), NearestPlace(outer.rings[o], level.rings[r].front()).at);
                    if (d < best) {
                        best = d;
                        level.parent[r] = int(o);
                    }
                }
            }
        }
        levels.push_back(std::move(level));
    }
    if (levels.empty() || points > kMaxResultPoints)
        return 0;

    // Chains: a ring followed by exactly one ring goes on into it.
    std::vector<Chain> chains;
    {
        std::vector<std::vector<int>> chainOf(levels.size());
        for (size_t k = 0; k < levels.size(); ++k) {
            chainOf[k].assign(levels[k].rings.size(), -1);
            std::vector<int> followers(k == 0 ? 0 : levels[k - 1].rings.size(), 0);
            for (int p : levels[k].parent)
                if (p >= 0)
                    ++followers[size_t(p)];
            for (size_t r = 0; r < levels[k].rings.size(); ++r) {
                const int p = levels[k].parent[r];
                int chain = -1;
                if (p >= 0 && followers[size_t(p)] == 1)
                    chain = chainOf[k - 1][size_t(p)];
                if (chain < 0) {
                    chain = int(chains.size());
                    chains.emplace_back();
                }
                chains[size_t(chain)].push_back(&levels[k].rings[r]);
                chainOf[k][r] = chain;
            }
        }
    }

    const fillgeometry::Router router(index, std::max(spacing, std::max(box.Width(), box.Height()) / 300));
    StitchSink sink(first);
    std::vector<char> done(chains.size(), 0);
    for (size_t sewn = 0; sewn < chains.size(); ++sewn) {
        if (Cancelled(cancel) || sink.Overflow())
            return 0;
        // The nearest chain, entered at its first ring or, sewn backward, at its last.
        size_t pick = 0;
        bool backward = false;
        double nearest = std::numeric_limits<double>::max();
        for (size_t c = 0; c < chains.size(); ++c) {
            if (done[c])
                continue;
            const double dFirst = Distance(sink.At(), NearestPlace(*chains[c].front(), sink.At()).at);
            const double dLast = Distance(sink.At(), NearestPlace(*chains[c].back(), sink.At()).at);
            if (dFirst < nearest) {
                nearest = dFirst;
                pick = c;
                backward = false;
            }
            if (chains[c].size() > 1 && dLast < nearest) {
                nearest = dLast;
                pick = c;
                backward = true;
            }
        }
        done[pick] = 1;
        const Chain& chain = chains[pick];
        std::vector<Pt> path;
        if (backward) {
            const Pt entry = NearestPlace(*chain.back(), sink.At()).at;
            path = WindChain(chain, NearestPlace(*chain.front(), entry).at, spacing);
            std::reverse(path.begin(), path.end());
        } else {
            path = WindChain(chain, sink.At(), spacing);
        }
        path = Densify(path, smoothing);
        sink.TravelTo(path.front(), &router);
        sink.RunAlong(path);
    }
    sink.TravelTo(last, &router);
    return sink.Deliver(result);
}
