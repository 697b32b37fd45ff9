// The one runner of work on threads: whatever number of threads the system gives, the work is all
// done once and the results are the same; a refused thread never ends the program.
#include "platform/core/threads/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A result that depends on its index only.
double Work(std::size_t i) {
    double sum = 0;
    for (int k = 1; k <= 200; ++k)
        sum += std::sin(double(i) * k) / k;
    return sum;
}

std::vector<double> RunAll(int threads, std::function<bool(int)> refuse, int* worked = nullptr) {
    std::vector<double> results(500, 0.0);
    std::vector<std::atomic<int>> times(results.size());
    Parallel::Options options;
    options.threads = threads;
    options.refuseThread = std::move(refuse);
    const int ran = Parallel::ForEach(results.size(), [&](std::size_t i) {
        results[i] = Work(i);
        ++times[i];
    }, options);
    if (worked)
        *worked = ran;
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(times[i].load(), 1) << i;
    return results;
}

TEST(ParallelRunner, RefusedThreadsGiveTheSameResults) {
    const int threads = 6;
    const std::vector<double> all = RunAll(threads, {});
    // The system refuses every thread, all after the first, all after n - 1 of the others.
    const struct {
        int madeBeforeRefusal;
        int worked;
    } cases[] = {{0, 1}, {1, 2}, {threads - 2, threads - 1}};
    for (const auto& c : cases) {
        int worked = 0;
        const std::vector<double> refused = RunAll(threads, [&](int made) { return made >= c.madeBeforeRefusal; }, &worked);
        EXPECT_EQ(refused, all) << c.madeBeforeRefusal;
        EXPECT_EQ(worked, c.worked) << c.madeBeforeRefusal;
    }
}

TEST(ParallelRunner, ACallerThatOnlyWaitsWorksWhenNoThreadIsMade) {
    std::vector<std::thread::id> who(40);
    Parallel::Options options;
    options.threads = 4;
    options.callerWorks = false;
    int reports = 0;
    options.progress = [&] { ++reports; };
    options.refuseThread = [](int) { return true; };
    EXPECT_EQ(Parallel::ForEach(who.size(), [&](std::size_t i) { who[i] = std::this_thread::get_id(); }, options), 1);
    for (const std::thread::id& id : who)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_GT(reports, 0);
    // With its threads it leaves the work to them.
    options.refuseThread = {};
    Parallel::ForEach(who.size(), [&](std::size_t i) { who[i] = std::this_thread::get_id(); }, options);
    for (const std::thread::id& id : who)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(ParallelRunner, CancelStopsTheHandingOutAndAFailureComesBackAfterTheJoin) {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    Parallel::Options options;
    options.threads = 3;
    options.cancel = &cancel;
    // Indices are handed out in order, so one past 10 is taken only once 10 is: waiting there for
    // the cancel makes the test independent of how the threads are scheduled. Each thread then
    // finishes the one it holds and takes no other.
    Parallel::ForEach(1000, [&](std::size_t i) {
        if (i == 10)
            cancel = true;
        while (i > 10 && !cancel.load())
            std::this_thread::yield();
        ++done;
    }, options);
    EXPECT_LE(done.load(), 11 + 3);
    EXPECT_GE(done.load(), 11);

    // A failure stops the handing out too. The work after it waits a moment, the time the failing
    // thread takes to say so, however late it is scheduled.
    std::atomic<int> after{0};
    std::atomic<bool> thrown{false};
    options.cancel = nullptr;
    EXPECT_THROW(Parallel::ForEach(1000, [&](std::size_t i) {
        if (i == 3) {
            thrown = true;
            throw std::runtime_error("work failed");
        }
        while (i > 3 && !thrown.load())
            std::this_thread::yield();
        if (i > 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++after;
    }, options), std::runtime_error);
    EXPECT_LT(after.load(), 999);
}

TEST(ParallelRunner, ATaskWithoutAThreadRunsHereOrWaits) {
    std::thread::id ranOn;
    {
        Parallel::CTaskThread task([&] { ranOn = std::this_thread::get_id(); },
                                   Parallel::CTaskThread::WhenRefused::RunInline, [] { return true; });
        EXPECT_FALSE(task.Started());
        EXPECT_NE(task.RefusalError(), 0);
    }
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    bool ran = false;
    {
        Parallel::CTaskThread refused([&] { ran = true; }, Parallel::CTaskThread::WhenRefused::Refuse,
                                      [] { return true; });
        EXPECT_FALSE(refused.Started());
    }
    EXPECT_FALSE(ran);
    {
        Parallel::CTaskThread task([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_TRUE(task.Started());
        task.Join();
    }
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

} // namespace
