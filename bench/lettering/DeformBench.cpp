// Deformed text: 10,000 points mapped back through the curved envelopes (up to 130 patches each),
// 200 letters laid out along an arc, and a 50-letter envelope text laid out again without
// stitches, as a handle drag does on every mouse move.
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EnvelopeGeometry.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lettertest;

namespace {

std::unique_ptr<CEmbNText> DeformBenchWord(Design& design, int letters) {
    const COneLetter shapes[] = {ShapeH(), ShapeI(), ShapeO()};
    const WORD codes[] = {'H', 'i', 'O'};
    CLetterList list;
    for (int i = 0; i < letters; ++i) {
        design.fonts.m_Shapes[{1, codes[i % 3]}] = shapes[i % 3];
        list.push_back(FontLetter(1, codes[i % 3], 200, shapes[i % 3]));
    }
    auto text = std::make_unique<CEmbNText>(design.services, std::move(list), CLineStarts{}, 1000, 1000, 10, 100, 0,
                                            FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

// 10,000 points of a box 4000 by 600, deformed by each curved kind, then mapped back.
void BM_InverseMappingCurvedKinds(benchmark::State& state) {
    const int kind = int(state.range(0));
    CDeformEnvelope e;
    e.m_InnerLeft = e.m_OuterLeft = 0.0f;
    e.m_InnerRight = e.m_OuterRight = 4000.0f;
    e.m_EnvelopeTop = 0.0f;
    e.m_EnvelopeBottom = 600.0f;
    e.Build(kind, 40.0f);
    std::vector<CFPoint> points;
    for (int i = 0; i < 10000; ++i)
        points.push_back(e.Deform(CFPoint(float(i % 100) * 40.0f + 3.0f, float(i / 100) * 6.0f)));
    for (auto _ : state) {
        for (CFPoint p : points) {
            e.Undeform(kind, p);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_InverseMappingCurvedKinds)->DenseRange(12, 23)->Unit(benchmark::kMillisecond);

void BM_LayoutOnArc200Letters(benchmark::State& state) {
    Design design;
    auto word = DeformBenchWord(design, 200);
    CEmbDText text(*word, 24, 60.0f);
    for (auto _ : state)
        text.RecalcLayout();
}
BENCHMARK(BM_LayoutOnArc200Letters)->Unit(benchmark::kMillisecond);

// What a rate-handle drag does per mouse move: a new rate and the layout, no stitches.
void BM_RelayoutDeformed50Letters(benchmark::State& state) {
    Design design;
    auto word = DeformBenchWord(design, 50);
    CEmbDText text(*word, int(state.range(0)), 20.0f);
    float rate = 20.0f;
    for (auto _ : state) {
        rate = rate >= 60.0f ? 20.0f : rate + 1.0f;
        text.SetDeformRate(rate);
    }
}
BENCHMARK(BM_RelayoutDeformed50Letters)->Arg(8)->Arg(18)->Arg(22)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
