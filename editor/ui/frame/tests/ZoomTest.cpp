// The frame's zoom: the percentage and the slider's scale, the extents of actual size, of a
// percentage and of a selection, and the zoom commands and controls against a fake view.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/mainframe/ZoomRules.h"

#include "platform/ui/ribbon/RibbonSlider.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"

namespace {

// A 340 mm screen of 1280 x 1024 pixels, 270 mm high.
ZoomRules::CScreenMetrics Screen(float calibration = 1.0f) {
    // The two axes differ slightly, 340/1280 = 0.2656 mm per pixel across and 270/1024 = 0.2637
    // down, so a result that mixed them up would show. The expected extents are in tenths of a
    // millimetre: the full 340 mm are 3400.
    ZoomRules::CScreenMetrics screen;
    screen.horzSizeMm = 340;
    screen.vertSizeMm = 270;
    screen.horzRes = 1280;
    screen.vertRes = 1024;
    screen.calibration = calibration;
    return screen;
}

TEST(ZoomRules, ActualSizeOfAClientIsItsRealSizeOnTheScreen) {
    // 512 of 1024 pixels are half the height, 135 mm, hence 1350. In the next check 10 pixels
    // would give about 27 and 5000 about 13184, so the sides end at 100 and 12000. In the last,
    // 340 mm x 1.1 = 374 mm gives 3740.
    EXPECT_EQ(ZoomRules::ActualSizeExtent(CSize(1280, 512), Screen(), 100), CSize(3400, 1350));
    // Within the smallest and the largest extent.
    EXPECT_EQ(ZoomRules::ActualSizeExtent(CSize(10, 5000), Screen(), 100), CSize(100, 12000));
    // A calibrated screen measures its millimetres anew, rounded.
    EXPECT_EQ(ZoomRules::ActualSizeExtent(CSize(1280, 1024), Screen(1.1f), 100), CSize(3740, 2970));
}

TEST(ZoomRules, PercentageByTheClientsShorterSide) {
    struct Case {
        CSize client;
        CSize visible;
        int percentage;
    };
    // The expected value is the client's real extent over the visible one on the deciding axis:
    // 2700 / 3600 = 75%, and for 512 pixels across, 1360 / 1700 = 80%. The extent of 1 on the
    // other axis would give a wildly different number if it were used.
    const Case cases[] = {
        {CSize(1280, 1024), CSize(3400, 2700), 100}, // the height decides on a wide client
        {CSize(1280, 1024), CSize(1, 3600), 75},
        {CSize(512, 1024), CSize(1700, 1), 80},      // the width on a tall one
        {CSize(1280, 1024), CSize(3400, 0), 0},      // no extent: no percentage
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomRules::Percentage(c.client, c.visible, Screen()), c.percentage) << c.visible.cy;
}

TEST(ZoomRules, SliderScaleAndText) {
    // The expected positions fit a logarithmic scale with 100% at 100 and 50 positions per factor
    // of ten. For 75%, 100 + 50 * log10(0.75) = 93.75, rounded to 94; for 5% it is 34.95, rounded
    // to 35.
    EXPECT_EQ(ZoomRules::SliderPosition(100), 100);
    EXPECT_EQ(ZoomRules::SliderPosition(5), 35);
    EXPECT_EQ(ZoomRules::SliderPosition(1995), 165);
    EXPECT_EQ(ZoomRules::SliderPosition(75), 94);
    // A percentage that rounds to 0 stands at the lowest position.
    EXPECT_EQ(ZoomRules::SliderPosition(0), ZoomRules::kSliderMin);
    // The way back on the same scale: 50 positions above 100 are a factor of ten, so 1000%.
    EXPECT_NEAR(ZoomRules::PercentageOfPosition(150), 1000.0, 1e-9);
    // The number is padded to four characters, so the text keeps its length up to 9999%.
    EXPECT_EQ(ZoomRules::PercentText(75), CString("  75%"));
    EXPECT_EQ(ZoomRules::PercentText(1000), CString("1000%"));
}

TEST(ZoomRules, SelectionExtentsKeepTheMinimum) {
    CSize extent;
    CPoint centre;
    // The selection is 200 x 50 and 50 is added to both sides, giving 250 x 100. An empty
    // rectangle is refused.
    ASSERT_TRUE(ZoomRules::SelectionExtent(CRect(100, 200, 300, 250), 100, extent, centre));
    EXPECT_EQ(extent, CSize(250, 100));
    EXPECT_EQ(centre, CPoint(200, 225));
    EXPECT_FALSE(ZoomRules::SelectionExtent(CRect(0, 0, 0, 0), 100, extent, centre));
    // Integer halves of the sums.
    ASSERT_TRUE(ZoomRules::SelectionExtent(CRect(-5, -5, 0, 0), 100, extent, centre));
    // -5 / 2 truncates towards zero and gives -2; rounding down would give -3.
    EXPECT_EQ(centre, CPoint(-2, -2));
}

TEST(ZoomRules, ExtentAtAPercentage) {
    // Twice the size shows half the real extent: 3400 x 2700 becomes 1700 x 1350.
    EXPECT_EQ(ZoomRules::ExtentAtPercentage(CSize(1280, 1024), Screen(), 200.0), CSize(1700, 1350));
}

// Records what an update handler does instead of changing a menu item or button. A check of -1
// means that no handler called SetCheck, which keeps it apart from an unchecked 0.
struct CZoomProbe : CCmdUI {
    BOOL enabled = TRUE;
    int check = -1;
    void Enable(BOOL on) override {
        enabled = on;
        // The override replaces the base method, so it has to note for DoUpdate itself that a
        // handler decided the state.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int state) override { check = state; }
};

class ZoomFrameTest : public HoopdeskTest {
protected:
    CZoomProbe Update(UINT id) {
        CZoomProbe probe;
        probe.m_nID = id;
        // FALSE keeps DoUpdate from disabling a command that has no handler. As enabled starts as
        // TRUE, a FALSE result therefore comes from a handler.
        probe.DoUpdate(Frame(), FALSE);
        return probe;
    }
    std::vector<std::string> Run(UINT id) {
        // SendMessage returns after the command has been handled, so the calls recorded past the
        // mark belong to this command. An empty result means that the view was not touched.
        const size_t mark = Fake().calls.size();
        Frame()->SendMessage(WM_COMMAND, id);
        return Fake().Since(mark);
    }
    CString PaneText() {
        CMFCRibbonBaseElement* pane = Frame()->GetStatusBar().FindElement(FrameIds::StatusZoomPercent);
        // A pane that cannot be found reads "missing", so it is not mistaken for one whose text is
        // empty.
        return pane ? CString(pane->GetText()) : CString("missing");
    }
};

TEST_F(ZoomFrameTest, WholePageAndSelection) {
    ASSERT_TRUE(Start(FakeParts()));
    // The fake page is 1000 x 1000.
    EXPECT_EQ(Run(FrameIds::ZoomWholePage), (std::vector<std::string>{"SetFitSize 1050 1050", "ScrollToCenter 1000 1000"}));
    // Nothing selected and no simulated range: disabled, and nothing happens.
    EXPECT_FALSE(Update(FrameIds::ZoomSelection).enabled);
    EXPECT_TRUE(Run(FrameIds::ZoomSelection).empty());
    Fake().selectedPartsRect = CRect(100, 200, 300, 250);
    EXPECT_TRUE(Update(FrameIds::ZoomSelection).enabled);
    EXPECT_EQ(Run(FrameIds::ZoomSelection), (std::vector<std::string>{"SetFitSize 250 100", "ScrollToCenter 200 225"}));
    // The simulator's range goes first.
    Fake().hasSimulatedRange = TRUE;
    // The parts selected above stay selected, so this shows that the simulated range wins: 400 +
    // 50 = 450, centred on 200.
    Fake().simulatedRange = CRect(0, 0, 400, 400);
    EXPECT_EQ(Run(FrameIds::ZoomSelection), (std::vector<std::string>{"SetFitSize 450 450", "ScrollToCenter 200 200"}));
}

TEST_F(ZoomFrameTest, PercentagePaneAndSliderFollowTheView) {
    ASSERT_TRUE(Start(FakeParts()));
    const int percentage = Frame()->UpdateZoomDisplay(TRUE);
    ASSERT_GT(percentage, 0);
    EXPECT_EQ(PaneText(), ZoomRules::PercentText(percentage));
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(Frame()->GetStatusBar().FindElement(FrameIds::StatusZoomSlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPos(), ZoomRules::SliderPosition(percentage));
    // Half the extent doubles the percentage (within rounding).
    Fake().fitSize = CSize(Fake().fitSize.cx / 2, Fake().fitSize.cy / 2);
    // Both percentages are rounded, hence the tolerance of 1: 37.4 shows as 37, while its double,
    // 74.8, shows as 75 instead of 74.
    EXPECT_NEAR(Frame()->UpdateZoomDisplay(FALSE), 2 * percentage, 1);
}

TEST_F(ZoomFrameTest, TheSliderAtItsEndChangesNothingAtTheSmallestExtent) {
    ASSERT_TRUE(Start(FakeParts()));
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(Frame()->GetStatusBar().FindElement(FrameIds::StatusZoomSlider));
    ASSERT_NE(slider, nullptr);
    Fake().fitSize = CSize(100, 100);
    // 165 asks for the largest zoom, but the extent already is the smallest, 100. Position 35 at
    // 12000 is the same case at the other end.
    slider->SetPos(165, FALSE);
    EXPECT_TRUE(Run(FrameIds::StatusZoomSlider).empty());
    Fake().fitSize = CSize(12000, 12000);
    slider->SetPos(35, FALSE);
    EXPECT_TRUE(Run(FrameIds::StatusZoomSlider).empty());
    slider->SetPos(100, FALSE);
    const std::vector<std::string> calls = Run(FrameIds::StatusZoomSlider);
    ASSERT_FALSE(calls.empty());
    // Finding the name at index 0 is a starts-with test; the numbers in the call are left open.
    EXPECT_EQ(calls.front().rfind("SetFitSize", 0), 0u);
}

TEST_F(ZoomFrameTest, ControlsWaitForTextInputAndLayoutCopy) {
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_TRUE(Update(FrameIds::StatusZoomSlider).enabled);
    Fake().textInputOpen = TRUE;
    EXPECT_FALSE(Update(FrameIds::StatusZoomPercent).enabled);
    Fake().textInputOpen = FALSE;
    Fake().layoutCopyRunning = TRUE;
    EXPECT_FALSE(Update(FrameIds::StatusZoomSlider).enabled);
    EXPECT_TRUE(Update(FrameIds::ZoomWholePage).enabled);
    // 0 rather than -1 shows that the handler ran and set the unchecked state.
    EXPECT_EQ(Update(FrameIds::ZoomActualSize).check, 0);
}

TEST_F(ZoomFrameTest, WithoutTheEditingViewNoPercentageShows) {
    CEditorParts parts = FakeParts();
    parts.pViewClass = nullptr;
    parts.pDocClass = nullptr;
    ASSERT_TRUE(Start(std::move(parts)));
    // -1 stands for "no view", apart from the 0 that Percentage gives for an empty extent.
    EXPECT_EQ(Frame()->UpdateZoomDisplay(TRUE), -1);
    EXPECT_EQ(PaneText(), CString(""));
    EXPECT_FALSE(Update(FrameIds::StatusZoomPercent).enabled);
    EXPECT_FALSE(Update(FrameIds::ZoomWholePage).enabled);
    EXPECT_FALSE(Update(280).enabled);
}

TEST_F(ZoomFrameTest, TheRulerSwitchInvertsEachRuler) {
    ASSERT_TRUE(Start(FakeParts()));
    CBasePane* horizontal = Frame()->GetRuler(TRUE);
    CBasePane* vertical = Frame()->GetRuler(FALSE);
    ASSERT_TRUE(horizontal && vertical);
    vertical->ShowPane(FALSE, FALSE, FALSE);
    // The rulers start in opposite states, so inverting both differs from setting both alike. The
    // check mark goes with the horizontal one: afterwards it is 0 although the vertical ruler
    // shows.
    EXPECT_EQ(Update(280).check, 1);
    Frame()->SendMessage(WM_COMMAND, 280);
    EXPECT_FALSE(horizontal->IsVisible());
    EXPECT_TRUE(vertical->IsVisible());
    EXPECT_EQ(Update(280).check, 0);
    Fake().curveDrawing = TRUE;
    EXPECT_FALSE(Update(280).enabled);
}

} // namespace
