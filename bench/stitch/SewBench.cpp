// Stitch lists are passed by value everywhere: a copy must cost nothing until it changes, and
// the first change must copy only the segment it touches.
#include "stitch/model/Sew.h"

#include "charts/EmbThreadColArray.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int totalPoints = 500000;

// A 500,000-point list of stitch segments of the given length, joined by feeds' worth of gaps.
CSew MakeSew(int pointsPerSegment) {
    CSew sew;
    int made = 0;
    for (int s = 0; made < totalPoints; ++s) {
        const int n = std::min(pointsPerSegment, totalPoints - made);
        CPoints points;
        points.SetSize(n);
        for (int i = 0; i < n; ++i)
            points.SetAt(i, (made + i) % 2000, (made + i) / 2000 % 2000);
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(105 + s % 8), points, 1));
        made += n;
    }
    return sew;
}

void BM_CopySew(benchmark::State& state) {
    const CSew sew = MakeSew(int(state.range(0)));
    for (auto _ : state) {
        CSew copy(sew);
        benchmark::DoNotOptimize(copy.GetSize());
    }
}

// The copy, then one point of the segment in the middle moved.
void BM_CopySewAndChangeOnePoint(benchmark::State& state) {
    const CSew sew = MakeSew(int(state.range(0)));
    const int middle = sew.GetSize() / 2;
    for (auto _ : state) {
        CSew copy(sew);
        CSewSeg seg = copy.GetAt(middle);
        CPoints points = seg.GetPoints();
        points.SetAt(0, 1, 1);
        seg.SetPoints(points);
        copy.SetAt(middle, seg);
        benchmark::DoNotOptimize(copy.GetAt(middle).GetRep());
    }
    state.counters["segments"] = sew.GetSize();
}

// The list stored into a memory archive and read back into a new one: one object record per
// segment, each known to the archive by address until it ends (or the object is freed).
void BM_StoreAndLoadSew(benchmark::State& state) {
    CSew sew = MakeSew(int(state.range(0)));
    CEmbThreadColArray threads;
    for (UINT id = 105; id < 113; ++id) {
        CEmbThreadCol thread("", 0, "", 1, "", "", id);
        threads.Add(thread);
    }
    for (auto _ : state) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CSewSeg::Serial(ar).m_pEmbThreadColArray = &threads;
            sew.Serialize(ar);
            ar.Close();
        }
        file.SeekToBegin();
        CSew loaded;
        CArchive ar(&file, CArchive::load);
        CSewSeg::Serial(ar).m_pEmbThreadColArray = &threads;
        loaded.Serialize(ar);
        benchmark::DoNotOptimize(loaded.GetSize());
    }
    state.counters["segments"] = sew.GetSize();
}

} // namespace

// Segments of 1,000 points (a typical fill) and of 62,500 (long runs near the stored limit).
BENCHMARK(BM_CopySew)->Arg(1000)->Arg(62500);
BENCHMARK(BM_CopySewAndChangeOnePoint)->Arg(1000)->Arg(62500)->Unit(benchmark::kMicrosecond);
// Segments of 10 points (the most records per point) and of 1,000.
BENCHMARK(BM_StoreAndLoadSew)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
