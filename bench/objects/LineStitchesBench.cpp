// The line stitches of a design's outlines built again, as after a change of the line
// attributes of all objects: 1,000 closed outlines of 50 anchors each (wavy rings about 60 mm
// across), sewn as a run, a zigzag and a motif line.
#include "editor/objects/EmbLine.h"
#include "editor/objects/ObjectHost.h"

#include "stitch/PatData.h"
#include "stitch/TilePat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The editor's services as a design without a window sees them.
class BenchHost : public CObjectHost {
public:
    BenchHost() {
        m_Sewing.m_Attr = CPathAttributes::BuiltIn(0);
        m_Sewing.m_bLineSew = TRUE;
        m_Sewing.m_nLineColor = 20;
        CPoints bump;
        for (const CPoint& p :
             {CPoint(0, 512), CPoint(256, 900), CPoint(512, 512), CPoint(768, 124), CPoint(1024, 512)})
            bump.Add(p);
        CPatData piece(PolyTypeLine, &bump, CPoint(0, 0));
        m_Sewing.m_Attr.Get<PathAttr::LineMotifPat>().Add(piece);
    }
    const CPathSewing& GetDefaultSewing() const override { return m_Sewing; }
    UINT GetThreadID(int) const override { return 103; }
    int GetThreadIndex(UINT) const override { return 0; }
    BOOL GetTilePat(int, CTilePat*) const override { return FALSE; }
    BOOL GetMotifPat(int, CTilePat*) const override { return FALSE; }
    int GetTilePatID(const CTilePat&) override { return 0; }
    int GetMotifPatID(const CTilePat&) override { return 0; }
    CTilePatArray* GetTilePatArray() override { return nullptr; }
    int GetSaveVersion() const override { return 92; }
    int GetLoadVersion() const override { return 92; }
    CSewOrderList& GetSewOrderList() override { return m_Order; }
    CEmbThreadColArray* GetThreadColArray() override { return nullptr; }
    void SetPointEditResult(int) override {}
    BOOL IsMultiNeedleHoop() const override { return FALSE; }
    BOOL IsDesignTurned90() const override { return FALSE; }
    int GetLanguageID() const override { return 0; }
    UINT ConvToSewID(WORD basic) const override { return basic; }
    int ConvToBasicColor(UINT id) const override { return int(id); }
    COLORREF GetRGBValue(UINT) const override { return 0; }
    CColData* GetColData() override { return nullptr; }
    void Beep() override {}
    void LogicalToDevicePoint(CPoint&) const override {}
    void DeviceToLogicalPoint(CPoint&) const override {}
    void InvalidateObject(CEmbObj*) override {}
    int GetDisplayMode() const override { return 0; }
    void DrawMarkBitmap(UINT, int, int) override {}
    void GetViewZoom(int& h, int& v) const override { h = v = 100; }
    int GetMinimumZoom() const override { return 10; }
    CEmbObj* GetFirstSelected() const override { return nullptr; }
    void UpdateSewingOrderWindow(BOOL, BOOL) override {}
    void RefreshThreadColorTab() override {}
    int GetCurrentTool() const override { return 0; }

    CPathSewing m_Sewing;
    CSewOrderList m_Order;
};

std::vector<std::unique_ptr<CEmbLine>> Outlines(LineSewKind kind) {
    std::vector<std::unique_ptr<CEmbLine>> outlines;
    for (int k = 0; k < 1000; ++k) {
        CPoints points;
        const double cx = 1000 + 40 * (k % 25), cy = 1000 + 40 * (k / 25);
        for (int i = 0; i < 50; ++i) {
            const double a = 2 * std::numbers::pi * i / 50;
            const double r = 300 + 30 * std::sin(5 * a + k);
            points.Add(CPoint(int(cx + r * std::cos(a)), int(cy + r * std::sin(a))));
        }
        auto line = std::make_unique<CEmbLine>(CRect(0, 0, 1, 1), points, FALSE);
        line->SetLineKind(kind);
        outlines.push_back(std::move(line));
    }
    return outlines;
}

void RegenerateLines(benchmark::State& state, LineSewKind kind) {
    BenchHost host;
    CObjectHost* previous = SetObjectHost(&host);
    const std::vector<std::unique_ptr<CEmbLine>> outlines = Outlines(kind);
    long stitches = 0;
    for (auto _ : state) {
        for (const std::unique_ptr<CEmbLine>& line : outlines) {
            line->InvalidateStitches();
            stitches += line->GetLineStitches(0)->GetStitchCount();
        }
    }
    state.counters["outlines/s"] =
        benchmark::Counter(double(state.iterations()) * double(outlines.size()), benchmark::Counter::kIsRate);
    state.counters["stitches/s"] = benchmark::Counter(double(stitches), benchmark::Counter::kIsRate);
    SetObjectHost(previous);
}

void BM_RunLines1000x50(benchmark::State& state) {
    RegenerateLines(state, LINE_RUN);
}
void BM_ZigzagLines1000x50(benchmark::State& state) {
    RegenerateLines(state, LINE_ZIGZAG);
}
void BM_MotifLines1000x50(benchmark::State& state) {
    RegenerateLines(state, LINE_MOTIF);
}

} // namespace

BENCHMARK(BM_RunLines1000x50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZigzagLines1000x50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MotifLines1000x50)->Unit(benchmark::kMillisecond)->UseRealTime();
