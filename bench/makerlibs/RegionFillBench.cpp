// Each region stitch of Ornafill and the stippling of Meanderfill on a 100 x 100 mm square with a
// 40 x 40 mm hole, at the editor's default settings, with the freed heap kept for the next
// generation as in the editor. "stitches" counts the needle points made, per second.
//
// LibraryRegion/<Kind> calls the library alone with exactly what the editor's outline object hands
// it for the same kind in HoopdeskObjectsBench's RegenerateRegion/<Kind> (a 100 x 100 mm square at
// (500, 500) with a 36-point round hole of 30 mm across, entered a quarter along its first side and
// left half along its third, the built-in attributes): the two figures side by side are what the
// object adds over its library (goal: at most 1.3 times, bench/ratios).
#include "makerlibs/meanderfill/Meanderfill.h"
#include "makerlibs/ornafill/Ornafill.h"
#include "platform/core/memory/HeapKeeping.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

void FillPath(tagOFPath& path, std::initializer_list<tagOFPoint> points) {
    path.pPoints = new tagOFPoint[points.size()];
    path.nPointCount = std::int32_t(points.size());
    std::copy(points.begin(), points.end(), path.pPoints);
}

// 1000 x 1000 design units (tenths of a millimetre) with a 400 x 400 hole in the middle.
void Doughnut(tagOFRegion& region) {
    FillPath(region.outer, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    region.pHoles = new tagOFPath[1];
    region.nHoleCount = 1;
    FillPath(region.pHoles[0], {{300, 300}, {700, 300}, {700, 700}, {300, 700}});
}

const tagOFPoint kEntry(0, 100), kExit(1000, 900), kCentre(500, 500);

long Points(const tagOFStitches& result) {
    long n = 0;
    for (std::int32_t i = 0; i < result.nItemCount; ++i)
        n += result.pItems[i].nPointCount;
    return n;
}

void Run(benchmark::State& state, const std::function<int(const tagOFRegion&, tagOFStitches&)>& generate) {
    platform::KeepFreedHeapForReuse(); // as the editor generates (see LibraryRun)
    tagOFRegion region;
    Doughnut(region);
    long points = 0;
    for (auto _ : state) {
        tagOFStitches result;
        if (!generate(region, result))
            state.SkipWithError("generation failed");
        points = Points(result);
    }
    state.counters["stitches"] = benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = double(points);
}

// The object's region: the square and the hole as its outline points hold them (whole units).
std::vector<tagOFPoint> ObjectHole() {
    std::vector<tagOFPoint> points;
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * std::numbers::pi * i / 36;
        points.emplace_back(float(std::lround(1000 + 150 * std::cos(a))), float(std::lround(1000 + 150 * std::sin(a))));
    }
    return points;
}

void ObjectRegion(tagOFRegion& region) {
    FillPath(region.outer, {{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}});
    const std::vector<tagOFPoint> hole = ObjectHole();
    region.pHoles = new tagOFPath[1];
    region.nHoleCount = 1;
    region.pHoles[0].pPoints = new tagOFPoint[hole.size()];
    region.pHoles[0].nPointCount = std::int32_t(hole.size());
    std::copy(hole.begin(), hole.end(), region.pHoles[0].pPoints);
}

// Where the object enters and leaves the region, and the centre it gives the rays and rings.
const tagOFPoint kObjectEntry(750, 500), kObjectExit(1000, 1500), kObjectCentre(0, 0);

// The editor generates with the freed heap kept for the next generation (its generation pool asks
// for it, for the whole process); the library alone is measured so too, or each of its iterations
// would take its pages from the system afresh where the object's do not.
void LibraryRun(benchmark::State& state, const std::function<int(const tagOFRegion&, tagOFStitches&)>& generate) {
    platform::KeepFreedHeapForReuse();
    tagOFRegion region;
    ObjectRegion(region);
    long points = 0;
    for (auto _ : state) {
        tagOFStitches result;
        if (!generate(region, result))
            state.SkipWithError("generation failed");
        points = Points(result);
    }
    state.counters["points"] = double(points);
}

void LibraryCross(benchmark::State& state) {
    LibraryRun(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFCrossParam param;
        param.pt1 = kObjectEntry;
        param.pt2 = kObjectExit;
        param.pt3 = tagOFPoint(500, 500);
        param.nCrossSize = 25;
        param.nCrossRepeat = 2;
        param.fMinArm = 0.25f;
        param.fMinCover = 0.5f;
        return CrossStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(LibraryCross)->Name("LibraryRegion/Cross")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void LibraryConcentricCircles(benchmark::State& state) {
    LibraryRun(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFCCircleParam param;
        param.fLineSpacing = 10;
        param.fSmoothing = 20;
        param.pt1 = kObjectExit;
        param.pt2 = kObjectEntry;
        param.ptCenter = kObjectCentre;
        return CCircleStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(LibraryConcentricCircles)->Name("LibraryRegion/ConcentricCircles")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void LibraryRadial(benchmark::State& state) {
    LibraryRun(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFRadialParam param;
        param.fLineSpacing = 10;
        param.fMaxRays = 1000;
        param.pt1 = kObjectEntry;
        param.pt2 = kObjectExit;
        param.ptCenter = kObjectCentre;
        return RadialStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(LibraryRadial)->Name("LibraryRegion/Radial")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void LibrarySpiral(benchmark::State& state) {
    LibraryRun(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFSpiralParam param;
        param.fLineSpacing = 10;
        param.fSmoothing = 20;
        param.pt1 = kObjectExit;
        param.pt2 = kObjectEntry;
        return SpiralStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(LibrarySpiral)->Name("LibraryRegion/Spiral")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The stippling as the object asks for it: its outline with the entry and exit points put in, each
// path closed, anchor paths out.
void LibraryStippling(benchmark::State& state) {
    platform::KeepFreedHeapForReuse();
    long points = 0;
    for (auto _ : state) {
        CMeanderfill fill;
        fill.m_Outline.pPoints =
            new tagMeanderPoint[7]{{500, 500}, {750, 500}, {1500, 500}, {1500, 1500}, {1000, 1500}, {500, 1500}, {500, 500}};
        fill.m_Outline.nPointCount = 7;
        const std::vector<tagOFPoint> hole = ObjectHole();
        fill.m_Holes.pPaths = new tagMeanderPath[1];
        fill.m_Holes.nPathCount = 1;
        fill.m_Holes.pPaths[0].pPoints = new tagMeanderPoint[hole.size() + 1];
        fill.m_Holes.pPaths[0].nPointCount = std::int32_t(hole.size() + 1);
        for (size_t i = 0; i <= hole.size(); ++i)
            fill.m_Holes.pPaths[0].pPoints[i] = {hole[i % hole.size()].x, hole[i % hole.size()].y};
        fill.m_nSpacing = 50;
        fill.m_nPitch = 20;
        fill.m_ptEntry = {kObjectEntry.x, kObjectEntry.y};
        fill.m_ptExit = {kObjectExit.x, kObjectExit.y};
        if (!fill.MakeMeanderfill())
            state.SkipWithError("stippling failed");
        points = 0;
        for (std::int32_t i = 0; i < fill.m_Paths.nPathCount; ++i)
            points += fill.m_Paths.pPaths[i].nAnchorCount;
    }
    state.counters["points"] = double(points);
}
BENCHMARK(LibraryStippling)->Name("LibraryRegion/Stippling")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Satin(benchmark::State& state) {
    Run(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFSatinParam param;
        param.fLineSpacing = 200.0f / 45; // the default density
        param.ptStart = kEntry;
        param.ptEnd = kExit;
        return SatinStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(BM_Satin)->Unit(benchmark::kMillisecond);

void BM_Cross(benchmark::State& state) {
    Run(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFCrossParam param;
        param.pt1 = kEntry;
        param.pt2 = kExit;
        param.pt3 = tagOFPoint(0, 0);
        param.nCrossSize = 25;
        param.nCrossRepeat = 2;
        param.fMinArm = 0.25f;
        param.fMinCover = 0.5f;
        return CrossStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(BM_Cross)->Unit(benchmark::kMillisecond);

void BM_Radial(benchmark::State& state) {
    Run(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFRadialParam param;
        param.fLineSpacing = 200.0f / 20;
        param.fMaxRays = 1000;
        param.pt1 = kEntry;
        param.pt2 = kExit;
        param.ptCenter = kCentre;
        return RadialStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(BM_Radial)->Unit(benchmark::kMillisecond);

void BM_ConcentricCircles(benchmark::State& state) {
    Run(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFCCircleParam param;
        param.fLineSpacing = 200.0f / 20;
        param.fSmoothing = 20;
        param.pt1 = kExit;
        param.pt2 = kEntry;
        param.ptCenter = kCentre;
        return CCircleStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(BM_ConcentricCircles)->Unit(benchmark::kMillisecond);

// Concentric circles about a centre far off the region (as a damaged or hostile design file can
// place it): a 100 x 100 mm square without a hole, the centre range(0) units above its top edge.
// Only the rings that reach the square should cost anything. "runs" counts the arcs sewn.
void BM_ConcentricCirclesFarCentre(benchmark::State& state) {
    platform::KeepFreedHeapForReuse();
    tagOFRegion region;
    FillPath(region.outer, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    long points = 0, runs = 0;
    for (auto _ : state) {
        tagOFCCircleParam param;
        param.fLineSpacing = 200.0f / 20;
        param.fSmoothing = 20;
        param.pt1 = tagOFPoint(0, 1000);
        param.pt2 = tagOFPoint(1000, 0);
        param.ptCenter = tagOFPoint(500, -float(state.range(0)));
        tagOFStitches result;
        if (!CCircleStitchGeneration(&region, &param, &result))
            state.SkipWithError("generation failed");
        points = Points(result);
        runs = 0;
        for (std::int32_t i = 0; i < result.nItemCount; ++i)
            runs += result.pItems[i].nKind == tagOFStitchItem::kRun;
    }
    state.counters["points"] = double(points);
    state.counters["runs"] = double(runs);
}
BENCHMARK(BM_ConcentricCirclesFarCentre)->Arg(10'000)->Arg(80'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond);

void BM_Spiral(benchmark::State& state) {
    Run(state, [](const tagOFRegion& region, tagOFStitches& result) {
        tagOFSpiralParam param;
        param.fLineSpacing = 200.0f / 20;
        param.fSmoothing = 20;
        param.pt1 = kExit;
        param.pt2 = kEntry;
        return SpiralStitchGeneration(&region, &param, &result);
    });
}
BENCHMARK(BM_Spiral)->Unit(benchmark::kMillisecond);

void BM_OffsetOutlines(benchmark::State& state) {
    platform::KeepFreedHeapForReuse();
    tagOFRegion region;
    Doughnut(region);
    long points = 0;
    for (auto _ : state) {
        tagOFOffsetPaths result;
        if (!CreateOffsetPathsFromRegion(&region, -50, 0, &result))
            state.SkipWithError("offset failed");
        points = 0;
        for (std::int32_t i = 0; i < result.nPathCount; ++i)
            points += result.pPaths[i].nPointCount;
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_OffsetOutlines)->Unit(benchmark::kMillisecond);

void BM_Stippling(benchmark::State& state) {
    // With the freed heap kept, as the editor stipples (see LibraryRun): a fine stippling does not
    // take its pages from the system afresh each time.
    platform::KeepFreedHeapForReuse();
    long points = 0;
    for (auto _ : state) {
        CMeanderfill fill;
        fill.m_Outline.pPoints = new tagMeanderPoint[5]{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
        fill.m_Outline.nPointCount = 5;
        fill.m_Holes.pPaths = new tagMeanderPath[1];
        fill.m_Holes.nPathCount = 1;
        fill.m_Holes.pPaths[0].pPoints = new tagMeanderPoint[5]{{300, 300}, {700, 300}, {700, 700}, {300, 700}, {300, 300}};
        fill.m_Holes.pPaths[0].nPointCount = 5;
        fill.m_nSpacing = int(state.range(0));
        fill.m_nPitch = 20;
        fill.m_ptEntry = {kEntry.x, kEntry.y};
        fill.m_ptExit = {kExit.x, kExit.y};
        if (!fill.MakeMeanderfill())
            state.SkipWithError("stippling failed");
        points = 0;
        for (std::int32_t i = 0; i < fill.m_Paths.nPathCount; ++i)
            points += fill.m_Paths.pPaths[i].nAnchorCount;
    }
    state.counters["stitches"] = benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = double(points);
}
// The default spacing (5 mm), and a fine one (1 mm); between them 2.5 and 1.5 mm, where the time
// is not the area's alone: at 1.5 mm the walk's end, drawn toward the exit, finds no nearer cell
// and turns until its patience (a few rotations a cell) runs out, each rotation costing about the
// root of the walk's length.
BENCHMARK(BM_Stippling)->Arg(50)->Arg(25)->Arg(15)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
