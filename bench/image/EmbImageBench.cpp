// The background image as the view draws it on every rebuild: a picture at the largest working
// size (4096 x 2731 pixels) turned a quarter, faded and stretched into a 1200 x 800 window, and
// the copy the edge snapper gets of it.
#include "shared/image/EmbImage.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/imaging/ImagingControl.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <vector>

namespace {

void ImageBenchGive(CEmbImage& image) {
    QImage picture(4096, 2731, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    image.EnsureControl();
    image.GetControl()->SetPicture(picture, 150, 150);
    image.NormalizeLoadedPicture(0);
    image.SetDisplayMode(1);
    image.RotateAbout(0, 0, 0);
}

void BM_EmbImageDraw(benchmark::State& state) {
    CEmbImage image;
    ImageBenchGive(image);
    const CRect placed = image.GetPlacedRect();
    QImage surface(1200, 800, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(placed.left, placed.top);
    dc.SetWindowExt(placed.Width(), placed.Height());
    dc.SetViewportExt(533, 800); // the turned picture is upright
    for (auto _ : state)
        benchmark::DoNotOptimize(image.Draw(&dc));
    dc.DeleteDC();
}
BENCHMARK(BM_EmbImageDraw)->Unit(benchmark::kMillisecond);

void BM_EmbImageSnapperCopy(benchmark::State& state) {
    CEmbImage image;
    ImageBenchGive(image);
    std::vector<unsigned char> bits;
    CSize size;
    for (auto _ : state)
        benchmark::DoNotOptimize(image.CopyToSnapperPicture(bits, size));
}
BENCHMARK(BM_EmbImageSnapperCopy)->Unit(benchmark::kMillisecond);

} // namespace
