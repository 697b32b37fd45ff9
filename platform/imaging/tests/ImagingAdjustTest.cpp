// The wizards' tone adjustments by their formulas, the trimming and the drawing into a context.
#include "platform/imaging/ImagingControl.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"

#include <gtest/gtest.h>

namespace {

// One row holding every grey level once.
CImagingControl GreyRamp(QImage::Format format) {
    // Column c holds grey c, so a column number doubles as the level before an adjustment. The
    // ramp is built as RGB32 and then converted, which lets one test body cover the 24-bit and the
    // 32-bit pixel layouts.
    QImage picture(256, 1, QImage::Format_RGB32);
    for (int c = 0; c < 256; ++c)
        picture.setPixel(c, 0, qRgb(c, c, c));
    CImagingControl control;
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // a control can't do.
    EXPECT_EQ(control.SetPicture(picture.convertToFormat(format), 96, 96), CImagingControl::kOk);
    return control;
}

int Level(const CImagingControl& control, int c) {
    // Gives what level c of the ramp has become. The conversion to RGB32 makes the reading the
    // same for either pixel layout, and red stands for the three equal channels.
    return qRed(control.Picture().convertToFormat(QImage::Format_RGB32).pixel(c, 0));
}

// The amount is in thousandths of the full effect: 200 is 0.2 and 1000 is the whole way. The flag
// chooses between Brightness and Contrast, and in is the ramp's column as well as its level.
struct ToneCase {
    bool brightness;
    int amount;
    int in;
    int out;
};

TEST(ImagingAdjust, TheFormulasRoundHalvesAwayFromZeroAndStayWithinTheChannel) {
    // Brightness moves a level by a share of its distance to white, or below zero by a share of
    // 255. Contrast scales the distance to 128 by k: -500 gives 0.5, so 0 becomes 128 - 64 = 64,
    // while 500 gives 1 / (1 - 0.5) = 2, so 100 becomes 128 - 56 = 72. At 1000 that quotient has
    // no value, hence the threshold rows.
    const ToneCase cases[] = {
        {true, 200, 100, 131},   // 100 + 155 * 0.2
        {true, 1000, 3, 255},    // all the way to white
        {true, 100, 250, 251},   // 250 + 0.5 rounds up
        {true, -500, 101, 51},   // 101 - 50.5 rounds away from zero
        {true, -500, 0, 0},
        {true, -100, 255, 230},  // 255 - 25.5
        {false, -500, 0, 64},    // k = 0.5 toward 128
        {false, -1000, 17, 128}, // k = 0: all grey
        {false, 500, 100, 72},   // k = 2
        {false, 500, 200, 255},  // 272 kept at 255
        {false, 500, 20, 0},     // -88 kept at 0
        {false, 250, 131, 132},  // 128 + 3 * 4 / 3
        {false, 1000, 127, 0},   // the threshold at 128
        {false, 1000, 128, 255},
    };
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        for (const ToneCase& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.brightness ? "brightness " : "contrast ") << c.amount << " of " << c.in);
            // A fresh ramp for each row of the table, since an adjustment changes the held picture
            // and the next one would start from its result.
            CImagingControl control = GreyRamp(format);
            ASSERT_EQ(c.brightness ? control.Brightness(c.amount) : control.Contrast(c.amount), CImagingControl::kOk);
            EXPECT_EQ(Level(control, c.in), c.out);
        }
    }
}

TEST(ImagingAdjust, AmountZeroLeavesEveryLevelAndAmountsOutsideTheRangeAreRefused) {
    // Both zero adjustments run one after the other on the same ramp, so a rounding slip in either
    // shows in the loop over the 256 levels.
    CImagingControl control = GreyRamp(QImage::Format_RGB888);
    ASSERT_EQ(control.Brightness(0), CImagingControl::kOk);
    ASSERT_EQ(control.Contrast(0), CImagingControl::kOk);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Level(control, c), c);
    // The lower limits differ: brightness ends at -500, contrast at -1000. Both end at 1000 above,
    // and each refused amount lies one step outside.
    EXPECT_EQ(control.Brightness(-501), CImagingControl::kBadArgument);
    EXPECT_EQ(control.Brightness(1001), CImagingControl::kBadArgument);
    EXPECT_EQ(control.Contrast(1001), CImagingControl::kBadArgument);
    EXPECT_EQ(control.Contrast(-1001), CImagingControl::kBadArgument);
    // The amount 10 is within both ranges, so the missing picture is what gets reported.
    CImagingControl empty;
    EXPECT_EQ(empty.Brightness(10), CImagingControl::kNoPicture);
    EXPECT_EQ(empty.Contrast(10), CImagingControl::kNoPicture);
}

TEST(ImagingAdjust, TrimKeepsThePartInsideThePicture) {
    QImage picture(10, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    // The red pixel marks the corner of the cut: it has to land at 0,0 once the part from 4,3 is
    // kept.
    picture.setPixel(4, 3, qRgb(255, 0, 0));
    CImagingControl control;
    ASSERT_EQ(control.SetPicture(picture, 96, 96), CImagingControl::kOk);
    // A part of 20 x 20 reaches past the edges and is cut to what is there: 10 - 4 = 6 columns and
    // 8 - 3 = 5 rows.
    ASSERT_EQ(control.Trim(4, 3, 20, 20), CImagingControl::kOk);
    EXPECT_EQ(control.Picture().size(), QSize(6, 5));
    EXPECT_EQ(control.Picture().pixel(0, 0) & 0xffffffu, 0xff0000u);
    // A part wholly outside the picture, or one without width, leaves nothing to hold and is an
    // error.
    EXPECT_EQ(control.Trim(50, 50, 2, 2), CImagingControl::kBadArgument);
    EXPECT_EQ(control.Trim(0, 0, 0, 2), CImagingControl::kBadArgument);
}

TEST(ImagingAdjust, RenderStretchesTheSourcePartOntoTheDestinationInsideTheGivenRectangle) {
    // A 4 x 2 picture, left half red and right half blue.
    QImage picture(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixel(x, y, x < 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
        CImagingControl control;
        ASSERT_EQ(control.SetPicture(picture.convertToFormat(format), 96, 96), CImagingControl::kOk);
        QImage target(20, 20, QImage::Format_RGB32);
        target.fill(qRgb(255, 255, 255));
        HDC handle = CreateImageDC(&target);
        CDC* dc = CDC::FromHandle(handle);
        // The right half of the picture (blue) at 5,5 10 x 10, the given rectangle cutting it at 12.
        control.SetDstRect(5, 5, 10, 10);
        // Columns 2 and 3 are the blue half. Stretched five times each way they cover 5 to 14 on
        // both axes, of which the given rectangle lets columns 5 to 11 through.
        control.SetSrcRect(2, 0, 2, 2);
        ASSERT_EQ(control.Render(dc, 0, 0, 12, 20), CImagingControl::kOk);
        DeleteDC(handle);
        // The first two points are the outermost painted corners; the other three lie just past
        // the right cut, the left edge and the bottom edge, where the white must survive.
        EXPECT_EQ(target.pixel(5, 5) & 0xffffffu, 0x0000ffu);
        EXPECT_EQ(target.pixel(11, 14) & 0xffffffu, 0x0000ffu);
        EXPECT_EQ(target.pixel(12, 8) & 0xffffffu, 0xffffffu);
        EXPECT_EQ(target.pixel(4, 8) & 0xffffffu, 0xffffffu);
        EXPECT_EQ(target.pixel(8, 15) & 0xffffffu, 0xffffffu);
        // The whole picture: red on the left half of the destination.
        control.SetSrcRect(0, 0, 4, 2);
        // The destination set earlier still holds: red now covers columns 5 to 9 and blue 10 to
        // 14, and column 13 is reached because the given rectangle is wider. The handle is
        // assigned inside the call so that it can be deleted afterwards.
        ASSERT_EQ(control.Render(CDC::FromHandle(handle = CreateImageDC(&target)), 0, 0, 20, 20), CImagingControl::kOk);
        DeleteDC(handle);
        EXPECT_EQ(target.pixel(6, 6) & 0xffffffu, 0xff0000u);
        EXPECT_EQ(target.pixel(13, 6) & 0xffffffu, 0x0000ffu);
    }
}

} // namespace
