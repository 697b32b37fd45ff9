// The line hatch of a 1350 x 900 cut-out over 300 x 200 mm, in four colours and in one: what the
// hatch dialogs compute at every refresh and OK. The user waits for it under the wait cursor: the
// four colours should stay within a second.
#include "makerlibs/hatchtone/Hatchtone.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Bottom-up padded rows of a picture with a grey ramp and coloured bands.
std::vector<BYTE> Picture(int w, int h) {
    const int stride = ((3 * w + 3) / 4) * 4;
    std::vector<BYTE> rows(size_t(stride) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = rows.data() + size_t(y) * size_t(stride) + 3 * size_t(x);
            const int band = (x / 150 + y / 150) % 4;
            const BYTE g = BYTE(x * 255 / w);
            p[0] = band == 0 ? 200 : g, p[1] = band == 1 ? 180 : g, p[2] = band == 2 ? 220 : g;
        }
    return rows;
}

void HatchFourColours(benchmark::State& state) {
    const std::vector<BYTE> rows = Picture(1350, 900);
    const RGBQUAD colours[4] = {{198, 160, 0, 0}, {127, 2, 240, 0}, {0, 255, 255, 0}, {0, 0, 0, 0}};
    CHatchtone engine;
    size_t points = 0;
    for (auto _ : state) {
        engine.SetBmpImg(rows.data(), nullptr, 1350, 900, 1);
        engine.SetParam(2.0, 4.5, 30, 200, 300, colours);
        engine.MakeColorStitch(0);
        points = 0;
        const RotateLines* lines = engine.GetRLines();
        for (int g = 0; g < lines->count; ++g)
            for (int j = 0; j < lines->groups[g].polylineCount; ++j)
                points += size_t(lines->groups[g].polylines[j].GetSize());
    }
    state.counters["points"] = double(points);
}
BENCHMARK(HatchFourColours)->Unit(benchmark::kMillisecond);

void HatchOneColour(benchmark::State& state) {
    const std::vector<BYTE> rows = Picture(1350, 900);
    CHatchtone engine;
    for (auto _ : state) {
        engine.SetBmpImg(rows.data(), nullptr, 1350, 900, 0);
        engine.SetParam(2.0, 4.5, 30, 200, 300, nullptr);
        engine.MakeMonoStitch();
        benchmark::DoNotOptimize(engine.GetRLines()->count);
    }
}
BENCHMARK(HatchOneColour)->Unit(benchmark::kMillisecond);

} // namespace
