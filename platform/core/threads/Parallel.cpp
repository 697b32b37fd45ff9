/*
 * Runs indexed work on several threads, or one task on its own thread, and carries on when the
 * system refuses a thread. ForEach starts its helpers, which take indices from one shared counter
 * until it runs out, a cancel is seen or some work throws. The caller works along or waits,
 * reporting progress, then joins the helpers and rethrows the first failure.
 */
#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

#include <sched.h>

namespace Parallel {

namespace {

// How often a waiting caller reports.
constexpr auto ProgressTurn = std::chrono::milliseconds(10);

std::system_error Refusal() {
    return std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

} // namespace

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the cores this process may run on; the fallback may report 0,
    // hence the minimum of 1.
    if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

CTaskThread::CTaskThread(std::function<void()> task, WhenRefused whenRefused, const std::function<bool()>& refuse) {
    try {
        if (refuse && refuse())
            throw Refusal();
        // A copy goes to the thread: a refused thread leaves the task here to run.
        m_thread = std::thread(task);
        m_bStarted = true;
    } catch (const std::system_error& e) {
        // An error without a code is stored as EAGAIN, so a refusal never reads as 0.
        m_nRefusal = e.code().value() != 0 ? e.code().value() : EAGAIN;
        // The task runs to its end inside the constructor here, so there is nothing left to join.
        if (whenRefused == WhenRefused::RunInline && task)
            task();
    }
}

CTaskThread::~CTaskThread() {
    Join();
}

void CTaskThread::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

int ForEach(std::size_t count, const std::function<void(std::size_t index)>& work, const Options& options) {
    if (count == 0)
        return 0;
    const int wanted = options.threads > 0 ? options.threads : UsableCores();
    // Never more threads than indices: 8 wanted for 3 indices gives 3, of which 2 are new when the
    // caller works too.
    const int total = int(std::max<std::size_t>(1, std::min<std::size_t>(std::size_t(std::max(1, wanted)), count)));
    const int others = options.callerWorks ? total - 1 : total;

    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::exception_ptr failure;
    const auto take = [&](std::size_t& index) {
        if (stop.load(std::memory_order_relaxed) || (options.cancel && options.cancel->load()))
            return false;
        // The atomic step gives each index to one thread only. The counter may run past count;
        // such an index is dropped by the comparison.
        index = next.fetch_add(1);
        return index < count;
    };
    const auto failed = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the first exception is kept; later ones are lost.
        if (!failure)
            failure = std::current_exception();
        stop = true;
    };
    const auto body = [&] {
        try {
            for (std::size_t i; take(i);)
                work(i);
        } catch (...) {
            failed();
        }
        // The count changes under the mutex, so the waiting caller cannot miss the last thread's
        // end.
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        ended.notify_all();
    };

    std::vector<std::thread> threads;
    threads.reserve(std::size_t(std::max(0, others)));
    // Every thread made is joined, whatever happens on the caller's thread meanwhile.
    struct Joiner {
        // Declared after the state the threads use, so they are joined before that state is
        // destroyed.
        std::vector<std::thread>& threads;
        ~Joiner() {
            for (std::thread& thread : threads)
                if (thread.joinable())
                    thread.join();
        }
    } joiner{threads};
    for (int t = 0; t < others; ++t) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Counted before the start, as a quick thread may end and count itself off at once; a
            // refusal takes it back.
            ++running;
        }
        try {
            if (options.refuseThread && options.refuseThread(int(threads.size())))
                throw Refusal();
            threads.emplace_back(body);
        } catch (const std::system_error&) {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
            break; // the rest goes to the threads made and to this one
        }
    }
    // With no thread made, a caller that meant only to wait must do the work itself.
    const bool callerWorks = options.callerWorks || threads.empty();
    if (callerWorks) {
        try {
            for (;;) {
                if (options.progress)
                    options.progress();
                std::size_t i;
                if (!take(i))
                    break;
                work(i);
            }
        } catch (...) {
            failed();
        }
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            if (options.progress) {
                // The callback runs unlocked, so threads can finish meanwhile and a slow report
                // does not hold them up.
                lock.unlock();
                options.progress();
                lock.lock();
            }
            ended.wait_for(lock, ProgressTurn, [&] { return running == 0; });
        }
    }
    // After the join no thread can write failure any more, so it is read without the lock.
    for (std::thread& thread : threads)
        thread.join();
    if (options.progress)
        options.progress();
    if (failure)
        std::rethrow_exception(failure);
    return int(threads.size()) + (callerWorks ? 1 : 0);
}

} // namespace Parallel
