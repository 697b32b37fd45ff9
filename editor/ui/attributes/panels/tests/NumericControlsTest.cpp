// The numeric inputs of the attribute panels: the typed-character filter and the change check,
// the float edit's display rounding, range clamp and undefined state, the spin's steps (wrapping
// for the frequency), the focus messages to the pane, and the fold button's triangle.
#include "editor/ui/attributes/panels/FloatEdit.h"
#include "editor/ui/attributes/panels/FoldButton.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that stands for the pane: it records the private messages and counts the edits'
// change notifications.
class PaneStandIn : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr,
                        0);
    }
    std::vector<UINT> messages;
    int changes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CEdit2::WM_APPLY_NOW || message == CEdit2::WM_DISCARD_PENDING) {
            messages.push_back(message);
            return 0;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
            ++changes;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class NumericControls : public ::testing::Test {
protected:
    NumericControls() {
        EXPECT_TRUE(pane.Make());
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 80, 27), &pane, 4001));
        EXPECT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY,
                                CRect(0, 0, 0, 0), &pane, 4002));
        UiTest::ProcessEvents();
    }
    ~NumericControls() override { pane.DestroyWindow(); }
    // The panel's way of giving a range: the edit's format and the spin's range alike.
    void Range(int low, int high, int decimals) {
        edit.SetFormat(low, high, decimals);
        spin.SetRange32(low, high);
    }
    CString Text() const {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    void Step(UINT key) {
        edit.SetFocus();
        UiTest::Key(&edit, key);
    }
    PaneStandIn pane;
    CFloatEdit edit;
    CFloatSpinButtonCtrl spin;
};

TEST_F(NumericControls, ADefinedValueShowsRoundedAndASecondSetOfItChangesNothing) {
    Range(10, 100, 1);
    edit.SetValue(2.26f, TRUE);
    EXPECT_EQ(Text(), "2.3");
    EXPECT_FLOAT_EQ(edit.m_fValue, 2.3f);
    const int changes = pane.changes;
    edit.SetValue(2.3f, TRUE);
    EXPECT_EQ(pane.changes, changes);
    EXPECT_FLOAT_EQ(edit.GetValue(), 2.3f);
}

TEST_F(NumericControls, AnUndefinedValueShowsNothingAndTheSpinStartsFromIt) {
    Range(10, 100, 1);
    edit.SetValue(5.0f, FALSE);
    EXPECT_EQ(Text(), "");
    EXPECT_FLOAT_EQ(edit.GetValue(), 0.0f);
    Step(VK_UP);
    EXPECT_EQ(Text(), "5.1");
}

TEST_F(NumericControls, TheExchangeClampsATypedValueIntoTheRange) {
    Range(10, 100, 1);
    edit.SetValue(10.0f, TRUE);
    Step(VK_UP);
    EXPECT_EQ(Text(), "10.0") << "the top of the range stops the spin";
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"150", "10.0"}, {"0.5", "1.0"}, {"4.44", "4.4"}, {"", "1.0"}};
    for (const auto& c : cases) {
        edit.SetFocus();
        edit.SetSel(0, -1);
        UiTest::Key(&edit, VK_DELETE);
        UiTest::Type(&edit, c.typed);
        EXPECT_EQ(Text(), c.typed) << "a typed value stays until the exchange";
        edit.UpdateData(TRUE);
        EXPECT_EQ(Text(), c.shown) << c.typed;
    }
}

TEST_F(NumericControls, TheWrappingSpinGoesRoundFromEitherEnd) {
    Range(0, 99, 0);
    spin.m_bWrap = TRUE;
    edit.SetValue(99.0f, TRUE);
    Step(VK_UP);
    EXPECT_EQ(Text(), "0");
    Step(VK_DOWN);
    EXPECT_EQ(Text(), "99");
    // Steps larger than one (an accelerated click) wrap by what is left over.
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(98.0f, 1.0f, 0, 99, 2, TRUE), 0);
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(99.0f, 1.0f, 0, 99, 2, TRUE), 1);
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(0.0f, 1.0f, 0, 99, -2, TRUE), 98);
    // Without wrap the ends hold; a value outside the range starts from its end.
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(99.0f, 1.0f, 0, 99, 2, FALSE), 99);
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(15.0f, 10.0f, 10, 100, -1, FALSE), 99);
    // Halves round away from zero before the step.
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(2.25f, 10.0f, 0, 100, 1, FALSE), 24);
    EXPECT_EQ(CFloatSpinButtonCtrl::StepPosition(-2.25f, 10.0f, -100, 100, 0, FALSE), -23);
}

TEST_F(NumericControls, TypingKeepsOneMinusAtTheFrontAndOneDecimalPoint) {
    edit.SetFocus();
    UiTest::Type(&edit, "12");
    UiTest::Type(&edit, "-");
    EXPECT_EQ(Text(), "12") << "let through by the filter, refused by the change check";
    edit.SetSel(0, -1);
    UiTest::Type(&edit, "-");
    EXPECT_EQ(Text(), "-");
    UiTest::Type(&edit, "1.5.");
    EXPECT_EQ(Text(), "-1.5");
    UiTest::Type(&edit, "x");
    EXPECT_EQ(Text(), "-1.5");
    // A selection over the point lets a new one in.
    edit.SetSel(2, 3);
    UiTest::Type(&edit, ".");
    EXPECT_EQ(Text(), "-1.5");
}

TEST(EditFilter, CharactersAreJudgedAgainstTheTextWithoutTheSelection) {
    const struct {
        UINT ch;
        const char* lastValid;
        int start, end;
        bool accepted;
    } cases[] = {
        {'7', "12", 2, 2, true}, {'.', "1.2", 3, 3, false}, {'.', "1.2", 1, 2, true},
        {'-', "12", 2, 2, true}, {'-', "-12", 3, 3, false}, {'-', "-12", 0, 3, true},
        {8, "12", 2, 2, true},   {'a', "12", 2, 2, false},  {3, "12", 0, 2, false},
        {22, "12", 2, 2, false}, {' ', "", 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEdit2::AcceptsChar(c.ch, c.lastValid, c.start, c.end), c.accepted)
            << c.ch << " on " << c.lastValid;
}

TEST_F(NumericControls, TextsTheProgramSetsMustBeNumbersInTheMaking) {
    edit.SetWindowText("4.5");
    for (const char* refused : {"1.2.3", "12a", "1-2", "--1"}) {
        edit.SetWindowText(refused);
        EXPECT_EQ(Text(), "4.5") << refused;
    }
    for (const char* passes : {"-1.5", ".5", "-", "0"}) {
        edit.SetWindowText(passes);
        EXPECT_EQ(Text(), passes);
    }
}

TEST_F(NumericControls, LosingTheFocusAppliesOrDropsThePendingEdit) {
    CFloatEdit second;
    CSliderCtrl slider;
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 40, 80, 62), &pane, 4011));
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(5, 80, 200, 100), &pane, 7005));
    PaneStandIn outside;
    ASSERT_TRUE(outside.Make());
    CFloatEdit elsewhere;
    ASSERT_TRUE(elsewhere.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 80, 27), &outside, 1));
    edit.m_pNotifyWnd = &pane;

    edit.SetFocus();
    second.SetFocus();
    EXPECT_EQ(pane.messages, std::vector<UINT>{CEdit2::WM_APPLY_NOW});
    pane.messages.clear();
    edit.SetFocus();
    slider.SetFocus();
    EXPECT_TRUE(pane.messages.empty());
    edit.SetFocus();
    elsewhere.SetFocus();
    EXPECT_EQ(pane.messages, std::vector<UINT>{CEdit2::WM_DISCARD_PENDING});
    // The ignored window takes the focus silently; without a notify window nothing is sent.
    pane.messages.clear();
    edit.m_pIgnoreWnd = &second;
    edit.SetFocus();
    second.SetFocus();
    EXPECT_TRUE(pane.messages.empty());
    edit.m_pNotifyWnd = nullptr;
    edit.SetFocus();
    second.SetFocus();
    EXPECT_TRUE(pane.messages.empty());
    outside.DestroyWindow();
}

TEST(FoldButton, TheTriangleSitsInTheTopLeftSquareAndPointsByTheState) {
    POINT p[3];
    CFoldButton::Triangle(CRect(0, 0, 16, 12), FALSE, p);
    EXPECT_EQ(CPoint(p[0]), CPoint(0, 0));
    EXPECT_EQ(CPoint(p[1]), CPoint(12, 0));
    EXPECT_EQ(CPoint(p[2]), CPoint(6, 12));
    CFoldButton::Triangle(CRect(0, 0, 10, 15), TRUE, p);
    EXPECT_EQ(CPoint(p[0]), CPoint(0, 10));
    EXPECT_EQ(CPoint(p[1]), CPoint(0, 0));
    EXPECT_EQ(CPoint(p[2]), CPoint(10, 5));
}

TEST(FoldButton, TwoTogglesUnfoldAgainAndTheButtonShowsItsState) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 100, 100),
                              nullptr, 0));
    CFoldButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 16, 12), &host, 7009));
    UiTest::ProcessEvents();
    const COLORREF cyan = RGB(0, 255, 255);
    // Unfolded: the point (10, 2) lies inside the downward triangle, (2, 9) outside it.
    EXPECT_EQ(UiTest::Pixel(&button, 10, 2), cyan);
    EXPECT_NE(UiTest::Pixel(&button, 2, 9), cyan);
    button.Toggle();
    EXPECT_TRUE(button.m_bFolded);
    // The button draws nothing but its triangle: the old one goes with the erased background.
    EXPECT_EQ(UiTest::Pixel(&button, 2, 9), cyan);
    button.Toggle();
    EXPECT_FALSE(button.m_bFolded);
    EXPECT_EQ(UiTest::Pixel(&button, 10, 2), cyan);
    host.DestroyWindow();
}

} // namespace
