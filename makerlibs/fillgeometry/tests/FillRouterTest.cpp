#include "makerlibs/fillgeometry/FillRouter.h"

#include <gtest/gtest.h>

namespace {

using fillgeometry::Pt;
using fillgeometry::Ring;

Ring SquareRing(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

TEST(FillRouter, GoesRoundTheHoleInsideTheRegion) {
    std::vector<Ring> rings;
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 100), {SquareRing(20, 20, 60)}, rings));
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router router(region, 2.0);
    const Pt a{10, 50}, b{90, 50};
    const std::vector<Pt> way = router.Route(a, b);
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
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 100), {{{40, -1}, {60, -1}, {60, 101}, {40, 101}}}, rings));
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router router(region, 2.0);
    EXPECT_EQ(router.Route({5, 5}, {30, 90}).size(), 2u);
    EXPECT_EQ(router.Route({10, 50}, {90, 50}).size(), 2u); // the two halves are not connected
}

// One router serves a whole generation: each of its routes is the one a router of its own finds,
// however many searches came before it.
TEST(FillRouter, RoutesOfOneRouterAreThoseOfFreshOnes) {
    std::vector<Ring> rings;
    ASSERT_TRUE(fillgeometry::CleanRegion(SquareRing(0, 0, 300),
                                          {SquareRing(40, 40, 80), SquareRing(160, 40, 100), SquareRing(60, 170, 180)},
                                          rings));
    const fillgeometry::RegionIndex region(rings);
    const fillgeometry::Router shared(region, 3.0);
    const Pt points[] = {{10, 10}, {290, 290}, {150, 100}, {20, 280}, {280, 20}, {140, 150}, {50, 150}, {250, 150}};
    int detours = 0;
    for (const Pt& a : points)
        for (const Pt& b : points) {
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

} // namespace
