// The two waits of the drawing tools under the wait cursor: the Bezier fit of a freehand stroke of
// 100,000 points (one per design unit), and one snapped section across 500 pixels of a 2000 x 2000
// picture, as pixels (punch sides) and as fitted sections (curve sections). Each should stay well
// under 100 ms.
#include "makerlibs/segmentor/Segmentor.h"
#include "makerlibs/snapline/Snapline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void FreehandFit(benchmark::State& state) {
    // A wandering loop with a hand's sway, whole units, consecutive points a unit or so apart.
    std::vector<CPoint> stroke;
    const int count = static_cast<int>(state.range(0));
    const double radius = count / (2.0 * 3.14159265358979);
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / count;
        const double r = radius + 40.0 * std::sin(37.0 * a) + 3.0 * std::sin(301.0 * a);
        stroke.emplace_back(static_cast<int>(std::lround(r * std::cos(a))),
                            static_cast<int>(std::lround(r * std::sin(a))));
    }
    CGTPolygon poly;
    for (auto _ : state)
        benchmark::DoNotOptimize(CSegmentor().ConvertToBezier(stroke.data(), count, &poly));
    state.counters["nodes"] = poly.m_nCount;
}
BENCHMARK(FreehandFit)->Arg(100000)->Unit(benchmark::kMillisecond);

void SnakeAcross(benchmark::State& state) {
    // A dark disc of radius 700 on light grain; the section runs 500 pixels along its rim.
    constexpr int side = 2000;
    std::vector<unsigned char> bytes(snapline::PictureByteCount(side, side));
    std::uint32_t seed = 99;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>((seed >> 24) % 21) - 10;
            const int grey = (std::hypot(x - 1000.0, y - 1000.0) < 700.0 ? 60 : 200) + grain;
            unsigned char* px = &bytes[(static_cast<std::size_t>(y) * side + x) * 4];
            px[0] = px[1] = px[2] = static_cast<unsigned char>(grey);
            px[3] = 255;
        }
    CSnakes snakes;
    snakes.LoadBmpData(bytes.data(), side, side, bytes.size());
    const double a0 = 0.0, a1 = 2.0 * std::asin(250.0 / 700.0);
    const CPoint start = snakes.GetNearStrongEdgePoint(
        CPoint(static_cast<int>(1000 + 700 * std::cos(a0)), static_cast<int>(1000 + 700 * std::sin(a0))), 5);
    const CPoint end = snakes.GetNearStrongEdgePoint(
        CPoint(static_cast<int>(1000 + 700 * std::cos(a1)), static_cast<int>(1000 + 700 * std::sin(a1))), 5);
    const bool fit = state.range(0) != 0;
    snakes.SetBezierFitParam(1.0, fit ? 1 : 0, fit ? 1.0 : 0.0, fit ? 30 : 0);
    // The curve tool's guide: the cubic through the chord's thirds, flattened.
    CPoint c1, c2;
    snakes.GetInitLine(start, end, c1, c2);
    std::vector<CPoint> guide;
    for (int k = 1; k < 32; ++k) {
        const double t = k / 32.0, u = 1.0 - t;
        guide.emplace_back(static_cast<int>(u * u * u * start.x + 3 * u * u * t * c1.x +
                                            3 * u * t * t * c2.x + t * t * t * end.x),
                           static_cast<int>(u * u * u * start.y + 3 * u * u * t * c1.y +
                                            3 * u * t * t * c2.y + t * t * t * end.y));
    }
    CFPoints result;
    int ok = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ok = snakes.Snake(start, end, result, guide, CPoint(-9999999, -9999999)));
    state.counters["ok"] = ok;
    state.counters["points"] = static_cast<double>(result.GetSize());
}
BENCHMARK(SnakeAcross)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
