// Uniting 50 overlapping regions through the view: the scan of pairs starts again from the first
// region after every merge, so the order of the regions decides how often the region library is
// asked. A chain in sewing order merges at the first pair each time; a chain whose regions are
// listed even ones first meets many pairs that do not touch before each merge (49 and 349 calls
// of the library for 49 merges). Each iteration unites and then undoes the step (the undo is not
// timed).
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class RegionScene {
public:
    // count squares in a row, each overlapping the next; interleaved lists the even ones first.
    RegionScene(int count, bool interleaved) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Regions", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        m_pDoc->m_nOptimizeEntryExitPoint = 0;
        std::vector<int> order;
        for (int pass = 0; pass < (interleaved ? 2 : 1); ++pass)
            for (int i = interleaved ? pass : 0; i < count; i += interleaved ? 2 : 1)
                order.push_back(i);
        for (int i : order) {
            const int x = i * 80;
            CPoints points;
            for (const CPoint& p : {CPoint(x, 0), CPoint(x + 100, 0), CPoint(x + 100, 100), CPoint(x, 100)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(x, 0, x + 100, 100), points, FALSE);
            line->UpdateShapeRect();
            line->SetRegionSew(TRUE, FALSE);
            m_pDoc->m_ObjList.AddTail(line);
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
            m_Lines.push_back(line);
        }
    }
    ~RegionScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pWindow->DestroyWindow();
        m_pDoc->DeleteContents();
        m_pDoc.reset();
    }
    RegionScene(const RegionScene&) = delete;
    RegionScene& operator=(const RegionScene&) = delete;

    void SelectAll() {
        m_pView->ClearSelection();
        for (CEmbLine* line : m_Lines)
            m_pView->m_SelectList.AddTail(line);
    }
    CHoopdeskView& View() { return *m_pView; }
    CHoopdeskDoc& Doc() { return *m_pDoc; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
    std::vector<CEmbLine*> m_Lines;
};

void BM_UniteRegions(benchmark::State& state) {
    RegionScene scene(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectAll();
        state.ResumeTiming();
        scene.View().OnUnionOutlines();
        state.PauseTiming();
        if (scene.Doc().m_ObjList.GetCount() != 1)
            state.SkipWithError("the regions did not unite into one");
        scene.Doc().m_UndoManager.Undo(scene.View().m_SelectList, scene.View().m_SelectGroupList, scene.Doc());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UniteRegions)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
