// The six converters' formats against DST on a design of 200,000 stitches in ten colour blocks,
// in memory. Converter/*: what a converter does, the seam's EXP data to the format's bytes and
// back, against the DST writer and reader between the design and DST bytes. Path/*: the whole
// way as the program takes it, the EXP writer and reader of the seam included (they are the
// same for every converter).
//
// Counters: stitches/s, and dst_ratio: the time per run over the DST writer's or reader's on the
// same design (below 1: faster per stitch than DST). Converter/*/DST: the DST writer and reader
// themselves, whose CPU time compares with the converters' where the machine is busy.
//
// The yardstick is as warm as what it measures: every iteration of a row runs the DST writer or
// reader and the format's, in turns (which goes first alternates), and the ratio is the sum of
// the one's times over the other's. A DST measured alone at the start of the process pays for the
// heap's growth (the allocator maps fresh pages for its large buffers until its thresholds rise)
// and flattered every format by a third. The row's time is the format's alone (manual time), and
// the DST rows first run every format once so that they too meet a grown heap.
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace convertersbench {

using Clock = std::chrono::steady_clock;
namespace mf = machineformat;

// A random walk of short stitches in ten blocks, each reached by a feed, within 43 mm of the
// centre (inside every format's largest hoop).
const CMorvSew& Design() {
    static const CMorvSew design = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> step(-60, 60), feed(-400, 400);
        constexpr int kLimit = 430, kStitches = 200'000, kColors = 10;
        CSew sew;
        CPoint at(0, 0);
        const auto move = [&](int dx, int dy) {
            at.x = std::clamp(int(at.x) + dx, -kLimit, kLimit);
            at.y = std::clamp(int(at.y) + dy, -kLimit, kLimit);
        };
        for (int c = 0; c < kColors; ++c) {
            const CPoint from = at;
            move(feed(random), feed(random));
            CPoints jump;
            jump.Add(from);
            jump.Add(at);
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegFeed, UINT(c + 1), jump, 1));
            CPoints points;
            points.SetSize(kStitches / kColors + 1);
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
        CMorvSew d;
        d.SetSewAndMask(sew, mask);
        return d;
    }();
    return design;
}

struct Format {
    const char* name;
    std::optional<mf::Design> (*read)(std::span<const BYTE>);
    // As the converter calls it: with the summary RecordsFromExp gives.
    mf::CFormatConverter::WriteFn write;
};
const Format kFormats[] = {{"JEF", mf::jef::Read, mf::jef::Write},
                           {"SEW", mf::sew::Read, mf::sew::Write},
                           {"XXX", mf::xxx::Read, mf::xxx::Write},
                           {"SHV", mf::shv::Read, mf::shv::Write},
                           {"VIP", mf::vip::Read, mf::vip::Write},
                           {"CSD", mf::csd::Read, mf::csd::Write}};

std::vector<COLORREF> Colors() {
    std::vector<COLORREF> colors;
    for (int i = 0; i < 10; ++i)
        colors.push_back(RGB(25 * i, 255 - 20 * i, 90 + 15 * i));
    return colors;
}

const CByteArray& SeamExp() {
    static const CByteArray exp = [] {
        CByteArray bytes;
        if (!CExpFilter().ExportExpToBytes(Design(), bytes))
            throw std::runtime_error("no EXP data");
        return bytes;
    }();
    return exp;
}

// The converter's export: EXP data to the format's bytes.
mf::Bytes ConvertExp(const Format& f, const CByteArray& exp) {
    mf::Summary summary;
    auto records = mf::RecordsFromExp(std::span<const BYTE>(exp.GetData(), std::size_t(exp.GetSize())), summary);
    mf::Design design{std::move(records.value()), Colors()};
    std::optional<mf::Bytes> bytes = f.write(design, summary, mf::WriteOptions{});
    if (!bytes)
        throw std::runtime_error(std::string(f.name) + ": the writer refused the design");
    return std::move(*bytes);
}

mf::Bytes WriteFormat(const Format& f) {
    CByteArray exp;
    if (!CExpFilter().ExportExpToBytes(Design(), exp))
        throw std::runtime_error("no EXP data");
    return ConvertExp(f, exp);
}

// The converter's import: the format's bytes to EXP data.
bool ConvertFile(const Format& f, const mf::Bytes& bytes, CByteArray& exp) {
    const std::optional<mf::Design> design = f.read(bytes);
    return design && mf::ExpFromRecords(design->records, exp);
}

BOOL ReadFormat(const Format& f, const mf::Bytes& bytes, CMorvSew& into) {
    const std::optional<mf::Design> design = f.read(bytes);
    CByteArray exp;
    if (!design || !mf::ExpFromRecords(design->records, exp))
        return FALSE;
    std::vector<UINT> table(design->colors.size() + 1, 1);
    CMemFile file(exp.GetData(), UINT(exp.GetSize()));
    CArchive ar(&file, CArchive::load);
    CExpFilter reader;
    reader.SetColorTable(table.data(), int(table.size()));
    return reader.Import(ar, &into);
}

mf::Bytes DstBytes() {
    CMemFile file(1 << 20);
    {
        CArchive ar(&file, CArchive::store);
        CDstFilter().Export(ar, &Design());
        ar.Close();
    }
    mf::Bytes bytes(std::size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

void DstWrite() {
    CMemFile file(1 << 20);
    CArchive ar(&file, CArchive::store);
    benchmark::DoNotOptimize(CDstFilter().Export(ar, &Design()));
    ar.Close();
}

void DstRead(const mf::Bytes& bytes) {
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CMorvSew design;
    benchmark::DoNotOptimize(CDstFilter().Import(ar, &design));
}

void Report(benchmark::State& state, double seconds, double dstSeconds, std::size_t bytes) {
    const double runs = double(state.iterations());
    state.counters["stitches/s"] =
        benchmark::Counter(double(Design().m_Sew.GetStitchCount()) * runs, benchmark::Counter::kIsRate);
    state.counters["dst_ratio"] = seconds / runs / dstSeconds;
    state.counters["bytes"] = double(bytes);
}

double Time(const std::function<void()>& run) {
    const auto t0 = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The format's run and the yardstick's in turns; the row's time is the format's.
void Interleaved(benchmark::State& state, const std::function<std::size_t()>& run,
                 const std::function<void()>& yardstick) {
    double seconds = 0, dstSeconds = 0;
    std::size_t size = 0;
    bool dstFirst = true;
    for (auto _ : state) {
        if (dstFirst)
            dstSeconds += Time(yardstick);
        const double t = Time([&] { size = run(); });
        if (!dstFirst)
            dstSeconds += Time(yardstick);
        dstFirst = !dstFirst;
        seconds += t;
        state.SetIterationTime(t);
    }
    Report(state, seconds, dstSeconds / double(state.iterations()), size);
}

void Write(benchmark::State& state, const Format& f, bool path) {
    const CByteArray& exp = SeamExp();
    Interleaved(state, [&] { return (path ? WriteFormat(f) : ConvertExp(f, exp)).size(); }, DstWrite);
}

void Read(benchmark::State& state, const Format& f, bool path) {
    const mf::Bytes dstBytes = DstBytes();
    const mf::Bytes bytes = WriteFormat(f);
    Interleaved(
        state,
        [&] {
            CMorvSew design;
            CByteArray exp;
            if (!(path ? ReadFormat(f, bytes, design) : ConvertFile(f, bytes, exp)))
                state.SkipWithError("the reader refused its writer's file");
            return bytes.size();
        },
        [&] { DstRead(dstBytes); });
}

// Every format written and read once: the heap as the interleaved rows meet it.
void GrowHeap() {
    for (const Format& f : kFormats) {
        const mf::Bytes bytes = WriteFormat(f);
        CMorvSew design;
        benchmark::DoNotOptimize(ReadFormat(f, bytes, design));
    }
}

// The yardstick itself as a row of the table, whose CPU time stands beside the converters' on a
// loaded machine where the wall-clock ratio wanders.
void DstWriteRow(benchmark::State& state) {
    GrowHeap();
    for (auto _ : state)
        DstWrite();
    Report(state, 0, 1, 0);
    state.counters.erase("dst_ratio");
}

void DstReadRow(benchmark::State& state) {
    GrowHeap();
    const mf::Bytes bytes = DstBytes();
    for (auto _ : state)
        DstRead(bytes);
    Report(state, 0, 1, bytes.size());
    state.counters.erase("dst_ratio");
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("Converter/Write/DST", DstWriteRow)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Converter/Read/DST", DstReadRow)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const Format& f : kFormats) {
        const std::string name = f.name;
        for (const bool path : {false, true}) {
            const std::string group = path ? "Path/" : "Converter/";
            benchmark::RegisterBenchmark((group + "Write/" + name).c_str(), Write, f, path)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
            benchmark::RegisterBenchmark((group + "Read/" + name).c_str(), Read, f, path)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
    }
    return true;
}();

} // namespace convertersbench
