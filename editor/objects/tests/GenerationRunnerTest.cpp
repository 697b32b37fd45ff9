/*
 * Drives the runner with work that sleeps, polls the cancel flag or throws, and with hosts that
 * record what they are asked. The work sets plain locals on the worker and the test reads them
 * once Run has ended, which relies on Run joining the worker first. The limit is ten seconds
 * wherever it must not be reached.
 */
#include "ObjectsSupport.h"

#include "editor/objects/sewing/GenerationRunner.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using End = CGenerationRunner::End;

// A host that notes on which thread it is asked for what.
class ThreadHost : public FakeHost {
public:
    void WaitWhileWorking(const std::function<bool()>& finished) override {
        m_WaitThread = std::this_thread::get_id();
        FakeHost::WaitWhileWorking(finished);
    }
    LONG_PTR SendProgressMessage(DWORD message, DWORD w, DWORD l) override {
        m_ProgressThreads.push_back(std::this_thread::get_id());
        return FakeHost::SendProgressMessage(message, w, l);
    }

    std::thread::id m_WaitThread;
    std::vector<std::thread::id> m_ProgressThreads;
};

TEST(GenerationRunner, WorkRunsOnAWorkerWhileTheHostKeepsTheWindowAlive) {
    ThreadHost host;
    CGenerationRunner runner(10s, &host);
    std::thread::id workThread;
    // Starts true, so the check below also fails if the work never ran.
    bool sawFlag = true;
    const End end = runner.Run([&](const std::atomic<bool>* cancel) {
        workThread = std::this_thread::get_id();
        sawFlag = cancel && cancel->load();
        // Long enough for the waiting thread to take a few turns.
        std::this_thread::sleep_for(100ms);
    });
    EXPECT_EQ(end, End::Finished);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_FALSE(sawFlag);
    EXPECT_EQ(host.m_nWaits, 1);
    // A turn without progress lasts about 20 ms, so 100 ms of work leaves room for several
    // unfinished turns.
    EXPECT_GT(host.m_nWaitTurns, 0);
    EXPECT_EQ(host.m_WaitThread, std::this_thread::get_id());
}

TEST(GenerationRunner, TheFlagGoesUpAtTheTimeLimitAndTheWorkerIsWaitedFor) {
    // A limit far below what the work takes; the work winds down slowly once told to stop. Run
    // returns only after it has, with and without a host, and a runner serves again afterwards.
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost);
        FakeHost host;
        CGenerationRunner runner(1ms, withHost ? &host : nullptr);
        // The second round shows that Run lowers the flag again; left up, it would end the work at
        // once.
        for (int round = 0; round < 2; ++round) {
            const auto start = std::chrono::steady_clock::now();
            std::chrono::steady_clock::time_point raised;
            bool ended = false;
            const End end = runner.Run([&](const std::atomic<bool>* cancel) {
                while (!cancel->load())
                    std::this_thread::sleep_for(1ms);
                raised = std::chrono::steady_clock::now();
                std::this_thread::sleep_for(50ms);
                ended = true;
            });
            EXPECT_EQ(end, End::OutOfTime);
            // Set 50 ms after the flag was seen, so it is true here only if Run waited for the
            // work to wind down.
            EXPECT_TRUE(ended);
            // The start is taken before Run sets its deadline, so the flag cannot be seen sooner
            // than the limit after it.
            EXPECT_GE(raised - start, 1ms);
        }
        EXPECT_EQ(host.m_nWaits, withHost ? 2 : 0);
    }
}

TEST(GenerationRunner, AnExceptionOfTheWorkReachesTheCallerAfterTheJoin) {
    CGenerationRunner runner(10s);
    bool ended = false;
    EXPECT_THROW(runner.Run([&](const std::atomic<bool>*) {
        std::this_thread::sleep_for(20ms);
        ended = true;
        throw std::runtime_error("library failure");
    }),
                 std::runtime_error);
    // The work sets this just before it throws, so the exception came from the work itself and not
    // from a thread that failed to start.
    EXPECT_TRUE(ended);
}

TEST(GenerationRunner, ProgressReachesTheHostOnTheWaitingThreadInOrder) {
    // The stippling library's callback form, called on the worker.
    ThreadHost host;
    CGenerationRunner runner(10s, &host);
    const End end = runner.Run([&](const std::atomic<bool>*) {
        DWORD words[3] = {0x1401, 0, 0};
        CGenerationRunner::RelayProgress(runner.ProgressWindow(), words);
        for (DWORD percent : {10u, 50u, 100u}) {
            runner.PostProgress(0x1403, percent, 0);
            // The pauses let the waiting thread collect the messages in several batches, across
            // which the order must hold too.
            std::this_thread::sleep_for(5ms);
        }
        // A null message posts nothing, which is why four entries are expected below and not five.
        EXPECT_EQ(CGenerationRunner::RelayProgress(runner.ProgressWindow(), nullptr), 0);
    });
    EXPECT_EQ(end, End::Finished);
    const std::vector<std::array<DWORD, 3>> expected{{0x1401, 0, 0}, {0x1403, 10, 0}, {0x1403, 50, 0}, {0x1403, 100, 0}};
    EXPECT_EQ(host.m_Progress, expected);
    for (const std::thread::id& id : host.m_ProgressThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(GenerationRunner, AHostThatFailsDuringTheWaitStillGetsTheWorkerStoppedAndJoined) {
    class FailingHost : public FakeHost {
    public:
        void WaitWhileWorking(const std::function<bool()>& finished) override {
            // One turn is taken while the work still runs; the exception then leaves Run before
            // its own waiting loop is reached.
            finished();
            throw std::runtime_error("window gone");
        }
    } host;
    // With ten seconds to go, the flag that ends the work's loop comes from the cleanup as the
    // exception passes through Run, not from the time limit.
    CGenerationRunner runner(10s, &host);
    bool ended = false;
    EXPECT_THROW(runner.Run([&](const std::atomic<bool>* cancel) {
        while (!cancel->load())
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);
        ended = true;
    }),
                 std::runtime_error);
    // True only if the worker was joined before the host's exception reached the test, since the
    // work sleeps 20 ms after seeing the flag.
    EXPECT_TRUE(ended);
}

} // namespace
