/*
 * Pins the point, segment, polyline and polygon functions of CGeocmn, from index searches and
 * bounds to crossing codes, containment, rotation and nearest points. A test usually lists integer
 * figures with expected answers and sends them through the array, CPoints and float forms, with
 * ToList and ToFloat converting, so that the forms have to agree. Two tests draw random figures
 * instead and compare a fast routine with a plain reference calculation. Other checks cover too
 * few points, failed calls and outputs that must stay untouched. The shared figures are constant,
 * so no test depends on another.
 */
#include "geometry/Geocmn.h"
#include "testsupport/Figures.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Poly = std::vector<CPoint>;

// The tables hold whole numbers small enough for float to represent exactly, so a difference
// between the forms comes from the routine and not from the conversion.
std::vector<CFPoint> ToFloat(const Poly& pts) {
    std::vector<CFPoint> f;
    for (const CPoint& p : pts)
        f.emplace_back(float(p.x), float(p.y));
    return f;
}

CFPoint F(const CPoint& p) {
    return CFPoint(float(p.x), float(p.y));
}

CPoints ToList(const Poly& pts) { return testsupport::Pts(pts); }

// The closing segment is implied in both figures: the last point is not a repeat of the first. The
// diagonals of bowTie cross at (5, 5), which leaves one lobe on the left and one on the right.
const Poly square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Poly bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};

} // namespace

TEST(GeocmnFind, ExtremesTieToTheFirstIndex) {
    // Ties are built in: x = 1 at indices 1 and 2, x = 9 at 3 and 4, y = 0 at 0, 1 and 3.
    const Poly pts = {{5, 0}, {1, 0}, {1, 3}, {9, 0}, {9, 9}};
    const CPoints list = ToList(pts);
    // Two indices come back in one value, the leftmost in the low word and the rightmost in the
    // high word: 1 and 3 give 0x00030001. The top and bottom pair is packed the same way, with top
    // meaning the smallest y.
    EXPECT_EQ(CGeocmn::FindLeftRightPnt(pts.data(), UINT(pts.size())), 0x00030001u);
    EXPECT_EQ(CGeocmn::FindLeftRightPnt(list), 0x00030001u);
    EXPECT_EQ(CGeocmn::FindTopBottomPnt(pts.data(), UINT(pts.size())), 0x00040000u);
    EXPECT_EQ(CGeocmn::FindTopmostPnt(list), 0u);
    EXPECT_EQ(CGeocmn::FindBottommostPnt(list), 4u);
    EXPECT_EQ(CGeocmn::FindLmostTopPnt(pts.data(), UINT(pts.size())), 1u);
    EXPECT_EQ(CGeocmn::FindRmostTopPnt(pts.data(), UINT(pts.size())), 3u);
    EXPECT_EQ(CGeocmn::FindLmostTopPnt(list), 1u);
    EXPECT_EQ(CGeocmn::FindRmostTopPnt(list), 3u);
    const auto fpts = ToFloat(pts);
    EXPECT_EQ(CGeocmn::FindLeftmostPnt(fpts.data(), UINT(fpts.size())), 1u);
    // No points means different things to the forms: an array with a count of 0 gives index 0,
    // while an empty list throws.
    EXPECT_EQ(CGeocmn::FindLeftmostPnt(pts.data(), 0), 0u);
    EXPECT_THROW(CGeocmn::FindLeftmostPnt(CPoints()), CInvalidArgException);
    EXPECT_THROW(CGeocmn::ChkPolyRot(CPoints()), CInvalidArgException);
}

TEST(GeocmnFind, ReverseAndBounds) {
    Poly pts = {{1, 2}, {3, -4}, {5, 6}};
    CGeocmn::ReversePoints(pts.data(), UINT(pts.size()));
    EXPECT_EQ(pts, (Poly{{5, 6}, {3, -4}, {1, 2}}));
    CPoints list = ToList(pts);
    // This copy is taken before the reversal and must keep the old order, so reversing list in
    // place may not write through to storage that the two might have in common.
    const CPoints shared = list;
    CGeocmn::ReversePoints(&list);
    EXPECT_EQ(list, ToList({{1, 2}, {3, -4}, {5, 6}}));
    EXPECT_EQ(shared, ToList({{5, 6}, {3, -4}, {1, 2}}));

    // The outputs are the smallest x, smallest y, largest x and largest y, in that order. With no
    // points they are set to 0, so the values of the call before do not linger.
    int b[4] = {9, 9, 9, 9};
    CGeocmn::GetBounds(pts.data(), UINT(pts.size()), &b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{1, -4, 5, 6}));
    CGeocmn::GetBounds(pts.data(), 0, &b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{0, 0, 0, 0}));
    float f[4];
    const auto fpts = ToFloat({{2, 2}, {-1, 7}});
    CGeocmn::GetBounds(fpts.data(), 2, &f[0], &f[1], &f[2], &f[3]);
    EXPECT_EQ(std::vector<float>(f, f + 4), (std::vector<float>{-1, 2, 2, 7}));
}

struct SegCase {
    CPoint p1, p2, p3, p4;
    int code;
};

TEST(GeocmnSegSeg, CodesInBothForms) {
    // The order of the tests inside the routine shows in the codes. Two level lines one apart have
    // separate boxes and give SEG_NO_CROSS although they are parallel; the diagonals, whose boxes
    // overlap, reach SEG_PARALLEL. In the last case the product of the two directions is 40000 *
    // -30000 - 30000 * 40000 = -2400000000, below the lowest 32-bit int.
    const SegCase cases[] = {
        {{0, 0}, {10, 0}, {10, 0}, {20, 5}, SEG_CROSS}, // shared end point
        {{0, 0}, {10, 0}, {5, 0}, {5, 8}, SEG_CROSS},   // T-junction
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, SEG_CROSS},
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, SEG_COLLINEAR},
        {{0, 0}, {10, 0}, {10, 0}, {15, 0}, SEG_COLLINEAR}, // collinear, touching at an end
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, SEG_NO_CROSS},   // y ranges apart
        {{0, 0}, {10, 10}, {0, 1}, {10, 11}, SEG_PARALLEL},
        {{0, 0}, {10, 10}, {0, 2}, {3, 8}, SEG_NO_CROSS}, // boxes overlap, lines cross outside
        {{5, 0}, {5, 0}, {0, 0}, {10, 0}, SEG_NO_CROSS},  // a point segment inside the other
        {{0, 0}, {0, 0}, {0, 0}, {10, 0}, SEG_COLLINEAR}, // a point segment at an end
        {{0, 0}, {10, 0}, {3, 3}, {3, 3}, SEG_NO_CROSS},
        {{0, 0}, {40000, 30000}, {0, 30000}, {40000, 0}, SEG_CROSS}, // beyond 32-bit products
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << "-" << c.p2.x << "," << c.p2.y << " / "
                                        << c.p3.x << "," << c.p3.y << "-" << c.p4.x << "," << c.p4.y);
        EXPECT_EQ(CGeocmn::ChkSegSegCross(c.p1, c.p2, c.p3, c.p4), c.code);
        EXPECT_EQ(CGeocmn::ChkSegSegCross(F(c.p1), F(c.p2), F(c.p3), F(c.p4)), c.code);
    }
    // Float points within 0.01 count as one point.
    EXPECT_EQ(CGeocmn::ChkSegSegCross(CFPoint(0, 0), CFPoint(0.005f, 0), CFPoint(0, 0), CFPoint(10, 0)), 3);
}

// The first rung that a route does not cross, found with the test inline, is the one the test
// case by case finds: rails of random rungs, short and point rungs among them, walked both ways
// against routes of every reach.
TEST(GeocmnSegSeg, FirstSegmentNotCrossingIsTheOneEachTestFinds) {
    // The fixed seed repeats the same rungs on each run with a given standard library. The numbers
    // a distribution makes from it may differ between libraries, so no expected index can be
    // written down here.
    std::mt19937 rng(116);
    std::uniform_int_distribution<int> coordinate(-100, 100);
    for (int round = 0; round < 200; ++round) {
        const int count = 2 + round % 40;
        std::vector<CFPoint> a, b;
        // Rungs across the middle mostly, so that routes up the middle cross runs of them; now
        // and then one that stops short, a point rung, or one ending on the route.
        for (int k = 0; k < count; ++k) {
            const float y = float(coordinate(rng));
            // Left ends fall between x = -100 and -50, and ordinary right ends between 50 and 100,
            // so a route near x = 0 normally passes between them.
            const CFPoint p(-100.0f + float(coordinate(rng) + 100) / 4, y);
            // As 7 and 11 have no common factor, any eleven rungs in a row contain each kind once,
            // and round shifts where the special ones fall.
            const int kind = (k * 7 + round) % 11;
            a.push_back(p);
            // Kind 3 is a rung without length, 5 stops at x = -5, short of a route up the middle,
            // and 7 ends at x = 0, where the route may or may not reach it.
            b.push_back(kind == 3   ? p
                        : kind == 5 ? CFPoint(-5.0f, y)
                        : kind == 7
                            ? CFPoint(0.0f, y)
                            : CFPoint(50.0f + float(coordinate(rng) + 100) / 4, float(coordinate(rng))));
        }
        // The route starts below the lowest rung, at y = -150, within 2 of the middle. Its end is
        // usually above the highest rung; in some rounds it is a random point instead, or the
        // start itself, which makes a route of no length.
        const CFPoint p3(float(coordinate(rng)) / 50, -150);
        const CFPoint p4 = round % 9 == 0   ? p3
                           : round % 4 == 0 ? CFPoint(float(coordinate(rng)), float(coordinate(rng)))
                                            : CFPoint(float(coordinate(rng)) / 50, 150);
        for (const int step : {1, -1}) {
            // to is one step past the last rung in the walking direction, so going down it is -1,
            // and it must stay a signed number.
            const int from = step > 0 ? 0 : count - 1, to = step > 0 ? count : -1;
            int expected = from;
            // Only SEG_CROSS lets the walk go on; a collinear rung ends it just as a missed one
            // does. If none ends it, the answer is to.
            while (expected != to &&
                   CGeocmn::ChkSegSegCross(a[size_t(expected)], b[size_t(expected)], p3, p4) == SEG_CROSS)
                expected += step;
            EXPECT_EQ(CGeocmn::FirstSegNotCrossing(a.data(), b.data(), from, to, step, p3, p4), expected)
                << round << " " << step;
        }
    }
    // A route across every rung of a ladder passes them all; one beside it stops at the first.
    const std::vector<CFPoint> left = {{0, 0}, {0, 10}, {0, 20}}, right = {{10, 0}, {10, 10}, {10, 20}};
    EXPECT_EQ(CGeocmn::FirstSegNotCrossing(left.data(), right.data(), 0, 3, 1, {5, -5}, {5, 25}), 3);
    EXPECT_EQ(CGeocmn::FirstSegNotCrossing(left.data(), right.data(), 2, -1, -1, {20, -5}, {20, 25}), 2);
    // With from equal to to there is no rung to test, and that index comes straight back.
    EXPECT_EQ(CGeocmn::FirstSegNotCrossing(left.data(), right.data(), 1, 1, 1, {20, -5}, {20, 25}), 1);
}

TEST(GeocmnSegSeg, CrossingPointsAndParameters) {
    int x = -1, y = -1;
    // The crossing at (1.5, 1.5) is rounded to (2, 2) in the integer form; the float form further
    // down keeps the halves.
    EXPECT_EQ(CGeocmn::GetSegSegCrossPoint(0, 0, 3, 3, 0, 3, 3, 0, &x, &y), 1);
    EXPECT_EQ(CPoint(x, y), CPoint(2, 2));
    EXPECT_EQ(CGeocmn::GetSegSegCrossPoint(0, 0, 2, 0, 10, -1, 10, 1, &x, &y), 1); // lines, not segments
    EXPECT_EQ(CPoint(x, y), CPoint(10, 0));
    // For parallel lines the outputs are set to 0, unlike CLLine::isCrossTwoLines, which leaves
    // its point alone. A caller must go by the return value, since (0, 0) can also be a real
    // crossing.
    EXPECT_EQ(CGeocmn::GetSegSegCrossPoint(0, 0, 3, 3, 0, 1, 3, 4, &x, &y), 0);
    EXPECT_EQ(CPoint(x, y), CPoint(0, 0));
    float fx = -1, fy = -1;
    EXPECT_EQ(CGeocmn::GetSegSegCrossPoint(0.f, 0.f, 3.f, 3.f, 0.f, 3.f, 3.f, 0.f, &fx, &fy), 1);
    EXPECT_FLOAT_EQ(fx, 1.5f);
    EXPECT_FLOAT_EQ(fy, 1.5f);

    // t is the fraction along the first segment and s along the second. They meet at (1, 0):
    // halfway along a length of 2, and 1 of 4 units up from y = -1.
    float t = -1, s = -1;
    EXPECT_EQ(
        CGeocmn::GetSegSegCrossParam(CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, -1), CFPoint(1, 3), &t, &s), 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(s, 0.25f);
    double dt = -1, ds = -1;
    // The fractions are not limited to 0 to 1. The lines meet at x = 4, twice the length of the
    // first segment, so t is 2 and the caller has to check the range if the segments themselves
    // must meet.
    EXPECT_EQ(CGeocmn::GetSegSegCrossParam(0, 0, 2, 0, 4, -1, 4, 1, &dt, &ds), 1);
    EXPECT_DOUBLE_EQ(dt, 2.0);
    EXPECT_DOUBLE_EQ(ds, 0.5);
    EXPECT_EQ(CGeocmn::GetSegSegCrossParam(0, 0, 2, 0, 0, 1, 2, 1, &dt, &ds), 0);
    EXPECT_EQ(dt, 0);
    EXPECT_EQ(ds, 0);
}

TEST(GeocmnSegSeg, PolylineCrossingParametersTakeTheFirstPair) {
    // There are two crossings: segment 0 of a with segment 1 of b at (5, 0), and segment 1 of a
    // with segment 0 of b at (10, 5). The order of a decides, so the first is reported.
    const Poly a = {{0, 0}, {10, 0}, {10, 10}};
    const Poly b = {{12, 5}, {5, 5}, {5, -5}};
    int i = -1, j = -1;
    float t = -1, s = -1;
    ASSERT_EQ(CGeocmn::GetPolyPolyCrossParam(a.data(), 3, b.data(), 3, i, t, j, s), 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_EQ(CGeocmn::GetPolyPolyCrossParam(a.data(), 3, b.data(), 1, i, t, j, s), 0);
    const Poly apart = {{20, 20}, {30, 30}};
    // The new value shows that a miss leaves the index as it was.
    i = 7;
    EXPECT_EQ(CGeocmn::GetPolyPolyCrossParam(a.data(), 3, apart.data(), 2, i, t, j, s), 0);
    EXPECT_EQ(i, 7);
}

TEST(GeocmnRect, SegmentAgainstRectangle) {
    // All four edges count as part of the rectangle here, including the bottom and right ones,
    // which CFRect::PtInRect leaves out. The last two cases both have boxes overlapping the
    // rectangle: x + y = 1 cuts off the corner at (0, 0), while x + y = -2 passes outside it.
    const CRect rect(0, 0, 10, 10);
    const struct {
        CPoint p1, p2;
        int hit;
    } cases[] = {
        {{-5, 5}, {15, 5}, 1},                          // through, neither end inside
        {{2, 2}, {3, 3}, 1},                            // inside
        {{-5, -5}, {-1, 20}, 0},                        // beside
        {{-5, 10}, {15, 10}, 1},                        // along the bottom edge
        {{10, 10}, {20, 20}, 1},                        // touching the corner
        {{11, 5}, {20, 5}, 0},   {{-5, 6}, {6, -5}, 1}, // cutting the corner
        {{-5, 3}, {3, -5}, 0},                          // passing the corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << "-" << c.p2.x << "," << c.p2.y);
        EXPECT_EQ(CGeocmn::ChkSegRectCross(c.p1, c.p2, rect), c.hit);
        EXPECT_EQ(CGeocmn::ChkSegRectCross(F(c.p1), F(c.p2), CFPoint(0, 0), CFPoint(10, 10)), c.hit);
    }
}

TEST(GeocmnPolyline, SegmentAgainstPolylineAndPolygon) {
    const Poly zig = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    const auto fzig = ToFloat(zig);
    const CPoints lzig = ToList(zig);
    // vec is the answer for the open polyline and poly the one with the closing segment from (20,
    // 10) back to (0, 0) added. At x = 6 that segment is at y = 3, so the line from (6, 1) to (6,
    // 5) hits it and nothing else.
    const struct {
        CPoint p1, p2;
        int vec, poly;
    } cases[] = {
        {{5, -5}, {5, 5}, 1, 1},                            // crosses the first segment
        {{15, 0}, {15, 20}, 1, 1}, {{2, 0}, {4, 0}, 3, 3},  // on the first segment's line
        {{-5, 5}, {-1, 5}, 0, 0},  {{0, 5}, {20, 5}, 1, 1}, // crosses the middle segment only
        {{6, 1}, {6, 5}, 0, 1},                             // crosses only the polygon's closing segment
        {{2, 3}, {8, 6}, 0, 0},                             // parallel to the closing segment: 2 becomes 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << "-" << c.p2.x << "," << c.p2.y);
        EXPECT_EQ(CGeocmn::ChkSegVecCross(c.p1, c.p2, zig.data(), 4), c.vec);
        EXPECT_EQ(CGeocmn::ChkSegVecCross(F(c.p1), F(c.p2), fzig.data(), 4), c.vec);
        EXPECT_EQ(CGeocmn::ChkSegVecCross(c.p1, c.p2, lzig), c.vec);
        EXPECT_EQ(CGeocmn::ChkSegPolyCross(c.p1, c.p2, zig.data(), 4), c.poly);
        EXPECT_EQ(CGeocmn::ChkSegPolyCross(F(c.p1), F(c.p2), fzig.data(), 4), c.poly);
        EXPECT_EQ(CGeocmn::ChkSegPolyCross(c.p1, c.p2, lzig), c.poly);
    }
    // One point makes no segment, and a polygon needs at least three points: with two the answer
    // is 0 although the line does cross the segment between them.
    EXPECT_EQ(CGeocmn::ChkSegVecCross(CPoint(0, 0), CPoint(1, 1), zig.data(), 1), 0);
    EXPECT_EQ(CGeocmn::ChkSegPolyCross(CPoint(5, -5), CPoint(5, 5), zig.data(), 2), 0);
}

TEST(GeocmnPolyline, IntegerPolylineTestHasNoPointSegmentRule) {
    // A repeated point of the polyline inside the segment's box counts as on its line in the
    // integer forms; the float form applies the point-segment rule.
    const Poly repeated = {{5, 0}, {5, 0}};
    EXPECT_EQ(CGeocmn::ChkSegVecCross(CPoint(0, 0), CPoint(10, 10), repeated.data(), 2), 3);
    const auto f = ToFloat(repeated);
    EXPECT_EQ(CGeocmn::ChkSegVecCross(CFPoint(0, 0), CFPoint(10, 10), f.data(), 2), 0);
}

TEST(GeocmnPolygon, SelfCrossing) {
    // Neighbouring segments always share a vertex, so that alone is no crossing. Running straight
    // on through (10, 0) gives 0, while turning back over the same line gives 3; a vertex touching
    // an edge elsewhere gives 1.
    const struct {
        Poly pts;
        int code;
    } cases[] = {
        {square, 0},
        {bowTie, 1},
        {{{0, 0}, {10, 0}, {5, 0}}, 3},                     // folds back
        {{{0, 0}, {10, 0}, {10, 10}, {10, 5}}, 3},          // folds back at a middle vertex
        {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, -5}}, 1}, // closing segment crosses
        {{{0, 0}, {10, 0}, {20, 0}, {10, 10}}, 0},          // straight through a vertex
        {{{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, 1},  // touches an edge at a vertex
        {{{0, 0}, {10, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "points " << c.pts.size() << " expect " << c.code);
        EXPECT_EQ(CGeocmn::ChkPolySelfCross(c.pts.data(), UINT(c.pts.size())), c.code);
        const auto f = ToFloat(c.pts);
        EXPECT_EQ(CGeocmn::ChkPolySelfCross(f.data(), UINT(f.size())), c.code);
    }
}

TEST(GeocmnPolygon, PolygonAgainstPolygon) {
    // The code comes from the pair found first, not from the strongest contact. The third polygon
    // shares the edge x = 10 from y = 2 to 8 and still gets 1, so changing the order in which
    // pairs are visited can change an answer.
    const struct {
        Poly b;
        int code;
    } cases[] = {
        {{{20, 20}, {30, 20}, {30, 30}}, 0},
        {{{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 1},
        {{{10, 2}, {20, 2}, {20, 8}, {10, 8}}, 1}, // touching an edge: the first hit is a touch
        {{{5, 10}, {15, 10}, {10, 20}}, 3},        // the first hit is part of an edge shared
        {{{2, 2}, {8, 2}, {8, 8}}, 0},             // inside, not touching
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CGeocmn::ChkPolyPolyCross(square.data(), 4, c.b.data(), UINT(c.b.size())), c.code);
        const auto fa = ToFloat(square), fb = ToFloat(c.b);
        EXPECT_EQ(CGeocmn::ChkPolyPolyCross(fa.data(), 4, fb.data(), UINT(fb.size())), c.code);
        EXPECT_EQ(CGeocmn::ChkPolyPolyCross(ToList(square), ToList(c.b)), c.code);
    }
    // Two points are not a polygon, and the answer is 0 although they lie on the square.
    EXPECT_EQ(CGeocmn::ChkPolyPolyCross(square.data(), 2, square.data(), 4), 0);
}

TEST(GeocmnContainment, PointInPolygonInAllForms) {
    // The dent reaches down to (5, 5): (5, 6) is in the gap and outside, while (2, 6) and (8, 6)
    // at the same height are in the arms beside it. In bowTie the side lobes are inside, and (5,
    // 2) between them is not.
    const Poly notch = {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}; // concave
    const struct {
        const Poly* poly;
        CPoint p;
        int inside;
    } cases[] = {
        {&square, {5, 5}, 1}, {&square, {15, 5}, 0}, {&square, {-1, 5}, 0}, {&square, {5, -1}, 0},
        {&notch, {5, 2}, 1},  {&notch, {5, 7}, 0},   {&notch, {2, 6}, 1},   {&notch, {8, 6}, 1},
        {&notch, {0, 11}, 0}, {&notch, {5, 6}, 0},   {&bowTie, {2, 5}, 1},  {&bowTie, {5, 2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(CGeocmn::ChkPointInPoly(c.p, c.poly->data(), UINT(c.poly->size())), c.inside);
        EXPECT_EQ(CGeocmn::ChkPointInPoly(c.p, ToList(*c.poly)), c.inside);
        const auto f = ToFloat(*c.poly);
        EXPECT_EQ(CGeocmn::ChkPointInPoly(F(c.p), f.data(), UINT(f.size())), c.inside);
    }
    EXPECT_EQ(CGeocmn::ChkPointInPoly(CPoint(1, 0), square.data(), 2), 0);
}

// The integer forms cast their ray from (x + 1/2, y) toward smaller y, and count an edge wholly
// below the point: on the square's top edge the bottom edge is crossed (inside), on its bottom
// edge nothing is (outside).
TEST(GeocmnContainment, PointOnAHorizontalEdgeFollowsTheRayRule) {
    // The half-unit shift settles the vertical edges as well: x = 0 is tested as 0.5 and is
    // inside, x = 10 as 10.5 and is outside.
    const struct {
        CPoint p;
        int inside;
    } cases[] = {{{5, 0}, 0}, {{5, 10}, 1}, {{0, 5}, 1}, {{10, 5}, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CGeocmn::ChkPointInPoly(c.p, square.data(), 4), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(CGeocmn::ChkPointInPoly(c.p, ToList(square)), c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(GeocmnContainment, BoundaryIsItsOwnAnswerInTheSecondForm) {
    const auto f = ToFloat(square);
    // The second form answers 1 inside, 0 on the boundary and -1 outside.
    const struct {
        CFPoint p;
        int where;
    } cases[] = {
        {{5, 5}, 1}, {{10, 5}, 0}, {{0, 0}, 0}, {{5, 10}, 0}, {{0, 7}, 0}, {{15, 5}, -1}, {{5, 10.5f}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGeocmn::ChkPointInPoly2(c.p, f.data(), 4), c.where) << c.p.x << "," << c.p.y;
    // In the first form 0 means outside, so the two results cannot be exchanged without changing
    // the comparison at the call.
    EXPECT_EQ(CGeocmn::ChkPointInPoly(CFPoint(10, 5), f.data(), 4), 0);
}

TEST(GeocmnContainment, PointOnSegmentPolylineAndPolygon) {
    const auto f = ToFloat(square);
    const CPoints list = ToList(square);
    // The answer is the index of the first segment within reach, or GEO_NOT_FOUND. The closing
    // segment from the last point to the first has index 3 and exists just for the polygon, so (0,
    // 5) is found there and not on the polyline.
    const struct {
        CPoint p;
        int tol;
        UINT vec, poly;
    } cases[] = {
        {{0, 5}, 1, GEO_NOT_FOUND, 3}, // only the closing segment
        {{5, 1}, 1, 0, 0},
        {{5, 2}, 1, GEO_NOT_FOUND, GEO_NOT_FOUND},
        {{10, 10}, 0, 1, 1}, // a shared vertex goes to the first segment
        {{11, 5}, 1, 1, 1},
        {{12, 5}, 1, GEO_NOT_FOUND, GEO_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " tol " << c.tol);
        EXPECT_EQ(CGeocmn::ChkPointOnVec(c.p, square.data(), 4, c.tol), c.vec);
        EXPECT_EQ(CGeocmn::ChkPointOnVec(c.p, list, c.tol), c.vec);
        EXPECT_EQ(CGeocmn::ChkPointOnVec(F(c.p), f.data(), 4, float(c.tol)), c.vec);
        EXPECT_EQ(CGeocmn::ChkPointOnPoly(c.p, square.data(), 4, c.tol), c.poly);
        EXPECT_EQ(CGeocmn::ChkPointOnPoly(c.p, list, c.tol), c.poly);
        EXPECT_EQ(CGeocmn::ChkPointOnPoly(F(c.p), f.data(), 4, float(c.tol)), c.poly);
    }
    // A segment without length holds no point, not even its own, whatever the tolerance.
    EXPECT_EQ(CGeocmn::ChkPointOnSeg(CPoint(3, 3), CPoint(3, 3), CPoint(3, 3), 5), 0);
    EXPECT_EQ(CGeocmn::ChkPointOnSeg(CFPoint(3, 3), CFPoint(3, 3), CFPoint(3, 3), 5.f), 0);
    EXPECT_EQ(CGeocmn::ChkPointOnSeg(CFPoint(5, 1.5f), CFPoint(0, 0), CFPoint(10, 0), 1.5f), 1);
    EXPECT_EQ(CGeocmn::ChkPointOnSeg(CFPoint(5, 1.51f), CFPoint(0, 0), CFPoint(10, 0), 1.5f), 0);
    EXPECT_EQ(CGeocmn::ChkPointOnPoly(CPoint(0, 5), square.data(), 2, 1), GEO_NOT_FOUND);
    // (0, 0) is the one point given, but a polyline of one point has no segment to lie on.
    EXPECT_EQ(CGeocmn::ChkPointOnVec(CPoint(0, 0), square.data(), 1, 1), GEO_NOT_FOUND);
}

// Run spacing asks thousands of points against one chord through the prepared test: it must
// answer as the box test in float and the distance over the library's hypot did, to the last bit,
// for points right at the tolerance.
TEST(GeocmnContainment, PreparedPointOnSegmentAnswersAsTheDirectTest) {
    // The box grown by tol comes first and limits how far beyond an end a point may lie, since the
    // distance after it is measured to the endless line. The box test also turns away a segment
    // without length, for which the division by hypot would be by zero.
    const auto direct = [](const CFPoint& p, const CFPoint& a, const CFPoint& b, float tol) {
        if (p.x < std::min(a.x, b.x) - tol || p.x > std::max(a.x, b.x) + tol ||
            p.y < std::min(a.y, b.y) - tol || p.y > std::max(a.y, b.y) + tol ||
            (b.x - a.x == 0 && b.y - a.y == 0))
            return 0;
        // The differences are formed in double: taken in float they could round, and the
        // comparison right at tol could then go the other way.
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        return std::fabs(dy * (double(p.x) - a.x) - dx * (double(p.y) - a.y)) / std::hypot(dx, dy) <= tol ? 1
                                                                                                          : 0;
    };
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f), unit(0.0f, 1.0f);
    int differ = 0, near = 0;
    for (int i = 0; i < 20000; ++i) {
        const CFPoint a(coordinate(rng), coordinate(rng));
        // Short, long and point segments, and axis-parallel ones.
        CFPoint b(coordinate(rng), coordinate(rng));
        // Of seven segments, one is a point, one is level and one is at most 3 long in each
        // direction; the others join two random points up to thousands of units apart.
        if (i % 7 == 0)
            b = a;
        else if (i % 7 == 1)
            b.y = a.y;
        else if (i % 7 == 2)
            b = CFPoint(a.x + unit(rng) * 3, a.y - unit(rng) * 3);
        const float tol = i % 2 ? 1.0f : 5.0f;
        const CFPointOnSeg prepared(a, b, tol);
        for (int k = 0; k < 8; ++k) {
            // A point along the segment, off it by about the tolerance, or just beyond an end.
            const float t = unit(rng) * 1.2f - 0.1f,
                        off = tol * (0.98f + unit(rng) * 0.04f) * (k % 2 ? 1 : -1);
            const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            // The unit normal carries the point off the line. A point segment has none, and (0, 1)
            // stands in so that nothing is divided by zero.
            const double nx = len > 0 ? -(double(b.y) - a.y) / len : 0,
                         ny = len > 0 ? (double(b.x) - a.x) / len : 1;
            const CFPoint p(float(a.x + (b.x - a.x) * t + nx * off), float(a.y + (b.y - a.y) * t + ny * off));
            const int expected = direct(p, a, b, tol);
            near += expected;
            // The prepared object and the library call are counted separately, so one sample can
            // add 2 to differ; a total of 0 clears both.
            differ += (prepared.Holds(p) ? 1 : 0) != expected;
            differ += CGeocmn::ChkPointOnSeg(p, a, b, tol) != expected;
        }
    }
    EXPECT_EQ(differ, 0);
    // The points straddle the tolerance: both answers occur often.
    EXPECT_GT(near, 20000);
    // There are 20000 * 8 = 160000 samples, so the two limits ask for at least about an eighth of
    // them on either side.
    EXPECT_LT(near, 140000);
}

TEST(GeocmnOrientation, RotationSense) {
    // 0 is the sense that turns from +x toward +y, as square does, 1 is the opposite, and -1 means
    // that no area is enclosed. Repeated or straight points at the far left are there because the
    // sense cannot be read from the corner at such a point; its neighbours have to be skipped
    // over.
    const struct {
        Poly pts;
        int rot;
    } cases[] = {
        {{{0, 0}, {10, 0}, {0, 10}}, 0},
        {{{0, 0}, {0, 10}, {10, 0}}, 1},
        {{{0, 0}, {5, 0}, {10, 0}}, -1},
        {square, 0},
        {{{0, 0}, {0, 0}, {10, 0}, {0, 10}, {0, 0}}, 0},   // repeated leftmost point
        {{{0, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0}, // straight at the leftmost point
        {{{0, 5}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1},
        {{{3, 3}, {3, 3}}, -1},
        {{{3, 3}, {5, 5}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "points " << c.pts.size() << " expect " << c.rot);
        EXPECT_EQ(CGeocmn::ChkPolyRot(c.pts.data(), UINT(c.pts.size())), c.rot);
        EXPECT_EQ(CGeocmn::ChkPolyRot(ToList(c.pts)), c.rot);
        const auto f = ToFloat(c.pts);
        EXPECT_EQ(CGeocmn::ChkPolyRot(f.data(), UINT(f.size())), c.rot);
    }
    // An array with a count of 0 gives -1, while the list form throws when it is empty.
    EXPECT_EQ(CGeocmn::ChkPolyRot(square.data(), 0), -1);
}

TEST(GeocmnAngles, AngleAtAVertex) {
    // The angle runs from the direction of p1 to that of p2, from +x toward +y, in degrees from 0
    // up to 360. Exchanging the points gives the rest of the circle: 90 for (1, 0) to (0, 1), and
    // 270 the other way.
    const struct {
        CPoint p1, p2;
        float angle;
    } cases[] = {
        {{1, 0}, {0, 1}, 90},   {{1, 0}, {0, -1}, 270}, {{1, 0}, {-1, 0}, 180}, {{1, 0}, {1, 1}, 45},
        {{1, 0}, {1, -1}, 315}, {{0, 1}, {1, 0}, 270},  {{1, 0}, {2, 0}, 0},    {{-1, -1}, {1, -1}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y << " to " << c.p2.x << "," << c.p2.y);
        EXPECT_NEAR(CGeocmn::Angle(CPoint(0, 0), c.p1, c.p2), c.angle, 1e-4);
        EXPECT_NEAR(CGeocmn::Angle(0.f, 0.f, float(c.p1.x), float(c.p1.y), float(c.p2.x), float(c.p2.y)),
                    c.angle, 1e-4);
        // Moving the vertex and both points by 5 must not matter, as only differences count. The
        // double form is held to a much closer tolerance than the float ones.
        EXPECT_NEAR(CGeocmn::Angle(5.0, 5.0, 5.0 + c.p1.x, 5.0 + c.p1.y, 5.0 + c.p2.x, 5.0 + c.p2.y), c.angle,
                    1e-9);
    }
}

TEST(GeocmnNearest, SegmentPolylineAndPairs) {
    float t = -1;
    // t is the foot of the point as a fraction of the segment, kept within 0 to 1: x = 3 of 10
    // gives 0.3, x = -3 gives 0 and x = 13 gives 1.
    CGeocmn::GetNearestPointOnLineSegment(CPoint(0, 0), CPoint(10, 0), CPoint(3, 5), t);
    EXPECT_FLOAT_EQ(t, 0.3f);
    CGeocmn::GetNearestPointOnLineSegment(CPoint(0, 0), CPoint(10, 0), CPoint(-3, 5), t);
    EXPECT_FLOAT_EQ(t, 0);
    CGeocmn::GetNearestPointOnLineSegment(CFPoint(0, 0), CFPoint(10, 0), CFPoint(13, 5), t);
    EXPECT_FLOAT_EQ(t, 1);
    // A float segment shorter than 0.01 is treated as a single point and gives 0, although the
    // point lies far beyond its end.
    CGeocmn::GetNearestPointOnLineSegment(CFPoint(0, 0), CFPoint(0.005f, 0), CFPoint(13, 5), t);
    EXPECT_FLOAT_EQ(t, 0);

    // (5, 5) is 5 from both the first and the second segment: the first keeps it.
    const Poly hook = {{0, 0}, {10, 0}, {10, 10}};
    int seg = -1;
    // The return value is the square of the distance: 5 away gives 25, and further down (12, 8),
    // which is 2 away from x = 10, gives 4.
    EXPECT_DOUBLE_EQ(CGeocmn::GetPolyPointNearestPoint(hook.data(), 3, CPoint(5, 5), seg, t), 25.0);
    EXPECT_EQ(seg, 0);
    EXPECT_FLOAT_EQ(t, 0.5f);
    const auto fhook = ToFloat(hook);
    EXPECT_NEAR(CGeocmn::GetPolyPointNearestPoint(fhook.data(), 3, CFPoint(12, 8), seg, t), 4.0, 1e-9);
    EXPECT_EQ(seg, 1);
    EXPECT_FLOAT_EQ(t, 0.8f);
    seg = -1;
    // With one point there is no segment to search. The 0.0 returned looks like a point lying on
    // the polyline, so the untouched seg is what tells the two apart.
    EXPECT_EQ(CGeocmn::GetPolyPointNearestPoint(hook.data(), 1, CPoint(5, 5), seg, t), 0.0);
    EXPECT_EQ(seg, -1);

    const Poly other = {{3, 4}, {3, 20}};
    int i = -1, j = -1;
    float s = -1;
    // The closest pair is (3, 0) on the first segment of hook and the start of other, 4 apart: t
    // is 3 of 10 and s is 0. The second segment of hook is 7 away.
    CGeocmn::GetPolyPolyNearestPoint(hook.data(), 3, other.data(), 2, i, t, j, s);
    EXPECT_EQ(i, 0);
    EXPECT_FLOAT_EQ(t, 0.3f);
    EXPECT_EQ(j, 0);
    EXPECT_FLOAT_EQ(s, 0);
    const auto fother = ToFloat({{14, -2}, {20, -2}});
    CGeocmn::GetPolyPolyNearestPoint(fhook.data(), 3, fother.data(), 2, i, t, j, s);
    // The nearest point, (10, 0), ends segment 0 and starts segment 1. It is reported as the start
    // of segment 1, with t at 0 and not 1.
    EXPECT_EQ(i, 1);
    EXPECT_FLOAT_EQ(t, 0);
    EXPECT_EQ(j, 0);
    EXPECT_FLOAT_EQ(s, 0);
    // A single point is accepted as the second polyline and answers with j = 0; with a count of 0
    // below, i keeps the value it had.
    const Poly lone = {{4, -3}};
    CGeocmn::GetPolyPolyNearestPoint(hook.data(), 3, lone.data(), 1, i, t, j, s);
    EXPECT_EQ(i, 0);
    EXPECT_FLOAT_EQ(t, 0.4f);
    EXPECT_EQ(j, 0);
    i = 9;
    CGeocmn::GetPolyPolyNearestPoint(hook.data(), 3, lone.data(), 0, i, t, j, s);
    EXPECT_EQ(i, 9);
}
