// A layout copy of 100 outlines at 50 points through the editing view, headless: 5,000 copies
// placed, turned and mirrored, their sewing order merged, one undo step.
#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/shapes/EmbLine.h"
#include "editor/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "geometry/Points.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class LayoutScene {
public:
    explicit LayoutScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Layout", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        dynamic_cast<CWindowlessDocServices&>(m_pDoc->DocServices()).m_pDesignView = m_pView;
        for (int i = 0; i < count; ++i) {
            const int x = (i % 10) * 40, y = (i / 10) * 40;
            CPoints points;
            for (const CPoint& p : {CPoint(x, y), CPoint(x + 30, y), CPoint(x + 30, y + 30), CPoint(x, y + 30)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(x, y, x + 30, y + 30), points, FALSE);
            line->UpdateShapeRect();
            m_pDoc->m_ObjList.AddTail(line);
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
            m_Sources.AddTail(line);
        }
    }
    ~LayoutScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    LayoutScene(const LayoutScene&) = delete;
    LayoutScene& operator=(const LayoutScene&) = delete;

    CHoopdeskDoc& Doc() { return *m_pDoc; }
    CHoopdeskView& View() { return *m_pView; }
    void SelectSources() {
        m_pView->ClearSelection();
        for (POSITION pos = m_Sources.GetHeadPosition(); pos;)
            m_pView->AddToSelection(static_cast<CEmbObj*>(m_Sources.GetNext(pos)), FALSE);
    }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
    CObList m_Sources;
};

void BM_LayoutCopy(benchmark::State& state) {
    const int objects = int(state.range(0));
    const int at = int(state.range(1));
    LayoutScene scene(objects);
    CPoints points;
    CWordArray angles;
    for (int i = 0; i < at; ++i) {
        points.Add(CPoint(1000 + (i % 10) * 500, 1000 + (i / 10) * 500));
        angles.Add(WORD((i * 37) % 360));
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectSources();
        state.ResumeTiming();
        scene.Doc().LayoutCopy(&points, 0, 0, &angles, CHoopdeskDoc::kLayoutMirrorVerticalAlternate, TRUE);
        state.PauseTiming();
        if (scene.Doc().m_ObjList.GetCount() != objects * (at + 1))
            state.SkipWithError("the layout missed copies");
        // Undone and discarded: the design is the sources again.
        scene.Doc().m_UndoManager.Undo(scene.View().m_SelectList, scene.View().m_SelectGroupList, scene.Doc());
        scene.Doc().m_UndoManager.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutCopy)->Args({100, 50})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
