// The rubber band over a design of many objects: every object met, selected in document order.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/windows/Wnd.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A frame window with the view over a document of count small objects in a square grid inside
// the page; the view shows the whole design space.
class BandScene {
public:
    // The objects go into the object list alone, with no sewing order, as the band is checked only
    // by the number of objects selected.
    explicit BandScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Band", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        // The smallest square grid that holds count: 5,000 objects give 71, as 70 * 70 = 4,900 is
        // too few and 71 * 71 = 5,041 is enough. It starts at 1, so the divisions below never meet
        // a zero.
        int side = 1;
        while (side * side < count)
            ++side;
        for (int i = 0; i < count; ++i) {
            // Multiplying before dividing spreads the columns over 2,000 units: with side 71 the
            // last starts at 70 * 2000 / 71 = 1971 and its objects end at 1981.
            const int x = (i % side) * 2000 / side;
            const int y = (i / side) * 2000 / side;
            m_pDoc->m_ObjList.AddTail(new CEmbObj(m_pDoc->GetDesignServices(), CRect(x, y, x + 10, y + 10)));
        }
    }
    // The selection is emptied before the contents are deleted, so the view's list does not keep
    // pointers to deleted objects.
    ~BandScene() {
        m_pView->ClearSelection();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    BandScene(const BandScene&) = delete;
    BandScene& operator=(const BandScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

void BM_RubberBandSelectsAll(benchmark::State& state) {
    BandScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    CRect client;
    // The band is the whole client area in pixels, measured once because the window keeps its size
    // during the run.
    view.GetClientRect(&client);
    for (auto _ : state) {
        view.SelectObjectsInRect(client);
        state.PauseTiming();
        if (view.GetSelectionCount() != state.range(0))
            state.SkipWithError("the band missed objects");
        // Each timed band has to start from an empty selection; the clearing itself is not timed.
        view.ClearSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RubberBandSelectsAll)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
