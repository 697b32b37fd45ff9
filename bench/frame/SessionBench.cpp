// The editor's start, and user steps on the program itself on a design of 50 objects: a
// rectangle dragged until its stitches are drawn, and "Hello" typed with the text tool until its
// letters are drawn. Each step is undone outside the timing, so that every iteration starts from
// the same design.
#include "editor/sessions/EditorSession.h"

#include "editor/model/services/FrameIds.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr UINT kUndo = 57643;

// The editor with 50 rectangles in rows; null (and the benchmark skipped) when it fails.
std::unique_ptr<CEditorSession> StartWithFiftyObjects(benchmark::State& state) {
    auto session = std::make_unique<CEditorSession>("SessionBench");
    std::string failure;
    session->SetReporter([&failure](const std::string& message) {
        if (failure.empty())
            failure = message;
    });
    if (!session->Start()) {
        state.SkipWithError("the editor did not start");
        return nullptr;
    }
    for (int i = 0; i < 50 && failure.empty(); ++i) {
        const CPoint at(520 + 90 * (i % 10), 560 + 90 * (i / 10));
        session->ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        session->DragOnView(at, at + CSize(70, 70), 2);
    }
    if (failure.empty() && session->ObjectCount() != 50)
        failure = "the design holds " + std::to_string(session->ObjectCount()) + " objects, not 50";
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return nullptr;
    }
    session->AllowMessages(true);
    return session;
}

void BM_RectangleDragToStitchesDrawn(benchmark::State& state) {
    std::unique_ptr<CEditorSession> session = StartWithFiftyObjects(state);
    if (!session)
        return;
    for (auto _ : state) {
        session->ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        session->DragOnView(CPoint(650, 1100), CPoint(1350, 1350));
        benchmark::DoNotOptimize(session->Picture());
        state.PauseTiming();
        if (session->ObjectCount() != 51)
            state.SkipWithError("the drag made no rectangle");
        session->Command(kUndo);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RectangleDragToStitchesDrawn)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TextTypedToLettersDrawn(benchmark::State& state) {
    std::unique_ptr<CEditorSession> session = StartWithFiftyObjects(state);
    if (!session)
        return;
    for (auto _ : state) {
        session->ChooseGalleryItem(FrameIds::TextGallery, 0);
        session->ClickAt(CPoint(1000, 1250));
        session->TypeText("Hello");
        session->KeyToFocus(VK_RETURN);
        session->Settle();
        benchmark::DoNotOptimize(session->Picture());
        state.PauseTiming();
        if (session->ObjectCount() != 51)
            state.SkipWithError("the typing made no text");
        session->Command(kUndo);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextTypedToLettersDrawn)->Unit(benchmark::kMillisecond)->Iterations(20);

// The editor's start, from the application object's start-up to a frame that takes commands.
void BM_StartToUsableFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto session = std::make_unique<CEditorSession>("SessionBenchStart");
        if (!session->Start()) {
            state.SkipWithError("the editor did not start");
            return;
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToUsableFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
