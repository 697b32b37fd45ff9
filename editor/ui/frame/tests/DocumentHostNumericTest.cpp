// The document's numeric dialogs as the frame answers them: through the program's parts, over
// the main window, with the dialog's answer handed back; Cancel when the program gives none.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/dialogs/NumSetRotate.h"
#include "editor/model/document/DocumentServices.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// Checks that the document's numeric dialogs go through the callbacks in CEditorParts, get the
// main window as parent and hand their values back. The first test supplies the callbacks, of
// which the rotate one runs a real dialog; the second leaves them out and expects Cancel.
class DocumentHostNumericTest : public HoopdeskTest {};

TEST_F(DocumentHostNumericTest, TheNumericDialogsRunThroughTheProgramsPartsOverTheMainWindow) {
    CEditorParts parts = FakeParts();
    // Filled by the callbacks through reference captures and compared with the frame at the end,
    // so each callback must have run.
    CWnd* parents[3] = {nullptr, nullptr, nullptr};
    parts.runNumericRotateDialog = [&](CWnd* parent, int& angle) {
        parents[0] = parent;
        CNumSetRotate dialog(parent);
        // Scheduled before DoModal, which does not return until the dialog closes.
        UiTest::After(20, [&] {
            if (!UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); }))
                return;
            dialog.SetDlgItemText(CNumSetRotate::AngleEditId, "-30");
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        if (dialog.DoModal() != IDOK)
            return FALSE;
        angle = dialog.m_nAngle;
        return TRUE;
    };
    parts.runNumericSizeDialog = [&](CWnd* parent, CNumericSizeAnswer& answer) {
        parents[1] = parent;
        answer.widthPercent = 150.0f;
        return TRUE;
    };
    parts.runOffsetDialog = [&](CWnd* parent, COffsetDialogValues& values) {
        parents[2] = parent;
        values.count = 7;
        return TRUE;
    };
    ASSERT_TRUE(Start(parts));
    IHoopdeskDocServices& services = App().GetDocServices();
    int angle = -1;
    EXPECT_TRUE(services.RunNumericRotateDialog(angle));
    // The -30 typed in the dialog comes back as -30 + 360 = 330.
    EXPECT_EQ(angle, 330);
    CNumericSizeAnswer size;
    EXPECT_TRUE(services.RunNumericSizeDialog(size));
    EXPECT_EQ(size.widthPercent, 150.0f);
    COffsetDialogValues offset;
    EXPECT_TRUE(services.RunOffsetDialog(offset));
    EXPECT_EQ(offset.count, 7);
    for (CWnd* parent : parents)
        EXPECT_EQ(parent, Frame());
}

TEST_F(DocumentHostNumericTest, WithoutTheProgramsPartsTheDialogsAnswerCancel) {
    ASSERT_TRUE(Start(FakeParts()));
    IHoopdeskDocServices& services = App().GetDocServices();
    int angle = -1;
    EXPECT_FALSE(services.RunNumericRotateDialog(angle));
    // A refused dialog leaves the caller's value alone.
    EXPECT_EQ(angle, -1);
    CNumericSizeAnswer size;
    EXPECT_FALSE(services.RunNumericSizeDialog(size));
    COffsetDialogValues offset;
    EXPECT_FALSE(services.RunOffsetDialog(offset));
    // Likewise the values keep the count of 1 they are constructed with.
    EXPECT_EQ(offset.count, 1);
}

} // namespace
