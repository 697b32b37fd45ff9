// Text on a path: 200 letters laid out along a circle, as a drag of the text along its path or a
// change of the path lays them out again: the layout alone, and with the letter frames the view
// needs.
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lettertest;

namespace {

struct PathTextBench {
    explicit PathTextBench(int hAlign) {
        const COneLetter shapes[] = {ShapeH(), ShapeI(), ShapeO()};
        const WORD codes[] = {'H', 'i', 'O'};
        CLetterList letters;
        for (int i = 0; i < 200; ++i)
            letters.push_back(FontLetter(1, codes[i % 3], 60, shapes[i % 3]));
        source = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 0, 0, 5, 100, 0,
                                             FALSE, 0, 0, FALSE, FALSE, 1, 1);
        // A circle of 2 m round holds the 200 letters.
        circle = std::make_unique<CEmbCirc>(design.services, CRect(0, 0, 6400, 6400), CircleEllipse);
        text = std::make_unique<CEmbAText>(*source, hAlign, 0, 0, FALSE, circle.get());
        circle->SetFittedText(text.get());
        text->RecalcLayout();
    }
    Design design;
    std::unique_ptr<CEmbNText> source;
    std::unique_ptr<CEmbCirc> circle;
    std::unique_ptr<CEmbAText> text;
};

void BM_PathTextLayoutOf200Letters(benchmark::State& state) {
    PathTextBench bench(int(state.range(0)));
    float extra = 0.0f;
    for (auto _ : state) {
        bench.text->LayoutOnPath(extra);
        extra += 0.001f;
        benchmark::DoNotOptimize(bench.text->GetLetter(199)->m_LayoutX);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
// Centred, and spaced to cover the path.
BENCHMARK(BM_PathTextLayoutOf200Letters)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_PathTextRecalcOf200Letters(benchmark::State& state) {
    PathTextBench bench(1);
    for (auto _ : state) {
        bench.text->MoveAlongPath(0.001f);
        benchmark::DoNotOptimize(bench.text->GetBoundRect()->right);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PathTextRecalcOf200Letters)->Unit(benchmark::kMicrosecond);

} // namespace
