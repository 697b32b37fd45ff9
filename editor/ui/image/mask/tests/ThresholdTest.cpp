// The threshold page's lightening: level 0 changes no pixel, level 20 leaves only the edges.
#include "editor/ui/image/mask/SketchThresholdDlg.h"

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"

#include <gtest/gtest.h>

namespace {

// The left half darkens upwards from 69 to 40 and the right half is flat at 200, so the only
// strong step lies between columns 19 and 20.
void Picture(CBitmapEx& picture) {
    picture.AllocTrueBMP(40, 30, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const BYTE v = BYTE(x < 20 ? 40 + y : 200);
            picture.SetColorDot(x, y, RGBQUAD{v, v, v, 0});
        }
}

// Sends the picture through a control just as the page does, so both images in a comparison have
// the same pixel format.
QImage ThresholdLoaded(CBitmapEx& picture) {
    CImagingControl control;
    HGLOBAL dib = picture.CopyDIB();
    EXPECT_EQ(control.SetDIB(dib), CImagingControl::kOk);
    GlobalFree(dib);
    return control.Picture().convertToFormat(QImage::Format_RGB32);
}

TEST(Threshold, LevelsGiveTheirThresholds) {
    // The values match 255 x (20 - level) / 20 rounded up: level 1 gives 242.25, hence 243.
    const std::pair<int, int> table[] = {{0, 255}, {1, 243}, {10, 128}, {20, 0}};
    for (const auto& [level, value] : table)
        EXPECT_EQ(CSketchThresholdDlg::ThresholdOf(level), value) << level;
}

TEST(Threshold, LevelZeroChangesNothingAndLevelTwentyLeavesOnlyTheEdges) {
    CBitmapEx picture, edges;
    Picture(picture);
    edges.CopyHandle(picture);
    edges.ConvToLaplace();
    CImagingControl control;
    // ApplyThreshold needs only the three pointers and the level, so no window is created.
    CSketchThresholdDlg page;
    page.m_pPicture = &picture;
    page.m_pControl = &control;
    page.m_pEdges = &edges;
    ASSERT_TRUE(page.ApplyThreshold());
    EXPECT_EQ(control.Picture().convertToFormat(QImage::Format_RGB32), ThresholdLoaded(picture));
    page.m_nLevel = 20;
    ASSERT_TRUE(page.ApplyThreshold());
    const QImage light = control.Picture().convertToFormat(QImage::Format_RGB32);
    int edge = 0;
    for (int y = 0; y < light.height(); ++y)
        for (int x = 0; x < light.width(); ++x) {
            const int v = qRed(light.pixel(x, y));
            EXPECT_TRUE(v == 255 || v <= 1) << x << "," << y << ": " << v;
            edge += v <= 1;
        }
    // An all-white result would pass the loop above, so at least one dark edge pixel is required.
    EXPECT_GT(edge, 0);
    // The working picture itself is left as it was.
    CBitmapEx again;
    Picture(again);
    EXPECT_EQ(ThresholdLoaded(picture), ThresholdLoaded(again));
}

} // namespace
