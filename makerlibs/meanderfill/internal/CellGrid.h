// The grid under a stippling: fine cells one spacing wide whose centres the path passes, joined
// where the segment between two centres stays inside the region, and coarse cells of two by two
// fine cells over which the spanning tree grows. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace meanderfill {

using fillgeometry::Pt;

// Directions of the four neighbours.
enum Dir : int { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };

// What laying the grids cost, for the tests that bound it.
struct GridWork {
    long scanLines = 0;      // horizontal lines whose outline crossings were sought
    long crossingSteps = 0;  // moves of the row sweeps over those crossings
    long cells = 0;          // fine cells classified, over all shifts
    long edgeByEdgeTests = 0; // inside tests that fell back to looking at the edges one by one
    long exactTests = 0;      // steps and centres near an edge, handed to the region's own tests
};

class CellGrid {
public:
    // Lays the grid over the region's bounding box, centred and then moved by each of `shifts` (in
    // spacings), and keeps the one that fits the region best (the first of equals). Fine cells
    // whose centre lies inside the region and at least `margin` from its outline are usable.
    // Each shift's fit is first bounded from the outline crossings of its lines alone; the shift of
    // the highest bound is laid, then together only the shifts whose bound could still beat it.
    // The crossings of each horizontal line are sought once, for every shift that shares the
    // line, and the cells along it are swept in order, so the work grows with the cells and the
    // crossings, not their product. nullopt when `cancel` is raised (looked at once a row).
    static std::optional<CellGrid> Fitted(const fillgeometry::RegionIndex& region, double spacing, double margin,
                                          std::span<const Pt> shifts, const std::atomic<bool>* cancel = nullptr,
                                          GridWork* work = nullptr);

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    int CellCount() const { return m_cols * m_rows; }
    int Cell(int col, int row) const { return row * m_cols + col; }
    int Col(int cell) const { return cell - Row(cell) * m_cols; }
    // cell / m_cols for a cell of the grid, by a multiplication: the product lies within far less
    // than one of the quotient, so one step corrects it where it truncates to a neighbour (a
    // division costs about as much as the rest of a neighbour's look-up).
    int Row(int cell) const {
        const int q = int(double(cell) * m_colsInverse);
        const int rest = cell - q * m_cols;
        return q + (rest >= m_cols) - (rest < 0);
    }
    Pt Centre(int cell) const {
        const int row = Row(cell);
        return CentreOf(cell - row * m_cols, row);
    }
    double Spacing() const { return m_spacing; }
    // The column and row whose cells hold x and y, the nearest ones for values beyond the grid.
    int ColAt(double x) const;
    int RowAt(double y) const;
    bool Usable(int cell) const { return (m_cells[size_t(cell)] & kUsableBit) != 0; }
    // The neighbour in direction d, or -1 off the grid.
    int Neighbour(int cell, int d) const {
        constexpr int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
        const int row = Row(cell);
        const int c = cell - row * m_cols + dx[d], r = row + dy[d];
        if (c < 0 || r < 0 || c >= m_cols || r >= m_rows)
            return -1;
        return Cell(c, r);
    }
    // The usable cells whose place in `taken` (one a cell) is zero, in increasing order, into
    // `out`: read eight cells at a time, as most are taken or not usable.
    void UsableNotTaken(const std::vector<char>& taken, std::vector<int>& out) const;
    // Whether the path may step from cell to its neighbour in direction d.
    bool Joined(int cell, int d) const { return (m_cells[size_t(cell)] >> d) & 1; }
    // Whether two cells are grid neighbours that the path may step between.
    bool Adjacent(int a, int b) const;

    // Coarse cells: fine columns 2c, 2c + 1 and rows 2r, 2r + 1.
    int CoarseCols() const { return m_cols / 2; }
    int CoarseRows() const { return m_rows / 2; }
    // The fine cells of a coarse cell: top left, top right, bottom right, bottom left.
    std::array<int, 4> Corners(int coarseCol, int coarseRow) const {
        const int c = 2 * coarseCol, r = 2 * coarseRow;
        return {Cell(c, r), Cell(c + 1, r), Cell(c + 1, r + 1), Cell(c, r + 1)};
    }
    // A coarse cell whose four fine cells are usable and joined round it.
    bool CoarseUsable(int coarseCol, int coarseRow) const {
        const auto [tl, tr, br, bl] = Corners(coarseCol, coarseRow);
        return CoarseUsableOf(m_cells[size_t(tl)], m_cells[size_t(tr)], m_cells[size_t(br)], m_cells[size_t(bl)]);
    }
    // Whether two usable coarse cells side by side in direction d are joined by both fine pairs
    // across their common side.
    bool CoarseJoined(int coarseCol, int coarseRow, int d) const {
        // The two fine cells of the side toward d (as places in Corners) and the join they need.
        constexpr int first[4] = {1, 3, 0, 0}, second[4] = {2, 2, 3, 1};
        const std::array<int, 4> q = Corners(coarseCol, coarseRow);
        return Joined(q[size_t(first[d])], d) && Joined(q[size_t(second[d])], d);
    }
    // Each coarse cell's CoarseUsable into `usable` and, for a usable one, its open directions into
    // `open` (bit d: the coarse cell toward d lies on the grid, is usable, and CoarseJoined holds
    // toward it), both by coarse row and column: one pass over the fine cells' rows.
    void CoarseCells(std::vector<char>& usable, std::vector<std::uint8_t>& open) const;
    // How well the grid fits the region: usable coarse cells count most, then usable fine cells.
    long Fit() const;

private:
    // Bits 0 to 3 of a cell: joined toward each direction.
    static constexpr std::uint8_t kUsableBit = 0x10;
    // A coarse cell from the bytes of its four fine cells (top left, then clockwise): usable when
    // all four are and they are joined round it.
    static bool CoarseUsableOf(std::uint8_t tl, std::uint8_t tr, std::uint8_t br, std::uint8_t bl) {
        return (tl & tr & br & bl & kUsableBit) && ((tl >> kRight) & 1) && ((tr >> kDown) & 1) &&
               ((br >> kLeft) & 1) && ((bl >> kUp) & 1);
    }

    CellGrid(int cols, int rows, Pt origin, double spacing);
    static void LayClearRun(std::uint8_t* __restrict row, std::uint8_t* __restrict up, int c, int c1);
    Pt CentreOf(int col, int row) const {
        return {m_origin.x + (col + 0.5) * m_spacing, m_origin.y + (row + 0.5) * m_spacing};
    }

    int m_cols = 0, m_rows = 0;
    double m_colsInverse = 1.0;
    Pt m_origin;
    double m_spacing = 1.0;
    std::vector<std::uint8_t> m_cells;
};

} // namespace meanderfill
