// Toolbars from toolbar resources: their buttons follow the update handlers of their owner at
// idle, send their commands, show their prompts; the frames show and hide their toolbar and
// status bar by the bars' commands.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/docking/DockablePane.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/toolbars/MFCStatusBar.h"
#include "platform/ui/toolbars/MFCToolBar.h"
#include "platform/ui/toolbars/ToolBar.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/StatusBar.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT IDR_BARS = 128;
// Its items, as the tests read them: start at index 0, up at 1, a separator at 2, fit at 3. The
// bare indices passed to GetItemRect, GetButtonStyle and Centre rest on that order, so a change to
// the resource means changing them too.
constexpr UINT IDB_FILM = 9185;
constexpr UINT CMD_START = 1932;
constexpr UINT CMD_UP = 1933;
constexpr UINT CMD_FIT = 1937;
constexpr UINT ID_FILM_PANE = 1930;

// A window that owns a toolbar without being a frame, as a dialog does.
class Panel : public CWnd {
public:
    // Starts FALSE so that the first update pass has to disable the button; the test flips it and
    // sends the idle message again to see the change arrive.
    BOOL m_canStart = FALSE;
    int m_starts = 0;

protected:
    void OnStart() { ++m_starts; }
    void OnUpdateStart(CCmdUI* ui) { ui->Enable(m_canStart); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Panel, CWnd)
    ON_COMMAND(CMD_START, &Panel::OnStart)
    ON_UPDATE_COMMAND_UI(CMD_START, &Panel::OnUpdateStart)
END_MESSAGE_MAP()

class BarFrame : public CFrameWnd {
public:
    CToolBar m_toolBar;
    CStatusBar m_status;
    BOOL m_canStart = FALSE;
    // TRUE at first, the opposite of m_canStart, so one update pass shows both a check being set
    // and a button being disabled.
    BOOL m_up = TRUE;
    int m_starts = 0;
    int m_ups = 0;

protected:
    // The base class goes first because the bars need the frame's window as their parent.
    // Returning -1 fails the creation, so LoadFrame returns false, Open returns null and the test
    // stops at its first assertion.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_toolBar.LoadToolBar(IDB_FILM))
            return -1;
        // A single separator indicator gives the status bar one text pane, index 0, which is where
        // the prompt test reads the buttons' prompts.
        const UINT message = ID_SEPARATOR;
        if (!m_status.Create(this) || !m_status.SetIndicators(&message, 1))
            return -1;
        return 0;
    }
    void OnStart() { ++m_starts; }
    void OnUp() { ++m_ups; }
    void OnUpdateStart(CCmdUI* ui) { ui->Enable(m_canStart); }
    // Both values are passed explicitly: calling SetCheck only for TRUE would leave an earlier
    // check standing after m_up goes FALSE.
    void OnUpdateUp(CCmdUI* ui) { ui->SetCheck(m_up ? 1 : 0); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(CMD_START, &BarFrame::OnStart)
    ON_COMMAND(CMD_UP, &BarFrame::OnUp)
    ON_UPDATE_COMMAND_UI(CMD_START, &BarFrame::OnUpdateStart)
    ON_UPDATE_COMMAND_UI(CMD_UP, &BarFrame::OnUpdateUp)
END_MESSAGE_MAP()

// What the update handlers said about one command.
class BarCheckProbe : public CCmdUI {
public:
    // Replaces the base behaviour, which would act on a control; the probe has none and only keeps
    // the value.
    void SetCheck(int check) override { m_check = check; }
    // -1 means that no handler called SetCheck, which keeps an unanswered request apart from an
    // answer of 0.
    int m_check = -1;
};

class BarsApp : public CWinApp {
public:
    BarsApp() : CWinApp("Bars") {}
};

class ToolBarTest : public ::testing::Test {
protected:
    // Has to run before Open, since LoadFrame and LoadToolBar look their resources up in the
    // module set here.
    void SetUp() override {
        m_resources = LoadLibrary("panesres");
        AfxSetResourceHandle(m_resources);
    }
    // The main window goes while the resource module is still loaded, and the resource handle
    // points back at the program before the module is freed, so nothing looks up resources in an
    // unloaded library. The last event pass clears what the destruction left queued before the
    // next test starts.
    void TearDown() override {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
        UiTest::ProcessEvents();
    }
    // Creates the frame on the heap, since a frame window deletes itself when it is destroyed;
    // TearDown does that through m_pMainWnd. The event pass at the end also runs the idle update,
    // so a test may check button states as soon as Open returns. Null means the frame or one of
    // its bars could not be created.
    template <class Frame> Frame* Open() {
        auto* frame = new Frame;
        if (!frame->LoadFrame(IDR_BARS, WS_OVERLAPPEDWINDOW))
            return nullptr;
        m_app.m_pMainWnd = frame;
        frame->MoveWindow(30, 30, 640, 400);
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        return frame;
    }
    // The point is in the bar's client coordinates, as UiTest::Click and UiTest::Move take it; a
    // caller that sets the screen's cursor has to convert it first.
    CPoint Centre(CToolBar& bar, int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        return r.CenterPoint();
    }

    // Declared before m_app on purpose: members are built in order and destroyed in reverse, so
    // the application object lives entirely while the settings folder is redirected.
    ScopedSettingsFolder m_settings;
    BarsApp m_app;
    HINSTANCE m_resources = nullptr;
};

TEST_F(ToolBarTest, ButtonsOfAToolbarResourceFollowTheirOwnersUpdateHandlers) {
    BarFrame* f = Open<BarFrame>();
    ASSERT_NE(f, nullptr);
    CToolBar& bar = f->m_toolBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), CMD_START);
    EXPECT_EQ(bar.GetItemID(1), CMD_UP);
    EXPECT_EQ(bar.GetButtonStyle(2) & TBBS_SEPARATOR, TBBS_SEPARATOR);
    EXPECT_EQ(bar.CommandToIndex(CMD_FIT), 3);
    // The bar is as high as its buttons, and lies along the top of the frame.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, 22);
    // GetWindowRect gives screen coordinates; turned into the frame's client coordinates, a top of
    // 0 means the bar touches the upper edge of the client area, wherever the frame stands on the
    // screen.
    CRect place;
    bar.GetWindowRect(&place);
    f->ScreenToClient(&place);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.Height(), 22);

    // At idle: the frame's handlers decide; a command nobody handles is disabled.
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(1) & TBBS_CHECKED);
    EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_DISABLED);
    // The click lands on a disabled button and must send nothing, so the counter stays 0.
    UiTest::Click(&bar, Centre(bar, 0));
    EXPECT_EQ(f->m_starts, 0);

    f->m_canStart = TRUE;
    f->m_up = FALSE;
    // Changing the flags does not touch the buttons by itself; the update handlers have to run at
    // idle before the new styles can be read.
    UiTest::ProcessEvents();
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_CHECKED);
    UiTest::Click(&bar, Centre(bar, 0));
    UiTest::Click(&bar, Centre(bar, 1));
    EXPECT_EQ(f->m_starts, 1);
    EXPECT_EQ(f->m_ups, 1);
    // A press on one button and a release on another is no click.
    UiTest::Press(&bar, Centre(bar, 0));
    UiTest::Release(&bar, Centre(bar, 1));
    EXPECT_EQ(f->m_starts, 1);
    EXPECT_EQ(f->m_ups, 1);
}

TEST_F(ToolBarTest, TheOwnerIsTheCommandTargetAlsoWhenItIsNoFrame) {
    BarFrame* f = Open<BarFrame>();
    ASSERT_NE(f, nullptr);
    Panel panel;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 200), f, 500));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&panel));
    ASSERT_TRUE(bar.LoadToolBar(IDB_FILM));
    // The panel has no frame layout to place the bar, so the test sizes it; the button has to lie
    // inside the bar for the click below to reach it.
    bar.MoveWindow(0, 0, 200, 22);
    EXPECT_EQ(bar.GetOwner(), &panel);
    // The owner passes the idle message on to its descendants, as a dialog does.
    panel.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    // Neither the panel nor the frame allows the command yet, so this alone does not show who was
    // asked; the two steps below change one flag at a time to tell them apart.
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    // The frame handles the command too, but the panel's handler decides.
    f->m_canStart = TRUE;
    panel.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    panel.m_canStart = TRUE;
    panel.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    UiTest::Click(&bar, Centre(bar, 0));
    // One click counts in the panel and none in the frame: the command takes the same route as the
    // update request, although both windows have a handler for it.
    EXPECT_EQ(panel.m_starts, 1);
    EXPECT_EQ(f->m_starts, 0);
    // Both windows are local objects and children of the frame, so they are destroyed here, the
    // bar before its parent, and not left to TearDown, which runs after the objects are gone.
    bar.DestroyWindow();
    panel.DestroyWindow();
}

// A window that owns a toolbar, no frame, and gives its tips itself as a dialog does.
class TippingPanel : public CWnd {
public:
    std::vector<UINT> m_asked;

protected:
    // The id is recorded before it is checked, so a request with id 0 also lands in m_asked and
    // fails the test's comparison with CMD_UP. FALSE leaves such a request unanswered for further
    // routing; TRUE says the text has been supplied.
    BOOL OnNeedText(UINT, NMHDR* header, LRESULT*) {
        m_asked.push_back(UINT(header->idFrom));
        if (header->idFrom == 0)
            return FALSE;
        auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
        // Written into the request's own fixed buffer without a length check, so the text has to
        // stay short: this one takes 15 characters with its terminator.
        std::strcpy(info->szText, "From the panel");
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TippingPanel, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &TippingPanel::OnNeedText)
END_MESSAGE_MAP()

TEST_F(ToolBarTest, AnOwnerThatIsNoFrameGivesTheTipsOfItsBar) {
    BarFrame* f = Open<BarFrame>();
    ASSERT_NE(f, nullptr);
    TippingPanel panel;
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 200), f, 500));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&panel, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(bar.LoadToolBar(IDB_FILM));
    bar.MoveWindow(0, 0, 200, 22);
    // The screen's cursor goes along: the bar lets the tip go once the mouse has left it.
    CPoint screen = Centre(bar, 1);
    bar.ClientToScreen(&screen);
    ::SetCursorPos(int(screen.x), int(screen.y));
    UiTest::Move(&bar, Centre(bar, 1));
    // Fetched after the mouse move. The cast also checks that the bar uses the feature-pack
    // tooltip class, whose IsTipShown and GetLabel the test needs.
    auto* tip = dynamic_cast<CMFCToolTipCtrl*>(bar.GetToolTips());
    ASSERT_NE(tip, nullptr);
    // The tip comes up after a delay, so the test polls for it and does not expect it right after
    // the move.
    ASSERT_TRUE(UiTest::WaitFor([&] { return tip->IsTipShown(); }));
    EXPECT_EQ(tip->GetLabel(), CString("From the panel"));
    // Asked with the button's command each time the tooltip wants the text.
    ASSERT_FALSE(panel.m_asked.empty());
    for (UINT asked : panel.m_asked)
        EXPECT_EQ(asked, CMD_UP);
    bar.DestroyWindow();
    panel.DestroyWindow();
}

TEST_F(ToolBarTest, PromptsAndTipsComeFromTheCommandStrings) {
    BarFrame* f = Open<BarFrame>();
    ASSERT_NE(f, nullptr);
    CToolBar& bar = f->m_toolBar;
    // A command's string carries a prompt and a tip. For the up button the tip is "Up" and the
    // prompt, read from the status bar below, is "Moves the parts up"; the separator has no
    // command and gives an empty tip.
    EXPECT_EQ(bar.GetButtonTip(1), CString("Up"));
    EXPECT_EQ(bar.GetButtonTip(2), CString(""));
    UiTest::Move(&bar, Centre(bar, 1));
    // Read directly after the move: unlike the tooltip, the prompt is expected without a wait.
    EXPECT_EQ(f->m_status.GetPaneText(0), CString("Moves the parts up"));
    UiTest::Move(&bar, Centre(bar, 0));
    EXPECT_EQ(f->m_status.GetPaneText(0), CString("Moves the parts to the start"));
}

TEST_F(ToolBarTest, TheFramesToolbarAndStatusBarCommandsShowAndHideThem) {
    BarFrame* f = Open<BarFrame>();
    ASSERT_NE(f, nullptr);
    const struct {
        UINT command;
        CWnd* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, &f->m_toolBar}, {ID_VIEW_STATUS_BAR, &f->m_status}};
    for (const auto& c : cases) {
        // A new probe for each bar, so m_check starts at -1 again and a result from the previous
        // bar cannot pass for an answer.
        BarCheckProbe probe;
        probe.m_nID = c.command;
        // Sends the update request for m_nID to the frame, whose handler answers through the
        // overridden SetCheck. For a bar the check goes 1 while shown, 0 after the first command,
        // and the second command shows the bar again.
        probe.DoUpdate(f, TRUE);
        EXPECT_EQ(probe.m_check, 1) << c.command;
        f->SendMessage(WM_COMMAND, c.command);
        EXPECT_FALSE(c.bar->IsWindowVisible()) << c.command;
        probe.DoUpdate(f, TRUE);
        EXPECT_EQ(probe.m_check, 0) << c.command;
        f->SendMessage(WM_COMMAND, c.command);
        EXPECT_TRUE(c.bar->IsWindowVisible()) << c.command;
    }
}

// The sewing-order pane in small: a locked toolbar whose buttons follow the pane's handlers and
// send their commands to the pane, not along the frame's route.
class FilmBar : public CMFCToolBar {
public:
    // Ignores the frame it is handed and asks the owner, which FilmPane sets to itself. With the
    // base behaviour the frame, which always enables CMD_START, could decide the button's state.
    void OnUpdateCmdUI(CFrameWnd*, BOOL disableIfNoHandler) override {
        UpdateButtons(GetOwner(), disableIfNoHandler);
    }
};

class FilmPane : public CDockablePane {
public:
    FilmBar m_bar;
    BOOL m_canStart = FALSE;
    BOOL m_fit = FALSE;
    int m_starts = 0;
    std::vector<UINT> m_tipsAsked;

protected:
    // The pane gives its bar's tips itself.
    BOOL OnNeedText(UINT, NMHDR* header, LRESULT*) {
        m_tipsAsked.push_back(UINT(header->idFrom));
        std::strcpy(reinterpret_cast<NMTTDISPINFO*>(header)->szText, "From the pane");
        return TRUE;
    }
    // The final TRUE to LoadToolBar locks the bar, which gives it pictures of its own that
    // GetLockedImages returns. The owner and the command route are set once the bar exists:
    // SetOwner decides who answers the update requests, SetRouteCommandsViaFrame(FALSE) sends the
    // clicks to that owner.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CDockablePane::OnCreate(cs) == -1)
            return -1;
        if (!m_bar.Create(this,
                          WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE,
                          AFX_IDW_TOOLBAR) ||
            !m_bar.LoadToolBar(IDB_FILM, 0, 0, TRUE))
            return -1;
        // Adds tips and fly-by prompts and takes away gripper, borders and dynamic sizing, since
        // the bar lies fixed inside the pane and is not dragged or docked itself.
        m_bar.SetPaneStyle((m_bar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                           ~(CBRS_GRIPPER | CBRS_BORDER_ANY | CBRS_SIZE_DYNAMIC));
        m_bar.SetOwner(this);
        m_bar.SetRouteCommandsViaFrame(FALSE);
        return 0;
    }
    void OnSize(UINT type, int cx, int cy) {
        CDockablePane::OnSize(type, cx, cy);
        // A size message may come before the bar has been created, hence the check of its handle.
        // The bar takes the pane's full width but keeps its own height.
        if (m_bar.m_hWnd)
            m_bar.MoveWindow(0, 0, cx, m_bar.CalcFixedLayout(FALSE, TRUE).cy);
    }
    void OnStart() { ++m_starts; }
    // Toggles, so a click's effect shows in m_fit itself: set to TRUE by the test, it is FALSE
    // after one click.
    void OnFit() { m_fit = !m_fit; }
    void OnUpdateStart(CCmdUI* ui) { ui->Enable(m_canStart); }
    void OnUpdateFit(CCmdUI* ui) { ui->SetCheck(m_fit ? 1 : 0); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(FilmPane, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(CMD_START, &FilmPane::OnStart)
    ON_COMMAND(CMD_FIT, &FilmPane::OnFit)
    ON_UPDATE_COMMAND_UI(CMD_START, &FilmPane::OnUpdateStart)
    ON_UPDATE_COMMAND_UI(CMD_FIT, &FilmPane::OnUpdateFit)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &FilmPane::OnNeedText)
END_MESSAGE_MAP()

// A feature-pack frame with its toolbar and status bar, and the pane.
class PaneBarFrame : public CFrameWndEx {
public:
    CMFCToolBar m_toolBar;
    CMFCStatusBar m_status;
    FilmPane m_film;
    int m_starts = 0;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1)
            return -1;
        // The sizes are static, shared by the class and not held by one bar, so they are set
        // before the first toolbar is created. The 23 here is the button height the test expects
        // in the frame's bar.
        CMFCToolBar::SetSizes(CSize(23, 23), CSize(16, 16));
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                                CRect(1, 1, 1, 1)) ||
            !m_toolBar.LoadToolBar(IDB_FILM))
            return -1;
        const UINT message = ID_SEPARATOR;
        if (!m_status.Create(this) || !m_status.SetIndicators(&message, 1))
            return -1;
        // The frame has to accept docking before DockPane is called, and the pane gets its
        // permitted sides, left and right, before it is docked.
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_film.Create("Sewing order", this, CRect(0, 0, 160, 300), TRUE, ID_FILM_PANE,
                           WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return -1;
        m_film.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        DockPane(&m_toolBar);
        DockPane(&m_film);
        return 0;
    }
    void OnStart() { ++m_starts; }
    // Enables the command unconditionally, so a disabled start button in the pane's bar can only
    // come from the pane's own handler.
    void OnUpdateStart(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaneBarFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND(CMD_START, &PaneBarFrame::OnStart)
    ON_UPDATE_COMMAND_UI(CMD_START, &PaneBarFrame::OnUpdateStart)
END_MESSAGE_MAP()

TEST_F(ToolBarTest, APanesLockedToolbarFollowsThePaneNotTheFrame) {
    PaneBarFrame* f = Open<PaneBarFrame>();
    ASSERT_NE(f, nullptr);
    FilmBar& bar = f->m_film.m_bar;
    EXPECT_TRUE(bar.IsLocked());
    EXPECT_EQ(bar.GetCount(), 4);
    // The frame enables the command; the pane, whose handlers the bar follows, does not.
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    f->m_film.m_canStart = TRUE;
    f->m_film.m_fit = TRUE;
    UiTest::ProcessEvents();
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
    CRect r;
    bar.GetItemRect(0, &r);
    UiTest::Click(&bar, r.CenterPoint());
    EXPECT_EQ(f->m_film.m_starts, 1);
    EXPECT_EQ(f->m_starts, 0);
    bar.GetItemRect(3, &r);
    UiTest::Click(&bar, r.CenterPoint());
    EXPECT_FALSE(f->m_film.m_fit);

    // The frame's own toolbar goes along the frame's route, and by its command out of sight.
    CMFCToolBar& top = f->m_toolBar;
    // The button height of 23 plus 2 gives 25, the same distance by which the client area's top
    // moves up below when the bar is hidden.
    EXPECT_EQ(top.CalcFixedLayout(FALSE, TRUE).cy, 23 + 2);
    top.GetItemRect(0, &r);
    UiTest::Click(&top, r.CenterPoint());
    EXPECT_EQ(f->m_starts, 1);
    // Taken with both bars showing, as the baseline: without the toolbar the top rises by 25,
    // without the status bar the bottom moves down, and showing both again has to give back
    // exactly this rectangle.
    CRect view = f->GetDockingManager()->GetClientAreaBounds();
    f->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(top.IsVisible());
    EXPECT_EQ(f->GetDockingManager()->GetClientAreaBounds().top, view.top - 25);
    f->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(f->m_status.IsWindowVisible());
    EXPECT_GT(f->GetDockingManager()->GetClientAreaBounds().bottom, view.bottom);
    f->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    f->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_EQ(f->GetDockingManager()->GetClientAreaBounds(), view);
}

TEST_F(ToolBarTest, APanesToolbarAsksThePaneForItsTips) {
    PaneBarFrame* f = Open<PaneBarFrame>();
    ASSERT_NE(f, nullptr);
    FilmBar& bar = f->m_film.m_bar;
    CRect r;
    bar.GetItemRect(1, &r);
    CPoint screen = r.CenterPoint();
    bar.ClientToScreen(&screen);
    ::SetCursorPos(int(screen.x), int(screen.y));
    UiTest::Move(&bar, r.CenterPoint());
    ASSERT_TRUE(UiTest::WaitFor([&] {
        // Looked up again on each poll and checked for null, since the bar need not have a tooltip
        // of this class yet when the waiting starts.
        auto* tip = dynamic_cast<CMFCToolTipCtrl*>(bar.GetToolTips());
        return tip && tip->IsTipShown();
    }));
    EXPECT_EQ(dynamic_cast<CMFCToolTipCtrl*>(bar.GetToolTips())->GetLabel(), CString("From the pane"));
    ASSERT_FALSE(f->m_film.m_tipsAsked.empty());
    // Button 1 carries CMD_UP, for which the pane has no command or update handler; the request
    // for its tip has to reach the pane all the same.
    for (UINT asked : f->m_film.m_tipsAsked)
        EXPECT_EQ(asked, UINT(bar.GetItemID(1)));
    ::SetCursorPos(0, 0);
}

TEST_F(ToolBarTest, ALockedToolbarsImagesAreReplacedAtRunTime) {
    PaneBarFrame* f = Open<PaneBarFrame>();
    ASSERT_NE(f, nullptr);
    FilmBar& bar = f->m_film.m_bar;
    // Three images, every pixel of them one colour.
    QImage strip(48, 15, QImage::Format_ARGB32);
    strip.fill(QColor(250, 120, 0));
    CBitmap bitmap;
    // Attach hands the new bitmap handle to the local CBitmap, which deletes it at the end of the
    // test.
    bitmap.Attach(CreateBitmapFromImage(strip));
    // As the sewing-order pane recolours its swatch: the locked pictures cleared and refilled.
    CMFCToolBarImages* images = bar.GetLockedImages();
    ASSERT_NE(images, nullptr);
    // Three pictures for four items: the separator has none, so the button at index 3 uses the
    // third picture.
    EXPECT_EQ(images->GetCount(), 3);
    EXPECT_EQ(images->GetImageSize(), CSize(16, 15));
    // The start button has to be enabled before its pixels are compared, because a disabled button
    // is not drawn in its picture's plain colours.
    f->m_film.m_canStart = TRUE;
    UiTest::ProcessEvents();
    CRect r;
    bar.GetItemRect(3, &r);
    // Shows that the colour is not there beforehand, so that finding it later proves the
    // replacement.
    EXPECT_NE(UiTest::Pixel(&bar, r.CenterPoint().x, r.CenterPoint().y), RGB(250, 120, 0));
    // Cleared first so that the new pictures are numbered from 0, as the buttons expect. AddImage
    // returns the index of the first picture added, here 0, while the count shows that the 48
    // pixel strip was cut into 48 / 16 = 3.
    images->Clear();
    EXPECT_EQ(images->GetCount(), 0);
    EXPECT_EQ(images->AddImage(static_cast<HBITMAP>(bitmap.m_hObject)), 0);
    EXPECT_EQ(images->GetCount(), 3);
    // The pixels are read from the painted bar, so it has to be repainted from the new pictures
    // before the loop.
    bar.Invalidate();
    UiTest::ProcessEvents();
    // The first and the last button use the first and the last picture, so the whole strip has to
    // have been taken over.
    for (int i : {0, 3}) {
        bar.GetItemRect(i, &r);
        EXPECT_EQ(UiTest::Pixel(&bar, r.CenterPoint().x, r.CenterPoint().y), RGB(250, 120, 0)) << i;
    }
    EXPECT_EQ(images->AddImage(nullptr), -1);
    // A bar that is not locked has no pictures of its own to give.
    EXPECT_EQ(f->m_toolBar.GetLockedImages(), nullptr);
}

} // namespace
