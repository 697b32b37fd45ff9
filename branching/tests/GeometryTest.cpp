/*
 * Pins down the geometric routines with small figures whose results can be worked out by hand:
 * segment crossings, sides of a segment, points in polygons, and crossings and closest points of
 * outlines. Exact result codes matter as much as the points, above all for touching and collinear
 * segments.
 */
#include "branching/internal/FKGeometry.h"

#include "Support.h"

namespace {

CFKFPoints Polygon(const std::vector<CFKFPoint>& points) {
    CFKFPoints out;
    for (const CFKFPoint& p : points)
        out.Add(p);
    return out;
}

} // namespace

TEST(FKGeometry, SegmentCrossingCodes) {
    // For collinear segments the point is the end of q that lies within p: q from -5 to 5 and q
    // from 5 to 15 both give (5, 0). If q lies wholly inside p there is no crossing, and if they
    // share just one end they touch.
    const struct {
        const char* name;
        CFKFPoint p0, p1, q0, q1;
        int code;
        CFKFPoint x;
    } cases[] = {
        {"same ends reversed", {0, 0}, {10, 0}, {10, 0}, {0, 0}, fk::FK_SAME_ENDS, {0, 0}},
        {"proper crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, fk::FK_CROSS, {5, 5}},
        {"q0 on p", {0, 0}, {10, 0}, {5, 0}, {5, 5}, fk::FK_TOUCH, {5, 0}},
        {"p1 on q", {0, 0}, {10, 0}, {10, -5}, {10, 5}, fk::FK_TOUCH, {10, 0}},
        {"apart", {0, 0}, {10, 0}, {0, 1}, {10, 2}, fk::FK_APART, {}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, fk::FK_APART, {}},
        {"collinear, q reaching in from before", {0, 0}, {10, 0}, {-5, 0}, {5, 0}, fk::FK_CROSS, {5, 0}},
        {"collinear, q leaving past the end", {0, 0}, {10, 0}, {5, 0}, {15, 0}, fk::FK_CROSS, {5, 0}},
        {"collinear, q going on from p1", {0, 0}, {10, 0}, {10, 0}, {20, 0}, fk::FK_TOUCH, {10, 0}},
        {"collinear, q coming up to p0", {0, 0}, {10, 0}, {-10, 0}, {0, 0}, fk::FK_TOUCH, {0, 0}},
        {"collinear, q inside p", {0, 0}, {10, 0}, {2, 0}, {4, 0}, fk::FK_APART, {}},
        {"collinear upright", {0, 0}, {0, 10}, {0, -5}, {0, 5}, fk::FK_CROSS, {0, 5}},
        {"point segment", {3, 3}, {3, 3}, {0, 0}, {10, 10}, fk::FK_APART, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFKFPoint x(-1, -1);
        EXPECT_EQ(fk::SegmentCrossing(c.p0, c.p1, c.q0, c.q1, x), c.code);
        // The point is only compared when the segments meet; the blank entries in the table are
        // fillers.
        if (c.code != fk::FK_APART)
            ExpectPoint(x, c.x.x, c.x.y);
    }
}

TEST(FKGeometry, PointClassificationAndPolygons) {
    const CFKFPoint a(0, 0), b(10, 0);
    const struct {
        CFKFPoint p;
        unsigned code;
    } classes[] = {{{5, 1}, 0}, {{5, -1}, 1}, {{15, 0}, 2}, {{-5, 0}, 3},
                   {{5, 0}, 4}, {{0, 0}, 5},  {{10, 0}, 6}};
    for (const auto& c : classes)
        EXPECT_EQ(fk::ClassifyPointToSegment(c.p, a, b), c.code) << c.p.x << "," << c.p.y;

    // The corners are listed once, since the last point is joined to the first.
    const CFKFPoints square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const struct {
        CFKFPoint p;
        int where;
    } points[] = {{{5, 5}, 1}, {{5, 0}, 0}, {{0, 0}, 0}, {{10, 5}, 0}, {{15, 5}, -1}, {{5, 10.5f}, -1}};
    for (const auto& c : points)
        EXPECT_EQ(fk::PointInPolygon(c.p, square), c.where) << c.p.x << "," << c.p.y;
}

TEST(FKGeometry, CrossingsAndClosestPointsOfOutlines) {
    const CFKFPoints square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    CFKFPoints crossings;
    // The order follows the square's edges: its bottom edge is crossed first, at (5, 0), then its
    // right edge.
    fk::OutlineCrossings(square, Polygon({{5, -5}, {15, -5}, {15, 5}, {5, 5}}), crossings);
    ASSERT_EQ(crossings.GetSize(), 2);
    ExpectPoint(crossings[0], 5, 0);
    ExpectPoint(crossings[1], 10, 5);

    CFKFPoint onA, onB;
    // The square's own corners come no closer than 5, for instance (10, 0) to (13, 4). Corner (13,
    // 4) then gives 3 against the right edge, and (13, 6) only equals that, so the earlier pair
    // stays.
    EXPECT_DOUBLE_EQ(fk::ClosestPoints(square, Polygon({{13, 4}, {20, 4}, {20, 6}, {13, 6}}), onA, onB), 3.0);
    ExpectPoint(onA, 10, 4);
    ExpectPoint(onB, 13, 4);
    EXPECT_LT(fk::ClosestPoints(square, CFKFPoints(), onA, onB), 0);
}
