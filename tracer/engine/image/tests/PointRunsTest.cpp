/*
 * Checks the reduction of open and closed point runs within a tolerance, and the smoothing of
 * corners. Both reductions rewrite the array they are given and return the new count, using a
 * reducer object that is built with the tolerance. Smoothing returns a new vector instead.
 */
#include "tracer/engine/image/Cdpnts.h"
#include "tracer/engine/model/Geocore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<CPoint>;

// The run is taken by value because it is reduced in place; the returned count then cuts off the
// stale tail.
Points ReduceOpen(Points p, float tolerance) {
    CCdpnts reducer(tolerance);
    p.resize(size_t(CGeocore::ReduceOpenRun(reducer, p.data(), int(p.size()))));
    return p;
}

Points ReduceClosed(Points p, float tolerance) {
    CCdpnts reducer(tolerance);
    p.resize(size_t(CGeocore::ReduceClosedRun(p.data(), reducer, int(p.size()))));
    return p;
}

} // namespace

TEST(PointRuns, OpenRunsKeepOnlyPointsBeyondTheTolerance) {
    struct Case {
        Points in, out;
    };
    Points straight;
    for (int i = 0; i < 20; ++i)
        straight.push_back(CPoint(7 * i, 3 * i));
    // The bump of 3 is within the tolerance of 4 and goes. The peak of 20 stays, and so do its
    // feet: (20, 0) lies about 11 from the line between (0, 0) and (30, 20).
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {20, 0}, {30, 3}, {40, 0}, {50, 0}, {60, 0}}, {{0, 0}, {60, 0}}},
        {{{0, 0}, {10, 0}, {20, 0}, {30, 20}, {40, 0}, {50, 0}, {60, 0}},
         {{0, 0}, {20, 0}, {30, 20}, {40, 0}, {60, 0}}},
        {straight, {{0, 0}, {133, 57}}},
        // Fewer than 7 points stay as they are.
        {{{0, 0}, {10, 0}, {20, 9}, {30, 0}, {40, 0}, {50, 0}}, {{0, 0}, {10, 0}, {20, 9}, {30, 0}, {40, 0}, {50, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReduceOpen(c.in, 4.0f), c.out);
}

TEST(PointRuns, TheWorkingWordHoldsTheToleranceOnlyAfterAReduction) {
    CCdpnts reducer(4.0f);
    Points few = {{0, 0}, {1, 1}, {2, 2}};
    // Three points are too few to be reduced, so the word does not take the tolerance. Eight are
    // enough, even though they all coincide.
    CGeocore::ReduceOpenRun(reducer, few.data(), 3);
    EXPECT_EQ(reducer.m_nWord, 102);
    Points many(8, CPoint(0, 0));
    CGeocore::ReduceOpenRun(reducer, many.data(), 8);
    EXPECT_EQ(reducer.m_nWord, 512);
}

TEST(PointRuns, ClosedRuns) {
    const Points square = {{0, 0},   {30, 0},  {60, 0},  {90, 0}, {90, 30}, {90, 60},
                           {90, 90}, {60, 90}, {30, 90}, {0, 90}, {0, 60},  {0, 30}};
    EXPECT_EQ(ReduceClosed(square, 4.0f), (Points{{0, 0}, {90, 0}, {90, 90}, {0, 90}}));
    Points line;
    for (int i = 0; i < 10; ++i)
        line.push_back(CPoint(5 + 10 * i, 7));
    // A closed run without area still comes back as three points, all copies of its first.
    EXPECT_EQ(ReduceClosed(line, 4.0f), (Points{{5, 7}, {5, 7}, {5, 7}}));
    const Points eight(square.begin(), square.begin() + 8);
    // Eight points are too few for a closed run, so even (30, 0) on a straight side stays.
    EXPECT_EQ(ReduceClosed(eight, 4.0f), eight);
}

TEST(PointRuns, SmoothingMergesShortSegmentsAndSmallJogs) {
    struct Case {
        Points in, out;
    };
    const Points jog = {{0, 0}, {100, 0}, {200, 0}, {205, 3}, {300, 3}, {300, 100}, {0, 100}};
    const Points highJog = {{0, 0}, {100, 0}, {200, 0}, {205, 30}, {300, 30}, {300, 100}, {0, 100}};
    // Two close points become their midpoint with the fraction dropped: (200, 0) and (205, 3) give
    // (202.5, 1.5), stored as (202, 1). A jog 30 high is not merged, and an outline of four points
    // is left alone.
    const Case cases[] = {
        {jog, {{0, 0}, {100, 0}, {202, 1}, {300, 3}, {300, 100}, {0, 100}}},
        {highJog, highJog},
        {{{0, 0}, {100, 0}, {200, 0}, {201, 1}, {300, 3}, {300, 100}, {0, 100}},
         {{0, 0}, {100, 0}, {200, 0}, {300, 3}, {300, 100}, {0, 100}}},
        {{{0, 0}, {10, 0}, {11, 1}, {20, 0}}, {{0, 0}, {10, 0}, {11, 1}, {20, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGeocore::SmoothCorners(c.in), c.out);
}

// Merging the two close points (100, 2) and (101, 0) moves the outline onto the segment that
// comes back through (100, 1): the merged outline would cross itself, so the input is kept.
TEST(PointRuns, SmoothingThatWouldCrossKeepsTheInput) {
    const Points in = {{0, 0}, {50, 0}, {100, 2}, {101, 0}, {150, 0}, {150, 50}, {101, 50}, {101, 1}, {99, 1},
                       {99, 60}, {0, 60}};
    const Points out = CGeocore::SmoothCorners(in);
    EXPECT_EQ(out, in);
}
