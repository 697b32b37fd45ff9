// The clean-ups that end the stitch file readers. A file of alternating jumps and stitches makes
// every other segment one that a clean-up splits or folds, so their cost must grow with the
// list's length, not with its square.
#include "stitch/model/Sew.h"

#include <benchmark/benchmark.h>

namespace {

// Records alternating between a two-point feed and a two-point stitch segment that starts
// elsewhere; with colourChanges each stitch segment changes the colour of the feed before it.
CSew Alternating(int records, bool colourChanges) {
    CSew sew;
    for (int i = 0; i < records; ++i) {
        const int x = i % 2000, y = i / 2000 % 2000;
        CPoints points;
        points.Add(x, y);
        points.Add(x + 3, y + 1);
        const bool feed = i % 2 == 0;
        const UINT color = colourChanges ? UINT(1 + (i + 1) / 2 % 60) : 1;
        sew.InsertAt(sew.GetSize(), CSewSeg(feed ? SewSegFeed : SewSegStitch, color, points, 1));
    }
    return sew;
}

template <void (CSew::*Cleanup)()> void BM_Cleanup(benchmark::State& state, bool colourChanges) {
    const CSew source = Alternating(int(state.range(0)), colourChanges);
    for (auto _ : state) {
        state.PauseTiming();
        CSew sew(source);
        sew.SetAt(0, sew.GetAt(0)); // the list's own copy of the segment handles, outside the timing
        state.ResumeTiming();
        (sew.*Cleanup)();
        benchmark::DoNotOptimize(sew.GetSize());
        state.PauseTiming();
        sew = CSew(); // freeing the segments is not the clean-up's
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Every stitch segment after a jump gets a feed of its first needle move (DST and EXP).
void BM_AddTFDSpecTransaction(benchmark::State& state) {
    BM_Cleanup<&CSew::AddTFDSpecTransaction>(state, false);
}
// Every stitch segment after a colour change the same (PCS).
void BM_AddTFDSpecTransaction4(benchmark::State& state) {
    BM_Cleanup<&CSew::AddTFDSpecTransaction4>(state, true);
}
// Every two-point feed folded into the stitches after it (HUS).
void BM_AddHusSpecTransaction(benchmark::State& state) {
    BM_Cleanup<&CSew::AddHusSpecTransaction>(state, false);
}

} // namespace

BENCHMARK(BM_AddTFDSpecTransaction)->Arg(125000)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_AddTFDSpecTransaction4)->Arg(125000)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_AddHusSpecTransaction)->Arg(125000)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
