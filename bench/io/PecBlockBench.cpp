// Writing and reading the machine stitch block of a PEC file: a design whose codes come to about
// 1 MB (the most a machine of the family takes is 917,504 bytes), turned into codes and decoded
// back into a stitch list, without the file around it. Counters: MB/s (10^6 bytes) of code bytes,
// the unit of the goal of a 1 MB block in about 1 ms each way, and the block's size.
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kBlockStitches = 440000;
constexpr int kBlockColors = 10;
constexpr int kStitchesPerRun = 2000;

// Runs of stitches, seven short (as fills make them) to one long (as satin edges make them) at
// random, each run reached by a feed, every other feed cut, in ten colour blocks; the needle kept
// inside 3000 x 2000.
CMorvSew BlockDesign() {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> shortStep(-60, 60), longStep(-900, 900), feed(-1500, 1500);
    std::bernoulli_distribution oneInEight(1.0 / 8);
    const int w = 3000, h = 2000;
    CPoint at(w / 2, h / 2);
    auto stepped = [&](int dx, int dy) {
        if (at.x + dx < 0 || at.x + dx > w)
            dx = -dx;
        if (at.y + dy < 0 || at.y + dy > h)
            dy = -dy;
        return CPoint(at.x + dx, at.y + dy);
    };
    CSew sew;
    const int runs = kBlockStitches / kStitchesPerRun;
    for (int r = 0; r < runs; ++r) {
        const UINT color = UINT(1 + r * kBlockColors / runs);
        CPoints jump;
        jump.Add(at);
        at = stepped(feed(random), feed(random));
        jump.Add(at);
        sew.Add(CSewSeg(SewSegFeed, color, jump, r % 2));
        CPoints points;
        points.Add(at);
        for (int i = 0; i < kStitchesPerRun; ++i) {
            const bool isLong = oneInEight(random);
            at = isLong ? stepped(longStep(random), longStep(random))
                        : stepped(shortStep(random), shortStep(random));
            points.Add(at);
        }
        sew.Add(CSewSeg(SewSegStitch, color, points, 1));
    }
    CMask mask;
    mask.SetMask(0, 0, w, h, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

struct Block {
    CMorvSew design;
    std::vector<BYTE> codes;
    std::vector<int> colors;
};

const Block& PecBlock() {
    static const Block block = [] {
        Block b;
        b.design = BlockDesign();
        std::vector<BYTE> colors;
        int units = 0;
        if (!b.design.EncodePecStitches(b.codes, units, colors, CColData()))
            throw std::runtime_error("the encoder refused the benchmark design");
        b.colors.assign(colors.begin(), colors.end());
        return b;
    }();
    return block;
}

void ReportBlock(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] =
        benchmark::Counter(double(bytes) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
}

void EncodePecBlock(benchmark::State& state) {
    const Block& block = PecBlock();
    const CColData charts;
    for (auto _ : state) {
        std::vector<BYTE> codes, colors;
        int units = 0;
        benchmark::DoNotOptimize(block.design.EncodePecStitches(codes, units, colors, charts));
        benchmark::DoNotOptimize(codes.data());
    }
    ReportBlock(state, block.codes.size());
}
BENCHMARK(EncodePecBlock)->Unit(benchmark::kMillisecond);

void DecodePecBlock(benchmark::State& state) {
    const Block& block = PecBlock();
    for (auto _ : state) {
        CMorvSew design;
        CodingStatus status = CodingStatus::Ok;
        const BOOL ok = design.DecodePecCodes(block.codes.data(), int(block.codes.size()), 1,
                                              block.colors.data(), int(block.colors.size()), 0, &status);
        if (!ok)
            state.SkipWithError("the decoder refused the benchmark block");
        benchmark::DoNotOptimize(design.m_Sew.GetSize());
    }
    ReportBlock(state, block.codes.size());
}
BENCHMARK(DecodePecBlock)->Unit(benchmark::kMillisecond);

} // namespace
