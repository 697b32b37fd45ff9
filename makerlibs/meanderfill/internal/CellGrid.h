// The grid under a stippling: fine cells one spacing wide whose centres the path passes, joined
// where the segment between two centres stays inside the region, and coarse cells of two by two
// fine cells over which the spanning tree grows. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <array>
#include <cstdint>
#include <vector>

namespace meanderfill {

using fillgeometry::Pt;

// Directions of the four neighbours.
enum Dir : int { kRight = 0, kDown = 1, kLeft = 2, kUp = 3 };

class CellGrid {
public:
    // Lays the grid over the region's bounding box, centred and then moved by `shift` (in
    // spacings). Fine cells whose centre lies inside the region and at least `margin` from its
    // outline are usable.
    CellGrid(const fillgeometry::RegionIndex& region, double spacing, double margin, Pt shift = {});

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    int CellCount() const { return m_cols * m_rows; }
    int Cell(int col, int row) const { return row * m_cols + col; }
    int Col(int cell) const { return cell % m_cols; }
    int Row(int cell) const { return cell / m_cols; }
    Pt Centre(int cell) const;
    bool Usable(int cell) const { return m_usable[size_t(cell)] != 0; }
    // The neighbour in direction d, or -1 off the grid.
    int Neighbour(int cell, int d) const;
    // Whether the path may step from cell to its neighbour in direction d.
    bool Joined(int cell, int d) const { return (m_joins[size_t(cell)] >> d) & 1; }
    // Whether two cells are grid neighbours that the path may step between.
    bool Adjacent(int a, int b) const;

    // Coarse cells: fine columns 2c, 2c + 1 and rows 2r, 2r + 1.
    int CoarseCols() const { return m_cols / 2; }
    int CoarseRows() const { return m_rows / 2; }
    // The fine cells of a coarse cell: top left, top right, bottom right, bottom left.
    std::array<int, 4> Corners(int coarseCol, int coarseRow) const;
    // A coarse cell whose four fine cells are usable and joined round it.
    bool CoarseUsable(int coarseCol, int coarseRow) const;
    // Whether two usable coarse cells side by side in direction d are joined by both fine pairs
    // across their common side.
    bool CoarseJoined(int coarseCol, int coarseRow, int d) const;
    // How well the grid fits the region: usable coarse cells count most, then usable fine cells.
    long Fit() const;

private:
    int m_cols = 0, m_rows = 0;
    Pt m_origin;
    double m_spacing = 1.0;
    std::vector<std::uint8_t> m_usable, m_joins;
};

} // namespace meanderfill
