#include "makerlibs/fillgeometry/FillRouter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

namespace fillgeometry {

namespace {

// A way found on the grid only needs to be plausible; the search gives up beyond this many cells
// a side and the grid coarsens instead.
constexpr int kMaxCellsPerSide = 400;

// The eight steps, and what each costs.
struct Step {
    int dx, dy;
    double cost;
};
const double kDiagonal = std::sqrt(2.0);
const Step kSteps[8] = {{-1, -1, kDiagonal}, {0, -1, 1.0},       {1, -1, kDiagonal}, {-1, 0, 1.0},
                        {1, 0, 1.0},         {-1, 1, kDiagonal}, {0, 1, 1.0},        {1, 1, kDiagonal}};

// floor(v), held where an int can take it: far beyond `low` or `high` every such value answers
// alike.
int FloorWithin(double v, int low, int high) {
    const double f = std::floor(v);
    return f < double(low) ? low : (f > double(high) ? high : int(f));
}

} // namespace

[[gnu::always_inline]] inline Router::OpenList::OpenList(int* head, std::uint64_t* filled, double base)
    : m_head(head), m_filled(filled), m_base(base), m_lowest(kBuckets) {}

[[gnu::always_inline]] inline size_t Router::OpenList::BucketOf(double estimate) const {
    // Held within the buckets before it becomes an int, through a signed conversion, which is one
    // instruction where the unsigned one is several.
    const double v = std::min(std::max((estimate - m_base) * kBucketsPerUnit, 0.0), double(kBuckets - 1));
    return size_t(std::int64_t(v));
}

[[gnu::always_inline]] inline void Router::OpenList::Link(Node* nodes, int cell, size_t b) {
    Node& node = nodes[size_t(cell)];
    const int next = m_head[b];
    node.bucket = int(b);
    node.prev = -1;
    node.next = next;
    if (next >= 0)
        nodes[size_t(next)].prev = cell;
    m_head[b] = cell;
    m_filled[b / 64] |= std::uint64_t(1) << (b % 64);
    m_lowest = std::min(m_lowest, b);
}

[[gnu::always_inline]] inline void Router::OpenList::Unlink(Node* nodes, int cell) {
    Node& node = nodes[size_t(cell)];
    const size_t b = size_t(node.bucket);
    const int prev = node.prev, next = node.next;
    if (prev >= 0) {
        nodes[size_t(prev)].next = next;
    } else {
        m_head[b] = next;
        if (next < 0)
            m_filled[b / 64] &= ~(std::uint64_t(1) << (b % 64));
    }
    if (next >= 0)
        nodes[size_t(next)].prev = prev;
    node.bucket = -1;
}

[[gnu::always_inline]] inline void Router::OpenList::Insert(Node* nodes, int cell, double key) {
    nodes[size_t(cell)].key = key;
    Link(nodes, cell, BucketOf(key));
}

[[gnu::always_inline]] inline void Router::OpenList::Lower(Node* nodes, int cell, double key) {
    Node& node = nodes[size_t(cell)];
    if (node.bucket < 0)
        return Insert(nodes, cell, key);
    // A bucket is searched whole for its least cell, so a cell that stays in its bucket keeps its
    // place there.
    const size_t b = BucketOf(key);
    node.key = key;
    if (b == size_t(node.bucket))
        return;
    Unlink(nodes, cell);
    Link(nodes, cell, b);
}

[[gnu::always_inline]] inline size_t Router::OpenList::LowestFilled() const {
    // Every filled bucket lies at or above m_lowest, and the end bucket is always filled.
    size_t w = m_lowest / 64;
    std::uint64_t bits = m_filled[w] & (~std::uint64_t(0) << (m_lowest % 64));
    while (!bits)
        bits = m_filled[++w];
    return w * 64 + size_t(std::countr_zero(bits));
}

[[gnu::always_inline]] inline void Router::OpenList::Rebase(Node* nodes) {
    int c = m_head[m_lowest];
    double least = nodes[size_t(c)].key;
    for (; c >= 0; c = nodes[size_t(c)].next)
        least = std::min(least, nodes[size_t(c)].key);
    if (least > m_base) {
        int rest = m_head[m_lowest];
        m_head[m_lowest] = -1;
        m_filled[m_lowest / 64] &= ~(std::uint64_t(1) << (m_lowest % 64));
        m_base = least;
        m_lowest = kBuckets;
        while (rest >= 0) {
            const int next = nodes[size_t(rest)].next;
            Link(nodes, rest, BucketOf(nodes[size_t(rest)].key));
            rest = next;
        }
        m_lowest = LowestFilled();
    }
}

[[gnu::always_inline]] inline int Router::OpenList::Take(Node* nodes) {
    m_lowest = LowestFilled();
    if (m_lowest == kBuckets)
        return -1;
    // Everything left lies beyond the buckets' reach: the buckets start again from the least of
    // it. Every cell in the list is always filed by the same base, so the order holds.
    if (m_lowest == kBuckets - 1 && nodes[size_t(m_head[m_lowest])].next >= 0) [[unlikely]]
        Rebase(nodes);
    int best = m_head[m_lowest];
    double f = nodes[size_t(best)].key;
    for (int c = nodes[size_t(best)].next; c >= 0; c = nodes[size_t(c)].next) {
        const double e = nodes[size_t(c)].key;
        if (e < f || (e == f && c < best)) {
            best = c;
            f = e;
        }
    }
    Unlink(nodes, best);
    return best;
}

inline void Router::OpenList::Clear() {
    // Buckets below m_lowest are empty.
    for (size_t w = std::min(m_lowest, kBuckets - 1) / 64; w < kBuckets / 64; ++w)
        for (std::uint64_t bits = m_filled[w]; bits; bits &= bits - 1)
            m_head[w * 64 + size_t(std::countr_zero(bits))] = -1;
    std::fill(m_filled + std::min(m_lowest, kBuckets - 1) / 64, m_filled + kBuckets / 64, std::uint64_t(0));
    m_lowest = kBuckets;
}

Router::Router(const RegionIndex& region, double cell, Estimates estimates)
    : m_region(region), m_cell(cell), m_estimates(estimates) {
    const Box& box = region.Bounds();
    const double longest = std::max(box.Width(), box.Height());
    m_cell = std::max({m_cell, longest / kMaxCellsPerSide, 1e-3});
}

void Router::Build() const {
    if (m_built)
        return;
    m_built = true;
    const Box& box = m_region.Bounds();
    m_origin = {box.left, box.top};
    m_cols = std::max(1, int(std::ceil(box.Width() / m_cell)));
    m_rows = std::max(1, int(std::ceil(box.Height() / m_cell)));
    m_stride = m_cols + 2;
    const size_t framed = size_t(m_stride) * size_t(m_rows + 2);
    m_centreX.resize(size_t(m_cols));
    m_centreY.resize(size_t(m_rows));
    for (int x = 0; x < m_cols; ++x)
        m_centreX[size_t(x)] = m_origin.x + (x + 0.5) * m_cell;
    for (int y = 0; y < m_rows; ++y)
        m_centreY[size_t(y)] = m_origin.y + (y + 0.5) * m_cell;
    if (m_estimates == Estimates::Kept)
        m_lengths.Reset(m_centreX.data(), m_cols, m_centreY.data(), m_rows);
    m_place.assign(framed, 0);
    for (int y = 0; y < m_rows; ++y) {
        std::uint32_t* const row = m_place.data() + Framed(0, y);
        for (int x = 0; x < m_cols; ++x)
            row[x] = std::uint32_t(x) | std::uint32_t(y) << 16;
    }
    m_moves.assign(framed, 0);
    // A node is read only once the search has reached its cell, and set then.
    m_nodes.reset(new Node[framed]);
    m_cost.assign(framed, kInfinite);
    m_touched.resize(framed);
    m_openHead.assign(OpenList::kBuckets, -1);
    m_openFilled.assign(OpenList::kBuckets / 64 + 1, 0);
    m_openFilled.back() = 1;

    // Only a centre near some edge's box can lie near the outline: the others need no measuring.
    // The margin is wider than the one the nearness test allows for rounding, and a cell more is
    // taken on each side.
    const double r = m_cell * 0.25;
    const double far =
        std::max({std::fabs(box.left), std::fabs(box.right), std::fabs(box.top), std::fabs(box.bottom)}) + r +
        2 * m_cell;
    const double margin = r + 2e-9 * (1.0 + r + 2 * far);
    std::vector<std::uint8_t> nearEdge(size_t(m_cols) * size_t(m_rows), 0);
    {
        size_t marked = 0;
        bool all = false;
        for (const Ring& ring : m_region.Rings()) {
            for (size_t i = 0, n = ring.size(); i < n && !all; ++i) {
                const Pt a = ring[i], b = ring[(i + 1) % n];
                const int x0 =
                    FloorWithin((std::min(a.x, b.x) - margin - m_origin.x) / m_cell - 0.5, -1, m_cols) - 1;
                const int x1 =
                    FloorWithin((std::max(a.x, b.x) + margin - m_origin.x) / m_cell - 0.5, -1, m_cols) + 2;
                const int y0 =
                    FloorWithin((std::min(a.y, b.y) - margin - m_origin.y) / m_cell - 0.5, -1, m_rows) - 1;
                const int y1 =
                    FloorWithin((std::max(a.y, b.y) + margin - m_origin.y) / m_cell - 0.5, -1, m_rows) + 2;
                const int xa = std::max(x0, 0), xb = std::min(x1, m_cols - 1);
                const int ya = std::max(y0, 0), yb = std::min(y1, m_rows - 1);
                if (xa > xb || ya > yb)
                    continue;
                marked += size_t(xb - xa + 1) * size_t(yb - ya + 1);
                // Long slanting edges cover much of the grid: then every cell is measured.
                if (marked > 4 * nearEdge.size()) {
                    all = true;
                    break;
                }
                for (int y = ya; y <= yb; ++y)
                    std::fill_n(nearEdge.begin() + std::ptrdiff_t(size_t(y) * size_t(m_cols) + size_t(xa)),
                                xb - xa + 1, std::uint8_t(1));
            }
        }
        if (all)
            std::fill(nearEdge.begin(), nearEdge.end(), std::uint8_t(1));
    }

    // Walkable cells, one byte each over the framed grid, for the steps below.
    std::vector<std::uint8_t> walk(framed, 0);
    std::vector<double> xs;
    const double boundsLeft = m_region.Bounds().left, boundsRight = m_region.Bounds().right;
    const double* const centreX = m_centreX.data();
    const double* const centreEnd = centreX + m_cols;
    // The columns whose centres lie within the region's box: the others are outside.
    const int boxFirst = int(std::lower_bound(centreX, centreEnd, boundsLeft) - centreX);
    const int boxEnd = int(std::upper_bound(centreX, centreEnd, boundsRight) - centreX);
    for (int y = 0; y < m_rows; ++y) {
        // A row's centres lie on one line: inside where an odd number of the line's crossings
        // lie to the right, as RegionIndex::Contains counts them. The centres grow along the row,
        // so each crossing starts a run of columns with as many crossings to their right: the
        // first centre not left of it (the crossing is not beyond that centre).
        const double cy = m_centreY[size_t(y)];
        m_region.LineCrossings(cy, xs);
        const size_t n = xs.size();
        std::uint8_t* const row = walk.data() + Framed(0, y);
        const std::uint8_t* const near = nearEdge.data() + size_t(y) * size_t(m_cols);
        // Run k holds the columns with k crossings not to their right, n - k to their right.
        const double* begin = centreX;
        for (size_t k = 0; k <= n; ++k) {
            const double* const end = k < n ? std::lower_bound(begin, centreEnd, xs[k]) : centreEnd;
            if ((n - k) % 2 == 1) {
                const int x0 = std::max(int(begin - centreX), boxFirst), x1 = std::min(int(end - centreX), boxEnd);
                for (int x = x0; x < x1; ++x)
                    row[x] = !(near[x] && m_region.NearOutline({centreX[x], cy}, r));
            }
            begin = end;
        }
    }
    // The steps out of each cell, from the walkable cells about it (the frame is never walkable):
    // a step goes onto a walkable cell, a diagonal one only with both of its sides free. Each
    // framed column's three cells about the row (above, on it, below in bits 0, 1, 2) are kept
    // from row to row, and the bits of the eight steps come from those of the columns to the
    // left, at and to the right.
    const size_t stride = size_t(m_stride);
    std::vector<std::uint8_t> columns(stride, 0);
    for (size_t x = 0; x < stride; ++x)
        columns[x] = std::uint8_t(walk[stride + x] << 1 | walk[2 * stride + x] << 2);
    for (int y = 0; y < m_rows; ++y) {
        if (y > 0) {
            const std::uint8_t* const below = walk.data() + (size_t(y) + 2) * stride;
            for (size_t x = 0; x < stride; ++x)
                columns[x] = std::uint8_t(columns[x] >> 1 | below[x] << 2);
        }
        const std::uint8_t* const l = columns.data();
        const std::uint8_t* const c = columns.data() + 1;
        const std::uint8_t* const rt = columns.data() + 2;
        const std::uint8_t* const self = walk.data() + Framed(0, y);
        std::uint16_t* const out = m_moves.data() + Framed(0, y);
        for (int x = 0; x < m_cols; ++x) {
            const unsigned left = l[x], mid = c[x], right = rt[x];
            const unsigned up = mid & 1u, down = (mid >> 2) & 1u;
            const unsigned leftMid = (left >> 1) & 1u, rightMid = (right >> 1) & 1u;
            const unsigned steps = (left & leftMid & up) | up << 1 | (right & rightMid & up) << 2 | leftMid << 3 |
                                   rightMid << 4 | ((left >> 2) & leftMid & down) << 5 | down << 6 |
                                   ((right >> 2) & rightMid & down) << 7;
            out[x] = std::uint16_t(steps | unsigned(self[x]) << 8);
        }
    }
}

int Router::Anchor(Pt p) const {
    // Beyond the grid and the search radius no cell is near, so far points are held there
    // before they become ints.
    constexpr int kRadius = 6;
    const int px = FloorWithin((p.x - m_origin.x) / m_cell, -kRadius - 2, m_cols + kRadius + 1);
    const int py = FloorWithin((p.y - m_origin.y) / m_cell, -kRadius - 2, m_rows + kRadius + 1);
    // Ring by ring about p, the nearest walkable cell that p sees (the first in row order among
    // equally near ones): the ring's cells are tried nearest first, so only those nearer than
    // the one found are looked along.
    struct Candidate {
        double d;
        int cell;
    };
    Candidate candidates[8 * kRadius];
    for (int radius = 0; radius <= kRadius; ++radius) {
        size_t count = 0;
        for (int y = py - radius; y <= py + radius; ++y)
            for (int x = px - radius; x <= px + radius; ++x) {
                if (std::max(std::abs(x - px), std::abs(y - py)) != radius || x < 0 || y < 0 || x >= m_cols ||
                    y >= m_rows)
                    continue;
                if (!Walkable(x, y))
                    continue;
                // In by insertion, after the equally near ones found before it.
                const Candidate c{Distance(p, Centre(Framed(x, y))), Framed(x, y)};
                size_t at = count++;
                for (; at > 0 && c.d < candidates[at - 1].d; --at)
                    candidates[at] = candidates[at - 1];
                candidates[at] = c;
            }
        for (size_t k = 0; k < count; ++k)
            if (m_region.SegmentInside(p, Centre(candidates[k].cell)))
                return candidates[k].cell;
    }
    return -1;
}

namespace {

// A cell's estimate of the rest of the way: the exact length from its centre to the goal's, over
// the cell width, as the search has always measured it.
struct MeasuredEstimate {
    const std::uint32_t* place;
    const double* centreX;
    const double* centreY;
    Pt goal;
    double cellWidth;

    [[gnu::always_inline]] double operator()(int c) const {
        const std::uint32_t at = place[size_t(c)];
        return Distance(Pt{centreX[at & 0xFFFFu], centreY[at >> 16]}, goal) / cellWidth;
    }
};

// The same read from the router's lengths by offset on a lattice, measured only for an offset met
// first.
struct LatticeEstimate {
    MeasuredEstimate measured;
    double* lengths;
    size_t stride;
    int goalX, goalY;
    bool symmetric;

    [[gnu::always_inline]] double operator()(int c) const {
        const std::uint32_t at = measured.place[size_t(c)];
        const int dx = std::abs(int(at & 0xFFFFu) - goalX), dy = std::abs(int(at >> 16) - goalY);
        double& known = lengths[size_t(dx) * stride + size_t(dy)];
        if (known == 0.0) [[unlikely]] {
            known = measured(c);
            if (symmetric)
                lengths[size_t(dy) * stride + size_t(dx)] = known;
        }
        return known;
    }
};

} // namespace

void Router::Search(int from, int to) const {
    const MeasuredEstimate measured{m_place.data(), m_centreX.data(), m_centreY.data(), Centre(to), m_cell};
    if (!m_lengths.Active())
        return SearchWith(from, to, measured);
    const std::uint32_t goal = m_place[size_t(to)];
    SearchWith(from, to,
               LatticeEstimate{measured, m_lengths.Table(), m_lengths.Stride(), int(goal & 0xFFFFu), int(goal >> 16),
                               m_lengths.Symmetric()});
}

template <class Estimate> void Router::SearchWith(int from, int to, Estimate estimate) const {
    // A* over the eight neighbours; a diagonal step needs both of its sides free.
    Node* const nodes = m_nodes.get();
    double* const cost = m_cost.data();
    const std::uint16_t* const moves = m_moves.data();
    // Every cell is touched at most once a search: the list has room for all of them.
    int* const touched = m_touched.data();
    int* touchedEnd = touched;
    // A cell's estimate is worked out once, when the search first reaches it.
    *touchedEnd++ = from;
    cost[from] = 0.0;
    const double first = estimate(from);
    nodes[size_t(from)] = {first, 0.0, -1, -1, -1, -1};
    OpenList open(m_openHead.data(), m_openFilled.data(), first);
    open.Insert(nodes, from, 0.0 + first);
    const int stride = m_stride;
    for (;;) {
        const int cell = open.Take(nodes);
        if (cell < 0 || cell == to)
            break;
        // A cell whose cost drops is moved in the list, not put in twice, so the cell taken is
        // always filed by its present cost: there is no stale entry to skip.
        const double here = cost[cell];
        // The steps are independent of each other: each reaches a cell of its own, and the open
        // list gives its cells in its own order whatever order they came in. Written out one by
        // one, each step's offset and cost are constants, and the two sums are made once.
        const unsigned steps = moves[size_t(cell)];
        const double straight = here + 1.0, diagonal = here + kDiagonal;
        // Kept inline: eight calls a cell would cost more than the steps themselves. Each step
        // reads its neighbour's cost through a pointer about the cell's own, and works out the
        // neighbour's number only when the cost drops. A cell reached for the first time gets
        // its node whole and goes straight into the list.
        double* const level = cost + cell;
        double* const above = level - stride;
        double* const below = level + stride;
        const auto relax = [&](double* slot, int next, double c) __attribute__((always_inline)) {
            const double before = *slot;
            if (!(c < before))
                return;
            *slot = c;
            Node& node = nodes[size_t(next)];
            node.parent = cell;
            if (before == kInfinite) {
                *touchedEnd++ = next;
                const double e = estimate(next);
                node.estimate = e;
                open.Insert(nodes, next, c + e);
            } else {
                open.Lower(nodes, next, c + node.estimate);
            }
        };
        if (steps & 0x01u)
            relax(above - 1, cell - stride - 1, diagonal);
        if (steps & 0x02u)
            relax(above, cell - stride, straight);
        if (steps & 0x04u)
            relax(above + 1, cell - stride + 1, diagonal);
        if (steps & 0x08u)
            relax(level - 1, cell - 1, straight);
        if (steps & 0x10u)
            relax(level + 1, cell + 1, straight);
        if (steps & 0x20u)
            relax(below - 1, cell + stride - 1, diagonal);
        if (steps & 0x40u)
            relax(below, cell + stride, straight);
        if (steps & 0x80u)
            relax(below + 1, cell + stride + 1, diagonal);
    }
    // The buckets are left empty for the next search.
    open.Clear();
    std::vector<int>& path = m_path;
    path.clear();
    if (cost[to] != kInfinite)
        for (int c = to; c >= 0; c = nodes[size_t(c)].parent)
            path.push_back(c);
    std::reverse(path.begin(), path.end());
    // Every cost the search set goes back for the next one; the nodes are set again on first
    // reaching their cells.
    for (const int* t = touched; t != touchedEnd; ++t)
        cost[*t] = kInfinite;
}

std::vector<Pt> Router::Route(Pt a, Pt b) const {
    std::vector<Pt> way;
    Route(a, b, way);
    return way;
}

void Router::Route(Pt a, Pt b, std::vector<Pt>& out) const {
    const auto straight = [&] { out.insert(out.end(), {a, b}); };
    if (m_region.SegmentInside(a, b))
        return straight();
    Build();
    const int from = Anchor(a), to = Anchor(b);
    if (from < 0 || to < 0)
        return straight();
    Search(from, to);
    const std::vector<int>& cells = m_path;
    if (cells.empty())
        return straight();
    std::vector<Pt>& way = m_way;
    way.clear();
    way.push_back(a);
    for (int cell : cells)
        way.push_back(Centre(cell));
    way.push_back(b);
    // Pulled tight: from each kept point on to the farthest point that it still sees.
    out.push_back(a);
    size_t i = 0;
    while (i + 1 < way.size()) {
        size_t j = i + 1;
        while (j + 1 < way.size() && m_region.SegmentInside(way[i], way[j + 1]))
            ++j;
        out.push_back(way[j]);
        i = j;
    }
}

} // namespace fillgeometry
