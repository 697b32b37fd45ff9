#include "makerlibs/fillgeometry/FillRouter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fillgeometry {

namespace {

// A way found on the grid only needs to be plausible; the search gives up beyond this many cells
// a side and the grid coarsens instead.
constexpr int kMaxCellsPerSide = 400;

using OpenEntry = std::pair<double, int>;

// (estimate, cell) in the order of the std::greater min-heap the search was written with: lower
// estimates first, the lower cell among equals.
bool Before(const OpenEntry& a, const OpenEntry& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

// The open cells as a four-way heap in that order, each cell in it at most once (at[cell] is its
// place, -1 when it is not in): a cell whose estimate falls moves up where it is. A heap of every
// estimate ever given, taking the least each time and passing over the outdated ones, takes the
// cells in the same order; this one holds fewer entries and is half as deep.
constexpr size_t kHeapWays = 4;

void HeapPlace(std::vector<OpenEntry>& heap, std::vector<int>& at, size_t i, const OpenEntry& e) {
    heap[i] = e;
    at[size_t(e.second)] = int(i);
}

void HeapRaise(std::vector<OpenEntry>& heap, std::vector<int>& at, size_t i, const OpenEntry& e) {
    while (i > 0) {
        const size_t up = (i - 1) / kHeapWays;
        if (!Before(e, heap[up]))
            break;
        HeapPlace(heap, at, i, heap[up]);
        i = up;
    }
    HeapPlace(heap, at, i, e);
}

// Puts the cell in with the estimate, or lowers the estimate it has.
void HeapPut(std::vector<OpenEntry>& heap, std::vector<int>& at, int cell, double estimate) {
    const int place = at[size_t(cell)];
    if (place < 0) {
        heap.emplace_back();
        HeapRaise(heap, at, heap.size() - 1, {estimate, cell});
    } else {
        HeapRaise(heap, at, size_t(place), {estimate, cell});
    }
}

OpenEntry HeapTake(std::vector<OpenEntry>& heap, std::vector<int>& at) {
    const OpenEntry least = heap.front();
    at[size_t(least.second)] = -1;
    const OpenEntry last = heap.back();
    heap.pop_back();
    const size_t n = heap.size();
    if (n == 0)
        return least;
    size_t i = 0;
    for (;;) {
        const size_t first = i * kHeapWays + 1;
        if (first >= n)
            break;
        size_t best = first;
        for (size_t k = first + 1; k < std::min(first + kHeapWays, n); ++k)
            if (Before(heap[k], heap[best]))
                best = k;
        if (!Before(heap[best], last))
            break;
        HeapPlace(heap, at, i, heap[best]);
        i = best;
    }
    HeapPlace(heap, at, i, last);
    return least;
}

} // namespace

Router::Router(const RegionIndex& region, double cell) : m_region(region), m_cell(cell) {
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
    m_walkable.assign(size_t(m_cols) * size_t(m_rows), 0);
    m_cost.assign(m_walkable.size(), std::numeric_limits<double>::infinity());
    m_estimate.assign(m_walkable.size(), 0.0);
    m_openAt.assign(m_walkable.size(), -1);
    m_parent.assign(m_walkable.size(), -1);
    std::vector<double> xs;
    for (int y = 0; y < m_rows; ++y) {
        // A row's centres lie on one line: inside where an odd number of the line's crossings
        // lie to the right, as RegionIndex::Contains counts them.
        const double cy = Centre(y * m_cols).y;
        m_region.LineCrossings(cy, xs);
        size_t right = 0;
        for (int x = 0; x < m_cols; ++x) {
            const int cell = y * m_cols + x;
            const Pt c = Centre(cell);
            while (right < xs.size() && !(xs[right] > c.x))
                ++right;
            const bool inside = c.x >= m_region.Bounds().left && c.x <= m_region.Bounds().right &&
                                (xs.size() - right) % 2 == 1;
            m_walkable[size_t(cell)] = inside && !m_region.NearOutline(c, m_cell * 0.25);
        }
    }
}

Pt Router::Centre(int cell) const {
    return {m_origin.x + (cell % m_cols + 0.5) * m_cell, m_origin.y + (cell / m_cols + 0.5) * m_cell};
}

int Router::Anchor(Pt p) const {
    const int px = int(std::floor((p.x - m_origin.x) / m_cell));
    const int py = int(std::floor((p.y - m_origin.y) / m_cell));
    int best = -1;
    double bestD = std::numeric_limits<double>::max();
    for (int radius = 0; radius <= 6 && best < 0; ++radius)
        for (int y = py - radius; y <= py + radius; ++y)
            for (int x = px - radius; x <= px + radius; ++x) {
                if (std::max(std::abs(x - px), std::abs(y - py)) != radius || x < 0 || y < 0 || x >= m_cols ||
                    y >= m_rows)
                    continue;
                const int cell = y * m_cols + x;
                if (!m_walkable[size_t(cell)])
                    continue;
                const Pt c = Centre(cell);
                const double d = Distance(p, c);
                if (d < bestD && m_region.SegmentInside(p, c)) {
                    best = cell;
                    bestD = d;
                }
            }
    return best;
}

std::vector<int> Router::Search(int from, int to) const {
    // A* over the eight neighbours; a diagonal step needs both of its sides free.
    std::vector<double>& cost = m_cost;
    std::vector<int>& parent = m_parent;
    m_touched.clear();
    std::vector<OpenEntry>& open = m_open;
    open.clear();
    const Pt goal = Centre(to);
    // A cell's estimate is worked out once, when the search first reaches it.
    std::vector<double>& estimates = m_estimate;
    const auto estimate = [&](int c) { return estimates[size_t(c)]; };
    const auto setCost = [&](int c, double value) {
        if (cost[size_t(c)] == std::numeric_limits<double>::infinity()) {
            m_touched.push_back(c);
            estimates[size_t(c)] = Distance(Centre(c), goal) / m_cell;
        }
        cost[size_t(c)] = value;
    };
    setCost(from, 0.0);
    HeapPut(open, m_openAt, from, estimate(from));
    while (!open.empty()) {
        const auto [f, cell] = HeapTake(open, m_openAt);
        if (cell == to)
            break;
        if (f - estimate(cell) > cost[size_t(cell)] + 1e-9)
            continue;
        const int cx = cell % m_cols, cy = cell / m_cols;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy)
                    continue;
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= m_cols || y >= m_rows || !m_walkable[size_t(y * m_cols + x)])
                    continue;
                if (dx && dy && (!m_walkable[size_t(cy * m_cols + x)] || !m_walkable[size_t(y * m_cols + cx)]))
                    continue;
                const int next = y * m_cols + x;
                const double c = cost[size_t(cell)] + (dx && dy ? std::sqrt(2.0) : 1.0);
                if (c < cost[size_t(next)]) {
                    setCost(next, c);
                    parent[size_t(next)] = cell;
                    HeapPut(open, m_openAt, next, c + estimate(next));
                }
            }
    }
    std::vector<int> path;
    if (parent[size_t(to)] >= 0 || to == from)
        for (int c = to; c >= 0; c = parent[size_t(c)])
            path.push_back(c);
    std::reverse(path.begin(), path.end());
    // Everything the search set goes back for the next one: a cell gets a parent only with a cost.
    for (int c : m_touched) {
        cost[size_t(c)] = std::numeric_limits<double>::infinity();
        parent[size_t(c)] = -1;
        m_openAt[size_t(c)] = -1;
    }
    return path;
}

std::vector<Pt> Router::Route(Pt a, Pt b) const {
    if (m_region.SegmentInside(a, b))
        return {a, b};
    Build();
    const int from = Anchor(a), to = Anchor(b);
    if (from < 0 || to < 0)
        return {a, b};
    const std::vector<int> cells = Search(from, to);
    if (cells.empty())
        return {a, b};
    std::vector<Pt> way{a};
    for (int cell : cells)
        way.push_back(Centre(cell));
    way.push_back(b);
    // Pulled tight: from each kept point on to the farthest point that it still sees.
    std::vector<Pt> tight{a};
    size_t i = 0;
    while (i + 1 < way.size()) {
        size_t j = i + 1;
        while (j + 1 < way.size() && m_region.SegmentInside(way[i], way[j + 1]))
            ++j;
        tight.push_back(way[j]);
        i = j;
    }
    return tight;
}

} // namespace fillgeometry
