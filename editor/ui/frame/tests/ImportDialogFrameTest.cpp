// The import dialog as the frame opens it from the ribbon, switches its page and closes it, and
// the card results' messages.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/io/CardMessage.h"

#include "editor/ui/io/ImportDlg.h"

#include "platform/ui/testing/UiTest.h"

namespace {

class ImportDialogFrameTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id); }
    // The close is handled later than the command that asks for it, so this waits for the frame to
    // drop its dialog; false means the wait ran out. Pointers to the dialog taken earlier must not
    // be used after it succeeds.
    bool Closed() {
        return UiTest::WaitFor([this] { return Frame()->GetImportDialog() == nullptr; });
    }
};

TEST_F(ImportDialogFrameTest, TheToggleOpensAndClosesThroughTheCloseMessage) {
    Command(8213);
    CImportDlg* dialog = Frame()->GetImportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    Command(8213);
    // The close is posted: the dialog stands until the message is handled.
    EXPECT_EQ(Frame()->GetImportDialog(), dialog);
    EXPECT_TRUE(Closed());
}

TEST_F(ImportDialogFrameTest, APageCommandOpensOnItsPageOrOnlySwitches) {
    Command(8215);
    CImportDlg* dialog = Frame()->GetImportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_nMode, 1);
    // With the dialog open, the other page's command keeps the same object and only moves m_nMode
    // from 1 to 0.
    Command(8214);
    EXPECT_EQ(Frame()->GetImportDialog(), dialog);
    EXPECT_EQ(dialog->m_nMode, 0);
}

TEST_F(ImportDialogFrameTest, TheDialogsCloseButtonClosesItLater) {
    Command(8213);
    ASSERT_NE(Frame()->GetImportDialog(), nullptr);
    Frame()->GetImportDialog()->OnClose();
    EXPECT_TRUE(Closed());
    // Without a dialog the close message does nothing but answer.
    EXPECT_EQ(Frame()->SendMessage(13318), 1);
}

TEST_F(ImportDialogFrameTest, TheCommandsWaitForAnIdleEditor) {
    // Enabled starts as TRUE, so the first check would also pass for a command without a handler.
    // The second cannot: only a handler that calls Enable(FALSE) changes the value.
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override { enabled = on; m_bEnableChanged = TRUE; }
    };
    for (UINT id : {8213u, 8214u, 8216u}) {
        Probe probe;
        probe.m_nID = id;
        // FALSE here keeps DoUpdate from disabling a command merely because no handler was found.
        probe.DoUpdate(Frame(), FALSE);
        EXPECT_TRUE(probe.enabled) << id;
        Fake().textInputOpen = TRUE;
        probe.DoUpdate(Frame(), FALSE);
        EXPECT_FALSE(probe.enabled) << id;
        Fake().textInputOpen = FALSE;
    }
}

TEST(CardResultMessage, OneStringPerResultAndContext) {
    struct Case { int result, context; UINT id; };
    // The same result can need another text in another context: result 4 gives 5303 in context 0
    // but 5301 in context 3, where 3, 5 and 7 give 5301 too. A pair that changes its string must
    // be changed here as well.
    const Case cases[] = {
        {0, 3, 5311}, {1, 0, 5300}, {1, 1, 5300}, {1, 3, 5312}, {2, 0, 5313}, {2, 3, 5314},
        {3, 0, 5302}, {3, 3, 5301}, {7, 3, 5301}, {8, 1, 5302}, {4, 0, 5303}, {4, 3, 5301},
        {5, 0, 5304}, {5, 3, 5301}, {6, 3, 5305}, {9, 3, 5306}, {10, 3, 5312}, {11, 3, 8850},
        {12, 0, 5307}, {13, 0, 5308}, {14, 0, 5309}, {15, 0, 5312}, {16, 0, 652}, {17, 0, 5312},
        {18, 3, 652}, {19, 0, 5312}, {24, 3, 5312},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardResultMessageId(c.result, c.context), c.id) << c.result << " " << c.context;
}

} // namespace
