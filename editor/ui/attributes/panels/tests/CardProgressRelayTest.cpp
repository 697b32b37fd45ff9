// The card writer's progress reaching a window: the eight reports of a write in order, the
// reports of a write cut short at a slice, and a context that is no live window sending nothing.
#include "editor/ui/attributes/panels/CardProgressRelay.h"
#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/tests/CardDesigns.h"
#include "editor/model/io/tests/CardWriterSim.h"
#include "editor/model/services/FrameIds.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands for the main frame: records each step with the card writes done when it came.
class WaitStepWindow : public CWnd {
public:
    static constexpr int kReply = 7; // the frame's is 0; another shows the reply is passed on
    explicit WaitStepWindow(const CSimCardWriter& writer) : m_writer(writer) {}
    BOOL Make() { return CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0); }
    std::vector<int> steps;
    std::vector<int> writesAtStep;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == FrameIds::MsgWaitDialogStep) {
            steps.push_back(int(wParam));
            writesAtStep.push_back(m_writer.cardWrites);
            return kReply;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    const CSimCardWriter& m_writer;
};

struct CardProgressRelayTest : ::testing::Test {
    CSimCardWriter writer;
    CVirtualClock clock;
    CTestHandshake handshake;
    std::vector<std::unique_ptr<CMExeEmb>> owned;
    CardDesigns designs;

    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            owned.push_back(MakeCardDesign({.colours = 2, .width = 1200, .display = true, .codes = true, .seed = i}));
            designs.push_back(owned.back().get());
        }
    }
    int Write(void* context) {
        writer.InsertBlankCard(0x80000);
        CCardSession session(SimSetup(writer, clock, &handshake));
        session.Init(FALSE, {"Veldora", true, "9, 0, 1"});
        return session.WriteCard(designs, &RelayCardProgress, context, nullptr);
    }
};

const std::vector<int> kAllSteps = {12, 25, 37, 50, 62, 75, 87, 100};

TEST_F(CardProgressRelayTest, SuccessfulWriteReportsEightStepsInOrder) {
    WaitStepWindow frame(writer);
    ASSERT_TRUE(frame.Make());
    EXPECT_EQ(Write(static_cast<CWnd*>(&frame)), 24);
    EXPECT_EQ(frame.steps, kAllSteps);
    frame.DestroyWindow();
}

TEST_F(CardProgressRelayTest, FailingSliceLeavesTheReportsOfTheSlicesBefore) {
    // A full write first shows how many card writes each slice takes.
    std::vector<int> writesAfterSlice;
    {
        WaitStepWindow frame(writer);
        ASSERT_TRUE(frame.Make());
        ASSERT_EQ(Write(static_cast<CWnd*>(&frame)), 24);
        writesAfterSlice = frame.writesAtStep;
        frame.DestroyWindow();
    }
    ASSERT_EQ(writesAfterSlice.size(), 8u);
    for (int k : {1, 2, 5, 8}) {
        writer.cardWrites = 0;
        // The first write of slice k fails.
        writer.cardWritesBeforeFailure = k == 1 ? 0 : writesAfterSlice[size_t(k - 2)];
        WaitStepWindow frame(writer);
        ASSERT_TRUE(frame.Make());
        EXPECT_NE(Write(static_cast<CWnd*>(&frame)), 24) << "slice " << k;
        EXPECT_EQ(frame.steps, std::vector<int>(kAllSteps.begin(), kAllSteps.begin() + (k - 1))) << "slice " << k;
        frame.DestroyWindow();
    }
}

TEST_F(CardProgressRelayTest, DeadOrForeignContextSendsNothing) {
    WaitStepWindow frame(writer);
    ASSERT_TRUE(frame.Make());
    int notAWindow = 0;
    EXPECT_EQ(RelayCardProgressReply(nullptr, 50), 0);
    EXPECT_EQ(RelayCardProgressReply(&notAWindow, 50), 0);
    EXPECT_EQ(Write(&notAWindow), 24) << "the writer goes on regardless";
    EXPECT_TRUE(frame.steps.empty());

    // A window object whose window has gone is no longer live.
    frame.DestroyWindow();
    EXPECT_EQ(Write(static_cast<CWnd*>(&frame)), 24);
    EXPECT_TRUE(frame.steps.empty());
}

TEST_F(CardProgressRelayTest, LiveWindowGetsTheStepAndItsReplyIsReturned) {
    WaitStepWindow frame(writer);
    ASSERT_TRUE(frame.Make());
    EXPECT_EQ(RelayCardProgressReply(static_cast<CWnd*>(&frame), 37), WaitStepWindow::kReply);
    EXPECT_EQ(frame.steps, std::vector<int>{37});
    frame.DestroyWindow();
}

} // namespace
