// Work shared out over threads, the one way the suite does it: a thread that the system will not
// make is done without. The work goes on with the threads that were made and with the caller's
// own thread, so a loaded machine makes the work slower, never ends the program, and the results
// are the same whatever number of threads ran.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace Parallel {

// The cores this process may run on (its affinity, not merely the machine's); at least 1.
int UsableCores();

// One task on a thread of its own, joined when the object goes. When no thread can be had, the
// task runs at once on the constructing thread (inline) unless the caller wants none then
// (Refused), and Started() says which.
class CTaskThread {
public:
    enum class WhenRefused { RunInline, Refuse };
    // refuse (tests) is asked first and TRUE refuses the thread as the system would (EAGAIN).
    explicit CTaskThread(std::function<void()> task, WhenRefused whenRefused = WhenRefused::RunInline,
                         const std::function<bool()>& refuse = {});
    ~CTaskThread();
    CTaskThread(const CTaskThread&) = delete;
    CTaskThread& operator=(const CTaskThread&) = delete;

    // FALSE when no thread could be made (the task then ran inline, or not at all when refused).
    bool Started() const { return m_bStarted; }
    // The system's error number of the refusal (0 when a thread was made).
    int RefusalError() const { return m_nRefusal; }
    void Join();

private:
    std::thread m_thread;
    bool m_bStarted = false;
    int m_nRefusal = 0;
};

struct Options {
    // At most this many threads, the caller's among them; 0: every usable core.
    int threads = 0;
    // Set: no further index is handed out (those begun are finished).
    const std::atomic<bool>* cancel = nullptr;
    // Called on the caller's thread before each index it takes and every few milliseconds while
    // it waits for the others (a progress window, a Cancel button).
    std::function<void()> progress;
    // FALSE: the caller's thread only waits and reports, unless no other thread could be made.
    bool callerWorks = true;
    // Tests: asked before each thread is made with the number made so far; TRUE refuses it as
    // the system would.
    std::function<bool(int made)> refuseThread;
};

// Runs work(i) once for every i in [0, count) not cancelled, in any order and on any of the
// threads, and returns when all of them are done and every thread is joined. The number of
// threads that worked (at least 1 when count > 0).
int ForEach(std::size_t count, const std::function<void(std::size_t index)>& work, const Options& options = {});

} // namespace Parallel
