// The view's mapping of design units to pixels, its scroll sizes and the centring.
#include "editor/view/tests/ViewFixture.h"

#include "platform/ui/windows/Styles.h"

namespace {

using ViewCoordinates = ViewFixture;

// Pixels are whole numbers, so a round trip can lose part of a pixel and the points are compared
// with a tolerance. At an extent of 100 centred on (1000, 1000), the point (-4000, 6500) lies far
// outside the window, so the mapping is checked beyond the visible part too.
TEST_F(ViewCoordinates, DesignPointsGoToPixelsAndBack) {
    for (const CSize extent : {CSize(12000, 12000), CSize(3000, 3000), CSize(100, 100)}) {
        view->m_sizeViewExt = extent;
        view->ScrollToCenter(CPoint(1000, 1000));
        for (const CPoint start : {CPoint(1000, 1000), CPoint(-4000, 6500), CPoint(1013, 997)}) {
            CPoint p = start;
            view->LogicalToDevicePoint(p);
            view->MapDeviceToLogical(p);
            // One pixel covers up to extent / client design units.
            const int tolerance = extent.cx / kClientHeight + 1;
            EXPECT_NEAR(p.x, start.x, tolerance) << extent.cx;
            EXPECT_NEAR(p.y, start.y, tolerance) << extent.cx;
        }
    }
}

TEST_F(ViewCoordinates, TheWidestZoomShowsTheSquareFromItsCorner) {
    view->ScrollToCenter(CPoint(3000, -2000));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    CPoint corner(-5000, -5000);
    view->LogicalToDevicePoint(corner);
    EXPECT_EQ(corner, CPoint(0, 0));
}

// The check runs backwards: the pixel at the middle of the client area, mapped to design units,
// must be the requested point to within one pixel.
TEST_F(ViewCoordinates, ScrollToCenterPutsThePointInTheMiddle) {
    view->m_sizeViewExt = CSize(2000, 2000);
    view->ScrollToCenter(CPoint(1500, 800));
    CPoint middle = Client().CenterPoint();
    view->MapDeviceToLogical(middle);
    const int pixel = 2000 / kClientHeight + 1;
    EXPECT_NEAR(middle.x, 1500, pixel);
    EXPECT_NEAR(middle.y, 800, pixel);
    EXPECT_TRUE(view->m_bRedraw);
    EXPECT_TRUE(frame.Called("UpdateReferenceVisibleArea"));
    EXPECT_TRUE(frame.Called("RefreshZoomDisplay"));
}

// The whole area is 12000 units wide and high, and the shorter client side sets its scale, so it
// stays square. With a client of 800 by 600, the two candidates are 3200 and 2400, and both scroll
// sizes become 2400.
TEST_F(ViewCoordinates, ScrollSizesFollowTheZoom) {
    view->m_sizeViewExt = CSize(3000, 3000);
    view->UpdateScrollSizes();
    const CRect client = Client();
    const int total = std::min(12000 * client.Width() / 3000, 12000 * client.Height() / 3000);
    EXPECT_EQ(view->GetTotalSize(), CSize(total, total));
}

TEST_F(ViewCoordinates, TheSmallestExtentIsOneHundred) {
    EXPECT_EQ(view->GetMinimumZoom(), 100);
}

} // namespace
