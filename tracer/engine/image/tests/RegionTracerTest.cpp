/*
 * Checks how filled regions become an outer contour with its holes, and how components are
 * measured. The tracer works on the plane's own bytes and clears ink in them, so the shapes are
 * drawn before the trace begins and a plane serves one trace. NextRegion returns the number of
 * items, 0 at the end of the scan and -1 while earlier items are still held, so FreeItems must
 * come between two regions.
 */
#include "tracer/engine/image/RegionTracer.h"
#include "tracer/engine/image/tests/ImageFixture.h"

#include <gtest/gtest.h>

namespace {

struct RegionTrace : ImageContext {
    // Begin gets a pointer into the plane, so the plane must outlive the trace; the tests declare
    // it first.
    explicit RegionTrace(Plane& plane, int shortContours = 0) : tracer(progress) {
        tracer.Begin(plane.bytes.data(), plane.width, plane.height, 3, shortContours);
    }
    ~RegionTrace() { tracer.End(); }
    COlza tracer;
};

// The box starts inside out so that the first point sets all four sides, and it stays so when
// there are no points. Right and bottom are the largest coordinates themselves, not one past them.
RECT BoxOf(const std::vector<CPoint>& points) {
    RECT r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (CPoint p : points) {
        r.left = std::min<int>(r.left, p.x);
        r.top = std::min<int>(r.top, p.y);
        r.right = std::max<int>(r.right, p.x);
        r.bottom = std::max<int>(r.bottom, p.y);
    }
    return r;
}

} // namespace

TEST(RegionTracer, IsolatedPixelMakesNoItemAndIsErased) {
    Plane plane(10, 10);
    plane.at(4, 4) = 1;
    RegionTrace trace(plane);
    EXPECT_EQ(trace.tracer.NextRegion(), 0);
    EXPECT_EQ(plane.at(4, 4), 0);
}

// A 9 x 9 block with a square hole: the hole is kept when its contour is longer than 14 steps
// (8 with short contours). The hole's contour runs through the ink around it.
TEST(RegionTracer, RingGivesOuterContourAndHoleByTheHolesLength) {
    struct Case {
        int hole, shortContours, items;
    };
    // The square of ink around a hole of n pixels has 4 * (n + 1) steps: 8, 12 and 16 here. So 8
    // passes neither limit, 12 only the short one and 16 both.
    const Case cases[] = {{1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 2}, {3, 0, 2}, {3, 1, 2}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "hole " << c.hole << " short " << c.shortContours);
        Plane plane(20, 20);
        plane.Fill(3, 3, 9, 9);
        plane.Fill(6, 6, c.hole, c.hole, 0);
        RegionTrace trace(plane, c.shortContours);
        ASSERT_EQ(trace.tracer.NextRegion(), c.items);
        const RegionItem* items = trace.tracer.Items();
        EXPECT_EQ(items[0].kind, 0);
        if (c.items == 2) {
            EXPECT_EQ(items[0].firstHole, &items[1]);
            EXPECT_EQ(items[1].outer, &items[0]);
            EXPECT_EQ(items[1].kind, 1);
            const RECT hole = BoxOf(items[1].points);
            EXPECT_GT(hole.left, 8 * 3);
            EXPECT_LT(hole.right, 8 * 11);
        }
        // The outer contour may reach the pixels' outer edges, half a pixel or 4 units beyond
        // their centres.
        const RECT outer = BoxOf(items[0].points);
        EXPECT_GE(outer.left, 8 * 3 - 4);
        EXPECT_LE(outer.right, 8 * 11 + 4);
        EXPECT_EQ(trace.tracer.NextRegion(), -1) << "the items are still in use";
        trace.tracer.FreeItems();
        EXPECT_EQ(trace.tracer.NextRegion(), 0);
    }
}

TEST(RegionTracer, OnePixelLineMeasures58StepsAnd30Pixels) {
    Plane plane(40, 5);
    plane.Fill(3, 2, 30, 1);
    RegionTrace trace(plane);
    int area = 0;
    // 29 steps to the far end and 29 back over the same pixels. Measuring uses the component up,
    // so the next call gives 0.
    EXPECT_EQ(trace.tracer.MeasureNextComponent(area), 58);
    EXPECT_EQ(area, 30);
    EXPECT_EQ(trace.tracer.MeasureNextComponent(area), 0);
}

TEST(RegionTracer, ThreeByThreeOutlineIsNotKeptAndComponentsComeInRowOrder) {
    Plane plane(30, 40);
    plane.Fill(10, 2, 3, 3);  // 8 steps: below the shortest outer contour
    plane.Fill(4, 8, 6, 6);   // first kept
    plane.Fill(15, 20, 7, 5); // second
    RegionTrace trace(plane);
    // One call passes over the small block and goes on to the next, whose outline has 20 steps.
    ASSERT_EQ(trace.tracer.NextRegion(), 1);
    EXPECT_EQ(BoxOf(trace.tracer.Items()[0].points).top, 8 * 8 - 4);
    trace.tracer.FreeItems();
    ASSERT_EQ(trace.tracer.NextRegion(), 1);
    EXPECT_EQ(BoxOf(trace.tracer.Items()[0].points).top, 8 * 20 - 4);
    trace.tracer.FreeItems();
    EXPECT_EQ(trace.tracer.NextRegion(), 0);
    EXPECT_EQ(plane.Count(1), 0) << "every component visited";
}

// The frame of the plane is cleared; ink on it never reaches the trace.
TEST(RegionTracer, InkOnTheFrameIsCleared) {
    Plane plane(12, 12);
    plane.Fill(0, 0, 12, 12);
    RegionTrace trace(plane);
    ASSERT_EQ(trace.tracer.NextRegion(), 1);
    // With column 0 cleared the ink starts at pixel 1, whose left edge is at 4.
    EXPECT_EQ(BoxOf(trace.tracer.Items()[0].points).left, 8 - 4);
    EXPECT_EQ(plane.at(0, 5), 0);
}

TEST(RegionTracer, PumpsOnceEvery32RowsOfTheScan) {
    Plane plane(64, 1024);
    RegionTrace trace(plane);
    EXPECT_EQ(trace.tracer.NextRegion(), 0);
    // Rows 1 to 1022 are scanned; the counter pumps at 0, 32, ..., 992.
    EXPECT_EQ(trace.program.pumps, 32);
    EXPECT_EQ(trace.progress.GetRowCounter(), 1022);
}
