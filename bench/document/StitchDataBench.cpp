// The design's stitches as the view, printing and saving get them: the whole design converted
// cold (the display cache is rebuilt after every edit), and the hoop-part split of a 1000 x 1000
// mm custom page on hoop 0 with a 10 mm overlap (169 tiles).
//
// The split runs through the document's services for the view's clip. Until the editing tools
// bring the stitch splitter, a stand-in clip keeps the needle points inside each tile: it reads
// every point once per tile, as the splitter's bounding-box rejection does, so the figure is a
// lower bound of the real split.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// An outline object holding a finished region stitch list; the conversion sees it as any
// outline object: its stitches, colour, entry and exit.
class CBenchPart : public CEmbPath {
public:
    CBenchPart(const CDesignServices& services, const CSew& sew, UINT color)
        : CEmbPath(services, CRect(0, 0, 100, 100), FALSE), m_Sew(sew), m_nColor(color) {}
    CSew* GetRegionStitches(int) override { return &m_Sew; }
    BOOL IsPartSewn(int part) override { return part == 0; }
    UINT GetPartColor(int) override { return m_nColor; }
    CPoint GetStartPoint(int) override { return m_Sew.GetStartPoint(); }
    CPoint GetEndPoint(int) override { return m_Sew.GetEndPoint(); }

private:
    CSew m_Sew;
    UINT m_nColor;
};

// The document's services with the stand-in clip.
class CBenchDocServices : public CWindowlessDocServices {
public:
    BOOL ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) override {
        CRect grown = rect;
        grown.InflateRect(allowance, allowance);
        const CSew* sew = object->GetSew();
        for (int i = 0; i < sew->GetSize(); ++i) {
            const CSewSeg seg = sew->GetAt(i);
            if (seg.GetType() == SewSegFeed)
                continue;
            const CSewSegRep* rep = seg.GetRep();
            CPoints run;
            auto flush = [&] {
                if (run.GetSize() >= 2)
                    out->InsertAt(out->GetSize(), CSewSeg(SewSegStitch, rep->m_nColor, run, 1));
                run = CPoints();
            };
            for (int k = 0; k < rep->m_Points.GetSize(); ++k) {
                CPoint p;
                rep->m_Points.GetAt(k, &p);
                if (p.x >= grown.left && p.x <= grown.right && p.y >= grown.top && p.y <= grown.bottom)
                    run.Add(p);
                else
                    flush();
            }
            flush();
        }
        return out->GetSize() > 0;
    }
};

// A design of `stitches` stitches in `parts` sewing-order elements laid out in rows over the
// area: each part is runs of 3 mm stitches in segments of 50 stitches with a jump between them,
// ten parts a colour.
struct StitchDesign {
    StitchDesign(int stitches, int parts, const CRect& area) {
        colData.InitColorDB_Glyphwright();
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        const int perPart = stitches / parts;
        const int rowsPerPart = (perPart + 49) / 50;
        const int rowLength = 50 * 30;
        const int columns = std::max(1, area.Width() / (rowLength + 100));
        int x = area.left, y = area.top, column = 0;
        for (int p = 0; p < parts; ++p) {
            CSew sew;
            int left = perPart;
            for (int r = 0; r < rowsPerPart && left > 0; ++r) {
                CPoints points;
                const int count = std::min(50, left);
                for (int k = 0; k <= count; ++k)
                    points.Add(x + 30 * k * (r % 2 ? -1 : 1) + (r % 2 ? rowLength : 0), y + 15 * r);
                sew.Add(CSewSeg(SewSegStitch, UINT(20 + p / 10 % 40), points, 1));
                left -= count;
            }
            auto part = std::make_unique<CBenchPart>(services.Services(), sew, UINT(20 + p / 10 % 40));
            doc.m_ObjList.AddTail(part.get());
            doc.m_SewOrderList.AddTail(CSewOrderElement(part.get(), 0));
            owned.push_back(std::move(part));
            if (++column == columns) {
                column = 0;
                x = area.left;
                y += 15 * rowsPerPart + 60;
                if (y > area.bottom - 15 * rowsPerPart)
                    y = area.top + 7 * (p % 13);
            } else {
                x += rowLength + 100;
            }
        }
    }
    ~StitchDesign() {
        doc.m_SewOrderList.RemoveAll();
        doc.m_ObjList.RemoveAll();
    }

    CColData colData;
    CBenchDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices services{doc, 1033, colData};
    std::vector<std::unique_ptr<CBenchPart>> owned;
};

void BM_ObjectsToStitchesCold(benchmark::State& state) {
    StitchDesign design(int(state.range(0)), int(state.range(1)), CRect(500, 500, 1500, 1500));
    long stitches = 0;
    for (auto _ : state) {
        CSew out;
        int allIncluded = 0;
        design.doc.ObjectsToStitches(design.doc.m_SewOrderList, &out, &allIncluded, TRUE);
        stitches = out.GetStitchCount();
        benchmark::DoNotOptimize(stitches);
    }
    state.counters["stitches"] = double(stitches);
}
BENCHMARK(BM_ObjectsToStitchesCold)
    ->Args({10'000, 50})
    ->Args({10'000, 2'000})
    ->Args({100'000, 50})
    ->Args({100'000, 2'000})
    ->Args({500'000, 50})
    ->Args({500'000, 2'000})
    ->Unit(benchmark::kMillisecond);

void BM_DisplayCacheRebuild(benchmark::State& state) {
    StitchDesign design(100'000, 500, CRect(500, 500, 1500, 1500));
    for (auto _ : state) {
        design.doc.InvalidateStitchData();
        benchmark::DoNotOptimize(design.doc.BuildDisplayStitchData());
    }
}
BENCHMARK(BM_DisplayCacheRebuild)->Unit(benchmark::kMillisecond);

// 200,000 stitches over the whole page in 400 parts; the hoop cache rebuilt: conversion, the
// temporary object, the division, 169 clips and the alignment marks.
void BM_HoopPartSplit(benchmark::State& state) {
    StitchDesign design(200'000, 400, CRect(-3900, -3900, 5900, 5900));
    design.doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo(), 0, 1000, 1000, 0, 10.0f, 7, 19);
    CArray<CRect, CRect&> tiles;
    int columns = 0, rows = 0;
    design.doc.m_WrkSheet.GetPartialHoopRects(tiles, &columns, &rows, FALSE);
    INT_PTR parts = 0;
    for (auto _ : state) {
        design.doc.InvalidateStitchData();
        if (!design.doc.BuildHoopStitchData(nullptr))
            state.SkipWithError("the split failed");
        parts = design.doc.m_HoopSewArray.GetSize();
    }
    state.counters["tiles"] = double(tiles.GetSize());
    state.counters["parts"] = double(parts);
}
BENCHMARK(BM_HoopPartSplit)->Unit(benchmark::kMillisecond);

} // namespace
