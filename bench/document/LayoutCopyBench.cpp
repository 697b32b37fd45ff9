// A layout copy of 100 outlines at 50 points through the editing view, headless: 5,000 copies
// placed, turned and mirrored, their sewing order merged, one undo step.
#include "OutlineGridScene.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/Points.h"

#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LayoutCopy(benchmark::State& state) {
    const int objects = int(state.range(0));
    const int at = int(state.range(1));
    OutlineGridScene scene(objects, 10);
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
