// The editor's start as a user feels it, headless: from the application object's start to the
// shown frame with its ribbon, status bar, panes and view (the suite's goal: usable within
// 0.5 s), without the splash's pause and the wizard; building the ribbon alone; and one idle
// update pass over every ribbon element with the frame's real update handlers and a fake
// editing view (well under 2 ms).
#include "editor/frame/tests/FrameFakes.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/testing/UiTest.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The application with the wizard left out.
class CBenchApp : public CHoopdeskApp {
public:
    using CHoopdeskApp::CHoopdeskApp;
    void OnTopWizard() override {}
};

// Settings, documents and user data in a folder of the benchmark's own.
struct CBenchFolders {
    CBenchFolders() {
        ::setenv("HOME", (m_dir.path() + "/home").toLocal8Bit().constData(), 1);
        ::setenv("XDG_DATA_HOME", (m_dir.path() + "/data").toLocal8Bit().constData(), 1);
        SettingsStore::SetFolder((m_dir.path() + "/settings").toStdString());
    }
    QTemporaryDir m_dir;
};

std::unique_ptr<CBenchApp> StartApp(CEditorParts parts, const char* library) {
    auto app = std::make_unique<CBenchApp>(std::move(parts));
    app->m_bShowSplash = FALSE;
    app->SetResourceLibraryName(library);
    char program[] = "Hoopdesk";
    char* argv[] = {program};
    app->SetCommandLine(1, argv);
    if (!app->InitInstance())
        return nullptr;
    return app;
}

void StopApp(std::unique_ptr<CBenchApp>& app) {
    if (app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    app->m_pMainWnd = nullptr;
    app->ExitInstance();
    app.reset();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    UiTest::ProcessEvents();
}

void BM_StartUpToTheShownFrame(benchmark::State& state) {
    CBenchFolders folders;
    for (auto _ : state) {
        std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
        if (!app || !app->m_pMainWnd->IsWindowVisible()) {
            state.SkipWithError("the editor did not start");
            return;
        }
        UiTest::ProcessEvents();
        state.PauseTiming();
        StopApp(app);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheShownFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildTheRibbon(benchmark::State& state) {
    CBenchFolders folders;
    std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
    if (!app) {
        state.SkipWithError("the editor did not start");
        return;
    }
    CMainFrame* frame = GetMainFrame();
    for (auto _ : state) {
        frame->GetRibbonBar().RemoveAllCategories();
        frame->GetRibbonBar().RemoveAllFromTabs();
        frame->InitializeRibbon();
    }
    StopApp(app);
}
BENCHMARK(BM_BuildTheRibbon)->Unit(benchmark::kMillisecond);

void BM_IdleUpdatePass(benchmark::State& state) {
    CBenchFolders folders;
    std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
    if (!app) {
        state.SkipWithError("the editor did not start");
        return;
    }
    CMainFrame* frame = GetMainFrame();
    Fake().selectionCount = 1;
    for (auto _ : state)
        frame->GetRibbonBar().OnUpdateCmdUI(frame, TRUE);
    StopApp(app);
}
BENCHMARK(BM_IdleUpdatePass)->Unit(benchmark::kMicrosecond);

// A selection change up to the contextual ribbon's state and one idle update pass: 1,000
// selected outlines whose queries (fakes, as a view that keeps its selection's summary per pass
// answers them) settle the category, the combos and the colour buttons.
void BM_SelectionChangeToContextAndIdlePass(benchmark::State& state) {
    CBenchFolders folders;
    std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
    if (!app) {
        state.SkipWithError("the editor did not start");
        return;
    }
    CMainFrame* frame = GetMainFrame();
    Fake().selectionCount = 1000;
    Fake().selection.allPaths = TRUE;
    Fake().selection.lineSew = TRUE;
    Fake().selection.lineKind = 1;
    bool flip = false;
    for (auto _ : state) {
        // Alternate between two classes so that the category changes each time.
        flip = !flip;
        Fake().selection.canOpenClose = flip;
        frame->OnSelectionChanged();
        frame->GetRibbonBar().OnUpdateCmdUI(frame, TRUE);
    }
    StopApp(app);
}
BENCHMARK(BM_SelectionChangeToContextAndIdlePass)->Unit(benchmark::kMillisecond);

// Every element of every category (the hidden contexts' too), each through its update handler.
void BM_UpdateEveryRibbonElement(benchmark::State& state) {
    CBenchFolders folders;
    std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
    if (!app) {
        state.SkipWithError("the editor did not start");
        return;
    }
    CMainFrame* frame = GetMainFrame();
    CMFCRibbonBar& ribbon = frame->GetRibbonBar();
    CMFCRibbonElementArray elements;
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i)
        ribbon.GetCategory(i)->GetElements(elements);
    for (auto _ : state) {
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            CMFCRibbonCmdUI ui;
            ui.m_nID = elements[i]->GetID();
            ui.m_pUpdated = elements[i];
            elements[i]->OnUpdateCmdUI(&ui, frame, TRUE);
        }
    }
    state.counters["elements"] = double(elements.GetSize());
    StopApp(app);
}
BENCHMARK(BM_UpdateEveryRibbonElement)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
