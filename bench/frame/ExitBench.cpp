// Every program of the suite ending after its user closes its main window, as a user starts and
// closes it: the built program started beside this one in a home of its own (the headless window
// system), left to finish its start, then its main window closed as the sessions close it (the
// close that another program gives it, taken from its event loop). The figure is the time from the
// close being taken to the end of the process, which writes the settings first. Goal: 200 ms
// (bench/ratios prints it beside the goal).
#include "platform/framework/Messages.h"
#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/ProgramSession.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Waits, handling this program's events, until the time has passed.
void Pause(int milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    UiTest::WaitFor([&] { return Clock::now() >= until; }, milliseconds + 1000);
}

void ExitAfterClose(benchmark::State& state, const char* program, const char* className) {
    UiTest::ProgramSession folders(std::string("ExitBench-") + program);
    for (auto _ : state) {
        UiTest::CompanionProgram running;
        if (!running.Start(program, {})) {
            state.SkipWithError("the program did not start");
            return;
        }
        // The start is over well before this: the splash's pause and the first paints.
        if (!UiTest::WaitFor([&] { return ::FindWindow(className, nullptr) != nullptr; }, 30000)) {
            state.SkipWithError("no main window came up");
            return;
        }
        Pause(2500);
        const bool taken = UiTest::WaitFor(
            [&] {
                const HWND window = ::FindWindow(className, nullptr);
                return window && ::SendMessage(window, WM_CLOSE, 0, 0) == 1;
            },
            10000);
        const auto closed = Clock::now();
        const int code = taken ? running.WaitForExit(30000) : -1;
        const auto ended = Clock::now();
        if (!taken || code != 0) {
            state.SkipWithError("the program did not end well after the close");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - closed).count());
    }
    state.SetLabel("goal: 200 ms");
}

} // namespace

BENCHMARK_CAPTURE(ExitAfterClose, Hoopdesk, "Hoopdesk", "HoopdeskClass")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(ExitAfterClose, Traceforge, "Traceforge", "TraceforgeClass")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(ExitAfterClose, Designvault, "Designvault", "MorvaneDesignvaultClass")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(ExitAfterClose, Glyphwright, "Glyphwright", "GlyphwrightClass")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(ExitAfterClose, Fillsmith, "Fillsmith", "FillsmithClass")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(ExitAfterClose, Hoopcast, "Hoopcast", "HoopcastClass")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
