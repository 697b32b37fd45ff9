/*
 * Pins the curve controls of arc and spline sections to known values, including the cases where
 * the points lie on one line and no circle exists.
 */
#include "shared/letters/SectionArcs.h"

#include <gtest/gtest.h>

TEST(SectionArcs, ArcControlsOfAQuarterOfTheUnitCircle) {
    SSectionPoint first, second;
    ArcControls({1, 0}, {0, 1}, {-1, 0}, first, second);
    EXPECT_NEAR(first.x, 1.0, 1e-4);
    // For a quarter circle the control length is 4/3 * tan(90° / 4) = 0.5523 of the radius.
    EXPECT_NEAR(first.y, 0.5523, 1e-4);
    EXPECT_NEAR(second.x, 0.5523, 1e-4);
    EXPECT_NEAR(second.y, 1.0, 1e-4);
}

TEST(SectionArcs, CollinearPointsTakeTheThirdsTowardsTheNextDistinctPoint) {
    SSectionPoint first, second, centre;
    EXPECT_FALSE(CircleCentre({0, 0}, {0, 0}, {30, 60}, centre));
    ArcControls({0, 0}, {0, 0}, {30, 60}, first, second);
    // The section itself has no length, so the thirds are taken of (30, 60).
    EXPECT_EQ(first, (SSectionPoint{10, 20}));
    EXPECT_NEAR(second.x, 20, 1e-9);
    EXPECT_NEAR(second.y, 40, 1e-9);
}

TEST(SectionArcs, SplineControlsFallBackToTheEndsWithoutACircle) {
    SSectionPoint first, second;
    // Pp, P and Pn on one line: no circle for the first control; the second has one.
    SplineControls({-10, 0}, {0, 0}, {10, 0}, {20, 10}, first, second);
    EXPECT_EQ(first, (SSectionPoint{0, 0}));
    EXPECT_NE(second, (SSectionPoint{10, 0}));
}
