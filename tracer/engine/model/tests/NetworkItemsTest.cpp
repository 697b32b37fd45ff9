// Making, copying and freeing items, and the built-in sewing attributes.
#include "EngineFixture.h"

namespace {

// Items here are made directly and not entered into a step, so no step owns them and each test
// frees its own. The id table tells whether an item is live: its entry holds the kind while the
// item exists and 0 after it is freed.
class NetworkItemsTest : public EngineTest {};

TEST_F(NetworkItemsTest, NewItemsTakeTheirDefaults) {
    LineItem* line = model.NewLineItem();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, ITEM_LINE);
    EXPECT_EQ(model.GetIdTable().KindOf(line->id), ITEM_LINE);
    EXPECT_EQ(line->colour, kBlackThread);
    EXPECT_EQ(line->lineSew, (LineSewRecord{1, 0, 2, 20, 0, 0, 0, 0}));
    EXPECT_EQ(line->frame.right, 1.0f);
    // A new line has no point list at all, not an empty one, so code must give it points before
    // reading them.
    EXPECT_EQ(line->points, nullptr);
    AreaItem* area = model.NewAreaItem();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->kind, ITEM_AREA);
    EXPECT_EQ(area->seedPoint, CPoint(-1, -1));
    EXPECT_EQ(area->regionColour, kGreyThread) << "the thread nearest to (79, 85, 86)";
    EXPECT_EQ(area->lineColour, kBlackThread);
    EXPECT_EQ(area->regionSew.density, 45);
    EXPECT_EQ(area->stamps.GetSize(), 0);
    model.FreeItem(line);
    model.FreeItem(area);
}

TEST_F(NetworkItemsTest, ADatabaseWithoutChartsLeavesNewItemsWithoutColour) {
    RecordingProgram bare;
    bare.colours = CColData();
    CPageGeometry g;
    // A model of its own, since the missing charts belong to its program. Both arguments are
    // declared before it and so outlive it, and the line must be freed through m because its id
    // comes from that model's table.
    CObjhst m(bare, g);
    LineItem* line = m.NewLineItem();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, -1);
    m.FreeItem(line);
}

TEST_F(NetworkItemsTest, ResetSewAttrGivesTheBuiltInValuesPerLanguage) {
    SewAttrRecord r;
    // Fields are first set to values that differ from the defaults, and the lists are filled, so a
    // field that the reset forgets shows up in the comparison.
    r.regionKind = 9;
    r.density = 0;
    CPatData piece;
    r.tilePat.Add(piece);
    r.motif2Pat.Add(piece);
    r.radialCenterX = 5;
    r.stipplingMotifRunPitch = 1;
    ResetSewAttr(r, 0);
    EXPECT_EQ(r, SewAttrRecord()) << "a record as constructed";
    // The values are spelled out as well, because the comparison above would also pass if the
    // constructor and the reset shared the same wrong value.
    EXPECT_EQ(r.regionKind, TRACE_REGION_FILL);
    EXPECT_EQ(r.directionAngle, 45);
    EXPECT_EQ(r.density, 45);
    EXPECT_EQ(r.fillPitch, 40);
    EXPECT_EQ((std::array<int, 7>{r.fillFrequency, r.underlayOn, r.underlayType, r.underlayDensity,
                                  r.runningRouteType, r.fillTurningType, r.halfStitch}),
              (std::array<int, 7>{30, 0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(r.tilePat.GetSize(), 0);
    EXPECT_EQ(r.motif1Use, 1);
    EXPECT_EQ(r.motifRunPitch, 100);
    EXPECT_EQ(r.crossSize, 25);
    EXPECT_EQ(r.crossTimes, 2);
    EXPECT_EQ(CPoint(r.cCircleCenterX, r.cCircleCenterY), CPoint(12000, 12000));
    EXPECT_EQ(CPoint(r.radialCenterX, r.radialCenterY), CPoint(12000, 12000));
    EXPECT_EQ(r.stipplingMotifInterval, 50);
    EXPECT_EQ(r.stipplingMotifRunPitch, 100);
    EXPECT_EQ(r.gradationPat.GetParameterNum(), CGradPat::TypicalNodeCount);
    ResetSewAttr(r, kJapaneseLanguage);
    // Only the density is checked for the second language: 40 in place of 45.
    EXPECT_EQ(r.density, 40);
    // The model existed before this change, so the new area shows that the language is read when
    // an item is made.
    program.language = kJapaneseLanguage;
    AreaItem* area = model.NewAreaItem();
    EXPECT_EQ(area->regionSew.density, 40);
    model.FreeItem(area);
}

TEST_F(NetworkItemsTest, CopyLineItemTakesANewIdAndNoLinks) {
    LineItem* a = Line({{0, 0}, {100, 50}});
    LineItem* b = Line({{100, 50}, {200, 50}});
    Link(a, 1, b, 0);
    a->startSegment = 0;
    a->startFraction = 0.25f;
    a->colour = 7;
    // Copies this one line and not its network: the source is linked to b, but the copy must stand
    // alone.
    LineItem* copy = model.CopyLineItem(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->id, a->id);
    EXPECT_EQ(WorldPoints(copy), WorldPoints(a));
    // Equal places are not enough. With a shared list, editing one line would change the other,
    // and freeing both would free the points twice.
    EXPECT_NE(copy->points.get(), a->points.get()) << "points of its own";
    EXPECT_EQ(copy->frame.right, a->frame.right);
    EXPECT_EQ(copy->startFraction, 0.25f);
    EXPECT_EQ(copy->colour, 7);
    EXPECT_EQ(copy->endNext, nullptr);
    EXPECT_EQ(copy->next, nullptr);
    // The casts give the list a single element type, as two line pointers and an item pointer
    // would not deduce one.
    for (TraceItem* item : {static_cast<TraceItem*>(a), static_cast<TraceItem*>(b), static_cast<TraceItem*>(copy)})
        model.FreeItem(item);
}

TEST_F(NetworkItemsTest, ANetworkCopyOfALoopKeepsItsClosingLinkOnBothSides) {
    // Two lines closing a loop: a tree link at one junction, a closing link at the other.
    LineItem* a = Line({{0, 0}, {100, 0}, {100, 100}});
    LineItem* b = Line({{100, 100}, {0, 100}, {0, 0}});
    Link(a, 1, b, 0);
    // Both junctions look the same on the plane. Only the last argument tells the link that closes
    // the loop from the one that forms the tree.
    Link(b, 1, a, 0, true);
    // The copy is asked for from b, the second line, yet it must begin at the head of the tree,
    // which is a.
    TraceItem* copied = model.CopyItemList(b, true);
    LineItem* ca = AsLine(copied);
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(WorldPoints(ca), WorldPoints(a)) << "the copy starts at the head";
    LineItem* cb = ca->endNext;
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(cb, b);
    // The kind names the end of the neighbour that the link touches: the end of ca leads to the
    // start of cb, and the start of cb leads back to the end of ca.
    EXPECT_EQ(ca->endNextKind, LINK_START);
    EXPECT_EQ(cb->startPrev, ca);
    EXPECT_EQ(cb->startPrevKind, LINK_END);
    EXPECT_EQ(cb->endNext, ca);
    // Had the closing mark been lost on either side, a walk along tree links could go round the
    // loop without end.
    EXPECT_EQ(cb->endNextKind, LINK_START_CLOSING);
    EXPECT_EQ(ca->startPrev, cb);
    EXPECT_EQ(ca->startPrevKind, LINK_END_CLOSING);
    EXPECT_EQ(TreeOf(ca).size(), 2u);
    for (LineItem* l : {a, b, ca, cb})
        model.FreeItem(l);
}

TEST_F(NetworkItemsTest, ANetworkCopyReproducesABranchingTree) {
    // A star of four lines at one junction with a fifth line beyond one of them.
    LineItem* hub = Line({{0, 0}, {100, 100}});
    LineItem* s1 = Line({{100, 100}, {200, 100}});
    LineItem* s2 = Line({{100, 100}, {100, 200}});
    // Drawn towards the junction, unlike s1 and s2, so the chain at (100, 100) mixes ends: end of
    // hub, start of s1, start of s2, end of s3.
    LineItem* s3 = Line({{200, 200}, {100, 100}});
    LineItem* tip = Line({{200, 100}, {300, 100}});
    Link(hub, 1, s1, 0);
    Link(s1, 0, s2, 0);
    Link(s2, 0, s3, 1);
    Link(s1, 1, tip, 0);
    // Starts from the last line of the chain, so the copy has to find its way back to the head
    // before it can reach the tip beyond s1.
    LineItem* copy = AsLine(model.CopyItemList(s3, true));
    ASSERT_NE(copy, nullptr);
    // Both walks begin at a head and follow the same links, so equal positions mean matching
    // lines. The map below depends on this order.
    std::vector<LineItem*> source = TreeOf(hub), copied = TreeOf(copy);
    ASSERT_EQ(copied.size(), source.size());
    // The same structure: every link points to the copy of the source's neighbour.
    std::map<const LineItem*, const LineItem*> copyOf;
    for (size_t i = 0; i < source.size(); ++i)
        copyOf[source[i]] = copied[i];
    // Lets an absent link be compared like the others: where the source has no neighbour, the copy
    // must have none.
    copyOf[nullptr] = nullptr;
    for (size_t i = 0; i < source.size(); ++i) {
        const LineItem* s = source[i];
        const LineItem* c = copied[i];
        EXPECT_EQ(WorldPoints(c), WorldPoints(s));
        EXPECT_EQ(c->startPrev, copyOf[s->startPrev]);
        EXPECT_EQ(c->startNext, copyOf[s->startNext]);
        EXPECT_EQ(c->endPrev, copyOf[s->endPrev]);
        EXPECT_EQ(c->endNext, copyOf[s->endNext]);
        EXPECT_EQ(c->startPrevKind, s->startPrevKind);
        EXPECT_EQ(c->startNextKind, s->startNextKind);
        EXPECT_EQ(c->endPrevKind, s->endPrevKind);
        EXPECT_EQ(c->endNextKind, s->endNextKind);
    }
    for (LineItem* l : source)
        model.FreeItem(l);
    for (LineItem* l : copied)
        model.FreeItem(l);
}

TEST_F(NetworkItemsTest, CopyItemListCopiesChildListsAndRefusesForeignItems) {
    AreaItem* outer = Area({{0, 0}, {100, 0}, {100, 100}});
    AreaItem* hole1 = Area({{10, 10}, {20, 10}, {20, 20}});
    AreaItem* hole2 = Area({{30, 30}, {40, 30}, {40, 40}});
    AreaItem* inner = Area({{12, 12}, {14, 12}, {14, 14}});
    // Two levels: hole1 and hole2 lie side by side under outer, and inner lies under hole1.
    outer->child = hole1;
    hole1->parent = outer;
    hole1->next = hole2;
    hole2->prev = hole1;
    hole1->child = inner;
    inner->parent = hole1;
    CStampInfo stamp(nullptr, 50, 50, 20, 20, 30);
    outer->stamps.Add(stamp);
    CPatData piece;
    outer->regionSew.tilePat.Add(piece);
    AreaItem* copy = AsArea(model.CopyItemList(outer, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->stamps.GetSize(), 1);
    EXPECT_EQ(copy->stamps[0], outer->stamps[0]);
    EXPECT_EQ(copy->regionSew, outer->regionSew);
    ASSERT_NE(copy->child, nullptr);
    EXPECT_EQ(copy->child->parent, copy);
    ASSERT_NE(copy->child->next, nullptr);
    EXPECT_EQ(copy->child->next->parent, nullptr) << "only the first child names its parent";
    ASSERT_NE(copy->child->child, nullptr);
    EXPECT_NE(copy->child->child, inner);
    // Ids: the copy before its children, each child before the next one (the recursive order).
    EXPECT_LT(copy->id, copy->child->id);
    // No id has been freed yet, so ids rise in the order of making: outer, hole1, inner, hole2. A
    // copy that did the whole row of holes before going deeper would fail here.
    EXPECT_LT(copy->child->child->id, copy->child->next->id);

    ForeignItem foreign;
    // The foreign item comes last in the row, behind two holes and an inner area that can be
    // copied, so the refusal can come with part of the copy already made.
    hole2->next = &foreign;
    const int before = model.GetIdTable().GetLength();
    const int liveBefore = [&] {
        int n = 0;
        for (int id = 1; id <= model.GetIdTable().GetLength(); ++id)
            n += model.GetIdTable().KindOf(id) != 0;
        return n;
    }();
    EXPECT_EQ(model.CopyItemList(hole1, false), nullptr);
    int liveAfter = 0;
    for (int id = 1; id <= model.GetIdTable().GetLength(); ++id)
        liveAfter += model.GetIdTable().KindOf(id) != 0;
    EXPECT_EQ(liveAfter, liveBefore) << "the partial copy is freed again";
    // The table must also be back to its old length, so a refused copy leaves no growth behind.
    EXPECT_EQ(model.GetIdTable().GetLength(), before);
    // The foreign item lives on the stack and does not belong to the model, so it is taken out
    // before the list is freed.
    hole2->next = nullptr;
    model.FreeItemList(copy);
    model.FreeItemList(outer);
}

TEST_F(NetworkItemsTest, FreedIdsAreGivenOutAgain) {
    AreaItem* outer = Area({{0, 0}, {100, 0}, {100, 100}});
    AreaItem* hole = Area({{10, 10}, {20, 10}, {20, 20}});
    LineItem* line = Line({{0, 0}, {10, 10}});
    outer->child = hole;
    hole->parent = outer;
    outer->next = line;
    ForeignItem foreign;
    line->next = &foreign;
    // Noted down beforehand, because the items can no longer be read once the list is freed.
    const int ids[] = {outer->id, hole->id, line->id};
    // One call must follow both directions: down to the hole through child and on to the line
    // through next.
    model.FreeItemList(outer);
    for (int id : ids)
        EXPECT_EQ(model.GetIdTable().KindOf(id), 0) << id;
    EXPECT_EQ(foreign.kind, 7) << "a foreign item is left alone";
    LineItem* again = model.NewLineItem();
    // The lowest free id is given out first. If the three were 1, 2 and 3, the new line gets 1.
    EXPECT_EQ(again->id, std::min({ids[0], ids[1], ids[2]}));
    model.FreeItem(again);
}

TEST_F(NetworkItemsTest, FreeingADeepChainOfSubAreasDoesNotRecurse) {
    AreaItem* top = Area({{0, 0}, {10, 0}, {10, 10}});
    AreaItem* parent = top;
    // One call per level would need 30000 nested calls and could use up the stack, which would end
    // the program instead of failing a check. The chain is copied as well as freed, so both must
    // work without such nesting.
    for (int i = 0; i < 30000; ++i) {
        AreaItem* sub = model.NewAreaItem();
        parent->child = sub;
        sub->parent = parent;
        parent = sub;
    }
    AreaItem* copy = AsArea(model.CopyItemList(top, false));
    ASSERT_NE(copy, nullptr);
    model.FreeItemList(copy);
    model.FreeItemList(top);
    int live = 0;
    for (int id = 1; id <= model.GetIdTable().GetLength(); ++id)
        live += model.GetIdTable().KindOf(id) != 0;
    // Covers both chains, 30001 areas each, so a walk that stopped early in either would leave
    // live ids.
    EXPECT_EQ(live, 0);
}

} // namespace
