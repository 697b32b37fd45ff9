// Realistic rendering of a 50,000-stitch design (100 × 100 mm of satin columns in ten colours,
// stitches 2 mm long): into a 600 × 600 bitmap, and into a 1000 × 800 memory context whose
// mapping fits the design.
#include "makerlibs/truerender/Truerender.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <vector>

namespace {

// Builds one synthetic design in memory and times two ways of rendering it. The design owns its
// points, runs and settings, and Parameter hands out plain pointers into it, so the design has to
// outlive the parameters and a copy would still point at the original's runs. Both benchmarks set
// up the design before the timed loop, so its construction is not measured.
struct BenchDesign {
    std::vector<std::vector<TR_Point>> points;
    std::vector<TR_StitchRun> runs;
    TR_StitchRunList list;
    TR_ControlData control;
    TR_Extent extent{0, 0, 1000, 1000, 1000, 1000, 32};
    TR_BitmapDraw bitmap;

    BenchDesign() {
        const COLORREF colours[] = {RGB(200, 30, 40), RGB(240, 200, 20), RGB(30, 90, 200), RGB(20, 150, 60),
                                    RGB(250, 250, 250), RGB(20, 20, 20), RGB(160, 60, 180), RGB(250, 130, 20),
                                    RGB(120, 200, 230), RGB(140, 90, 40)};
        // 50 strips 20 units high, 1000 satin stitches each, zigzagging across.
        for (int strip = 0; strip < 50; ++strip) {
            std::vector<TR_Point> pts{TR_SegmentSeparator};
            const int top = strip * 20;
            // Odd points lie 2 units further right and 20 lower, so x runs 0, 3, 2, 5, 4 and each
            // stitch crosses the strip. With the separator a run has 1002 points.
            for (int i = 0; i <= 1000; ++i)
                pts.push_back({i + (i % 2) * 2, i % 2 ? top + 20 : top});
            points.push_back(std::move(pts));
            runs.push_back({colours[strip % 10], 0, 0, nullptr});
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].points = points[i].data();
            runs[i].pointCount = int(points[i].size());
        }
        // Taken after the last push_back, since growth of the vector would move the runs.
        list = {int(runs.size()), int(runs.size()), runs.data()};
        bitmap.right = bitmap.bottom = 1000;
    }
    TR_Parameter Parameter() const {
        TR_Parameter p;
        p.control = &control;
        p.runs = &list;
        p.extent = &extent;
        p.bitmap = &bitmap;
        return p;
    }
};

void RenderToBitmap(benchmark::State& state) {
    BenchDesign design;
    design.bitmap.outputWidth = 600;
    design.bitmap.outputHeight = 600;
    const TR_Parameter p = design.Parameter();
    for (auto _ : state) {
        CBitmap bitmap;
        // The attached bitmap is freed at the end of each pass, so results do not pile up.
        bitmap.Attach(TR_RenderToBitmap(&p));
        benchmark::DoNotOptimize(bitmap.GetSafeHandle());
    }
}
BENCHMARK(RenderToBitmap)->Unit(benchmark::kMillisecond);

void DrawRealistically(benchmark::State& state) {
    BenchDesign design;
    QImage surface(1000, 800, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    // The mode comes first, as fixed modes ignore extents. 1000 units on 800 pixels make 0.8 pixel
    // a unit.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(800, 800);
    TR_Parameter p = design.Parameter();
    p.dc = dc.GetSafeHdc();
    for (auto _ : state)
        benchmark::DoNotOptimize(TR_DrawRealistically(&p));
    dc.DeleteDC();
}
BENCHMARK(DrawRealistically)->Unit(benchmark::kMillisecond);

} // namespace
