// The thread colour tab's work that follows the user: listing a chart of 1,000 threads (rows,
// swatches, sorted by the colour bar) as a chart is chosen, and refreshing the design colour list
// of a design of 100,000 stitches in 2,000 parts with 50 colours, which follows every selection
// change (within a few milliseconds).
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/model/attrrules/colours/ColorTabModel.h"

#include "charts/ChartData.h"
#include "charts/ColData.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A user chart of n threads of many colours, ids from 1000.
void FillBenchChart(CColData& db, int n) {
    db.SetDefaultColorNames();
    CChartData chart("Bench", "", 0, 0);
    for (int i = 0; i < n; ++i) {
        CString code;
        // 7919 and 100000 share no factor, so the codes of up to 100,000 threads all differ yet do
        // not run in order: i = 12 gives 95028 and i = 13 gives 2947.
        code.Format("%d", (i * 7919) % 100000);
        // The BYTE casts keep each channel modulo 256: i = 7 gives (3, 125, 91). Colours therefore
        // repeat every 256 threads, and 1,000 threads have 256 different ones, so a sort by colour
        // meets many equal keys. The ids do not repeat.
        chart.AddData(CThreadCol(code, RGB(BYTE(i * 37), BYTE(i * 91), BYTE(i * 13)), "Thread", 0, "", UINT(1000 + i)));
    }
    db.AddChart(0, &chart);
}

// A design's sewing order as the tab's host gives it; nothing else is asked.
class BenchColorHost : public IColorTabHost {
public:
    std::vector<ColorTabOrderElement> order;
    ColorTabTool GetTool() override { return {}; }
    ColorTabDefaults GetDefaults() override { return {}; }
    BOOL ViewHasSelection() override { return FALSE; }
    BOOL SelectionIsAll(ColorTabObjects) override { return FALSE; }
    BOOL SelectionHasCutLine() override { return FALSE; }
    BOOL SelectionUsesStandardFonts(BOOL) override { return TRUE; }
    void GetSelectionPartColors(ColorTabPart, std::vector<int>&) override {}
    BOOL GetSelectionSew(ColorTabSew, BOOL&) override { return FALSE; }
    BOOL SewingOrderExists() override { return FALSE; }
    int GetSewingOrderPartMask() override { return 0; }
    BOOL SewingOrderHasCutLine() override { return FALSE; }
    void GetSewingOrderColors(std::vector<int>&) override {}
    void ApplySewingOrderEdit(ColorTabOrderEdit, int) override {}
    void AfterSewingOrderEdit(int) override {}
    // Copies the whole order at each call, so the caller may change its vector without touching
    // the one prepared for the next pass.
    void GetSewingOrder(std::vector<ColorTabOrderElement>& elements) override { elements = order; }
    BOOL ViewHasPartSelection() override { return FALSE; }
    void ApplyThreadColor(int, int) override {}
    void SetCurrentPartColor(int, int, BOOL) override {}
    void RefreshSewAttrPane(BOOL, BOOL) override {}
    void InvalidateViewSelection() override {}
};

void BM_FillAndSortChartOf1000(benchmark::State& state) {
    CColData db;
    FillBenchChart(db, 1000);
    auto* parent = new CFrameWnd; // deletes itself when destroyed
    parent->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500));
    // The list is a local object whose window is a child of the frame. Below, its window is
    // destroyed first, while the frame still exists, and the frame needs no delete.
    CThreadListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 500, 400), parent, 1425);
    list.SetupColumns(FALSE);
    for (auto _ : state) {
        // Emptying belongs to the timed work: each pass fills from nothing instead of writing over
        // the rows of the last.
        list.DeleteAllThreadItems();
        list.SetImageListSource(nullptr);
        for (int k = 0; k < db.GetThreadNum(0); ++k) {
            CString code, chartName, name, basic;
            int status = 0;
            // Two lookups for each row: position k in chart 0 gives an id, and the id gives the
            // colour and the texts.
            const COLORREF color = db.GetData(db.GetID(0, k), &code, &chartName, &name, &basic, &status);
            list.SetThreadItem(k, color, code, chartName, name, basic, status, TRUE, FALSE, TRUE, FALSE, 103);
        }
        list.RefreshIcons();
        // The click follows the fill so that the sort has all 1,000 rows to order.
        list.OnHeaderClick(2);
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    list.DestroyWindow();
    parent->DestroyWindow();
}
BENCHMARK(BM_FillAndSortChartOf1000)->Unit(benchmark::kMillisecond);

void BM_DesignColorsOf2000PartsWith50Colours(benchmark::State& state) {
    CColData db;
    FillBenchChart(db, 1000);
    // 17 and 50 share no factor, so the parts below go through ids 1000 to 1049, each used 40
    // times, all of them in the chart above. The selected parts reach just five of these: p = 0,
    // 40, 80, 120, 160 give 1000, 1030, 1010, 1040, 1020, and p = 200 starts again at 1000.
    BenchColorHost host;
    // 2,000 parts of 50 stitches each; every 40th part selected.
    for (int p = 0; p < 2000; ++p)
        host.order.push_back({1000 + (p * 17) % 50, FALSE, p % 40 == 0, FALSE});
    CColorTabModel model(host, &db);
    auto* parent = new CFrameWnd;
    parent->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500));
    CThreadListCtrl3 list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 300, 60), parent, 1465);
    list.SetupColumns(FALSE);
    for (auto _ : state) {
        // As the tab refreshes: the rows, then the grid with fresh swatches.
        list.DeleteAllThreadItems();
        // Built inside the loop, so the time covers both the model's pass over the parts and the
        // control's refill; BM_DesignColorRowsOnly gives the first share alone.
        const std::vector<DesignColorRow> rows = model.BuildDesignColors();
        list.SetImageListSource(nullptr);
        for (size_t i = 0; i < rows.size(); ++i) {
            CString code, chartName, name, basic;
            int status = 0;
            const COLORREF color = db.GetData(UINT(rows[i].id), &code, &chartName, &name, &basic, &status);
            list.SetThreadItem(int(i), color, code, chartName, name, basic, status, TRUE, FALSE, TRUE, rows[i].marked,
                               103);
        }
        list.RefreshIcons();
        benchmark::DoNotOptimize(rows.size());
    }
    list.DestroyWindow();
    parent->DestroyWindow();
}
BENCHMARK(BM_DesignColorsOf2000PartsWith50Colours)->Unit(benchmark::kMillisecond);

void BM_DesignColorRowsOnly(benchmark::State& state) {
    // The same 2,000 parts as in the benchmark before, so that the two times can be compared; no
    // window or chart is made.
    BenchColorHost host;
    for (int p = 0; p < 2000; ++p)
        host.order.push_back({1000 + (p * 17) % 50, FALSE, p % 40 == 0, FALSE});
    CColorTabModel model(host, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.BuildDesignColors());
}
BENCHMARK(BM_DesignColorRowsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    HINSTANCE resources = LoadLibrary("deskres.dll");
    // Resource lookups go to the DLL from here on, so this has to come before the benchmarks
    // create their controls. The program's own handle is put back after the run.
    AfxSetResourceHandle(resources);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    return 0;
}
