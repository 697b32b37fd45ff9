// The layout of a feature-pack frame: fixed panes along its edges, docking panes docked, tabbed,
// floating, hidden and auto-hidden around the view, and the layout kept across a restart.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docking/Pane.h"
#include "platform/ui/docking/PaneDialog.h"
#include "platform/ui/docking/TabbedPane.h"
#include "platform/ui/docking/internal/LayoutRecord.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <functional>
#include <memory>

namespace {

constexpr UINT IDR_PANES = 128;
constexpr UINT ID_TOP_BAR = 59398;
constexpr UINT ID_BOTTOM_BAR = 59393;
constexpr UINT ID_RULER = 59399;
constexpr UINT ID_FILM = 1930;
constexpr UINT ID_COLOUR = 59401;
constexpr UINT ID_SEW = 59403;
constexpr UINT ID_TEXT = 59404;
constexpr UINT ID_SIM = 59405;
constexpr UINT ID_OUTSIDER = 59410;
constexpr UINT IDC_WIDTH = 4010;
constexpr UINT IDC_HINT = 4007;
constexpr UINT IDC_EXPERT = 4008;

// A bar of a fixed thickness, as the ribbon, the status bar and the rulers are.
class ThickBar : public CPane {
public:
    explicit ThickBar(int thickness) : m_thickness(thickness) {}
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override {
        const int length = stretch ? 32767 : 0;
        return horizontal ? CSize(length, m_thickness) : CSize(m_thickness, length);
    }

private:
    int m_thickness;
};

class ColourPane;
class SewPane;
class TextPane;

// The group of the attribute panes: it takes them and other groups only, at the sides.
class AttrGroup : public CTabbedPane {
    DECLARE_DYNCREATE(AttrGroup)
public:
    AttrGroup() { EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT); }
    BOOL CanAcceptPane(const CBasePane* pane) const override;
};
IMPLEMENT_DYNCREATE(AttrGroup, CTabbedPane)

bool IsAttrPane(const CBasePane* pane);

// An attribute pane: made from a dialog layout, grouped only with its kind.
class AttrPane : public CPaneDialog {
public:
    BOOL CanAcceptPane(const CBasePane* pane) const override { return IsAttrPane(pane); }

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CPaneDialog::OnCreate(cs) == -1)
            return -1;
        SetTabbedPaneRTC(RUNTIME_CLASS(AttrGroup));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(AttrPane, CPaneDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class ColourPane : public AttrPane {};
class TextPane : public AttrPane {};

// The sewing pane: data exchange with an edit, its own update handlers for two buttons.
class SewPane : public AttrPane {
public:
    int m_width = 12;
    BOOL m_anyShown = FALSE;
    int m_hints = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_WIDTH, m_width); }
    void OnHint() { ++m_hints; }
    void OnUpdateButtons(CCmdUI* ui) { ui->Enable(m_anyShown); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SewPane, AttrPane)
    ON_COMMAND(IDC_HINT, &SewPane::OnHint)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_HINT, IDC_EXPERT, &SewPane::OnUpdateButtons)
END_MESSAGE_MAP()

bool IsAttrPane(const CBasePane* pane) {
    return dynamic_cast<const ColourPane*>(pane) || dynamic_cast<const SewPane*>(pane) ||
           dynamic_cast<const TextPane*>(pane);
}

BOOL AttrGroup::CanAcceptPane(const CBasePane* pane) const {
    return IsAttrPane(pane) || (pane && pane->IsKindOf(RUNTIME_CLASS(CTabbedPane)));
}

class PanesDoc : public CDocument {
    DECLARE_DYNCREATE(PanesDoc)
};
IMPLEMENT_DYNCREATE(PanesDoc, CDocument)

class PanesView : public CView {
    DECLARE_DYNCREATE(PanesView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(PanesView, CView)

// The editor's main frame in small: a bar at the top and the bottom, a ruler, three attribute
// panes tabbed on the right, the sewing order on the left and the simulator at the bottom.
class PanesFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(PanesFrame)
public:
    ThickBar m_top{30};
    ThickBar m_bottom{20};
    ThickBar m_ruler{16};
    ColourPane m_colour;
    SewPane m_sew;
    TextPane m_text;
    CDockablePane m_film;
    CPaneDialog m_sim;
    CDockablePane m_outsider;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1)
            return -1;
        if (!m_top.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), this, ID_TOP_BAR, 0))
            return -1;
        if (!m_bottom.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(), this, ID_BOTTOM_BAR, 0))
            return -1;
        CDockingManager::SetDockingMode(DT_SMART);
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHidePanes(CBRS_ALIGN_ANY);
        CDockablePane::m_bHideInAutoHideMode = TRUE;
        CDockablePane::m_nSlideSteps = 8;
        const DWORD attrStyle = WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI;
        if (!m_colour.Create(AfxLoadString(8720), this, TRUE, 4155, attrStyle, ID_COLOUR) ||
            !m_sew.Create(AfxLoadString(8722), this, TRUE, 4156, attrStyle, ID_SEW) ||
            !m_text.Create(AfxLoadString(8723), this, TRUE, 4157, attrStyle, ID_TEXT))
            return -1;
        if (!m_film.Create(AfxLoadString(8724), this, CRect(0, 0, 140, 400), TRUE, ID_FILM,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT, AFX_CBRS_REGULAR_TABS,
                           AFX_DEFAULT_DOCKING_PANE_STYLE))
            return -1;
        if (!m_sim.Create(AfxLoadString(8694), this, TRUE, 1684,
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_BOTTOM, ID_SIM))
            return -1;
        if (!m_outsider.Create(AfxLoadString(8725), this, CRect(0, 0, 120, 200), TRUE, ID_OUTSIDER,
                               WS_CHILD | WS_VISIBLE | CBRS_RIGHT))
            return -1;
        // Made after docking was enabled: it lies inside the docking area, next to the view.
        if (!m_ruler.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(), this, ID_RULER, 0))
            return -1;
        for (CDockablePane* pane : {static_cast<CDockablePane*>(&m_colour), static_cast<CDockablePane*>(&m_sew),
                                    static_cast<CDockablePane*>(&m_text), &m_film, &m_outsider})
            pane->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        m_sim.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        DockPane(&m_sim);
        m_sim.ShowPane(TRUE, TRUE, TRUE);
        DockPane(&m_film);
        DockPane(&m_outsider);
        DockPane(&m_colour);
        m_sew.AttachToTabWnd(&m_colour, DM_SHOW, FALSE);
        m_text.AttachToTabWnd(m_colour.GetParentTabbedPane(), DM_SHOW, FALSE);
        m_colour.ShowPane(TRUE, TRUE, TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PanesFrame, CFrameWndEx)
BEGIN_MESSAGE_MAP(PanesFrame, CFrameWndEx)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class PanesApp : public CWinAppEx {
public:
    PanesApp() { m_pszAppName = "Panes"; }
    BOOL InitInstance() override {
        m_resources = LoadLibrary("panesres");
        AfxSetResourceHandle(m_resources);
        SetRegistryKey("Suite Tests");
        SetRegistryBase("Panes");
        AddDocTemplate(new CSingleDocTemplate(IDR_PANES, RUNTIME_CLASS(PanesDoc), RUNTIME_CLASS(PanesFrame),
                                              RUNTIME_CLASS(PanesView)));
        OnFileNew();
        if (m_pMainWnd) {
            m_pMainWnd->MoveWindow(40, 40, 900, 640);
            m_pMainWnd->ShowWindow(SW_SHOW);
        }
        return m_pMainWnd != nullptr;
    }
    int ExitInstance() override {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
        return CWinAppEx::ExitInstance();
    }
    HINSTANCE m_resources = nullptr;
};

// Where a window lies in the frame's client area.
CRect InFrame(CWnd* frame, CWnd* window) {
    CRect r;
    window->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
}

class DockingTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
    void Start() {
        m_app = std::make_unique<PanesApp>();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = static_cast<PanesFrame*>(m_app->m_pMainWnd);
        m_view = m_frame->GetActiveView();
        ASSERT_NE(m_view, nullptr);
        UiTest::ProcessEvents();
    }
    void Stop() {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        UiTest::ProcessEvents();
    }

    ScopedSettingsFolder m_settings;
    std::unique_ptr<PanesApp> m_app;
    PanesFrame* m_frame = nullptr;
    CView* m_view = nullptr;
};

// The panes the frame holds, by the placement of their windows.
CRect Placed(CWnd* frame, CBasePane* pane) {
    return InFrame(frame, pane);
}

TEST_F(DockingTest, FixedPanesLieAlongTheEdgesAndTheViewTakesTheRest) {
    CRect client;
    m_frame->GetClientRect(&client);
    const CRect top = InFrame(m_frame, &m_frame->m_top);
    const CRect bottom = InFrame(m_frame, &m_frame->m_bottom);
    const CRect ruler = InFrame(m_frame, &m_frame->m_ruler);
    const CRect view = InFrame(m_frame, m_view);
    EXPECT_EQ(top, CRect(0, 0, client.right, 30));
    EXPECT_EQ(bottom, CRect(0, client.bottom - 20, client.right, client.bottom));
    // The ruler made after docking was enabled lies inside the docking area, beside the view.
    EXPECT_EQ(ruler.right, view.left);
    EXPECT_EQ(ruler.Width(), 16);
    EXPECT_EQ(ruler.top, view.top);
    EXPECT_EQ(ruler.bottom, view.bottom);
    EXPECT_GE(view.top, 30);
    EXPECT_LE(view.bottom, client.bottom - 20);
    EXPECT_EQ(m_frame->GetDockingManager()->GetClientAreaBounds(), view);

    // Hiding a bar gives its strip to the docking area; its command shows it again.
    m_frame->SendMessage(WM_COMMAND, ID_BOTTOM_BAR);
    EXPECT_FALSE(m_frame->m_bottom.IsVisible());
    EXPECT_GT(InFrame(m_frame, m_view).bottom, view.bottom);
    m_frame->SendMessage(WM_COMMAND, ID_BOTTOM_BAR);
    EXPECT_TRUE(m_frame->m_bottom.IsVisible());
    EXPECT_EQ(InFrame(m_frame, m_view).bottom, view.bottom);
    m_frame->m_top.ShowPane(FALSE, TRUE, FALSE);
    EXPECT_EQ(InFrame(m_frame, m_view).top, view.top); // delayed: laid out at idle
    UiTest::ProcessEvents();
    EXPECT_EQ(InFrame(m_frame, m_view).top, view.top - 30);
    m_frame->m_top.ShowPane(TRUE, FALSE, FALSE);

    // A frame resize lays everything out again.
    m_frame->MoveWindow(40, 40, 700, 500);
    UiTest::ProcessEvents();
    m_frame->GetClientRect(&client);
    EXPECT_EQ(InFrame(m_frame, &m_frame->m_top).right, client.right);
    EXPECT_EQ(InFrame(m_frame, &m_frame->m_bottom).top, client.bottom - 20);
    EXPECT_EQ(m_frame->GetDockingManager()->GetClientAreaBounds(), InFrame(m_frame, m_view));
}

TEST_F(DockingTest, ThreePanesTabbedOnTheRightAndOneAtTheBottom) {
    PanesFrame& f = *m_frame;
    CTabbedPane* group = f.m_colour.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsKindOf(RUNTIME_CLASS(AttrGroup)));
    EXPECT_EQ(f.m_sew.GetParentTabbedPane(), group);
    EXPECT_EQ(f.m_text.GetParentTabbedPane(), group);
    ASSERT_EQ(group->GetTabsNum(), 3);
    EXPECT_EQ(group->GetTabPane(0), &f.m_colour);
    EXPECT_EQ(group->GetTabPane(1), &f.m_sew);
    EXPECT_EQ(group->GetTabPane(2), &f.m_text);
    // Attached without activation; the colour pane was shown activated: it is in front.
    EXPECT_EQ(group->GetActivePane(), &f.m_colour);
    EXPECT_TRUE(f.m_colour.IsWindowVisible());
    EXPECT_FALSE(f.m_sew.IsWindowVisible());
    for (CDockablePane* pane : {static_cast<CDockablePane*>(&f.m_colour), static_cast<CDockablePane*>(&f.m_sew),
                                static_cast<CDockablePane*>(&f.m_text)}) {
        EXPECT_TRUE(pane->IsTabbed());
        EXPECT_TRUE(pane->IsVisible());
        EXPECT_TRUE(pane->IsDocked());
        EXPECT_EQ(pane->GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    }
    EXPECT_EQ(f.m_sim.GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(f.m_film.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_EQ(f.GetPane(ID_SEW), &f.m_sew);
    EXPECT_EQ(f.m_sew.GetParent(), group);
    EXPECT_EQ(f.m_film.GetParentFrame(), &f);

    const CRect view = InFrame(&f, m_view);
    const CRect colour = Placed(&f, &f.m_colour);
    const CRect film = Placed(&f, &f.m_film);
    const CRect sim = Placed(&f, &f.m_sim);
    EXPECT_GE(colour.left, view.right);
    EXPECT_LE(film.right, InFrame(&f, &f.m_ruler).left);
    EXPECT_GE(sim.top, view.bottom);
    EXPECT_EQ(film.Width(), 140);
    // The tab group's row of tabs lies below its front pane.
    EXPECT_GE(group->GetTabsRect().top, CRect(colour).Height() - 1);
    EXPECT_GT(group->GetTabRect(1).left, group->GetTabRect(0).left);

    // A click on a tab brings its pane to the front.
    const CRect tab = group->GetTabRect(2);
    UiTest::Click(group, tab.CenterPoint());
    EXPECT_EQ(group->GetActivePane(), &f.m_text);
    EXPECT_TRUE(f.m_text.IsWindowVisible());
    EXPECT_FALSE(f.m_colour.IsWindowVisible());

    // A group too narrow for its tabs' names: the tabs share the row, each within it, in order,
    // and a click on the first still brings its pane to the front.
    CRect placed;
    group->GetWindowRect(&placed);
    group->GetParent()->ScreenToClient(&placed);
    group->MoveWindow(placed.left, placed.top, 80, placed.Height());
    const CRect row = group->GetTabsRect();
    ASSERT_EQ(row.Width(), 80);
    for (int i = 0; i < 3; ++i) {
        const CRect each = group->GetTabRect(i);
        EXPECT_FALSE(each.IsRectEmpty()) << i;
        EXPECT_LE(each.right, row.right) << i;
        if (i > 0)
            EXPECT_GT(each.left, group->GetTabRect(i - 1).left) << i;
    }
    UiTest::Click(group, group->GetTabRect(0).CenterPoint());
    EXPECT_EQ(group->GetActivePane(), &f.m_colour);
}

TEST_F(DockingTest, HideShowFloatAndDockAgain) {
    PanesFrame& f = *m_frame;
    CTabbedPane* group = f.m_colour.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    const HWND groupWindow = group->m_hWnd;
    const CRect view = InFrame(&f, m_view);

    // One tab hidden: the group goes on with the others.
    f.m_sew.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_FALSE(f.m_sew.IsVisible());
    EXPECT_TRUE(f.m_colour.IsVisible());
    EXPECT_EQ(group->GetVisibleTabsNum(), 2);
    // The last tab hidden: the group goes and the view widens.
    f.m_colour.ShowPane(FALSE, FALSE, FALSE);
    f.m_text.ShowPane(FALSE, FALSE, FALSE);
    f.m_outsider.ShowPane(FALSE, FALSE, FALSE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(group->IsVisible());
    EXPECT_GT(InFrame(&f, m_view).right, view.right);
    // Shown again, activated: the group is back with the pane in front.
    f.m_sew.ShowPane(TRUE, FALSE, TRUE);
    f.m_outsider.ShowPane(TRUE, FALSE, FALSE);
    UiTest::ProcessEvents();
    EXPECT_TRUE(group->IsVisible());
    EXPECT_EQ(group->GetActivePane(), &f.m_sew);
    EXPECT_EQ(group->GetVisibleTabsNum(), 1);
    EXPECT_EQ(InFrame(&f, m_view).right, view.right);

    // The simulator floats: the view takes the bottom; docked again it gives it back.
    ASSERT_TRUE(f.m_sim.FloatPane(CRect(100, 100, 500, 160)));
    UiTest::ProcessEvents();
    EXPECT_TRUE(f.m_sim.IsFloating());
    EXPECT_FALSE(f.m_sim.IsDocked());
    EXPECT_TRUE(f.m_sim.IsWindowVisible());
    EXPECT_EQ(f.m_sim.GetCurrentAlignment(), 0u);
    EXPECT_GT(InFrame(&f, m_view).bottom, view.bottom);
    CRect floating;
    f.m_sim.GetWindowRect(&floating);
    EXPECT_NEAR(floating.left, 100, 40);
    ASSERT_TRUE(f.m_sim.DockToFrameWindow(CBRS_ALIGN_BOTTOM));
    UiTest::ProcessEvents();
    EXPECT_TRUE(f.m_sim.IsDocked());
    EXPECT_EQ(InFrame(&f, m_view).bottom, view.bottom);
    // It may not dock at a side.
    EXPECT_FALSE(f.m_sim.DockToFrameWindow(CBRS_ALIGN_LEFT));

    // A tab floated leaves its group, and joins it again.
    f.m_text.ShowPane(TRUE, FALSE, FALSE);
    ASSERT_TRUE(f.m_text.FloatPane(CRect(300, 200, 500, 400)));
    EXPECT_FALSE(f.m_text.IsTabbed());
    EXPECT_TRUE(f.m_text.IsFloating());
    EXPECT_EQ(group->FindTab(&f.m_text), -1);
    EXPECT_EQ(f.m_text.AttachToTabWnd(&f.m_sew, DM_SHOW, TRUE), group);
    EXPECT_TRUE(f.m_text.IsTabbed());
    EXPECT_EQ(group->GetActivePane(), &f.m_text);

    // Down to one tab the group gives its place to that pane and goes.
    f.m_colour.FloatPane(CRect(320, 220, 520, 420));
    f.m_text.FloatPane(CRect(340, 240, 540, 440));
    UiTest::ProcessEvents();
    EXPECT_EQ(f.m_sew.GetParentTabbedPane(), nullptr);
    EXPECT_TRUE(f.m_sew.IsDocked());
    EXPECT_EQ(f.m_sew.GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    EXPECT_FALSE(::IsWindow(groupWindow)); // gone with the event loop, the object with it
}

TEST_F(DockingTest, CanAcceptPaneRefusesAPartner) {
    PanesFrame& f = *m_frame;
    CTabbedPane* group = f.m_colour.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    const CRect before = Placed(&f, &f.m_outsider);
    // The attribute group takes attribute panes only.
    EXPECT_EQ(f.m_outsider.AttachToTabWnd(&f.m_colour, DM_SHOW, TRUE), nullptr);
    EXPECT_EQ(f.m_outsider.AttachToTabWnd(group, DM_SHOW, TRUE), nullptr);
    EXPECT_EQ(group->GetTabsNum(), 3);
    EXPECT_FALSE(f.m_outsider.IsTabbed());
    EXPECT_TRUE(f.m_outsider.IsDocked());
    EXPECT_EQ(Placed(&f, &f.m_outsider), before);
    // A pane that accepts anything takes an attribute pane, which leaves its group for it.
    ASSERT_NE(f.m_text.AttachToTabWnd(&f.m_outsider, DM_SHOW, TRUE), nullptr);
    EXPECT_EQ(group->GetTabsNum(), 2);
    CTabbedPane* other = f.m_outsider.GetParentTabbedPane();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsKindOf(RUNTIME_CLASS(AttrGroup)));
    EXPECT_EQ(other->FindTab(&f.m_text), 1);
}

// The dock widget that holds a pane (or its group) in the docking area.
QDockWidget* DockOf(CFrameWnd* frame, UINT id) {
    return WidgetOfWindow(frame)->findChild<QDockWidget*>(QString("Pane-%1").arg(id));
}

TEST_F(DockingTest, APaneDroppedOntoAnotherJoinsItsGroupWhenBothAreWilling) {
    PanesFrame& f = *m_frame;
    QMainWindow* area = WidgetOfWindow(&f)->findChild<QMainWindow*>();
    ASSERT_NE(area, nullptr);
    QDockWidget* outsider = DockOf(&f, ID_OUTSIDER);
    QDockWidget* group = DockOf(&f, 0);
    QDockWidget* film = DockOf(&f, ID_FILM);
    ASSERT_TRUE(outsider && group && film);

    // As Qt ends a drop of the outsider onto the attribute group: the group refuses it.
    area->tabifyDockWidget(group, outsider);
    emit outsider->dockLocationChanged(Qt::RightDockWidgetArea);
    UiTest::ProcessEvents();
    EXPECT_FALSE(f.m_outsider.IsTabbed());
    EXPECT_TRUE(f.m_outsider.IsDocked());
    EXPECT_TRUE(area->tabifiedDockWidgets(outsider).isEmpty());
    EXPECT_EQ(f.m_colour.GetParentTabbedPane()->GetTabsNum(), 3);

    // Dropped onto the sewing order, which takes any pane: they become a group there.
    area->tabifyDockWidget(film, outsider);
    emit outsider->dockLocationChanged(Qt::LeftDockWidgetArea);
    UiTest::ProcessEvents();
    CTabbedPane* made = f.m_film.GetParentTabbedPane();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(f.m_outsider.GetParentTabbedPane(), made);
    EXPECT_EQ(made->GetActivePane(), &f.m_outsider);
    EXPECT_EQ(made->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
}

TEST_F(DockingTest, AutoHiddenPaneFoldsToAnEdgeTabAndSlidesOverTheView) {
    PanesFrame& f = *m_frame;
    const CRect view = InFrame(&f, m_view);
    f.m_film.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    UiTest::ProcessEvents();
    EXPECT_TRUE(f.m_film.IsAutoHideMode());
    EXPECT_TRUE(f.m_film.IsVisible());
    EXPECT_FALSE(f.m_film.IsWindowVisible());
    EXPECT_EQ(f.m_film.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    // The view takes the pane's width, less the strip of tabs along the edge.
    const CRect wider = InFrame(&f, m_view);
    EXPECT_LT(wider.left, view.left - 100);
    EXPECT_GT(wider.left, 16);

    f.m_film.Slide(TRUE);
    EXPECT_TRUE(f.m_film.IsSlidOut());
    EXPECT_TRUE(f.m_film.IsWindowVisible());
    const CRect out = Placed(&f, &f.m_film);
    EXPECT_LT(out.left, wider.left);
    EXPECT_GT(out.right, wider.left); // over the view
    EXPECT_EQ(InFrame(&f, m_view), wider); // the view stays where it is
    f.m_film.Slide(FALSE);
    EXPECT_FALSE(f.m_film.IsSlidOut());
    EXPECT_FALSE(f.m_film.IsWindowVisible());

    // A click on its tab slides it out, step by step.
    f.m_film.SetAutoHideMode(FALSE);
    f.m_colour.SetAutoHideMode(TRUE); // the whole group folds
    UiTest::ProcessEvents();
    EXPECT_TRUE(f.m_sew.IsAutoHideMode());
    EXPECT_TRUE(f.m_film.IsDocked());
    EXPECT_EQ(InFrame(&f, m_view).left, view.left);
    f.m_sew.ShowPane(TRUE, FALSE, TRUE);
    EXPECT_TRUE(UiTest::WaitFor([&] { return f.m_sew.IsSlidOut() && f.m_sew.IsWindowVisible(); }));
    EXPECT_EQ(f.m_colour.GetParentTabbedPane()->GetActivePane(), &f.m_sew);
    f.m_colour.SetAutoHideMode(FALSE);
    UiTest::ProcessEvents();
    EXPECT_TRUE(f.m_colour.IsDocked());
    EXPECT_TRUE(f.m_sew.IsWindowVisible());
}

TEST_F(DockingTest, DockedPanesKeepTheirMinimumSize) {
    PanesFrame& f = *m_frame;
    const BOOL before = CPane::m_bHandleMinSize;
    f.m_film.SetMinSize(CSize(180, 100));
    // Without the framework's handling of minimum sizes the pane docks as narrow as asked.
    CPane::m_bHandleMinSize = FALSE;
    f.RecalcLayout();
    CRect narrow(0, 0, 60, 400);
    ASSERT_TRUE(f.m_film.DockToFrameWindow(CBRS_ALIGN_LEFT, &narrow));
    UiTest::ProcessEvents();
    EXPECT_LT(Placed(&f, &f.m_film).Width(), 180);
    // With it, asked to dock narrower than its minimum, it stays as wide as that.
    CPane::m_bHandleMinSize = TRUE;
    f.RecalcLayout();
    ASSERT_TRUE(f.m_film.DockToFrameWindow(CBRS_ALIGN_LEFT, &narrow));
    UiTest::ProcessEvents();
    EXPECT_GE(Placed(&f, &f.m_film).Width(), 180);
    // Floating too.
    ASSERT_TRUE(f.m_film.FloatPane(CRect(100, 100, 150, 150)));
    UiTest::ProcessEvents();
    CRect floating;
    f.m_film.GetWindowRect(&floating);
    EXPECT_GE(floating.Width(), 180);
    EXPECT_GE(floating.Height(), 100);
    CPane::m_bHandleMinSize = before;
    f.m_film.SetMinSize(CSize(0, 0));
}

TEST_F(DockingTest, PaneDialogExchangesDataAndFollowsItsUpdateHandlers) {
    PanesFrame& f = *m_frame;
    EXPECT_EQ(f.m_sew.GetDlgItemInt(IDC_WIDTH), 12u);
    f.m_sew.ShowPane(TRUE, FALSE, TRUE);
    UiTest::ProcessEvents();
    CWnd* hint = f.m_sew.GetDlgItem(IDC_HINT);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsWindowEnabled());
    f.m_sew.m_anyShown = TRUE;
    UiTest::ProcessEvents();
    EXPECT_TRUE(hint->IsWindowEnabled());
    UiTest::Click(hint, CPoint(4, 4));
    EXPECT_EQ(f.m_sew.m_hints, 1);
    f.m_sew.SetDlgItemInt(IDC_WIDTH, 30);
    EXPECT_TRUE(f.m_sew.UpdateData(TRUE));
    EXPECT_EQ(f.m_sew.m_width, 30);
}

// The sections a reset of the layout deletes, as the editor's exit does.
const UINT kLayoutIds[] = {ID_FILM, ID_TOP_BAR, ID_BOTTOM_BAR, ID_RULER, ID_COLOUR, ID_SEW, ID_TEXT, ID_SIM,
                           ID_OUTSIDER};

class DockingLayoutTest : public DockingTest {
protected:
    void SetUp() override {}
    // Values put in the settings before the program starts, as an older run or a hand left them.
    void Seed(const std::function<void(CWinAppEx&)>& write) {
        PanesApp app;
        app.SetRegistryKey("Suite Tests");
        app.SetRegistryBase("Panes");
        write(app);
    }
    // The program ends: the frame keeps its layout, then the exit deletes the layout's sections.
    void StopResettingLayout() {
        m_app->m_pMainWnd->DestroyWindow();
        for (UINT id : kLayoutIds)
            for (const char* kind : {"BasePane", "Pane"}) {
                CString section;
                section.Format("%s-%u", kind, id);
                m_app->DeleteSection(section);
            }
        m_app->DeleteSection("DockingManager-128");
        Stop();
    }
};

TEST_F(DockingLayoutTest, LayoutKeptAcrossARestartAndResetByDeletingItsSections) {
    Start();
    PanesFrame* f = m_frame;
    CTabbedPane* group = f->m_colour.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(f->m_film.FloatPane(CRect(200, 150, 360, 550)));
    f->m_text.ShowPane(FALSE, FALSE, FALSE);
    group->SetActiveTab(1);
    f->m_sim.SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM);
    ASSERT_TRUE(f->m_outsider.DockToFrameWindow(CBRS_ALIGN_LEFT));
    f->m_bottom.ShowPane(FALSE, FALSE, FALSE);
    UiTest::ProcessEvents();
    CRect floating;
    f->m_film.GetWindowRect(&floating);
    Stop();

    Start();
    f = m_frame;
    EXPECT_TRUE(f->m_film.IsFloating());
    CRect again;
    f->m_film.GetWindowRect(&again);
    EXPECT_EQ(again, floating);
    group = f->m_colour.GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsKindOf(RUNTIME_CLASS(AttrGroup)));
    EXPECT_EQ(group->GetTabsNum(), 3);
    EXPECT_TRUE(f->m_text.IsTabbed());
    EXPECT_FALSE(f->m_text.IsVisible());
    EXPECT_EQ(group->GetActivePane(), &f->m_sew);
    EXPECT_EQ(group->GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(f->m_sim.IsAutoHideMode());
    EXPECT_EQ(f->m_sim.GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(f->m_outsider.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_FALSE(f->m_bottom.IsVisible());
    StopResettingLayout();

    // Without the sections the panes are where the program puts them at its first start.
    Start();
    f = m_frame;
    EXPECT_TRUE(f->m_film.IsDocked());
    EXPECT_EQ(f->m_film.GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_TRUE(f->m_sim.IsDocked());
    EXPECT_FALSE(f->m_sim.IsAutoHideMode());
    EXPECT_EQ(f->m_outsider.GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(f->m_text.IsVisible());
    EXPECT_EQ(f->m_colour.GetParentTabbedPane()->GetActivePane(), &f->m_colour);
    EXPECT_TRUE(f->m_bottom.IsVisible());
}

TEST_F(DockingLayoutTest, EntriesForUnknownPanesOrThatDoNotParseAreIgnored) {
    Seed([](CWinAppEx& app) {
        app.WriteSectionString("DockingManager-128", "Panes", "1 59401 4242 1930 59405 59410");
        // A pane that no longer exists.
        app.WriteSectionString("Pane-4242", "Layout", "1 16384 0 250 0 0 0 0 0 0 0");
        // Floating far off every screen.
        app.WriteSectionString("Pane-1930", "Layout", "2 4096 0 140 -30000 -30000 -29800 -29600 0 0 0");
        // Docked at the bottom without a size.
        app.WriteSectionString("Pane-59405", "Layout", "1 32768 0 0 0 0 0 0 0 0 0");
        // Out of range, and not a layout at all.
        app.WriteSectionString("Pane-59410", "Layout", "1 4096 0 9999999 0 0 0 0 0 0 0");
        app.WriteSectionString("Pane-59401", "Layout", "left, please");
        app.WriteSectionInt("BasePane-59410", "IsVisible", 7);
    });
    Start();
    PanesFrame& f = *m_frame;
    // Off the screen: brought back where its caption can be taken.
    ASSERT_TRUE(f.m_film.IsFloating());
    CRect film;
    f.m_film.GetWindowRect(&film);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QPoint(film.left, film.top)));
    EXPECT_GT(film.Width(), 0);
    // Without a size: the size it has.
    EXPECT_TRUE(f.m_sim.IsDocked());
    EXPECT_GT(Placed(&f, &f.m_sim).Height(), 0);
    // Bad entries leave the panes where the program put them.
    EXPECT_EQ(f.m_outsider.GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(f.m_outsider.IsVisible());
    EXPECT_TRUE(f.m_colour.IsTabbed());
    EXPECT_EQ(f.m_colour.GetCurrentAlignment(), CBRS_ALIGN_RIGHT);
}

TEST_F(DockingLayoutTest, AListThatDoesNotParseRestoresNothing) {
    Seed([](CWinAppEx& app) {
        app.WriteSectionString("DockingManager-128", "Panes", "1 1930 1930");
        app.WriteSectionString("Pane-1930", "Layout", "2 4096 0 140 100 100 300 500 0 0 0");
    });
    Start();
    EXPECT_TRUE(m_frame->m_film.IsDocked());
}

TEST(DockingLayoutRecord, ReadsOnlyItsOwnFormWithinItsRanges) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1 16384 0 250 0 0 0 0 0 0 0", true},
        {"3 4096 999 32767 -32767 -32767 32767 32767 65535 999 1", true},
        {"2 0 0 0 10 10 300 400 0 0 0", true},       // floating, no edge
        {"0 0 0 0 0 0 0 0 0 0 0", true},             // never placed
        {"1 0 0 250 0 0 0 0 0 0 0", false},          // docked at no edge
        {"1 12288 0 250 0 0 0 0 0 0 0", false},      // two edges
        {"4 16384 0 250 0 0 0 0 0 0 0", false},      // no such place
        {"1 16384 1000 250 0 0 0 0 0 0 0", false},   // order
        {"1 16384 0 32768 0 0 0 0 0 0 0", false},    // extent
        {"2 0 0 0 10 10 9 400 0 0 0", false},        // right before left
        {"2 0 0 0 -32768 0 0 0 0 0 0", false},       // coordinate
        {"1 16384 0 250 0 0 0 0 65536 0 0", false},  // group id
        {"1 16384 0 250 0 0 0 0 0 0 2", false},      // front
        {"1 16384 0 250 0 0 0 0 0 0", false},        // ten numbers
        {"1 16384 0 250 0 0 0 0 0 0 0 0", false},    // twelve
        {" 1 16384 0 250 0 0 0 0 0 0 0", false},     // spaces
        {"1 16384 0 250 0 0 0 0 0 0 0 ", false},
        {"1  16384 0 250 0 0 0 0 0 0 0", false},
        {"01 16384 0 250 0 0 0 0 0 0 0", false},     // leading zero
        {"1 16384 -0 250 0 0 0 0 0 0 0", false},
        {"1 16384 0 250 0 0 0 0 0 0 +1", false},
        {"1 16384 0 2x0 0 0 0 0 0 0 0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto place = LayoutRecord::Parse(c.text);
        EXPECT_EQ(place.has_value(), c.valid) << '"' << c.text << '"';
        if (place)
            EXPECT_EQ(LayoutRecord::Format(*place), c.text);
    }
    const struct {
        const char* text;
        bool valid;
    } lists[] = {{"1", true}, {"1 59401 1930", true}, {"1 65535", true}, {"1 1930 1930", false},
                 {"2 1930", false}, {"1 0", false}, {"1 65536", false}, {"", false}, {"1 a", false}};
    for (const auto& c : lists)
        EXPECT_EQ(LayoutRecord::ParsePanes(c.text).has_value(), c.valid) << '"' << c.text << '"';
    std::vector<UINT> many(257, 0);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = UINT(i + 1);
    EXPECT_FALSE(LayoutRecord::ParsePanes(LayoutRecord::FormatPanes(many)));
    many.pop_back();
    EXPECT_EQ(LayoutRecord::ParsePanes(LayoutRecord::FormatPanes(many)), many);
}

} // namespace
