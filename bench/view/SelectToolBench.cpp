// The select tool over many objects: one mouse move of a move drag with 1,000 selected outlines
// (the focus rectangle erased and drawn again, the outlines at the new offset), and one click
// that selects an object in a design of 5,000.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/view/tools/SelectTool.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A frame window with the view over count closed square outlines in a grid; the first selected
// ones selected.
class SelectScene {
public:
    // The order of the steps matters: the create context carries the document to the view, the
    // design services carry the view's pointer, and every outline is built with the services taken
    // from the document.
    SelectScene(int count, int selected) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        // In the framework a document with this flag set deletes itself when its last view goes.
        // The unique_ptr owns this one, so it would be freed twice.
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Select", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        m_pDoc->m_nOptimizeEntryExitPoint = 0;
        // The smallest square grid that holds count. 1,000 outlines give side 32 (31 x 31 is only
        // 961), pitch 187 and squares 124 wide; 5,000 give side 71, pitch 84 and squares 56 wide.
        // The gap of a third of the pitch keeps neighbours apart.
        int side = 1;
        while (side * side < count)
            ++side;
        const int pitch = 6000 / side;
        for (int i = 0; i < count; ++i) {
            const int x = (i % side) * pitch, y = (i / side) * pitch;
            const int s = pitch * 2 / 3;
            CPoints points;
            for (const CPoint& p : {CPoint(x, y), CPoint(x + s, y), CPoint(x + s, y + s), CPoint(x, y + s)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(0, 0, 100, 100), points, FALSE);
            line->UpdateShapeRect();
            line->SetLineSew(TRUE, FALSE);
            line->UpdateBoundRect();
            m_pDoc->m_ObjList.AddTail(line);
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
            if (i < selected)
                m_pView->m_SelectList.AddTail(line);
            // The middle of the side from the fourth corner back to the first; with 1,000 outlines
            // this is (0, 62).
            if (i == 0)
                m_First = CPoint(x, y + s / 2);
        }
    }
    // The selection holds plain pointers to the outlines, so it is emptied while they and the view
    // still exist. m_pView must not be used once the window is destroyed.
    ~SelectScene() {
        m_pView->ClearSelection();
        m_pWindow->DestroyWindow();
        m_pDoc->DeleteContents();
        m_pDoc.reset();
    }
    SelectScene(const SelectScene&) = delete;
    SelectScene& operator=(const SelectScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }
    CSelectTool& Tool() { return *static_cast<CSelectTool*>(m_pView->Tools().Find(TOOL_SELECT)); }
    // A device point on the left side of the first outline.
    CPoint FirstOutlinePoint() const {
        CPoint point = m_First;
        m_pView->LogicalToDevicePoint(point);
        return point;
    }

private:
    IViewFrame m_Frame;
    // The document's services hold this member's address. As a member it outlasts the destructor's
    // body, and with it the document.
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
    CPoint m_First;
};

// The one argument is both the count and the number selected, so every outline takes part in the
// drag. The press is made once, outside the timing; only moves are measured.
void BM_MoveDragMouseMove(benchmark::State& state) {
    UiTest::TickClock clock;
    SelectScene scene(int(state.range(0)), int(state.range(0)));
    CHoopdeskView& view = scene.View();
    CSelectTool& tool = scene.Tool();
    const CPoint start = scene.FirstOutlinePoint();
    tool.OnLButtonDown(&view, MK_LBUTTON, start);
    // Moves the test clock on without waiting, so the first move does not come at the same tick as
    // the press.
    clock.Advance(200);
    int step = 0;
    for (auto _ : state) {
        // Steps run 1 to 19, then 0, so no move repeats the point before it, and x stays at least
        // 5 pixels from the press.
        step = (step + 1) % 20;
        tool.OnMouseMove(&view, MK_LBUTTON, CPoint(start.x + 5 + step, start.y + step));
    }
    // Read before the release, while the drag is still on; without a drag the moves would have
    // timed something else.
    if (tool.DragMode() != SELDRAG_MOVE)
        state.SkipWithError("no move drag");
    tool.OnLButtonUp(&view, 0, start);
}
BENCHMARK(BM_MoveDragMouseMove)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ClickSelection(benchmark::State& state) {
    UiTest::TickClock clock;
    SelectScene scene(int(state.range(0)), 0);
    CHoopdeskView& view = scene.View();
    CSelectTool& tool = scene.Tool();
    const CPoint at = scene.FirstOutlinePoint();
    for (auto _ : state) {
        tool.OnLButtonDown(&view, MK_LBUTTON, at);
        tool.OnLButtonUp(&view, 0, at);
        state.PauseTiming();
        // Exactly one: a miss leaves 0, and a click that took in a neighbour would give 2.
        if (view.m_SelectList.GetCount() != 1)
            state.SkipWithError("the click selected nothing");
        // Each click has to start from an empty selection, or from the second pass on it would
        // land on an object already selected.
        view.ClearSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickSelection)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
