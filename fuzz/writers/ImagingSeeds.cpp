/*
 * Makes packed bitmaps by painting small pictures and passing them through the imaging control, so
 * the seeds have the form that layer writes. One helper paints a colour gradient with a chosen
 * resolution, the other an indexed picture with a colour table. Both copy the control's global
 * memory block into the seed and then free it, and both return an empty seed if a step fails.
 */
#include "fuzz/writers/Seeds.h"

#include "platform/imaging/ImagingControl.h"

#include <QImage>

namespace {

// A packed bitmap as the imaging layer writes one.
SeedBytes ImagingSeedDib(int width, int height, short dpi) {
    QImage picture(width, height, QImage::Format_RGB32);
    // Dividing by the size keeps each ramp below 255: at width 7 the last column gets 6 * 255 / 7
    // = 218.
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

// An indexed picture of the colours written at its own depth (1, 4 or 8 bits) with its table.
SeedBytes ImagingIndexedDib(int width, int height, int colours) {
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(i * 255 / colours, 255 - i * 255 / colours, (i * 97) % 256));
    // The table has to be set before the pixels, because setPixel takes an index into it on an
    // indexed picture.
    picture.setColorTable(table);
    // The remainder keeps every index inside the table. In the 6 by 6 picture of 200 colours the
    // highest index is 5 + 2 * 5 = 15, so most of the table is unused there.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint((x + 2 * y) % colours));
    CImagingControl control;
    control.SetKeepPalette(true);
    if (control.SetPicture(picture, 96, 96) != CImagingControl::kOk)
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
    // Kept in a variable because "header-only" is cut from it: its first 40 bytes are the size of
    // a BITMAPINFOHEADER, with no pixels after them.
    const SeedBytes small = ImagingSeedDib(7, 5, 150);
    return {
        {"gradient", small},
        {"one-pixel", ImagingSeedDib(1, 1, 0)},
        {"header-only", SeedBytes(small.begin(), small.begin() + 40)},
        {"indexed-1", ImagingIndexedDib(13, 3, 2)},
        {"indexed-4", ImagingIndexedDib(9, 4, 11)},
        {"indexed-8", ImagingIndexedDib(6, 6, 200)},
    };
}
