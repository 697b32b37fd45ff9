// CGenerationWatch: one kept thread that raises a generation's cancel flag at a given time, for
// work tried on the calling thread within a budget (CGenerationRunner::TryHere). Arming and
// disarming take a lock and, only when the watch would otherwise sleep past the new time, a
// wake-up of its thread; a disarmed flag is never touched again. The thread starts at the first
// arming and is joined when the watch is destroyed.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

class CGenerationWatch {
public:
    using Clock = std::chrono::steady_clock;

    CGenerationWatch() = default;
    CGenerationWatch(const CGenerationWatch&) = delete;
    CGenerationWatch& operator=(const CGenerationWatch&) = delete;
    ~CGenerationWatch() {
        {
            const std::lock_guard lock(m_Mutex);
            m_bStopping = true;
        }
        m_Changed.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }

    // The flag goes up at `when` unless Disarm is given the ticket first. 0 when the watch's
    // thread cannot be started: nothing is armed.
    unsigned long Arm(std::atomic<bool>& flag, Clock::time_point when) {
        std::unique_lock lock(m_Mutex);
        if (!m_Thread.joinable()) {
            try {
                m_Thread = std::thread([this] { Serve(); });
            } catch (const std::system_error&) {
                return 0;
            }
        }
        const unsigned long ticket = ++m_nLastTicket;
        m_Entries.push_back({ticket, &flag, when});
        const bool sooner = when < m_WakeAt;
        if (sooner)
            m_WakeAt = when;
        lock.unlock();
        if (sooner)
            m_Changed.notify_one();
        return ticket;
    }
    // After this the watch no longer touches the ticket's flag.
    void Disarm(unsigned long ticket) {
        const std::lock_guard lock(m_Mutex);
        std::erase_if(m_Entries, [&](const Entry& e) { return e.ticket == ticket; });
    }

private:
    struct Entry {
        unsigned long ticket;
        std::atomic<bool>* flag;
        Clock::time_point when;
    };

    void Serve() {
        std::unique_lock lock(m_Mutex);
        while (!m_bStopping) {
            const Clock::time_point now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            std::erase_if(m_Entries, [&](const Entry& e) {
                if (e.when <= now) {
                    e.flag->store(true);
                    return true;
                }
                next = std::min(next, e.when);
                return false;
            });
            m_WakeAt = next;
            if (next == Clock::time_point::max())
                m_Changed.wait(lock);
            else
                m_Changed.wait_until(lock, next);
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::thread m_Thread;
    std::vector<Entry> m_Entries;
    // When the thread next looks at the entries (max: not until it is woken).
    Clock::time_point m_WakeAt = Clock::time_point::max();
    unsigned long m_nLastTicket = 0;
    bool m_bStopping = false;
};
