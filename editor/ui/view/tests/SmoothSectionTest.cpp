// The smooth section geometry: arc centres for a tangent, the control points of a section, the
// straight fallbacks and the mirrored handles.
#include "editor/ui/view/tools/SmoothSection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = SSectionPoint;

void ExpectNear(P actual, P expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST(SmoothSection, TheCentreMakesTheTangentAtBParallelToCMinusA) {
    struct Case {
        P c;
        BOOL found;
        P centre;
    };
    const Case cases[] = {
        {{0, 2}, TRUE, {1, 0}},
        {{1, 1}, TRUE, {1, 1}},
        {{2, 2}, TRUE, {1, 1}},
        {{5, 0}, FALSE, {}},
        {{0, 0}, FALSE, {}},
        {{2, 0}, FALSE, {}},
    };
    for (const Case& c : cases) {
        P centre{-7, -7};
        EXPECT_EQ(ArcCentreForTangent({0, 0}, {2, 0}, c.c, centre), c.found) << c.c.x << "," << c.c.y;
        if (c.found)
            ExpectNear(centre, c.centre, "centre");
        else
            EXPECT_EQ(centre, (P{-7, -7}));
    }
}

// Along a quarter circle the section's cubic passes through the circle at its middle and leaves
// both ends along the circle's tangents.
TEST(SmoothSection, ASectionFollowsItsCircle) {
    const P a{100, 0}, b{0, 100}, o{0, 0};
    P nearA, nearB;
    // The tangent at B is parallel to C - A: C = (-100, 0) gives the horizontal tangent of the
    // circle about the origin at B.
    ArcSectionControls(a, b, {-100, 0}, nearA, nearB);
    EXPECT_NEAR(nearA.x, 100.0, 1e-9);
    EXPECT_NEAR(nearB.y, 100.0, 1e-9);
    const P mid{(a.x + 3 * nearA.x + 3 * nearB.x + b.x) / 8, (a.y + 3 * nearA.y + 3 * nearB.y + b.y) / 8};
    EXPECT_NEAR(std::hypot(mid.x - o.x, mid.y - o.y), 100.0, 1e-9);
}

TEST(SmoothSection, StraightSectionsTakeTheThirdsOrTheirOwnEnds) {
    P nearA, nearB;
    ArcSectionControls({0, 0}, {30, 3}, {60, 6}, nearA, nearB);
    ExpectNear(nearA, {10, 1}, "collinear near A");
    ExpectNear(nearB, {20, 2}, "collinear near B");
    // A on B: the chord runs to C.
    ArcSectionControls({6, 6}, {6, 6}, {36, 0}, nearA, nearB);
    ExpectNear(nearA, {16, 4}, "A = B near A");
    ExpectNear(nearB, {26, 2}, "A = B near B");

    P c1, c2;
    ArcSectionControls4({0, 0}, {10, 0}, {20, 0}, {30, 0}, c1, c2);
    ExpectNear(c1, {10, 0}, "straight inner section near P1");
    ExpectNear(c2, {20, 0}, "straight inner section near P2");
}

TEST(SmoothSection, AnInnerSectionMeetsItsNeighboursSmoothly) {
    const P p0{0, 0}, p1{100, 50}, p2{200, 40}, p3{260, -30};
    P c1, c2;
    ArcSectionControls4(p0, p1, p2, p3, c1, c2);
    // The tangent at P1 is parallel to P2 - P0, at P2 to P3 - P1.
    EXPECT_NEAR((c1.x - p1.x) * (p2.y - p0.y) - (c1.y - p1.y) * (p2.x - p0.x), 0.0, 1e-6);
    EXPECT_NEAR((c2.x - p2.x) * (p3.y - p1.y) - (c2.y - p2.y) * (p3.x - p1.x), 0.0, 1e-6);
    // Each handle points into the section.
    EXPECT_GT((c1.x - p1.x) * (p2.x - p1.x) + (c1.y - p1.y) * (p2.y - p1.y), 0.0);
    EXPECT_GT((c2.x - p2.x) * (p1.x - p2.x) + (c2.y - p2.y) * (p1.y - p2.y), 0.0);
}

TEST(SmoothSection, ACentreOnTheChordsMiddleGivesTheEndPoint) {
    P control{-1, -1};
    ArcControlPoint({0, 0}, {10, 0}, {5, 0}, control);
    EXPECT_EQ(control, (P{0, 0}));
}

TEST(SmoothSection, CopiedPointsReplaceTheBuffer) {
    CPolylineBufI polyline;
    polyline.AddPoint(CPoint(9, 9));
    const CPoint points[] = {CPoint(1, 2), CPoint(3, 4), CPoint(5, 6)};
    CopyPointsToPolyline(polyline, points, 3);
    ASSERT_EQ(polyline.m_nCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(polyline.m_pBuf[size_t(i)], points[i]);
}

TEST(SmoothSection, MirroredHandles) {
    struct Case {
        int ax, ay, mx, my, ox, oy;
        int rx, ry;
    };
    const Case smooth[] = {
        {0, 0, 3, 4, 10, 0, -6, -8},     // the other keeps its length 10
        {5, 5, 5, 5, 9, 1, 9, 1},        // a handle on the anchor leaves the other alone
        {0, 0, 2, 0, 0, 3, -3, 0},       //
        {0, 0, 4, 0, 0, 1, -1, 0},       //
        {10, 10, 10, 14, 13, 10, 10, 7}, //
        {0, 0, 2, 2, 1, 0, -1, -1},      // 0.707 rounds to 1
    };
    for (const Case& c : smooth) {
        int rx = 0, ry = 0;
        MirrorSmoothHandle(c.ax, c.ay, c.mx, c.my, c.ox, c.oy, rx, ry);
        EXPECT_EQ(rx, c.rx) << c.mx << "," << c.my;
        EXPECT_EQ(ry, c.ry) << c.mx << "," << c.my;
    }
    int rx = 0, ry = 0;
    MirrorSymmetricHandle(10, 10, 13, 7, rx, ry);
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 13);
}

} // namespace
