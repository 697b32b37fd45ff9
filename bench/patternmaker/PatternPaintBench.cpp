// The pattern maker's paints where the user waits on them: the editing view's pattern of 50
// areas and 200 lines in a 1200 x 1200 view, and the preview window's 25 tiles of that pattern
// (each within one frame of 16 ms is the aim).
#include "patternmaker/view/PreviewDlg.h"
#include "patternmaker/model/AreaBuilder.h"
#include "patternmaker/model/FillsmithDoc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

// The view's mapping at a client of 1200 pixels: one pixel a tile unit, the tile 88 in.
struct PaintBenchMap : IPatternViewMap {
    CPoint TileToDevice(CPoint p) const override { return CPoint(p.x + 88, p.y + 88); }
    CPoint DeviceToTile(CPoint p) const override { return CPoint(p.x - 88, p.y - 88); }
};

void PaintBenchLine(CFillsmithDoc& doc, std::initializer_list<CPoint> points) {
    CPoints line;
    for (CPoint p : points)
        line.Add(p);
    doc.m_LineList.AddTail(new CLine(line));
}

// 50 squares with an area in each, and 150 more lines across the tile.
void PaintBenchPattern(CFillsmithDoc& doc) {
    for (int i = 0; i < 50; ++i) {
        const int left = 20 + (i % 8) * 125, top = 20 + (i / 8) * 140;
        PaintBenchLine(doc, {{left, top}, {left + 100, top}, {left + 100, top + 100}, {left, top + 100}, {left, top}});
        CAreaWork work;
        BuildArea(work, doc, 1 + i % 2, left + 50, top + 50);
    }
    for (int i = 0; i < 150; ++i) {
        const int y = 5 + i * 1014 / 150;
        PaintBenchLine(doc, {{0, y}, {300, y + 7}, {700, y - 5}, {1024, y}});
    }
}

void PrepareTileDC(CDC& dc) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1200, 1200);
    dc.SetViewportExt(1200, 1200);
    dc.SetWindowOrg(-88, -88);
}

void BM_PaintFiftyAreasTwoHundredLines(benchmark::State& state) {
    CFillsmithDoc doc;
    PaintBenchPattern(doc);
    if (doc.m_AreaList.GetCount() != 50 || doc.m_LineList.GetCount() != 200)
        state.SkipWithError("the pattern is not 50 areas and 200 lines");
    QImage surface(1200, 1200, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    PrepareTileDC(dc);
    const PaintBenchMap map;
    const CObList none;
    for (auto _ : state) {
        dc.FillSolidRect(&doc.m_rcTile, RGB(255, 255, 255));
        doc.Draw(&dc, map, none, nullptr);
    }
    dc.DeleteDC();
}
BENCHMARK(BM_PaintFiftyAreasTwoHundredLines)->Unit(benchmark::kMillisecond);

void BM_PreviewTwentyFiveTiles(benchmark::State& state) {
    CFillsmithDoc doc;
    PaintBenchPattern(doc);
    // The preview's drawing area at its first size: 5 tiles of 32 and 14 pixels.
    QImage surface(174, 174, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    const CRect area(0, 0, 174, 174);
    for (auto _ : state) {
        dc.FillSolidRect(&area, RGB(255, 255, 255));
        CPreviewDlg::DrawFillTiles(&dc, doc, 32, area);
    }
    dc.DeleteDC();
}
BENCHMARK(BM_PreviewTwentyFiveTiles)->Unit(benchmark::kMillisecond);

} // namespace
