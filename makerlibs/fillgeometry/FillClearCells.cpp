#include "makerlibs/fillgeometry/FillClearCells.h"

#include <algorithm>
#include <cmath>

namespace fillgeometry {

namespace {

// Cells a side of the grid over the region's longer side.
constexpr int kClearCellsPerSide = 64;
// How far beyond its box an edge may still count as met, as a share of the box's diagonal. The
// crossing test accepts a crossing of nearly parallel lines that rounding has moved along them:
// for a segment and an edge within the region's box by at most about 1e-3 of the diagonal (three
// lengths there, each at most the diagonal, over a denominator the test holds above 1e-12 of the
// squared lengths). Cells within this of an edge's box are near it.
constexpr double kReachShare = 4e-3;

} // namespace

ClearCells::ClearCells(const RegionIndex& region) : m_region(region) {
    const Box& box = region.Bounds();
    const double w = box.Width(), h = box.Height(), longest = std::max(w, h);
    if (region.Rings().empty() || !(longest > 0.0))
        return;
    m_left = box.left;
    m_top = box.top;
    m_scale = kClearCellsPerSide / longest;
    m_cols = std::clamp(int(std::ceil(w * m_scale)), 1, kClearCellsPerSide);
    m_rows = std::clamp(int(std::ceil(h * m_scale)), 1, kClearCellsPerSide);
    m_state.assign(size_t(m_cols) * size_t(m_rows), kUnknown);
    const double reach = kReachShare * std::hypot(w, h) +
                         1e-6 * (1.0 + std::fabs(box.left) + std::fabs(box.right) + std::fabs(box.top) +
                                 std::fabs(box.bottom));
    // An edge's cells, from the ends of its box grown by the reach: Index grows with its value, so
    // a point in a cell outside them lies beyond that grown box.
    const auto span = [this](double low, double high, double origin, int count) {
        const double f0 = (low - origin) * m_scale, f1 = (high - origin) * m_scale;
        const int i0 = f0 < 0.0 ? 0 : (f0 >= double(count) ? count : int(f0));
        const int i1 = f1 < 0.0 ? -1 : (f1 >= double(count) ? count - 1 : int(f1));
        return std::pair(i0, i1);
    };
    for (const Ring& ring : region.Rings())
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            const Pt a = ring[i], b = ring[(i + 1) % n];
            const auto [x0, x1] = span(std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach, m_left, m_cols);
            const auto [y0, y1] = span(std::min(a.y, b.y) - reach, std::max(a.y, b.y) + reach, m_top, m_rows);
            for (int y = y0; y <= y1; ++y)
                std::fill_n(m_state.begin() + std::ptrdiff_t(size_t(y) * size_t(m_cols) + size_t(x0)),
                            std::max(0, x1 - x0 + 1), std::uint8_t(kNear));
        }
    // Each clear cell's side of the outline, from a scan line through its row: the inside test
    // counts the crossings to the right of a point as the scan line finds them, and at a clear
    // point every edge lies clearly to one side. A cell whose middle the grid files elsewhere
    // (rounding at a cell's side) is left to its first segment's inside test.
    const double width = 1.0 / m_scale;
    std::vector<double> middles(static_cast<size_t>(m_cols)), xs;
    std::vector<std::uint8_t> filedThere(static_cast<size_t>(m_cols));
    for (int x = 0; x < m_cols; ++x) {
        middles[size_t(x)] = m_left + (x + 0.5) * width;
        filedThere[size_t(x)] = Index(middles[size_t(x)], m_left, m_scale, m_cols) == x;
    }
    for (int y = 0; y < m_rows; ++y) {
        const double cy = m_top + (y + 0.5) * width;
        if (Index(cy, m_top, m_scale, m_rows) != y)
            continue;
        region.LineCrossings(cy, xs);
        size_t right = 0;
        std::uint8_t* const row = m_state.data() + size_t(y) * size_t(m_cols);
        for (int x = 0; x < m_cols; ++x) {
            const double cx = middles[size_t(x)];
            while (right < xs.size() && !(xs[right] > cx))
                ++right;
            if (row[x] != kNear && filedThere[size_t(x)])
                row[x] = (xs.size() - right) % 2 == 1 ? kInside : kOutside;
        }
    }
    // The near cells summed over every rectangle from the grid's corner, so that a segment's box
    // is found clear in four looks whatever its size.
    const size_t stride = size_t(m_cols) + 1;
    m_near.assign(stride * (size_t(m_rows) + 1), 0);
    for (int y = 0; y < m_rows; ++y) {
        std::uint32_t row = 0;
        for (int x = 0; x < m_cols; ++x) {
            row += m_state[size_t(y) * size_t(m_cols) + size_t(x)] == kNear;
            m_near[(size_t(y) + 1) * stride + size_t(x) + 1] = m_near[size_t(y) * stride + size_t(x) + 1] + row;
        }
    }
}

bool ClearCells::ClipUnknown(Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const {
    // The segment's box lies in clear cells, beyond the reach of every edge's box: no crossing is
    // found, and the clip's one gap is tested at its middle as the clip would test it. Every point
    // of a clear cell lies on the same side of the outline and far enough from it for the inside
    // test to say so, so the cell's first answer holds for every point in it; and clear cells side
    // by side lie on the same side (no edge passes between them), so any cell of the box answers
    // for the middle, which lies in the box.
    std::uint8_t state = kUnknown;
    {
        const Pt middle = Lerp(a, b, (0.0 + 1.0) / 2);
        const int mx = Index(middle.x, m_left, m_scale, m_cols), my = Index(middle.y, m_top, m_scale, m_rows);
        if (mx < 0 || my < 0)
            return false;
        std::uint8_t& known = m_state[size_t(my) * size_t(m_cols) + size_t(mx)];
        if (known == kNear)
            return false;
        if (known == kUnknown)
            known = m_region.Contains(middle) ? kInside : kOutside;
        state = known;
    }
    pieces.clear();
    if (state == kInside && !(minLength > 0 && (1.0 - 0.0) * Distance(a, b) < minLength))
        pieces.push_back({0.0, 1.0});
    return true;
}

} // namespace fillgeometry
