// The picture wizards' pages as they repaint while the user works: the mask page's preview of a
// 4096 x 3072 picture with its overlay (the dashed rectangle, the ellipse and the inverted
// handles) at the fit zoom and at the largest zoom, and one drag step of the placement page (the
// dragged box bound to its proportions, taken back to the page, and the masked picture drawn).
// Each is to stay within one frame (16 ms).
#include "editor/ui/image/mask/MaskDrawing.h"
#include "editor/ui/image/mask/MaskGeometry.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/imaging/ImagingControl.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>

namespace {

// Times the drawing of two picture wizard pages onto an in-memory surface. Both benchmarks load
// the same generated picture before the timed loop, then in each run render part of it and draw
// the overlay on top in an inverting mode. The mask page derives its visible part and overlay box
// from a zoom, the placement page derives its box from a moving pointer. The DC is shared by all
// runs of a benchmark, so each run has to put back the raster mode and pen it changed.
constexpr int kPictureWidth = 4096, kPictureHeight = 3072;

void WizardBenchPicture(CImagingControl& control) {
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            row[3 * x] = uchar(x & 255);
            row[3 * x + 1] = uchar(y & 255);
            row[3 * x + 2] = uchar((x ^ y) & 255);
        }
    }
    control.SetPicture(picture, 96, 96);
}

CFPoints WizardBenchEllipse() {
    CFPoints ellipse;
    // A point every 10 degrees in a box of 0 to 999: k = 0 gives (999, 499). The repaint scales
    // these as thousandths of the mask box, so 999 in a box 300 wide lands at 299.
    for (int k = 0; k < 36; ++k)
        ellipse.Add(CFPoint(float(std::trunc(499.5 + 499.5 * std::cos(k * 3.14159265358979 / 18))),
                            float(std::trunc(499.5 + 499.5 * std::sin(k * 3.14159265358979 / 18)))));
    return ellipse;
}

// One repaint of the mask page's 520 x 400 preview at a zoom.
void MaskPageRepaint(benchmark::State& state, int zoom) {
    CImagingControl control;
    WizardBenchPicture(control);
    const CFPoints ellipse = WizardBenchEllipse();
    QImage surface(522, 402, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    const CRect preview(1, 1, 521, 401);
    const CRect mask(500, 400, 3500, 2800);
    for (auto _ : state) {
        // The zoom is in thousandths. At 5000 the preview shows 104 x 80 picture pixels; at 100 it
        // could show 5200 across, so the picture's own 4096 is the limit.
        const double visibleW = std::min(preview.Width() * 1000.0 / zoom, double(kPictureWidth));
        const double visibleH = std::min(preview.Height() * 1000.0 / zoom, double(kPictureHeight));
        // The smaller factor keeps the overlay on the picture: at a zoom of 100 the width alone
        // would give 520 / 4096, about 0.127, while the picture is drawn at 0.1.
        const double left = 1000, top = 800, scale = std::min(preview.Width() / visibleW, 1.0 * zoom / 1000);
        control.SetDstRect(1, 1, float(visibleW * zoom / 1000), float(visibleH * zoom / 1000));
        control.SetSrcRect(float(left), float(top), float(visibleW), float(visibleH));
        control.Render(&dc, preview.left, preview.top, preview.Width(), preview.Height());
        // At a zoom of 5000 this box runs from (-2499, -1999) to (12501, 10001), with every edge
        // outside the preview, so the drawing below has to clip.
        const CRect box(int(1 + (mask.left - left) * scale), int(1 + (mask.top - top) * scale),
                        int(1 + (mask.right - left) * scale), int(1 + (mask.bottom - top) * scale));
        // With a black pen this mode inverts what lies beneath, so the overlay shows on light and
        // dark parts alike.
        const int old = dc.SetROP2(R2_NOTXORPEN);
        CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
        CPen* oldPen = dc.SelectObject(&dashed);
        MaskDrawing::ClippedRect(&dc, preview, box);
        CPen solid(PS_SOLID, 2, RGB(0, 0, 0));
        dc.SelectObject(&solid);
        CPoint points[36];
        for (int k = 0; k < 36; ++k)
            points[k] = CPoint(box.left + int(box.Width() * ellipse[k].x / 1000), box.top + int(box.Height() * ellipse[k].y / 1000));
        MaskDrawing::ClippedPolygon(&dc, preview, points, 36);
        // Both pens above are destroyed at the end of this run, so the DC has to let go of them
        // first.
        dc.SelectObject(oldPen);
        MaskDrawing::Handles(&dc, preview, box);
        dc.SetROP2(old);
    }
    dc.DeleteDC();
}

void BM_MaskPageRepaintAtFit(benchmark::State& state) {
    MaskPageRepaint(state, MaskGeometry::FitZoom(522, 402, kPictureWidth, kPictureHeight));
}
BENCHMARK(BM_MaskPageRepaintAtFit)->Unit(benchmark::kMillisecond);

void BM_MaskPageRepaintAt5000(benchmark::State& state) {
    MaskPageRepaint(state, MaskGeometry::kMaxZoom);
}
BENCHMARK(BM_MaskPageRepaintAt5000)->Unit(benchmark::kMillisecond);

void BM_PlacementDragStep(benchmark::State& state) {
    CImagingControl control;
    WizardBenchPicture(control);
    QImage surface(570, 354, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    const CRect area(1, 1, 569, 353), page(0, 0, 2000, 2000);
    const CRect pixels(0, 0, kPictureWidth, kPictureHeight), maskPixels(500, 400, 3500, 2800);
    const CRect start(150, 100, 420, 300);
    int step = 0;
    for (auto _ : state) {
        // The pointer strays up to 39 pixels right and 24 down from the box's bottom right corner,
        // and the positions repeat after 200 steps.
        const CPoint p(420 + step % 40, 300 + step % 25);
        ++step;
        // The move is bound to the 270 x 200 proportions of the starting box before the new box is
        // made from it.
        const CPoint bound = MaskGeometry::BindToAspect(8, CPoint(420, 300), p, start.Width(), start.Height());
        const CRect box = MaskGeometry::DraggedBox(8, start, CPoint(420, 300), bound, false);
        const CRect extent = MaskGeometry::ShownExtent(page, CRect(300, 300, 1700, 1400), area);
        const CRect q = MaskGeometry::PictureRectOfBox(box, pixels, maskPixels);
        benchmark::DoNotOptimize(MaskGeometry::PreviewToDesign(q.BottomRight(), extent, area));
        // The picture covers only the box, so without this fill the previous step's picture and
        // outline would remain around it.
        dc.FillSolidRect(&area, RGB(255, 255, 255));
        control.SetDstRect(float(box.left), float(box.top), float(box.Width()), float(box.Height()));
        control.SetSrcRect(500, 400, 3000, 2400);
        control.Render(&dc, area.left, area.top, area.Width(), area.Height());
        const int old = dc.SetROP2(R2_NOTXORPEN);
        MaskDrawing::ClippedRect(&dc, area, box);
        MaskDrawing::Handles(&dc, area, box);
        dc.SetROP2(old);
    }
    dc.DeleteDC();
}
BENCHMARK(BM_PlacementDragStep)->Unit(benchmark::kMillisecond);

} // namespace
