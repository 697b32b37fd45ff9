#include "makerlibs/meanderfill/internal/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace meanderfill {

namespace {

using fillgeometry::RegionIndex;

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
// RegionIndex::SegmentInside's default: crossings this near an end do not count.
constexpr double kEndSlack = 1e-3;

// Inside tests of points on one horizontal line, answered from the line's outline crossings the
// way RegionIndex::Contains answers them (inside the bounds, with an odd number of crossings to the
// right), so the grid comes out exactly as with Contains. The cursor follows points asked in about
// increasing x, which costs a step per crossing passed instead of a test per edge.
class LineInside {
public:
    LineInside(const RegionIndex& region, GridWork& work) : m_region(region), m_work(work) {}

    void Reset(double y) {
        m_y = y;
        m_region.LineCrossings(y, m_xs);
        m_k = 0;
        ++m_work.scanLines;
    }
    void Rewind() { m_k = 0; }

    bool Contains(Pt p) {
        if (p.y != m_y) {
            ++m_work.edgeByEdgeTests;
            return m_region.Contains(p);
        }
        const fillgeometry::Box& box = m_region.Bounds();
        if (p.y < box.top || p.y > box.bottom || p.x < box.left || p.x > box.right)
            return false;
        // m_k becomes the number of crossings at or left of p.
        while (m_k < m_xs.size() && m_xs[m_k] <= p.x) {
            ++m_k;
            ++m_work.crossingSteps;
        }
        while (m_k > 0 && m_xs[m_k - 1] > p.x) {
            --m_k;
            ++m_work.crossingSteps;
        }
        return (m_xs.size() - m_k) % 2 == 1;
    }

    // RegionIndex::SegmentInside, for a segment whose middle lies on this line.
    bool SegmentInside(Pt a, Pt b, std::vector<double>& ts) {
        const double len = fillgeometry::Distance(a, b);
        if (len <= kEndSlack) {
            ++m_work.edgeByEdgeTests;
            return m_region.SegmentInside(a, b, kEndSlack);
        }
        m_region.Crossings(a, b, ts);
        const double slack = kEndSlack / len;
        for (double t : ts)
            if (t > slack && t < 1.0 - slack)
                return false;
        return Contains(fillgeometry::Lerp(a, b, 0.5));
    }

private:
    const RegionIndex& m_region;
    GridWork& m_work;
    double m_y = 0.0;
    std::vector<double> m_xs;
    size_t m_k = 0;
};

} // namespace

CellGrid::CellGrid(int cols, int rows, Pt origin, double spacing)
    : m_cols(cols), m_rows(rows), m_origin(origin), m_spacing(spacing), m_cells(size_t(cols) * size_t(rows), 0) {}

std::optional<CellGrid> CellGrid::Fitted(const RegionIndex& region, double spacing, double margin,
                                         std::span<const Pt> shifts, const std::atomic<bool>* cancel,
                                         GridWork* work) {
    if (shifts.empty())
        return std::nullopt;
    GridWork ownWork;
    GridWork& counted = work ? *work : ownWork;
    const fillgeometry::Box& box = region.Bounds();
    // Even counts, so the coarse cells tile the grid; one coarse cell more each way leaves room
    // for the shift.
    const int cols = 2 * (int(std::floor(box.Width() / spacing / 2)) + 2);
    const int rows = 2 * (int(std::floor(box.Height() / spacing / 2)) + 2);
    std::vector<CellGrid> grids;
    grids.reserve(shifts.size());
    for (const Pt shift : shifts)
        grids.push_back(CellGrid(cols, rows,
                                 {box.left + (box.Width() - cols * spacing) / 2 + shift.x * spacing,
                                  box.top + (box.Height() - rows * spacing) / 2 + shift.y * spacing},
                                 spacing));
    // Shifts with the same vertical offset share their horizontal lines.
    std::vector<std::vector<size_t>> groups;
    for (size_t g = 0; g < grids.size(); ++g) {
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const auto& group) { return grids[group.front()].m_origin.y == grids[g].m_origin.y; });
        if (same == groups.end())
            groups.push_back({g});
        else
            same->push_back(g);
    }

    LineInside line(region, counted), between(region, counted);
    std::vector<double> ts;
    const auto join = [](CellGrid& grid, int cell, int other, int d) {
        grid.m_cells[size_t(cell)] |= std::uint8_t(1 << d);
        grid.m_cells[size_t(other)] |= std::uint8_t(1 << ((d + 2) % 4));
    };
    for (int r = 0; r < rows; ++r) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        for (const std::vector<size_t>& group : groups) {
            const CellGrid& first = grids[group.front()];
            line.Reset(first.Centre(first.Cell(0, r)).y);
            bool betweenMade = false;
            for (const size_t g : group) {
                CellGrid& grid = grids[g];
                line.Rewind();
                for (int c = 0; c < cols; ++c) {
                    const int cell = grid.Cell(c, r);
                    const Pt centre = grid.Centre(cell);
                    if (line.Contains(centre) && !region.NearOutline(centre, margin))
                        grid.m_cells[size_t(cell)] |= kUsableBit;
                    ++counted.cells;
                }
                line.Rewind();
                for (int c = 0; c + 1 < cols; ++c) {
                    const int cell = grid.Cell(c, r), other = cell + 1;
                    if (grid.Usable(cell) && grid.Usable(other) &&
                        line.SegmentInside(grid.Centre(cell), grid.Centre(other), ts))
                        join(grid, cell, other, kRight);
                }
                if (r == 0)
                    continue;
                // The steps down from the row above have their middles on one line between the rows.
                between.Rewind();
                for (int c = 0; c < cols; ++c) {
                    const int cell = grid.Cell(c, r - 1), other = grid.Cell(c, r);
                    if (!grid.Usable(cell) || !grid.Usable(other))
                        continue;
                    const Pt a = grid.Centre(cell), b = grid.Centre(other);
                    if (!betweenMade) {
                        between.Reset(fillgeometry::Lerp(a, b, 0.5).y);
                        betweenMade = true;
                    }
                    if (between.SegmentInside(a, b, ts))
                        join(grid, cell, other, kDown);
                }
            }
        }
    }

    size_t best = 0;
    long bestFit = grids.front().Fit();
    for (size_t g = 1; g < grids.size(); ++g)
        if (const long fit = grids[g].Fit(); fit > bestFit) {
            best = g;
            bestFit = fit;
        }
    return std::move(grids[best]);
}

Pt CellGrid::Centre(int cell) const {
    return {m_origin.x + (Col(cell) + 0.5) * m_spacing, m_origin.y + (Row(cell) + 0.5) * m_spacing};
}

int CellGrid::ColAt(double x) const {
    return int(std::clamp(std::floor((x - m_origin.x) / m_spacing), 0.0, double(m_cols - 1)));
}

int CellGrid::RowAt(double y) const {
    return int(std::clamp(std::floor((y - m_origin.y) / m_spacing), 0.0, double(m_rows - 1)));
}

int CellGrid::Neighbour(int cell, int d) const {
    const int col = Col(cell) + kDx[d], row = Row(cell) + kDy[d];
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        return -1;
    return Cell(col, row);
}

bool CellGrid::Adjacent(int a, int b) const {
    for (int d = 0; d < 4; ++d)
        if (Neighbour(a, d) == b)
            return Joined(a, d);
    return false;
}

std::array<int, 4> CellGrid::Corners(int coarseCol, int coarseRow) const {
    const int c = 2 * coarseCol, r = 2 * coarseRow;
    return {Cell(c, r), Cell(c + 1, r), Cell(c + 1, r + 1), Cell(c, r + 1)};
}

bool CellGrid::CoarseUsable(int coarseCol, int coarseRow) const {
    const auto [tl, tr, br, bl] = Corners(coarseCol, coarseRow);
    return Usable(tl) && Usable(tr) && Usable(br) && Usable(bl) && Joined(tl, kRight) && Joined(tr, kDown) &&
           Joined(br, kLeft) && Joined(bl, kUp);
}

bool CellGrid::CoarseJoined(int coarseCol, int coarseRow, int d) const {
    const auto [tl, tr, br, bl] = Corners(coarseCol, coarseRow);
    switch (d) {
    case kRight:
        return Joined(tr, kRight) && Joined(br, kRight);
    case kDown:
        return Joined(bl, kDown) && Joined(br, kDown);
    case kLeft:
        return Joined(tl, kLeft) && Joined(bl, kLeft);
    default:
        return Joined(tl, kUp) && Joined(tr, kUp);
    }
}

long CellGrid::Fit() const {
    long fit = 0;
    for (int r = 0; r < CoarseRows(); ++r)
        for (int c = 0; c < CoarseCols(); ++c)
            fit += CoarseUsable(c, r) ? 8 : 0;
    for (int cell = 0; cell < CellCount(); ++cell)
        fit += Usable(cell);
    return fit;
}

} // namespace meanderfill
