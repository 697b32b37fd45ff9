/*
 * Turns a glyph's outline into a graph of centre lines, each point carrying the distance to the
 * outline as its half-width. MakeRaster fills the rings into a pixel mask and measures distances;
 * MakeSkeleton thins a copy of that mask to lines, has SkelGraphBuilder trace them into nodes and
 * edges, then cleans the graph up in rounds. Nodes and edges refer to each other by index, so the
 * clean-up marks what it drops as removed and leaves it in place. Whoever reads the graph has to
 * skip those entries.
 */
#include "makerlibs/glyphtrace/internal/Skeleton.h"

#include "makerlibs/glyphtrace/DistanceField.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

namespace glyphtrace::detail {

namespace {

// The eight neighbours, clockwise from north; bit i of a neighbourhood code is neighbour i.
constexpr int kSkelDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Even indices are the four side neighbours and odd ones the diagonals; SkelIsCornerPixel and the
// thinning rule depend on this order.
constexpr int kSkelDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Guo and Hall's parallel thinning, as a table over the neighbourhood code for each of its two
// sub-passes: a pixel goes when it joins exactly one pair of pieces, has two or three neighbour
// pairs, and is not on the side the other sub-pass takes.
constexpr bool SkelGuoHallRemoves(int code, int pass) {
    // p2 is north and the numbers go on clockwise to p9, north-west.
    const bool p2 = code & 1, p3 = code & 2, p4 = code & 4, p5 = code & 8, p6 = code & 16, p7 = code & 32,
               p8 = code & 64, p9 = code & 128;
    // Counts the separate groups of set neighbours. With exactly one, taking the pixel out can't
    // cut a line in two; a pixel with all eight set gives 0 and stays.
    const int c = int(!p2 && (p3 || p4)) + int(!p4 && (p5 || p6)) + int(!p6 && (p7 || p8)) + int(!p8 && (p9 || p2));
    // The neighbours are paired in the two possible ways and the smaller count is used. The end of
    // a line has one neighbour, so n is 1 and it stays; otherwise lines would be eaten up from
    // their ends.
    const int n1 = int(p9 || p2) + int(p3 || p4) + int(p5 || p6) + int(p7 || p8);
    const int n2 = int(p2 || p3) + int(p4 || p5) + int(p6 || p7) + int(p8 || p9);
    const int n = n1 < n2 ? n1 : n2;
    // The second pass is the first turned by half a circle. North, north-east and east set (code
    // 7) gives c = 1 and n = 2: pass 0 removes the pixel as p8 is clear, pass 1 keeps it as p2 and
    // p4 are set. Taking both sides at once could wipe out a line two pixels thick.
    const bool m = pass == 0 ? ((p6 || p7 || !p9) && p8) : ((p2 || p3 || !p5) && p4);
    return c == 1 && n >= 2 && n <= 3 && !m;
}

// Worked out at compile time, so thinning costs one look-up per pixel and pass.
constexpr std::array<std::array<bool, 256>, 2> SkelGuoHallTable() {
    std::array<std::array<bool, 256>, 2> table{};
    for (int pass = 0; pass < 2; ++pass)
        for (int code = 0; code < 256; ++code)
            table[size_t(pass)][size_t(code)] = SkelGuoHallRemoves(code, pass);
    return table;
}

constexpr std::array<std::array<bool, 256>, 2> kSkelGuoHall = SkelGuoHallTable();

// A pixel whose two neighbours touch each other only makes a corner of the line thicker.
constexpr bool SkelIsCornerPixel(int code) {
    // North and east alone (code 1 + 4 = 5) are such a pair: they touch diagonally, so the line
    // holds without the pixel between them. The modulo covers west with north, 64 + 1.
    if (std::popcount(unsigned(code)) != 2)
        return false;
    for (int i = 0; i < 8; i += 2)
        if (code == ((1 << i) | (1 << ((i + 2) % 8))))
            return true;
    return false;
}

// Refers to the caller's mask instead of copying it, so Code sees each pixel cleared since.
// Neither method checks bounds: pixel i must not lie on the raster's outermost rows or columns.
struct SkelGrid {
    int w, h;
    std::vector<uint8_t>& on;
    int Code(int i) const {
        const int x = i % w, y = i / w;
        int code = 0;
        for (int k = 0; k < 8; ++k)
            if (on[size_t((y + kSkelDy[k]) * w + x + kSkelDx[k])])
                code |= 1 << k;
        return code;
    }
    int Neighbour(int i, int k) const { return i + kSkelDy[k] * w + kSkelDx[k]; }
};

// A null pointer means the work can't be cancelled.
bool SkelCancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

double PolylineLength(const std::vector<AxisPoint>& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Length(points[i].p - points[i - 1].p);
    return length;
}

// Traces thinned lines into the skeleton. Pixels with two neighbours are links of a chain; all
// others belong to nodes. m_nodeOf gives each pixel's node or -1, and m_visited marks the chain
// pixels already used, so that no chain becomes an edge twice. Build is meant to run once, on an
// empty skeleton.
class SkelGraphBuilder {
public:
    SkelGraphBuilder(const GlyphRaster& raster, std::vector<uint8_t>& on, Skeleton& skeleton)
        : m_raster(raster), m_grid{raster.width, raster.height, on}, m_skeleton(skeleton),
          m_nodeOf(on.size(), -1), m_visited(on.size(), 0) {}

    // Works in three steps whose order matters: all nodes first, since Trace stops at them, then
    // the edges leaving them, and last the closed rings, known only by being left unvisited.
    void Build() {
        const int n = int(m_grid.on.size());
        std::vector<int> count(size_t(n), 0);
        for (int i = 0; i < n; ++i)
            if (m_grid.on[size_t(i)])
                count[size_t(i)] = std::popcount(unsigned(m_grid.Code(i)));
        // Junction pixels that touch make one node; every end or lone pixel is a node of its own.
        for (int i = 0; i < n; ++i) {
            // A pixel with no neighbours passes too and becomes a node without edges, so a dot
            // isn't lost.
            if (!m_grid.on[size_t(i)] || count[size_t(i)] == 2 || m_nodeOf[size_t(i)] >= 0)
                continue;
            const int node = int(m_skeleton.nodes.size());
            m_skeleton.nodes.emplace_back();
            std::vector<int> cluster{i};
            m_nodeOf[size_t(i)] = node;
            // The cluster grows while it is being walked, which floods over all touching junction
            // pixels. For an end pixel the condition fails at once and the cluster stays at one.
            for (size_t k = 0; k < cluster.size() && count[size_t(i)] >= 3; ++k)
                for (int j = 0; j < 8; ++j) {
                    const int m = m_grid.Neighbour(cluster[k], j);
                    if (m_grid.on[size_t(m)] && count[size_t(m)] >= 3 && m_nodeOf[size_t(m)] < 0) {
                        m_nodeOf[size_t(m)] = node;
                        cluster.push_back(m);
                    }
                }
            Vec sum;
            double r = 0;
            for (const int c : cluster) {
                sum = sum + Centre(c);
                r = std::max(r, Radius(c));
            }
            // The node sits at the mean of its pixels but takes the largest half-width among them.
            m_skeleton.nodes[size_t(node)].at = AxisPoint{sum / double(cluster.size()), r};
            m_nodePixels.push_back(std::move(cluster));
        }
        // Runs over m_nodePixels and not the skeleton's nodes, because Trace may append loose-end
        // nodes that have no pixel list.
        for (int node = 0; node < int(m_nodePixels.size()); ++node)
            for (const int q : m_nodePixels[size_t(node)])
                for (int j = 0; j < 8; ++j) {
                    const int m = m_grid.Neighbour(q, j);
                    if (!m_grid.on[size_t(m)] || m_nodeOf[size_t(m)] == node)
                        continue;
                    // Touching junction pixels share a node, so two different nodes that touch
                    // include at least one end pixel. There is no chain between them to trace.
                    if (m_nodeOf[size_t(m)] >= 0)
                        AddDirect(node, m_nodeOf[size_t(m)]);
                    else if (!m_visited[size_t(m)])
                        Trace(node, q, m);
                }
        // What is left are rings without any node: each gets one where it starts.
        for (int i = 0; i < n; ++i) {
            if (!m_grid.on[size_t(i)] || m_visited[size_t(i)] || m_nodeOf[size_t(i)] >= 0)
                continue;
            const int node = int(m_skeleton.nodes.size());
            // The node is an ordinary point of the ring; the edge starts and ends at it.
            m_skeleton.nodes.push_back(SkeletonNode{AxisPoint{Centre(i), Radius(i)}, {}, false});
            m_nodePixels.push_back({i});
            m_nodeOf[size_t(i)] = node;
            for (int j = 0; j < 8; ++j) {
                const int m = m_grid.Neighbour(i, j);
                if (m_grid.on[size_t(m)] && !m_visited[size_t(m)] && m_nodeOf[size_t(m)] < 0) {
                    Trace(node, i, m);
                    // One trace goes right round the ring, so the other direction has nothing
                    // left.
                    break;
                }
            }
        }
    }

private:
    Vec Centre(int i) const { return m_raster.Centre(i % m_raster.width, i / m_raster.width); }
    double Radius(int i) const { return m_raster.distance[size_t(i)] * m_raster.pitch; }

    // Puts the nodes' own places at both ends, so an edge has at least two points and its first
    // and last match its nodes. An end is coded as 2 * edge for the start and 2 * edge + 1 for the
    // finish: edge 3 gives 6 and 7. An edge from a node to itself enters both in that node.
    void AddEdge(int from, int to, std::vector<AxisPoint> points) {
        const int e = int(m_skeleton.edges.size());
        points.insert(points.begin(), m_skeleton.nodes[size_t(from)].at);
        points.push_back(m_skeleton.nodes[size_t(to)].at);
        m_skeleton.edges.push_back(SkeletonEdge{from, to, std::move(points), false});
        m_skeleton.nodes[size_t(from)].ends.push_back(2 * e);
        m_skeleton.nodes[size_t(to)].ends.push_back(2 * e + 1);
    }

    // The pair is met once from each node, and the sorted key makes both meetings the same.
    void AddDirect(int a, int b) {
        const std::pair<int, int> key(std::min(a, b), std::max(a, b));
        if (std::find(m_direct.begin(), m_direct.end(), key) != m_direct.end())
            return;
        m_direct.push_back(key);
        AddEdge(a, b, {});
    }

    // Follows a chain from current, the pixel next to startNode's pixel previous, until it meets a
    // node or runs out. Each pixel is marked as it is taken, so the loop must end.
    void Trace(int startNode, int previous, int current) {
        std::vector<AxisPoint> points{AxisPoint{Centre(current), Radius(current)}};
        m_visited[size_t(current)] = 1;
        int prev = previous, cur = current;
        for (;;) {
            int nextNode = -1, nextChain = -1;
            for (int j = 0; j < 8; ++j) {
                const int m = m_grid.Neighbour(cur, j);
                if (m == prev || !m_grid.on[size_t(m)])
                    continue;
                const int node = m_nodeOf[size_t(m)];
                if (node >= 0) {
                    // Back at the node it left, only a ring round a hole counts.
                    if (node != startNode || points.size() > 2)
                        nextNode = node;
                } else if (!m_visited[size_t(m)]) {
                    nextChain = m;
                }
            }
            if (nextNode >= 0) {
                AddEdge(startNode, nextNode, std::move(points));
                return;
            }
            if (nextChain < 0) {
                // A line that ends without an end pixel (it can only be a thinning leftover).
                const int node = int(m_skeleton.nodes.size());
                m_skeleton.nodes.push_back(SkeletonNode{points.back(), {}, false});
                // AddEdge appends the new node's place, which is this very point.
                points.pop_back();
                AddEdge(startNode, node, std::move(points));
                return;
            }
            m_visited[size_t(nextChain)] = 1;
            points.push_back(AxisPoint{Centre(nextChain), Radius(nextChain)});
            prev = cur;
            cur = nextChain;
        }
    }

    const GlyphRaster& m_raster;
    SkelGrid m_grid;
    Skeleton& m_skeleton;
    std::vector<int> m_nodeOf;
    std::vector<uint8_t> m_visited;
    std::vector<std::vector<int>> m_nodePixels;
    std::vector<std::pair<int, int>> m_direct;
};

// ---- Graph clean-up

int SkelOtherNode(const SkeletonEdge& e, int end) { return (end & 1) ? e.from : e.to; }

// Takes the edge out of both nodes' lists but keeps its slot, so the other edges' indices stay
// valid. The nodes themselves aren't marked; a caller that empties one must do that.
void SkelRemoveEdge(Skeleton& s, int e) {
    SkeletonEdge& edge = s.edges[size_t(e)];
    edge.removed = true;
    for (const int node : {edge.from, edge.to}) {
        auto& ends = s.nodes[size_t(node)].ends;
        ends.erase(std::remove_if(ends.begin(), ends.end(), [e](int end) { return end / 2 == e; }), ends.end());
    }
}

// The spurs the raster leaves: an end whose half-width circles reach hardly past the junction's.
bool SkelPruneSpurs(Skeleton& s, double pitch) {
    bool changed = false;
    for (int e = 0; e < int(s.edges.size()); ++e) {
        SkeletonEdge& edge = s.edges[size_t(e)];
        if (edge.removed || edge.from == edge.to)
            continue;
        for (const bool tipAtStart : {true, false}) {
            const int tip = tipAtStart ? edge.from : edge.to, junction = tipAtStart ? edge.to : edge.from;
            // The counts are read afresh for each edge. Once pruning has brought a junction down
            // to two ends, its remaining edges are kept, however short.
            if (s.nodes[size_t(tip)].ends.size() != 1 || s.nodes[size_t(junction)].ends.size() < 3)
                continue;
            const AxisPoint& j = s.nodes[size_t(junction)].at;
            double reach = 0;
            for (const AxisPoint& q : edge.points)
                reach = std::max(reach, Length(q.p - j.p) + q.r - j.r);
            // With a junction half-width of 20 and pitch 1 the limit is 7. A tip 15 away with
            // half-width 10 reaches 15 + 10 - 20 = 5 past the junction's circle and its edge goes.
            // The pitch sets the limit where the stroke is only a few pixels wide.
            if (reach < std::max(0.35 * j.r, 2.5 * pitch)) {
                SkelRemoveEdge(s, e);
                s.nodes[size_t(tip)].removed = true;
                changed = true;
                break;
            }
        }
    }
    return changed;
}

// Only adds the end to the new node; the caller has to clear it from the old one's list. The
// edge's end point moves along to keep the two in step.
void SkelSetEnd(Skeleton& s, int e, bool atStart, int node) {
    SkeletonEdge& edge = s.edges[size_t(e)];
    (atStart ? edge.from : edge.to) = node;
    (atStart ? edge.points.front() : edge.points.back()) = s.nodes[size_t(node)].at;
    s.nodes[size_t(node)].ends.push_back(atStart ? 2 * e : 2 * e + 1);
}

// A node between exactly two different edges is no node: the edges become one.
bool SkelJoinThrough(Skeleton& s) {
    bool changed = false;
    for (int n = 0; n < int(s.nodes.size()); ++n) {
        SkeletonNode& node = s.nodes[size_t(n)];
        // If both ends belong to one edge, it is a closed ring, which needs its node to start
        // from.
        if (node.removed || node.ends.size() != 2 || node.ends[0] / 2 == node.ends[1] / 2)
            continue;
        const int e1 = node.ends[0] / 2, e2 = node.ends[1] / 2;
        // Copied, since they get turned round and the old edges are to be dropped.
        std::vector<AxisPoint> first = s.edges[size_t(e1)].points, second = s.edges[size_t(e2)].points;
        // The first edge must finish at the node and the second start there, so that they can be
        // put end to end.
        if ((node.ends[0] & 1) == 0)
            std::reverse(first.begin(), first.end());
        if ((node.ends[1] & 1) != 0)
            std::reverse(second.begin(), second.end());
        // Read before the edges are removed, as that empties node.ends.
        const int a = SkelOtherNode(s.edges[size_t(e1)], node.ends[0]);
        const int b = SkelOtherNode(s.edges[size_t(e2)], node.ends[1]);
        // Leaves out the second's first point, the node's place, which the first already ends
        // with.
        first.insert(first.end(), second.begin() + 1, second.end());
        SkelRemoveEdge(s, e1);
        SkelRemoveEdge(s, e2);
        node.removed = true;
        const int e = int(s.edges.size());
        s.edges.push_back(SkeletonEdge{a, b, std::move(first), false});
        // If both edges led to the same node, a equals b and the new edge is a loop with both ends
        // there.
        s.nodes[size_t(a)].ends.push_back(2 * e);
        s.nodes[size_t(b)].ends.push_back(2 * e + 1);
        changed = true;
    }
    return changed;
}

// Two junctions a short edge apart are one crossing of the raster's making.
bool SkelMergeJunctions(Skeleton& s) {
    // Does one merge at most and returns, so the caller's next round prunes and joins around the
    // merged node before another is tried.
    for (int e = 0; e < int(s.edges.size()); ++e) {
        SkeletonEdge& edge = s.edges[size_t(e)];
        if (edge.removed || edge.from == edge.to)
            continue;
        SkeletonNode& a = s.nodes[size_t(edge.from)];
        SkeletonNode& b = s.nodes[size_t(edge.to)];
        // With half-widths 20 and 16, junctions up to 15 apart along the edge are merged.
        if (a.ends.size() < 3 || b.ends.size() < 3 || edge.Length() > 0.75 * std::max(a.at.r, b.at.r))
            continue;
        const int keep = edge.from, gone = edge.to;
        // Has to come before the ends are moved, or the short edge would be carried over as a loop
        // on the kept node.
        SkelRemoveEdge(s, e);
        s.nodes[size_t(keep)].at = AxisPoint{(a.at.p + b.at.p) / 2, std::max(a.at.r, b.at.r)};
        const std::vector<int> moved = s.nodes[size_t(gone)].ends;
        s.nodes[size_t(gone)].ends.clear();
        s.nodes[size_t(gone)].removed = true;
        // A second edge between the two nodes becomes a loop here, as both its ends are now at the
        // kept one.
        for (const int end : moved)
            SkelSetEnd(s, end / 2, (end & 1) == 0, keep);
        // The kept node's other edges start at its new place too.
        for (const int end : s.nodes[size_t(keep)].ends) {
            SkeletonEdge& other = s.edges[size_t(end / 2)];
            ((end & 1) == 0 ? other.points.front() : other.points.back()) = s.nodes[size_t(keep)].at;
        }
        return true;
    }
    return false;
}

} // namespace

double SkeletonEdge::Length() const { return PolylineLength(points); }

// Blends the four nearest pixel centres and turns pixels into face units. Centres lie half a pixel
// in: with left 0 and pitch 2, x = 4 gives 1.5, midway between pixels 1 and 2. Points beyond the
// raster take the values at its edge. Width and height must be at least 2.
double GlyphRaster::DistanceAt(Vec p) const {
    const double fx = (p.x - left) / pitch - 0.5, fy = (p.y - top) / pitch - 0.5;
    const int x = std::clamp(int(std::floor(fx)), 0, width - 2), y = std::clamp(int(std::floor(fy)), 0, height - 2);
    const double u = std::clamp(fx - x, 0.0, 1.0), v = std::clamp(fy - y, 0.0, 1.0);
    const auto at = [&](int xx, int yy) { return double(distance[size_t(yy * width + xx)]); };
    return ((at(x, y) * (1 - u) + at(x + 1, y) * u) * (1 - v) + (at(x, y + 1) * (1 - u) + at(x + 1, y + 1) * u) * v) *
           pitch;
}

// Sets the pixels whose centres lie inside the rings by non-zero winding. It clears none, so the
// caller supplies a mask of the grid's size, and what was set in it remains.
void FillRings(const std::vector<std::vector<Vec>>& rings, const GlyphRaster& grid, std::vector<uint8_t>& mask) {
    const double pitch = grid.pitch;
    // Only the rows the rings span.
    double top = 1e300, bottom = -1e300;
    for (const auto& ring : rings)
        for (const Vec& p : ring) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    const int y0 = std::max(0, int(std::floor((top - grid.top) / pitch - 0.5)));
    const int y1 = std::min(grid.height - 1, int(std::ceil((bottom - grid.top) / pitch + 0.5)));
    std::vector<std::pair<double, int>> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double yc = grid.top + (y + 0.5) * pitch;
        crossings.clear();
        for (const auto& ring : rings)
            for (size_t i = 0; i < ring.size(); ++i) {
                const Vec a = ring[i], b = ring[(i + 1) % ring.size()];
                // One end of the segment counts and the other doesn't, so a row through a ring
                // point doesn't count the passage twice.
                const bool up = a.y <= yc && b.y > yc, down = b.y <= yc && a.y > yc;
                if (up || down)
                    crossings.emplace_back(a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x), up ? 1 : -1);
            }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0)
                continue;
            // From the first centre at or past one crossing to the last one before the next. With
            // left 0 and pitch 1, crossings at 2.5 and 5.5 fill pixels 2 to 4; a span starting at
            // 5.5 would take up at 5, without gap or overlap.
            const int x0 = std::max(0, int(std::ceil((crossings[k].first - grid.left) / pitch - 0.5)));
            const int x1 =
                std::min(grid.width - 1, int(std::ceil((crossings[k + 1].first - grid.left) / pitch - 0.5)) - 1);
            for (int x = x0; x <= x1; ++x)
                mask[size_t(y) * size_t(grid.width) + size_t(x)] = 1;
        }
    }
}

// Leaves two empty pixels on each side, so a glyph 100 wide at pitch 10 gets 14 columns. This
// border lets the neighbour look-ups go unchecked. When it returns false the raster is only partly
// filled in.
bool MakeRaster(const Shape& shape, double pitch, GlyphRaster& raster) {
    raster = GlyphRaster{};
    raster.pitch = pitch;
    raster.left = shape.Left() - 2 * pitch;
    raster.top = shape.Top() - 2 * pitch;
    const double w = std::ceil((shape.Right() - shape.Left()) / pitch) + 4;
    const double h = std::ceil((shape.Bottom() - shape.Top()) / pitch) + 4;
    // Tested on doubles before the conversion to int, which a huge value would overflow. Written
    // as a negation, it also turns down NaN.
    if (!(w * h <= double(kMaxFieldPixels)) || w < 1 || h < 1)
        return false;
    raster.width = int(w);
    raster.height = int(h);
    raster.inside.assign(size_t(raster.width) * size_t(raster.height), 0);
    FillRings(shape.Rings(), raster, raster.inside);
    raster.distance = DistanceToOutside(raster.inside, raster.width, raster.height);
    return !raster.distance.empty();
}

// Returns false only when cancelled, and the skeleton may then be empty or not yet cleaned up.
bool MakeSkeleton(const GlyphRaster& raster, Skeleton& skeleton, const std::atomic<bool>* cancel) {
    skeleton = Skeleton{};
    std::vector<uint8_t> on = raster.inside;
    // The outermost pixels are never inside (the raster's border), so neighbours are in range.
    for (int x = 0; x < raster.width; ++x)
        on[size_t(x)] = on[size_t((raster.height - 1) * raster.width + x)] = 0;
    for (int y = 0; y < raster.height; ++y)
        on[size_t(y * raster.width)] = on[size_t(y * raster.width + raster.width - 1)] = 0;
    const SkelGrid grid{raster.width, raster.height, on};
    // Only pixels at the shape's edge can go; the edge moves in as they do.
    std::vector<int> border;
    std::vector<uint8_t> listed(on.size(), 0);
    // A pixel with all eight neighbours set (255) is interior and can't go until one of them does.
    for (int i = 0; i < int(on.size()); ++i)
        if (on[size_t(i)] && grid.Code(i) != 255) {
            border.push_back(i);
            listed[size_t(i)] = 1;
        }
    std::vector<int> removed;
    for (int round = 0; round < 4096; ++round) {
        if (SkelCancelled(cancel))
            return false;
        bool changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            removed.clear();
            // Removals are collected first and applied afterwards, so every decision in a pass
            // sees the same mask and doesn't depend on the order of the list.
            for (const int i : border)
                if (on[size_t(i)] && kSkelGuoHall[size_t(pass)][size_t(grid.Code(i))])
                    removed.push_back(i);
            for (const int i : removed)
                on[size_t(i)] = 0;
            for (const int i : removed)
                for (int k = 0; k < 8; ++k) {
                    // Neighbours of a removed pixel are now at the edge; listed keeps any from
                    // entering the list twice.
                    const int m = grid.Neighbour(i, k);
                    if (on[size_t(m)] && !listed[size_t(m)]) {
                        listed[size_t(m)] = 1;
                        border.push_back(m);
                    }
                }
            border.erase(std::remove_if(border.begin(), border.end(), [&](int i) { return !on[size_t(i)]; }),
                         border.end());
            changed = changed || !removed.empty();
        }
        if (!changed)
            break;
    }
    // Here each pixel is cleared at once and the next code read from the changed mask, so two
    // neighbouring corner pixels can't both go on the strength of each other.
    for (const int i : border)
        if (on[size_t(i)] && SkelIsCornerPixel(grid.Code(i)))
            on[size_t(i)] = 0;
    SkelGraphBuilder(raster, on, skeleton).Build();
    // Each step can make work for the others: a pruned spur may leave a node with two ends to
    // join, and a merge changes the place and half-width that spurs are measured against.
    for (int round = 0; round < 64; ++round) {
        if (SkelCancelled(cancel))
            return false;
        bool changed = SkelPruneSpurs(skeleton, raster.pitch);
        // The call stands before the || so that it runs even if something has already changed.
        changed = SkelJoinThrough(skeleton) || changed;
        changed = SkelMergeJunctions(skeleton) || changed;
        if (!changed)
            break;
    }
    return true;
}

} // namespace glyphtrace::detail
