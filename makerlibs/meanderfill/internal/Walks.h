// The walks of a stippling over the cell grid: for each part of the grid that coarse cells
// cover, the closed walk round a random spanning tree of its coarse cells (widened by side steps
// into usable fine cells beside it); for fine cells that no such walk reaches, open walks of
// their own. A walk visits each fine cell once and steps only between joined neighbours, so its
// path never crosses itself. Used only inside the library.
#pragma once

#include "makerlibs/meanderfill/internal/CellGrid.h"

#include <random>
#include <vector>

namespace meanderfill {

struct Walk {
    std::vector<int> cells;
    bool closed = false;
};

std::vector<Walk> BuildWalks(const CellGrid& grid, std::mt19937& random);

// Opens a walk into a path beginning at the cell nearest `from` (a closed walk at any of its
// cells, an open one at either end), turned so that it ends nearer `to`.
std::vector<int> OpenWalk(const Walk& walk, const CellGrid& grid, Pt from, Pt to);

// Moves the end of the path toward `to` by rotations: where the end cell neighbours a cell of
// the path, the path is closed over that step and opened next to it, which keeps every cell
// once and every step joined. `position` is scratch space of the grid's size, all -1.
void DrawEndToward(std::vector<int>& path, const CellGrid& grid, Pt to, std::vector<int>& position,
                   std::mt19937& random);

} // namespace meanderfill
