// The zoom percentage dialog and the size choice dialog, made modeless as their modal runs set
// them up: the spin's range, the refused percentages, the enabled and checked variants and the
// choice that Cancel keeps.
#include "editor/ui/view/tools/SelSizeDlg.h"
#include "editor/ui/view/tools/ZoomNumSetDlg.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

namespace {

// One dialog serves both loops, so the accepted entries also show that it goes on working after a
// refusal.
TEST(ZoomNumSetDialog, TheSpinSpansFiveToTwoThousandAndOutOfRangeEntriesAreRefused) {
    UiTest::MessageBoxes boxes;
    CZoomNumSetDlg dlg;
    dlg.m_nPercent = 250;
    ASSERT_TRUE(dlg.Create(CZoomNumSetDlg::IDD, nullptr));
    // UDM_GETRANGE returns the upper limit in the low word and the lower limit in the high word,
    // hence 2000 before 5.
    EXPECT_EQ(dlg.SendDlgItemMessage(2729, UDM_GETRANGE, 0, 0), MAKELONG(2000, 5));
    // The high word of UDM_GETPOS carries the error flag, so only the low word is compared.
    EXPECT_EQ(LOWORD(dlg.SendDlgItemMessage(2729, UDM_GETPOS, 0, 0)), 250);
    for (const char* refused : {"4", "2001"}) {
        // The recorded texts add up over the loop, so the count is taken anew for each entry and
        // has to grow by exactly one.
        const size_t before = boxes.Texts().size();
        dlg.SetDlgItemText(2728, refused);
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << refused;
        EXPECT_EQ(boxes.Texts().size(), before + 1) << refused;
        EXPECT_TRUE(dlg.GetSafeHwnd()) << "the dialog stays open";
    }
    for (const int accepted : {5, 2000}) {
        dlg.SetDlgItemText(2728, std::to_string(accepted).c_str());
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nPercent, accepted);
    }
    dlg.DestroyWindow();
}

TEST(SelSizeDialog, TheAvailableVariantsAreEnabledAndThePresetIsChecked) {
    struct Case {
        int available, choice;
        BOOL enabled438, enabled439, enabled441;
        int checked;
    };
    // Availability 0 enables 438 alone, 1 adds 441 and 2 adds 439 as well. Choices 0 and 1 check
    // 438 and 439; 2 checks 441, and so does the out of range 7.
    const Case cases[] = {
        {0, 0, TRUE, FALSE, FALSE, 438},
        {1, 2, TRUE, FALSE, TRUE, 441},
        {2, 1, TRUE, TRUE, TRUE, 439},
        {0, 1, TRUE, FALSE, FALSE, 439}, // a preset of an unavailable variant is still checked
        {2, 7, TRUE, TRUE, TRUE, 441},
    };
    for (const Case& c : cases) {
        CSelSizeDlg dlg;
        dlg.m_nAvailable = c.available;
        dlg.m_nChoice = c.choice;
        ASSERT_TRUE(dlg.Create(CSelSizeDlg::IDD, nullptr));
        EXPECT_EQ(dlg.GetDlgItem(438)->IsWindowEnabled(), c.enabled438) << c.available;
        EXPECT_EQ(dlg.GetDlgItem(439)->IsWindowEnabled(), c.enabled439) << c.available;
        EXPECT_EQ(dlg.GetDlgItem(441)->IsWindowEnabled(), c.enabled441) << c.available;
        EXPECT_EQ(dlg.GetCheckedRadioButton(438, 441), c.checked) << c.available << " " << c.choice;
        dlg.DestroyWindow();
    }
}

TEST(SelSizeDialog, CancelKeepsTheLastClickedVariant) {
    CSelSizeDlg dlg;
    dlg.m_nAvailable = 2;
    ASSERT_TRUE(dlg.Create(CSelSizeDlg::IDD, nullptr));
    // 439 comes last, so the choice has to end at its value 1 and not at the 2 that belongs to
    // 441.
    for (const int id : {441, 439}) {
        CWnd* radio = dlg.GetDlgItem(id);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(radio->GetSafeHwnd()));
    }
    // Compared before and after Cancel, so a change made by Cancel itself would show.
    EXPECT_EQ(dlg.m_nChoice, 1);
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dlg.m_nChoice, 1);
    dlg.DestroyWindow();
}

} // namespace
