// Cutwork on 20 closed outlines with every option (run lines before and after cutting, net fill,
// satin border): each outline offset eight times and seven objects made, inserted and grouped in
// one step; then the step undone, so that every iteration starts from the same design.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Keeps one document, its frame window and its view for a whole benchmark run. The constructor
// fills the document, SelectAll renews the selection before each timed step, and the destructor
// takes the parts down in a fixed order. The unique_ptr owns the document; the window and the view
// are raw pointers that are not deleted here.
class CutworkScene {
public:
    explicit CutworkScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        // The unique_ptr owns the document, so it must not delete itself when its last view goes;
        // the reset in the destructor would then free it twice.
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Cutwork", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        // Set once the view exists, because the services carry its pointer, and before the loop,
        // because each CEmbLine is given them.
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        m_pDoc->m_nOptimizeEntryExitPoint = 0;
        m_pDoc->m_WrkSheet.SetSheet(0, 14, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
        for (int i = 0; i < count; ++i) {
            // Five outlines to a row, 700 units apart: i = 7 starts at (1400, 700). An outline is
            // 500 wide, so neighbours stay 200 units apart and do not overlap.
            const int x = (i % 5) * 700, y = (i / 5) * 700;
            // A rounded piece: an octagon 50 mm across.
            CPoints points;
            for (const CPoint& p : {CPoint(x + 150, y), CPoint(x + 350, y), CPoint(x + 500, y + 150),
                                    CPoint(x + 500, y + 350), CPoint(x + 350, y + 500), CPoint(x + 150, y + 500),
                                    CPoint(x, y + 350), CPoint(x, y + 150)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(0, 0, 100, 100), points, FALSE);
            line->UpdateShapeRect();
            line->SetLineSew(TRUE, FALSE);
            m_pDoc->m_ObjList.AddTail(line);
            // An outline has to be in both lists: the object list holds the object itself, the
            // sewing order its own elements.
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
        }
    }
    // The selection is cleared first, while the view still exists, since destroying the frame
    // window takes its child windows along. The document goes last, after its undo steps and its
    // contents.
    ~CutworkScene() {
        m_pView->ClearSelection();
        m_pWindow->DestroyWindow();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pDoc.reset();
    }
    CutworkScene(const CutworkScene&) = delete;
    CutworkScene& operator=(const CutworkScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }
    CHoopdeskDoc& Doc() { return *m_pDoc; }
    // Fills the view's list directly, in document order. Without the clearing first, objects still
    // selected would be listed twice.
    void SelectAll() {
        m_pView->ClearSelection();
        for (POSITION pos = m_pDoc->m_ObjList.GetHeadPosition(); pos;)
            m_pView->m_SelectList.AddTail(m_pDoc->m_ObjList.GetNext(pos));
    }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

void BM_CutworkEveryOption(benchmark::State& state) {
    CutworkScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    INT_PTR made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectAll();
        state.ResumeTiming();
        view.MakeCutwork(1, 1, 1, 1, 1, 0, 30, 0, 40, 45);
        state.PauseTiming();
        // Counted before the undo, which takes the new objects out again.
        made = scene.Doc().m_ObjList.GetCount();
        scene.Doc().m_UndoManager.Undo(view.m_SelectList, view.m_SelectGroupList, scene.Doc());
        scene.Doc().m_UndoManager.Clear();
        state.ResumeTiming();
    }
    // The design starts with state.range(0) outlines, so a count no higher than that (20 for
    // Arg(20)) means that nothing was added in the last iteration.
    if (made <= state.range(0))
        state.SkipWithError("no cutwork made: the document's offset outlines are missing");
    state.counters["objects"] = double(made);
}
BENCHMARK(BM_CutworkEveryOption)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

// The session is made first and lives until main returns, so it outlasts the windows that the
// benchmarks create and destroy.
int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
