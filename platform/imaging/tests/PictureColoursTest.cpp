// The picture stage's colour work: the slider's counts, the reduction's palette and its stability,
// the filter, and the packed DIB at 8 bits with its palette.
#include "platform/imaging/PictureColours.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstring>

namespace {

// Upright bands of equal width, each in a colour of its own: with 5 colours on 120 columns, column
// 24 starts band 1. The hue stays below 300, as 360 would be red again, and the width must be at
// least the number of colours for each to appear.
QImage Stripes(int colours, int w = 120, int h = 40) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x) {
        const int band = x * colours / w;
        const QColor c = QColor::fromHsv(band * 300 / std::max(colours, 1), 220, 40 + band * 200 / std::max(colours, 1));
        for (int y = 0; y < h; ++y)
            picture.setPixelColor(x, y, c);
    }
    return picture;
}

TEST(PictureColours, TheSliderCounts) {
    // Steps 0 to 14 stand for step + 2 colours; from step 15 on the count doubles, from 32 to 256.
    const int want[19] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 32, 64, 128, 256};
    for (int p = 0; p <= 18; ++p)
        EXPECT_EQ(PictureColours::ColoursOfStep(p), want[p]) << p;
}

TEST(PictureColours, OwnColoursAreKeptExactly) {
    const QImage picture = Stripes(5);
    ASSERT_EQ(PictureColours::CountColours(picture), 5);
    // A count of 0 asks for no reduction: the picture's own colours become the table.
    const QImage reduced = PictureColours::ReduceTo8Bits(picture, 0);
    ASSERT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_EQ(reduced.colorCount(), 5);
    // Steps of 7 columns can't jump over a band, as each is 24 wide.
    for (int x = 0; x < picture.width(); x += 7)
        EXPECT_EQ(reduced.pixel(x, 3) & 0xFFFFFF, picture.pixel(x, 3) & 0xFFFFFF);
}

TEST(PictureColours, AReductionToNColoursIsTheSameEachTime) {
    const QImage picture = Stripes(40, 400, 60);
    const QImage a = PictureColours::ReduceTo8Bits(picture, 16);
    const QImage b = PictureColours::ReduceTo8Bits(picture, 16);
    // Sixteen is an upper limit, not a promise. The tables are compared besides the pictures
    // because their order matters to whoever stores the indexes.
    EXPECT_LE(a.colorCount(), 16);
    EXPECT_EQ(a.colorTable(), b.colorTable());
    EXPECT_EQ(a, b);
}

TEST(PictureColours, TheFilterRemovesSpecks) {
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(30, 30, Qt::black);
    // Strength 0 leaves the picture alone; at 1 a single pixel gives way to its surroundings.
    EXPECT_EQ(PictureColours::Filter(picture, 0).pixelColor(30, 30), QColor(Qt::black));
    EXPECT_EQ(PictureColours::Filter(picture, 1).pixelColor(30, 30), QColor(Qt::white));
}

TEST(PictureColours, An8BitPictureTravelsWithItsPalette) {
    // A width of 33 isn't a multiple of four, so each row of the DIB needs padding, here up to 36
    // bytes.
    const QImage reduced = PictureColours::ReduceTo8Bits(Stripes(3, 33, 7), 0);
    HGLOBAL dib = PictureColours::PackedDib(reduced);
    ASSERT_NE(dib, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(dib));
    EXPECT_EQ(bytes[14], 8);                  // bits per pixel
    EXPECT_EQ(bytes[32], 3);                  // colours used
    const int stride = (33 + 3) / 4 * 4;      // rows padded to four bytes
    // The table holds just the three colours in use at four bytes each, so the rows begin at 40 +
    // 12 = 52.
    const unsigned char* rows = bytes + 40 + 3 * 4;
    // The bottom-up rows hold the indexes.
    EXPECT_EQ(rows[stride * 6 + 32], reduced.pixelIndex(32, 0));
    // 40 + 12 + 36 * 7 = 304 bytes, with nothing spare. The check above looked at the last row in
    // memory, which is the picture's top one.
    EXPECT_EQ(GlobalSize(dib), SIZE_T(40 + 12 + stride * 7));
    GlobalUnlock(dib);
    GlobalFree(dib);
    // A null picture gives no block, so there is nothing to free.
    EXPECT_EQ(PictureColours::PackedDib(QImage()), nullptr);
}

} // namespace
