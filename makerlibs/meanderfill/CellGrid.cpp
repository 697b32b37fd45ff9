#include "makerlibs/meanderfill/internal/CellGrid.h"

#include <cmath>
#include <cstdlib>

namespace meanderfill {

namespace {

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

} // namespace

CellGrid::CellGrid(const fillgeometry::RegionIndex& region, double spacing, double margin, Pt shift)
    : m_spacing(spacing) {
    const fillgeometry::Box& box = region.Bounds();
    // Even counts, so the coarse cells tile the grid; one coarse cell more each way leaves room
    // for the shift.
    m_cols = 2 * (int(std::floor(box.Width() / spacing / 2)) + 2);
    m_rows = 2 * (int(std::floor(box.Height() / spacing / 2)) + 2);
    m_origin = {box.left + (box.Width() - m_cols * spacing) / 2 + shift.x * spacing,
                box.top + (box.Height() - m_rows * spacing) / 2 + shift.y * spacing};
    m_usable.assign(size_t(CellCount()), 0);
    m_joins.assign(size_t(CellCount()), 0);
    for (int cell = 0; cell < CellCount(); ++cell) {
        const Pt c = Centre(cell);
        m_usable[size_t(cell)] = region.Contains(c) && !region.NearOutline(c, margin);
    }
    for (int cell = 0; cell < CellCount(); ++cell) {
        if (!Usable(cell))
            continue;
        for (int d : {kRight, kDown}) {
            const int other = Neighbour(cell, d);
            if (other < 0 || !Usable(other) || !region.SegmentInside(Centre(cell), Centre(other)))
                continue;
            m_joins[size_t(cell)] |= std::uint8_t(1 << d);
            m_joins[size_t(other)] |= std::uint8_t(1 << ((d + 2) % 4));
        }
    }
}

Pt CellGrid::Centre(int cell) const {
    return {m_origin.x + (Col(cell) + 0.5) * m_spacing, m_origin.y + (Row(cell) + 0.5) * m_spacing};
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
