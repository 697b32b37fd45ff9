// Opening the stamp dialog on a folder of 500 fill pattern files of 40 pieces each: reading the
// folder, laying the list out and its first painting.
#include "editor/ui/dialogs/stamp/StpAttrDlg.h"
#include "editor/ui/view/HoopdeskStampHost.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/view/tools/StampTool.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// Writes the pattern files once, then opens, paints and destroys the dialog in each timed pass.
// The view has to outlive the dialogs, since each one's host is built on it, so the window goes
// only after the loop.
void BM_OpenStampDialogOn500Files(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stampbenchXXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    for (int i = 0; i < 500; ++i) {
        CTilePat tile;
        for (int p = 0; p < 40; ++p) {
            CPoints line;
            line.Add(CPoint((p * 25) % 1024, 0));
            // The slant grows with the file number, so no two files are alike: in file 0 the lines
            // are upright, in file 499 the last piece runs from x 975 to (975 + 499) % 1024 = 450.
            line.Add(CPoint((p * 25 + i) % 1024, 1024));
            CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
            tile.Add(piece);
        }
        WritePatternFile(tile, (folder + "/p" + std::to_string(i) + ".vfp").c_str());
    }
    auto doc = std::make_unique<CHoopdeskDoc>();
    doc->m_bAutoDelete = FALSE;
    auto* window = new CFrameWnd;
    window->Create(nullptr, "Stamps", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 800));
    IViewFrame frame;
    auto* view = new CHoopdeskView(frame);
    CCreateContext context;
    context.m_pCurrentDoc = doc.get();
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), window, AFX_IDW_PANE_FIRST, &context);
    view->OnInitialUpdate();
    std::map<std::string, CString> settings;
    settings["StampDirectory"] = CString(folder.c_str());
    CStpAttrDlg::Settings s;
    // A key not yet in the map is added with an empty string, so only the folder is preset. What
    // one opening stores, the next one reads.
    s.get = [&](LPCTSTR key) { return settings[key]; };
    s.set = [&](LPCTSTR key, const CString& value) { settings[key] = value; };
    for (auto _ : state) {
        auto* dialog = new CStpAttrDlg(CStpAttrDlgCore::kPlacing, std::make_unique<CHoopdeskStampHost>(*view), window, s);
        dialog->CreateDialogWindow();
        dialog->ShowWindow(SW_SHOW);
        // Paints at once; no message loop runs here to deliver the paint later, inside the timing.
        dialog->UpdateWindow();
        if (dialog->Core().m_Patterns.size() != 500)
            state.SkipWithError("the folder's patterns were not all read");
        dialog->Destroy();
    }
    window->DestroyWindow();
    doc.reset();
    std::error_code error;
    // With the error code passed, a failed removal does not throw and the result stands.
    std::filesystem::remove_all(folder, error);
}
// The fixed count spares the library's trial runs, each of which would write all the files again.
BENCHMARK(BM_OpenStampDialogOn500Files)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    HINSTANCE resources = LoadLibrary("deskres.dll");
    // Must come before the benchmarks run, as dialog templates and strings are then looked up in
    // this module.
    AfxSetResourceHandle(resources);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    return 0;
}
