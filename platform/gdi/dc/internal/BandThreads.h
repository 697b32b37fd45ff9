// The threads a held drawing batch draws its bands on, kept by the batch from one drawing to the
// next: a picture drawn again and again (a view's off-screen picture, at every paint) pays for
// starting and joining them once, not at each paint. They wait without work in between and end
// with their owner.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Raster {

class BandThreads {
public:
    BandThreads() = default;
    ~BandThreads();
    BandThreads(const BandThreads&) = delete;
    BandThreads& operator=(const BandThreads&) = delete;

    // Hands out work(i) for every i in [0, count) to at most helpers threads of its own and
    // returns at once; Finish waits for it. A thread the system will not make is done without:
    // what no thread takes, Finish does on the caller's. work must not throw, and must stay
    // valid until Finish returns. Only one piece of work at a time: the last is finished first.
    void Start(std::size_t count, std::function<void(std::size_t)> work, int helpers);
    // Does what is left of the work on the caller's thread and returns when all of it is done.
    void Finish();
    // Whether work is handed out and not yet finished.
    bool Busy() const { return m_open; }
    // Whether every index of the work handed out is done (Finish then waits for nothing more).
    bool Done() const { return !m_open || m_finished.load(std::memory_order_acquire) == m_count; }
    // The threads made so far (tests).
    std::size_t Threads() const { return m_threads.size(); }

private:
    void Run();
    void Take();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::vector<std::thread> m_threads;
    std::function<void(std::size_t)> m_work;
    std::size_t m_count = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<std::size_t> m_finished{0};
    unsigned m_round = 0; // which work is handed out; a thread takes part in each once
    int m_places = 0;     // threads that may still join the work handed out
    int m_working = 0;    // threads at it now
    bool m_open = false;  // the caller's side: Start called, Finish not yet
    bool m_stop = false;
    bool m_refused = false; // the system made no more threads: none is asked for again
};

} // namespace Raster
