// Selection and hit testing of lines, handles and the frame.
#include "TopFixture.h"

namespace {

// Checks what a press, a rubber box or a mouse position hits, and which lines become selected by
// it. PressSelect tries the handles of the current selection frame before the lines, so most tests
// first select something with one press and then probe with another. Selection state, frame,
// handle mask and current entry are kept in the model between calls. The static helpers
// HitLinePoints and LayoutHandles are also called directly, with their geometry given as
// arguments.
class SelectionTest : public TopTest {};

// Points are tried before segments. (104, 101) is too far from the point at (100, 100) but one
// unit below the first segment, so it falls through to the segment test.
TEST_F(SelectionTest, PointAndSegmentTolerancesAtZoom1000) {
    LineItem* line = Line({{100, 100}, {200, 100}, {200, 200}});
    struct Case {
        int x, y, expected;
    } cases[] = {
        {103, 103, HIT_POINTS},     // 3 off on both axes: the point
        {104, 101, HIT_SEGMENT},    // 4 off: the segment test, within 7
        {150, 106, HIT_SEGMENT},    // 6 off the segment
        {150, 109, HIT_POINT_MISS}, // 9 off
    };
    for (const Case& c : cases)
        EXPECT_EQ(COthc::HitLinePoints(line, 1000, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(COthc::HitLinePoints(line, 0, 103, 103), HIT_POINT_MISS) << "a zoom below 1 hits nothing";
    // This line was never added to the design, so the test frees it itself.
    model.FreeItem(line);
}

TEST_F(SelectionTest, AClickSelectsTheLineAndItsTree) {
    LineItem* a = Line({{100, 100}, {200, 100}});
    LineItem* b = Line({{200, 100}, {200, 200}});
    // The link makes a and b one tree; the third line stays outside it.
    SetLinkPair(a, 1, b, 0, false);
    LineItem* other = Line({{300, 300}, {350, 300}});
    Add({a, b, other});
    EXPECT_EQ(model.PressSelect(nullptr, view, false, 0, false, 150, 100), HIT_SELECTION);
    EXPECT_EQ(StateOf(a), STATE_SELECTED);
    EXPECT_EQ(StateOf(b), STATE_SELECTED) << "the whole tree";
    EXPECT_EQ(StateOf(other), STATE_NONE);
    // The frame reaches x = 200 through line b and stops short of the unselected line, which goes
    // on to 350.
    EXPECT_EQ(model.GetSelectionRect().right, 200.0f);
    // A click into empty space without Ctrl clears; with Ctrl keeps.
    EXPECT_EQ(model.PressSelect(nullptr, view, true, 0, false, 10, 250), HIT_NONE);
    EXPECT_EQ(StateOf(a), STATE_SELECTED);
    EXPECT_EQ(model.PressSelect(nullptr, view, false, 0, false, 10, 250), HIT_NONE);
    EXPECT_EQ(StateOf(a), STATE_NONE);
    // Clearing the selection also puts the status text back.
    EXPECT_EQ(program.statusTexts.back(), "Ready");
}

TEST_F(SelectionTest, CtrlClickOnASelectedLineMakesItCurrent) {
    LineItem* a = Line({{100, 100}, {200, 100}});
    LineItem* b = Line({{100, 200}, {200, 200}});
    Add({a, b});
    model.PressSelect(nullptr, view, false, 0, false, 150, 100);
    // With Ctrl the second line joins the selection instead of replacing it.
    model.PressSelect(nullptr, view, true, 0, false, 150, 200);
    EXPECT_EQ(StateOf(a), STATE_SELECTED);
    EXPECT_EQ(StateOf(b), STATE_SELECTED);
    // Adding a line with Ctrl makes no entry current; that takes another click on a line already
    // selected.
    EXPECT_EQ(model.GetCurEntry(), -1);
    // The frame now spans both; click on a's segment inside it, away from every handle.
    EXPECT_EQ(model.PressSelect(nullptr, view, true, 0, false, 120, 100), HIT_SELECTION);
    EXPECT_EQ(model.GetCurEntry(), EntryOf(a));
    EXPECT_EQ(StateOf(b), STATE_SELECTED) << "nothing else changes";
}

TEST_F(SelectionTest, HandlesWinOverLinesUnderThem) {
    // A diagonal from (100, 100) to (200, 200) gives a square frame, large enough for its handles
    // to be hit.
    LineItem* frame = Line({{100, 100}, {200, 200}});
    LineItem* under = Line({{204, 150}, {204, 300}}); // runs under the middle-right handle
    Add({frame, under});
    model.PressSelect(nullptr, view, false, 0, false, 150, 150);
    ASSERT_EQ(StateOf(frame), STATE_SELECTED);
    // The press lies exactly on the other line, at x = 204, but the middle-right handle is tested
    // first and wins.
    EXPECT_EQ(model.PressSelect(nullptr, view, false, 0, false, 204, 152), 5);
    EXPECT_EQ(StateOf(under), STATE_NONE);
    // Handle 1 is tested before the rotate handle and the others.
    EXPECT_EQ(model.PressSelect(nullptr, view, false, 0, false, 95, 95), 1);
}

TEST_F(SelectionTest, AFlatSelectionLetsClicksThroughTheMissingHandles) {
    // The line is 100 wide but only 10 high, which leaves the frame too flat for its full set of
    // handles.
    LineItem* flat = Line({{100, 100}, {200, 110}});
    Add({flat});
    model.PressSelect(nullptr, view, false, 0, false, 150, 105);
    ASSERT_EQ(model.GetHandleMask(), 280u);
    RECT h[8];
    // Lays out all eight rectangles whatever the selection allows, so the test can also click
    // where a handle is missing.
    COthc::LayoutHandles(RECT{100, 100, 200, 110}, h, 8);
    for (int handle : {1, 2, 3, 6, 7, 8}) {
        // Handles are numbered from 1 and the array from 0.
        const RECT& r = h[handle - 1];
        EXPECT_EQ(model.HitTestHandles(8, 16, r.left + 1, r.top + 1), HIT_NONE) << "handle " << handle;
    }
    for (int handle : {4, 5}) {
        const RECT& r = h[handle - 1];
        // The two side handles still answer, so a flat selection can be stretched in width.
        EXPECT_EQ(model.HitTestHandles(8, 16, r.left + 1, r.top + 1), handle);
    }
}

TEST_F(SelectionTest, ARubberBoxMustEncloseTheBoundsStrictly) {
    LineItem* line = Line({{100, 100}, {200, 200}});
    Add({line});
    // The box equals the line's bounds and touches them on all four sides, which is not enough;
    // one unit more on each side is.
    EXPECT_FALSE(model.RubberBandSelect(RECT{100, 100, 200, 200}, nullptr, view, false));
    EXPECT_EQ(StateOf(line), STATE_NONE);
    EXPECT_TRUE(model.RubberBandSelect(RECT{99, 99, 201, 201}, nullptr, view, false));
    EXPECT_EQ(StateOf(line), STATE_SELECTED);
    EXPECT_EQ(model.GetHitState(), HIT_SELECTION);
}

TEST_F(SelectionTest, AreasAreNeverSelectedAndEmptyStepsAnswerNothing) {
    // Nothing has been added yet, so both calls run on an empty step.
    EXPECT_EQ(model.PressSelect(nullptr, view, false, 0, false, 5, 5), HIT_NONE);
    EXPECT_FALSE(model.RubberBandSelect(RECT{0, 0, 100, 100}, nullptr, view, false));
    AreaItem* area = Area({{10, 10}, {90, 10}, {90, 90}});
    Add({area});
    // The box encloses the area's bounds strictly, so it is the kind of item that keeps it from
    // being selected.
    EXPECT_FALSE(model.RubberBandSelect(RECT{0, 0, 100, 100}, nullptr, view, false));
    // Selecting by index passes over the area as well.
    model.SelectEntryAt(0, false);
    EXPECT_EQ(StateOf(area), STATE_NONE);
    // A view with zoom 0 answers HIT_NONE.
    EXPECT_EQ(model.PressSelect(nullptr, TraceViewInfo{0, CRect()}, false, 0, false, 5, 5), HIT_NONE);
}

TEST_F(SelectionTest, TheCursorTestSeesHandlesAndSelectedLines) {
    LineItem* line = Line({{100, 100}, {200, 200}});
    Add({line});
    // The position is right on the line, but the cursor test reports a line only once it is
    // selected.
    EXPECT_EQ(model.HitTestForCursor(view, false, 150, 150), HIT_NONE) << "nothing selected";
    model.PressSelect(nullptr, view, false, 0, false, 150, 150);
    EXPECT_EQ(model.HitTestForCursor(view, false, 204, 204), 8);
    // The rotate handle sits above the middle of the frame's top edge: y works out at 76, while
    // the frame starts at 100.
    EXPECT_EQ(model.HitTestForCursor(view, false, 152, 88 - 16 + 4), HIT_ROTATE);
    EXPECT_EQ(model.HitTestForCursor(view, false, 150, 150), HIT_SELECTION);
    // The point is about 42 units from the diagonal line, so it is the frame's interior that is
    // hit, with the second argument true.
    EXPECT_EQ(model.HitTestForCursor(view, true, 120, 180), HIT_SELECTION) << "inside the frame";
}

} // namespace
