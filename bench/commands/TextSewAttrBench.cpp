// The sewing-attribute pane's change of one letter attribute on a text of 200 letters: the
// whole-text command made and applied, its undo and its redo. The stitches are made again only
// when the text is next drawn or sewn, which is not measured here.
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

using namespace lettertest;

namespace {

template <class T> T BenchValue(int value);
template <> int BenchValue<int>(int value) {
    return value;
}
template <> CTilePat BenchValue<CTilePat>(int) {
    return CTilePat();
}

struct TextBench {
    TextBench() {
        const COneLetter shapes[] = {ShapeH(), ShapeI(), ShapeO()};
        const WORD codes[] = {'H', 'I', 'O'};
        CLetterList letters;
        CLineStarts starts;
        for (int i = 0; i < 200; ++i) {
            letters.push_back(FontLetter(1, codes[i % 3], 200, shapes[i % 3]));
            if (i % 20 == 0)
                starts.push_back(WORD(i));
        }
        text = std::make_unique<CEmbNText>(design.services, std::move(letters), starts, 1000, 1000, 10, 100,
                                           0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        text->RecalcLayout();
    }
    // The pane's command: the region density of every letter.
    CTextSewAttrCmd* DensityCommand(int density) {
#define TEXT_BENCH_ARG(stem)                                                                                 \
    , std::string_view(#stem) == "RegionDensity",                                                            \
        BenchValue<TextSewValue<&CLetterSewAttrChange::stem>>(density)
#define TEXT_BENCH_WHOLE(stem) , FALSE, 0
#define TEXT_BENCH_NONE(stem)
        return new CTextSewAttrCmd(
            text.get() TEXT_SEW_ATTR_CMD_ARGS(TEXT_BENCH_ARG, TEXT_BENCH_WHOLE, TEXT_BENCH_NONE));
#undef TEXT_BENCH_ARG
#undef TEXT_BENCH_WHOLE
#undef TEXT_BENCH_NONE
    }

    Design design;
    std::unique_ptr<CEmbNText> text;
    CObList objects;
};

void BM_TextAttributeApplied(benchmark::State& state) {
    TextBench b;
    int density = 40;
    for (auto _ : state) {
        std::unique_ptr<CTextSewAttrCmd> command(b.DensityCommand(density));
        command->Do(b.objects);
        density = 90 - density;
    }
}
BENCHMARK(BM_TextAttributeApplied)->Unit(benchmark::kMillisecond);

void BM_TextAttributeUndoneAndRedone(benchmark::State& state) {
    TextBench b;
    std::unique_ptr<CTextSewAttrCmd> command(b.DensityCommand(50));
    command->Do(b.objects);
    for (auto _ : state) {
        command->Undo(b.objects);
        command->Do(b.objects);
    }
}
BENCHMARK(BM_TextAttributeUndoneAndRedone)->Unit(benchmark::kMillisecond);

} // namespace
