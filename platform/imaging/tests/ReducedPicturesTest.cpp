// Pictures too large to hold, read reduced: the factor, the box means of every kind of file the
// reduced reading takes, the resolution that goes with the factor, and what stays a fault.
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureFiles.h"
#include "testsupport/PngRows.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using PictureFiles::Fault;

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// A picture with something in every pixel: colours that differ along both sides, and alpha.
QImage Pattern(int w, int h, bool alpha) {
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x ^ y) * 13 % 256,
                                       alpha ? (x * 17 + y * 3) % 256 : 255));
    return image;
}

// Colours that change slowly, as a photograph's do.
QImage Smooth(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(40 + x * 6, 60 + y * 8, 200 - x * 3 - y * 2));
    return image;
}

// The means of the k x k boxes of a picture held whole (alpha-weighted colours where it has
// alpha), rounded half up: what the reduced reading must give.
QImage BoxMeans(const QImage& source, int k) {
    const QImage whole = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const bool alpha = whole.hasAlphaChannel();
    const int w = (whole.width() + k - 1) / k, h = (whole.height() + k - 1) / k;
    QImage means(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int by = 0; by < h; ++by)
        for (int bx = 0; bx < w; ++bx) {
            std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int y = by * k; y < std::min(whole.height(), by * k + k); ++y)
                for (int x = bx * k; x < std::min(whole.width(), bx * k + k); ++x) {
                    const QRgb c = whole.pixel(x, y);
                    const std::uint64_t weight = alpha ? std::uint64_t(qAlpha(c)) : 1;
                    r += qRed(c) * weight;
                    g += qGreen(c) * weight;
                    b += qBlue(c) * weight;
                    a += weight;
                    ++n;
                }
            if (alpha && a == 0)
                means.setPixel(bx, by, qRgba(0, 0, 0, 0));
            else if (alpha)
                means.setPixel(bx, by, qRgba(int((r + a / 2) / a), int((g + a / 2) / a), int((b + a / 2) / a),
                                             int((a + n / 2) / n)));
            else
                means.setPixel(bx, by, qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
        }
    return means;
}

// The largest difference of a channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// A BMP of 16 bits a pixel (5-5-5) from a picture, written byte by byte, top-down when asked.
QByteArray Bmp16(const QImage& picture, bool topDown) {
    const int w = picture.width(), h = picture.height(), stride = (w * 2 + 3) / 4 * 4;
    QByteArray file(54 + stride * h, '\0');
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, std::uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(topDown ? -h : h));
    file[26] = 1;
    file[28] = 16;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = picture.pixel(x, y);
            const std::uint32_t v = std::uint32_t(qRed(c) >> 3) << 10 | std::uint32_t(qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
            const int row = topDown ? y : h - 1 - y;
            file[54 + row * stride + 2 * x] = char(v & 0xFF);
            file[54 + row * stride + 2 * x + 1] = char(v >> 8);
        }
    return file;
}

TEST(ReducedPictures, TheFactorIsTheSmallestThatFits) {
    struct Case {
        qint64 w, h;
        qsizetype cap;
        int factor;
    };
    const qsizetype cap = PictureFiles::kReducedPixels;
    for (const Case& c : {Case{20000, 20000, cap, 5}, Case{4096, 4096, cap, 1}, Case{4097, 4096, cap, 2},
                          Case{8193, 4096, cap, 2}, Case{12288, 12288, cap, 3}, Case{12289, 12289, cap, 4},
                          Case{32767, 32767, cap, 8}, Case{32767, 1, cap, 1}, Case{10, 10, 1, 10}, Case{7, 3, 4, 3}})
        EXPECT_EQ(PictureFiles::ReductionFactor(c.w, c.h, c.cap), c.factor) << c.w << " x " << c.h;
}

// Every kind of file the reduced reading takes, against the means of the same picture read whole;
// small limits bring a small picture onto the reduced path.
TEST(ReducedPictures, EveryKindGivesTheBoxMeansOfThePictureReadWhole) {
    const QImage colours = Pattern(23, 17, false);
    const QImage clear = Pattern(23, 17, true);
    QImage indexed = colours.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QImage grey = colours.convertToFormat(QImage::Format_Grayscale8);
    QImage grey16 = colours.convertToFormat(QImage::Format_Grayscale16);
    QImage mono = colours.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    struct Case {
        const char* name;
        QByteArray bytes;
        int tolerance;
    };
    const Case cases[] = {
        {"PNG of colours", Encoded(colours, "png"), 0},
        {"PNG with alpha", Encoded(clear, "png"), 1},
        {"PNG of a palette", Encoded(indexed, "png"), 0},
        {"PNG of grey", Encoded(grey, "png"), 0},
        {"PNG of 16-bit grey", Encoded(grey16, "png"), 1},
        {"PNG of one bit", Encoded(mono, "png"), 0},
        {"BMP of 24 bits", Encoded(colours, "bmp"), 0},
        {"BMP of a palette", Encoded(indexed, "bmp"), 0},
        {"BMP of one bit", Encoded(mono, "bmp"), 0},
        {"BMP of 16 bits", Bmp16(colours, false), 0},
        {"BMP of 16 bits, top down", Bmp16(colours, true), 0},
        // The decoder's own scaling is near the box means where the picture is smooth.
        {"JPEG", Encoded(Smooth(23, 17), "jpeg"), 6},
    };
    for (const Case& c : cases) {
        QImage whole;
        ASSERT_EQ(PictureFiles::Read(c.bytes, 1 << 20, whole), Fault::None) << c.name;
        // 23 x 17 over 100 pixels: a factor of 3 gives 8 x 6.
        QImage reduced;
        int factor = 0;
        ASSERT_EQ(PictureFiles::ReadWithin(c.bytes, 100, 64, reduced, factor), Fault::None) << c.name;
        EXPECT_EQ(factor, 3) << c.name;
        ASSERT_EQ(reduced.size(), QSize(8, 6)) << c.name;
        EXPECT_EQ(reduced.hasAlphaChannel(), whole.hasAlphaChannel()) << c.name;
        EXPECT_LE(LargestDifference(reduced, BoxMeans(whole, 3)), c.tolerance) << c.name;
        // Within the limit the picture is read whole, as Read reads it.
        QImage kept;
        ASSERT_EQ(PictureFiles::ReadWithin(c.bytes, 1 << 20, 64, kept, factor), Fault::None) << c.name;
        EXPECT_EQ(factor, 1) << c.name;
        EXPECT_EQ(kept, whole) << c.name;
    }
}

TEST(ReducedPictures, WhatCannotBeReadReducedIsTooLargeAndACutFileDamaged) {
    const QByteArray png = Encoded(Pattern(23, 17, false), "png");
    QImage image;
    int factor = 0;
    // An interlaced PNG: its rows come in passes.
    QByteArray interlaced = png;
    interlaced[8 + 8 + 12] = 1;
    EXPECT_EQ(PictureFiles::ReadWithin(interlaced, 100, 64, image, factor), Fault::TooLarge);
    // A run-length coded BMP: one row of 23 pixels of index 1, then the end.
    QByteArray runs(14 + 40 + 8, '\0');
    auto put32 = [&](QByteArray& b, int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    runs[0] = 'B';
    runs[1] = 'M';
    put32(runs, 10, 14 + 40 + 8);
    put32(runs, 14, 40);
    put32(runs, 18, 200);
    put32(runs, 22, 1);
    runs[26] = 1;
    runs[28] = 8;
    put32(runs, 30, 1);
    runs.append(QByteArray("\xC8\x01\x00\x01", 4));
    EXPECT_EQ(PictureFiles::ReadWithin(runs, 100, 64, image, factor), Fault::TooLarge);
    // A side over 32767 whatever the limits.
    QByteArray wide = png;
    wide[16] = 0;
    wide[17] = 1;
    wide[18] = 0;
    wide[19] = 0;
    EXPECT_EQ(PictureFiles::ReadWithin(wide, 100, 64, image, factor), Fault::TooLarge);
    // A second header after the first, of the largest size a header can give: the picture was
    // walked by the first.
    QByteArray twice = png;
    QByteArray header = png.mid(8, 8 + 13 + 4);
    for (int i = 0; i < 4; ++i)
        header[8 + i] = char(i == 0 ? 0x7F : 0xFF);
    twice.insert(8 + 8 + 13 + 4, header);
    EXPECT_EQ(PictureFiles::ReadWithin(twice, 100, 64, image, factor), Fault::Damaged);
    // Data chunks that end before the last row: the picture's stream cut short, the file's
    // chunks still whole.
    PngRows rows(40, 40, 0);
    std::vector<unsigned char> line(40, 90);
    for (int y = 0; y < 20; ++y)
        rows.Row(0, line.data(), line.size());
    const std::string half = rows.Finish();
    EXPECT_EQ(PictureFiles::ReadWithin(QByteArray(half.data(), qsizetype(half.size())), 100, 64, image, factor),
              Fault::Damaged);
    // A file cut in the middle.
    EXPECT_EQ(PictureFiles::ReadWithin(png.left(png.size() / 2), 100, 64, image, factor), Fault::Damaged);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(PictureFiles::ReadWithin(QByteArray("no picture"), 100, 64, image, factor), Fault::NotAPicture);
}

// A grey picture of 20000 x 20000 whose 5 x 5 boxes each have a mean of their own: every row of a
// box's band is the row above plus 2, so most rows are written as that difference.
std::string LargeGreyPng(int dotsPerMetre) {
    const int side = 20000, k = 5;
    PngRows png(side, side, 0, dotsPerMetre);
    std::vector<unsigned char> row(side), step(side, 2);
    for (int y = 0; y < side; ++y) {
        const int dy = y % k;
        if (dy != 0) {
            png.Row(2, step.data(), step.size());
            continue;
        }
        const int by = y / k;
        for (int x = 0; x < side; ++x) {
            const int bx = x / k, dx = x % k;
            // The band's rows are -4, -2, 0, 2 and 4 off the mean, its columns -8 to 8.
            row[size_t(x)] = static_cast<unsigned char>((bx * 7 + by * 13) % 200 + 20 + (dx - 2) * 4 - 4);
        }
        png.Row(0, row.data(), row.size());
    }
    return png.Finish();
}

class LargePicture : public ::testing::Test {
protected:
    CString PathOf(const char* name) const { return CString(dir.filePath(name).toUtf8().constData()); }
    void Write(const char* name, const std::string& bytes) {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), qint64(bytes.size()));
    }
    QTemporaryDir dir;
};

TEST_F(LargePicture, ATwentyThousandPixelPngIsHeldAtAFifthWithItsResolution) {
    // 300 dots per inch.
    const std::string bytes = LargeGreyPng(11811);
    Write("large.png", bytes);
    CImagingControl control;
    ASSERT_EQ(control.Check(PathOf("large.png")), CImagingControl::kOk);
    ASSERT_EQ(control.Load(PathOf("large.png")), CImagingControl::kOk);
    EXPECT_EQ(control.GetReduction(), 5);
    ASSERT_EQ(control.GetBitmapWidth(), 4000.0f);
    ASSERT_EQ(control.GetBitmapHeight(), 4000.0f);
    EXPECT_EQ(control.GetBitmapXRes(), 60);
    EXPECT_EQ(control.GetBitmapYRes(), 60);
    const QImage& picture = control.Picture();
    int wrong = 0;
    for (int by = 0; by < 4000; by += 7)
        for (int bx = 0; bx < 4000; bx += 3) {
            const int mean = (bx * 7 + by * 13) % 200 + 20;
            wrong += picture.pixel(bx, by) != qRgb(mean, mean, mean);
        }
    EXPECT_EQ(wrong, 0);

    // Cut short, it is damaged, not too large, and the held picture stays.
    Write("cut.png", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(control.Check(PathOf("cut.png")), CImagingControl::kDamaged);
    EXPECT_EQ(control.Load(PathOf("cut.png")), CImagingControl::kDamaged);
    EXPECT_EQ(control.GetBitmapWidth(), 4000.0f);
}

} // namespace
