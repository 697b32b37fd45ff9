// CGenerationPool: the worker threads that stitch generations run on, owned by the application
// and kept from one generation to the next. A thread made for each generation waits to be first
// scheduled behind every thread already running, which on a busy machine costs milliseconds; a
// kept worker that is woken starts at once. The pool starts its workers as they are first needed,
// up to its size (one per hardware thread unless told otherwise), and joins them all when it is
// destroyed. The pool also has the allocator keep what generations free, for the next one
// (platform::KeepFreedHeapForReuse), and keeps the watch that stops work tried on the calling
// thread when its budget is spent. A task that the pool runs must not outlive what it uses:
// whoever posts it waits for its end (CGenerationRunner, the regeneration of a whole design).
#pragma once

#include "shared/generation/GenerationWatch.h"

#include "platform/core/memory/HeapKeeping.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

class CGenerationPool {
public:
    // At most `size` workers; 0: one per hardware thread of the machine.
    explicit CGenerationPool(unsigned size = 0)
        : m_nSize(size ? size : std::max(1u, std::thread::hardware_concurrency())) {
        platform::KeepFreedHeapForReuse();
    }
    CGenerationPool(const CGenerationPool&) = delete;
    CGenerationPool& operator=(const CGenerationPool&) = delete;
    // Tasks not yet begun are dropped; those running end first.
    ~CGenerationPool() {
        {
            const std::lock_guard lock(m_Mutex);
            m_bStopping = true;
            m_Tasks.clear();
        }
        m_Changed.notify_all();
        for (std::thread& worker : m_Workers)
            worker.join();
    }

    unsigned Size() const { return m_nSize; }
    // Whether the calling thread is a worker of some pool: work that waits for other work must
    // not queue it behind itself, where a full pool would never reach it.
    static bool OnWorker() { return t_bOnWorker; }
    // The pool's watch, for work tried on the calling thread within a budget.
    CGenerationWatch& Watch() { return m_Watch; }

    // Queues the task for the next free worker, starting a worker when every one is busy and the
    // pool is not full. False (the task dropped) when no worker runs and none can be started.
    bool Post(std::function<void()> task) {
        std::unique_lock lock(m_Mutex);
        if (m_bStopping)
            return false;
        m_Tasks.push_back(std::move(task));
        if (m_nIdle < m_Tasks.size() && m_Workers.size() < m_nSize) {
            try {
                m_Workers.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                if (m_Workers.empty()) {
                    m_Tasks.pop_back();
                    return false;
                }
            }
        }
        lock.unlock();
        m_Changed.notify_one();
        return true;
    }

private:
    void Serve() {
        t_bOnWorker = true;
        std::unique_lock lock(m_Mutex);
        for (;;) {
            ++m_nIdle;
            m_Changed.wait(lock, [this] { return m_bStopping || !m_Tasks.empty(); });
            --m_nIdle;
            if (m_bStopping)
                return;
            std::function<void()> task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    static inline thread_local bool t_bOnWorker = false;

    const unsigned m_nSize;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Tasks;
    std::vector<std::thread> m_Workers;
    size_t m_nIdle = 0;
    bool m_bStopping = false;
    CGenerationWatch m_Watch;
};
