// The engine's state, resets and the queries behind the program's commands.
#include "TopFixture.h"

#include "tracer/engine/top/StitchRecords.h"

namespace {

// Drives the engine through small designs and checks the state it reports: which handles it
// offers, what its yes-or-no queries answer, and what a reset or a change of mode leaves behind.
// The tests put items into the current step with a chosen state, let the engine refresh or change
// its mode, then compare the hit state, the entry's state and what reached the recording program.
// Selection, picked line and hit state have to change together, so most tests read several of them
// after one call. The tests at the end need no engine: they fill plain records with other values
// first and check that initialising overwrites them.
class StateTest : public TopTest {};

TEST_F(StateTest, TheHandlesOfferedFollowTheSelectionsShape) {
    // The mask holds handle code n in bit n - 1. 280 is 8 + 16 + 256, codes 4, 5 and 9; 322 is 2 +
    // 64 + 256, codes 2, 7 and 9; 511 is all nine.
    struct Case {
        std::vector<CFPoint> points;
        UINT mask;
    } cases[] = {
        {{{100, 100}, {200, 110}}, 280}, // 10 high: middle-left, middle-right and rotate
        {{{100, 100}, {110, 150}}, 322}, // 10 wide, 50 high: top-centre, bottom-centre and rotate
        {{{100, 100}, {200, 200}}, 511},
    };
    for (const Case& c : cases) {
        LineItem* line = Line(c.points);
        Add({line}, STATE_SELECTED);
        EXPECT_EQ(model.RefreshSelectionState(), 1);
        EXPECT_EQ(model.GetHitState(), HIT_SELECTION);
        EXPECT_EQ(model.GetHandleMask(), c.mask);
        // Earlier lines stay in the step. Left selected, the 100 x 10 line would join the 10 x 50
        // one in a 100 x 50 selection and change the mask expected of the second case.
        model.CurrentStep().ClearSelection();
    }
}

TEST_F(StateTest, SewnObjectsNeedAKindAndAColour) {
    AreaItem* area = Area({{0, 0}, {100, 0}, {100, 100}});
    area->regionSew.regionKind = 1;
    area->regionColour = -1;
    Add({area});
    // With false the region kind is enough; with true the item needs a colour as well, and -1
    // means it has none.
    EXPECT_EQ(model.HasSewnItems(false), 1);
    EXPECT_EQ(model.HasSewnItems(true), 0) << "a region kind without a colour is not sewn";
    EXPECT_EQ(model.CountSewnItems(), 0);
    EXPECT_EQ(model.HasLineItems(), 0);

    LineItem* a = Line({{0, 0}, {10, 0}});
    LineItem* b = Line({{0, 10}, {10, 10}});
    LineItem* c = Line({{0, 20}, {10, 20}});
    // Three coloured lines are needed to see the cap: with two, a plain count would give 2 as
    // well.
    for (LineItem* l : {a, b, c})
        l->colour = 120;
    Add({a, b, c});
    EXPECT_EQ(model.HasSewnItems(true), 1);
    EXPECT_EQ(model.CountSewnItems(), 2) << "the count stops at 2";
    EXPECT_EQ(model.HasLineItems(), 1);
    EXPECT_EQ(model.HasUnselectedItems(), 1);
}

TEST_F(StateTest, TheSizeReadOutRoundsAndConvertsToInches) {
    // 20 units make a millimetre, so 254 / 20 = 12.70 and 508 / 20 = 25.40. In inches that is 508
    // units each, hence 0.50 and 1.00, padded to five characters.
    LineItem* line = Line({{0, 0}, {254, 508}});
    Add({line}, STATE_SELECTED);
    model.RefreshSelectionState();
    EXPECT_EQ(program.statusTexts.back(), "W=12.70mm, H=25.40mm");
    program.unit = 1;
    // Changing the unit writes nothing by itself; the text has to be asked for again. The first
    // one came from RefreshSelectionState.
    model.ShowSelectionSize(false);
    EXPECT_EQ(program.statusTexts.back(), "W= 0.50in, H= 1.00in");
}

TEST_F(StateTest, LineBoundsOfADesignOfAreasOnlyAreNone) {
    Add({Area({{0, 0}, {100, 0}, {100, 100}})});
    RECT r{};
    EXPECT_EQ(model.GetLineBoundRect(&r), 0);
    LineItem* line = Line({{10, 20}, {30, 50}});
    // The area is still in the step. Had it counted, the bounds would have grown to (0, 0)-(100,
    // 100) instead of the line's own.
    Add({line});
    ASSERT_EQ(model.GetLineBoundRect(&r), 1);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 50);
    EXPECT_EQ(model.GetAreaList().GetCount(), 0) << "the work lists are emptied again";
}

TEST_F(StateTest, EntryQueriesAnswerOutsideTheList) {
    Add({Line({{0, 0}, {10, 0}})}, STATE_SELECTED);
    // The answer has three values: 1 selected, 0 not, -1 no such entry. A caller that tests only
    // for non-zero would take a bad index for a selected entry.
    EXPECT_EQ(model.IsEntrySelected(0), 1);
    EXPECT_EQ(model.IsEntrySelected(1), -1);
    EXPECT_EQ(model.IsEntrySelected(-1), -1);
    EXPECT_EQ(COthc::PointDiffers(POINT{3, 4}, 3, 4), 0);
    EXPECT_EQ(COthc::PointDiffers(POINT{3, 4}, 3, 5), 1);
}

TEST_F(StateTest, ResetsDropTheInteractionState) {
    LineItem* line = Line({{0, 0}, {100, 100}});
    Add({line});
    // Sets up a picked line, a selected point and the points mode, so that each check after
    // ClearDesign sees a value that really changed.
    model.PickLine(line, 0);
    model.GetSelectedPoints().Add(1);
    model.SetHitState(HIT_POINTS);
    model.ClearDesign();
    EXPECT_EQ(model.GetHitState(), HIT_NONE);
    EXPECT_EQ(model.GetPickedLine(), nullptr);
    EXPECT_EQ(model.GetSelectedPoints().GetSize(), 0);
    EXPECT_EQ(StateOf(line), STATE_NONE) << "the marks of the step are cleared";
    EXPECT_EQ(model.GetScaleX(), 1.0f);

    program.tool = 36;
    model.ResetAttributeTarget();
    EXPECT_EQ(model.GetStampTool(), 1);
    // The flag follows the program's tool at each call, so leaving tool 36 takes it back to 0.
    program.tool = 21;
    model.ResetAttributeTarget();
    EXPECT_EQ(model.GetStampTool(), 0);
    EXPECT_EQ(model.GetCurObject(), nullptr);
}

TEST_F(StateTest, SelectAllMarksLinesOnlyAndTakesTheSelectionTool) {
    AreaItem* area = Area({{0, 0}, {100, 0}, {100, 100}});
    LineItem* line = Line({{0, 0}, {100, 100}});
    Add({area, line});
    MemCanvas canvas(50, 50);
    model.SelectAll(view, &canvas.dc);
    EXPECT_EQ(StateOf(line), STATE_SELECTED);
    EXPECT_EQ(StateOf(area), STATE_NONE);
    EXPECT_EQ(model.GetHitState(), HIT_SELECTION);
    // The engine sets the tool in the program itself; the test never assigned it.
    EXPECT_EQ(program.tool, 21);
    EXPECT_EQ(model.HasUnselectedItems(), 1) << "the area stays unselected";
}

TEST_F(StateTest, CurrentObjectAndPickingThroughIt) {
    LineItem* line = Line({{0, 0}, {100, 100}});
    Add({line}, STATE_SELECTED);
    model.RefreshSelectionState();
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int entry = -1;
    EXPECT_EQ(model.GetCurrentObject(&entry), line);
    EXPECT_EQ(entry, 0);
    // Picking moves mode and entry state together, from selection and SELECTED to points and
    // PICKED; SelectCurrentObject takes both back.
    model.PickCurrentLine();
    EXPECT_EQ(model.GetHitState(), HIT_POINTS);
    EXPECT_EQ(model.GetPickedLine(), line);
    EXPECT_EQ(StateOf(line), STATE_PICKED);
    model.SelectCurrentObject();
    EXPECT_EQ(model.GetHitState(), HIT_SELECTION);
    EXPECT_EQ(StateOf(line), STATE_SELECTED);
    model.SetHitState(HIT_NONE);
    EXPECT_EQ(model.GetCurrentObject(&entry), nullptr);
}

TEST_F(StateTest, InvalidatedRectanglesLeaveRoomForTheRotateHandle) {
    RECT out{};
    // Zoom 2000 doubles the rectangle to (200, 400)-(600, 800), and the margin of 8 goes round it.
    // The top alone gets 16 more, giving 376.
    COthc::InvalidateModelRect(RECT{100, 200, 300, 400}, 2000, &out, 8);
    EXPECT_EQ(out.left, 192);
    EXPECT_EQ(out.top, 400 - 16 - 8);
    EXPECT_EQ(out.right, 608);
    EXPECT_EQ(out.bottom, 808);
    RECT untouched{1, 2, 3, 4};
    COthc::InvalidateModelRect(RECT{100, 200, 300, 400}, 0, &untouched, 8);
    EXPECT_EQ(untouched.left, 1) << "a zoom below 1 is refused";
}

} // namespace

namespace {

TEST(StitchRecords, StartWithTheirValues) {
    RenderSettingsRecord render;
    render.count = 9;
    InitRenderSettings(render);
    EXPECT_EQ(render.dc, nullptr);
    EXPECT_EQ(render.width, 50);
    EXPECT_EQ(render.lightLevel, 254);
    EXPECT_STREQ(render.name, "DEFAULT");
    // "DEFAULT" ends at index 7, so a zero at index 8 shows that the buffer is cleared beyond the
    // terminator.
    EXPECT_EQ(render.name[8], 0);
    EXPECT_EQ(render.threadWidth, 5);
    EXPECT_EQ(render.gloss, 0.5f);
    EXPECT_EQ(render.count, 0);
    StippleParamsRecord stipple;
    // A buffer is put in first because initialising must also empty a record that was used before.
    stipple.pointBuffers.push_back({1, 2, 3});
    InitStippleParams(stipple);
    EXPECT_TRUE(stipple.pointBuffers.empty());
    EXPECT_EQ(stipple.spacing, 100.0f);
    EXPECT_EQ(stipple.length, 20.0f);
    EXPECT_EQ(stipple.last, 1);
    WordPair pair{3, 4};
    ClearPair(pair);
    EXPECT_EQ(pair.first + pair.second, 0);
}

} // namespace
