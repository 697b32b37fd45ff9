// Where the user of the tracing program waits for the engine's assembly and its file: the whole
// tracing run of a 1024 x 1024 line image of 500 strokes and 50 regions at thickness 4, the
// outline design file of 20,000 items written and read, and the open dialog's preview of a
// 2,000-item file (the read and the drawing into the preview area); a 4000 x 4000 line image, the
// largest the program opens, traced at two densities, and cancelled. Each reports the process's
// peak resident memory (max_rss_kb).
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/top/Xprp.h"
#include "tracer/engine/file/OutlineFile.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 1024;

class BenchProgram : public CSilentTraceProgram {
public:
    BenchProgram() { m_colours.InitColorDB_Glyphwright(); }
    CColData& Colours() { return m_colours; }
};

void ReportMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_kb"] = double(usage.ru_maxrss);
}

// Strokes one or two pixels wide and filled discs and boxes (every other one a disc), placed by a
// fixed seed on a square of the size, as an 8-bit picture whose ink is index 3.
HGLOBAL MakePicture(int size = kSize, int blobs = 50, int strokes = 500) {
    std::vector<uint8_t> image(size_t(size) * size, 0);
    std::mt19937 random(82);
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < size && y < size)
            image[size_t(y) * size + x] = 1;
    };
    for (int i = 0; i < blobs; ++i) {
        const int cx = int(random() % size), cy = int(random() % size), r = 10 + int(random() % 30);
        const bool disc = i % 2 == 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    put(x, y);
    }
    for (int i = 0; i < strokes; ++i) {
        const double x0 = random() % size, y0 = random() % size;
        const double angle = (random() % 3600) * M_PI / 1800.0, length = 20 + random() % 130;
        const int width = 1 + int(random() % 2);
        for (int s = 0; s <= int(length); ++s) {
            const int x = int(x0 + s * std::cos(angle)), y = int(y0 + s * std::sin(angle));
            for (int w = 0; w < width; ++w)
                put(x + w, y);
        }
    }
    const size_t table = 40 + 4 * 256;
    HGLOBAL block = GlobalAlloc(GHND, table + size_t(size) * size);
    auto* dib = static_cast<BYTE*>(GlobalLock(block));
    const DWORD header[] = {40, DWORD(size), DWORD(size)};
    std::memcpy(dib, header, sizeof header);
    dib[12] = 1;
    dib[14] = 8;
    for (int i = 0; i < 256; ++i)
        dib[40 + 4 * i] = dib[41 + 4 * i] = dib[42 + 4 * i] = BYTE(i);
    for (size_t i = 0; i < size_t(size) * size; ++i)
        dib[table + i] = image[i] ? 3 : 0;
    GlobalUnlock(block);
    return block;
}

// The engine's line image made from such a picture; false when it was refused.
bool MakeLineImage(CXprp& engine, int size, int blobs, int strokes) {
    HGLOBAL picture = MakePicture(size, blobs, strokes);
    const uint32_t picked[] = {3};
    const bool made = engine.PasteDIB(picture, 0) == 0 && engine.MakeLineImageFromColors(1, picked, 0) == 1;
    GlobalFree(picture);
    return made;
}

void BM_TraceLineImage(benchmark::State& state) {
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress(program);
    CXprp engine(program, page, progress);
    HGLOBAL picture = MakePicture();
    const uint32_t picked[] = {3};
    if (engine.PasteDIB(picture, 1) != 0 || engine.MakeLineImageFromColors(1, picked, 0) != 1) {
        state.SkipWithError("line image refused");
        GlobalFree(picture);
        return;
    }
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Model().ClearHistory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.TraceLineImage(1, RECT{0, 0, kSize, kSize}, 4, 100.0f));
        items = engine.Model().CurrentStep().GetCount();
    }
    state.counters["items"] = items;
    GlobalFree(picture);
    ReportMemory(state);
}
BENCHMARK(BM_TraceLineImage)->Unit(benchmark::kMillisecond);

// The largest line image the program opens, nearly: 4000 x 4000 with 800 blobs and 8,000 strokes
// (range 16), and 15/16 of that density (range 15). traced is 1 when the run gave figures; fault
// is its TraceFault otherwise (6: more than 1000 nodes in one tree).
void BM_TraceDenseLineImage(benchmark::State& state) {
    const int sixteenths = int(state.range(0));
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress(program);
    CXprp engine(program, page, progress);
    if (!MakeLineImage(engine, 4000, 800 * sixteenths / 16, 8000 * sixteenths / 16)) {
        state.SkipWithError("line image refused");
        return;
    }
    int traced = 0, items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Model().ClearHistory();
        state.ResumeTiming();
        traced = engine.TraceLineImage(1, RECT{0, 0, 4000, 4000}, 4, 100.0f);
        items = engine.Model().CurrentStep().GetCount();
    }
    state.counters["traced"] = traced;
    state.counters["items"] = items;
    state.counters["fault"] = int(engine.LastTraceFault());
    ReportMemory(state);
}
BENCHMARK(BM_TraceDenseLineImage)->Arg(15)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);

// The progress window's Cancel during the trace of the 15/16 density, which runs to its end when
// nothing stops it: the stop comes from a message the run pumps, after the given milliseconds
// (while the planes are made, in the region pass, the thinning, the tree scan), and the time from
// it to the end of the run is what the user waits (at most 500 ms).
class StoppingProgram : public BenchProgram {
public:
    void PumpOneMessage() override {
        if (engine && stoppedAt == Clock::time_point() && Clock::now() - start >= std::chrono::milliseconds(stopAfterMs)) {
            engine->StopTrace();
            stoppedAt = Clock::now();
        }
    }
    using Clock = std::chrono::steady_clock;
    CXprp* engine = nullptr;
    Clock::time_point start;
    long stopAfterMs = 0;
    Clock::time_point stoppedAt;
};

void BM_CancelDenseTrace(benchmark::State& state) {
    StoppingProgram program;
    CPageGeometry page;
    CTraceProgress progress(program);
    CXprp engine(program, page, progress);
    if (!MakeLineImage(engine, 4000, 750, 7500)) {
        state.SkipWithError("line image refused");
        return;
    }
    program.stopAfterMs = state.range(0);
    double waited = 0.0;
    int result = -1;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Model().ClearHistory();
        program.stoppedAt = StoppingProgram::Clock::time_point();
        program.engine = &engine;
        state.ResumeTiming();
        program.start = StoppingProgram::Clock::now();
        result = engine.TraceLineImage(1, RECT{0, 0, 4000, 4000}, 4, 100.0f);
        const auto ended = StoppingProgram::Clock::now();
        waited = program.stoppedAt != StoppingProgram::Clock::time_point()
                     ? std::chrono::duration<double, std::milli>(ended - program.stoppedAt).count()
                     : -1.0;
    }
    state.counters["stop_to_end_ms"] = waited;
    state.counters["result"] = result;
    state.counters["cancelled"] = engine.LastTraceFault() == TraceFault::Cancelled ? 1 : 0;
}
BENCHMARK(BM_CancelDenseTrace)->Arg(50)->Arg(200)->Arg(400)->Arg(550)->Unit(benchmark::kMillisecond)->Iterations(1);

struct Engine {
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress{program};
    COthc model{program, page, progress};
};

// count items: trees of three lines and areas with a hole, in two colours, on a grid.
void Populate(Engine& e, int count) {
    std::mt19937 random(7);
    int made = 0;
    for (int i = 0; made < count; ++i) {
        const float x = 600.0f + float(i % 120) * 190.0f, y = 600.0f + float(i / 120) * 190.0f;
        if (i % 2 == 0) {
            AreaItem* hole = e.model.NewAreaItem();
            hole->points = std::make_unique<ItemPoints>(
                ItemPoints{{x + 40, y + 40}, {x + 80, y + 40}, {x + 80, y + 80}, {x + 40, y + 80}});
            CGeocore::NormaliseAreaFrame(hole);
            hole->regionSew.regionKind = 0;
            AreaItem* area = e.model.NewAreaItem();
            ItemPoints outline;
            for (int k = 0; k < 24; ++k)
                outline.emplace_back(x + 60.0f + 55.0f * std::cos(k * 0.2618f), y + 60.0f + 55.0f * std::sin(k * 0.2618f));
            area->points = std::make_unique<ItemPoints>(outline);
            CGeocore::NormaliseAreaFrame(area);
            area->regionColour = 119 + int(random() % 2);
            hole->parent = area;
            area->child = hole;
            e.model.CurrentStep().AppendEntry(0, 0, area, nullptr, STATE_NONE, nullptr);
            made += 2;
        } else {
            LineItem* l[3];
            for (int k = 0; k < 3; ++k) {
                l[k] = e.model.NewLineItem();
                ItemPoints pts;
                for (int p = 0; p < 12; ++p)
                    pts.emplace_back(x + 70.0f + float(p) * 8.0f * (k == 1 ? 1.0f : -0.5f),
                                     y + 70.0f + float(p) * (k == 2 ? 8.0f : 1.5f));
                l[k]->points = std::make_unique<ItemPoints>(pts);
                CGeocore::NormaliseLineFrame(l[k]);
                l[k]->colour = 119;
                e.model.CurrentStep().AppendEntry(0, 0, l[k], nullptr, STATE_NONE, nullptr);
            }
            SetLinkPair(l[0], 0, l[1], 0, false);
            SetLinkPair(l[1], 0, l[2], 0, false);
            made += 3;
        }
    }
}

std::string TempFile(const char* name) {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtmbenchXXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return dir + "/" + name;
}

void BM_WriteOutline20000(benchmark::State& state) {
    Engine e;
    Populate(e, 20000);
    const std::string path = TempFile("write.vtm");
    for (auto _ : state) {
        OpenDesignFileForWrite(e.model, path.c_str(), 18);
        benchmark::DoNotOptimize(WriteDesignObjects(e.model, SysenvRecord{}, e.program.Colours()));
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    ReportMemory(state);
}
BENCHMARK(BM_WriteOutline20000)->Unit(benchmark::kMillisecond);

void BM_ReadOutline20000(benchmark::State& state) {
    const std::string path = TempFile("read.vtm");
    {
        Engine e;
        Populate(e, 20000);
        OpenDesignFileForWrite(e.model, path.c_str(), 18);
        WriteDesignObjects(e.model, SysenvRecord{}, e.program.Colours());
    }
    Engine e;
    int items = 0;
    for (auto _ : state) {
        int version = 0;
        SysenvRecord sys;
        if (!OpenDesignFile(path.c_str(), e.model, version, sys, e.program.Colours()))
            state.SkipWithError("refused");
        items = e.model.CurrentStep().GetCount();
    }
    state.counters["entries"] = items;
    ReportMemory(state);
}
BENCHMARK(BM_ReadOutline20000)->Unit(benchmark::kMillisecond);

// The preview's work after a selection: the full read into the dialog's own engine against a
// copy of the colour database, and the drawing of the design into a 240 x 240 area.
void BM_Preview2000(benchmark::State& state) {
    const std::string path = TempFile("preview.vtm");
    {
        Engine e;
        Populate(e, 2000);
        OpenDesignFileForWrite(e.model, path.c_str(), 18);
        WriteDesignObjects(e.model, SysenvRecord{}, e.program.Colours());
    }
    BenchProgram program;
    CPageGeometry page;
    CTraceProgress progress(program);
    CXprp preview(program, page, progress);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(240, 240, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (auto _ : state) {
        CColData copy;
        copy.Copy(&program.Colours());
        int version = 0;
        SysenvRecord sys;
        OpenDesignFile(path.c_str(), preview.Model(), version, sys, copy);
        RECT bounds;
        preview.Model().GetDesignBoundRect(&bounds);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(24000, 24000);
        dc.SetViewportExt(240, 240);
        preview.Model().SetDisplayMode(DISPLAY_ATTRIBUTES);
        preview.Model().DrawDesign(&dc, TraceViewInfo{1000, CRect(0, 0, 24000, 24000)}, true);
    }
    dc.SelectObject(old);
    ReportMemory(state);
}
BENCHMARK(BM_Preview2000)->Unit(benchmark::kMillisecond);

} // namespace
