#include "shared/generation/GenerationRunner.h"

#include "shared/generation/GenerationHost.h"
#include "shared/generation/GenerationPool.h"

#include <system_error>
#include <thread>

namespace {

// The longest the waiting thread goes without handling the window's messages.
constexpr std::chrono::milliseconds kWaitTurn{20};

} // namespace

CGenerationRunner::End CGenerationRunner::Run(const Work& work, const std::function<void()>& meanwhile) {
    m_bCancel = false;
    m_pState = std::make_shared<State>();
    m_Deadline = std::chrono::steady_clock::now() + m_TimeLimit;
    // The work and the cancel flag are touched only before the state says done; after that the
    // worker holds nothing of the runner but the state.
    auto task = [this, &work, state = m_pState] {
        std::exception_ptr failure;
        try {
            work(&m_bCancel);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(state->mutex);
        state->failure = failure;
        state->done = true;
        state->changed.notify_all();
    };
    // Work started from a pool's worker gets a thread of its own rather than a place in the
    // queue behind the very worker that waits for it, and that worker waits plainly: it has no
    // window to keep alive, and the application's progress is the window thread's.
    m_pWaiter = CGenerationPool::OnWorker() ? nullptr : m_pApplication;
    CGenerationPool* pool = m_pWaiter ? m_pWaiter->GetGenerationPool() : nullptr;
    std::thread own;
    if (pool) {
        if (!pool->Post(task))
            return End::NotStarted;
    } else {
        try {
            own = std::thread(task);
        } catch (const std::system_error&) {
            return End::NotStarted;
        }
    }
    // The work has returned on every way out, also when the application's wait throws.
    struct Ender {
        CGenerationRunner& runner;
        std::thread& own;
        ~Ender() {
            runner.StopAndWait();
            if (own.joinable())
                own.join();
        }
    } ender{*this, own};
    if (meanwhile)
        meanwhile();
    // A generation that ends within the quiet wait is answered without the window's loop.
    const auto quietEnd = std::chrono::steady_clock::now() + kQuietWait;
    bool done = false;
    for (auto now = std::chrono::steady_clock::now(); !done && now < quietEnd;
         now = std::chrono::steady_clock::now())
        done = WaitTurn(std::chrono::duration_cast<std::chrono::milliseconds>(quietEnd - now) +
                        std::chrono::milliseconds(1));
    if (!done) {
        const std::lock_guard lock(m_pState->mutex);
        m_pState->wakeOnProgress = true;
    }
    if (!done && m_pWaiter)
        m_pWaiter->WaitWhileWorking([this] { return WaitTurn(kWaitTurn); });
    while (!done && !WaitTurn(kWaitTurn)) {
    }
    std::exception_ptr failure;
    {
        const std::lock_guard lock(m_pState->mutex);
        failure = m_pState->failure;
    }
    if (failure)
        std::rethrow_exception(failure);
    return m_bCancel ? End::OutOfTime : End::Finished;
}

bool CGenerationRunner::TryHere(const Work& work, std::chrono::milliseconds budget) {
    CGenerationPool* pool = m_pApplication ? m_pApplication->GetGenerationPool() : nullptr;
    if (!pool)
        return false;
    m_bCancel = false;
    m_pState = std::make_shared<State>();
    m_Deadline = std::chrono::steady_clock::time_point::max();
    m_pWaiter = CGenerationPool::OnWorker() ? nullptr : m_pApplication;
    CGenerationWatch& watch = pool->Watch();
    const unsigned long ticket = watch.Arm(m_bCancel, std::chrono::steady_clock::now() + budget);
    if (ticket == 0)
        return false;
    struct Disarmer {
        CGenerationWatch& watch;
        unsigned long ticket;
        ~Disarmer() { watch.Disarm(ticket); }
    } disarmer{watch, ticket};
    work(&m_bCancel);
    watch.Disarm(ticket);
    if (m_bCancel)
        return false;
    // What the work reported goes on now, in order.
    std::vector<std::array<DWORD, 3>> progress;
    {
        const std::lock_guard lock(m_pState->mutex);
        m_pState->done = true;
        progress.swap(m_pState->progress);
    }
    if (m_pWaiter)
        for (const auto& [message, wParam, lParam] : progress)
            m_pWaiter->SendProgressMessage(message, wParam, lParam);
    return true;
}

bool CGenerationRunner::WaitTurn(std::chrono::milliseconds turn) {
    State& state = *m_pState;
    std::unique_lock lock(state.mutex);
    state.changed.wait_for(lock, turn, [&] { return state.done || !state.progress.empty(); });
    const bool done = state.done;
    // Under the lock: work that has not ended by the time limit is out of time, however close.
    if (!done && std::chrono::steady_clock::now() >= m_Deadline)
        m_bCancel = true;
    std::vector<std::array<DWORD, 3>> progress;
    progress.swap(state.progress);
    lock.unlock();
    if (m_pWaiter)
        for (const auto& [message, wParam, lParam] : progress)
            m_pWaiter->SendProgressMessage(message, wParam, lParam);
    return done;
}

void CGenerationRunner::StopAndWait() {
    std::unique_lock lock(m_pState->mutex);
    if (m_pState->done)
        return;
    m_bCancel = true;
    m_pState->changed.wait(lock, [&] { return m_pState->done; });
}

void CGenerationRunner::PostProgress(DWORD message, DWORD wParam, DWORD lParam) {
    bool wake = false;
    {
        const std::lock_guard lock(m_pState->mutex);
        // A generation reports a handful of times between the waiter's turns: room for them at
        // the first report rather than a growth at every other.
        if (m_pState->progress.capacity() == 0)
            m_pState->progress.reserve(16);
        m_pState->progress.push_back({message, wParam, lParam});
        wake = m_pState->wakeOnProgress;
    }
    if (wake)
        m_pState->changed.notify_all();
}

LONG_PTR CGenerationRunner::RelayProgress(CWnd* runner, DWORD* message) {
    if (runner && message)
        reinterpret_cast<CGenerationRunner*>(runner)->PostProgress(message[0], message[1], message[2]);
    return 0;
}
