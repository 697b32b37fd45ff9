// The layout of a feature-pack frame: fixed panes along its edges, docking panes docked, tabbed,
// floating, hidden and auto-hidden around the view, and the layout kept across a restart.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/docking/Pane.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/FrameWndEx.h"

#include <memory>

namespace {

constexpr UINT IDR_PANES = 128;
constexpr UINT ID_TOP_BAR = 59398;
constexpr UINT ID_BOTTOM_BAR = 59393;
constexpr UINT ID_RULER = 59399;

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

class PanesFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(PanesFrame)
public:
    ThickBar m_top{30};
    ThickBar m_bottom{20};
    ThickBar m_ruler{16};

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWndEx::OnCreate(cs) == -1)
            return -1;
        if (!m_top.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), this, ID_TOP_BAR, 0))
            return -1;
        if (!m_bottom.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(), this, ID_BOTTOM_BAR, 0))
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHidePanes(CBRS_ALIGN_ANY);
        // Made after docking was enabled: it lies inside the docking area, next to the view.
        if (!m_ruler.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(), this, ID_RULER, 0))
            return -1;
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
            m_pMainWnd->MoveWindow(40, 40, 800, 600);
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
    EXPECT_EQ(ruler, CRect(0, 30, 16, client.bottom - 20));
    EXPECT_EQ(view, CRect(16, 30, client.right, client.bottom - 20));
    EXPECT_EQ(m_frame->GetDockingManager()->GetClientAreaBounds(), view);

    // Hiding a bar gives its strip to the view; its command shows it again.
    m_frame->m_bottom.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_FALSE(m_frame->m_bottom.IsVisible());
    EXPECT_EQ(InFrame(m_frame, m_view).bottom, client.bottom);
    m_frame->m_top.ShowPane(FALSE, TRUE, FALSE);
    EXPECT_EQ(InFrame(m_frame, m_view).top, 30); // delayed: laid out at idle
    UiTest::ProcessEvents();
    EXPECT_EQ(InFrame(m_frame, m_view).top, 0);
    m_frame->m_top.ShowPane(TRUE, FALSE, FALSE);

    // A frame resize lays everything out again.
    m_frame->MoveWindow(40, 40, 640, 480);
    UiTest::ProcessEvents();
    m_frame->GetClientRect(&client);
    EXPECT_EQ(InFrame(m_frame, &m_frame->m_top).right, client.right);
    EXPECT_EQ(InFrame(m_frame, m_view), CRect(16, 30, client.right, client.bottom));
}

} // namespace
