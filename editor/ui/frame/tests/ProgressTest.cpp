// The status bar's progress indicator driven by the frame's messages: labels by kind, the
// percentage, a status bar without room, the end, and the wait dialog's messages.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/model/services/DesignServices.h"

#include "platform/ui/docview/Document.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonProgressBar.h"

#include <cstdint>
#include <thread>

namespace {

TEST(FrameProgress, LabelsAndText) {
    EXPECT_EQ(FrameProgress::BeginLabel(0), 8050u);
    // Kind 8 has no label at the start and gets one with its steps; 0 stands for no label, as for
    // the steps of kind 13.
    EXPECT_EQ(FrameProgress::BeginLabel(8), 0u);
    EXPECT_EQ(FrameProgress::StepLabel(8), 1215u);
    EXPECT_EQ(FrameProgress::StepLabel(13), 0u);
    EXPECT_EQ(FrameProgress::StepText(25, 0, 50), CString("50%"));
    // A single digit is padded with a space, which keeps the text two digits wide.
    EXPECT_EQ(FrameProgress::StepText(5, 0, 100), CString(" 5%"));
    // With 0 as the last argument the middle one is the total: 3 of 10 is 30%.
    EXPECT_EQ(FrameProgress::StepText(3, 10, 0), CString("30%"));
}

class ProgressTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    // The message is handled before this returns, so its effect can be checked on the next line.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return Frame()->SendMessage(message, wParam, lParam);
    }
    // "missing" tells an absent pane from an empty label, which is a valid result for kind 8.
    CString Label() {
        CMFCRibbonBaseElement* pane = Frame()->GetStatusBar().FindElement(FrameIds::StatusInformation);
        return pane ? CString(pane->GetText()) : CString("missing");
    }
    // Looked up at each call, because the bar comes with the begin message and goes with the end;
    // a pointer kept past the end must not be used.
    CMFCRibbonProgressBar* Bar() {
        return dynamic_cast<CMFCRibbonProgressBar*>(Frame()->GetStatusBar().FindElement(8911));
    }
};

TEST_F(ProgressTest, RangeAndStepShowTheLabelAndPercentage) {
    // With an empty resource string the label checks below would prove little.
    ASSERT_FALSE(AfxLoadString(8050).IsEmpty());
    Send(FrameIds::MsgProgressBegin);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Label(), AfxLoadString(8050));
    Send(FrameIds::MsgProgressRange, 0, 50);
    Send(FrameIds::MsgProgressStep, 25);
    EXPECT_EQ(Label(), AfxLoadString(8050) + "50%");
    // The bar holds the step itself, while the label shows 25 of 50 as 50%.
    EXPECT_EQ(Bar()->GetPos(), 25);
    // Beyond the range only the bar moves.
    Send(FrameIds::MsgProgressStep, 60);
    EXPECT_EQ(Label(), AfxLoadString(8050) + "50%");
    Send(FrameIds::MsgProgressEnd, 1);
    EXPECT_EQ(Bar(), nullptr);
    // The end takes the bar away but leaves the last label standing.
    EXPECT_EQ(Label(), AfxLoadString(8050) + "50%");
}

TEST_F(ProgressTest, TheGeneratorsCallbackSendsItsRecordsToTheFrameAlone) {
    // The stippling sets its source before it runs: the frame's labels follow.
    App().GetObjectHost().SetProgressSource(12);
    EXPECT_EQ(Frame()->GetProgressKind(), 12);
    // The callback receives an untyped pointer, so the frame is first turned into a CWnd pointer,
    // the same type as the other window passed below; the two addresses need not be equal in a
    // class with several bases.
    void* frame = static_cast<CWnd*>(Frame());
    // A record is the message code and two values. The range carries its upper limit in the last,
    // the step its position in the middle.
    std::uint32_t begin[3] = {0x1401, 0, 0}, range[3] = {0x1402, 0, 100}, step[3] = {0x1403, 40, 0};
    for (std::uint32_t* record : {begin, range, step})
        FrameProgressCallback(frame, record);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Label(), AfxLoadString(8054) + "40%");

    // Another window, no record or another thread: nothing reaches the frame.
    std::uint32_t later[3] = {0x1403, 70, 0};
    CWnd other;
    EXPECT_EQ(FrameProgressCallback(&other, later), 0);
    EXPECT_EQ(FrameProgressCallback(frame, nullptr), 0);
    // Starts at -1, so the 0 checked below must have come from the callback. The thread is joined
    // before the value is read.
    std::intptr_t fromWorker = -1;
    std::thread worker([&] { fromWorker = FrameProgressCallback(frame, later); });
    worker.join();
    EXPECT_EQ(fromWorker, 0);
    EXPECT_EQ(Bar()->GetPos(), 40);
    EXPECT_EQ(Label(), AfxLoadString(8054) + "40%");

    std::uint32_t end[3] = {0x1404, 1, 0};
    FrameProgressCallback(frame, end);
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(ProgressTest, TrueTypeConversionsReportThroughTheObjectHostAsKindThree) {
    // What the font services' progress sends for a batch of four glyphs, two converted so far.
    IDesignApplication& host = App().GetObjectHost();
    host.SetProgressSource(3);
    EXPECT_EQ(Frame()->GetProgressKind(), 3);
    host.SendProgressMessage(FrameIds::MsgProgressBegin, 0, 0);
    host.SendProgressMessage(FrameIds::MsgProgressRange, 0, 4);
    host.SendProgressMessage(FrameIds::MsgProgressStep, 2, 0);
    ASSERT_NE(Bar(), nullptr);
    ASSERT_FALSE(AfxLoadString(8053).IsEmpty());
    // 2 of 4 is 50%, after the label that belongs to kind 3.
    EXPECT_EQ(Label(), AfxLoadString(8053) + "50%");
    EXPECT_EQ(Bar()->GetPos(), 2);
    host.SendProgressMessage(FrameIds::MsgProgressEnd, 0, 0);
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(ProgressTest, KindEightShowsNoLabelUntilItsFirstStep) {
    // The kind is set first, because the begin message picks the label by it.
    Frame()->SetProgressKind(8);
    Send(FrameIds::MsgProgressBegin);
    EXPECT_EQ(Label(), CString());
    Send(FrameIds::MsgProgressRange, 0, 10);
    Send(FrameIds::MsgProgressStep, 1);
    EXPECT_EQ(Label(), AfxLoadString(1215) + "10%");
    Send(FrameIds::MsgProgressEnd, 0);
}

TEST_F(ProgressTest, ABarThatDoesNotFitShowsNoneAndLaterStepsDoNothing) {
    // A frame so narrow that the status bar has no room left.
    Frame()->SetWindowPos(nullptr, 0, 0, 200, 600, SWP_NOZORDER | SWP_NOMOVE);
    // The frame is laid out first to give the status bar its new width, then the bar arranges its
    // elements; only after both does the free space mean anything.
    Frame()->RecalcLayout();
    Frame()->GetStatusBar().RecalcLayout();
    if (Frame()->GetStatusBar().GetSpace() >= 20)
        GTEST_SKIP() << "the window system keeps the frame wider";
    Send(FrameIds::MsgProgressBegin);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(Label(), AfxLoadString(8050));
    Send(FrameIds::MsgProgressRange, 0, 10);
    Send(FrameIds::MsgProgressStep, 5);
    // 5 of 10 would read 50%, but without a bar the step adds no percentage.
    EXPECT_EQ(Label(), AfxLoadString(8050));
}

TEST_F(ProgressTest, TheWaitDialogFollowsItsMessages) {
    EXPECT_EQ(Send(FrameIds::MsgShowWaitDialog), 1);
    ASSERT_NE(Frame()->GetWaitDialog(), nullptr);
    Send(FrameIds::MsgWaitDialogStep, 40);
    EXPECT_EQ(Send(FrameIds::MsgHideWaitDialog), 1);
    EXPECT_EQ(Frame()->GetWaitDialog(), nullptr);
    // Hiding again with no dialog left is harmless and gives the same answer.
    EXPECT_EQ(Send(FrameIds::MsgHideWaitDialog), 1);
    EXPECT_EQ(Send(FrameIds::MsgCloseReferenceWindow), 1);
    EXPECT_EQ(ProfileInt("Hoopdesk", "RefWndShow"), 0);
}

TEST_F(ProgressTest, TheFrameKeepsItsMinimumSize) {
    // Zeroed first, so the sizes checked below come from the handling of the message.
    MINMAXINFO info{};
    Frame()->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 750);
    EXPECT_EQ(info.ptMinTrackSize.y, 590);
}

TEST_F(ProgressTest, TheTitleNamesTheDesignBeforeTheProgram) {
    CDocument* document = Frame()->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetTitle("rose.pes");
    Frame()->OnUpdateFrameTitle(TRUE);
    CString title;
    Frame()->GetWindowText(title);
    // "rose.pes" is 8 characters and the separator 3, which makes 11; a longer title means
    // something follows them.
    EXPECT_EQ(title.Left(11), CString("rose.pes - "));
    EXPECT_GT(title.GetLength(), 11);
    Frame()->OnUpdateFrameTitle(FALSE);
    Frame()->GetWindowText(title);
    EXPECT_EQ(title.Find("rose.pes"), -1);
}

TEST_F(ProgressTest, AnAcceleratorDuringADragDoesNothing) {
    // Holding the mouse capture stands for a drag in progress. The 1 in the high word marks the
    // command as coming from an accelerator.
    Frame()->SetCapture();
    EXPECT_FALSE(Frame()->OnCommand(MAKEWPARAM(FrameIds::ZoomWholePage, 1), 0));
    ::ReleaseCapture();
    // Taken after the release, so only calls made by the second command count. The same command
    // now gets through, which shows that the capture was what stopped it.
    const size_t mark = Fake().calls.size();
    Frame()->OnCommand(MAKEWPARAM(FrameIds::ZoomWholePage, 1), 0);
    EXPECT_FALSE(Fake().Since(mark).empty());
}

} // namespace
