// The view's wizard and floral line seams as the program answers them: each runs its dialog
// modally, hands back what was chosen on OK and leaves the values alone on Cancel.
#include "editor/ui/frame/program/ViewWizards.h"

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/dialogs/AppliqueWizardDlg.h"
#include "editor/ui/dialogs/CutWorkWizardDlg.h"

#include "geometry/Points.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes deskres.dll the source of the dialogs' resources for the whole suite and offers Answer,
// which plays the user. A test must call Answer before the seam, because the seam does not return
// until its dialog has closed.
class ViewWizards : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // Points the resource lookup back at the program's own module.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // Once the modal dialog is up, the actions run on it and then the button is pressed.
    static void Answer(UINT button, std::function<void(CWnd&)> actions = {}) {
        // The work is queued here and runs later, out of the modal loop. Answer has returned by
        // then, so the button and the actions are captured by value.
        UiTest::After(20, [button, actions] {
            CWnd* dialog = nullptr;
            if (!UiTest::WaitFor([&] {
                    dialog = CWnd::GetActiveWindow();
                    // Asking for the button as well keeps another active window from being taken
                    // for the dialog.
                    return dialog && dialog->GetDlgItem(button);
                }))
                return;
            if (actions)
                actions(*dialog);
            // The same message a real click sends to the dialog: the button's id, BN_CLICKED and
            // the button's handle.
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                                LPARAM(dialog->GetDlgItem(button)->GetSafeHwnd()));
        });
    }

    static inline HINSTANCE s_library = nullptr;
};

TEST_F(ViewWizards, TheAppliqueSeamHandsBackTheDialogsValuesOnOk) {
    IViewFrame::AppliqueWizardValues values;
    values.hasHoles = TRUE;
    Answer(IDOK, [](CWnd& dialog) {
        dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "4.5");
        dialog.CheckRadioButton(int(CAppliqueWizardDlg::IDC_PIECE_KIND0), int(CAppliqueWizardDlg::IDC_PIECE_KIND1),
                                int(CAppliqueWizardDlg::IDC_PIECE_KIND1));
        // CheckRadioButton only moves the mark and sends no notification, so the click is sent by
        // hand for the dialog to take note of the new kind.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAppliqueWizardDlg::IDC_PIECE_KIND1, BN_CLICKED), 0);
        dialog.CheckDlgButton(int(CAppliqueWizardDlg::IDC_HOLE), BST_CHECKED);
    });
    // TRUE is passed because the piece kind is offered only for the multi-needle hoops.
    EXPECT_TRUE(viewwizards::RunApplique(nullptr, values, TRUE));
    // 4.5 has an exact float form, so it survives the trip through the dialog's float member
    // unchanged.
    EXPECT_DOUBLE_EQ(values.width, 4.5);
    EXPECT_EQ(values.pieceKind, 1);
    EXPECT_EQ(values.hole, 1);
    // The actions never touch the tack-down kind; the 2 comes from the dialog.
    EXPECT_EQ(values.tackDownKind, 2);
    EXPECT_NEAR(values.density, 4.5, 1e-6);
}

TEST_F(ViewWizards, TheAppliqueSeamLeavesTheValuesOnCancel) {
    IViewFrame::AppliqueWizardValues values;
    values.unit = 1;
    values.width = 0.12;
    Answer(IDCANCEL, [](CWnd& dialog) { dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "0.30"); });
    EXPECT_FALSE(viewwizards::RunApplique(nullptr, values, FALSE));
    // An exact comparison on purpose: had the value been copied back through float, it would be
    // about 0.1199999973 and the test would fail.
    EXPECT_EQ(values.width, 0.12);
    EXPECT_EQ(values.tackDownKind, 0);
}

TEST_F(ViewWizards, TheCutworkSeamRunsTheDialogWithItsDial) {
    IViewFrame::CutworkWizardValues values;
    bool dialMade = false;
    // Capturing by reference works here because the action runs while RunCutwork is still blocking
    // in this scope.
    Answer(IDOK, [&dialMade](CWnd& dialog) {
        // The cast succeeds only if the control was made by the callback that RunCutwork installs.
        dialMade = dynamic_cast<CDegreeControl*>(dialog.GetDlgItem(CCutWorkWizardDlg::IDC_DIAL)) != nullptr;
        dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_DIRECTION), "-10");
    });
    EXPECT_TRUE(viewwizards::RunCutwork(nullptr, values));
    EXPECT_TRUE(dialMade);
    // A negative entry is brought into the full circle: -10 + 360 = 350.
    EXPECT_EQ(values.netDirection, 350);
    EXPECT_EQ(values.netFill, 1);
    EXPECT_NEAR(values.satinWidth, 4.0, 1e-6);
    EXPECT_NEAR(values.satinDensity, 6.5, 1e-6);

    // The second run starts from fresh values, so a netFill still at 0 shows that Cancel copied
    // nothing; the OK run above gave 1.
    IViewFrame::CutworkWizardValues untouched;
    Answer(IDCANCEL);
    EXPECT_FALSE(viewwizards::RunCutwork(nullptr, untouched));
    EXPECT_EQ(untouched.netFill, 0);
}

TEST_F(ViewWizards, TheFloralLineSeamHandsBackTheCurveOnOkOnly) {
    CPoints outline;
    for (const CPoint& p : {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 600), CPoint(0, 600)})
        outline.Add(p);
    CPoints result;
    Answer(IDOK);
    EXPECT_TRUE(viewwizards::RunFloralLine(nullptr, RGB(0, 0, 0), RGB(255, 0, 0), outline, result));
    // The outline has four corners, so more than four points shows that a curve came back and not
    // the outline itself.
    EXPECT_GT(result.GetSize(), 4);

    CPoints none;
    Answer(IDCANCEL);
    EXPECT_FALSE(viewwizards::RunFloralLine(nullptr, RGB(0, 0, 0), RGB(255, 0, 0), outline, none));
    EXPECT_EQ(none.GetSize(), 0);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The session must exist before the tests run and last until they end. GoogleTest is
    // initialised first and takes its own flags out of argv, so the session sees the rest.
    UiTest::Session session(argc, argv);
    return RUN_ALL_TESTS();
}
