// The simulator pane: the timer and the speed, play, pause and stop, activation, keys, the
// profile values and the controls of its layout.
#include "editor/ui/print/simulator/tests/SimulatorFixture.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <QToolTip>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace {

using Pane = SimulatorTest;

// Records the verdict of the pane's update handlers on one command. DoUpdate routes the command id
// to the pane, and a handler that calls Enable leaves its answer in enabled, so a button's state
// can be tested without a window.
class SimulatorCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    // The start value is neither TRUE nor FALSE. A command for which no handler calls Enable
    // therefore fails a comparison with !busy and fails EXPECT_FALSE.
    BOOL enabled = -1;
};

// Runs one update of a single command and returns what the pane answered. The FALSE given to
// DoUpdate keeps a command without a handler from being disabled automatically, so such a command
// comes back as -1.
BOOL SimulatorEnabled(CStitchSimulatorDlg& pane, UINT id) {
    SimulatorCmdUI cmdUI;
    cmdUI.m_nID = id;
    cmdUI.DoUpdate(&pane, FALSE);
    return cmdUI.enabled;
}

// The expected interval is 250 - 50 * speed, which reaches 0 at speed 5. The steps are the square
// of the speed up to 4 (4 * 4 = 16), but 30 instead of 25 at speed 5.
TEST_F(Pane, TheSpeedSetsTheIntervalAndTheStepsOfATick) {
    const struct {
        int speed;
        UINT interval;
        int steps;
    } cases[] = {{1, 200, 1}, {2, 150, 4}, {3, 100, 9}, {4, 50, 16}, {5, 0, 30}};
    for (const auto& c : cases) {
        pane->SetSpeed(c.speed);
        EXPECT_EQ(pane->GetTimerInterval(), c.interval) << c.speed;
        EXPECT_EQ(pane->GetStepsPerTick(), c.steps) << c.speed;
    }
    // A speed above the range is clamped to the highest one, not refused.
    pane->SetSpeed(9);
    EXPECT_EQ(pane->GetSpeed(), 5);
}

TEST_F(Pane, ATickStepsAsManyTimesAsTheSpeedSays) {
    // One run of 400 points: the first step moves the needle onto the first point, every later
    // step sews one stitch, at speed 5 up to ten.
    const struct {
        // A tick at speed 4 makes 16 steps: one places the needle and 15 sew, giving 15. At speed
        // 5 it makes 30 steps, of which 29 sew ten stitches each, giving 290. At speed 1 the only
        // step places the needle, so the count stays 0.
        int speed;
        int stitches;
    } cases[] = {{1, 0}, {2, 3}, {4, 15}, {5, 290}};
    for (const auto& c : cases) {
        // Ends the playback of the case before, so that the new run begins again with the step
        // that places the needle.
        pane->OnStop();
        Load({MakeTestRun(20, 400, 0, 10, 0)});
        pane->SetSpeed(c.speed);
        Play();
        EXPECT_EQ(pane->GetRunningTimerInterval(), pane->GetTimerInterval());
        // Calling the handler directly gives exactly one tick, whatever the real timer does in the
        // meantime.
        pane->OnTimer(CStitchSimulatorDlg::kTimerId);
        EXPECT_EQ(pane->GetStitch(), c.stitches) << c.speed;
    }
}

TEST_F(Pane, PlayingToTheEndStopsAndPlayStartsAgainFromTheStart) {
    LoadSmallDesign();
    pane->SetSpeed(5);
    Play();
    // The bound of five ticks ends the loop even if playback never stops by itself; the check
    // after it then fails instead of hanging the test.
    for (int tick = 0; tick < 5 && pane->IsPlaying(); ++tick)
        pane->OnTimer(CStitchSimulatorDlg::kTimerId);
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_FALSE(pane->IsTimerRunning());
    EXPECT_EQ(pane->GetStitch(), 9);
    // Entries count from 0, so at the end the index equals the number of entries: with two of them
    // it stands at 2, one past the last.
    EXPECT_EQ(pane->GetEntry(), 2);
    pane->OnPlayPause();
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(pane->GetStitch(), 0) << "play at the end rewinds first";
    EXPECT_EQ(pane->GetEntry(), 0);
}

// The first argument of StopSimulation decides about the play list: TRUE keeps it, FALSE asks the
// host for a new set-up. The second tells that the frame is closing. The host records each set-up
// request in setUpCalls, so an empty list proves that the entries were kept.
TEST_F(Pane, StopKeepsThePlayListOrSetsItUpAgain) {
    LoadSmallDesign();
    Play();
    pane->SeekToStitch(6);
    pane->StopSimulation(TRUE, FALSE);
    EXPECT_FALSE(pane->IsActive());
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_EQ(pane->GetStitch(), 0);
    EXPECT_EQ(pane->GetEntryCount(), 2);
    EXPECT_TRUE(host->setUpCalls.empty());
    EXPECT_TRUE(host->Called("FocusView"));

    Play();
    pane->StopSimulation(FALSE, FALSE);
    ASSERT_EQ(host->setUpCalls.size(), 1u) << "the play list follows the selection again";
    // The recorded flag is FALSE for a quiet set-up. The one that play asks for when the list is
    // empty passes TRUE.
    EXPECT_FALSE(host->setUpCalls[0]);

    // The frame's closing marks the pane closed: later stops do nothing.
    Play();
    pane->StopSimulation(TRUE, TRUE);
    EXPECT_FALSE(pane->IsPlaying());
    pane->StopSimulation(FALSE, FALSE);
    // The closing stop ended playback but left the pane active, and the stop after it changed
    // nothing. The set-up count is still the 1 from before the closing, although that last stop
    // passed FALSE.
    EXPECT_TRUE(pane->IsActive());
    EXPECT_EQ(host->setUpCalls.size(), 1u);
}

// Active and playing are separate states. Pausing ends playing and the timer but leaves the pane
// active, so ResumePlayback can go on without a new start. PausePlayback returns whether something
// was playing, which tells its caller whether there is anything to resume.
TEST_F(Pane, AToolDragPausesPlaybackAndResumesIt) {
    LoadSmallDesign();
    EXPECT_FALSE(pane->PausePlayback()) << "nothing to pause";
    Play();
    EXPECT_TRUE(pane->PausePlayback());
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_FALSE(pane->IsTimerRunning());
    EXPECT_TRUE(pane->IsActive());
    pane->ResumePlayback();
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(pane->GetRunningTimerInterval(), pane->GetTimerInterval());
}

TEST_F(Pane, ActivationMakesThePlayListWhenItIsEmpty) {
    // A quiet set-up of a design sewn in several hoopings leaves the play list empty; play asks
    // the view for it.
    pane->ResetSimulation();
    // Tells the pane that the design has stitches although the play list is empty. With FALSE,
    // play would be greyed for want of stitches and the host would not be asked.
    pane->SetCanPlay(TRUE);
    pane->PrepareSimulation(1);
    host->setUp = [&](BOOL) { return FALSE; };
    pane->OnPlayPause();
    EXPECT_FALSE(pane->IsActive()) << "the view's set-up failed: nothing starts";
    EXPECT_FALSE(pane->IsPlaying());
    ASSERT_EQ(host->setUpCalls.size(), 1u);
    EXPECT_TRUE(host->setUpCalls[0]);

    host->setUp = [&](BOOL) {
        // The set-up fills the pane from inside the callback, before it returns: first the list,
        // then PrepareSimulation, which works on that list. Returning TRUE lets the waiting play
        // go on.
        pane->SetPlayList({MakeTestRun(20, 5, 0, 10, 5)}, {0});
        pane->PrepareSimulation(1);
        return TRUE;
    };
    pane->OnPlayPause();
    EXPECT_TRUE(pane->IsActive());
    EXPECT_TRUE(pane->IsPlaying());
    // A run of 5 points has 4 stitches, since the first point only places the needle.
    EXPECT_EQ(pane->GetTotalStitches(), 4);
    EXPECT_TRUE(host->Called("PanTool"));
    EXPECT_TRUE(host->Called("InvalidateErase"));
}

// Each row goes on from the stitch the row before it reached, so the order matters. Right and Left
// move by 1, with Shift by 10, with Shift and Ctrl by 100; Ctrl alone still moves by 1. The path
// is 0, 1, 11, 111, 112, 102, 2. Up then goes to 399, the last stitch of the 400-point run, and
// Down back to 0. The second run keeps the end of the first from being the end of the whole list.
TEST_F(Pane, KeysStepTheSimulation) {
    Load({MakeTestRun(20, 400, 0, 10, 0), MakeTestRun(5, 10, 0, 20, 0)});
    const struct {
        UINT key;
        BOOL shift, ctrl;
        int stitch;
    } keys[] = {
        {VK_RIGHT, FALSE, FALSE, 1},   {VK_RIGHT, TRUE, FALSE, 11}, {VK_RIGHT, TRUE, TRUE, 111},
        {VK_RIGHT, FALSE, TRUE, 112},  {VK_LEFT, TRUE, FALSE, 102}, {VK_LEFT, TRUE, TRUE, 2},
        {VK_UP, FALSE, FALSE, 399},    {VK_DOWN, FALSE, FALSE, 0},
    };
    for (const auto& k : keys) {
        pane->HandleKey(k.key, k.shift, k.ctrl);
        EXPECT_EQ(pane->GetStitch(), k.stitch) << k.key << " " << k.shift << k.ctrl;
    }
    pane->HandleKey(VK_SPACE, FALSE, FALSE);
    EXPECT_TRUE(pane->IsPlaying());
    pane->HandleKey(VK_ESCAPE, FALSE, FALSE);
    EXPECT_FALSE(pane->IsActive());
    EXPECT_FALSE(pane->IsPlaying());
}

TEST_F(Pane, ABusyViewDisablesPlayAndTheNavigation) {
    LoadSmallDesign();
    // Stitch 3 is neither the start nor the end, so the navigation is available in both directions
    // and only the busy flag can grey it.
    pane->SeekToStitch(3);
    for (BOOL busy : {FALSE, TRUE}) {
        host->busy = busy;
        EXPECT_EQ(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_PLAY), !busy);
        EXPECT_EQ(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_TO_START), !busy);
        EXPECT_EQ(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_BACK_FIRST + 2), !busy);
        EXPECT_EQ(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_NEXT_PART), !busy);
    }
    host->busy = FALSE;
    // At the start the backward commands go grey for their own reason, so the busy flag has to be
    // cleared first for this check to tell the two causes apart.
    pane->SeekToStitch(0);
    EXPECT_FALSE(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_PREV_ENTRY)) << "nothing before stitch 0";
    EXPECT_TRUE(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_FORWARD_LAST));
    EXPECT_FALSE(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_STOP)) << "stop while active only";
    pane->PrepareSimulation(2);
    EXPECT_FALSE(SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_AUTOSCROLL)) << "no auto-scroll in the realistic look";
}

// Each greyed button says why in its tip, step by step from an empty design to the end of a
// played one, the buttons as the idle update leaves them; a live button has no such tip. The
// pointer resting on the greyed Play shows its tip.
TEST_F(Pane, EachGreyedButtonSaysWhyInItsTip) {
    WithWindow();
    using D = CStitchSimulatorDlg;
    struct Step {
        const char* state;
        std::function<void()> act;
        // Each value is the id of the string that gives the reason for greying, or 0 for a live
        // button.
        UINT play, stop, toStart, toEnd;
    };
    // The steps build on one another: each act changes the pane as the one before left it. Loading
    // frees Play and the way to the end, playing frees Stop, and jumping to the end swaps the
    // reasons of the two jump buttons.
    const Step steps[] = {
        {"a design without stitches", [&] { pane->SetCanPlay(FALSE); }, D::kPlayNoStitches, D::kStopNotRunning,
         D::kNoStitches, D::kNoStitches},
        {"a design loaded", [&] { LoadSmallDesign(); }, 0, D::kStopNotRunning, D::kNotStarted, 0},
        {"played", [&] { Play(); }, 0, 0, D::kAtFirstStitch, 0},
        {"at the end", [&] { pane->OnToEnd(); }, 0, 0, 0, D::kAtLastStitch},
    };
    for (const Step& step : steps) {
        step.act();
        // WhyGreyed and the enabled state are compared after the same update pass, because this
        // pass is what greys the buttons or makes them live.
        pane->UpdateDialogControls(pane.get(), FALSE);
        const std::pair<UINT, UINT> buttons[] = {
            {D::IDC_PLAY, step.play}, {D::IDC_STOP, step.stop}, {D::IDC_TO_START, step.toStart}, {D::IDC_TO_END, step.toEnd}};
        for (const auto& [id, why] : buttons) {
            EXPECT_EQ(pane->GetDlgItem(int(id))->IsWindowEnabled() != FALSE, why == 0) << step.state << ": button " << id;
            EXPECT_EQ(pane->WhyGreyed(id), why) << step.state << ": button " << id;
            // Its own tip, what it does, stays silent while it says why.
            auto* button = dynamic_cast<CMFCButton*>(pane->GetDlgItem(int(id)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetToolTipCtrl().GetToolCount(), why ? 0 : 1) << step.state << ": button " << id;
        }
    }
    // The last step left the simulation active at its end. It is stopped and its stitches are
    // denied, so that Play is grey again for the check with the pointer.
    pane->OnStop();
    pane->SetCanPlay(FALSE);
    pane->UpdateDialogControls(pane.get(), FALSE);
    CWnd* play = pane->GetDlgItem(D::IDC_PLAY);
    ASSERT_FALSE(play->IsWindowEnabled());
    UiTest::RestOn(frame, play);
    EXPECT_TRUE(UiTest::TipShows(AfxLoadString(D::kPlayNoStitches)))
        << "the tip shows \"" << UiTest::ShownTip() << "\"";
    // Qt shows one tooltip for the whole application, so an open one would still be there for the
    // next check.
    QToolTip::hideText();
}

// The controls that are no step buttons tell what they do; the position slider, greyed for
// want of stitches, says so, and tells what it does again once there are stitches. The total
// beside the stitch number says what it counts.
TEST_F(Pane, TheSlidersTheCheckBoxAndTheModeButtonHaveTips) {
    WithWindow();
    using D = CStitchSimulatorDlg;
    // WPARAM holds only the id, so the notification code is 0, which is BN_CLICKED: the message
    // acts as a click on the mode button and toggles the layout.
    pane->SendMessage(WM_COMMAND, D::IDC_MODE);
    UiTest::ProcessEvents();
    struct Tip {
        const char* state;
        // A control's own tip is stored under the control's id, so the same constant can stand in
        // both columns. A different id names a reason or an explanation.
        UINT control, text;
    };
    // The row with the loaded design must stay last, since nothing unloads the design again. Its
    // slider is the one of the first row, now with its own tip instead of the reason.
    const Tip tips[] = {
        {"a design without stitches", D::IDC_POSITION, D::kNoStitches},
        {"a design without stitches", D::IDC_SPEED, D::IDC_SPEED},
        {"a design without stitches", D::IDC_AUTOSCROLL, D::IDC_AUTOSCROLL},
        {"a design without stitches", D::IDC_MODE, D::IDC_MODE},
        {"a design without stitches", D::IDC_STITCH_LABEL, D::kTotalCountsEveryStep},
        {"a design loaded", D::IDC_POSITION, D::IDC_POSITION},
    };
    for (const Tip& tip : tips) {
        if (std::string(tip.state) == "a design loaded")
            LoadSmallDesign();
        pane->UpdateDialogControls(pane.get(), FALSE);
        CWnd* control = pane->GetDlgItem(int(tip.control));
        ASSERT_NE(control, nullptr) << tip.control;
        ASSERT_TRUE(control->IsWindowVisible()) << tip.control;
        UiTest::RestOn(frame, control);
        EXPECT_TRUE(UiTest::TipShows(AfxLoadString(tip.text)))
            << tip.state << ": control " << tip.control << " shows \"" << UiTest::ShownTip() << "\"";
        QToolTip::hideText();
        // Takes the pointer off the control, so that the next RestOn arrives from elsewhere.
        UiTest::Move(frame, CPoint(1, 1));
    }
}

// In the extended layout every step button shows its picture and its whole text.
TEST_F(Pane, TheStepButtonsShowTheirWholeTexts) {
    // Mode 0 is the extended layout. The profile is filled before WithWindow, so that the window
    // comes up with this value.
    host->profile = {{"SimuMode", 0}};
    WithWindow();
    using D = CStitchSimulatorDlg;
    for (const UINT id : {2612u, 2613u, 2614u, 2616u, 2617u, 2618u}) {
        auto* button = dynamic_cast<CMFCButton*>(pane->GetDlgItem(int(id)));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->IsWindowVisible()) << id;
        CRect rect;
        button->GetClientRect(&rect);
        // With TRUE, SizeToContent only calculates the size that picture and text need and leaves
        // the button as it is, so the real width can be compared with it.
        EXPECT_GE(rect.Width(), button->SizeToContent(TRUE).cx) << "button " << id;
    }
    // The row's controls do not overlap one another.
    const UINT row[] = {2614, 2613, 2612, D::IDC_STITCH, D::IDC_STITCH_LABEL, 2616, 2617, 2618, D::IDC_PREV_ENTRY,
                        D::IDC_ENTRY, D::IDC_ENTRY_LABEL, D::IDC_NEXT_ENTRY, D::IDC_PREV_PART, D::IDC_PART,
                        D::IDC_PART_LABEL, D::IDC_NEXT_PART};
    // The array lists the controls from left to right, so comparing neighbours covers the whole
    // row. Window rectangles are in screen coordinates and exist for hidden windows too, so the
    // controls of the hoop part take part in the check.
    for (size_t i = 1; i < std::size(row); ++i) {
        CRect left, right;
        pane->GetDlgItem(int(row[i - 1]))->GetWindowRect(&left);
        pane->GetDlgItem(int(row[i]))->GetWindowRect(&right);
        EXPECT_LE(left.right, right.left) << row[i - 1] << " reaches over " << row[i];
    }
}

// ---- with the pane's window

TEST_F(Pane, TheProfileGivesSpeedAutoScrollAndModeAndKeepsTheirChanges) {
    host->profile = {{"SimuSpeed", 5}, {"SimuAutoScroll", 1}, {"SimuMode", 0}};
    WithWindow();
    EXPECT_EQ(pane->GetSpeed(), 5);
    EXPECT_TRUE(pane->IsAutoScrollChecked());
    EXPECT_EQ(pane->GetSimuMode(), 0);
    auto* speed = static_cast<CSliderCtrl*>(pane->GetDlgItem(CStitchSimulatorDlg::IDC_SPEED));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetPos(), 5);

    // Speed and mode reach the profile as soon as they change. The check box is set here without a
    // click notification, and its value is looked for only after the stop.
    pane->SetSpeed(2);
    EXPECT_EQ(host->profile["SimuSpeed"], 2);
    pane->SendMessage(WM_COMMAND, CStitchSimulatorDlg::IDC_MODE);
    EXPECT_EQ(pane->GetSimuMode(), 1);
    EXPECT_EQ(host->profile["SimuMode"], 1);
    pane->CheckDlgButton(CStitchSimulatorDlg::IDC_AUTOSCROLL, BST_UNCHECKED);
    LoadSmallDesign();
    pane->StopSimulation(TRUE, FALSE);
    EXPECT_EQ(host->profile["SimuAutoScroll"], 0);
}

TEST_F(Pane, TheExtendedLayoutShowsTheStepControlsAndTogglingTwiceKeepsTheHeight) {
    host->profile = {{"SimuMode", 1}};
    WithWindow();
    CWnd* step = pane->GetDlgItem(CStitchSimulatorDlg::IDC_FORWARD_FIRST);
    CWnd* part = pane->GetDlgItem(CStitchSimulatorDlg::IDC_NEXT_PART);
    ASSERT_TRUE(step && part);
    EXPECT_FALSE(step->IsWindowVisible());
    // The compact height is the measure for both toggles: the extended layout must be higher, and
    // the way back must give exactly this value, so that repeated toggling does not make the pane
    // creep.
    const int compact = pane->GetWantedHeight();
    pane->SendMessage(WM_COMMAND, CStitchSimulatorDlg::IDC_MODE);
    UiTest::ProcessEvents();
    EXPECT_TRUE(step->IsWindowVisible());
    EXPECT_FALSE(part->IsWindowVisible()) << "the hoop part's controls only in part mode";
    EXPECT_GT(pane->GetWantedHeight(), compact);
    pane->SendMessage(WM_COMMAND, CStitchSimulatorDlg::IDC_MODE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(step->IsWindowVisible());
    EXPECT_EQ(pane->GetWantedHeight(), compact);
}

TEST_F(Pane, TheCountersAndLabelsShowThePosition) {
    WithWindow();
    CString text;
    pane->GetDlgItemText(CStitchSimulatorDlg::IDC_STITCH_LABEL, text);
    EXPECT_EQ(text, "/---") << "no stitches";
    LoadSmallDesign();
    pane->OnToStart();
    pane->SeekToStitch(6);
    pane->UpdateCounters();
    pane->GetDlgItemText(CStitchSimulatorDlg::IDC_STITCH_LABEL, text);
    EXPECT_EQ(text, "/9");
    pane->GetDlgItemText(CStitchSimulatorDlg::IDC_ENTRY_LABEL, text);
    EXPECT_EQ(text, "/2");
    EXPECT_EQ(pane->GetDlgItemInt(CStitchSimulatorDlg::IDC_STITCH), 6u);
    // The field counts entries from 1, while GetEntry counts from 0. Stitch 6 lies in the second
    // entry, which begins at stitch 5, so the field shows 2.
    EXPECT_EQ(pane->GetDlgItemInt(CStitchSimulatorDlg::IDC_ENTRY), 2u);
    auto* slider = static_cast<CSliderCtrl*>(pane->GetDlgItem(CStitchSimulatorDlg::IDC_POSITION));
    ASSERT_NE(slider, nullptr);
    // The slider has 1000 positions whatever the design's length: 6 * 1000 / 9 is 666.67, and the
    // integer division gives 666.
    EXPECT_EQ(slider->GetPos(), 666) << "6 of 9 stitches, truncated";
}

TEST_F(Pane, ATypedPositionMovesTheSimulation) {
    WithWindow();
    LoadSmallDesign();
    pane->OnToStart();
    pane->SetDlgItemText(CStitchSimulatorDlg::IDC_STITCH, "7");
    pane->ApplyTypedPosition();
    EXPECT_EQ(pane->GetStitch(), 7);
    pane->SetDlgItemText(CStitchSimulatorDlg::IDC_STITCH, "99");
    pane->ApplyTypedPosition();
    EXPECT_EQ(pane->GetStitch(), 9) << "above the total: the last stitch";
    pane->SetDlgItemText(CStitchSimulatorDlg::IDC_STITCH, "2");
    pane->ApplyTypedPosition();
    EXPECT_EQ(pane->GetStitch(), 9) << "ignored at the end";
    // Typed numbers are ignored at the end, so the position has to leave it before the next value
    // can be tested.
    pane->OnToStart();
    pane->SetDlgItemText(CStitchSimulatorDlg::IDC_STITCH, "-5");
    pane->ApplyTypedPosition();
    EXPECT_EQ(pane->GetStitch(), 0) << "a negative number stays inside the play list";
    pane->SetDlgItemText(CStitchSimulatorDlg::IDC_ENTRY, "2");
    pane->ApplyTypedPosition();
    // The typed entry 2 becomes index 1, and the simulation goes to that entry's first stitch, 5.
    EXPECT_EQ(pane->GetEntry(), 1);
    EXPECT_EQ(pane->GetStitch(), 5);
    // Enter in a field posts the message that applies it.
    pane->SetDlgItemText(CStitchSimulatorDlg::IDC_STITCH, "3");
    pane->SendMessage(CStitchSimulatorDlg::kApplyTypedMessage);
    EXPECT_EQ(pane->GetStitch(), 3);
}

TEST_F(Pane, ArrowKeysInTheStitchFieldAreTheFieldsOwn) {
    WithWindow();
    LoadSmallDesign();
    pane->OnToStart();
    CWnd* field = pane->GetDlgItem(CStitchSimulatorDlg::IDC_STITCH);
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    UiTest::ProcessEvents();
    // The message is built by hand and given straight to PreTranslateMessage, so only the pane's
    // own filter for keys is tested.
    MSG msg{};
    msg.hwnd = field->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RIGHT;
    // The window system may not grant the focus to the field, and then the case cannot be set up.
    // The check is left out instead of failing.
    if (CWnd::GetFocus() == field) {
        pane->PreTranslateMessage(&msg);
        EXPECT_EQ(pane->GetStitch(), 0);
    }
    pane->SetFocus();
    UiTest::ProcessEvents();
    // The same key, now addressed to the pane itself, is consumed and steps the simulation by one
    // stitch.
    msg.hwnd = pane->GetSafeHwnd();
    EXPECT_TRUE(pane->PreTranslateMessage(&msg));
    EXPECT_EQ(pane->GetStitch(), 1);
}

// Hiding acts like StopSimulation(TRUE, FALSE): both states end, the two entries stay, and no new
// set-up is asked of the host.
TEST_F(Pane, HidingThePaneStopsTheSimulationAndKeepsThePlayList) {
    WithWindow();
    LoadSmallDesign();
    Play();
    pane->ShowWindow(SW_HIDE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(pane->IsActive());
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_EQ(pane->GetEntryCount(), 2);
    EXPECT_TRUE(host->setUpCalls.empty());
}

TEST_F(Pane, TheFrameHoldsTheSlidersDisabledWhileItsDialogIsOpen) {
    WithWindow();
    LoadSmallDesign();
    CWnd* speed = pane->GetDlgItem(CStitchSimulatorDlg::IDC_SPEED);
    CWnd* position = pane->GetDlgItem(CStitchSimulatorDlg::IDC_POSITION);
    ASSERT_TRUE(speed && position);
    pane->EnablePlayControls(FALSE);
    // The answer is dropped on purpose. The call runs an update pass, which must not make the
    // sliders live again while the frame holds them disabled.
    SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_PLAY);
    EXPECT_FALSE(speed->IsWindowEnabled());
    EXPECT_FALSE(position->IsWindowEnabled());
    pane->EnablePlayControls(TRUE);
    EXPECT_TRUE(speed->IsWindowEnabled());
    EXPECT_TRUE(position->IsWindowEnabled());
    // Without stitches the position slider stays off and ignores the mouse.
    pane->ResetSimulation();
    SimulatorEnabled(*pane, CStitchSimulatorDlg::IDC_PLAY);
    EXPECT_FALSE(position->IsWindowEnabled());
}

// The 2001 points give 2000 stitches over 1000 slider positions, so one position is worth 2
// stitches. Each row goes on from the one before: position 500 is stitch 1000, a line down 1002, a
// page up 1000 again. Ending the drag changes nothing.
TEST_F(Pane, ThePositionSliderMovesTheSimulation) {
    WithWindow();
    Load({MakeTestRun(20, 2001, 0, 10, 0)});
    auto* slider = static_cast<CSliderCtrl*>(pane->GetDlgItem(CStitchSimulatorDlg::IDC_POSITION));
    ASSERT_NE(slider, nullptr);
    const struct {
        UINT code;
        UINT pos;
        int stitch;
    } moves[] = {{TB_THUMBTRACK, 500, 1000}, {TB_LINEDOWN, 0, 1002}, {TB_PAGEUP, 0, 1000},
                 {TB_BOTTOM, 0, 2000},       {TB_ENDTRACK, 0, 2000}, {TB_TOP, 0, 0}};
    for (const auto& m : moves) {
        // The slider's handle in LPARAM tells the pane which of its sliders moved. The position in
        // WPARAM has a meaning only for the thumb codes, so the other rows pass 0.
        pane->SendMessage(WM_HSCROLL, MAKEWPARAM(WORD(m.code), WORD(m.pos)), LPARAM(slider->GetSafeHwnd()));
        EXPECT_EQ(pane->GetStitch(), m.stitch) << m.code;
    }
    // Moving the slider activates the simulation without Play having been pressed.
    EXPECT_TRUE(pane->IsActive());
    EXPECT_TRUE(host->Called("Stale"));
}

} // namespace
