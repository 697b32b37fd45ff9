// The point-edit tool on a large stitch object: the drag feedback of 1,000 selected stitch points
// (drawn and erased, one frame of a drag) and one press's scan of every stitch line.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/view/tools/PointEditTool.h"

#include "stitch/model/Sew.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A frame window with the view over one stitch object of count stitches, runs that sweep to and
// fro across the page in rows, made the point-edit target.
class PointEditScene {
public:
    explicit PointEditScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Points", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        // A segment a row, as imported designs come in many segments.
        CSew sew;
        for (int first = 0; first < count; first += 1000) {
            CPoints points;
            for (int i = first; i < count && i < first + 1000; ++i) {
                const int row = i / 1000, column = i % 1000;
                points.Add(CPoint((row % 2 ? 999 - column : column) * 4, row * 20 + (i % 2) * 10));
            }
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, 5, points, 1));
        }
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        m_pObject = new CEmbOne(m_pDoc->GetDesignServices(), sew, mask, 1);
        m_pDoc->m_ObjList.AddTail(m_pObject);
        m_pDoc->m_SewOrderList.AddTail(m_pObject->GetSewOrderList());
        m_pView->SetToolPointEdit();
        m_pView->m_SelectList.AddTail(m_pObject);
        m_pView->m_pEditObj = m_pObject;
    }
    ~PointEditScene() {
        m_pView->ClearSelection();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    PointEditScene(const PointEditScene&) = delete;
    PointEditScene& operator=(const PointEditScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }
    CSelpntTool& Tool() { return *static_cast<CSelpntTool*>(m_pView->Tools().Find(TOOL_POINT_EDIT)); }
    CEmbOne& Object() { return *m_pObject; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
    CEmbOne* m_pObject = nullptr;
};

// One frame of a drag: the feedback erased where it was and drawn where the cursor is.
void BM_StitchDragFeedback(benchmark::State& state) {
    PointEditScene scene(100000);
    CHoopdeskView& view = scene.View();
    for (int i = 0; i < int(state.range(0)); ++i)
        view.m_SelectPointArray.Add(DWORD(i * 7));
    CPoint at;
    scene.Object().GetPointPos(0, at);
    view.LogicalToDevicePoint(at);
    CSelpntTool& tool = scene.Tool();
    for (auto _ : state) {
        tool.DrawStitchDragFeedback(&view, at + CPoint(5, 5));
        tool.DrawStitchDragFeedback(&view, at + CPoint(5, 5));
    }
}
BENCHMARK(BM_StitchDragFeedback)->Arg(1000)->Unit(benchmark::kMillisecond);

// A press beside every line: each of the stitch lines is tested and none is hit.
void BM_StitchLineHitTest(benchmark::State& state) {
    PointEditScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    CSelpntTool& tool = scene.Tool();
    const CPoint away(-5000, -5000);
    for (auto _ : state) {
        if (tool.OnStitchLineClick(&view, 0, away))
            state.SkipWithError("the press hit a line");
    }
}
BENCHMARK(BM_StitchLineHitTest)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
