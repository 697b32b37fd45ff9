// The view's selection commands over a design of many objects, a tenth of them in groups of ten:
// select next stepping through the top-level order, and widening a selection of everything to
// its groups.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Lays objects 10 units wide at a pitch of 20, a hundred to a row, and groups the first ten of
// each row. A count of 1,000 gives 10 groups and 900 loose objects; 10,000 gives 100 groups and
// 9,000 loose ones. Group members stay in the document's object list as well, so a walk over that
// list meets them one by one.
class CommandsScene {
public:
    explicit CommandsScene(int count) {
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Commands", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        CObList members, none;
        for (int i = 0; i < count; ++i) {
            const int x = (i % 100) * 20;
            const int y = (i / 100) * 20;
            auto* object = new CEmbObj(m_pDoc->GetDesignServices(), CRect(x, y, x + 10, y + 10));
            m_pDoc->m_ObjList.AddTail(object);
            // Every tenth run of ten objects is a group.
            if ((i / 10) % 10 == 0) {
                members.AddTail(object);
                // A group is made only when ten members are gathered. The list is then emptied for
                // the next row; a count that ends inside a run leaves its last few objects
                // ungrouped.
                if (members.GetCount() == 10) {
                    auto* group = new CGroupObject;
                    group->SetMembers(members, none);
                    m_pDoc->m_GroupList.AddTail(group);
                    members.RemoveAll();
                }
            }
        }
    }
    ~CommandsScene() {
        // The view's lists point at objects and groups that the document holds, so they are
        // emptied before the contents go.
        m_pView->ClearSelection();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    CommandsScene(const CommandsScene&) = delete;
    CommandsScene& operator=(const CommandsScene&) = delete;

    CHoopdeskView& View() { return *m_pView; }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
};

void BM_SelectNext(benchmark::State& state) {
    CommandsScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    // This first call makes a selection, so each timed call steps on from an existing one.
    view.OnSelectNext();
    for (auto _ : state)
        view.OnSelectNext();
    if (view.GetSelectionCount() == 0)
        state.SkipWithError("nothing selected");
}
// Two sizes show the growth: ten times the objects should cost about ten times as much if a step
// is linear, a hundred times if it is quadratic.
BENCHMARK(BM_SelectNext)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExpandSelectionToGroups(benchmark::State& state) {
    CommandsScene scene(int(state.range(0)));
    CHoopdeskView& view = scene.View();
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearSelection();
        view.OnSelectAll();
        // Drops any groups that selecting everything has listed, so the timed call has to find
        // them again from the selected members. The clearing above undoes the widening of the pass
        // before.
        view.m_SelectGroupList.RemoveAll();
        state.ResumeTiming();
        view.ExpandSelectionToGroups();
    }
}
BENCHMARK(BM_ExpandSelectionToGroups)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The session is made first and lives until main returns, so it spans every window the
    // benchmarks create and destroy.
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
