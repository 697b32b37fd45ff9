// Writing and reading a design of a million stitches in DST, EXP and PEC, in memory and through a
// file, against a plain copy of the same bytes. PCS holds at most 65,535 stitch and jump records
// in a 120 x 115 mm field, so it is measured at 65,000 stitches.
//
// Counters (wall-clock time): stitches/s, and copy_ratio: the time per run over the time a plain
// copy of the file's bytes takes (memcpy in memory; writing the bytes to a new file, or reading
// them back, through a file).
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"
#include "editor/model/io/stitchfiles/PecFilter.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<BYTE>;

const CColData kNoCharts;

// A random walk of short stitches (as fills make them) in ten colour blocks, each block reached
// by a feed, the needle kept within `limit` of the centre.
CMorvSew Walk(int stitches, int limit) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-60, 60), feed(-1500, 1500);
    CSew sew;
    CPoint at(0, 0);
    auto move = [&](int dx, int dy) {
        at.x = std::clamp(int(at.x) + dx, -limit, limit);
        at.y = std::clamp(int(at.y) + dy, -limit, limit);
    };
    const int colors = 10;
    for (int c = 0; c < colors; ++c) {
        const CPoint from = at;
        move(feed(random) % limit, feed(random) % limit);
        CPoints jump;
        jump.Add(from);
        jump.Add(at);
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegFeed, UINT(c + 1), jump, 1));
        CPoints points;
        points.SetSize(stitches / colors + 1);
        points.SetAt(0, at);
        for (int i = 1; i < points.GetSize(); ++i) {
            move(step(random), step(random));
            points.SetAt(i, at);
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(c + 1), points, 1));
    }
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

// Just under a million needle steps with the feeds and the way home: the DST and EXP writers
// refuse a design their readers would refuse, and these take at most a million.
const CMorvSew& Million() {
    static const CMorvSew design = Walk(999'000, 3000);
    return design;
}
const CMorvSew& PcsSized() {
    static const CMorvSew design = Walk(65'000, 550);
    return design;
}

// One file format: how to write a design and read it back through an archive.
struct Format {
    const char* name;
    const CMorvSew& (*design)();
    std::function<BOOL(CArchive&, const CMorvSew&)> write;
    std::function<BOOL(CArchive&, CMorvSew&)> read;
};

BOOL WritePec(CArchive& ar, const CMorvSew& design) {
    std::vector<BYTE> codes, colors;
    int units = 0;
    if (!design.EncodePecStitches(codes, units, colors, kNoCharts))
        return FALSE;
    CMExeEmb block;
    block.SetSewData(0, std::move(codes));
    block.SetSewFlag(0, units);
    block.SetColorData(0, std::move(colors));
    ar.Write("#PEC0001", 8);
    block.SerializePEC(ar);
    return TRUE;
}

const std::vector<Format>& Formats() {
    static const std::vector<Format> formats = {
        {"DST", Million, [](CArchive& ar, const CMorvSew& d) { return CDstFilter().Export(ar, &d); },
         [](CArchive& ar, CMorvSew& d) { return CDstFilter().Import(ar, &d); }},
        {"EXP", Million, [](CArchive& ar, const CMorvSew& d) { return CExpFilter().Export(ar, &d); },
         [](CArchive& ar, CMorvSew& d) { return CExpFilter().Import(ar, &d); }},
        {"PEC", Million, WritePec,
         [](CArchive& ar, CMorvSew& d) {
             int error = 0;
             return CPecFilter().ImportPec(ar, &d, &error);
         }},
        {"PCS", PcsSized,
         [](CArchive& ar, const CMorvSew& d) { return CPcsFilter(&kNoCharts).Export(ar, &d); },
         [](CArchive& ar, CMorvSew& d) { return CPcsFilter().Import(ar, &d); }},
    };
    return formats;
}

Bytes ToMemory(const Format& f) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (!f.write(ar, f.design()))
            throw std::runtime_error(std::string(f.name) + ": the writer refused the design");
        ar.Close();
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("hoopdesk-bench-" + std::to_string(::getpid()) + "." + name))
        .string();
}

// Seconds per run of a plain copy of the bytes, the best of a few.
double CopySeconds(const std::function<void()>& copy) {
    double best = 1e9;
    for (int i = 0; i < 7; ++i) {
        const auto t0 = Clock::now();
        copy();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

double MemoryCopySeconds(const Bytes& bytes) {
    Bytes target(bytes.size());
    return CopySeconds([&] {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
    });
}

double FileCopySeconds(const Bytes& bytes, bool write) {
    const std::string path = TempPath("copy");
    auto store = [&] {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    };
    store();
    Bytes back(bytes.size());
    const double seconds = CopySeconds([&] {
        if (write) {
            store();
        } else {
            CFile file(path.c_str(), CFile::modeRead);
            file.Read(back.data(), UINT(back.size()));
        }
    });
    std::filesystem::remove(path);
    return seconds;
}

void Report(benchmark::State& state, const CMorvSew& design, size_t bytes, double seconds,
            double copySeconds) {
    const double runs = double(state.iterations());
    state.counters["stitches/s"] =
        benchmark::Counter(double(design.m_Sew.GetStitchCount()) * runs, benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
    state.counters["copy_ratio"] = seconds / runs / copySeconds;
}

void WriteMemory(benchmark::State& state, const Format& f) {
    const Bytes bytes = ToMemory(f);
    const double copy = MemoryCopySeconds(bytes);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CMemFile file(1 << 20);
        CArchive ar(&file, CArchive::store);
        benchmark::DoNotOptimize(f.write(ar, f.design()));
        ar.Close();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    Report(state, f.design(), bytes.size(), seconds, copy);
}

void ReadMemory(benchmark::State& state, const Format& f) {
    Bytes bytes = ToMemory(f);
    const double copy = MemoryCopySeconds(bytes);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CMorvSew design;
        benchmark::DoNotOptimize(f.read(ar, design));
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    Report(state, f.design(), bytes.size(), seconds, copy);
}

void WriteFile(benchmark::State& state, const Format& f) {
    const Bytes bytes = ToMemory(f);
    const double copy = FileCopySeconds(bytes, true);
    const std::string path = TempPath(f.name);
    double seconds = 0, unflushed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        benchmark::DoNotOptimize(f.write(ar, f.design()));
        ar.Close();
        // Everything is with the system by now; closing flushes it to the disk and renames the
        // new file over the old, which a save must do to be durable.
        unflushed += std::chrono::duration<double>(Clock::now() - t0).count();
        file.Close();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    std::filesystem::remove(path);
    Report(state, f.design(), bytes.size(), seconds, copy);
    state.counters["ms_without_flush"] = unflushed / double(state.iterations()) * 1000;
}

void ReadFile(benchmark::State& state, const Format& f) {
    const Bytes bytes = ToMemory(f);
    const double copy = FileCopySeconds(bytes, false);
    const std::string path = TempPath(f.name);
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CMorvSew design;
        benchmark::DoNotOptimize(f.read(ar, design));
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    std::filesystem::remove(path);
    Report(state, f.design(), bytes.size(), seconds, copy);
}

const bool kRegistered = [] {
    for (const Format& f : Formats()) {
        const std::string name = f.name;
        benchmark::RegisterBenchmark(("Write/" + name + "/memory").c_str(), WriteMemory, f)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Read/" + name + "/memory").c_str(), ReadMemory, f)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Write/" + name + "/file").c_str(), WriteFile, f)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Read/" + name + "/file").c_str(), ReadFile, f)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
