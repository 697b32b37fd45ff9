// The font document's save and open of a large font: 1,000 letters of 10 satin columns each,
// written to a file and read back whole (each within a second is the aim).
#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"
#include "testsupport/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A column of five rungs at x.
std::unique_ptr<CFntPunch> BenchColumn(int x) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    // The two anchor lists pair up by index, so both need the same count. The third rung ends at x
    // + 25 instead of x + 20, which puts a slight bulge in the column's right side.
    figure.Add(CSewFigSeg(
        SewFigBlock12, testsupport::AnchorsAt({{x, 300}, {x, 375}, {x, 450}, {x, 525}, {x, 600}}),
        testsupport::AnchorsAt({{x + 20, 300}, {x + 20, 375}, {x + 25, 450}, {x + 20, 525}, {x + 20, 600}}),
        CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

// Codes run from 0x4E00 to 0x51E7 (0x4E00 + 999) without a repeat, and each fits one char16_t.
void FillFont(CGlyphwrightDoc& doc) {
    doc.OnNewDocument();
    for (int i = 0; i < 1000; ++i) {
        const WORD code = WORD(0x4E00 + i);
        doc.AddLetterCode(CStringW(std::u16string(1, char16_t(code)).c_str()));
        // Makes the new letter current before GetCurrentLetter is asked for it below; the figures
        // go to whichever letter is current.
        doc.GoToLetter(code);
        // Columns start 25 units apart, from x = 310 to 535, so a bulge just reaches the left side
        // of the next column.
        for (int f = 0; f < 10; ++f)
            doc.GetCurrentLetter()->AddFigure(BenchColumn(310 + 25 * f));
    }
}

class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp writes the unique name over the X's, so the pattern has to be a writable array,
        // not a pointer to a literal.
        char pattern[] = "/tmp/fontbench-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~BenchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File() const { return m_path + "/Large.vgf"; }

private:
    std::string m_path;
};

void BM_SaveLargeFont(benchmark::State& state) {
    // Declared before the document, so the folder is removed after the document is gone.
    BenchFolder folder;
    CGlyphwrightDoc doc;
    FillFont(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(folder.File().c_str()));
    state.counters["bytes"] = double(std::filesystem::file_size(folder.File()));
}
BENCHMARK(BM_SaveLargeFont)->Unit(benchmark::kMillisecond);

void BM_OpenLargeFont(benchmark::State& state) {
    BenchFolder folder;
    {
        // The writing document lives in its own block and is gone before the timed one is made,
        // which therefore gets its letters from the file.
        CGlyphwrightDoc doc;
        FillFont(doc);
        doc.OnSaveDocument(folder.File().c_str());
    }
    CGlyphwrightDoc doc;
    doc.OnNewDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnOpenDocument(folder.File().c_str()));
    state.counters["letters"] = double(doc.GetLetters().size());
}
BENCHMARK(BM_OpenLargeFont)->Unit(benchmark::kMillisecond);

} // namespace
