#include "editor/fonts/TTFGeometry.h"
#include "editor/fonts/TTFontList.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "platform/core/strings/Charset.h"
#include "platform/core/strings/CodePage.h"

#include <QRawFont>
#include <QString>

#include "shared/generation/GenerationRunner.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

WORD CTTFSew::ConvertCharForFace(LOGFONTA& lf, WORD character) {
    if (m_pFaces)
        return m_pFaces->GetGlyphCode(lf, character);
    CTTFontList none(CTTFontList::Source::Empty);
    return none.GetGlyphCode(lf, character);
}

BOOL CTTFSew::MeasureGlyph(LOGFONTA& lf, WORD character, BOOL subtractLeading) {
    const QRawFont face = TtfOpenFace(lf, 100);
    const auto tables = glyphtrace::ReadFaceTables(face);
    if (!tables)
        return FALSE;
    lf.lfHeight = kTtfAscentUnits;
    lf.lfWidth = 0;
    const int ascent = glyphtrace::MeasureText(*tables, kTtfAscentUnits).ascent;
    if (ascent <= 0)
        return FALSE;
    lf.lfHeight = kTtfAscentUnits * kTtfAscentUnits / ascent;
    const glyphtrace::TextMetrics text = glyphtrace::MeasureText(*tables, int(lf.lfHeight));
    const auto glyph =
        glyphtrace::MeasureGlyph(face, *tables, TtfTracerChar(face, lf, character), int(lf.lfHeight));
    if (!glyph)
        return FALSE;

    m_BlackBoxX = glyph->blackBoxX;
    m_BlackBoxY = glyph->blackBoxY;
    m_OriginX = glyph->originX;
    m_OriginY = glyph->originY;
    const int leading = subtractLeading ? text.internalLeading : 0;
    const int advance = glyph->cellIncX;
    m_Mask = CMask(0, 0, advance == 0 ? 1 : advance, text.ascent - leading, std::max(0, -glyph->originX),
                   std::max(0, leading), std::max(0, glyph->originX + glyph->blackBoxX - advance),
                   std::max(0, glyph->blackBoxY - glyph->originY));

    if (m_pFaces)
        if (const LOGFONTA* listed = m_pFaces->FindLogFont(CString(lf.lfFaceName))) {
            lf.lfHeight = listed->lfHeight;
            lf.lfWidth = listed->lfWidth;
        }
    return TRUE;
}

template <class T>
std::optional<T> CTTFSew::RunRequest(const std::function<std::optional<T>(const std::atomic<bool>&)>& work) {
    // On the generation runner, as the design objects' generations: a worker kept by the
    // application, the window kept alive while the tracer works, the flag raised at the limit.
    std::optional<T> result;
    CGenerationRunner runner(m_WaitLimit, m_pApplication);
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

std::optional<CTTFSew::TracedOutline> CTTFSew::RunOutlineRequest(const LOGFONTA& lf, WORD code) {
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

std::optional<std::vector<glyphtrace::StrokeElement>> CTTFSew::RunStrokeRequest(const TracedOutline& traced) {
    return RunRequest<std::vector<glyphtrace::StrokeElement>>([&](const std::atomic<bool>& cancel) {
        glyphtrace::StrokeOptions options;
        options.capHeight = traced.capHeight;
        options.sewingOrder = m_SewingOrder;
        return glyphtrace::TraceStrokes(traced.outline, options, &cancel);
    });
}

std::optional<CTTFSew::TracedStrokes> CTTFSew::TraceStrokeElements(const LOGFONTA& lf, WORD code) {
    const auto traced = RunOutlineRequest(lf, code);
    if (!traced)
        return std::nullopt;
    for (const glyphtrace::Contour& contour : traced->outline.contours)
        if (contour.empty())
            return std::nullopt;
    auto strokes = RunStrokeRequest(*traced);
    if (!strokes)
        return std::nullopt;
    return TracedStrokes{std::move(*strokes), traced->outline.extent[0], traced->outline.extent[3]};
}

BOOL CTTFSew::BuildRegion(const LOGFONTA& lf, WORD code) {
    const auto traced = RunOutlineRequest(lf, code);
    if (!traced)
        return FALSE;
    for (const glyphtrace::Contour& contour : traced->outline.contours)
        if (contour.empty())
            return FALSE;
    const auto strokes = RunStrokeRequest(*traced);
    if (!strokes)
        return FALSE;
    const float originX = traced->outline.extent[0], originY = traced->outline.extent[3];
    CTypeAndPointsArray elements;
    for (const glyphtrace::StrokeElement& element : *strokes) {
        const uint16_t kind = uint16_t(element.kind & 0xFFFF);
        if (kind == 0 && !element.run.empty())
            AddRunElement(element, originX, originY, elements);
        else if (kind == 1 && !element.strokes.empty())
            AddSatinElement(element, originX, originY, elements);
        else
            return FALSE;
    }
    MakeSew(elements);
    if (elements.empty()) {
        // A glyph without strokes (a space) is one stitch of no length at the box's corner.
        CPoints corner;
        corner.Add(CPoint(m_Mask.Left(), m_Mask.Top()));
        corner.Add(CPoint(m_Mask.Left(), m_Mask.Top()));
        m_Sew.Add(CSewSeg(SewSegStitch, m_RegionColor, corner, 1));
    }
    return TRUE;
}

BOOL CTTFSew::MakeGlyphRegion(const LOGFONTA& lf, WORD character, UINT color, CMorvSew& letter) {
    m_Sew.RemoveAll();
    m_RegionColor = color;
    LOGFONTA copy = lf;
    ConvertCharForFace(copy, character);
    if (!MeasureGlyph(copy, character, TRUE))
        return FALSE;
    if (!BuildRegion(copy, character))
        return FALSE;
    letter.SetSewAndMask(m_Sew, m_Mask);
    return TRUE;
}

BOOL CTTFSew::BuildOutline(const LOGFONTA& lf, WORD code, std::vector<CPolylineBufI>& exact,
                           std::vector<CPolylineBufI>& densified) {
    const auto traced = RunOutlineRequest(lf, code);
    if (!traced)
        return FALSE;
    const glyphtrace::Outline& outline = traced->outline;
    // The contours start at x = 0 and end at y = 0: less the left and the bottom edge.
    const float originX = outline.extent[0], originY = outline.extent[3];
    CTypeAndPointsArray elements;
    BOOL ok = TRUE;
    for (const glyphtrace::Contour& contour : outline.contours) {
        if (contour.empty())
            ok = FALSE;
        else
            AddContour(contour, originX, originY, elements);
    }
    if (!ok)
        return FALSE;
    std::vector<CPolylineBufI> newExact, newDensified;
    MakeGlyphPolylines(elements, newExact, newDensified);
    exact.insert(exact.end(), newExact.begin(), newExact.end());
    densified.insert(densified.end(), newDensified.begin(), newDensified.end());
    return TRUE;
}

BOOL CTTFSew::MakeGlyphOutline(const LOGFONTA& lf, WORD character, CMask& letterExtent,
                               std::vector<CPolylineBufI>& exact, std::vector<CPolylineBufI>& densified) {
    LOGFONTA copy = lf;
    // The code in the face's character set is what the service's request would carry; the tracer
    // reads the UTF-16 character itself, which the round trip showed to be the same letter.
    ConvertCharForFace(copy, character);
    if (!MeasureGlyph(copy, character, TRUE))
        return FALSE;
    if (!BuildOutline(copy, character, exact, densified))
        return FALSE;
    letterExtent = m_Mask;
    return TRUE;
}
