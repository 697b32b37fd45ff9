// Drawing a 500,000-stitch list into a full-HD picture, the whole design fitted and at 800 %.
// Zoomed in, most needle lines lie outside the clip box and must cost next to nothing.
#include "stitch/model/Sew.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int design = 2000; // units across and down
constexpr int rows = 500;
constexpr int pointsPerRow = 1001; // 1,000 stitches a row

// A fill of 500 rows of 1,000 stitches, back and forth over a 20 cm square, in ten colours.
const CSew& Design() {
    static const CSew sew = [] {
        CSew made;
        for (int r = 0; r < rows; ++r) {
            CPoints points;
            points.SetSize(pointsPerRow);
            for (int i = 0; i < pointsPerRow; ++i) {
                const int along = i * design / (pointsPerRow - 1);
                points.SetAt(i, r % 2 ? design - along : along, r * design / rows + (i % 2) * 3);
            }
            made.Add(CSewSeg(SewSegStitch, UINT(96 + 9 + r / 50), points, 1));
        }
        return made;
    }();
    return sew;
}

// zoom: 1 shows the whole design; 8 the middle eighth of it at 800 %.
void DrawDesign(benchmark::State& state) {
    const int zoom = int(state.range(0));
    const int showPoints = int(state.range(1));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(design, design);
    dc.SetViewportExt(height * zoom, height * zoom);
    const int visible = design / zoom;
    dc.SetWindowOrg((design - visible) / 2, (design - visible) / 2);
    const CSew& sew = Design();
    CRect picture(0, 0, width, height);
    dc.DPtoLP(&picture);
    for (auto _ : state) {
        dc.FillSolidRect(&picture, RGB(255, 255, 255));
        sew.Draw(&dc, 0, showPoints, 0, nullptr, 0, 0.0f, 0, 0, 0, 0);
    }
    dc.SelectObject(old);
    state.counters["stitches"] = double(sew.GetStitchCount());
}

} // namespace

// Arguments: zoom (1 fitted, 8 at 800 %), needle marks shown (the editor's view, where needle
// lines outside the clip box are skipped).
BENCHMARK(DrawDesign)->Args({1, 1})->Args({8, 1})->Args({1, 0})->Args({8, 0})->Unit(benchmark::kMillisecond);
