/*
 * Checks CEmbImage through its public methods, mostly with small pictures made in memory.
 * GivePicture puts a picture into the control and normalises it; a test then sets placement or
 * display mode and looks at the placed rectangle, or at pixels read back through DisplayOf and
 * PixelOf. The expected numbers follow from 254 image units to the inch, so 100 pixels at 100 dpi
 * span 254 units. The file tests work in a temporary directory, and the last test checks
 * FitPreviewPicture on a bare control.
 */
#include "shared/image/EmbImage.h"

#include "makerlibs/snapline/SnaplinePicture.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/imaging/ImagingControl.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

// Gives readable rectangles in failure messages. It stays outside the unnamed namespace because
// the test library finds it by the namespace of CRect.
void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Written without alpha, to match PixelOf, which masks the alpha byte off.
constexpr QRgb kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Red top-left, green top-right, blue bottom-left, white elsewhere.
QImage CornerPicture(int width, int height) {
    // Three differently coloured corners tell a mirrored picture from a turned one. The marks are
    // single pixels, so they sit exactly on the corner coordinates.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(kWhite);
    picture.setPixel(0, 0, kRed);
    picture.setPixel(width - 1, 0, kGreen);
    picture.setPixel(0, height - 1, kBlue);
    return picture;
}

// EnsureControl has to come first, since GetControl gives null until then. A failed ASSERT here
// leaves only this helper, and the calling test runs on.
void GivePicture(CEmbImage& image, const QImage& picture, int dpi) {
    image.EnsureControl();
    ASSERT_EQ(image.GetControl()->SetPicture(picture, short(dpi), short(dpi)), CImagingControl::kOk);
    ASSERT_EQ(image.NormalizeLoadedPicture(0), 1);
}

// The display bitmap read back into a control.
CImagingControl DisplayOf(CEmbImage& image) {
    // Gives an empty control when nothing is displayed. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    CRect source;
    HGLOBAL dib = image.MakeDisplayDIB(source);
    CImagingControl shown;
    if (dib) {
        EXPECT_EQ(shown.SetDIB(dib), CImagingControl::kOk);
        EXPECT_EQ(source, CRect(0, 0, int(shown.GetBitmapWidth()), int(shown.GetBitmapHeight())));
        GlobalFree(dib);
    }
    return shown;
}

QRgb PixelOf(const CImagingControl& control, int x, int y) {
    return control.Picture().convertToFormat(QImage::Format_RGB32).pixel(x, y) & 0xFFFFFFu;
}

TEST(EmbImage, NewImageIsEmptyUnplacedAndHidden) {
    CEmbImage image;
    EXPECT_TRUE(image.IsEmpty());
    // The flag alone is not enough: without a picture IsSelected stays false.
    image.SetSelected(1);
    EXPECT_FALSE(image.IsSelected());
    // Starting from 1 shows that GetPlacedBounds writes zeros and does not just leave its
    // arguments alone.
    float l = 1, t = 1, r = 1, b = 1;
    image.GetPlacedBounds(l, t, r, b);
    EXPECT_EQ(l + t + r + b, 0.0f);
    EXPECT_EQ(image.GetPlacedRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(image.GetDisplayMode(), CEmbImage::kHidden);
    CRect source;
    EXPECT_EQ(image.MakeDisplayDIB(source), nullptr);
    HGLOBAL dib = nullptr;
    EXPECT_EQ(image.CopyToDIB(&dib, 1), 2);
}

// Covers reduction to 150 dpi, enlargement of a short side to 64 pixels and the 4096-pixel limit.
// For 40 x 30 at 96 dpi the height goes to 64, the width to 40 * 64 / 30 = 85, and the resolution
// to 100; the placed width is then 85 * 254 / 100 = 215.9, rounded to 216. A resolution of 0 is
// replaced by 100.
TEST(EmbImage, LoadedPicturesAreBroughtToTheWorkingSize) {
    const struct {
        int width, height, dpi;
        int newWidth, newHeight, newDpi;
        CRect placed;
    } cases[] = {
        {5000, 3000, 300, 2500, 1500, 150, CRect(0, 0, 4233, 2540)},
        {3000, 5000, 300, 1500, 2500, 150, CRect(0, 0, 2540, 4233)},
        {40, 30, 96, 85, 64, 100, CRect(0, 0, 216, 163)},
        {100, 80, 72, 100, 80, 72, CRect(0, 0, 353, 282)},
        {200, 100, 0, 200, 100, 100, CRect(0, 0, 508, 254)},
        {9000, 1000, 100, 4096, 455, 50, CRect(0, 0, 20808, 2311)},
        {1000, 800, 200, 750, 600, 150, CRect(0, 0, 1270, 1016)},
        // The font maker's template cases: 10 x 5 inches at 300 dpi, and a picture 0.2 inches high.
        {3000, 1500, 300, 1500, 750, 150, CRect(0, 0, 2540, 1270)},
        {40, 20, 100, 128, 64, 100, CRect(0, 0, 325, 163)},
    };
    for (const auto& c : cases) {
        CEmbImage image;
        GivePicture(image, CornerPicture(c.width, c.height), c.dpi);
        EXPECT_EQ(image.GetControl()->GetBitmapWidth(), float(c.newWidth)) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetControl()->GetBitmapHeight(), float(c.newHeight)) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetXResolution(), c.newDpi) << c.width;
        // The control must carry the same resolution as the image object, since both describe the
        // one picture.
        EXPECT_EQ(image.GetControl()->GetBitmapXRes(), c.newDpi) << c.width;
        EXPECT_EQ(image.GetControl()->GetBitmapBits(), 24);
        EXPECT_EQ(image.GetPlacedRect(), c.placed) << c.width;
    }
}

// A 100 x 100 pixel picture at 100 dpi is 254 units square; the placement stretches it.
void PlaceAt(CEmbImage& image, float width, float height) {
    GivePicture(image, CornerPicture(100, 100), 100);
    // A width of 1000 gives the factor 1000 / 254, so the 254 image units become 1000 design
    // units. With zero offsets the top-left corner lies on the design origin.
    image.SetTransform(CAffineTrans(width / 254.0f, 0, 0, height / 254.0f, 0, 0));
}

// With equal factors one correction serves both axes, which keeps the proportions: 300 x 200
// halved would be 150 x 100, so the factor becomes 163 / 200 = 0.815 and the result 244.5 x 163.
// With unequal factors each side is limited by itself, so 2000 * 0.01 = 20 goes up to 163 while
// the other side still doubles.
TEST(EmbImage, ScalingKeepsTheSidesWithinTheLimits) {
    const struct {
        float width, height, sx, sy;
        float newWidth, newHeight;
        bool mirrored;
    } cases[] = {
        {2000, 1000, 10, 10, 10000, 5000, false},   // the longer side decides the maximum
        {300, 200, 0.5f, 0.5f, 244.5f, 163, false}, // the shorter side decides the minimum
        {2000, 1000, 10, 1, 10000, 1000, false},    // free scaling limits each axis alone
        {2000, 1000, -10, -10, 10000, 5000, true},  // the sign survives the clamp
        {2000, 1000, 0.01f, 2, 163, 2000, false},
        {1000, 1000, 2, 2, 2000, 2000, false},
    };
    for (const auto& c : cases) {
        CEmbImage image;
        PlaceAt(image, c.width, c.height);
        image.ScaleAbout(0, 0, c.sx, c.sy);
        float l = 0, t = 0, r = 0, b = 0;
        image.GetPlacedBounds(l, t, r, b);
        EXPECT_NEAR(r - l, c.newWidth, 0.5f) << c.sx << "," << c.sy;
        EXPECT_NEAR(b - t, c.newHeight, 0.5f) << c.sx << "," << c.sy;
        float x = 0, y = 0;
        // Bounds cannot show a mirror image, so the picture's top-right corner is mapped instead.
        // Scaled about the origin, it lands at a negative x only when the sign was kept.
        image.GetTransform().Transform(254.0f, 0.0f, &x, &y);
        EXPECT_EQ(x < 0, c.mirrored);
    }
}

TEST(EmbImage, ScalingAboutAPointKeepsThatPoint) {
    CEmbImage image;
    PlaceAt(image, 1000, 1000);
    image.Translate(100, 200);
    // The fixed point is the centre of (100, 200)-(1100, 1200). The left edge moves to 600 + (100
    // - 600) * 2 = -400 and the right edge to 1600.
    image.ScaleAbout(600, 700, 2, 2);
    EXPECT_EQ(image.GetPlacedRect(), CRect(-400, -300, 1600, 1700));
}

// A copy of 500 x 250 pixels over the placed (100, 200)-(1100, 1200): two units a pixel across,
// four down; pixels back to design units, whole and in fractions; nothing without pixels.
TEST(EmbImage, PixelsOfACopyOverThePlacedRectangle) {
    CEmbImage image;
    PlaceAt(image, 1000, 1000);
    image.Translate(100, 200);
    ASSERT_EQ(image.GetPlacedRect(), CRect(100, 200, 1100, 1200));
    // (301 - 100) / 2 = 100.5 and (603 - 200) / 4 = 100.75.
    CPoint p(301, 603);
    image.DesignToPixels(CSize(500, 250), p);
    EXPECT_EQ(p, CPoint(101, 101)) << "100.5 and 100.75 round to the nearest";
    // Going back from the rounded pixel gives 100 + 101 * 2 = 302 and 200 + 101 * 4 = 604, not the
    // starting point: with whole points a round trip may shift by a fraction of a pixel's span.
    image.PixelsToDesign(CSize(500, 250), p);
    EXPECT_EQ(p, CPoint(302, 604));
    CArray<CFPoint, CFPoint> points;
    points.Add(CFPoint(10.5f, 2.25f));
    // The array form keeps fractions: 100 + 10.5 * 2 = 121 and 200 + 2.25 * 4 = 209.
    image.PixelsToDesign(CSize(500, 250), points);
    EXPECT_FLOAT_EQ(points[0].x, 121.0f);
    EXPECT_FLOAT_EQ(points[0].y, 209.0f);
    CPoint kept(5, 7);
    image.PixelsToDesign(CSize(0, 0), kept);
    EXPECT_EQ(kept, CPoint(5, 7));
}

// The pictures are 200 x 100 pixels at 100 dpi, so an unscaled placement keeps the pixel count. A
// quarter turn swaps the sides and brings the top-left corner to the top right, at x = 99. In the
// doubled case the offset of 5 leaves no trace, because the bitmap holds the picture and not its
// position.
TEST(EmbImage, DisplayBitmapFollowsThePlacement) {
    // Where the picture's red top-left corner lands in the display bitmap of a 4 x 2 picture.
    struct Case {
        const char* name;
        CAffineTrans trans;
        int width, height, redX, redY;
    };
    CAffineTrans quarter;
    quarter.Rotate(90);
    CAffineTrans half;
    // Turns add up on the same transform, so two quarter turns make the half turn.
    half.Rotate(90);
    half.Rotate(90);
    CAffineTrans threeQuarters;
    threeQuarters.Rotate(270);
    const Case cases[] = {
        {"identity", CAffineTrans(), 200, 100, 0, 0},
        {"mirrored top to bottom", CAffineTrans(1, 0, 0, -1, 0, 0), 200, 100, 0, 99},
        {"mirrored left to right", CAffineTrans(-1, 0, 0, 1, 0, 0), 200, 100, 199, 0},
        {"quarter turn", quarter, 100, 200, 99, 0},
        {"half turn", half, 200, 100, 199, 99},
        {"three quarters", threeQuarters, 100, 200, 0, 199},
        {"doubled", CAffineTrans(2, 0, 0, 2, 5, 5), 400, 200, 0, 0},
    };
    for (const Case& c : cases) {
        CEmbImage image;
        GivePicture(image, CornerPicture(200, 100), 100);
        // A new image is hidden, and MakeDisplayDIB would give null without this.
        image.SetDisplayMode(CEmbImage::kShowPlain);
        image.SetTransform(c.trans);
        const CImagingControl shown = DisplayOf(image);
        // The size is asserted first so that the pixel read below stays inside the picture.
        ASSERT_EQ(shown.GetBitmapWidth(), float(c.width)) << c.name;
        ASSERT_EQ(shown.GetBitmapHeight(), float(c.height)) << c.name;
        EXPECT_EQ(PixelOf(shown, c.redX, c.redY), kRed) << c.name;
    }
}

// The placed rectangle is 508 x 254 with its centre at the whole point (254, 127), so two quarter
// turns about it give back the same rectangle without rounding. A single turn then exchanges width
// and height.
TEST(EmbImage, RotatingTwiceTurnsHalfWayAboutTheCentre) {
    CEmbImage image;
    GivePicture(image, CornerPicture(200, 100), 100);
    const CRect before = image.GetPlacedRect();
    image.RotateAbout(float(before.CenterPoint().x), float(before.CenterPoint().y), 0);
    image.RotateAbout(float(before.CenterPoint().x), float(before.CenterPoint().y), 0);
    EXPECT_EQ(image.GetPlacedRect(), before);
    image.RotateAbout(0, 0, 1);
    EXPECT_EQ(image.GetPlacedRect().Width(), before.Height());
    image.RotateAbout(0, 0, 7); // any other direction turns nothing
    EXPECT_EQ(image.GetPlacedRect().Width(), before.Height());
}

// Each step moves the colour a quarter of the way to white, cut to a whole number: black becomes
// 255 / 4 = 63, then 127, then 191.
TEST(EmbImage, DisplayModesFadeInThreeStepsOrHide) {
    QImage black(64, 64, QImage::Format_RGB32);
    black.fill(0);
    const struct {
        int mode;
        int grey; // -1: nothing shown
    } cases[] = {{0, 0}, {1, 63}, {2, 127}, {3, 191}, {4, -1}};
    for (const auto& c : cases) {
        CEmbImage image;
        GivePicture(image, black, 100);
        image.SetDisplayMode(c.mode);
        CRect source;
        HGLOBAL dib = image.MakeDisplayDIB(source);
        if (c.grey < 0) {
            EXPECT_EQ(dib, nullptr);
            continue;
        }
        ASSERT_NE(dib, nullptr);
        CImagingControl shown;
        ASSERT_EQ(shown.SetDIB(dib), CImagingControl::kOk);
        GlobalFree(dib);
        // Multiplying by 0x010101 repeats the grey in the three channels, so 63 becomes 0x3F3F3F.
        EXPECT_EQ(PixelOf(shown, 10, 10), QRgb(c.grey * 0x010101)) << c.mode;
    }
}

// Drawn onto a context whose units are pixels: the picture fills its placed rectangle, faded as
// the mode says, and a hidden picture paints nothing.
TEST(EmbImage, DrawPaintsThePlacedRectangle) {
    const struct {
        int mode;
        QRgb inside;
        int result; // nonzero when something was painted
    } cases[] = {{0, 0x000000, 1}, {2, 0x7F7F7F, 1}, {4, 0x00FF00, 0}};
    for (const auto& c : cases) {
        QImage surface(300, 200, QImage::Format_RGB32);
        // The green ground differs from black and from the faded grey, so an unpainted pixel is
        // easy to tell.
        surface.fill(0x00FF00);
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreateImageDC(&surface)));
        QImage black(100, 100, QImage::Format_RGB32);
        black.fill(0);
        CEmbImage image;
        GivePicture(image, black, 100); // 254 units square
        image.SetTransform(CAffineTrans(0.25f, 0, 0, 0.25f, 20, 30)); // 63.5 units from (20, 30)
        image.SetDisplayMode(c.mode);
        // Draw's nonzero value is not fixed here, so only zero against nonzero is compared.
        EXPECT_EQ(image.Draw(&dc) != 0, c.result != 0) << c.mode;
        // The context goes before the pixels are read, so drawing on the surface is over by then.
        dc.DeleteDC();
        // The picture covers about (20, 30) to (83.5, 93.5). The first probe lies inside, the next
        // two one pixel beyond the left and top edges, and the last to the right of it.
        EXPECT_EQ(surface.pixel(50, 60) & 0xFFFFFFu, c.inside) << c.mode;
        EXPECT_EQ(surface.pixel(19, 60) & 0xFFFFFFu, 0x00FF00u) << c.mode;
        EXPECT_EQ(surface.pixel(50, 29) & 0xFFFFFFu, 0x00FF00u) << c.mode;
        EXPECT_EQ(surface.pixel(90, 60) & 0xFFFFFFu, 0x00FF00u) << c.mode;
    }
}

// Each test gets a fresh directory, which is removed with its contents when the fixture is
// destroyed.
class EmbImageFiles : public ::testing::Test {
protected:
    CString PathOf(const char* name) const { return CString(dir.filePath(name).toUtf8().constData()); }
    QTemporaryDir dir;
};

TEST_F(EmbImageFiles, SaveAndLoadRoundTrip) {
    CEmbImage image;
    GivePicture(image, CornerPicture(300, 200), 150);
    image.Translate(50, 60);
    for (const int format : {CEmbImage::kFormatBmp, CEmbImage::kFormatJpeg}) {
        const CString path = PathOf(format == CEmbImage::kFormatBmp ? "p.bmp" : "p.jpg");
        ASSERT_EQ(image.SaveFile(path, format), 0);
        EXPECT_EQ(image.GetPath(), path);
        CEmbImage again;
        // A placement other than identity beforehand shows that loading resets it.
        again.Translate(7, 7);
        ASSERT_EQ(again.LoadFile(path, 0), 0);
        EXPECT_EQ(again.GetPath(), path);
        EXPECT_TRUE(again.GetTransform().IsIdentity());
        EXPECT_EQ(again.GetXResolution(), 150);
        // 300 * 254 / 150 = 508 and 200 * 254 / 150 = 338.7, rounded to 339. The rectangle starts
        // at the origin, so the saved image's offset of (50, 60) does not travel with the file.
        EXPECT_EQ(again.GetPlacedRect(), CRect(0, 0, 508, 339));
    }
    // An unknown format is refused with 2, and the path stays that of the last successful save.
    EXPECT_EQ(image.SaveFile(PathOf("p.gif"), 3), 2);
    EXPECT_EQ(image.GetPath(), PathOf("p.jpg"));
}

TEST_F(EmbImageFiles, TruncatedFileIsRefusedAndKeepsPathAndPlacement) {
    CEmbImage image;
    GivePicture(image, CornerPicture(300, 200), 150);
    ASSERT_EQ(image.SaveFile(PathOf("whole.bmp"), CEmbImage::kFormatBmp), 0);
    QFile whole(dir.filePath("whole.bmp"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The header stays whole and still promises the full size; only the last 100 bytes of the rows
    // are missing.
    cut.write(bytes.left(bytes.size() - 100));
    // Closing writes the buffered bytes out before LoadFile opens the same file.
    cut.close();
    // Moved after saving, so that a reset to identity by a failed load would show.
    image.Translate(10, 20);
    const CAffineTrans placed = image.GetTransform();
    EXPECT_EQ(image.LoadFile(PathOf("cut.bmp"), 0), 1);
    EXPECT_EQ(image.LoadFile(PathOf("missing.png"), 0), 1);
    EXPECT_EQ(image.GetPath(), PathOf("whole.bmp"));
    EXPECT_TRUE(image.GetTransform() == placed);
    EXPECT_FALSE(image.IsEmpty());
}

// A picture from memory has no file, so the old path must go along with the old placement. Clear
// goes further: it drops the control itself and brings selection, display mode and resolution back
// to their starting values.
TEST(EmbImage, BitmapInMemoryEmptiesThePathAndClearForgetsEverything) {
    CEmbImage image;
    GivePicture(image, CornerPicture(100, 100), 100);
    image.SetPath("old.bmp");
    image.Translate(3, 4);
    HGLOBAL dib = nullptr;
    ASSERT_EQ(image.CopyToDIB(&dib, 0), 0);
    ASSERT_EQ(image.LoadFromDIB(dib), 0);
    // CopyToDIB hands the block to the caller, so it is freed here once LoadFromDIB has returned.
    GlobalFree(dib);
    EXPECT_TRUE(image.GetPath().IsEmpty());
    EXPECT_TRUE(image.GetTransform().IsIdentity());
    image.SetSelected(1);
    image.SetDisplayMode(2);
    EXPECT_TRUE(image.IsSelected());
    image.Clear();
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_FALSE(image.IsSelected());
    EXPECT_EQ(image.GetDisplayMode(), CEmbImage::kHidden);
    EXPECT_EQ(image.GetXResolution(), 100);
    EXPECT_EQ(image.GetControl(), nullptr);
}

// No scanner source is set. Selecting then reports 0 and acquiring reports 4, and the image stays
// empty.
TEST(EmbImage, ScannerIsAbsentAndSaysSo) {
    CEmbImage image;
    EXPECT_EQ(image.SelectScanSource(), 0);
    EXPECT_EQ(image.AcquireFromScanner(), 4);
    EXPECT_TRUE(image.IsEmpty());
}

TEST(EmbImage, SnapperCopyIsPlacedInTheSnapperLayout) {
    CEmbImage image;
    GivePicture(image, CornerPicture(200, 100), 100);
    image.SetTransform(CAffineTrans(-2, 0, 0, 2, 0, 0)); // doubled and mirrored left to right
    std::vector<unsigned char> bits;
    CSize size;
    ASSERT_EQ(image.CopyToSnapperPicture(bits, size), 0);
    EXPECT_EQ(size, CSize(400, 200));
    // Asserted before the buffer is indexed below. The size must agree with the snapper's own byte
    // count.
    ASSERT_EQ(bits.size(), snapline::PictureByteCount(400, 200));
    // Red now at the top-right: bytes blue, green, red, unused.
    const std::size_t at = (400 - 1) * 4;
    // The first row is the top one and a pixel takes four bytes, so the last pixel of that row
    // starts at 399 * 4 = 1596 and its red byte is at 1598.
    EXPECT_EQ(bits[at], 0);
    EXPECT_EQ(bits[at + 1], 0);
    EXPECT_EQ(bits[at + 2], 255);
    CEmbImage empty;
    EXPECT_EQ(empty.CopyToSnapperPicture(bits, size), 2);
}

} // namespace

// The limit is applied to the longer side and the 64-pixel minimum to the shorter: 300 x 20 grows
// by 64 / 20 = 3.2 to 960 x 64. A picture already within both, such as 200 x 100, is left alone
// and still reports 1.
TEST(EmbImage, PreviewPicturesAreFittedToTheDialog) {
    const struct {
        int width, height, newWidth, newHeight;
    } cases[] = {
        {5000, 2500, 4096, 2048}, {2500, 5000, 2048, 4096}, {300, 20, 960, 64}, {20, 300, 64, 960}, {200, 100, 200, 100},
    };
    for (const auto& c : cases) {
        CImagingControl control;
        control.SetPicture(CornerPicture(c.width, c.height), 100, 100);
        EXPECT_EQ(FitPreviewPicture(control, 4096), 1) << c.width << "x" << c.height;
        EXPECT_EQ(control.GetBitmapWidth(), float(c.newWidth)) << c.width << "x" << c.height;
        EXPECT_EQ(control.GetBitmapHeight(), float(c.newHeight)) << c.width << "x" << c.height;
    }
    // A control without a picture reports 0.
    CImagingControl none;
    EXPECT_EQ(FitPreviewPicture(none, 4096), 0);
}
