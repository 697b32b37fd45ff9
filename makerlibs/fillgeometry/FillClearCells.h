// The cells of a fine grid over a region's box that no outline edge comes near, for the many short
// segments a generation clips (the chords of rings): a segment lying in such cells meets no edge
// and is wholly inside or wholly outside the region, so its clip needs neither crossings nor more
// than one inside test for all the segments in a cell. Used only inside the region libraries.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace fillgeometry {

class ClearCells {
public:
    // The region must outlive the cells.
    explicit ClearCells(const RegionIndex& region);

    // RegionIndex::Clip(a, b, minLength, pieces), to the last bit, when segment a-b lies in clear
    // cells; false, with `pieces` untouched, when it does not (the caller clips it then).
    bool Clip(Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const;

private:
    // A cell's state: near an edge, or clear and outside or inside, or clear with its side not
    // known yet (then the first segment whose middle lies in it finds it out).
    enum : std::uint8_t { kNear, kUnknown, kOutside, kInside };
    // The column or row of a coordinate, growing with it; -1 beyond the grid or for a value that is
    // no number.
    static int Index(double v, double origin, double scale, int count) {
        const double f = (v - origin) * scale;
        return f >= 0.0 && f < double(count) ? int(f) : -1;
    }

    const RegionIndex& m_region;
    double m_left = 0.0, m_top = 0.0, m_scale = 0.0; // cells per unit
    int m_cols = 0, m_rows = 0;
    mutable std::vector<std::uint8_t> m_state;
    // The near cells in the rectangle from the grid's corner to each cell, (m_cols + 1) a row.
    std::vector<std::uint32_t> m_near;
};

} // namespace fillgeometry
