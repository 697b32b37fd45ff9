/*
 * Tests the table that keeps lengths between grid centres by their offset in columns and rows.
 * Such a table is right only if equal offsets give bit-equal lengths, and OnExactLattice tells
 * whether the centres of one axis allow that. Reset takes the centres of both axes and makes the
 * table active when they do; Symmetric then says that an offset and its transpose share a length.
 * The tests go through the lattice check, the property it stands for, and the table's size and
 * clearing across resets.
 */
#include "makerlibs/fillgeometry/internal/LatticeLengths.h"

#include "makerlibs/fillgeometry/FillRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using fillgeometry::LatticeLengths;
using fillgeometry::OnExactLattice;
using fillgeometry::Pt;

// Centres as the router lays them: origin + (i + 1/2) cell.
std::vector<double> LaidCentres(double origin, double cell, int n) {
    // Each centre is worked out from its index, not by adding up cells, so rounding doesn't build
    // up: origin 0 and cell 10 give 5, 15, 25.
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(origin + (i + 0.5) * cell);
    return v;
}

// Stricter than ==: 0.0 and -0.0 differ here.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LatticeLengths, TellsExactLatticesFromOthers) {
    struct Case {
        const char* name;
        std::vector<double> centres;
        bool lattice;
    };
    // 123.45 has no exact double, and doubles lie further apart beyond 128, so adding multiples of
    // 4 rounds differently along the row and the gaps stop being equal. Quarters near 9e6 still
    // fit exactly.
    const Case cases[] = {
        {"whole design units", LaidCentres(500, 10, 100), true},
        {"a spacing held in a float", LaidCentres(-1234, double(200.0f / 30.0f), 300), true},
        {"quarters far from the origin", LaidCentres(9e6, 0.25, 400), true},
        {"a single centre", {5.0}, true},
        {"a third of a unit", LaidCentres(0.1, 1.0 / 3, 50), false},
        {"an origin in hundredths", LaidCentres(123.45, 4.0, 200), false},
        {"uneven", {0.0, 1.0, 3.0}, false},
        {"descending", {3.0, 2.0, 1.0}, false},
        {"repeated", {1.0, 1.0}, false},
        {"not a number", {0.0, std::nan(""), 2.0}, false},
    };
    for (const Case& c : cases) {
        double step = -1.0;
        EXPECT_EQ(OnExactLattice(c.centres.data(), int(c.centres.size()), step), c.lattice) << c.name;
        if (c.lattice) {
            // One centre counts as a lattice with step 0, as it has no gap to measure. The -1.0
            // set before the call shows up if step is left unwritten.
            EXPECT_EQ(step, c.centres.size() > 1 ? c.centres[1] - c.centres[0] : 0.0) << c.name;
        }
    }
    // No centres at all are not a lattice, unlike a single one.
    double step = -1.0;
    EXPECT_FALSE(OnExactLattice(nullptr, 0, step));
}

// What the kept lengths rest on: on an exact lattice the measured length between two centres is
// the same to the last bit for every pair the same number of columns and rows apart (in any
// direction, and transposed when columns and rows step alike). Random origins and cells, each
// lattice that passes checked pair by pair.
TEST(LatticeLengths, CentresOfALatticeLieAlikeForEveryOffset) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int lattices = 0, transposed = 0;
    for (int k = 0; k < 60; ++k) {
        // Every third origin is whole, cells alternate between float fractions and whole numbers,
        // and two of every four grids have rows twice as far apart as columns, so both symmetric
        // and oblong grids come up.
        const double origin = k % 3 == 0 ? std::round(unit(rng) * 4000 - 2000) : unit(rng) * 4000 - 2000;
        const double cell = k % 2 == 0 ? double(float(1 + unit(rng) * 20)) : std::round(1 + unit(rng) * 20);
        const double cellY = k % 4 < 2 ? cell : cell * 2;
        // From 2 to 26 each way, so both steps are real gaps and never the 0 of a single centre.
        const int cols = 2 + int(unit(rng) * 25), rows = 2 + int(unit(rng) * 25);
        const std::vector<double> xs = LaidCentres(origin, cell, cols), ys = LaidCentres(origin * 0.5, cellY, rows);
        double sx = 0.0, sy = 0.0;
        if (!OnExactLattice(xs.data(), cols, sx) || !OnExactLattice(ys.data(), rows, sy))
            continue;
        ++lattices;
        LatticeLengths lengths;
        lengths.Reset(xs.data(), cols, ys.data(), rows);
        ASSERT_TRUE(lengths.Active());
        EXPECT_EQ(lengths.Symmetric(), sx == sy);
        transposed += lengths.Symmetric();
        // The first length measured for each offset, then every other pair held to it.
        std::vector<double> first(size_t(cols) * size_t(rows), -1.0);
        const int side = std::max(cols, rows);
        std::vector<double> firstTransposed(size_t(side) * size_t(side), -1.0);
        for (int gy = 0; gy < rows; ++gy)
            for (int gx = 0; gx < cols; ++gx)
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < cols; ++x) {
                        const double d = fillgeometry::Distance({xs[size_t(x)], ys[size_t(y)]},
                                                                {xs[size_t(gx)], ys[size_t(gy)]});
                        const int dx = std::abs(x - gx), dy = std::abs(y - gy);
                        // Row dx, column dy: with 5 rows, offset (2, 3) goes to 2 * 5 + 3 = 13.
                        // The mark for an empty entry is -1, since 0 is the true length of offset
                        // (0, 0).
                        double& kept = first[size_t(dx) * size_t(rows) + size_t(dy)];
                        if (kept < 0)
                            kept = d;
                        ASSERT_TRUE(SameBits(kept, d)) << origin << " " << cell << " " << dx << " " << dy;
                        if (lengths.Symmetric()) {
                            // Larger offset first, so (1, 3) and (3, 1) share one entry and are
                            // held to the same bits.
                            double& either = firstTransposed[size_t(std::max(dx, dy)) * size_t(side) +
                                                             size_t(std::min(dx, dy))];
                            if (either < 0)
                                either = d;
                            ASSERT_TRUE(SameBits(either, d)) << origin << " " << cell << " " << dx << " " << dy;
                        }
                    }
    }
    // The whole origins, k = 0, 3 and so on to 57, make only 20 grids, so some random origins have
    // to pass as well.
    EXPECT_GT(lattices, 20);
    EXPECT_GT(transposed, 5);
}

// The table has an entry, zeroed, for every offset the grid has (and its transpose when
// symmetric), and a reset over centres that are no lattice leaves nothing of the last one.
TEST(LatticeLengths, HasRoomForEveryOffsetAndForgetsTheLastGrid) {
    struct Grid {
        const char* name;
        double cellX, cellY;
        int cols, rows;
    };
    const Grid grids[] = {
        {"square cells, wide", 10, 10, 37, 5},
        {"square cells, tall", 10, 10, 4, 41},
        {"oblong cells", 10, 20, 12, 9},
        {"one column", 10, 10, 1, 17},
        {"one row", 10, 10, 23, 1},
        {"one cell", 10, 10, 1, 1},
    };
    for (const Grid& g : grids) {
        const std::vector<double> xs = LaidCentres(0, g.cellX, g.cols), ys = LaidCentres(100, g.cellY, g.rows);
        LatticeLengths lengths;
        lengths.Reset(xs.data(), g.cols, ys.data(), g.rows);
        ASSERT_TRUE(lengths.Active()) << g.name;
        // A single row or column has no step to compare, so it is not symmetric even when both
        // cell sizes are 10.
        EXPECT_EQ(lengths.Symmetric(), g.cols > 1 && g.rows > 1 && g.cellX == g.cellY) << g.name;
        for (int dx = 0; dx < g.cols; ++dx)
            for (int dy = 0; dy < g.rows; ++dy)
                EXPECT_EQ(lengths.Table()[size_t(dx) * lengths.Stride() + size_t(dy)], 0.0) << g.name;
        for (int dx = 0; dx < g.cols; ++dx)
            for (int dy = 0; dy < g.rows; ++dy) {
                // Fills the table so that leftovers would show after the next resets. In the 37 by
                // 5 grid the transpose of (36, 4) goes to 4 * Stride() + 36, so a table sized for
                // the plain offsets alone would be too small.
                lengths.Table()[size_t(dx) * lengths.Stride() + size_t(dy)] = 1.0;
                if (lengths.Symmetric())
                    lengths.Table()[size_t(dy) * lengths.Stride() + size_t(dx)] = 1.0;
            }
        const std::vector<double> uneven{0.0, 1.0, 3.0};
        lengths.Reset(uneven.data(), 3, ys.data(), g.rows);
        EXPECT_FALSE(lengths.Active()) << g.name;
        // The table pointer is null while inactive, so Active() has to be asked before reading an
        // entry.
        EXPECT_EQ(lengths.Table(), nullptr) << g.name;
        // The same grid as at first, so the entries lie where the ones were written and any that
        // survived would be read back.
        lengths.Reset(xs.data(), g.cols, ys.data(), g.rows);
        ASSERT_TRUE(lengths.Active()) << g.name;
        for (int dx = 0; dx < g.cols; ++dx)
            for (int dy = 0; dy < g.rows; ++dy)
                EXPECT_EQ(lengths.Table()[size_t(dx) * lengths.Stride() + size_t(dy)], 0.0) << g.name;
    }
}

} // namespace
