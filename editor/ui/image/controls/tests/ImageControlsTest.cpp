// The bitmap picker's item heights follow its largest bitmap; the thread label's text always
// leaves room for the swatch.
#include "editor/ui/image/controls/BitmapPickerCombo.h"
#include "editor/ui/image/controls/StaticColInfo.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

namespace {

// Follows the combo's sizes through three bitmaps added in turn, then checks refused text and the
// measured size. Each item is 6 higher than the tallest bitmap so far. Width and height maxima are
// kept apart, so they may come from different bitmaps.
TEST(BitmapPickerCombo, ATallerBitmapMakesEveryItemTallerASmallerOneNothing) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    CBitmapPickerCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                             CRect(0, 0, 200, 200), &host, 7));
    CBitmap small, tall, smaller;
    ASSERT_TRUE(small.CreateBitmap(20, 10, 1, 32, nullptr));
    ASSERT_TRUE(tall.CreateBitmap(16, 30, 1, 32, nullptr));
    ASSERT_TRUE(smaller.CreateBitmap(40, 5, 1, 32, nullptr));
    EXPECT_EQ(combo.AddBitmap(&small, "one"), 0);
    // The only bitmap is 10 high, and 10 + 6 = 16.
    EXPECT_EQ(combo.GetItemHeight(0), 16);
    EXPECT_EQ(combo.AddBitmap(&tall), 1);
    // The second bitmap is 30 high, so 36 is expected of the selection field (-1) and of the item
    // added before it as well.
    for (int i : {-1, 0, 1})
        EXPECT_EQ(combo.GetItemHeight(i), 36) << i;
    // This bitmap is wider but lower than the others: the width becomes 40 and the heights stay at
    // 36. Inserting at 0 moves the tall one from item 1 to item 2.
    EXPECT_EQ(combo.InsertBitmap(0, &smaller, nullptr), 0);
    for (int i : {-1, 0, 1, 2})
        EXPECT_EQ(combo.GetItemHeight(i), 36) << i;
    EXPECT_EQ(combo.GetLargestWidth(), 40);
    EXPECT_EQ(combo.GetItemDataPtr(2), &tall);
    // Plain text items are refused.
    EXPECT_EQ(combo.AddString("text"), -1);
    EXPECT_EQ(combo.GetCount(), 3);
    MEASUREITEMSTRUCT measure{};
    combo.MeasureItem(&measure);
    // Measuring adds 2 to each maximum: 40 + 2 and 30 + 2.
    EXPECT_EQ(measure.itemWidth, 42u);
    EXPECT_EQ(measure.itemHeight, 32u);
}

TEST(StaticColInfo, AnEmptyCodeStillShowsTheSwatch) {
    EXPECT_EQ(CStaticColInfo::LabelText("", "Red", "Chart"), CString("       \nRed\nChart"));
    EXPECT_EQ(CStaticColInfo::LabelText("205", "Red", "Chart"), CString("       205\nRed\nChart"));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CStaticColInfo label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &host, 9));
    label.ShowThread(RGB(200, 20, 30), "", "Red", "Chart");
    label.UpdateWindow();
    UiTest::ProcessEvents();
    const QImage picture = UiTest::Grab(&label);
    ASSERT_FALSE(picture.isNull());
    int swatch = 0;
    // The corner of 20 by 12 pixels is where the swatch stands. The image holds red in the high
    // byte, so RGB(200, 20, 30) reads c8 14 1e.
    for (int y = 0; y < 12 && y < picture.height(); ++y)
        for (int x = 0; x < 20 && x < picture.width(); ++x)
            swatch += (picture.pixel(x, y) & 0xffffffu) == 0xc8141eu;
    EXPECT_GT(swatch, 10) << "the swatch stands before the empty code";
}

} // namespace
