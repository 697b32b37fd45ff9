// The tracing engine's image side on a 1024 x 1024 line image of 500 strokes and 50 filled
// regions at thickness 4, where the user waits for a trace: the ink planes, the region tracing
// of the areas plane, the thinning and the tree scan of the lines plane, and the whole run of
// them; before them the line image made from the drawing's picked colour in an 8-bit picture.
// Each reports the process's peak resident memory (max_rss_kb).
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/image/InkPlanes.h"
#include "tracer/engine/image/LineTracer.h"
#include "tracer/engine/image/Xprp.h"

#include "platform/core/memory/GlobalMemory.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using BenchProgram = CSilentTraceProgram;

constexpr int kSize = 1024;
// Passed to Prepare in both the ink plane benchmark and SplitPlanes, so the later stages work on
// planes split at the same thickness as the one timed on its own.
constexpr int kThickness = 4;

// 500 strokes one or two pixels wide and 50 filled discs and boxes, placed by a fixed seed.
std::vector<uint8_t> MakeDrawing() {
    // One byte a pixel, row after row without padding: 0 is paper, 1 is ink. MakePicture relies on
    // the same layout when it walks the image by a single index.
    std::vector<uint8_t> image(size_t(kSize) * kSize, 0);
    std::mt19937 random(82);
    // Shapes are centred or started anywhere in the image, so they may run over its edge. Without
    // the test a pixel at x = -1 would land at the end of the row above, or before the buffer in
    // row 0.
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            image[size_t(y) * kSize + x] = 1;
    };
    for (int i = 0; i < 50; ++i) {
        // The radius is 10 to 39, so a box is 21 to 79 pixels wide. Even i gives a disc, odd i a
        // box. The order of the draws from the generator fixes the picture: one draw more or less
        // changes every shape after it.
        const int cx = int(random() % kSize), cy = int(random() % kSize), r = 10 + int(random() % 30);
        const bool disc = i % 2 == 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    put(x, y);
    }
    for (int i = 0; i < 500; ++i) {
        const double x0 = random() % kSize, y0 = random() % kSize;
        // The angle is drawn in tenths of a degree: 900 gives 900 * pi / 1800, a quarter turn. The
        // length is 20 to 149.
        const double angle = (random() % 3600) * M_PI / 1800.0, length = 20 + random() % 130;
        const int width = 1 + int(random() % 2);
        // Each step is one pixel long, so x and y change by at most one and the stroke has no
        // gaps.
        for (int s = 0; s <= int(length); ++s) {
            const int x = int(x0 + s * std::cos(angle)), y = int(y0 + s * std::sin(angle));
            // The second pixel is always added in x, so a level stroke of width 2 stays one pixel
            // high and only ends one pixel further right.
            for (int w = 0; w < width; ++w)
                put(x + w, y);
        }
    }
    return image;
}

const std::vector<uint8_t>& Drawing() {
    // Made on the first call and kept until the program ends, so the references and pointers
    // handed out stay valid.
    static const std::vector<uint8_t> image = MakeDrawing();
    return image;
}

void ReportMemory(benchmark::State& state) {
    // This is the high-water mark of the whole process and never falls, so a benchmark that runs
    // after a hungrier one reports the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_kb"] = double(usage.ru_maxrss);
}

struct Planes {
    std::vector<uint8_t> areas, lines;
    int width = 0, height = 0;
};

Planes SplitPlanes(CTraceProgress& progress) {
    CArdi ardi(progress);
    Planes planes;
    // Any result but 1 returns empty planes with width and height 0.
    if (ardi.Prepare(Drawing().data(), kSize, kSize, RECT{0, 0, kSize, kSize}, kThickness) != 1)
        return planes;
    planes.width = ardi.m_nWinWidth;
    planes.height = ardi.m_nWinHeight;
    const size_t n = size_t(planes.width) * planes.height;
    // Copied out because ardi ends with this function, while the benchmarks use the planes
    // afterwards.
    planes.areas.assign(ardi.m_pAreas, ardi.m_pAreas + n);
    planes.lines.assign(ardi.m_pLines, ardi.m_pLines + n);
    return planes;
}

int TraceRegions(CTraceProgress& progress, Planes& planes) {
    COlza tracer(progress);
    tracer.Begin(planes.areas.data(), planes.width, planes.height, 3, 0);
    int items = 0;
    // Zero or a negative result ends the loop. The items of one region are counted and freed
    // before the next is asked for.
    for (int n; (n = tracer.NextRegion()) > 0;) {
        items += n;
        tracer.FreeItems();
    }
    tracer.End();
    return items;
}

int ScanTrees(CHldi& tracer) {
    tracer.BeginTrees(3);
    int nodes = 0;
    for (int n; (n = tracer.NextTree()) > 0;) {
        nodes += n;
        tracer.FreeTree();
    }
    tracer.EndTrees();
    return nodes;
}

void BM_InkPlanes(benchmark::State& state) {
    BenchProgram program;
    CTraceProgress progress(program);
    // Makes the drawing now, so that its cost stays out of the first timed pass.
    Drawing();
    for (auto _ : state) {
        CArdi ardi(progress);
        benchmark::DoNotOptimize(ardi.Prepare(Drawing().data(), kSize, kSize, RECT{0, 0, kSize, kSize}, kThickness));
    }
    ReportMemory(state);
}
BENCHMARK(BM_InkPlanes)->Unit(benchmark::kMillisecond);

// The drawing as an 8-bit picture: ink index 3, the paper in four other colours by bands.
HGLOBAL MakePicture() {
    // The pixels start after a 40-byte header and 256 palette entries of four bytes, at offset
    // 1064.
    const size_t table = 40 + 4 * 256;
    // GHND clears the block, so the header fields not written below are zero.
    HGLOBAL block = GlobalAlloc(GHND, table + size_t(kSize) * kSize);
    auto* dib = static_cast<BYTE*>(GlobalLock(block));
    const DWORD header[] = {40, DWORD(kSize), DWORD(kSize)};
    std::memcpy(dib, header, sizeof header);
    dib[12] = 1;
    dib[14] = 8;
    for (int i = 0; i < 256; ++i)
        dib[40 + 4 * i] = dib[41 + 4 * i] = dib[42 + 4 * i] = BYTE(i);
    // Rows of 1024 bytes are already a multiple of four and need no padding. The paper index rises
    // every 256 rows: row 700 gives 4 + 700 / 256 = 6.
    for (size_t i = 0; i < size_t(kSize) * kSize; ++i)
        dib[table + i] = Drawing()[i] ? 3 : BYTE(4 + (i / kSize) / 256);
    GlobalUnlock(block);
    return block;
}

void BM_LineImageFromColors(benchmark::State& state) {
    BenchProgram program;
    CTraceProgress progress(program);
    CXprpImage xprp(progress);
    HGLOBAL picture = MakePicture();
    if (xprp.PasteDIB(picture, 1) != 0) {
        state.SkipWithError("picture refused");
        GlobalFree(picture);
        return;
    }
    // Must match the ink index that MakePicture writes.
    const uint32_t picked[] = {3};
    for (auto _ : state)
        benchmark::DoNotOptimize(xprp.MakeLineImageFromColors(1, picked, 0));
    GlobalFree(picture);
    ReportMemory(state);
}
BENCHMARK(BM_LineImageFromColors)->Unit(benchmark::kMillisecond);

void BM_RegionTracing(benchmark::State& state) {
    BenchProgram program;
    CTraceProgress progress(program);
    const Planes planes = SplitPlanes(progress);
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The tracer gets a writable plane, so each pass starts from a fresh copy, made while the
        // clock is stopped.
        Planes copy = planes;
        state.ResumeTiming();
        items = TraceRegions(progress, copy);
    }
    state.counters["outlines"] = items;
    ReportMemory(state);
}
BENCHMARK(BM_RegionTracing)->Unit(benchmark::kMillisecond);

void BM_Thinning(benchmark::State& state) {
    BenchProgram program;
    CTraceProgress progress(program);
    const Planes planes = SplitPlanes(progress);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint8_t> lines = planes.lines;
        CHldi tracer(program, progress);
        // Thin takes no buffer, so the ink must be marked first.
        tracer.MarkLineInk(lines.data(), planes.width, planes.height, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tracer.Thin());
    }
    ReportMemory(state);
}
BENCHMARK(BM_Thinning)->Unit(benchmark::kMillisecond);

void BM_TreeScan(benchmark::State& state) {
    BenchProgram program;
    CTraceProgress progress(program);
    const Planes planes = SplitPlanes(progress);
    std::vector<uint8_t> thinned = planes.lines;
    {
        // Thins the plane once, in place, before the loop. Each pass then marks a copy of the
        // thinned plane in a new tracer and times the scan alone.
        CHldi tracer(program, progress);
        tracer.MarkLineInk(thinned.data(), planes.width, planes.height, 1);
        tracer.Thin();
    }
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint8_t> lines = thinned;
        CHldi tracer(program, progress);
        tracer.MarkLineInk(lines.data(), planes.width, planes.height, 1);
        state.ResumeTiming();
        nodes = ScanTrees(tracer);
    }
    state.counters["nodes"] = nodes;
    ReportMemory(state);
}
BENCHMARK(BM_TreeScan)->Unit(benchmark::kMillisecond);

void BM_WholeImageSide(benchmark::State& state) {
    BenchProgram program;
    CTraceProgress progress(program);
    Drawing();
    for (auto _ : state) {
        Planes planes = SplitPlanes(progress);
        benchmark::DoNotOptimize(TraceRegions(progress, planes));
        CHldi tracer(program, progress);
        // The tree scan runs only when marking and thinning both return 0.
        if (tracer.MarkLineInk(planes.lines.data(), planes.width, planes.height, 1) == 0 && tracer.Thin() == 0)
            benchmark::DoNotOptimize(ScanTrees(tracer));
    }
    ReportMemory(state);
}
BENCHMARK(BM_WholeImageSide)->Unit(benchmark::kMillisecond);

} // namespace
