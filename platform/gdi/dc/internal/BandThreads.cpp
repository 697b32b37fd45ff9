/*
 * Shares out the indices of one piece of work through an atomic counter that the helper threads
 * and the finishing caller both draw from. Start publishes a round under the mutex; Finish joins
 * in, closes the round and waits for the threads still at it.
 */
#include "platform/gdi/dc/internal/BandThreads.h"

#include <algorithm>
#include <system_error>

namespace Raster {

BandThreads::~BandThreads() {
    Finish();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void BandThreads::Start(std::size_t count, std::function<void(std::size_t)> work, int helpers) {
    Finish();
    if (count == 0)
        return;
    while (!m_refused && m_threads.size() < std::size_t(std::max(helpers, 0))) {
        try {
            m_threads.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            m_refused = true;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Finish has emptied the last round, so no thread is reading m_work or m_count here.
        m_work = std::move(work);
        m_count = count;
        m_next.store(0, std::memory_order_relaxed);
        m_finished.store(0, std::memory_order_relaxed);
        ++m_round;
        // Threads kept from a larger round stay asleep: with 8 made and helpers 3, 3 may join.
        m_places = std::min(std::max(helpers, 0), int(m_threads.size()));
    }
    m_open = true;
    m_wake.notify_all();
}

void BandThreads::Take() {
    for (std::size_t i; (i = m_next.fetch_add(1, std::memory_order_relaxed)) < m_count;) {
        m_work(i);
        // Pairs with the acquire in Done, which thereby also sees what the work wrote.
        m_finished.fetch_add(1, std::memory_order_release);
    }
}

void BandThreads::Finish() {
    if (!m_open)
        return;
    Take();
    std::unique_lock<std::mutex> lock(m_mutex);
    // No thread joins once every index is taken; those at it are waited for.
    m_places = 0;
    m_done.wait(lock, [this] { return m_working == 0; });
    m_work = nullptr;
    m_open = false;
}

void BandThreads::Run() {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || (m_round != seen && m_places > 0); });
        if (m_stop)
            return;
        // Marks this round as joined, so a thread back early does not take a second place.
        seen = m_round;
        --m_places;
        ++m_working;
        lock.unlock();
        Take();
        lock.lock();
        if (--m_working == 0)
            m_done.notify_all();
    }
}

} // namespace Raster
