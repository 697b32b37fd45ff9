// The copy question: the caller's message, the choice and the box carried in and out, the box
// hidden on request.
#include "editor/ui/dialogs/namedrop/CopyDlg.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

namespace {

// The dialog's template is looked up through the resource handle, so the suite points it at the
// resource library and sets it back to the program's own afterwards.
struct CopyChoice : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    static HINSTANCE s_library;
};
HINSTANCE CopyChoice::s_library = nullptr;

void CopyChoiceClick(CWnd& dialog, UINT id) {
    CWnd* item = dialog.GetDlgItem(int(id));
    ASSERT_NE(item, nullptr);
    // Sends the same WM_COMMAND a real button click produces, so the dialog's normal handlers run.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
}

TEST_F(CopyChoice, ShowsTheMessageAndCarriesTheChoiceAndTheBoxOut) {
    CCopyDlg dialog(0);
    dialog.m_Message = "Party002.pes";
    dialog.m_nChoice = 0;
    bool checked = false;
    // DoModal returns only when the dialog closes, so the checks and clicks are scheduled
    // beforehand and run inside its message loop. Results go into a captured local and are tested
    // afterwards.
    UiTest::After(20, [&] {
        CString shown;
        dialog.GetDlgItemText(int(CCopyDlg::MessageId), shown);
        checked = shown == "Party002.pes" && dialog.IsDlgButtonChecked(int(CCopyDlg::FirstChoiceId)) &&
                  dialog.GetDlgItem(int(CCopyDlg::CheckId))->IsWindowVisible();
        // Selects the third of three radio buttons, which should come back as choice 2 because
        // choices count from 0.
        dialog.CheckRadioButton(int(CCopyDlg::FirstChoiceId), int(CCopyDlg::FirstChoiceId) + 2,
                                int(CCopyDlg::FirstChoiceId) + 2);
        dialog.CheckDlgButton(int(CCopyDlg::CheckId), BST_CHECKED);
        CopyChoiceClick(dialog, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.m_nChoice, 2);
    EXPECT_EQ(dialog.m_nCheck, 1);
}

TEST_F(CopyChoice, AHiddenBoxKeepsItsValueAndCancelKeepsTheChoice) {
    // The same steps run once closing with OK and once with Cancel, so any difference comes from
    // the closing button alone.
    for (const bool cancel : {false, true}) {
        CCopyDlg dialog(1);
        dialog.m_nChoice = 1;
        dialog.m_nCheck = 0;
        bool hidden = false;
        UiTest::After(20, [&] {
            hidden = !dialog.GetDlgItem(int(CCopyDlg::CheckId))->IsWindowVisible();
            // The hidden box is ticked on purpose: m_nCheck must still be 0 afterwards, which
            // shows that a hidden box is not read.
            dialog.CheckDlgButton(int(CCopyDlg::CheckId), BST_CHECKED);
            dialog.CheckRadioButton(int(CCopyDlg::FirstChoiceId), int(CCopyDlg::FirstChoiceId) + 2,
                                    int(CCopyDlg::FirstChoiceId));
            CopyChoiceClick(dialog, cancel ? IDCANCEL : IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), cancel ? IDCANCEL : IDOK);
        EXPECT_TRUE(hidden);
        EXPECT_EQ(dialog.m_nCheck, 0) << cancel;
        // The first button was selected over the initial 1. OK carries the new 0 out, and Cancel
        // leaves the 1.
        EXPECT_EQ(dialog.m_nChoice, cancel ? 1 : 0);
    }
}

} // namespace
