#include "stitch/divider/internal/BlockStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

CFPoints FList(std::initializer_list<CFPoint> points) {
    CFPoints list;
    for (const CFPoint& p : points)
        list.Add(p);
    return list;
}

struct Strip {
    CFPoints rail1, rail2;
};

// Unrolled along the block's own rails.
Strip Unrolled(const CFPoints& side1, const CFPoints& side2) {
    Strip s;
    DevelopStrip(side1, side2, side1, side2, 1, 90, &s.rail1, &s.rail2);
    return s;
}

// Each rung stood upright where it is (sewing direction 90: no turn).
Strip Upright(const CFPoints& side1, const CFPoints& side2) {
    Strip s;
    DevelopStrip(side1, side2, side1, side2, 0, 90, &s.rail1, &s.rail2);
    return s;
}

CFPoint Turned(const CFPoint& p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return CFPoint(float(p.x * std::cos(a) - p.y * std::sin(a)),
                   float(p.x * std::sin(a) + p.y * std::cos(a)));
}

void ExpectNear(const CFPoint& p, double x, double y, double tol) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// A straight block of parallel rungs 40 long, 10 apart, turned by 30 degrees in the plane, unrolls
// into the same block upright; the middle of a strip quad maps to the middle of the block quad.
TEST(BlockStrip, StraightBlockUnrollsUpright) {
    CFPoints side1, side2;
    for (int i = 0; i < 4; ++i) {
        side1.Add(Turned(CFPoint(float(10 * i), 0), 30));
        side2.Add(Turned(CFPoint(float(10 * i), 40), 30));
    }
    const Strip s = Unrolled(side1, side2);
    ASSERT_EQ(s.rail1.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.rail1[i].x, side1[0].x + 10 * i, 1e-3) << i;
        EXPECT_NEAR(s.rail2[i].x, s.rail1[i].x, 1e-3) << i;
        EXPECT_NEAR(s.rail2[i].y - s.rail1[i].y, 40, 1e-3) << i;
    }
    CFPoint out;
    MapStripPoint(side1, side2, s.rail1, s.rail2, CFPoint(side1[0].x + 15, side1[0].y + 20), &out);
    const CFPoint centre = Turned(CFPoint(15, 20), 30);
    ExpectNear(out, centre.x, centre.y, 1e-3);
    // A point outside the strip and not within 1.0 of it stays as it is.
    MapStripPoint(side1, side2, s.rail1, s.rail2, CFPoint(-100, -100), &out);
    ExpectNear(out, -100, -100, 0);
}

// A first rung that is a single point: the next is placed along +x at its distance, whichever
// way the block lies in the plane.
TEST(BlockStrip, CollapsedFirstRung) {
    for (double turn : {0.0, 90.0}) {
        SCOPED_TRACE(turn);
        const CFPoints side1 = FList({Turned({0, 0}, turn), Turned({10, 0}, turn)});
        const CFPoints side2 = FList({Turned({0, 0}, turn), Turned({10, 10}, turn)});
        const Strip s = Unrolled(side1, side2);
        ExpectNear(s.rail1[1], 10, 0, 1e-3);
        ExpectNear(s.rail2[1], 10, 10, 1e-3);
        ExpectNear(s.rail2[0], 0, 10, 1e-3); // as long as the longest rung
        CFPoint out;
        MapStripPoint(side1, side2, s.rail1, s.rail2, CFPoint(5, 5), &out);
        const CFPoint expected = Turned({5, 2.5f}, turn);
        ExpectNear(out, expected.x, expected.y, 1e-3);
    }
}

TEST(BlockStrip, UprightRungsAtTheirMeanX) {
    // Rungs 10, 30 and 20 long: every rung of the strip is 30 long, at the longest rung's heights.
    const Strip s = Upright(FList({{0, 0}, {10, -10}, {20, 0}}), FList({{4, 10}, {10, 20}, {20, 20}}));
    const float xs[] = {2, 10, 20};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(s.rail1[i], xs[i], -10, 1e-4);
        ExpectNear(s.rail2[i], xs[i], 20, 1e-4);
    }
}

TEST(BlockStrip, XAlwaysAdvances) {
    struct Case {
        const char* what;
        std::vector<float> x, expected;
    } const cases[] = {
        {"rungs on one x set apart", {0, 10, 10, 20}, {0, 9.99f, 10.01f, 20}},
        {"folding back", {0, 10, 5, 15}, {0, 10, 15, 25}},
        {"leftwards", {0, -10, -5, -15}, {0, -10, -15, -25}},
    };
    for (const Case& c : cases) {
        CFPoints side1, side2;
        for (float x : c.x) {
            side1.Add(CFPoint(x, 0));
            side2.Add(CFPoint(x, 30));
        }
        const Strip s = Upright(side1, side2);
        for (size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_NEAR(s.rail1[INT_PTR(i)].x, c.expected[i], 1e-4) << c.what << " " << i;
            EXPECT_NEAR(s.rail2[INT_PTR(i)].x, c.expected[i], 1e-4) << c.what << " " << i;
        }
    }
}

TEST(BlockStrip, InverseBilinear) {
    const CFPoint s0(0, 0), s1(0, 1), s2(1, 0), s3(1, 1);
    struct Case {
        float px, py, s, t;
    } const cases[] = {
        {0.25f, 0.75f, 0.25f, 0.75f},
        {0.5f, 1.05f, 0.5f, 1},  // a root just past the edge counts as the edge
        {0.5f, -0.05f, 0.5f, 0}, // and just before it
        {0.5f, 1.1f, 0.5f, 0},   // further out is no root
    };
    for (const Case& c : cases) {
        float s = -1, t = -1;
        InverseBilinear(s0, s1, s2, s3, c.px, c.py, &s, &t);
        EXPECT_NEAR(s, c.s, 1e-6) << c.py;
        EXPECT_NEAR(t, c.t, 1e-6) << c.py;
    }
    // A trapezium: the quadratic branch.
    const CFPoint t0(0, 0), t1(0, 2), t2(4, 0), t3(5, 6);
    float x = 0, y = 0;
    BilinearPoint(t0, t1, t2, t3, 0.3f, 0.6f, &x, &y);
    float s = 0, t = 0;
    InverseBilinear(t0, t1, t2, t3, x, y, &s, &t);
    EXPECT_NEAR(s, 0.3f, 1e-5);
    EXPECT_NEAR(t, 0.6f, 1e-5);
    // A quad without area falls back on the feet along its first rung and rail.
    InverseBilinear(CFPoint(0, 0), CFPoint(0, 0), CFPoint(4, 0), CFPoint(4, 0), 1, 0, &s, &t);
    EXPECT_NEAR(s, 0.25f, 1e-6);
    EXPECT_NEAR(t, 0, 1e-6);
}

TEST(BlockStrip, FootAndLineTests) {
    CFPoint foot;
    FootOnLine(CFPoint(5, 5), CFPoint(0, 0), CFPoint(10, 0), &foot);
    ExpectNear(foot, 5, 0, 1e-6);
    FootOnLine(CFPoint(15, 5), CFPoint(0, 0), CFPoint(10, 0), &foot); // beyond b: not held to the segment
    ExpectNear(foot, 15, 0, 1e-6);
    FootOnLine(CFPoint(15, 5), CFPoint(1, 1), CFPoint(1.05f, 1), &foot);
    ExpectNear(foot, 1, 1, 0);
    EXPECT_EQ(IsOnLine(CFPoint(0, 0), CFPoint(10, 0), CFPoint(50, 0.0009f)), 1);
    EXPECT_EQ(IsOnLine(CFPoint(0, 0), CFPoint(10, 0), CFPoint(50, 0.001f)), 0); // 10 x 0.001 = 0.01
}

} // namespace
