// The clip-art import of an SVG of 1,000 paths through the editing view, headless: the picture
// read into regions, 1,000 outline objects (a tenth of them with a hole) made and sewn, grouped
// as one undo step. And the read of the same picture alone.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/view/HoopdeskView.h"

#include "makerlibs/vectorread/Vectorread.h"

#include "testsupport/FakeDesignServices.h"

#include "charts/ColData.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Times the import of a generated SVG into a document with a live view, and the bare read of the
// same picture. The picture is built from the path number alone, so every run gets the same shapes
// and colours. For the import it goes through a temporary file into a scene that owns the
// document, window and view; the read takes the text straight from memory. Both benchmarks check
// their counts, so a run that drops shapes is reported as an error and not as a fast time.
std::string ClipArtBenchPicture(int paths) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90mm\" height=\"90mm\" viewBox=\"0 0 400 400\">";
    for (int i = 0; i < paths; ++i) {
        // Cells of 10 x 16 units, 40 to a row: 1,000 paths make 25 rows and fill the 400 x 400
        // view box exactly. Path 41 starts at x = 10, y = 16.
        const int x = (i % 40) * 10, y = (i / 40) * 16;
        // Stays between 100000 and 999998, so the decimal digits always form a six-digit hex
        // colour; path 1 gets 107919.
        const int colour = 100000 + (i * 7919) % 899999;
        // Tested first, so path 30 gets a hole although it also divides by 3. Of 1,000 paths 100
        // have a hole, 300 are circles and 600 are curved shapes.
        if (i % 10 == 0)
            svg << "<path fill-rule=\"evenodd\" fill=\"#" << colour << "\" d=\"M" << x << ' ' << y << " h9 v14 h-9 Z M"
                << x + 3 << ' ' << y + 4 << " h3 v6 h-3 Z\"/>";
        else if (i % 3 == 0)
            svg << "<circle cx=\"" << x + 5 << "\" cy=\"" << y + 7 << "\" r=\"4\" fill=\"#" << colour
                << "\" stroke=\"#000000\" stroke-width=\"0.6\"/>";
        else
            svg << "<path d=\"M" << x << ' ' << y << " c3 -4 6 4 9 0 s-3 14 -9 14 z\" fill=\"#" << colour << "\"/>";
    }
    svg << "</svg>";
    return svg.str();
}

class ClipArtScene {
public:
    ClipArtScene() {
        m_App.m_ColData.InitColorDB_Glyphwright();
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        // The unique_ptr owns the document, so it must not delete itself when its view goes.
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Clip art", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        // Needs the finished view, whose pointer goes into the services along with that of m_App.
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        // The cast to a reference throws std::bad_cast if the document's services are of another
        // class.
        dynamic_cast<CWindowlessDocServices&>(m_pDoc->DocServices()).m_pDesignView = m_pView;
    }
    // Selection, undo steps and objects go while view and document both exist. The window is
    // destroyed next, and the document last, because the view was created on it.
    ~ClipArtScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    ClipArtScene(const ClipArtScene&) = delete;
    ClipArtScene& operator=(const ClipArtScene&) = delete;

    CHoopdeskDoc& Doc() { return *m_pDoc; }
    CHoopdeskView& View() { return *m_pView; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

struct ClipArtBenchFile {
    explicit ClipArtBenchFile(int paths)
        : path(std::filesystem::temp_directory_path() / ("clipart-bench-" + std::to_string(paths) + ".svg")) {
        // The temporary stream closes at the end of this statement, so the whole picture is on
        // disk before anything reads it.
        std::ofstream(path, std::ios::binary) << ClipArtBenchPicture(paths);
    }
    ~ClipArtBenchFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

void BM_ClipArtImport(benchmark::State& state) {
    const int paths = int(state.range(0));
    const ClipArtBenchFile file(paths);
    ClipArtScene scene;
    for (auto _ : state) {
        scene.Doc().ImportVectorImage(CString(file.path.c_str()));
        // The check and the clearing up stay outside the measured time. For 1,000 paths 1,100
        // objects are expected, one more for every ten paths.
        state.PauseTiming();
        if (scene.Doc().m_ObjList.GetCount() != paths + paths / 10)
            state.SkipWithError("the import missed objects");
        // Selection and undo steps are dropped before the objects are deleted. Without the
        // emptying the second pass would count 2,200 objects.
        scene.View().ClearSelection();
        scene.View().m_SelectGroupList.RemoveAll();
        scene.Doc().m_UndoManager.Clear();
        scene.Doc().DeleteContents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClipArtImport)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ClipArtRead(benchmark::State& state) {
    const std::string picture = ClipArtBenchPicture(int(state.range(0)));
    for (auto _ : state) {
        // A new reader for each pass, so no regions carry over. A path with a hole counts as one
        // region here: 1,000 paths, 1,000 regions.
        CVectorread reader;
        benchmark::DoNotOptimize(reader.ProcessMetafileData(picture.data(), picture.size(), CRect(0, 0, 900, 900)));
        if (reader.GetRegionNumber() != state.range(0))
            state.SkipWithError("the read missed regions");
    }
}
BENCHMARK(BM_ClipArtRead)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
