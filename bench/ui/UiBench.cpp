// The window layer's costs that a user feels: how long a program takes from its start to a shown
// frame with a scroll view (in the process, and as a whole new process), and what one routed
// command costs together with the idle update of twenty command elements. A program of the suite
// must be usable within half a second of its start.
#include "platform/os/SettingsStore.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/windows/DialogBar.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tests/sample/Sketch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The sample program in this process: the application object started until its view has
// painted, then ended (the ending is not timed).
void BM_StartUpToShownFrame(benchmark::State& state) {
    QTemporaryDir settings;
    SettingsStore::SetFolder(settings.path().toStdString());
    for (auto _ : state) {
        CSketchApp app;
        if (!app.InitInstance()) {
            state.SkipWithError("the sample did not start");
            return;
        }
        auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
        auto* view = static_cast<CSketchView*>(frame->GetActiveView());
        while (view->m_paints == 0)
            UiTest::ProcessEvents();
        state.PauseTiming();
        frame->DestroyWindow();
        app.ExitInstance();
        UiTest::ProcessEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownFrame)->Unit(benchmark::kMillisecond);

// The sample program as a new process, headless, until its view has painted.
void BM_ProcessStartToFirstPaint(benchmark::State& state) {
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config.path());
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(UI_SAMPLE_PROGRAM), {QStringLiteral("--exit-when-painted")});
        while (!process.canReadLine() && process.waitForReadyRead(5000)) {
        }
        if (!process.readLine().startsWith("painted")) {
            state.SkipWithError("the sample did not paint");
            return;
        }
        state.PauseTiming();
        process.waitForFinished(5000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// ---- one command on the whole route, and twenty update handlers at idle ----

constexpr UINT IDD_TWENTY_BAR = 134;
constexpr UINT CMD_FIRST = 41000;
constexpr UINT CMD_LAST = 41019;
constexpr UINT CMD_ROUTED = 41100; // handled by the application: view, document and frame pass it on

int g_updates = 0;
int g_commands = 0;

class BenchDoc : public CDocument {
    DECLARE_DYNCREATE(BenchDoc)
protected:
    void OnUpdateButton(CCmdUI* ui) {
        ++g_updates;
        ui->Enable(TRUE);
        ui->SetCheck((ui->m_nID & 1) ? 1 : 0);
    }
    void OnButton(UINT) {}
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(BenchDoc, CDocument)
BEGIN_MESSAGE_MAP(BenchDoc, CDocument)
    ON_COMMAND_RANGE(CMD_FIRST, CMD_LAST, &BenchDoc::OnButton)
    ON_UPDATE_COMMAND_UI_RANGE(CMD_FIRST, CMD_LAST, &BenchDoc::OnUpdateButton)
END_MESSAGE_MAP()

class BenchView : public CView {
    DECLARE_DYNCREATE(BenchView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(BenchView, CView)

class BenchFrame : public CFrameWnd {
    DECLARE_DYNCREATE(BenchFrame)
protected:
    CDialogBar m_bar;
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        return m_bar.Create(this, IDD_TWENTY_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(BenchFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(BenchFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class BenchApp : public CWinApp {
public:
    BenchApp() : CWinApp("Bench") {}

protected:
    void OnRouted() { ++g_commands; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BenchApp, CWinApp)
    ON_COMMAND(CMD_ROUTED, &BenchApp::OnRouted)
END_MESSAGE_MAP()

void BM_RoutedCommandWithTwentyUpdateHandlers(benchmark::State& state) {
    QTemporaryDir settings;
    SettingsStore::SetFolder(settings.path().toStdString());
    BenchApp app;
    HINSTANCE library = LoadLibrary("sampleres");
    AfxSetResourceHandle(library);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(BenchDoc), RUNTIME_CLASS(BenchFrame),
                                              RUNTIME_CLASS(BenchView)));
    app.OnFileNew();
    CWnd* frame = app.m_pMainWnd;
    if (!frame) {
        state.SkipWithError("no frame");
        return;
    }
    frame->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    g_updates = g_commands = 0;
    for (auto _ : state) {
        frame->SendMessage(WM_COMMAND, CMD_ROUTED);
        RunIdleProcessing();
    }
    state.counters["updates"] = benchmark::Counter(double(g_updates), benchmark::Counter::kAvgIterations);
    state.counters["commands"] = benchmark::Counter(double(g_commands), benchmark::Counter::kAvgIterations);
    frame->DestroyWindow();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(library);
}
BENCHMARK(BM_RoutedCommandWithTwentyUpdateHandlers)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
