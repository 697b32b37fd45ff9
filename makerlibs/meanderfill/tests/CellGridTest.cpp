// The grid and walk steps of the stippling, against the region queries they stand for.
#include "makerlibs/meanderfill/internal/CellGrid.h"
#include "makerlibs/meanderfill/internal/Smoothing.h"
#include "makerlibs/meanderfill/internal/Walks.h"

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/meanderfill/tests/TestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace meandertest;
using fillgeometry::RegionIndex;
using meanderfill::CellGrid;

constexpr Pt kShifts[] = {{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}};

struct Shape {
    const char* name;
    RegionIndex region;
    double spacing;
};

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    shapes.push_back({"doughnut", Region(Square(0, 0, 300), {Square(100, 100, 100)}), 20});
    // Edges on the grid lines and cell centres on the outline.
    shapes.push_back({"aligned doughnut", Region(Square(0, 0, 300), {Square(100, 100, 100)}), 10});
    shapes.push_back({"comb with holes", Region(Comb(9, 40, 25, 200, 60), {Square(100, -150, 20), Circle(300, 20, 15, 9, 0.2)}), 13});
    shapes.push_back({"circle with holes", Region(Circle(250.37, 240.11, 231.3, 97, 0.1), {Circle(180.2, 200.9, 40.7, 31, 0), Circle(330.5, 300.1, 50.3, 17, 0.3)}), 15});
    Ring star;
    for (int i = 0; i < 14; ++i) {
        const double r = i % 2 ? 60 : 170, a = 2 * M_PI * i / 14 + 0.05;
        star.push_back({200 + r * std::cos(a), 200 + r * std::sin(a)});
    }
    shapes.push_back({"star", Region(star), 6});
    return shapes;
}

// Each shift's grid is the one the region's own queries give: a usable cell has its centre
// inside and clear of the outline by the margin, and a join is a segment inside.
TEST(CellGrid, CellsAndJoinsAreWhatTheRegionQueriesGive) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const double margin = 0.35 * shape.spacing;
        std::vector<long> fits;
        for (const Pt& shift : kShifts) {
            SCOPED_TRACE(shift.x + 2 * shift.y);
            const std::optional<CellGrid> grid = CellGrid::Fitted(shape.region, shape.spacing, margin, {&shift, 1});
            ASSERT_TRUE(grid);
            fits.push_back(grid->Fit());
            long usable = 0, mismatches = 0;
            for (int cell = 0; cell < grid->CellCount(); ++cell) {
                const Pt c = grid->Centre(cell);
                const bool expected = shape.region.Contains(c) && !shape.region.NearOutline(c, margin);
                mismatches += grid->Usable(cell) != expected;
                usable += expected;
                for (int d = 0; d < 4; ++d) {
                    const int other = grid->Neighbour(cell, d);
                    const bool joined = other >= 0 && expected && shape.region.Contains(grid->Centre(other)) &&
                                        !shape.region.NearOutline(grid->Centre(other), margin) &&
                                        shape.region.SegmentInside(c, grid->Centre(other));
                    mismatches += grid->Joined(cell, d) != joined;
                }
            }
            EXPECT_EQ(mismatches, 0);
            EXPECT_GT(usable, 0);
        }
        // Laid together, the first of the best fitting shifts is kept.
        const std::optional<CellGrid> fitted = CellGrid::Fitted(shape.region, shape.spacing, margin, kShifts);
        ASSERT_TRUE(fitted);
        const size_t best = size_t(std::max_element(fits.begin(), fits.end()) - fits.begin());
        const Pt expectedCentre = CellGrid::Fitted(shape.region, shape.spacing, margin, {&kShifts[best], 1})->Centre(0);
        EXPECT_EQ(fitted->Centre(0).x, expectedCentre.x);
        EXPECT_EQ(fitted->Centre(0).y, expectedCentre.y);
    }
}

// The shifts laid together give the grid of the first best fitting shift laid alone, cell for
// cell, also where shifts fit equally or the bound from the crossings alone overrates a shift
// (strips and small squares a few spacings across, whose margins cost whole rows or columns).
TEST(CellGrid, TheShiftsLaidTogetherGiveTheFirstBestShiftLaidAlone) {
    std::vector<Shape> shapes = Shapes();
    for (const double size : {20.0, 25.0, 30.0, 35.0, 41.0, 47.5})
        shapes.push_back({"small square", Region(Square(3, 7, size)), 10});
    for (const double width : {9.0, 11.0, 13.0, 16.0})
        shapes.push_back({"strip", Region({{0, 0}, {200, 0}, {200, width}, {0, width}}), 10});
    shapes.push_back({"thin diagonal", Region({{0, 0}, {20, 0}, {220, 200}, {200, 200}}), 10});
    shapes.push_back({"round", Region(Circle(0, 0, 31, 40, 0)), 10});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const double margin = 0.35 * shape.spacing;
        std::vector<long> fits;
        for (const Pt& shift : kShifts)
            fits.push_back(CellGrid::Fitted(shape.region, shape.spacing, margin, {&shift, 1})->Fit());
        const size_t best = size_t(std::max_element(fits.begin(), fits.end()) - fits.begin());
        const std::optional<CellGrid> alone = CellGrid::Fitted(shape.region, shape.spacing, margin, {&kShifts[best], 1});
        const std::optional<CellGrid> together = CellGrid::Fitted(shape.region, shape.spacing, margin, kShifts);
        ASSERT_TRUE(together);
        EXPECT_EQ(together->Fit(), fits[best]);
        EXPECT_EQ(together->Centre(0).x, alone->Centre(0).x);
        EXPECT_EQ(together->Centre(0).y, alone->Centre(0).y);
        ASSERT_EQ(together->CellCount(), alone->CellCount());
        long differing = 0;
        for (int cell = 0; cell < alone->CellCount(); ++cell) {
            differing += together->Usable(cell) != alone->Usable(cell);
            for (int d = 0; d < 4; ++d)
                differing += together->Joined(cell, d) != alone->Joined(cell, d);
        }
        EXPECT_EQ(differing, 0);
    }
}

// The usable cells not taken, read eight at a time, are those a look at each cell finds, with
// marks of any nonzero value and grids whose cells are no multiple of eight.
TEST(CellGrid, UsableNotTakenIsWhatEachCellSays) {
    std::vector<Shape> shapes = Shapes();
    shapes.push_back({"odd strip", Region({{0.3, 0}, {7777.7, 0}, {7777.7, 33.3}, {0.3, 33.3}}), 3});
    std::mt19937 random(7);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::optional<CellGrid> grid = CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, kShifts);
        ASSERT_TRUE(grid);
        for (const int share : {0, 1, 2, 4}) {
            std::vector<char> taken(size_t(grid->CellCount()), 0);
            for (char& mark : taken)
                if (share > 0 && int(random() % 4) < share)
                    mark = char(1 + random() % 255);
            std::vector<int> expected, found{-1};
            for (int cell = 0; cell < grid->CellCount(); ++cell)
                if (grid->Usable(cell) && !taken[size_t(cell)])
                    expected.push_back(cell);
            grid->UsableNotTaken(taken, found);
            EXPECT_EQ(found, expected);
        }
    }
}

// The work of laying the grids grows with the cells, not with the cells times the teeth: each
// cell is classified once, each horizontal line is searched once for the shifts that share it,
// the sweeps step over each crossing about once, and no test goes edge by edge.
// A cell's row and column (found without a division), its centre and its neighbours, on grids
// of many widths up to a wide one of 600,000 cells.
TEST(CellGrid, RowsColumnsAndNeighboursAreThoseOfTheCellIndex) {
    std::vector<Shape> shapes = Shapes();
    shapes.push_back({"wide strip", Region({{0, 0}, {30000, 0}, {30000, 2000}, {0, 2000}}), 10});
    shapes.push_back({"odd strip", Region({{0.3, 0}, {7777.7, 0}, {7777.7, 33.3}, {0.3, 33.3}}), 3});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const std::optional<CellGrid> grid =
            CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, kShifts);
        ASSERT_TRUE(grid);
        const int cols = grid->Cols(), rows = grid->Rows();
        const Pt origin = grid->Centre(0);
        long wrong = 0;
        for (int cell = 0; cell < grid->CellCount(); ++cell) {
            const int col = cell % cols, row = cell / cols;
            wrong += grid->Row(cell) != row || grid->Col(cell) != col;
            const Pt centre = grid->Centre(cell);
            wrong += std::fabs(centre.x - (origin.x + col * shape.spacing)) > 1e-6 * (1 + std::fabs(centre.x)) ||
                     std::fabs(centre.y - (origin.y + row * shape.spacing)) > 1e-6 * (1 + std::fabs(centre.y));
            wrong += grid->Neighbour(cell, meanderfill::kRight) != (col + 1 < cols ? cell + 1 : -1);
            wrong += grid->Neighbour(cell, meanderfill::kLeft) != (col > 0 ? cell - 1 : -1);
            wrong += grid->Neighbour(cell, meanderfill::kDown) != (row + 1 < rows ? cell + cols : -1);
            wrong += grid->Neighbour(cell, meanderfill::kUp) != (row > 0 ? cell - cols : -1);
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The coarse cells read in one pass are those CoarseUsable and CoarseJoined give one by one,
// with no direction open off the grid or toward a coarse cell that is not usable, and every
// opening mutual (the spanning trees count on it when they close the ways to a cell seen).
TEST(CellGrid, CoarseCellsAreWhatTheCoarseQueriesGive) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        for (const Pt& shift : kShifts) {
            const std::optional<CellGrid> grid = CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, {&shift, 1});
            ASSERT_TRUE(grid);
            std::vector<char> usable;
            std::vector<std::uint8_t> open;
            grid->CoarseCells(usable, open);
            const int cols = grid->CoarseCols(), rows = grid->CoarseRows();
            ASSERT_EQ(usable.size(), size_t(cols) * size_t(rows));
            ASSERT_EQ(open.size(), usable.size());
            long wrong = 0, joins = 0;
            constexpr int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const size_t at = size_t(r) * size_t(cols) + size_t(c);
                    const bool expected = grid->CoarseUsable(c, r);
                    wrong += (usable[at] != 0) != expected;
                    for (int d = 0; d < 4; ++d) {
                        const int nc = c + dx[d], nr = r + dy[d];
                        const bool on = nc >= 0 && nr >= 0 && nc < cols && nr < rows;
                        const bool joined = expected && on && grid->CoarseUsable(nc, nr) && grid->CoarseJoined(c, r, d);
                        wrong += bool((open[at] >> d) & 1) != joined;
                        joins += joined;
                        if (on)
                            wrong += bool((open[at] >> d) & 1) !=
                                     bool((open[size_t(nr) * size_t(cols) + size_t(nc)] >> ((d + 2) & 3)) & 1);
                    }
                    wrong += (open[at] >> 4) != 0;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(joins, 0);
        }
    }
}

TEST(CellGrid, LayingACombCostsItsCellsNotCellsTimesTeeth) {
    for (int teeth : {50, 100, 200, 400}) {
        SCOPED_TRACE(teeth);
        const RegionIndex region = Region(Comb(teeth, 150, 50, 600, 200));
        meanderfill::GridWork work;
        const std::optional<CellGrid> grid = CellGrid::Fitted(region, 50, 0.35 * 50, kShifts, nullptr, &work);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->Rows(), 20);
        EXPECT_EQ(work.cells, 4L * grid->CellCount());
        EXPECT_LE(work.scanLines, 4L * grid->Rows());
        EXPECT_LE(work.crossingSteps, 2 * work.cells);
        EXPECT_EQ(work.edgeByEdgeTests, 0);
    }
}

// Only the centres and steps near the outline go to the region's exact tests: a few for each cell
// along the outline, however many cells lie inside.
TEST(CellGrid, OnlyTheCellsAlongTheOutlineAreTestedExactly) {
    const RegionIndex region = Region(Square(0, 0, 1000), {Square(300, 300, 400)});
    for (const double spacing : {50.0, 10.0, 4.0}) {
        SCOPED_TRACE(spacing);
        meanderfill::GridWork work;
        ASSERT_TRUE(CellGrid::Fitted(region, spacing, 0.35 * spacing, kShifts, nullptr, &work));
        const double along = (4 * 1000 + 4 * 400) / spacing;
        EXPECT_LE(double(work.exactTests), 4 * along);
    }
}

TEST(CellGrid, ARaisedFlagStopsTheLaying) {
    const RegionIndex region = Region(Square(0, 0, 300));
    std::atomic<bool> raised{true};
    meanderfill::GridWork work;
    EXPECT_FALSE(CellGrid::Fitted(region, 10, 3.5, kShifts, &raised, &work));
    EXPECT_EQ(work.cells, 0);
    std::atomic<bool> down{false};
    EXPECT_TRUE(CellGrid::Fitted(region, 10, 3.5, kShifts, &down));
}

// The nearest walk by rings is the one a scan of every cell finds: the least distance, then the
// lowest walk index; ties come from points midway between cells of different walks.
TEST(Walks, NearestWalkIsTheOneAFullScanFinds) {
    const RegionIndex region = Region(Square(0, 0, 400));
    const Pt shift{};
    const std::optional<CellGrid> grid = CellGrid::Fitted(region, 20, 7, {&shift, 1});
    ASSERT_TRUE(grid);
    std::mt19937 random(7);
    const auto scan = [&](const std::vector<int>& owner, Pt p) {
        int best = -1;
        double bestDistance = std::numeric_limits<double>::max();
        for (int cell = 0; cell < grid->CellCount(); ++cell) {
            const int walk = owner[size_t(cell)];
            if (walk < 0)
                continue;
            const double d = fillgeometry::Distance(grid->Centre(cell), p);
            if (d < bestDistance || (d == bestDistance && walk < best)) {
                bestDistance = d;
                best = walk;
            }
        }
        return best;
    };
    for (double share : {0.0, 0.01, 0.5, 0.97}) {
        SCOPED_TRACE(share);
        // Walks of few cells each, a share of the cells taken by none.
        std::vector<int> owner(size_t(grid->CellCount()), -1);
        for (int cell = 0; cell < grid->CellCount(); ++cell)
            if (std::uniform_real_distribution<double>(0, 1)(random) >= share)
                owner[size_t(cell)] = int(random() % 40);
        std::vector<Pt> points = {{-500, -500}, {1000, 200}, {200, 1e6}, {200, 200}};
        for (int i = 0; i < 200; ++i) {
            const int a = int(random() % unsigned(grid->CellCount()));
            const int b = grid->Neighbour(a, int(random() % 4));
            points.push_back(grid->Centre(a));
            if (b >= 0)
                points.push_back(fillgeometry::Lerp(grid->Centre(a), grid->Centre(b), 0.5));
            points.push_back({std::uniform_real_distribution<double>(-100, 500)(random),
                              std::uniform_real_distribution<double>(-100, 500)(random)});
        }
        for (const Pt& p : points)
            EXPECT_EQ(meanderfill::NearestWalk(*grid, owner, p), scan(owner, p)) << p.x << "," << p.y;
    }
    EXPECT_EQ(meanderfill::NearestWalk(*grid, std::vector<int>(size_t(grid->CellCount()), -1), {0, 0}), -1);
}

// Every walk steps between joined neighbours and takes no cell twice, a closed one closes back
// to its first cell, and the closed walks take all four fine cells of every usable coarse cell.
TEST(Walks, WalksAreCyclesAndChainsOfJoinedCells) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::optional<CellGrid> grid =
            CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, kShifts);
        ASSERT_TRUE(grid);
        std::mt19937 random(11);
        const std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(*grid, random);
        std::vector<int> walkOf(size_t(grid->CellCount()), -1);
        long wrong = 0, closed = 0;
        for (size_t w = 0; w < walks.size(); ++w) {
            const std::vector<int>& cells = walks[w].cells;
            for (size_t i = 0; i < cells.size(); ++i) {
                wrong += walkOf[size_t(cells[i])] != -1;
                walkOf[size_t(cells[i])] = int(w);
                if (i + 1 < cells.size())
                    wrong += !grid->Adjacent(cells[i], cells[i + 1]);
            }
            if (walks[w].closed) {
                ++closed;
                wrong += cells.size() < 4 || !grid->Adjacent(cells.back(), cells.front());
            }
        }
        for (int r = 0; r < grid->CoarseRows(); ++r)
            for (int c = 0; c < grid->CoarseCols(); ++c)
                if (grid->CoarseUsable(c, r))
                    for (const int cell : grid->Corners(c, r))
                        wrong += walkOf[size_t(cell)] < 0 || !walks[size_t(walkOf[size_t(cell)])].closed;
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(closed, 0);
    }
}

// A walk opened with the scratch space (its start found by rings about the point) is the walk
// opened by measuring every cell, from points inside, beside and far off the region, on ties
// between cells as near as each other; the scratch space is left clean.
TEST(Walks, OpeningByRingsIsOpeningByMeasuringEveryCell) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::optional<CellGrid> grid =
            CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, kShifts);
        ASSERT_TRUE(grid);
        std::mt19937 random(5);
        const std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(*grid, random);
        meanderfill::RotationScratch scratch(*grid);
        const fillgeometry::Box& box = shape.region.Bounds();
        const Pt middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        std::vector<Pt> points = {middle, {box.left, box.top}, {box.right + 1, middle.y}, {-1e6, 3e6}};
        // Centres, and points halfway between two centres or among four.
        for (const int cell : {walks.front().cells.front(), walks.front().cells.back()}) {
            const Pt c = grid->Centre(cell);
            const double half = shape.spacing / 2;
            points.insert(points.end(), {c, {c.x + half, c.y}, {c.x + half, c.y + half}});
        }
        for (const meanderfill::Walk& walk : walks)
            for (const Pt& from : points) {
                const std::vector<int> measured = meanderfill::OpenWalk(walk, *grid, from, middle);
                EXPECT_EQ(meanderfill::OpenWalk(walk, *grid, from, middle, &scratch), measured)
                    << from.x << "," << from.y;
            }
        EXPECT_TRUE(std::all_of(scratch.position.begin(), scratch.position.end(), [](int v) { return v == -1; }));
    }
}

// Drawing a path's end toward a point keeps every cell once and every step joined; a raised flag
// leaves the path as it was.
TEST(Walks, DrawingTheEndKeepsThePathAndHonoursTheFlag) {
    const RegionIndex region = Region(Square(0, 0, 400), {Square(150, 150, 100)});
    const Pt shift{};
    const std::optional<CellGrid> grid = CellGrid::Fitted(region, 20, 7, {&shift, 1});
    ASSERT_TRUE(grid);
    std::mt19937 random(1);
    const std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(*grid, random);
    ASSERT_FALSE(walks.empty());
    const Pt to{400, 400};
    const std::vector<int> opened = meanderfill::OpenWalk(walks.front(), *grid, {0, 0}, to);
    const auto endDistance = [&](const std::vector<int>& path) { return fillgeometry::Distance(grid->Centre(path.back()), to); };
    meanderfill::RotationScratch scratch(*grid);

    std::atomic<bool> raised{true};
    std::vector<int> path = opened;
    meanderfill::DrawEndToward(path, *grid, to, scratch, random, &raised);
    EXPECT_EQ(path, opened);

    for (int round = 0; round < 2; ++round) {
        path = opened;
        meanderfill::DrawEndToward(path, *grid, to, scratch, random);
        EXPECT_LT(endDistance(path), endDistance(opened));
        std::vector<int> sorted = path, expected = opened;
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
        for (size_t i = 0; i + 1 < path.size(); ++i)
            EXPECT_TRUE(grid->Adjacent(path[i], path[i + 1])) << i;
        // The scratch space is left clean for the next path.
        EXPECT_TRUE(std::all_of(scratch.position.begin(), scratch.position.end(), [](int v) { return v == -1; }));
        EXPECT_TRUE(std::all_of(scratch.visits.begin(), scratch.visits.end(), [](int v) { return v == 0; }));
    }
}

// The crossing test against the plain one it stands for, segment by segment: paths of many
// lengths (blocks of points and their ends), on a grid so that points fall on the line too.
TEST(CrossesPath, FindsWhatASegmentBySegmentTestFinds) {
    using fillgeometry::Pt;
    const auto cross = [](Pt u, Pt v) { return u.x * v.y - u.y * v.x; };
    const auto proper = [&](Pt a, Pt b, Pt c, Pt d) {
        const double d1 = cross(d - c, a - c), d2 = cross(d - c, b - c), d3 = cross(b - a, c - a), d4 = cross(b - a, d - a);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 40);
    int crossings = 0;
    for (const int length : {0, 1, 2, 3, 63, 64, 65, 66, 127, 128, 129, 300}) {
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<Pt> path;
            for (int i = 0; i < length; ++i)
                path.push_back({double(coordinate(random)), double(coordinate(random))});
            const Pt a{double(coordinate(random)), double(coordinate(random))};
            const Pt b{double(coordinate(random)), double(coordinate(random))};
            bool expected = false;
            for (size_t i = 0; i + 1 < path.size() && !expected; ++i)
                expected = proper(a, b, path[i], path[i + 1]);
            crossings += expected;
            ASSERT_EQ(meanderfill::CrossesPath(path, a, b), expected) << "length " << length << " trial " << trial;
        }
    }
    EXPECT_GT(crossings, 100);
}

} // namespace

// A rotation reverses up to the whole path, but the turned path is held in blocks: over a long
// path each costs about the root of its length, not the length.
TEST(Walks, TurningALongPathCostsFarLessThanItsLength) {
    const RegionIndex region = Region(Square(0, 0, 2000));
    const Pt shift{};
    const std::optional<CellGrid> grid = CellGrid::Fitted(region, 20, 7, {&shift, 1});
    ASSERT_TRUE(grid);
    std::mt19937 random(3);
    const std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(*grid, random);
    ASSERT_EQ(walks.size(), 1u);
    meanderfill::RotationScratch scratch(*grid);
    // Drawn toward the far corner, where the end stays stuck until the limits stop it.
    std::vector<int> path = meanderfill::OpenWalk(walks.front(), *grid, {0, 0}, {0, 0});
    const long cells = long(path.size());
    const int rotations = meanderfill::DrawEndToward(path, *grid, {2000, 2000}, scratch, random);
    ASSERT_GT(cells, 9000);
    ASSERT_GT(rotations, 1000);
    // A reversal of the part after the cell moved would cost about cells / 2 each.
    EXPECT_LT(scratch.work, 4 * long(std::sqrt(double(cells))) * rotations + 4 * cells);
}

// The end stops once it can come no nearer: at the path's nearest cell, or after a long stretch
// without gain. What it optimises, the distance from the end cell's centre to the target, comes
// out as it would had it gone on to the full rotation limits: the very same path, in fewer
// rotations.
TEST(Walks, DrawingTheEndStopsWhereGoingOnGainsNothing) {
    meanderfill::EndDrawLimits unlimited;
    unlimited.patiencePerCell = -1;
    long rotations = 0, unlimitedRotations = 0;
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::optional<CellGrid> grid =
            CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, kShifts);
        ASSERT_TRUE(grid);
        std::mt19937 random(7);
        const std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(*grid, random);
        meanderfill::RotationScratch scratch(*grid);
        const fillgeometry::Box& box = shape.region.Bounds();
        for (const Pt to : {Pt{box.right, box.bottom}, Pt{box.left, (box.top + box.bottom) / 2}}) {
            for (const meanderfill::Walk& walk : walks) {
                const std::vector<int> opened = meanderfill::OpenWalk(walk, *grid, {box.left, box.top}, to);
                std::mt19937 r1 = random, r2 = random;
                std::vector<int> stopped = opened, full = opened;
                const int made = meanderfill::DrawEndToward(stopped, *grid, to, scratch, r1);
                const int fullMade = meanderfill::DrawEndToward(full, *grid, to, scratch, r2, nullptr, unlimited);
                EXPECT_EQ(stopped, full);
                EXPECT_LE(made, fullMade);
                rotations += made;
                unlimitedRotations += fullMade;
            }
        }
    }
    EXPECT_LT(rotations * 5, unlimitedRotations);

    // A path whose end already lies at its nearest cell is not turned at all.
    const Shape shape = Shapes().front();
    const std::optional<CellGrid> grid = CellGrid::Fitted(shape.region, shape.spacing, 0.35 * shape.spacing, kShifts);
    ASSERT_TRUE(grid);
    std::mt19937 random(7);
    const std::vector<meanderfill::Walk> walks = meanderfill::BuildWalks(*grid, random);
    meanderfill::RotationScratch scratch(*grid);
    std::vector<int> path = meanderfill::OpenWalk(walks.front(), *grid, {0, 0}, {0, 0});
    const std::vector<int> before = path;
    EXPECT_EQ(meanderfill::DrawEndToward(path, *grid, grid->Centre(path.back()), scratch, random), 0);
    EXPECT_EQ(path, before);
}
