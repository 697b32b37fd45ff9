/*
 * Runs a piece of work on a thread of its own while the caller waits in short turns, passing
 * progress on and watching the time limit. The worker only queues progress and marks its end under
 * the mutex; the runner calls the application from the waiting side. Stopping is cooperative: the
 * flag goes up and the worker is still joined, so work that ignores the flag holds the caller.
 */
#include "editor/objects/sewing/GenerationRunner.h"

#include "editor/services/DesignServices.h"

#include <exception>
#include <system_error>
#include <thread>

namespace {

// The longest the waiting thread goes without handling the window's messages.
constexpr std::chrono::milliseconds kWaitTurn{20};

} // namespace

CGenerationRunner::End CGenerationRunner::Run(const Work& work) {
    {
        const std::lock_guard lock(m_Mutex);
        m_bDone = false;
        m_Progress.clear();
    }
    m_bCancel = false;
    std::exception_ptr failure;
    m_Deadline = std::chrono::steady_clock::now() + m_TimeLimit;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work(&m_bCancel);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard lock(m_Mutex);
                m_bDone = true;
            }
            m_Changed.notify_all();
        });
    } catch (const std::system_error&) {
        return End::NotStarted;
    }
    // The worker is joined on every way out, also when the application's wait throws.
    struct Joiner {
        std::thread& worker;
        CGenerationRunner& runner;
        ~Joiner() {
            if (!worker.joinable())
                return;
            runner.m_bCancel = true;
            worker.join();
        }
    } joiner{worker, *this};
    if (m_pApplication)
        m_pApplication->WaitWhileWorking([this] { return WaitTurn(); });
    // Without an application this is the whole wait; with one it catches a wait that came back
    // before the work had ended.
    while (!WaitTurn()) {
    }
    // After the join nothing else writes failure, so it is read without the lock.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return m_bCancel ? End::OutOfTime : End::Finished;
}

bool CGenerationRunner::WaitTurn() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait_for(lock, kWaitTurn, [this] { return m_bDone || !m_Progress.empty(); });
    const bool done = m_bDone;
    // Under the lock: work that has not ended by the time limit is out of time, however close.
    if (!done && std::chrono::steady_clock::now() >= m_Deadline)
        m_bCancel = true;
    std::vector<std::array<DWORD, 3>> progress;
    // Emptied in one swap so that the messages go out without the lock and the worker can post
    // more meanwhile.
    progress.swap(m_Progress);
    lock.unlock();
    if (m_pApplication)
        for (const auto& [message, wParam, lParam] : progress)
            m_pApplication->SendProgressMessage(message, wParam, lParam);
    return done;
}

void CGenerationRunner::PostProgress(DWORD message, DWORD wParam, DWORD lParam) {
    {
        const std::lock_guard lock(m_Mutex);
        m_Progress.push_back({message, wParam, lParam});
    }
    m_Changed.notify_all();
}

LONG_PTR CGenerationRunner::RelayProgress(CWnd* runner, DWORD* message) {
    // The window pointer is the runner itself under another type, so a real window must not be
    // passed here.
    if (runner && message)
        reinterpret_cast<CGenerationRunner*>(runner)->PostProgress(message[0], message[1], message[2]);
    return 0;
}
