// The numeric dialogs over a real view: their previews change the design with no undo step, and
// the take-back (by the dialog's OK or Cancel, or by the host going away) puts it back.
#include "editor/ui/view/HoopdeskViewNumericHost.h"

#include "editor/ui/dialogs/NumSetRotate.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/view/tests/EditStepFixture.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// Each test selects its objects before it makes the host, then compares the selection frame, the
// objects and the undo count around the previews.
class ViewNumericHost : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        // The document's services must know the view as the design view before a host runs. The
        // cast is to a reference, so services of another type throw here instead of being skipped.
        dynamic_cast<CWindowlessDocServices&>(doc->DocServices()).m_pDesignView = view;
    }
    void TearDown() override {
        doc->m_UndoManager.Clear();
        EditStepFixture::TearDown();
    }
    CEmbLine* Square(int x, int y, int side) {
        CEmbLine* line =
            Line({CPoint(x, y), CPoint(x + side, y), CPoint(x + side, y + side), CPoint(x, y + side)}, FALSE);
        line->SetRegionKind(REGION_FILL);
        return line;
    }
    CRect FrameRect() const { return view->GetSelectionFrameRect(); }
};

TEST_F(ViewNumericHost, TheSizePreviewScalesFromTheStartAndIsTakenBack) {
    Select({Square(0, 0, 400)});
    const CRect before = FrameRect();
    {
        // The host has a block of its own so that its destructor runs before the last frame check,
        // with the second preview still showing.
        CViewNumericDialogHost host(*view, CPoint(0, 0));
        EXPECT_EQ(host.GetSelectionFrameRect(), before);
        ASSERT_TRUE(host.PreviewSelectionSize(2.0f, 2.0f, FALSE));
        EXPECT_NEAR(FrameRect().Width(), before.Width() * 2, 4);
        host.TakeBackSizePreview();
        EXPECT_EQ(FrameRect(), before);
        // A preview left when the host goes away is taken back too.
        ASSERT_TRUE(host.PreviewSelectionSize(0.5f, 1.0f, FALSE));
        EXPECT_NE(FrameRect(), before);
    }
    EXPECT_EQ(FrameRect(), before);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewNumericHost, TheOffsetPreviewAddsOutlinesAndTheTakeBackSelectsTheSourceAgain) {
    CEmbLine* square = Square(0, 0, 1000);
    Select({square});
    const int objects = doc->m_ObjList.GetCount();
    CViewNumericDialogHost host(*view, CPoint(0, 0));
    // Two outlines are asked for, so the list grows by two, and the selection moves from the
    // square to the new outlines until the take-back.
    ASSERT_TRUE(host.PreviewOffsetOutlines(-5.0f, 2, 0));
    EXPECT_EQ(doc->m_ObjList.GetCount(), objects + 2);
    EXPECT_EQ(view->GetSelection().GetCount(), 2);
    EXPECT_FALSE(view->GetSelection().Find(square));
    host.TakeBackOffsetPreview();
    EXPECT_EQ(doc->m_ObjList.GetCount(), objects);
    ASSERT_EQ(view->GetSelection().GetCount(), 1);
    EXPECT_EQ(view->GetSelection().GetHead(), square);
    EXPECT_EQ(UndoCount(), 0);
}

// The rotate dialog run over the view: a previewed quarter turn, then Cancel, leaves the outline
// where it stood.
TEST_F(ViewNumericHost, TheRotateDialogTakesItsPreviewBackOnCancel) {
    Select({Square(0, 0, 400)});
    const CRect before = FrameRect();
    CViewNumericDialogHost host(*view, CPoint(0, 0));
    CRect previewed;
    // Queued before the dialog opens, because RunNumericRotateDialog returns only once the dialog
    // has closed; the callback works the dialog from inside that call.
    UiTest::After(20, [&] {
        CWnd* dialog = nullptr;
        if (!UiTest::WaitFor([&] {
                // The active window can be another one at first, so the wait goes on until the
                // window found has the angle field.
                dialog = CWnd::GetActiveWindow();
                return dialog && dialog->GetDlgItem(CNumSetRotate::AngleEditId);
            }))
            return;
        dialog->SetDlgItemText(CNumSetRotate::AngleEditId, "45");
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CNumSetRotate::ApplyId, BN_CLICKED), 0);
        // SendMessage returns after the Apply click has been handled, so this reads the previewed
        // frame before Cancel is sent.
        previewed = FrameRect();
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    int angle = -1;
    EXPECT_FALSE(host.RunNumericRotateDialog(nullptr, angle));
    EXPECT_EQ(angle, -1);
    // A square of side 400 turned by 45 degrees is about 566 wide, so growth of more than 100
    // proves that the preview was really shown before it was taken back.
    EXPECT_GT(previewed.Width(), before.Width() + 100);
    EXPECT_NEAR(FrameRect().left, before.left, 2);
    EXPECT_NEAR(FrameRect().right, before.right, 2);
    EXPECT_NEAR(FrameRect().top, before.top, 2);
    EXPECT_NEAR(FrameRect().bottom, before.bottom, 2);
    EXPECT_EQ(UndoCount(), 0);
}

} // namespace
