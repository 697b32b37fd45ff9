// The sewing-order window opened over a design of 600 colour groups (a strip wider than the
// scroll range): the order list, the 600 frame windows and the first paint, under 500 ms.
#include "tracer/dialogs/SewOrderDlg.h"
#include "tracer/dialogs/SewOrderStrip.h"
#include "bench/tracer/ColourGroups.h"
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/model/Geocore.h"
#include "tracer/engine/top/Othc.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times whole open and close cycles of the window: each pass begins the sewing order, builds and
// paints the dialog, destroys it and ends the order, so the teardown counts too. The model and its
// groups are made once, before the loop. main puts the UI session and the resource library's
// handle in place before the benchmarks run.
void BM_SewOrderWindowOpen600(benchmark::State& state) {
    CSilentTraceProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};
    AddColourGroups(model, 600);
    int frames = 0;
    for (auto _ : state) {
        model.BeginSewOrder();
        CFilmDialogTF dialog(model, nullptr);
        // The remainder keeps red within one byte: group colour 300 gives 44.
        dialog.colourOf = [](int colour) { return RGB(colour % 256, 80, 160); };
        if (!dialog.Create(CFilmDialogTF::IDD, nullptr)) {
            state.SkipWithError("the dialog could not be made");
            break;
        }
        dialog.ShowWindow(SW_SHOW);
        dialog.UpdateWindow();
        if (CFilmWindowTF* strip = dialog.Strip()) {
            frames = strip->FrameCount();
            strip->UpdateWindow();
        }
        // Events still queued are handled inside the timed pass, before the window goes.
        UiTest::ProcessEvents();
        dialog.DestroyWindow();
        model.EndSewOrder(2);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SewOrderWindowOpen600)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    HINSTANCE library = LoadLibrary("forgeres");
    // Without the library the resource handle stays as it was.
    if (library)
        AfxSetResourceHandle(library);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (library) {
        // The handle goes back first, so that no resource lookup can reach the unloaded library.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(library);
    }
    return 0;
}
