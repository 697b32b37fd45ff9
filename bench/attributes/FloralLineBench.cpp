// The floral line for a 2,000-point outline of length 20,000 (a circle of radius about 3,183
// units) with 10 turns: the eight previews' curves at spacing 30, made at every paint of the
// dialog, and the final curve at spacing 5 made on OK.
#include "editor/ui/attributes/panels/FloralLine.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

FloralPolyline BenchFloralOutline() {
    const int points = 2000;
    // A regular polygon's perimeter is 2 n R sin(pi / n).
    const double radius = 20000.0 / (2.0 * points * std::sin(3.14159265358979 / points));
    FloralPolyline outline;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / points;
        outline.AddPoint(int(std::lround(radius * std::cos(a))), int(std::lround(radius * std::sin(a))));
    }
    return outline;
}

void BM_FloralPreviews(benchmark::State& state) {
    const FloralPolyline outline = BenchFloralOutline();
    for (auto _ : state) {
        for (int shape : floral::kSwatchShapes) {
            FloralPolyline preview;
            CRect bounds;
            benchmark::DoNotOptimize(MakeFloralLine(outline, &preview, 10, shape, 30, &bounds));
        }
    }
}
BENCHMARK(BM_FloralPreviews)->Unit(benchmark::kMillisecond);

void BM_FloralFinal(benchmark::State& state) {
    const FloralPolyline outline = BenchFloralOutline();
    for (auto _ : state) {
        FloralPolyline result;
        CRect bounds;
        benchmark::DoNotOptimize(MakeFloralLine(outline, &result, 10, 251, 5, &bounds));
        state.counters["points"] = result.m_nCount;
    }
}
BENCHMARK(BM_FloralFinal)->Unit(benchmark::kMillisecond);

} // namespace
