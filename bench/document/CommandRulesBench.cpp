// One idle pass of the document's update handlers, as the framework runs them through the
// message map for every visible element, on a design of 2,000 outlines with 500 selected.
#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/shapes/EmbLine.h"
#include "editor/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "geometry/Points.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class RulesScene {
public:
    explicit RulesScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Rules", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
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
    ~RulesScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    RulesScene(const RulesScene&) = delete;
    RulesScene& operator=(const RulesScene&) = delete;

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

class RulesCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled += on ? 1 : 0; }
    void SetCheck(int) override {}
    int enabled = 0;
};

// Every id the document's map updates.
constexpr UINT kRulesUpdateIds[] = {
    57634, 57635, 8230,  8231,  32777, 32776, 57637, 57643, 57644, 32835, 32836, 32837, 32838, 32839,
    32840, 8310,  32833, 32786, 32787, 32827, 32779, 32771, 8390,  32772, 8301,  8302,  8303,  8304,
    8305,  8306,  8300,  8320,  8321,  32800, 32828, 32829, 32830, 8963,  32825, 8953,  32826, 32858,
    32850, 8395,  32844, 32849, 8950,  32834, 8307,  8967,  8952,  8360,  8361,  8362,  8363,  57603, 57604};

void BM_IdleUpdatePass(benchmark::State& state) {
    const int objects = int(state.range(0));
    const int selected = int(state.range(1));
    RulesScene scene(objects);
    scene.SelectSources();
    while (scene.View().m_SelectList.GetCount() > selected)
        scene.View().m_SelectList.RemoveTail();
    for (auto _ : state) {
        RulesCmdUI ui;
        for (UINT id : kRulesUpdateIds) {
            ui.m_nID = id;
            scene.Doc().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        }
        benchmark::DoNotOptimize(ui.enabled);
    }
}
BENCHMARK(BM_IdleUpdatePass)->Args({2000, 500})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
