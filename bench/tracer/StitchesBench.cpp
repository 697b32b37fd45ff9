// The traced design as stitches where the user waits: the whole design of 300 areas and 1,000
// lines built into one stitch list (about 100,000 stitches), a preview repaint that reuses the
// kept list, the hand-off block written for the editor, one step of the marching outline
// over 20,000 pixels and the sewing-order window's list of 600 frames.
#include "bench/tracer/ColourGroups.h"
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/top/Othc.h"
#include "tracer/stitches/DesignHandOff.h"
#include "tracer/stitches/DesignStitches.h"

#include "charts/ColData.h"
#include "charts/EmbThreadColArray.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// Times stitch building, repainting and hand-off on one shared design, and the outline step and
// order list on data of their own. The first three benchmarks steer the stitch list that the
// design keeps: MarkChanged forces a new build, while a further BuildDesignSew at the same scale,
// 500, gives the kept list back. Preparation stays before the loops or under a paused timer, so
// the figures cover the named work.
class BenchProgram : public CSilentTraceProgram {
public:
    BenchProgram() { m_colours.InitColorDB_Glyphwright(); }
};

// Members are constructed in this order and destroyed in reverse: the model takes the three before
// it, and the stitches take the model, so the order must stay.
struct Design {
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};
    CDesignStitches stitches{model};

    Design() {
        // 300 squares of 10 mm in 6 colours, 1,000 run lines of 20 mm in 4 colours.
        for (int i = 0; i < 300; ++i) {
            // Twenty squares a row, 20 units apart. The last, i = 299, starts at x 5180, y 4080
            // and ends at y 4280, above the lines that begin at y 5000.
            const float x = 1000.0f + float(i % 20) * 220.0f, y = 1000.0f + float(i / 20) * 220.0f;
            AreaItem* area = model.NewAreaItem();
            area->points = std::make_unique<ItemPoints>(ItemPoints{{x, y}, {x + 200, y}, {x + 200, y + 200}, {x, y + 200}});
            CGeocore::NormaliseAreaFrame(area);
            area->regionColour = 119 + i % 2;
            area->regionSew.regionKind = TRACE_REGION_FILL;
            model.CurrentStep().AppendEntry(0, 0, area, nullptr, 0, nullptr);
        }
        for (int i = 0; i < 1000; ++i) {
            // Ten lines a row, each 400 units long with 50 between them; i = 999 starts at x 5050,
            // y 10940.
            const float x = 1000.0f + float(i % 10) * 450.0f, y = 5000.0f + float(i / 10) * 60.0f;
            LineItem* line = model.NewLineItem();
            line->points = std::make_unique<ItemPoints>(ItemPoints{{x, y}, {x + 200, y + 30}, {x + 400, y}});
            CGeocore::NormaliseLineFrame(line);
            line->colour = 119 + i % 2;
            line->lineSew.kind = TRACE_LINE_RUN;
            model.CurrentStep().AppendEntry(0, 0, line, nullptr, 0, nullptr);
        }
    }
};

// Built on the first call, which each caller makes before its loop. The design and its kept list
// then last until the program ends, so a benchmark can't assume a fresh state.
Design& Shared() {
    static Design design;
    return design;
}

void BM_BuildDesignSew(benchmark::State& state) {
    Design& d = Shared();
    long stitches = 0;
    for (auto _ : state) {
        // Without this, passes after the first would time only the return of the kept list.
        d.stitches.MarkChanged();
        int failed = 0;
        CSew* sew = d.stitches.BuildDesignSew(500, &failed);
        // A null list is reported as 0 stitches.
        stitches = sew ? sew->GetStitchCount() : 0;
    }
    state.counters["stitches"] = double(stitches);
}
BENCHMARK(BM_BuildDesignSew)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CachedPreviewRepaint(benchmark::State& state) {
    Design& d = Shared();
    // The one full build happens here, outside the loop, whatever an earlier benchmark left
    // behind.
    d.stitches.MarkChanged();
    d.stitches.BuildDesignSew(500, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(1200, 900, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // The mode must be set first, since GDI ignores the extents in fixed-scale modes. 1000 units
    // become 300 pixels, so the bitmap spans 4000 x 3000 units.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(300, 300);
    for (auto _ : state) {
        CSew* sew = d.stitches.BuildDesignSew(500, nullptr);
        sew->Draw(&dc, 1, 1, 0, const_cast<CColData*>(&d.program.GetColData()), 0, 0.0f, 0, 0, 0, 0);
    }
    // The bitmap is destroyed before the DC, so it must be selected out by then.
    dc.SelectObject(old);
}
BENCHMARK(BM_CachedPreviewRepaint)->Unit(benchmark::kMillisecond);

void BM_HandOffWrite(benchmark::State& state) {
    Design& d = Shared();
    CEmbThreadColArray colours;
    for (auto _ : state) {
        state.PauseTiming();
        d.stitches.MarkChanged();
        d.stitches.BuildDesignSew(500, nullptr); // the write reuses the list built for its scale
        state.ResumeTiming();
        // File and archive are new in each pass, so every write starts empty; growing by 1 MB
        // keeps reallocations few.
        CMemFile file(1 << 20);
        CArchive ar(&file, CArchive::store, 4096);
        benchmark::DoNotOptimize(DesignHandOff::WriteDesignForHoopdesk(d.stitches, ar, 500, d.program.GetColData(), colours));
        // Closing flushes the archive's 4096-byte buffer into the file, so that last part is timed
        // too.
        ar.Close();
    }
}
BENCHMARK(BM_HandOffWrite)->Unit(benchmark::kMillisecond);

void BM_AntsStep(benchmark::State& state) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(5100, 5100, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // A square of 5,000 pixels a side: 20,000 pixels along it.
    CMAntPointArray square;
    square.points = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}};
    CMarchAnts ants;
    ants.SetOutlines(&dc, {square});
    for (auto _ : state)
        ants.Step(&dc);
    // Counted from the outline the ants hold, not from the four corners passed in.
    state.counters["pixels"] = double(ants.GetOutlines().front().points.size());
    dc.SelectObject(old);
}
BENCHMARK(BM_AntsStep)->Unit(benchmark::kMillisecond);

} // namespace

#include "tracer/sewingorder/SewOrderModel.h"

namespace {

// The sewing-order window's list and frames of 600 colour groups: 600 areas in alternating colours.
void BM_SewOrderOpen600(benchmark::State& state) {
    // A separate model, because the shared design holds other items than the 600 groups.
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};
    AddColourGroups(model, 600);
    size_t frames = 0;
    for (auto _ : state) {
        CSewOrderModel order;
        order.Build(model);
        // Read before the order model goes out of scope at the end of the pass.
        frames = order.Frames().size();
        model.EndSewOrder(2);
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_SewOrderOpen600)->Unit(benchmark::kMillisecond);

} // namespace
