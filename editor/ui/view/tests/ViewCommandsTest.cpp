// The view's display-mode, realistic-view, thread-cut and grid commands, through its command
// routing.
#include "editor/ui/view/tests/ViewFixture.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Messages.h"

namespace {

// The element a command's update handler speaks to.
class CRecordingCmdUI : public CCmdUI {
public:
    // The id is what the command routing looks up to find the update handler, so it must be set
    // before DoUpdate.
    explicit CRecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // -1 means that the handler said nothing. Both values can then be told apart from a handler
    // that answered FALSE or 0.
    BOOL enabled = -1;
    int checked = -1;
};

class ViewCommands : public ViewFixture {
protected:
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // Makes a fresh element for every query, so no answer from an earlier query can linger, and
    // returns it for the test to read.
    CRecordingCmdUI Update(UINT id) {
        CRecordingCmdUI ui(id);
        ui.DoUpdate(view, FALSE);
        return ui;
    }
    int Written(const char* key) const {
        // The key goes through the frame's own Key function, so the lookup matches the form in
        // which the writes were recorded. A key that was not written gives -1, which none of the
        // tests expects as a stored value.
        const auto it = frame.writes.find(CRecordingViewFrame::Key(key));
        return it == frame.writes.end() ? -1 : it->second;
    }
};

TEST_F(ViewCommands, DisplayModesAreStoredAndTicked) {
    for (const UINT id : {8400u, 8402u, 8401u}) {
        frame.Forget();
        Command(id);
        // The ids and the modes run in step: 8402 gives mode 2, the realistic one.
        const int mode = int(id) - 8400;
        EXPECT_EQ(view->m_nDisplayMode, mode);
        EXPECT_EQ(Written("SV_MODE"), mode);
        EXPECT_TRUE(view->m_bRedraw);
        EXPECT_TRUE(frame.Called("StopStitchSimulation keep"));
        // Compares two truth values: for modes 0 and 1 the dialog must be closed, for mode 2 it
        // must not.
        EXPECT_TRUE(frame.Called("ClearSewingOrderSelection"));
        // The realistic mode keeps its options dialog open.
        EXPECT_EQ(frame.Called("CloseRealisticOptions"), mode != 2) << mode;
        // Asks all three commands after each change, so a tick left on the previous mode would be
        // found.
        for (const UINT other : {8400u, 8401u, 8402u})
            EXPECT_EQ(Update(other).checked, other == id ? 1 : 0);
    }
}

TEST_F(ViewCommands, ThreadCutMarksSwitchToStitchDisplayAndStoreBoth) {
    // Only a multi-needle hoop offers them.
    EXPECT_EQ(Update(8403).enabled, FALSE);
    // Only the sheet number differs from zero here, and the assertion below makes sure that it
    // really selects a multi-needle hoop.
    doc->m_WrkSheet.SetSheet(0, 7, UserHoopInfo{}, 0, 0, 0, 0, 0.0f, 0, 0);
    ASSERT_TRUE(doc->m_WrkSheet.IsMultiNeedleHoop());
    EXPECT_EQ(Update(8403).enabled, TRUE);
    // Both starting modes differ from 1, so the mode 1 found afterwards must come from the
    // thread-cut command.
    for (const UINT start : {8400u, 8402u}) {
        Command(start);
        // Read after the starting mode is set, so the flip can be put down to command 8403 alone.
        const BOOL before = view->m_bShowThreadCuts;
        frame.Forget();
        Command(8403);
        EXPECT_EQ(view->m_bShowThreadCuts, !before);
        EXPECT_EQ(view->m_nDisplayMode, 1);
        EXPECT_EQ(Written("SV_MODE"), 1);
        EXPECT_EQ(Written("DTC_MODE"), view->m_bShowThreadCuts ? 1 : 0);
    }
}

TEST_F(ViewCommands, GridCommandsAreEnabledByTheirRules) {
    struct Case {
        BOOL showGrid;
        BOOL drawing;
        BOOL interval, axes, snap;
    };
    // Drawing a curve blocks every grid command. Otherwise interval and snap are free, while the
    // axes also need a visible grid: with the grid hidden they are the one entry that is off.
    for (const Case c : {Case{FALSE, FALSE, TRUE, FALSE, TRUE}, Case{TRUE, FALSE, TRUE, TRUE, TRUE},
                         Case{TRUE, TRUE, FALSE, FALSE, FALSE}}) {
        view->m_bShowGrid = c.showGrid;
        view->Tools().m_bCurveDrawing = c.drawing;
        EXPECT_EQ(Update(8406).enabled, c.interval);
        EXPECT_EQ(Update(8407).enabled, c.axes);
        EXPECT_EQ(Update(8408).enabled, c.snap);
        EXPECT_EQ(Update(8405).enabled, !c.drawing);
    }
}

TEST_F(ViewCommands, TheSameGridIntervalWritesNothing) {
    frame.hasGridEdit = TRUE;
    // The dialog is answered with the interval already in force, so accepting it must count as no
    // change.
    frame.gridEditValue = view->m_nGridInterval;
    doc->SetModifiedFlag(FALSE);
    Command(8406);
    EXPECT_TRUE(frame.writes.empty());
    EXPECT_FALSE(doc->IsModified());
    frame.gridEditValue = 40;
    Command(8406);
    EXPECT_EQ(view->m_nGridInterval, 40);
    // The new interval is stored together with the other grid settings, which is why ShowGrid is
    // written as 0 although nobody touched it.
    EXPECT_EQ(Written("GridInterval"), 40);
    EXPECT_EQ(Written("ShowGrid"), 0);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ViewCommands, GridTogglesAreWrittenAndMarkTheDesignModified) {
    struct Case {
        UINT id;
        BOOL CHoopdeskView::*member;
        const char* key;
    };
    for (const Case c : {Case{8405, &CHoopdeskView::m_bShowGrid, "ShowGrid"},
                         Case{8407, &CHoopdeskView::m_bShowGridAxes, "ShowGridAxes"},
                         Case{8408, &CHoopdeskView::m_bSnapGrid, "SnapGrid"}}) {
        // Cleared on every round, because the previous toggle has already marked the design.
        doc->SetModifiedFlag(FALSE);
        frame.Forget();
        Command(c.id);
        // Every switch starts off, so one command turns it on and 1 is the value to be stored.
        EXPECT_TRUE(view->*c.member) << c.key;
        EXPECT_EQ(Written(c.key), 1);
        EXPECT_EQ(Written("GridInterval"), 25);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(ViewCommands, RealisticOptionsAreOfferedOnlyBesideTheRealisticPicture) {
    for (const UINT mode : {8400u, 8401u}) {
        Command(mode);
        frame.Forget();
        EXPECT_EQ(Update(470).enabled, FALSE) << mode;
    }
    Command(8402);
    frame.Forget();
    EXPECT_EQ(Update(470).enabled, TRUE);
    Command(470);
    EXPECT_TRUE(frame.Called("OpenRealisticOptions"));
    // The mode is still the realistic one; it is the open dialog that now disables the command.
    EXPECT_EQ(Update(470).enabled, FALSE);
    // A second command while it is open makes no second one.
    frame.Forget();
    // Sent straight to the view in spite of the disabled entry, so the handler itself has to
    // refuse.
    Command(470);
    EXPECT_FALSE(frame.Called("OpenRealisticOptions"));
}

} // namespace
