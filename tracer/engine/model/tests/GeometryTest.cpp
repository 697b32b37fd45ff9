// The geometry routines, the item id table and the keyed array store.
#include "tracer/engine/model/ArrayStore.h"
#include "tracer/engine/model/Geocore.h"
#include "tracer/engine/model/ItemIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Pins the integer and float geometry of CGeocore, then the id table COidm and the array store
// CAmem, without an engine or a fixture. The geometry cases concentrate on boundaries, where
// callers depend on which side a tie falls: shared end points, polygon edges, exclusive range
// ends, halves in rounding and vertices on a scan line. Many are tables run through one loop, with
// the input streamed into the failure message. The id and array tests run as one sequence on one
// object, so their later expectations depend on the earlier calls.
struct SegmentCase {
    const char* what;
    std::array<int, 8> coords;
    // 1 means the segments meet, 2 parallel on different lines, 3 collinear with contact, 0 no
    // contact. The bounding boxes come first: the parallel pair at y = 0 and y = 5 gives 0, not 2,
    // because its boxes do not overlap. Collinear segments that share just an end point give 3,
    // not 1.
    int expected;
};

TEST(GeometryTest, SegmentsIntersectTellsMeetingParallelAndCollinear) {
    const SegmentCase cases[] = {
        {"crossing", {0, 0, 10, 10, 0, 10, 10, 0}, 1},
        {"sharing an end point", {0, 0, 10, 0, 10, 0, 10, 10}, 1},
        {"touching in the middle", {0, 0, 10, 0, 5, 0, 5, 8}, 1},
        {"collinear overlapping", {0, 0, 10, 0, 5, 0, 15, 0}, 3},
        {"collinear touching at an end", {0, 0, 10, 0, 10, 0, 20, 0}, 3},
        {"parallel on different lines", {0, 0, 10, 10, 0, 1, 10, 11}, 2},
        {"boxes apart", {0, 0, 10, 0, 0, 5, 10, 5}, 0},
        {"boxes overlapping, segments apart", {0, 0, 10, 10, 6, 0, 10, 3}, 0},
        // Coordinates whose products leave the 32-bit range.
        {"far crossing", {-96000, -96000, 96000, 96000, -96000, 96000, 96000, -96000}, 1},
    };
    for (const SegmentCase& c : cases) {
        const auto& p = c.coords;
        EXPECT_EQ(CGeocore::SegmentsIntersect(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.expected) << c.what;
        // The float version must return the same codes as the integer one for each case, including
        // the far crossing, whose products reach 192000 * 192000.
        EXPECT_EQ(CGeocore::SegmentsIntersectReal(float(p[0]), float(p[1]), float(p[2]), float(p[3]), float(p[4]),
                                                  float(p[5]), float(p[6]), float(p[7])),
                  c.expected)
            << c.what << " (real)";
    }
}

TEST(GeometryTest, LineIntersectionRoundsAndRefusesParallels) {
    int x = 0, y = 0;
    EXPECT_EQ(CGeocore::LineIntersection(CPoint(0, 0), CPoint(10, 10), CPoint(0, 10), CPoint(10, 0), x, y), 1);
    EXPECT_EQ(CPoint(x, y), CPoint(5, 5));
    // The lines y = x / 2 and x = 3 meet at (3, 1.5): the half goes away from zero.
    EXPECT_EQ(CGeocore::LineIntersection(CPoint(0, 0), CPoint(4, 2), CPoint(3, -5), CPoint(3, 5), x, y), 1);
    EXPECT_EQ(CPoint(x, y), CPoint(3, 2));
    // The negative half tells rounding away from zero from rounding up: the lines meet at (-3,
    // -0.5), which must give -1, where rounding up would give 0.
    EXPECT_EQ(CGeocore::LineIntersection(CPoint(-4, 0), CPoint(0, -2), CPoint(-3, -5), CPoint(-3, 5), x, y), 1);
    EXPECT_EQ(CPoint(x, y), CPoint(-3, -1));
    // Parallel lines return 0, so x and y are not to be read as a meeting point.
    EXPECT_EQ(CGeocore::LineIntersection(CPoint(0, 0), CPoint(10, 0), CPoint(0, 5), CPoint(10, 5), x, y), 0);
}

TEST(GeometryTest, PointInPolygonCountsTheLeftEdgeInsideAndTheRightOutside) {
    // The edge rule is half-open in x, so of two polygons sharing a vertical edge only one
    // contains a point on it. Points exactly on the top or bottom edge are not covered by these
    // cases.
    const CPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        int x, y, inside;
    } cases[] = {{5, 5, 1}, {0, 5, 1}, {10, 5, 0}, {-1, 5, 0}, {11, 5, 0}, {5, -1, 0}, {5, 11, 0}, {9, 9, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CGeocore::PointInPolygon(square, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(CGeocore::PointInPolygon(square, 2, 5, 5), 0) << "fewer than 3 points";
    // A concave outline: the notch is outside.
    const CPoint notch[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    // At y = 20 the outline is crossed twice on either side of x = 15, an even count, so the point
    // is outside; at y = 5 it is crossed once on either side and the point is inside.
    EXPECT_EQ(CGeocore::PointInPolygon(notch, 8, 15, 20), 0);
    EXPECT_EQ(CGeocore::PointInPolygon(notch, 8, 15, 5), 1);
    EXPECT_EQ(CGeocore::PointInPolygon(notch, 8, 25, 20), 1);
}

TEST(GeometryTest, PointNearSegmentUsesTheWidenedRangeOfShortSegments) {
    // A horizontal segment: the y range is its middle +- t.
    EXPECT_EQ(CGeocore::PointNearSegment(50, 2, CPoint(0, 0), CPoint(100, 0), 3), 1);
    // The y range here is -3 up to but not including 3, so 3 fails on the range. At -3 the range
    // admits the point and the strict distance test rejects it.
    EXPECT_EQ(CGeocore::PointNearSegment(50, 3, CPoint(0, 0), CPoint(100, 0), 3), 0) << "high end exclusive";
    EXPECT_EQ(CGeocore::PointNearSegment(50, -2, CPoint(0, 0), CPoint(100, 0), 3), 1);
    EXPECT_EQ(CGeocore::PointNearSegment(50, -3, CPoint(0, 0), CPoint(100, 0), 3), 0) << "3 away is not within 3";
    // Along the segment the start counts and the end does not: x = 0 is a hit and x = 100 is not.
    EXPECT_EQ(CGeocore::PointNearSegment(100, 0, CPoint(0, 0), CPoint(100, 0), 3), 0) << "right end exclusive";
    EXPECT_EQ(CGeocore::PointNearSegment(0, 0, CPoint(0, 0), CPoint(100, 0), 3), 1);
    // A diagonal: the cross-product test decides.
    EXPECT_EQ(CGeocore::PointNearSegment(50, 52, CPoint(0, 0), CPoint(100, 100), 3), 1);
    // The distance is measured square to the segment: (50, 52) lies about 1.4 from the diagonal
    // and (50, 60) about 7.1.
    EXPECT_EQ(CGeocore::PointNearSegment(50, 60, CPoint(0, 0), CPoint(100, 100), 3), 0);
    // A segment of no length is not hit even by a point lying exactly on it.
    EXPECT_EQ(CGeocore::PointNearSegment(0, 0, CPoint(0, 0), CPoint(0, 0), 3), 0) << "a segment of no length";
}

TEST(GeometryTest, FindNearSegmentTestsTheMiddleSegmentsFirst) {
    // Segments 0 and 1 both pass through (10, 0): segment 1 is tested before segment 0.
    const CPoint polyline[] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    EXPECT_EQ(CGeocore::FindNearSegment(polyline, 4, 2, 10, 0), 1);
    EXPECT_EQ(CGeocore::FindNearSegment(polyline, 4, 2, 5, 0), 0);
    EXPECT_EQ(CGeocore::FindNearSegment(polyline, 4, 2, 15, 10), 2);
    EXPECT_EQ(CGeocore::FindNearSegment(polyline, 4, 2, 50, 50), -1);
    // One point makes no segment, so the search must end with -1 before reading a second point.
    EXPECT_EQ(CGeocore::FindNearSegment(polyline, 1, 2, 0, 0), -1);
    const CPoint two[] = {{0, 0}, {10, 0}};
    // With two points the single segment is both first and last and has no middle one before it;
    // it must still be tested.
    EXPECT_EQ(CGeocore::FindNearSegment(two, 2, 2, 5, 1), 0);
}

TEST(GeometryTest, PointNearAnyIsStrictOnBothAxes) {
    const CFPoint points[] = {{0, 0}, {100, 100}};
    // The neighbourhood is a square, not a circle: (2.9, 2.9) is about 4.1 from the origin yet
    // near, because each axis is compared by itself. Both axes must pass for the same point.
    EXPECT_EQ(CGeocore::PointNearAny(CFPoint(2.9f, 2.9f), 2, points, 3.0f), 1);
    EXPECT_EQ(CGeocore::PointNearAny(CFPoint(3.0f, 0.0f), 2, points, 3.0f), 0);
    EXPECT_EQ(CGeocore::PointNearAny(CFPoint(1.0f, 50.0f), 2, points, 3.0f), 0) << "near on x only";
}

TEST(GeometryTest, OutlineOrientationAndLowestPoint) {
    OutlineRecord clockwise[] = {{7, 0, 0}, {8, 10, 0}, {9, 10, 10}, {10, 0, 10}};
    // Lowest means smallest y. Points 0 and 1 tie at y = 0; this function takes the left one and
    // the Right variant the right one.
    EXPECT_EQ(CGeocore::LowestOutlinePoint(clockwise, 4), 0);
    EXPECT_EQ(CGeocore::LowestOutlinePointRight(clockwise, 4), 1);
    // Read before ReverseOutline, which works in place. The test does not fix which of 0 and 1
    // means clockwise, only that reversing swaps them.
    const int turn = CGeocore::OutlineOrientation(4, clockwise);
    CGeocore::ReverseOutline(4, clockwise);
    EXPECT_EQ(clockwise[0].tag, 7) << "tags stay in place";
    // Only coordinates are reversed: slot 0 now holds the former last point (0, 10) under its old
    // tag 7.
    EXPECT_EQ(clockwise[0].x, 0.0f);
    EXPECT_EQ(clockwise[0].y, 10.0f);
    EXPECT_EQ(CGeocore::OutlineOrientation(4, clockwise), 1 - turn) << "reversing turns the other way";
    EXPECT_NE(turn, -1);
    OutlineRecord flat[] = {{0, 0, 0}, {0, 5, 0}, {0, 10, 0}};
    // Collinear points enclose nothing and have no turn, hence a third result that callers must
    // expect besides 0 and 1.
    EXPECT_EQ(CGeocore::OutlineOrientation(3, flat), -1);
    EXPECT_EQ(CGeocore::LowestOutlinePoint(flat, 1), 0);
}

TEST(GeometryTest, ScanLineHitTakesTheNearestEdgeAndAVertexOnce) {
    // A diamond with vertices on the scan line y = 0 at x = 10 and x = -10.
    const OutlineRecord diamond[] = {{0, 0, -10}, {0, 10, 0}, {0, 0, 10}, {0, -10, 0}};
    OutlineRecord out;
    // The scan runs from x = 20 to x = -20 at y = 0 and meets the diamond at 10 and -10; the hit
    // nearest the start is stored. The input tags are all 0, so a tag of 1 in the result is the
    // index of the edge hit.
    ASSERT_NE(CGeocore::ScanLineHit(4, &out, 20.0f, 0.0f, -20.0f, diamond), nullptr);
    EXPECT_EQ(out.x, 10.0f);
    // The vertex belongs to the edge that starts there, not to the one that ends there.
    EXPECT_EQ(out.tag, 1);
    ASSERT_NE(CGeocore::ScanLineHit(4, &out, 0.0f, 5.0f, 20.0f, diamond), nullptr);
    // From (0, 5) rightwards the scan meets edge 1, from (10, 0) to (0, 10), at x = 5.
    EXPECT_EQ(out.x, 5.0f);
    EXPECT_EQ(out.tag, 1);
    EXPECT_EQ(CGeocore::ScanLineHit(4, &out, 20.0f, 0.0f, 30.0f, diamond), nullptr) << "nothing between";
    // A start on a horizontal edge along the scan line ends the search.
    const OutlineRecord box[] = {{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}};
    EXPECT_EQ(CGeocore::ScanLineHit(4, &out, 5.0f, 0.0f, 20.0f, box), nullptr);
    ASSERT_NE(CGeocore::ScanLineHit(4, &out, 20.0f, 0.0f, -5.0f, box), nullptr);
    EXPECT_EQ(out.x, 10.0f) << "the nearer end of the overlapped edge";
}

// The value replaces a true angle for ordering: 1000 times the sine up to a quarter turn, then
// 2000 minus that, with the sign giving the side. So 45 degrees gives 707 and 135 degrees gives
// 2000 - 707 = 1293.
TEST(GeometryTest, PseudoAngleGrowsWithTheAngleOverTheWholeTurn) {
    const CPoint o(0, 0), east(100, 0);
    struct Case {
        CPoint v;
        int expected;
    } cases[] = {{{100, 0}, 0}, {{0, 100}, 1000}, {{-100, 0}, 2000}, {{0, -100}, -1000}, {{100, 100}, 707},
                 {{-100, 100}, 1293}, {{-100, -100}, -1293}};
    for (const Case& c : cases)
        EXPECT_EQ(CGeocore::PseudoAngle(o, east, o, c.v), c.expected) << c.v.x << "," << c.v.y;
    // Starts below the lowest possible value, so the first comparison passes.
    int last = -2001;
    // Steps of 7 degrees keep neighbours apart after rounding even near a quarter turn, where the
    // sine is flat: -95 degrees gives about -1004 and -88 about -999.
    for (int degrees = -179; degrees <= 180; degrees += 7) {
        const double a = degrees * 3.14159265358979 / 180.0;
        const int value = CGeocore::PseudoAngle(o, east, o, CPoint(int(1000 * std::cos(a)), int(1000 * std::sin(a))));
        EXPECT_GT(value, last) << degrees;
        last = value;
    }
    // The same 0 also means equal directions, so callers cannot tell a zero vector from a match.
    EXPECT_EQ(CGeocore::PseudoAngle(o, o, o, east), 0) << "a zero vector";
}

TEST(ItemIdsTest, AllocationTakesTheFirstFreeSlotAndGrowsBy64) {
    COidm ids;
    EXPECT_EQ(ids.GetLength(), 64);
    // Ids start at 1, so these calls fill the 64 slots exactly and the next one forces the table
    // to grow.
    for (int i = 1; i <= 64; ++i)
        ASSERT_EQ(ids.AllocItemId(i % 2 ? ITEM_LINE : ITEM_AREA), i);
    EXPECT_EQ(ids.AllocItemId(ITEM_LINE), 65);
    EXPECT_EQ(ids.GetLength(), 128);
    // Kind 0 marks a free slot; the added slots must start free or allocation would skip them.
    for (int id = 66; id <= 128; ++id)
        EXPECT_EQ(ids.KindOf(id), 0) << id;
    EXPECT_EQ(ids.KindOf(65), ITEM_LINE);
    ids.FreeItemId(7);
    ids.FreeItemId(3);
    // The lowest free id is reused whatever the order of freeing: 3, then 7, and 66 only once both
    // gaps are filled.
    EXPECT_EQ(ids.AllocItemId(ITEM_AREA), 3);
    EXPECT_EQ(ids.AllocItemId(ITEM_AREA), 7);
    EXPECT_EQ(ids.AllocItemId(ITEM_AREA), 66);
    // Neither 0 nor 500 names a slot in a table of 128, and freeing them must leave the table as
    // it is.
    ids.FreeItemId(0);
    ids.FreeItemId(500);
    EXPECT_EQ(ids.GetLength(), 128);
}

TEST(ArrayStoreTest, ArraysByKeyResizeKeepingTheirElements) {
    CAmem store;
    // An array of no elements is refused with 0.
    EXPECT_EQ(store.AddArray8(0, 1), 0);
    ASSERT_EQ(store.AddArray8(3, 5), 1);
    ASSERT_EQ(store.AddArray8(2, 5), 1) << "a second array under the same key";
    int count = 0;
    CPoint* points = store.FindArray8(5, count);
    // Two arrays now share key 5, and the lookup returns the first one added, with 3 elements
    // rather than 2.
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(count, 3);
    for (int i = 0; i < 3; ++i)
        points[i] = CPoint(i, 10 * i);
    // Resizing may hand back another block, so from here on the test uses the returned pointer and
    // no longer the earlier one.
    CPoint* grown = store.ResizeArray8(5, 6);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(store.FindArray8(5, count), grown);
    EXPECT_EQ(count, 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grown[i], CPoint(i, 10 * i));
    EXPECT_EQ(store.ResizeArray8(5, 6), grown) << "the same size is returned as it is";
    EXPECT_EQ(store.ResizeArray8(9, 2), nullptr);
    EXPECT_EQ(store.FindArray8(9, count), nullptr);

    ASSERT_EQ(store.AddArray12(2, 8), 1);
    OutlineRecord* records = store.FindArray12(8, count);
    ASSERT_NE(records, nullptr);
    records[1] = {4, 1.5f, 2.5f};
    // Shrinking from 2 to 1 keeps the front, so the record just written at index 1 is dropped.
    OutlineRecord* shrunk = store.ResizeArray12(8, 1);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(store.FindArray12(8, count), shrunk);
    EXPECT_EQ(count, 1);
    // Clear empties both kinds of array, so one is checked by its count and the other by a failed
    // lookup.
    store.Clear();
    EXPECT_EQ(store.GetCount8(), 0);
    EXPECT_EQ(store.FindArray12(8, count), nullptr);
}

} // namespace
