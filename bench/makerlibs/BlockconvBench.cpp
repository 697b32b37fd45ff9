// Reading a stitch design of about 100,000 stitches back into blocks: satin columns, fills and
// runs in several colours, as an imported design brings them. The user waits for it under the wait
// cursor: it should stay well within a second and grow with the stitches.
#include "makerlibs/blockconv/Blockconv.h"
#include "makerlibs/blockconv/tests/BlockconvShapes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<SStitchToConvert> BlockconvBenchDesign(int stitches) {
    using namespace blockconvtest;
    std::vector<SStitchToConvert> in;
    for (int piece = 0; int(in.size()) < stitches; ++piece) {
        const double x = 500.0 * (piece % 20), y = 800.0 * (piece / 20);
        AddSatin(in, x, y, 40, 4.4, 150);
        AddRun(in, x, y + 660, x + 100, y + 700, 10);
        AddFill(in, x + 100, y, 300, 150, 4.0, 40.0, 0.25);
        in.push_back({STB_INPUT_FEED, int(x) + 500, int(y)});
        if (piece % 3 == 2)
            in.push_back({STB_INPUT_COLOR_CHANGE, int(x) + 500, int(y)});
    }
    return in;
}

void ConvertDesign(benchmark::State& state) {
    const std::vector<SStitchToConvert> in = BlockconvBenchDesign(int(state.range(0)));
    size_t records = 0;
    for (auto _ : state) {
        STBBlockList blocks;
        STBStampAreas areas;
        ConvertStitchesToBlocks({}, in, &blocks, &areas);
        records = blocks.size();
        FreeSTBBlockData(&blocks);
    }
    state.counters["stitches"] = double(in.size());
    state.counters["records"] = double(records);
}
BENCHMARK(ConvertDesign)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
