// The import of a DST file of 100,000 stitches into the open design through the editing view,
// headless: the file read, its colours given ids, one stitch-data object placed and added as one
// undo step.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Times the import of a generated stitch file into an empty document with a live view. The
// benchmark writes the file once and checks its size, then builds the scene, and each pass imports
// the file, checks the new object and undoes the step. The scene owns the document, while the
// window and view are raw pointers that end with the window, so the order of its teardown matters.
class ImportScene {
public:
    ImportScene() {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        // Without this the document could delete itself along with its view, and the unique_ptr
        // would delete it again.
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Import", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow,
                        AFX_IDW_PANE_FIRST, &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        // Set apart from the design services above: the document's own services also need to know
        // the view, and they exist before it does.
        dynamic_cast<CWindowlessDocServices&>(m_pDoc->DocServices()).m_pDesignView = m_pView;
    }
    // The document outlives the window, as the view inside it was created on that document.
    ~ImportScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    // The document holds pointers to members of this scene, which a copy would leave aimed at the
    // first one.
    ImportScene(const ImportScene&) = delete;
    ImportScene& operator=(const ImportScene&) = delete;

    CHoopdeskDoc& Doc() { return *m_pDoc; }
    CHoopdeskView& View() { return *m_pView; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

// Rows of stitches 2 mm long over a 200 x 100 mm area, a colour change every ten rows.
CMorvSew BusyDesign(int stitches) {
    CSew sew;
    // A row of 1,000 stitches takes 1,001 points, hence the <= below. Counts round up to whole
    // rows: 1,500 stitches give two rows, 2,000 stitches.
    const int perRow = 1000;
    for (int row = 0; row * perRow < stitches; ++row) {
        CPoints points;
        const int y = row * 10;
        // Odd rows run backwards: row 0 ends at x = 2000 and row 1 starts there, so the step
        // between rows is 10 units and not the full width.
        for (int i = 0; i <= perRow; ++i)
            points.Add(CPoint(row % 2 ? 2000 - i * 2 : i * 2, y));
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(1 + row / 10), points, 1));
    }
    // The mask is the box of the finished stitches, so it can be taken only after the last row.
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

void BM_ImportDstFile(benchmark::State& state) {
    const int stitches = int(state.range(0));
    // The process id in the name keeps two runs at the same time from writing to one folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dst-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "busy.dst").string();
    CDstFilter dst;
    if (!ExportStitchFile(dst, path.c_str(), BusyDesign(stitches))) {
        state.SkipWithError("the file could not be written");
        return;
    }
    // Three bytes a stitch record after the header: the file holds every stitch.
    if (std::filesystem::file_size(path) < std::uintmax_t(3 * stitches)) {
        state.SkipWithError("the file lost stitches");
        return;
    }
    ImportScene scene;
    for (auto _ : state) {
        scene.Doc().ImportFile(CString(path.c_str()), nullptr, 0, nullptr);
        state.PauseTiming();
        // Null when the list is empty or its head is of another class; the check below reports
        // both as a failed import.
        auto* added = scene.Doc().m_ObjList.IsEmpty()
                          ? nullptr
                          : dynamic_cast<CEmbOne*>(scene.Doc().m_ObjList.GetHead());
        CSew all;
        if (added)
            added->GetAllStitches(all);
        // More stitches than asked for are accepted, since the design is made of whole rows.
        if (!added || all.GetStitchCount() < stitches)
            state.SkipWithError("the import did not add every stitch");
        // Undone and discarded: the design is empty again.
        scene.Doc().m_UndoManager.Undo(scene.View().m_SelectList, scene.View().m_SelectGroupList,
                                       scene.Doc());
        // Dropped after the undo, so no step piles up from pass to pass. The list has to be empty
        // again, because the check looks at its head and could otherwise find an earlier import.
        scene.Doc().m_UndoManager.Clear();
        scene.View().ClearSelection();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportDstFile)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Stands before the benchmarks, which create windows, and lasts until main returns.
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
