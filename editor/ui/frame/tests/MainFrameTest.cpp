// The main frame: its stored placement, the visual styles and the pane colour, the rulers'
// setting, the message map, the power message, the panes' initialisation and the frame services
// for the panes and the simulator.
#include "editor/ui/frame/mainframe/Placement.h"
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/ribbon/RibbonTables.h"

#include "platform/core/base/RectText.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/CmdTarget.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/testing/UiTest.h"

#include <map>
#include <set>

namespace {

const std::vector<CRect> kOneScreen{CRect(0, 0, 1920, 1080)};
// The second monitor lies left of the primary one, so its x coordinates are negative; the shared
// edge is x = 0.
const std::vector<CRect> kTwoScreens{CRect(0, 0, 1920, 1080), CRect(-1280, 0, 0, 1024)};

struct RectCase {
    const char* text;
    CRect expected;
};

class StoredRect : public ::testing::TestWithParam<RectCase> {};

// A text counts only as a whole: any part that fails gives the default rectangle, never a mixture
// of read and default numbers.
TEST_P(StoredRect, SplitOnBlanksIntoFourWholeNumbers) {
    EXPECT_EQ(FramePlacement::StoredRect(GetParam().text), GetParam().expected) << GetParam().text;
}

// The accepted texts show that a sign, five digits and runs of blanks are all fine. The refused
// ones are empty, have three or five parts, contain a letter, have a right edge (50) left of the
// left one (100), or hold a number too large for 32 bits. The cases are named by index because
// blanks and signs are not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredRect,
    ::testing::Values(RectCase{"0010 0010 1000 0730", CRect(10, 10, 1000, 730)},
                      RectCase{"-1200 0100 -300 0700", CRect(-1200, 100, -300, 700)},
                      RectCase{"12345 20 23456 900", CRect(12345, 20, 23456, 900)},
                      RectCase{"  5   6  105  106 ", CRect(5, 6, 105, 106)},
                      RectCase{"", FramePlacement::DefaultRect()},
                      RectCase{"0010 0010 1000", FramePlacement::DefaultRect()},
                      RectCase{"0010 0010 1000 0730 5", FramePlacement::DefaultRect()},
                      RectCase{"0010 0010 10x0 0730", FramePlacement::DefaultRect()},
                      RectCase{"100 100 50 300", FramePlacement::DefaultRect()},
                      RectCase{"99999999999 1 2 3", FramePlacement::DefaultRect()}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return "Text" + std::to_string(info.index); });

// The rectangle is moved before it is shrunk. With the left monitor gone, -1200 to -300 is 900
// wide and lands on 0 to 900. The one reaching to 2500 is 1000 wide, so its left edge becomes 1920
// - 1000 = 920. Heights that already fit keep their place.
TEST(FramePlacement, TheRectangleStaysOnTheScreensThatExist) {
    // On the monitor left of the primary one: kept where it was.
    const CRect left(-1200, 100, -300, 700);
    EXPECT_EQ(FramePlacement::KeepOnScreen(left, kTwoScreens), left);
    // That monitor is gone: onto the primary one, the size kept.
    EXPECT_EQ(FramePlacement::KeepOnScreen(left, kOneScreen), CRect(0, 100, 900, 700));
    // Larger than the screen: as large as its work area.
    EXPECT_EQ(FramePlacement::KeepOnScreen(CRect(100, 100, 3000, 2000), kOneScreen), CRect(0, 0, 1920, 1080));
    // Partly off the right edge: moved in.
    EXPECT_EQ(FramePlacement::KeepOnScreen(CRect(1500, 10, 2500, 730), kOneScreen), CRect(920, 10, 1920, 730));
    // No screens known: as it was.
    EXPECT_EQ(FramePlacement::KeepOnScreen(left, {}), left);
}

// Three quarters of 1920 by 1080 are 1440 by 810, which leaves margins of 240 and 135. On 1280 by
// 800 they would be only 960 by 600, less than the default 990 by 720, so the default size is
// centred with margins of 145 and 40.
TEST(FramePlacement, FirstStartSecondEditorAndTheFormat) {
    // A first start: three quarters of the screen, centred.
    EXPECT_EQ(FramePlacement::NormalRect("", TRUE, CPoint(300, 300), kOneScreen), CRect(240, 135, 1680, 945));
    // A small screen: the default size where it fits, the whole area where it does not.
    EXPECT_EQ(FramePlacement::FirstStartRect({CRect(0, 0, 1280, 800)}), CRect(145, 40, 1135, 760));
    // 990 by 720 does not fit into 800 by 600, so the whole area is used; with no screen known the
    // default rectangle is returned as it stands.
    EXPECT_EQ(FramePlacement::FirstStartRect({CRect(0, 0, 800, 600)}), CRect(0, 0, 800, 600));
    EXPECT_EQ(FramePlacement::FirstStartRect({}), FramePlacement::DefaultRect());
    // With FALSE only the size comes from the stored text: 500 by 400 is placed at the given point
    // (300, 200) and so ends at (800, 600).
    EXPECT_EQ(FramePlacement::NormalRect("0100 0100 0600 0500", FALSE, CPoint(300, 200), kOneScreen),
              CRect(300, 200, 800, 600));
    // Each number is padded to four characters with the sign included, so -5 becomes -005;
    // StoredRect reads this form back.
    EXPECT_EQ(RectText::Format(CRect(-5, 10, 1000, 730)), CString("-005 0010 1000 0730"));
}

TEST_F(HoopdeskTest, MaxOpensMaximisedUnlessIcon) {
    WriteProfileInt("Sysenv", "max", 1);
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_TRUE(Frame()->IsZoomed());
    Stop();
    // Both values are written after the stop, so the second start does not depend on what the
    // first run left in the profile.
    WriteProfileInt("Sysenv", "max", 1);
    WriteProfileInt("Sysenv", "icon", 1);
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_FALSE(Frame()->IsZoomed());
}

TEST_F(HoopdeskTest, VisualStylesAndThePaneColour) {
    ASSERT_TRUE(Start(FakeParts()));
    Frame()->SendMessage(WM_COMMAND, 30);
    // The look is read back while the application still runs, so it has to be stored by the
    // command itself and not on closing.
    EXPECT_EQ(ProfileInt("Hoopdesk", "ApplicationLook"), 30);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Silver);
    // A COLORREF holds blue, green and red from the high byte down, so this is red D0, green D4
    // and blue DD.
    EXPECT_EQ(GetPaneBackColor(), COLORREF(0xDDD4D0));
    Frame()->SendMessage(WM_COMMAND, 24);
    EXPECT_TRUE(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerOfficeXP)));
    EXPECT_EQ(GetPaneBackColor(), COLORREF(0xDDD4D0));
    // Two calls must give the same handle: the brush is kept, not created anew for each caller.
    EXPECT_EQ(GetPaneBackgroundBrush(), GetPaneBackgroundBrush());
    Frame()->SendMessage(WM_COMMAND, 31);
    EXPECT_EQ(GetPaneBackColor(), COLORREF(0xD9CAC4));
    Frame()->SendMessage(WM_COMMAND, 28);
    EXPECT_EQ(GetPaneBackColor(), COLORREF(0xFFDBBF));
    // The stop comes before the new value is written, so nothing stored on closing can replace it.
    Stop();
    // The next start comes up in the stored look.
    WriteProfileInt("Hoopdesk", "ApplicationLook", 29);
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_EQ(CMainFrame::s_nAppLook, 29u);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);
}

TEST_F(HoopdeskTest, HiddenRulersStayHiddenAtTheNextStart) {
    ASSERT_TRUE(Start(FakeParts()));
    ASSERT_NE(Frame()->GetRuler(TRUE), nullptr);
    // The ruler must carry its own control id; sharing the ribbon bar's would make the two bars
    // indistinguishable by id.
    EXPECT_EQ(Frame()->GetRuler(TRUE)->GetDlgCtrlID(), int(FrameIds::HorizontalRuler));
    EXPECT_NE(Frame()->GetRuler(TRUE)->GetDlgCtrlID(), int(FrameIds::RibbonBar));
    EXPECT_TRUE(Frame()->GetRuler(TRUE)->IsVisible());
    // One command hides both rulers, and the single entry rulerbar stands for the pair at the next
    // start.
    Frame()->SendMessage(WM_COMMAND, 280);
    EXPECT_FALSE(Frame()->GetRuler(TRUE)->IsVisible());
    EXPECT_FALSE(Frame()->GetRuler(FALSE)->IsVisible());
    Stop();
    EXPECT_EQ(ProfileInt("Hoopdesk", "rulerbar"), 0);
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_FALSE(Frame()->GetRuler(TRUE)->IsVisible());
    EXPECT_FALSE(Frame()->GetRuler(FALSE)->IsVisible());
}

// Every message and command the frame handles has one entry of its kind; the ribbon's commands
// reach at most one handler of each kind in the frame.
TEST(MainFrameMap, RoutesEveryIdExactlyOnce) {
    // The frame is only constructed, without a window or an application: the map is static data
    // and needs neither. The virtual call through the base still returns the frame's own map.
    CMainFrame frame;
    const AFX_MSGMAP* map = static_cast<const CCmdTarget&>(frame).GetMessageMap();
    std::vector<const AFX_MSGMAP_ENTRY*> entries;
    // The entry without a handler function ends the table. The maps of the base classes are not
    // followed, so only the frame's own entries are counted.
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry)
        entries.push_back(entry);
    // Adding or removing a handler changes this number, so it has to be adjusted together with the
    // map.
    EXPECT_EQ(entries.size(), 116u);
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const AFX_MSGMAP_ENTRY& a = *entries[i];
            const AFX_MSGMAP_ENTRY& b = *entries[j];
            // Two entries compete only if message, notification code and registered message all
            // agree; a command and its update handler may therefore share an id.
            if (a.nMessage != b.nMessage || a.nCode != b.nCode || a.pRegistered != b.pRegistered)
                continue;
            // Both ends of a range belong to it, so 10 to 20 and 20 to 30 would overlap at 20. An
            // overlap matters because the search stops at the first match and the later entry
            // would not be reached for that id.
            const bool overlap = a.nID <= b.nLastID && b.nID <= a.nLastID;
            EXPECT_FALSE(overlap) << "entries " << i + 1 << " and " << j + 1 << " share message " << a.nMessage
                                  << " id " << a.nID;
        }
    }
    // Counts the entries whose range contains the id, so a command handled through a range counts
    // as well as one with its own entry.
    auto handlers = [&](UINT id, UINT code) {
        int count = 0;
        for (const AFX_MSGMAP_ENTRY* entry : entries)
            if (entry->nMessage == WM_COMMAND && entry->nCode == code && entry->nID <= id && id <= entry->nLastID)
                ++count;
        return count;
    };
    for (UINT id : {32899u, 32900u, 32902u, 32903u, 32904u, 32905u, 32906u, 32907u, 32908u, 32909u, 32910u, 32911u,
                    32912u, 32913u, 32914u, 8431u, 8438u, 8451u, 8455u, 23u, 31u, 280u, 471u, 8901u, 8900u, 32769u})
        EXPECT_EQ(handlers(id, CN_COMMAND), 1) << id;
    for (const CRibbonCategoryDef& def : RibbonTables::Categories())
        for (const CRibbonRow& row : def.rows)
            if (row.command) {
                // Zero is allowed here, unlike in the list above: a ribbon command need not be
                // handled by the frame itself.
                EXPECT_LE(handlers(row.command, CN_COMMAND), 1) << row.command;
                EXPECT_LE(handlers(row.command, CN_UPDATE_COMMAND_UI), 1) << row.command;
            }
    EXPECT_EQ(handlers(32901, CN_UPDATE_COMMAND_UI), 1);
}

TEST_F(HoopdeskTest, APowerMessageReloadsTheLibraryOnlyWhenItsStringsAreGone) {
    ASSERT_TRUE(Start(FakeParts()));
    const HINSTANCE library = App().m_hResourceLibrary;
    // While the strings can still be loaded, neither event may replace the library, so the handle
    // has to stay the same.
    EXPECT_EQ(Frame()->SendMessage(WM_POWERBROADCAST, 4, 0), 0);
    EXPECT_EQ(Frame()->SendMessage(WM_POWERBROADCAST, 7, 0), 0);
    EXPECT_EQ(App().m_hResourceLibrary, library);
    // Resumed with the library's strings gone: loaded again.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_EQ(Frame()->SendMessage(WM_POWERBROADCAST, 7, 0), 0);
    // The string comes from the resource library, so reading it again shows that the message
    // restored the lookup and did not merely return 0.
    EXPECT_EQ(AfxLoadString(8845), CString("1033"));
}

TEST_F(HoopdeskTest, PanesInitialiseInOrderAndRefreshByMask) {
    ASSERT_TRUE(Start(FakeParts()));
    const std::vector<std::string> initialised{"color.Initialize", "sewattr.Initialize", "textattr.CreateChildren"};
    std::vector<std::string> heard;
    // Other calls are recorded between these during the start, so only the initialising ones are
    // picked out before the order is compared.
    for (const std::string& call : Fake().calls)
        if (call.find(".Initialize") != std::string::npos || call.find(".CreateChildren") != std::string::npos)
            heard.push_back(call);
    EXPECT_EQ(heard, initialised);
    size_t mark = Fake().calls.size();
    Frame()->RefreshPanes(0);
    EXPECT_TRUE(Fake().Since(mark).empty());
    // Each bit of the mask stands for one pane: 3 (1 + 2) refreshes the colour and sewing
    // attribute panes, 4 adds the text attributes, and 0 reaches none. The order of the updates is
    // fixed too.
    Frame()->RefreshPanes(7);
    EXPECT_EQ(Fake().Since(mark), (std::vector<std::string>{"color.Update", "sewattr.Update", "textattr.Update"}));
    mark = Fake().calls.size();
    Frame()->RefreshPanes(3);
    EXPECT_EQ(Fake().Since(mark), (std::vector<std::string>{"color.Update", "sewattr.Update"}));
    // The three attribute panes share one tabbed pane.
    EXPECT_TRUE(Frame()->GetSewAttrPane()->IsTabbed());
}

TEST_F(HoopdeskTest, ThePaneCommandsAreDisabledWhilePanesAreMissing) {
    // The first start has no panes and expects every command off, the second has them and expects
    // every command on. As enabled begins as TRUE, the first half is what proves that the handlers
    // exist.
    ASSERT_TRUE(Start(FakeParts(false)));
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
        // The probe has no menu or control behind it, so a mark set by the handler is dropped here
        // instead of going to the base class.
        void SetCheck(int) override {}
    };
    for (UINT id : {8901u, 8900u, 32769u, 471u, 280u}) {
        Probe probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), FALSE);
        EXPECT_FALSE(probe.enabled) << id;
    }
    Stop();
    ASSERT_TRUE(Start(FakeParts(true)));
    for (UINT id : {8901u, 8900u, 32769u, 471u, 280u}) {
        Probe probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), FALSE);
        EXPECT_TRUE(probe.enabled) << id;
    }
    // The pane was showing, so its command hides it.
    Frame()->SendMessage(WM_COMMAND, 471);
    EXPECT_FALSE(Frame()->GetSimulatorPane()->IsVisible());
}

// Calls can reach the frame while it is still being built, so each service has to cope with null
// panes. The answers are part of the rule: nothing was paused (FALSE), a stamp dialog that does
// not exist counts as closed (TRUE), and there are no tooltip images (null).
TEST(MainFrameServices, EveryServiceIsHarmlessBeforeThePanesExist) {
    CMainFrame frame;
    frame.StopStitchSimulation(TRUE);
    frame.StopStitchSimulation(FALSE);
    EXPECT_FALSE(frame.PauseStitchSimulation());
    frame.ResumeStitchSimulation();
    frame.RefreshSewingOrderDialog();
    frame.RefreshPanes(7);
    frame.ShowTextAttrPane();
    frame.SetStatusText("text");
    frame.RefreshRulers();
    frame.ClearSewingOrderSelection();
    frame.OnSelectionChanged();
    frame.RefreshUnitControls();
    EXPECT_TRUE(frame.CloseStampDialog());
    EXPECT_EQ(frame.GetTooltipImages(8413), nullptr);
}

TEST_F(HoopdeskTest, TheSimulatorStopsKeepingItsListAndForGoodAtTheEnd) {
    ASSERT_TRUE(Start(FakeParts()));
    auto* simulator = dynamic_cast<CFakeSimulatorPane*>(Frame()->GetSimulatorPane());
    ASSERT_NE(simulator, nullptr);
    // Pausing reports whether a running simulation was halted: FALSE before it runs, TRUE once
    // ResumeStitchSimulation has set it going.
    EXPECT_FALSE(Frame()->PauseStitchSimulation());
    Frame()->ResumeStitchSimulation();
    EXPECT_TRUE(Frame()->PauseStitchSimulation());
    size_t mark = Fake().calls.size();
    Frame()->StopStitchSimulation(TRUE);
    EXPECT_EQ(Fake().Since(mark), std::vector<std::string>{"simulator.Stop keep"});
    mark = Fake().calls.size();
    // Closing the application stops the simulator once more, this time with the final flag. The
    // whole list since the mark is compared, so a second stop or any other recorded call during
    // closing would fail the test.
    Stop();
    EXPECT_EQ(Fake().Since(mark), std::vector<std::string>{"simulator.Stop keep final"});
}

} // namespace
