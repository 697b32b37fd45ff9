// The TrueType converter of the font maker: a Latin letter (aim: under 50 ms) and the most complex
// glyph installed (a CJK face's when one is installed, else DejaVu Sans's; aim: under 500 ms),
// each measured, traced and sewn whole.
#include "fontmaker/truetype/GlyphConverter.h"

#include "shared/letters/TTFontList.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Choice {
    LOGFONTA lf{};
    WORD character = 0;
    size_t segments = 0;
};

// The glyph of most outline segments in a CJK face, else in DejaVu Sans.
Choice MostComplexGlyph(CTTFontList& faces) {
    Choice best;
    // The first installed family that holds the CJK ideographs (the face list keeps only faces
    // with Latin letters too, so the families are asked directly).
    QString family = "DejaVu Sans";
    for (const QString& name : QFontDatabase::families())
        if (glyphtrace::OpenFace(name, 400, false, 100).supportsCharacter(QChar(0x6C34))) {
            family = name;
            break;
        }
    if (const LOGFONTA* listed = faces.FindEntry(CString(family.toUtf8().constData())))
        best.lf = *listed;
    else
        std::snprintf(best.lf.lfFaceName, sizeof best.lf.lfFaceName, "%s", family.toUtf8().constData());
    const QRawFont face = glyphtrace::OpenFace(family, 400, false, 100);
    for (int c = 0x21; c < 0xFFFF; ++c) {
        if ((c >= 0xD800 && c < 0xE000) || !face.supportsCharacter(QChar(c)))
            continue;
        const auto outline = glyphtrace::TraceOutline(face, char16_t(c));
        if (!outline)
            continue;
        size_t segments = 0;
        for (const auto& contour : outline->contours)
            segments += contour.size();
        if (segments > best.segments) {
            best.segments = segments;
            best.character = WORD(c);
        }
    }
    return best;
}

void Convert(benchmark::State& state, const LOGFONTA* face, WORD character) {
    if (!face) {
        state.SkipWithError("no face installed");
        return;
    }
    for (auto _ : state) {
        CFontTTFSew sew(nullptr);
        CSewFig figure;
        if (!sew.ConvertGlyph(*face, character, 0, figure)) {
            state.SkipWithError("the conversion failed");
            return;
        }
        benchmark::DoNotOptimize(figure.GetSize());
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    CTTFontList faces;
    const LOGFONTA* latin = faces.FindEntry("DejaVu Sans");
    const Choice complex = MostComplexGlyph(faces);
    const LOGFONTA* complexFace = complex.segments > 0 ? &complex.lf : nullptr;
    benchmark::RegisterBenchmark("BM_ConvertLatinA", [&](benchmark::State& s) { Convert(s, latin, 'A'); })
        ->Unit(benchmark::kMillisecond);
    char name[96];
    std::snprintf(name, sizeof name, "BM_ConvertMostComplex/%s/U+%04X/%zu-segments",
                  complex.lf.lfFaceName, unsigned(complex.character), complex.segments);
    benchmark::RegisterBenchmark(name, [&](benchmark::State& s) { Convert(s, complexFace, complex.character); })
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
