// Stippling of a comb at the editor's default spacing (5 mm), with 100 to 1,600 teeth: the
// work should grow with the teeth, not with their square. "Comb" has teeth wide enough for the
// path to run up and down each (one path); "NarrowComb" has teeth that each get a path of their
// own. "points" counts the anchors made.
#include "makerlibs/meanderfill/Meanderfill.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Teeth `length` long above a spine `spine` high, along the x axis.
std::vector<tagMeanderPoint> Comb(int teeth, float width, float gap, float length, float spine) {
    std::vector<tagMeanderPoint> outline{{0, 0}};
    for (int i = 0; i < teeth; ++i) {
        const float x = float(i) * (width + gap);
        outline.push_back({x, -length});
        outline.push_back({x + width, -length});
        outline.push_back({x + width, 0});
        if (i + 1 < teeth)
            outline.push_back({x + width + gap, 0});
    }
    const float right = float(teeth) * (width + gap) - gap;
    outline.push_back({right, spine});
    outline.push_back({0, spine});
    return outline;
}

void Run(benchmark::State& state, float width, float gap) {
    const int teeth = int(state.range(0));
    const std::vector<tagMeanderPoint> outline = Comb(teeth, width, gap, 600, 200);
    long points = 0, paths = 0;
    for (auto _ : state) {
        CMeanderfill fill;
        fill.m_Outline.pPoints = new tagMeanderPoint[outline.size()];
        fill.m_Outline.nPointCount = std::int32_t(outline.size());
        std::copy(outline.begin(), outline.end(), fill.m_Outline.pPoints);
        fill.m_nSpacing = 50;
        fill.m_nPitch = 20;
        fill.m_ptEntry = {0, 100};
        fill.m_ptExit = {outline[outline.size() - 2].x, 100};
        if (!fill.MakeMeanderfill())
            state.SkipWithError("stippling failed");
        points = 0;
        for (std::int32_t i = 0; i < fill.m_Paths.nPathCount; ++i)
            points += fill.m_Paths.pPaths[i].nAnchorCount;
        paths = fill.m_Paths.nPathCount;
    }
    state.counters["points"] = double(points);
    state.counters["paths"] = double(paths);
}

void BM_StipplingComb(benchmark::State& state) {
    Run(state, 150, 50);
}
BENCHMARK(BM_StipplingComb)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_StipplingNarrowComb(benchmark::State& state) {
    Run(state, 60, 40);
}
BENCHMARK(BM_StipplingNarrowComb)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);

} // namespace
