// Cutwork on the view: the distances of the lines from the satin width; the lines, their order and
// groups for three outlines; a cut offset that splits; a failing offset taking everything back;
// the cutwork lines turned for a single-needle hoop by a page change, and its undo; the wizard's
// unit conversion, Cancel and the update rule.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/ui/messages/CmdUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a multi-needle sheet under each test before it starts. The tests then drive the view's
// cutwork commands and judge them by the document's object, sewing-order and group lists, by the
// undo count, and by what the fixture's frame recorded.
class ViewCutwork : public EditStepFixture {
protected:
    static constexpr int kMultiNeedleSheet = 14;

    // SetSheet writes through doc, so the base fixture has to be set up first.
    void SetUp() override {
        EditStepFixture::SetUp();
        SetSheet(kMultiNeedleSheet);
    }
    // Only the sheet id varies. The other values match those the page-change test puts in its
    // settings, so there the hoop is the only difference. It sets the sheet directly, without an
    // undo step.
    void SetSheet(int sheet) { doc->m_WrkSheet.SetSheet(0, sheet, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19); }

    // A closed outline; FALSE as the last argument of Line closes it. With left 1000 it spans x
    // 1000 to 1600 and y 100 to 700, so squares started 1000 apart never touch.
    CEmbLine* Square(int left, int side = 600) {
        const int r = left + side;
        return Line({{left, 100}, {r, 100}, {r, 100 + side}, {left, 100 + side}}, FALSE);
    }

    // Each object's memory record, in object-list order, then the sewing order.
    std::string Snapshot() const {
        // Object addresses go into the text, so two snapshots match only if the very same objects
        // are back, not equal copies. Snapshots are therefore comparable only within one test.
        std::string all;
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(doc->m_ObjList.GetNext(pos));
            CMemFile file;
            {
                // The archive buffers its output. It is closed and gone before the file's length
                // is read below, otherwise the record could be cut short.
                CArchive ar(&file, CArchive::store);
                CDesignServices::Of(ar) = Services();
                object->Serialize(ar);
                ar.Close();
            }
            // The records are raw bytes and may hold any character; the length in front keeps the
            // border between two objects unambiguous.
            all += std::to_string(reinterpret_cast<uintptr_t>(object)) + ":" + std::to_string(file.GetLength()) + ";";
            // Writing left the file position at the end, where Read would return nothing.
            file.SeekToBegin();
            std::string bytes(size_t(file.GetLength()), '\0');
            file.Read(bytes.data(), UINT(bytes.size()));
            all += bytes;
        }
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
            all += std::to_string(reinterpret_cast<uintptr_t>(e.m_pObject)) + "#" + std::to_string(e.m_nPart) + "/" +
                   std::to_string(e.m_bThreadCut) + " ";
        }
        return all + "groups " + std::to_string(doc->m_GroupList.GetCount());
    }

    // The kinds of the sewn parts of the sewing order: C cut, R run, Z zigzag, S stem, N net fill.
    std::string Kinds() const {
        std::string kinds;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = doc->m_SewOrderList.GetNext(pos);
            auto* path = dynamic_cast<CEmbPath*>(element.m_pObject);
            // Gives no letter for objects that aren't paths, for unsewn parts and for part 2. A
            // path with several other sewn parts gives one letter for each.
            if (!path || !path->IsPartSewn(element.m_nPart) || element.m_nPart == 2)
                continue;
            // Tested before the line kind: a net fill sews no line, yet its path still has a line
            // kind, which would otherwise supply the letter.
            if (!path->GetLineSew() && path->GetRegionSew() && path->GetRegionKind() == REGION_NETFILL) {
                kinds += 'N';
                continue;
            }
            switch (path->GetLineKind()) {
            case LINE_CUT: kinds += 'C'; break;
            case LINE_RUN: kinds += 'R'; break;
            case LINE_ZIGZAG: kinds += 'Z'; break;
            case LINE_STEM: kinds += 'S'; break;
            // An unexpected kind shows up as a mismatch in the string instead of vanishing from
            // it.
            default: kinds += '?'; break;
            }
        }
        return kinds;
    }
};

// Both rows fit k = W / 2 - 4: W 20 gives 6 and W 40 gives 16. From k follow the run before
// cutting (k - 10), the run after it and the net fill (k - 15) and the zigzag (k - 7.5). The
// stem's width is W - 10, while its distance stays 3. The first row passes a width of 40 but
// expects the values of W 20, because satin is off.
TEST_F(ViewCutwork, TheDistancesFollowTheSatinWidth) {
    struct Case {
        int satin, width;
        float k, cut, preRun, postRun, zigzag, stem, stemWidth, netFill;
    };
    const Case cases[] = {
        {0, 40, 6, 6, -4, -9, -1.5f, 3, 10, -9}, // satin off: W 20
        {1, 40, 16, 16, 6, 1, 8.5f, 3, 30, 1},
    };
    for (const Case& c : cases) {
        const CHoopdeskView::CutworkDistances d = CHoopdeskView::GetCutworkDistances(c.satin, c.width);
        SCOPED_TRACE(c.satin);
        EXPECT_FLOAT_EQ(d.k, c.k);
        EXPECT_FLOAT_EQ(d.cut, c.cut);
        EXPECT_FLOAT_EQ(d.preRun, c.preRun);
        EXPECT_FLOAT_EQ(d.postRun, c.postRun);
        EXPECT_FLOAT_EQ(d.zigzag, c.zigzag);
        EXPECT_FLOAT_EQ(d.stem, c.stem);
        EXPECT_FLOAT_EQ(d.stemWidth, c.stemWidth);
        EXPECT_FLOAT_EQ(d.netFill, c.netFill);
        EXPECT_FLOAT_EQ(d.satin, 4.0f);
    }
}

// Enabled once the document's offset outlines land with its commands topic (here a stand-in that
// makes none).
TEST_F(ViewCutwork, ThreeOutlinesWithEverythingOnSewInThePartsOrderInGroupsOfSeven) {
    CEmbLine* a = Square(0);
    CEmbLine* b = Square(1000);
    CEmbLine* c = Square(2000);
    // Selected in another order than the objects were added, so that list order and selection
    // order can be told apart.
    Select({c, a, b});
    view->MakeCutwork(1, 1, 1, 1, 1, 0, 30, 0, 40, 45);
    // The first run, the cut and the second run each go round all three outlines (RRR CCC RRR);
    // after that each outline gets its remaining four lines together (ZSNZ). That is seven lines
    // for each outline, 21 in all, which the group sizes and the selection below must match.
    EXPECT_EQ(Kinds(), "RRRCCCRRRZSNZZSNZZSNZ");
    EXPECT_EQ(UndoCount(), 1);
    ASSERT_EQ(doc->m_GroupList.GetCount(), 3);
    for (POSITION pos = doc->m_GroupList.GetHeadPosition(); pos;) {
        CObList* members = nullptr;
        static_cast<CGroupObject*>(doc->m_GroupList.GetNext(pos))->GetMemberLists(&members, nullptr);
        EXPECT_EQ(members->GetCount(), 7);
    }
    EXPECT_EQ(view->m_SelectList.GetCount(), 21);
    for (CEmbObj* source : {static_cast<CEmbObj*>(a), static_cast<CEmbObj*>(b), static_cast<CEmbObj*>(c)})
        EXPECT_FALSE(doc->m_ObjList.Find(source));
    Undo();
    // Compares addresses: undo must put the original objects back, in their old list order and not
    // in the order of selection.
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{a, b, c}));
}

TEST_F(ViewCutwork, OnlyCutworkGivesOneCutLinePerOutlineInItsPlace) {
    CEmbLine* a = Square(0);
    CEmbLine* b = Square(1000);
    a->SetLineKind(LINE_CUT); // a source cut line is read as a run line first
    Select({a, b});
    view->MakeCutwork(0, 1, 0, 0, 0, 0, 30, 0, 40, 45);
    EXPECT_EQ(Kinds(), "CC");
    EXPECT_EQ(doc->m_GroupList.GetCount(), 0);
    Undo();
    // Reading the source as a run line must not outlast the undo.
    EXPECT_EQ(a->GetLineKind(), LINE_CUT);
}

TEST_F(ViewCutwork, ACutThatWouldSplitRunsOnTheOutlineAndShiftsTheOtherLines) {
    // Two pieces joined by a neck 1 mm wide: 0.6 mm in from each side nothing of the neck is left.
    CEmbLine* dumbbell = Line({{0, 0}, {400, 0}, {400, 195}, {600, 195}, {600, 0}, {1000, 0}, {1000, 400},
                               {600, 400}, {600, 205}, {400, 205}, {400, 400}, {0, 400}},
                              FALSE);
    Select({dumbbell});
    // The neck spans y 195 to 205. Moved in by 6, its edges would lie at 201 and 199 and cross, so
    // the cut would fall into two pieces.
    view->MakeCutwork(1, 1, 0, 0, 0, 0, 30, 0, 40, 45); // satin off: k = 6
    ASSERT_EQ(Kinds(), "RC");
    std::vector<CEmbPath*> lines;
    for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
        lines.push_back(static_cast<CEmbPath*>(static_cast<CEmbObj*>(doc->m_ObjList.GetNext(pos))));
    // Two objects in total also shows that the source outline has left the list.
    ASSERT_EQ(lines.size(), 2u);
    for (CEmbPath* line : lines) {
        CRect box = *line->GetShapeRect();
        // With the sides in order, bottom is the larger y, which the check against 400 relies on.
        box.NormalizeRect();
        // The cut on the outline, the run before cutting 1 mm outside it (-4 less k).
        const int out = line->GetLineKind() == LINE_CUT ? 0 : 10;
        EXPECT_NEAR(box.left, -out, 1) << line->GetLineKind();
        EXPECT_NEAR(box.right, 1000 + out, 1) << line->GetLineKind();
        EXPECT_NEAR(box.bottom, 400 + out, 1) << line->GetLineKind();
    }
}

TEST_F(ViewCutwork, AFailingOffsetTakesEverythingBackByteForByte) {
    // A good outline beside the failing one: its change from cut to run line must be taken back as
    // well.
    CEmbLine* a = Square(0);
    a->SetLineKind(LINE_CUT);
    // A closed line along one straight stretch bounds nothing: its offsets give no outline.
    CEmbLine* flat = Line({{3000, 100}, {3300, 100}, {3600, 100}}, FALSE);
    // Not selected; it is there so that the snapshot also covers an object the command has no
    // business with.
    Line({{5000, 0}, {5100, 0}}, TRUE);
    Select({a, flat});
    const std::string before = Snapshot();
    view->MakeCutwork(1, 1, 1, 1, 1, 0, 30, 0, 40, 45);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(view->m_SelectList.GetCount(), 2) << "the selection is left as it was";
}

TEST_F(ViewCutwork, APageChangeToASingleNeedleHoopTurnsCutworkLinesInOneStep) {
    CEmbLine* cut = Square(0);
    cut->SetLineKind(LINE_CUT);
    // Differs from the pitch of 20 expected after the conversion, so the snapshot shows whether
    // undo restores it.
    cut->SetSewAttribute<PathAttr::LineRunPitch>(35);
    CEmbLine* plain = Square(1000);
    const std::string before = Snapshot();

    EXPECT_FALSE(view->ConvertCutLinesForHoop(TRUE, nullptr)) << "a multi-needle hoop cuts";
    EXPECT_TRUE(frame.messages.empty());

    CHoopdeskView::DesignPageSettings page;
    page.sheetId = 0;
    page.customWidth = 200;
    page.customHeight = 200;
    page.overlap = 10.0f;
    page.bkColor = 7;
    page.pgColor = 19;
    view->ChangeDesignPage(page);
    ASSERT_FALSE(doc->IsMultiNeedleHoop());
    // The new page and the turned lines share one step, so the single Undo below has to reverse
    // both.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(frame.messages, std::vector<UINT>{9427});
    frame.messages.clear();
    EXPECT_EQ(cut->GetLineKind(), LINE_RUN);
    EXPECT_EQ(cut->GetLineColor(TRUE), 100u);
    EXPECT_EQ(int(cut->GetLineRunPitch()), 20);
    EXPECT_EQ(plain->GetLineKind(), LINE_ZIGZAG);

    Undo();
    EXPECT_TRUE(doc->IsMultiNeedleHoop());
    EXPECT_EQ(Snapshot(), before) << "kind, colour, run pitch and every other attribute come back";

    // Paste and import turn them directly, outside any step.
    SetSheet(0);
    EXPECT_TRUE(view->ConvertCutLinesForHoop(TRUE, nullptr));
    EXPECT_EQ(cut->GetLineKind(), LINE_RUN);
    EXPECT_EQ(cut->GetLineColor(TRUE), 100u);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewCutwork, TheWizardConvertsInchValuesAndCancelStoresNothing) {
    CEmbLine* a = Square(0);
    Select({a});
    // The wizard's answer is not yet OK here, so this run counts as Cancel: the wizard opens, but
    // no setting may be written.
    view->OnCutworkWizard();
    EXPECT_TRUE(frame.Called("RunCutworkWizard"));
    EXPECT_TRUE(frame.writes.empty());
    EXPECT_TRUE(frame.textWrites.empty());

    frame.cutworkWizardOk = TRUE;
    frame.cutworkAnswer.unit = 1;
    frame.cutworkAnswer.satinWidth = 0.1;
    frame.cutworkAnswer.satinDensity = 114.0;
    frame.cutworkAnswer.netInterval = 0.12;
    view->OnCutworkWizard();
    // The settings keep the figures as entered, in inches, as text with six decimals; the unit is
    // stored beside them.
    EXPECT_EQ(frame.textWrites["Hoopdesk/CWWizSatinWidth"], "0.100000");
    EXPECT_EQ(frame.textWrites["Hoopdesk/CWWizSatinDensity"], "114.000000");
    EXPECT_EQ(frame.textWrites["Hoopdesk/CWWizNetInterval"], "0.120000");
    EXPECT_EQ(frame.writes["Hoopdesk/CWWizSysUnit"], 1);
    EXPECT_EQ(frame.writes["Hoopdesk/CWWizSatin"], 1);
    EXPECT_TRUE(frame.Called("OnSelectionChanged"));
    // 0.1 inch is 25 design units, 114 lines per inch 45 per 10 mm.
    EXPECT_EQ(CHoopdeskView::GetCutworkDistances(1, 25).width, 25);
}

TEST_F(ViewCutwork, TheCommandWantsClosedRegionsOnAMultiNeedleHoop) {
    // Records the handler's verdict instead of changing a menu item. It starts as disabled, so a
    // handler that never calls Enable reads as FALSE; a new probe for each query keeps an earlier
    // answer from leaking in.
    struct Probe : CCmdUI {
        BOOL enabled = FALSE;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int) override {}
    };
    const auto enabled = [&] {
        Probe probe;
        view->OnUpdateCutworkWizard(&probe);
        return probe.enabled;
    };
    CEmbLine* a = Square(0);
    CEmbLine* open = Line({{0, 2000}, {300, 2000}}, TRUE);
    EXPECT_FALSE(enabled()) << "nothing selected";
    Select({a});
    EXPECT_TRUE(enabled());
    // One open outline is enough to disable the command, even beside a closed one.
    Select({a, open});
    EXPECT_FALSE(enabled()) << "an open outline";
    // Back to the selection that enabled the command above, so only the hoop can account for the
    // refusal.
    Select({a});
    SetSheet(0);
    EXPECT_FALSE(enabled()) << "a single-needle hoop";
}

} // namespace
