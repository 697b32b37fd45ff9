/*
 * Tests the routines of CGeocmn that change or build outlines: nudging vertices until crossings
 * are gone, and moving a polyline or polygon sideways by a distance. The crossing tests edit a
 * copy of the points in place and then search the result again with ChkSegSegCross, so success is
 * measured and not just reported. The offset tests go through Offset, which takes over the array
 * the library allocates, and compare the points with ExpectPoints. Failing calls are also checked
 * for leaving their outputs alone.
 */
#include "geometry/Geocmn.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Poly = std::vector<CPoint>;
using FPoly = std::vector<CFPoint>;

// Whether any two segments of the polygons (or of one polygon, not sharing a vertex) cross.
bool AnyCrossing(const Poly& a, const Poly& b) {
    // The modulo joins the last vertex back to the first, so the closing segments take part. An
    // empty polygon gives no loop passes, and the modulo by zero is never reached.
    for (size_t j = 0; j < a.size(); ++j)
        for (size_t k = 0; k < b.size(); ++k) {
            const int code =
                CGeocmn::ChkSegSegCross(a[j], a[(j + 1) % a.size()], b[k], b[(k + 1) % b.size()]);
            // An overlap along a shared line counts as a crossing too; parallel and separate
            // segments do not.
            if (code == SEG_CROSS || code == SEG_COLLINEAR)
                return true;
        }
    return false;
}

// Whether two segments of the closed polygon that do not meet at a vertex cross or overlap.
bool SelfCrossing(const Poly& pts) {
    // Neighbouring segments share a vertex, which ChkSegSegCross reports as a crossing, so k
    // starts two further on. The bound is written as j + 2 because size() - 2 would wrap around
    // for fewer than two points.
    for (size_t j = 0; j + 2 < pts.size(); ++j)
        for (size_t k = j + 2; k < pts.size(); ++k) {
            // The first and the closing segment meet at vertex 0 and are neighbours as well.
            if (j == 0 && k == pts.size() - 1)
                continue;
            const int code = CGeocmn::ChkSegSegCross(pts[j], pts[j + 1], pts[k], pts[(k + 1) % pts.size()]);
            if (code == SEG_CROSS || code == SEG_COLLINEAR)
                return true;
        }
    return false;
}

// Returns the offset points, or an empty list when the call fails, with the return code in result.
// On failure count may still be -1, so result is looked at before the range is built.
FPoly Offset(const FPoly& pts, double dist, int bOpen, int* result) {
    CFPoint* out = nullptr;
    int count = -1;
    *result = CGeocmn::CreateOffsetFLine(pts.data(), int(pts.size()), dist, bOpen, out, count);
    // The caller owns the new array and must release it with delete[]. After a failure out is
    // still null, and the pointer then releases nothing.
    const std::unique_ptr<CFPoint[]> owned(out);
    return *result ? FPoly(out, out + count) : FPoly();
}

// A size mismatch leaves this helper before the loop can index past the shorter list, but the
// calling test carries on.
void ExpectPoints(const FPoly& actual, const FPoly& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "point " << i;
    }
}

const FPoly floatSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

} // namespace

TEST(GeocmnResolve, SimplePolygonIsLeftAlone) {
    Poly pts = {{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}};
    const Poly before = pts;
    EXPECT_EQ(CGeocmn::ResolveSelfCrossing(pts.data(), int(pts.size())), 1);
    EXPECT_EQ(pts, before);
    Poly triangle = {{0, 0}, {10, 0}, {5, 5}};
    EXPECT_EQ(CGeocmn::ResolveSelfCrossing(triangle.data(), 3), 1);
}

// The four ends are equally far from the line they cross, about 7.07, so the expected points also
// fix which one moves: the second, from (10, 10) to (4, 5). It then lies short of the line x + y =
// 10.
TEST(GeocmnResolve, BowTieLosesItsCrossingByOneNudge) {
    Poly pts = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    EXPECT_EQ(CGeocmn::ResolveSelfCrossing(pts.data(), 4), 1);
    EXPECT_EQ(pts, (Poly{{0, 0}, {4, 5}, {10, 0}, {0, 10}}));
}

TEST(GeocmnResolve, NudgedVertexLandsOnThePartnersSide) {
    const struct {
        Poly pts, resolved;
    } cases[] = {
        // (10,-5) is nearest the base line it crosses: its foot (10,0) gives (11,1).
        {{{0, 0}, {20, 0}, {20, 20}, {10, -5}, {0, 20}}, {{0, 0}, {20, 0}, {20, 20}, {11, 1}, {0, 20}}},
        // A T-junction: the vertex on the other line (distance 0) moves off it, to (9,6).
        {{{0, 0}, {10, 0}, {10, 10}, {10, 5}, {0, 5}}, {{0, 0}, {10, 0}, {10, 10}, {9, 6}, {0, 5}}},
    };
    for (const auto& c : cases) {
        Poly pts = c.pts;
        EXPECT_EQ(CGeocmn::ResolveSelfCrossing(pts.data(), int(pts.size())), 1);
        EXPECT_EQ(pts, c.resolved);
    }
}

// The result tells the truth either way: 1 leaves no crossing, 0 (given up) leaves one.
TEST(GeocmnResolve, SuccessMeansNoCrossingIsLeftAndGivingUpMeansOneIs) {
    const struct {
        const char* what;
        Poly pts;
        int result;
    } cases[] = {
        {"two bow-ties in a row", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 20}, {10, 30}, {10, 20}, {0, 30}}, 1},
        {"a spike through two edges", {{0, 0}, {100, 0}, {100, 100}, {50, -20}, {0, 100}, {60, 50}}, 1},
        {"a star of crossings", {{0, 0}, {30, 30}, {30, 0}, {0, 30}, {15, 40}, {15, -10}}, 0},
    };
    for (const auto& c : cases) {
        Poly pts = c.pts;
        // The figure must really cross itself before the call, or a success would prove nothing.
        EXPECT_TRUE(SelfCrossing(pts)) << c.what;
        EXPECT_EQ(CGeocmn::ResolveSelfCrossing(pts.data(), int(pts.size())), c.result) << c.what;
        EXPECT_EQ(SelfCrossing(pts), c.result == 0) << c.what;
        // Vertices have moved even where the routine gave up, so a caller who needs the old
        // outline after a 0 has to keep a copy.
        EXPECT_NE(pts, c.pts) << c.what;
    }
}

TEST(GeocmnResolve, MutualCrossing) {
    Poly a = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Poly b = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
    // The odd starting value shows that the flag is written as 0 when nothing crosses, not merely
    // left alone.
    int crossed = 7;
    EXPECT_EQ(CGeocmn::ResolveMutualCrossing(a.data(), 4, b.data(), 4, &crossed), 1);
    EXPECT_EQ(crossed, 0);

    // b's edge runs through a's right side: a vertex is moved across it.
    b = {{9, 4}, {20, 4}, {20, 6}};
    crossed = 0;
    EXPECT_EQ(CGeocmn::ResolveMutualCrossing(a.data(), 4, b.data(), 3, &crossed), 1);
    EXPECT_EQ(crossed, 1);
    EXPECT_FALSE(AnyCrossing(a, b));

    // a is not reset, so it enters this call with any change the previous call made to it.
    Poly c = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    crossed = 0;
    // An overlapping floatSquare: nudges take every crossing away.
    EXPECT_EQ(CGeocmn::ResolveMutualCrossing(a.data(), 4, c.data(), 4, &crossed), 1);
    EXPECT_EQ(crossed, 1);
    EXPECT_FALSE(AnyCrossing(a, c));
}

TEST(GeocmnResolve, PointSegmentOnAVertexGivesUpInsteadOfDividingByZero) {
    Poly a = {{0, 0}, {10, 0}, {0, 10}};
    // The first segment of b has no length and sits on the first vertex of a, so it offers no
    // direction to measure a distance from. The call reports the crossing, returns 0 and moves
    // nothing.
    Poly b = {{0, 0}, {0, 0}, {-10, -5}};
    const Poly beforeA = a, beforeB = b;
    int crossed = 0;
    EXPECT_EQ(CGeocmn::ResolveMutualCrossing(a.data(), 3, b.data(), 3, &crossed), 0);
    EXPECT_EQ(crossed, 1);
    EXPECT_EQ(a, beforeA);
    EXPECT_EQ(b, beforeB);
}

TEST(GeocmnOffset, OpenPolylines) {
    int result = 0;
    // For a line running toward +x a positive distance goes toward -y. Ends move straight across,
    // and a corner goes to where the moved lines meet: y = -2 and x = 12 give (12, -2).
    ExpectPoints(Offset({{0, 0}, {10, 0}}, 2, 1, &result), {{0, -2}, {10, -2}});
    EXPECT_EQ(result, 1);
    ExpectPoints(Offset({{0, 0}, {10, 0}, {10, 10}}, 2, 1, &result), {{0, -2}, {12, -2}, {12, 10}});
    ExpectPoints(Offset({{0, 0}, {10, 0}, {10, 10}}, -2, 1, &result), {{0, 2}, {8, 2}, {8, 10}});
    // Repeated points are dropped first.
    ExpectPoints(Offset({{0, 0}, {0.005f, 0}, {10, 0}}, 1, 1, &result), {{0, -1}, {10, -1}});
}

TEST(GeocmnOffset, SpikesBelowOneDegreeAreRemoved) {
    int result = 0;
    Offset({{0, 0}, {10, 0}, {0, -0.001f}}, 1, 1, &result);
    EXPECT_EQ(result, 0); // (10, 0) goes, and what is left is one point
    // The same spike folded to the +y side and offset by just 0.0001 keeps its three points.
    const FPoly kept = Offset({{0, 0}, {10, 0}, {0, 0.001f}}, 0.0001, 1, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(kept.size(), 3u);
}

// The sign depends on the order of the points. For floatSquare a negative distance shrinks; for
// the square listed the other way round, a positive one does.
TEST(GeocmnOffset, ClosedPolygonsGrowAndShrink) {
    int result = 0;
    ExpectPoints(Offset(floatSquare, -2, 0, &result), {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
    ExpectPoints(Offset(floatSquare, 2, 0, &result), {{-2, -2}, {12, -2}, {12, 12}, {-2, 12}});
    ExpectPoints(Offset({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, 0, &result),
                 {{2, 2}, {2, 8}, {8, 8}, {8, 2}});
    // The last point repeating the first is not needed.
    ExpectPoints(Offset({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, -1, 0, &result),
                 {{1, 1}, {9, 1}, {9, 9}, {1, 9}});

    // The marker pointer is compared and never read through. An inset of 6 exceeds half the side,
    // 5, so nothing is left of the square and neither output may be written.
    CFPoint* out = reinterpret_cast<CFPoint*>(1);
    int count = 5;
    EXPECT_EQ(CGeocmn::CreateOffsetFLine(floatSquare.data(), 4, -6, 0, out, count), 0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(out, reinterpret_cast<CFPoint*>(1));
    EXPECT_EQ(CGeocmn::CreateOffsetFLine(floatSquare.data(), 2, -1, 0, out, count), 0);
    // One dimension is enough to fail: 20 - 12 leaves a width of 8, but 10 - 12 leaves no height.
    Offset({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, -6, 0, &result);
    EXPECT_EQ(result, 0);
}

TEST(GeocmnOffset, ShortEdgeVanishesOnTheWay) {
    const FPoly chamfered = {{0, 0}, {10, 0}, {10, 9}, {9, 10}, {0, 10}};
    int result = 0;
    // The chamfer is about 1.414 long and loses 0.828 per unit of inset, so at 1 some 0.586 of it
    // remains and there are still five points.
    EXPECT_EQ(Offset(chamfered, -1, 0, &result).size(), 5u);
    // The chamfer shrinks to nothing at an inset of 1 / (2 - sqrt 2); past it the floatSquare goes on.
    ExpectPoints(Offset(chamfered, -3, 0, &result), {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
    EXPECT_EQ(result, 1);
}

TEST(GeocmnOffset, IntegerFormRoundsAndDropsRepeats) {
    // Before rounding, the inset puts two points at (9.4, 9.4) and (9, 9.4). Both become (9, 9),
    // and one of them is dropped.
    const Poly notch = {{0, 0}, {10, 0}, {10, 10}, {9, 10}, {0, 10}};
    CPoint* out = nullptr;
    int count = 0;
    ASSERT_EQ(CGeocmn::CreateOffsetLine(notch.data(), 5, -0.6f, 0, out, count), 1);
    const std::unique_ptr<CPoint[]> owned(out);
    EXPECT_EQ(Poly(out, out + count), (Poly{{1, 1}, {9, 1}, {9, 9}, {1, 9}}));

    CPoint* none = nullptr;
    count = 3;
    EXPECT_EQ(CGeocmn::CreateOffsetLine(notch.data(), 2, 1, 0, none, count), 0);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(count, 3);
}

TEST(GeocmnOffset, SpikeAtTheFirstVertexOfAPolygonIsRemovedToo) {
    // Vertex 0 is a needle of a third of a degree; kept, it would be thrown some 400 times the
    // distance out along its bisector.
    const FPoly needle = {{-200, 5}, {0, 5.5f}, {0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 4.5f}};
    // Either sign has to work, since the needle would be thrown outward by one and drawn in by the
    // other. The body starts at x = 0 and moves by 0.2, so anything beyond -5 can only come from a
    // needle that stayed.
    for (double dist : {0.2, -0.2}) {
        int result = 0;
        const FPoly out = Offset(needle, dist, 0, &result);
        EXPECT_EQ(result, 1);
        for (const CFPoint& p : out)
            EXPECT_GT(p.x, -5) << "distance " << dist;
    }
}
