// The design page's preview as the size page paints it on every change: a table hoop, a tubular
// hoop's octagon, a user hoop and a custom page of 4 x 4 partial hoopings, each into a preview
// area of 200 x 200 pixels. One paint has one frame (16 ms).
#include "editor/ui/dialogs/page/PagePreview.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

CPagePreviewSettings PreviewBenchPage(int kind) {
    CPagePreviewSettings page;
    switch (kind) {
    case 0:
        page.sheetId = 6;
        page.rotate = 1;
        break;
    case 1:
        page.sheetId = 23;
        break;
    case 2:
        page.sheetId = 254;
        page.userHoop = {150, 120, 59, 47, "Test"};
        break;
    default:
        // Partial hoop 0 (100 x 100 mm, tiles of 90 mm) over 330 x 330 mm with a 10 mm overlap.
        page.custom = 1;
        page.customWidth = page.customHeight = 330.0f;
        page.partialHoopId = 0;
        page.overlap = 10.0f;
        break;
    }
    return page;
}

void BM_PagePreviewPaint(benchmark::State& state) {
    const CPagePreviewSettings page = PreviewBenchPage(int(state.range(0)));
    if (page.custom && PagePreview::PartialHoopRects(page, CRect(0, 0, 200, 200)).size() != 16)
        state.SkipWithError("the custom page is not 4 x 4 hoopings");
    QImage surface(200, 200, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    const CRect area(0, 0, 200, 200);
    for (auto _ : state) {
        PagePreview::Draw(&dc, page, area);
        benchmark::ClobberMemory();
    }
    dc.DeleteDC();
}
BENCHMARK(BM_PagePreviewPaint)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
