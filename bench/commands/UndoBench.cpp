// What an edit costs the undo store in a design of 1,000 outlines (an 8 mm square each, run line
// and fill, stitches made once before): pushing the step of a one-object move, with the status
// text it composes (which rebuilds the whole design's stitch list to count it), and the
// continuation of a held arrow key with all 1,000 objects selected (the new step's moves applied,
// merged into the newest step, the new step discarded).
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct BenchDesign {
    BenchDesign() {
        colData.InitColorDB_Glyphwright();
        host.m_nDisplayMode = 1;
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        doc.m_PathSewing.m_bLineSew = TRUE;
        doc.m_PathSewing.m_LineKind = LINE_RUN;
        doc.m_PathSewing.m_bRegionSew = TRUE;
        doc.m_PathSewing.m_RegionKind = REGION_FILL;
        for (int i = 0; i < 1000; ++i) {
            const int x = 100 + (i % 40) * 45, y = 100 + (i / 40) * 45;
            auto* rect = new CEmbRect(doc.GetDesignServices(), CRect(x, y, x + 80, y + 80), FALSE);
            doc.m_ObjList.AddTail(rect);
            doc.m_SewOrderList.AddTail(rect->GetSewOrderList());
            objects.push_back(rect);
        }
        doc.UpdateStatusText();
    }
    ~BenchDesign() { doc.DeleteContents(); }

    // An edit's step: a move of each object, applied, the marks cleared.
    std::unique_ptr<CAge> MoveStep(const std::vector<CEmbObj*>& targets, int dx, int dy) {
        auto step = std::make_unique<CAge>();
        for (CEmbObj* target : targets) {
            auto* move = new CMoveCmd(target, dx, dy);
            move->Apply(doc);
            step->AddTail(move);
        }
        CUndoManager::ClearMovedMarks(*step);
        return step;
    }

    CColData colData;
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices services{doc, 1033, colData};
    std::vector<CEmbObj*> objects;
};

// Kept out of line so that a profiler can take the status text of the loop apart from the one the
// design's set-up composes (valgrind --tool=callgrind --toggle-collect='*ComposeStatusText*').
[[gnu::noinline]] CString ComposeStatusText(CHoopdeskDoc& doc) { return doc.UpdateStatusText(); }

BenchDesign& Design() {
    static BenchDesign design;
    return design;
}

void BM_PushOneObjectMove(benchmark::State& state) {
    BenchDesign& d = Design();
    int dx = 1;
    for (auto _ : state) {
        d.doc.m_UndoManager.PushAction(d.MoveStep({d.objects[500]}, dx, 0), d.doc, FALSE, FALSE);
        dx = -dx;
    }
}
BENCHMARK(BM_PushOneObjectMove)->Unit(benchmark::kMillisecond);

// Where the push's time goes: the status text composed after one object moved, which rebuilds
// the design's whole stitch list to count its stitches.
void BM_StatusTextAfterAMove(benchmark::State& state) {
    BenchDesign& d = Design();
    auto* moved = static_cast<CEmbRect*>(d.objects[500]);
    int dx = 1;
    for (auto _ : state) {
        state.PauseTiming();
        moved->Move(dx, 0);
        moved->ClearMovedMark(TRUE);
        d.doc.InvalidateStitchData();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ComposeStatusText(d.doc));
        dx = -dx;
    }
}
BENCHMARK(BM_StatusTextAfterAMove)->Unit(benchmark::kMillisecond);

void BM_HeldArrowKeyWithAllSelected(benchmark::State& state) {
    BenchDesign& d = Design();
    d.doc.m_UndoManager.PushAction(d.MoveStep(d.objects, 1, 0), d.doc, FALSE, FALSE, TRUE);
    int dx = 1;
    for (auto _ : state) {
        dx = -dx;
        std::unique_ptr<CAge> step = d.MoveStep(d.objects, dx, 0);
        if (!d.doc.m_UndoManager.AddToLastMove(dx, 0, d.doc))
            state.SkipWithError("the gesture ended");
        CUndoManager::DeleteUndoStep(*step);
    }
}
BENCHMARK(BM_HeldArrowKeyWithAllSelected)->Unit(benchmark::kMillisecond);

void BM_AddToLastMoveWithAllSelected(benchmark::State& state) {
    BenchDesign& d = Design();
    d.doc.m_UndoManager.PushAction(d.MoveStep(d.objects, 1, 0), d.doc, FALSE, FALSE, TRUE);
    for (auto _ : state)
        if (!d.doc.m_UndoManager.AddToLastMove(1, 0, d.doc))
            state.SkipWithError("the gesture ended");
}
BENCHMARK(BM_AddToLastMoveWithAllSelected)->Unit(benchmark::kMicrosecond);

} // namespace
