// The view's mapping of design units to pixels, its scroll sizes and the centring.
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/ui/view/tests/RecordingTool.h"

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>

namespace {

using ViewCoordinates = ViewFixture;

TEST_F(ViewCoordinates, DesignPointsGoToPixelsAndBack) {
    for (const CSize extent : {CSize(12000, 12000), CSize(3000, 3000), CSize(100, 100)}) {
        // The extent comes first, because the scroll position that centres a point depends on the
        // zoom.
        view->m_sizeViewExt = extent;
        view->ScrollToCenter(CPoint(1000, 1000));
        // At the narrow zooms the second point lies far outside the window, so the mapping must
        // hold beyond the visible area too.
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
    // The whole square already fits, so there is nothing to scroll and the requested centre has no
    // effect.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    CPoint corner(-5000, -5000);
    view->LogicalToDevicePoint(corner);
    EXPECT_EQ(corner, CPoint(0, 0));
}

TEST_F(ViewCoordinates, ScrollToCenterPutsThePointInTheMiddle) {
    view->m_sizeViewExt = CSize(2000, 2000);
    view->ScrollToCenter(CPoint(1500, 800));
    // Checked from the other side: the middle pixel of the client area is mapped back to design
    // units and must land on the requested point.
    CPoint middle = Client().CenterPoint();
    view->MapDeviceToLogical(middle);
    const int pixel = 2000 / kClientHeight + 1;
    EXPECT_NEAR(middle.x, 1500, pixel);
    EXPECT_NEAR(middle.y, 800, pixel);
    EXPECT_TRUE(view->m_bRedraw);
    EXPECT_TRUE(frame.Called("UpdateReferenceVisibleArea"));
    EXPECT_TRUE(frame.Called("RefreshZoomDisplay"));
}

TEST_F(ViewCoordinates, ScrollSizesFollowTheZoom) {
    view->m_sizeViewExt = CSize(3000, 3000);
    view->UpdateScrollSizes();
    const CRect client = Client();
    // The design square is 12000 units wide, so at an extent of 3000 it is four times the client
    // side. The smaller side counts: a client of 400 by 300 would give min(1600, 1200) = 1200 both
    // ways.
    const int total = std::min(12000 * client.Width() / 3000, 12000 * client.Height() / 3000);
    EXPECT_EQ(view->GetTotalSize(), CSize(total, total));
}

TEST_F(ViewCoordinates, TheSmallestExtentIsOneHundred) {
    // The other tests here use this extent as the narrowest zoom, so they depend on the limit.
    EXPECT_EQ(view->GetMinimumZoom(), 100);
}

TEST_F(ViewCoordinates, AOnePixelResizeKeepsTheViewAndTwoKeepTheCentre) {
    view->m_sizeViewExt = CSize(3000, 3000);
    view->ScrollToCenter(CPoint(1200, 900));
    // Tells which design point is in the middle of the window at the time of the call, so it must
    // be called anew after every resize.
    const auto centre = [this] {
        CPoint middle = Client().CenterPoint();
        view->MapDeviceToLogical(middle);
        return middle;
    };
    const CPoint scroll = view->GetScrollPosition();
    const CRect client = Client();
    frame.Forget();
    // One pixel in both directions is ignored: neither the scroll position nor the zoom display
    // may change.
    ResizeClient(client.Width() + 1, client.Height() + 1);
    EXPECT_EQ(view->GetScrollPosition(), scroll);
    EXPECT_FALSE(frame.Called("RefreshZoomDisplay"));
    // 2 is the smallest growth that counts, and -60 covers a shrinking window. The changes add up,
    // which is why the client size is read again on every round.
    for (const int grow : {2, 40, -60}) {
        const CPoint before = centre();
        const CRect now = Client();
        ResizeClient(now.Width() + grow, now.Height() + grow);
        const CPoint after = centre();
        // Within what one pixel covers.
        EXPECT_NEAR(after.x, before.x, 3000 / kClientHeight + 2) << grow;
        EXPECT_NEAR(after.y, before.y, 3000 / kClientHeight + 2) << grow;
        // This one is exact: the point that was in the middle before the resize is the one kept as
        // the centre. Only its position after scrolling is subject to pixel rounding.
        EXPECT_EQ(view->m_ptCenter, before) << grow;
    }
}

TEST_F(ViewCoordinates, CtrlWheelZoomsThroughTheZoomToolsAndBeepsAtTheLimits) {
    // With recorders in place of both zoom tools the wheel changes no extent here, so the test
    // sets the two limits itself.
    CRecordingTool& zoomIn = view->Tools().Replace<CRecordingTool>(TOOL_ZOOM_IN);
    CRecordingTool& zoomOut = view->Tools().Replace<CRecordingTool>(TOOL_ZOOM_OUT);
    // Towards the user at the widest zoom.
    UiTest::Wheel(view, CPoint(100, 80), -120, MK_CONTROL);
    // At a limit the view beeps and must not reach the tool at all, hence the empty call list.
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_TRUE(zoomOut.calls.empty());
    UiTest::Wheel(view, CPoint(100, 80), 120, MK_CONTROL);
    // One notch works the tool like a click, with a press and a release, and the press carries the
    // point under the mouse.
    EXPECT_EQ(zoomIn.calls, (std::vector<std::string>{"LButtonDown", "LButtonUp"}));
    EXPECT_EQ(zoomIn.points.front(), CPoint(100, 80));
    // The cursor goes to the middle of the view, where the zoom keeps its point.
    CPoint cursor;
    GetCursorPos(&cursor);
    // GetCursorPos answers in screen coordinates, so the point has to be converted before it is
    // compared with the client area.
    view->ScreenToClient(&cursor);
    EXPECT_EQ(cursor, Client().CenterPoint());
    // Away from the user at the narrowest.
    view->m_sizeViewExt = CSize(100, 100);
    UiTest::Wheel(view, CPoint(100, 80), 120, MK_CONTROL);
    EXPECT_EQ(frame.beeps, 2);
    // Still the two calls of the earlier zoom: the refused notch added none.
    EXPECT_EQ(zoomIn.calls.size(), 2u);
    UiTest::Wheel(view, CPoint(100, 80), -120, MK_CONTROL);
    EXPECT_EQ(zoomOut.calls, (std::vector<std::string>{"LButtonDown", "LButtonUp"}));
}

TEST_F(ViewCoordinates, OneWheelNotchScrollsAsHalfANotch) {
    // In the realistic mode a quick paint defers the rebuild to timer 3.
    view->m_nDisplayMode = 2;
    view->m_sizeViewExt = CSize(3000, 3000);
    view->ScrollToCenter(CPoint(-5000, -5000));
    // Centring on the corner of the design cannot go past the edge, so the position stops at zero
    // and the distances below count from there.
    ASSERT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    int mapMode = 0;
    SIZE total{}, page{}, line{};
    // The line height depends on the zoom, so it is asked for after the extent has been set.
    view->GetDeviceScrollSizes(mapMode, total, page, line);
    // Up at the top: nothing.
    UiTest::Wheel(view, CPoint(100, 80), 120);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    frame.Forget();
    UiTest::Wheel(view, CPoint(100, 80), -120);
    // Half of the delta reaches the scrolling: three lines a notch of 120 make two of 60.
    EXPECT_EQ(view->GetScrollPosition().y, MulDiv(60, 3, 120) * line.cy);
    EXPECT_NE(view->GetScrollPosition().y, 3 * line.cy);
    // Quick, whether or not the paint that follows the scroll has run yet.
    EXPECT_TRUE(view->m_bQuickPaint || view->KillTimer(3));
    // The reference window keeps its picture of the whole design; its frame of the visible area moves.
    EXPECT_TRUE(frame.Called("UpdateReferenceVisibleArea"));
    EXPECT_FALSE(frame.Called("RedrawReferenceDesign"));
    EXPECT_TRUE(frame.Called("RedrawRulers v"));
    // Down at the bottom: nothing.
    view->ScrollToCenter(CPoint(7000, 7000));
    // The bottom position is read back and not computed, so the check asks just that a further
    // notch leaves it alone.
    const CPoint bottom = view->GetScrollPosition();
    UiTest::Wheel(view, CPoint(100, 80), -120);
    EXPECT_EQ(view->GetScrollPosition(), bottom);
}

TEST_F(ViewCoordinates, TheThumbTracksBeyondSixteenBits) {
    view->m_nDisplayMode = 2;
    ResizeClient(800, 700);
    view->m_sizeViewExt = CSize(100, 100);
    view->ScrollToCenter(CPoint(-5000, -5000));
    // With a client of 800 by 700 and an extent of 100 the total is 12000 * 700 / 100 = 84000,
    // which leaves room for a thumb position above 65535.
    ASSERT_GT(view->GetTotalSize().cy, 70000);
    UiTest::DragScrollThumb(view, true, 70000);
    // Cut down to sixteen bits, 70000 would arrive as 4464.
    EXPECT_EQ(view->GetScrollPosition().y, 70000);
    EXPECT_TRUE(view->m_bQuickPaint || view->KillTimer(3));
}

TEST_F(ViewCoordinates, DrawingToolsEraseTheirFeedbackBeforeTheViewScrolls) {
    view->m_sizeViewExt = CSize(3000, 3000);
    view->ScrollToCenter(CPoint(1000, 1000));
    struct Case {
        int tool;
        bool onWheel, onBar;
    };
    // The copy tool is the odd one: it erases its feedback for the scroll bar but not for the
    // wheel. The selection tool does neither and serves as the control.
    for (const Case c : {Case{TOOL_PUNCH, true, true}, Case{TOOL_CURVE, true, true}, Case{TOOL_SPLIT, true, true},
                         Case{TOOL_LAYOUT_COPY, false, true}, Case{TOOL_SELECT, false, false}}) {
        CRecordingTool& tool = view->Tools().Replace<CRecordingTool>(c.tool);
        view->Tools().m_nCurrentTool = c.tool;
        UiTest::Wheel(view, CPoint(100, 80), -120);
        EXPECT_EQ(tool.Called("EraseFeedback"), c.onWheel) << c.tool;
        // The wheel's calls are cleared, so the erase found next belongs to the scroll bar.
        tool.calls.clear();
        frame.Forget();
        // The target is taken from the present position, so the thumb really moves on every round
        // although the view scrolls on.
        UiTest::DragScrollThumb(view, false, view->GetScrollPosition().x + 30);
        EXPECT_EQ(tool.Called("EraseFeedback"), c.onBar) << c.tool;
        EXPECT_TRUE(frame.Called("RedrawRulers h")) << c.tool;
        EXPECT_TRUE(frame.Called("UpdateReferenceVisibleArea")) << c.tool;
    }
}

TEST_F(ViewCoordinates, PrintScaleFollowsTheSettingsAndThePage) {
    struct Case {
        const char* name;
        int custom, sheet, width;
        UINT page;
        int printType, actualSize;
        float scale;
    };
    // Neighbouring rows mostly differ in one input, which shows what each one decides: page 2 in
    // place of page 1 takes the 344 mm sheet from 2.0 to 1.0, and dropping the actual size there
    // gives 1.3846154.
    const Case cases[] = {
        {"custom 100 mm", 1, 0, 100, 1, 0, 1, 1.0f},
        {"custom 344 mm", 1, 0, 344, 1, 0, 1, 2.0f},
        {"custom 344 mm, page 2", 1, 0, 344, 2, 0, 1, 1.0f},
        {"custom 344 mm, page 2, not actual size", 1, 0, 344, 2, 0, 0, 1.3846154f},
        {"custom 344 mm, print type 1", 1, 0, 344, 1, 1, 0, 1.0f},
        {"hoop 13", 0, 13, 0, 1, 0, 0, 1.6923077f},
        {"hoop 12", 0, 12, 0, 1, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        doc->m_WrkSheet.SetSheet(c.custom, c.sheet, UserHoopInfo{}, 0, c.width, c.width, 0, 0.0f, 0, 0);
        frame.printType = c.printType;
        frame.printActualSize = c.actualSize;
        CPrintInfo info;
        // The scale depends on the page being printed, so the number must be in the print info
        // before the call.
        info.m_nCurPage = c.page;
        EXPECT_FLOAT_EQ(view->ComputePrintScale(&info), c.scale) << c.name;
    }
}

TEST_F(ViewCoordinates, ImagePixelsAndDesignUnitsConvertBackWithinOneUnit) {
    struct Case {
        CRect placed;
        CSize pixels;
    };
    for (const Case c : {Case{CRect(100, 200, 1100, 1700), CSize(640, 480)},
                         Case{CRect(-300, -50, 77, 1234), CSize(1023, 7)}, Case{CRect(0, 0, 3, 5), CSize(4000, 3000)}}) {
        // A 100-pixel square at 100 dpi is 254 units square before its placement.
        view->m_Image.EnsureControl();
        ASSERT_EQ(view->m_Image.GetControl()->SetPicture(QImage(100, 100, QImage::Format_RGB32), 100, 100), 0);
        // Scales the 254-unit square to the wanted width and height and then moves it: a width of
        // 1000 needs a factor of about 3.94.
        view->m_Image.SetTransform(CAffineTrans(float(c.placed.Width()) / 254.0f, 0, 0,
                                                float(c.placed.Height()) / 254.0f, float(c.placed.left),
                                                float(c.placed.top)));
        ASSERT_EQ(view->m_Image.GetPlacedRect(), c.placed);
        // The pixel size for the conversion is set separately and need not match the 100-pixel
        // picture, so very uneven ratios can be tested.
        view->m_sizeSnakesImage = c.pixels;
        // The right edge of a CRect lies outside it, so the last point is taken one unit inside.
        for (const CPoint start : {c.placed.TopLeft(), c.placed.CenterPoint(), CPoint(c.placed.right - 1, c.placed.top + 1)}) {
            CPoint p = start;
            view->DesignToImagePoint(p);
            view->ImageToDesignPoint(p);
            // A pixel wider than a unit cannot give the unit back more closely than that.
            const int tx = std::max(1, c.placed.Width() / c.pixels.cx + 1);
            const int ty = std::max(1, c.placed.Height() / c.pixels.cy + 1);
            EXPECT_NEAR(p.x, start.x, tx);
            EXPECT_NEAR(p.y, start.y, ty);
        }
    }
}

} // namespace
