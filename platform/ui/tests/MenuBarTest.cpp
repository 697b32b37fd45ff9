// The menu bar of a feature-pack frame, as the design browser's frame has it above its toolbar:
// the frame's menu shown as items, popups dropped by a click or by Alt and a letter, their
// items following the update handlers, prompts in the status bar and commands to the frame.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/toolbars/MFCMenuBar.h"
#include "platform/ui/toolbars/MFCStatusBar.h"
#include "platform/ui/toolbars/MFCToolBar.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

constexpr UINT IDR_BROWSER = 129;
constexpr UINT IDB_FILM_BAR = 9185;
constexpr UINT CMD_TO_START = 1932;
constexpr UINT CMD_UP = 1933;
constexpr UINT CMD_FIT = 1937;

class BrowserFrame : public CFrameWndEx {
public:
    CMFCMenuBar m_wndMenuBar;
    CMFCToolBar m_wndToolBar;
    CMFCStatusBar m_wndStatusBar;
    std::vector<UINT> m_commands;
    BOOL m_canFit = FALSE;
    BOOL m_up = TRUE;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1)
            return -1;
        if (!m_wndMenuBar.Create(this))
            return -1;
        m_wndMenuBar.SetPaneStyle(m_wndMenuBar.GetPaneStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
        CMFCToolBar::SetSizes(CSize(23, 23), CSize(16, 16));
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                                   CRect(1, 1, 1, 1)) ||
            !m_wndToolBar.LoadToolBar(IDB_FILM_BAR))
            return -1;
        const UINT message = ID_SEPARATOR;
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(&message, 1))
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        DockPane(&m_wndMenuBar);
        DockPane(&m_wndToolBar);
        return 0;
    }
    void OnCommandRange(UINT id) { m_commands.push_back(id); }
    void OnUpdateUp(CCmdUI* ui) { ui->SetCheck(m_up ? 1 : 0); }
    void OnUpdateFit(CCmdUI* ui) { ui->Enable(m_canFit); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BrowserFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(CMD_TO_START, CMD_FIT, &BrowserFrame::OnCommandRange)
    ON_UPDATE_COMMAND_UI(CMD_UP, &BrowserFrame::OnUpdateUp)
    ON_UPDATE_COMMAND_UI(CMD_FIT, &BrowserFrame::OnUpdateFit)
END_MESSAGE_MAP()

class BrowserApp : public CWinApp {
public:
    BrowserApp() : CWinApp("Browser") {}
};

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_resources = LoadLibrary("panesres");
        AfxSetResourceHandle(m_resources);
        m_frame = new BrowserFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_BROWSER, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_frame;
        m_frame->MoveWindow(30, 30, 640, 400);
        m_frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        if (QMenu* menu = Bar().GetDroppedDownMenu())
            menu->close();
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        CMFCToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
        UiTest::ProcessEvents();
    }
    CMFCMenuBar& Bar() const { return m_frame->m_wndMenuBar; }
    CPoint Centre(int index) const {
        CRect r;
        Bar().GetItemRect(index, &r);
        return r.CenterPoint();
    }
    // The popup open now, once it shows.
    QMenu* OpenMenu() const {
        QMenu* menu = Bar().GetDroppedDownMenu();
        return menu && UiTest::WaitFor([menu] { return menu->isVisible(); }, 2000) ? menu : nullptr;
    }
    static QAction* ActionOf(QMenu* menu, UINT command) {
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions)
            if (action->data().toUInt() == command)
                return action;
        return nullptr;
    }
    static void Press(QWidget* widget, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    }
    bool Received(UINT command) const {
        return std::find(m_frame->m_commands.begin(), m_frame->m_commands.end(), command) != m_frame->m_commands.end();
    }

    ScopedSettingsFolder m_settings;
    BrowserApp m_app;
    HINSTANCE m_resources = nullptr;
    BrowserFrame* m_frame = nullptr;
};

} // namespace

TEST_F(MenuBarTest, TheFramesMenuShowsAsItemsAboveTheToolbar) {
    CMFCMenuBar& bar = Bar();
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetButtonText(0), CString("&File"));
    EXPECT_EQ(bar.GetButtonText(3), CString("&Tools"));
    EXPECT_EQ(bar.GetDlgCtrlID(), int(AFX_IDW_MENUBAR));
    // The bar shows a copy of the frame's menu, which stays the frame's.
    EXPECT_EQ(bar.GetDefaultMenu(), m_frame->m_hMenuDefault);
    EXPECT_NE(bar.GetHMenu(), m_frame->m_hMenuDefault);
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(second.left, first.right);
    EXPECT_GT(first.Width(), 20);

    // The menu bar along the top, the toolbar below it, then the view.
    CRect menuRect, toolRect;
    bar.GetWindowRect(&menuRect);
    m_frame->m_wndToolBar.GetWindowRect(&toolRect);
    m_frame->ScreenToClient(&menuRect);
    m_frame->ScreenToClient(&toolRect);
    EXPECT_EQ(menuRect.top, 0);
    EXPECT_EQ(toolRect.top, menuRect.bottom);
    EXPECT_EQ(m_frame->GetDockingManager()->GetClientAreaBounds().top, toolRect.bottom);
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(menuRect.Width(), client.Width());
    // The item's text shows on the bar.
    const COLORREF face = UiTest::Pixel(&bar, int(client.right) - 5, int(menuRect.Height()) / 2);
    bool text = false;
    for (LONG x = first.left; x < first.right && !text; ++x)
        for (LONG y = first.top; y < first.bottom && !text; ++y)
            text = UiTest::Pixel(&bar, int(x), int(y)) != face;
    EXPECT_TRUE(text);
}

TEST_F(MenuBarTest, AClickDropsAPopupThatFollowsTheUpdateHandlersAndSendsItsCommand) {
    UiTest::Click(&Bar(), Centre(1));
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Bar().GetDroppedDownItem(), 1);
    // Below its item.
    CRect item;
    Bar().GetItemRect(1, &item);
    CPoint below(item.left, item.bottom);
    Bar().ClientToScreen(&below);
    EXPECT_EQ(menu->pos(), QPoint(int(below.x), int(below.y)));

    QAction* up = ActionOf(menu, CMD_UP);
    QAction* fit = ActionOf(menu, CMD_FIT);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(fit, nullptr);
    EXPECT_TRUE(up->isEnabled());
    EXPECT_TRUE(up->isChecked());
    EXPECT_FALSE(fit->isEnabled());

    // The item under the mouse has its prompt in the status bar.
    menu->setActiveAction(up);
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), CString("Moves the parts up"));
    Press(menu, Qt::Key_Return);
    UiTest::ProcessEvents();
    EXPECT_TRUE(Received(CMD_UP));
    EXPECT_EQ(Bar().GetDroppedDownItem(), -1);
    EXPECT_EQ(Bar().GetDroppedDownMenu(), nullptr);
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), CString("Ready"));

    // The next time the handlers say otherwise.
    m_frame->m_canFit = TRUE;
    m_frame->m_up = FALSE;
    UiTest::Click(&Bar(), Centre(1));
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ActionOf(menu, CMD_FIT)->isEnabled());
    EXPECT_FALSE(ActionOf(menu, CMD_UP)->isChecked());
    // A second click on the item closes its popup.
    UiTest::Click(&Bar(), Centre(1));
    UiTest::ProcessEvents();
    EXPECT_EQ(Bar().GetDroppedDownItem(), -1);
    EXPECT_FALSE(Received(CMD_FIT));
}

TEST_F(MenuBarTest, AltAndALetterOpenAPopupAndAltAloneLetsTheArrowsWalkTheItems) {
    UiTest::Key(m_frame, 'F', UiTest::kAlt);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Bar().GetDroppedDownItem(), 0);
    // Opened by the keys: its first item is chosen, so Enter runs it.
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->data().toUInt(), CMD_TO_START);
    // A popup inside it follows the handlers too.
    QAction* more = nullptr;
    for (QAction* action : menu->actions())
        if (action->menu())
            more = action;
    ASSERT_NE(more, nullptr);
    menu->setActiveAction(more);
    Press(menu, Qt::Key_Right);
    ASSERT_TRUE(UiTest::WaitFor([more] { return more->menu()->isVisible(); }));
    ASSERT_NE(ActionOf(more->menu(), CMD_FIT), nullptr);
    EXPECT_FALSE(ActionOf(more->menu(), CMD_FIT)->isEnabled());
    Press(more->menu(), Qt::Key_Escape);
    Press(menu, Qt::Key_Escape);
    UiTest::ProcessEvents();
    EXPECT_EQ(Bar().GetDroppedDownItem(), -1);
    EXPECT_TRUE(m_frame->m_commands.empty());

    // A greyed item does not open.
    UiTest::Key(m_frame, 'T', UiTest::kAlt);
    EXPECT_EQ(Bar().GetDroppedDownItem(), -1);

    // Alt alone: the arrows walk the items (round the ends), Enter opens the one chosen.
    UiTest::Key(m_frame, VK_MENU);
    EXPECT_EQ(Bar().GetKeyboardItem(), 0);
    UiTest::Key(m_frame, VK_LEFT);
    EXPECT_EQ(Bar().GetKeyboardItem(), 3);
    UiTest::Key(m_frame, VK_RIGHT);
    UiTest::Key(m_frame, VK_RIGHT);
    EXPECT_EQ(Bar().GetKeyboardItem(), 1);
    UiTest::Key(m_frame, VK_RETURN);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Bar().GetDroppedDownItem(), 1);
    EXPECT_EQ(Bar().GetKeyboardItem(), -1);
    Press(menu, Qt::Key_Return);
    UiTest::ProcessEvents();
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{CMD_UP});
    // Alt alone again and Escape: back to the frame's own keys.
    UiTest::Key(m_frame, VK_MENU);
    EXPECT_EQ(Bar().GetKeyboardItem(), 0);
    UiTest::Key(m_frame, VK_ESCAPE);
    EXPECT_EQ(Bar().GetKeyboardItem(), -1);
}

TEST_F(MenuBarTest, RightAndLeftInAPopupGoToTheBarsNextAndPreviousPopup) {
    UiTest::Key(m_frame, 'F', UiTest::kAlt);
    ASSERT_NE(OpenMenu(), nullptr);
    // The popup of the item now open, once the one before it has gone.
    const auto droppedAt = [&](int index) {
        return UiTest::WaitFor([&] {
            QMenu* menu = Bar().GetDroppedDownMenu();
            return Bar().GetDroppedDownItem() == index && menu && menu->isVisible();
        });
    };
    // Round the bar both ways; the greyed Tools is passed.
    const struct {
        int key;
        int then;
    } walk[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 0},
                {Qt::Key_Left, 2},  {Qt::Key_Left, 1},  {Qt::Key_Left, 0}};
    for (const auto& step : walk) {
        SCOPED_TRACE(step.then);
        Press(Bar().GetDroppedDownMenu(), step.key);
        ASSERT_TRUE(droppedAt(step.then));
        // Opened by the keys: its first item is chosen.
        EXPECT_NE(Bar().GetDroppedDownMenu()->activeAction(), nullptr);
    }

    // On an item with a submenu Right opens it; Left in the submenu closes only the submenu.
    QMenu* file = Bar().GetDroppedDownMenu();
    QAction* more = nullptr;
    for (QAction* action : file->actions())
        if (action->menu())
            more = action;
    ASSERT_NE(more, nullptr);
    file->setActiveAction(more);
    Press(file, Qt::Key_Right);
    ASSERT_TRUE(UiTest::WaitFor([more] { return more->menu()->isVisible(); }));
    Press(more->menu(), Qt::Key_Left);
    ASSERT_TRUE(UiTest::WaitFor([more] { return !more->menu()->isVisible(); }));
    UiTest::ProcessEvents();
    EXPECT_EQ(Bar().GetDroppedDownItem(), 0);
    EXPECT_TRUE(file->isVisible());

    // Right on a plain item of the submenu goes on to the bar's next popup, the submenu closed.
    file->setActiveAction(more);
    Press(file, Qt::Key_Right);
    ASSERT_TRUE(UiTest::WaitFor([more] { return more->menu()->isVisible(); }));
    // The popup it was in goes with it, the submenu too.
    QPointer<QMenu> sub = more->menu();
    sub->setActiveAction(ActionOf(sub, CMD_FIT));
    Press(sub, Qt::Key_Right);
    ASSERT_TRUE(droppedAt(1));
    UiTest::ProcessEvents();
    EXPECT_TRUE(!sub || !sub->isVisible());
    Press(Bar().GetDroppedDownMenu(), Qt::Key_Escape);
    UiTest::ProcessEvents();
    EXPECT_EQ(Bar().GetDroppedDownItem(), -1);
    EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(MenuBarTest, AMenuGivenInCodeReplacesTheFramesUntilTheDefaultComesBack) {
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    CMenu go;
    ASSERT_TRUE(go.CreatePopupMenu());
    go.AppendMenu(MF_STRING, CMD_TO_START, "&Start");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(go.Detach()), "&Go");
    Bar().CreateFromMenu(menu.m_hMenu);
    // The bar keeps its own copy: the menu may go.
    menu.DestroyMenu();
    ASSERT_EQ(Bar().GetCount(), 1);
    EXPECT_EQ(Bar().GetButtonText(0), CString("&Go"));
    ASSERT_TRUE(Bar().DropDown(0));
    QMenu* shown = OpenMenu();
    ASSERT_NE(shown, nullptr);
    QAction* start = ActionOf(shown, CMD_TO_START);
    ASSERT_NE(start, nullptr);
    shown->setActiveAction(start);
    Press(shown, Qt::Key_Return);
    UiTest::ProcessEvents();
    EXPECT_TRUE(Received(CMD_TO_START));

    Bar().CreateFromMenu(nullptr);
    EXPECT_EQ(Bar().GetCount(), 4);
    EXPECT_FALSE(Bar().DropDown(7));
}

TEST_F(MenuBarTest, APopupOfManyItemsIsShownAsAnItem) {
    // A popup's state holds its item count above the flags; eight or more items must not read
    // as a separator.
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    for (int count : {3, 8, 11, 24}) {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        for (int i = 0; i < count; ++i)
            popup.AppendMenu(MF_STRING, UINT_PTR(CMD_UP), "&Up");
        CString text;
        text.Format("Items %d", count);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), text);
    }
    Bar().CreateFromMenu(menu.m_hMenu, FALSE, TRUE);
    ASSERT_EQ(Bar().GetCount(), 4);
    EXPECT_EQ(Bar().GetButtonText(2), CString("Items 11"));
    Bar().CreateFromMenu(m_frame->m_hMenuDefault, TRUE, TRUE);
    menu.DestroyMenu();
}
