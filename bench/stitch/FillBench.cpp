// The block fills lay most of a design's stitches: a satin column and a large block with each
// fill, expanded whole (rows, needle placement and needle-point output together), and the figures
// that the divider makes of a square and of a 5,000-point star.
#include "bench/stitch/ExpandRun.h"
#include "bench/stitch/Outlines.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include <benchmark/benchmark.h>

namespace {

// A block from rail 1 (x = 0) to rail 2 (x = width), rungs every 100 units down to y = length.
CSewFig Block(int width, int length) {
    CPoints points;
    for (int y = 0; y <= length; y += 100) {
        points.Add(0, y);
        points.Add(width, y);
    }
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigBlock12, points, 103));
    return fig;
}

// 30 x 200 mm in satin: rows from rail to rail without tatami needles.
void BM_SatinColumn(benchmark::State& state) {
    CSewFig fig = Block(300, 2000);
    CExpander2 expander;
    expander.SetUseTatami(0);
    expander.SetTurningPattern(TurningOff);
    Run(state, expander, fig);
}
BENCHMARK(BM_SatinColumn);

enum class Fill { Plain, Radial, Turning, Gradation, Piping };

// 100 x 100 mm at 4.5 rows per millimetre with tatami at pitch 40.
void BM_BlockFill(benchmark::State& state, Fill fill) {
    CSewFig fig = Block(1000, 1000);
    CExpander2 expander;
    switch (fill) {
    case Fill::Plain:
        expander.SetUseRadial(0);
        break;
    case Fill::Radial:
        break;
    case Fill::Turning:
        expander.SetUseBlockSewDir(0);
        expander.SetConstSewDir(0); // along the rungs, as the divider cuts its blocks
        break;
    case Fill::Gradation:
        expander.SetUseBlockSewDir(0);
        expander.SetConstSewDir(0);
        expander.SetTurningPattern(TurningOff);
        expander.SetUseGrad(1);
        break;
    case Fill::Piping:
        expander.SetUsePiping(1);
        break;
    }
    Run(state, expander, fig);
}
BENCHMARK_CAPTURE(BM_BlockFill, plain, Fill::Plain);
BENCHMARK_CAPTURE(BM_BlockFill, radial, Fill::Radial);
BENCHMARK_CAPTURE(BM_BlockFill, turning, Fill::Turning);
BENCHMARK_CAPTURE(BM_BlockFill, gradation, Fill::Gradation);
BENCHMARK_CAPTURE(BM_BlockFill, piping, Fill::Piping);

// A divided region in tatami at 45 degrees, expanded alone. Every pass gets a fresh copy of the
// figure, as the divider hands one over after an edit, so that the matched block points are
// worked out again instead of read from the segments' cache.
void BM_ExpandDivided(benchmark::State& state, const Outline& shape) {
    CSewFig divided;
    CDivider divider = FillDivider();
    if (!divider.Divide(OutlineBuffer(shape), &divided, 0, 0)) {
        state.SkipWithError("the division failed");
        return;
    }
    CExpander2 expander;
    expander.SetConstSewDir(45);
    CSew result;
    long stitches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CSewFig fig = divided;
        state.ResumeTiming();
        expander.Expand(fig, &result);
        stitches += result.GetStitchCount();
        state.PauseTiming();
        fig = CSewFig(); // its segments go outside the timing too
        state.ResumeTiming();
    }
    state.counters["stitches"] = double(result.GetStitchCount());
    state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_ExpandDivided, square, SquareOutline())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExpandDivided, star, StarOutline())->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
