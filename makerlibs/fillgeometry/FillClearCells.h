// The cells of a fine grid over a region's box that no outline edge comes near, for the many short
// segments a generation clips (the chords of rings): a segment lying in such cells meets no edge
// and is wholly inside or wholly outside the region, so its clip needs neither crossings nor more
// than one inside test for all the segments in a cell. Used only inside the region libraries.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <algorithm>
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
    bool Clip(Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const {
        return Clip(a, Locate(a), b, Locate(b), minLength, pieces);
    }

    // The column and row of a point's cell, each -1 beyond the grid: for segments that share their
    // ends (the chords of a ring), each end is placed once.
    struct Spot {
        int x = -1, y = -1;
    };
    Spot Locate(Pt p) const { return {Index(p.x, m_left, m_scale, m_cols), Index(p.y, m_top, m_scale, m_rows)}; }
    // The same with the ends placed already (sa of a, sb of b). Inline: a ring clips thousands of
    // chords, most in one cell or two.
    bool Clip(Pt a, Spot sa, Pt b, Spot sb, double minLength, std::vector<std::pair<double, double>>& pieces) const {
        if (m_state.empty() || sa.x < 0 || sa.y < 0 || sb.x < 0 || sb.y < 0)
            return false;
        // The cell numbers grow with the coordinate, so the box's corner cells are those of the ends'
        // lower and higher numbers.
        const int x0 = std::min(sa.x, sb.x), x1 = std::max(sa.x, sb.x);
        const int y0 = std::min(sa.y, sb.y), y1 = std::max(sa.y, sb.y);
        const size_t stride = size_t(m_cols) + 1;
        const std::uint32_t* const near = m_near.data();
        if (near[(size_t(y1) + 1) * stride + size_t(x1) + 1] - near[size_t(y0) * stride + size_t(x1) + 1] -
                near[(size_t(y1) + 1) * stride + size_t(x0)] + near[size_t(y0) * stride + size_t(x0)] !=
            0)
            return false;
        // The segment's box lies in clear cells, beyond the reach of every edge's box: no
        // crossing is found, and the clip's one gap is tested at its middle as the clip would
        // test it, which the first cell of the box answers once its side is known (see
        // ClipUnknown).
        const std::uint8_t state = m_state[size_t(y0) * size_t(m_cols) + size_t(x0)];
        if (state == kUnknown)
            return ClipUnknown(a, b, minLength, pieces);
        pieces.clear();
        if (state == kInside && !(minLength > 0 && (1.0 - 0.0) * Distance(a, b) < minLength))
            pieces.push_back({0.0, 1.0});
        return true;
    }

private:
    // Clip's answer for a segment whose box lies in clear cells, the first of them with its side
    // not known yet.
    bool ClipUnknown(Pt a, Pt b, double minLength, std::vector<std::pair<double, double>>& pieces) const;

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
