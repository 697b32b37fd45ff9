// Punched objects: the stitches of a figure of 500 satin blocks made again (as after an attribute
// change), and the edit-point markers of a figure with 10,000 edit points redrawn, sorted and
// de-duplicated on every draw as the point tool's redraw does. Goal: the marker redraw fits one
// frame, 16 ms.
#include "BenchHost.h"
#include "editor/model/objects/punch/EmbPunch.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// `blocks` satin columns of `pairs` rungs each, 4 mm wide, in rows that turn back every 40 blocks;
// each block starts where the one before it leaves (on its side 2), so that every joint is
// shared and no run joins them.
CSewFig WindingBlocks(int blocks, int pairs) {
    CSewFig figure;
    CPoint start(0, 0);
    for (int b = 0; b < blocks; ++b) {
        const int row = b / 40;
        const int step = row % 2 == 0 ? 30 : -30;
        // Side 2 alternates below and above side 1; the last block of a row steps down a row.
        const int across = (b + 1) % 40 == 0 ? 80 : (b % 2 == 0 ? 40 : -40);
        CAnchorPoints side1, side2;
        for (int i = 0; i < pairs; ++i) {
            CAnchorPoint a, c;
            a.x = start.x + i * step;
            a.y = start.y + int(6 * std::sin(i + b));
            c.x = a.x;
            c.y = start.y + across;
            side1.Add(a);
            side2.Add(c);
        }
        side1.ElementAt(0).y = start.y;
        figure.Add(CSewFigSeg(SewFigBlock12, side1, side2, 103));
        const CAnchorPoint& end = side2.GetAt(side2.GetSize() - 1);
        start = CPoint(end.x, end.y);
    }
    return figure;
}

void BM_PunchStitches500Blocks(benchmark::State& state) {
    BenchHost host;
    CEmbPunch punch(host.Services(), CRect(0, 0, 1, 1), WindingBlocks(500, 4));
    long stitches = 0;
    for (auto _ : state) {
        punch.InvalidateStitches();
        stitches += punch.GetStitches(StopBothEnds)->GetStitchCount();
    }
    state.counters["blocks/s"] = benchmark::Counter(double(state.iterations()) * 500, benchmark::Counter::kIsRate);
    state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
}

// 1,111 blocks of 5 pairs: 10 edit points for the first, 9 for each further one (the joint is
// shared), 10,000 in all.
void BM_PunchDrawPoints10000(benchmark::State& state) {
    BenchHost host;
    CEmbPunch punch(host.Services(), CRect(0, 0, 1, 1), WindingBlocks(1111, 5));
    if (punch.GetPointCount() != 10000) {
        state.SkipWithError("the figure does not have 10,000 edit points");
        return;
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(1920, 1080, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // A tenth of a millimetre per pixel / 4: the page as the view shows it at a quarter.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(4, 4);
    dc.SetViewportExt(1, 1);
    CDWordArray selection;
    selection.Add(5000);
    for (auto _ : state)
        punch.DrawPoints(&dc, &dc, selection);
    dc.SelectObject(old);
    state.counters["points/s"] = benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PunchStitches500Blocks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PunchDrawPoints10000)->Unit(benchmark::kMillisecond)->UseRealTime();
