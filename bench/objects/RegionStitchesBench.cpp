// The region stitches of one outline built again, as after a change of its region attributes:
// a square of 100 x 100 mm with a round hole of 30 mm across in it, sewn in each region kind with
// the built-in attributes (the motif fill with a wavy motif, the programmable fill with a diamond
// tile). Each figure is milliseconds of wall-clock time per region: the kinds that the region-stitch
// libraries make run on a worker thread, which the calling thread's time would not show; the CPU
// figure is the whole process's, the worker's included, which a loaded machine stretches less.
#include "BenchHost.h"

#include "shared/generation/GenerationRunner.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

CPoints Square() {
    CPoints points;
    for (const CPoint& p : {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 1000), CPoint(0, 1000)})
        points.Add(CPoint(p.x + 500, p.y + 500));
    return points;
}

CTilePat Diamond() {
    CPoints diamond;
    for (const CPoint& p :
         {CPoint(512, 0), CPoint(1024, 512), CPoint(512, 1024), CPoint(0, 512), CPoint(512, 0)})
        diamond.Add(p);
    CPatData piece(PolyTypeLine, &diamond, CPoint(0, 0));
    CTilePat pattern;
    pattern.Add(piece);
    return pattern;
}

CPoints Circle() {
    CPoints points;
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * std::numbers::pi * i / 36;
        points.Add(
            CPoint(int(std::lround(1000 + 150 * std::cos(a))), int(std::lround(1000 + 150 * std::sin(a)))));
    }
    return points;
}

void RegenerateRegion(benchmark::State& state, RegionSewKind kind, int directionType) {
    BenchHost host;
    host.m_Sewing.m_Attr.Get<PathAttr::RegionMotif1Pat>() =
        host.m_Sewing.m_Attr.Get<PathAttr::LineMotifPat>();
    host.m_Sewing.m_Attr.Get<PathAttr::RegionTilePat>() = Diamond();
    {
        CEmbLine owner(host.Services(), CRect(0, 0, 1, 1), Square(), FALSE);
        CEmbLine hole(host.Services(), CRect(0, 0, 1, 1), Circle(), FALSE);
        CObList holes;
        holes.AddTail(&hole);
        owner.SetDoughnut(holes);
        owner.SetRegionSew(TRUE, TRUE);
        owner.SetRegionKind(kind);
        owner.SetSewAttribute<PathAttr::RegionDirectionType>(directionType);
        owner.SetRegionEntryPos(0, 0.25f);
        owner.SetRegionExitPos(2, 0.5f);
        long stitches = 0;
        for (auto _ : state) {
            owner.InvalidateStitches();
            stitches += owner.GetRegionStitches(0)->GetStitchCount();
        }
        state.counters["stitches"] = benchmark::Counter(double(stitches) / double(state.iterations()));
        state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
    }
}

} // namespace

BENCHMARK_CAPTURE(RegenerateRegion, Satin, REGION_SATIN, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, SatinFollowingShape, REGION_SATIN, 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, Fill, REGION_FILL, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, FillFollowingShape, REGION_FILL, 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, ProgFill, REGION_PROG, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, ProgFillFollowingShape, REGION_PROG, 1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, MotifFill, REGION_MOTIF, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, Cross, REGION_CROSS, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, ConcentricCircles, REGION_CCS, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, Radial, REGION_RADIAL, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, Spiral, REGION_SPIRAL, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, Piping, REGION_PIPE, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, Stippling, REGION_STIPP, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, NetFill, REGION_NETFILL, 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(RegenerateRegion, KindOutOfRange, RegionSewKind(11), 0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

namespace {

// The generation runner alone: work of range(0) microseconds of computing on the worker, waited
// for by the calling thread as a design without a window waits, on the application's kept worker
// (range(1) 1) or on a thread started for each run as before the pool (0). The figure is the
// wall-clock time of a whole run: what the caller waits beyond the work is the runner's.
void GenerationRunnerRoundTrip(benchmark::State& state) {
    BenchHost host;
    const auto work = std::chrono::microseconds(state.range(0));
    IDesignApplication* application = state.range(1) ? &host.Services().Application() : nullptr;
    CGenerationRunner runner(CGenerationRunner::kDefaultTimeLimit, application);
    for (auto _ : state) {
        const CGenerationRunner::End end = runner.Run([&](const std::atomic<bool>*) {
            const auto until = std::chrono::steady_clock::now() + work;
            while (std::chrono::steady_clock::now() < until) {
            }
        });
        if (end != CGenerationRunner::End::Finished)
            state.SkipWithError("the work did not finish");
    }
}

} // namespace

BENCHMARK(GenerationRunnerRoundTrip)
    ->ArgsProduct({{0, 1000}, {0, 1}})
    ->ArgNames({"work_us", "kept_worker"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
