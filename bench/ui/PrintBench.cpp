// Printing a work sheet to the PDF file printer through the view's print command, as the editor
// prints one: 20 pages, each a design of 4000 stitches in 20 colours drawn at the print scale,
// a caption and a legend of 35 colours with swatches, on A4 at 600 dots per inch. The figure is
// pages per second, the whole job included (document, pages, the file renamed into place).
#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/os/SettingsStore.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tests/sample/SampleIds.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace print_bench {

// Times print jobs that a command message sent to the frame starts. The benchmark builds a
// document, frame and view from a template, selects a printer made of two global memory blocks,
// then sends the command once per iteration. The view maps it to the inherited OnFilePrint, which
// calls back for the page count, the mapping and each page. The stitches are made once with the
// view, so the pages share one design and differ only in the caption's number.
constexpr UINT kSheetPages = 20;
constexpr int kStitches = 4000;
constexpr int kColours = 20;
constexpr int kLegendRows = 35;

class BenchSheetDoc : public CDocument {
    DECLARE_DYNCREATE(BenchSheetDoc)
};
IMPLEMENT_DYNCREATE(BenchSheetDoc, CDocument)

class BenchSheetView : public CView {
    DECLARE_DYNCREATE(BenchSheetView)
public:
    // The fixed seed repeats the same walk each run, so timings compare. Clamping to 500..1500
    // gives the 100 mm: from 1490 a step of 25 stops at 1500.
    BenchSheetView() {
        // A design of 100 x 100 mm around (1000, 1000), in tenths of a millimetre.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> step(-25, 25);
        CPoint at(1000, 1000);
        for (int i = 0; i < kStitches; ++i) {
            at.x = std::clamp<LONG>(at.x + step(random), 500, 1500);
            at.y = std::clamp<LONG>(at.y + step(random), 500, 1500);
            m_stitches.push_back(at);
        }
    }
    // Nothing is drawn on screen; OnPrint below does not call this.
    void OnDraw(CDC*) override {}
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
        CView::OnPrepareDC(dc, info);
        if (!dc->IsPrinting())
            return;
        // The editor's printer mapping: 0.1 mm of design, reduced by 18/13.
        dc->SetMapMode(MM_ISOTROPIC);
        // For 254 tenths to the inch this is 351.69, cut to 351. At 600 dots per inch 351 units
        // then span 600 pixels, so the 1000-unit design takes about 1709. The mapping mode must
        // come first, as fixed modes ignore extents, and the window extent before the viewport's,
        // which MM_ISOTROPIC adjusts to keep the axes equal.
        const int extent = int(1.3846154f * float(Units::kTenthsPerInch));
        dc->SetWindowExt(extent, extent);
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    }

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override {
        // The page count must be known before DoPreparePrinting, whose FALSE result calls the job
        // off.
        info->SetMaxPage(kSheetPages);
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        const CRect page = info->m_rectDraw;
        // The design, one polyline per colour.
        const int perColour = kStitches / kColours;
        for (int c = 0; c < kColours; ++c) {
            // Width 0 gives a line one pixel wide whatever the mapping. The factors keep each
            // channel within a byte: blue falls to 65 at colour 19.
            CPen pen(PS_SOLID, 0, RGB(40 * (c % 6), 30 * (c % 8), 255 - 10 * c));
            CPen* old = dc->SelectObject(&pen);
            // Each colour takes its own 200 points, so colour 1 starts at point 200 and no line
            // joins two runs. The stitch count must stay a multiple of the colours, or the last
            // points are left out.
            dc->Polyline(&m_stitches[size_t(c * perColour)], perColour);
            // The pen must leave the device context before its destructor deletes it at the end of
            // the pass.
            dc->SelectObject(old);
        }
        // The caption and the legend.
        CFont font;
        // The size is in tenths of a point, so 90 is 9 points, scaled through the context's
        // mapping.
        font.CreatePointFont(90, "DejaVu Sans", dc);
        CFont* oldFont = dc->SelectObject(&font);
        CString text;
        text.Format("Work sheet, page %u of %u", info->m_nCurPage, kSheetPages);
        dc->TextOut(page.left + 50, page.top + 50, text);
        for (int row = 0; row < kLegendRows; ++row) {
            const int y = page.top + 300 + row * 60;
            CBrush swatch(RGB(7 * row, 255 - 7 * row, 128));
            dc->FillRect(CRect(page.right - 900, y, page.right - 820, y + 45), &swatch);
            text.Format("%2d: Thread %04d  Colour of the chart", row + 1, 1000 + row);
            dc->TextOut(page.right - 800, y, text);
        }
        dc->SelectObject(oldFont);
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CPoint> m_stitches;
};
IMPLEMENT_DYNCREATE(BenchSheetView, CView)
BEGIN_MESSAGE_MAP(BenchSheetView, CView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
END_MESSAGE_MAP()

HGLOBAL PdfPrinterNames(const QByteArray& file) {
    const char driver[] = "PDF", device[] = "PDF file";
    const size_t a = sizeof driver, b = sizeof device, c = size_t(file.size()) + 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + a + b + c);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    auto* names = reinterpret_cast<DEVNAMES*>(bytes);
    // Offsets count from the start of the block, and each string keeps its closing zero. With an
    // 8-byte header they are 8, 12 and 21.
    names->wDriverOffset = WORD(sizeof(DEVNAMES));
    names->wDeviceOffset = WORD(sizeof(DEVNAMES) + a);
    names->wOutputOffset = WORD(sizeof(DEVNAMES) + a + b);
    std::memcpy(bytes + names->wDriverOffset, driver, a);
    std::memcpy(bytes + names->wDeviceOffset, device, b);
    std::memcpy(bytes + names->wOutputOffset, file.constData(), c);
    GlobalUnlock(block);
    return block;
}

HGLOBAL A4At600() {
    DEVMODE mode{};
    std::strcpy(mode.dmDeviceName, "PDF file");
    mode.dmSize = WORD(sizeof(DEVMODE));
    // Only members flagged here count as set, so a new setting needs its flag too.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmPrintQuality = 600;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    std::memcpy(GlobalLock(block), &mode, sizeof mode);
    GlobalUnlock(block);
    return block;
}

void BM_PrintTwentyPageSheetToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore::SetFolder(dir.path().toStdString());
    CWinApp app("PrintBench");
    HINSTANCE library = LoadLibrary("sampleres");
    // Set before OnFileNew, because the template loads the frame's resources by IDR_SKETCH.
    AfxSetResourceHandle(library);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(BenchSheetDoc),
                                              RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(BenchSheetView)));
    app.OnFileNew();
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    const QString file = QDir(dir.path()).filePath("sheet.pdf");
    app.SelectPrinter(PdfPrinterNames(file.toLocal8Bit()), A4At600());
    UiTest::ProcessEvents();
    // SendMessage returns after the handler has run, so an iteration holds a whole job. Each one
    // writes to the same path.
    for (auto _ : state)
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    if (!QFileInfo::exists(file))
        state.SkipWithError("no file was written");
    state.SetItemsProcessed(int64_t(state.iterations()) * kSheetPages);
    state.counters["pages/s"] =
        benchmark::Counter(double(state.iterations()) * kSheetPages, benchmark::Counter::kIsRate);
    state.counters["file KiB"] = double(QFileInfo(file).size()) / 1024.0;
    // The frame goes and its pending events are handled before the resource library is unloaded.
    frame->DestroyWindow();
    UiTest::ProcessEvents();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(library);
}
BENCHMARK(BM_PrintTwentyPageSheetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace print_bench
