// The font maker's letter view where the user waits on it: a repaint of a 50-figure letter over a
// 4096 x 4096 template picture in a 1600 x 1200 view, the baked display copy kept from the first
// paint (one frame is 16 ms), and a zoom step, which changes only the mapping.
#include "fontmaker/view/TemplateDisplay.h"
#include "fontmaker/rules/ViewRules.h"

#include "shared/image/EmbImage.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/LetterServices.h"
#include "shared/letters/OneLetter.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/imaging/ImagingControl.h"
#include "testsupport/Figures.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <initializer_list>
#include <memory>

namespace {

// Paints a template picture, and in one benchmark a letter over it, into an off-screen image
// through the view's kind of mapping. Both benchmarks centre the picture on (450, 450), set up the
// DC and paint once before the timed loop, so that the loop meets a display that already has its
// copy. The repaint benchmark then keeps the mapping fixed and adds the 50 figures, while the zoom
// benchmark changes the mapping before each paint and draws the picture alone. These services give
// the letter a neutral view: coordinates unchanged, zoom 100.
struct PaintBenchServices : ILetterView, ILetterApplication, ILetterServices {
    void LogicalToDevicePoint(CPoint&) const override {}
    void DeviceToLogicalPoint(CPoint&) const override {}
    void GetViewZoom(int& h, int& v) const override { h = v = 100; }
    int GetMinimumZoom() const override { return 100; }
    int GetLanguageID() const override { return 1033; }
    CColData* GetColData() override { return nullptr; }
    ILetterView* ViewIfAny() const override { return const_cast<PaintBenchServices*>(this); }
    ILetterApplication* ApplicationIfAny() const override { return const_cast<PaintBenchServices*>(this); }
};

// Lays the figures out in two rows of 25, 28 units apart. Figure 30, for example, starts at x =
// 100 + 5 * 28 = 240 and y = 450. Columns are 300 long, so the second row overlaps the lower half
// of the first.
std::unique_ptr<CFntPunch> PaintBenchFigure(int k) {
    const int x = 100 + (k % 25) * 28, y = k < 25 ? 300 : 450;
    CSewFig figure;
    // The run ends on the first anchor of the column's left side, so the two segments join.
    figure.Add(CSewFigSeg(SewFigRun, testsupport::AnchorsAt({{x - 8, y - 20}, {x, y}}), 121));
    figure.Add(CSewFigSeg(
        SewFigBlock12, testsupport::AnchorsAt({{x, y}, {x, y + 75}, {x + 5, y + 150}, {x, y + 300}}),
        testsupport::AnchorsAt({{x + 20, y}, {x + 20, y + 75}, {x + 25, y + 150}, {x + 20, y + 300}}),
        CFntPunch::kFontFigureColor));
    auto punch = std::make_unique<CFntPunch>();
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

void PaintBenchPicture(CEmbImage& image) {
    QImage picture(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // A pattern that varies from pixel to pixel and repeats every 256. At x = 300, y = 5 it
        // gives red 44, green 5 and blue 41.
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    // Comes first because GetControl's result is dereferenced on the next line.
    image.EnsureControl();
    image.GetControl()->SetPicture(picture, 400, 400);
    image.SetDisplayMode(1);
    // Read once the picture and mode are set, then used to shift the picture's centre to (450,
    // 450). A rectangle from 0 to 1000 has its centre at 500 and would move by -50.
    const CRect placed = image.GetPlacedRect();
    image.Translate(450.0f - float(placed.left + placed.right) / 2.0f,
                    450.0f - float(placed.top + placed.bottom) / 2.0f);
}

void PrepareLetterDC(CDC& dc, int extent) {
    // In this mode the window extent must be set before the viewport extent, which is then trimmed
    // to keep both axes at one scale. With an extent of 1050, the 1600 x 1200 viewport becomes
    // 1200 x 1200, about 1.14 pixels per unit.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(extent, extent);
    dc.SetViewportExt(1600, 1200);
    // Keeps (450, 450) in the middle at any extent: 1050 starts at -75 and reaches 975.
    dc.SetWindowOrg(450 - extent / 2, 450 - extent / 2);
}

void BM_PaintLetterOverTemplate(benchmark::State& state) {
    auto services = std::make_shared<PaintBenchServices>();
    COneLetter letter;
    letter.SetServices(services);
    for (int k = 0; k < 50; ++k)
        letter.AddFigure(PaintBenchFigure(k));
    CEmbImage image;
    PaintBenchPicture(image);
    CTemplateDisplay display;
    QImage surface(1600, 1200, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    PrepareLetterDC(dc, 1050);
    display.Paint(&dc, image); // the first paint bakes the copy
    for (auto _ : state) {
        // The template goes first, since the figures have to lie over it.
        benchmark::DoNotOptimize(display.Paint(&dc, image));
        for (const auto& figure : letter.GetFigures())
            figure->Draw(&dc, 0);
    }
    // Released while the image it draws into still exists.
    dc.DeleteDC();
}
BENCHMARK(BM_PaintLetterOverTemplate)->Unit(benchmark::kMillisecond);

void BM_ZoomStepRepaint(benchmark::State& state) {
    CEmbImage image;
    PaintBenchPicture(image);
    CTemplateDisplay display;
    QImage surface(1600, 1200, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    PrepareLetterDC(dc, 1050);
    display.Paint(&dc, image);
    int extent = 1050;
    for (auto _ : state) {
        // Zooms in step by step and starts again from 1050 once the extent is 200 or less, so the
        // passes cover a range of scales instead of staying at the closest one.
        extent = extent <= 200 ? 1050 : GlyphView::ZoomInExtent(extent, GlyphView::kMinExtent);
        PrepareLetterDC(dc, extent);
        benchmark::DoNotOptimize(display.Paint(&dc, image));
    }
    dc.DeleteDC();
}
BENCHMARK(BM_ZoomStepRepaint)->Unit(benchmark::kMillisecond);

} // namespace
