// The stitch splitter on a large stitch list: 100,000 stitches in zigzag rows over a 2,000-unit
// square, cut by a 200-edge polygon (a star of 100 points, concave, and a convex circle), every
// stitch tested against every edge as the splitter walks.
#include "editor/ui/view/tools/StitchSplitter.h"

#include "geometry/PolylineBuf.h"
#include "stitch/model/Sew.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct SplitterBenchInput {
    CSew sew;
    CColorList parts;
    CWordArray ids;

    // 250 rows of 400 stitches, five parts of 50 rows.
    SplitterBenchInput() {
        for (int row = 0; row < 250; ++row) {
            if (row % 50 == 0) {
                parts.push_back({sew.GetSize(), UINT(20 + row / 50)});
                ids.Add(WORD(row / 50));
            }
            CPoints points;
            for (int i = 0; i <= 400; ++i)
                points.Add(i * 5, row * 8 + (i % 2) * 4);
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(20 + row / 50), points, 1));
        }
    }
};

CPolylineBufI SplitterBenchPolygon(bool star) {
    CPolylineBufI polygon;
    const double pi = std::acos(-1.0);
    for (int k = 0; k < 200; ++k) {
        const double radius = star && (k % 2) ? 600.0 : 900.0;
        const double angle = 2 * pi * k / 200;
        polygon.AddPoint(CPoint(int(1000 + radius * std::cos(angle)), int(1000 + radius * std::sin(angle))));
    }
    return polygon;
}

void SplitterBenchRun(benchmark::State& state, bool star) {
    const SplitterBenchInput input;
    const CPolylineBufI polygon = SplitterBenchPolygon(star);
    for (auto _ : state) {
        CStitchSplitter splitter(polygon, 25, nullptr, FALSE);
        CSew outside, inside;
        CDWordArray a, b, c, d;
        benchmark::DoNotOptimize(
            splitter.SplitSew(input.sew, input.parts, input.ids, outside, inside, a, b, c, d));
        benchmark::DoNotOptimize(inside.GetSize());
    }
}

void BM_Split100000StitchesByA200EdgeStar(benchmark::State& state) {
    SplitterBenchRun(state, true);
}
BENCHMARK(BM_Split100000StitchesByA200EdgeStar)->Unit(benchmark::kMillisecond);

void BM_Split100000StitchesByA200EdgeCircle(benchmark::State& state) {
    SplitterBenchRun(state, false);
}
BENCHMARK(BM_Split100000StitchesByA200EdgeCircle)->Unit(benchmark::kMillisecond);

} // namespace
