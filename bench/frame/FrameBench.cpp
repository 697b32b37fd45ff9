// The editor's start as a user feels it, headless: from the application object's start to the
// shown frame with its ribbon, status bar, panes and view (the suite's goal: usable within
// 0.5 s), without the splash's pause and the wizard; building the ribbon alone; and one idle
// update pass over every ribbon element with the frame's real update handlers and a fake
// editing view (well under 2 ms).
//
// The reference window's picture of a design of 10,000, 100,000 and 1,000,000 stitches at the
// window's first size and at 400 x 400 pixels, drawn by the stitch library as the document draws
// them (goal: 100,000 within 50 ms, as the picture follows the view's wheel). The scan of the
// removable drives over 30 mounts of a mount table and a disk tree of the benchmark's own, one
// of them a network share that the scan must leave alone (goal: under 10 ms).
#include "shared/reference/ReferenceView.h"
#include "shared/reference/ReferenceWindow.h"
#include "editor/ui/frame/tests/FrameFakes.h"
#include "editor/model/io/drives/MachineDrives.h"

#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/testing/UiTest.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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

// A design of about count stitches on the fakes' 100 x 100 mm page: fill rows of 2-4 mm
// stitches and satin columns, a dozen threads, jumps between the pieces.
CSew MakeStitches(int count) {
    std::mt19937 random(2024);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    CSew sew;
    int made = 0;
    CPoint last(0, 0);
    UINT thread = 105;
    for (int piece = 0; made < count; ++piece) {
        if (piece % 4 == 0)
            thread = 105 + UINT(random() % 12);
        CPoints points;
        const double cx = uniform(150, 850), cy = uniform(150, 850), length = uniform(20, 40);
        const int rows = int(uniform(20, 60));
        if (piece % 2 == 0) {
            for (int row = 0; row < rows; ++row) {
                const double y = cy - rows * 2 + row * 4;
                for (double x = -100; x <= 100; x += length)
                    points.Add(CPoint(int(std::lround(cx + (row % 2 ? -x : x))), int(std::lround(y))));
            }
        } else {
            const double half = uniform(10, 20), angle = uniform(0, 6.283);
            for (int step = 0; step < rows * 6; ++step) {
                const double along = step * 4 - rows * 12, side = step % 2 ? half : -half;
                points.Add(CPoint(int(std::lround(cx + along * std::cos(angle) - side * std::sin(angle))),
                                  int(std::lround(cy + along * std::sin(angle) + side * std::cos(angle)))));
            }
        }
        CPoint first, end;
        points.GetAt(0, &first);
        points.GetAt(points.GetSize() - 1, &end);
        if (sew.GetSize() > 0) {
            CPoints jump;
            jump.Add(last);
            jump.Add(first);
            sew.Add(CSewSeg(SewSegFeed, thread, jump, 1));
        }
        sew.Add(CSewSeg(SewSegStitch, thread, points, 1));
        made += int(points.GetSize()) - 1;
        last = end;
    }
    return sew;
}

void BM_ReferencePicture(benchmark::State& state) {
    CBenchFolders folders;
    const CSew design = MakeStitches(int(state.range(0)));
    Fake().Reset();
    Fake().objectsBound = CRect(0, 0, 1000, 1000);
    Fake().drawStitches = [&design](CDC* dc) { design.Draw(dc, 0, 0, 0, nullptr, 0, 0.0f, 0, 0, 0, 0); };
    std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
    CMainFrame* frame = app ? GetMainFrame() : nullptr;
    if (frame)
        frame->SendMessage(WM_COMMAND, ReferenceIds::ToggleCommand);
    CReferenceWindow* window = frame ? frame->GetReferenceWindow() : nullptr;
    CReferenceView* view = window ? window->GetView() : nullptr;
    if (!view) {
        state.SkipWithError("the reference window did not open");
        return;
    }
    if (state.range(1) > 0) {
        CRect placed;
        window->GetWindowRect(&placed);
        CRect client;
        window->GetClientRect(&client);
        window->MoveWindow(placed.left, placed.top, placed.Width() - client.Width() + int(state.range(1)),
                           placed.Height() - client.Height() + int(state.range(1)));
    }
    UiTest::ProcessEvents();
    for (auto _ : state)
        view->BuildPicture();
    CRect client;
    view->GetClientRect(&client);
    state.counters["stitches"] = double(state.range(0));
    state.counters["width"] = double(client.Width());
    state.counters["height"] = double(client.Height());
    StopApp(app);
}
BENCHMARK(BM_ReferencePicture)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 400}})
    ->ArgNames({"stitches", "size"})
    ->Unit(benchmark::kMillisecond);

// 29 disks of a disk tree (every third a USB stick), each mounted from its first partition, and a
// network share; the share's mount point does not exist, so that looking at it would fail.
struct CFakeMounts {
    explicit CFakeMounts(const std::string& root) : sources{root + "/mountinfo", root + "/sys"} {
        namespace fs = std::filesystem;
        std::ofstream table(sources.mountTable);
        table << "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n";
        for (int i = 0; i < 28; ++i) {
            const std::string name = "sd" + std::string(1, char('b' + i % 25)) + (i >= 25 ? "x" : "");
            const bool usb = i % 3 == 0;
            const int minor = 16 * (i + 1);
            const fs::path disk = fs::path(sources.sysRoot) / "devices" /
                                  (usb ? "pci0000:00/usb1/1-" + std::to_string(i) + "/host/target"
                                       : "pci0000:00/ata/target" + std::to_string(i)) /
                                  "block" / name;
            fs::create_directories(disk / (name + "1"));
            std::ofstream(disk / "removable") << (usb ? "1\n" : "0\n");
            std::ofstream(disk / (name + "1") / "partition") << "1\n";
            fs::create_directories(fs::path(sources.sysRoot) / "dev" / "block");
            fs::create_symlink(disk / (name + "1"), fs::path(sources.sysRoot) / "dev" / "block" /
                                                        ("8:" + std::to_string(minor + 1)));
            const fs::path mountPoint = fs::path(root) / "media" / ("VOLUME" + std::to_string(i));
            fs::create_directories(mountPoint);
            table << 100 + i << " 22 8:" << minor + 1 << " / " << mountPoint.string()
                  << " rw,nosuid,nodev shared:60 - vfat /dev/" << name << "1 rw\n";
        }
        table << "200 22 0:55 / " << root << "/never/share rw - cifs //server/designs rw,vers=3.0\n";
    }
    DeviceSources sources;
};

void BM_DriveScanOverThirtyMounts(benchmark::State& state) {
    CBenchFolders folders;
    CFakeMounts mounts(folders.m_dir.path().toStdString());
    std::unique_ptr<CBenchApp> app = StartApp(FakeParts(), "frametestres");
    CMainFrame* frame = app ? GetMainFrame() : nullptr;
    if (!frame) {
        state.SkipWithError("the editor did not start");
        return;
    }
    frame->SetDriveSource([&mounts] { return CMountedDrives::Current(mounts.sources); });
    for (auto _ : state)
        frame->OnDeviceChange(0x8000, 0);
    int listed = 0;
    for (const CDriveSlot& slot : frame->GetDriveTable().Slots())
        listed += !slot.root.IsEmpty();
    state.counters["volumes"] = double(CMountedDrives::Current(mounts.sources).Volumes().size());
    state.counters["slots"] = double(listed);
    StopApp(app);
}
BENCHMARK(BM_DriveScanOverThirtyMounts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
