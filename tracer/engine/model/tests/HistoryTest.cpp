// The history ring: snapshots by mask, opening and purging steps, walking back and forward.
#include "EngineFixture.h"

#include <limits>

namespace {

// The helpers drive the model through its public edits and drop the redraw rectangle, which a test
// that needs it gets by calling the model directly. Move, Undo and Redo return 1 when they did
// something and 0 when they were refused or had no step to go to.
class HistoryTest : public EngineTest {
protected:
    // A selected line in the current step.
    LineItem* SelectedLine(float x) {
        // An L of 100 by 50 whose frame starts at x, so frame.left shows directly how far moves
        // have carried it.
        LineItem* line = Line({{x, 0}, {x + 100, 0}, {x + 100, 50}});
        Add({line}, STATE_SELECTED);
        return line;
    }
    // Acts on the selection, so a test must have something selected first.
    int Move(float dx, float dy) {
        EditRecord move(EDIT_MOVE);
        move.pivotX = dx;
        move.pivotY = dy;
        RECT r;
        return model.ApplyEditToSelection(r, move, 3);
    }
    int Undo() {
        RECT r;
        return model.StepBack(r, 0);
    }
    int Redo() {
        RECT r;
        return model.StepForward(r, 0);
    }
    // Ids start at 1, and a freed id has kind 0 but may still lie within the table's length, so
    // the length alone is not the number of live items. Snapshots hold ids too and are counted.
    int LiveIds() {
        int n = 0;
        for (int id = 1; id <= model.GetIdTable().GetLength(); ++id)
            n += model.GetIdTable().KindOf(id) != 0;
        return n;
    }
};

TEST_F(HistoryTest, TheMasksOfTheKinds) {
    // A mask is a sum of bits: 1 for the frame, 2 for points, 4 for links, 8 for sewing. Kind 117
    // with 7 therefore keeps frame, points and links, while a kind with 0 needs none of them.
    struct Case {
        int kind, mask;
    } cases[] = {{1, 1},   {8, 1},   {9, 1},   {10, 3},  {11, 3},  {14, 3},  {101, 0}, {102, 0},
                 {103, 3}, {107, 0}, {109, 24}, {110, 1}, {111, 1}, {112, 1}, {113, 0}, {114, 32},
                 {116, 32}, {117, 7}, {120, 7}, {121, 0}, {122, 64}, {123, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(CObjhst::MaskOfKind(c.kind), c.mask) << c.kind;
}

TEST_F(HistoryTest, ASnapshotCarriesTheFieldsOfItsMask) {
    LineItem* line = Line({{0, 0}, {100, 0}});
    LineItem* other = Line({{100, 0}, {200, 0}});
    Link(line, 1, other, 0);
    line->colour = 3;
    line->startSegment = 0;
    line->startFraction = 0.5f;
    struct Case {
        int mask;
        bool frame, points, links, sew;
    } cases[] = {{0, false, false, false, false}, {1, true, false, false, false}, {2, false, true, false, false},
                 {4, false, false, true, false},  {8, false, false, false, true},  {15, true, true, true, true}};
    for (const Case& c : cases) {
        TraceItem* snapshot = nullptr;
        // The snapshot is taken while the line is still unchanged, and each case makes a fresh one
        // with its own mask.
        ASSERT_EQ(model.SnapshotItem(line, snapshot, c.mask), 1);
        // Change everything, then restore with the mask.
        LineItem saved;
        saved.frame = line->frame;
        saved.colour = line->colour;
        // A full copy, because the points are changed in place below and a pointer would show the
        // changed values.
        const ItemPoints points = *line->points;
        line->frame.left += 7;
        line->scaleX = 2;
        (*line->points)[1].x += 3;
        line->endNext = nullptr;
        line->colour = 99;
        line->startFraction = 0.1f;
        model.RestoreFromSnapshot(line, snapshot, c.mask);
        // Each check works both ways: fields in the mask must come back, and fields outside it
        // must keep the change. With mask 0 the frame stays at 7 instead of returning to 0.
        EXPECT_EQ(line->frame.left == saved.frame.left, c.frame) << c.mask;
        EXPECT_EQ((*line->points)[1].x == points[1].x, c.points) << c.mask;
        EXPECT_EQ(line->endNext == other, c.links) << c.mask;
        EXPECT_EQ(line->colour == saved.colour, c.sew) << c.mask;
        EXPECT_EQ(line->startFraction, 0.5f) << "always restored";
        // Back to the start for the next case.
        line->frame = saved.frame;
        // Set by hand because saved does not hold the scale. The start fraction needs no reset, as
        // the restore has just brought it back whatever the mask.
        line->scaleX = 1;
        *line->points = points;
        line->endNext = other;
        line->colour = saved.colour;
        model.FreeItem(snapshot);
    }
    // These lines were not added to a step, so the test frees them itself.
    model.FreeItem(line);
    model.FreeItem(other);
}

TEST_F(HistoryTest, AnAreaSnapshotCarriesItsStampsAndSubAreas) {
    AreaItem* area = Area({{0, 0}, {100, 0}, {100, 100}});
    AreaItem* hole = Area({{10, 10}, {20, 10}, {20, 20}});
    area->child = hole;
    hole->parent = area;
    hole->regionColour = 5;
    CStampInfo stamp(nullptr, 50, 50, 10, 10, 0);
    area->stamps.Add(stamp);
    TraceItem* snapshot = nullptr;
    // Only the outer area is handed over. The hole's values are kept through the child link, and
    // the restore writes them back into the same hole object.
    ASSERT_EQ(model.SnapshotItem(area, snapshot, MASK_STAMPS | MASK_SUB_AREAS | MASK_FRAME), 1);
    area->stamps.RemoveAll();
    hole->regionColour = 8;
    hole->regionSew.regionKind = 0;
    hole->frame.left = 70;
    // Neither base point has a bit of its own in the mask used here, yet both must return to what
    // they were when the snapshot was made.
    area->seedPoint = CPoint(5, 5);
    area->regionSew.radialCenterX = 1;
    model.RestoreFromSnapshot(area, snapshot, MASK_STAMPS | MASK_SUB_AREAS | MASK_FRAME);
    EXPECT_EQ(area->stamps.GetSize(), 1);
    EXPECT_EQ(hole->regionColour, 5);
    EXPECT_EQ(hole->regionSew.regionKind, TRACE_REGION_FILL);
    EXPECT_EQ(hole->frame.left, 10.0f) << "a sub-area's frame travels with the area's";
    EXPECT_EQ(area->seedPoint, CPoint(-1, -1));
    EXPECT_EQ(area->regionSew.radialCenterX, 12000) << "the base points always come back";
    model.FreeItem(snapshot);
    // Freeing the list takes the hole along, since it hangs under the area.
    model.FreeItemList(area);
}

TEST_F(HistoryTest, TwentyStepsCanBeUndoneAndNoMore) {
    LineItem* line = SelectedLine(0);
    // Moves the line from 0 to 250. Twenty steps are kept, so the first five moves can no longer
    // be undone, and twenty undos lead back to 250 - 200 = 50.
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(Move(10, 0), 1);
    EXPECT_EQ(model.StepsBack(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Undo(), 1) << i;
    // One undo too many must return 0 and leave the line where it is, which the position checked
    // next confirms.
    EXPECT_EQ(Undo(), 0);
    EXPECT_EQ(line->frame.left, 50.0f) << "the state after the fifth move";
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Redo(), 1) << i;
    EXPECT_EQ(Redo(), 0);
    EXPECT_EQ(line->frame.left, 250.0f);
}

TEST_F(HistoryTest, AnEditAfterUndoesDropsTheRedoStepsAndTheirNewItems) {
    SelectedLine(0);
    ASSERT_EQ(model.CopySelection(), 1);
    RECT r;
    ASSERT_EQ(model.PasteClipList(r), 1);
    ASSERT_EQ(Visible().size(), 2u);
    ASSERT_EQ(model.PasteClipList(r), 1);
    std::vector<TraceItem*> second = Visible();
    ASSERT_EQ(second.size(), 3u);
    // Counted with both pastes in place, so it includes the pasted lines and what their steps
    // hold.
    const int live = LiveIds();
    RECT undone;
    EXPECT_EQ(model.StepBack(undone, 0), 1);
    // The copy lies over its source, from (0, 0) to (100, 50), and the redraw area is 5 units
    // wider on each side.
    EXPECT_EQ(CRect(undone), CRect(-5, -5, 105, 55)) << "the vanished copy is redrawn";
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(Visible().size(), 1u);
    EXPECT_EQ(LiveIds(), live) << "stepping frees nothing";
    // Move works on the selection, so the one remaining line is selected before the new edit.
    model.SelectInCurrentStep(0);
    // Opening this step purges the two undone ones ahead of it. Their items could come back by a
    // redo until now, so this is the first moment they can be freed.
    ASSERT_EQ(Move(5, 5), 1);
    EXPECT_EQ(model.StepsForward(), 0);
    // The two pasted lines and their snapshots are freed, the move's two snapshots made.
    EXPECT_EQ(LiveIds(), live - 2);
}

TEST_F(HistoryTest, UndoingADeletionShowsTheItemAgain) {
    LineItem* line = SelectedLine(0);
    EditRecord del(EDIT_DELETED);
    RECT r;
    ASSERT_EQ(model.ApplyEditToSelection(r, del, 3), 1);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(Undo(), 1);
    // The same object must return, not a copy: a deletion hides the item and keeps it for as long
    // as its step can be undone.
    EXPECT_EQ(Visible(), (std::vector<TraceItem*>{line}));
    EXPECT_EQ(model.CurrentStep().Entry(0).state, STATE_SELECTED) << "selected again in the select tool";
    EXPECT_EQ(Redo(), 1);
    EXPECT_TRUE(Visible().empty());
}

TEST_F(HistoryTest, UndoingAMoveRestoresTheFrameButNotThePoints) {
    LineItem* line = SelectedLine(0);
    ASSERT_EQ(Move(40, 30), 1);
    // Points changed outside the history: a move's step does not carry them.
    (*line->points)[2].y += 7;
    RECT r;
    ASSERT_EQ(model.StepBack(r, 0), 1);
    EXPECT_EQ(line->frame.left, 0.0f);
    EXPECT_EQ(line->frame.top, 0.0f);
    // The point was at y 50 and was raised to 57 by hand. Undoing the move must leave it there,
    // which shows that the step restores the frame alone.
    EXPECT_EQ((*line->points)[2].y, 57.0f);
    // Before the undo the line spans x 40 to 140, afterwards 0 to 100, so both ranges must be
    // covered to wipe the old picture and draw the new one.
    EXPECT_LE(r.left, 0);
    EXPECT_GE(r.right, 140) << "the redraw covers the item before and after";
}

TEST_F(HistoryTest, UndoingAPointEditRestoresPointsAndFrame) {
    LineItem* line = SelectedLine(0);
    const DesignPicture before = Picture(model);
    EditRecord move(EDIT_POINT_MOVE);
    move.target = line;
    // Point 2 is the corner at (100, 50), and the shift of (30, 40) takes it to (130, 90). It
    // leaves the old bounds, so the frame changes together with the points.
    move.pointList.Add(2);
    move.pivotX = 30;
    move.pivotY = 40;
    RECT r;
    ASSERT_EQ(model.ApplyPointMove(move, r, 3), 1);
    EXPECT_EQ(World(line, 2).y, 90.0f);
    const DesignPicture after = Picture(model);
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(Picture(model), before);
    EXPECT_EQ(Redo(), 1);
    EXPECT_EQ(Picture(model), after);
}

TEST_F(HistoryTest, ARefusedEditOpensNoStep) {
    SelectedLine(0);
    EditRecord scale(EDIT_SCALE_FACTORS);
    RECT r;
    EXPECT_EQ(model.ApplyEditToSelection(r, scale, 3), 0) << "factors 1.0 and 1.0";
    scale.factorX = 0.0f;
    // The other factor is a real change here, so a single zero must be enough to refuse the edit.
    // It stays at 2.0 for the infinite factor too.
    scale.factorY = 2.0f;
    EXPECT_EQ(model.ApplyEditToSelection(r, scale, 3), 0) << "a factor of 0";
    scale.factorX = std::numeric_limits<float>::infinity();
    EXPECT_EQ(model.ApplyEditToSelection(r, scale, 3), 0) << "a factor that is not finite";
    EXPECT_EQ(Move(0, 0), 0) << "a zero move";
    EXPECT_EQ(model.StepsBack(), 0);
}

TEST_F(HistoryTest, CollapseAndClear) {
    LineItem* line = SelectedLine(0);
    Move(10, 0);
    Move(10, 0);
    EditRecord del(EDIT_DELETED);
    RECT r;
    model.ApplyEditToSelection(r, del, 3);
    // Leaves two moves behind and the deletion ahead, so collapsing has steps to drop in both
    // directions.
    Undo();
    model.CollapseHistory();
    EXPECT_EQ(model.StepsBack(), 0);
    EXPECT_EQ(model.StepsForward(), 0);
    EXPECT_EQ(Visible(), (std::vector<TraceItem*>{line}));
    // With no step left to go back to, the entry needs no snapshot. The current state is kept: two
    // moves of 10 give 20, and the dropped deletion must not take the line with it.
    EXPECT_EQ(model.CurrentStep().Entry(0).snapshot, nullptr);
    EXPECT_EQ(line->frame.left, 20.0f);
    // Clears the current step as well and frees its items, so line must not be used from here on.
    model.ClearHistory();
    EXPECT_EQ(model.CurrentStep().GetCount(), 0);
    EXPECT_EQ(LiveIds(), 0);
}

TEST_F(HistoryTest, ItemsAddedAsANewStepAreUndone) {
    CObjlst traced;
    LineItem* a = Line({{0, 0}, {10, 0}});
    LineItem* b = Line({{20, 0}, {30, 0}});
    traced.AppendEntry(0, 0, a, nullptr, 0, nullptr);
    traced.AppendEntry(0, 0, b, nullptr, 0, nullptr);
    // The second argument opens a step of its own for the items. After the undo they are hidden
    // but not freed, so a and b remain usable for the redo and the reorder.
    model.AddItemsToModel(traced, true);
    EXPECT_EQ(Visible().size(), 2u);
    EXPECT_EQ(Undo(), 1);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(Redo(), 1);
    EXPECT_EQ(Visible().size(), 2u);
    // The reorder of a step: list B first, then list A.
    CObjlst first, second;
    first.AppendEntry(0, 0, a, nullptr, 0, nullptr);
    second.AppendEntry(0, 0, b, nullptr, 0, nullptr);
    model.RebuildStepFromLists(first, second);
    EXPECT_EQ(Visible(), (std::vector<TraceItem*>{b, a}));
    // The order belongs to the step and the edit is recorded on its entry, so an undo brings back
    // a before b without changing either line.
    EXPECT_EQ(model.CurrentStep().Entry(0).edit->kind, EDIT_REORDER);
    Undo();
    EXPECT_EQ(Visible(), (std::vector<TraceItem*>{a, b}));
}

TEST_F(HistoryTest, CurrentStepAccessors) {
    LineItem* a = Line({{0, 0}, {10, 0}});
    LineItem* b = Line({{10, 0}, {20, 0}});
    Link(a, 1, b, 0);
    AreaItem* area = Area({{0, 0}, {10, 0}, {10, 10}});
    Add({a, area, b});
    // The entries are a, the area and b. Selecting entry 0 must reach entry 2 through the link and
    // pass over the area between them.
    model.SelectInCurrentStep(0);
    EXPECT_EQ(model.CurrentStep().Entry(2).state, STATE_SELECTED) << "the whole tree";
    model.ClearSelectionInCurrentStep();
    model.SelectAllInCurrentStep();
    EXPECT_EQ(model.CurrentStep().Entry(1).state, STATE_NONE) << "areas are not selected by select all";
    model.ResetCursor();
    EXPECT_EQ(model.GetNextSelected(), a);
    EXPECT_EQ(model.GetNextSelected(), b);
    int state = 0;
    // The cursor stands on b after the two calls above, and the search runs backwards from there
    // to the area at entry 1.
    EXPECT_EQ(model.GetPrevItem(ITEM_AREA, state), area);
    model.PickInCurrentStep(2, b);
    TraceItem* sub = nullptr;
    int index = -1;
    EXPECT_EQ(model.GetPickedInCurrentStep(sub, index), b);
    EXPECT_EQ(index, 2);
    model.ClearPickInCurrentStep();
    EXPECT_EQ(model.GetPickedInCurrentStep(sub, index), nullptr);
    // The walk below needs the cursor at the beginning again; without this it would go on from the
    // area and miss the entries before.
    model.ResetCursor();
    std::vector<TraceItem*> items;
    while (TraceItem* item = model.GetNextItem(state))
        items.push_back(item);
    EXPECT_EQ(items, (std::vector<TraceItem*>{a, area, b}));
}

} // namespace
