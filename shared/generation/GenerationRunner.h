// CGenerationRunner: a generation (of a region-stitch library, of a TrueType glyph) run on a worker
// thread under a time limit, while the calling (window) thread waits and the application keeps the
// window alive. The work is any callable given the cancel flag, which the work looks at between
// small steps; when the time is up the runner raises the flag and waits on until the work has
// returned. The worker is the application's (its generation pool), kept from one generation to
// the next, or without one a thread of the run's own. A generation that ends within a few
// milliseconds is answered without a turn of the window's loop; a longer one is waited for with
// the window kept alive. Run returns only once the work has returned, so the work may use whatever
// the caller keeps on its stack; the caller must not touch that meanwhile (the application lets
// no user input through during the wait).
#pragma once

#include "platform/core/base/Types.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CWnd;
class IGenerationHost;

class CGenerationRunner {
public:
    // How long a generation may take unless the caller says otherwise.
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{120'000};

    enum class End {
        Finished,  // the work returned within the time limit
        OutOfTime, // the flag was raised at the time limit; what the work made is not to be used
        NotStarted // no worker thread could be had; the work did not run
    };

    using Work = std::function<void(const std::atomic<bool>* cancel)>;

    // Without an application the calling thread simply waits.
    explicit CGenerationRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit,
                               IGenerationHost* application = nullptr)
        : m_TimeLimit(timeLimit), m_pApplication(application) {}
    CGenerationRunner(const CGenerationRunner&) = delete;
    CGenerationRunner& operator=(const CGenerationRunner&) = delete;

    // Runs the work on a worker thread and returns once it has ended and the worker is joined.
    // An exception that leaves the work is thrown again here, after the join. `meanwhile` (when
    // set) is done on the calling thread once the work is on its way, before the wait: what the
    // caller has to do anyway and the work does not touch (letting go of what the work's result
    // replaces, say). When the work could not be started it is not done.
    End Run(const Work& work, const std::function<void()>& meanwhile = {});
    // Work that is likely short, tried on the calling thread first: no hand-off to a worker and
    // back, whose wake-ups, and the data made in another core's cache, cost a generation of a few
    // milliseconds a fifth of its time again on a busy machine. Its cancel flag goes up once the
    // budget is spent (the application's pool watches it), so the window is held no longer than by
    // the quiet wait of a run on a worker. True when the work returned before the flag went up: it
    // ran whole, and its progress is sent on. False when the flag went up first, what the work made
    // is not to be used and its progress is dropped, or when there is no pool to watch (the work did
    // not run): the caller then runs it again with Run. The work must leave nothing behind that a
    // second run would find. An exception leaves as it came.
    bool TryHere(const Work& work, std::chrono::milliseconds budget = kQuietWait);

    // Progress of the work, from any thread: the waiting thread sends it on to the application
    // (SendProgressMessage) in the order posted. Dropped without an application.
    void PostProgress(DWORD message, DWORD wParam, DWORD lParam);
    // A generator's progress callback (the stippling library's form) for a library that calls
    // back on the worker: its window argument is ProgressWindow() of the runner, its message the
    // three words {message, wParam, lParam}. Returns 0.
    static LONG_PTR RelayProgress(CWnd* runner, DWORD* message);
    // What to give such a library as the callback's window argument. It is no window: only
    // RelayProgress reads it, to find the runner.
    CWnd* ProgressWindow() { return reinterpret_cast<CWnd*>(this); }

    // How long the calling thread waits for the work before the application keeps the window
    // alive: a generation that ends sooner does not turn the window's loop (nor show the wait
    // cursor), and no paint comes between the request and its answer.
    static constexpr std::chrono::milliseconds kQuietWait{10};

private:
    // What the worker and the waiting thread share. The worker holds it until it has said it
    // is done, so that the runner may be gone by the time the worker lets go of it.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        // Whether progress wakes the waiting thread: not during the quiet wait, which sends it
        // on when it ends (nothing is painted meanwhile), so that a library that reports often
        // does not pay a thread switch per report.
        bool wakeOnProgress = false;
        std::exception_ptr failure;
        std::vector<std::array<DWORD, 3>> progress;
    };

    // One turn of the wait: waits at most `turn` for the work, sends progress on, raises the flag
    // at the time limit. True once the work has returned.
    bool WaitTurn(std::chrono::milliseconds turn);
    // Raises the flag and waits until the work has returned.
    void StopAndWait();

    std::chrono::milliseconds m_TimeLimit;
    IGenerationHost* m_pApplication;      // borrowed
    IGenerationHost* m_pWaiter = nullptr; // the application while the run waits on its thread
    std::chrono::steady_clock::time_point m_Deadline;
    std::atomic<bool> m_bCancel{false};
    std::shared_ptr<State> m_pState;
};
