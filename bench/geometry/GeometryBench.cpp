// The inner loops of the stitch generators: flattening anchor paths, point-in-polygon tests and
// segment crossings. Each reports how many heap allocations its timed loop made.
#include "geometry/AnchorPoints.h"
#include "geometry/Geocmn.h"

#include "geometry/PolylineBuf.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {

// Constant-initialised, so allocations made by other static constructors before main are counted
// correctly too. Atomic because any thread of the process may allocate.
std::atomic<long> allocations{0};

// A closed wavy outline of n anchors, every anchor with both handles active.
CAnchorPoints WavyPath(int n) {
    CAnchorPoints path;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        // The radius swings between 2600 and 3400 in 17 waves; with 1000 anchors that is about 59
        // anchors to a wave.
        const double r = 3000 + 400 * std::sin(a * 17);
        CAnchorPoint p;
        p.x = int(r * std::cos(a));
        p.y = int(r * std::sin(a));
        // The handles lie along the tangent of the plain circle, 60 units to either side. At angle
        // 0 the anchor is (3000, 0) and its handles are (3000, -60) and (3000, 60).
        const int hx = int(-60 * std::sin(a)), hy = int(60 * std::cos(a));
        p.m_ctrl1 = CCtrlPnt(p.x - hx, p.y - hy);
        p.m_ctrl2 = CCtrlPnt(p.x + hx, p.y + hy);
        p.m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
        path.Add(p);
    }
    return path;
}

// A concave star of n vertices around the origin.
std::vector<CPoint> Star(int n) {
    std::vector<CPoint> poly;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        // Needs an even n: with an odd one the first and the last vertex would both be at 3000,
        // and the closing edge would join two tips.
        const double r = i % 2 ? 1800 : 3000;
        poly.emplace_back(int(r * std::cos(a)), int(r * std::sin(a)));
    }
    return poly;
}

std::vector<CPoint> RandomPoints(int n) {
    // The fixed seed gives each caller the same sequence, so the integer and the float polygon
    // benchmarks test the same positions. The square reaches past the star's radius of 3000, so
    // both inside and outside points occur.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-3200, 3200);
    std::vector<CPoint> pts;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        pts.emplace_back(coord(rng), coord(rng));
    return pts;
}

void ReportAllocations(benchmark::State& state, long before) {
    // The difference is divided by the number of iterations: a single allocation in 1000 passes
    // shows as 0.001. Whatever else the process allocates in between is included.
    state.counters["allocs/iter"] =
        benchmark::Counter(double(allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_FlattenBezierPath(benchmark::State& state) {
    const CAnchorPoints path = WavyPath(1000);
    // Made once outside the loop, so storage that it keeps from one pass to the next lowers the
    // allocations per iteration.
    CPolylineBufI buf;
    long points = 0;
    // Read after the path and the buffer exist, so that building them is not counted.
    const long before = allocations;
    for (auto _ : state) {
        path.MakePolyline(0, &buf);
        points = buf.m_nCount;
        benchmark::DoNotOptimize(buf.m_pBuf.get());
    }
    ReportAllocations(state, before);
    state.counters["points"] = double(points);
}
BENCHMARK(BM_FlattenBezierPath)->Unit(benchmark::kMicrosecond);

void BM_PointInPolygon(benchmark::State& state) {
    const std::vector<CPoint> poly = Star(1000);
    const std::vector<CPoint> pts = RandomPoints(1000000);
    long inside = 0;
    const long before = allocations;
    for (auto _ : state) {
        // Starts again in each pass, so the reported count is that of one pass and does not grow
        // with the iterations.
        inside = 0;
        for (const CPoint& p : pts)
            inside += CGeocmn::ChkPointInPoly(p, poly.data(), UINT(poly.size()));
        benchmark::DoNotOptimize(inside);
    }
    ReportAllocations(state, before);
    state.counters["inside"] = double(inside);
    // This kind of counter multiplies by the iterations and divides by the time: a pass of
    // 1,000,000 points in 20 ms gives 50 million a second.
    state.counters["points/s"] =
        benchmark::Counter(double(pts.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PointInPolygon)->Unit(benchmark::kMillisecond);

void BM_PointInFloatPolygon(benchmark::State& state) {
    std::vector<CFPoint> poly;
    for (const CPoint& p : Star(1000))
        poly.emplace_back(float(p.x), float(p.y));
    std::vector<CFPoint> pts;
    // A quarter is exact in a float at this size, so -3200 becomes exactly -3199.75 and no x falls
    // on a whole number, unlike the polygon's vertices.
    for (const CPoint& p : RandomPoints(1000000))
        pts.emplace_back(float(p.x) + 0.25f, float(p.y));
    long inside = 0;
    const long before = allocations;
    for (auto _ : state) {
        inside = 0;
        for (const CFPoint& p : pts)
            inside += CGeocmn::ChkPointInPoly(p, poly.data(), UINT(poly.size()));
        benchmark::DoNotOptimize(inside);
    }
    ReportAllocations(state, before);
    state.counters["inside"] = double(inside);
}
BENCHMARK(BM_PointInFloatPolygon)->Unit(benchmark::kMillisecond);

void BM_SegmentCrossings(benchmark::State& state) {
    const std::vector<CPoint> pts = RandomPoints(1000000);
    long crossings = 0;
    const long before = allocations;
    for (auto _ : state) {
        crossings = 0;
        // Four points in a row make two segments, none shared between pairs: 1,000,000 points give
        // 250,000 pairs. Adding to i, rather than subtracting from the unsigned size, keeps the
        // test right for fewer than three points. Only SEG_CROSS counts; every other result adds
        // nothing.
        for (size_t i = 0; i + 3 < pts.size(); i += 4)
            crossings += CGeocmn::ChkSegSegCross(pts[i], pts[i + 1], pts[i + 2], pts[i + 3]) == SEG_CROSS;
        benchmark::DoNotOptimize(crossings);
    }
    ReportAllocations(state, before);
    state.counters["pairs/s"] =
        benchmark::Counter(double(pts.size() / 4), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SegmentCrossings)->Unit(benchmark::kMillisecond);

} // namespace

// Counting every allocation of the process; the timed loops read the count before and after.
// Kept out of line so that the compiler does not pair an inlined free with a new expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // The standard array form of new forwards here, so arrays are counted as well; direct calls of
    // malloc are not.
    ++allocations;
    // malloc may return null for a size of zero, which would be taken for a failure below; asking
    // for one byte avoids that.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, since memory that came from malloc must go back
// through free.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The form a compiler may call when it knows the size; free does not need it.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
