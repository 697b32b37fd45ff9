// The design page, the pattern-keeping scale of stitch data and the stamp commands, through the
// store.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/PageCmds.h"
#include "editor/model/commands/StampCmds.h"
#include "editor/model/commands/TransformCmds.h"

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

Writes PageWrites(int custom, int sheet, int wmm, int hmm, int win, int hin, const char* comment, int x, int y,
                  int partial, int overlap, int bk, int pg, int rotate) {
    return {{"Hoopdesk/IsCustomSheet", std::to_string(custom)},
            {"Hoopdesk/SheetID", std::to_string(sheet)},
            {"Hoopdesk/UHWMM", std::to_string(wmm)},
            {"Hoopdesk/UHHMM", std::to_string(hmm)},
            {"Hoopdesk/UHWIN", std::to_string(win)},
            {"Hoopdesk/UHHIN", std::to_string(hin)},
            {"Hoopdesk/UHCOM", comment},
            {"Hoopdesk/CustomSheetX", std::to_string(x)},
            {"Hoopdesk/CustomSheetY", std::to_string(y)},
            {"Hoopdesk/PartialHoopID", std::to_string(partial)},
            {"Hoopdesk/OverlapLength", std::to_string(overlap)},
            {"Hoopdesk/SheetBkClrID", std::to_string(bk)},
            {"Hoopdesk/SheetPgClrID", std::to_string(pg)},
            {"Hoopdesk/IsSheetRotate90", std::to_string(rotate)}};
}

CStampInfo StampAt(int x, int y, int size = 40, int angle = 0) { return CStampInfo(nullptr, x, y, size, size, angle); }

} // namespace

// The profile holds the settings in force after every run: the new ones, the former ones after
// undo (the user hoop's comment with them, the overlap in tenths truncated unless it is a
// stored value read back), the new ones again
// after redo.
TEST(PageCmdsTest, APageChangeAndItsUndoWriteTheSettingsInForce) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    UserHoopInfo former;
    former.nWidthMM = 150;
    former.nHeightMM = 120;
    former.nWidthInch = 59;
    former.nHeightInch = 47;
    former.strComment = "the old hoop";
    design.doc.m_Page = Document::Page{0, 254, former, 1, 300, 400, 3, 1.25f, 4, 5};
    UserHoopInfo fresh;
    fresh.strComment = "new";
    rect->GetLineStitches(0);
    Design::Edit edit(design);
    // 1.9 is held a little below 1.9: a truncation alone would store 18.
    edit.Run(new CChangeDesignPageCmd(1, 7, fresh, 0, 500, 600, 2, 1.9f, 8, 9));
    edit.Push();
    EXPECT_EQ(design.doc.m_ProfileWrites, PageWrites(1, 7, 100, 100, 39, 39, "new", 500, 600, 2, 19, 8, 9, 0));
    EXPECT_EQ(design.doc.m_Page.sheetId, 7);
    EXPECT_FALSE(rect->IsLineStitchesValid()) << "every object's stitches are made again on the new page";
    EXPECT_EQ(design.host.m_nWholePageShows, 1);

    design.doc.m_ProfileWrites.clear();
    design.Undo();
    EXPECT_EQ(design.doc.m_ProfileWrites,
              PageWrites(0, 254, 150, 120, 59, 47, "the old hoop", 300, 400, 3, 12, 4, 5, 1));
    EXPECT_TRUE(design.doc.m_Page.userHoop == former);
    EXPECT_EQ(design.doc.m_Page.overlap, 1.25f);
    EXPECT_EQ(design.host.m_nWholePageShows, 2);

    design.doc.m_ProfileWrites.clear();
    design.Redo();
    EXPECT_EQ(design.doc.m_ProfileWrites, PageWrites(1, 7, 100, 100, 39, 39, "new", 500, 600, 2, 19, 8, 9, 0));
}

// Undo gives the object back its stitches, colours and placement and the design its whole
// sewing order with every trim flag, whatever the rescale made of them (here its stand-in: other
// stitches with three colour parts, another placement, another order). The saved order holds the
// objects themselves, so it comes back whole and right even when the object list stands in
// another order by then.
TEST(PageCmdsTest, APatternKeepingScaleRestoresTheObjectAndTheWholeSewingOrder) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    CEmbOne* stitches = design.Add(design.NewStitches(200, 0));
    design.Add(design.NewCircle(400, 0));
    CSewOrderList& order = design.doc.GetSewOrderList();
    order.GetAt(order.FindIndex(3)).m_bThreadCut = 0;
    order.GetAt(order.FindIndex(6)).m_bThreadCut = 2;
    const std::string savedOrder = design.Order();
    const Bytes record = MemoryRecord(stitches, design.Services());
    {
        Design::Edit edit(design);
        edit.Run(new CKeepPatternScaleCmd(stitches, 200, 0, 2.0f, 2.0f));
        edit.Push();
    }
    CSew rebuilt = TwoColourStitches(400, 0);
    rebuilt.InsertAt(rebuilt.GetSize(), StitchRun(11, {CPoint(410, 60), CPoint(440, 90)}));
    stitches->SetSew(rebuilt, nullptr);
    CAffineTrans doubled;
    doubled.Scale(2.0f, 2.0f);
    stitches->SetTransform(doubled);
    order.RemoveAll();
    order.AddTail(CSewOrderElement(stitches, 2));
    // Something outside the store puts the rectangle last meanwhile.
    design.doc.m_ObjList.RemoveHead();
    design.doc.m_ObjList.AddTail(rect);

    design.Undo();
    EXPECT_EQ(MemoryRecord(stitches, design.Services()), record);
    design.doc.m_ObjList.RemoveTail();
    design.doc.m_ObjList.AddHead(rect);
    EXPECT_EQ(design.Order(), savedOrder);
    EXPECT_EQ(savedOrder, "0#0 0#2 0#1 1#0/ 1#1 2#0 2#2~ 2#1");
}

// Entries of objects outside the object list are not saved, and so not restored; all others
// come back in their order.
TEST(PageCmdsTest, APatternKeepingScaleLeavesOutEntriesOfObjectsOutsideTheDesign) {
    Design design;
    design.Add(design.NewRect(0, 0));
    CEmbOne* stitches = design.Add(design.NewStitches(200, 0));
    std::unique_ptr<CEmbRect> stranger(design.NewRect(600, 0));
    CSewOrderList& order = design.doc.GetSewOrderList();
    order.InsertAfter(order.GetHeadPosition(), CSewOrderElement(stranger.get(), 0));
    ASSERT_EQ(design.Order(), "0#0 ?#0 0#2 0#1 1#0 1#1");
    Design::Edit edit(design);
    edit.Run(new CKeepPatternScaleCmd(stitches, 200, 0, 2.0f, 2.0f));
    edit.Push();
    design.Undo();
    EXPECT_EQ(design.Order(), "0#0 0#2 0#1 1#0 1#1");
}

TEST(StampCmdsTest, TwoPlacedStampsAreTakenBackOneByOne) {
    Design design;
    CEmbRect* region = design.Add(design.NewRect(0, 0, 400));
    for (int x : {100, 200}) {
        Design::Edit edit(design);
        edit.Run(new CSetStampCmd(region, StampAt(x, 100)));
        edit.Push();
    }
    ASSERT_EQ(region->GetStampCount(), 2);
    design.Undo();
    ASSERT_EQ(region->GetStampCount(), 1);
    EXPECT_EQ(region->GetStamp(0).m_nCenterX, 100);
    EXPECT_EQ(design.host.m_nCurrentStamp, -1) << "undoing a placement makes no stamp current";
    design.Undo();
    EXPECT_EQ(region->GetStampCount(), 0);
    design.Redo();
    EXPECT_EQ(region->GetStampCount(), 1);
    EXPECT_EQ(design.host.m_nCurrentStamp, 0) << "the appended stamp at count - 1";
    EXPECT_EQ(design.host.m_CurrentStamp.m_nCenterX, 100);
}

TEST(StampCmdsTest, ADeletedStampComesBackAtItsIndex) {
    Design design;
    CEmbRect* region = design.Add(design.NewRect(0, 0, 400));
    for (int x : {100, 200, 300})
        region->InsertStamp(StampAt(x, 100), -1);
    Design::Edit edit(design);
    edit.Run(new CDeleteStampCmd(region, region->GetStamp(1), 1));
    edit.Push();
    EXPECT_EQ(region->GetStamp(1).m_nCenterX, 300);
    design.Undo();
    EXPECT_EQ(region->GetStamp(1).m_nCenterX, 200);
    EXPECT_EQ(region->GetStamp(2).m_nCenterX, 300);
    design.Redo();
    EXPECT_EQ(design.host.m_nCurrentStamp, -1) << "redoing a deletion makes no stamp current";
}

TEST(StampCmdsTest, ThreeMergedMovesOfAStampUndoAsOne) {
    Design design;
    CEmbRect* region = design.Add(design.NewRect(0, 0, 400));
    region->InsertStamp(StampAt(100, 100), -1);
    {
        Design::Edit edit(design);
        edit.Run(new CChangeStampParamsCmd(region, 0, 5, 0, 0, 0, 0));
        edit.Push(TRUE);
    }
    for (int i = 0; i < 2; ++i) {
        Design::Edit edit(design);
        edit.Run(new CChangeStampParamsCmd(region, 0, 5, 0, 0, 0, 0));
        ASSERT_TRUE(edit.Continue(5, 0));
    }
    EXPECT_EQ(region->GetStamp(0).m_nCenterX, 115);
    design.Undo();
    EXPECT_EQ(region->GetStamp(0).m_nCenterX, 100);
    EXPECT_EQ(design.host.m_nCurrentStamp, 0);
}

// The dialog's change is one step, the pattern command first: undo takes back the size, then
// the pattern, and ends with that stamp current; the angle is not reduced.
TEST(StampCmdsTest, APatternAndSizeChangeUndoesSizeFirstThenPattern) {
    Design design;
    CEmbRect* region = design.Add(design.NewRect(0, 0, 400));
    region->InsertStamp(StampAt(100, 100), -1);
    region->InsertStamp(StampAt(200, 100, 40, 350), -1);
    CTilePat oldPattern = region->GetStamp(1).m_TilePat;
    CTilePat newPattern;
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(512, 512));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    newPattern.Add(piece);
    Design::Edit edit(design);
    edit.Run(new CChangeStampTilePatCmd(region, 1, oldPattern, newPattern));
    edit.Run(new CChangeStampParamsCmd(region, 1, 0, 0, 10, 20, 30));
    edit.Push();
    CStampInfo changed = region->GetStamp(1);
    EXPECT_TRUE(changed.m_TilePat == newPattern);
    EXPECT_EQ(changed.m_nWidth, 50);
    EXPECT_EQ(changed.m_nHeight, 60);
    EXPECT_EQ(changed.m_nAngle, 380);
    design.Undo();
    const CStampInfo back = region->GetStamp(1);
    EXPECT_TRUE(back.m_TilePat == oldPattern);
    EXPECT_EQ(back.m_nWidth, 40);
    EXPECT_EQ(back.m_nAngle, 350);
    EXPECT_EQ(design.host.m_nCurrentStamp, 1);
    EXPECT_TRUE(design.host.m_CurrentStamp == back);
    EXPECT_EQ(design.Selected(), std::vector<CEmbObj*>{region});
}

TEST(StampCmdsTest, TheStampQueryAfterARedoAnswersTheAppendedStamp) {
    Design design;
    CEmbRect* region = design.Add(design.NewRect(0, 0, 400));
    region->InsertStamp(StampAt(50, 50), -1);
    auto* place = new CSetStampCmd(region, StampAt(150, 250));
    Design::Edit edit(design);
    edit.Run(place);
    edit.Push();
    design.Undo();
    design.Redo();
    CStampInfo stamp;
    int index = -1;
    place->GetStampInfo(stamp, &index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(stamp.m_nCenterY, 250);
    place->GetStampInfo(stamp, nullptr);
}
