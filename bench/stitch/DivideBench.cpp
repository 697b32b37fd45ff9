// Filling a shape: dividing a region outline into blocks and runs and expanding the figure into
// stitches, the road every region of a design takes after an edit. Tatami at 4.5 rows per
// millimetre (the expander's defaults), sewing direction 45 degrees. Each shape is measured for
// the division alone and for division and expansion together.
#include "bench/stitch/Outlines.h"
#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// n points round (cx, cy), counter-clockwise on the design plane when ccw, else clockwise; the
// first at angle `from`.
Outline Circle(double cx, double cy, double r, int n, double from, bool ccw) {
    Outline out;
    for (int k = 0; k < n; ++k) {
        const double a = from + (ccw ? -1 : 1) * 2 * M_PI * k / n;
        out.push_back({int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a)))});
    }
    return out;
}

// A 200 mm circle round two 50 mm holes, all joined by slits along the middle line, as outlines
// with holes reach the divider: the outer loop counter-clockwise, the holes clockwise.
Outline CircleWithTwoHoles() {
    Outline out = Circle(1000, 1000, 1000, 400, M_PI, true);
    out.push_back({0, 1000});
    Outline left = Circle(550, 1000, 250, 100, M_PI, false);   // from its leftmost point
    Outline right = Circle(1450, 1000, 250, 100, M_PI, false); // likewise
    // Round the left hole to its rightmost point, across to the right hole and round it, back,
    // on round the left hole, and back to the outer loop.
    out.insert(out.end(), left.begin(), left.begin() + 51);
    out.insert(out.end(), right.begin(), right.end());
    out.push_back(right.front());
    out.insert(out.end(), left.begin() + 50, left.end());
    out.push_back(left.front());
    return out;
}

// A comb of teeth 1 mm wide and 80 mm long, 1 mm apart, on a 20 mm spine: sewn at a slant across
// the teeth, every tooth is an area of its own, the case where the division's cost grows fastest
// with the outline's size.
Outline Comb(int teeth) {
    Outline out{{0, 1000}};
    for (int t = 0; t < teeth; ++t) {
        const int x = t * 20;
        out.push_back({x, 0});
        out.push_back({x + 10, 0});
        out.push_back({x + 10, 800});
        if (t + 1 < teeth)
            out.push_back({x + 20, 800});
    }
    out.push_back({(teeth - 1) * 20 + 10, 1000});
    return out;
}

void Divide(benchmark::State& state, const Outline& shape) {
    const CPolylineBufI outline = OutlineBuffer(shape);
    long segments = 0;
    for (auto _ : state) {
        CSewFig fig;
        CDivider divider = FillDivider();
        if (!divider.Divide(outline, &fig, 0, 0))
            state.SkipWithError("the division failed");
        segments = fig.GetSize();
        benchmark::DoNotOptimize(fig);
    }
    state.counters["segments"] = double(segments);
}

void DivideAndExpand(benchmark::State& state, const Outline& shape) {
    const CPolylineBufI outline = OutlineBuffer(shape);
    CExpander2 expander;
    expander.SetConstSewDir(45);
    CSew result;
    long stitches = 0;
    for (auto _ : state) {
        CSewFig fig;
        CDivider divider = FillDivider();
        if (!divider.Divide(outline, &fig, 0, 0))
            state.SkipWithError("the division failed");
        expander.Expand(fig, &result);
        stitches += result.GetStitchCount();
    }
    state.counters["stitches"] = double(result.GetStitchCount());
    state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
}

void BM_DivideSquare(benchmark::State& state) {
    Divide(state, SquareOutline());
}
void BM_DivideCircleTwoHoles(benchmark::State& state) {
    Divide(state, CircleWithTwoHoles());
}
void BM_DivideStar(benchmark::State& state) {
    Divide(state, StarOutline());
}
// The same star with its edges whole: what the division of the 5,000-point star costs beyond the
// shape itself.
void BM_DivideStar100(benchmark::State& state) {
    Divide(state, StarOutline(1));
}
void BM_DivideComb(benchmark::State& state) {
    Divide(state, Comb(int(state.range(0))));
}
void BM_FillSquare(benchmark::State& state) {
    DivideAndExpand(state, SquareOutline());
}
void BM_FillCircleTwoHoles(benchmark::State& state) {
    DivideAndExpand(state, CircleWithTwoHoles());
}
void BM_FillStar(benchmark::State& state) {
    DivideAndExpand(state, StarOutline());
}
// The same star with its edges whole: what the 5,000-point star costs beyond the shape itself.
void BM_FillStar100(benchmark::State& state) {
    DivideAndExpand(state, StarOutline(1));
}

} // namespace

BENCHMARK(BM_DivideSquare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DivideCircleTwoHoles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivideStar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivideStar100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivideComb)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSquare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillCircleTwoHoles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillStar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillStar100)->Unit(benchmark::kMillisecond)->UseRealTime();
