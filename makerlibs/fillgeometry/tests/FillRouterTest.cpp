/*
 * Checks the ways a router finds between two points of a region with holes. In each test, rings go
 * through CleanRegion, the cleaned rings make a RegionIndex, and a Router is laid over that index
 * with a cell size; Route then returns a list of points with both ends in it, where two points
 * mean a straight way and more mean a detour. The first tests look at the geometry of the result.
 * The later ones compare ways exactly: with a fresh router, with a router that measures its
 * estimates, and with recorded hashes. Where detours are counted, the count keeps a comparison
 * from passing on straight ways alone.
 */
#include "makerlibs/fillgeometry/FillRouter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using fillgeometry::Pt;
using fillgeometry::Ring;

// Four corners, with the first one not repeated at the end: the rings here close implicitly. The
// third argument is a side length, not a right edge, so SquareRing(20, 20, 60) spans 20 to 80.
Ring SquareRing(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

TEST(FillRouter, GoesRoundTheHoleInsideTheRegion) {
    std::vector<Ring> rings;
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 100), {SquareRing(20, 20, 60)}, rings));
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router router(region, 2.0);
    // The ends lie on either side of the hole at mid-height, so the straight segment between them
    // crosses it.
    const Pt a{10, 50}, b{90, 50};
    const std::vector<Pt> way = router.Route(a, b);
    // This has to stop the test on failure, since front() and back() below are undefined on an
    // empty way.
    ASSERT_GE(way.size(), 3u);
    EXPECT_EQ(way.front().x, a.x);
    EXPECT_EQ(way.back().x, b.x);
    double length = 0;
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        EXPECT_TRUE(region.SegmentInside(way[i], way[i + 1])) << i;
        length += fillgeometry::Distance(way[i], way[i + 1]);
    }
    // Pulled tight: not much longer than the way round two corners of the hole.
    EXPECT_LT(length, 2 * std::hypot(30.0, 10.0) + 60 + 15);
}

TEST(FillRouter, StraightWhenTheSegmentStaysInsideOrNoWayExists) {
    std::vector<Ring> rings;
    // The bar runs from -1 to 101, past both edges of the region, so taking it out leaves two
    // separate pieces, 0 to 40 and 60 to 100 across.
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 100), {{{40, -1}, {60, -1}, {60, 101}, {40, 101}}}, rings));
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router router(region, 2.0);
    EXPECT_EQ(router.Route({5, 5}, {30, 90}).size(), 2u);
    // With no way to find, the result is still the two ends and not an empty list. A caller can't
    // take two points as proof that the segment stays inside.
    EXPECT_EQ(router.Route({10, 50}, {90, 50}).size(), 2u); // the two halves are not connected
}

// One router serves a whole generation: each of its routes is the one a router of its own finds,
// however many searches came before it.
TEST(FillRouter, RoutesOfOneRouterAreThoseOfFreshOnes) {
    std::vector<Ring> rings;
    // The third hole reaches down to 350, past the region's edge at 300, so it cuts a notch into
    // that edge: a way from (20, 280) to (290, 290) has to pass over its top at 170.
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 300),
                                          {SquareRing(40, 40, 80), SquareRing(160, 40, 100), SquareRing(60, 170, 180)},
                                          rings));
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router shared(region, 3.0);
    const Pt points[] = {{10, 10}, {290, 290}, {150, 100}, {20, 280}, {280, 20}, {140, 150}, {50, 150}, {250, 150}};
    int detours = 0;
    for (const Pt& a : points)
        for (const Pt& b : points) {
            // Built anew for each pair, so nothing a search leaves behind can reach the expected
            // way.
            const fillgeometry::Router fresh(region, 3.0);
            const std::vector<Pt> way = shared.Route(a, b), expected = fresh.Route(a, b);
            ASSERT_EQ(way.size(), expected.size());
            for (size_t i = 0; i < way.size(); ++i)
                EXPECT_TRUE(way[i].x == expected[i].x && way[i].y == expected[i].y);
            for (size_t i = 0; i + 1 < way.size(); ++i)
                EXPECT_TRUE(region.SegmentInside(way[i], way[i + 1]));
            detours += way.size() > 2;
        }
    EXPECT_GT(detours, 10);
}

// The estimates kept by offset on a lattice are those the search measures: one router of each kind
// over a region (so the kept lengths carry from route to route), random ends, on grids that are
// exact lattices (whole design units, a spacing held in a float) and on ones that are not, give
// every way to the last bit.
TEST(FillRouter, KeptEstimatesGiveTheMeasuredWays) {
    struct Grid {
        // Also picks the shape: a name that starts with "oblong" swaps the outer ring below, so
        // renaming that case changes what is tested.
        const char* name;
        double shift; // of the whole region
        double cell;
    };
    // A float has 24 significant bits, so its small multiples fit a double exactly, while 10.0 / 3
    // fills all 53 bits and its multiples get rounded.
    const Grid grids[] = {
        {"whole units", 0.0, 10.0},
        {"a float spacing", 0.0, double(200.0f / 30.0f)},
        {"oblong region, whole units", 0.0, 4.0},
        {"hundredths", 0.37, 7.0},
        {"a third", 0.0, 10.0 / 3},
    };
    // The seed is fixed, but the standard leaves the distribution's algorithm to the library, so
    // the points can differ between platforms. The count at the end is therefore a loose bound.
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int detours = 0;
    for (const Grid& g : grids) {
        Ring outer = SquareRing(g.shift + 100, g.shift + 50, 600);
        if (std::strncmp(g.name, "oblong", 6) == 0)
            outer = {{100, 50}, {900, 50}, {900, 350}, {100, 350}};
        std::vector<Ring> holes{SquareRing(g.shift + 250, g.shift + 120, 90)};
        Ring round;
        // 30 steps of 0.2094 come to 6.282, just under a full turn, so the ellipse closes without
        // repeating its first point.
        for (int i = 0; i < 30; ++i)
            round.push_back({g.shift + 500 + 80 * std::cos(i * 0.2094), g.shift + 250 + 60 * std::sin(i * 0.2094)});
        holes.push_back(round);
        std::vector<Ring> rings;
        ASSERT_TRUE(fillgeometry::CleanRegion(outer, holes, rings)) << g.name;
        const fillgeometry::RegionIndex region(rings);
        const fillgeometry::Box& box = region.Bounds();
        const fillgeometry::Router kept(region, g.cell);
        const fillgeometry::Router measured(region, g.cell, fillgeometry::Router::Estimates::Measured);
        for (int k = 0; k < 120; ++k) {
            // Ends are drawn from the bounding box, so some can fall in a hole; the two routers
            // have to agree there too. Braces fix the order of the two draws, x before y.
            const Pt a{box.left + unit(rng) * box.Width(), box.top + unit(rng) * box.Height()};
            const Pt b{box.left + unit(rng) * box.Width(), box.top + unit(rng) * box.Height()};
            const std::vector<Pt> way = kept.Route(a, b), expected = measured.Route(a, b);
            // Equal sizes come first, since the memcmp reads way.size() points from both lists.
            // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
            ASSERT_EQ(way.size(), expected.size()) << g.name << " " << k;
            EXPECT_EQ(std::memcmp(way.data(), expected.data(), way.size() * sizeof(Pt)), 0) << g.name << " " << k;
            detours += way.size() > 2;
        }
    }
    EXPECT_GT(detours, 120);
}

// The ways the search finds are part of the stitches: a change meant only to make routing cheaper
// must give every way to the last bit, which these, recorded from the router as it was, hold it to
// (each detour by its point count and a hash of its coordinates; every other pair goes straight).
// Round a square hole on a grid in line with it, many ways tie, so the order of the search shows.
struct Detour {
    // Indices into the list of points given to ExpectWays. A pair and its reverse are separate
    // entries, since the hash depends on the order of the points.
    int from, to;
    size_t count;
    std::uint64_t hash;
};

// Routes every ordered pair, a point to itself included, through one router. A pair that is not in
// detours is expected to have exactly two points.
void ExpectWays(const std::vector<Ring>& rings, double cell, const std::vector<Pt>& points,
                const std::vector<Detour>& detours) {
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router router(region, cell);
    for (size_t from = 0; from < points.size(); ++from)
        for (size_t to = 0; to < points.size(); ++to) {
            const std::vector<Pt> way = router.Route(points[from], points[to]);
            // Start value and multiplier are part of the recorded hashes: changing either, or the
            // order in which bytes are fed in, invalidates the whole tables below. The
            // multiplication wraps modulo 2^64, which is defined for unsigned types.
            std::uint64_t hash = 1469598103934665603ull;
            for (const Pt& p : way) {
                unsigned char bytes[16];
                // Copying x and y one by one keeps any padding of Pt out of the hash. Bytes go in
                // as they lie in memory, so the recorded values depend on the platform's byte
                // order.
                std::memcpy(bytes, &p.x, 8);
                std::memcpy(bytes + 8, &p.y, 8);
                for (const unsigned char c : bytes)
                    hash = (hash ^ c) * 1099511628211ull;
            }
            size_t count = 2;
            std::uint64_t expected = 0;
            for (const Detour& d : detours)
                if (size_t(d.from) == from && size_t(d.to) == to) {
                    count = d.count;
                    expected = d.hash;
                }
            // A failure here returns from ExpectWays only; the calling test goes on to its next
            // region.
            ASSERT_EQ(way.size(), count) << from << " to " << to;
            if (count > 2) {
                EXPECT_EQ(hash, expected) << from << " to " << to;
            }
        }
}

TEST(FillRouter, WaysKeepTheirPointsToTheLastBit) {
    std::vector<Ring> square;
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 600), {SquareRing(200, 200, 200)}, square));
    // Points 0 and 1 face each other across the hole: over its upper or its lower corners the way
    // is 2 * 141.4 + 200, about 482.8, so only the order of the search decides. Pair 0 to 2 runs
    // exactly through the corner (200, 200) and is recorded with three points.
    const std::vector<Pt> squarePoints{{100, 300}, {500, 300}, {300, 100}, {300, 500}, {150, 150},
                                       {450, 450}, {150, 450}, {450, 150}, {300, 450}, {450, 300}};
    const std::vector<Detour> squareDetours{
        {0, 1, 4, 0x03282c5dd374838cull}, {0, 2, 3, 0x96a12241da47b04bull}, {0, 3, 3, 0x765aac41300443f2ull},
        {0, 5, 3, 0x9c21930415059f09ull}, {0, 7, 3, 0xc672bcbb582d6637ull}, {0, 8, 3, 0xe1271c7e11b428e7ull},
        {0, 9, 4, 0x53ab2372e16d56c7ull}, {1, 0, 4, 0x5262a165a6ff612cull}, {1, 2, 3, 0x25bb65c0673fb0b4ull},
        {1, 3, 3, 0x96aeba3a3ea4961full}, {1, 4, 3, 0x9f39f3ea647ef2dfull}, {1, 6, 3, 0x5daba2cdba42c918ull},
        {1, 8, 3, 0xe9f7f5d0be66b0d1ull}, {2, 0, 3, 0x0c2857a7caa84986ull}, {2, 1, 3, 0xb5ef44bd26526552ull},
        {2, 3, 4, 0x937ee755713bbc4cull}, {2, 5, 3, 0xfa129546a2b65de9ull}, {2, 6, 3, 0x94122082b914248eull},
        {2, 8, 4, 0x54d4f9539afe8967ull}, {2, 9, 3, 0x911a494af007fe87ull}, {3, 0, 3, 0x9ed9ca8c2516df54ull},
        {3, 1, 3, 0x00978497c3c216bfull}, {3, 2, 4, 0x1eb8e202dbe4abacull}, {3, 4, 3, 0x26e9b1bc696f3dbfull},
        {3, 7, 3, 0xa6b6e92f8c4362f8ull}, {3, 9, 3, 0x4a9b38c104ca37d1ull}, {4, 1, 3, 0x226366d9de74a99full},
        {4, 3, 3, 0xa10556b1a67606bfull}, {4, 5, 3, 0xd48288e32cc6dd7aull}, {4, 8, 3, 0xdfafc4b37cb41324ull},
        {4, 9, 3, 0x69a7c4e01afd9564ull}, {5, 0, 3, 0xb11064692716e609ull}, {5, 2, 3, 0xe14af9b0cede4769ull},
        {5, 4, 3, 0xe4398e41af6daa3aull}, {6, 1, 3, 0x9f25f9f7cb360978ull}, {6, 2, 3, 0xf4b5966eeb13a34eull},
        {6, 7, 3, 0xb4f0e5fe5e7805e3ull}, {6, 9, 3, 0xb527c5fe5ea711f3ull}, {7, 0, 3, 0xf41f59ddea1dd1eeull},
        {7, 3, 3, 0x570db05758063d58ull}, {7, 6, 3, 0x41dae3c5dcf162e3ull}, {7, 8, 3, 0x6d20c257f5c78673ull},
        {8, 0, 3, 0xd25c16cfa3552d29ull}, {8, 1, 3, 0x81205c8f35e13b11ull}, {8, 2, 4, 0xac75c19a2c6fb9a7ull},
        {8, 4, 3, 0x80dbbeb077ff8864ull}, {8, 7, 3, 0x4094d6a9f8a0c233ull}, {8, 9, 3, 0x2b2ac033f156a97aull},
        {9, 0, 4, 0xcaf24a16567c1fc7ull}, {9, 2, 3, 0x3c32baeb1d6c8509ull}, {9, 3, 3, 0x1b7a3410cabf5ef1ull},
        {9, 4, 3, 0xa1b149b69c2b62e4ull}, {9, 6, 3, 0x1454861250500273ull}, {9, 8, 3, 0xdcc8fa0ef47b8c3aull}};
    ExpectWays(square, 10.0, squarePoints, squareDetours);

    Ring outer;
    // A star of 24 corners, 15 degrees apart, with radii that alternate between 300 and 230 about
    // (320, 320), so the outer ring has inward corners as well.
    for (int i = 0; i < 24; ++i) {
        const double a = 3.14159265358979 * i / 12, r = i % 2 ? 230 : 300;
        outer.push_back({320 + r * std::cos(a), 320 + r * std::sin(a)});
    }
    std::vector<Ring> star;
    ASSERT_TRUE(fillgeometry::CleanRegion(
        outer, {SquareRing(200, 200, 90), SquareRing(330, 250, 60), {{250, 380}, {420, 390}, {300, 450}}},
        star));
    // Points 6 and 7 lie inside the second square and the triangle. No detour names them, so every
    // pair with either of them has to come back as two points.
    const std::vector<Pt> starPoints{{120, 320}, {520, 320}, {320, 120}, {320, 520}, {300, 300},
                                     {245, 330}, {360, 300}, {330, 420}, {460, 200}, {180, 450}};
    const std::vector<Detour> starDetours{
        {0, 2, 3, 0x30c5efc279b82badull}, {0, 8, 4, 0x95279a10d757db4eull}, {1, 4, 3, 0x926e990a9e38b4b7ull},
        {1, 9, 3, 0x480a1b2a6c1ef78cull}, {2, 0, 3, 0xe359f8d39546a82dull}, {2, 3, 4, 0xbb481a093c2a4721ull},
        {2, 5, 3, 0x0f5a98dd987f3d73ull}, {2, 9, 3, 0x3312fc1729cf0e21ull}, {3, 2, 4, 0x4d9e85b12d8daa57ull},
        {3, 4, 3, 0x32ddd5f04407e8c6ull}, {3, 5, 3, 0xa91c7686c6d460ccull}, {3, 8, 3, 0xd551cee96a2f0348ull},
        {4, 1, 3, 0x413f10d6b02acb81ull}, {4, 3, 3, 0xd148eae698b7d8c6ull}, {4, 8, 3, 0x5b9ca784c23af1f4ull},
        {5, 2, 3, 0x6ca92231e0563bb3ull}, {5, 3, 3, 0xb521c5dc33e56a12ull}, {5, 8, 4, 0x9a869516a9baadfaull},
        {8, 0, 4, 0x51c50383ff426b8full}, {8, 3, 3, 0x9cf952e45eda0071ull}, {8, 4, 3, 0xa6223c65734ad29dull},
        {8, 5, 4, 0x33080465d21229cdull}, {8, 9, 4, 0x453f7f2582f5e3adull}, {9, 1, 3, 0xa60c4e1816136c55ull},
        {9, 2, 3, 0xfd10f48a130ffab8ull}, {9, 8, 4, 0xbafa7b3d4bf908dfull}};
    ExpectWays(star, 6.0, starPoints, starDetours);
}

} // namespace
