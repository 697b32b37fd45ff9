// The tracing program where the user waits on the window: a 1024 x 1024 picture painted into a
// 1600 x 1200 view (one frame is 16 ms), one pen move of the 16-pixel brush over 1000 line-image
// pixels (under 5 ms), and the image adjustment dialog's filter 20 with the reduction to 16
// colours of a 1024 x 1024 picture (under 300 ms: the slider's step), and a 4096 x 4096 line image
// repainted at 800 % into that view (one frame), with the paint's clip and, for comparison, whole.
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/image/Xprp.h"
#include "tracer/view/Dda.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/imaging/PictureColours.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

QImage Picture() {
    QImage picture(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255);
    }
    QPainter painter(&picture);
    for (int i = 0; i < 40; ++i)
        painter.fillRect((i * 97) % 900, (i * 53) % 900, 80, 60, QColor::fromHsv(i * 9 % 360, 200, 200));
    return picture;
}

void BM_PaintPictureIntoView(benchmark::State& state) {
    HGLOBAL dib = PictureColours::PackedDib(Picture());
    CBitmapEx picture;
    picture.PasteDIB(dib);
    GlobalFree(dib);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(1600, 1200, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    RECT dest{0, 0, 1200, 1200};
    RECT source{0, 0, 1024, 1024};
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.PaintDIB(dc.GetSafeHdc(), &dest, &source, SRCCOPY, COLORONCOLOR));
    dc.SelectObject(old);
}
BENCHMARK(BM_PaintPictureIntoView)->Unit(benchmark::kMillisecond);

void BM_PenMoveBrush16(benchmark::State& state) {
    CSilentTraceProgram program;
    CTraceProgress progress(program);
    CXprpImage holder(progress);
    holder.NewBlankLineImage();
    for (auto _ : state) {
        // The view's stroke: the digital line over 1000 pixels, the brush filled at each.
        CDda dda;
        CPoint at;
        dda.Init(CPoint(0, 100), CPoint(700, 813), at);
        int steps = 0;
        while (dda.Step(at) && steps < 1000) {
            RECT brush{at.x, at.y, at.x + 16, at.y + 16};
            FillRectInLineImage(holder.CurrentSlot(), brush, 1);
            ++steps;
        }
        benchmark::DoNotOptimize(steps);
    }
}
BENCHMARK(BM_PenMoveBrush16)->Unit(benchmark::kMillisecond);

void BM_FilterAndReduceTo16(benchmark::State& state) {
    const QImage picture = Picture();
    for (auto _ : state) {
        const QImage filtered = PictureColours::Filter(picture, 20);
        benchmark::DoNotOptimize(PictureColours::ReduceTo8Bits(filtered, 16));
    }
}
BENCHMARK(BM_FilterAndReduceTo16)->Unit(benchmark::kMillisecond);

// The view scrolled into the middle of a 4096 x 4096 line image at 800 %: 1600 x 1200 pixels of
// it show. clipped: the paint gets the view's clip, as the view's paint gives it.
void LineImageAt800(benchmark::State& state, bool clipped) {
    CSilentTraceProgram program;
    CTraceProgress progress(program);
    CXprpImage holder(progress);
    CI2bin& slot = holder.CurrentSlot();
    RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
    slot.AllocBinBMP(4096, 4096, &black, &white);
    BYTE* rows = slot.FindBitmapBits();
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < slot.GetStride(); ++x)
            rows[size_t(y) * size_t(slot.GetStride()) + size_t(x)] = BYTE((x * 37 + y * 11) | 0x81);
    holder.m_nImageFlags |= CXprpImage::kHasLineImage;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(1600, 1200, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetWindowOrg(16000, 16000);
    const float rect[4] = {0.f, 0.f, 4096.f, 4096.f};
    const RECT clip{16000, 16000, 17600, 17200};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            holder.PaintLineImage(CXprpImage::kShowLineImage, rect, dc.GetSafeHdc(), clipped ? &clip : nullptr, 8000));
    dc.SelectObject(old);
}
void BM_LineImageRepaintAt800(benchmark::State& state) {
    LineImageAt800(state, true);
}
BENCHMARK(BM_LineImageRepaintAt800)->Unit(benchmark::kMillisecond);
void BM_LineImageRepaintAt800Whole(benchmark::State& state) {
    LineImageAt800(state, false);
}
BENCHMARK(BM_LineImageRepaintAt800Whole)->Unit(benchmark::kMillisecond);

} // namespace
