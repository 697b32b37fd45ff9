// Commands on their route: the active view, its document, the frame, the application; and their
// update handlers, run at idle for the visible elements of the bars.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <string>
#include <vector>

namespace {

// Drives commands through a small single-document application whose handlers each append a word to
// one shared log, so the log's order shows the route a command took. The fixture builds the
// application, frame, document and view anew for each test, and sends commands to the frame or
// clicks the buttons of its dialog bar. Enabling is checked in two ways: on the bar's buttons
// after the event loop has been idle, and directly through a probe element passed along the
// frame's route.
constexpr UINT IDD_ROUTE_BAR = 133;
constexpr UINT CMD_ALL = 40001;     // view, document and application handle it
constexpr UINT CMD_DOC_APP = 40002; // the view declines it; document and application handle it
constexpr UINT CMD_APP = 40003;     // only the application
constexpr UINT CMD_NONE = 40004;    // nobody
constexpr UINT CMD_RANGE = 40010;   // the document handles 40010 to 40019

// Global because the framework creates the document and view from their runtime classes, which
// leaves no place to pass in a log.
std::vector<std::string> g_log;

class RouteDoc : public CDocument {
    DECLARE_DYNCREATE(RouteDoc)
public:
    // Read by OnUpdateDocApp only; setting it leaves the bar's button as it is until the next idle
    // update.
    BOOL m_locked = FALSE;

protected:
    void OnAll() { g_log.push_back("doc all"); }
    void OnDocApp() { g_log.push_back("doc"); }
    void OnUpdateDocApp(CCmdUI* ui) { ui->Enable(!m_locked); }
    void OnRange(UINT id) { g_log.push_back("doc " + std::to_string(id)); }
    // One handler serves ten ids, so m_nID tells which element is asking: 40012 gets the check,
    // the other nine have theirs cleared.
    void OnUpdateRange(CCmdUI* ui) { ui->SetCheck(ui->m_nID == CMD_RANGE + 2); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteDoc, CDocument)
BEGIN_MESSAGE_MAP(RouteDoc, CDocument)
    ON_COMMAND(CMD_ALL, &RouteDoc::OnAll)
    ON_COMMAND(CMD_DOC_APP, &RouteDoc::OnDocApp)
    ON_UPDATE_COMMAND_UI(CMD_DOC_APP, &RouteDoc::OnUpdateDocApp)
    ON_COMMAND_RANGE(CMD_RANGE, CMD_RANGE + 9, &RouteDoc::OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(CMD_RANGE, CMD_RANGE + 9, &RouteDoc::OnUpdateRange)
END_MESSAGE_MAP()

class RouteView : public CView {
    DECLARE_DYNCREATE(RouteView)
public:
    void OnDraw(CDC*) override {}

protected:
    void OnAll() { g_log.push_back("view"); }
    // FALSE from an ON_COMMAND_EX handler lets the command travel on, so the document's handler
    // runs as well and the log holds two entries. TRUE would end the route here.
    BOOL OnDocAppDeclined(UINT) {
        g_log.push_back("view declined");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteView, CView)
BEGIN_MESSAGE_MAP(RouteView, CView)
    ON_COMMAND(CMD_ALL, &RouteView::OnAll)
    ON_COMMAND_EX(CMD_DOC_APP, &RouteView::OnDocAppDeclined)
END_MESSAGE_MAP()

class RouteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(RouteFrame)
public:
    CDialogBar m_bar;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        // The base class goes first, and its failure is passed on: -1 from WM_CREATE makes the
        // creation of the frame fail, as a missing bar does below.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        return m_bar.Create(this, IDD_ROUTE_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(RouteFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class RouteApp : public CWinApp {
public:
    RouteApp() : CWinApp("Route") {}
    BOOL InitInstance() override {
        m_resources = LoadLibrary("sampleres");
        // Must come before the template and OnFileNew, which look up their resources through this
        // handle.
        AfxSetResourceHandle(m_resources);
        AddDocTemplate(new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteFrame),
                                              RUNTIME_CLASS(RouteView)));
        // Creates document, frame and view through the template. If that fails, m_pMainWnd stays
        // null and InitInstance returns FALSE, which stops SetUp.
        OnFileNew();
        if (m_pMainWnd)
            m_pMainWnd->ShowWindow(SW_SHOW);
        return m_pMainWnd != nullptr;
    }
    int ExitInstance() override {
        // Points the handle back at the program before the library goes; otherwise it would name
        // an unloaded module.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
        return CWinApp::ExitInstance();
    }
    HINSTANCE m_resources = nullptr;

protected:
    void OnAll() { g_log.push_back("app all"); }
    void OnDocApp() { g_log.push_back("app doc"); }
    void OnApp() { g_log.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteApp, CWinApp)
    ON_COMMAND(CMD_ALL, &RouteApp::OnAll)
    ON_COMMAND(CMD_DOC_APP, &RouteApp::OnDocApp)
    ON_COMMAND(CMD_APP, &RouteApp::OnApp)
END_MESSAGE_MAP()

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = static_cast<RouteFrame*>(m_app.m_pMainWnd);
        m_doc = static_cast<RouteDoc*>(m_frame->GetActiveDocument());
        ASSERT_NE(m_doc, nullptr);
        // Lets the first idle update run, so that the bar's buttons have their state before a test
        // reads it.
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        // The windows go while the resource library is still loaded; ExitInstance frees it.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        m_app.ExitInstance();
        UiTest::ProcessEvents();
    }
    // SendMessage returns only after the handlers have run, so the log is complete and holds this
    // command's entries alone.
    std::vector<std::string> Send(UINT command) {
        g_log.clear();
        m_frame->SendMessage(WM_COMMAND, command);
        return g_log;
    }

    // Declared before m_app, so it is constructed first and outlives the application.
    ScopedSettingsFolder m_settings;
    RouteApp m_app;
    RouteFrame* m_frame = nullptr;
    RouteDoc* m_doc = nullptr;
};

using Log = std::vector<std::string>;

// CMD_ALL has three handlers but logs just "view", because an ordinary ON_COMMAND handler ends the
// route.
TEST_F(RoutingTest, ViewBeforeDocumentBeforeApplication) {
    const struct {
        UINT command;
        Log expected;
    } cases[] = {
        {CMD_ALL, {"view"}},
        {CMD_DOC_APP, {"view declined", "doc"}},
        {CMD_APP, {"app"}},
        {CMD_NONE, {}},
        {CMD_RANGE + 3, {"doc 40013"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command), c.expected) << "command " << c.command;
}

TEST_F(RoutingTest, WithoutAnActiveViewTheFrameGoesToTheApplication) {
    // The document still exists but drops out too: the frame reaches it through the active view.
    m_frame->SetActiveView(nullptr);
    EXPECT_EQ(Send(CMD_ALL), Log{"app all"});
    EXPECT_EQ(Send(CMD_DOC_APP), Log{"app doc"});
}

TEST_F(RoutingTest, UpdateHandlersRunAtIdleForTheBarsElements) {
    CWnd* all = m_frame->m_bar.GetDlgItem(CMD_ALL);
    CWnd* docApp = m_frame->m_bar.GetDlgItem(CMD_DOC_APP);
    CWnd* none = m_frame->m_bar.GetDlgItem(CMD_NONE);
    ASSERT_TRUE(all && docApp && none);
    EXPECT_TRUE(all->IsWindowEnabled());
    EXPECT_TRUE(docApp->IsWindowEnabled());
    // No handler anywhere: disabled.
    EXPECT_FALSE(none->IsWindowEnabled());

    m_doc->m_locked = TRUE;
    EXPECT_TRUE(docApp->IsWindowEnabled()); // not before idle
    UiTest::ProcessEvents();
    EXPECT_FALSE(docApp->IsWindowEnabled());
    // A disabled command sent anyway (a stale button, a key) does not run.
    EXPECT_EQ(Send(CMD_DOC_APP), Log{});
    UiTest::Click(docApp, CPoint(4, 4));
    EXPECT_EQ(g_log, Log{});

    m_doc->m_locked = FALSE;
    UiTest::ProcessEvents();
    EXPECT_TRUE(docApp->IsWindowEnabled());
    // Click bypasses Send, so the log is emptied by hand.
    g_log.clear();
    UiTest::Click(docApp, CPoint(4, 4));
    EXPECT_EQ(g_log, (Log{"view declined", "doc"}));
}

// A probe element: what the update handlers said.
class ProbeCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        CCmdUI::Enable(on);
        m_enabled = on;
    }
    void SetCheck(int check) override { m_check = check; }
    // Starts at -1, neither TRUE nor FALSE, so a handler that never called can be told from one
    // that passed 0.
    BOOL m_enabled = -1;
    int m_check = -1;
};

TEST_F(RoutingTest, UpdateRangesSeeTheirOwnId) {
    for (UINT id = CMD_RANGE; id < CMD_RANGE + 4; ++id) {
        // A new probe for each id, so no answer is left over from the one before.
        ProbeCmdUI probe;
        probe.m_nID = id;
        EXPECT_TRUE(probe.DoUpdate(m_frame, TRUE));
        EXPECT_EQ(probe.m_check, id == CMD_RANGE + 2 ? 1 : 0) << id;
    }
    // Without an update handler, a command with a handler is enabled, one without is not.
    const struct {
        UINT id;
        BOOL enabled;
    } cases[] = {{CMD_APP, TRUE}, {CMD_NONE, FALSE}};
    for (const auto& c : cases) {
        ProbeCmdUI probe;
        probe.m_nID = c.id;
        // The result tells whether an update handler ran, not whether the element is enabled:
        // CMD_APP gives FALSE here and still ends up enabled.
        EXPECT_FALSE(probe.DoUpdate(m_frame, TRUE));
        EXPECT_EQ(probe.m_enabled, c.enabled) << c.id;
    }
}

} // namespace
