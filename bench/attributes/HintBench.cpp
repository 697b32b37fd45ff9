// The hint area redraws on every paint of the pane and every hover: each hint id, built from the
// pane's values and drawn into a 300 x 110 memory bitmap, within 5 ms. The heavy ones are the
// stippling meander, the net fill, the piping curves and the motif rows.
#include "editor/ui/attributes/hints/HintTable.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using F = SewAttrField;

CTilePat HintBenchWave(int points) {
    CPoints line;
    for (int i = 0; i < points; ++i)
        line.Add(CPoint(i * 1024 / (points - 1), 512 + (i % 2 ? 300 : -300)));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// Values a user meets: lengths and densities at the middle of their panels' ranges.
struct HintBenchValues {
    HintBenchValues() {
        defined.SetAll(1);
        for (const SewAttrFieldInfo& info : SewAttrFields()) {
            if (info.kind == SewAttrKind::Length)
                values.Measure(info.field).display = 3.0f;
            else if (info.kind == SewAttrKind::Density)
                values.Measure(info.field).display = 4.0f;
        }
        values.Measure(F::LineMotifWidth).display = 6.0f;
        values.Measure(F::LineMotifHeight).display = 4.0f;
        values.Measure(F::LineMotifInterval).display = 0.5f;
        values.Measure(F::RegionMotif1Width).display = 5.0f;
        values.Measure(F::RegionMotif2Width).display = 5.0f;
        values.Measure(F::RegionStipplingSpace).display = 2.0f;  // the smallest: the most tiles on view
        values.Measure(F::RegionNetFillInterval).display = 2.0f; // the finest net
        values.Measure(F::RegionPipingDensity).display = 5.0f;   // 53 curves
        values.Measure(F::RegionCCircleDensity).display = 2.0f;
        values.Measure(F::RegionSpiralDensity).display = 2.0f;
        values.Measure(F::RegionRadialDensity).display = 1.0f;
        values.Number(F::LineStemAngle) = 45;
        values.Number(F::RegionMotif1Use) = 1;
        values.Number(F::RegionMotif2Use) = 1;
        values.Number(F::RegionTileRowOffset) = 50;
        values.Number(F::RegionNetFillPattern) = 2; // the grid with diagonals
        values.Number(F::RegionNetFillDirection) = 30;
    }
    CSewAttrValues values;
    CSewAttrDefined defined;
};

void BM_HintId(benchmark::State& state) {
    HintBenchValues bench;
    for (F f : {F::LineMotifPat, F::RegionMotif1Pat, F::RegionMotif2Pat, F::RegionStipplingMotifPat})
        bench.values.TilePat(f) = HintBenchWave(17);
    bench.values.TilePat(F::RegionTilePat) = HintBenchWave(9);
    HintInputs in;
    in.values = &bench.values;
    in.defined = &bench.defined;
    in.target = SewAttrTargetShape;
    in.linePaneCode = 2;
    in.regionPaneCode = 2;
    in.hintId = int(state.range(0));
    in.width = 300;
    in.height = 110;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(300, 110, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const HintStringLoader load = [](UINT id) { return "Caption " + std::to_string(id); };
    for (auto _ : state) {
        const HintFigure fig = BuildHintFigure(in, EditorHintRows(), load);
        PaintHintFigure(&dc, fig, 300, 110, nullptr);
        benchmark::DoNotOptimize(fig.ops.size());
    }
    dc.SelectObject(old);
}

void HintBenchIds(benchmark::internal::Benchmark* b) {
    for (const HintRow& row : EditorHintRows())
        b->Arg(row.id);
}

} // namespace

BENCHMARK(BM_HintId)->Apply(HintBenchIds)->Unit(benchmark::kMillisecond);
