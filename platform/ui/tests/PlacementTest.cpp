// A top-level window's placement: the outer rectangle a program stores is the one it gets back
// after restoring it, also when it is restored before the window's first showing, while the
// window system does not yet know the frame it will add.
#include "platform/ui/tests/TestSupport.h"

#include "platform/framework/Messages.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Sizing.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WidthOnlySizing.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/tests/DialogTestSupport.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace {

class PlacedWnd : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "placed", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0);
    }
};

// One start: a new window, the stored placement restored before it shows, shown, and its
// placement as the program stores it at the end.
CRect StartAndStore(const CRect& stored) {
    PlacedWnd wnd;
    EXPECT_TRUE(wnd.Make());
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = stored;
    EXPECT_TRUE(wnd.SetWindowPlacement(&placement));
    wnd.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    WINDOWPLACEMENT after{};
    after.length = sizeof after;
    EXPECT_TRUE(wnd.GetWindowPlacement(&after));
    wnd.DestroyWindow();
    UiTest::ProcessEvents();
    return CRect(after.rcNormalPosition);
}

// A window with tracking limits of its own, which it may change while it is open.
class LimitedWnd : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "limited", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, 0);
    }
    POINT m_min{300, 200};
    POINT m_max{800, 600};
    int m_asked = 0;
    std::vector<CSize> m_sizes;

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
        ++m_asked;
        info->ptMinTrackSize = m_min;
        info->ptMaxTrackSize = m_max;
    }
    afx_msg void OnSize(UINT, int cx, int cy) { m_sizes.emplace_back(cx, cy); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LimitedWnd, CWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSize ClientSize(const CWnd& wnd) {
    CRect rect;
    wnd.GetClientRect(&rect);
    return rect.Size();
}

CSize OuterSize(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect.Size();
}

} // namespace

TEST(WindowPlacement, ATopLevelWindowIsKeptWithinTheTrackingSizesItGives) {
    LimitedWnd wnd;
    ASSERT_TRUE(wnd.Make());
    wnd.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    EXPECT_GT(wnd.m_asked, 0);
    const struct {
        int width, height;
        CSize kept;
    } cases[] = {
        {100, 50, {300, 200}},
        {2000, 1500, {800, 600}},
        {450, 350, {450, 350}},
    };
    for (const auto& c : cases) {
        wnd.MoveWindow(10, 10, c.width, c.height);
        UiTest::ProcessEvents();
        EXPECT_EQ(OuterSize(wnd), c.kept) << c.width << " x " << c.height;
    }
    // A new answer counts from the next sizing on.
    wnd.m_min = {500, 400};
    wnd.MoveWindow(10, 10, 460, 360);
    UiTest::ProcessEvents();
    EXPECT_EQ(OuterSize(wnd), CSize(500, 400));
    wnd.DestroyWindow();
    UiTest::ProcessEvents();
}

TEST(WindowPlacement, AWindowNotYetShownIsToldItsSizeAlsoWhenItsLimitsHoldIt) {
    LimitedWnd wnd;
    ASSERT_TRUE(wnd.Make());
    const struct {
        int width, height;
    } cases[] = {{450, 350}, {100, 50}, {2000, 1500}};
    for (const auto& c : cases) {
        wnd.m_sizes.clear();
        wnd.MoveWindow(10, 10, c.width, c.height);
        ASSERT_FALSE(wnd.m_sizes.empty()) << c.width << " x " << c.height;
        EXPECT_EQ(wnd.m_sizes.back(), ClientSize(wnd)) << c.width << " x " << c.height;
    }
    EXPECT_EQ(wnd.m_sizes.back(), CSize(800, 600)); // no frame before the first showing
    // Limits that change hold the size the window is told of.
    wnd.m_min = {500, 400};
    wnd.m_sizes.clear();
    wnd.MoveWindow(10, 10, 460, 360);
    EXPECT_EQ(wnd.m_sizes, std::vector<CSize>{CSize(500, 400)});
    EXPECT_EQ(ClientSize(wnd), CSize(500, 400));
    wnd.m_sizes.clear();
    wnd.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    for (const CSize& heard : wnd.m_sizes)
        EXPECT_EQ(heard, ClientSize(wnd));
    wnd.DestroyWindow();
    UiTest::ProcessEvents();
}

TEST(WindowPlacement, StoredRestoredAndStoredAgainIsUnchanged) {
    const CRect stored(40, 50, 740, 550);
    const CRect first = StartAndStore(stored);
    EXPECT_EQ(first, stored);
    const CRect second = StartAndStore(first);
    EXPECT_EQ(second, first);
}

namespace {

// A window that hears the user's sizing and keeps itself square by its width.
class SizingWnd : public CWnd {
public:
    BOOL Make() { return CreateEx(0, nullptr, "sizing", WS_OVERLAPPEDWINDOW, CRect(100, 100, 400, 400), nullptr, 0); }
    std::vector<UINT> m_edges;
    bool m_square = false;

protected:
    afx_msg void OnSizing(UINT edge, LPRECT rect) {
        m_edges.push_back(edge);
        if (m_square)
            rect->bottom = rect->top + (rect->right - rect->left);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizingWnd, CWnd)
    ON_WM_SIZING()
END_MESSAGE_MAP()

} // namespace

TEST(WindowPlacement, TheUsersSizingNamesTheEdgeAndTakesTheWindowsAnswer) {
    SizingWnd wnd;
    ASSERT_TRUE(wnd.Make());
    wnd.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    QWidget* widget = WidgetOfWindow(&wnd);
    ASSERT_NE(widget, nullptr);
    // The program's own placements are no sizing.
    wnd.MoveWindow(100, 100, 320, 320);
    UiTest::ProcessEvents();
    EXPECT_TRUE(wnd.m_edges.empty());
    const QRect start = widget->geometry();
    const struct {
        QRect to;
        UINT edge;
    } cases[] = {
        {start.adjusted(0, 0, 40, 0), WMSZ_RIGHT},       {start.adjusted(-30, 0, 0, 0), WMSZ_LEFT},
        {start.adjusted(0, 0, 0, 25), WMSZ_BOTTOM},      {start.adjusted(0, -20, 0, 0), WMSZ_TOP},
        {start.adjusted(-10, -10, 0, 0), WMSZ_TOPLEFT},  {start.adjusted(0, -10, 10, 0), WMSZ_TOPRIGHT},
        {start.adjusted(-10, 0, 0, 10), WMSZ_BOTTOMLEFT}, {start.adjusted(0, 0, 15, 15), WMSZ_BOTTOMRIGHT},
    };
    for (const auto& c : cases) {
        widget->setGeometry(start);
        UiTest::ProcessEvents();
        wnd.m_edges.clear();
        widget->setGeometry(c.to);
        UiTest::ProcessEvents();
        ASSERT_FALSE(wnd.m_edges.empty()) << c.edge;
        EXPECT_EQ(wnd.m_edges.back(), c.edge);
    }
    // The rectangle the window answers is the window's right after the change.
    wnd.m_square = true;
    widget->setGeometry(start.adjusted(0, 0, 60, 0));
    UiTest::ProcessEvents();
    CRect outer;
    wnd.GetWindowRect(&outer);
    EXPECT_EQ(outer.Width(), outer.Height());
    wnd.DestroyWindow();
    UiTest::ProcessEvents();
}

TEST(WindowPlacement, AWindowSizedInWidthOnlyAnswersItsEdgesSo) {
    const std::pair<LRESULT, LRESULT> cases[] = {{HTTOP, HTCLIENT},        {HTBOTTOM, HTCLIENT},     {HTTOPLEFT, HTLEFT},
                                                 {HTBOTTOMLEFT, HTLEFT},   {HTTOPRIGHT, HTRIGHT},    {HTBOTTOMRIGHT, HTRIGHT},
                                                 {HTLEFT, HTLEFT},         {HTRIGHT, HTRIGHT},       {HTCAPTION, HTCAPTION},
                                                 {HTCLIENT, HTCLIENT},     {HTNOWHERE, HTNOWHERE}};
    for (const auto& [hit, answer] : cases)
        EXPECT_EQ(WidthOnlyHitTest(hit), answer) << hit;
}

namespace {

// A window that writes down each size and position it is told of.
class SizeNoteWnd : public CWnd {
public:
    std::vector<CSize> m_sizes;
    std::vector<CPoint> m_moves;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy) {
        EXPECT_EQ(type, UINT(SIZE_RESTORED));
        m_sizes.emplace_back(cx, cy);
    }
    afx_msg void OnMove(int x, int y) { m_moves.emplace_back(x, y); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizeNoteWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_MOVE()
END_MESSAGE_MAP()

// A dialog that sizes itself and a child of its own before its first showing, as dialogs do
// that come back at a stored width, and notes what it hears meanwhile.
class SelfSizingDialog : public CDialog {
public:
    SelfSizingDialog() : CDialog(1720) {}
    std::vector<CSize> m_sizes;
    // What was heard by the time each call returned.
    std::vector<CSize> m_afterResize, m_childAfterResize;
    CSize m_clientAfterResize;
    std::vector<CPoint> m_childMovesAfterMove;
    bool m_shown = false;
    SizeNoteWnd m_child;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_sizes.clear();
        CRect window, client;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width() + 120, window.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(&client);
        m_clientAfterResize = client.Size();
        m_afterResize = m_sizes;
        // A child made hidden, moved and sized before anything shows it.
        m_child.Create(nullptr, "note", WS_CHILD, CRect(0, 0, 10, 10), this, 77);
        m_child.m_sizes.clear();
        m_child.m_moves.clear();
        m_child.MoveWindow(5, 6, 70, 30);
        m_childAfterResize = m_child.m_sizes;
        m_childMovesAfterMove = m_child.m_moves;
        return TRUE;
    }
    afx_msg void OnSize(UINT type, int cx, int cy) {
        CDialog::OnSize(type, cx, cy);
        m_sizes.emplace_back(cx, cy);
    }
    afx_msg void OnShowWindow(BOOL show, UINT status) {
        CDialog::OnShowWindow(show, status);
        if (show && !m_shown) {
            m_shown = true;
            PostMessage(WM_COMMAND, IDCANCEL);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfSizingDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

} // namespace

TEST(WindowPlacement, ADialogSizingItselfBeforeItShowsHearsItsNewClientSizeAtOnce) {
    dialog_test::DialogResources resources;
    ASSERT_TRUE(resources.Loaded());
    SelfSizingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_FALSE(dialog.m_afterResize.empty());
    EXPECT_EQ(dialog.m_afterResize.back(), dialog.m_clientAfterResize);
    EXPECT_TRUE(dialog.m_shown);
    // The child hears its own size and place before it shows.
    EXPECT_EQ(dialog.m_childAfterResize, std::vector<CSize>{CSize(70, 30)});
    EXPECT_EQ(dialog.m_childMovesAfterMove, std::vector<CPoint>{CPoint(5, 6)});
    // Showing changes no size: whatever it is told later is the size it already had.
    for (const CSize& heard : dialog.m_sizes)
        EXPECT_EQ(heard, dialog.m_clientAfterResize);
}
