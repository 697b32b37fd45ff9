#include "ObjectsSupport.h"

#include "shared/generation/GenerationRunner.h"
#include "shared/generation/GenerationPool.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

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
    EXPECT_GT(host.m_nWaitTurns, 0);
    EXPECT_EQ(host.m_WaitThread, std::this_thread::get_id());
}

TEST(GenerationRunner, WhatTheCallerDoesMeanwhileRunsOnItsThreadWhileTheWorkRuns) {
    // The work waits for what the caller does meanwhile, and that for the work to have begun:
    // both at once, or neither would end before the time limit raised the flag.
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost);
        FakeHost host;
        CGenerationRunner runner(10s, withHost ? &host : nullptr);
        std::atomic<bool> begun{false}, released{false};
        std::thread::id meanwhileThread;
        bool sawRelease = false;
        const auto waitFor = [](const std::atomic<bool>& flag) {
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (!flag.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(1ms);
            return flag.load();
        };
        const End end = runner.Run(
            [&](const std::atomic<bool>*) {
                begun = true;
                sawRelease = waitFor(released);
            },
            [&] {
                meanwhileThread = std::this_thread::get_id();
                EXPECT_TRUE(waitFor(begun));
                released = true;
            });
        EXPECT_EQ(end, End::Finished);
        EXPECT_TRUE(sawRelease);
        EXPECT_EQ(meanwhileThread, std::this_thread::get_id());
    }
}

TEST(GenerationRunner, TheFlagGoesUpAtTheTimeLimitAndTheWorkerIsWaitedFor) {
    // A limit far below what the work takes; the work winds down slowly once told to stop. Run
    // returns only after it has, with and without a host, and a runner serves again afterwards.
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost);
        FakeHost host;
        CGenerationRunner runner(1ms, withHost ? &host : nullptr);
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
            EXPECT_TRUE(ended);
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
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(CGenerationRunner::RelayProgress(runner.ProgressWindow(), nullptr), 0);
    });
    EXPECT_EQ(end, End::Finished);
    const std::vector<std::array<DWORD, 3>> expected{
        {0x1401, 0, 0}, {0x1403, 10, 0}, {0x1403, 50, 0}, {0x1403, 100, 0}};
    EXPECT_EQ(host.m_Progress, expected);
    for (const std::thread::id& id : host.m_ProgressThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(GenerationRunner, AHostThatFailsDuringTheWaitStillGetsTheWorkerStoppedAndJoined) {
    class FailingHost : public FakeHost {
    public:
        void WaitWhileWorking(const std::function<bool()>& finished) override {
            finished();
            throw std::runtime_error("window gone");
        }
    } host;
    CGenerationRunner runner(10s, &host);
    bool ended = false;
    EXPECT_THROW(runner.Run([&](const std::atomic<bool>* cancel) {
        while (!cancel->load())
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);
        ended = true;
    }),
                 std::runtime_error);
    EXPECT_TRUE(ended);
}

// A host whose generations run on its pool, as the editor's and a windowless design's do.
class PoolHost : public ThreadHost {
public:
    explicit PoolHost(unsigned workers) : m_Pool(workers) {}
    CGenerationPool* GetGenerationPool() override { return &m_Pool; }

    CGenerationPool m_Pool;
};

TEST(GenerationRunner, WorkTriedHereRunsOnTheCallingThreadAndItsProgressFollows) {
    PoolHost host(1);
    CGenerationRunner runner(10s, &host);
    std::thread::id workThread;
    bool sawFlag = true;
    EXPECT_TRUE(runner.TryHere(
        [&](const std::atomic<bool>* cancel) {
            workThread = std::this_thread::get_id();
            sawFlag = !cancel || cancel->load();
            DWORD words[3] = {0x1401, 0, 0};
            CGenerationRunner::RelayProgress(runner.ProgressWindow(), words);
            runner.PostProgress(0x1403, 100, 0);
            // Not yet sent: the window hears of it once the work has returned.
            EXPECT_TRUE(host.m_Progress.empty());
        },
        10s));
    EXPECT_EQ(workThread, std::this_thread::get_id());
    EXPECT_FALSE(sawFlag);
    EXPECT_EQ(host.m_nWaits, 0);
    const std::vector<std::array<DWORD, 3>> expected{{0x1401, 0, 0}, {0x1403, 100, 0}};
    EXPECT_EQ(host.m_Progress, expected);
    for (const std::thread::id& id : host.m_ProgressThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(GenerationRunner, WorkTriedHereIsStoppedWhenItsBudgetIsSpentAndThenRunsOnAWorker) {
    PoolHost host(1);
    CGenerationRunner runner(10s, &host);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto start = std::chrono::steady_clock::now();
        bool stopped = false;
        EXPECT_FALSE(runner.TryHere(
            [&](const std::atomic<bool>* cancel) {
                runner.PostProgress(0x1403, 10, 0);
                while (!cancel->load())
                    std::this_thread::sleep_for(1ms);
                stopped = true;
            },
            5ms));
        EXPECT_TRUE(stopped);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 5ms);
        // Its progress is dropped with it; the run on the worker starts with the flag down.
        EXPECT_TRUE(host.m_Progress.empty());
        bool sawFlag = true;
        EXPECT_EQ(runner.Run([&](const std::atomic<bool>* cancel) { sawFlag = cancel->load(); }), End::Finished);
        EXPECT_FALSE(sawFlag);
    }
    // A failure leaves as it came and leaves the watch disarmed: a later try is not stopped by it.
    EXPECT_THROW(runner.TryHere([](const std::atomic<bool>*) { throw std::runtime_error("library failure"); }, 1ms),
                 std::runtime_error);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(runner.TryHere([](const std::atomic<bool>* cancel) { EXPECT_FALSE(cancel->load()); }, 10s));
}

TEST(GenerationRunner, WithoutAPoolToWatchNothingIsTriedHere) {
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost);
        ThreadHost host;
        CGenerationRunner runner(10s, withHost ? &host : nullptr);
        bool ran = false;
        EXPECT_FALSE(runner.TryHere([&](const std::atomic<bool>*) { ran = true; }));
        EXPECT_FALSE(ran);
    }
}

TEST(GenerationRunner, AGenerationThatEndsAtOnceIsAnsweredWithoutAWaitTurnOnTheKeptWorker) {
    PoolHost host(1);
    CGenerationRunner runner(10s, &host);
    std::vector<std::thread::id> workers;
    // No turn of the window's loop comes between a request and its answer when the answer came
    // within the quiet wait; a loaded machine may hold the worker longer, so a round that took
    // longer may have waited, and most rounds must not have.
    int unwaited = 0;
    for (int round = 0; round < 20; ++round) {
        const int waitsBefore = host.m_nWaits;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(
            runner.Run([&](const std::atomic<bool>*) { workers.push_back(std::this_thread::get_id()); }),
            End::Finished);
        const auto took = std::chrono::steady_clock::now() - start;
        if (host.m_nWaits == waitsBefore)
            ++unwaited;
        else
            EXPECT_GE(took, CGenerationRunner::kQuietWait) << "round " << round << " waited though it ended at once";
    }
    EXPECT_GT(unwaited, 0);
    ASSERT_EQ(workers.size(), 20u);
    EXPECT_NE(workers[0], std::this_thread::get_id());
    for (const std::thread::id& id : workers)
        EXPECT_EQ(id, workers[0]);
    // A longer one is waited for with the window kept alive, on the same worker.
    std::thread::id longer;
    const int waitsBefore = host.m_nWaits;
    EXPECT_EQ(runner.Run([&](const std::atomic<bool>*) {
        longer = std::this_thread::get_id();
        std::this_thread::sleep_for(CGenerationRunner::kQuietWait + 60ms);
    }),
              End::Finished);
    EXPECT_EQ(host.m_nWaits, waitsBefore + 1);
    EXPECT_EQ(longer, workers[0]);
}

TEST(GenerationRunner, OnThePoolTheFlagStillGoesUpAtTheTimeLimitAndFailuresComeBack) {
    PoolHost host(2);
    CGenerationRunner quick(1ms, &host);
    bool ended = false;
    EXPECT_EQ(quick.Run([&](const std::atomic<bool>* cancel) {
        while (!cancel->load())
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(30ms);
        ended = true;
    }),
              End::OutOfTime);
    EXPECT_TRUE(ended);
    CGenerationRunner runner(10s, &host);
    EXPECT_THROW(runner.Run([](const std::atomic<bool>*) { throw std::runtime_error("library failure"); }),
                 std::runtime_error);
    // The pool serves on after both.
    EXPECT_EQ(runner.Run([](const std::atomic<bool>*) {}), End::Finished);
}

// Work on the pool's only worker that runs work of its own: the inner work cannot wait behind
// its caller in the queue, and the worker does not turn the window's loop nor send progress.
TEST(GenerationRunner, WorkStartedOnAPoolWorkerRunsBesideItAndWaitsPlainly) {
    PoolHost host(1);
    CGenerationRunner outer(10s, &host);
    End innerEnd = End::NotStarted;
    std::thread::id outerThread, innerThread;
    EXPECT_EQ(outer.Run([&](const std::atomic<bool>*) {
        outerThread = std::this_thread::get_id();
        CGenerationRunner inner(10s, &host);
        innerEnd = inner.Run([&](const std::atomic<bool>*) {
            innerThread = std::this_thread::get_id();
            inner.PostProgress(0x1403, 50, 0);
            std::this_thread::sleep_for(CGenerationRunner::kQuietWait + 30ms);
        });
    }),
              End::Finished);
    EXPECT_EQ(innerEnd, End::Finished);
    EXPECT_NE(innerThread, outerThread);
    EXPECT_NE(innerThread, std::this_thread::get_id());
    // Only the window thread waited with the window kept alive, and no progress came through.
    EXPECT_EQ(host.m_WaitThread, std::this_thread::get_id());
    EXPECT_TRUE(host.m_Progress.empty());
    EXPECT_TRUE(host.m_ProgressThreads.empty());
}

} // namespace
