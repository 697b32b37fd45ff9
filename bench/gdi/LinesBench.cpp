// One-pixel lines into a full-HD picture: through a device context, and the same lines drawn by
// Qt's painter directly. Goal: the context costs no more than a fifth over the painter
// (CdcOverPainter's cdc_over_painter counter at most 1.2).
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 100000;

struct Segment {
    int x0, y0, x1, y1;
};

// Long lines across the whole picture, or short ones like the needle lines of a design (up to
// 12 pixels), where the cost of each call counts more than the pixels.
const std::vector<Segment>& Segments(bool shortLines) {
    static const auto make = [](bool small) {
        std::mt19937 random(2024);
        std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), step(-12, 12);
        std::vector<Segment> all;
        all.reserve(kSegments);
        for (int i = 0; i < kSegments; ++i) {
            const int x0 = x(random), y0 = y(random);
            all.push_back(small ? Segment{x0, y0, x0 + step(random), y0 + step(random)}
                                : Segment{x0, y0, x(random), y(random)});
        }
        return all;
    };
    static const std::vector<Segment> longLines = make(false), shortOnes = make(true);
    return shortLines ? shortOnes : longLines;
}

void CdcLines(benchmark::State& state) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    for (auto _ : state)
        for (const Segment& s : Segments(state.range(0) != 0)) {
            dc.MoveTo(s.x0, s.y0);
            dc.LineTo(s.x1, s.y1);
        }
    state.SetItemsProcessed(state.iterations() * kSegments);
    dc.SelectObject(old);
}

void PainterLines(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    for (auto _ : state)
        for (const Segment& s : Segments(state.range(0) != 0))
            painter.drawLine(s.x0, s.y0, s.x1, s.y1);
    state.SetItemsProcessed(state.iterations() * kSegments);
}

// Both in each round; the figure is the context's time over the painter's.
void CdcOverPainter(benchmark::State& state) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    const std::vector<Segment>& segments = Segments(state.range(0) != 0);
    using Clock = std::chrono::steady_clock;
    Clock::duration cdc{}, qt{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Segment& s : segments) {
            dc.MoveTo(s.x0, s.y0);
            dc.LineTo(s.x1, s.y1);
        }
        const auto middle = Clock::now();
        for (const Segment& s : segments)
            painter.drawLine(s.x0, s.y0, s.x1, s.y1);
        cdc += middle - start;
        qt += Clock::now() - middle;
    }
    state.counters["cdc_over_painter"] = double(cdc.count()) / double(std::max<Clock::rep>(qt.count(), 1));
    state.SetLabel("goal: at most 1.2");
    dc.SelectObject(old);
}

} // namespace

// Argument 0: long lines, 1: short lines.
BENCHMARK(CdcOverPainter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CdcLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PainterLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
