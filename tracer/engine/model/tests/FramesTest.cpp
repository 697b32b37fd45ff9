// Local frames: the mapping, the array conversions, the renormalisation, drawn widths, hit tests.
#include "EngineFixture.h"

namespace {

// Checks CGeocore's frame arithmetic against small coordinates worked out by hand: a local point
// is scaled and offset by its item's frame, and the reverse mapping undoes that. User-point
// arrays, renormalisation and hit tests build on this, since they start from local points that
// must land at the right design position. The fixture's Line and Area helpers normalise what they
// build, so local points start at 0 and the frame carries the offset. Items made here are not
// appended to a step, so the tests that make them hand them back through FreeItem.
class FramesTest : public EngineTest {};

// With scale -2 local x is measured leftwards from the right edge: 0 gives 140, and 20 gives 140 -
// 2 * 20 = 100. The y scale is positive, so y still counts from the top.
TEST_F(FramesTest, ANegativeScaleMapsFromTheFramesOtherEdge) {
    const CFRect frame = MakeFrame(100, 0, 140, 10);
    CFPoint out;
    CGeocore::FrameToWorld(frame, out, 0, 0, -2.0f, 1.0f);
    EXPECT_EQ(out.x, 140.0f);
    CGeocore::FrameToWorld(frame, out, 20, 5, -2.0f, 1.0f);
    EXPECT_EQ(out.x, 100.0f);
    EXPECT_EQ(out.y, 5.0f);
    CFPoint back;
    CGeocore::WorldToFrame(frame, back, 100, 5, -2.0f, 1.0f);
    EXPECT_EQ(back.x, 20.0f);
    // The scales are divisors on the way back, so zero needs a case of its own.
    CGeocore::WorldToFrame(frame, back, 123, 7, 0.0f, 0.0f);
    EXPECT_EQ(back.x, 123.0f) << "a zero scale leaves the coordinate";
    EXPECT_EQ(back.y, 7.0f);
}

TEST_F(FramesTest, ItemToItemAndTheOffsetConversion) {
    LineItem* a = Line({{100, 100}, {200, 150}});
    LineItem* b = Line({{0, 0}, {50, 50}});
    b->scaleX = 2.0f;
    b->frame = MakeFrame(10, 20, 110, 70);
    CFPoint out;
    // The destination item comes first. The first point of a lies at (100, 100) in the design; b
    // starts at (10, 20) with x scale 2, so x is (100 - 10) / 2 = 45 and y is 100 - 20 = 80.
    CGeocore::ItemToItem(b, a, out, 0, 0); // a's first point in b's frame
    EXPECT_EQ(out.x, 45.0f);
    EXPECT_EQ(out.y, 80.0f);
    // The offset is subtracted after mapping: local (100, 50) is (200, 150) in the design, less
    // (10, 20).
    EXPECT_EQ(CGeocore::ItemToWorldOffset(a, 100, 50, 10, 20), CPoint(190, 130));
    model.FreeItem(a);
    model.FreeItem(b);
}

TEST_F(FramesTest, UserPointsDropRepeatsUnlessAskedToKeepThem) {
    LineItem* line = Line({{10, 10}, {10.2f, 10.3f}, {20, 10}});
    std::vector<CPoint> out;
    // Repeats are judged after rounding: (10.2, 10.3) becomes (10, 10), equal to the point before
    // it, and is dropped.
    EXPECT_EQ(CGeocore::ItemPointsToUser(line->frame, out, *line->points, 1, 1, 1000, false), 2);
    EXPECT_EQ(out, (std::vector<CPoint>{{10, 10}, {20, 10}}));
    EXPECT_EQ(CGeocore::ItemPointsToUser(line->frame, out, *line->points, 1, 1, 1000, true), 3);
    // A user scale of 500 halves, rounding half away from zero.
    EXPECT_EQ(CGeocore::ItemPointsToUser(line->frame, out, *line->points, 1, 1, 500, false), 2);
    EXPECT_EQ(out, (std::vector<CPoint>{{5, 5}, {10, 5}}));
    int n = 0;
    const std::vector<CPoint> all = CGeocore::NewUserPointsKeepAll(line->points.get(), line->frame, 1, 1, 1000, n);
    EXPECT_EQ(n, 3);
    EXPECT_GE(all.capacity(), 4u) << "room for one point more";
    EXPECT_TRUE(CGeocore::NewUserPoints(nullptr, line->frame, 1, 1, 1000, n).empty());
    // n still held 3 from the call above, so this shows that a null array also resets the count.
    EXPECT_EQ(n, 0);
    std::vector<CFLPoint> floats;
    // Float points are not rounded, so at scale 2000 the second stays distinct at (20.4, 20.6) and
    // all 3 remain although repeats are not asked for.
    EXPECT_EQ(CGeocore::ItemPointsToFLPoints(line->frame, floats, *line->points, 1, 1, 2000, false), 3);
    EXPECT_FLOAT_EQ(floats[1].x, 20.4f);
    model.FreeItem(line);
}

TEST_F(FramesTest, TheSewingStartBecomesAPointOfItsOwn) {
    LineItem* line = Line({{0, 0}, {100, 0}, {100, 100}});
    // Fraction 0.25 of segment 0 inserts (25, 0) at index 1. Fractions 0 and 1 fall on existing
    // vertices, so nothing is inserted and only the index may move on. Segment 2 has no end point
    // in a 3-point line: the count stays 3 and the index becomes 3, one past the last point.
    struct Case {
        int segment;
        bool split;
        float fraction;
        int points, newSegment;
    } cases[] = {{0, true, 0.25f, 4, 1}, {1, true, 0.5f, 4, 2}, {0, true, 1.0f, 3, 1},
                 {0, true, 0.0f, 3, 0}, {0, false, 0.5f, 3, 0}, {2, true, 0.5f, 3, 3}};
    for (const Case& c : cases) {
        // The segment is passed by reference and overwritten with the start's new index, so each
        // case works on a copy.
        int n = 0, segment = c.segment;
        const std::vector<CPoint> out =
            CGeocore::NewUserPointsWithStart(line->points.get(), line->frame, 1, 1, 1000, n, segment, c.split, c.fraction);
        EXPECT_EQ(n, c.points) << c.segment << " " << c.fraction;
        EXPECT_EQ(segment, c.newSegment) << c.segment << " " << c.fraction;
        // Only an inserted point can be looked up this way; in the last case newSegment is 3 with
        // 3 points, which would index past the end.
        if (c.points == 4)
            EXPECT_EQ(out[size_t(c.newSegment)], c.segment == 0 ? CPoint(25, 0) : CPoint(100, 50));
    }
    model.FreeItem(line);
}

TEST_F(FramesTest, NormalisingPutsTheSmallestLocalCoordinatesAtZero) {
    // Built by hand because Line() would already have normalised it, and with scale 1.
    LineItem* line = model.NewLineItem();
    line->scaleX = -2.0f;
    line->scaleY = 0.5f;
    line->frame = MakeFrame(1000, 1000, 1100, 1100);
    line->extent = MakeFrame(1000, 1000, 1100, 1100); // collapsed margins
    line->points = std::make_unique<ItemPoints>(ItemPoints{{5, 10}, {25, 30}, {15, 50}});
    // Normalising rewrites both points and frame, so the design positions are taken first: x is
    // 1100 - 2 * 5 = 1090, then 1050 and 1070.
    std::vector<CFPoint> before = WorldPoints(line);
    CGeocore::NormaliseLineFrame(line);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f;
    for (const CFPoint& p : *line->points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_EQ(minX, 0.0f);
    EXPECT_EQ(minY, 0.0f);
    // With the smallest local x at 0, the width is the scale's magnitude times the largest: 2 * 20
    // = 40, from 1050 to 1090.
    EXPECT_FLOAT_EQ(line->frame.right - line->frame.left, 2.0f * maxX);
    EXPECT_EQ(WorldPoints(line)[0].x, before[0].x) << "the design positions stay";
    EXPECT_EQ(WorldPoints(line)[2].y, before[2].y);
    // The margins had collapsed: half the run width and one more on every side.
    EXPECT_FLOAT_EQ(line->frame.left - line->extent.left, 5.0f);
    EXPECT_FLOAT_EQ(line->extent.bottom - line->frame.bottom, 5.0f);
    model.FreeItem(line);
}

TEST_F(FramesTest, DrawnWidths) {
    // A record left at its defaults counts as a run, 8 wide at zoom 1000.
    LineSewRecord run, zigzag, triple, none;
    zigzag.kind = TRACE_LINE_ZIGZAG;
    zigzag.secondValue = 20;
    triple.kind = TRACE_LINE_TRIPLE;
    none.kind = TRACE_LINE_NONE;
    EXPECT_EQ(CGeocore::LineDrawWidth(run, 1000), 8);
    // A zigzag's width comes from its second value, here doubled: 20 gives 40.
    EXPECT_EQ(CGeocore::LineDrawWidth(zigzag, 1000), 40);
    EXPECT_EQ(CGeocore::LineDrawWidth(triple, 1000), 12);
    EXPECT_EQ(CGeocore::LineDrawWidth(none, 1000), 1);
    EXPECT_EQ(CGeocore::LineDrawWidth(run, 100), 1) << "at least 1";
    for (const LineSewRecord& r : {run, zigzag, triple, none})
        EXPECT_GE(CGeocore::PenWidth(r, 100), 42);
    // The larger of the drawn width and 3000 / zoom + 12 wins: 40 against 15 here, while the run's
    // 8 gives way to 15.
    EXPECT_EQ(CGeocore::PenWidth(zigzag, 1000), 40);
    EXPECT_EQ(CGeocore::PenWidth(run, 1000), 15) << "3000 / zoom + 12 when larger";
    RECT widened;
    CGeocore::WidenedBounds(run, widened, 1000, MakeFrame(10, 10, 20, 20));
    // Each side moves out by 7, which equals half the pen width of 15 rounded down.
    EXPECT_EQ(CRect(widened), CRect(3, 3, 27, 27));
    CFRect extent = MakeFrame(9, 9, 21, 21);
    CGeocore::EnsureExtentMargin(extent, MakeFrame(10, 10, 20, 20), run);
    EXPECT_EQ(extent.left, 5.0f) << "a margin of 1 widened to 5";
    extent = MakeFrame(0, 0, 30, 30);
    CGeocore::EnsureExtentMargin(extent, MakeFrame(10, 10, 20, 20), run);
    EXPECT_EQ(extent.left, 0.0f) << "a wide margin stays";
}

TEST_F(FramesTest, HitTests) {
    AreaItem* area = Area({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    EXPECT_EQ(CGeocore::AreaContainsPoint(area, 150, 150), 1);
    // The left edge at x = 100 belongs to the area and the right edge at 200 does not.
    EXPECT_EQ(CGeocore::AreaContainsPoint(area, 100, 150), 1);
    EXPECT_EQ(CGeocore::AreaContainsPoint(area, 200, 150), 0);
    EXPECT_EQ(CGeocore::AreaContainsPoint(area, 250, 150), 0);
    EXPECT_EQ(CGeocore::AreaContainsPoint(nullptr, 150, 150), 0);
    LineItem* line = Line({{0, 0}, {100, 0}, {100, 100}});
    // The result is a segment index, so 0 is a hit and callers must compare with -1.
    EXPECT_EQ(CGeocore::HitItemSegment(line, 50, 1, 3), 0);
    EXPECT_EQ(CGeocore::HitItemSegment(line, 101, 50, 3), 1);
    EXPECT_EQ(CGeocore::HitItemSegment(line, 50, 50, 3), -1);
    EXPECT_EQ(CGeocore::HitItemSegment(nullptr, 0, 0, 3), -1);
    model.FreeItem(area);
    model.FreeItem(line);
}

} // namespace
