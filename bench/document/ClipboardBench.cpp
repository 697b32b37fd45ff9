// Copy and paste of 500 outlines through the clipboard and the editing view, headless: the block
// written for the selection and handed to the clipboard, then a private copy read back into 500
// new objects added as one undo step.
#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/group/GroupObject.h"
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

class ClipboardScene {
public:
    explicit ClipboardScene(int count) {
        int error = 0;
        m_App.m_ColData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        m_App.m_ColData.SetDefaultColorNames();
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Clipboard", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        dynamic_cast<CWindowlessDocServices&>(m_pDoc->DocServices()).m_pDesignView = m_pView;
        for (int i = 0; i < count; ++i) {
            const int x = (i % 25) * 40, y = (i / 25) * 40;
            CPoints points;
            for (const CPoint& p : {CPoint(x, y), CPoint(x + 30, y), CPoint(x + 30, y + 30), CPoint(x, y + 30)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(x, y, x + 30, y + 30), points, FALSE);
            line->UpdateShapeRect();
            const UINT color = UINT(110 + i % 8);
            line->SetLineColor(color);
            line->SetRegionColor(color);
            line->SetRegionColor2(color);
            m_pDoc->m_ObjList.AddTail(line);
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
            m_Sources.AddTail(line);
        }
    }
    ~ClipboardScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    ClipboardScene(const ClipboardScene&) = delete;
    ClipboardScene& operator=(const ClipboardScene&) = delete;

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

void BM_CopyAndPaste(benchmark::State& state) {
    const int objects = int(state.range(0));
    ClipboardScene scene(objects);
    for (auto _ : state) {
        state.PauseTiming();
        scene.SelectSources();
        state.ResumeTiming();
        scene.Doc().OnEditCopy();
        scene.Doc().OnEditPaste();
        state.PauseTiming();
        if (scene.Doc().m_ObjList.GetCount() != 2 * objects)
            state.SkipWithError("the paste missed objects");
        scene.Doc().m_UndoManager.Undo(scene.View().m_SelectList, scene.View().m_SelectGroupList, scene.Doc());
        scene.Doc().m_UndoManager.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndPaste)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
