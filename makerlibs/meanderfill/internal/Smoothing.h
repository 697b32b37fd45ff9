// The corners of a stippling path, rounded off by cutting them twice. Every cut stays within a
// quarter spacing and a little of the corner, where the grid keeps the outline away, so the
// rounded path stays inside and no nearer to itself than before. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/meanderfill/internal/CellGrid.h"

#include <span>
#include <vector>

namespace meanderfill {

// The path through the centres of `cells`: corners are cut, straight runs keep only their ends,
// and points closer than `merge` to the one before are dropped (the ends are kept). With
// `roomAtFront` the path begins at the second point: the first is left for the caller to set or
// drop, so a point put before the path costs no move of it.
std::vector<fillgeometry::Pt> RoundCorners(const std::vector<int>& cells, const CellGrid& grid, double spacing,
                                           double merge, bool roomAtFront = false);

// Whether segment a-b crosses one of the path's segments other than those that share an end
// point with it.
bool CrossesPath(std::span<const fillgeometry::Pt> path, fillgeometry::Pt a, fillgeometry::Pt b);

} // namespace meanderfill
