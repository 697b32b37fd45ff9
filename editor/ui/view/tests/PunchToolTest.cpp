// The punch tool through the harness: block sides that alternate through the block states, runs
// and feeds, mode changes that store or drop the pending segment, take-backs that reopen stored
// segments, curved sides and their settled controls, the keys, the finished punched object as
// one undo step, and the feedback flags around repaints and scrolls.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/ui/view/tools/PunchTool.h"
#include "editor/ui/view/tools/PunchToolFactory.h"
#include "makerlibs/snapline/Snapline.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Clicks and keys are sent to the view, and the tool's own members are then read to see what each
// step did. Clicks gather in two rails of points with a parallel list of click records. A mode
// change or a finish turns them into segments of a figure, and Enter hands the figure to the
// document as one object. The first fixture sets a known scale and gives design points as offsets
// from this origin. The second builds on it to compare the order of the calls made on the frame.
constexpr CPoint kPunchOrigin(1000, 1000);

// Befriending or public access aside, every check goes through Tool() and Side(), which look the
// state up again at each call, so no test works on a stale copy.
class PunchTool : public EditStepFixture {
protected:
    void SetUp() override {
        // The base makes the view and the recording frame, so it has to run before anything here
        // touches either of them.
        EditStepFixture::SetUp();
        // One pixel a design unit, so that clicks land on whole units.
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        // Scrolling follows the fit because the scroll position depends on the scale; the centre
        // (1150, 1100) keeps the offsets used by most tests in sight.
        view->ScrollToCenter(kPunchOrigin + CSize(150, 100));
        const CPoint a = Device(0, 0), b = Device(100, 100);
        // If 100 units did not map to 100 pixels, clicks would land between whole units and the
        // exact point comparisons would fail for the wrong reason. A fatal failure in SetUp makes
        // the test framework skip the test body.
        ASSERT_EQ(b - a, CSize(100, 100));
        view->SetToolPunch();
        // Drops the calls recorded while the view and tool were set up, so a test sees just those
        // it causes itself.
        frame.Forget();
    }
    // Design points are given about the origin.
    CPoint Device(int x, int y) const {
        CPoint point(kPunchOrigin.x + x, kPunchOrigin.y + y);
        // The point is converted in place with the view's current scroll position, so a device
        // point has to be worked out again after any scroll.
        view->LogicalToDevicePoint(point);
        return point;
    }
    void ClickAt(int x, int y) { UiTest::Click(view, Device(x, y)); }
    void Key(UINT key) { UiTest::Key(view, key); }
    // The cast is unchecked: it relies on the tool registered under TOOL_PUNCH being a CPunchTool.
    CPunchTool& Tool() { return *static_cast<CPunchTool*>(CEmbTool::FindTool(view->Tools(), TOOL_PUNCH)); }
    // Keeps the anchor positions alone; flags and control points are left out, so tests on curves
    // read the rail itself. With the default origin, an anchor at (1100, 1050) comes back as (100,
    // 50).
    static std::vector<CPoint> Positions(const CAnchorPoints& side, CPoint origin = kPunchOrigin) {
        std::vector<CPoint> points;
        for (INT_PTR i = 0; i < side.GetSize(); ++i)
            points.emplace_back(side[i].x - origin.x, side[i].y - origin.y);
        return points;
    }
    // The index is 0 or 1, while the comments and messages in the tests speak of side 1 and side
    // 2.
    std::vector<CPoint> Side(int side) { return Positions(Tool().m_Rails[side]); }
    // Returns null both when the document does not hold exactly one object and when that object is
    // of another type, so callers assert on it before use.
    CEmbPunch* OnlyPunch() const {
        const auto list = ObjectList();
        return list.size() == 1 ? dynamic_cast<CEmbPunch*>(list[0]) : nullptr;
    }
    // The counterpart of Device for single points such as curve controls, without any scaling.
    static CPoint At(const CPoint& point) { return CPoint(point.x - kPunchOrigin.x, point.y - kPunchOrigin.y); }
};

using Points = std::vector<CPoint>;

TEST_F(PunchTool, BlockClicksAlternateSidesAndTheFinishCutsTheUnmatchedLastClick) {
    // The first click gives state 1. After that, 2 means that the next click goes to side 1 and 3
    // that it goes to side 2, so a longer block swings between 2 and 3.
    const int expectedStates[] = {1, 2, 3, 2, 3};
    const CPoint clicks[] = {{0, 0}, {0, 50}, {100, 0}, {100, 50}, {200, 0}};
    for (int i = 0; i < 5; ++i) {
        ClickAt(clicks[i].x, clicks[i].y);
        EXPECT_EQ(Tool().m_nState, expectedStates[i]) << "click " << i;
        EXPECT_TRUE(view->Tools().m_bPunching);
    }
    EXPECT_EQ(Side(0), (Points{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(Side(1), (Points{{0, 50}, {100, 50}}));
    // Five clicks split three to two, one record for each click on the side it went to.
    EXPECT_EQ(Tool().m_Clicks[0].size(), 3u);
    EXPECT_EQ(Tool().m_Clicks[1].size(), 2u);
    EXPECT_TRUE(frame.Called("RefreshPanes 3"));
    EXPECT_EQ(ObjectList().size(), 0u) << "nothing reaches the document before the finish";

    Key(VK_RETURN);
    CEmbPunch* punch = OnlyPunch();
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(UndoCount(), 1);
    const CSewFig& figure = punch->GetFigure();
    ASSERT_EQ(figure.GetSize(), 1);
    EXPECT_EQ(figure.GetAt(0).GetType(), SewFigBlock12);
    // Side 1 had three points against two on side 2. The finish drops (200, 0), which has no
    // partner, and the stored block ends at the pair (100, 0) and (100, 50).
    EXPECT_EQ(Positions(figure.GetAt(0).GetPoints1()), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(Positions(figure.GetAt(0).GetPoints2()), (Points{{0, 50}, {100, 50}}));
    EXPECT_EQ(figure.GetAt(0).GetColor(), doc->GetPunchSewing().m_nColor);
    EXPECT_FALSE(view->Tools().m_bPunching);
    EXPECT_EQ(Tool().m_nState, 0);
    EXPECT_TRUE(Tool().m_Clicks[0].empty() && Tool().m_Clicks[1].empty());
    // The finish clears points, records and state, but the mode stays for the next figure.
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kStraight);
    Undo();
    EXPECT_TRUE(ObjectList().empty());
}

TEST_F(PunchTool, RunBlockFeedAndBlockFinishAsOnePunchedObjectInThePunchColour) {
    // The colour is set on the document before the first click; all four segments are later
    // expected to carry it.
    doc->m_PunchSewing.m_nColor = 17;
    Key('V');
    ClickAt(0, 0);
    ClickAt(50, 0);
    EXPECT_TRUE(Tool().m_Clicks[0].empty()) << "runs make no click records";
    // Leaving run mode stores the run and carries its last point over as the first point of the
    // new block, which is why the state is already 1 and the next click belongs to side 2.
    Key('Z');
    EXPECT_EQ(Side(0), (Points{{50, 0}})) << "the block starts where the run ended";
    EXPECT_EQ(Tool().m_nState, 1);
    ClickAt(50, 40);
    ClickAt(100, 0);
    ClickAt(100, 40);
    Key('B');
    EXPECT_EQ(Side(0), (Points{{100, 40}})) << "the feed starts at side 2's last point";
    ClickAt(200, 40);
    // Goes straight to the tool with a lower-case letter. The block it opens starts at the feed's
    // end, (200, 40), so the click at (200, 80) is on side 2.
    Tool().OnKeyDown(view, 'z', 1, 0);
    ClickAt(200, 80);
    ClickAt(250, 40);
    ClickAt(250, 80);
    Key(VK_RETURN);

    CEmbPunch* punch = OnlyPunch();
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(UndoCount(), 1);
    const CSewFig& figure = punch->GetFigure();
    ASSERT_EQ(figure.GetSize(), 4);
    // The order of the segments is the order of entry, and each mode change closed exactly one of
    // them; the last block is closed by Enter.
    const SewFigSegType types[] = {SewFigRun, SewFigBlock12, SewFigFeed, SewFigBlock12};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(figure.GetAt(i).GetType(), types[i]) << "segment " << i;
        EXPECT_EQ(figure.GetAt(i).GetColor(), 17u) << "segment " << i;
    }
    // The feed holds the point carried over from the block and the one point clicked, so
    // neighbouring segments share an end.
    EXPECT_EQ(Positions(figure.GetAt(2).GetPoints1()), (Points{{100, 40}, {200, 40}}));
}

TEST_F(PunchTool, FinishingWithNothingCompleteAddsNothing) {
    struct Case {
        const char* name;
        UINT mode;
        std::vector<CPoint> clicks;
    };
    const Case cases[] = {
        {"one run point", 'V', {{0, 0}}},
        {"one feed point", 'B', {{0, 0}}},
        {"a block with one point on side 2", 'Z', {{0, 0}, {0, 50}, {100, 0}}},
    };
    for (const Case& c : cases) {
        // Set before the clicks, while nothing is pending, so the change itself has no segment to
        // store.
        Key(c.mode);
        for (CPoint p : c.clicks)
            ClickAt(p.x, p.y);
        Key(VK_RETURN);
        EXPECT_TRUE(ObjectList().empty()) << c.name;
        EXPECT_EQ(UndoCount(), 0) << c.name;
        EXPECT_FALSE(view->Tools().m_bPunching) << c.name;
        EXPECT_TRUE(Side(0).empty() && Side(1).empty()) << c.name;
        EXPECT_EQ(Tool().m_Figure.GetSize(), 0) << c.name;
    }
}

TEST_F(PunchTool, ModeChangesStoreOrDropThePendingSegment) {
    // Block A, B, C with side 2 = B only: to a run drops C and the incomplete block.
    ClickAt(0, 0);
    ClickAt(0, 50);
    ClickAt(100, 0);
    // Side 2 has a single point, so there is no block to store. The unmatched (100, 0) and all of
    // side 2 go, and (0, 0) stays behind as the start of the run.
    Key('V');
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kRun);
    EXPECT_EQ(Tool().m_Figure.GetSize(), 0);
    EXPECT_EQ(Side(0), (Points{{0, 0}}));
    EXPECT_TRUE(Side(1).empty());
    EXPECT_EQ(Tool().m_Clicks[0].size(), 1u) << "the unmatched side-1 record goes";

    // Two run points, to a block: a run of two points; the next click goes to side 2.
    ClickAt(30, 0);
    // Two points are enough for a run, so it is stored, and (30, 0) is carried over as the block's
    // first point on side 1.
    Key('Z');
    ASSERT_EQ(Tool().m_Figure.GetSize(), 1);
    EXPECT_EQ(Tool().m_Figure.GetAt(0).GetType(), SewFigRun);
    EXPECT_EQ(Positions(Tool().m_Figure.GetAt(0).GetPoints1()), (Points{{0, 0}, {30, 0}}));
    ClickAt(30, 50);
    EXPECT_EQ(Side(1), (Points{{30, 50}}));
    EXPECT_EQ(Side(0), (Points{{30, 0}}));

    // The same mode again changes nothing.
    const Points side0 = Side(0), side1 = Side(1);
    Key('Z');
    EXPECT_EQ(Side(0), side0);
    EXPECT_EQ(Side(1), side1);
    EXPECT_EQ(Tool().m_nState, 2);
}

TEST_F(PunchTool, TakeBacksUndoClicksAndReopenStoredSegments) {
    // A single first click taken back leaves the tool empty.
    ClickAt(0, 0);
    // The single pending click is removed, and with it the whole figure, so the punching flag
    // drops as well.
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_FALSE(view->Tools().m_bPunching);
    EXPECT_TRUE(Side(0).empty());
    EXPECT_EQ(Tool().m_nState, 0);

    // A block stored by a change to run mode, then taken back from the carried-over point.
    ClickAt(0, 0);
    ClickAt(0, 50);
    ClickAt(100, 0);
    ClickAt(100, 50);
    // Both sides are matched, so the block is stored and the run starts from the last point of
    // side 2.
    Key('V');
    ASSERT_EQ(Tool().m_Figure.GetSize(), 1);
    EXPECT_EQ(Side(0), (Points{{100, 50}}));
    // The carried-over point is the only one pending. Taking it back pulls the stored block out of
    // the figure, restores its mode and removes its last click, (100, 50), so side 2 is one point
    // short and the state is 3.
    Key(VK_BACK);
    EXPECT_EQ(Tool().m_Figure.GetSize(), 0) << "the block is reopened";
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kStraight);
    EXPECT_EQ(Side(0), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(Side(1), (Points{{0, 50}}));
    EXPECT_EQ(Tool().m_nState, 3);
    ClickAt(120, 60);
    EXPECT_EQ(Side(1), (Points{{0, 50}, {120, 60}})) << "the next click goes to side 2 again";

    // Ordinary take-backs walk the states back.
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_EQ(Tool().m_nState, 3);
    EXPECT_EQ(Side(1), (Points{{0, 50}}));
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_EQ(Tool().m_nState, 2);
    EXPECT_EQ(Side(0), (Points{{0, 0}}));
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_EQ(Tool().m_nState, 1);
    EXPECT_TRUE(Side(1).empty());
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_FALSE(view->Tools().m_bPunching);
    EXPECT_EQ(Tool().m_nState, 0);
}

TEST_F(PunchTool, ATakeBackReopensAStoredRunInRunMode) {
    Key('V');
    ClickAt(0, 0);
    ClickAt(60, 0);
    Key('Z');
    ASSERT_EQ(Tool().m_Figure.GetSize(), 1);
    // The stored run (0, 0) to (60, 0) is reopened and loses its last click in the same step,
    // which leaves one pending point and the tool still punching.
    Key(VK_BACK);
    EXPECT_EQ(Tool().m_Figure.GetSize(), 0);
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kRun);
    EXPECT_EQ(Side(0), (Points{{0, 0}}));
    EXPECT_TRUE(view->Tools().m_bPunching);
}

TEST_F(PunchTool, CurvedSidesGetArcControlsAndAModeChangeSettlesTheLastSection) {
    Key('X');
    ClickAt(0, 0);
    ClickAt(0, 50);
    ClickAt(100, 0);
    ClickAt(100, 50);
    ClickAt(200, 0);
    // A reference to the live rail, so the checks further down see later clicks and the settled
    // controls without fetching it again.
    const CAnchorPoints& side = Tool().m_Rails[0];
    ASSERT_EQ(side.GetSize(), 3);
    // A flag tells on which side of an anchor a curved section lies: the first anchor has one
    // after it, the last one before it, and the middle anchor both.
    EXPECT_EQ(side[0].m_nFlags, CAnchorPoint::FlagCtrl2);
    EXPECT_EQ(side[1].m_nFlags, CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2);
    EXPECT_EQ(side[2].m_nFlags, CAnchorPoint::FlagCtrl1);
    // The controls lie at the thirds of the section and are rounded: 33.3 gives 33 and 66.7 gives
    // 67.
    EXPECT_EQ(At(side[0].m_ctrl2), CPoint(33, 0));
    EXPECT_EQ(At(side[1].m_ctrl1), CPoint(67, 0));
    // Going from curved to straight keeps the block open, as the later indices on the same rail
    // show, but fixes the last section. Its thirds are cut instead of rounded, so 166.7 gives 166
    // and not 167.
    Key('Z');
    EXPECT_EQ(At(side[1].m_ctrl2), CPoint(133, 0)) << "settled with truncation";
    EXPECT_EQ(At(side[2].m_ctrl1), CPoint(166, 0));
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kStraight);

    // A point entered in mode 0 keeps the section after it straight.
    ClickAt(200, 50);
    ClickAt(300, 0);
    Key('X');
    ClickAt(300, 50);
    ClickAt(400, 20);
    ClickAt(400, 50);
    ClickAt(500, 0);
    // The curved clicks that follow do not reach back: the anchor entered in straight mode keeps
    // no flags, and its control stays on the anchor itself.
    EXPECT_EQ(side[3].m_nFlags, 0);
    EXPECT_EQ(At(side[3].m_ctrl2), CPoint(300, 0));
}

TEST_F(PunchTool, SnappedModeWithoutAPictureClicksAsStraight) {
    // This is the condition under test: with no snapper on the view, the mode has nothing to snap
    // to.
    ASSERT_EQ(view->m_pSnakes, nullptr);
    Key('C');
    ClickAt(0, 0);
    ClickAt(0, 50);
    ClickAt(100, 0);
    EXPECT_EQ(Side(0), (Points{{0, 0}, {100, 0}}));
    EXPECT_EQ(Tool().m_Rails[0][1].m_nFlags, 0);
    // The click record keeps the chosen mode even though the point went in as on a straight side,
    // with a count of 1 for this click.
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nMode, CPunchModes::kEdge);
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nCount, 1);
}

TEST_F(PunchTool, ModeKeysInEitherCaseAndTheModeSurvivesTheFinish) {
    // Neighbouring entries differ, so each key makes a real change and none passes just because
    // the mode was already set.
    const std::pair<UINT, int> keys[] = {{'X', CPunchModes::kCurved}, {'C', CPunchModes::kEdge}, {'V', CPunchModes::kRun},
                                         {'B', CPunchModes::kFeed},  {'Z', CPunchModes::kStraight}, {'X', CPunchModes::kCurved}};
    for (const auto& [key, mode] : keys) {
        Key(key);
        EXPECT_EQ(Tool().m_nMode, mode) << char(key);
    }
    // The letters in lower case, as a character code reaches the tool.
    const std::pair<UINT, int> lower[] = {{'v', CPunchModes::kRun}, {'c', CPunchModes::kEdge}, {'b', CPunchModes::kFeed},
                                          {'z', CPunchModes::kStraight}, {'x', CPunchModes::kCurved}};
    for (const auto& [key, mode] : lower) {
        // Called on the tool directly because these are character codes: as a virtual key, the
        // value of 'v' stands for F7.
        Tool().OnKeyDown(view, key, 1, 0);
        EXPECT_EQ(Tool().m_nMode, mode) << char(key);
    }
    ClickAt(0, 0);
    ClickAt(0, 50);
    const Points side0 = Side(0), side1 = Side(1);
    // The lower-case round ended in curved mode, so this repeats the current mode and must leave
    // the pending points alone.
    Key('X');
    EXPECT_EQ(Side(0), side0);
    EXPECT_EQ(Side(1), side1);
    // A letter without a mode is ignored. The finish after it has one point on each side, too few
    // for a block, and still keeps the mode.
    Key('Q');
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kCurved);
    Key(VK_RETURN);
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kCurved);
}

TEST_F(PunchTool, TheRibbonsModeReachesTheToolAndEveryModeHasItsCursor) {
    // Sets the mode through the function and without a key message, so it covers a second way into
    // the tool.
    SetPunchToolMode(view->Tools(), CPunchModes::kFeed, view);
    EXPECT_EQ(Tool().m_nMode, CPunchModes::kFeed);
    for (UINT id : {697u, 4124u, 4125u, 698u, 699u})
        EXPECT_NE(CHoopdeskView::LoadHandleCursor(id), nullptr) << id;
}

TEST_F(PunchTool, FeedbackFlagsAcrossMovesTakeBacksRepaintsAndScrolls) {
    ClickAt(0, 0);
    ClickAt(0, 50);
    UiTest::Move(view, Device(80, 10));
    EXPECT_FALSE(Tool().m_bFeedbackHidden);
    EXPECT_FALSE(Tool().m_bFeedbackRedrawn);

    // Hides the previews that the move has drawn. The flag remembers this, so a repeated call
    // leaves it set instead of switching it back.
    Tool().EraseFeedback(view, FALSE);
    EXPECT_TRUE(Tool().m_bFeedbackHidden);
    Tool().EraseFeedback(view, FALSE); // a second scroll finds nothing to erase
    EXPECT_TRUE(Tool().m_bFeedbackHidden);
    UiTest::Move(view, Device(90, 10));
    EXPECT_FALSE(Tool().m_bFeedbackHidden);

    // A take-back and a repaint each end in a mouse move that draws the previews anew.
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_FALSE(Tool().m_bFeedbackRedrawn);
    EXPECT_FALSE(Tool().m_bFeedbackHidden);
    view->Invalidate();
    // UpdateWindow has the pending paint handled before it returns, so the flags below are read
    // after the repaint and not before it.
    view->UpdateWindow();
    EXPECT_FALSE(Tool().m_bFeedbackHidden);
    EXPECT_FALSE(Tool().m_bFeedbackRedrawn);
}

TEST_F(PunchTool, AnotherToolKeepsThePunchedFigureUntilTheNextPunchClick) {
    ClickAt(0, 0);
    ClickAt(0, 50);
    view->SetToolSelect();
    EXPECT_TRUE(view->Tools().m_bPunching);
    view->SetToolPunch();
    // The state outlived the change of tools: two clicks had been made, so the third still goes to
    // side 1.
    ClickAt(100, 0);
    EXPECT_EQ(Side(0), (Points{{0, 0}, {100, 0}}));
}

} // namespace

// The frame calls of the punch tool, filtered from the recorded calls in their order.
class PunchToolFrame : public PunchTool {
protected:
    std::vector<std::string> FrameCalls() const {
        std::vector<std::string> picked;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that accepts any argument after the name.
        for (const std::string& call : frame.calls)
            if (call.rfind("EnableImportControls", 0) == 0 || call.rfind("SetNewObjectKind", 0) == 0 ||
                call.rfind("ShowPunchMode", 0) == 0)
                picked.push_back(call);
        return picked;
    }
};

using Calls = std::vector<std::string>;

TEST_F(PunchToolFrame, ImportControlsAreOffWhilePunchingAndTheNewObjectKindFollowsTheFinish) {
    struct Case {
        const char* name;
        UINT mode;
        std::vector<CPoint> clicks;
        Calls expected;
    };
    // Each click switches the import controls off again, so their number equals the number of
    // clicks. The finish resets the kind to 0, reports 7 only if an object was made, and enables
    // the controls last.
    const Case cases[] = {
        {"a finished block",
         'Z',
         {{0, 0}, {0, 50}, {100, 0}, {100, 50}},
         {"EnableImportControls 0", "EnableImportControls 0", "EnableImportControls 0",
          "EnableImportControls 0", "SetNewObjectKind 0", "SetNewObjectKind 7", "EnableImportControls 1"}},
        {"a finished run",
         'V',
         {{0, 0}, {100, 0}},
         {"EnableImportControls 0", "EnableImportControls 0", "SetNewObjectKind 0", "SetNewObjectKind 7",
          "EnableImportControls 1"}},
        {"nothing complete",
         'V',
         {{0, 0}},
         {"EnableImportControls 0", "SetNewObjectKind 0", "EnableImportControls 1"}},
    };
    for (const Case& c : cases) {
        Key(c.mode);
        // Comes after the mode key, whose own frame calls are not part of the expected list.
        frame.Forget();
        for (CPoint p : c.clicks)
            ClickAt(p.x, p.y);
        Key(VK_RETURN);
        EXPECT_EQ(FrameCalls(), c.expected) << c.name;
    }
}

TEST_F(PunchToolFrame, AnAbandonedFigureEnablesTheImportControlsAndModeChangesReachTheRibbon) {
    ClickAt(0, 0);
    frame.Forget();
    // Taking back the only click abandons the figure, which enables the controls and reports the
    // current mode, 0 for straight.
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_EQ(FrameCalls(), (Calls{"EnableImportControls 1", "ShowPunchMode 0"}));

    frame.Forget();
    // Starts from straight mode and ends with it, so all five keys are changes and each reports
    // its mode once.
    const std::pair<UINT, int> keys[] = {{'X', 1}, {'C', 2}, {'V', 3}, {'B', 4}, {'Z', 0}};
    Calls expected;
    for (const auto& [key, mode] : keys) {
        Key(key);
        expected.push_back("ShowPunchMode " + std::to_string(mode));
    }
    EXPECT_EQ(FrameCalls(), expected);
}

TEST_F(PunchTool, TheSnappedSidesGuideIsShownAsAWaveOnlyWithASnapper) {
    // The view is given just the address of this local object, which is destroyed when the body
    // ends, before the fixture is torn down.
    CSnakes snakes; // nothing loaded: the guide is the straight chord
    view->m_pSnakes = &snakes;
    Key('C');
    ClickAt(0, 0);
    ClickAt(0, 50); // the next click goes to side 1 again, which ends at (0, 0)
    UiTest::Move(view, Device(100, 0));
    // Copies the preview's points out of the tool's buffer, because later mouse moves rebuild it.
    const std::vector<CPoint> wave(Tool().m_SnapPreview.m_pBuf.get(),
                                   Tool().m_SnapPreview.m_pBuf.get() + Tool().m_SnapPreview.m_nCount);
    // front() and back() are undefined on an empty vector, so an empty wave has to stop the test
    // here.
    ASSERT_FALSE(wave.empty());
    EXPECT_EQ(wave.front(), Device(0, 0));
    EXPECT_EQ(wave.back(), Device(100, 0));
    int widest = 0;
    for (const CPoint& point : wave)
        widest = std::max(widest, std::abs(point.y - Device(0, 0).y));
    // The chord is level, so any vertical distance from it comes from the wave, which swings at
    // most 10 pixels to either side.
    EXPECT_EQ(widest, 10);

    // Straight sides, and the snapped mode without a snapper, show no wave.
    for (const bool snapper : {true, false}) {
        view->m_pSnakes = snapper ? &snakes : nullptr;
        Key(snapper ? 'Z' : 'C');
        UiTest::Move(view, Device(100, 40));
        EXPECT_EQ(Tool().m_SnapPreview.m_nCount, 0) << snapper;
    }
    view->m_pSnakes = nullptr;
}
