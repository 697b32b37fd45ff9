#include "fontmaker/rules/TrueTypeRules.h"

#include <gtest/gtest.h>

using namespace GlyphTrueType;

TEST(TrueTypeTemplate, TheBandOfTheFaceBecomes300Units) {
    EXPECT_EQ(ScaledHeight(900, 800, 80), 375); // 900 * 300 / 720
    EXPECT_EQ(ScaledHeight(900, 900, 0), 300);
    // A face whose ascent is all leading gives no template.
    EXPECT_FALSE(ScaledHeight(900, 100, 100));
    EXPECT_FALSE(ScaledHeight(900, 50, 100));
}

TEST(TrueTypeTemplate, TheLimitsFollowTheGlyphsWidths) {
    const Limits l = LimitsFromWidths(10, 200, 12);
    EXPECT_EQ(l.x, 340);
    EXPECT_EQ(l.left, 340);
    EXPECT_EQ(l.right, 562);
    // The halving rounds down, also for a glyph wider than the page.
    EXPECT_EQ(LimitsFromWidths(0, 201, 0).x, 349);
    EXPECT_EQ(LimitsFromWidths(0, 901, 0).x, -1);
}

TEST(TrueTypeTemplate, EachDisplayModeHasItsGrey) {
    EXPECT_EQ(TextColour(0), RGB(0, 0, 0));
    EXPECT_EQ(TextColour(1), RGB(64, 64, 64));
    EXPECT_EQ(TextColour(2), RGB(128, 128, 128));
    EXPECT_EQ(TextColour(3), RGB(210, 210, 210));
    EXPECT_EQ(TextColour(4), RGB(210, 210, 210));
}

TEST(TrueTypeConversion, TheLetterBoxFillsTheBandOnTheBaseline) {
    // A box 600 high halves the figure and puts its bottom (1200 scaled) on 600.
    const auto p = ConvertedPlacement(CRect(100, 300, 500, 1200), 600, 1200, 0);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->scale, 0.5f);
    EXPECT_EQ(p->dy, 0);
    // 400 wide scaled to 200, centred on 450: left at 350, less the offset 100 * 0.5.
    EXPECT_EQ(p->dx, 300);
    const auto q = ConvertedPlacement(CRect(0, 0, 301, 300), 300, 300, 0);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->dy, 300);
    EXPECT_EQ(q->dx, 299); // (900 - 301) / 2 = 299.5 truncated
    EXPECT_FALSE(ConvertedPlacement(CRect(0, 0, 10, 10), 0, 0, 0));
}
