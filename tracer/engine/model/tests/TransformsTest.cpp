// Scaling, moving, rotating and mirroring items; moving, inserting and deleting points; merging;
// sewing attributes.
#include "EngineFixture.h"

#include <cmath>

namespace {

// Items made through L and A are listed in m_items, which TearDown hands to FreeItem. An item
// built straight from Line or Area stays off that list until a test pushes it or hangs it under a
// listed one.
class TransformsTest : public EngineTest {
protected:
    // The items go first, while the model is still in use, and the base class tears down last.
    void TearDown() override {
        for (TraceItem* item : m_items)
            model.FreeItem(item);
        EngineTest::TearDown();
    }
    LineItem* L(std::initializer_list<CFPoint> points) {
        LineItem* l = Line(points);
        m_items.push_back(l);
        return l;
    }
    AreaItem* A(std::initializer_list<CFPoint> points) {
        AreaItem* a = Area(points);
        m_items.push_back(a);
        return a;
    }
    // The meaning of the fields depends on the kind. The pivot pair carries the move vector for
    // moves and mirrors, the factor pair holds the scales or the mirror's signs, and a rotation
    // reads its angle from factorX. The defaults (0, 0) and (1, 1) mean no move and no scaling.
    // Values for p1 to p4 are set by the caller afterwards.
    static EditRecord Record(int kind, float px = 0, float py = 0, float fx = 1, float fy = 1) {
        EditRecord r(kind);
        r.pivotX = px;
        r.pivotY = py;
        r.factorX = fx;
        r.factorY = fy;
        return r;
    }
    // Transformed positions pass through float arithmetic, so 0.01 per axis is allowed. The text
    // names the point in a failure, as this helper's own line would not tell which call it was.
    static void Near(CFPoint a, CFPoint b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-2) << what;
        EXPECT_NEAR(a.y, b.y, 1e-2) << what;
    }
    std::vector<TraceItem*> m_items;
};

// The limit is 96000 on either side. The left edge at -95990 has 10 units left, so a move of -100
// is cut to -10 while the 30 on the other axis passes untouched. TransformLine writes the cut
// vector back into the record, so the record tells what was really done. On the right, 95995
// leaves 5 of the 50 asked for.
TEST_F(TransformsTest, AMovePastTheModelLimitStopsThereAndTheRecordKeepsTheClampedVector) {
    LineItem* line = L({{-95990, 0}, {-95000, 10}});
    EditRecord move = Record(EDIT_MOVE, -100, 30);
    model.TransformLine(move, line);
    EXPECT_EQ(line->frame.left, -96000.0f);
    EXPECT_EQ(move.pivotX, -10.0f);
    EXPECT_EQ(move.pivotY, 30.0f);
    // The extent lies 5 units outside the frame, so it may pass the limit that holds the frame:
    // -96000 - 5 = -96005.
    EXPECT_EQ(line->extent.left, -96005.0f) << "the extent moves with the frame";
    LineItem* right = L({{95000, 0}, {95995, 0}});
    EditRecord far = Record(EDIT_MOVE, 50, 0);
    model.TransformLine(far, right);
    EXPECT_EQ(right->frame.right, 96000.0f);
    EXPECT_EQ(far.pivotX, 5.0f);
}

TEST_F(TransformsTest, AMoveIsOnlyEverShortened) {
    // A frame a scale put beyond the limit: no move outwards, no move it did not ask for.
    const CFRect outside = MakeFrame(96100, 0, 96200, 10);
    // With the left edge at 96100, a move of 0 must stay 0 and not pull the frame back inside.
    // Outward 10 becomes 0. Inward -50 is kept whole although the frame ends up still beyond the
    // limit. Inward -200000 is cut where the left edge meets the far limit: -96000 - 96100 =
    // -192100.
    struct Case {
        float dx, expected;
    } cases[] = {{0, 0}, {10, 0}, {-50, -50}, {-200000, -192100}};
    for (const Case& c : cases) {
        float dx = c.dx, dy = 0;
        // ClampMove takes the vertical part before the horizontal one and changes both in place.
        // Swapping the two arguments would still compile.
        CFohcore::ClampMove(outside, dy, dx);
        EXPECT_EQ(dx, c.expected) << c.dx;
        EXPECT_EQ(dy, 0.0f);
    }
}

// The scale is kept in the item's scaleX and scaleY. About the pivot (0, 0), (100, 100) goes to
// (200, 300) and (200, 150) to (400, 450). Applying a record twice is an undo, not a second
// doubling, so the scales return to 1 and do not reach 4 and 9.
TEST_F(TransformsTest, ScalingByFactorsScalesAboutThePivot) {
    LineItem* line = L({{100, 100}, {200, 150}});
    EditRecord scale = Record(EDIT_SCALE_FACTORS, 0, 0, 2, 3);
    model.TransformLine(scale, line);
    EXPECT_EQ(line->scaleX, 2.0f);
    EXPECT_EQ(line->scaleY, 3.0f);
    Near(World(line, 0), CFPoint(200, 300), "first point");
    Near(World(line, 1), CFPoint(400, 450), "second point");
    // The toggle saved the frame: applying the same record again puts it back.
    model.TransformLine(scale, line);
    Near(World(line, 1), CFPoint(200, 150), "back again");
    EXPECT_EQ(line->scaleX, 1.0f);
    EXPECT_EQ(line->scaleY, 1.0f);
}

// A mirror is stored as a negative scale, and the local points stay as they are. About x = 300 an
// edge at x lands on 600 - x, so the frame 100 to 200 becomes 400 to 500, with left still the
// smaller value. The line's first point, once on the left edge, is then drawn from the right one.
TEST_F(TransformsTest, AHorizontalMirrorFlipsTheBaseEdgeAndKeepsTheLocalPoints) {
    LineItem* line = L({{100, 0}, {200, 50}});
    const ItemPoints local = *line->points;
    EditRecord mirror = Record(EDIT_MIRROR_HORIZONTAL, 0, 0, -1, 1);
    // The horizontal mirror reads its axis from p3 and the vertical one from p4. The pivot is not
    // the axis here: it holds a move that is applied along with the mirror.
    mirror.p3 = 300;
    model.TransformLine(mirror, line);
    EXPECT_EQ(line->scaleX, -1.0f);
    EXPECT_EQ(line->frame.left, 400.0f);
    EXPECT_EQ(line->frame.right, 500.0f);
    EXPECT_EQ(*line->points, local);
    Near(World(line, 0), CFPoint(500, 0), "mirrored about x = 300");
    Near(World(line, 1), CFPoint(400, 50), "mirrored about x = 300");
    EXPECT_EQ(mirror.pivotX, 0.0f) << "the record's pivot holds the move vector again";
    // A vertical mirror with a move: the frame moves first, then flips about y = p4.
    LineItem* other = L({{0, 100}, {10, 120}});
    // The order matters: 100 + 20 = 120, then 2 * 200 - 120 = 280. Flipping first and moving after
    // would give 300 + 20 = 320.
    EditRecord vertical = Record(EDIT_MIRROR_VERTICAL, 0, 20, 1, -1);
    vertical.p4 = 200;
    model.TransformLine(vertical, other);
    EXPECT_EQ(other->scaleY, -1.0f);
    Near(World(other, 0), CFPoint(0, 280), "moved to 120, mirrored about 200");
    Near(World(other, 1), CFPoint(10, 260), "moved to 140, mirrored about 200");
}

// The four p values give the reference rectangle, p1 and p3 its x values and p2 and p4 its y
// values, and the turn is about its centre. Here that is (150, 0). The first point lies 50 to the
// left of it, and a quarter turn takes (-50, 0) to (0, -50), hence (150, -50).
TEST_F(TransformsTest, RotationTurnsThePointsAboutTheFramesCentre) {
    LineItem* line = L({{100, 0}, {200, 0}});
    EditRecord rotate = Record(EDIT_ROTATE, 0, 0, float(3.14159265358979 / 2));
    rotate.p1 = 100;
    rotate.p2 = 0;
    rotate.p3 = 200;
    rotate.p4 = 0;
    model.TransformLine(rotate, line);
    Near(World(line, 0), CFPoint(150, -50), "first point");
    Near(World(line, 1), CFPoint(150, 50), "second point");
    // About a reference rectangle elsewhere the frame's centre travels as well.
    LineItem* away = L({{0, 0}, {10, 0}});
    // The rectangle has shrunk to the point (100, 0), outside the line. A half turn sends x to 200
    // - x, so 0 becomes 200 and 10 becomes 190.
    EditRecord half = Record(EDIT_ROTATE, 0, 0, float(3.14159265358979));
    half.p1 = 100;
    half.p2 = 0;
    half.p3 = 100;
    half.p4 = 0;
    model.TransformLine(half, away);
    Near(World(away, 0), CFPoint(200, 0), "turned half round about (100, 0)");
    Near(World(away, 1), CFPoint(190, 0), "turned half round about (100, 0)");
}

// An area carries three points besides its outline: the seed point, the circle centre and the
// radial centre. They get different start values (150, 100 and 200) so that a value restored from
// the wrong slot shows up at once.
TEST_F(TransformsTest, AnAreasThreePointsScaleAndComeBackEachFromItsOwnSlot) {
    AreaItem* area = A({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    area->seedPoint = CPoint(150, 150);
    area->regionSew.cCircleCenterX = area->regionSew.cCircleCenterY = 100;
    area->regionSew.radialCenterX = area->regionSew.radialCenterY = 200;
    EditRecord scale = Record(EDIT_SCALE_FACTORS, 0, 0, 2, 2);
    model.TransformArea(scale, area);
    EXPECT_EQ(area->seedPoint, CPoint(300, 300));
    EXPECT_EQ(area->regionSew.cCircleCenterX, 200);
    EXPECT_EQ(area->regionSew.radialCenterY, 400);
    // The second application restores the saved values, so the three points and the frame must all
    // be back where they began.
    model.TransformArea(scale, area);
    EXPECT_EQ(area->seedPoint, CPoint(150, 150));
    EXPECT_EQ(CPoint(area->regionSew.cCircleCenterX, area->regionSew.cCircleCenterY), CPoint(100, 100));
    EXPECT_EQ(CPoint(area->regionSew.radialCenterX, area->regionSew.radialCenterY), CPoint(200, 200));
    EXPECT_EQ(area->frame.right, 200.0f);
    // Without the toggle (first tag set) every application scales again; an unset seed stays unset.
    area->tag1 = 1;
    area->seedPoint = CPoint(-1, -1);
    EditRecord again = Record(EDIT_SCALE_FACTORS, 0, 0, 2, 2);
    model.TransformArea(again, area);
    model.TransformArea(again, area);
    EXPECT_EQ(area->regionSew.cCircleCenterX, 400);
    EXPECT_EQ(area->seedPoint, CPoint(-1, -1));
    // A move takes the three points along, rounded.
    EditRecord move = Record(EDIT_MOVE, 10.5f, -3);
    model.TransformArea(move, area);
    EXPECT_EQ(area->regionSew.cCircleCenterX, 411);
    EXPECT_EQ(area->seedPoint, CPoint(-1, -1));
}

// ApplyToItemList is given the parent and reaches both sub-areas through child and next. The saved
// frames are told apart per area, so the second call can put back three different frames from one
// record.
TEST_F(TransformsTest, EverySubAreaTogglesInItsOwnSlots) {
    AreaItem* area = A({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // Built with Area and not A, so TearDown does not pass the sub-areas to FreeItem by
    // themselves; they hang under the listed parent.
    AreaItem* hole = Area({{10, 10}, {30, 10}, {30, 30}});
    AreaItem* second = Area({{50, 50}, {70, 50}, {70, 70}});
    area->child = hole;
    hole->parent = area;
    hole->next = second;
    second->prev = hole;
    EditRecord scale = Record(EDIT_SCALE_FACTORS, 0, 0, 2, 2);
    model.ApplyToItemList(area, scale);
    EXPECT_EQ(area->frame.right, 200.0f);
    EXPECT_EQ(hole->frame.left, 20.0f) << "each sub-area scaled, none restored from another's frame";
    EXPECT_EQ(second->frame.left, 100.0f);
    model.ApplyToItemList(area, scale);
    EXPECT_EQ(area->frame.right, 100.0f);
    EXPECT_EQ(hole->frame.left, 10.0f);
    EXPECT_EQ(second->frame.right, 70.0f);
}

// Three ends meet at (100, 0): a's end, b's start and, linked through b, c's start. Selecting
// point 1 of a must carry the other two ends along by the same (5, 7), or the junction would come
// apart. The result is 1 although three lines change.
TEST_F(TransformsTest, MovingAnEndPointMovesItsWholeJunction) {
    LineItem* a = L({{0, 0}, {100, 0}});
    LineItem* b = L({{100, 0}, {200, 0}});
    LineItem* c = L({{100, 0}, {100, 100}});
    Link(a, 1, b, 0);
    Link(b, 0, c, 0);
    EditRecord move = Record(EDIT_POINT_MOVE, 5, 7);
    move.target = a;
    move.pointList.Add(1);
    EXPECT_EQ(model.MoveSelectedPoints(move), 1);
    Near(World(a, 1), CFPoint(105, 7), "the moved point");
    Near(World(b, 0), CFPoint(105, 7), "the junction's other ends");
    Near(World(c, 0), CFPoint(105, 7), "the junction's other ends");
    Near(World(a, 0), CFPoint(0, 0), "the rest stays");
    Near(World(b, 1), CFPoint(200, 0), "the rest stays");
    // A closing link moves its ends too.
    LineItem* p = L({{0, 500}, {100, 500}, {100, 600}});
    LineItem* q = L({{100, 600}, {0, 600}, {0, 500}});
    Link(p, 1, q, 0);
    Link(q, 1, p, 0, true);
    // Point 0 of p coincides with the last point of q, and the two are tied by nothing but the
    // closing link. The index -1 passed to World picks q's last point: (0, 500) moved by (-4, -4).
    EditRecord loop = Record(EDIT_POINT_MOVE, -4, -4);
    loop.target = p;
    loop.pointList.Add(0);
    model.MoveSelectedPoints(loop);
    Near(World(q, -1), CFPoint(-4, 496), "through the closing link");
}

// Local coordinates are held below 96000, but 95990 + 100 = 96090 is not. The line gets a larger
// scaleX and smaller local points instead, so that scale times local position still gives 96090.
// The scale must exceed 3, not merely suffice for this one point.
TEST_F(TransformsTest, ALineGrowingPastTheLocalLimitIsRescaled) {
    LineItem* line = L({{0, 0}, {95990, 0}});
    EditRecord move = Record(EDIT_POINT_MOVE, 100, 0);
    move.target = line;
    move.pointList.Add(1);
    model.MoveSelectedPoints(move);
    EXPECT_GT(line->scaleX, 3.0f);
    EXPECT_NEAR(World(line, 1).x, 96090.0f, 0.1f) << "the design position";
    for (const CFPoint& p : *line->points)
        EXPECT_LT(p.x, 96000.0f);
    // A scale of 0 leaves its axis where it is instead of dividing by it.
    LineItem* flat = L({{0, 0}, {10, 10}});
    flat->scaleY = 0.0f;
    EditRecord nudge = Record(EDIT_POINT_MOVE, 3, 3);
    nudge.target = flat;
    nudge.pointList.Add(1);
    CFPoint out;
    float dx, dy;
    // MovePointLocal turns a design move into a local one, which means dividing by the item's
    // scale. It returns the new point in out and the local shift in dx and dy. With scaleY at 0
    // the vertical shift is 0 and the old local y is kept, while x is still worked out.
    CFohcore::MovePointLocal(flat, out, 1, nudge, dx, dy);
    EXPECT_EQ(dy, 0.0f);
    EXPECT_EQ(out.y, (*flat->points)[1].y);
    EXPECT_TRUE(std::isfinite(out.x));
}

// A point dropped almost onto a neighbour is shifted on both axes, against the sign of the two
// direction arguments. With 1, 1 the point near (20, 0) goes back by 1, from 20.2 to 19.2 and from
// 0.3 to -0.7. With -1, -1 the point near (0, 0) goes forward by 2, from 0.4 to 2.4.
TEST_F(TransformsTest, AMovedPointIsKeptOffItsNeighbours) {
    const ItemPoints points{{0, 0}, {10, 0}, {20, 0}};
    CFPoint onNext(20.2f, 0.3f);
    CFohcore::AvoidCollapse(1, onNext, 1, 1, points);
    EXPECT_FLOAT_EQ(onNext.x, 19.2f);
    EXPECT_FLOAT_EQ(onNext.y, -0.7f);
    CFPoint onPrevious(0.4f, -0.2f);
    CFohcore::AvoidCollapse(1, onPrevious, -1, -1, points);
    EXPECT_FLOAT_EQ(onPrevious.x, 2.4f);
    EXPECT_FLOAT_EQ(onPrevious.y, 1.8f);
}

// The sewing start is a segment number and a fraction along it. In the first row it lies at x =
// 75. A point inserted at 50 splits the segment, and 75 is then halfway along segment 1. In the
// second row x = 25 is halfway along the shortened segment 0. A point put in front of the line
// just raises the segment number and keeps the fraction.
TEST_F(TransformsTest, InsertedPointsKeepTheSewingStartWhereItWas) {
    struct Case {
        int index;
        float x;
        int segment;
        float fraction;
        int result, newSegment;
        float newFraction;
    } cases[] = {
        {0, 50, 0, 0.75f, 1, 1, 0.5f},  // the start lies after the new point
        {0, 50, 0, 0.25f, 1, 0, 0.5f},  // before it
        {0, 2, 0, 0.25f, 0, 0, 0.25f},  // within 3 units of a point on both axes: refused
        {-1, -50, 0, 0.5f, 1, 1, 0.5f}, // before the first point
        {1, 150, 0, 0.5f, 1, 0, 0.5f},  // beyond the start segment
    };
    for (const Case& c : cases) {
        LineItem* line = L({{0, 0}, {100, 0}, {100, 100}});
        line->startSegment = c.segment;
        line->startFraction = c.fraction;
        EditRecord insert(EDIT_INSERT_POINTS);
        insert.target = line;
        // The index names the point after which the new one goes. The -1 for "before the first"
        // wraps to the largest DWORD, so InsertPoints has to recognise it in that form.
        insert.pointList.Add(DWORD(c.index));
        insert.points = std::make_unique<ItemPoints>(ItemPoints{{c.x, c.index == 1 ? 0.0f : 1.0f}});
        // The row for index 1 belongs to the vertical segment, so its point is put at (100, 50),
        // and the row's x serves as a label there.
        if (c.index == 1)
            (*insert.points)[0] = CFPoint(100, 50);
        EXPECT_EQ(model.InsertPoints(insert), c.result) << c.index << " " << c.x;
        EXPECT_EQ(line->startSegment, c.newSegment) << c.index << " " << c.x;
        EXPECT_NEAR(line->startFraction, c.newFraction, 1e-3) << c.index << " " << c.x;
        // The result doubles as the number of points added: a refused insertion leaves the line at
        // 3.
        EXPECT_EQ(int(line->PointCount()), 3 + c.result);
    }
    LineItem* line = L({{0, 0}, {100, 0}});
    EditRecord bad(EDIT_INSERT_POINTS);
    bad.target = line;
    bad.pointList.Add(5);
    bad.points = std::make_unique<ItemPoints>(ItemPoints{{50, 50}});
    EXPECT_EQ(model.InsertPoints(bad), 0) << "an index past the line";
}

// The points lie 100 apart, so start positions can be read off. Segment 1 at 0.5 is x = 150.
// Without point 1 the merged segment runs from 0 to 200, giving 150 / 200 = 0.75 on segment 0.
// Without point 2 it runs from 100 to 300, giving 50 / 200 = 0.25 on segment 1. Where the start's
// own piece is cut off at the line's beginning, the start goes to the new first point.
TEST_F(TransformsTest, DeletingPointsKeepsTheSewingStartInPlace) {
    struct Case {
        DWORD index;
        int segment;
        float fraction;
        int newSegment;
        float newFraction;
    } cases[] = {
        {1, 1, 0.5f, 0, 0.75f},  // the start segment's first point: merged with the one before
        {2, 1, 0.5f, 1, 0.25f},  // its second point
        {0, 1, 0.5f, 0, 0.5f},   // a point before the start segment
        {0, 0, 0.5f, 0, 0.0f},   // the first point as the start segment's first
        {3, 2, 1.0f, 1, 1.0f},   // the last point as the start segment's second
        {3, 0, 0.5f, 0, 0.5f},   // a point after it
    };
    for (const Case& c : cases) {
        LineItem* line = L({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
        line->startSegment = c.segment;
        line->startFraction = c.fraction;
        EditRecord del(EDIT_DELETE_POINTS);
        del.target = line;
        del.pointList.Add(c.index);
        EXPECT_EQ(model.DeleteSelectedPoints(line, del), 1);
        EXPECT_EQ(line->startSegment, c.newSegment) << c.index << " " << c.segment;
        EXPECT_NEAR(line->startFraction, c.newFraction, 1e-4) << c.index << " " << c.segment;
        // The record came in without points; the deletion fills them in with the positions it
        // removed. Asserted, because the next line dereferences it.
        ASSERT_NE(del.points, nullptr);
        EXPECT_EQ((*del.points)[0].x, 100.0f * float(c.index)) << "the deleted point's design position";
    }
    LineItem* two = L({{0, 0}, {10, 0}, {20, 0}});
    EditRecord del(EDIT_DELETE_POINTS);
    del.target = two;
    // Two of three points are selected, which would leave one. The whole request is refused with a
    // beep, and the count of 1 also shows that the six deletions above made none.
    del.pointList.Add(0);
    del.pointList.Add(1);
    EXPECT_EQ(model.DeleteSelectedPoints(two, del), 0) << "two points must remain";
    EXPECT_EQ(program.beeps, 1);
}

// This is a check before the deletion: it answers whether the request may go ahead and in which
// mode, beeps on refusal and does not fill in the record's points. Mode 255 comes with an ordinary
// deletion. A single point left over is accepted if it sits at a linked end, with mode 0 for the
// start and 1 for the end.
TEST_F(TransformsTest, CheckDeletePointsChoosesTheMode) {
    struct Case {
        const char* what;
        int points;
        bool startLinked, endLinked;
        std::vector<DWORD> going;
        int result, mode;
    } cases[] = {
        {"an unlinked line cut to one point", 2, false, false, {0}, 0, 255},
        {"one point left at a linked end", 2, false, true, {0}, 1, 1},
        {"one point left at a linked start", 2, true, false, {1}, 1, 0},
        {"the first point of a linked start", 3, true, false, {0}, 0, 255},
        {"the last point of a linked end", 3, false, true, {2}, 0, 255},
        {"an inner point", 3, true, true, {1}, 1, 255},
        {"every point", 3, false, false, {0, 1, 2}, 0, 255},
        {"an index past the line", 3, false, false, {3}, 0, 255},
    };
    for (const Case& c : cases) {
        std::vector<CFPoint> pts;
        for (int i = 0; i < c.points; ++i)
            pts.push_back(CFPoint(float(100 * i), 0));
        // L takes a braced list and not a vector, so this line is built directly and listed for
        // release by hand.
        LineItem* line = Line(pts);
        m_items.push_back(line);
        if (c.startLinked) {
            LineItem* before = L({{-100, 0}, {0, 0}});
            Link(before, 1, line, 0);
        }
        if (c.endLinked) {
            LineItem* after = L({{float(100 * (c.points - 1)), 0}, {1000, 0}});
            Link(line, 1, after, 0);
        }
        EditRecord record(EDIT_DELETE_POINTS);
        record.target = line;
        for (DWORD i : c.going)
            record.pointList.Add(i);
        // The beep counter runs on over the cases, so its rise is compared and not its value.
        const int beeps = program.beeps;
        int mode = -1;
        EXPECT_EQ(model.CheckDeletePoints(record, mode), c.result) << c.what;
        // For a refused request the mode is not compared; the 255 in those rows is filler.
        if (c.result)
            EXPECT_EQ(mode, c.mode) << c.what;
        EXPECT_EQ(program.beeps - beeps, c.result ? 0 : 1) << c.what;
        EXPECT_EQ(record.points, nullptr) << c.what;
    }
    // A closed line: its first point may go only when its start joins nothing but its own end.
    LineItem* ring = L({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    // The ring's end is joined to its own start by a closing link, and points 0 and 4 share a
    // position. Removing point 0 leaves four points and gets the special mode 16.
    Link(ring, 1, ring, 0, true);
    EditRecord first(EDIT_DELETE_POINTS);
    first.target = ring;
    first.pointList.Add(0);
    int mode = 0;
    EXPECT_EQ(model.CheckDeletePoints(first, mode), 1);
    EXPECT_EQ(mode, 16);
    // The same record goes on collecting: with 0, 1 and 2 selected, two of the five points would
    // be left.
    first.pointList.Add(1);
    first.pointList.Add(2);
    EXPECT_EQ(model.CheckDeletePoints(first, mode), 0) << "fewer than 3 points would remain";
    EditRecord last(EDIT_DELETE_POINTS);
    last.target = ring;
    last.pointList.Add(4);
    EXPECT_EQ(model.CheckDeletePoints(last, mode), 0) << "the last point alone would leave the junction";
}

// The first argument picks the end at which to merge. The shared point (100, 0) is taken once, so
// two lines of two points give three. The line then takes over b's link to c, and c's back link
// has to be turned to a as well, or it would still lead to b. The absorbed line is returned and
// remains the caller's to free.
TEST_F(TransformsTest, MergingTakesTheNeighboursPointsAndFarLinks) {
    LineItem* a = L({{0, 0}, {100, 0}});
    LineItem* b = L({{100, 0}, {100, 100}});
    LineItem* c = L({{100, 100}, {200, 100}});
    Link(a, 1, b, 0);
    Link(b, 1, c, 0);
    EXPECT_EQ(model.MergeWithNeighbour(1, a), b);
    EXPECT_EQ(WorldPoints(a), (std::vector<CFPoint>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(a->endNext, c);
    EXPECT_EQ(a->endNextKind, LINK_START);
    EXPECT_EQ(c->startPrev, a);
    EXPECT_EQ(c->startPrevKind, LINK_END);
    // Before the start: the neighbour's points come first and the sewing start moves on.
    LineItem* d = L({{0, 500}, {100, 500}});
    LineItem* e = L({{0, 500}, {-50, 500}, {-100, 500}});
    // Both lines start at (0, 500), so e's points must be added in reverse for the merged line to
    // run through. Two points now come before d's old first one, and the start segment goes from 0
    // to 2.
    Link(d, 0, e, 0);
    d->startSegment = 0;
    EXPECT_EQ(model.MergeWithNeighbour(0, d), e);
    EXPECT_EQ(WorldPoints(d), (std::vector<CFPoint>{{-100, 500}, {-50, 500}, {0, 500}, {100, 500}}));
    EXPECT_EQ(d->startSegment, 2);
    EXPECT_EQ(d->startPrev, nullptr);
    // A loop of two lines becomes one line closed on itself.
    LineItem* p = L({{0, 900}, {100, 900}, {100, 1000}});
    LineItem* q = L({{100, 1000}, {0, 1000}, {0, 900}});
    // After the merge the closing link from q's end to p's start has both its ends on p. Both
    // directions are kept as closing kinds, which is why a second merge finds no neighbour and
    // does not take p into itself.
    Link(p, 1, q, 0);
    Link(q, 1, p, 0, true);
    EXPECT_EQ(model.MergeWithNeighbour(1, p), q);
    EXPECT_EQ(p->endNext, p);
    EXPECT_EQ(p->endNextKind, LINK_START_CLOSING);
    EXPECT_EQ(p->startPrev, p);
    EXPECT_EQ(p->startPrevKind, LINK_END_CLOSING);
    EXPECT_EQ(model.MergeWithNeighbour(1, p), nullptr) << "no tree link at the end";
}

// The first argument sets the reach: 1 covers the target's whole tree, so a changes although b is
// the target, and 2 covers the target line alone, so a keeps its triple kind and its colour.
TEST_F(TransformsTest, AttributesReachATreeALineOrAnArea) {
    LineItem* a = L({{0, 0}, {100, 0}});
    LineItem* b = L({{100, 0}, {200, 0}});
    Link(a, 1, b, 0);
    EditRecord record(EDIT_SEW_ATTRIBUTES);
    record.target = b;
    record.lineSew.kind = TRACE_LINE_TRIPLE;
    // Giving the line its present colour keeps changed at false even though the line kind does
    // change.
    record.lineColour = a->colour;
    bool changed = false;
    EXPECT_EQ(model.ApplyAttributes(1, &record, changed), 1);
    EXPECT_FALSE(changed) << "the same colour";
    EXPECT_EQ(a->lineSew.kind, TRACE_LINE_TRIPLE);
    // The extent is worked out afresh with the new kind; the frame itself stays put.
    EXPECT_FLOAT_EQ(a->frame.left - a->extent.left, 7.0f) << "the triple line's wider margin";
    record.lineColour = 9;
    record.lineSew.kind = TRACE_LINE_RUN;
    EXPECT_EQ(model.ApplyAttributes(2, &record, changed), 1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(b->colour, 9);
    EXPECT_EQ(a->colour, kBlackThread);
    EXPECT_EQ(a->lineSew.kind, TRACE_LINE_TRIPLE);
    AreaItem* area = A({{0, 0}, {10, 0}, {10, 10}});
    record.target = area;
    record.sewAttr.regionKind = TRACE_REGION_SATIN;
    record.regionColour = 4;
    // The flag is still true from the call before, so it must be cleared for the area's result to
    // mean anything.
    changed = false;
    EXPECT_EQ(model.ApplyAttributes(0, &record, changed), 1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(area->regionSew.regionKind, TRACE_REGION_SATIN);
    EXPECT_EQ(area->regionColour, 4);
    // A null record is answered with 0 and not followed.
    EXPECT_EQ(model.ApplyAttributes(0, nullptr, changed), 0);
}

} // namespace
