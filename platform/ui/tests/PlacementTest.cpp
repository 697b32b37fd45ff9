// A top-level window's placement: the outer rectangle a program stores is the one it gets back
// after restoring it, also when it is restored before the window's first showing, while the
// window system does not yet know the frame it will add.
#include "platform/ui/tests/TestSupport.h"

#include "platform/framework/Messages.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Sizing.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WidthOnlySizing.h"
#include "platform/ui/windows/Wnd.h"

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

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
        ++m_asked;
        info->ptMinTrackSize = m_min;
        info->ptMaxTrackSize = m_max;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LimitedWnd, CWnd)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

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
