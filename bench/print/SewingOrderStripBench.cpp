// The sewing-order strip's rebuild after an edit: the records of every element of the design's
// sewing order with their stitch copies, and their grouping into frames in both modes. Parts of
// finished region stitches, ten parts a colour; 500 parts with 100,000 stitches and 2,000 parts
// with 1,000,000.
#include "editor/model/print/sewingorder/FrameGrouping.h"
#include "editor/model/print/sewingorder/SewOrderData.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"
#include "stitch/model/Sew.h"

#include "charts/ColData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An outline object holding a finished region stitch list and no line.
class CBenchPart : public CEmbPath {
public:
    CBenchPart(const CDesignServices& services, const CSew& sew, UINT color)
        : CEmbPath(services, CRect(0, 0, 100, 100), FALSE), m_Sew(sew), m_nColor(color) {}
    CSew* GetRegionStitches(int) override { return &m_Sew; }
    CSew* GetLineStitches(int) override { return &m_NoLine; }
    BOOL IsPartSewn(int part) override { return part == 0; }
    UINT GetPartColor(int) override { return m_nColor; }

private:
    CSew m_Sew;
    CSew m_NoLine;
    UINT m_nColor;
};

struct StripDesign {
    StripDesign(int stitches, int parts) {
        doc.SetDesignServices(services.Services());
        const int perPart = stitches / parts;
        for (int p = 0; p < parts; ++p) {
            CSew sew;
            for (int left = perPart, r = 0; left > 0; ++r) {
                CPoints points;
                const int count = std::min(50, left);
                for (int k = 0; k <= count; ++k)
                    points.Add(30 * k, 15 * r + p);
                sew.Add(CSewSeg(SewSegStitch, UINT(20 + p / 10 % 40), points, 1));
                left -= count;
            }
            auto part = std::make_unique<CBenchPart>(services.Services(), sew, UINT(20 + p / 10 % 40));
            doc.m_ObjList.AddTail(part.get());
            doc.m_SewOrderList.AddTail(CSewOrderElement(part.get(), 0));
            owned.push_back(std::move(part));
        }
    }
    ~StripDesign() {
        doc.m_SewOrderList.RemoveAll();
        doc.m_ObjList.RemoveAll();
    }

    CColData colData;
    CHoopdeskDoc doc;
    CWindowlessServices services{doc, 1033, colData};
    std::vector<std::unique_ptr<CBenchPart>> owned;
};

void BM_StripRebuild(benchmark::State& state) {
    StripDesign design(int(state.range(0)), int(state.range(1)));
    std::size_t frames = 0;
    for (auto _ : state) {
        const SewOrderEntries entries = BuildSewOrderEntries(design.doc);
        std::vector<FilmGroupingEntry> grouping;
        grouping.reserve(entries.records.size());
        for (const auto& record : entries.records)
            grouping.push_back(GroupingEntryOf(*record));
        frames = GroupFilmFrames(grouping, FALSE).size() + GroupFilmFrames(grouping, TRUE).size();
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_StripRebuild)->Args({100000, 500})->Args({1000000, 2000})->Unit(benchmark::kMillisecond);

} // namespace
