// The stitches of a letter of 50 satin-column figures made anew, as the font maker's preview
// does after an edit (under 20 ms is the aim).
#include "shared/letters/FntPunch.h"
#include "shared/letters/LetterServices.h"
#include "shared/letters/OneLetter.h"
#include "testsupport/Figures.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

namespace {

struct BenchApplication : ILetterApplication, ILetterServices {
    int GetLanguageID() const override { return 1033; }
    CColData* GetColData() override { return nullptr; }
    ILetterView* ViewIfAny() const override { return nullptr; }
    ILetterApplication* ApplicationIfAny() const override { return const_cast<BenchApplication*>(this); }
};

// Figure k: a column of five rungs, 20 units wide and 30 mm long, with a run into it.
std::unique_ptr<CFntPunch> StitchBenchFigure(int k) {
    const int x = 100 + (k % 25) * 28, y = k < 25 ? 300 : 450;
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, testsupport::AnchorsAt({{x - 8, y - 20}, {x, y}}), 121));
    figure.Add(CSewFigSeg(
        SewFigBlock12,
        testsupport::AnchorsAt({{x, y}, {x, y + 75}, {x + 5, y + 150}, {x, y + 225}, {x, y + 300}}),
        testsupport::AnchorsAt(
            {{x + 20, y}, {x + 20, y + 75}, {x + 25, y + 150}, {x + 20, y + 225}, {x + 20, y + 300}}),
        CFntPunch::kFontFigureColor));
    auto punch = std::make_unique<CFntPunch>();
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

void BM_MakeStitchesOfA50FigureLetter(benchmark::State& state) {
    auto services = std::make_shared<BenchApplication>();
    COneLetter letter;
    letter.SetServices(services);
    for (int k = 0; k < 50; ++k)
        letter.AddFigure(StitchBenchFigure(k));
    for (auto _ : state) {
        for (const std::unique_ptr<CFntObj>& figure : letter.GetFigures()) {
            auto* punch = static_cast<CFntPunch*>(figure.get());
            punch->Move(0, 0); // the stitches are stale
            punch->MakeStitches(StopBothEnds);
        }
        benchmark::ClobberMemory();
    }
    // What the letter sews, so that the figure can be judged.
    long long stitches = 0;
    for (const std::unique_ptr<CFntObj>& figure : letter.GetFigures()) {
        const CSew& sew = *static_cast<CFntPunch*>(figure.get())->GetStitches(StopBothEnds);
        for (int i = 0; i < sew.GetSize(); ++i)
            stitches += sew.GetAt(i).GetPoints().GetSize();
    }
    state.counters["stitches"] = double(stitches);
}
BENCHMARK(BM_MakeStitchesOfA50FigureLetter)->Unit(benchmark::kMillisecond);

} // namespace
