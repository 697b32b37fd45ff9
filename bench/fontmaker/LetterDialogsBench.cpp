// The font maker's letter dialogs where the user waits on them: the letter browser over 1,000
// letters of 10 figures opened (aim: within a second) and scrolled a row (within a frame, 16 ms),
// the sewing-order dialog of a letter of 200 figures opened (within 200 ms), and one tick of the
// marching outline over outlines of 10,000 pixels (under 2 ms).
#include "fontmaker/view/FilmDialog.h"
#include "fontmaker/frame/LetterBrowser.h"
#include "fontmaker/rules/LetterDialogRules.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/LetterServices.h"
#include "shared/letters/OneLetter.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "testsupport/Figures.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Opens the real dialogs on synthetic letters and times them from inside their own modal loops.
// DoModal blocks, so the measuring code is queued with UiTest::After first; it waits for the
// window, forces the paint, takes the time and ends the dialog. Both browser benchmarks share one
// font, built once, while the sewing-order benchmark builds its own letter. The marching outline
// needs no dialog and draws straight into an image. These services answer for view and application
// alike, with coordinates left unchanged and a zoom of 100.
struct DialogsBenchServices : ILetterView, ILetterApplication, ILetterServices {
    void LogicalToDevicePoint(CPoint&) const override {}
    void DeviceToLogicalPoint(CPoint&) const override {}
    void GetViewZoom(int& h, int& v) const override { h = v = 100; }
    int GetMinimumZoom() const override { return 100; }
    int GetLanguageID() const override { return 1033; }
    CColData* GetColData() override { return nullptr; }
    ILetterView* ViewIfAny() const override { return const_cast<DialogsBenchServices*>(this); }
    ILetterApplication* ApplicationIfAny() const override { return const_cast<DialogsBenchServices*>(this); }
};

// Gives a satin column 20 units wide from y = 300 to 600, with the middle rung 5 units wider.
// Callers vary x alone, so a letter's figures differ just in place.
std::unique_ptr<CFntPunch> DialogsBenchColumn(int x) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    figure.Add(CSewFigSeg(
        SewFigBlock12, testsupport::AnchorsAt({{x, 300}, {x, 375}, {x, 450}, {x, 525}, {x, 600}}),
        testsupport::AnchorsAt({{x + 20, 300}, {x + 20, 375}, {x + 25, 450}, {x + 20, 525}, {x + 20, 600}}),
        CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

// Owns the letters and lists them for the browser. The entries hold plain pointers into letters,
// so the two vectors must live and change together. The services are made by their member
// initializer, which runs before the constructor body hands them to the letters.
struct DialogsBenchFont {
    DialogsBenchFont() {
        for (int i = 0; i < 1000; ++i) {
            auto letter = std::make_unique<COneLetter>();
            letter->SetServices(services);
            for (int f = 0; f < 10; ++f)
                letter->AddFigure(DialogsBenchColumn(310 + 25 * f));
            // The pointer is taken before the move below empties the unique_ptr. It stays valid
            // afterwards, because moving the unique_ptr or growing the vector does not move the
            // letter itself.
            entries.push_back({letter.get(), WORD(0x4E00 + i)});
            letters.push_back(std::move(letter));
        }
    }
    std::shared_ptr<DialogsBenchServices> services = std::make_shared<DialogsBenchServices>();
    std::vector<std::unique_ptr<COneLetter>> letters;
    std::vector<BrowseEntry> entries;
};

// Built on the first call and kept until the program ends, so the dialogs can borrow the entries
// without owning them.
DialogsBenchFont& Font1000() {
    static DialogsBenchFont font;
    return font;
}

// Runs the browser; shown is called once it shows and has painted, with the time it took.
void RunLetterBrowser(const std::function<void(CBrowseDlg&, double seconds)>& shown) {
    CBrowseDlg dialog(nullptr);
    dialog.m_pEntries = Font1000().entries.data();
    dialog.m_nEntries = int(Font1000().entries.size());
    // Read after the font and the dialog object exist, so the time covers the window's creation,
    // layout and first paint but not the making of the letters.
    const auto start = std::chrono::steady_clock::now();
    // Must be queued before DoModal, which does not return until EndDialog is called. The captured
    // locals stay alive for the same reason.
    UiTest::After(1, [&] {
        UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
        // Carries out the pending paint at once; otherwise the time could be taken before the rows
        // were drawn.
        dialog.Area().UpdateWindow();
        // The elapsed time is worked out before shown is entered, so whatever shown does is not
        // part of it.
        shown(dialog, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

void BM_LetterBrowserOpensOver1000Letters(benchmark::State& state) {
    Font1000();
    for (auto _ : state)
        RunLetterBrowser([&](CBrowseDlg& dialog, double seconds) {
            if (dialog.Rows().empty())
                state.SkipWithError("no rows laid out");
            // UseManualTime takes this value as the pass's time, which leaves out closing the
            // dialog.
            state.SetIterationTime(seconds);
        });
}
BENCHMARK(BM_LetterBrowserOpensOver1000Letters)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LetterBrowserScrollsARow(benchmark::State& state) {
    // The timed loop runs inside the callback, so one open dialog serves every pass and its
    // opening stays outside the measurement.
    RunLetterBrowser([&](CBrowseDlg& dialog, double) {
        UINT code = SB_LINEDOWN;
        for (auto _ : state) {
            dialog.SendMessage(WM_VSCROLL, code);
            dialog.Area().UpdateWindow();
            // Turns the direction at row 0 and again once the first row is past 20; in between the
            // last direction holds. Passes thus keep finding a row to scroll instead of standing
            // at one end.
            if (dialog.FirstRow() == 0)
                code = SB_LINEDOWN;
            else if (dialog.FirstRow() > 20)
                code = SB_LINEUP;
        }
    });
}
BENCHMARK(BM_LetterBrowserScrollsARow)->Unit(benchmark::kMillisecond);

void BM_SewingOrderDialogOf200Figures(benchmark::State& state) {
    auto services = std::make_shared<DialogsBenchServices>();
    COneLetter letter;
    letter.SetServices(services);
    // Left edges run from 100 to 697 in steps of 3, so neighbouring columns overlap heavily.
    for (int f = 0; f < 200; ++f)
        letter.AddFigure(DialogsBenchColumn(100 + 3 * f));
    for (auto _ : state) {
        // Plain pointers to figures that the letter owns; the letter outlives the dialogs made in
        // this loop.
        std::vector<CFntObj*> order;
        for (const auto& f : letter.GetFigures())
            order.push_back(f.get());
        CFilmDialog dialog(nullptr, order);
        const auto start = std::chrono::steady_clock::now();
        // Filled in by the queued lambda while DoModal runs, and read after it returns.
        double seconds = 0;
        UiTest::After(1, [&] {
            UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            dialog.UpdateWindow();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!dialog.Strip() || dialog.Strip()->FrameCount() != 200)
                state.SkipWithError("the strip does not hold 200 frames");
            dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_SewingOrderDialogOf200Figures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MarchingOutlineTickOver10000Pixels(benchmark::State& state) {
    std::vector<std::vector<CPoint>> outlines;
    size_t pixels = 0;
    // Rectangles of 400 by 600 are added until the total reaches 10,000. A border of that size is
    // about 2,000 pixels long, so around five are needed. The shift of 7 and 5 keeps them from
    // lying on top of one another.
    for (int k = 0; pixels < 10000; ++k) {
        outlines.push_back(FilmStrip::OutlinePixels(CRect(10 + k * 7, 10 + k * 5, 410 + k * 7, 610 + k * 5)));
        pixels += outlines.back().size();
    }
    QImage surface(1600, 1200, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    int counter = 0;
    // The counter moves on with every pass, so successive calls draw successive steps of the
    // march.
    for (auto _ : state)
        CGlyphwrightView::DrawHighlightStep(&dc, outlines, ++counter);
    // The real total, which can exceed 10,000 because whole outlines are added.
    state.counters["pixels"] = double(pixels);
    dc.DeleteDC();
}
BENCHMARK(BM_MarchingOutlineTickOver10000Pixels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    CWinApp app("LetterDialogsBench");
    app.SetRegistryKey("Suite Bench");
    HINSTANCE library = LoadLibrary("glyphres.dll");
    if (!library)
        return 1;
    // The dialogs' resources are looked up in this library, so it has to be set before a benchmark
    // opens one.
    AfxSetResourceHandle(library);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
