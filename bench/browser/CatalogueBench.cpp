// The design browser's catalogues and printing: the HTML catalogue of 500 designs (pictures on
// the cores the process may use; run under `taskset -c 0,1` for two), the CSV list of 2,500
// rows, and one printed page of twelve cells drawn at 300 dpi.
#include "browser/catalogues/CsvCatalogue.h"
#include "browser/catalogues/HtmlCatalogue.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/print/ui/DesignPrintView.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A zigzag of n stitches in three colours.
CMorvSew* BenchDesign(int n) {
    // The caller owns the returned design; BenchItems hands it straight to a shared_ptr.
    auto* design = new CMorvSew;
    CSew sew;
    for (int block = 0; block < 3; ++block) {
        CPoints points;
        // Integer division drops the remainder, so n = 400 gives three blocks of 133 points, 399
        // in all. x stays within 0 to 899 and y within 0 to 699, which keeps the points inside the
        // 900 x 700 mask set below.
        for (int i = 0; i < n / 3; ++i)
            points.Add(CPoint((i * 37) % 900, (i % 2) * 300 + (i * 11 + block * 50) % 400));
        sew.InsertAt(block, CSewSeg(SewSegStitch, UINT(5 + block), points, 1));
    }
    CMask mask;
    mask.SetMask(0, 0, 900, 700, 0, 0, 0, 0);
    design->SetSewAndMask(sew, mask);
    return design;
}

std::vector<std::unique_ptr<DesignListItem>> BenchItems(int count) {
    std::vector<std::unique_ptr<DesignListItem>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<DesignListItem>();
        item->m_strFolder = "/home/user/Designs/";
        // The double quotes and the comma are characters with a meaning of their own in CSV, and
        // the quotes in HTML attributes too.
        item->m_strFileName.Format("design \"%d\", a name.dst", i);
        item->m_strExt = "DST";
        // Sizes run from 400 up to at most 1999 and wrap round: item 1 asks for 497 stitches, item
        // 17 for 449.
        item->m_pSew = std::shared_ptr<CMorvSew>(BenchDesign(400 + (i * 97) % 1600));
        item->m_nColorCount = 3;
        // Counted from the finished design, since the size asked for may not divide by three.
        item->m_nStitchCount = item->m_pSew->m_Sew.GetStitchCount();
        item->m_nWidth = 900;
        item->m_nHeight = 700;
        items.push_back(std::move(item));
    }
    return items;
}

void Free(std::vector<std::unique_ptr<DesignListItem>>& items) {
    // Lets go of each item's share of its design; the items themselves stay until the vector is
    // destroyed.
    for (auto& item : items)
        item->m_pSew.reset();
}

void BM_HtmlCatalogueOf500(benchmark::State& state) {
    auto items = BenchItems(500);
    QTemporaryDir dir;
    HtmlCatalogueJob job;
    job.pagePath = CString((dir.path().toStdString() + "/catalog.html").c_str());
    job.layout = 1;
    // The rows borrow plain pointers, so items must outlive every use of the job.
    for (int i = 0; i < 500; ++i)
        job.rows.push_back({i, items[size_t(i)].get()});
    for (auto _ : state) {
        const HtmlOutcome outcome = WriteHtmlCatalogue(job);
        if (outcome.result != HtmlResult::Written)
            state.SkipWithError("the catalogue was not written");
        // Removing the pictures is kept off the clock, so only the writing is measured.
        state.PauseTiming();
        DeleteFolderTree(outcome.pictureFolder);
        state.ResumeTiming();
    }
    Free(items);
}
BENCHMARK(BM_HtmlCatalogueOf500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CsvListOf2500(benchmark::State& state) {
    auto items = BenchItems(2500);
    std::vector<const DesignListItem*> designs;
    for (auto& item : items)
        designs.push_back(item.get());
    const CatalogueTexts texts;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildCsvCatalogue(designs, texts, DesignFieldContext{}));
    Free(items);
}
BENCHMARK(BM_CsvListOf2500)->Unit(benchmark::kMillisecond);

void BM_PrintedPageOf12Cells(benchmark::State& state) {
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "print bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 600));
    CDesignListView list(nullptr);
    list.Create(frame, 1);
    // release() gives up the vector's ownership, so the temporary vector deletes none of the
    // listed items when the loop ends.
    for (auto& item : BenchItems(12))
        list.AddListItem(item.release(), -1);
    VaultPrintSettings settings;
    settings.layout = 2;
    CDesignPrintView view;
    view.m_pList = &list;
    view.m_pSettings = &settings;
    // The view reads its list and settings through pointers, so both are set before the pages are
    // prepared.
    view.PreparePages();
    // At 300 dpi this is 8 x 11 inches.
    QImage page(2400, 3300, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&page, 300));
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.m_rectDraw.SetRect(0, 0, 2400, 3300);
    for (auto _ : state) {
        // Each pass starts from blank paper; the fill is part of the measured time.
        page.fill(Qt::white);
        view.PrintGridPage(&dc, &info);
    }
    // The DC draws into the image, so it goes while the image still exists; the list's window goes
    // before the frame it was created in.
    dc.DeleteDC();
    list.DestroyWindow();
    frame->DestroyWindow();
}
BENCHMARK(BM_PrintedPageOf12Cells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
