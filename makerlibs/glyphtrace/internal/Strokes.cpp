#include "makerlibs/glyphtrace/internal/Strokes.h"

#include "makerlibs/glyphtrace/internal/ColumnQuality.h"
#include "makerlibs/glyphtrace/internal/CrossingRungs.h"
#include "makerlibs/glyphtrace/internal/Gaps.h"
#include "makerlibs/glyphtrace/internal/ProperCrossing.h"

#include "makerlibs/glyphtrace/RailPairing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>

namespace glyphtrace::detail {

namespace {

constexpr double kStrokePi = 3.14159265358979323846;
// The greatest turn with which a stroke goes on through a junction.
constexpr double kPairTurn = 55 * kStrokePi / 180;
// A bend of the centre line turning more than this within about a stroke's width parts two
// strokes: one goes on to the outline, the other ends on its rail.
constexpr double kCornerTurn = 40 * kStrokePi / 180;
// ... and only where the outline has a sharp inward corner near the bend, as strokes that meet
// make and a bowl's smooth inside never does.
constexpr double kInnerCornerTurn = 40 * kStrokePi / 180;
// The most a piece turns: its end rungs then meet well outside it, and the rungs fanned from
// there cross the stroke nearly square.
constexpr double kPieceTurn = 40 * kStrokePi / 180;
// A side's edge runs along the stroke within this angle; past it, it is another stroke's.
constexpr double kAlongTheStroke = 55 * kStrokePi / 180;
// A piece that has run straight for a while ends where it starts to bend.
constexpr double kStraightTurn = 3 * kStrokePi / 180;
constexpr double kBendStarts = 10 * kStrokePi / 180;
// A stroke meeting another's rail further than this from square ends as at a free end.
constexpr double kSlantedMeeting = 35 * kStrokePi / 180;

// ---- Polylines of axis points

double StrokePathLength(const std::vector<AxisPoint>& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Length(points[i].p - points[i - 1].p);
    return length;
}

// Points every `spacing` along the line (its ends kept), half-widths interpolated.
std::vector<AxisPoint> StrokeResample(const std::vector<AxisPoint>& points, double spacing) {
    if (points.size() < 2)
        return points;
    const double total = StrokePathLength(points);
    const int count = std::max(1, int(std::round(total / spacing)));
    std::vector<AxisPoint> out;
    out.reserve(size_t(count) + 1);
    size_t i = 0;
    double before = 0; // length up to points[i]
    for (int k = 0; k <= count; ++k) {
        const double s = total * k / count;
        while (i + 2 < points.size() && before + Length(points[i + 1].p - points[i].p) < s) {
            before += Length(points[i + 1].p - points[i].p);
            ++i;
        }
        const double segment = Length(points[i + 1].p - points[i].p);
        const double u = segment > 0 ? std::clamp((s - before) / segment, 0.0, 1.0) : 0.0;
        out.push_back(AxisPoint{points[i].p + (points[i + 1].p - points[i].p) * u,
                                points[i].r + (points[i + 1].r - points[i].r) * u});
    }
    return out;
}

// Moving average over 2k + 1 points; open lines keep their ends (the window shrinks towards
// them), closed lines wrap.
std::vector<AxisPoint> StrokeSmooth(const std::vector<AxisPoint>& points, int k, bool closed) {
    const int n = int(points.size());
    if (n < 3 || k < 1)
        return points;
    std::vector<AxisPoint> out = points;
    const int m = closed ? n - 1 : n; // a closed line repeats its first point last
    for (int i = 0; i < m; ++i) {
        const int w = closed ? k : std::min({k, i, n - 1 - i});
        Vec sum;
        for (int j = -w; j <= w; ++j)
            sum = sum + points[size_t(closed ? ((i + j) % m + m) % m : i + j)].p;
        out[size_t(i)].p = sum / double(2 * w + 1);
    }
    if (closed)
        out[size_t(n - 1)] = out[0];
    return out;
}

// The point `s` along the line.
AxisPoint StrokePointAt(const std::vector<AxisPoint>& points, double s) {
    double before = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const double segment = Length(points[i + 1].p - points[i].p);
        if (before + segment >= s || i + 2 == points.size()) {
            const double u = segment > 0 ? std::clamp((s - before) / segment, 0.0, 1.0) : 0.0;
            return AxisPoint{points[i].p + (points[i + 1].p - points[i].p) * u,
                             points[i].r + (points[i + 1].r - points[i].r) * u};
        }
        before += segment;
    }
    return points.empty() ? AxisPoint{} : points.back();
}

double StrokeMedianRadius(const std::vector<AxisPoint>& points) {
    std::vector<double> r;
    for (const AxisPoint& p : points)
        r.push_back(p.r);
    if (r.empty())
        return 1;
    std::nth_element(r.begin(), r.begin() + std::ptrdiff_t(r.size() / 2), r.end());
    return std::max(r[r.size() / 2], 1e-6);
}

// Drops the points that lie within `tolerance` of the line between the points kept around them
// (Douglas and Peucker), the ends kept.
void StrokeSimplifyRange(const std::vector<Vec>& points, size_t a, size_t b, double tolerance, std::vector<bool>& keep) {
    if (b <= a + 1)
        return;
    const Vec d = points[b] - points[a];
    const double length = Length(d);
    double worst = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
        const double off = length > 0 ? std::fabs(Cross(d, points[i] - points[a])) / length : Length(points[i] - points[a]);
        if (off > worst) {
            worst = off;
            at = i;
        }
    }
    if (worst <= tolerance)
        return;
    keep[at] = true;
    StrokeSimplifyRange(points, a, at, tolerance, keep);
    StrokeSimplifyRange(points, at, b, tolerance, keep);
}

std::vector<Vec> StrokeSimplify(const std::vector<Vec>& points, double tolerance) {
    if (points.size() < 3)
        return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    StrokeSimplifyRange(points, 0, points.size() - 1, tolerance, keep);
    std::vector<Vec> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i])
            out.push_back(points[i]);
    return out;
}

// ---- Joining the skeleton's edges into strokes

struct StrokePath {
    std::vector<AxisPoint> axis;
    bool closed = false;
    int startNode = -1, endNode = -1;
    std::vector<int> through; // nodes the stroke goes on through
    std::vector<int> leaves;  // the edge ends it leaves its nodes by, in order
    enum class End { Free, Extend, OnStroke };
    End startEnd = End::Free, endEnd = End::Free;
    // An end at a sharp bend or at a junction no stroke goes through: the bend is cut off and the
    // stroke goes on straight, to the outline or into the stroke it ends on.
    bool startAtBend = false, endAtBend = false;
    std::vector<int> startOn, endOn; // strokes an end lies on
    double length = 0;
};

// The edge's points leaving the node at the given end.
std::vector<AxisPoint> StrokeEdgeFrom(const Skeleton& s, int end) {
    std::vector<AxisPoint> points = s.edges[size_t(end / 2)].points;
    if (end & 1)
        std::reverse(points.begin(), points.end());
    return points;
}

// The way an edge leaves its node, seen from `from` to `from` + `span` half-widths away.
Vec StrokeEndDirection(const Skeleton& s, int end, double from = 0.8, double span = 1.5) {
    const std::vector<AxisPoint> points = StrokeEdgeFrom(s, end);
    const double total = StrokePathLength(points), r = points.front().r;
    const double s0 = std::min(from * r, 0.3 * total);
    const double s1 = std::min(total, s0 + std::max(std::min(span * r, 0.5 * total), 1e-9));
    const Vec d = StrokePointAt(points, s1).p - StrokePointAt(points, s0).p;
    return Length(d) > 0 ? Unit(d) : Unit(points.back().p - points.front().p);
}

class StrokeAssembler {
public:
    StrokeAssembler(Skeleton& s, const Shape& shape, double pitch)
        : m_s(s), m_pitch(pitch), m_innerCorners(shape.InnerCorners(kInnerCornerTurn)) {}

    std::vector<StrokePath> Assemble() {
        SplitSharpBends();
        PairEnds();
        TraceAll();
        CloseSelfRings();
        return m_paths;
    }

    // Two strokes that each end where the other goes on run round a counter between their two
    // junctions (a g's bowl, the ear going on down its one side and the link up the other): the
    // one made first has nothing to end on yet. Here the counter is one ring instead, through both
    // junctions, and what else the two strokes held ends on it. False when no strokes end on each
    // other so.
    bool AssembleRings(std::vector<StrokePath>& paths) {
        bool changed = false;
        for (size_t tries = 0; tries < m_s.nodes.size(); ++tries) {
            if (!RingOneCounter())
                break;
            changed = true;
            m_paths.clear();
            TraceAll();
            CloseSelfRings();
        }
        if (changed)
            paths = m_paths;
        return changed;
    }
    const std::vector<bool>& Corners() const { return m_corner; }

private:
    // A sharp bend inside an edge becomes a node of its own whose two ends are never paired.
    void SplitSharpBends() {
        m_corner.assign(m_s.nodes.size(), false);
        // The inward corners where a branch joins belong to the junction, not to a bend.
        m_innerCorners.erase(std::remove_if(m_innerCorners.begin(), m_innerCorners.end(),
                                            [&](Vec c) {
                                                for (const SkeletonNode& node : m_s.nodes)
                                                    if (!node.removed && node.ends.size() >= 3 &&
                                                        Length(c - node.at.p) < 2.0 * node.at.r)
                                                        return true;
                                                return false;
                                            }),
                             m_innerCorners.end());
        for (int e = 0; e < int(m_s.edges.size()); ++e) {
            if (m_s.edges[size_t(e)].removed)
                continue;
            std::vector<AxisPoint> points = StrokeResample(m_s.edges[size_t(e)].points, m_pitch);
            const int n = int(points.size());
            int best = -1;
            double bestTurn = kCornerTurn;
            for (int i = 0; i < n; ++i) {
                const double r = std::max(points[size_t(i)].r, 2 * m_pitch);
                const int w = std::max(2, int(std::round(1.5 * r / m_pitch)));
                // Near the edge's nodes the junction bends the line; those bends are the nodes'.
                const int margin = std::max(w, int(std::round(2 * r / m_pitch)));
                if (i < margin || i >= n - margin)
                    continue;
                const Vec before = points[size_t(i - w)].p, after = points[size_t(i + w)].p;
                const double turn = AngleBetween(points[size_t(i)].p - before, after - points[size_t(i)].p);
                if (turn <= bestTurn)
                    continue;
                const bool cornerNear = std::any_of(m_innerCorners.begin(), m_innerCorners.end(), [&](Vec c) {
                    return Length(c - points[size_t(i)].p) < 1.6 * r;
                });
                if (cornerNear) {
                    bestTurn = turn;
                    best = i;
                }
            }
            if (best < 0)
                continue;
            // Split at the sharpest bend; the halves are looked at again.
            const int node = int(m_s.nodes.size());
            m_s.nodes.push_back(SkeletonNode{points[size_t(best)], {}, false});
            m_corner.push_back(true);
            SkeletonEdge& edge = m_s.edges[size_t(e)];
            const int oldTo = edge.to;
            std::vector<AxisPoint> second(points.begin() + best, points.end());
            points.resize(size_t(best) + 1);
            edge.points = std::move(points);
            // The old end at `to` now belongs to the second half.
            auto& toEnds = m_s.nodes[size_t(oldTo)].ends;
            const int e2 = int(m_s.edges.size());
            std::replace(toEnds.begin(), toEnds.end(), 2 * e + 1, 2 * e2 + 1);
            edge.to = node;
            m_s.nodes[size_t(node)].ends = {2 * e + 1, 2 * e2};
            m_s.edges.push_back(SkeletonEdge{node, oldTo, std::move(second), false});
            --e; // this edge may bend sharply once more
        }
    }

    void PairEnds() {
        m_partner.assign(2 * m_s.edges.size(), -1);
        for (int n = 0; n < int(m_s.nodes.size()); ++n) {
            const SkeletonNode& node = m_s.nodes[size_t(n)];
            if (node.removed || node.ends.size() < 2 || m_corner[size_t(n)])
                continue;
            if (node.ends.size() == 2 && node.ends[0] / 2 == node.ends[1] / 2) {
                m_partner[size_t(node.ends[0])] = node.ends[1];
                m_partner[size_t(node.ends[1])] = node.ends[0];
                continue;
            }
            // Where the lines curl into the junction (a brace's middle) nothing goes on by the
            // way they arrive; the way they come from further off decides then.
            if (!PairAt(node, 0.8, 1.5) && node.ends.size() >= 3)
                PairAt(node, 2.0, 2.5);
        }
    }

    bool PairAt(const SkeletonNode& node, double from, double span) {
        std::vector<Vec> dirs;
        for (const int end : node.ends)
            dirs.push_back(StrokeEndDirection(m_s, end, from, span));
        struct Candidate {
            double turn;
            int a, b;
        };
        std::vector<Candidate> candidates;
        for (size_t a = 0; a < dirs.size(); ++a)
            for (size_t b = a + 1; b < dirs.size(); ++b)
                candidates.push_back({kStrokePi - AngleBetween(dirs[a], dirs[b]), int(a), int(b)});
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& x, const Candidate& y) { return x.turn < y.turn; });
        bool paired = false;
        for (const Candidate& c : candidates) {
            const int ea = node.ends[size_t(c.a)], eb = node.ends[size_t(c.b)];
            if (c.turn >= kPairTurn || m_partner[size_t(ea)] >= 0 || m_partner[size_t(eb)] >= 0)
                continue;
            m_partner[size_t(ea)] = eb;
            m_partner[size_t(eb)] = ea;
            paired = true;
        }
        return paired;
    }

    void Trace(int startEnd, bool ring) {
        StrokePath path;
        const SkeletonEdge& first = m_s.edges[size_t(startEnd / 2)];
        path.startNode = (startEnd & 1) ? first.to : first.from;
        std::vector<int> nodes{path.startNode};
        int end = startEnd;
        for (;;) {
            const int e = end / 2;
            m_visited[size_t(e)] = true;
            path.leaves.push_back(end);
            std::vector<AxisPoint> points = StrokeEdgeFrom(m_s, end);
            if (!path.axis.empty())
                points.erase(points.begin());
            path.axis.insert(path.axis.end(), points.begin(), points.end());
            const int arriving = end ^ 1;
            const int node = (arriving & 1) ? m_s.edges[size_t(e)].to : m_s.edges[size_t(e)].from;
            const int next = m_partner[size_t(arriving)];
            if (ring && next == startEnd) {
                path.closed = true;
                path.endNode = node;
                path.through.push_back(node);
                break;
            }
            const bool passed = std::find(nodes.begin(), nodes.end(), node) != nodes.end();
            if (next < 0 || m_visited[size_t(next / 2)] || passed) {
                path.endNode = node;
                break;
            }
            path.through.push_back(node);
            nodes.push_back(node);
            end = next;
        }
        path.length = StrokePathLength(path.axis);
        m_paths.push_back(std::move(path));
    }

    void TraceAll() {
        m_visited.assign(m_s.edges.size(), false);
        for (int n = 0; n < int(m_s.nodes.size()); ++n)
            for (const int end : m_s.nodes[size_t(n)].ends)
                if (m_partner[size_t(end)] < 0 && !m_visited[size_t(end / 2)])
                    Trace(end, false);
        for (int e = 0; e < int(m_s.edges.size()); ++e)
            if (!m_s.edges[size_t(e)].removed && !m_visited[size_t(e)])
                Trace(2 * e, true);
        // A node of the skeleton with no edge at all: a dot that thinned to a point.
        for (int n = 0; n < int(m_s.nodes.size()); ++n) {
            const SkeletonNode& node = m_s.nodes[size_t(n)];
            if (!node.removed && node.ends.empty()) {
                StrokePath path;
                path.axis = {node.at};
                path.startNode = path.endNode = n;
                m_paths.push_back(std::move(path));
            }
        }
    }

    // Two loops meeting at one node (an 8's waist) would make one stroke crossing itself: the
    // longer loop closes into a ring there instead, and the other ends on it.
    void CloseSelfRings() {
        for (StrokePath& path : m_paths) {
            if (path.closed || path.startNode != path.endNode || path.axis.size() < 3)
                continue;
            const int node = path.startNode;
            bool passedByOther = false, longest = true;
            for (const StrokePath& other : m_paths) {
                if (&other == &path)
                    continue;
                if (std::find(other.through.begin(), other.through.end(), node) != other.through.end())
                    passedByOther = true;
                if (!other.closed && other.startNode == node && other.endNode == node && other.length > path.length)
                    longest = false;
            }
            if (passedByOther || !longest)
                continue;
            path.closed = true;
            path.through.push_back(node);
        }
    }

    // The edge end by which the path is at `node`, towards its start (false) or its end (true);
    // -1 where the path is not there once.
    static int EndAt(const StrokePath& path, int node, bool towardsEnd, const Skeleton& s) {
        const auto nodeOf = [&](int end) {
            const SkeletonEdge& edge = s.edges[size_t(end / 2)];
            return (end & 1) ? edge.to : edge.from;
        };
        int found = -1, seen = 0;
        for (size_t k = 0; k < path.leaves.size(); ++k) {
            const int leave = path.leaves[k], arrive = leave ^ 1;
            if (nodeOf(leave) == node) {
                ++seen;
                if (towardsEnd)
                    found = leave;
            }
            if (nodeOf(arrive) == node && !towardsEnd)
                found = arrive;
        }
        const int arrivals = int(std::count_if(path.leaves.begin(), path.leaves.end(),
                                               [&](int leave) { return nodeOf(leave ^ 1) == node; }));
        return std::max(seen, arrivals) == 1 ? found : -1;
    }

    bool RingOneCounter() {
        for (size_t i = 0; i < m_paths.size(); ++i) {
            const StrokePath& a = m_paths[i];
            if (a.closed)
                continue;
            for (const bool aAtStart : {true, false}) {
                const int u = aAtStart ? a.startNode : a.endNode;
                for (size_t j = 0; j < m_paths.size(); ++j) {
                    const StrokePath& b = m_paths[j];
                    if (j == i || b.closed ||
                        std::find(b.through.begin(), b.through.end(), u) == b.through.end())
                        continue;
                    for (const bool bAtStart : {true, false}) {
                        const int v = bAtStart ? b.startNode : b.endNode;
                        if (v == u || v < 0 ||
                            std::find(a.through.begin(), a.through.end(), v) == a.through.end())
                            continue;
                        // a's end at u, b's end at v; b passes u on its way to v, a passes v on
                        // its way to u.
                        const int aEnd = EndAt(a, u, aAtStart, m_s), bEnd = EndAt(b, v, bAtStart, m_s);
                        const int bAtU = EndAt(b, u, !bAtStart, m_s), aAtV = EndAt(a, v, !aAtStart, m_s);
                        if (aEnd < 0 || bEnd < 0 || bAtU < 0 || aAtV < 0)
                            continue;
                        for (const int end : {aEnd, bEnd, bAtU, aAtV})
                            if (m_partner[size_t(end)] >= 0)
                                m_partner[size_t(m_partner[size_t(end)])] = -1;
                        m_partner[size_t(aEnd)] = bAtU;
                        m_partner[size_t(bAtU)] = aEnd;
                        m_partner[size_t(bEnd)] = aAtV;
                        m_partner[size_t(aAtV)] = bEnd;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    Skeleton& m_s;
    double m_pitch;
    std::vector<Vec> m_innerCorners;
    std::vector<bool> m_corner;
    std::vector<int> m_partner;
    std::vector<bool> m_visited;
    std::vector<StrokePath> m_paths;
};


// ---- From a stroke's centre line to its rails

enum class HitKind { Outline, Barrier, Synthetic, Bridge };

struct SideHit {
    bool valid = false;
    double t = 0; // along the rung's direction from the centre point
    Vec p;
    HitKind kind = HitKind::Outline;
    OutlinePlace place;
};

struct RungSample {
    double s = 0; // along the centre line; caps count on past its ends
    Vec c, n;     // centre point and the rung's direction (to the left of the stroke's way)
    double r = 0;
    SideHit left, right;
    bool Both() const { return left.valid && right.valid; }
};

struct BarrierSegment {
    int stroke = -1;
    Vec a, b;
    double s = 0; // along the stroke's own centre line, for its own rails
};

} // namespace

void PairPieceRails(const Piece& piece, std::vector<Point>& a, std::vector<Point>& b, std::vector<Point>& zigzag) {
    for (const Vec& v : piece.rail1)
        a.push_back(Point{float(v.x), float(v.y)});
    for (const Vec& v : piece.rail2)
        b.push_back(Point{float(v.x), float(v.y)});
    PairRails(zigzag, a, b);
}

namespace {

// The piece paired the way it runs.
bool StrokePieceOneWay(const Piece& piece, bool asSewn) {
    std::vector<Point> a, b, zigzag;
    PairPieceRails(piece, a, b, zigzag);
    const size_t n = zigzag.size() / 2;
    const auto same = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
    if (n < 2 || !same(zigzag[0], a.front()) || !same(zigzag[1], b.front()) || !same(zigzag[2 * n - 2], a.back()) ||
        !same(zigzag[2 * n - 1], b.back()))
        return false;
    for (size_t k = 0; k < n; ++k) {
        const Point p = zigzag[2 * k], q = zigzag[2 * k + 1];
        if (same(p, q))
            return false;
        if (k + 1 < n && SegmentsProperlyCross(p, q, zigzag[2 * k + 2], zigzag[2 * k + 3]))
            return false;
        if (asSewn) {
            for (size_t j = 0; j + 1 < n; ++j)
                if (SegmentsProperlyCross(p, q, zigzag[2 * j], zigzag[2 * j + 2]) ||
                    SegmentsProperlyCross(p, q, zigzag[2 * j + 1], zigzag[2 * j + 3]))
                    return false;
        } else {
            for (const std::vector<Point>* rail : {&a, &b})
                for (size_t j = 0; j + 1 < rail->size(); ++j)
                    if (SegmentsProperlyCross(p, q, (*rail)[j], (*rail)[j + 1]))
                        return false;
        }
    }
    return true;
}

// How a stroke that goes on past a bend finds its way on: fitted over a long stretch of its line
// back from the bend, which the thinned line's wobble near a junction does not swing, or over the
// last stretch before the bend alone, which follows a curve that straightens just before it.
enum class BendWay { Steady, LastStretch };

// A way of making the columns: how a stroke that goes on past a bend finds its way on, and
// whether the rungs are kept in order with the rails as sewn, from rung end to rung end: a piece
// is paired against those, and a rung whose line misses the bridge across an open side between
// its neighbours' goes.
struct ColumnWay {
    BendWay bend = BendWay::Steady;
    bool sewnRails = false;
};

class ColumnBuilder {
public:
    ColumnBuilder(const Shape& shape, const GlyphRaster& raster, const std::vector<BarrierSegment>& barriers,
                  ColumnWay way, const std::atomic<bool>* cancel = nullptr)
        : m_shape(shape), m_raster(raster), m_barriers(barriers), m_pitch(raster.pitch), m_way(way),
          m_cancel(cancel) {}

    // The column of one stroke; false when nothing of it could be cast.
    bool Build(const StrokePath& path, int stroke, const std::vector<int>& partners, Column& column) {
        m_stroke = stroke;
        m_partners = partners;
        m_closed = path.closed;
        if (!PrepareAxis(path))
            return false;
        // Its rails from much further back along the line than the stroke is wide.
        m_ownRailsBehind = 4 * m_rMedian + 4 * m_pitch;
        if (!March(path))
            return false;
        // The thinned line runs off the middle where other strokes pull at it: the middle of the
        // rungs cast from it is a better centre line, and the rungs are cast again from there.
        if (Recentre(path))
            March(path);
        WidenAtFreeEnds(path);
        FillOpenSides();
        if (!m_closed) {
            if (path.startEnd != StrokePath::End::OnStroke || !m_startTrimmed)
                AddCap(false, path.startEnd == StrokePath::End::Free);
            if (path.endEnd != StrokePath::End::OnStroke || !m_endTrimmed)
                AddCap(true, path.endEnd == StrokePath::End::Free);
        }
        DropCrossingRungs();
        if (m_samples.size() < 2)
            return false;
        MakeWalks();
        MakePieces(column);
        // A rail walked along a barrier can jut out at a joint, past the neighbouring piece's
        // rungs: the sample at the joint goes and the rails are walked again.
        for (int tries = 0; tries < 8; ++tries) {
            const int joint = TangledJoint(column);
            if (joint <= 0 || joint + 1 >= int(m_samples.size()) ||
                m_samples[size_t(joint + 1)].s - m_samples[size_t(joint - 1)].s > 2 * m_rMedian)
                break;
            m_samples.erase(m_samples.begin() + joint);
            MakeWalks();
            MakePieces(column);
        }
        column.closed = m_closed;
        for (const AxisPoint& a : m_axis)
            column.axis.push_back(a.p);
        return !column.pieces.empty();
    }

    const std::vector<Vec>& LeftWalk() const { return m_walk[0]; }
    const std::vector<Vec>& RightWalk() const { return m_walk[1]; }

    // The built column's rails, each stretch with where along the centre line it lies.
    std::vector<BarrierSegment> OwnRails() const {
        std::vector<BarrierSegment> rails;
        for (int side = 0; side < 2; ++side) {
            const std::vector<Vec>& walk = m_walk[size_t(side)];
            const std::vector<int>& index = m_walkIndex[size_t(side)];
            size_t k = 0;
            for (size_t q = 0; q + 1 < walk.size(); ++q) {
                while (k + 1 < index.size() && size_t(index[k]) <= q)
                    ++k;
                rails.push_back(BarrierSegment{m_stroke, walk[q], walk[q + 1], m_samples[k].s});
            }
        }
        return rails;
    }

    // An end that comes back to a junction the stroke went through ends on the rails it had
    // there, as on another stroke's: those are the rails of its column built with that end going
    // straight on.
    void EndOnOwnRails(std::vector<BarrierSegment> rails, bool atEnd) {
        m_ownRails = std::move(rails);
        m_ownRailsAtEnd = atEnd;
    }

private:
    // ---- The centre line

    bool PrepareAxis(const StrokePath& path) {
        std::vector<AxisPoint> axis = path.axis;
        if (m_closed && axis.size() > 3) {
            // Start a ring where it is far from every junction, so that its first rung is a plain one.
            if (Length(axis.front().p - axis.back().p) > 1e-9)
                axis.push_back(axis.front());
            size_t start = 0;
            double best = -1;
            for (size_t i = 0; i + 1 < axis.size(); ++i) {
                double nearest = 1e300;
                for (const int node : path.through)
                    nearest = std::min(nearest, Length(axis[i].p - m_nodes->at(size_t(node)).at.p));
                if (nearest > best) {
                    best = nearest;
                    start = i;
                }
            }
            std::vector<AxisPoint> rotated(axis.begin() + std::ptrdiff_t(start), axis.end() - 1);
            rotated.insert(rotated.end(), axis.begin(), axis.begin() + std::ptrdiff_t(start) + 1);
            axis = std::move(rotated);
        }
        for (const int node : path.through)
            if (m_nodes->at(size_t(node)).ends.size() >= 3)
                StraightenThrough(axis, m_nodes->at(size_t(node)).at);
        if (axis.size() == 1 || StrokePathLength(axis) < m_pitch) {
            // A dot: across its longest chord.
            const AxisPoint centre = axis.front();
            Vec best(1, 0);
            double bestLength = -1;
            for (int k = 0; k < 8; ++k) {
                const double a = kStrokePi * k / 8;
                const Vec d(std::cos(a), std::sin(a));
                const auto crossings = m_shape.CrossLine(centre.p, d);
                double lo = -1e300, hi = 1e300;
                for (const Crossing& x : crossings) {
                    if (x.t < 0)
                        lo = std::max(lo, x.t);
                    else
                        hi = std::min(hi, x.t);
                }
                if (hi - lo > bestLength && hi < 1e300 && lo > -1e300) {
                    bestLength = hi - lo;
                    best = d;
                }
            }
            // The stroke runs across the chord, so the rungs lie along it.
            const Vec d = LeftOf(best) * -1.0;
            axis = {AxisPoint{centre.p - d * m_pitch, centre.r}, AxisPoint{centre.p + d * m_pitch, centre.r}};
        }
        axis = StrokeResample(axis, m_pitch);
        const double rm = StrokeMedianRadius(axis);
        m_rMedian = rm;
        axis = StrokeSmooth(axis, std::clamp(int(std::round(0.5 * rm / m_pitch)), 1, 10), m_closed);
        if (!m_closed) {
            // Into a sharp corner of its end the thinned line runs off the stroke's middle (its
            // half-width shrinking to nothing): that tail is dropped, the stroke goes on straight.
            if (path.startEnd == StrokePath::End::Free)
                TrimThinTail(axis, true);
            if (path.endEnd == StrokePath::End::Free)
                TrimThinTail(axis, false);
            if (path.startEnd != StrokePath::End::OnStroke || path.startAtBend) {
                std::reverse(axis.begin(), axis.end());
                ExtendEnd(axis, path.startAtBend, path.startEnd != StrokePath::End::OnStroke);
                std::reverse(axis.begin(), axis.end());
            } else {
                std::reverse(axis.begin(), axis.end());
                Prolong(axis);
                std::reverse(axis.begin(), axis.end());
            }
            if (path.endEnd != StrokePath::End::OnStroke || path.endAtBend)
                ExtendEnd(axis, path.endAtBend, path.endEnd != StrokePath::End::OnStroke);
            else
                Prolong(axis);
        }
        SetAxis(StrokeResample(axis, m_pitch));
        return m_axis.size() >= 2 && m_length > 0;
    }

    // Through a junction the thinned line bends towards the branch that ends there; the stroke
    // goes on as if the branch were not there, along a smooth curve between its own lines.
    static void StraightenThrough(std::vector<AxisPoint>& axis, const AxisPoint& node) {
        const int n = int(axis.size());
        int at = -1;
        double nearest = 1e300;
        for (int i = 0; i < n; ++i)
            if (const double d = Length(axis[size_t(i)].p - node.p); d < nearest) {
                nearest = d;
                at = i;
            }
        const double reach = 1.5 * node.r;
        int i0 = at, i1 = at;
        while (i0 > 0 && Length(axis[size_t(i0)].p - node.p) < reach)
            --i0;
        while (i1 < n - 1 && Length(axis[size_t(i1)].p - node.p) < reach)
            ++i1;
        if (i0 <= 0 || i1 >= n - 1 || i1 - i0 < 2)
            return;
        const int span = std::max(2, (i1 - i0) / 2);
        const int m0 = std::max(0, i0 - span), m1 = std::min(n - 1, i1 + span);
        const Vec p0 = axis[size_t(i0)].p, p1 = axis[size_t(i1)].p;
        const double chord = Length(p1 - p0);
        const Vec t0 = Unit(p0 - axis[size_t(m0)].p) * chord, t1 = Unit(axis[size_t(m1)].p - p1) * chord;
        std::vector<AxisPoint> curve;
        const int steps = std::max(2, i1 - i0);
        for (int k = 1; k < steps; ++k) {
            const double t = double(k) / steps, t2 = t * t, t3 = t2 * t;
            const Vec p = p0 * (2 * t3 - 3 * t2 + 1) + t0 * (t3 - 2 * t2 + t) + p1 * (-2 * t3 + 3 * t2) + t1 * (t3 - t2);
            curve.push_back(AxisPoint{p, axis[size_t(i0)].r + (axis[size_t(i1)].r - axis[size_t(i0)].r) * t});
        }
        axis.erase(axis.begin() + i0 + 1, axis.begin() + i1);
        axis.insert(axis.begin() + i0 + 1, curve.begin(), curve.end());
    }

    void TrimThinTail(std::vector<AxisPoint>& axis, bool atStart) const {
        if (axis.size() < 4)
            return;
        const double keep = 0.75 * m_rMedian;
        const double most = std::min(0.3 * StrokePathLength(axis), 1.2 * m_rMedian);
        if (atStart)
            std::reverse(axis.begin(), axis.end());
        // A thin terminal (a hook's beak) keeps its half-width to its tip; only a line whose
        // half-width runs down towards nothing is a corner's tail.
        double cut = 0, back = 0;
        size_t from = axis.size() - 1;
        while (from > 0 && back < most) {
            back += Length(axis[from].p - axis[from - 1].p);
            --from;
        }
        const bool tail = axis.back().r < 0.6 * axis[from].r;
        while (tail && axis.size() > 2 && axis.back().r < keep) {
            const double step = Length(axis.back().p - axis[axis.size() - 2].p);
            if (cut + step > most)
                break;
            cut += step;
            axis.pop_back();
        }
        if (atStart)
            std::reverse(axis.begin(), axis.end());
    }

    // A stroke that ends at a junction goes on a little past the junction's node, so that its
    // line crosses the rail of the stroke it ends on even where the node lies short of it.
    void Prolong(std::vector<AxisPoint>& axis) const {
        const double total = StrokePathLength(axis);
        if (total <= 0)
            return;
        const double r = std::max(m_rMedian, m_pitch);
        const Vec d = Unit(axis.back().p - StrokePointAt(axis, std::max(0.0, total - std::min(r, 0.5 * total))).p);
        const AxisPoint end = axis.back();
        for (double a = m_pitch; a <= 2 * r; a += m_pitch) {
            const Vec p = end.p + d * a;
            if (!m_shape.Inside(p))
                break;
            axis.push_back(AxisPoint{p, end.r});
        }
    }

    // Carries the line's end straight on: the thinning stops short of a stroke's end by about its
    // half-width. At a bend the bend is cut off first, so the stroke goes on as it came. An end
    // that goes to the outline stops just past it; one that ends on another stroke goes far
    // enough into it to cross its rail.
    void ExtendEnd(std::vector<AxisPoint>& axis, bool atBend, bool toOutline) {
        const double total = StrokePathLength(axis);
        const double r = std::max(m_rMedian, m_pitch);
        // The way the stroke goes, fitted over a stretch back from the end (past a bend, back
        // from the bend): the thinned line's last bit runs off it.
        const double nearEnd = std::min((atBend ? 1.5 : 1.0) * r, 0.25 * total);
        const double bendReach = toOutline && m_way.bend == BendWay::LastStretch ? 2.5 : 5.0;
        const double farEnd = std::min((atBend ? bendReach : 3.0) * r, 0.6 * total);
        std::vector<Vec> fit;
        for (double s = total - farEnd; s <= total - nearEnd + 1e-9; s += std::max(m_pitch, (farEnd - nearEnd) / 24))
            fit.push_back(StrokePointAt(axis, s).p);
        Vec d = axis.back().p - StrokePointAt(axis, total - nearEnd).p;
        Vec anchor = StrokePointAt(axis, total - nearEnd).p;
        if (fit.size() >= 3) {
            Vec mean;
            for (const Vec& p : fit)
                mean = mean + p;
            mean = mean / double(fit.size());
            double xx = 0, xy = 0, yy = 0;
            for (const Vec& p : fit) {
                xx += (p.x - mean.x) * (p.x - mean.x);
                xy += (p.x - mean.x) * (p.y - mean.y);
                yy += (p.y - mean.y) * (p.y - mean.y);
            }
            const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
            Vec principal(std::cos(angle), std::sin(angle));
            if (Dot(principal, fit.back() - fit.front()) < 0)
                principal = principal * -1.0;
            if (xx + yy > 0) {
                d = principal;
                anchor = mean + principal * Dot(anchor - mean, principal);
            }
        }
        if (Length(d) <= 0)
            return;
        d = Unit(d);
        // The line up to the stretch, then straight on from the fitted line.
        std::vector<AxisPoint> kept;
        double run = 0;
        kept.push_back(axis.front());
        for (size_t i = 1; i < axis.size(); ++i) {
            run += Length(axis[i].p - axis[i - 1].p);
            if (run >= total - nearEnd)
                break;
            kept.push_back(axis[i]);
        }
        const double endR = StrokePointAt(axis, total - nearEnd).r;
        kept.push_back(AxisPoint{anchor, endR});
        axis = std::move(kept);
        // Not much farther than the stroke is wide: where the strokes at a bend run on nearly
        // straight (a brace's middle), the line would otherwise run down the other stroke.
        const double reach = (toOutline ? 2.5 : 2.0) * r + 2 * m_pitch + nearEnd;
        for (double a = m_pitch; a < reach; a += m_pitch) {
            const Vec p = anchor + d * a;
            axis.push_back(AxisPoint{p, endR});
            if (!m_shape.Inside(p)) {
                if (toOutline)
                    axis.push_back(AxisPoint{p + d * m_pitch, endR});
                break;
            }
        }
    }

    // The centre line, with the length along it up to each point: the rungs are cast from points
    // along it, found by halving rather than by walking it from its start.
    void SetAxis(std::vector<AxisPoint> axis) {
        m_axis = std::move(axis);
        m_axisRun.assign(m_axis.size(), 0.0);
        for (size_t i = 1; i < m_axis.size(); ++i)
            m_axisRun[i] = m_axisRun[i - 1] + Length(m_axis[i].p - m_axis[i - 1].p);
        m_length = m_axisRun.empty() ? 0.0 : m_axisRun.back();
    }

    // The point `s` along the centre line, as StrokePointAt finds it, to the bit.
    AxisPoint AxisAt(double s) const {
        const size_t n = m_axis.size();
        if (n < 2)
            return n == 0 ? AxisPoint{} : m_axis.back();
        // The first segment whose far end lies at s or beyond, else the last.
        const auto far = std::lower_bound(m_axisRun.begin() + 1, m_axisRun.end(), s);
        const size_t i = std::min(size_t(far - m_axisRun.begin()) - 1, n - 2);
        const double segment = Length(m_axis[i + 1].p - m_axis[i].p);
        const double before = m_axisRun[i];
        const double u = segment > 0 ? std::clamp((s - before) / segment, 0.0, 1.0) : 0.0;
        return AxisPoint{m_axis[i].p + (m_axis[i + 1].p - m_axis[i].p) * u,
                         m_axis[i].r + (m_axis[i + 1].r - m_axis[i].r) * u};
    }

    // Centre point, rung direction and half-width `s` along the centre line; and whether the
    // centre point lies in the glyph.
    void Frame(double s, Vec& c, Vec& n, double& r, bool* inside = nullptr) const {
        const AxisPoint at = AxisAt(s);
        c = at.p;
        const double delta = std::max(0.5 * at.r, 2 * m_pitch);
        Vec ahead, behind;
        if (m_closed) {
            ahead = AxisAt(std::fmod(s + delta, m_length)).p;
            behind = AxisAt(std::fmod(s - delta + m_length, m_length)).p;
        } else {
            ahead = AxisAt(std::min(s + delta, m_length)).p;
            behind = AxisAt(std::max(s - delta, 0.0)).p;
        }
        n = LeftOf(Unit(ahead - behind));
        // Near an end or a corner the edge close by shrinks the distance; the centre line's own
        // half-width keeps the stroke's.
        const bool in = m_shape.Inside(c);
        if (inside)
            *inside = in;
        r = std::max(in ? m_raster.DistanceAt(c) : 0.0, std::max(at.r, 0.5 * m_pitch));
    }

    bool IsBarrier(const BarrierSegment& b) const {
        return b.stroke != m_stroke && std::find(m_partners.begin(), m_partners.end(), b.stroke) == m_partners.end();
    }

    // The rails that bound a rung `s` along the centre line: those of the strokes made before, and
    // the stroke's own from where it went through the junction its end comes back to, well back
    // along its line.
    template <class Visit>
    void EachBarrier(double s, Visit&& visit) const {
        for (const BarrierSegment& b : m_barriers)
            if (IsBarrier(b))
                visit(b);
        for (const BarrierSegment& b : m_ownRails)
            if (m_ownRailsAtEnd ? b.s < s - m_ownRailsBehind : b.s > s + m_ownRailsBehind)
                visit(b);
    }

    // The nearest crossings of the line through c along n, on either side, with the outline and
    // the rails of the strokes made before.
    void CastLine(double s, Vec c, Vec n, SideHit& left, SideHit& right) const {
        left = right = SideHit{};
        left.t = 1e300;
        right.t = -1e300;
        for (const Crossing& x : m_shape.CrossLine(c, n)) {
            if (x.t > 1e-9 && x.t < left.t)
                left = SideHit{true, x.t, x.point, HitKind::Outline, x.place};
            if (x.t < -1e-9 && x.t > right.t)
                right = SideHit{true, x.t, x.point, HitKind::Outline, x.place};
        }
        EachBarrier(s, [&](const BarrierSegment& b) {
            const Vec e = b.b - b.a;
            const double denominator = Cross(n, e);
            if (denominator == 0)
                return;
            const Vec w = b.a - c;
            const double u = Cross(w, n) / denominator;
            if (u < 0 || u > 1)
                return;
            const double t = Cross(w, e) / denominator;
            if (t > 1e-9 && t < left.t)
                left = SideHit{true, t, b.a + e * u, HitKind::Barrier, {}};
            if (t < -1e-9 && t > right.t)
                right = SideHit{true, t, b.a + e * u, HitKind::Barrier, {}};
        });
    }

    // The rung `s` along the centre line; `inside` tells whether its centre lies in the glyph.
    RungSample Cast(double s, bool* inside = nullptr) const {
        RungSample sample;
        sample.s = s;
        bool in = false;
        Frame(s, sample.c, sample.n, sample.r, &in);
        if (inside)
            *inside = in;
        if (!in)
            return sample;
        CastLine(s, sample.c, sample.n, sample.left, sample.right);
        const double limit = std::max(1.6 * sample.r, sample.r + 3 * m_pitch);
        // An edge across the stroke closer than its half-width is the stroke's own cut end; one
        // further out, past a corner, is another stroke's.
        const double near = 0.9 * std::min(sample.r, m_rMedian);
        sample.left.valid = sample.left.t <= limit && (sample.left.t <= near || AlongTheStroke(sample.left, sample.n));
        sample.right.valid =
            -sample.right.t <= limit && (-sample.right.t <= near || AlongTheStroke(sample.right, sample.n));
        return sample;
    }

    // A side's hit is the stroke's own edge when the outline there runs along the stroke; one on
    // an edge that runs across it belongs to a stroke that joins there.
    bool AlongTheStroke(const SideHit& hit, Vec n) const {
        if (hit.kind != HitKind::Outline || hit.place.ring < 0)
            return true;
        const auto& ring = m_shape.Rings()[size_t(hit.place.ring)];
        const Vec a = ring[size_t(hit.place.segment)], b = ring[(size_t(hit.place.segment) + 1) % ring.size()];
        const Vec way(-n.y, n.x);
        const double angle = AngleBetween(b - a, way);
        return angle <= kAlongTheStroke || angle >= kStrokePi - kAlongTheStroke;
    }

    // Where the centre line crosses the rails of a stroke this end lies on, within the last stretch
    // of the line towards the end: the crossing met first going out from the junction's node
    // towards the stroke's body (the near rail), as the line may run on through the other stroke
    // and out of its far side, or pass that stroke once more further in. -1 when there is none.
    double BarrierCrossing(const std::vector<int>& on, bool fromEnd, Vec node, Vec& point, Vec& along) const {
        const double reach = std::min(0.6 * m_length, 5 * m_rMedian + 4 * m_pitch);
        struct Met {
            double from; // along the line from the end
            Vec point, along;
        };
        std::vector<Met> met;
        double run = 0, nodeAt = 0, nodeDistance = 1e300;
        const int n = int(m_axis.size());
        for (int k = 0; k + 1 < n && run <= reach; ++k) {
            const int i = fromEnd ? n - 1 - k : k, j = fromEnd ? i - 1 : i + 1;
            const Vec a = m_axis[size_t(i)].p, b = m_axis[size_t(j)].p;
            const Vec d = b - a;
            const double dd = Dot(d, d);
            const double u0 = dd > 0 ? std::clamp(Dot(node - a, d) / dd, 0.0, 1.0) : 0.0;
            if (const double distance = Length(node - (a + d * u0)); distance < nodeDistance) {
                nodeDistance = distance;
                nodeAt = run + Length(d) * u0;
            }
            const auto meet = [&](const BarrierSegment& bar) {
                const Vec e = bar.b - bar.a;
                const double denominator = Cross(d, e);
                if (denominator == 0)
                    return;
                const Vec w = bar.a - a;
                const double u = Cross(w, e) / denominator, v = Cross(w, d) / denominator;
                if (u >= 0 && u <= 1 && v >= 0 && v <= 1)
                    met.push_back({run + Length(d) * u, a + d * u, Unit(e)});
            };
            for (const BarrierSegment& bar : m_barriers)
                if (std::find(on.begin(), on.end(), bar.stroke) != on.end())
                    meet(bar);
            // An end that comes back to a junction the stroke went through meets its own rails.
            const double here = fromEnd ? m_length - run : run;
            for (const BarrierSegment& bar : m_ownRails)
                if (fromEnd == m_ownRailsAtEnd && std::find(on.begin(), on.end(), m_stroke) != on.end() &&
                    (fromEnd ? bar.s < here - m_ownRailsBehind : bar.s > here + m_ownRailsBehind))
                    meet(bar);
            run += Length(d);
        }
        // The near rail lies on the body's side of the node, as far from it as the other stroke
        // is wide; a node that lies off the other stroke's column (a junction drawn short) has
        // the rail just past it, nearer than any on the body's side. Farther off than a few
        // widths the line meets the other stroke somewhere else (a stem crossing a bar on its
        // way): that is no end.
        const Met* chosen = nullptr;
        const double close = 2.5 * m_rMedian;
        double best = 1e300;
        for (const Met& m : met) {
            const double distance = std::fabs(m.from - nodeAt);
            const double cost = m.from >= nodeAt ? distance : 1.5 * distance + 2 * m_pitch;
            if (distance <= close && cost < best) {
                best = cost;
                chosen = &m;
            }
        }
        if (!chosen)
            return -1;
        point = chosen->point;
        along = chosen->along;
        return fromEnd ? m_length - chosen->from : chosen->from;
    }

    // The rung an end lying on another stroke ends with: along that stroke's rail, from outline
    // to outline.
    RungSample RungAlongBarrier(double s, Vec x, Vec along) const {
        RungSample sample;
        sample.s = s;
        Frame(s, sample.c, sample.n, sample.r);
        sample.c = x;
        Vec u = along;
        if (Dot(u, sample.n) < 0)
            u = u * -1.0;
        sample.n = u;
        SideHit left, right;
        left.t = 1e300;
        right.t = -1e300;
        for (const Crossing& c : m_shape.CrossLine(x, u)) {
            if (c.t > 1e-9 && c.t < left.t)
                left = SideHit{true, c.t, c.point, HitKind::Outline, c.place};
            if (c.t < -1e-9 && c.t > right.t)
                right = SideHit{true, c.t, c.point, HitKind::Outline, c.place};
        }
        // Along the rail it ends on, the rung stops where that rail meets another stroke's.
        const double tiny = 1e-3 * m_pitch;
        EachBarrier(s, [&](const BarrierSegment& b) {
            const Vec e = b.b - b.a;
            const double denominator = Cross(u, e);
            if (std::fabs(denominator) < 1e-9 * Length(e))
                return;
            const Vec w = b.a - x;
            const double v = Cross(w, u) / denominator;
            if (v < 0 || v > 1)
                return;
            const double t = Cross(w, e) / denominator;
            if (t > tiny && t < left.t)
                left = SideHit{true, t, b.a + e * v, HitKind::Barrier, {}};
            if (t < -tiny && t > right.t)
                right = SideHit{true, t, b.a + e * v, HitKind::Barrier, {}};
        });
        const double limit = 2.5 * std::max(sample.r, m_rMedian);
        if (!left.valid || left.t > limit)
            left = SideHit{true, sample.r, x + u * sample.r, HitKind::Synthetic, {}};
        if (!right.valid || -right.t > limit)
            right = SideHit{true, -sample.r, x - u * sample.r, HitKind::Synthetic, {}};
        sample.left = left;
        sample.right = right;
        return sample;
    }

    bool March(const StrokePath& path) {
        double s0 = 0, s1 = m_length;
        RungSample& startRung = m_startRung;
        RungSample& endRung = m_endRung;
        if (m_recentred) {
            // The centre line runs from rung to rung already.
            startRung.s = 0;
            endRung.s = m_length;
        } else {
            m_startTrimmed = m_endTrimmed = false;
            // A stroke that meets the other's rail squarely ends with a rung along it; one that
            // meets it at a slant (a V's point) goes on with square rungs up to it, as at a free
            // end, the other's rail bounding them.
            const auto meetsSquarely = [&](double s, Vec along) {
                Vec c, n;
                double r;
                Frame(s, c, n, r);
                return std::fabs(Dot(n, along)) >= std::cos(kSlantedMeeting);
            };
            const double inward = 0.5 * m_pitch;
            if (!m_closed && path.startEnd == StrokePath::End::OnStroke) {
                Vec x, along;
                const double s = BarrierCrossing(path.startOn, false, m_nodes->at(size_t(path.startNode)).at.p, x, along);
                if (s >= 0 && meetsSquarely(s, along)) {
                    s0 = s;
                    startRung = RungAlongBarrier(s, x, along);
                    m_startTrimmed = true;
                } else if (s >= 0) {
                    s0 = std::min(s + inward, m_length);
                }
            }
            if (!m_closed && path.endEnd == StrokePath::End::OnStroke) {
                Vec x, along;
                const double s = BarrierCrossing(path.endOn, true, m_nodes->at(size_t(path.endNode)).at.p, x, along);
                if (s >= 0 && s > s0 && meetsSquarely(s, along)) {
                    s1 = s;
                    endRung = RungAlongBarrier(s, x, along);
                    m_endTrimmed = true;
                } else if (s >= 0 && s - inward > s0) {
                    s1 = s - inward;
                }
            }
        }
        const double h = std::max(m_pitch, 0.12 * m_rMedian);
        const int steps = std::max(1, int(std::ceil((s1 - s0) / h)));
        std::vector<RungSample> raw;
        if (m_startTrimmed)
            raw.push_back(startRung);
        // Right by a rung along another stroke's rail, rungs cast square to this stroke would
        // graze that rail: the first cast rung keeps some way from it.
        const double clear = 0.5 * m_rMedian;
        for (int k = m_startTrimmed ? 1 : 0; k <= steps - (m_endTrimmed ? 1 : 0); ++k) {
            const double s = s0 + (s1 - s0) * k / steps;
            if ((m_startTrimmed && s - s0 < clear && s1 - s0 > 3 * clear) ||
                (m_endTrimmed && s1 - s < clear && s1 - s0 > 3 * clear))
                continue;
            bool inside = false;
            RungSample sample = Cast(m_closed && k == steps ? 0 : s, &inside);
            sample.s = s;
            // Outside the glyph (the extended ends) there is nothing to cast; the caps take over.
            if (!inside)
                continue;
            raw.push_back(sample);
        }
        if (m_endTrimmed)
            raw.push_back(endRung);
        // An end rung along another stroke's rail keeps its sides as the rungs before it have them.
        const auto keepSides = [](RungSample& end, const RungSample& next) {
            if (!next.Both())
                return;
            const double straight = Length(end.left.p - next.left.p) + Length(end.right.p - next.right.p);
            const double crossed = Length(end.left.p - next.right.p) + Length(end.right.p - next.left.p);
            if (crossed < straight) {
                std::swap(end.left, end.right);
                end.left.t = -end.left.t;
                end.right.t = -end.right.t;
                end.n = end.n * -1.0;
            }
        };
        if (m_startTrimmed && raw.size() > 1)
            keepSides(raw.front(), raw[1]);
        if (m_endTrimmed && raw.size() > 1)
            keepSides(raw.back(), raw[raw.size() - 2]);
        if (raw.empty())
            return false;
        // Where a side opens or closes, find the change within a fraction of a unit.
        m_samples.clear();
        for (size_t k = 0; k < raw.size(); ++k) {
            if (k > 0)
                for (int side = 0; side < 2; ++side) {
                    const SideHit& a = side == 0 ? raw[k - 1].left : raw[k - 1].right;
                    const SideHit& b = side == 0 ? raw[k].left : raw[k].right;
                    if (a.valid != b.valid)
                        m_samples.push_back(Refine(raw[k - 1], raw[k], side));
                }
            m_samples.push_back(raw[k]);
        }
        std::stable_sort(m_samples.begin(), m_samples.end(),
                         [](const RungSample& a, const RungSample& b) { return a.s < b.s; });
        if (m_closed) {
            // The ring closes on its first rung.
            RungSample last = m_samples.front();
            last.s = m_length;
            if (m_samples.back().s >= m_length - 1e-9)
                m_samples.back() = last;
            else
                m_samples.push_back(last);
        }
        return true;
    }

    // The last cast between a and b with the side as a has it.
    RungSample Refine(const RungSample& a, const RungSample& b, int side) const {
        double lo = a.s, hi = b.s;
        RungSample best = a;
        const bool want = side == 0 ? a.left.valid : a.right.valid;
        for (int i = 0; i < 10 && hi - lo > 0.05; ++i) {
            const double mid = (lo + hi) / 2;
            bool inside = false;
            const RungSample m = Cast(m_closed ? std::fmod(mid, m_length) : mid, &inside);
            bool valid = side == 0 ? m.left.valid : m.right.valid;
            // A hit that jumps away from the side's own is a ray grazing the edge of the opening.
            if (valid && want) {
                const double t = side == 0 ? m.left.t : m.right.t, ta = side == 0 ? a.left.t : a.right.t;
                valid = std::fabs(t - ta) <= 2 * m_pitch + 0.5 * std::fabs(mid - a.s);
            }
            if (valid == want && inside) {
                best = m;
                best.s = mid;
                lo = mid;
            } else {
                hi = mid;
            }
        }
        return best;
    }

    // The middles of the rungs that meet the outline (or a stroke made before) on both sides, the
    // first and last rung's always; elsewhere the centre point as it was. False when nothing
    // would change.
    bool Recentre(const StrokePath& path) {
        if (m_samples.size() < 3)
            return false;
        const auto real = [&](const RungSample& m) {
            return m.Both() && m.left.kind != HitKind::Synthetic && m.right.kind != HitKind::Synthetic &&
                   m.left.t - m.right.t <= 3 * std::max(m.r, m_pitch);
        };
        // Towards a free end, where the stroke is cut at a slant the rungs cast from the thinned
        // line go astray: the centre line is kept up to the last rung of the stroke's own width
        // and carried straight on from there.
        const auto regular = [&](const RungSample& m) {
            const double width = m.left.t - m.right.t, expected = 2 * std::max(m.r, m_pitch);
            return real(m) && width >= 0.6 * expected && width <= 1.5 * expected;
        };
        size_t first = 0, last = m_samples.size() - 1;
        const bool freeStart = !m_closed && path.startEnd != StrokePath::End::OnStroke;
        const bool freeEnd = !m_closed && path.endEnd != StrokePath::End::OnStroke;
        if (freeStart)
            while (first + 2 < last && !regular(m_samples[first]))
                ++first;
        if (freeEnd)
            while (last > first + 2 && !regular(m_samples[last]))
                --last;
        std::vector<AxisPoint> axis;
        for (size_t k = first; k <= last; ++k) {
            const RungSample& m = m_samples[k];
            const bool ends = !m_closed && (k == 0 || k + 1 == m_samples.size());
            const Vec p = (real(m) || ends) && m.Both() ? (m.left.p + m.right.p) / 2 : m.c;
            if (axis.empty() || Length(axis.back().p - p) > 1e-9)
                axis.push_back(AxisPoint{p, m.r});
        }
        if (m_closed && axis.size() > 2 && Length(axis.front().p - axis.back().p) > 1e-9)
            axis.push_back(axis.front());
        if (axis.size() < 2)
            return false;
        axis = StrokeSmooth(StrokeResample(axis, m_pitch), std::clamp(int(std::round(0.25 * m_rMedian / m_pitch)), 1, 6),
                            m_closed);
        if (!m_closed) {
            // The smoothing keeps the ends; the first and last rung stay where they were.
            if (m_startTrimmed)
                axis.front().p = (m_startRung.left.p + m_startRung.right.p) / 2;
            if (m_endTrimmed)
                axis.back().p = (m_endRung.left.p + m_endRung.right.p) / 2;
            // A stroke that goes on past a bend goes on straight, as it came; a free end's cap
            // follows the stroke round on its own.
            if (path.startEnd == StrokePath::End::Extend) {
                std::reverse(axis.begin(), axis.end());
                ExtendEnd(axis, false, true);
                std::reverse(axis.begin(), axis.end());
            }
            if (path.endEnd == StrokePath::End::Extend)
                ExtendEnd(axis, false, true);
        }
        SetAxis(StrokeResample(axis, m_pitch));
        m_recentred = true;
        return m_axis.size() >= 2 && m_length > 0;
    }

    // Towards a free end a stroke may widen past the usual reach (a ball or a teardrop end): a
    // side that opens there keeps the outline's hits as long as they go on smoothly from the hit
    // before.
    void WidenAtFreeEnds(const StrokePath& path) {
        const int n = int(m_samples.size());
        for (const bool atEnd : {false, true}) {
            if (m_closed || (atEnd ? path.endEnd : path.startEnd) != StrokePath::End::Free)
                continue;
            for (int side = 0; side < 2; ++side) {
                auto hit = [&](int k) -> SideHit& { return side == 0 ? m_samples[size_t(k)].left : m_samples[size_t(k)].right; };
                int k = atEnd ? n - 1 : 0;
                const int step = atEnd ? -1 : 1;
                // The last valid hit from this end inwards.
                while (k >= 0 && k < n && !hit(k).valid)
                    k += step;
                if (k < 0 || k >= n)
                    continue;
                for (int j = k - step; j >= 0 && j < n; j -= step) {
                    SideHit& h = hit(j);
                    const SideHit& before = hit(j + step);
                    const double ds = std::fabs(m_samples[size_t(j)].s - m_samples[size_t(j + step)].s);
                    const bool smooth = h.kind == HitKind::Outline && std::fabs(h.t) < 1e200 &&
                                        std::fabs(h.t - before.t) <= 0.35 * m_rMedian + ds;
                    if (h.valid)
                        continue;
                    if (!smooth)
                        break;
                    h.valid = true;
                }
            }
        }
    }

    // Sides left open: between two hits a straight bridge; before the first or after the last, a
    // straight line on from the last hit along the stroke's way there.
    void FillOpenSides() {
        const int n = int(m_samples.size());
        std::vector<bool> unbridged(size_t(n), false);
        for (int side = 0; side < 2; ++side) {
            auto hit = [&](int k) -> SideHit& { return side == 0 ? m_samples[size_t(k)].left : m_samples[size_t(k)].right; };
            int first = -1, last = -1;
            for (int k = 0; k < n; ++k)
                if (hit(k).valid) {
                    if (first < 0)
                        first = k;
                    last = k;
                }
            if (first < 0) {
                // Never closed on this side: a line at the usual half-width.
                for (int k = 0; k < n; ++k) {
                    const RungSample& m = m_samples[size_t(k)];
                    const double t = (side == 0 ? 1 : -1) * m.r;
                    hit(k) = SideHit{true, t, m.c + m.n * t, HitKind::Synthetic, {}};
                }
                continue;
            }
            for (const bool atEnd : {false, true}) {
                const RungSample& from = m_samples[size_t(atEnd ? last : first)];
                const Vec way(-from.n.y, from.n.x);
                m_openLine[side][atEnd ? 1 : 0] = OpenLine{atEnd ? last < n - 1 : first > 0,
                                                           side == 0 ? from.left.p : from.right.p,
                                                           atEnd ? way : way * -1.0};
            }
            for (int k = 0; k < n; ++k) {
                if (hit(k).valid)
                    continue;
                const RungSample& m = m_samples[size_t(k)];
                if (k < first || k > last) {
                    const OpenLine& line = m_openLine[side][k > last ? 1 : 0];
                    double t = hit(k < first ? first : last).t;
                    LineCross(m.c, m.n, line.point, line.dir, t);
                    hit(k) = SideHit{true, t, m.c + m.n * t, HitKind::Synthetic, {}};
                    continue;
                }
                int before = k - 1, after = k + 1;
                while (!hit(after).valid)
                    ++after;
                const Vec a = hit(before).p, b = hit(after).p;
                // The rung's line across the bridge.
                const Vec e = b - a;
                const double denominator = Cross(m.n, e);
                double t = (side == 0 ? 1 : -1) * m.r;
                bool across = false;
                if (denominator != 0) {
                    const double u = Cross(a - m.c, m.n) / denominator;
                    across = u >= 0 && u <= 1;
                    if (across)
                        t = Cross(a - m.c, e) / denominator;
                }
                hit(k) = SideHit{true, t, m.c + m.n * t, HitKind::Bridge, {}};
                if (!across && m_way.sewnRails)
                    unbridged[size_t(k)] = true;
            }
        }
        // A rung whose line misses the bridge between its neighbours' hits lies out of their
        // order there: its side would jut out of the rail, so it goes.
        size_t kept = 0;
        for (size_t k = 0; k < m_samples.size(); ++k)
            if (!unbridged[k])
                m_samples[kept++] = m_samples[k];
        m_samples.resize(kept);
    }

    // Past a free end, rungs square to the stroke's way go on over the outline's end until they
    // shrink away: square, slanted and round ends alike are covered.
    void AddCap(bool atEnd, bool follow) {
        if (m_samples.empty())
            return;
        const RungSample& last = atEnd ? m_samples.back() : m_samples.front();
        if (!last.Both())
            return;
        // The stroke's way (n is its left) and the way out of it at this end. While the rungs keep
        // the stroke's width the way follows their middles round a curved end; once they shrink
        // (a cut end) it holds.
        Vec way(-last.n.y, last.n.x);
        const double r = std::max(last.r, m_pitch);
        const double step = std::max(0.1 * r, 0.5 * m_pitch);
        // The last rung keeps some length, so that it still has some once the letter is scaled
        // down to whole units.
        const double eps = std::max(0.02 * r, 0.7 * m_pitch);
        const double startWidth = last.left.t - last.right.t;
        std::vector<RungSample> cap;
        RungSample previous = last;
        double advance = 0;
        const auto capAt = [&](const RungSample& from, Vec n, Vec d, double a, RungSample& out) {
            out = RungSample{};
            const Vec fromMid = (from.left.p + from.right.p) / 2;
            out.c = fromMid + d * a;
            out.n = n;
            out.r = r;
            const double prevLeft = Dot(from.left.p - out.c, n), prevRight = Dot(from.right.p - out.c, n);
            SideHit left, right;
            if (!CapInterval(last, atEnd, out.c, n, (prevLeft + prevRight) / 2, std::min(prevLeft, prevRight),
                             std::max(prevLeft, prevRight), left, right))
                return false;
            // A rung that shrinks away ends the cap, and so does one that suddenly widens: it has
            // run into another stroke.
            const double width = left.t - right.t;
            if (width < eps || width > 1.25 * std::fabs(prevLeft - prevRight) + m_pitch)
                return false;
            out.left = left;
            out.right = right;
            return true;
        };
        bool following = follow;
        for (int k = 0; k < 200 && advance < 4 * r + 4 * m_pitch; ++k) {
            const Vec n = LeftOf(way), d = atEnd ? way : way * -1.0;
            RungSample sample;
            if (!capAt(previous, n, d, step, sample)) {
                // The last rung that still fits, found closely.
                double good = 0, fail = step;
                RungSample best;
                for (int i = 0; i < 10 && fail - good > 0.1; ++i) {
                    const double mid = (good + fail) / 2;
                    RungSample probe;
                    if (capAt(previous, n, d, mid, probe)) {
                        good = mid;
                        best = probe;
                    } else {
                        fail = mid;
                    }
                }
                if (good > 0) {
                    advance += good;
                    best.s = atEnd ? last.s + advance : last.s - advance;
                    cap.push_back(best);
                }
                break;
            }
            advance += step;
            sample.s = atEnd ? last.s + advance : last.s - advance;
            const double width = sample.left.t - sample.right.t;
            if (following && width >= 0.8 * startWidth) {
                const Vec heading = (sample.left.p + sample.right.p) / 2 - (previous.left.p + previous.right.p) / 2;
                if (Length(heading) > 0) {
                    const Vec seen = Unit(atEnd ? heading : heading * -1.0);
                    // At most a few degrees a step, so that one odd rung cannot swing it.
                    const double turn = std::clamp(std::atan2(Cross(way, seen), Dot(way, seen)), -0.12, 0.12);
                    way = Vec(way.x * std::cos(turn) - way.y * std::sin(turn), way.x * std::sin(turn) + way.y * std::cos(turn));
                }
            } else {
                following = false;
            }
            cap.push_back(sample);
            previous = sample;
        }
        if (atEnd) {
            m_samples.insert(m_samples.end(), cap.begin(), cap.end());
        } else {
            std::reverse(cap.begin(), cap.end());
            m_samples.insert(m_samples.begin(), cap.begin(), cap.end());
        }
    }

    // The stretch of the line through c along n that lies in the glyph around `mid` (the middle of
    // the rung before), bounded by the outline, the strokes made before and the lines that stand
    // for open sides; it must overlap the rung before (right .. left in the line's measure).
    bool CapInterval(const RungSample& capFrom, bool atEnd, Vec c, Vec n, double mid, double prevRight,
                     double prevLeft, SideHit& left, SideHit& right) const {
        std::vector<SideHit> bounds;
        for (const Crossing& x : m_shape.CrossLine(c, n))
            bounds.push_back(SideHit{true, x.t, x.point, HitKind::Outline, x.place});
        EachBarrier(capFrom.s, [&](const BarrierSegment& b) {
            const Vec e = b.b - b.a;
            const double denominator = Cross(n, e);
            if (denominator == 0)
                return;
            const Vec w = b.a - c;
            const double u = Cross(w, n) / denominator;
            if (u >= 0 && u <= 1) {
                const double t = Cross(w, e) / denominator;
                bounds.push_back(SideHit{true, t, b.a + e * u, HitKind::Barrier, {}});
            }
        });
        // A side left open goes on along its line.
        for (int side = 0; side < 2; ++side) {
            const SideHit& open = side == 0 ? capFrom.left : capFrom.right;
            if (open.kind != HitKind::Synthetic)
                continue;
            const OpenLine& line = m_openLine[side][atEnd ? 1 : 0];
            double t = open.t;
            if (line.used)
                LineCross(c, n, line.point, line.dir, t);
            bounds.push_back(SideHit{true, t, c + n * t, HitKind::Synthetic, {}});
        }
        std::sort(bounds.begin(), bounds.end(), [](const SideHit& a, const SideHit& b) { return a.t < b.t; });
        // The stretch containing `mid` (clamped into the rung before) that lies inside.
        double probe = std::clamp(mid, prevRight, prevLeft);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (m_shape.Inside(c + n * probe))
                break;
            probe = attempt == 0 ? prevRight + 0.25 * (prevLeft - prevRight) : prevRight + 0.75 * (prevLeft - prevRight);
        }
        if (!m_shape.Inside(c + n * probe)) {
            // The middle is outside: the stretch nearest it within the rung before.
            double bestGap = 1e300;
            bool found = false;
            for (size_t k = 0; k + 1 < bounds.size(); ++k) {
                const double a = bounds[k].t, b = bounds[k + 1].t;
                if (b - a <= 0 || !m_shape.Inside(c + n * ((a + b) / 2)) || b < prevRight || a > prevLeft)
                    continue;
                const double gap = probe < a ? a - probe : probe > b ? probe - b : 0;
                if (gap < bestGap) {
                    bestGap = gap;
                    probe = (a + b) / 2;
                    found = true;
                }
            }
            if (!found)
                return false;
        }
        left = SideHit{};
        right = SideHit{};
        left.t = 1e300;
        right.t = -1e300;
        for (const SideHit& b : bounds) {
            if (b.t > probe && b.t < left.t)
                left = b;
            if (b.t < probe && b.t > right.t)
                right = b;
        }
        if (!left.valid || !right.valid)
            return false;
        return left.t > prevRight && right.t < prevLeft;
    }

    // Crossing rungs and rungs crossing a rail go, the most crossed first. Inside the column a
    // rung whose sides met in one point (two rails touching where strokes join) goes too: it
    // would be sewn as a stitch of no length.
    void DropCrossingRungs() {
        const double shortest = 0.25 * m_pitch;
        const size_t n = m_samples.size();
        size_t inside = 0;
        for (size_t k = 0; k < n; ++k)
            if (k == 0 || k + 1 == n || Length(m_samples[k].left.p - m_samples[k].right.p) >= shortest ||
                (m_samples[k].left.kind != HitKind::Barrier && m_samples[k].right.kind != HitKind::Barrier))
                m_samples[inside++] = m_samples[k];
        m_samples.resize(inside);
        std::vector<RungEnds> ends;
        ends.reserve(m_samples.size());
        for (const RungSample& u : m_samples)
            ends.push_back(RungEnds{u.left.p, u.right.p, u.left.valid, u.right.valid, u.s});
        const std::vector<bool> keep = KeepUncrossedRungs(ends, 2 * m_rMedian, m_cancel);
        size_t kept = 0;
        for (size_t k = 0; k < m_samples.size(); ++k)
            if (keep[k])
                m_samples[kept++] = m_samples[k];
        m_samples.resize(kept);
    }

    // The sample at the joint of two pieces whose paired rungs cross the other's rails, the caller's
    // pairing as PiecePairsCleanly makes it; -1 when the column pairs cleanly across its joints.
    int TangledJoint(const Column& column) const {
        struct Paired {
            std::vector<Point> rail1, rail2, zigzag;
            float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
        };
        std::vector<Paired> paired(column.pieces.size());
        for (size_t i = 0; i < column.pieces.size(); ++i) {
            Paired& p = paired[i];
            for (const Vec& v : column.pieces[i].rail1)
                p.rail1.push_back(Point{float(v.x), float(v.y)});
            for (const Vec& v : column.pieces[i].rail2)
                p.rail2.push_back(Point{float(v.x), float(v.y)});
            PairRails(p.zigzag, p.rail1, p.rail2);
            for (const std::vector<Point>* points : {&p.rail1, &p.rail2, &p.zigzag})
                for (const Point& q : *points) {
                    p.left = std::min(p.left, q.x);
                    p.top = std::min(p.top, q.y);
                    p.right = std::max(p.right, q.x);
                    p.bottom = std::max(p.bottom, q.y);
                }
        }
        for (size_t i = 0; i < paired.size(); ++i)
            for (size_t j = 0; j < paired.size(); ++j) {
                // Pieces whose boxes do not meet cannot cross.
                if (i == j || paired[i].right < paired[j].left || paired[j].right < paired[i].left ||
                    paired[i].bottom < paired[j].top || paired[j].bottom < paired[i].top)
                    continue;
                const std::vector<Point>& zigzag = paired[i].zigzag;
                for (size_t k = 0; k + 1 < zigzag.size(); k += 2)
                    for (const std::vector<Point>* rail : {&paired[j].rail1, &paired[j].rail2})
                        for (size_t m = 0; m + 1 < rail->size(); ++m)
                            if (SegmentsProperlyCross(zigzag[k], zigzag[k + 1], (*rail)[m], (*rail)[m + 1]))
                                return m_pieceEnds[std::min(i, j < i ? i - 1 : i)];
            }
        return -1;
    }

    // ---- Rails

    void MakeWalks() {
        for (int side = 0; side < 2; ++side) {
            std::vector<Vec>& walk = m_walk[size_t(side)];
            std::vector<int>& index = m_walkIndex[size_t(side)];
            walk.clear();
            index.clear();
            for (size_t k = 0; k < m_samples.size(); ++k) {
                const SideHit& h = side == 0 ? m_samples[k].left : m_samples[k].right;
                if (k > 0) {
                    const SideHit& g = side == 0 ? m_samples[k - 1].left : m_samples[k - 1].right;
                    if (g.kind == HitKind::Outline && h.kind == HitKind::Outline && g.place.ring == h.place.ring &&
                        g.place.ring >= 0) {
                        const double forward = m_shape.ForwardLength(g.place, h.place);
                        const double backward = m_shape.RingLength(g.place.ring) - forward;
                        const double chord = Length(h.p - g.p);
                        if (std::min(forward, backward) <= 3 * chord + 2 * m_pitch) {
                            std::vector<Vec> between;
                            m_shape.Walk(g.place, h.place, forward <= backward, between);
                            between.pop_back(); // h itself, added below
                            for (const Vec& p : between)
                                Append(walk, p);
                        }
                    }
                }
                Append(walk, h.p);
                index.push_back(int(walk.size()) - 1);
            }
        }
    }

    static void Append(std::vector<Vec>& walk, Vec p) {
        if (walk.empty() || Length(walk.back() - p) > 1e-6)
            walk.push_back(p);
    }

    // ---- Pieces

    void MakePieces(Column& column) {
        column.pieces.clear();
        m_pieceEnds.clear();
        const int n = int(m_samples.size());
        // A piece ends once it has turned enough, however it turned: an S-bend within one piece
        // would leave its end rungs parallel and its middle's rungs along the stroke.
        // A long straight stretch before a bend is a piece of its own: a fan drawn across both
        // would tilt the straight stretch's rungs.
        std::vector<int> cuts{0};
        double turned = 0;
        int straightUntil = 0;
        for (int k = 1; k < n - 1; ++k) {
            turned += AngleBetween(m_samples[size_t(k - 1)].n, m_samples[size_t(k)].n);
            if (turned < kStraightTurn)
                straightUntil = k;
            const double run = std::fabs(m_samples[size_t(straightUntil)].s - m_samples[size_t(cuts.back())].s);
            if (turned >= kBendStarts && straightUntil - cuts.back() >= 2 && run >= 3 * m_rMedian) {
                cuts.push_back(straightUntil);
                turned = 0;
                for (int j = straightUntil + 1; j <= k; ++j)
                    turned += AngleBetween(m_samples[size_t(j - 1)].n, m_samples[size_t(j)].n);
                straightUntil = turned < kStraightTurn ? k : straightUntil;
            }
            if (turned >= kPieceTurn && k - cuts.back() >= 2) {
                cuts.push_back(k);
                turned = 0;
                straightUntil = k;
            }
        }
        if (n - 1 - cuts.back() < 2 && cuts.size() > 1)
            cuts.back() = n - 1;
        else
            cuts.push_back(n - 1);
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            AddPieces(cuts[i], cuts[i + 1], column, 0);
    }

    Piece PieceBetween(int a, int b) const {
        Piece piece;
        for (int side = 0; side < 2; ++side) {
            const std::vector<Vec>& walk = m_walk[size_t(side)];
            const int from = m_walkIndex[size_t(side)][size_t(a)], to = m_walkIndex[size_t(side)][size_t(b)];
            std::vector<Vec>& rail = side == 0 ? piece.rail1 : piece.rail2;
            rail = StrokeSimplify(std::vector<Vec>(walk.begin() + from, walk.begin() + to + 1), 0.05);
            if (rail.size() == 1)
                rail.push_back(rail.front());
        }
        return piece;
    }

    void AddPieces(int a, int b, Column& column, int depth) {
        Piece piece = PieceBetween(a, b);
        if (PiecePairsCleanly(piece, m_way.sewnRails)) {
            column.pieces.push_back(std::move(piece));
            m_pieceEnds.push_back(b);
            return;
        }
        if (depth < 8 && b - a >= 2) {
            const int mid = (a + b) / 2;
            AddPieces(a, mid, column, depth + 1);
            AddPieces(mid, b, column, depth + 1);
            return;
        }
        // What cannot be paired cleanly is paired between its end rungs alone.
        Piece plain;
        plain.rail1 = {piece.rail1.front(), piece.rail1.back()};
        plain.rail2 = {piece.rail2.front(), piece.rail2.back()};
        const bool plainPairs = PiecePairsCleanly(plain, m_way.sewnRails);
        column.pieces.push_back(plainPairs ? std::move(plain) : std::move(piece));
        m_pieceEnds.push_back(b);
    }

    // Where the line c + t n crosses the line through p along d: t. False (t unchanged) when they
    // run side by side.
    static bool LineCross(Vec c, Vec n, Vec p, Vec d, double& t) {
        const double denominator = Cross(n, d);
        if (std::fabs(denominator) < 1e-12)
            return false;
        t = Cross(p - c, d) / denominator;
        return true;
    }

    // The straight line an open side follows past its last hit at either end of the stroke.
    struct OpenLine {
        bool used = false;
        Vec point, dir;
    };

    const Shape& m_shape;
    const GlyphRaster& m_raster;
    const std::vector<BarrierSegment>& m_barriers;
    double m_pitch;
    ColumnWay m_way;
    const std::atomic<bool>* m_cancel;
    int m_stroke = -1;
    std::vector<int> m_partners;
    bool m_closed = false;
    std::vector<AxisPoint> m_axis;
    std::vector<double> m_axisRun;
    double m_length = 0, m_rMedian = 1;
    bool m_startTrimmed = false, m_endTrimmed = false;
    bool m_recentred = false;
    RungSample m_startRung, m_endRung;
    std::vector<BarrierSegment> m_ownRails;
    bool m_ownRailsAtEnd = true;
    double m_ownRailsBehind = 0;
    OpenLine m_openLine[2][2];
    std::vector<RungSample> m_samples;
    std::vector<Vec> m_walk[2];
    std::vector<int> m_walkIndex[2];
    std::vector<int> m_pieceEnds; // the sample each piece ends at

public:
    const std::vector<SkeletonNode>* m_nodes = nullptr;
};

} // namespace

// The sewing order may turn a column round: a piece must pair well either way.
bool PiecePairsCleanly(const Piece& piece, bool asSewn) {
    Piece reversed = piece;
    std::reverse(reversed.rail1.begin(), reversed.rail1.end());
    std::reverse(reversed.rail2.begin(), reversed.rail2.end());
    return StrokePieceOneWay(piece, asSewn) && StrokePieceOneWay(reversed, asSewn);
}

namespace {

// The strokes in the order they may be made: which ones cross at each junction (partners), which
// ones each must wait for (needs), and the ends at junctions nothing goes through, decided as the
// strokes are made (pending).
struct StrokePlan {
    std::vector<StrokePath> paths;
    std::vector<std::vector<int>> partners, needs;
    std::vector<int> pending;
};

StrokePlan PlanStrokes(const Skeleton& skeleton, std::vector<StrokePath> paths, bool ownEnds) {
    StrokePlan plan;
    const int count = int(paths.size());

    // Which strokes go on through each node; strokes through one node cross there.
    std::vector<std::vector<int>> throughAt(skeleton.nodes.size());
    for (int i = 0; i < count; ++i)
        for (const int node : paths[size_t(i)].through)
            throughAt[size_t(node)].push_back(i);
    std::vector<std::vector<int>> partners(static_cast<size_t>(count)), needs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        for (const int node : paths[size_t(i)].through)
            for (const int j : throughAt[size_t(node)])
                if (j != i)
                    partners[size_t(i)].push_back(j);

    // How each end ends: free at a stroke's tip; on the strokes that go on through its node; at a
    // node nothing goes through, the first stroke made there goes on to the outline and the others
    // end on it (decided below, in the order the strokes are made).
    std::vector<int> pending(size_t(count) * 2, -1);
    for (int i = 0; i < count; ++i) {
        StrokePath& path = paths[size_t(i)];
        if (path.closed)
            continue;
        for (const bool atStart : {true, false}) {
            const int node = atStart ? path.startNode : path.endNode;
            auto& kind = atStart ? path.startEnd : path.endEnd;
            auto& on = atStart ? path.startOn : path.endOn;
            if (node < 0 || skeleton.nodes[size_t(node)].ends.size() <= 1) {
                kind = StrokePath::End::Free;
                continue;
            }
            for (const int j : throughAt[size_t(node)])
                if (j != i)
                    on.push_back(j);
            if (!on.empty()) {
                kind = StrokePath::End::OnStroke;
                needs[size_t(i)].insert(needs[size_t(i)].end(), on.begin(), on.end());
            } else if (std::find(throughAt[size_t(node)].begin(), throughAt[size_t(node)].end(), i) !=
                       throughAt[size_t(node)].end()) {
                // Back at a junction it went through, the stroke goes straight on; or it ends on
                // its own rails there, as on any other stroke's, not to run through itself.
                kind = ownEnds ? StrokePath::End::OnStroke : StrokePath::End::Extend;
                if (ownEnds)
                    on.push_back(i);
            } else {
                pending[size_t(2 * i + (atStart ? 0 : 1))] = node;
            }
        }
    }
    plan.paths = std::move(paths);
    plan.partners = std::move(partners);
    plan.needs = std::move(needs);
    plan.pending = std::move(pending);
    return plan;
}

// The strokes made into columns one after the other: after those they end on, of the ready ones
// the longest first; each stroke's rails bound those made after it. False when cancelled.
bool MakeStrokeColumns(const Shape& shape, const StrokeTrace& trace, const StrokePlan& plan, ColumnWay way,
                       std::vector<Column>& columns, bool& passesBend, const std::atomic<bool>* cancel) {
    const Skeleton& skeleton = trace.skeleton;
    std::vector<StrokePath> paths = plan.paths;
    const std::vector<std::vector<int>>& partners = plan.partners;
    const std::vector<std::vector<int>>& needs = plan.needs;
    const std::vector<int>& pending = plan.pending;
    const int count = int(paths.size());
    columns.clear();
    passesBend = false;
    std::vector<bool> made(size_t(count), false);
    std::vector<int> dominantAt(skeleton.nodes.size(), -1);
    std::vector<std::vector<int>> madeAt(skeleton.nodes.size());
    std::vector<BarrierSegment> barriers;
    for (int round = 0; round < count; ++round) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        int next = -1;
        for (const bool strict : {true, false}) {
            for (int i = 0; i < count; ++i) {
                if (made[size_t(i)])
                    continue;
                const bool ready = std::all_of(needs[size_t(i)].begin(), needs[size_t(i)].end(),
                                               [&](int j) { return made[size_t(j)]; });
                if ((ready || !strict) && (next < 0 || paths[size_t(i)].length > paths[size_t(next)].length))
                    next = i;
            }
            if (next >= 0)
                break;
        }
        made[size_t(next)] = true;
        StrokePath& path = paths[size_t(next)];
        // An end lies on whatever was made at its node before: the strokes through it and those
        // that ended there already, whichever its line meets first.
        for (const bool atStart : {true, false}) {
            const int node = atStart ? path.startNode : path.endNode;
            auto& on = atStart ? path.startOn : path.endOn;
            if (path.closed || node < 0 || (atStart ? path.startEnd : path.endEnd) != StrokePath::End::OnStroke)
                continue;
            for (const int j : madeAt[size_t(node)])
                if (j != next && std::find(on.begin(), on.end(), j) == on.end())
                    on.push_back(j);
        }
        for (const bool atStart : {true, false}) {
            const int node = pending[size_t(2 * next + (atStart ? 0 : 1))];
            if (node < 0)
                continue;
            auto& kind = atStart ? path.startEnd : path.endEnd;
            auto& on = atStart ? path.startOn : path.endOn;
            (atStart ? path.startAtBend : path.endAtBend) = true;
            if (dominantAt[size_t(node)] >= 0 && dominantAt[size_t(node)] != next) {
                kind = StrokePath::End::OnStroke;
                on = {dominantAt[size_t(node)]};
            } else {
                kind = StrokePath::End::Extend;
                dominantAt[size_t(node)] = next;
            }
        }
        passesBend = passesBend || (path.startAtBend && path.startEnd == StrokePath::End::Extend) ||
                     (path.endAtBend && path.endEnd == StrokePath::End::Extend);
        ColumnBuilder builder(shape, trace.raster, barriers, way, cancel);
        builder.m_nodes = &skeleton.nodes;
        Column column;
        const auto onItself = [&](const std::vector<int>& on) {
            return std::find(on.begin(), on.end(), next) != on.end();
        };
        const bool ownEnd = path.endEnd == StrokePath::End::OnStroke && onItself(path.endOn);
        const bool ownStart = !ownEnd && path.startEnd == StrokePath::End::OnStroke && onItself(path.startOn);
        bool built = false;
        ColumnBuilder first(shape, trace.raster, barriers, way, cancel);
        first.m_nodes = &skeleton.nodes;
        const ColumnBuilder* made = &builder;
        if (ownEnd || ownStart) {
            // First with that end going straight on, for the rails the stroke has where it went
            // through; then ending on them.
            StrokePath straight = path;
            auto& on = ownEnd ? straight.endOn : straight.startOn;
            on.erase(std::remove(on.begin(), on.end(), next), on.end());
            if (on.empty())
                (ownEnd ? straight.endEnd : straight.startEnd) = StrokePath::End::Extend;
            Column firstColumn;
            if (first.Build(straight, next, partners[size_t(next)], firstColumn)) {
                builder.EndOnOwnRails(first.OwnRails(), ownEnd);
                built = builder.Build(path, next, partners[size_t(next)], column);
                if (!built) {
                    built = true;
                    column = std::move(firstColumn);
                    made = &first;
                }
            }
        } else {
            built = builder.Build(path, next, partners[size_t(next)], column);
        }
        if (!built)
            continue;
        for (const int node : {path.startNode, path.endNode})
            if (node >= 0)
                madeAt[size_t(node)].push_back(next);
        for (const int node : path.through)
            madeAt[size_t(node)].push_back(next);
        for (const std::vector<Vec>* walk : {&made->LeftWalk(), &made->RightWalk()})
            for (size_t k = 0; k + 1 < walk->size(); ++k)
                barriers.push_back(BarrierSegment{next, (*walk)[k], (*walk)[k + 1]});
        columns.push_back(std::move(column));
    }
    return true;
}

} // namespace

bool TraceColumns(const Shape& shape, double pitch, StrokeTrace& trace, const std::atomic<bool>* cancel) {
    trace.columns.clear();
    if (shape.Empty())
        return true;
    if (!MakeRaster(shape, pitch, trace.raster) || !MakeSkeleton(trace.raster, trace.skeleton, cancel))
        return false;
    StrokeAssembler assembler(trace.skeleton, shape, pitch);
    std::vector<StrokePath> paths = assembler.Assemble();
    const StrokePlan plan = PlanStrokes(trace.skeleton, paths, false);

    std::vector<Column> columns;
    bool passesBend = false;
    if (!MakeStrokeColumns(shape, trace, plan, ColumnWay{}, columns, passesBend, cancel))
        return false;
    FillGaps(shape, trace.raster, columns);
    // Where the letter does not sew cleanly, other ways of making it are tried; one is kept where
    // it meets the bar and sews and covers no worse.
    std::vector<StrokePath> ringed;
    const bool rings = assembler.AssembleRings(ringed);
    if (passesBend || rings) {
        ColumnFigures figures = MeasureColumns(trace.raster, columns);
        const auto tryWay = [&](const StrokePlan& other, ColumnWay way) {
            std::vector<Column> made;
            bool bends = false;
            if (!MakeStrokeColumns(shape, trace, other, way, made, bends, cancel))
                return;
            FillGaps(shape, trace.raster, made);
            const ColumnFigures madeFigures = MeasureColumns(trace.raster, made);
            if (SewsBetter(madeFigures, figures)) {
                columns = std::move(made);
                figures = madeFigures;
            }
        };
        // A stroke that goes on past a bend takes its way there from a long stretch of its line;
        // a bowl that runs into a short straight side just before the bend (an e's bowl meeting
        // its bar) goes on along that side only when its way is taken from the last stretch.
        if (passesBend && !figures.SewsCleanly())
            tryWay(plan, ColumnWay{BendWay::LastStretch, false});
        // Where the rungs still tangle round a counter that two strokes share (a g's bowl): the
        // counter as a ring, strokes that come back to a junction they went through ending on
        // their own rails there, and the rungs kept in order with the rails as sewn.
        if (rings && figures.tangles > 0 && !(cancel && cancel->load(std::memory_order_relaxed)))
            tryWay(PlanStrokes(trace.skeleton, std::move(ringed), true), ColumnWay{BendWay::Steady, true});
    }
    if (cancel && cancel->load(std::memory_order_relaxed))
        return false;
    trace.columns = std::move(columns);
    return true;
}

} // namespace glyphtrace::detail
