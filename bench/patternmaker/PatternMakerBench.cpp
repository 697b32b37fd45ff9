// The pattern maker's work on the window's thread: one line moved in a pattern of 50 areas with
// every area rebuilt (under 100 ms is the aim), one area built (under 10 ms), and 500 pattern files
// read as the browser and the open dialog's preview read them (under one second).
#include "patternmaker/commands/UndoManager.h"

#include "stitch/patterns/PatternFile.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// Draws closed squares into a document and times area building, line editing and pattern reading
// on it. FiftyAreas supplies the pattern for both the line move and the file reading, while the
// single-area benchmark draws its own two squares. A square has to be in the line list before
// BuildArea is called with a point inside it. The benchmarks undo or discard what an iteration
// changed, so that later iterations meet the same document.
CLine* BenchSquare(CFillsmithDoc& doc, int left, int top, int side) {
    CPoints points;
    for (CPoint p : {CPoint(left, top), CPoint(left + side, top), CPoint(left + side, top + side),
                     CPoint(left, top + side), CPoint(left, top)})
        points.Add(p);
    auto* line = new CLine(points);
    doc.m_LineList.AddTail(line);
    return line;
}

// 50 squares, each with an area inside.
CLine* FiftyAreas(CFillsmithDoc& doc) {
    CLine* first = nullptr;
    for (int i = 0; i < 50; ++i) {
        // Eight squares to a row, 125 apart across and 140 down, leave gaps of 25 and 40 between
        // squares of side 100. The last, i = 49, starts at left 145, top 860.
        const int left = 20 + (i % 8) * 125, top = 20 + (i / 8) * 140;
        CLine* line = BenchSquare(doc, left, top, 100);
        first = first ? first : line;
        CAreaWork work;
        BuildArea(work, doc, 1 + i % 2, left + 50, top + 50);
    }
    return first;
}

void BM_LineMoveWithFiftyAreas(benchmark::State& state) {
    CFillsmithDoc doc;
    CLine* line = FiftyAreas(doc);
    int direction = 1;
    for (auto _ : state) {
        CEditStep step(doc);
        step.Run(std::make_unique<CMoveCmd>(line, direction, 0));
        step.RemakeAreas();
        step.Push();
        // The line goes one unit right, then one back, so it never drifts towards its neighbour
        // however many iterations run.
        direction = -direction;
    }
    if (doc.m_AreaList.GetCount() != 50)
        state.SkipWithError("areas lost");
}
BENCHMARK(BM_LineMoveWithFiftyAreas)->Unit(benchmark::kMillisecond);

void BM_BuildArea(benchmark::State& state) {
    CFillsmithDoc doc;
    BenchSquare(doc, 100, 100, 800);
    BenchSquare(doc, 300, 300, 200);
    for (auto _ : state) {
        CAreaWork work;
        // The point (200, 200) lies inside the outer square (100 to 900) but outside the inner one
        // (300 to 500), so the area has a hole to go round.
        benchmark::DoNotOptimize(BuildArea(work, doc, 1, 200, 200));
        // Taking the new area out again keeps the list from growing between iterations; this is
        // part of the measured time.
        delete static_cast<CArea*>(doc.m_AreaList.RemoveTail());
    }
}
BENCHMARK(BM_BuildArea)->Unit(benchmark::kMillisecond);

void BM_Read500PatternFiles(benchmark::State& state) {
    // mkdtemp replaces the six X characters in place, which is why the path is kept in a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "patternbenchXXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    CFillsmithDoc doc;
    FiftyAreas(doc);
    const CTilePat tile = doc.MakeTilePat(800);
    for (int i = 0; i < 500; ++i)
        WritePatternFile(tile, (folder + "/p" + std::to_string(i) + ".vfp").c_str());
    for (auto _ : state) {
        // One iteration reads all 500 files, so the reported time is for the whole set, not for
        // one file.
        for (int i = 0; i < 500; ++i) {
            CPatternFile file;
            CTilePat read;
            WORD size = 0;
            int grid = 0, version = 0;
            benchmark::DoNotOptimize(ReadPatternFile((folder + "/p" + std::to_string(i) + ".vfp").c_str(), file,
                                                     &read, &size, &grid, &version, nullptr));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_Read500PatternFiles)->Unit(benchmark::kMillisecond);

} // namespace
