// Copy and paste of 500 outlines through the clipboard and the editing view, headless: the block
// written for the selection and handed to the clipboard, then a private copy read back into 500
// new objects added as one undo step.
#include "OutlineGridScene.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CopyAndPaste(benchmark::State& state) {
    const int objects = int(state.range(0));
    OutlineGridScene scene(objects, 25, SHAREDBASE_COLOR_DIR, [](CEmbLine& line, int i) {
        const UINT color = UINT(110 + i % 8);
        line.SetLineColor(color);
        line.SetRegionColor(color);
        line.SetRegionColor2(color);
    });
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
