// A stitch-data object of about 100,000 stitches (satin columns, fills and runs in three colours,
// as an imported design brings them) read back into punched objects, and its pattern-keeping
// rescale, which reads it, scales and sews it again. The user waits for each under the wait
// cursor: each should stay within a second.
#include "BenchHost.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "makerlibs/blockconv/tests/BlockconvShapes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Lays out repeated satin, run and fill pieces until the wanted number of points is reached, wraps
// them in one stitch-data object and times two operations on it. Both benchmarks build that object
// before their loop, so its construction is not timed. The conversion reads the same object in
// each iteration, while the rescale works on a new copy.
CSew StitchBlockBenchStitches(int stitches) {
    using namespace blockconvtest;
    CSew sew;
    int count = 0;
    for (int piece = 0; count < stitches; ++piece) {
        // Pieces stand 20 to a row: piece 21 starts at x = 500, y = 800.
        const double x = 500.0 * (piece % 20), y = 800.0 * (piece / 20);
        std::vector<SStitchToConvert> in;
        AddSatin(in, x, y, 40, 4.4, 150);
        AddRun(in, x, y + 660, x + 100, y + 700, 10);
        AddFill(in, x + 100, y, 300, 150, 4.0, 40.0, 0.25);
        CPoints points;
        for (const SStitchToConvert& r : in)
            points.Add(r.x, r.y);
        // Whole pieces are added, so the total may pass the requested number by part of the last
        // piece.
        count += points.GetSize();
        // The colour changes after three pieces and repeats after nine: pieces 0 to 2 get 20, 3 to
        // 5 get 21, 6 to 8 get 22, and piece 9 gets 20 again.
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(20 + piece / 3 % 3), points, 1));
    }
    return sew;
}

std::unique_ptr<CEmbOne> StitchBlockBenchObject(const BenchHost& host, int stitches) {
    const CSew sew = StitchBlockBenchStitches(stitches);
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return std::make_unique<CEmbOne>(host.Services(), sew, mask, 1);
}

void ConvertStitchObject(benchmark::State& state) {
    BenchHost host;
    const std::unique_ptr<CEmbOne> object = StitchBlockBenchObject(host, int(state.range(0)));
    size_t punched = 0;
    for (auto _ : state) {
        CStitchBlockConverter converter(host.Services());
        std::vector<std::unique_ptr<CEmbPunch>> result;
        converter.ConvertObject(*object, SStitchToBlockParams{}, &result);
        punched = result.size();
    }
    state.counters["stitches"] = double(object->GetPointCount());
    state.counters["punched"] = double(punched);
}
BENCHMARK(ConvertStitchObject)->Arg(100000)->Unit(benchmark::kMillisecond);

void KeepPatternScaleStitchObject(benchmark::State& state) {
    BenchHost host;
    const std::unique_ptr<CEmbOne> source = StitchBlockBenchObject(host, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The rescale changes its object, so without a new copy the factors would pile up: 1.5,
        // 2.25, 3.375. Copying and destroying happen with the timer paused.
        auto object = std::make_unique<CEmbOne>(*source);
        state.ResumeTiming();
        object->KeepPatternScale(0, 0, 1.5f, 1.5f);
        state.PauseTiming();
        object.reset();
        state.ResumeTiming();
    }
    state.counters["stitches"] = double(source->GetPointCount());
}
BENCHMARK(KeepPatternScaleStitchObject)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
