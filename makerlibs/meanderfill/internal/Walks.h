// The walks of a stippling over the cell grid: for each part of the grid that coarse cells
// cover, the closed walk round a random spanning tree of its coarse cells (widened by side steps
// into usable fine cells beside it); for fine cells that no such walk reaches, open walks of
// their own. A walk visits each fine cell once and steps only between joined neighbours, so its
// path never crosses itself. Used only inside the library.
#pragma once

#include "makerlibs/meanderfill/internal/CellGrid.h"

#include <atomic>
#include <memory>
#include <random>
#include <vector>

namespace meanderfill {

struct Walk {
    std::vector<int> cells;
    bool closed = false;
};

std::vector<Walk> BuildWalks(const CellGrid& grid, std::mt19937& random);

// Opens a walk into a path beginning at the cell nearest `from` (a closed walk at any of its
// cells, an open one at either end), turned so that it ends nearer `to`. The walk's cells become
// the path (a walk handed over by std::move is not copied). With `scratch` (see below; it is left
// as it was) a closed walk's start near `from` is found without measuring all its cells.
struct RotationScratch;
std::vector<int> OpenWalk(Walk walk, const CellGrid& grid, Pt from, Pt to, RotationScratch* scratch = nullptr);

// Scratch space of the grid's size for DrawEndToward, kept between its calls so that a path
// costs its own length, not the grid's.
struct RotationScratch {
    explicit RotationScratch(const CellGrid& grid)
        : position(size_t(grid.CellCount()), -1), visits(size_t(grid.CellCount()), 0),
          distance(new double[size_t(grid.CellCount())]) {}
    std::vector<int> position; // all -1 between calls
    std::vector<int> visits;   // all 0 between calls
    // The path's cells' distances to the target as measured (-1 before), during a call; set for
    // the path's cells at its start, so never filled whole.
    std::unique_ptr<double[]> distance;
    // The path while it is turned, in blocks (see Walks.cpp): their storage is kept between calls.
    struct Block {
        int begin = 0, size = 0; // a run of `store`
        int order = 0;           // its place in `sequence`
        bool reversed = false;   // read from its last slot back
    };
    std::vector<int> store, blockAt, sequence, kept;
    std::vector<Block> blocks;
    // Cells and blocks handled in all calls (laid, marked, turned), for the tests that bound it.
    long work = 0;
};

// How long DrawEndToward goes on. It stops once the end lies at the path's cell nearest `to`
// (no rotation can bring it nearer), after `patience` rotations in a row that brought it no
// nearer, or after `rotations` rotations or `work` cells moved in all. The default patience lies
// well beyond the longest stretch without gain after which the end still came nearer, over many
// regions; a patience of -1 gives none, so that only the other limits stop the end.
struct EndDrawLimits {
    int rotations = 20000;
    long work = 50'000'000;
    // Rotations without gain: this many for each cell of the path, and a few more.
    int patiencePerCell = 4;
    int patienceBase = 256;
    int Patience(int cells) const;
};

// Moves the end of the path toward `to` by rotations: where the end cell neighbours a cell of
// the path, the path is closed over that step and opened next to it, which keeps every cell
// once and every step joined. The path is left as it was when its end came nearest `to` (the
// distance between the end cell's centre and `to` is what the rotations make small). Stops
// early, leaving the path in some valid order, once `cancel` is raised. Returns the rotations
// made (the ones undone included).
int DrawEndToward(std::vector<int>& path, const CellGrid& grid, Pt to, RotationScratch& scratch,
                   std::mt19937& random, const std::atomic<bool>* cancel = nullptr,
                   const EndDrawLimits& limits = {});

// The walk to sew next from p: the one with the cell centre nearest p, the lowest index among
// equals, as a scan of every cell of every walk would find it. `owner` gives each cell's walk, or
// -1 for cells of no walk and of walks not to be picked. The grid is searched ring by ring about
// p until no nearer cell can remain, so a walk near p is found without looking at the far ones.
// -1 when `owner` gives no walk at all.
int NearestWalk(const CellGrid& grid, const std::vector<int>& owner, Pt p);

} // namespace meanderfill
