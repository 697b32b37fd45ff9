/*
 * Checks the geometry helpers of TrueType lettering against small figures worked out by hand: exit
 * rails, flattening, contours and extents, crossings, and the pairing of two rails into a zigzag.
 * The helpers return a value or fill a vector or point of the caller's, so the tests share no
 * state and can run in any order. Several tests walk a table of cases and stream the case's name
 * into the failure message. The first half covers how outlines become points, the second how lines
 * and rails meet.
 */
#include "editor/text/TTFGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TTFGeometryTest, ExitRailsSwitchOnlyTheSatinExits) {
    // Both exits of a satin pair lead to the same two rails, whichever of them comes in:
    // SewSegSatin12 gives SewSegSatin11 for rail 1 and stays itself for rail 2. The stitch and
    // feed types must pass through unchanged.
    const struct {
        SewSegType type, rail1, rail2;
    } cases[] = {{SewSegSatin11, SewSegSatin11, SewSegSatin12}, {SewSegSatin12, SewSegSatin11, SewSegSatin12},
                 {SewSegSatin21, SewSegSatin21, SewSegSatin22}, {SewSegSatin22, SewSegSatin21, SewSegSatin22},
                 {SewSegStitch, SewSegStitch, SewSegStitch},    {SewSegFeed, SewSegFeed, SewSegFeed}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetExitRail1(c.type), c.rail1) << c.type;
        EXPECT_EQ(SetExitRail2(c.type), c.rail2) << c.type;
    }
}

TEST(TTFGeometryTest, FlatCubicsAddOnlyTheirEndAndCurvesStayWithinHalfAUnit) {
    struct Case {
        const char* name;
        CFPoint p0, p1, p2, p3;
        // Inclusive bounds on the points added. The start p0 is not among them, so a flat cubic
        // gives exactly one point. A curve has a range, which leaves the way of subdividing open.
        // The closed loop needs at least 8 because its start and end coincide: its chord has no
        // length, yet it must not pass for flat.
        size_t minPoints, maxPoints;
    } cases[] = {
        {"straight", {0, 0}, {10, 0}, {20, 0}, {30, 0}, 1, 1},
        {"within 0.5 of the chord", {0, 0}, {10, 0.4f}, {20, -0.4f}, {30, 0}, 1, 1},
        {"closed loop", {0, 0}, {100, 0}, {100, 100}, {0, 0}, 8, 200},
        {"arc", {0, 0}, {0, 55}, {45, 100}, {100, 100}, 4, 64},
        {"not finite", {0, 0}, {std::numeric_limits<float>::infinity(), 0}, {20, 5}, {30, 0}, 1, 1},
        {"huge", {0, 0}, {3e30f, -3e30f}, {-3e30f, 3e30f}, {1, 1}, 1, 1u << 16},
    };
    for (const Case& c : cases) {
        std::vector<CFPoint> out;
        // Success is expected for the infinite and the huge control points too: the first must
        // fall back to the end point alone, the second must stop within 65536 points.
        EXPECT_TRUE(CTTFSew::FlattenCubic(out, c.p0, c.p1, c.p2, c.p3));
        EXPECT_GE(out.size(), c.minPoints) << c.name;
        EXPECT_LE(out.size(), c.maxPoints) << c.name;
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(out.empty());
        // Compared exactly: the last point has to be p3 itself and not a value computed near it,
        // so that a following curve starts where this one ends.
        EXPECT_EQ(out.back().x, c.p3.x) << c.name;
        EXPECT_EQ(out.back().y, c.p3.y) << c.name;
    }
}

TEST(TTFGeometryTest, AContourFlattensItsQuadraticsLessTheOrigin) {
    // A square of four straight quadratics (control points halfway) and one curved corner.
    const glyphtrace::Contour square = {{10, 20, 60, 20, 110, 20},
                                        {110, 20, 110, 70, 110, 120},
                                        {110, 120, 60, 120, 10, 120},
                                        {10, 120, 10, 70, 10, 20}};
    CTypeAndPointsArray elements;
    // The origin (10, 20) is taken off every point, so the corner (110, 120) becomes (100, 100).
    CTTFSew::AddContour(square, 10, 20, elements);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].m_Type, 0);
    // Four straight quadratics give five points: the start and one end for each. The last repeats
    // the first, which closes the contour.
    const std::vector<std::pair<float, float>> expected = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    ASSERT_EQ(elements[0].m_Points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(elements[0].m_Points[i].x, expected[i].first) << i;
        EXPECT_FLOAT_EQ(elements[0].m_Points[i].y, expected[i].second) << i;
    }
    const CFRect extent = CTTFSew::GetElementsExtent(elements);
    EXPECT_EQ(extent.left, 0.0f);
    EXPECT_EQ(extent.top, 0.0f);
    EXPECT_EQ(extent.right, 100.0f);
    EXPECT_EQ(extent.bottom, 100.0f);

    const glyphtrace::Contour curve = {{0, 0, 100, 0, 100, 100}};
    // The contour is appended to the elements already there, so the square stays at index 0.
    CTTFSew::AddContour(curve, 0, 0, elements);
    ASSERT_EQ(elements.size(), 2u);
    // The middle of this quadratic is (75, 25), about 35 units off the chord from (0, 0) to (100,
    // 100), so a few points cannot follow it.
    EXPECT_GT(elements[1].m_Points.size(), 3u);

    // Without elements the box is inside out, its left greater than its right, which tells it from
    // the extent of a single point.
    const CFRect none = CTTFSew::GetElementsExtent({});
    EXPECT_EQ(none.left, 1e10f);
    EXPECT_EQ(none.right, -1e10f);
}

TEST(TTFGeometryTest, LinesCrossOrNotByTheirDirectionsAndSlopes) {
    struct Case {
        const char* name;
        CFPoint p1, p2, p3, p4;
        BOOL crosses;
        CFPoint at;
    } cases[] = {
        {"slopes", {0, 0}, {10, 10}, {0, 10}, {10, 0}, TRUE, {5, 5}},
        {"first vertical", {3, -5}, {3, 5}, {0, 0}, {10, 10}, TRUE, {3, 3}},
        {"second vertical", {0, 2}, {10, 2}, {7, 0}, {7, 9}, TRUE, {7, 2}},
        {"same direction", {0, 0}, {10, 10}, {0, 5}, {10, 15}, FALSE, {}},
        {"opposite parallel", {0, 0}, {10, 10}, {10, 15}, {0, 5}, FALSE, {}},
        {"opposite verticals", {1, 0}, {1, 10}, {4, 10}, {4, 0}, FALSE, {}},
    };
    for (const Case& c : cases) {
        // No case expects (-1, -1), so a crossing reported without writing the point fails below.
        CFPoint at(-1, -1);
        EXPECT_EQ(CTTFSew::IntersectLines(at, c.p1, c.p2, c.p3, c.p4), c.crosses) << c.name;
        if (c.crosses) {
            EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.name;
            EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.name;
        }
    }
}

TEST(TTFGeometryTest, ASegmentIsCrossedWithinItsBoundsOrByLinesThatNeverMeet) {
    struct Case {
        const char* name;
        // The line through a and b runs on past both points, while c and d bound the segment. In
        // the second case y = x meets x = 10 at (10, 10), far beyond b but between c and d.
        CFPoint a, b, c, d;
        BOOL crosses;
        CFPoint at;
    } cases[] = {
        {"inside", {0, 0}, {10, 10}, {0, 10}, {10, 0}, TRUE, {5, 5}},
        {"at the bound", {0, 0}, {1, 1}, {10, 0}, {10, 20}, TRUE, {10, 10}},
        {"beyond the segment", {0, 0}, {1, 1}, {20, 0}, {30, -10}, FALSE, {10, 10}},
        {"parallel: the segment's end", {0, 0}, {10, 0}, {0, 5}, {10, 5}, TRUE, {10, 5}},
    };
    for (const Case& c : cases) {
        CFPoint at(-1, -1);
        EXPECT_EQ(CTTFSew::CrossSegment(at, c.a, c.b, c.c, c.d), c.crosses) << c.name;
        // For a miss the point is left unchecked; the table's (10, 10) shows where y = x meets y =
        // 20 - x, outside the segment's x range of 20 to 30.
        if (c.crosses) {
            EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.name;
            EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.name;
        }
    }
}

namespace {
std::vector<std::pair<float, float>> TtfPairs(const std::vector<CFPoint>& points) {
    std::vector<std::pair<float, float>> pairs;
    for (const CFPoint& p : points)
        pairs.emplace_back(std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
    return pairs;
}
} // namespace

TEST(TTFGeometryTest, RailsPairByProjectionOrByTheirNearestPoints) {
    using Pairs = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        std::vector<CFPoint> a, b;
        Pairs zigzag;
    } cases[] = {
        // Parallel rails, end rungs parallel: the interior point is cast along the start rung.
        {"parallel", {{0, 0}, {5, 0}, {10, 0}}, {{0, 10}, {10, 10}}, {{0, 0}, {0, 10}, {5, 0}, {5, 10}, {10, 0}, {10, 10}}},
        // A fan: the end rungs meet at (0, 0) beyond the start; the casts go from there.
        {"fan", {{10, 0}, {20, 0}}, {{10, 10}, {15, 15}, {20, 20}}, {{10, 0}, {10, 10}, {15, 0}, {15, 15}, {20, 0}, {20, 20}}},
        // A common start: the zigzag still begins with the point twice; each rail's interior
        // point is cast onto the other, so facing interior points give their rung twice.
        {"common start", {{0, 0}, {10, -5}, {20, -5}}, {{0, 0}, {10, 5}, {20, 5}},
         {{0, 0}, {0, 0}, {10, -5}, {10, 5}, {10, -5}, {10, 5}, {20, -5}, {20, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<CFPoint> out;
        CTTFSew::PairRails(out, c.a, c.b);
        EXPECT_EQ(TtfPairs(out), c.zigzag) << c.name;
    }
}

TEST(TTFGeometryTest, RailsOfUnequalCastsPairEachPointWithItsNearest) {
    // Two straight rails whose end rungs are one line: no crossing point, casts fall outside, so
    // the counting walk pairs them and repeats the point that is the nearest of two.
    const std::vector<CFPoint> a = {{0, 0}, {10, 0}, {20, 0}};
    // Rail B has no interior point, so the middle of rail A, (10, 0), is equally far from both of
    // its ends.
    const std::vector<CFPoint> b = {{0, 10}, {20, 10}};
    std::vector<CFPoint> out;
    CTTFSew::PairRails(out, a, b);
    ASSERT_FALSE(out.empty());
    // A rung is two points. An even count that is not zero means at least two, which the size() -
    // 2 below relies on.
    EXPECT_EQ(out.size() % 2, 0u);
    // Every even point is on rail A, every odd one on rail B, and both rails are walked through.
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i].y, i % 2 == 0 ? 0.0f : 10.0f) << i;
    // The last rung must join the far ends of both rails.
    EXPECT_EQ(out[out.size() - 2].x, 20.0f);
    EXPECT_EQ(out.back().x, 20.0f);
}
