// The page grid at the largest zoom over a large view: the dotted grid, the grid with axes, and
// the finest grid the spacing rule still draws (spacings below 5 pixels are doubled).
#include "tracer/common/TraceProgramValues.h"
#include "tracer/common/drawing/SheetDrawing.h"
#include "tracer/common/drawing/ThreadColours.h"
#include "tracer/engine/PageGeometry.h"

#include "charts/ColData.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

void DrawGrid(benchmark::State& state, float gridSize, int withAxes) {
    CColData colData;
    CTraceProgramValues values{TraceHostRecord{}};
    values.withAxes = withAxes;
    values.designStage = 5;
    CThreadColours colours(colData, 0);
    CSheetPainter painter(values, colours);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const int zoom = CPageGeometry::GetSystemZoomLimit();
    // A 360 x 200 mm page at the largest zoom is far larger than the view: the view shows a part
    // of it round the model's centre.
    const int centre = zoom * 12000 / 1000;
    ViewGeometry g;
    g.zoom = zoom;
    g.visible = CRect(centre - kWidth / 2, centre - kHeight / 2, centre + kWidth / 2, centre + kHeight / 2);
    dc.SetViewportOrg(-g.visible.left, -g.visible.top);
    for (auto _ : state) {
        state.PauseTiming();
        dc.FillSolidRect(&g.visible, RGB(255, 255, 255));
        state.ResumeTiming();
        benchmark::DoNotOptimize(painter.DrawSheetGrid(&dc, gridSize, g, 5, 1, 360, 200));
    }
    dc.SelectObject(old);
}

void BM_DrawSheetGridDots(benchmark::State& state) { DrawGrid(state, 1.0f, 0); }
void BM_DrawSheetGridAxes(benchmark::State& state) { DrawGrid(state, 1.0f, 1); }
void BM_DrawSheetGridFinest(benchmark::State& state) { DrawGrid(state, 0.1f, 0); }

} // namespace

BENCHMARK(BM_DrawSheetGridDots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSheetGridAxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSheetGridFinest)->Unit(benchmark::kMillisecond);
