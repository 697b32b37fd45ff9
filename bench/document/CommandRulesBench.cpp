// One idle pass of the document's update handlers, as the framework runs them through the
// message map for every visible element, on a design of 2,000 outlines with 500 selected.
#include "OutlineGridScene.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

namespace {

// Times one round of update requests sent to a document for a fixed list of command ids. Each
// request carries a command object that draws nothing and just counts the calls that enable it, so
// the handlers' own work is what gets measured. The scene is built and its selection cut to size
// before the timing starts.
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
    OutlineGridScene scene(objects, 10);
    scene.SelectSources();
    // Drops from the tail until the wanted number is left; a selection that is already smaller
    // stays as it is.
    while (scene.View().m_SelectList.GetCount() > selected)
        scene.View().m_SelectList.RemoveTail();
    for (auto _ : state) {
        // Made anew for each pass so that the count starts at zero; the id is set before each send
        // because handlers can read it from the object.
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
