// The edit operations: cut, copy, paste and duplicate, network edits, point edits, attributes,
// sub-area colours and stamps, each undone and redone.
#include "EngineFixture.h"

namespace {

// The test framework builds a new fixture for each test, so the model and the four line pointers
// never carry over from one test to another.
class EditsTest : public EngineTest {
protected:
    // The changed rectangle is dropped. A test that needs it, or another second argument, calls
    // StepBack itself.
    int Undo() {
        RECT r;
        return model.StepBack(r, 0);
    }
    int Redo() {
        RECT r;
        return model.StepForward(r, 0);
    }
    // Checks that undo and redo of the last edit go between the two pictures.
    void ExpectUndoRedo(const DesignPicture& before, const DesignPicture& after) {
        ASSERT_EQ(Undo(), 1);
        EXPECT_EQ(Picture(model), before);
        EXPECT_EQ(NetworkFault(), "");
        ASSERT_EQ(Redo(), 1);
        EXPECT_EQ(Picture(model), after);
        EXPECT_EQ(NetworkFault(), "");
    }
    // Two lines a - b meeting at (100, 0), and c, d beyond them.
    void Cross() {
        a = Line({{0, 0}, {100, 0}});
        b = Line({{100, 0}, {200, 0}});
        c = Line({{100, 0}, {100, 100}});
        d = Line({{100, 0}, {100, -100}});
        Link(a, 1, b, 0);
        Link(b, 0, c, 0);
        Link(c, 0, d, 0);
        Add({a, b, c, d});
    }
    // JunctionChain counts links, so one is added: a free end gives 1, the junction of Cross gives
    // 4. It also rewrites the end it is given, hence the local copy.
    int JunctionEnds(LineItem* line, int end) {
        int count = 0;
        BYTE e = BYTE(end);
        model.JunctionChain(line, e, count);
        return count + 1;
    }
    // Null until Cross has run.
    LineItem *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

// Selecting a's tree takes in all four lines, so the cut empties the drawing and puts 4 items on
// the clip list.
TEST_F(EditsTest, CutAndUndoBringTheItemsBack) {
    Cross();
    SelectTree(a);
    const DesignPicture before = Picture(model);
    RECT r;
    ASSERT_EQ(model.CutSelection(r), 1);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(model.GetClipList().GetCount(), 4);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Picture(model), before);
    EXPECT_EQ(NetworkFault(), "");
    // Compares pointers, not positions: undo has to bring back the very same line objects, linked
    // to each other as before.
    EXPECT_EQ(b->startPrev, a) << "the links come back with the lines";
    EXPECT_EQ(c->startPrev, b);
}

// Four lines are copied once and pasted twice, which makes 4 + 4 + 4 = 12.
TEST_F(EditsTest, TwoPastesGiveTwoIndependentCopies) {
    Cross();
    SelectTree(a);
    ASSERT_EQ(model.CopySelection(), 1);
    RECT r;
    ASSERT_EQ(model.PasteClipList(r), 1);
    ASSERT_EQ(model.PasteClipList(r), 1);
    std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 12u);
    std::set<int> ids;
    for (LineItem* l : lines)
        ids.insert(l->id);
    EXPECT_EQ(ids.size(), 12u) << "every copy has an id of its own";
    std::set<LineItem*> heads;
    for (LineItem* l : lines) {
        BYTE end = 0;
        // A copy still linked to a line of the original or of the other paste would climb to a
        // foreign head, and the set would end up with other than three.
        heads.insert(model.FindTreeHead(l, end));
    }
    EXPECT_EQ(heads.size(), 3u) << "three separate trees";
    EXPECT_EQ(NetworkFault(), "");
    // The pasted copies are the selection now.
    EXPECT_EQ(model.CurrentStep().Entry(0).state, STATE_NONE);
    // Entry 11 is the last line of the second paste, while entry 0 is an original that has lost
    // its selection.
    EXPECT_EQ(model.CurrentStep().Entry(11).state, STATE_SELECTED);
    EXPECT_EQ(Undo(), 1);
    // One undo takes back one paste only, leaving the 4 originals and the 4 lines of the first
    // paste.
    EXPECT_EQ(VisibleLines().size(), 8u);
}

// Five items give ten. The copied area goes to index 0, the originals follow at 1 to 5 and the
// copied lines at 6 to 9.
TEST_F(EditsTest, DuplicatesAreMovedCopiesAndAreasGoFirst) {
    Cross();
    AreaItem* area = Area({{300, 300}, {400, 300}, {400, 400}});
    Add({area});
    SelectTree(a);
    // Cross filled entries 0 to 3, so the area is entry 4. SelectTree covers just the lines, and
    // the area has to be selected by hand.
    model.CurrentStep().Entry(4).state = STATE_SELECTED;
    RECT r;
    ASSERT_EQ(model.DuplicateSelection(r, 6, 6), 1);
    std::vector<TraceItem*> visible = Visible();
    ASSERT_EQ(visible.size(), 10u);
    AreaItem* copy = AsArea(visible[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, area);
    // 300 moved by 6.
    EXPECT_EQ(copy->frame.left, 306.0f);
    EXPECT_EQ(model.CurrentStep().Entry(0).state, STATE_NONE);
    LineItem* copyA = AsLine(visible[6]);
    ASSERT_NE(copyA, nullptr);
    EXPECT_EQ(World(copyA, 0).x, 6.0f);
    // The copied lines are linked among themselves as the originals are, so the tree of the copy
    // again holds four.
    EXPECT_EQ(TreeOf(copyA).size(), 4u);
    EXPECT_EQ(NetworkFault(), "");
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(Visible().size(), 5u);
}

TEST_F(EditsTest, ADeletedTreeUndoneHasItsLinks) {
    Cross();
    // The tree is selected from c, which is not its head. All four lines must go all the same.
    SelectTree(c);
    EditRecord del(EDIT_DELETED);
    RECT r;
    const DesignPicture before = Picture(model);
    // The 3 asks for the whole edit in one call. The point move test shows the two halves, 1 for
    // the start and 2 for the finish.
    ASSERT_EQ(model.ApplyEditToSelection(r, del, 3), 1);
    EXPECT_TRUE(Visible().empty());
    ExpectUndoRedo(before, Picture(model));
}

TEST_F(EditsTest, AnInteriorSplitGivesTwoLinesAtOneJunction) {
    LineItem* line = Line({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    // Segment 2 lies behind the split at point 1, so the sewing start has to move to the new line.
    line->startSegment = 2;
    line->startFraction = 0.5f;
    Add({line});
    const DesignPicture before = Picture(model);
    EditRecord split(EDIT_SPLIT);
    split.target = line;
    split.pointList.Add(1);
    RECT r;
    ASSERT_EQ(model.SplitAtSelectedPoint(r, split), 1);
    std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line);
    LineItem* copy = lines[1];
    // Point 1 ends up in both lines, as the end of the old one and the start of the new one.
    EXPECT_EQ(WorldPoints(line), (std::vector<CFPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(WorldPoints(copy), (std::vector<CFPoint>{{100, 0}, {200, 0}, {300, 0}}));
    EXPECT_EQ(JunctionEnds(line, 1), 2);
    EXPECT_EQ(line->endNext, copy);
    // The sewing start went with the part that holds it.
    EXPECT_EQ(copy->startSegment, 1);
    EXPECT_EQ(copy->startFraction, 0.5f);
    // The part that lost its sewing start begins at segment 0 with fraction 1.
    EXPECT_EQ(line->startSegment, 0);
    EXPECT_EQ(line->startFraction, 1.0f);
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(before, Picture(model));
    // The picture check has left the split redone, so one more undo is needed to see the single
    // line again.
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(VisibleLines().size(), 1u) << "undo restores one line";
}

// At an end point there is nothing to cut in the line itself. The line leaves the chain instead,
// and the others have to be joined across the gap: a, b and d remain, so three ends.
TEST_F(EditsTest, SplittingAnEndPointTakesItOutOfItsJunction) {
    Cross();
    const DesignPicture before = Picture(model);
    EditRecord split(EDIT_SPLIT);
    split.target = c;
    split.pointList.Add(0);
    RECT r;
    ASSERT_EQ(model.SplitAtSelectedPoint(r, split), 1);
    // c stood between b and d, so both its slots were in use and both must be cleared.
    EXPECT_EQ(c->startPrev, nullptr);
    EXPECT_EQ(c->startNext, nullptr);
    EXPECT_EQ(JunctionEnds(a, 1), 3);
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(before, Picture(model));
    // A free end has nothing to split from.
    EditRecord free(EDIT_SPLIT);
    free.target = c;
    free.pointList.Add(1);
    // The end of c is joined to nothing, so the call refuses with 0.
    EXPECT_EQ(model.SplitAtSelectedPoint(r, free), 0);
}

TEST_F(EditsTest, SplittingALoopOpensItAndKeepsOneTree) {
    // A square of three lines: the split at a junction of two ends leaves it a chain, merged into
    // one line where only two ends were left.
    LineItem* p = Line({{0, 0}, {100, 0}, {100, 100}});
    LineItem* q = Line({{100, 100}, {0, 100}});
    LineItem* s = Line({{0, 100}, {0, 0}});
    LineItem* t = Line({{100, 100}, {200, 200}});
    Link(p, 1, q, 0);
    Link(q, 0, t, 0);
    Link(q, 1, s, 0);
    // p, q and s already hang together by tree links. The link that completes the loop has to be a
    // closing one, or a walk along the tree would run in a ring.
    Link(s, 1, p, 0, true);
    Add({p, q, s, t});
    EXPECT_EQ(NetworkFault(), "");
    const DesignPicture before = Picture(model);
    EditRecord split(EDIT_SPLIT);
    split.target = s;
    split.pointList.Add(1); // s's end, where the closing link joins it to p's start
    RECT r;
    ASSERT_EQ(model.SplitAtSelectedPoint(r, split), 1);
    EXPECT_EQ(NetworkFault(), "");
    // Looking at the back slots is enough, because a closing link between two ends takes the back
    // slot of one of them.
    for (LineItem* l : VisibleLines())
        EXPECT_FALSE(IsClosingLink(l->startPrevKind) || IsClosingLink(l->endPrevKind)) << "the cycle is open";
    ExpectUndoRedo(before, Picture(model));
}

// The target is cut at its middle point, which gives two lines and, with the dragged one, three
// ends at one junction.
TEST_F(EditsTest, ConnectingOntoALinesMiddleMakesThreeEnds) {
    LineItem* target = Line({{0, 0}, {100, 0}, {200, 0}});
    LineItem* dragged = Line({{100, 100}, {100, 50}});
    Add({target, dragged});
    const DesignPicture before = Picture(model);
    EditRecord connect(EDIT_CONNECT);
    connect.target = dragged;
    connect.pointList.Add(1);
    // The target point is held by the model, not by the record, and must be set before
    // ConnectPoints is called.
    model.SetConnectTarget(target, 1);
    RECT r;
    ASSERT_EQ(model.ConnectPoints(connect, r), 1);
    EXPECT_EQ(VisibleLines().size(), 3u);
    // The last point started at y = 50 and has been pulled onto the target's y = 0.
    EXPECT_EQ(World(dragged, -1).y, 0.0f) << "the dragged point lies on the target point";
    EXPECT_EQ(JunctionEnds(dragged, 1), 3);
    // The cut adds a line, yet the record still names the dragged line, and that line is the one
    // picked afterwards.
    EXPECT_EQ(connect.target, dragged);
    EXPECT_EQ(model.CurrentStep().Entry(EntryOf(dragged)).state, STATE_PICKED);
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(before, Picture(model));
}

// The points to be joined lie slightly apart, at (100, 0) and (103, 2), so the merge also has to
// bring them together.
TEST_F(EditsTest, ConnectingTwoFreeEndsMergesTheLines) {
    LineItem* first = Line({{0, 0}, {100, 0}});
    LineItem* second = Line({{103, 2}, {200, 0}});
    Add({first, second});
    const DesignPicture before = Picture(model);
    EditRecord connect(EDIT_CONNECT);
    connect.target = second;
    connect.pointList.Add(0);
    model.SetConnectTarget(first, 1);
    RECT r;
    ASSERT_EQ(model.ConnectPoints(connect, r), 1);
    std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 1u) << "a junction of two ends is merged";
    // Two lines of 2 points share the joined one: 2 + 2 - 1 = 3.
    EXPECT_EQ(lines[0]->PointCount(), 3u);
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(before, Picture(model));
    // A line joined to its own start closes on itself.
    LineItem* open = Line({{500, 0}, {600, 0}, {600, 100}, {502, 2}});
    Add({open});
    EditRecord close(EDIT_CONNECT);
    close.target = open;
    close.pointList.Add(3);
    model.SetConnectTarget(open, 0);
    ASSERT_EQ(model.ConnectPoints(close, r), 1);
    // Joined to itself, the line has no second line to merge with. It stays one line, and its end
    // links to itself by a closing link.
    EXPECT_EQ(open->endNext, open);
    EXPECT_TRUE(IsClosingLink(open->endNextKind));
    EXPECT_EQ(NetworkFault(), "");
}

TEST_F(EditsTest, AJunctionLeftWithTwoEndsAfterADeletionIsMerged) {
    // a - b - c at one junction; deleting c's points down to its linked end removes c and
    // leaves a and b, which merge into one line.
    Cross();
    // Cross has already added its four lines. The step is emptied so that they can go in again
    // together with e, once e is linked to d.
    model.CurrentStep().Empty();
    LineItem* e = Line({{100, -100}, {150, -150}});
    Link(d, 1, e, 0);
    Add({a, b, c, d, e});
    // ApplyEditToSelection works on the selection, so the line to be edited is picked first.
    model.PickInCurrentStep(EntryOf(e), e);
    const DesignPicture before = Picture(model);
    EditRecord del(EDIT_DELETE_POINTS);
    del.target = e;
    // Of the two points of e only the linked one would be left, which is not a line any more, so e
    // is removed as a whole.
    del.pointList.Add(1);
    RECT r;
    ASSERT_EQ(model.ApplyEditToSelection(r, del, 3), 1);
    std::vector<LineItem*> lines = VisibleLines();
    EXPECT_EQ(lines.size(), 4u) << "e is gone and d's far end is free again";
    EXPECT_EQ(d->endNext, nullptr);
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(before, Picture(model));
    // Now take c out of the four-end junction: three ends stay, nothing merges.
    model.PickInCurrentStep(EntryOf(c), c);
    EditRecord delC(EDIT_DELETE_POINTS);
    delC.target = c;
    delC.pointList.Add(1);
    ASSERT_EQ(model.ApplyEditToSelection(r, delC, 3), 1);
    EXPECT_EQ(VisibleLines().size(), 3u);
    // And d: a and b are left alone at the junction and become one line.
    model.PickInCurrentStep(EntryOf(d), d);
    EditRecord delD(EDIT_DELETE_POINTS);
    delD.target = d;
    delD.pointList.Add(1);
    const DesignPicture twoLeft = Picture(model);
    ASSERT_EQ(model.ApplyEditToSelection(r, delD, 3), 1);
    lines = VisibleLines();
    ASSERT_EQ(lines.size(), 1u);
    // The point at (100, 0), where a and b met, appears once in the merged line: 2 + 2 - 1 = 3
    // points.
    EXPECT_EQ(WorldPoints(lines[0]), (std::vector<CFPoint>{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(twoLeft, Picture(model));
}

// With the tail gone, p and q meet each other at both ends. One meeting becomes an inner point and
// the other has to stay as the closing link of the merged line.
TEST_F(EditsTest, TwoEndsJoinedByAClosingLinkMergeIntoALineClosedOnItself) {
    // A loop of two lines, and a third line at the junction where the loop closes.
    LineItem* p = Line({{0, 0}, {100, 0}, {100, 100}});
    LineItem* q = Line({{100, 100}, {0, 100}, {0, 0}});
    LineItem* tail = Line({{0, 0}, {-100, -100}});
    Link(p, 1, q, 0);
    Link(q, 1, p, 0, true);
    // The start of p now has q behind it by the closing link and the tail in front of it, so three
    // ends meet at (0, 0).
    Link(p, 0, tail, 0);
    Add({p, q, tail});
    ASSERT_EQ(NetworkFault(), "");
    model.PickInCurrentStep(EntryOf(tail), tail);
    const DesignPicture before = Picture(model);
    EditRecord del(EDIT_DELETE_POINTS);
    del.target = tail;
    del.pointList.Add(1);
    RECT r;
    ASSERT_EQ(model.ApplyEditToSelection(r, del, 3), 1);
    std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 1u);
    LineItem* ring = lines[0];
    // 3 + 3 - 1 = 5: only the point at (100, 100) is shared. The one at (0, 0) is kept twice, as
    // the first and as the last point.
    EXPECT_EQ(ring->PointCount(), 5u);
    EXPECT_EQ(ring->endNext, ring);
    EXPECT_TRUE(IsClosingLink(ring->endNextKind));
    EXPECT_EQ(NetworkFault(), "");
    ExpectUndoRedo(before, Picture(model));
}

TEST_F(EditsTest, InsertingAndDeletingPointsThroughTheSelection) {
    LineItem* line = Line({{0, 0}, {100, 0}, {200, 0}});
    Add({line});
    model.PickInCurrentStep(0, line);
    const DesignPicture before = Picture(model);
    EditRecord insert(EDIT_INSERT_POINTS);
    insert.target = line;
    // Index 0 names the point after which the new one goes, so (50, 10) becomes point 1.
    insert.pointList.Add(0);
    insert.points = std::make_unique<ItemPoints>(ItemPoints{{50, 10}});
    RECT r;
    ASSERT_EQ(model.ApplyEditToSelection(r, insert, 3), 1);
    EXPECT_EQ(line->PointCount(), 4u);
    // Kept because it is the after picture of the insertion and also the before picture of the
    // deletion.
    const DesignPicture inserted = Picture(model);
    ExpectUndoRedo(before, inserted);
    model.PickInCurrentStep(0, line);
    EditRecord del(EDIT_DELETE_POINTS);
    del.target = line;
    // Point 2 is now (100, 0), which was point 1 before the insertion.
    del.pointList.Add(2);
    ASSERT_EQ(model.ApplyEditToSelection(r, del, 3), 1);
    EXPECT_EQ(WorldPoints(line), (std::vector<CFPoint>{{0, 0}, {50, 10}, {200, 0}}));
    ExpectUndoRedo(inserted, Picture(model));
}

// Moving the end of a at the four-line junction has to take b, c and d along, or the junction
// would come apart.
TEST_F(EditsTest, APointMoveRecordsThePickedLineAndTheJoinedOnes) {
    Cross();
    EditRecord move(EDIT_POINT_MOVE);
    move.target = a;
    move.pointList.Add(1);
    // For a point move the pivot fields hold the distance, so the junction goes from (100, 0) to
    // (110, 20).
    move.pivotX = 10;
    move.pivotY = 20;
    const DesignPicture before = Picture(model);
    RECT r;
    ASSERT_EQ(model.ApplyPointMove(move, r, 3), 1);
    CObjlst& step = model.CurrentStep();
    // The two kinds tell the line that was picked from those that only followed it.
    EXPECT_EQ(step.Entry(EntryOf(a)).forwardKind, EDIT_POINT_MOVE);
    EXPECT_EQ(step.Entry(EntryOf(d)).forwardKind, EDIT_POINT_MOVE_JOINED);
    EXPECT_EQ(World(d, 0).x, 110.0f);
    EXPECT_EQ(NetworkFault(), "");
    // Undone in the point tool: the picked line is picked again.
    const DesignPicture after = Picture(model);
    RECT undone;
    // Called directly because Undo passes 0, and the line is expected to be picked again with 10.
    ASSERT_EQ(model.StepBack(undone, 10), 1);
    EXPECT_EQ(Picture(model), before);
    TraceItem* sub = nullptr;
    int index = -1;
    EXPECT_EQ(model.GetPickedInCurrentStep(sub, index), a);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(Picture(model), after);
    // A drag: before snapshots when it starts, the step when it ends.
    EditRecord drag(EDIT_POINT_MOVE);
    drag.target = b;
    drag.pointList.Add(1);
    drag.pivotX = 0;
    drag.pivotY = 30;
    const DesignPicture dragBefore = Picture(model);
    ASSERT_EQ(model.ApplyPointMove(drag, r, 1), 1);
    // The one step is the earlier move, just redone. The start of a drag must not add a second.
    EXPECT_EQ(model.StepsForward() + model.StepsBack(), 1) << "no step yet";
    ASSERT_EQ(model.ApplyPointMove(drag, r, 2), 1);
    ExpectUndoRedo(dragBefore, Picture(model));
}

// c is given as the target, but mode 1 recolours the whole tree. Its four lines move behind lone,
// which goes from place 4 to place 0.
TEST_F(EditsTest, RecolouringATreeMovesItToTheEnd) {
    Cross();
    LineItem* lone = Line({{500, 0}, {600, 0}});
    Add({lone});
    const DesignPicture before = Picture(model);
    EditRecord colour(EDIT_SEW_ATTRIBUTES);
    colour.index = 1;
    colour.target = c;
    colour.lineColour = 42;
    colour.lineSew.kind = TRACE_LINE_TRIPLE;
    int index = -1;
    RECT r;
    ASSERT_EQ(model.ApplySewAttributes(index, colour, r, false), 1);
    std::vector<TraceItem*> visible = Visible();
    EXPECT_EQ(visible[0], lone) << "the recoloured tree is sewn last";
    // index returns the place of the target after the reordering, so a caller need not search for
    // it.
    EXPECT_EQ(index, EntryOf(c));
    for (LineItem* l : {a, b, c, d}) {
        EXPECT_EQ(l->colour, 42);
        EXPECT_EQ(l->lineSew.kind, TRACE_LINE_TRIPLE);
    }
    EXPECT_GT(CRect(r).Width(), 0);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Picture(model), before);
    // Undo has to restore the order of the items as well as their colours.
    EXPECT_EQ(Visible()[0], a) << "the old order";
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(Visible()[0], lone);
    // Mode 2: the line alone keeps its place when its colour stays.
    EditRecord kind(EDIT_SEW_ATTRIBUTES);
    kind.index = 2;
    kind.target = b;
    kind.lineColour = 42;
    // The colour is the 42 that b already has, so only the kind differs and no reordering is due.
    kind.lineSew.kind = TRACE_LINE_RUN;
    ASSERT_EQ(model.ApplySewAttributes(index, kind, r, false), 1);
    EXPECT_EQ(b->lineSew.kind, TRACE_LINE_RUN);
    EXPECT_EQ(a->lineSew.kind, TRACE_LINE_TRIPLE);
    EXPECT_EQ(Visible()[0], lone);
}

// The area is not added beforehand. The last argument, true, makes the call enter it as a new
// item, so undo removes the area itself and not just its attributes.
TEST_F(EditsTest, ANewAreaWithAttributesIsUndoneAway) {
    AreaItem* area = Area({{0, 0}, {100, 0}, {100, 100}});
    EditRecord attributes(EDIT_SEW_ATTRIBUTES);
    attributes.index = 0;
    attributes.target = area;
    attributes.regionColour = 17;
    attributes.sewAttr.regionKind = TRACE_REGION_SATIN;
    int index = -1;
    RECT r;
    ASSERT_EQ(model.ApplySewAttributes(index, attributes, r, true), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(model.CurrentStep().Entry(0).edit->kind, EDIT_AREA_CREATED);
    EXPECT_EQ(area->regionColour, 17);
    EXPECT_EQ(Undo(), 1);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(Redo(), 1);
    // Redo must bring back the same object, as the pointers are compared.
    EXPECT_EQ(Visible(), (std::vector<TraceItem*>{area}));
}

TEST_F(EditsTest, StampsAndSubAreaColoursAreUndone) {
    AreaItem* area = Area({{0, 0}, {100, 0}, {100, 100}});
    AreaItem* hole = Area({{10, 10}, {20, 10}, {20, 20}});
    // Parent and child refer to each other, so both sides are set by hand.
    area->child = hole;
    hole->parent = area;
    Add({area});
    EditRecord add(EDIT_STAMP_ADD);
    add.target = area;
    add.stamp = CStampInfo(nullptr, 50, 50, 10, 10, 0);
    RECT r;
    ASSERT_EQ(model.EditStamp(add, r), 1);
    EXPECT_EQ(CRect(r), CRect(0, 0, 24000, 24000));
    EXPECT_EQ(area->stamps.GetSize(), 1);
    EditRecord change(EDIT_STAMP_CHANGE);
    change.target = area;
    change.index = 0;
    change.stamp = CStampInfo(nullptr, 60, 60, 10, 10, 45);
    ASSERT_EQ(model.EditStamp(change, r), 1);
    EXPECT_EQ(area->stamps[0].m_nAngle, 45);
    change.index = 3;
    EXPECT_EQ(model.EditStamp(change, r), 0) << "no stamp 3";
    EditRecord remove(EDIT_STAMP_REMOVE);
    remove.target = area;
    remove.stamp = add.stamp;
    // The stamp to remove is found by its values, not by index. The added one had angle 0, but the
    // stamp has since been changed to 45 and no longer matches.
    EXPECT_EQ(model.EditStamp(remove, r), 0) << "no stamp equal to it";
    remove.stamp = change.stamp;
    ASSERT_EQ(model.EditStamp(remove, r), 1);
    EXPECT_EQ(area->stamps.GetSize(), 0);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(area->stamps.GetSize(), 1);
    EXPECT_EQ(area->stamps[0].m_nAngle, 45);
    // This second undo takes back the change of angle. The two refused calls in between have
    // therefore left no steps of their own.
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(area->stamps[0].m_nAngle, 0);

    AreaItem* copy = AsArea(model.CopyItemList(area, false));
    // The new colour is set on a copy and then carried over to the real sub-area by
    // SetSubAreaColours, which makes the step that is undone below.
    AsArea(copy->child)->regionColour = 33;
    AsArea(copy->child)->regionSew.regionKind = 0;
    ASSERT_EQ(model.SetSubAreaColours(copy, area), 1);
    EXPECT_EQ(hole->regionColour, 33);
    EXPECT_EQ(hole->regionSew.regionKind, 0);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(hole->regionColour, kGreyThread);
    EXPECT_EQ(hole->regionSew.regionKind, TRACE_REGION_FILL);
    // The copy was never added to the drawing, so the test frees it.
    model.FreeItemList(copy);
}

// The rightmost point is at 95990 and the limit at 96000, which leaves 10 of the 100 asked for.
// Both lines must move by the same 10, or the junction at 95900 would tear.
TEST_F(EditsTest, ASelectionNearTheLimitMovesAsOne) {
    LineItem* first = Line({{95000, 0}, {95900, 0}});
    LineItem* second = Line({{95900, 0}, {95990, 50}});
    Link(first, 1, second, 0);
    Add({first, second}, STATE_SELECTED);
    EditRecord move(EDIT_MOVE);
    move.pivotX = 100;
    RECT r;
    ASSERT_EQ(model.ApplyEditToSelection(r, move, 3), 1);
    // The shortened distance is written back to the record, so the caller learns how far the
    // selection really went.
    EXPECT_EQ(move.pivotX, 10.0f) << "shortened by the line nearest the limit";
    EXPECT_EQ(World(first, 0).x, 95010.0f);
    EXPECT_EQ(second->frame.right, 96000.0f);
    EXPECT_EQ(NetworkFault(), "");
}

TEST_F(EditsTest, TransformsOfTheSelectionAreUndone) {
    Cross();
    AreaItem* area = Area({{20, 20}, {80, 20}, {80, 80}});
    AreaItem* hole = Area({{30, 30}, {40, 30}, {40, 40}});
    area->child = hole;
    hole->parent = area;
    area->seedPoint = CPoint(60, 30);
    Add({area});
    SelectTree(a);
    // SelectTree covers the lines only. The box takes in the area as well, so lines and area go
    // through each step together.
    model.CurrentStep().SelectAreasInBox(CRect(0, -100, 200, 100));
    ASSERT_EQ(model.CurrentStep().Entry(4).state, STATE_SELECTED);
    struct Step {
        int kind;
        float px, py, fx, fy;
    } steps[] = {{EDIT_MOVE, 30, -20, 1, 1},
                 {EDIT_SCALE_FACTORS, 100, 0, 1.5f, 0.5f},
                 {EDIT_ROTATE, 0, 0, 0.3f, 1},
                 {EDIT_MIRROR_HORIZONTAL, 0, 0, -1, 1},
                 {3, 0, 0, -2, 2}};
    // pictures[0] is the state before any step and pictures[i] the state after step i, so the five
    // steps give six pictures.
    std::vector<DesignPicture> pictures{Picture(model)};
    for (const Step& s : steps) {
        EditRecord record(s.kind);
        record.pivotX = s.px;
        record.pivotY = s.py;
        record.factorX = s.fx;
        record.factorY = s.fy;
        // p1 to p4 hold the box of the Cross lines before the first step, x from 0 to 200 and y
        // from -100 to 100. The same values go with each step.
        record.p1 = 0;
        record.p2 = -100;
        record.p3 = 200;
        record.p4 = 100;
        RECT r;
        ASSERT_EQ(model.ApplyEditToSelection(r, record, 3), 1) << s.kind;
        EXPECT_EQ(NetworkFault(), "") << s.kind;
        pictures.push_back(Picture(model));
    }
    // The sub-area was neither added nor selected itself; it has to follow its parent.
    EXPECT_NE(hole->frame.left, 30.0f) << "the sub-area travelled";
    // Goes back from the last picture: after undoing step i the state must be that of picture i -
    // 1.
    for (size_t i = pictures.size() - 1; i > 0; --i) {
        ASSERT_EQ(Undo(), 1);
        EXPECT_EQ(Picture(model), pictures[i - 1]) << i;
    }
    // An exact comparison of floats after five undone steps, so even a small rounding error left
    // by an undo would show.
    EXPECT_EQ(hole->frame.left, 30.0f) << "and came back";
    for (size_t i = 1; i < pictures.size(); ++i) {
        ASSERT_EQ(Redo(), 1);
        EXPECT_EQ(Picture(model), pictures[i]) << i;
    }
}

} // namespace
