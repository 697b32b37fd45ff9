// The drop-down list of a combo box fitted to its widest item.
#include "shared/controls/ComboDropWidth.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

namespace {

// A top-level parent window for the tests, since the combo box is created as a child and needs
// one.
class Host : public CWnd {
public:
    BOOL Make() { return CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0); }
};

// Measures with the combo box's own font selected, because a fresh DC starts with the default font
// and would give another width. The old font goes back before the DC is released.
int TextWidth(CComboBox& combo, const char* text) {
    CClientDC dc(&combo);
    CFont* old = dc.SelectObject(combo.GetFont());
    const int width = dc.GetTextExtent(CString(text)).cx;
    dc.SelectObject(old);
    return width;
}

class ComboDropWidthTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.Make());
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 60, 200), &m_host, 40));
        UiTest::ProcessEvents();
    }
    void TearDown() override { m_host.DestroyWindow(); }
    Host m_host;
    CComboBox m_combo;
};

TEST_F(ComboDropWidthTest, TheListTakesTheWidestItemAndAScrollBarOnRequest) {
    const char* longest = "Madeira Polyneon 1800 Turquoise";
    for (const char* item : {"Red", longest, "Blue"})
        m_combo.AddString(item);
    const int text = TextWidth(m_combo, longest);
    // The box is 60 - 5 = 55 wide. Without this check the list could take the box's width, and the
    // expectations below would say nothing about the text.
    ASSERT_GT(text + 10, 55) << "the item is wider than the box";
    FitComboDropWidth(&m_combo, false);
    EXPECT_EQ(m_combo.GetDroppedWidth(), text + 10);
    FitComboDropWidth(&m_combo, true);
    // With the request set, the width of a vertical scroll bar comes on top of the text and its
    // margin of 10.
    EXPECT_EQ(m_combo.GetDroppedWidth(), text + 10 + ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ComboDropWidthTest, TheListIsNeverNarrowerThanTheBox) {
    m_combo.AddString("A");
    FitComboDropWidth(&m_combo, false);
    CRect box;
    m_combo.GetWindowRect(&box);
    EXPECT_EQ(m_combo.GetDroppedWidth(), box.Width());
    // A null combo box must be tolerated; the test passes if the call returns.
    FitComboDropWidth(nullptr, true);
}

} // namespace
