/*
 * Chains the columns greedily into one sewing sequence, each sewn from its first piece to its
 * last. The walk starts at the leftmost end rung and in each round goes from the current column's
 * end to an unused column, over a straight run inside the glyph or one along the skeleton. Columns
 * keep their places in the caller's vector, and steps refer to them by index, but a column entered
 * from its far end is reversed in place. An empty run stands alike for the first column, for ends
 * that coincide and for a jump.
 */
#include "makerlibs/glyphtrace/internal/SewingOrder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace glyphtrace::detail {

namespace {

// Both "not reached" and the starting value for minimum searches. A quarter of the largest double
// leaves room to add an edge length without overflowing to infinity.
constexpr double kOrderFar = std::numeric_limits<double>::max() / 4;

// Reads the first piece and its first points unchecked, so a column must have a piece and neither
// rail may be empty.
Vec OrderStart(const Column& c, int rail) {
    const Piece& p = c.pieces.front();
    return rail == 0 ? p.rail1.front() : p.rail2.front();
}

Vec OrderEnd(const Column& c, int rail) {
    const Piece& p = c.pieces.back();
    return rail == 0 ? p.rail1.back() : p.rail2.back();
}

// The order of pieces and the points within each must turn together, or the column would jump
// between pieces. Rails keep their numbers: what OrderEnd gave for a rail, OrderStart gives
// afterwards.
void OrderReverse(Column& c) {
    std::reverse(c.pieces.begin(), c.pieces.end());
    for (Piece& p : c.pieces) {
        std::reverse(p.rail1.begin(), p.rail1.end());
        std::reverse(p.rail2.begin(), p.rail2.end());
    }
    std::reverse(c.axis.begin(), c.axis.end());
}

// Whether the straight run a-b stays inside: its ends may lie on the outline.
bool OrderStraightInside(const Shape& shape, Vec a, Vec b) {
    const double length = Length(b - a);
    if (length == 0)
        return true;
    const Vec d = (b - a) / length;
    // Both ends are drawn in a little so that the outline they lie on is not taken for a crossing:
    // by 0.005 for a run of 5, and by no more than 0.01 for any longer than 10.
    const double margin = std::min(1e-3 * length, 0.01);
    if (shape.SegmentCrosses(a + d * margin, b - d * margin))
        return false;
    // A run across a notch can lie wholly outside and cross nothing, so seven points along it are
    // tested as well.
    for (int k = 1; k < 8; ++k)
        if (!shape.Inside(a + (b - a) * (k / 8.0)))
            return false;
    return true;
}

// Runs along the centre lines for what a straight run cannot reach.
class SkeletonRoutes {
public:
    explicit SkeletonRoutes(const Skeleton& s) : m_s(s) {}

    // The way from a to b along the centre lines; false when they are not joined.
    bool Route(Vec a, Vec b, std::vector<Vec>& path) const {
        const Place pa = Attach(a), pb = Attach(b);
        if (pa.edge < 0 || pb.edge < 0)
            return false;
        path.clear();
        if (pa.edge == pb.edge) {
            path.push_back(a);
            Along(pa, pb.at, path);
            path.push_back(b);
            return true;
        }
        // Shortest way between the edges' nodes.
        const int n = int(m_s.nodes.size());
        std::vector<double> distance(size_t(n), kOrderFar);
        std::vector<int> previousEdge(size_t(n), -1), previousNode(size_t(n), -1);
        std::vector<bool> done(size_t(n), false);
        const SkeletonEdge& ea = m_s.edges[size_t(pa.edge)];
        // The search starts from both nodes of a's edge: attached at 3 on an edge 10 long, they
        // begin at 3 and 7. The minimum matters when both ends are the same node, where the second
        // line must not overwrite a smaller value.
        distance[size_t(ea.from)] = std::min(distance[size_t(ea.from)], pa.at);
        distance[size_t(ea.to)] = std::min(distance[size_t(ea.to)], ea.Length() - pa.at);
        for (;;) {
            // Dijkstra's search with a plain scan for the nearest open node; it ends when the
            // nodes left cannot be reached.
            int u = -1;
            for (int i = 0; i < n; ++i)
                if (!done[size_t(i)] && distance[size_t(i)] < kOrderFar && (u < 0 || distance[size_t(i)] < distance[size_t(u)]))
                    u = i;
            if (u < 0)
                break;
            done[size_t(u)] = true;
            for (const int end : m_s.nodes[size_t(u)].ends) {
                const SkeletonEdge& e = m_s.edges[size_t(end / 2)];
                if (e.removed)
                    continue;
                // An end packs the edge's index and its side: 7 is edge 3 at its `to` node, so the
                // way leads to `from`.
                const int v = (end & 1) ? e.from : e.to;
                const double d = distance[size_t(u)] + e.Length();
                if (d < distance[size_t(v)]) {
                    distance[size_t(v)] = d;
                    previousEdge[size_t(v)] = end / 2;
                    previousNode[size_t(v)] = u;
                }
            }
        }
        const SkeletonEdge& eb = m_s.edges[size_t(pb.edge)];
        const double viaFrom = distance[size_t(eb.from)] + pb.at, viaTo = distance[size_t(eb.to)] + eb.Length() - pb.at;
        if (std::min(viaFrom, viaTo) >= kOrderFar)
            return false;
        const int last = viaFrom <= viaTo ? eb.from : eb.to;
        // The nodes from a's edge to `last`, back to front.
        std::vector<int> nodes{last};
        // A node whose distance still comes from a's own edge has no previous node, which ends the
        // walk back.
        while (previousNode[size_t(nodes.back())] >= 0)
            nodes.push_back(previousNode[size_t(nodes.back())]);
        std::reverse(nodes.begin(), nodes.end());
        path.push_back(a);
        const int first = nodes.front();
        Along(pa, first == ea.from ? 0.0 : ea.Length(), path);
        for (size_t k = 1; k < nodes.size(); ++k) {
            const SkeletonEdge& e = m_s.edges[size_t(previousEdge[size_t(nodes[k])])];
            // Points are stored from `from` to `to`, so an edge travelled the other way is copied
            // and reversed.
            std::vector<AxisPoint> points = e.points;
            if (e.from != nodes[k - 1])
                std::reverse(points.begin(), points.end());
            for (const AxisPoint& p : points)
                path.push_back(p.p);
        }
        Along(Place{pb.edge, last == eb.from ? 0.0 : eb.Length()}, pb.at, path);
        path.push_back(b);
        return true;
    }

private:
    struct Place {
        int edge = -1;
        double at = 0; // along the edge
    };

    // The nearest point on any edge still in use, with its distance from the edge's first point.
    // The edge stays -1 when there is no segment to attach to.
    Place Attach(Vec p) const {
        Place best;
        double bestDistance = kOrderFar;
        for (int e = 0; e < int(m_s.edges.size()); ++e) {
            const SkeletonEdge& edge = m_s.edges[size_t(e)];
            if (edge.removed)
                continue;
            double run = 0;
            for (size_t i = 0; i + 1 < edge.points.size(); ++i) {
                const Vec a = edge.points[i].p, d = edge.points[i + 1].p - a;
                const double dd = Dot(d, d);
                // Clamping keeps the foot on the segment; repeated points have no direction and
                // count as their first point.
                const double u = dd > 0 ? std::clamp(Dot(p - a, d) / dd, 0.0, 1.0) : 0.0;
                const double distance = Length(p - (a + d * u));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = Place{e, run + std::sqrt(dd) * u};
                }
                run += std::sqrt(dd);
            }
        }
        return best;
    }

    // The edge's points between two places along it, in order from `from`.
    void Along(const Place& from, double to, std::vector<Vec>& path) const {
        const auto& points = m_s.edges[size_t(from.edge)].points;
        std::vector<double> at{0};
        for (size_t i = 1; i < points.size(); ++i)
            at.push_back(at.back() + Length(points[i].p - points[i - 1].p));
        // Both bounds are strict, so callers add the end places themselves. With points at 0, 2, 5
        // and 9, going from 1 to 6 appends those at 2 and 5, and from 6 to 1 those at 5 and 2.
        if (from.at <= to) {
            for (size_t i = 0; i < points.size(); ++i)
                if (at[i] > from.at && at[i] < to)
                    path.push_back(points[i].p);
        } else {
            for (size_t i = points.size(); i-- > 0;)
                if (at[i] < from.at && at[i] > to)
                    path.push_back(points[i].p);
        }
    }

    const Skeleton& m_s;
};

} // namespace

std::vector<SewingStep> OrderForSewing(const Shape& shape, const Skeleton& skeleton, std::vector<Column>& columns) {
    std::vector<SewingStep> steps;
    const int n = int(columns.size());
    if (n == 0)
        return steps;
    const SkeletonRoutes routes(skeleton);
    std::vector<bool> used(size_t(n), false);
    // Begin at the left.
    int first = 0;
    bool flipFirst = false;
    double leftmost = kOrderFar;
    for (int i = 0; i < n; ++i)
        for (const bool flip : {false, true}) {
            if (flip && columns[size_t(i)].closed)
                continue;
            const Column& c = columns[size_t(i)];
            const Vec p = flip ? OrderEnd(c, 0) : OrderStart(c, 0);
            const Vec q = flip ? OrderEnd(c, 1) : OrderStart(c, 1);
            // Only the end rungs count, not how far left the column's middle reaches. On a tie the
            // earlier column, unreversed, stays.
            const double x = std::min(p.x, q.x);
            if (x < leftmost) {
                leftmost = x;
                first = i;
                flipFirst = flip;
            }
        }
    if (flipFirst)
        OrderReverse(columns[size_t(first)]);
    used[size_t(first)] = true;
    steps.push_back(SewingStep{first, {}});
    int current = first;
    for (int round = 1; round < n; ++round) {
        struct Candidate {
            double distance;
            int column, exitRail, entryRail;
            bool flip;
        };
        std::vector<Candidate> candidates;
        for (int j = 0; j < n; ++j) {
            if (used[size_t(j)])
                continue;
            for (const bool flip : {false, true}) {
                if (flip && columns[size_t(j)].closed)
                    continue;
                for (int exitRail = 0; exitRail < 2; ++exitRail)
                    for (int entryRail = 0; entryRail < 2; ++entryRail) {
                        const Vec from = OrderEnd(columns[size_t(current)], exitRail);
                        const Vec to = flip ? OrderEnd(columns[size_t(j)], entryRail) : OrderStart(columns[size_t(j)], entryRail);
                        // An open column gives eight candidates and a closed one four, as it is
                        // entered in its stored direction only.
                        candidates.push_back({Length(to - from), j, exitRail, entryRail, flip});
                    }
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        // The nearest entry a run can reach inside the glyph, straight or along the centre lines;
        // failing every one, a jump to the nearest.
        const Candidate* chosen = &candidates.front();
        std::vector<Vec> run;
        double bestCost = kOrderFar;
        const size_t tries = std::min<size_t>(candidates.size(), 12);
        for (size_t k = 0; k < tries; ++k) {
            const Candidate& c = candidates[k];
            // No run is shorter than the straight distance, and candidates are sorted by it. Once
            // a run of cost 5 is found, a candidate 5.2 away ends the search.
            if (c.distance >= bestCost)
                break;
            const Vec from = OrderEnd(columns[size_t(current)], c.exitRail);
            const Vec to = c.flip ? OrderEnd(columns[size_t(c.column)], c.entryRail)
                                  : OrderStart(columns[size_t(c.column)], c.entryRail);
            std::vector<Vec> path;
            double cost = kOrderFar;
            if (OrderStraightInside(shape, from, to)) {
                path = {from, to};
                cost = c.distance;
            } else if (routes.Route(from, to, path)) {
                cost = 0;
                for (size_t i = 1; i < path.size(); ++i)
                    cost += Length(path[i] - path[i - 1]);
            }
            if (cost < bestCost) {
                bestCost = cost;
                chosen = &c;
                run = std::move(path);
            }
        }
        const Candidate c = *chosen;
        // Reversed only now, since the candidates' points were read from the stored direction. The
        // run still ends at the column's new start, and the next round leaves from its other end.
        if (c.flip)
            OrderReverse(columns[size_t(c.column)]);
        used[size_t(c.column)] = true;
        // Columns that meet need no run between them.
        if (run.size() == 2 && Length(run[1] - run[0]) == 0)
            run.clear();
        steps.push_back(SewingStep{c.column, std::move(run)});
        current = c.column;
    }
    return steps;
}

} // namespace glyphtrace::detail
