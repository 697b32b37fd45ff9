// Sewing attributes and colours given by clicks, the pick tool, centre markers and the hole
// dialog.
#include "TopFixture.h"

namespace {

// Drives the attribute tools through the model as clicks would, with the program's current kind
// and colours supplied by the fixture. A click on an enclosed region builds a sewn area, a click
// on an existing one changes it, and a click on a centre marker starts a drag instead. The
// remaining tests cover line colours, the pick tool, the point limit and the hole dialog. The ring
// made by SewnRing, an outer square around an open hole, is the common starting point.
class AttributesTest : public TopTest {
protected:
    // Clicks apply whatever the program holds at that moment, so a test that wants another kind
    // changes program.sewAttr before it clicks.
    void SetUp() override {
        page.SetSheetSettings(100, 100, nullptr, nullptr, 1.0f);
        program.stage = STAGE_SEW_ATTR;
        program.sewAttr.regionKind = 1;
        program.regionColour = 33;
    }
    // The first point is given again as the fifth, since Close only links the ends and the outline
    // must already meet.
    LineItem* Square(float l, float t, float r, float b) {
        LineItem* line = Line({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
        Close(line);
        Add({line});
        return line;
    }
    // Deleted entries are skipped, so the list shows what is visible after an Undo and not what
    // the step still stores.
    std::vector<AreaItem*> Areas() {
        std::vector<AreaItem*> out;
        CObjlst& step = model.CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i)
            if (!step.Entry(i).IsDeleted())
                if (AreaItem* a = AsArea(step.Entry(i).item))
                    out.push_back(a);
        return out;
    }
    // The base-drag answer is dropped here; a test that needs it calls ApplyAttributesAt itself.
    // The other outputs go to the fixture's members, where the test can read them afterwards.
    int Click(int x, int y) {
        bool baseDrag = false;
        return model.ApplyAttributesAt(view, &redraw, changed, current, baseDrag, x, y);
    }
    // A ring: outer square and a hole, with the ring area sewn.
    AreaItem* SewnRing() {
        Square(11200, 11200, 12400, 12400);
        Square(11600, 11600, 12000, 12000);
        EXPECT_EQ(model.RebuildRegions(false), 1);
        EXPECT_EQ(Click(11400, 11400), 1);
        EXPECT_EQ(Areas().size(), 1u);
        return Areas().empty() ? nullptr : Areas()[0];
    }

    RECT redraw{};
    bool changed = false, current = false;
};

TEST_F(AttributesTest, AClickIntoAnEnclosedRegionBuildsASewnArea) {
    AreaItem* ring = SewnRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->regionSew.regionKind, 1);
    EXPECT_EQ(ring->regionColour, 33);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(current);
    EXPECT_EQ(model.GetCurObject(), ring);
    EXPECT_EQ(redraw.right, 24000);
    RECT r{};
    EXPECT_EQ(model.Undo(&r, view), 0);
    EXPECT_TRUE(Areas().empty()) << "the new area goes with Undo";
    // The current object was the area just undone, so it must be dropped along with it.
    EXPECT_EQ(model.GetCurObject(), nullptr);
}

TEST_F(AttributesTest, ASewnAreaClickedAgainKeepsItsBasePoints) {
    AreaItem* ring = SewnRing();
    ASSERT_NE(ring, nullptr);
    const int bx = ring->regionSew.cCircleCenterX, by = ring->regionSew.cCircleCenterY;
    program.sewAttr.regionKind = 2;
    // The centre (500, 600) is offered together with kind 2. The area takes the kind but keeps its
    // own centre, because it was already sewn.
    program.sewAttr.cCircleCenterX = 500;
    program.sewAttr.cCircleCenterY = 600;
    ASSERT_EQ(Click(11400, 11400), 1);
    EXPECT_EQ(ring->regionSew.regionKind, 2);
    EXPECT_EQ(ring->regionSew.cCircleCenterX, bx);
    EXPECT_EQ(ring->regionSew.cCircleCenterY, by);
}

TEST_F(AttributesTest, DraggingARadialMarkerMovesOnlyThatCentre) {
    // Set before SewnRing, so that the ring's first click already gives it the kind with two
    // centres.
    program.sewAttr.regionKind = 7;
    AreaItem* ring = SewnRing();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(model.GetCurObject(), ring);
    const int c1x = ring->regionSew.cCircleCenterX;
    const int x = ring->regionSew.radialCenterX, y = ring->regionSew.radialCenterY;
    // The marker is not symmetrical about its centre: 7 to the right and 8 up still hit, while 8
    // to the right misses.
    EXPECT_EQ(model.HitBasePointMarker(view, x + 7, y - 8), 1);
    EXPECT_EQ(model.HitBasePointMarker(view, x + 8, y), 0);
    bool baseDrag = false;
    // A press on the marker answers 0, because no attribute is applied, and reports the drag
    // through baseDrag. It also selects which centre moves, so it has to come before
    // MoveBasePoint.
    EXPECT_EQ(model.ApplyAttributesAt(view, &redraw, changed, current, baseDrag, x, y), 0);
    EXPECT_TRUE(baseDrag);
    ASSERT_EQ(model.MoveBasePoint(&redraw, view, 11300, 11300), 1);
    EXPECT_EQ(ring->regionSew.radialCenterX, 11300);
    EXPECT_EQ(ring->regionSew.radialCenterY, 11300);
    EXPECT_EQ(ring->regionSew.cCircleCenterX, c1x) << "the other centre stays";
}

TEST_F(AttributesTest, AClickInAnOpenHoleBuildsANewArea) {
    AreaItem* ring = SewnRing();
    ASSERT_NE(ring, nullptr);
    // The hole's kind is still 0, so (11800, 11800) does not belong to the ring and the click
    // finds a free region there.
    ASSERT_EQ(Click(11800, 11800), 1);
    ASSERT_EQ(Areas().size(), 2u);
    EXPECT_NE(Areas()[1], ring);
    EXPECT_EQ(AsArea(ring->child)->regionSew.regionKind, 0) << "the ring's hole stays open";
}

TEST_F(AttributesTest, LineToolsRecolourTheTreeOrOneLine) {
    LineItem* a = Line({{100, 100}, {200, 100}});
    LineItem* b = Line({{200, 100}, {200, 200}});
    // The end of a is linked to the start of b at their shared point (200, 100). The tree tool
    // follows this link, which is how a click on a also recolours b.
    SetLinkPair(a, 1, b, 0, false);
    Add({a, b});
    program.lineColour = 44;
    ASSERT_EQ(model.ApplyLineAttrsToTreeAt(view, &redraw, changed, current, 150, 100), 1);
    EXPECT_EQ(a->colour, 44);
    EXPECT_EQ(b->colour, 44);
    EXPECT_EQ(model.GetCurLine(), nullptr);
    program.lineColour = 55;
    ASSERT_EQ(model.ApplyLineAttrsAt(view, &redraw, changed, current, 200, 150), 1);
    EXPECT_EQ(b->colour, 55);
    EXPECT_EQ(a->colour, 44) << "mode 2: the clicked line only";
    EXPECT_EQ(model.GetCurLine(), b);
    EXPECT_TRUE(current);
    // A miss applies nothing and gives 0, yet it still clears the current object, which is why the
    // caller must look at changed as well as at the result.
    EXPECT_EQ(model.ApplyLineAttrsAt(view, &redraw, changed, current, 5, 5), 0);
    EXPECT_TRUE(changed) << "the current line was dropped";
    EXPECT_EQ(model.GetCurObject(), nullptr);
}

TEST_F(AttributesTest, PickingAnUnsewnLineLeavesNoCurrentObject) {
    LineItem* line = Line({{100, 100}, {200, 100}});
    line->lineSew.kind = 0;
    line->colour = 12;
    Add({line});
    LineSewRecord ls;
    SewAttrRecord sa;
    // The colours start at -5, so finding 12 in lc proves that it was written. The click at y 101
    // is one unit off the line and must still pick it.
    int lc = -5, rc = -5;
    ASSERT_EQ(model.PickAttributesAt(view, true, &redraw, changed, current, &ls, &sa, &lc, &rc, 150, 101), 1);
    EXPECT_EQ(lc, 12) << "its attributes are read";
    EXPECT_EQ(ls.kind, 0);
    EXPECT_FALSE(current);
    EXPECT_EQ(model.GetCurObject(), nullptr);
    EXPECT_EQ(COthc::ReadAttributes(nullptr, &sa, line, &lc, &rc), 2);
}

TEST_F(AttributesTest, AttributesNeedingTheTestRefuseAThousandPoints) {
    // The outline has 999 zigzag points, one corner and the repeated start, 1001 in all. The click
    // at (11300, 11600) lies inside it, between the zigzag along the top and the corner at y
    // 12000.
    std::vector<CFPoint> zigzag;
    for (int i = 0; i < 999; ++i)
        zigzag.push_back(CFPoint(float(11200 + i), float(i % 2 ? 11210 : 11200)));
    zigzag.push_back(CFPoint(11200, 12000));
    zigzag.push_back(zigzag.front());
    AreaItem* area = model.NewAreaItem();
    area->points = std::make_unique<ItemPoints>(zigzag);
    CGeocore::NormaliseAreaFrame(area);
    area->regionSew.regionKind = 1;
    area->regionColour = 3;
    Add({area});
    program.sewAttr.directionType = 1;
    program.sewAttr.regionKind = 4;
    EXPECT_EQ(Click(11300, 11600), 0);
    ASSERT_EQ(program.shownMessages.size(), 1u);
    EXPECT_EQ(program.shownMessages[0], 2256u);
    EXPECT_EQ(area->regionSew.regionKind, 1) << "nothing changes";
    // The test is needed only when a click would newly set the direction byte. With it set on the
    // area already, the same click on the same outline goes through.
    area->regionSew.directionType = 1; // it already has the byte: no test
    EXPECT_EQ(Click(11300, 11600), 1);
    EXPECT_EQ(area->regionSew.regionKind, 4);
}

TEST_F(AttributesTest, TheHoleDialogWorksOnACopyFreedInEveryOutcome) {
    AreaItem* ring = SewnRing();
    ASSERT_NE(ring, nullptr);
    const int ids = IdsInUse();
    program.holeClicks = {CPoint(11800, 11800)};
    // Cancel comes first, while the identifier count taken above is still the right baseline; an
    // OK adds a step with its own snapshots and raises it.
    for (bool ok : {false, true}) {
        program.holeOk = ok;
        const int result = model.HoleDialogAt(view, &redraw, 11400, 11400);
        EXPECT_EQ(result, ok ? 1 : 0);
        if (!ok)
            EXPECT_EQ(IdsInUse(), ids) << "the copy is freed";
        EXPECT_EQ(AsArea(ring->child)->regionSew.regionKind, ok ? 1 : 0);
    }
    EXPECT_EQ(program.holeDialogs, 2);
    // The OK's step keeps snapshots of its own; the copy still went: a cancelled dialog now
    // leaves the count where it was.
    const int afterOk = IdsInUse();
    program.holeOk = false;
    model.HoleDialogAt(view, &redraw, 11400, 11400);
    EXPECT_EQ(IdsInUse(), afterOk);
    EXPECT_TRUE(COthc::AreaHoldsPoint(ring, 11800, 11800)) << "the sewn hole belongs to the ring";
    RECT r{};
    // The cancelled dialog in between recorded no step, so a single Undo reaches the OK.
    model.Undo(&r, view);
    EXPECT_EQ(AsArea(ring->child)->regionSew.regionKind, 0) << "one step undoes the holes";
    EXPECT_EQ(model.HoleDialogAt(view, &redraw, 5, 5), 0);
}

TEST_F(AttributesTest, HoleOutlinesAreDottedGrey) {
    AreaItem* ring = SewnRing();
    ASSERT_NE(ring, nullptr);
    MemCanvas canvas(1300, 1300);
    model.DrawHoleOutlines(ring, &canvas.dc, 100); // a tenth: the hole from 1160 to 1200
    int grey = 0;
    // The hole's top edge may land on row 1160 or 1161 after scaling, so either counts. Only a few
    // of the 41 columns need to be grey because the outline is dotted.
    for (int x = 1160; x <= 1200; ++x)
        grey += canvas.Pixel(x, 1160) == RGB(64, 64, 64) || canvas.Pixel(x, 1161) == RGB(64, 64, 64);
    EXPECT_GT(grey, 5);
}

} // namespace
