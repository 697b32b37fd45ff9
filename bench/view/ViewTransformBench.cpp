// The selection's geometry edits over many objects: the fit loop scaling 500 outlines with a wide
// zigzag into a rectangle, and one auto-repeat of an arrow key with 1,000 objects selected (the
// merge into the held key's step, the invalidation and the status).
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A frame window with the view over a document of count zigzag outlines in a square grid, all
// of them selected.
class TransformScene {
public:
    // Selects each outline as it is added. There is no way to select again later, so the
    // benchmarks depend on this selection lasting through their iterations.
    explicit TransformScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Transform", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        m_pDoc->m_nOptimizeEntryExitPoint = 0;
        // Rounds the square root up: 500 outlines give 23 columns (22 * 22 = 484), 1,000 give 32
        // (31 * 31 = 961).
        int side = 1;
        while (side * side < count)
            ++side;
        for (int i = 0; i < count; ++i) {
            const int x = (i % side) * 2000 / side;
            const int y = (i / side) * 2000 / side;
            CPoints points;
            for (const CPoint& p : {CPoint(x, y), CPoint(x + 40, y), CPoint(x + 40, y + 30)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(0, 0, 100, 100), points, TRUE);
            line->UpdateShapeRect();
            line->SetLineSew(TRUE, FALSE);
            line->SetLineKind(LINE_ZIGZAG);
            // The attributes are read whole, one value is changed, and the set passed along names
            // the zigzag width as the only one to apply.
            CPathAttributes values = line->GetAttributes();
            values.SetInt(PathAttr::LineZigzagWidth, 60);
            line->SetSewAttributes(values, CPathAttrSet().Set(PathAttr::LineZigzagWidth));
            // Comes after the kind and the width are set, because a wide zigzag reaches out
            // sideways beyond the line's points.
            line->UpdateBoundRect();
            m_pDoc->m_ObjList.AddTail(line);
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
            m_pView->m_SelectList.AddTail(line);
        }
    }
    // The selection goes first, while the view is still there to clear it; the outlines are
    // deleted only after the window is gone.
    ~TransformScene() {
        m_pView->ClearSelection();
        m_pWindow->DestroyWindow();
        m_pDoc->DeleteContents();
        m_pDoc.reset();
    }
    TransformScene(const TransformScene&) = delete;
    TransformScene& operator=(const TransformScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }
    CHoopdeskDoc& Doc() { return *m_pDoc; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

void BM_FitSelectionIntoRect(benchmark::State& state) {
    TransformScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    CHoopdeskDoc& doc = scene.Doc();
    // Measured once, before any scaling. The undo in each iteration brings the outlines back to
    // this frame, so one target serves the whole run.
    const CRect start = view.GetSelectionFrameRect();
    // Keeps the top left corner and multiplies before dividing, so a width of 101 becomes 151 and
    // not 101. The ratios 3/2 and 5/4 must agree with the factors 1.5f and 1.25f passed below.
    const CRect target(start.left, start.top, start.left + start.Width() * 3 / 2, start.top + start.Height() * 5 / 4);
    for (auto _ : state) {
        view.ScaleSelectionToRect(target.left, target.top, target.right, target.bottom, 0, 0, 1.5f, 1.25f, 6, FALSE);
        state.PauseTiming();
        // Exactly one step is expected because the previous iteration's was undone; a count of 0
        // means that the scaling recorded nothing.
        if (doc.m_UndoManager.GetUndoCount() != 1)
            state.SkipWithError("the scale made no step");
        // Without this the outlines would grow from one iteration to the next, and the count above
        // would reach 2 in the second.
        doc.m_UndoManager.Undo(view.m_SelectList, view.m_SelectGroupList, doc);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FitSelectionIntoRect)->Arg(500)->Unit(benchmark::kMillisecond);

// Times only the repeats. The first press, outside the loop, opens the step that they are to join,
// and the key is released after the check. Nothing is undone between iterations, so the moves add
// up.
void BM_ArrowKeyRepeat(benchmark::State& state) {
    TransformScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    CHoopdeskDoc& doc = scene.Doc();
    view.OnKeyDown(VK_RIGHT, 1, 0);
    for (auto _ : state)
        view.OnKeyDown(VK_RIGHT, 1, 0x4000);
    // However many iterations ran, the press and its repeats must have left a single undo step;
    // more would mean that the timed path was not the merge.
    if (doc.m_UndoManager.GetUndoCount() != 1)
        state.SkipWithError("the repeats did not merge");
    view.OnKeyUp(VK_RIGHT, 1, 0);
}
BENCHMARK(BM_ArrowKeyRepeat)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
