// The wait dialogs: progress by fraction of the upper bound, Escape only noting the wish to stop,
// the owner enabled again afterwards, and the editor counted busy while a pump runs.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/dialogs/WaitDlg.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

namespace {

TEST_F(HoopdeskTest, TheCancellableWaitDialogKeepsItsOwnerDisabledUntilDeleted) {
    ASSERT_TRUE(Start(FakeParts()));
    auto dialog = std::make_unique<CWaitNDDlg>(Frame());
    ASSERT_TRUE(dialog->GetSafeHwnd());
    EXPECT_FALSE(Frame()->IsWindowEnabled());
    dialog->SetProgress(0.5f);
    EXPECT_EQ(dialog->SendDlgItemMessage(CWaitNDDlg::ProgressId, PBM_GETPOS), 50);
    dialog->SetProgress(0.999f);
    EXPECT_EQ(dialog->SendDlgItemMessage(CWaitNDDlg::ProgressId, PBM_GETPOS), 99);
    // Escape: the dialog stays, the operation sees the wish at its next poll.
    UiTest::Key(dialog.get(), VK_ESCAPE);
    EXPECT_TRUE(dialog->GetSafeHwnd());
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->PumpAndCheckCancel(), 1);
    dialog.reset();
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(HoopdeskTest, TheEditorIsBusyWhileAWaitDialogPumps) {
    ASSERT_TRUE(Start(FakeParts()));
    ASSERT_TRUE(App().IsEditorIdle());
    CWaitDlg dialog(Frame(), EditorWait::Dialog, EditorWait::Progress);
    dialog.SetProgress(30);
    EXPECT_EQ(dialog.SendDlgItemMessage(EditorWait::Progress, PBM_GETPOS), 30);
    BOOL idleInside = TRUE;
    UiTest::After(0, [&] { idleInside = App().IsEditorIdle(); });
    UiTest::Wait(5);
    EXPECT_TRUE(idleInside);
    idleInside = TRUE;
    UiTest::After(0, [&] { idleInside = App().IsEditorIdle(); });
    for (int i = 0; i < 20 && idleInside; ++i)
        PumpDialogMessages(&dialog);
    EXPECT_FALSE(idleInside);
    EXPECT_TRUE(App().IsEditorIdle());
}

} // namespace
