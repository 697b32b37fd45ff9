// Transforms of the selection: the tracked frame, the release's edit, nudges, turns and the live
// frame.
#include "TopFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Drags, turns, nudges and previews a selected 100 x 50 line and checks where its end points land.
// A drag goes through a press that picks the handle, then tracking in phases 0 (start), 1 (move)
// and 2 (finish), and last EndDrag, which makes the edit and reports whether there was one.
// Tracking changes only the live factors; the line itself moves at the release. The dialog
// previews do change the line, but add no step and can be taken back.
class TransformsTest : public TopTest {
protected:
    // A 100 x 50 selection at (100, 100) in the figure stage, zoom 1000.
    LineItem* Select100x50() {
        LineItem* line = Line({{100, 100}, {200, 150}});
        Add({line});
        model.SetDisplayMode(DISPLAY_FIGURE);
        // The press falls on the middle of the diagonal and selects the line. Its handles can be
        // hit only from the next press on.
        model.PressSelect(nullptr, view, false, 0, false, 150, 125);
        return line;
    }
    // Presses the handle, drags to (x, y) and releases there.
    int Drag(CDC* dc, int handle, int fromX, int fromY, int x, int y, bool centre = false) {
        // The press comes first because it decides which handle the tracking calls work with. The
        // move and finish phases get the same point, and so does the release.
        EXPECT_EQ(model.PressSelect(dc, view, false, 0, false, fromX, fromY), handle);
        model.TrackTransform(0, dc, view, centre, fromX, fromY, false);
        model.TrackTransform(1, dc, view, centre, x, y, false);
        model.TrackTransform(2, dc, view, centre, x, y, false);
        RECT redraw{};
        return model.EndDrag(view, &redraw, centre, false, x, y);
    }
};

TEST_F(TransformsTest, ACornerDragKeepsTheAspectBySmallerFactor) {
    LineItem* line = Select100x50();
    // The press is 4 pixels outside the corner (200, 150), on its handle. Moving by 50 both ways
    // asks for 150 / 100 = 1.5 and 100 / 50 = 2.0; with 1.5 the bottom edge lands at 100 + 75 =
    // 175.
    ASSERT_EQ(Drag(nullptr, 8, 204, 154, 254, 204), 1);
    EXPECT_FLOAT_EQ(model.GetScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(model.GetScaleY(), 1.5f) << "1.5 and 2.0: the smaller wins";
    EXPECT_NEAR(World(line, 1).x, 250.0f, 0.5f);
    EXPECT_NEAR(World(line, 1).y, 175.0f, 0.5f);
    EXPECT_NEAR(World(line, 0).x, 100.0f, 0.5f) << "the anchor stays";
}

TEST_F(TransformsTest, DraggingBottomRightPastTheLeftEdgeMirrorsBothAxes) {
    Select100x50();
    model.PressSelect(nullptr, view, false, 0, false, 204, 154);
    model.TrackTransform(0, nullptr, view, false, 204, 154, false);
    // Moving 200 left takes the corner from 200 to 0, which is 100 beyond the anchor, a width
    // factor of -1. The height wasn't dragged at all, yet it takes the same signed factor.
    model.TrackTransform(1, nullptr, view, false, 4, 154, false); // x = 0: beyond the left edge
    EXPECT_LT(model.GetScaleX(), 0.0f);
    EXPECT_EQ(model.GetScaleX(), model.GetScaleY());
    // The corner keeps max(8, zoom x 20 / 1000) pixels from its anchor: 8 at zoom 400, where the
    // frame is 40 x 20 pixels from (40, 40).
    const TraceViewInfo far{400, CRect(0, 0, 400, 300)};
    // The drag above was never released, so the mode is set back by hand before the handles are
    // tested again at the new zoom.
    model.SetHitState(HIT_SELECTION);
    ASSERT_EQ(model.PressSelect(nullptr, far, false, 0, false, 81, 61), 8);
    model.TrackTransform(1, nullptr, far, false, 43, 61, false); // 2 right of the anchor
    EXPECT_FLOAT_EQ(model.GetScaleX(), 8.0f / 40.0f);
    // The minimum size keeps the side the pointer is on: 6 left of the anchor becomes 8 left,
    // giving -0.2 and not 0.2.
    model.TrackTransform(1, nullptr, far, false, 35, 61, false); // 6 left of it
    EXPECT_FLOAT_EQ(model.GetScaleX(), -8.0f / 40.0f);
    EXPECT_EQ(model.GetScaleY(), model.GetScaleX());
}

TEST_F(TransformsTest, TheTrackingFrameDrawnTwiceLeavesNoPixel) {
    Select100x50();
    MemCanvas canvas(320, 240);
    const std::vector<COLORREF> before = canvas.Pixels();
    model.PressSelect(nullptr, view, false, 0, false, 204, 154);
    // Phase 0 inverts the static frame to take it off the view. This canvas is blank, so here that
    // call paints the frame, and the feedback call at the end inverts it away again.
    model.TrackTransform(0, &canvas.dc, view, false, 204, 154, false);
    // The two moves go to different points so that each has to erase the rectangle drawn by the
    // call before, not one at its own position.
    model.TrackTransform(1, &canvas.dc, view, false, 230, 170, false);
    model.TrackTransform(1, &canvas.dc, view, false, 240, 190, false);
    model.TrackTransform(2, &canvas.dc, view, false, 240, 190, false);
    // Phase 0 took the static frame away: put it back as the view would after the release.
    model.DrawSelectionFeedback(&canvas.dc, view, view.zoom);
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST_F(TransformsTest, ShiftRotationSnapsToFifteenDegrees) {
    Select100x50();
    const double kDeg = 3.14159265358979323846 / 180.0;
    struct Case {
        double degrees, snapped;
    } cases[] = {{22, 15}, {23, 30}, {-22, -15}, {-23, -30}};
    for (const Case& c : cases) {
        model.SetHitState(HIT_ROTATE);
        // The press straight right of the centre (150, 125), the mouse turned by the angle.
        model.PressSelect(nullptr, view, false, 0, true, 250, 125);
        // The press leaves a mode of its own, so rotation has to be set again before tracking.
        model.SetHitState(HIT_ROTATE);
        // A radius of 1000 keeps the rounding to whole pixels under a tenth of a degree, well
        // clear of the 22.5 degrees where the snap changes from 15 to 30.
        const int x = 150 + int(std::lround(1000 * std::cos(c.degrees * kDeg)));
        const int y = 125 + int(std::lround(1000 * std::sin(c.degrees * kDeg)));
        model.TrackTransform(1, nullptr, view, true, x, y, false);
        // In rotate mode the X scale holds the angle in radians. 22 degrees snaps to 15, about
        // 0.262; positive angles run clockwise on the screen, as y points down.
        EXPECT_NEAR(model.GetScaleX(), c.snapped * kDeg, 1e-5) << c.degrees;
    }
}

TEST_F(TransformsTest, NumericRotationTurnsTheOtherWay) {
    struct Case {
        int degrees;
        // The corner is (50, 25) from the centre. At 90 degrees it goes to (25, -50), so (175,
        // 75): anticlockwise on the screen, against the sense of the tracked angle.
        float x1, y1; // where (200, 150) goes about (150, 125)
    } cases[] = {{90, 175.0f, 75.0f}, {270, 125.0f, 175.0f}};
    for (const Case& c : cases) {
        model.ClearHistory();
        LineItem* line = Select100x50();
        RECT redraw{};
        ASSERT_EQ(model.RotateSelection(view, c.degrees, &redraw, false, CFRect()), 1);
        EXPECT_NEAR(World(line, 1).x, c.x1, 0.6f) << c.degrees;
        EXPECT_NEAR(World(line, 1).y, c.y1, 0.6f) << c.degrees;
    }
}

// The dialogs' live previews: each starts from the geometry before the first, none is a step,
// and the take-back gives back exactly the points, frame and scales there were.
TEST_F(TransformsTest, NumericPreviewsStartAgainEachTimeAndTakeBackExactly) {
    LineItem* line = Select100x50();
    // A copy, because the previews change the line's own points.
    const std::vector<CFPoint> points = *line->points;
    const CFRect frame = line->frame;
    const float scaleX = line->scaleX, scaleY = line->scaleY;
    // Taken before the first preview and passed to each one. The engine's own selection rectangle
    // follows the preview, so asking for it later would give the scaled frame.
    const CFRect reference = model.GetSelectionRect();
    const int steps = model.StepsBack();
    RECT redraw{};
    ASSERT_EQ(model.PreviewScaleSelection(view, 3.0f, 1.0f, &redraw, reference), 1);
    ASSERT_EQ(model.PreviewScaleSelection(view, 2.0f, 1.0f, &redraw, reference), 1);
    EXPECT_NEAR(World(line, 1).x - World(line, 0).x, 200.0f, 0.5f) << "2 from the start, not 2 x 3";
    EXPECT_NEAR(model.GetSelectionRect().right - model.GetSelectionRect().left,
                2.0f * (reference.right - reference.left), 1.0f);
    ASSERT_EQ(model.PreviewRotateSelection(view, 90, &redraw, reference), 1);
    EXPECT_NEAR(World(line, 1).x, 175.0f, 0.6f) << "the turn starts from the unscaled line";
    EXPECT_NEAR(World(line, 1).y, 75.0f, 0.6f);
    EXPECT_EQ(model.StepsBack(), steps);
    model.TakeBackTransformPreview(view, &redraw);
    EXPECT_FALSE(model.HasTransformPreview());
    EXPECT_EQ(*line->points, points);
    // Compared byte by byte: taking back must restore the saved values, since undoing the
    // arithmetic could leave rounding differences.
    EXPECT_EQ(std::memcmp(&line->frame, &frame, sizeof frame), 0);
    EXPECT_EQ(line->scaleX, scaleX);
    EXPECT_EQ(line->scaleY, scaleY);
    EXPECT_EQ(model.StepsBack(), steps);
    // The answer afterwards is one step on the same reference.
    ASSERT_EQ(model.ScaleSelection(view, 2.0f, 1.0f, &redraw, true, reference), 1);
    EXPECT_EQ(model.StepsBack(), steps + 1);
    EXPECT_NEAR(World(line, 1).x - World(line, 0).x, 200.0f, 0.5f);
}

TEST_F(TransformsTest, ArrowKeysMoveTenUnitsAtAnyZoom) {
    // The distance is fixed in model units, so it covers 5 pixels at zoom 500 and 40 at zoom 4000.
    for (int zoom : {500, 1000, 4000}) {
        model.ClearHistory();
        LineItem* line = Select100x50();
        const CFPoint before = World(line, 0);
        RECT redraw{};
        const TraceViewInfo v{zoom, CRect(0, 0, 400, 300)};
        EXPECT_TRUE(model.NudgeSelection(v, &redraw, KEY_RIGHT, 3));
        EXPECT_TRUE(model.NudgeSelection(v, &redraw, KEY_UP, 3));
        // Another key is refused and moves nothing; the position checks come after it for that
        // reason.
        EXPECT_FALSE(model.NudgeSelection(v, &redraw, 'A', 3));
        EXPECT_FLOAT_EQ(World(line, 0).x, before.x + 10) << zoom;
        EXPECT_FLOAT_EQ(World(line, 0).y, before.y - 10) << zoom;
    }
    model.SetHitState(HIT_NONE);
    RECT redraw{};
    EXPECT_FALSE(model.NudgeSelection(view, &redraw, KEY_RIGHT, 3)) << "only with a selection";
}

TEST_F(TransformsTest, AReleaseAtThePressPointChangesNothing) {
    LineItem* line = Select100x50();
    const int steps = model.StepsBack();
    // The press does start a scale, but an end point equal to its start makes no edit. Without
    // that rule each click on a handle would add an undo step with nothing in it.
    EXPECT_EQ(Drag(nullptr, 8, 204, 154, 204, 154), 0);
    EXPECT_EQ(model.GetHitState(), HIT_SELECTION);
    EXPECT_EQ(model.StepsBack(), steps);
    EXPECT_FLOAT_EQ(World(line, 1).x, 200.0f);
}

TEST_F(TransformsTest, AMoveIsOneStepThatUndoes) {
    LineItem* line = Select100x50();
    ASSERT_EQ(Drag(nullptr, HIT_SELECTION, 150, 125, 170, 135), 1);
    EXPECT_FLOAT_EQ(World(line, 0).x, 120.0f);
    EXPECT_FLOAT_EQ(World(line, 0).y, 110.0f);
    RECT redraw{};
    EXPECT_EQ(model.Undo(&redraw, view), 0);
    // Read through the same pointer as before, so the undo has to put the geometry back into this
    // very item.
    EXPECT_FLOAT_EQ(World(line, 0).x, 100.0f);
}

TEST_F(TransformsTest, MirrorAndDeleteNeedTheSelection) {
    LineItem* line = Select100x50();
    RECT redraw{};
    ASSERT_TRUE(model.MirrorSelection(view, &redraw, true));
    // With true the x values swap about the frame's middle: x becomes 300 - x, so 100 goes to 200
    // and 200 to 100.
    EXPECT_NEAR(World(line, 0).x, 200.0f, 0.5f) << "mirrored within its frame";
    EXPECT_NEAR(World(line, 1).x, 100.0f, 0.5f);
    ASSERT_TRUE(model.DeleteSelection(view, &redraw));
    EXPECT_TRUE(VisibleLines().empty());
    // Deleting leaves nothing selected, so both commands now refuse instead of acting on the
    // deleted line.
    EXPECT_FALSE(model.MirrorSelection(view, &redraw, false));
    EXPECT_FALSE(model.DeleteSelection(view, &redraw));
}

TEST_F(TransformsTest, TheLiveFrameNeverFallsBelow326Units) {
    LineItem* line = Line({{1000, 1000}, {2000, 1500}});
    Add({line});
    model.PressSelect(nullptr, view, false, 0, false, 1500, 1250);
    model.PressSelect(nullptr, view, false, 0, false, 2004, 1504);
    ASSERT_EQ(model.GetHitState(), 8);
    // Moves the corner by (-904, -454), which would leave a frame of 96 x 46 units, far below the
    // limit on both sides.
    model.TrackTransform(1, nullptr, view, false, 1100, 1050, false);
    CFRect frame;
    model.LiveFrame(view, &frame, false);
    EXPECT_GE(frame.right - frame.left, 326.0f);
    EXPECT_GE(frame.bottom - frame.top, 326.0f);
    EXPECT_FLOAT_EQ(frame.left, 1000.0f) << "the anchor side stays";
}

} // namespace
