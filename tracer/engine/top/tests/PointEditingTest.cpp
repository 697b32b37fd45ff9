// Point editing of the picked line.
#include "TopFixture.h"

namespace {

// Drives the editing of single points on a line through the model, with clicks, boxes, drags,
// arrow keys and splits. A first press on a line picks it; later presses select its points or hit
// its segments, and EndPointDrag then moves the points or inserts a new one. The picked line, the
// selected indexes and the hit state live in the model and carry over from call to call, so the
// order of the presses matters. Results are read back as world positions, point counts and the
// list of selected indexes.
class PointEditingTest : public TopTest {
protected:
    std::vector<DWORD> Selected() {
        std::vector<DWORD> out;
        for (INT_PTR i = 0; i < model.GetSelectedPoints().GetSize(); ++i)
            out.push_back(model.GetSelectedPoints()[i]);
        return out;
    }
    // A closed square through (100, 100) and (200, 200), picked.
    LineItem* PickedSquare() {
        // The start point is stored again at the end, so the square has five points and indexes 0
        // and 4 share a place.
        LineItem* line = Line({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
        Close(line);
        Add({line});
        // With no line picked yet, a press on empty space reports a miss and leaves nothing
        // behind.
        EXPECT_EQ(model.PressPoints(view, false, 300, 300), HIT_POINT_MISS);
        // The picking press answers HIT_POINTS although it lands in the middle of an edge. The
        // same press repeated on the picked line answers HIT_SEGMENT.
        EXPECT_EQ(model.PressPoints(view, false, 150, 100), HIT_POINTS) << "a click on the line picks it";
        EXPECT_EQ(model.GetPickedLine(), line);
        return line;
    }
};

TEST_F(PointEditingTest, CtrlClicksTogglePointsAndKeepThemAscending) {
    PickedSquare();
    model.PressPoints(view, false, 200, 200);
    EXPECT_EQ(Selected(), std::vector<DWORD>({2}));
    // One pixel beside the corner still counts as point 1. It was clicked after point 2 but has to
    // be listed before it.
    model.PressPoints(view, true, 200, 101);
    EXPECT_EQ(Selected(), std::vector<DWORD>({1, 2}));
    model.PressPoints(view, true, 100, 199);
    EXPECT_EQ(Selected(), std::vector<DWORD>({1, 2, 3}));
    model.PressPoints(view, true, 200, 200);
    EXPECT_EQ(Selected(), std::vector<DWORD>({1, 3})) << "a selected point goes out again";
    // The press is two pixels below the top edge, between points 0 and 1, and the segment goes by
    // the index of its first point.
    EXPECT_EQ(model.PressPoints(view, false, 150, 102), HIT_SEGMENT);
    EXPECT_EQ(Selected(), std::vector<DWORD>({0})) << "a segment hit selects its index alone";
}

TEST_F(PointEditingTest, ABoxRoundAClosedLineLeavesItsLastPointOut) {
    PickedSquare();
    // The box encloses all five stored points, but index 4 lies on index 0 and follows it when
    // dragged, so it is not listed.
    ASSERT_EQ(model.BoxPoints(view, RECT{90, 90, 210, 210}, false), 1);
    EXPECT_EQ(Selected(), std::vector<DWORD>({0, 1, 2, 3}));
    EXPECT_EQ(model.GetHitState(), HIT_POINTS);
    // A click without drag drops the picked line.
    EXPECT_EQ(model.BoxPoints(view, RECT{5, 5, 6, 6}, false), 1);
    EXPECT_EQ(model.GetPickedLine(), nullptr);
    // The second click finds no picked line to drop and so answers 0.
    EXPECT_EQ(model.BoxPoints(view, RECT{5, 5, 6, 6}, false), 0);
}

TEST_F(PointEditingTest, DraggingPointZeroOfAClosedLineMovesTheLast) {
    LineItem* line = PickedSquare();
    model.PressPoints(view, false, 100, 100);
    ASSERT_EQ(Selected(), std::vector<DWORD>({0}));
    MemCanvas canvas(320, 240);
    // Taken before any feedback is drawn, for the comparison at the end.
    const std::vector<COLORREF> blank = canvas.Pixels();
    // Mode 0 begins the drag at the pressed point, and mode 1 follows the mouse.
    model.DrawPointDrag(&canvas.dc, view, 0, false, 100, 100);
    model.DrawPointDrag(&canvas.dc, view, 1, false, 90, 80);
    model.DrawPointDrag(&canvas.dc, view, 1, false, 90, 80); // removes the last feedback, draws it again
    RECT redraw{};
    ASSERT_EQ(model.EndPointDrag(view, &redraw, false, 90, 80), 1);
    EXPECT_NEAR(World(line, 0).x, 90.0f, 0.5f);
    EXPECT_NEAR(World(line, 0).y, 80.0f, 0.5f);
    // Index -1 asks for the last point.
    EXPECT_NEAR(World(line, -1).x, 90.0f, 0.5f) << "the last point follows the first";
    EXPECT_NEAR(World(line, -1).y, 80.0f, 0.5f);
    EXPECT_NE(canvas.Pixels(), blank) << "the feedback is the view's to repaint";
}

TEST_F(PointEditingTest, AReleaseTwoPixelsOffInsertsThreeMovesNothing) {
    LineItem* line = PickedSquare();
    ASSERT_EQ(model.PressPoints(view, false, 150, 100), HIT_SEGMENT);
    RECT redraw{};
    // The release is three pixels from the press, which is too far for an insertion, so the line
    // keeps its five points.
    EXPECT_EQ(model.EndPointDrag(view, &redraw, false, 153, 100), 0) << "a drag in state 11 moves nothing";
    EXPECT_EQ(line->PointCount(), 5u);
    // The insertion is tried from a fresh press, and HIT_SEGMENT shows that the line is still
    // picked.
    ASSERT_EQ(model.PressPoints(view, false, 150, 100), HIT_SEGMENT);
    ASSERT_EQ(model.EndPointDrag(view, &redraw, false, 152, 100), 1);
    ASSERT_EQ(line->PointCount(), 6u);
    // The point goes in where the mouse was released, at 152, not where it was pressed, at 150. It
    // takes index 1, between the ends of the segment.
    EXPECT_NEAR(World(line, 1).x, 152.0f, 0.5f);
    EXPECT_NEAR(World(line, 1).y, 100.0f, 0.5f);
    EXPECT_EQ(Selected(), std::vector<DWORD>({1})) << "the new point is the selected one";
}

TEST_F(PointEditingTest, NudgeStepsGrowWithTheLinesScale) {
    LineItem* line = Line({{100, 100}, {200, 100}, {200, 200}});
    Add({line});
    model.PressPoints(view, false, 200, 200); // picks the line
    model.PressPoints(view, false, 200, 200); // selects the point
    ASSERT_EQ(Selected(), std::vector<DWORD>({2}));
    RECT redraw{};
    ASSERT_EQ(model.NudgePoints(view, &redraw, KEY_RIGHT, 3), 1);
    EXPECT_NEAR(World(line, 2).x, 202.0f, 0.01f) << "2 units at scale 1";
    line->scaleX = 4.0f;
    // The changed scale also shifts the point's world position, so the step is measured from a
    // position read after the change.
    const float before = World(line, 2).x;
    ASSERT_EQ(model.NudgePoints(view, &redraw, KEY_RIGHT, 3), 1);
    EXPECT_NEAR(World(line, 2).x - before, 5.0f, 0.01f) << "4 + 1 at scale 4";
    // A key that is not an arrow moves nothing and answers 0.
    EXPECT_EQ(model.NudgePoints(view, &redraw, 'A', 3), 0);
}

TEST_F(PointEditingTest, ASnapOntoANeighbouringPointIsAPlainMove) {
    LineItem* line = Line({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    Add({line});
    model.PressPoints(view, false, 200, 100);
    model.PressPoints(view, false, 200, 100);
    ASSERT_EQ(Selected(), std::vector<DWORD>({1}));
    // Point 2 is only one pixel away, but a point may not snap onto its direct neighbour on the
    // same line, so no connection is recorded.
    EXPECT_FALSE(model.FindSnapTarget(view, 300, 101)) << "point 2 neighbours point 1";
    EXPECT_EQ(model.GetConnectIndex(), -1);
    RECT redraw{};
    // Starts the drag with snapping on; without a device context there is nothing to draw on.
    model.DrawPointDrag(nullptr, view, 0, true, 200, 100);
    ASSERT_EQ(model.EndPointDrag(view, &redraw, true, 300, 101), 1);
    EXPECT_EQ(line->PointCount(), 4u) << "nothing joined";
    EXPECT_NEAR(World(line, 1).x, 300.0f, 0.5f);
}

TEST_F(PointEditingTest, ModelCoordinatesLandOnTheirPixel) {
    for (int zoom : {300, 1000, 3700})
        for (float pixel : {0.0f, 17.0f, 123.0f}) {
            // Pixel 17 at zoom 300 goes in as about 56.67 model units. Whatever comes back, times
            // 0.3, must lie between 16.5 and 17.5.
            const float m = COthc::ModelCoordinateForPixel(zoom, pixel * 1000.0f / zoom, pixel);
            const float back = float(zoom) * m / 1000.0f;
            EXPECT_LE(std::fabs(back - pixel), 0.5f) << zoom << " " << pixel;
        }
    // At zoom 1000 a model unit is a pixel, so the coordinate must come back exactly.
    EXPECT_EQ(COthc::ModelCoordinateForPixel(1000, 12.0f, 12.0f), 12.0f);
}

TEST_F(PointEditingTest, DeletingAndSplittingSelectedPoints) {
    LineItem* line = Line({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    Add({line});
    model.PressPoints(view, false, 200, 100);
    model.PressPoints(view, false, 200, 100);
    RECT redraw{};
    // Splitting at the inner point 1 makes two lines out of one and leaves point 0 as the
    // selection.
    ASSERT_TRUE(model.SplitAtPoint(view, &redraw));
    EXPECT_EQ(VisibleLines().size(), 2u);
    EXPECT_EQ(Selected(), std::vector<DWORD>({0}));
    EXPECT_EQ(model.GetHitState(), HIT_POINTS);
    // Changes the hit state alone, so the refusal below comes from the state.
    model.SetHitState(HIT_NONE);
    EXPECT_FALSE(model.SplitAtPoint(view, &redraw)) << "only in point editing";
}

} // namespace
