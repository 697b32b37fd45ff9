// What every save, copy and paste runs before the objects: the thread list and the three pattern
// tables collected from a design of 2,000 outlines that use 200 distinct fill and motif patterns
// and 50 threads.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

namespace {

// Times the collecting of a document's thread list and pattern tables, without the writing of a
// file. One design is built on first use and shared by both benchmarks, so each pass clears what
// it collects, or later passes would start from filled tables.
struct BenchDesign {
    BenchDesign() {
        colData.InitColorDB_Glyphwright();
        doc.SetDesignServices(services.Services());
        for (int i = 0; i < 2000; ++i) {
            CPoints line;
            line.Add(CPoint(0, 0));
            // The end point alone tells the patterns apart: objects 0 and 200 both end at x = 1
            // and share one, which makes 200 different patterns.
            line.Add(CPoint(1 + i % 200, 20));
            CTilePat pattern;
            CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
            pattern.Add(piece);
            // The settings go on the document before the object is made, since the constructor is
            // not handed them. Odd objects get a motif fill, even ones a programmed fill.
            doc.m_PathSewing.m_bRegionSew = TRUE;
            doc.m_PathSewing.m_RegionKind = i % 2 ? REGION_MOTIF : REGION_PROG;
            doc.m_PathSewing.m_LineKind = LINE_MOTIF;
            doc.m_PathSewing.m_nRegionColor = UINT(96 + i % 9);
            doc.m_PathSewing.m_Attr.Get<PathAttr::RegionTilePat>() = pattern;
            doc.m_PathSewing.m_Attr.Get<PathAttr::RegionMotif1Pat>() = pattern;
            doc.m_PathSewing.m_Attr.Get<PathAttr::LineMotifPat>() = pattern;
            doc.m_ObjList.AddTail(new CEmbPath(services.Services(), CRect(0, 0, 200, 200), FALSE));
        }
    }
    ~BenchDesign() { doc.DeleteContents(); }
    CColData colData;
    CHoopdeskDoc doc;
    // Declared last because it is built from the document and the colour data, which must exist
    // first.
    CWindowlessServices services{doc, 1033, colData};
};

BenchDesign& Design() {
    static BenchDesign design;
    return design;
}

void BM_BuildThreadList(benchmark::State& state) {
    CHoopdeskDoc& doc = Design().doc;
    for (auto _ : state) {
        doc.ClearThreadList();
        doc.BuildThreadList(FALSE);
        benchmark::DoNotOptimize(doc.m_EmbThreadColArray.GetSize());
    }
}
BENCHMARK(BM_BuildThreadList)->Unit(benchmark::kMillisecond);

void BM_CollectTablesAsASaveDoes(benchmark::State& state) {
    CHoopdeskDoc& doc = Design().doc;
    for (auto _ : state) {
        doc.CollectTilePats();
        doc.CollectMotifPats();
        doc.CollectFeatherPats();
        benchmark::DoNotOptimize(doc.m_MotifPatArray.GetSize());
        // Empties the tables so that the next pass collects from nothing again.
        doc.ClearPatternTables();
    }
}
BENCHMARK(BM_CollectTablesAsASaveDoes)->Unit(benchmark::kMillisecond);

} // namespace
