// The ribbon's length edit: its texts in millimetres and inches, typed values read to the nearest
// tenth of a millimetre within the range, spin steps of one tenth whatever the unit, and a value
// set before the element shows.
#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TextCase {
    int value;
    BOOL metric;
    const char* text;
};

TEST(FloatEditText, FormatsTenthsOfAMillimetre) {
    const TextCase cases[] = {{25, TRUE, "2.5"}, {25, FALSE, "0.098"}, {26, FALSE, "0.102"},
                              {127, TRUE, "12.7"}, {127, FALSE, "0.500"}, {0, TRUE, "0.0"}, {254, FALSE, "1.000"}};
    for (const TextCase& c : cases)
        EXPECT_EQ(FloatEditText::Format(c.value, c.metric), CString(c.text)) << c.value << " " << c.metric;
}

TEST(FloatEditText, ParsesToTheNearestTenth) {
    const TextCase cases[] = {{25, FALSE, "0.1"},  {127, FALSE, "0.5"}, {26, TRUE, "2.6"},   {0, TRUE, "rose"},
                              {0, FALSE, ""},      {-15, TRUE, "-1.5"}, {1000, TRUE, "100"}, {13, TRUE, "1.25"}};
    for (const TextCase& c : cases)
        EXPECT_EQ(FloatEditText::Parse(c.text, c.metric), c.value) << c.text << " " << c.metric;
}

// The grid interval edit of the ribbon (1 to 254 tenths) in a window of its own.
class FloatRibbonEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 100), nullptr, 0));
        m_edit = std::make_unique<CFloatRibbonEdit>(8406, 50, "Grid Interval");
        m_edit->EnableSpinButtons(1, 254);
        m_edit->SetValue(25);
    }
    void TearDown() override {
        m_edit.reset();
        m_parent.DestroyWindow();
    }
    // The element shows: its edit and spin windows are made.
    void Show() {
        ASSERT_NE(m_edit->CreateEdit(&m_parent, WS_CHILD | WS_VISIBLE), nullptr);
        ASSERT_NE(m_edit->GetSpinWindow(), nullptr);
    }
    CString Text() const {
        CString text;
        m_edit->GetEditWindow()->GetWindowText(text);
        return text;
    }
    void Type(const char* text) { m_edit->GetEditWindow()->SetWindowText(text); }
    // One click on the spin: the notification the up-down control sends before it steps.
    void Click(int delta) {
        CWnd* spin = m_edit->GetSpinWindow();
        NMUPDOWN change{};
        change.hdr.hwndFrom = spin->m_hWnd;
        change.hdr.idFrom = 8406;
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = static_cast<CSpinButtonCtrl*>(spin)->GetPos32();
        change.iDelta = delta;
        m_parent.SendMessage(WM_NOTIFY, 8406, reinterpret_cast<LPARAM>(&change));
    }

    CWnd m_parent;
    std::unique_ptr<CFloatRibbonEdit> m_edit;
};

// Built in the order the edit cases name them, millimetres first.
TEST_F(FloatRibbonEditTest, MillimetresStepAndStopAtTheEnd) {
    m_edit->SetMetric(TRUE);
    Show();
    EXPECT_EQ(Text(), CString("2.5"));
    Click(1);
    EXPECT_EQ(Text(), CString("2.6"));
    EXPECT_EQ(m_edit->GetValue(), 26);
    m_edit->SetValue(254);
    Click(1);
    EXPECT_EQ(Text(), CString("25.4"));
    EXPECT_EQ(m_edit->GetValue(), 254);
}

TEST_F(FloatRibbonEditTest, InchesTypedAndStepped) {
    Show();
    EXPECT_EQ(Text(), CString("0.098"));
    Type("0.1");
    EXPECT_EQ(m_edit->GetValue(), 25);
    EXPECT_EQ(Text(), CString("0.098"));
    Click(1);
    EXPECT_EQ(Text(), CString("0.102"));
    EXPECT_EQ(m_edit->GetValue(), 26);
}

TEST_F(FloatRibbonEditTest, TypedValuesAreKeptWithinTheRange) {
    m_edit->SetMetric(TRUE);
    Show();
    Type("not a number");
    EXPECT_EQ(m_edit->GetValue(), 1);
    EXPECT_EQ(Text(), CString("0.1"));
    Type("99");
    EXPECT_EQ(m_edit->GetValue(), 254);
    EXPECT_EQ(Text(), CString("25.4"));
}

TEST_F(FloatRibbonEditTest, SwitchingTheUnitKeepsTheValue) {
    m_edit->SetMetric(TRUE);
    m_edit->SetValue(127);
    Show();
    EXPECT_EQ(Text(), CString("12.7"));
    m_edit->SetMetric(FALSE);
    EXPECT_EQ(Text(), CString("0.500"));
    m_edit->SetMetric(TRUE);
    EXPECT_EQ(Text(), CString("12.7"));
    EXPECT_EQ(m_edit->GetValue(), 127);
}

TEST_F(FloatRibbonEditTest, AValueSetBeforeShowingIsShownLimited) {
    m_edit->SetMetric(TRUE);
    m_edit->SetValue(400);
    // Before the windows exist the value is kept as it came.
    EXPECT_EQ(m_edit->GetValue(), 254);
    Show();
    EXPECT_EQ(Text(), CString("25.4"));
}

TEST_F(FloatRibbonEditTest, ACopyTakesValueAndUnitAndMakesItsOwnWindows) {
    m_edit->SetMetric(TRUE);
    m_edit->SetValue(40);
    Show();
    CFloatRibbonEdit copy;
    copy.CopyFrom(*m_edit);
    EXPECT_EQ(copy.GetSpinWindow(), nullptr);
    EXPECT_TRUE(copy.IsMetric());
    ASSERT_NE(copy.CreateEdit(&m_parent, WS_CHILD | WS_VISIBLE), nullptr);
    CString text;
    copy.GetEditWindow()->GetWindowText(text);
    EXPECT_EQ(text, CString("4.0"));
}

} // namespace
