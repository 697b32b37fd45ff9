#include "fuzz/writers/Seeds.h"

#include "platform/imaging/ImagingControl.h"

#include <QImage>

namespace {

// A packed bitmap as the imaging layer writes one.
SeedBytes ImagingSeedDib(int width, int height, short dpi) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    CImagingControl control;
    if (control.SetPicture(picture, dpi, dpi) != CImagingControl::kOk)
        return {};
    HGLOBAL block = control.GetDIB();
    if (!block)
        return {};
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    SeedBytes seed(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return seed;
}

} // namespace

SeedList ImagingDibSeeds() {
    const SeedBytes small = ImagingSeedDib(7, 5, 150);
    return {
        {"gradient", small},
        {"one-pixel", ImagingSeedDib(1, 1, 0)},
        {"header-only", SeedBytes(small.begin(), small.begin() + 40)},
    };
}
