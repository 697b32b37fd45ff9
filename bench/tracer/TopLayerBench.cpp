// The tracing engine's top layer where the user waits while the view repaints: drawing a large
// design over a full view, a press among many lines, an area built by a click on a large page,
// and the rebuild of many areas when the attribute stage begins.
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class BenchProgram : public CSilentTraceProgram {
public:
    BenchProgram() { m_colours.InitColorDB_Glyphwright(); }
    int GetStage() const override { return stage; }
    bool IsTracingView(CDC*) const override { return true; }
    int stage = STAGE_SEW_ATTR;
};

struct Engine {
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};

    LineItem* Line(std::vector<CFPoint> points, bool closed) {
        LineItem* line = model.NewLineItem();
        line->points = std::make_unique<ItemPoints>(std::move(points));
        CGeocore::NormaliseLineFrame(line);
        if (closed)
            SetLinkPair(line, 1, line, 0, true);
        model.CurrentStep().AppendEntry(0, 0, line, nullptr, STATE_NONE, nullptr);
        return line;
    }
    AreaItem* Area(float l, float t, float r, float b) {
        AreaItem* area = model.NewAreaItem();
        area->points = std::make_unique<ItemPoints>(ItemPoints{{l, t}, {r, t}, {r, b}, {l, b}});
        CGeocore::NormaliseAreaFrame(area);
        return area;
    }
    // A closed square of lines, with points every 10 units.
    LineItem* Square(float l, float t, float size) {
        std::vector<CFPoint> p;
        for (float x = l; x < l + size; x += 10)
            p.emplace_back(x, t);
        for (float y = t; y < t + size; y += 10)
            p.emplace_back(l + size, y);
        for (float x = l + size; x > l; x -= 10)
            p.emplace_back(x, t + size);
        for (float y = t + size; y > t; y -= 10)
            p.emplace_back(l, y);
        p.emplace_back(l, t);
        return Line(std::move(p), true);
    }
};

// 5,000 lines of 20 points (sewn run lines, 8 pixels wide) and 500 areas (100 with two holes) over the view of 1600 x 1000 pixels
// at zoom 1000 (the view shows model units 4000..5600 x 4000..5000).
void Populate(Engine& e) {
    // Traced lines after the point reduction: 20 points some 8 units apart along a gentle curve.
    for (int i = 0; i < 5000; ++i) {
        const float x = 4000.0f + float(i % 100) * 16.0f, y = 4000.0f + float(i / 100) * 20.0f;
        std::vector<CFPoint> p;
        for (int k = 0; k < 20; ++k)
            p.emplace_back(x + float(k) * 8.0f, y + 6.0f * std::sin(float(k) * 0.5f));
        e.Line(std::move(p), false);
    }
    for (int i = 0; i < 500; ++i) {
        const float x = 4000.0f + float(i % 25) * 64.0f, y = 4000.0f + float(i / 25) * 50.0f;
        AreaItem* area = e.Area(x, y, x + 60, y + 46);
        area->regionSew.regionKind = 1;
        area->regionColour = 120;
        if (i % 5 == 0) {
            AreaItem* h1 = e.Area(x + 5, y + 5, x + 25, y + 20);
            AreaItem* h2 = e.Area(x + 30, y + 25, x + 50, y + 40);
            h1->regionSew.regionKind = h2->regionSew.regionKind = 0;
            area->child = h1;
            h1->parent = h2->parent = area;
            h1->next = h2;
            h2->prev = h1;
        }
        e.model.CurrentStep().AppendEntry(0, 0, area, nullptr, STATE_NONE, nullptr);
    }
}

struct Canvas {
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

void BM_DrawDesign(benchmark::State& state) {
    Engine e;
    Populate(e);
    Canvas canvas(1600, 1000);
    canvas.dc.SetWindowOrg(4000, 4000);
    const TraceViewInfo view{1000, CRect(4000, 4000, 5600, 5000)};
    for (auto _ : state)
        e.model.DrawDesign(&canvas.dc, view, false);
}
BENCHMARK(BM_DrawDesign)->Unit(benchmark::kMillisecond);

void BM_PressAmongLines(benchmark::State& state) {
    Engine e;
    Populate(e);
    e.model.SetDisplayMode(DISPLAY_FIGURE);
    const TraceViewInfo view{1000, CRect(4000, 4000, 5600, 5000)};
    int i = 0;
    for (auto _ : state) {
        // A miss and a hit in turn, deep in the list.
        const int x = (i & 1) ? 4008 : 4012, y = (i & 1) ? 4002 : 4017;
        benchmark::DoNotOptimize(e.model.PressSelect(nullptr, view, false, 0, false, x, y));
        ++i;
    }
}
BENCHMARK(BM_PressAmongLines)->Unit(benchmark::kMillisecond);

// A 360 x 200 mm page with a ring of lines; each click builds the ring's area with its hole.
void BM_BuildAreaAt(benchmark::State& state) {
    Engine e;
    e.page.SetSheetSettings(360, 200, nullptr, nullptr, 1.0f);
    e.Square(10000, 10500, 3000);
    e.Square(11000, 11500, 1000);
    if (!e.model.RebuildRegions(false)) {
        state.SkipWithError("no region map");
        return;
    }
    for (auto _ : state) {
        AreaItem* area = e.model.BuildAreaAt(10500, 11000);
        if (!area) {
            state.SkipWithError("no area");
            return;
        }
        e.model.FreeItem(area);
    }
}
BENCHMARK(BM_BuildAreaAt)->Unit(benchmark::kMillisecond);

// 200 squares, each with its area, rebuilt keeping their attributes.
void BM_RebuildRegions(benchmark::State& state) {
    Engine e;
    e.page.SetSheetSettings(360, 200, nullptr, nullptr, 1.0f);
    for (int i = 0; i < 200; ++i)
        e.Square(8600.0f + float(i % 20) * 340.0f, 10200.0f + float(i / 20) * 340.0f, 300.0f);
    if (!e.model.RebuildRegions(false)) {
        state.SkipWithError("no region map");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        AreaItem* area = e.model.BuildAreaAt(int(8750 + (i % 20) * 340), int(10350 + (i / 20) * 340));
        if (area) {
            area->regionSew.regionKind = 1;
            e.model.CurrentStep().AppendEntry(0, 0, area, nullptr, STATE_NONE, nullptr);
        }
    }
    for (auto _ : state)
        e.model.RebuildRegions(true);
}
BENCHMARK(BM_RebuildRegions)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
