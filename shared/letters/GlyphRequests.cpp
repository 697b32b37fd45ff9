#include "shared/letters/GlyphRequests.h"

#include "shared/generation/GenerationRunner.h"
#include "shared/letters/TTFontList.h"

#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Glyphs are measured with the face scaled so that its ascent is this many units.
constexpr int kTtfAscentUnits = 500;

QRawFont TtfOpenFace(const LOGFONTA& lf, double size) {
    const QString family = QString::fromLatin1(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    return glyphtrace::OpenFace(family, int(lf.lfWeight), lf.lfItalic != 0, size);
}

// A symbol face keeps its codes in the private area at 0xF000 when it does not map them plainly.
char16_t TtfTracerChar(const QRawFont& face, const LOGFONTA& lf, WORD code) {
    if (lf.lfCharSet == SYMBOL_CHARSET && code < 0x100 && !face.supportsCharacter(QChar(code)))
        return char16_t(0xF000 + code);
    return char16_t(code);
}

} // namespace

int LetterBoxHeight(const glyphtrace::TextMetrics& metrics) {
    const int band = metrics.ascent - metrics.internalLeading;
    if (band > 0)
        return band;
    return std::max(1, metrics.emAscent);
}

WORD CGlyphRequests::GetGlyphCode(LOGFONTA& lf, WORD character) {
    if (m_pFaces)
        return m_pFaces->GetGlyphCode(lf, character);
    CTTFontList none(CTTFontList::Source::Empty);
    return none.GetGlyphCode(lf, character);
}

std::optional<CGlyphRequests::Metrics> CGlyphRequests::MeasureGlyph(LOGFONTA& lf, WORD character,
                                                                     BOOL subtractLeading) {
    const QRawFont face = TtfOpenFace(lf, 100);
    const auto tables = glyphtrace::ReadFaceTables(face);
    if (!tables)
        return std::nullopt;
    lf.lfHeight = kTtfAscentUnits;
    lf.lfWidth = 0;
    const int ascent = glyphtrace::MeasureText(*tables, kTtfAscentUnits).ascent;
    if (ascent <= 0)
        return std::nullopt;
    lf.lfHeight = kTtfAscentUnits * kTtfAscentUnits / ascent;
    const glyphtrace::TextMetrics text = glyphtrace::MeasureText(*tables, int(lf.lfHeight));
    const auto glyph =
        glyphtrace::MeasureGlyph(face, *tables, TtfTracerChar(face, lf, character), int(lf.lfHeight));
    if (!glyph)
        return std::nullopt;

    Metrics metrics;
    metrics.blackBoxX = glyph->blackBoxX;
    metrics.blackBoxY = glyph->blackBoxY;
    metrics.originX = glyph->originX;
    metrics.originY = glyph->originY;
    // The box above the leading; its top margin is what of the ascent is left above it.
    const int inner = subtractLeading ? LetterBoxHeight(text) : text.ascent;
    const int leading = subtractLeading ? text.ascent - inner : 0;
    const int advance = glyph->cellIncX;
    metrics.extent = CMask(0, 0, advance == 0 ? 1 : advance, inner, std::max(0, -glyph->originX),
                           std::max(0, leading), std::max(0, glyph->originX + glyph->blackBoxX - advance),
                           std::max(0, glyph->blackBoxY - glyph->originY));

    if (m_pFaces)
        if (const LOGFONTA* listed = m_pFaces->FindLogFont(CString(lf.lfFaceName))) {
            lf.lfHeight = listed->lfHeight;
            lf.lfWidth = listed->lfWidth;
        }
    return metrics;
}

template <class T>
std::optional<T> CGlyphRequests::RunRequest(const std::function<std::optional<T>(const std::atomic<bool>&)>& work) {
    // On the generation runner, as the design objects' generations: a worker kept by the
    // application, the window kept alive while the tracer works, the flag raised at the limit.
    std::optional<T> result;
    CGenerationRunner runner(m_WaitLimit, m_pHost);
    try {
        const CGenerationRunner::End end = runner.Run([&](const std::atomic<bool>* cancel) {
            if (m_TraceHook)
                m_TraceHook(*cancel);
            if (!cancel->load())
                result = work(*cancel);
        });
        if (end != CGenerationRunner::End::Finished)
            return std::nullopt;
    } catch (...) {
        // A tracer that fails gives no glyph.
        return std::nullopt;
    }
    return result;
}

std::optional<CGlyphRequests::TracedOutline> CGlyphRequests::TraceOutline(const LOGFONTA& lf, WORD code) {
    // The face is opened on the worker: a raw font is not shared between threads.
    return RunRequest<TracedOutline>([&](const std::atomic<bool>& cancel) -> std::optional<TracedOutline> {
        QRawFont face = TtfOpenFace(lf, 100);
        const auto tables = glyphtrace::ReadFaceTables(face);
        if (!tables)
            return std::nullopt;
        // At the face's own units a TrueType outline comes through unrounded.
        face.setPixelSize(tables->unitsPerEm);
        auto outline = glyphtrace::TraceOutline(face, TtfTracerChar(face, lf, code), &cancel);
        if (!outline)
            return std::nullopt;
        return TracedOutline{std::move(*outline), double(tables->capHeight)};
    });
}

std::optional<std::vector<glyphtrace::StrokeElement>> CGlyphRequests::TraceStrokes(const TracedOutline& traced) {
    return RunRequest<std::vector<glyphtrace::StrokeElement>>([&](const std::atomic<bool>& cancel) {
        glyphtrace::StrokeOptions options;
        options.capHeight = traced.capHeight;
        options.sewingOrder = m_SewingOrder;
        return glyphtrace::TraceStrokes(traced.outline, options, &cancel);
    });
}

std::optional<CGlyphRequests::TracedStrokes> CGlyphRequests::TraceStrokeElements(const LOGFONTA& lf, WORD code) {
    const auto traced = TraceOutline(lf, code);
    if (!traced)
        return std::nullopt;
    for (const glyphtrace::Contour& contour : traced->outline.contours)
        if (contour.empty())
            return std::nullopt;
    auto strokes = TraceStrokes(*traced);
    if (!strokes)
        return std::nullopt;
    return TracedStrokes{std::move(*strokes), traced->outline.extent[0], traced->outline.extent[3]};
}
