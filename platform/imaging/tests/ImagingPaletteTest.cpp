// Pictures of colour-table indexes in the imaging control: read from PNG, BMP and JPEG files and
// packed DIBs with their palette and depth, made one depth of each kind, handed out at their own
// depth, and resized by the nearest pixel without new colours.
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

// The checksum that ends a PNG chunk, worked bit by bit. The cast to an unsigned byte matters
// where char is signed: a byte of 0x80 or more would otherwise spread ones over the upper 24 bits.
std::uint32_t Crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        // 0 - (crc & 1) is all ones when the low bit is set and zero when not, so the polynomial
        // is applied or skipped without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG numbers have their high byte first: 33 is written as 00 00 00 21.
void PutBig(QByteArray& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length.
void Chunk(QByteArray& png, const char* type, const QByteArray& data) {
    PutBig(png, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    PutBig(png, Crc32(body));
}

// A PNG of palette indexes at the given depth (1, 2, 4 or 8): index (x + y) mod colours.
QByteArray IndexedPng(int width, int height, int depth, const std::vector<QRgb>& colours) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBig(header, std::uint32_t(width));
    PutBig(header, std::uint32_t(height));
    // After the sizes come the bit depth, colour type 3 for palette indexes, and zeros for
    // deflate, the standard filter set and no interlacing.
    header.append(char(depth)).append(char(3)).append(char(0)).append(char(0)).append(char(0));
    Chunk(png, "IHDR", header);
    QByteArray palette;
    for (QRgb c : colours)
        palette.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    Chunk(png, "PLTE", palette);
    QByteArray rows;
    // Rounded up to whole bytes: 33 pixels of 1 bit take (33 + 7) / 8 = 5 bytes, the last holding
    // a single pixel.
    const int rowBytes = (width * depth + 7) / 8;
    for (int y = 0; y < height; ++y) {
        QByteArray row(rowBytes + 1, '\0'); // filter 0
        for (int x = 0; x < width; ++x) {
            const int index = (x + y) % int(colours.size());
            const int bit = x * depth;
            // The leftmost pixel sits in the high bits. At depth 2, pixel 1 starts at bit 2 and is
            // shifted by 8 - 2 - 2 = 4. The row starts zeroed, so OR is enough to place each
            // index.
            row[1 + bit / 8] = char(std::uint8_t(row[1 + bit / 8]) | (index << (8 - depth - bit % 8)));
        }
        rows.append(row);
    }
    Chunk(png, "IDAT", qCompress(rows).mid(4)); // without Qt's length in front: a zlib stream
    Chunk(png, "IEND", QByteArray());
    return png;
}

// The reds alone keep up to 256 colours apart, since 37 is odd and its multiples don't repeat
// modulo 256. From i = 20 the blue remainder is negative, and qRgb keeps its low byte: -5 becomes
// 251.
std::vector<QRgb> Colours(int n) {
    std::vector<QRgb> colours;
    for (int i = 0; i < n; ++i)
        colours.push_back(qRgb((i * 37) % 256, (i * 91) % 256, (255 - i * 13) % 256));
    return colours;
}

int DibBits(HGLOBAL dib) {
    // The bit count is a 16-bit field at offset 14 of the DIB header, low byte first.
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
    const int bits = bytes[14] | bytes[15] << 8;
    GlobalUnlock(dib);
    return bits;
}

class ImagingPalette : public ::testing::Test {
protected:
    // Returns the path in the form Load takes. The local QFile closes on return, so the bytes are
    // on disk before a control opens them.
    CString Write(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return CString(dir.filePath(name).toUtf8().constData());
    }
    QTemporaryDir dir;
};

TEST_F(ImagingPalette, IndexedFilesKeepTheirDepthAndPalette) {
    struct Case {
        int depth;
        int colours;
        int uniformDepth; // after MakeDepthUniform
        int dibBits;
    };
    // Depth 2 is the odd one out: it is widened to 4, the next depth a packed DIB is made with
    // here, while 1, 4 and 8 stay. The 200 colours leave an 8-bit table partly filled.
    for (const Case c : {Case{1, 2, 1, 1}, Case{2, 4, 4, 4}, Case{4, 16, 4, 4}, Case{8, 200, 8, 8}}) {
        SCOPED_TRACE(c.depth);
        const std::vector<QRgb> colours = Colours(c.colours);
        const CString path = Write("p.png", IndexedPng(33, 9, c.depth, colours));
        CImagingControl plain;
        ASSERT_EQ(plain.Load(path), CImagingControl::kOk);
        EXPECT_FALSE(plain.IsIndexed()); // the editor's pictures: colour words
        CImagingControl control;
        // Set before loading, because it decides how the file's pixels are taken in; the control
        // above, without it, gets colours from the same file.
        control.SetKeepPalette(true);
        ASSERT_EQ(control.Load(path), CImagingControl::kOk);
        ASSERT_TRUE(control.IsIndexed());
        EXPECT_EQ(control.GetBitmapBits(), c.depth);
        // x + y runs from 0 to 40, which makes 41 different indexes: fewer than the 200 colours of
        // the last case, more than the table of the others.
        EXPECT_EQ(control.GetColorCount(), std::min(c.colours, 33 + 9 - 1)); // the indexes in use
        // The result says whether the picture was changed, so it is true for depth 2 alone.
        EXPECT_EQ(control.MakeDepthUniform(), c.depth == 2);
        EXPECT_EQ(control.GetBitmapBits(), c.uniformDepth);
        if (c.depth == 2)
            EXPECT_EQ(control.Picture().colorCount(), 16);
        // Handed out at its own depth, and read back with the same indexes and colours.
        HGLOBAL dib = control.GetDIB();
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(DibBits(dib), c.dibBits);
        CImagingControl back;
        back.SetKeepPalette(true);
        ASSERT_EQ(back.SetDIB(dib), CImagingControl::kOk);
        GlobalFree(dib);
        ASSERT_TRUE(back.IsIndexed());
        EXPECT_EQ(back.GetBitmapBits(), c.dibBits);
        // Compared with the formula that IndexedPng used, not with the first control, so a mistake
        // made alike on the way out and on the way back would still show.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 33; ++x)
                ASSERT_EQ(back.Picture().pixel(x, y) & 0xFFFFFFu, colours[size_t((x + y) % c.colours)] & 0xFFFFFFu)
                    << x << "," << y;
    }
}

TEST_F(ImagingPalette, GreyJpegIsIndexedAndColourPicturesBecome24Bits) {
    // A ramp from 0 to 19 * 12 = 228, which stays within a byte.
    QImage grey(20, 10, QImage::Format_Grayscale8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            grey.scanLine(y)[x] = std::uint8_t(x * 12);
    QByteArray jpeg;
    {
        // The inner block ends the buffer's life before the bytes are read.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(grey.save(&buffer, "JPEG", 95));
    }
    EXPECT_EQ(PictureFiles::ReadDepth(jpeg), 8);
    CImagingControl control;
    control.SetKeepPalette(true);
    ASSERT_EQ(control.Load(Write("g.jpg", jpeg)), CImagingControl::kOk);
    EXPECT_TRUE(control.IsIndexed());
    EXPECT_EQ(control.GetBitmapBits(), 8);

    // A colour picture of 32 bits becomes 24; one of 24 stays.
    CImagingControl colour;
    colour.SetKeepPalette(true);
    ASSERT_EQ(colour.SetPicture(QImage(8, 8, QImage::Format_RGB32), 0, 0), CImagingControl::kOk);
    EXPECT_EQ(colour.GetBitmapBits(), 32);
    // True reports a change and false, on the second call, that nothing was left to do, so
    // repeating the call is harmless.
    EXPECT_TRUE(colour.MakeDepthUniform());
    EXPECT_EQ(colour.GetBitmapBits(), 24);
    EXPECT_FALSE(colour.MakeDepthUniform());
}

TEST_F(ImagingPalette, TheHeadersDepth) {
    QImage rgb(4, 4, QImage::Format_RGB32);
    rgb.fill(Qt::red);
    // RGB32 has no alpha to keep, so each format stores three channels of 8 bits. Twenty bytes end
    // before any of the headers states a depth: a bitmap has it at offset 28 and a PNG at 24, and
    // zero then means unknown.
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(rgb.save(&buffer, format));
        EXPECT_EQ(PictureFiles::ReadDepth(bytes), 24) << format;
        EXPECT_EQ(PictureFiles::ReadDepth(bytes.left(20)), 0) << format;
    }
    EXPECT_EQ(PictureFiles::ReadDepth(IndexedPng(3, 3, 2, Colours(4))), 2);
    EXPECT_EQ(PictureFiles::ReadDepth(QByteArray("not a picture")), 0);
}

TEST_F(ImagingPalette, NearestResizeKeepsTheColoursAndThePalette) {
    const std::vector<QRgb> colours = Colours(16);
    CImagingControl control;
    control.SetKeepPalette(true);
    ASSERT_EQ(control.Load(Write("r.png", IndexedPng(40, 30, 4, colours))), CImagingControl::kOk);
    // Neither side is a multiple of the old one (40 to 97, 30 to 61), so the mapping of pixels has
    // to deal with fractions.
    ASSERT_EQ(control.Size(97, 61, 0), CImagingControl::kOk);
    ASSERT_TRUE(control.IsIndexed());
    EXPECT_EQ(control.GetBitmapWidth(), 97.0f);
    EXPECT_EQ(control.GetBitmapHeight(), 61.0f);
    EXPECT_EQ(control.GetBitmapBits(), 4);
    EXPECT_EQ(control.GetColorCount(), 16);
    // The corners are the source's corners.
    EXPECT_EQ(control.Picture().pixelIndex(0, 0), 0);
    // The last pixel must come from the source's last, at 39,29, whose index is 68 % 16 = 4.
    EXPECT_EQ(control.Picture().pixelIndex(96, 60), (39 + 29) % 16);
    // A colour picture resized by the nearest pixel gets no new colours either; smoothly it does.
    QImage stripes(10, 10, QImage::Format_RGB32);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    CImagingControl colour;
    ASSERT_EQ(colour.SetPicture(stripes, 0, 0), CImagingControl::kOk);
    // Copied before the first resize, so that both methods start from the same 10 x 10 stripes.
    CImagingControl smooth;
    smooth.SetBitmapFrom(colour);
    ASSERT_EQ(colour.Size(23, 17, 0), CImagingControl::kOk);
    EXPECT_EQ(colour.GetColorCount(), 2);
    ASSERT_EQ(smooth.Size(23, 17, CImagingControl::kResizeSmooth), CImagingControl::kOk);
    // Smoothing mixes red and blue where stripes meet, which yields colours the source doesn't
    // have.
    EXPECT_GT(smooth.GetColorCount(), 2);
}

TEST_F(ImagingPalette, ToneChangesAnIndexedPicturesTableOnly) {
    CImagingControl control;
    control.SetKeepPalette(true);
    // Two table entries used in turn along a row: pixel 0,0 shows entry 0 and pixel 1,0 shows
    // entry 1, so the two checks below cover the whole table.
    ASSERT_EQ(control.Load(Write("t.png", IndexedPng(8, 8, 8, {qRgb(0, 0, 0), qRgb(100, 100, 100)}))),
              CImagingControl::kOk);
    ASSERT_EQ(control.Fade(500), CImagingControl::kOk);
    ASSERT_EQ(control.Brightness(0), CImagingControl::kOk);
    ASSERT_TRUE(control.IsIndexed());
    // Halfway to white with the fraction dropped: 0 gives 127 and 100 gives 177. The brightness of
    // 0 that follows must not shift them.
    EXPECT_EQ(control.Picture().pixel(0, 0) & 0xFFFFFFu, qRgb(127, 127, 127) & 0xFFFFFFu);
    EXPECT_EQ(control.Picture().pixel(1, 0) & 0xFFFFFFu, qRgb(177, 177, 177) & 0xFFFFFFu);
}

} // namespace
