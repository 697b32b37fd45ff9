// The line stitches of a design's outlines built again, as after a change of the line
// attributes of all objects: 1,000 closed outlines of 50 anchors each (wavy rings about 60 mm
// across), sewn as a run, a zigzag and a motif line.
#include "BenchHost.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Makes 1,000 wavy rings once, then times how fast all their line stitches are generated for one
// line kind. The three benchmarks differ only in the kind they pass to RegenerateLines. The host
// is declared before the outlines there, so it is still alive when they are destroyed.
std::vector<std::unique_ptr<CEmbLine>> Outlines(const CDesignServices& design, LineSewKind kind) {
    std::vector<std::unique_ptr<CEmbLine>> outlines;
    for (int k = 0; k < 1000; ++k) {
        CPoints points;
        // Centres form a grid of 25 columns, 40 units apart: ring 26 is centred on (1040, 1040).
        // The rings overlap heavily, being some 600 units across.
        const double cx = 1000 + 40 * (k % 25), cy = 1000 + 40 * (k / 25);
        for (int i = 0; i < 50; ++i) {
            const double a = 2 * std::numbers::pi * i / 50;
            // The radius swings between 270 and 330 in five waves; k shifts the phase, so
            // neighbouring rings differ in shape.
            const double r = 300 + 30 * std::sin(5 * a + k);
            points.Add(CPoint(int(cx + r * std::cos(a)), int(cy + r * std::sin(a))));
        }
        auto line = std::make_unique<CEmbLine>(design, CRect(0, 0, 1, 1), points, FALSE);
        line->SetLineKind(kind);
        outlines.push_back(std::move(line));
    }
    return outlines;
}

void RegenerateLines(benchmark::State& state, LineSewKind kind) {
    BenchHost host;
    host.m_Sewing.m_bLineSew = TRUE;
    host.m_Sewing.m_nLineColor = 20;
    const std::vector<std::unique_ptr<CEmbLine>> outlines = Outlines(host.Services(), kind);
    long stitches = 0;
    for (auto _ : state) {
        for (const std::unique_ptr<CEmbLine>& line : outlines) {
            // Asks for fresh stitches on each pass, so that generation is timed and not the
            // reading of an earlier result.
            line->InvalidateStitches();
            stitches += line->GetLineStitches(0)->GetStitchCount();
        }
    }
    state.counters["outlines/s"] =
        benchmark::Counter(double(state.iterations()) * double(outlines.size()), benchmark::Counter::kIsRate);
    // The sum covers all passes, as the rate divides it by the total time, here wall-clock time
    // because of UseRealTime.
    state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
}

void BM_RunLines1000x50(benchmark::State& state) {
    RegenerateLines(state, LINE_RUN);
}
void BM_ZigzagLines1000x50(benchmark::State& state) {
    RegenerateLines(state, LINE_ZIGZAG);
}
void BM_MotifLines1000x50(benchmark::State& state) {
    RegenerateLines(state, LINE_MOTIF);
}

} // namespace

BENCHMARK(BM_RunLines1000x50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZigzagLines1000x50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MotifLines1000x50)->Unit(benchmark::kMillisecond)->UseRealTime();
