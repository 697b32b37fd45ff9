// The photo stitch wizard's run on a photo-like picture: a 1000 x 1000 picture, a working area of
// 200 x 200 mm at 4.5 pixels a millimetre, ten thread colours and the background. The whole run,
// ConvertToBmpLaplace through ConnectLines, must stay within 2 s in each line mode, with the
// row-independent stages on every processor; each stage is reported with one thread and with
// all (counters, milliseconds a run). Choosing colours for a picture from 300 thread candidates
// must stay within 1 s at 1000 x 1000; 4096 x 3072 is reported.
//   build/release/bin/ToneplotBench
#include "photolines/lines/RotateLine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

RGBQUAD Colour(int r, int g, int b) {
    RGBQUAD c{};
    c.rgbRed = BYTE(std::clamp(r, 0, 255));
    c.rgbGreen = BYTE(std::clamp(g, 0, 255));
    c.rgbBlue = BYTE(std::clamp(b, 0, 255));
    return c;
}

// Soft shapes with hard edges, a smooth sky, fine texture and sensor noise: the mix of tones and
// edges a photo has.
CBitmapEx PhotoLike(int width, int height) {
    CBitmapEx image;
    image.AllocTrueBMP(width, height, 255);
    std::mt19937 random(20240611);
    std::normal_distribution<double> noise(0, 6);
    BYTE* bits = image.FindBitmapBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            double r = 90 + 120 * v, g = 130 + 90 * v, b = 200 - 40 * u;
            // A face-like oval with shading.
            const double dx = (u - 0.45) / 0.22, dy = (v - 0.55) / 0.3, d = dx * dx + dy * dy;
            if (d < 1) {
                const double shade = 1 - 0.5 * d;
                r = 225 * shade;
                g = 175 * shade;
                b = 140 * shade;
            }
            // Dark hair above it, textured.
            if (d >= 1 && v > 0.6 && std::fabs(u - 0.45) < 0.3)
                r = g = b = 40 + 25 * std::sin(x * 0.35 + y * 0.08);
            // A striped shirt at the bottom.
            if (v < 0.22)
                r = 40, g = 60 + 120 * (int(x / 18 + y / 25) % 2), b = 150;
            // A bright window on the right.
            if (u > 0.78 && v > 0.3 && v < 0.75)
                r = g = b = 245 - 15 * std::cos(y * 0.05);
            BYTE* p = bits + size_t(y) * size_t(image.GetStride()) + 3 * size_t(x);
            p[2] = BYTE(std::clamp(int(r + noise(random)), 0, 255));
            p[1] = BYTE(std::clamp(int(g + noise(random)), 0, 255));
            p[0] = BYTE(std::clamp(int(b + noise(random)), 0, 255));
        }
    return image;
}

const std::vector<RGBQUAD>& Threads() {
    static const std::vector<RGBQUAD> threads = {
        Colour(20, 20, 20),    Colour(230, 230, 230), Colour(200, 40, 40),  Colour(230, 160, 120),
        Colour(160, 100, 60),  Colour(40, 70, 160),   Colour(90, 150, 210), Colour(50, 130, 60),
        Colour(230, 200, 60),  Colour(120, 120, 120),
    };
    return threads;
}

const CBitmapEx& Picture() {
    static const CBitmapEx picture = PhotoLike(1000, 1000);
    return picture;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// range(0): line mode (0 plain, 1 jump reduction); range(1): threads (1, or 0 for all).
void BM_PhotoStitchRun(benchmark::State& state) {
    CBitmapEx picture = Picture();
    std::vector<RGBQUAD> table;
    for (RGBQUAD c : Threads())
        table.push_back(Colour(c.rgbRed * 95 / 100, c.rgbGreen * 95 / 100, c.rgbBlue * 95 / 100));
    table.push_back(Colour(250, 250, 245));
    table.push_back(Colour(254, 254, 254));
    const int N = int(Threads().size());
    std::vector<int> flags(size_t(N) + 1, 1);
    double stages[6] = {};
    for (auto _ : state) {
        CRotateLine generator;
        generator.SetThreadCount(int(state.range(1)));
        generator.SetUsableColor(N + 2, N + 1, N, N + 1, table.data());
        generator.FreeMembers(1);
        generator.SetBMPOrg(&picture);
        generator.SetBMPOrgRect(CRect(0, 0, 1000, 1000));
        RotateLineParam param;
        param.useFlags = flags.data();
        param.outputScale = 4.5;
        param.outputWidth = 200;
        param.outputHeight = 200;
        param.lineLength = int(std::lround(param.pitch * param.outputScale / 10));
        param.reduceJumps = int(state.range(0));
        param.windowSize = 1000 / 80;
        generator.m_nProgressStep = 16;
        const auto t0 = Clock::now();
        generator.ConvertToBmpLaplace(param.windowSize, param.angleStep, 0);
        const auto t1 = Clock::now();
        generator.MakeRSP(param.outputWidth, param.outputHeight, param.outputScale, &picture);
        const int W = generator.GetRSPWidth(), H = generator.GetRSPHight();
        const auto t2 = Clock::now();
        double* directions = nullptr;
        int* strengths = nullptr;
        generator.CreateRotateLines(&param, W, H, &directions, &strengths);
        const auto t3 = Clock::now();
        const double total = generator.DecideColorForRotateLine(&param, W, H, directions, strengths);
        const auto t4 = Clock::now();
        const int merges = generator.ConnectLines(&param);
        const auto t5 = Clock::now();
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(merges);
        stages[0] += Ms(t0, t1);
        stages[1] += Ms(t1, t2);
        stages[2] += Ms(t2, t3);
        stages[3] += Ms(t3, t4);
        stages[4] += Ms(t4, t5);
        stages[5] += Ms(t0, t5);
        delete[] directions;
        delete[] strengths;
    }
    const double runs = double(state.iterations());
    state.counters["features_ms"] = stages[0] / runs;
    state.counters["working_ms"] = stages[1] / runs;
    state.counters["placing_ms"] = stages[2] / runs;
    state.counters["colours_ms"] = stages[3] / runs;
    state.counters["connect_ms"] = stages[4] / runs;
    state.counters["run_ms"] = stages[5] / runs;
}
BENCHMARK(BM_PhotoStitchRun)
    ->ArgNames({"jumps", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// range(0), range(1): picture size.
void BM_OptimizeColor300(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    CBitmapEx picture = PhotoLike(width, height);
    std::vector<RGBQUAD> candidates;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i)
        candidates.push_back(Colour(int(random() % 256), int(random() % 256), int(random() % 256)));
    CBitmapEx mask;
    for (auto _ : state) {
        int out[16];
        picture.GetOptimizeColor(16, out, nullptr, mask, 0, CRect(0, 0, 0, 0), 16, 300, candidates.data(), -1, -1);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_OptimizeColor300)->Args({1000, 1000})->Args({4096, 3072})->Unit(benchmark::kMillisecond);

} // namespace
