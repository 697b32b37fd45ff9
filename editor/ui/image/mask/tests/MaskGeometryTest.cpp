// The mask pages' arithmetic: zoom and scroll set-up, the handles, the rectangle edits, the corner
// drag bound to the box, the fit to the page and the size label.
#include "editor/ui/image/mask/MaskGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace MaskGeometry;

TEST(MaskZoom, ASmallPictureFitsAboveOneToOneAndTheFitZoomIsAtLeastOne) {
    EXPECT_EQ(FitZoom(400, 300, 100, 50), 3990);
    EXPECT_EQ(FitZoom(400, 300, 40, 30), 9975); // at 5000 and above the slider is off
    EXPECT_EQ(FitZoom(400, 300, 800, 300), 498);
    EXPECT_EQ(FitZoom(400, 300, 400, 600), 498);
    EXPECT_EQ(FitZoom(400, 300, 30000, 30000), 9);
    EXPECT_EQ(FitZoom(10, 10, 30000, 20), 1);
    EXPECT_EQ(ZoomOfSlider(0, 500), 5000);
    EXPECT_EQ(ZoomOfSlider(50, 500), 500);
    EXPECT_EQ(ZoomOfSlider(25, 500), 1581); // 500 x 10^0.5, truncated
}

TEST(MaskZoom, ScrollBarsHideBelowAnExcessOfTwoAndStepByTheExcess) {
    struct Case {
        int picture, zoom, preview;
        bool hidden;
        int line, page;
    };
    const Case cases[] = {
        {1000, 1000, 999, true, 0, 0},   // excess 1
        {1000, 1000, 998, false, 1, 1},  // excess 2
        {1000, 1000, 900, false, 6, 50}, // excess 100: line / 16, page / 2
        {1000, 2000, 400, false, 100, 400}, // page at most the preview, line at most half the page
        {3000, 1000, 100, false, 50, 100},
    };
    for (const Case& c : cases) {
        const ScrollAxis axis = SetUpScrollAxis(c.picture, c.zoom, c.preview);
        SCOPED_TRACE(testing::Message() << c.picture << " at " << c.zoom << " in " << c.preview);
        EXPECT_EQ(axis.hidden, c.hidden);
        if (!c.hidden) {
            EXPECT_EQ(axis.line, c.line);
            EXPECT_EQ(axis.pageStep, c.page);
            EXPECT_EQ(axis.range, c.picture * c.zoom / 1000);
        }
    }
}

TEST(MaskHandles, TheHitOrderAndTheCursors) {
    const CRect box(100, 100, 200, 150);
    const std::pair<CPoint, int> hits[] = {{{100, 100}, 1}, {{204, 154}, 8}, {{96, 150}, 6}, {{200, 95}, 3},
                                           {{100, 125}, 4}, {{200, 125}, 5}, {{150, 100}, 2}, {{150, 150}, 7},
                                           {{120, 120}, 9}, {{105, 120}, 9}, {{300, 300}, 0}, {{95, 95}, 1}};
    for (const auto& [point, code] : hits)
        EXPECT_EQ(HitHandle(box, point), code) << point.x << "," << point.y;
    // Where handles overlap the earlier code wins: the top-left before the bottom-right.
    EXPECT_EQ(HitHandle(CRect(0, 0, 6, 6), CPoint(4, 4)), 1);
    EXPECT_EQ(HitHandle(CRect(0, 0, 6, 6), CPoint(5, 5)), 8);
    const UINT cursors[] = {0, 32642, 32645, 32643, 32644, 32644, 32643, 32645, 32642, 32646};
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(CursorOfHandle(code), cursors[code]) << code;
}

TEST(MaskRectangle, EditsKeepAtLeast64PixelsAndStayInThePicture) {
    const CSize picture(1000, 800);
    // The top-left handle dragged past the bottom-right corner: 64 pixels ending at the old corner.
    EXPECT_EQ(DroppedRect(1, CRect(100, 100, 300, 300), CRect(400, 450, 300, 300), picture), CRect(236, 236, 300, 300));
    // Near the picture's left edge the cut makes it narrower than 64.
    EXPECT_EQ(DroppedRect(1, CRect(0, 0, 30, 200), CRect(50, 0, 30, 200), picture), CRect(0, 0, 30, 200));
    // Moved against the edge: the size stays.
    EXPECT_EQ(DroppedRect(9, CRect(10, 10, 210, 110), CRect(-50, 10, 150, 110), picture), CRect(0, 10, 200, 110));
    EXPECT_EQ(DroppedRect(9, CRect(10, 10, 210, 110), CRect(900, 750, 1100, 850), picture), CRect(800, 700, 1000, 800));
    // Only the sides the code moves come from the drag.
    EXPECT_EQ(DroppedRect(8, CRect(100, 100, 300, 300), CRect(101, 99, 500, 400), picture), CRect(100, 100, 500, 400));
    EXPECT_EQ(DroppedRect(5, CRect(100, 100, 300, 300), CRect(100, 100, 2000, 300), picture), CRect(100, 100, 1000, 300));
}

TEST(MaskPlacement, CornersKeepTheProportionsEdgesOneAxisShiftAboutTheCentre) {
    // Outward along x: the smaller movement of y decides, the corner stays short of the mouse.
    EXPECT_EQ(BindToAspect(8, CPoint(100, 100), CPoint(140, 105), 200, 100), CPoint(110, 105));
    // Inward along x: x decides.
    EXPECT_EQ(BindToAspect(8, CPoint(100, 100), CPoint(60, 98), 200, 100), CPoint(60, 80));
    // The rising diagonal of the top-right corner.
    EXPECT_EQ(BindToAspect(3, CPoint(100, 100), CPoint(80, 130), 200, 100), CPoint(40, 130));
    const CRect box(100, 100, 300, 200);
    EXPECT_EQ(DraggedBox(5, box, CPoint(300, 150), CPoint(340, 170), false), CRect(100, 100, 340, 200));
    EXPECT_EQ(DraggedBox(7, box, CPoint(200, 200), CPoint(180, 230), false), CRect(100, 100, 300, 230));
    EXPECT_EQ(DraggedBox(5, box, CPoint(300, 150), CPoint(340, 170), true), CRect(60, 100, 340, 200));
    EXPECT_EQ(DraggedBox(8, box, CPoint(300, 200), CPoint(320, 210), true), CRect(80, 90, 320, 210));
    EXPECT_EQ(DraggedBox(9, box, CPoint(150, 150), CPoint(170, 140), false), CRect(120, 90, 320, 190));
}

TEST(MaskPlacement, TheMaskBoxAndItsInverse) {
    CFPoints diamond;
    for (auto [x, y] : {std::pair{500.f, 0.f}, {0.f, 500.f}, {500.f, 999.f}, {999.f, 500.f}})
        diamond.Add(CFPoint(x, y));
    MaskShape shape;
    shape.kind = 0;
    shape.maskRect = CRect(100, 50, 300, 150);
    shape.reference = CSize(400, 200);
    EXPECT_EQ(MaskBox(shape, CRect(0, 0, 4000, 2000)), CRect(1000, 500, 3000, 1500));
    shape.kind = 2;
    shape.shape = &diamond;
    EXPECT_EQ(MaskBox(shape, CRect(0, 0, 4000, 2000)), CRect(1000, 500, 2998, 1499));
    EXPECT_EQ(PictureRectOfBox(CRect(1000, 500, 3000, 1500), CRect(0, 0, 400, 200), CRect(100, 50, 300, 150)),
              CRect(0, 0, 4000, 2000));
}

TEST(MaskPlacement, AFitWithinOnePercentChangesNothingAndAVeryWidePictureStopsAt10000) {
    const CRect page(0, 0, 2000, 2000);
    const Fit same = FitToPage(page, CRect(10, 10, 1990, 1990), CRect(10, 10, 1990, 1990), CRect(0, 0, 500, 500),
                               CRect(0, 0, 500, 500), CSize(500, 500));
    EXPECT_FALSE(same.changed);
    const Fit near = FitToPage(page, CRect(15, 12, 1995, 1992), CRect(15, 12, 1995, 1992), CRect(0, 0, 500, 500),
                               CRect(0, 0, 500, 500), CSize(500, 500));
    EXPECT_FALSE(near.changed);
    const Fit half = FitToPage(page, CRect(500, 500, 1490, 1490), CRect(500, 500, 1490, 1490), CRect(0, 0, 500, 500),
                               CRect(0, 0, 500, 500), CSize(500, 500));
    EXPECT_TRUE(half.changed);
    EXPECT_DOUBLE_EQ(half.factor, 2.0);
    EXPECT_EQ(half.placed, CRect(10, 10, 1990, 1990));
    // A 100 x 100 mask at the left of a 2000 x 100 picture.
    const Fit wide = FitToPage(page, CRect(0, 950, 4000, 1150), CRect(0, 950, 200, 1150), CRect(0, 0, 2000, 100),
                               CRect(0, 0, 100, 100), CSize(2000, 100));
    EXPECT_TRUE(wide.changed);
    EXPECT_EQ(wide.placed.Width(), 10000);
    EXPECT_EQ(wide.placed, CRect(750, 750, 10750, 1250));
    EXPECT_DOUBLE_EQ(wide.factor, 2.5);
}

TEST(MaskPlacement, AFittedPictureEndsWithinThePageLessItsMargin) {
    const CRect pages[] = {CRect(500, 500, 1500, 1500), CRect(350, 100, 1650, 1900)};
    const CSize pictures[] = {{4000, 3000}, {600, 400}, {3000, 4000}, {500, 500}};
    for (const CRect& page : pages)
        for (const CSize picture : pictures) {
            // Placed at 96 dots an inch, off centre, the mask the whole picture.
            const int w = int(picture.cx * 254 / 96), h = int(picture.cy * 254 / 96);
            const CRect placed(300, 200, 300 + w, 200 + h);
            const CRect pixels(0, 0, picture.cx, picture.cy);
            const Fit fit = FitToPage(page, placed, placed, pixels, pixels, picture);
            ASSERT_TRUE(fit.changed);
            // As the dialog applies it: scaled about the centre, then moved to the fitted corner.
            const double width = placed.Width() * fit.scaleX, height = placed.Height() * fit.scaleY;
            const double left = fit.placed.left, top = fit.placed.top;
            CRect inside = page;
            inside.DeflateRect(10, 10);
            const std::string what = std::to_string(picture.cx) + " x " + std::to_string(picture.cy) + " on " +
                                     std::to_string(page.Width()) + " x " + std::to_string(page.Height());
            EXPECT_GE(left, inside.left - 0.5) << what;
            EXPECT_GE(top, inside.top - 0.5) << what;
            EXPECT_LE(left + width, inside.right + 0.5) << what;
            EXPECT_LE(top + height, inside.bottom + 0.5) << what;
            // It fills the page along one side.
            EXPECT_TRUE(std::abs(width - inside.Width()) <= 1.0 || std::abs(height - inside.Height()) <= 1.0) << what;
            EXPECT_NEAR(width / height, double(picture.cx) / picture.cy, 0.01) << what;
        }
}

TEST(MaskPlacement, TheSizeLabelInMillimetresAndInches) {
    const CRect box(0, 0, 1234, 567);
    EXPECT_EQ(SizeLabel(box, false, "x ", "mm", "in"), CString("123.4 x 56.7 mm"));
    EXPECT_EQ(SizeLabel(box, true, "x ", "mm", "in"), CString("4.86 x 2.23 in"));
}

} // namespace
