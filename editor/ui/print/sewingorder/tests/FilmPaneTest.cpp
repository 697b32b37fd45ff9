// The sewing-order pane over a design of outline parts in a frame of its own: the strip's frames,
// numbers and markers, the frames' drag threshold, the toolbar states the selection gives, the
// saved modes and the commit that needs a preview.
#include "editor/ui/print/sewingorder/FilmDialog.h"
#include "editor/ui/print/sewingorder/FilmSubWnd.h"
#include "editor/ui/print/sewingorder/FilmWindow.h"

#include "charts/ColData.h"
#include "editor/model/commands/Age.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An outline whose region is a finished stitch list of its colour; no line, or nothing at all.
class CTestPart : public CEmbPath {
public:
    // A sewn part holds one segment of eleven points, from (0, y) to (300, y + 50), in the part's
    // colour. An unsewn part leaves m_Sew empty, so GetRegionStitches hands out an empty list, not
    // null.
    CTestPart(const CDesignServices& services, int y, UINT color, bool sewn)
        : CEmbPath(services, CRect(0, y, 300, y + 100), FALSE), m_nColor(color), m_bSewn(sewn) {
        if (sewn) {
            CPoints points;
            for (int k = 0; k <= 10; ++k)
                points.Add(30 * k, y + 5 * k);
            m_Sew.Add(CSewSeg(SewSegStitch, color, points, 1));
        }
    }
    // The part keeps ownership of both lists, so the pointer is good only as long as the part
    // lives.
    CSew* GetRegionStitches(int) override { return &m_Sew; }
    CSew* GetLineStitches(int) override { return &m_NoLine; }
    // Part 0 is the only one that can count as sewn. The second order element that Design adds for
    // colour 0 therefore never sews.
    BOOL IsPartSewn(int part) override { return m_bSewn && part == 0; }
    UINT GetPartColor(int) override { return m_nColor; }

private:
    CSew m_Sew;
    CSew m_NoLine;
    UINT m_nColor;
    bool m_bSewn;
};

// Stands in for the view, main frame and profile with fixed answers. It records just two things
// for the tests: the profile values and the number of steps pushed.
class CTestFilmHost : public IFilmHost {
public:
    CHoopdeskDoc* document = nullptr;
    std::map<std::string, int> profile;
    int pushed = 0;
    CHoopdeskDoc* Document() override { return document; }
    BOOL IsBusy() override { return FALSE; }
    BOOL HasMainWindow() override { return TRUE; }
    int GetDisplayMode() override { return 1; }
    BOOL IsDrawingInProgress() override { return FALSE; }
    BOOL ExcludesStrip() override { return FALSE; }
    void ClearViewSelection() override {}
    void AddToViewSelection(const std::vector<CEmbObj*>&) override {}
    void FinishViewSelection() override {}
    void StartPartHighlight(const std::vector<const CObject*>&) override {}
    void InvalidateHighlightedParts(const std::vector<const CObject*>&) override {}
    BOOL IsHighlightTimerRunning() override { return FALSE; }
    BOOL StartHighlightTimer(int) override { return FALSE; }
    void StopHighlightTimer() override {}
    int GetHighlightInterval() override { return 1000; }
    void InvalidateView(BOOL) override {}
    void InvalidateDesignRects(const std::vector<CRect>&) override {}
    void SetOrderOverride(CSewOrderList*) override {}
    void OptimizeEntryExitPoints(CAge&) override {}
    // Takes ownership of the step. The list holds plain pointers, so its commands are deleted one
    // by one before the unique_ptr frees the list itself. Every call counts, even one with an
    // empty or null step.
    void PushStep(std::unique_ptr<CAge> step, BOOL, BOOL) override {
        ++pushed;
        while (step && !step->IsEmpty())
            delete step->RemoveHead();
    }
    void FocusView() override {}
    void OnSelectionChanged() override {}
    void SetStatusText(const CString&) override {}
    void ShowColorPane() override {}
    const CColData* GetColData() override { return &colData; }
    // Looks up with find, because operator[] would insert a 0 for a missing key and hide the
    // caller's default.
    int GetProfileInt(LPCTSTR key, int defaultValue) override {
        const auto found = profile.find(key);
        return found == profile.end() ? defaultValue : found->second;
    }
    void WriteProfileInt(LPCTSTR key, int value) override { profile[key] = value; }
    void WriteProfileString(LPCTSTR, const CString&) override {}
    // The host's own colour table, separate from the fixture's colData. The swatch test compares
    // the two, so both must give the same RGB for a colour index.
    CColData colData;
};

// Returns a reference so that SetUpTestSuite can store the handle here for the whole suite.
HINSTANCE& DeskResources() {
    static HINSTANCE library = nullptr;
    return library;
}

class FilmPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DeskResources() = LoadLibrary("deskres.dll");
        // Set before the first fixture is built, so that the pane's dialog and strings are looked
        // up in the library and not in the test program.
        AfxSetResourceHandle(DeskResources());
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    FilmPaneTest() { doc.SetDesignServices(services.Services()); }
    // The lists hold plain pointers to objects that parts owns. The member parts is destroyed
    // before doc, so the lists are emptied here to leave doc no dangling pointers.
    ~FilmPaneTest() override {
        if (frame && frame->GetSafeHwnd())
            frame->DestroyWindow();
        doc.m_SewOrderList.RemoveAll();
        doc.m_ObjList.RemoveAll();
    }

    // Parts of the colours, in sewing order; 0 an outline that sews nothing.
    void Design(const std::vector<UINT>& colours) {
        int y = 0;
        for (UINT colour : colours) {
            // Colour 0 only marks a part that sews nothing; the part itself gets colour 1. The
            // plain pointers in the lists stay valid after the move below, since moving a
            // unique_ptr leaves the object where it is.
            auto part = std::make_unique<CTestPart>(doc.GetDesignServices(), y, colour == 0 ? 1 : colour, colour != 0);
            doc.m_ObjList.AddTail(part.get());
            doc.m_SewOrderList.AddTail(CSewOrderElement(part.get(), 0));
            // The two elements of an unsewn part share one frame: colours {5, 0, 7} make four
            // order elements but three frames.
            if (colour == 0)
                doc.m_SewOrderList.AddTail(CSewOrderElement(part.get(), 1));
            parts.push_back(std::move(part));
            // Each part is 100 high, so a step of 150 leaves a gap of 50 and no two rectangles
            // overlap.
            y += 150;
        }
    }
    void Open(int buttonState = 0) {
        auto owned = std::make_unique<CTestFilmHost>();
        // The pane takes over the host below; this plain pointer lets the tests look into it and
        // is good only while the pane exists.
        host = owned.get();
        host->document = &doc;
        // Stored before the pane is created, because the pane takes its starting modes from this
        // value.
        host->profile["FilmDialogButtonState"] = buttonState;
        frame = new CFrameWndEx;
        ASSERT_TRUE(frame->Create(nullptr, "Sewing order", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 800)));
        pane = std::make_unique<CFilmDialog>(std::move(owned));
        ASSERT_TRUE(pane->Create("Sewing Order", frame, CRect(0, 0, 160, 700), TRUE, FilmIds::Pane,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        pane->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        frame->DockPane(pane.get());
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        UiTest::ProcessEvents();
        pane->InitializePane();
        pane->ShowPane(TRUE, FALSE, TRUE);
        UiTest::ProcessEvents();
        Paint();
    }
    // UpdateWindow paints at once instead of waiting for the queue; ProcessEvents then handles
    // whatever the paint has posted.
    void Paint() {
        CFilmWindow& s = *pane->Strip();
        s.Invalidate(TRUE);
        s.UpdateWindow();
        UiTest::ProcessEvents();
    }
    CFilmWindow& Strip() { return *pane->Strip(); }
    bool Enabled(int bar, UINT id) {
        UiTest::ProcessEvents();
        // Runs the idle-time command update by hand, since no message loop goes idle here. The
        // first TRUE also disables buttons without a handler. Only after this does the button
        // style show the current state.
        pane->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        CFilmDialogToolBar& b = pane->ToolBar(bar);
        return !(b.GetButtonStyle(b.CommandToIndex(id)) & TBBS_DISABLED);
    }
    bool Checked(int bar, UINT id) {
        // Called only for the command update it sends; its result is not needed.
        Enabled(bar, id);
        CFilmDialogToolBar& b = pane->ToolBar(bar);
        return (b.GetButtonStyle(b.CommandToIndex(id)) & TBBS_CHECKED) != 0;
    }

    // The order of these members matters. services is built from doc and colData and must follow
    // them. In reverse, pane is destroyed first, while the parts and the document it works on
    // still exist.
    CColData colData;
    CHoopdeskDoc doc;
    CWindowlessServices services{doc, 1033, colData};
    std::vector<std::unique_ptr<CTestPart>> parts;
    CFrameWndEx* frame = nullptr;
    std::unique_ptr<CFilmDialog> pane;
    CTestFilmHost* host = nullptr;
};

} // namespace

TEST_F(FilmPaneTest, AnEmptyDesignGivesAStripOfTenPixelsWithoutFrames) {
    Open();
    EXPECT_EQ(Strip().FrameCount(), 0);
    EXPECT_EQ(Strip().StripHeight(), 10);
    EXPECT_TRUE(Strip().Labels().empty());
}

TEST_F(FilmPaneTest, AnOutlineFrameGetsNoNumberAndTheNextGoesOn) {
    Design({5, 0, 7});
    Open();
    ASSERT_EQ(Strip().FrameCount(), 3);
    // An empty strip is 10 pixels high and every frame adds 70, so three frames give 220.
    EXPECT_EQ(Strip().StripHeight(), 10 + 3 * 70);
    ASSERT_EQ(Strip().Labels().size(), 3u);
    EXPECT_EQ(Strip().Labels()[0], CString("1"));
    EXPECT_EQ(Strip().Labels()[1], CString(""));
    EXPECT_EQ(Strip().Labels()[2], CString("2"));
    EXPECT_TRUE(Strip().Frame(1)->HasOutlineEntry());
    // The design page's default hoop sews with one needle: no thread-cut marker.
    EXPECT_EQ(Strip().ThreadCutMarkersDrawn(), 0);
}

TEST_F(FilmPaneTest, AColourGroupIsLabelledOnceAndOpenedOneFrameAStepWithSubNumbers) {
    Design({3, 5, 5, 5, 7});
    // State 2 turns on colour groups without fit to part. The colours 3, 5, 5, 5, 7 then fold into
    // three frames.
    Open(2);
    ASSERT_TRUE(pane->IsColorGroups());
    ASSERT_EQ(Strip().FrameCount(), 3);
    Paint();
    EXPECT_EQ(Strip().Labels(), (std::vector<CString>{"1", "2", "3"}));
    // Only the group of three parts has a button; a colour with a single part has nothing to open.
    ASSERT_EQ(Strip().Buttons().size(), 1u);
    UiTest::Click(&Strip(), Strip().Buttons().front().rect.CenterPoint());
    UiTest::ProcessEvents();
    Paint();
    ASSERT_EQ(Strip().FrameCount(), 5);
    EXPECT_EQ(Strip().Labels(), (std::vector<CString>{"1", "2-1", "2-2", "2-3", "3"}));
}

// More than 10 pixels (horizontal plus vertical) with the left button alone start a drag.
TEST_F(FilmPaneTest, TenPixelsStartNoDragElevenDoNeverWithShiftOrCtrl) {
    Design({3, 5, 7});
    Open();
    struct Case {
        CPoint to;
        UINT flags;
        bool drags;
    };
    // Distances from the press at (30, 30): 10 + 0 and 6 + 4 both make 10 and do not drag, while
    // 11 + 0 does. The last two cases move 30 pixels, far enough, and are held back by the
    // modifier key alone.
    const Case cases[] = {
        {{40, 30}, MK_LBUTTON, false},
        {{36, 34}, MK_LBUTTON, false},
        {{41, 30}, MK_LBUTTON, true},
        {{30, 60}, MK_LBUTTON | MK_SHIFT, false},
        {{30, 60}, MK_LBUTTON | MK_CONTROL, false},
    };
    for (const Case& c : cases) {
        CFilmSubWnd* frame = Strip().Frame(0);
        frame->OnLButtonDown(0, CPoint(30, 30));
        frame->OnMouseMove(c.flags, c.to);
        EXPECT_EQ(Strip().IsDragging() != FALSE, c.drags) << c.to.x << "," << c.to.y << " " << c.flags;
        // Released in place: the block drops after the frame before it.
        Strip().OnLButtonUp(0, CPoint(5, 40));
        // Fetched again in case the drop rebuilt the frames and the earlier pointer is stale. The
        // second button-up and ReleaseCapture then end the press, so the next case starts afresh.
        frame = Strip().Frame(0);
        frame->OnLButtonUp(0, CPoint(30, 30));
        ::ReleaseCapture();
    }
}

TEST_F(FilmPaneTest, TheToolbarsFollowTheSelection) {
    Design({3, 5});
    Open();
    // Nothing selected.
    for (UINT id : {FilmIds::MoveFirst, FilmIds::MoveUp, FilmIds::MoveDown, FilmIds::MoveLast, FilmIds::ShowColorPane})
        EXPECT_FALSE(Enabled(1, id)) << id;
    EXPECT_FALSE(Enabled(2, FilmIds::ToggleLock));
    EXPECT_FALSE(Enabled(2, FilmIds::SelectInView));
    EXPECT_TRUE(Enabled(2, FilmIds::SelectAll));
    EXPECT_FALSE(Enabled(2, FilmIds::ThreadCut));
    // Both parts, in two colours: the swatch stays white.
    pane->OnSelectAll();
    EXPECT_TRUE(Enabled(1, FilmIds::ShowColorPane));
    // With every part selected there is no other part to move past.
    EXPECT_FALSE(Enabled(1, FilmIds::MoveUp));
    EXPECT_EQ(pane->SwatchColor(), RGB(255, 255, 255));
    // -1 stands for no single colour: the selected parts have colours 3 and 5.
    EXPECT_EQ(pane->CurrentColor(), -1);
    // Every selected object locked: Select in View off, Lock checked; once more unlocks them.
    pane->OnToggleLock();
    EXPECT_TRUE(parts[0]->IsLocked() && parts[1]->IsLocked());
    EXPECT_FALSE(Enabled(2, FilmIds::SelectInView));
    EXPECT_TRUE(Checked(2, FilmIds::ToggleLock));
    pane->OnToggleLock();
    EXPECT_FALSE(parts[0]->IsLocked() || parts[1]->IsLocked());
    // A single-needle hoop: no thread cut whatever is selected.
    EXPECT_FALSE(Enabled(2, FilmIds::ThreadCut));
    EXPECT_FALSE(Checked(2, FilmIds::ThreadCut));
    // One part: its colour in the swatch; it can move down, not up.
    Strip().SelectOnly(Strip().Frame(0));
    EXPECT_EQ(pane->CurrentColor(), 3);
    EXPECT_EQ(pane->SwatchColor(), colData.GetRGBValue(3));
    EXPECT_FALSE(Enabled(1, FilmIds::MoveUp));
    EXPECT_TRUE(Enabled(1, FilmIds::MoveDown));
}

TEST_F(FilmPaneTest, TheSavedButtonStateStartsTheModes) {
    // The state is a sum of bits, 1 for fit to part and 2 for colour groups, so 3 turns on both.
    const struct {
        int state;
        bool fit, groups;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        Open(c.state);
        EXPECT_EQ(pane->IsFitToPart() != FALSE, c.fit) << c.state;
        EXPECT_EQ(pane->IsColorGroups() != FALSE, c.groups) << c.state;
        CTestFilmHost* h = host;
        pane->DestroyWindow();
        // DestroyWindow writes the state back to the profile. It must be read before pane.reset(),
        // because the pane owns the host and frees it.
        EXPECT_EQ(h->profile["FilmDialogButtonState"], c.state);
        pane.reset();
        frame->DestroyWindow();
        // Cleared so that neither the next round nor the fixture's destructor uses the destroyed
        // frame.
        frame = nullptr;
    }
}

TEST_F(FilmPaneTest, ANewOrderIsCommittedOnlyAfterAPreview) {
    Design({3, 5, 7});
    Open();
    pane->CommitNewOrder();
    EXPECT_EQ(host->pushed, 0);
    // An unchanged order still goes through preview and commit: one step.
    Strip().SelectOnly(Strip().Frame(0));
    pane->OnMoveToFirst();
    EXPECT_EQ(host->pushed, 1);
    pane->OnMoveDown();
    EXPECT_EQ(host->pushed, 2);
    // The selected first part has changed places with the second: the order 3, 5, 7 is now 5, 3,
    // 7.
    EXPECT_EQ(doc.m_SewOrderList.GetHead().m_pObject, parts[1].get());
}

// The design rectangle is centred in the thumbnail and fits it along its relatively longer side.
TEST(FilmPaneRules, TheThumbnailMappingCentresTheDesign) {
    // A memory device context is enough to check the mapping; no window is needed.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CRect thumb(2, 2, 59, 59);
    CFilmSubWnd::SetThumbnailMapping(&dc, thumb, CRect(0, 0, 1000, 500));
    CPoint corners[2] = {{0, 0}, {1000, 500}};
    dc.LPtoDP(corners, 2);
    EXPECT_NEAR(corners[0].x, 2, 1);
    EXPECT_NEAR(corners[1].x, 57, 1);
    // Only the middle of the two y values is checked, so the test holds whichever way the y axis
    // points.
    EXPECT_NEAR((corners[0].y + corners[1].y) / 2, 29, 2);
}

// A design whose sewing order was replaced (read anew, undone) leaves the records pointing at
// nodes that are gone: until the rebuild the strip follows none of them.
TEST_F(FilmPaneTest, RecordsOfAReplacedOrderAreNotFollowedUntilTheRebuild) {
    Design({3, 5, 7});
    Open();
    pane->OnSelectAll();
    // Makes sure that there is a selection to lose; otherwise the zero expected further down would
    // prove nothing.
    ASSERT_NE(pane->GetSelectedPartMask(FALSE), 0);
    // Copying out and back gives an order with equal elements and the same objects but new nodes,
    // so just the positions held by the pane go stale.
    CSewOrderList copy;
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;)
        copy.AddTail(doc.m_SewOrderList.GetNext(pos));
    doc.m_SewOrderList.RemoveAll();
    for (POSITION pos = copy.GetHeadPosition(); pos;)
        doc.m_SewOrderList.AddTail(copy.GetNext(pos));
    // Paints while the records are stale: the strip has to get through this without following
    // them.
    Paint();
    EXPECT_TRUE(pane->IsOrderWindowLocked());
    EXPECT_EQ(pane->GetSelectedPartMask(FALSE), 0);
    EXPECT_TRUE(pane->Selection().empty());
    pane->Rebuild(TRUE);
    EXPECT_FALSE(pane->IsOrderWindowLocked());
    EXPECT_EQ(Strip().FrameCount(), 3);
}
