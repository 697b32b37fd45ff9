// Fonts: a built-in font made from its source (font 0, some 200 letters, as the build makes it)
// and TrueType letters a to z of DejaVu Sans Bold made as the editor makes them while typing:
// the glyph region and its outline through the font services.
#include "editor/model/fonts/FontServices.h"
#include "editor/model/fonts/tools/BuiltInFonts.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_BuiltInFont0(benchmark::State& state) {
    const builtinfonts::FontSpec& font = *builtinfonts::FindFont(0);
    const builtinfonts::SourceFace face(font);
    if (!face.Ok()) {
        state.SkipWithError("the source font cannot be read");
        return;
    }
    const auto codes = builtinfonts::CodesOf(font);
    int letters = 0;
    for (auto _ : state) {
        letters = 0;
        for (const WORD code : codes)
            letters += builtinfonts::MakeLetter(font, face, code).has_value();
    }
    state.counters["letters"] = letters;
    // The time a letter takes.
    state.counters["per_letter"] = benchmark::Counter(
        double(letters), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuiltInFont0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_TrueTypeLettersAToZ(benchmark::State& state) {
    QTemporaryDir folders;
    const CString folder = folders.path().toUtf8().constData();
    CFontServices fonts(folder, folder);
    LOGFONTA face{};
    std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "DejaVu Sans");
    face.lfWeight = 700;
    for (auto _ : state) {
        for (WORD code = 'a'; code <= 'z'; ++code) {
            CMorvSew region, outline;
            CPolylineBufArray exact, densified;
            if (!fonts.MakeTrueTypeGlyphRegion(&face, code, 1, &region) ||
                !fonts.MakeTrueTypeGlyphOutline(&face, code, 1, &outline, &exact, &densified)) {
                state.SkipWithError("a letter could not be made");
                return;
            }
            benchmark::DoNotOptimize(region.m_Sew.GetSize());
        }
    }
    // The time a letter takes: the conversions run on a worker thread, so real time counts.
    state.counters["per_letter"] =
        benchmark::Counter(26, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrueTypeLettersAToZ)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
