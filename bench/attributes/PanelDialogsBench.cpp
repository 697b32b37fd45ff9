// The attribute dialogs' painting: a full page of the feather pattern browser (its cells with
// patterns and labels), and the floral line dialog's eight previews for a 2,000-point outline
// of length 20,000 with 10 turns: a repaint, which draws the curves made before, and a paint
// after a change of the turns, which makes them first.
#include "editor/ui/attributes/panels/FeatherBrowse.h"
#include "editor/ui/attributes/panels/FloralLineDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_FeatherBrowserPage(benchmark::State& state) {
    CFeatherBrowse browser(nullptr);
    if (!browser.Create(CFeatherBrowse::IDD)) {
        state.SkipWithError("the browser did not open");
        return;
    }
    CWnd* area = browser.GetDlgItem(CFeatherBrowse::IDC_AREA);
    CRect client;
    area->GetClientRect(&client);
    for (auto _ : state) {
        CClientDC dc(area);
        browser.PaintArea(&dc, client);
    }
    browser.DestroyWindow();
}
BENCHMARK(BM_FeatherBrowserPage)->Unit(benchmark::kMillisecond);

void FloralDialogPreviews(benchmark::State& state, bool remake) {
    CFloralLineDlg dialog(nullptr);
    const int points = 2000;
    const double pi = 3.14159265358979;
    // A regular polygon's perimeter is 2 n R sin(pi / n).
    const double radius = 20000.0 / (2.0 * points * std::sin(pi / points));
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * pi * i / points;
        dialog.m_outline.AddPoint(int(std::lround(radius * std::cos(a))), int(std::lround(radius * std::sin(a))));
    }
    if (!dialog.Create(CFloralLineDlg::IDD)) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    dialog.m_nTurns = 10;
    for (auto _ : state) {
        if (remake)
            dialog.m_previews.Clear();
        // What each preview's paint does, into the preview's client area.
        for (int i = 0; i < 8; ++i) {
            const UINT id = CFloralLineDlg::kSwatchIds[size_t(i)];
            CClientDC dc(dialog.GetDlgItem(id));
            benchmark::DoNotOptimize(dialog.PaintSample(&dc, id, CFloralLineDlg::SwatchShape(i), i == 0));
        }
    }
    dialog.DestroyWindow();
}

void BM_FloralDialogPreviews(benchmark::State& state) {
    FloralDialogPreviews(state, false);
}
BENCHMARK(BM_FloralDialogPreviews)->Unit(benchmark::kMillisecond);

void BM_FloralDialogPreviewsMade(benchmark::State& state) {
    FloralDialogPreviews(state, true);
}
BENCHMARK(BM_FloralDialogPreviewsMade)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    HINSTANCE resources = LoadLibrary("deskres.dll");
    AfxSetResourceHandle(resources);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    return 0;
}
