// The stitch-to-block dialog: its slider's set-up, the factor each position gives, and the values
// that an untouched slider leaves.
#include "editor/ui/dialogs/STBParamDlg.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// Checks the stitch-to-block dialog through real window messages, with its template loaded from
// deskres.dll. The suite set-up points the resource handle at that library before a dialog is
// created, and the tear-down puts the program's own handle back. Two tests create the dialog
// without a modal loop and must destroy it themselves; the third runs it modally and closes it
// from an action queued beforehand. Results are read from the dialog's public members, so a test
// sees what a caller would receive.
class STBParamDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    static void MoveSlider(CSTBParamDlg& dialog, int position) {
        CWnd* slider = dialog.GetDlgItem(CSTBParamDlg::SliderId);
        // TBM_SETPOS moves the thumb without telling the parent. The dialog learns of the move
        // from the WM_HSCROLL that follows, with the position in the high word and the slider's
        // handle in lParam.
        slider->SendMessage(TBM_SETPOS, TRUE, position);
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), LPARAM(slider->GetSafeHwnd()));
    }

    static inline HINSTANCE s_library = nullptr;
};

TEST_F(STBParamDialog, TheSliderRunsFromOneToFiveInSingleStepsFromTheMiddle) {
    CSTBParamDlg dialog;
    ASSERT_TRUE(dialog.Create(CSTBParamDlg::IDD, nullptr));
    CWnd* slider = dialog.GetDlgItem(CSTBParamDlg::SliderId);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->SendMessage(TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(slider->SendMessage(TBM_GETRANGEMAX, 0, 0), 5);
    EXPECT_EQ(slider->SendMessage(TBM_GETLINESIZE, 0, 0), 1);
    EXPECT_EQ(slider->SendMessage(TBM_GETPAGESIZE, 0, 0), 1);
    EXPECT_EQ(slider->SendMessage(TBM_GETPOS, 0, 0), 3);
    dialog.DestroyWindow();
}

TEST_F(STBParamDialog, EachPositionSetsTheFourLoosenessValuesAndLeavesTheFirst) {
    const struct {
        int position;
        double factor;
    } cases[] = {{1, 0.1}, {2, 0.5}, {3, 1.0}, {4, 2.0}, {5, 3.0}};
    for (const auto& c : cases) {
        CSTBParamDlg dialog;
        // 7.0 is none of the five factors, so a write to the first value at any position would
        // show.
        dialog.m_dParam1 = 7.0;
        ASSERT_TRUE(dialog.Create(CSTBParamDlg::IDD, nullptr));
        MoveSlider(dialog, c.position);
        EXPECT_EQ(dialog.m_dParam1, 7.0) << c.position;
        for (const double value : {dialog.m_dParam2, dialog.m_dParam3, dialog.m_dParam4, dialog.m_dParam5})
            EXPECT_DOUBLE_EQ(value, c.factor) << c.position;
        dialog.DestroyWindow();
    }
    // One step outside the range 1 to 5 on either side, the factor is 0.0.
    EXPECT_EQ(CSTBParamDlg::FactorOfPosition(0), 0.0);
    EXPECT_EQ(CSTBParamDlg::FactorOfPosition(6), 0.0);
}

TEST_F(STBParamDialog, OkWithTheSliderUntouchedKeepsEveryValueAtOne) {
    CSTBParamDlg dialog;
    // Queued before DoModal, which does not return until the dialog is closed.
    UiTest::After(20, [&] {
        if (UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); }))
            dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    for (const double value :
         {dialog.m_dParam1, dialog.m_dParam2, dialog.m_dParam3, dialog.m_dParam4, dialog.m_dParam5})
        EXPECT_EQ(value, 1.0);
}

} // namespace
