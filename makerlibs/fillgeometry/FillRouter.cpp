#include "makerlibs/fillgeometry/FillRouter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace fillgeometry {

namespace {

// A way found on the grid only needs to be plausible; the search gives up beyond this many cells
// a side and the grid coarsens instead.
constexpr int kMaxCellsPerSide = 400;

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
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_cols; ++x) {
            const int cell = y * m_cols + x;
            const Pt c = Centre(cell);
            m_walkable[size_t(cell)] = m_region.Contains(c) && !m_region.NearOutline(c, m_cell * 0.25);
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
    const size_t n = m_walkable.size();
    std::vector<double> cost(n, std::numeric_limits<double>::infinity());
    std::vector<int> parent(n, -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const Pt goal = Centre(to);
    const auto estimate = [&](int c) { return Distance(Centre(c), goal) / m_cell; };
    cost[size_t(from)] = 0.0;
    open.push({estimate(from), from});
    while (!open.empty()) {
        const auto [f, cell] = open.top();
        open.pop();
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
                    cost[size_t(next)] = c;
                    parent[size_t(next)] = cell;
                    open.push({c + estimate(next), next});
                }
            }
    }
    std::vector<int> path;
    if (parent[size_t(to)] < 0 && to != from)
        return path;
    for (int c = to; c >= 0; c = parent[size_t(c)])
        path.push_back(c);
    std::reverse(path.begin(), path.end());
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
