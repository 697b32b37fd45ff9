/*
 * Exercises the imaging control from end to end: saving and loading files, taking pictures from a
 * scanner source, turning, fading and resizing, and passing packed DIBs. Most tests hand a small
 * picture with marked corners to SetPicture, run one operation and read the result back through
 * the getters or single pixels. The failure tests first give the control a picture of known width,
 * so that a refused operation shows as an unchanged width beside the error code. File tests share
 * a fixture whose temporary directory lasts for one test.
 */
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/imaging/ScannerSource.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <sys/stat.h>

namespace {

// A picture whose corners differ, so that every turn and mirror shows.
QImage CornerPicture(int width, int height) {
    // Red, green and blue mark three corners and the fourth stays white like the rest, so the
    // picture has exactly four colours when both sides are at least 2. The colour count test
    // relies on that.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(width - 1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, height - 1, qRgb(0, 0, 255));
    return picture;
}

QRgb PixelOf(const CImagingControl& control, int x, int y) {
    // Converting first and masking off the alpha byte lets 24-bit and 32-bit pictures be compared
    // with plain 0xRRGGBB values.
    return control.Picture().convertToFormat(QImage::Format_RGB32).pixel(x, y) & 0xFFFFFFu;
}

// GoogleTest builds a new fixture for each test, so files of the same name in two tests never
// meet, and QTemporaryDir removes its directory when the fixture goes.
class ImagingControlFiles : public ::testing::Test {
protected:
    CString PathOf(const char* name) const { return CString(dir.filePath(name).toUtf8().constData()); }
    QTemporaryDir dir;
};

TEST_F(ImagingControlFiles, SavedPictureReadsBackWithItsSizeAndResolution) {
    for (const int format : {CImagingControl::kFormatBmp, CImagingControl::kFormatJpeg}) {
        CImagingControl control;
        // The two resolutions differ so that a swap of the axes would show. A bitmap header stores
        // whole pixels per metre: 96 dpi becomes 3780, which is 96.01 dpi on the way back, so the
        // reading has to round to return 96.
        ASSERT_EQ(control.SetPicture(CornerPicture(40, 30), 96, 72), CImagingControl::kOk);
        const CString path = PathOf(format == CImagingControl::kFormatBmp ? "a.bmp" : "a.jpg");
        ASSERT_EQ(control.Save(path, format, 24, 128), CImagingControl::kOk);
        CImagingControl again;
        ASSERT_EQ(again.Load(path), CImagingControl::kOk) << format;
        EXPECT_EQ(again.GetBitmapWidth(), 40.0f);
        EXPECT_EQ(again.GetBitmapHeight(), 30.0f);
        EXPECT_EQ(again.GetBitmapXRes(), 96);
        EXPECT_EQ(again.GetBitmapYRes(), 72);
        // JPEG is lossy, so a pixel is compared exactly for the bitmap alone.
        if (format == CImagingControl::kFormatBmp) {
            EXPECT_EQ(PixelOf(again, 39, 0), 0x00FF00u);
        }
    }
}

// A pipe or a device would block the read or never end: only a regular file is read, and a
// failed read keeps the picture held.
TEST_F(ImagingControlFiles, OnlyARegularFileIsRead) {
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(8, 8), 100, 100), CImagingControl::kOk);
    const CString pipe = PathOf("pipe.bmp");
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.GetString(), 0600), 0);
    // The empty name yields the directory itself, the third kind of path that is not a regular
    // file.
    for (const CString& path : {pipe, PathOf(""), CString("/dev/zero")})
        EXPECT_EQ(control.Load(path), CImagingControl::kFileError) << path.GetString();
    EXPECT_EQ(control.GetBitmapWidth(), 8.0f);
}

// The scanner comes through its source: none here, and a source's picture only when it scanned.
class ImagingTestScanner : public CScannerSource {
public:
    BOOL IsAvailable() const override { return TRUE; }
    // Hands out what the test put into the two fields. On an error the arguments stay untouched,
    // as the base class demands of a cancelled scan.
    int Acquire(QImage& picture, short& xRes, short& yRes) override {
        if (result == CImagingControl::kOk) {
            picture = handed;
            xRes = yRes = 150;
        }
        return result;
    }
    // The code the next scan ends with; tests change it between calls.
    int result = CImagingControl::kOk;
    // Null until a test sets it, which also serves as a scan that succeeds without a picture.
    QImage handed;
};

TEST(ImagingControlScanner, WithoutASourceThereIsNoScanner) {
    CImagingControl control;
    EXPECT_FALSE(control.IsScannerAvailable());
    EXPECT_EQ(control.SelectSource(), CImagingControl::kUnsupported);
    EXPECT_EQ(control.Acquire(), CImagingControl::kUnsupported);
    // A plain base-class source must look the same as no source at all. This also ties its own
    // constant 7 to kUnsupported, which the header repeats as a number.
    CScannerSource none;
    control.SetScannerSource(&none);
    EXPECT_FALSE(control.IsScannerAvailable());
    EXPECT_EQ(control.Acquire(), CImagingControl::kUnsupported);
    // Zero is the bitmap handle of a control that holds no picture.
    EXPECT_EQ(control.GetBitmap(), 0u);
}

TEST(ImagingControlScanner, AScannedPictureIsHeldOnlyWhenTheScanSucceeds) {
    ImagingTestScanner scanner;
    CImagingControl control;
    control.SetScannerSource(&scanner);
    ASSERT_EQ(control.SetPicture(CornerPicture(8, 8), 100, 100), CImagingControl::kOk);
    struct Case {
        int result;
        QImage handed;
        int expected;
    };
    // Three ways to be refused: a failed scan with a usable picture lying ready, a successful scan
    // with a null picture, and one that is too wide. The last needs just 40000 x 4 = 160000 bytes,
    // so it is the length of its side that counts.
    for (const Case& c : {Case{CImagingControl::kUnsupported, CornerPicture(20, 10), CImagingControl::kUnsupported},
                          Case{CImagingControl::kOk, QImage(), CImagingControl::kDamaged},
                          Case{CImagingControl::kOk, QImage(40000, 1, QImage::Format_RGB32), CImagingControl::kTooLarge}}) {
        scanner.result = c.result;
        scanner.handed = c.handed;
        EXPECT_EQ(control.Acquire(), c.expected);
        EXPECT_EQ(control.GetBitmapWidth(), 8.0f);
    }
    // The same control then accepts a good scan, so the refusals left nothing behind; the
    // resolution of 150 replaces the 100 of the first picture.
    scanner.result = CImagingControl::kOk;
    scanner.handed = CornerPicture(20, 10);
    EXPECT_EQ(control.Acquire(), CImagingControl::kOk);
    EXPECT_EQ(control.GetBitmapWidth(), 20.0f);
    EXPECT_EQ(control.GetBitmapXRes(), 150);
}

TEST_F(ImagingControlFiles, JpegStartsWithItsSignature) {
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(16, 16), 100, 100), CImagingControl::kOk);
    ASSERT_EQ(control.Save(PathOf("q.jpg"), CImagingControl::kFormatJpeg, 24, 128), CImagingControl::kOk);
    QFile file(dir.filePath("q.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // FF D8 is the JPEG start-of-image marker, and the next FF opens the marker after it.
    const QByteArray head = file.read(3);
    EXPECT_EQ(head, QByteArray("\xFF\xD8\xFF", 3));
}

TEST_F(ImagingControlFiles, TruncatedOrForeignFilesAreRefusedAndKeepThePicture) {
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(20, 10), 100, 100), CImagingControl::kOk);
    ASSERT_EQ(control.Save(PathOf("whole.bmp"), CImagingControl::kFormatBmp, 24, 128), CImagingControl::kOk);
    QFile whole(dir.filePath("whole.bmp"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // A whole valid file is the raw material: the damaged cases are cut from it, so their opening
    // bytes are those of a real bitmap.
    const QByteArray bytes = whole.readAll();
    struct Case {
        const char* name;
        QByteArray bytes;
        int fault;
    };
    // The fault tells where reading stopped. Files that begin as a bitmap but end early are
    // damaged: half the file still has its headers and lacks rows, and 20 bytes end inside the
    // info header, which starts at 14. Text and an empty file have no known signature and are no
    // picture.
    const Case cases[] = {
        {"cut.bmp", bytes.left(bytes.size() / 2), CImagingControl::kDamaged},
        {"header.bmp", bytes.left(20), CImagingControl::kDamaged},
        {"text.bmp", QByteArray("not a picture at all"), CImagingControl::kNotAPicture},
        {"empty.bmp", QByteArray(), CImagingControl::kNotAPicture},
    };
    for (const Case& c : cases) {
        QFile out(dir.filePath(c.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closing flushes what QFile has buffered; without it Load could meet a shorter file than
        // the case describes.
        out.close();
        // A new control for each case, so that the width of 5 can't be left over from an earlier
        // one.
        CImagingControl target;
        ASSERT_EQ(target.SetPicture(CornerPicture(5, 5), 100, 100), CImagingControl::kOk);
        EXPECT_EQ(target.Load(PathOf(c.name)), c.fault) << c.name;
        EXPECT_EQ(target.GetBitmapWidth(), 5.0f) << c.name;
    }
    // A path without a file is a file error, not a damaged picture, and a control that was empty
    // stays empty.
    CImagingControl missing;
    EXPECT_EQ(missing.Load(PathOf("missing.bmp")), CImagingControl::kFileError);
    EXPECT_EQ(missing.GetBitmap(), 0u);
}

TEST_F(ImagingControlFiles, AFailedSaveKeepsTheOldFile) {
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(8, 8), 100, 100), CImagingControl::kOk);
    ASSERT_EQ(control.Save(PathOf("keep.bmp"), CImagingControl::kFormatBmp, 24, 128), CImagingControl::kOk);
    // Two refusals aimed at the file just written: a format number that doesn't exist, and a
    // control with nothing to save. Opening the file for writing before these checks would empty
    // it.
    EXPECT_EQ(control.Save(PathOf("keep.bmp"), 99, 24, 128), CImagingControl::kUnsupported);
    CImagingControl empty;
    EXPECT_EQ(empty.Save(PathOf("keep.bmp"), CImagingControl::kFormatBmp, 24, 128), CImagingControl::kNoPicture);
    // A separate control reads the file, so success comes from the disk and not from a picture
    // still held.
    CImagingControl again;
    EXPECT_EQ(again.Load(PathOf("keep.bmp")), CImagingControl::kOk);
}

TEST(ImagingControlDensity, HeadersWithoutAResolutionGiveZero) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PictureFiles::Write(CornerPicture(4, 4), PictureFiles::Kind::Bmp, out));
    // Proves that the written header carries a resolution, so the zeros further down come from the
    // bytes that are cleared next.
    EXPECT_GT(PictureFiles::ReadDensity(bytes).x, 0);
    // The bitmap header's pixels-per-metre fields, as a file that says 0 dpi writes them.
    bytes.replace(38, 8, QByteArray(8, '\0'));
    // The two fields take four bytes each at 38 and 42: 14 bytes of file header, then 24 into the
    // info header.
    const PictureFiles::Density density = PictureFiles::ReadDensity(bytes);
    EXPECT_EQ(density.x, 0);
    EXPECT_EQ(density.y, 0);
    // Headers too short for the fields must give zero without a read past the end: 30 bytes stop
    // before offset 38, and the JPEG bytes stop right after a marker, before its length.
    EXPECT_EQ(PictureFiles::ReadDensity(bytes.left(30)).x, 0);
    EXPECT_EQ(PictureFiles::ReadDensity(QByteArray("\xFF\xD8\xFF\xE0", 4)).x, 0);
}

TEST(ImagingControlAdjust, QuarterTurnsAndFlipMoveTheCorners) {
    // Corner colours: red top-left, green top-right, blue bottom-left of a 4 x 2 picture.
    struct Case {
        // In hundredths of a degree, clockwise: after 9000 the red corner has moved from top-left
        // to top-right, at 1,0 of a 2 x 4 picture.
        long angle;
        bool flip;
        int width, height;
        int redX, redY;
    };
    // The expected position of the red corner is enough to tell the turns apart, and the last row
    // shows that a flip exchanges top and bottom, not left and right.
    const Case cases[] = {
        {0, false, 4, 2, 0, 0},     {9000, false, 2, 4, 1, 0}, {18000, false, 4, 2, 3, 1},
        {27000, false, 2, 4, 0, 3}, {0, true, 4, 2, 0, 1},
    };
    for (const Case& c : cases) {
        CImagingControl control;
        ASSERT_EQ(control.SetPicture(CornerPicture(4, 2), 100, 50), CImagingControl::kOk);
        if (c.flip) {
            ASSERT_EQ(control.Flip(), CImagingControl::kOk);
        }
        // Runs for the flip row too, with angle 0, which must leave the flipped picture as it is.
        ASSERT_EQ(control.Rotate(c.angle, 1, 0xFFFFFF), CImagingControl::kOk);
        EXPECT_EQ(control.GetBitmapWidth(), float(c.width)) << c.angle;
        EXPECT_EQ(control.GetBitmapHeight(), float(c.height)) << c.angle;
        EXPECT_EQ(PixelOf(control, c.redX, c.redY), 0xFF0000u) << c.angle << " flip " << c.flip;
        // A quarter turn swaps the resolutions with the axes.
        EXPECT_EQ(control.GetBitmapXRes(), c.angle % 18000 ? 50 : 100);
    }
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(4, 2), 100, 100), CImagingControl::kOk);
    // An angle that isn't a multiple of a quarter turn is refused.
    EXPECT_EQ(control.Rotate(4500, 1, 0), CImagingControl::kBadArgument);
}

TEST(ImagingControlAdjust, FadeLightensInSteps) {
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 100, 255));
    // The amount is in thousandths of the way to white, and fractions are dropped: at 250, level
    // 100 becomes 100 + 155 * 0.25 = 138.75, kept as 138 (0x8A). Brightness rounds instead, so the
    // two can differ by one for the same amount.
    const struct {
        short amount;
        QRgb expected;
    } cases[] = {{0, 0x0064FF}, {250, 0x3F8AFF}, {500, 0x7FB1FF}, {750, 0xBFD8FF}};
    for (const auto& c : cases) {
        // Each amount starts from the unfaded pixel, as fades on one control would add up.
        CImagingControl control;
        ASSERT_EQ(control.SetPicture(picture, 100, 100), CImagingControl::kOk);
        ASSERT_EQ(control.Fade(c.amount), CImagingControl::kOk);
        EXPECT_EQ(PixelOf(control, 0, 0), c.expected) << c.amount;
    }
    CImagingControl empty;
    EXPECT_EQ(empty.Fade(250), CImagingControl::kNoPicture);
}

TEST(ImagingControlAdjust, ResizeConvertAndColourCount) {
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(10, 6), 100, 100), CImagingControl::kOk);
    // The four colours are the three corners and the white, and they must survive the change to 24
    // bits below.
    EXPECT_EQ(control.GetColorCount(), 4);
    EXPECT_EQ(control.GetBitmapBits(), 32);
    ASSERT_EQ(control.ColorRes(24, 2, 0, 0), CImagingControl::kOk);
    EXPECT_EQ(control.GetBitmapBits(), 24);
    EXPECT_EQ(control.GetColorCount(), 4);
    // One side grows while the other shrinks, so the sides are scaled independently, and the depth
    // set before must remain.
    ASSERT_EQ(control.Size(21.0f, 3.0f, 0), CImagingControl::kOk);
    EXPECT_EQ(control.GetBitmapWidth(), 21.0f);
    EXPECT_EQ(control.GetBitmapHeight(), 3.0f);
    EXPECT_EQ(control.GetBitmapBits(), 24);
    EXPECT_EQ(control.Size(0.0f, 3.0f, 0), CImagingControl::kBadArgument);
    // A size asked for beyond the limit is a bad argument here, while a scanned picture of that
    // width is reported as too large.
    EXPECT_EQ(control.Size(40000.0f, 40000.0f, 2), CImagingControl::kBadArgument);
}

TEST(ImagingControlDib, PackedDibRoundTripAndDamagedBlocks) {
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(CornerPicture(5, 3), 150, 150), CImagingControl::kOk);
    // The block belongs to the caller. SetDIB reads it without taking it over, which is why it can
    // be measured and freed further down.
    HGLOBAL dib = control.GetDIB();
    ASSERT_NE(dib, nullptr);
    CImagingControl again;
    ASSERT_EQ(again.SetDIB(dib), CImagingControl::kOk);
    EXPECT_EQ(again.GetBitmapWidth(), 5.0f);
    EXPECT_EQ(again.GetBitmapHeight(), 3.0f);
    EXPECT_EQ(again.GetBitmapXRes(), 150);
    // Blue is the bottom-left corner. DIB rows usually run from the bottom up, and a picture read
    // the wrong way round would have red here.
    EXPECT_EQ(PixelOf(again, 0, 2), 0x0000FFu);

    // The same block cut short, with a header claiming a huge picture, and with a bad header size.
    const SIZE_T size = GlobalSize(dib);
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
    // Copied out before the block is freed, so that each damaged variant differs from a valid
    // block in one respect.
    const std::vector<std::uint8_t> whole(bytes, bytes + size);
    GlobalUnlock(dib);
    GlobalFree(dib);
    // Packs the bytes into a new movable global block, the form SetDIB takes; the caller frees it.
    const auto blockOf = [](const std::vector<std::uint8_t>& b) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, b.size());
        std::memcpy(GlobalLock(block), b.data(), b.size());
        GlobalUnlock(block);
        return block;
    };
    // Fifty bytes are the 40-byte header and 10 of pixels, less than a single row of five pixels.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 50);
    std::vector<std::uint8_t> huge = whole;
    // Width is at offset 4 and height at 8, low byte first, so both become 65535. The block is far
    // smaller than that claims, and the sizes must be checked against it before rows are read.
    huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0, huge[7] = 0;
    huge[8] = 0xFF, huge[9] = 0xFF, huge[10] = 0, huge[11] = 0;
    std::vector<std::uint8_t> badHeader = whole;
    // The block starts with the size of its own header, so 200 would place the pixels beyond a
    // point the real header supports.
    badHeader[0] = 200;
    for (const auto* b : {&cut, &huge, &badHeader}) {
        HGLOBAL block = blockOf(*b);
        CImagingControl target;
        // Any error code will do here; what counts is that the block is refused and no picture is
        // held afterwards.
        EXPECT_NE(target.SetDIB(block), CImagingControl::kOk);
        EXPECT_EQ(target.GetBitmap(), 0u);
        GlobalFree(block);
    }
}

TEST(ImagingControlCopy, AssignedBitmapIsAnIndependentCopy) {
    CImagingControl source;
    ASSERT_EQ(source.SetPicture(CornerPicture(4, 4), 100, 100), CImagingControl::kOk);
    CImagingControl copy;
    copy.SetBitmapFrom(source);
    // QImage shares its pixels between copies until one is written to, so the fade is the moment
    // when a copy that isn't independent would change the source.
    ASSERT_EQ(copy.Fade(500), CImagingControl::kOk);
    EXPECT_EQ(PixelOf(source, 0, 0), 0xFF0000u);
    EXPECT_NE(PixelOf(copy, 0, 0), 0xFF0000u);
    // Clearing the copy must not take the source's bitmap along.
    copy.ClearBitmap();
    EXPECT_EQ(copy.GetBitmap(), 0u);
    EXPECT_NE(source.GetBitmap(), 0u);
}

} // namespace
