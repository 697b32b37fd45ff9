// The floral line generator: the curve closes on itself, walks the closing segment, keeps its
// size inside the outline's frame or is shrunk into it, and refuses outlines it can't use.
#include "editor/ui/attributes/panels/FloralLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

FloralPolyline FloralOutline(std::initializer_list<std::pair<int, int>> points) {
    FloralPolyline outline;
    for (const auto& [x, y] : points)
        outline.AddPoint(x, y);
    return outline;
}

FloralPolyline Square1000() { return FloralOutline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}); }

CRect PointBox(const FloralPolyline& line) {
    CRect box;
    line.GetBoundRect(&box);
    return box;
}

TEST(FloralLine, EndsWhereItBeganForEveryShapeAndTurnCount) {
    const FloralPolyline outline = FloralOutline({{0, 0}, {1500, 200}, {1300, 900}, {400, 1200}, {-100, 600}});
    for (int shape : {0, 50, 100, 125, 126, 151, 201, 251}) {
        for (int turns : {3, 6, 10}) {
            FloralPolyline result;
            CRect bounds;
            ASSERT_TRUE(MakeFloralLine(outline, &result, turns, shape, 5, &bounds));
            ASSERT_GT(result.m_nCount, 2);
            const CPoint first = result.m_pBuf[0], last = result.m_pBuf[result.m_nCount - 1];
            EXPECT_EQ(first.x, last.x) << "shape " << shape << " turns " << turns;
            EXPECT_EQ(first.y, last.y) << "shape " << shape << " turns " << turns;
        }
    }
}

TEST(FloralLine, WalksEverySegmentOfEveryTurnIncludingTheClosingOne) {
    // Shape 151 has amount 0, so the loop radius is r and the step equals the spacing: each side
    // of 1000 gives 200 steps and 201 points, also the side from the last point back to the first.
    FloralPolyline result;
    CRect bounds;
    ASSERT_TRUE(MakeFloralLine(Square1000(), &result, 6, 151, 5, &bounds));
    EXPECT_EQ(result.m_nCount, 6 * 4 * 201);
    // Inward with amount 0 likewise.
    FloralPolyline inward;
    ASSERT_TRUE(MakeFloralLine(Square1000(), &inward, 3, 100, 5, &bounds));
    EXPECT_EQ(inward.m_nCount, 3 * 4 * 201);
}

TEST(FloralLine, PreviewSpacingGivesAboutASixthOfThePoints) {
    FloralPolyline fine, preview;
    CRect bounds;
    ASSERT_TRUE(MakeFloralLine(Square1000(), &fine, 6, 251, 5, &bounds));
    ASSERT_TRUE(MakeFloralLine(Square1000(), &preview, 6, 251, 30, &bounds));
    const double ratio = double(fine.m_nCount) / preview.m_nCount;
    EXPECT_GT(ratio, 5.0);
    EXPECT_LT(ratio, 6.5);
}

TEST(FloralLine, OutlineBelowTenUnitsBothWaysHasMarginsOfTen) {
    FloralPolyline result;
    CRect bounds;
    ASSERT_TRUE(MakeFloralLine(FloralOutline({{0, 0}, {5, 3}}), &result, 6, 151, 5, &bounds));
    EXPECT_EQ(bounds, CRect(-10, -10, 15, 13));
}

TEST(FloralLine, CurveInsideTheFrameKeepsItsSize) {
    // Three turns of shape 126 on a square of 1000 loop with a radius of about 80 units, inside
    // the margin of 100: the points are unscaled and the bounds are the frame.
    FloralPolyline result;
    CRect bounds;
    ASSERT_TRUE(MakeFloralLine(Square1000(), &result, 3, 126, 5, &bounds));
    EXPECT_EQ(bounds, CRect(-100, -100, 1100, 1100));
    const double perimeter = 4000.0, bigR = perimeter / 6.283185307, k = 3.0 + 1.0 / 3, r = bigR / k;
    const double loop = -25.0 * (bigR - r) / 100.0 + r;
    ASSERT_LT(loop, 100.0);
    // The first point lies a loop radius right of the last outline point (angle 0).
    EXPECT_EQ(result.m_pBuf[0].x, std::lround(loop));
    EXPECT_EQ(result.m_pBuf[0].y, 1000);
    const CRect box = PointBox(result);
    EXPECT_GT(box.left, -100);
    EXPECT_LT(box.right, 1100);
}

TEST(FloralLine, LargerCurveIsShrunkIntoTheFrameAndCentredAlongTheOtherAxis) {
    struct Case {
        std::initializer_list<std::pair<int, int>> points;
        CRect frame;
        bool fillsHeight; // the frame's height limits the scale, so the curve is centred in x
    };
    const Case cases[] = {
        {{{0, 0}, {2000, 0}, {2000, 500}, {0, 500}}, CRect(-200, -50, 2200, 550), true},
        {{{0, 0}, {500, 0}, {500, 2000}, {0, 2000}}, CRect(-50, -200, 550, 2200), false},
        // A flat outline takes the other dimension's margin, both below 10 units take 10.
        {{{0, 0}, {1000, 0}}, CRect(-100, -100, 1100, 100), true},
    };
    for (const Case& c : cases) {
        FloralPolyline result;
        CRect bounds;
        ASSERT_TRUE(MakeFloralLine(FloralOutline(c.points), &result, 6, 251, 5, &bounds));
        const CRect box = PointBox(result);
        SCOPED_TRACE(testing::Message() << "frame " << c.frame.left << "," << c.frame.top);
        if (c.fillsHeight) {
            EXPECT_EQ(box.top, c.frame.top);
            EXPECT_NEAR(box.bottom, c.frame.bottom, 1);
            EXPECT_NEAR(box.left - c.frame.left, c.frame.right - box.right, 2);
        } else {
            EXPECT_EQ(box.left, c.frame.left);
            EXPECT_NEAR(box.right, c.frame.right, 1);
            EXPECT_NEAR(box.top - c.frame.top, c.frame.bottom - box.bottom, 2);
        }
        EXPECT_LE(bounds.left, c.frame.left);
        EXPECT_LE(bounds.top, c.frame.top);
        EXPECT_GE(bounds.right, c.frame.right);
        EXPECT_GE(bounds.bottom, c.frame.bottom);
        EXPECT_LE(bounds.right, std::max<LONG>(c.frame.right, box.right));
        EXPECT_LE(bounds.bottom, std::max<LONG>(c.frame.bottom, box.bottom));
    }
}

// The total turning of a closed curve, in whole turns; steps of no length are skipped.
double FloralTurning(const FloralPolyline& line) {
    double sum = 0.0;
    double px = 0.0, py = 0.0;
    bool have = false;
    for (int i = 1; i < line.m_nCount; ++i) {
        const double dx = line.m_pBuf[i].x - line.m_pBuf[i - 1].x, dy = line.m_pBuf[i].y - line.m_pBuf[i - 1].y;
        if (dx == 0 && dy == 0)
            continue;
        if (have)
            sum += std::atan2(px * dy - py * dx, px * dx + py * dy);
        px = dx;
        py = dy;
        have = true;
    }
    return sum / 6.283185307;
}

TEST(FloralLine, OutwardAndInwardLoopsCircleOppositeWays) {
    // Shapes with a positive amount make true loops; their sense of turning decides the sign of
    // the curve's total turning whichever way the outline runs.
    const FloralPolyline clockwise = Square1000();
    const FloralPolyline anticlockwise = FloralOutline({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    for (const FloralPolyline* outline : {&clockwise, &anticlockwise}) {
        for (int shape : {0, 50, 201, 251}) {
            FloralPolyline result;
            CRect bounds;
            ASSERT_TRUE(MakeFloralLine(*outline, &result, 6, shape, 5, &bounds));
            const double turning = FloralTurning(result);
            if (shape < 126)
                EXPECT_LT(turning, -0.5) << "shape " << shape;
            else
                EXPECT_GT(turning, 0.5) << "shape " << shape;
        }
    }
}

TEST(FloralLine, RefusesOutlinesItCannotUseAndLeavesTheResultAlone) {
    struct Case {
        const char* what;
        FloralPolyline outline;
        int turns, spacing;
    };
    Case cases[] = {
        {"no points", FloralPolyline(), 6, 5},
        {"one point", FloralOutline({{10, 10}}), 6, 5},
        {"zero length", FloralOutline({{7, 7}, {7, 7}, {7, 7}}), 6, 5},
        {"no turns", Square1000(), 0, 5},
        {"no spacing", Square1000(), 6, 0},
        {"beyond the int range", FloralOutline({{2000000000, 0}, {2000001000, 0}}), 6, 5},
        {"too long", FloralOutline({{-400000000, 0}, {400000000, 0}}), 6, 5},
        // Short enough to measure, yet the curve would run to millions of points.
        {"too many points", FloralOutline({{0, 0}, {40000000, 0}}), 10, 1},
    };
    for (Case& c : cases) {
        FloralPolyline result;
        result.AddPoint(3, 4);
        CRect bounds(1, 2, 3, 4);
        EXPECT_FALSE(MakeFloralLine(c.outline, &result, c.turns, 251, c.spacing, &bounds)) << c.what;
        EXPECT_EQ(result.m_nCount, 1) << c.what;
        EXPECT_EQ(bounds, CRect(1, 2, 3, 4)) << c.what;
    }
}

} // namespace
