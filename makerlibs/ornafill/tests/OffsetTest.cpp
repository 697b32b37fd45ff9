/*
 * Offsets small squares whose resulting outlines can be worked out by hand. Each test fills a
 * tagOFRegion, runs CreateOffsetPathsFromRegion and checks the return value, then the path count
 * or the points of the outlines. Positions are compared within 0.02, not exactly.
 */
#include "OrnafillCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ornafilltest;

// Starts inside out so that the first point sets all four sides; a path without points keeps left
// at 1e9.
struct Bounds {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

Bounds BoundsOf(const tagOFPath& path) {
    Bounds b;
    for (std::int32_t i = 0; i < path.nPointCount; ++i) {
        b.left = std::min(b.left, double(path.pPoints[i].x));
        b.right = std::max(b.right, double(path.pPoints[i].x));
        b.top = std::min(b.top, double(path.pPoints[i].y));
        b.bottom = std::max(b.bottom, double(path.pPoints[i].y));
    }
    return b;
}

// Only the path's own points count, not a spot on the edge between two of them.
bool HasPoint(const tagOFPath& path, float x, float y) {
    for (std::int32_t i = 0; i < path.nPointCount; ++i)
        if (std::fabs(path.pPoints[i].x - x) < 0.02f && std::fabs(path.pPoints[i].y - y) < 0.02f)
            return true;
    return false;
}

TEST(OrnafillOffset, NegativeGrowsPositiveShrinksTooFarGivesNone) {
    // The square is 100 wide: 49 leaves an outline 2 wide, 51 none. With the hole the band is 30
    // wide and shrinks from both sides: 10 leaves 10 of it, 36 nothing.
    struct Case {
        float distance;
        bool hole;
        int paths;
        double outerLeft; // left edge of the outer outline
    } cases[] = {
        {-10, false, 1, -10}, {10, false, 1, 10}, {10, true, 2, 10}, {-10, true, 2, -10},
        {49, false, 1, 49},   {51, false, 0, 0},  {36, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.hole ? " with hole" : ""));
        tagOFRegion region;
        FillRegion(region, Square(0, 0, 100), c.hole ? std::vector<Ring>{Square(30, 30, 40)} : std::vector<Ring>{});
        tagOFOffsetPaths result;
        EXPECT_EQ(CreateOffsetPathsFromRegion(&region, c.distance, 0, &result), c.paths > 0 ? 1 : 0);
        ASSERT_EQ(result.nPathCount, c.paths);
        if (c.paths == 0)
            continue;
        // A hole lies inside the outer outline, so the smallest left edge is the outer one's in
        // whatever order the paths come.
        double left = 1e9;
        for (std::int32_t i = 0; i < result.nPathCount; ++i)
            left = std::min(left, BoundsOf(result.pPaths[i]).left);
        EXPECT_NEAR(left, c.outerLeft, 0.02);
    }
}

TEST(OrnafillOffset, OptionKeepsOutwardCornersSharp) {
    tagOFRegion region;
    FillRegion(region, Square(0, 0, 100));
    tagOFOffsetPaths round, sharp;
    ASSERT_EQ(CreateOffsetPathsFromRegion(&region, -10, 0, &round), 1);
    ASSERT_EQ(CreateOffsetPathsFromRegion(&region, -10, 1, &sharp), 1);
    // A round corner stays 10 from (0, 0), crossing the diagonal near (-7.07, -7.07).
    EXPECT_FALSE(HasPoint(round.pPaths[0], -10, -10));
    EXPECT_TRUE(HasPoint(sharp.pPaths[0], -10, -10));
    EXPECT_GT(round.pPaths[0].nPointCount, sharp.pPaths[0].nPointCount);
}

TEST(OrnafillOffset, InvalidInputGivesNone) {
    tagOFRegion flat;
    // Three points on one line enclose no area.
    FillRegion(flat, {{0, 0}, {10, 0}, {20, 0}});
    tagOFRegion square;
    FillRegion(square, Square(0, 0, 100));
    tagOFOffsetPaths result;
    EXPECT_EQ(CreateOffsetPathsFromRegion(&flat, -5, 0, &result), 0);
    EXPECT_EQ(CreateOffsetPathsFromRegion(nullptr, -5, 0, &result), 0);
    EXPECT_EQ(CreateOffsetPathsFromRegion(&square, std::nanf(""), 0, &result), 0);
    EXPECT_EQ(result.nPathCount, 0);
    EXPECT_EQ(CreateOffsetPathsFromRegion(&square, -5, 0, nullptr), 0);
}

} // namespace
