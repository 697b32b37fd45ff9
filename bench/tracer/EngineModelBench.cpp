// The tracing engine's model where the user waits: a drag of a large selection ends in one move
// edit (20 of them fill the history), its undo and redo, the copy of a large tree (copy and paste,
// duplicate) and a walk over a very large tree (selection, bounds, sewing order).
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/model/Objhst.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

// The engine's colour data comes from the thread charts.
class BenchProgram : public CSilentTraceProgram {
public:
    BenchProgram() { m_colours.InitColorDB_Glyphwright(); }
};

// An engine with its program.
struct Engine {
    BenchProgram program;
    CPageGeometry page;
    CObjhst model{program, page};

    // A line of count points from (x, y), frame normalised.
    LineItem* Line(float x, float y, int count, float step = 10.0f) {
        LineItem* line = model.NewLineItem();
        line->points = std::make_unique<ItemPoints>();
        for (int i = 0; i < count; ++i)
            line->points->push_back(CFPoint(x + step * float(i), y + float(i % 2) * 3.0f));
        line->frame = MakeFrame(0, 0, 1, 1);
        line->extent = MakeFrame(0, 0, 1, 1);
        CGeocore::NormaliseLineFrame(line);
        return line;
    }
    // A tree of lines of points each: every new line starts at the end of an earlier one, so
    // junctions of two to four ends and long branches both occur.
    LineItem* Tree(int lines, int points, float x0, float y0) {
        std::vector<LineItem*> made{Line(x0, y0, points)};
        for (int i = 1; i < lines; ++i) {
            LineItem* parent = made[size_t((i * 7) % int(made.size()))];
            CFPoint end;
            const CFPoint& last = parent->points->back();
            CGeocore::ItemToWorld(parent, end, last.x, last.y);
            LineItem* line = Line(end.x, end.y, points);
            int count = 0;
            BYTE lastEnd = 1;
            LineItem* chainLast = model.Walk(WalkWay::Forward, parent, true, count, lastEnd);
            SetLinkPair(chainLast, lastEnd, line, 0, false);
            made.push_back(line);
        }
        return made.front();
    }
    void AddTree(LineItem* head, int state) {
        model.ForEachInTree(head, 0, [&](LineItem* l, BYTE) {
            model.CurrentStep().AppendEntry(0, 0, l, nullptr, state, nullptr);
        });
    }
};

size_t HeapInUse() { return mallinfo2().uordblks; }

// 500 lines of 20 points (10,000 points) in 50 trees, all selected.
void SelectedDesign(Engine& engine) {
    for (int t = 0; t < 50; ++t)
        engine.AddTree(engine.Tree(10, 20, float(1000 + 200 * (t % 10)), float(1000 + 400 * (t / 10))), STATE_SELECTED);
}

int Move(Engine& engine, float dx) {
    EditRecord move(EDIT_MOVE);
    move.pivotX = dx;
    move.pivotY = 1.0f;
    RECT rect;
    return engine.model.ApplyEditToSelection(rect, move, 3);
}

// One move edit of the selection with the history full, as every drag after the twentieth.
void BM_MoveSelection(benchmark::State& state) {
    Engine engine;
    SelectedDesign(engine);
    for (int i = 0; i < 20; ++i)
        Move(engine, 1.0f);
    float dx = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Move(engine, dx));
        dx = -dx;
    }
    state.counters["points"] = 10000;
}
BENCHMARK(BM_MoveSelection)->Unit(benchmark::kMillisecond);

// 20 successive moves from a fresh design, and the memory the 20 steps hold.
void BM_TwentyMoves(benchmark::State& state) {
    size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        SelectedDesign(*engine);
        const size_t before = HeapInUse();
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i)
            Move(*engine, 1.0f);
        state.PauseTiming();
        held = HeapInUse() - before;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["history_bytes"] = double(held);
}
BENCHMARK(BM_TwentyMoves)->Unit(benchmark::kMillisecond);

// Undo and redo of one such move.
void BM_UndoRedoMove(benchmark::State& state) {
    Engine engine;
    SelectedDesign(engine);
    for (int i = 0; i < 20; ++i)
        Move(engine, 1.0f);
    for (auto _ : state) {
        RECT rect;
        benchmark::DoNotOptimize(engine.model.StepBack(rect, 0));
        benchmark::DoNotOptimize(engine.model.StepForward(rect, 0));
    }
}
BENCHMARK(BM_UndoRedoMove)->Unit(benchmark::kMillisecond);

// The copy of a tree of 5,000 lines (copy, paste, duplicate).
void BM_CopyTree(benchmark::State& state) {
    Engine engine;
    LineItem* head = engine.Tree(5000, 8, 2000, 2000);
    engine.AddTree(head, STATE_NONE);
    for (auto _ : state) {
        LineItem* copy = AsLine(engine.model.CopyItemList(head, true));
        state.PauseTiming();
        std::vector<LineItem*> lines;
        engine.model.ForEachInTree(copy, 0, [&lines](LineItem* l, BYTE) { lines.push_back(l); });
        for (LineItem* l : lines)
            engine.model.FreeItem(l);
        state.ResumeTiming();
    }
    state.counters["lines"] = 5000;
}
BENCHMARK(BM_CopyTree)->Unit(benchmark::kMillisecond);

// The walk over every line of a tree of 50,000 lines.
void BM_WalkTree(benchmark::State& state) {
    Engine engine;
    LineItem* head = engine.Tree(50000, 2, 2000, 2000);
    engine.AddTree(head, STATE_NONE);
    for (auto _ : state) {
        int count = 0;
        BYTE end = 0;
        for (LineItem* line = head; line; line = engine.model.NextInTree(line, 0, end, head))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["lines"] = 50000;
}
BENCHMARK(BM_WalkTree)->Unit(benchmark::kMillisecond);

} // namespace
