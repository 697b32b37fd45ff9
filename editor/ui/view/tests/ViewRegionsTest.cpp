// Outline union and division through the view on a real document with the region library: which
// regions unite or are cut, where the new objects stand, their attributes, groups and holes, what
// becomes of the sources, the messages when nothing changes, and one undo back to the design.
#include "editor/ui/view/tests/EditStepFixture.h"
#include "editor/ui/view/tests/DesignSnapshot.h"

#include "editor/ui/view/RegionRecords.h"

#include "makerlibs/regionsplit/Regionsplit.h"

#include "platform/ui/messages/CmdUI.h"

#include <string>
#include <vector>

namespace {

// Runs the view's union and division commands on rectangular outlines and checks the result
// through the object list, the sewing order, groups, selection and undo. The fixture adds the
// threads that the colors refer to, builds closed boxes and reads both lists back in their own
// order. Several tests take a snapshot once the boxes stand, run one command on the selection and
// expect one undo to bring the same snapshot back. A box made later is sewn later unless the test
// rebuilds the sewing order, and division depends on that order. The last test needs no document
// and works on plain region records.
class ViewRegions : public EditStepFixture {
protected:
    static constexpr UINT kGreen = 12;

    void SetUp() override {
        EditStepFixture::SetUp();
        viewtest::AddThreads(*doc, {0, kBlue, kRed, kGreen, 103});
    }
    // The undo commands go first, then doughnut owners are separated from their holes, and the
    // base fixture takes down the document last. The links have to be undone here because a test
    // can end with a hole still tied to its owner.
    void TearDown() override {
        doc->m_UndoManager.Clear();
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;) {
            auto* path = dynamic_cast<CEmbPath*>(doc->m_ObjList.GetNext(pos));
            CObList holes;
            if (path)
                path->GetDoughnutHoles(holes);
            // The list is new for each object and stays empty when the cast fails, so path is not
            // null whenever ClearDoughnut is reached.
            if (!holes.IsEmpty())
                path->ClearDoughnut(holes);
        }
        EditStepFixture::TearDown();
    }
    // The four corners are given once, without repeating the first; FALSE makes the outline
    // closed, where the open line further down passes TRUE.
    CEmbLine* Box(int left, int top, int right, int bottom, UINT color = kBlue) {
        return Line({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, FALSE, color);
    }
    // Follows the order of the object list and includes doughnut holes, so a test that counts
    // pieces has to sort the holes out itself.
    std::vector<CEmbLine*> Lines() {
        std::vector<CEmbLine*> list;
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            if (auto* line = dynamic_cast<CEmbLine*>(doc->m_ObjList.GetNext(pos)))
                list.push_back(line);
        return list;
    }
    static CRect Frame(CEmbLine* line) {
        CPolylineBufI outline;
        line->GetOutline(outline);
        CRect rect;
        outline.GetBoundRect(&rect);
        return rect;
    }
    // The objects of the sewing order's region entries, in order.
    std::vector<CEmbObj*> RegionOrder() {
        std::vector<CEmbObj*> list;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
            // A line has entries for several parts in the sewing order. Keeping part 0 alone makes
            // it appear once, so the result compares directly with a list of objects.
            if (e.m_nPart == 0)
                list.push_back(e.m_pObject);
        }
        return list;
    }
    std::vector<CObject*> Objects() { return ObjectList(); }
};

TEST_F(ViewRegions, RegionsChainedThroughTheMiddleUniteIntoOneTakingTheLastSewnSource) {
    CEmbLine* before = Box(-500, -500, -400, -400, kGreen);
    // a ends at x = 100 and c starts at x = 160, so these two do not touch. They can become one
    // region only through b, which spans 80 to 180 and overlaps both by 20.
    CEmbLine* a = Box(0, 0, 100, 100, kBlue);
    CEmbLine* b = Box(80, 0, 180, 100, kRed);
    CEmbLine* c = Box(160, 0, 260, 100, kBlue);
    CEmbLine* after = Box(1000, 1000, 1100, 1100, kGreen);
    // b is sewn last of the three.
    doc->m_SewOrderList.RemoveAll();
    // The object list keeps a, b, c while the sewing order becomes a, c, b. The last source is
    // therefore the red b by sewing but the blue c by list, and the color check below can tell the
    // two rules apart.
    for (CEmbLine* line : {before, a, c, b, after})
        doc->m_SewOrderList.AddTail(line->GetSewOrderList());
    const std::string snapshot = viewtest::Snapshot(*doc);
    Select({a, b, c});
    view->OnUnionOutlines();

    const std::vector<CEmbLine*> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Five boxes less three sources plus one result leaves three lines, with the result between
    // the two green boxes that were not selected.
    CEmbLine* united = lines[1];
    EXPECT_EQ(Frame(united), CRect(0, 0, 260, 100));
    EXPECT_EQ(united->GetRegionColor(), kRed) << "the attributes of the source sewn last";
    EXPECT_EQ(RegionOrder(), (std::vector<CEmbObj*>{before, united, after})) << "at b's place";
    EXPECT_EQ(lines[0], before);
    EXPECT_EQ(lines[2], after);
    EXPECT_TRUE(view->IsSelected(united));
    EXPECT_TRUE(frame.messages.empty());
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(viewtest::Snapshot(*doc), snapshot);
    for (CEmbLine* source : {a, b, c})
        EXPECT_TRUE(view->IsSelected(source)) << "undo selects the restored objects";
}

TEST_F(ViewRegions, NothingToChangeShowsTheMessagesAndLeavesTheDesign) {
    struct Case {
        const char* name;
        bool divide;
        int boxes;
    };
    for (const Case& c : {Case{"no pair unites", false, 2}, Case{"no pair divides", true, 2},
                          Case{"one region to unite", false, 1}, Case{"one region to divide", true, 1}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh document and empty message records. The first pass takes down
        // what the framework set up, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        std::vector<CEmbObj*> selected;
        // Boxes are 100 wide and start 300 apart, for example 0 to 100 and 300 to 400, so
        // neighbors leave a gap of 200 and there is nothing to unite or cut.
        for (int i = 0; i < c.boxes; ++i)
            selected.push_back(Box(i * 300, 0, i * 300 + 100, 100));
        view->m_SelectList.RemoveAll();
        for (CEmbObj* object : selected)
            view->m_SelectList.AddTail(object);
        const std::string snapshot = viewtest::Snapshot(*doc);
        if (c.divide)
            view->OnDivideOutlines();
        else
            view->OnUnionOutlines();
        EXPECT_EQ(frame.messages, (std::vector<UINT>{648, 649}));
        ASSERT_FALSE(frame.calls.empty());
        // The recorded call holds both numbers, which shows that they went out together and not as
        // two separate messages.
        EXPECT_EQ(frame.calls.back(), "ShowMessages 648 649") << "one box";
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_EQ(viewtest::Snapshot(*doc), snapshot);
    }
}

TEST_F(ViewRegions, DivisionCutsEachRegionByTheRegionsSewnAfterIt) {
    struct Case {
        const char* name;
        CRect target;
        CRect cutter;
        size_t pieces;
        bool holes;
    };
    // The third target, 300 wide, is crossed from x = 100 to 200 by a bar that sticks out 50 above
    // and below, leaving 0 to 100 and 200 to 300. In the last case the cutter touches no edge, so
    // the target stays in one piece around a hole.
    const Case cases[] = {
        {"a cutter covering the object deletes it", CRect(100, 100, 200, 200), CRect(0, 0, 300, 300), 0, false},
        {"a corner cut off leaves one piece", CRect(0, 0, 200, 200), CRect(100, 100, 300, 300), 1, false},
        {"a bar across cuts two pieces", CRect(0, 0, 300, 100), CRect(100, -50, 200, 150), 2, false},
        {"a cutter inside makes a hole", CRect(0, 0, 300, 300), CRect(100, 100, 200, 200), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The target is made before the cutter and so is sewn first; the other way round, the
        // cutter would be the region that gets cut.
        CEmbLine* target = Box(c.target.left, c.target.top, c.target.right, c.target.bottom, kBlue);
        CEmbLine* cutter = Box(c.cutter.left, c.cutter.top, c.cutter.right, c.cutter.bottom, kRed);
        const std::string snapshot = viewtest::Snapshot(*doc);
        Select({target, cutter});
        view->OnDivideOutlines();

        EXPECT_FALSE(doc->m_ObjList.Find(target));
        EXPECT_TRUE(doc->m_ObjList.Find(cutter)) << "the top region is never changed";
        std::vector<CEmbLine*> outers, holes;
        for (CEmbLine* line : Lines()) {
            if (line == cutter)
                continue;
            (line->IsDoughnutHole() ? holes : outers).push_back(line);
        }
        ASSERT_EQ(outers.size(), c.pieces);
        EXPECT_EQ(holes.empty(), !c.holes);
        for (CEmbLine* hole : holes) {
            // The hole only bounds its owner's region: sewing a region of its own would fill the
            // opening again.
            EXPECT_FALSE(hole->GetRegionSew());
            EXPECT_TRUE(hole->GetDoughnutOwner()->GetRegionSew());
        }
        for (CEmbLine* piece : outers) {
            EXPECT_EQ(piece->GetRegionColor(), kBlue);
            // Two pieces form a group; one piece stands alone.
            EXPECT_EQ(piece->GetGroup() != nullptr, c.pieces > 1);
            EXPECT_TRUE(view->IsSelected(piece));
        }
        if (!outers.empty()) {
            // The pieces stand where the target stood: before the cutter in both lists.
            EXPECT_EQ(Objects().back(), cutter);
            EXPECT_EQ(RegionOrder().back(), cutter);
        }
        EXPECT_TRUE(frame.messages.empty());
        // Deleting the target, adding the pieces and grouping them form one step, also when no
        // piece is left.
        ASSERT_EQ(UndoCount(), 1);
        Undo();
        EXPECT_EQ(viewtest::Snapshot(*doc), snapshot);
        EXPECT_TRUE(view->IsSelected(target));
    }
}

TEST_F(ViewRegions, ARegionSewnHoleOfAnUnselectedOwnerStaysAHoleWithoutItsRegion) {
    CEmbLine* owner = Box(0, 0, 1000, 1000, kGreen);
    CEmbLine* hole = Box(100, 100, 400, 400, kBlue);
    CObList holes;
    holes.AddTail(hole);
    // The hole is tied to its owner before the division, and the owner is left out of the
    // selection, so the command meets a hole whose owner it may not replace.
    owner->SetDoughnut(holes);
    CEmbLine* cutter = Box(300, 300, 600, 600, kRed);
    Select({hole, cutter});
    view->OnDivideOutlines();

    EXPECT_TRUE(doc->m_ObjList.Find(hole));
    EXPECT_EQ(hole->GetDoughnutOwner(), owner);
    EXPECT_FALSE(hole->GetRegionSew());
    // Its piece is a new object of its own.
    EXPECT_EQ(Lines().size(), 4u);
    Undo();
    EXPECT_TRUE(hole->GetRegionSew());
}

TEST_F(ViewRegions, TheUnionAndDivisionNeedTwoClosedRegionsAndTheSelectTool) {
    CEmbLine* a = Box(0, 0, 100, 100);
    CEmbLine* b = Box(50, 0, 150, 100);
    CEmbLine* open = Line({{0, 0}, {100, 100}}, TRUE);
    struct Probe : CCmdUI {
        // Starts as FALSE, so a handler that never calls Enable counts as disabled.
        BOOL on = FALSE;
        void Enable(BOOL enable) override { on = enable; }
    };
    auto enabled = [&] {
        Probe probe;
        view->OnUpdateUniteOrDivide(&probe);
        return probe.on;
    };
    Select({a, b});
    EXPECT_TRUE(enabled());
    Select({a, open});
    EXPECT_FALSE(enabled());
    // Two closed regions are already enough, so it is the added stitch-data object alone that
    // disables the command.
    Select({a, b, Stitches(0, 0)});
    EXPECT_FALSE(enabled()) << "a stitch-data object";
    Select({a, b});
    // The selection does not change here. The handler has to look at the region sewing of the
    // selected objects each time it is asked.
    b->SetRegionSew(FALSE, TRUE);
    EXPECT_FALSE(enabled());
}

TEST(RegionRecords, MakeQXRegionDropsTheClosingPointAndTakesTheHoles) {
    EXPECT_TRUE(AreRegionsValid(tagQXRegions{}));
    tagQXRegion crossing{};
    // The edge from (0, 0) to (100, 100) and the edge from (100, 0) to (0, 100) cross at (50, 50).
    tagQXPoint bow[4] = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    crossing.nPointCount = 4;
    crossing.pPoints = bow;
    EXPECT_FALSE(IsRegionValid(crossing)) << "an outline crossing itself";
    tagQXPoint square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // This hole runs from x = 50 to 150 and so passes the square's right edge at x = 100.
    tagQXPoint inner[4] = {{50, 50}, {150, 50}, {150, 60}, {50, 60}};
    tagQXRing ring{4, inner};
    tagQXRegion region{4, square, 1, &ring};
    EXPECT_FALSE(IsRegionValid(region)) << "a hole crossing the outline";
    tagQXPoint apart[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    // The region points to ring, so changing the ring's points replaces the hole without building
    // the region again.
    ring.pPoints = apart;
    EXPECT_TRUE(IsRegionValid(region));
    tagQXRegion copy{};
    ASSERT_TRUE(CopyQXRegion(region, &copy));
    EXPECT_EQ(copy.nHoleCount, 1);
    // The copy must have its own hole points, since FreeQXRegion releases them while the source's
    // arrays are on the stack.
    EXPECT_NE(copy.pHoles[0].pPoints, apart);
    EXPECT_EQ(copy.pHoles[0].pPoints[2].x, 20.0f);
    FreeQXRegion(&copy);
}

} // namespace
