// The underlay's frame: taken over from the view, its handle codes under the press and the
// pointer, its rectangle after a move or a scale, its drawing and its bounds.
#include "TopFixture.h"

#include <string>

namespace {

// Places one fixed frame as the underlay and works it with the same press and tracking calls as a
// selection, with the underlay flag set. Begin hands the frame over and keeps the view for later
// calls, Press must come next to choose the handle, and Drag tracks through the three phases and
// then asks the engine for the resulting rectangle. Asking for it also ends the drag: the mode
// goes back to none and the engine keeps the new frame. The remaining tests check what is drawn
// and which bounds are reported when both a selection and an underlay could answer.
class UnderlayTest : public TopTest {
protected:
    // The frame (1000, 1000)-(5000, 3000); at zoom 1000 a pixel is a model unit.
    void Begin(const TraceViewInfo& at) {
        model.SetDisplayMode(DISPLAY_FIGURE);
        model.BeginUnderlayFrame(MakeFrame(1000, 1000, 5000, 3000));
        placing = at;
    }
    // The handle code of the press (the mode it leaves), then the drag to (x, y) and the release.
    int Press(int x, int y) { return model.PressSelect(nullptr, placing, false, 0, true, x, y); }
    CFRect Drag(int fromX, int fromY, int x, int y, bool centre, CDC* dc = nullptr) {
        model.TrackTransform(0, dc, placing, centre, fromX, fromY, true);
        model.TrackTransform(1, dc, placing, centre, x, y, true);
        model.TrackTransform(2, dc, placing, centre, x, y, true);
        // Filled as left, top, right, bottom. There is no EndDrag here: the rectangle comes from
        // GetUnderlayRect, with the same centre flag as the tracking.
        float r[4] = {0, 0, 0, 0};
        model.GetUnderlayRect(placing, r, centre);
        return MakeFrame(r[0], r[1], r[2], r[3]);
    }
    // Large enough to hold the whole frame at one pixel a unit; tests with another zoom replace
    // it.
    TraceViewInfo placing{1000, CRect(0, 0, 6000, 4000)};
};

TEST_F(UnderlayTest, TakingTheFrameClearsTheSelection) {
    LineItem* line = Line({{100, 100}, {200, 150}});
    Add({line});
    model.PressSelect(nullptr, view, false, 0, false, 150, 125);
    ASSERT_EQ(StateOf(line), STATE_SELECTED);
    Begin(placing);
    EXPECT_EQ(StateOf(line), STATE_NONE);
    EXPECT_EQ(model.GetHitState(), HIT_NONE);
    // These are the eight scaling handles without the turn handle, which has a mask bit of its
    // own.
    EXPECT_EQ(model.GetHandleMask(), COthc::kUnderlayHandles);
    EXPECT_FLOAT_EQ(model.GetSelectionRect().right, 5000.0f);
}

TEST_F(UnderlayTest, HandleCodesUnderThePressAndThePointer) {
    Begin(placing);
    // Handles of 8 pixels outside the frame's corners and edge middles; no turn handle above.
    struct Case {
        // Press and hover differ in the last row: (1004, 3006) is 6 pixels below the frame and
        // just beside handle 6. The press allows a margin round the frame and starts a move, while
        // the pointer test reports nothing. At 20 pixels out neither finds anything.
        int x, y, press, hover;
    } cases[] = {
        {996, 996, 1, 1},     {2998, 996, 2, 2},    {5004, 996, 3, 3},  {996, 1998, 4, 4},
        {5004, 1998, 5, 5},   {996, 3004, 6, 6},    {2998, 3004, 7, 7}, {5004, 3004, 8, 8},
        {3000, 2000, 9, 9},   {2998, 980, 0, 0},    {5020, 2000, 0, 0}, {1004, 3006, 9, 0},
    };
    for (const Case& c : cases) {
        // Asked before the press, because the press changes the mode.
        EXPECT_EQ(model.HitTestForCursor(placing, true, c.x, c.y), c.hover) << c.x << "," << c.y;
        EXPECT_EQ(Press(c.x, c.y), c.press) << c.x << "," << c.y;
        EXPECT_EQ(model.GetHitState(), c.press) << "the press leaves its code as the mode";
    }
    // Without the underlay flag, and nothing selected, the pointer finds nothing.
    EXPECT_EQ(model.HitTestForCursor(placing, false, 3000, 2000), HIT_NONE);
}

TEST_F(UnderlayTest, TheFrameAfterAMoveOrAScale) {
    struct Case {
        const char* what;
        // Positions are pixels and the results model units: at zoom 500 a drag of (50, 25) pixels
        // moves the frame by (100, 50) units.
        int zoom, fromX, fromY, x, y;
        // With centre set the opposite side moves too. Corner 8 dragged by (-1000, -500) halves
        // the distance from the centre (3000, 2000), giving (2000, 1500)-(4000, 2500).
        bool centre;
        // A corner takes the smaller factor: 2000 / 4000 = 0.5 against 1800 / 2000 = 0.9 gives
        // 2000 x 1000. In the last case the height is held at 326, and the 2 to 1 aspect then
        // makes the width 652.
        float left, top, right, bottom;
    } cases[] = {
        {"corner 8 to half", 1000, 5004, 3004, 3004, 2004, false, 1000, 1000, 3000, 2000},
        {"corner 1 to half", 1000, 996, 996, 2996, 1996, false, 3000, 2000, 5000, 3000},
        {"corner 8 keeps the aspect by the smaller factor", 1000, 5004, 3004, 3004, 2804, false, 1000, 1000, 3000, 2000},
        {"the right edge alone", 1000, 5004, 1998, 7004, 1998, false, 1000, 1000, 7000, 3000},
        {"the bottom edge alone", 1000, 2998, 3004, 2998, 2004, false, 1000, 1000, 5000, 2000},
        {"corner 8 about the centre", 1000, 5004, 3004, 4004, 2504, true, 2000, 1500, 4000, 2500},
        {"a move inside", 1000, 3000, 2000, 3100, 1950, false, 1100, 950, 5100, 2950},
        {"a move at zoom 500 in pixels", 500, 1500, 1000, 1550, 1025, false, 1100, 1050, 5100, 3050},
        {"never below 326 units", 1000, 5004, 3004, 1010, 1010, false, 1000, 1000, 1652, 1326},
    };
    for (const Case& c : cases) {
        // Hands over the original frame again for each case, since the engine keeps the one the
        // previous drag left.
        Begin(TraceViewInfo{c.zoom, CRect(0, 0, 6000, 4000)});
        ASSERT_NE(Press(c.fromX, c.fromY), HIT_NONE) << c.what;
        const CFRect r = Drag(c.fromX, c.fromY, c.x, c.y, c.centre);
        EXPECT_NEAR(r.left, c.left, 1.0f) << c.what;
        EXPECT_NEAR(r.top, c.top, 1.0f) << c.what;
        EXPECT_NEAR(r.right, c.right, 1.0f) << c.what;
        EXPECT_NEAR(r.bottom, c.bottom, 1.0f) << c.what;
        EXPECT_EQ(model.GetHitState(), HIT_NONE) << c.what << ": the drag is over";
        EXPECT_NEAR(model.GetSelectionRect().right, c.right, 1.0f) << c.what << ": the engine keeps the new frame";
    }
}

TEST_F(UnderlayTest, AClickWithoutADragKeepsTheFrame) {
    Begin(placing);
    ASSERT_EQ(Press(5004, 3004), 8);
    const CFRect r = Drag(5004, 3004, 5004, 3004, false);
    // Compared exactly, not within a tolerance: a click must return the frame unchanged rather
    // than scaled by a factor near 1.
    EXPECT_EQ(r, MakeFrame(1000, 1000, 5000, 3000));
}

TEST_F(UnderlayTest, TheDragDrawsOnlyItsTrackingRectangle) {
    MemCanvas canvas(600, 400);
    // At zoom 100 ten units make a pixel, so the frame covers (100, 100)-(500, 300) and fits the
    // small canvas.
    placing = TraceViewInfo{100, CRect(0, 0, 600, 400)};
    Begin(placing);
    ASSERT_EQ(Press(500, 300), 8);
    program.calls.clear();
    const std::vector<COLORREF> before = canvas.Pixels();
    model.TrackTransform(0, &canvas.dc, placing, false, 500, 300, true);
    // A selection's drag first takes its static frame off the view. The underlay's frame isn't
    // drawn by inverting, so doing that here would leave marks.
    EXPECT_EQ(program.calls, std::vector<std::string>{"rect"}) << "no selection frame is taken away first";
    model.TrackTransform(1, &canvas.dc, placing, false, 400, 250, true);
    model.TrackTransform(2, &canvas.dc, placing, false, 400, 250, true);
    EXPECT_EQ(canvas.Pixels(), before) << "the XOR rectangles leave no pixel";
}

TEST_F(UnderlayTest, TheFrameIsDrawnRedWithItsHandlesInside) {
    MemCanvas canvas(600, 400);
    placing = TraceViewInfo{100, CRect(0, 0, 600, 400)};
    Begin(placing);
    program.calls.clear();
    model.DrawUnderlayFrame(&canvas.dc, placing);
    EXPECT_EQ(canvas.Pixel(300, 100), RGB(255, 0, 0)) << "the top edge at 1000 units, zoom 100";
    // The right edge is at 499 because the rectangle's right side, 500, is exclusive.
    EXPECT_EQ(canvas.Pixel(499, 200), RGB(255, 0, 0)) << "the right edge";
    EXPECT_EQ(canvas.Pixel(300, 200), RGB(255, 255, 255)) << "inside stays";
    ASSERT_EQ(program.frames.size(), 1u);
    // The handle frame is passed 4 pixels inside the red one: 100 + 4 and 300 - 4. The outline the
    // fixture inverts there misses the pixels checked above.
    EXPECT_EQ(program.frames[0].left, 104);
    EXPECT_EQ(program.frames[0].bottom, 296);
    // 255 has the eight scaling handles and lacks 256, the turn handle.
    EXPECT_EQ(program.calls, std::vector<std::string>{"frame 255"});
}

TEST_F(UnderlayTest, SelectionBoundsWithAndWithoutTheUnderlay) {
    LineItem* line = Line({{100, 100}, {200, 150}});
    Add({line});
    CFRect r = MakeFrame(0, 0, 0, 0);
    EXPECT_EQ(model.GetSelectionBounds(r, false), 0) << "nothing selected";
    model.PressSelect(nullptr, view, false, 0, false, 150, 125);
    ASSERT_EQ(model.GetSelectionBounds(r, false), 1);
    EXPECT_EQ(r, MakeFrame(100, 100, 200, 150)) << "the frame of the selection";
    Begin(placing);
    // Without the flag the underlay doesn't count, even while its frame is in place.
    EXPECT_EQ(model.GetSelectionBounds(r, false), 0) << "the selection went";
    ASSERT_EQ(model.GetSelectionBounds(r, true), 1);
    EXPECT_EQ(r, MakeFrame(1000, 1000, 5000, 3000)) << "the underlay's frame";
    // (150, 125) is the middle of the line, so this press picks it for point editing. The bounds
    // then come from the edited line, although no item is selected.
    model.PressPoints(view, false, 150, 125);
    ASSERT_EQ(model.GetHitState(), HIT_POINTS);
    ASSERT_EQ(model.GetSelectionBounds(r, false), 1);
    EXPECT_EQ(r, line->frame) << "the edited line's bounds";
}

} // namespace
