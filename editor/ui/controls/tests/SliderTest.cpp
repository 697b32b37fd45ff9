// The sliders: the ribbon slider's copies sharing one remembered position and its zoom buttons
// repeating to the range's end; the gradation slider's reversed vertical scale, its allowed part
// and its two-coloured channel.
#include "shared/controls/MyRibbonSlider.h"
#include "editor/ui/controls/TwoColorSlider.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

namespace {

// The slider with its pressed part set as the ribbon would while a button is held.
class PressedSlider : public CMyMFCRibbonSlider {
public:
    using CMyMFCRibbonSlider::CMyMFCRibbonSlider;
    void Press(int part) { m_nPressed = m_nHighlighted = part; }
    static constexpr int Plus = nZoomIn;
    static constexpr int Minus = nZoomOut;
};

TEST(MyRibbonSlider, CopiesShareTheRememberedPosition) {
    PressedSlider original(5225, 70);
    original.SetRange(0, 4);
    original.SetPageSize(1);
    original.SetPosAndRemember(2, FALSE);
    CMyMFCRibbonSlider copy;
    copy.CopyFrom(original);
    EXPECT_EQ(copy.GetPageSize(), 1);
    original.SetPosAndRemember(9, FALSE); // limited to the range
    EXPECT_EQ(CMyMFCRibbonSlider::RememberedPos(), 4);
    EXPECT_EQ(copy.GetPos(), 2);
    EXPECT_EQ(copy.RestoreRememberedPos(), 4);
    EXPECT_EQ(copy.GetPos(), 4);
}

TEST(MyRibbonSlider, AHeldZoomButtonRepeatsToTheEnd) {
    PressedSlider slider(5225, 70);
    slider.SetRange(0, 4);
    slider.SetPageSize(1);
    slider.SetPosAndRemember(2, FALSE);
    slider.Press(PressedSlider::Plus);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(slider.OnAutoRepeat());
    EXPECT_EQ(slider.GetPos(), 4);
    EXPECT_EQ(CMyMFCRibbonSlider::RememberedPos(), 4);
    slider.Press(PressedSlider::Minus);
    slider.OnAutoRepeat();
    EXPECT_EQ(slider.GetPos(), 3);
}

TEST(TwoColorSliderRules, SplitAndShade) {
    EXPECT_EQ(TwoColorSliderRules::SplitOffset(100, 80), 0);
    EXPECT_EQ(TwoColorSliderRules::SplitOffset(0, 80), 80);
    EXPECT_EQ(TwoColorSliderRules::SplitOffset(33, 80), 53);
    EXPECT_EQ(TwoColorSliderRules::Lighter(RGB(10, 254, 255)), RGB(12, 255, 255));
}

class TwoColorSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 300),
                                    nullptr, 0));
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, CRect(10, 10, 40, 210), &m_host, 5));
        m_slider.SetRange(0, 100, TRUE);
    }
    void TearDown() override {
        m_slider.DestroyWindow();
        m_host.DestroyWindow();
    }
    CWnd m_host;
    CTwoColorSliderCtrl m_slider;
};

TEST_F(TwoColorSliderTest, TheTopOfAVerticalSliderIsTheMaximum) {
    m_slider.SetPos(30);
    EXPECT_EQ(m_slider.GetPos(), 30);
    EXPECT_EQ(m_slider.CSliderCtrl::GetPos(), 70);
}

TEST_F(TwoColorSliderTest, TheThumbIsPushedBackIntoItsAllowedPart) {
    m_slider.SetLimits(20, 60);
    // The thumb dragged to 5 (raw 95): the release puts it back at the allowed minimum.
    m_slider.CSliderCtrl::SetPos(95);
    m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 200));
    EXPECT_EQ(m_slider.GetPos(), 20);
    m_slider.SetPos(90);
    m_slider.ClampPos();
    EXPECT_EQ(m_slider.GetPos(), 60);
}

TEST_F(TwoColorSliderTest, TheChannelShowsTheLowerColourBelowTheThumb) {
    m_slider.m_crLower = RGB(200, 0, 0);
    m_slider.m_crUpper = RGB(0, 0, 200);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(40, 120, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    // The channel's colour at a height: lower (red) or upper (blue).
    const auto lower = [&](int y) { return GetRValue(dc.GetPixel(20, y)) > 150 && GetBValue(dc.GetPixel(20, y)) < 50; };
    const auto upper = [&](int y) { return GetBValue(dc.GetPixel(20, y)) > 150 && GetRValue(dc.GetPixel(20, y)) < 50; };
    m_slider.SetPos(100);
    m_slider.DrawChannel(&dc, CRect(15, 10, 25, 110));
    EXPECT_TRUE(lower(15) && lower(100));
    m_slider.SetPos(0);
    m_slider.DrawChannel(&dc, CRect(15, 10, 25, 110));
    EXPECT_TRUE(upper(15) && upper(100));
    m_slider.SetPos(50);
    m_slider.DrawChannel(&dc, CRect(15, 10, 25, 110));
    EXPECT_TRUE(upper(20) && lower(100));
    // Lighter towards the centre line.
    EXPECT_GT(GetRValue(dc.GetPixel(20, 100)), GetRValue(dc.GetPixel(12, 100)));
    dc.SelectObject(old);
}

} // namespace
