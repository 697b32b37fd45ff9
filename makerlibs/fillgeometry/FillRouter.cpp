#include "makerlibs/fillgeometry/FillRouter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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

[[gnu::always_inline]] inline Router::OpenList::OpenList(int* head, std::uint8_t* marks, double base)
    : m_head(head), m_marks(marks), m_base(base), m_lowest(kBuckets) {}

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
    m_marks[b] = 1;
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
            m_marks[b] = 0;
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
    // Every marked bucket lies at or above m_lowest, and the end bucket is always marked. Eight
    // marks are read as one word, the lowest bucket in its lowest byte.
    static_assert(std::endian::native == std::endian::little);
    size_t w = m_lowest & ~size_t(7);
    std::uint64_t bits;
    std::memcpy(&bits, m_marks + w, sizeof bits);
    bits &= ~std::uint64_t(0) << (8 * (m_lowest & 7));
    while (!bits) {
        w += 8;
        std::memcpy(&bits, m_marks + w, sizeof bits);
    }
    return w + size_t(std::countr_zero(bits)) / 8;
}

[[gnu::always_inline]] inline void Router::OpenList::Rebase(Node* nodes) {
    int c = m_head[m_lowest];
    double least = nodes[size_t(c)].key;
    for (; c >= 0; c = nodes[size_t(c)].next)
        least = std::min(least, nodes[size_t(c)].key);
    if (least > m_base) {
        int rest = m_head[m_lowest];
        m_head[m_lowest] = -1;
        m_marks[m_lowest] = 0;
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

[[gnu::always_inline]] inline void Router::OpenList::Forget(const Node& node) {
    m_head[node.bucket] = -1;
    m_marks[node.bucket] = 0;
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
    m_rowMagic = (std::uint64_t(1) << 32) / std::uint64_t(m_stride) + 1;
    m_moves.assign(framed, 0);
    // A node is read only once the search has reached its cell, and set then; the touched list
    // only as far as a search has filled it.
    m_nodes.reset(new Node[framed]);
    m_cost.assign(framed, kInfinite);
    m_touched.reset(new int[framed]);
    m_openHead.assign(OpenList::kBuckets, -1);
    m_openMarks.assign(OpenList::kMarks, 0);
    m_openMarks[OpenList::kBuckets] = 1;

    // Cells inside, one byte each over the framed grid: kInside, kClear once measured clear of
    // the outline, 0 when outside or near it.
    constexpr std::uint8_t kInside = 1, kClear = 3;
    std::vector<std::uint8_t> walk(framed, 0);
    std::vector<double> xs;
    const double boundsLeft = m_region.Bounds().left, boundsRight = m_region.Bounds().right;
    const double* const centreX = m_centreX.data();
    const double* const centreEnd = centreX + m_cols;
    const double* const centreY = m_centreY.data();
    // The columns whose centres lie within the region's box: the others are outside.
    const int boxFirst = int(std::lower_bound(centreX, centreEnd, boundsLeft) - centreX);
    const int boxEnd = int(std::upper_bound(centreX, centreEnd, boundsRight) - centreX);
    size_t inside = 0;
    for (int y = 0; y < m_rows; ++y) {
        // A row's centres lie on one line: inside where an odd number of the line's crossings
        // lie to the right, as RegionIndex::Contains counts them. The centres grow along the row,
        // so each crossing starts a run of columns with as many crossings to their right: the
        // first centre not left of it (the crossing is not beyond that centre).
        m_region.LineCrossings(centreY[y], xs);
        const size_t n = xs.size();
        std::uint8_t* const row = walk.data() + Framed(0, y);
        // Run k holds the columns with k crossings not to their right, n - k to their right.
        const double* begin = centreX;
        for (size_t k = 0; k <= n; ++k) {
            const double* const end = k < n ? std::lower_bound(begin, centreEnd, xs[k]) : centreEnd;
            if ((n - k) % 2 == 1) {
                const int x0 = std::max(int(begin - centreX), boxFirst), x1 = std::min(int(end - centreX), boxEnd);
                if (x0 < x1) {
                    std::fill(row + x0, row + x1, kInside);
                    inside += size_t(x1 - x0);
                }
            }
            begin = end;
        }
    }
    // Only a centre within the margin of some edge's box can lie near the outline: the nearness
    // test passes over every edge whose box lies farther, by a slack the margin exceeds for every
    // centre of the grid. Each inside cell of an edge's box (found from the centres themselves)
    // is measured once, in any order: the test has no state.
    const double r = m_cell * 0.25;
    const double far =
        std::max({std::fabs(box.left), std::fabs(box.right), std::fabs(box.top), std::fabs(box.bottom)}) + r +
        2 * m_cell;
    const double margin = r + 2e-9 * (1.0 + r + 2 * far);
    const auto measure = [&](int x, int y) {
        std::uint8_t& cell = walk[size_t(Framed(x, y))];
        if (cell == kInside)
            cell = m_region.NearOutline({centreX[x], centreY[y]}, r) ? 0 : kClear;
    };
    struct Span {
        int x0, x1, y0, y1;
    };
    std::vector<Span> spans;
    size_t area = 0;
    for (const Ring& ring : m_region.Rings())
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            const Pt a = ring[i], b = ring[(i + 1) % n];
            const int x0 = int(std::lower_bound(centreX, centreEnd, std::min(a.x, b.x) - margin) - centreX);
            const int x1 = int(std::upper_bound(centreX, centreEnd, std::max(a.x, b.x) + margin) - centreX);
            const int y0 = int(std::lower_bound(centreY, centreY + m_rows, std::min(a.y, b.y) - margin) - centreY);
            const int y1 = int(std::upper_bound(centreY, centreY + m_rows, std::max(a.y, b.y) + margin) - centreY);
            if (x0 < x1 && y0 < y1) {
                spans.push_back({x0, x1, y0, y1});
                area += size_t(x1 - x0) * size_t(y1 - y0);
            }
        }
    if (area > 4 * inside) {
        // Long slanting edges cover much of the grid: then every inside cell is measured.
        for (int y = 0; y < m_rows; ++y)
            for (int x = 0; x < m_cols; ++x)
                measure(x, y);
    } else {
        for (const Span& span : spans)
            for (int y = span.y0; y < span.y1; ++y)
                for (int x = span.x0; x < span.x1; ++x)
                    measure(x, y);
    }
    // The steps out of each cell, from the walkable cells about it (the frame is never walkable):
    // a step goes onto a walkable cell, a diagonal one only with both of its sides free. Each
    // framed column's three cells about the row (above, on it, below in bits 0, 1, 2) are kept
    // from row to row, and the bits of the eight steps come from those of the columns to the
    // left, at and to the right.
    const size_t stride = size_t(m_stride);
    std::vector<std::uint8_t> columns(stride, 0);
    for (size_t x = 0; x < stride; ++x)
        columns[x] = std::uint8_t((walk[stride + x] & 1u) << 1 | (walk[2 * stride + x] & 1u) << 2);
    for (int y = 0; y < m_rows; ++y) {
        if (y > 0) {
            const std::uint8_t* const below = walk.data() + (size_t(y) + 2) * stride;
            for (size_t x = 0; x < stride; ++x)
                columns[x] = std::uint8_t(columns[x] >> 1 | (below[x] & 1u) << 2);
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
            out[x] = std::uint16_t(steps | (self[x] & 1u) << 8);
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
        const auto consider = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= m_cols || y >= m_rows || !Walkable(x, y))
                return;
            // In by insertion, after the equally near ones found before it.
            const Candidate c{Distance(p, Centre(Framed(x, y))), Framed(x, y)};
            size_t at = count++;
            for (; at > 0 && c.d < candidates[at - 1].d; --at)
                candidates[at] = candidates[at - 1];
            candidates[at] = c;
        };
        // The ring's cells in row order: its first row whole, then the two ends of each row
        // between, then its last row whole.
        for (int x = px - radius; x <= px + radius; ++x)
            consider(x, py - radius);
        if (radius > 0) {
            for (int y = py - radius + 1; y < py + radius; ++y) {
                consider(px - radius, y);
                consider(px + radius, y);
            }
            for (int x = px - radius; x <= px + radius; ++x)
                consider(x, py + radius);
        }
        for (size_t k = 0; k < count; ++k)
            if (m_region.SegmentInside(p, Centre(candidates[k].cell)))
                return candidates[k].cell;
    }
    return -1;
}

// A cell's estimate of the rest of the way: the exact length from its centre to the goal's, over
// the cell width, as the search has always measured it. What it reads is copied in, so that the
// search's writes never make it read again.
struct Router::MeasuredEstimate {
    const double* centreX;
    const double* centreY;
    std::uint64_t rowMagic;
    int stride;
    Pt goal;
    double cellWidth;

    [[gnu::always_inline]] double operator()(int c) const {
        const int row = FramedRow(c, rowMagic), column = c - row * stride;
        return Distance(Pt{centreX[column - 1], centreY[row - 1]}, goal) / cellWidth;
    }
};

// The same read from the router's lengths by offset on a lattice, measured only for an offset met
// first.
struct Router::LatticeEstimate {
    MeasuredEstimate measured;
    double* lengths;
    size_t stride;
    int goalColumn, goalRow;
    bool symmetric;

    [[gnu::always_inline]] double operator()(int c) const {
        const int row = FramedRow(c, measured.rowMagic), column = c - row * measured.stride;
        const int dx = std::abs(column - goalColumn), dy = std::abs(row - goalRow);
        double& known = lengths[size_t(dx) * stride + size_t(dy)];
        if (known == 0.0) [[unlikely]] {
            known = measured(c);
            if (symmetric)
                lengths[size_t(dy) * stride + size_t(dx)] = known;
        }
        return known;
    }
};

void Router::Search(int from, int to) const {
    const MeasuredEstimate measured{m_centreX.data(), m_centreY.data(), m_rowMagic, m_stride, Centre(to), m_cell};
    if (!m_lengths.Active())
        return SearchWith(from, to, measured);
    const int goalRow = FramedRow(to);
    SearchWith(from, to,
               LatticeEstimate{measured, m_lengths.Table(), m_lengths.Stride(), to - goalRow * m_stride, goalRow,
                               m_lengths.Symmetric()});
}

template <class Estimate> void Router::SearchWith(int from, int to, Estimate estimate) const {
    // A* over the eight neighbours; a diagonal step needs both of its sides free.
    Node* const nodes = m_nodes.get();
    double* const cost = m_cost.data();
    const std::uint16_t* const moves = m_moves.data();
    // Every cell is touched at most once a search: the list has room for all of them.
    int* const touched = m_touched.get();
    int* touchedEnd = touched;
    // A cell's estimate is worked out once, when the search first reaches it.
    *touchedEnd++ = from;
    cost[from] = 0.0;
    const double first = estimate(from);
    nodes[size_t(from)] = {first, 0.0, -1, -1, -1, -1};
    OpenList open(m_openHead.data(), m_openMarks.data(), first);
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
    std::vector<int>& path = m_path;
    path.clear();
    if (cost[to] != kInfinite)
        for (int c = to; c >= 0; c = nodes[size_t(c)].parent)
            path.push_back(c);
    std::reverse(path.begin(), path.end());
    // Every cost the search set goes back for the next one, and the buckets of the cells still
    // open are emptied; the nodes are set again on first reaching their cells.
    for (const int* t = touched; t != touchedEnd; ++t) {
        cost[*t] = kInfinite;
        if (nodes[size_t(*t)].bucket >= 0)
            open.Forget(nodes[size_t(*t)]);
    }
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
