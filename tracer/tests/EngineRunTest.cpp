// The guard of a long engine step over the real program (started as its sessions start it, the
// step given directly: no user can make the engine throw or run a step of a test's own): BusyState
// and the main window put back on every way out, the fault named, the progress window after half a
// second with a Cancel that stops the step, and a program that closes afterwards.
#include "tracer/app/TraceforgeApp.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/EngineProgressDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/sessions/ForgeSession.h"
#include "tracer/view/EngineRun.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/messages/Ids.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <stdexcept>

namespace {

class EngineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_session.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(m_session.Start());
    }
    CForgeSession m_session{"EngineRunTest"};
};

TEST_F(EngineRunTest, AStepThatThrowsLeavesTheProgramIdleNamesTheStepAndTheWindowCloses) {
    CForgeContext& c = *m_session.App()->ForgeContext();
    CMainFrame* frame = m_session.Frame();
    for (int kind = 0; kind < 2; ++kind) {
        bool cleaned = false, busyInside = false, disabledInside = false;
        m_session.AnswerMessage("stopped on a fault", IDOK);
        {
            CEngineRun run(c.Values(), c.Progress(), frame, ForgeIds::StepTrace);
            EXPECT_FALSE(run.Run(
                [&] {
                    busyInside = c.Values().busyState == BUSY_RUNNING;
                    disabledInside = !frame->IsWindowEnabled();
                    if (kind == 0)
                        throw CMemoryException();
                    throw std::runtime_error("engine");
                },
                [&] { cleaned = true; }));
        }
        EXPECT_TRUE(busyInside && disabledInside) << kind;
        EXPECT_TRUE(cleaned) << kind;
        EXPECT_EQ(c.Values().busyState, BUSY_IDLE) << kind;
        EXPECT_TRUE(frame->IsWindowEnabled()) << kind;
        ASSERT_FALSE(m_session.Messages().empty());
        EXPECT_NE(m_session.Messages().back().find("Tracing the line image into figures"), std::string::npos);
    }
    // Nothing keeps the window open now.
    m_session.CloseBox(frame);
    EXPECT_TRUE(m_session.HasEnded());
}

TEST_F(EngineRunTest, TheProgressWindowComesAfterHalfASecondAndItsCancelStopsTheStep) {
    CForgeContext& c = *m_session.App()->ForgeContext();
    CMainFrame* frame = m_session.Frame();
    bool stopped = false;
    qint64 shownAfter = -1, stoppedAfter = -1;
    const HWND focus = ::GetFocus();
    ASSERT_NE(focus, nullptr);
    CEngineRun run(c.Values(), c.Progress(), frame, ForgeIds::StepTrace);
    run.AllowCancel([&] { stopped = true; });
    // A step that lets the window system through, as the engine's do, until it is stopped.
    EXPECT_TRUE(run.Run([&] {
        QElapsedTimer clock;
        clock.start();
        bool clicked = false;
        while (!stopped && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (run.ProgressWindow() && shownAfter < 0)
                shownAfter = clock.elapsed();
            if (run.ProgressWindow() && !clicked && clock.elapsed() > shownAfter + 100) {
                clicked = true;
                m_session.ClickControl(*run.ProgressWindow(), IDCANCEL);
            }
        }
        stoppedAfter = clock.elapsed();
    }));
    EXPECT_GE(shownAfter, CEngineRun::kProgressDelayMs - 50);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(run.CancelPressed());
    EXPECT_LT(stoppedAfter, 5000);
    EXPECT_EQ(run.ProgressWindow(), nullptr);
    EXPECT_EQ(c.Values().busyState, BUSY_IDLE);
    EXPECT_TRUE(frame->IsWindowEnabled());
    // The keys go where they went before, as after a modal dialog.
    EXPECT_EQ(::GetFocus(), focus);
}

} // namespace
