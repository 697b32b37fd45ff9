// Undo and Redo around the history, and the sewing order.
#include "TopFixture.h"

namespace {

class UndoOrderTest : public TopTest {};

TEST_F(UndoOrderTest, UndoWithAPickedLineRedrawsItsBoundsAndTheStepWidened) {
    LineItem* moved = Line({{100, 100}, {200, 150}});
    LineItem* picked = Line({{400, 400}, {500, 420}});
    Add({moved, picked});
    // This press selects the first line for the nudge, so the step to be undone belongs to that
    // line and not to the one picked later.
    model.PressSelect(nullptr, view, false, 0, false, 150, 125);
    RECT redraw{};
    ASSERT_TRUE(model.NudgeSelection(view, &redraw, KEY_RIGHT, 3));
    // Point editing on the other line, then Undo.
    model.PressPoints(view, false, 450, 410);
    ASSERT_EQ(model.GetPickedLine(), picked);
    RECT pickedBounds;
    model.GetItemBounds(false, picked, pickedBounds);
    // The view is at twice the size, so the expected edges are design coordinates doubled and then
    // widened by 11.
    const TraceViewInfo zoomed{2000, CRect(0, 0, 400, 300)};
    ASSERT_EQ(model.Undo(&redraw, zoomed), 0);
    EXPECT_EQ(redraw.right, pickedBounds.right * 2 + 11) << "the picked line's bounds are in the rectangle";
    EXPECT_EQ(redraw.bottom, pickedBounds.bottom * 2 + 11);
    // The moved line starts at x 100: 5 off gives 95, doubled 190, and 11 more off gives 179. The
    // far edges come from the picked line, so the rectangle joins both.
    EXPECT_EQ(redraw.left, (100 - 5) * 2 - 11) << "and what the step changed";
    // Marker values show that an Undo with nothing to undo returns 1 and leaves the caller's
    // rectangle alone.
    RECT untouched{1, 2, 3, 4};
    EXPECT_EQ(model.Undo(&untouched, zoomed), 1) << "nothing more to undo";
    EXPECT_EQ(untouched.left, 1);
}

TEST_F(UndoOrderTest, RedoKeepsThePointSelectionUndoClearsIt) {
    LineItem* line = Line({{100, 100}, {200, 100}, {300, 100}});
    Add({line});
    model.PressPoints(view, false, 200, 100);
    model.PressPoints(view, false, 200, 100);
    RECT redraw{};
    ASSERT_EQ(model.NudgePoints(view, &redraw, KEY_DOWN, 3), 1);
    ASSERT_EQ(model.GetSelectedPoints().GetSize(), 1);
    ASSERT_EQ(model.Undo(&redraw, view), 0);
    EXPECT_EQ(model.GetSelectedPoints().GetSize(), 0);
    // Undo has just emptied the selection, so an index is put back by hand to see whether Redo
    // drops it.
    model.GetSelectedPoints().Add(1);
    ASSERT_EQ(model.Redo(&redraw, view), 0);
    EXPECT_EQ(model.GetSelectedPoints().GetSize(), 1);
    // The nudge took the middle point from y 100 to 102, and Redo brings that back.
    EXPECT_NEAR(World(line, 1).y, 102.0f, 0.01f);
    EXPECT_EQ(model.Redo(&redraw, view), 1);
}

TEST_F(UndoOrderTest, TheOrderMustNameEverySewnObject) {
    AreaItem* a1 = Area({{0, 0}, {100, 0}, {100, 100}});
    AreaItem* a2 = Area({{200, 0}, {300, 0}, {300, 100}});
    for (AreaItem* a : {a1, a2}) {
        a->regionSew.regionKind = 1;
        a->regionColour = 120;
    }
    LineItem* l1 = Line({{0, 200}, {100, 200}});
    LineItem* l2 = Line({{0, 300}, {100, 300}});
    LineItem* l3 = Line({{0, 400}, {100, 400}});
    Add({a1, a2, l1, l2, l3});
    ASSERT_EQ(model.CountSewnItems(), 2);
    model.BeginSewOrder();
    EXPECT_EQ(model.GetDisplayMode(), DISPLAY_SEW_ORDER);
    CObjlst *areas = nullptr, *lines = nullptr;
    ASSERT_EQ(model.BuildSewOrderLists(&areas, &lines), 1);
    ASSERT_EQ(areas->GetCount(), 2);
    ASSERT_EQ(lines->GetCount(), 3);
    // The wanted order swaps the areas and puts the third line first, with the areas ahead of the
    // lines.
    TraceSewOrderData d[5] = {{a2}, {a1}, {l3}, {l1}, {l2}};
    model.ApplySewOrder({&d[0], &d[1], &d[2], &d[3]});
    EXPECT_EQ(areas->Entry(0).item, a1) << "four of five: ignored";
    // The lists are read through the pointers fetched before, so the new order is applied to the
    // model's own lists in place.
    model.ApplySewOrder({&d[0], &d[1], &d[2], &d[3], &d[4]});
    EXPECT_EQ(areas->Entry(0).item, a2);
    EXPECT_EQ(lines->Entry(0).item, l3);
    const int steps = model.StepsBack();
    // Ending with 1 accepts the order: it adds one history step and empties the lists, so their
    // entries must not be read after this.
    model.EndSewOrder(1);
    EXPECT_EQ(model.StepsBack(), steps + 1);
    EXPECT_EQ(model.GetDisplayMode(), DISPLAY_ATTRIBUTES);
    EXPECT_EQ(model.GetAreaList().GetCount(), 0);
    CObjlst& step = model.CurrentStep();
    ASSERT_EQ(step.GetCount(), 5);
    EXPECT_EQ(step.Entry(0).item, a2);
    // Entries 0 and 1 are the areas, so the first line of the new order stands at 2.
    EXPECT_EQ(step.Entry(2).item, l3);
}

TEST_F(UndoOrderTest, ACancelLeavesTheHistory) {
    Add({Line({{0, 200}, {100, 200}}), Line({{0, 300}, {100, 300}})});
    model.BeginSewOrder();
    // Null is accepted for both results; the lists are still built inside the model.
    ASSERT_EQ(model.BuildSewOrderLists(nullptr, nullptr), 1);
    const int steps = model.StepsBack();
    // Ending with 2 leaves the history as it was, but restores the display mode and empties the
    // lists just as accepting does.
    model.EndSewOrder(2);
    EXPECT_EQ(model.StepsBack(), steps);
    EXPECT_EQ(model.GetDisplayMode(), DISPLAY_ATTRIBUTES);
    EXPECT_EQ(model.GetLineList().GetCount(), 0);
}

} // namespace
