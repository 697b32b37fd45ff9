// The separator combo box: which rows get a line (negative indexes from the end, none under the
// last item), and the list of separators kept and cleared.
#include "editor/ui/controls/SeparatorComboBox.h"

#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SeparatorComboBox, RowsUnderWhichALineIsDrawn) {
    struct Case {
        std::vector<int> separators;
        int count;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {{0, 2}, 5, {0, 2}},
        {{-1}, 5, {3}},      // above the last item
        {{-2}, 5, {2}},
        {{4, 7}, 5, {}},     // the last item and beyond draw nothing
        {{-6}, 5, {}},
        {{0}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSeparatorComboBox::SeparatorRows(c.separators, c.count), c.rows) << c.count;
}

TEST(SeparatorComboBox, SeparatorsAddFromTheFrontAndClearKeepsTheAdjustment) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    CSeparatorComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 150, 150), &host, 7));
    EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CSeparatorComboBox)));
    for (const char* text : {"a", "b", "c"})
        combo.AddString(text);
    combo.AddSeparator(0);
    combo.AddSeparator(-1);
    EXPECT_EQ(combo.m_bItemHeightSet, 1);
    EXPECT_EQ(combo.m_Separators, (std::vector<int>{0, -1}));
    combo.ClearSeparators();
    combo.AddSeparator(1);
    EXPECT_EQ(combo.m_bItemHeightSet, 1);
    EXPECT_EQ(combo.m_Separators, (std::vector<int>{1}));
    combo.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
