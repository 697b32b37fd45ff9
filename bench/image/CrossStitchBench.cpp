// Cross stitch at its sizes: the grid of 300 x 300 cells built from 40 regions of 500 points each
// (within 0.5 s, on all cores), a 500 x 500 grid of one colour laid as crosses (within 1 s), and
// one repaint of the cell editor's 200 x 200 grid at its largest zoom (within one frame, 16 ms).
#include "editor/ui/image/cross/APunchCrossEditDlg.h"
#include "editor/ui/image/cross/CrossStitchGrid.h"
#include "editor/ui/image/cross/CrossStitchSew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <vector>

namespace {

// Forty wavy rings of 500 points across a 4500 x 4500 area, overlapping one another.
std::vector<CrossRegion> CrossBenchRegions() {
    std::vector<CrossRegion> regions;
    for (int r = 0; r < 40; ++r) {
        CrossRegion region;
        region.colour = WORD(r % 12);
        const double cx = 400 + (r % 8) * 520, cy = 400 + (r / 8) * 850, radius = 380 + (r % 5) * 60;
        std::vector<CPoint> ring;
        for (int i = 0; i < 500; ++i) {
            const double a = i * 2 * M_PI / 500, wave = radius * (1 + 0.15 * std::sin(7 * a));
            ring.emplace_back(int(cx + wave * std::cos(a)), int(cy + wave * std::sin(a)));
        }
        region.rings.push_back(ring);
        regions.push_back(region);
    }
    return regions;
}

void BM_CrossBuildCellGrid(benchmark::State& state) {
    const std::vector<CrossRegion> regions = CrossBenchRegions();
    CCrossConvForm form;
    form.m_rcWork = CRect(0, 0, 4500, 4500);
    form.m_nCellSize = 15;
    for (int c = 0; c < 12; ++c)
        form.m_SegColors.push_back(RGB(c * 20, 255 - c * 20, 100));
    for (auto _ : state) {
        form.BuildCellGrid(regions, {}, false);
        benchmark::DoNotOptimize(form.m_abCellState.GetData());
    }
}
BENCHMARK(BM_CrossBuildCellGrid)->Unit(benchmark::kMillisecond);

void BM_CrossLayCells(benchmark::State& state) {
    CWordArray cells;
    cells.SetSize(500 * 500);
    for (int i = 0; i < 500 * 500; ++i)
        cells[i] = 0;
    CDWordArray ids;
    ids.Add(103);
    for (auto _ : state) {
        CCrossCellSew sew(2, 25, 500, 500, 0, 0, cells, ids);
        sew.Build();
        benchmark::DoNotOptimize(sew.GetStitchCount());
    }
}
BENCHMARK(BM_CrossLayCells)->Unit(benchmark::kMillisecond);

void BM_CrossEditorRepaint(benchmark::State& state) {
    CAPunchCrossEditDlg dialog;
    CrossStitchGrid& grid = dialog.m_Grid;
    grid.cellSize = 25, grid.columns = 200, grid.rows = 200;
    grid.cells.SetSize(200 * 200);
    for (int i = 0; i < 200 * 200; ++i)
        grid.cells[i] = WORD(i % 3 == 0 ? 0xFFFF : i % 5);
    grid.ClearLines();
    for (int i = 0; i < grid.horizontal.GetSize(); i += 7)
        grid.horizontal[i] = 1;
    for (DWORD id = 100; id < 105; ++id)
        grid.colours.Add(id);
    dialog.m_dZoom = CAPunchCrossEditDlg::ZoomOfPosition(1);
    QImage surface(540, 440, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    for (auto _ : state)
        dialog.DrawGrid(&dc, CRect(1, 1, 539, 439));
    dc.DeleteDC();
}
BENCHMARK(BM_CrossEditorRepaint)->Unit(benchmark::kMillisecond);

} // namespace
