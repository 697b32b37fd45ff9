// The position slider's colour bands.
#include "editor/ui/print/simulator/StitchSliderCtrl.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> SliderWidths(const std::vector<COLORREF>& colors, const std::vector<int>& counts, int width) {
    CStitchSliderCtrl slider;
    int total = 0;
    for (int count : counts)
        total += count;
    slider.SetColorBands(colors.data(), counts.data(), int(colors.size()), total);
    std::vector<int> widths;
    int x = 0;
    for (const auto& band : slider.LayBands(0, width)) {
        EXPECT_EQ(band.left, x);
        x = band.right;
        widths.push_back(band.right - band.left);
    }
    return widths;
}

TEST(StitchSlider, BandsTakeTheirShareOfTheChannel) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const struct {
        std::vector<COLORREF> colors;
        std::vector<int> counts;
        std::vector<int> widths;
    } cases[] = {
        {{red, green, blue}, {50, 30, 20}, {50, 30, 20}},
        // An empty block keeps one pixel, taken from what the later bands have left.
        {{red, green, blue}, {50, 0, 50}, {50, 1, 49}},
        // Neighbours of one colour share a band; of three, the third has its own.
        {{red, red, blue}, {30, 30, 40}, {60, 40}},
        {{red, red, red}, {30, 30, 40}, {60, 40}},
        // Rounding never leaves a gap: the last band ends at the channel's edge.
        {{red, green, blue}, {1, 1, 1}, {33, 34, 33}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderWidths(c.colors, c.counts, 100), c.widths);
    EXPECT_TRUE(SliderWidths({red}, {0}, 100).empty()) << "no stitches, no bands";
}

TEST(StitchSlider, ABandLightensTowardsItsMiddle) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(20, 10, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
    CStitchSliderCtrl::DrawBand(&dc, 2, 0, 12, 8, RGB(100, 254, 10));
    EXPECT_EQ(dc.GetPixel(5, 0), RGB(100, 254, 10));
    EXPECT_EQ(dc.GetPixel(5, 7), RGB(100, 254, 10));
    EXPECT_EQ(dc.GetPixel(5, 1), RGB(102, 255, 12));
    EXPECT_EQ(dc.GetPixel(5, 3), RGB(106, 255, 16));
    EXPECT_EQ(dc.GetPixel(12, 3), RGB(255, 255, 255));
    dc.SelectObject(old);
}

} // namespace
