// Ways inside a region between two of its points, for travels that must not leave the region.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <cstdint>
#include <vector>

namespace fillgeometry {

class Router {
public:
    // cell: the grid step of the search; smaller finds narrower passages and costs more.
    Router(const RegionIndex& region, double cell);

    // The points from a to b, both included: straight when segment a-b stays inside, else a
    // shortened way found on the grid; straight as well when the two are not connected.
    std::vector<Pt> Route(Pt a, Pt b) const;

private:
    void Build() const;
    Pt Centre(int cell) const;
    // The walkable cell nearest p that p sees; -1 when there is none close by.
    int Anchor(Pt p) const;
    std::vector<int> Search(int from, int to) const;

    const RegionIndex& m_region;
    double m_cell;
    mutable bool m_built = false;
    mutable int m_cols = 0, m_rows = 0;
    mutable Pt m_origin;
    mutable std::vector<std::uint8_t> m_walkable;
    // The search's costs, estimates, parents and places in the open list over the grid, each
    // search setting back what it touched, and the open list: a route costs the cells it
    // searches, not the whole grid.
    mutable std::vector<double> m_cost, m_estimate;
    mutable std::vector<int> m_parent;
    mutable std::vector<int> m_touched;
    mutable std::vector<std::pair<double, int>> m_open;
    mutable std::vector<int> m_openAt;
};

} // namespace fillgeometry
