// The thread colours by index: fixed entries, the kept pen and brush, the palette.
#include "tracer/common/drawing/ThreadColours.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

namespace {

// The expected values show two rules. The indexes with fixed colours depend on the language: 97 is
// light grey under language 0, but under 1041 it is an ordinary index and gives database colour
// 98. An ordinary index reads the entry one above it, so 119 gives 120, and a negative index falls
// back to 95, or to 66 under 1041.
TEST(ThreadColours, FixedIndexesAndTheDatabase) {
    const CColData colData;
    struct Case {
        int language;
        int index;
        COLORREF expected;
    } cases[] = {
        {0, 97, RGB(192, 192, 192)}, {0, 98, RGB(255, 255, 255)}, {0, 96, RGB(128, 128, 128)},
        {1041, 68, RGB(192, 192, 192)}, {1041, 69, RGB(255, 255, 255)},
        {0, -1, colData.GetRGBValue(95)}, {1041, -5, colData.GetRGBValue(66)},
        {0, 119, colData.GetRGBValue(120)}, {1041, 97, colData.GetRGBValue(98)},
    };
    for (const Case& c : cases) {
        const CThreadColours colours(colData, c.language);
        EXPECT_EQ(colours.ThreadIndexToRGB(c.index), c.expected) << c.language << " " << c.index;
    }
}

// Equal pointers alone would not prove reuse, since a new object can land at an old address, so
// the counters are checked as well.
TEST(ThreadColours, ThePenAndBrushAreMadeAgainOnlyForAnotherWidthOrIndex) {
    const CColData colData;
    CThreadColours colours(colData, 0);
    CPen* pen = colours.GetObjectPen(2, 119);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(colours.GetObjectPen(2, 119), pen);
    EXPECT_EQ(colours.PensMade(), 1);
    LOGPEN log{};
    colours.GetObjectPen(3, 119)->GetLogPen(&log);
    EXPECT_EQ(log.lopnWidth.x, 3);
    EXPECT_EQ(log.lopnColor, colData.GetRGBValue(120));
    colours.GetObjectPen(5, -1)->GetLogPen(&log);
    EXPECT_EQ(log.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(log.lopnWidth.x, 1) << "the dotted pen is one pixel whatever width was asked";
    EXPECT_EQ(log.lopnColor, colours.ThreadIndexToRGB(95));
    // Three pens for four requests: (2, 119) made once and reused, then (3, 119) and (5, -1).
    EXPECT_EQ(colours.PensMade(), 3);

    CBrush* brush = colours.GetObjectBrush(-1);
    EXPECT_EQ(colours.GetObjectBrush(-1), brush);
    LOGBRUSH lb{};
    brush->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255)) << "no colour: white";
    colours.GetObjectBrush(119)->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, colData.GetRGBValue(120));
    EXPECT_EQ(colours.BrushesMade(), 2);
}

TEST(ThreadColours, ListResourcesAndThePalette) {
    const CColData colData;
    CThreadColours colours(colData, 1041);
    colours.InitThreadListDrawing();
    EXPECT_EQ(colours.BasicColours().size(), 65u);
    ASSERT_TRUE(colours.HasThreadListDrawing());
    colours.FreeThreadListDrawing();
    EXPECT_FALSE(colours.HasThreadListDrawing());

    CPalette* palette = colours.GetThreadPalette();
    ASSERT_NE(palette, nullptr);
    // The palette starts at database colour 100, hence the 99 left out: a count of 300 would give
    // 201 entries.
    EXPECT_EQ(palette->GetEntryCount(), int(colData.GetAllColorCount()) - 99);
    PALETTEENTRY first{};
    palette->GetPaletteEntries(0, 1, &first);
    EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), colData.GetRGBValue(100));
    EXPECT_EQ(colours.GetThreadPalette(), palette) << "kept";
    colours.DeleteThreadPalette();
    // Just non-null is checked, because the rebuilt palette may get the old address.
    EXPECT_NE(colours.GetThreadPalette(), nullptr);
}

} // namespace
