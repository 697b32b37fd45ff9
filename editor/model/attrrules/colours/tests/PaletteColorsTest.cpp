/*
 * Checks the colour palette's list, popup layout, hit test, key steps and selection frame by plain
 * calls, with no window. The list tests share two helpers: one fills a palette with the standard
 * colours and rebuilds it with sixteen custom ones, the other makes custom colours that are not
 * standard. A rebuild depends on the custom colours and on the current selection, so the order of
 * SetCurSel and RebuildColors matters throughout.
 */
#include "editor/model/attrrules/colours/PaletteColors.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A palette as a new colour button has it: the standard colours, then rebuilt.
CPaletteColorList NewPalette(const std::array<COLORREF, 16>& custom) {
    CPaletteColorList palette;
    for (COLORREF color : PaletteStandardColors())
        palette.AddColor(color);
    palette.RebuildColors(custom);
    return palette;
}

std::array<COLORREF, 16> NewCustomColors() {
    std::array<COLORREF, 16> custom{};
    for (int i = 0; i < 16; ++i)
        custom[size_t(i)] = RGB(1, 2, BYTE(i));
    return custom;
}

TEST(PaletteColorsTest, ANewButtonHasTheFirstStandardColour) {
    std::array<COLORREF, 16> white;
    white.fill(RGB(255, 255, 255));
    const CPaletteColorList palette = NewPalette(white);
    // The 32 standard colours plus one entry for sixteen equal whites.
    EXPECT_EQ(palette.GetColorCount(), 33); // white is no standard colour
    EXPECT_EQ(palette.GetCurSel(), 0);
    EXPECT_EQ(palette.GetColor(palette.GetCurSel()), RGB(255, 220, 200));
}

TEST(PaletteColorsTest, CountAndRowsFollowTheCustomAndCurrentColours) {
    std::array<COLORREF, 16> standardOnly;
    // Indexes 0, 2 and so on up to 30, so each custom colour is in the list already and a rebuild
    // adds none.
    for (int i = 0; i < 16; ++i)
        standardOnly[size_t(i)] = PaletteStandardColors()[size_t(i * 2)];

    CPaletteColorList palette = NewPalette(standardOnly);
    // AddColor returns the index of the black entry already held, which keeps the count at 32.
    palette.SetCurSel(palette.AddColor(RGB(0, 0, 0)));
    palette.RebuildColors(standardOnly);
    EXPECT_EQ(palette.GetColorCount(), 32);
    EXPECT_EQ(palette.Rows(), 4);
    EXPECT_EQ(palette.GetColor(palette.GetCurSel()), RGB(0, 0, 0));

    // Sixteen new custom colours and a current colour that is none of them: 49 in 7 rows.
    palette.SetCurSel(palette.AddColor(RGB(9, 9, 9)));
    palette.RebuildColors(NewCustomColors());
    // 32 standard + 16 custom + 1 current. Six rows of 8 hold only 48, so the last colour opens a
    // seventh row.
    EXPECT_EQ(palette.GetColorCount(), 49);
    EXPECT_EQ(palette.Rows(), 7);
    EXPECT_EQ(palette.GetCurSel(), 48);
    // Custom colours start right after the standard ones, at index 32.
    EXPECT_EQ(palette.GetColor(32), RGB(1, 2, 0));

    // Once another colour is current, the old one goes at the next rebuild.
    palette.SetCurSel(3);
    palette.RebuildColors(NewCustomColors());
    EXPECT_EQ(palette.GetColorCount(), 48);
    EXPECT_EQ(palette.GetCurSel(), 3);
}

TEST(PaletteColorsTest, ValuesAreHeldOnceAndIndexesChecked) {
    CPaletteColorList palette = NewPalette(NewCustomColors());
    // An equal value is found, not appended: custom colour 5 is at 32 + 5 = 37.
    EXPECT_EQ(palette.AddColor(RGB(1, 2, 5)), 37);
    EXPECT_EQ(palette.GetColorCount(), 48);
    // The index just past the end gives the all-ones value, while a negative one throws.
    EXPECT_EQ(palette.GetColor(48), 0xFFFFFFFFu);
    EXPECT_THROW(palette.GetColor(-1), CInvalidArgException);
    // A selection past the end is held to the last entry, 47.
    palette.SetCurSel(500);
    EXPECT_EQ(palette.GetCurSel(), 47);
    palette.TruncateColors(32, 100);
    EXPECT_EQ(palette.GetColorCount(), 32);
}

TEST(PaletteColorsTest, PopupGoesBelowOrAboveAndStaysOnScreen) {
    const CSize screen(1024, 768);
    const struct {
        CRect owner;
        int rows;
        bool more;
        CRect popup;
    } cases[] = {
        // 8 x 16 + 2 = 130 wide; 4 rows + the button row (1 + 20) + 2 = 87 high.
        {CRect(100, 100, 160, 120), 4, true, CRect(100, 120, 230, 207)},
        {CRect(100, 100, 160, 120), 4, false, CRect(100, 120, 230, 186)},
        {CRect(100, 700, 160, 720), 4, true, CRect(100, 613, 230, 700)},
        {CRect(950, 100, 1010, 120), 4, true, CRect(894, 120, 1024, 207)},
    };
    // Below the owner the third case would end at 720 + 87 = 807, past 768, so it opens upwards
    // from 700 to 613. The fourth would end at 950 + 130 = 1080 and is shifted left to 1024 - 130
    // = 894.
    for (const auto& c : cases) {
        const PalettePlacement placement = PlacePalette(c.owner, screen, c.rows, 1, 1, c.more);
        EXPECT_EQ(placement.popup, c.popup);
        // The grid is relative to the popup, so it is the same wherever the popup lands.
        EXPECT_EQ(placement.grid, CRect(1, 1, 129, 1 + c.rows * 16));
        EXPECT_EQ(placement.button.IsRectEmpty(), !c.more);
    }
}

TEST(PaletteColorsTest, CellUnderThePointerAndKeys) {
    const CRect client(0, 0, 127, 63); // right and bottom the last pixel: 16-pixel cells
    EXPECT_EQ(PaletteCellAt(CPoint(0, 0), client, 8, 4, 0), 0);
    // Column 17 / 16 = 1 and row 16 / 16 = 1 give 1 * 8 + 1 = 9.
    EXPECT_EQ(PaletteCellAt(CPoint(17, 16), client, 8, 4, 0), 9);
    EXPECT_EQ(PaletteCellAt(CPoint(126, 62), client, 8, 4, 0), 31);
    EXPECT_EQ(PaletteCellAt(CPoint(-1, 5), client, 8, 4, 0), -1);

    const struct {
        UINT key;
        int current, index;
    } keys[] = {
        {0x21, 5, 4}, {0x25, 5, 4}, {0x26, 0, 0}, {0x22, 5, 6}, {0x27, 31, 31}, {0x28, 30, 31},
        {0x23, 7, 31}, {0x23, 31, 31}, {0x24, 7, 0}, {0x24, 0, 0}, {0x41, 7, 7},
    };
    // Steps stop at 0 and 31 without wrapping round, and a key that does not navigate returns the
    // current index.
    for (const auto& k : keys)
        EXPECT_EQ(PaletteKeyIndex(k.key, k.current, 32), k.index) << k.key << " " << k.current;
}

TEST(PaletteColorsTest, SelectedItemFrameInvertsTheLowBytes) {
    // Each of the three low bytes becomes 255 minus itself, 5 giving 250, and the top byte is
    // dropped.
    EXPECT_EQ(ColorItemFrameColor(0x01000005u), RGB(250, 255, 255));
    EXPECT_EQ(ColorItemFrameColor(RGB(255, 0, 16)), RGB(0, 255, 239));
}

} // namespace
