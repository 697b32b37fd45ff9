/*
 * Checks the steps by which CTTFSew turns glyph outlines and strokes into sewing geometry, using
 * small hand-made figures. Contours, runs and satin strokes first become typed point lists, where
 * type 0 is a run or contour and type 5 a satin whose points alternate between its two rails.
 * MakeSew and MakeGlyphPolylines then scale such lists into the black box set on the object and
 * add points where a step is too long. The tables hold worked numbers, so a changed tolerance,
 * limit or rounding fails as a named case.
 */
#include "editor/model/fonts/TTFGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The second digit of a satin type is its exit rail. Each function sets that digit and keeps the
// first: Satin21 becomes Satin22 for rail 2 and stays Satin21 for rail 1.
TEST(TTFGeometryTest, ExitRailsSwitchOnlyTheSatinExits) {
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

// The start point is not written, so a flat curve gives exactly one point, its end. A caller that
// chains curves has to put the first point in itself.
TEST(TTFGeometryTest, FlatCubicsAddOnlyTheirEndAndCurvesStayWithinHalfAUnit) {
    struct Case {
        const char* name;
        CFPoint p0, p1, p2, p3;
        size_t minPoints, maxPoints;
    } cases[] = {
        {"straight", {0, 0}, {10, 0}, {20, 0}, {30, 0}, 1, 1},
        {"within 0.5 of the chord", {0, 0}, {10, 0.4f}, {20, -0.4f}, {30, 0}, 1, 1},
        {"closed loop", {0, 0}, {100, 0}, {100, 100}, {0, 0}, 8, 200},
        {"arc", {0, 0}, {0, 55}, {45, 100}, {100, 100}, 4, 64},
        {"not finite", {0, 0}, {std::numeric_limits<float>::infinity(), 0}, {20, 5}, {30, 0}, 1, 1},
        {"huge", {0, 0}, {3e30f, -3e30f}, {-3e30f, 3e30f}, {1, 1}, 1, 1u << 16},
    };
    // The closed loop has a chord of no length, so flatness can't be judged by the distance from
    // the chord's line, yet at least 8 points must come out. The infinite control point yields
    // just the end, and 3e30, whose square overflows a float, must stop within 65536 points.
    for (const Case& c : cases) {
        std::vector<CFPoint> out;
        EXPECT_TRUE(CTTFSew::FlattenCubic(out, c.p0, c.p1, c.p2, c.p3));
        EXPECT_GE(out.size(), c.minPoints) << c.name;
        EXPECT_LE(out.size(), c.maxPoints) << c.name;
        ASSERT_FALSE(out.empty());
        // Compared exactly: the end has to be p3 itself and not a value evaluated near it, or the
        // next curve would start beside it.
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
    CTTFSew::AddContour(square, 10, 20, elements);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].m_Type, 0);
    // The start goes in front and each straight quadratic adds its end, hence five points, the
    // last closing the contour. Taking off the origin (10, 20) turns the corner (110, 120) into
    // (100, 100).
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
    CTTFSew::AddContour(curve, 0, 0, elements);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_GT(elements[1].m_Points.size(), 3u);

    // With no points the extent stays inside out, left greater than right. A caller has to rule
    // out an empty list before using the width, which would be -2e10.
    const CFRect none = CTTFSew::GetElementsExtent({});
    EXPECT_EQ(none.left, 1e10f);
    EXPECT_EQ(none.right, -1e10f);
}

// A vertical line has no finite slope, so it is tried in either place. Parallels must be
// recognised whichever way they run: (10, 15) to (0, 5) goes against (0, 0) to (10, 10), but both
// have slope 1.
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
        // No expected crossing lies at (-1, -1), so a result that was never written can't pass for
        // a right one.
        CFPoint at(-1, -1);
        EXPECT_EQ(CTTFSew::IntersectLines(at, c.p1, c.p2, c.p3, c.p4), c.crosses) << c.name;
        if (c.crosses) {
            EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.name;
            EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.name;
        }
    }
}

// The line through a and b is endless, while c to d is a segment. The line through (0, 0) and (1,
// 1) meets x = 10 at (10, 10), which counts; the segment from x = 20 to 30 would meet it there
// only if extended, so that fails. Parallels report success with the segment's end d.
TEST(TTFGeometryTest, ASegmentIsCrossedWithinItsBoundsOrByLinesThatNeverMeet) {
    struct Case {
        const char* name;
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
        if (c.crosses) {
            EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.name;
            EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.name;
        }
    }
}

namespace {
// Rounds to hundredths so that points computed by a cast compare equal to the whole numbers in the
// table: 14.9999 becomes 15.
std::vector<std::pair<float, float>> TtfPairs(const std::vector<CFPoint>& points) {
    std::vector<std::pair<float, float>> pairs;
    for (const CFPoint& p : points)
        pairs.emplace_back(std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
    return pairs;
}
} // namespace

// A cast carries an interior point of one rail over to the other, so rails with different numbers
// of points still come out in pairs. In the fan, (15, 15) on the second rail lands at (15, 0) on
// the first.
TEST(TTFGeometryTest, RailsPairByProjectionOrByTheirNearestPoints) {
    using Pairs = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        std::vector<CFPoint> a, b;
        // Points of a and b by turns, a first, so even indexes belong to one rail and odd ones to
        // the other.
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
    const std::vector<CFPoint> b = {{0, 10}, {20, 10}};
    std::vector<CFPoint> out;
    CTTFSew::PairRails(out, a, b);
    ASSERT_FALSE(out.empty());
    // An odd count would leave a rung with one end.
    EXPECT_EQ(out.size() % 2, 0u);
    // Every even point is on rail A, every odd one on rail B, and both rails are walked through.
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i].y, i % 2 == 0 ? 0.0f : 10.0f) << i;
    // The last rung has to join both rail ends, although one rail has three points and the other
    // two.
    EXPECT_EQ(out[out.size() - 2].x, 20.0f);
    EXPECT_EQ(out.back().x, 20.0f);
}

namespace {

// A straight rail from a to b as one quadratic; it flattens to its two ends.
glyphtrace::Contour TtfTestRail(CFPoint a, CFPoint b) {
    return {glyphtrace::Quad{a.x, a.y, (a.x + b.x) / 2, (a.y + b.y) / 2, b.x, b.y}};
}

glyphtrace::Stroke TtfTestStroke(CFPoint a0, CFPoint a1, CFPoint b0, CFPoint b1) {
    return {TtfTestRail(a0, a1), TtfTestRail(b0, b1)};
}

// GetAt writes through a pointer, so an empty point is pushed first and then filled in place.
std::vector<CPoint> TtfTestPoints(const CSewSeg& seg) {
    std::vector<CPoint> out;
    const CPoints points = seg.GetPoints();
    for (int i = 0; i < points.GetSize(); ++i) {
        out.push_back(CPoint());
        points.GetAt(i, &out.back());
    }
    return out;
}

std::vector<CPoint> TtfTestPoints(const CPolylineBufI& line) {
    return std::vector<CPoint>(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
}

CTypeAndPoints TtfTestElement(int type, std::vector<CFPoint> points) {
    CTypeAndPoints element;
    element.m_Type = type;
    element.m_Points = std::move(points);
    return element;
}

} // namespace

// A run of one point is written twice, so the element still has a start and an end. The origin (5,
// 10) comes off each point: (30, 40) becomes (25, 30).
TEST(TTFGeometryTest, RunElementsLoseTheOriginAndOnePointIsDoubled) {
    CTypeAndPointsArray elements;
    glyphtrace::StrokeElement run;
    run.run = {{10, 20}};
    CTTFSew::AddRunElement(run, 5, 10, elements);
    run.run = {{10, 20}, {30, 40}};
    CTTFSew::AddRunElement(run, 5, 10, elements);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].m_Type, 0);
    EXPECT_EQ(elements[0].m_Points, (std::vector<CFPoint>{{5, 10}, {5, 10}}));
    EXPECT_EQ(elements[1].m_Points, (std::vector<CFPoint>{{5, 10}, {25, 30}}));
}

// The strokes of a satin share one element. A stroke whose first pair lies on the last pair
// written drops that pair and goes on. Otherwise it is walked from its end: (50, 0), (60, 0), (50,
// 100), (60, 100) loses its last two points and is added as (60, 0), (50, 0).
TEST(TTFGeometryTest, SatinStrokesContinueOrAreTakenBackwards) {
    const glyphtrace::Stroke first = TtfTestStroke({0, 0}, {0, 100}, {10, 0}, {10, 100});
    struct Case {
        const char* name;
        std::vector<glyphtrace::Stroke> strokes;
        std::vector<CFPoint> expected;
    } cases[] = {
        {"continues within 0.01",
         {first, TtfTestStroke({0.005f, 100}, {0, 200}, {10, 100.005f}, {10, 200})},
         {{0, 0}, {10, 0}, {0, 100}, {10, 100}, {0, 200}, {10, 200}}},
        {"taken backwards without its last two points",
         {first, TtfTestStroke({50, 0}, {50, 100}, {60, 0}, {60, 100})},
         {{0, 0}, {10, 0}, {0, 100}, {10, 100}, {60, 0}, {50, 0}}},
        {"an empty rail is skipped",
         {glyphtrace::Stroke{{}, TtfTestRail({0, 0}, {0, 5})}, first},
         {{0, 0}, {10, 0}, {0, 100}, {10, 100}}},
    };
    for (const Case& c : cases) {
        glyphtrace::StrokeElement satin;
        satin.kind = 1;
        satin.strokes = c.strokes;
        CTypeAndPointsArray elements;
        CTTFSew::AddSatinElement(satin, 0, 0, elements);
        ASSERT_EQ(elements.size(), 1u) << c.name;
        EXPECT_EQ(elements[0].m_Type, 5) << c.name;
        // Exact comparison works here because the 0.005 offsets belong to the pair that is
        // dropped; the remaining coordinates are whole.
        EXPECT_EQ(elements[0].m_Points, c.expected) << c.name;
    }
    // If no stroke gives points, the element itself must not be added either, or later steps would
    // meet an empty satin.
    glyphtrace::StrokeElement none;
    none.kind = 1;
    none.strokes = {glyphtrace::Stroke{}};
    CTypeAndPointsArray elements;
    CTTFSew::AddSatinElement(none, 0, 0, elements);
    EXPECT_TRUE(elements.empty());
}

// Each axis is scaled by box size over extent. In the first case 20 / 10 and 40 / 20 give 2; x
// then moves by the origin 5 and y by 40 - 50 = -10, so (10, 20) ends at (25, 30). A negative
// origin x, or a box taller than its origin y, moves nothing. An extent of 0 can't be divided by,
// so that axis keeps scale 1.
TEST(TTFGeometryTest, SewIsScaledIntoTheBlackBox) {
    struct Case {
        const char* name;
        int boxX, boxY, originX, originY;
        std::vector<CFPoint> points;
        std::vector<CPoint> expected;
    } cases[] = {
        {"doubled, shifted by the origin", 20, 40, 5, 50, {{0, 0}, {10, 20}}, {{5, -10}, {25, 30}}},
        {"origin inside the box adds nothing", 10, 20, -3, 10, {{0, 0}, {10, 20}}, {{0, 0}, {10, 20}}},
        {"no width keeps scale 1 across", 30, 50, 0, 0, {{7, 0}, {7, 100}}, {{7, 0}, {7, 50}}},
        {"no height keeps scale 1 down", 30, 50, 0, 0, {{0, 7}, {10, 7}}, {{0, 7}, {30, 7}}},
    };
    for (const Case& c : cases) {
        CTTFSew sew;
        sew.m_BlackBoxX = c.boxX;
        sew.m_BlackBoxY = c.boxY;
        sew.m_OriginX = c.originX;
        sew.m_OriginY = c.originY;
        sew.m_RegionColor = 7;
        sew.MakeSew({TtfTestElement(0, c.points)});
        ASSERT_EQ(sew.m_Sew.GetSize(), 1) << c.name;
        EXPECT_EQ(sew.m_Sew.GetAt(0).GetType(), SewSegStitch) << c.name;
        EXPECT_EQ(TtfTestPoints(sew.m_Sew.GetAt(0)), c.expected) << c.name;
    }
}

// For a step of 200 the added pairs lie at thirds, 66.67 and 133.33, cut to 66 and 133. The longer
// step decides for both rails: in the last case rail 1 moves only by (1, 1), but rail 2 has 59 *
// 59 + 39 * 39 = 5002, so one pair goes in halfway, (29.5, 19.5) being cut to (29, 19).
TEST(TTFGeometryTest, SatinRungsFurtherApartThanTheLongestStitchGetPairsBetween) {
    struct Case {
        const char* name;
        std::vector<CFPoint> points;
        std::vector<CPoint> expected;
    } cases[] = {
        {"200 apart: two pairs",
         {{0, 0}, {10, 0}, {0, 200}, {10, 200}},
         {{0, 0}, {10, 0}, {0, 66}, {10, 66}, {0, 133}, {10, 133}, {0, 200}, {10, 200}}},
        {"squared 5000 on one rail: none", {{0, 0}, {10, 0}, {50, 50}, {60, 50}}, {{0, 0}, {10, 0}, {50, 50}, {60, 50}}},
        {"squared 5002 on the second rail: one",
         {{0, 0}, {0, 0}, {1, 1}, {59, 39}},
         {{0, 0}, {0, 0}, {0, 0}, {29, 19}, {1, 1}, {59, 39}}},
    };
    for (const Case& c : cases) {
        CTTFSew sew;
        const CFRect extent = CTTFSew::GetElementsExtent({TtfTestElement(5, c.points)});
        sew.m_BlackBoxX = int(extent.right - extent.left);
        sew.m_BlackBoxY = int(extent.bottom - extent.top);
        sew.MakeSew({TtfTestElement(5, c.points)});
        ASSERT_EQ(sew.m_Sew.GetSize(), 1) << c.name;
        EXPECT_EQ(sew.m_Sew.GetAt(0).GetType(), SewSegSatin22) << c.name;
        EXPECT_EQ(TtfTestPoints(sew.m_Sew.GetAt(0)), c.expected) << c.name;
    }
}

// The first digit of a satin type is the rail it is entered on, the second the rail it is left on,
// and the point touching the neighbour sets each. First and last-but-one points lie on rail 1,
// second and last on rail 2. So a run ending at (0, 0) gives Satin12, and one starting at (0, 20)
// gives Satin21. Rail 2 is used where nothing meets.
TEST(TTFGeometryTest, JoinsPickTheRailsThatMeet) {
    const std::vector<CFPoint> satin{{0, 0}, {10, 0}, {0, 20}, {10, 20}};
    struct Case {
        const char* name;
        CTypeAndPoints first, second;
        SewSegType firstType, secondType;
    } cases[] = {
        {"run ending at the satin's first point", TtfTestElement(0, {{50, 50}, {0, 0}}), TtfTestElement(5, satin),
         SewSegStitch, SewSegSatin12},
        {"run ending at the satin's second point", TtfTestElement(0, {{50, 50}, {10, 0}}), TtfTestElement(5, satin),
         SewSegStitch, SewSegSatin22},
        {"run from the satin's last-but-one point", TtfTestElement(5, satin), TtfTestElement(0, {{0, 20}, {50, 50}}),
         SewSegSatin21, SewSegStitch},
        {"run from the satin's last point", TtfTestElement(5, satin), TtfTestElement(0, {{10, 20}, {50, 50}}),
         SewSegSatin22, SewSegStitch},
        {"satin from the last-but-one point", TtfTestElement(5, satin),
         TtfTestElement(5, {{0, 20}, {10, 40}, {0, 50}, {10, 50}}), SewSegSatin21, SewSegSatin12},
        {"satin's second point at the last point", TtfTestElement(5, satin),
         TtfTestElement(5, {{30, 50}, {10, 20}, {0, 50}, {10, 50}}), SewSegSatin22, SewSegSatin22},
        {"nothing meets", TtfTestElement(5, satin), TtfTestElement(5, {{30, 50}, {40, 50}, {30, 40}, {40, 40}}),
         SewSegSatin22, SewSegSatin22},
    };
    for (const Case& c : cases) {
        CTTFSew sew;
        const CTypeAndPointsArray elements{c.first, c.second};
        // A black box equal to the extent keeps every point where it is.
        const CFRect extent = CTTFSew::GetElementsExtent(elements);
        sew.m_BlackBoxX = int(extent.right - extent.left);
        sew.m_BlackBoxY = int(extent.bottom - extent.top);
        sew.MakeSew(elements);
        // The count is a lower bound, as further segments may stand between the two elements; the
        // second one is therefore looked up as the last.
        ASSERT_GE(sew.m_Sew.GetSize(), 2) << c.name;
        EXPECT_EQ(sew.m_Sew.GetAt(0).GetType(), c.firstType) << c.name;
        EXPECT_EQ(sew.m_Sew.GetAt(sew.m_Sew.GetSize() - 1).GetType(), c.secondType) << c.name;
    }
}

// The same limit holds for polylines as for satin rungs: a step is split once its squared length
// passes 5000. The exact list keeps the element's own points, and only the densified one grows.
TEST(TTFGeometryTest, GlyphPolylinesExactAndDensified) {
    struct Case {
        const char* name;
        std::vector<CFPoint> points;
        std::vector<CPoint> densified;
    } cases[] = {
        {"squared 5000: no extra point", {{0, 0}, {50, 50}}, {{0, 0}, {50, 50}}},
        {"squared 5002: one", {{0, 0}, {59, 39}}, {{0, 0}, {29, 19}, {59, 39}}},
        {"200 down: two", {{0, 0}, {0, 200}}, {{0, 0}, {0, 66}, {0, 133}, {0, 200}}},
    };
    for (const Case& c : cases) {
        CTTFSew sew;
        const CTypeAndPointsArray elements{TtfTestElement(0, c.points)};
        const CFRect extent = CTTFSew::GetElementsExtent(elements);
        // The vertical case has no width, so the box is 0 across and x keeps scale 1.
        sew.m_BlackBoxX = int(extent.right - extent.left);
        sew.m_BlackBoxY = int(extent.bottom - extent.top);
        std::vector<CPolylineBufI> exact, densified;
        sew.MakeGlyphPolylines(elements, exact, densified);
        ASSERT_EQ(exact.size(), 1u) << c.name;
        ASSERT_EQ(densified.size(), 1u) << c.name;
        EXPECT_EQ(TtfTestPoints(exact[0]).size(), c.points.size()) << c.name;
        EXPECT_EQ(TtfTestPoints(densified[0]), c.densified) << c.name;
    }
}
