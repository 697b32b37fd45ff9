/*
 * Turns one TrueType character into either stitches or outline polylines. Both entry points work
 * on a copy of the font description: they convert the character for the face, measure the glyph,
 * which fills m_Mask, and then trace it. The stitch path sorts the traced strokes into run and
 * satin elements, has MakeSew process them and hands m_Sew and m_Mask to the letter. The outline
 * path appends polylines to the caller's vectors. The caller's objects are written last, so a
 * failure leaves them as they were.
 */
#include "editor/model/fonts/TTFGeometry.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include <cstdint>
#include <vector>

// The members are assigned once the metrics have arrived, so a failed request keeps the previous
// glyph's box, origin and mask.
BOOL CTTFSew::MeasureGlyph(LOGFONTA& lf, WORD character, BOOL subtractLeading) {
    const auto metrics = m_Requests.MeasureGlyph(lf, character, subtractLeading);
    if (!metrics)
        return FALSE;
    m_BlackBoxX = metrics->blackBoxX;
    m_BlackBoxY = metrics->blackBoxY;
    m_OriginX = metrics->originX;
    m_OriginY = metrics->originY;
    m_Mask = metrics->extent;
    return TRUE;
}

// Expects m_Mask and m_RegionColor to be set already, since the stitch for an empty glyph uses
// both. It adds to m_Sew without emptying it.
BOOL CTTFSew::BuildRegion(const LOGFONTA& lf, WORD code) {
    const auto traced = m_Requests.TraceOutline(lf, code);
    if (!traced)
        return FALSE;
    for (const glyphtrace::Contour& contour : traced->outline.contours)
        if (contour.empty())
            return FALSE;
    const auto strokes = m_Requests.TraceStrokes(*traced);
    if (!strokes)
        return FALSE;
    const float originX = traced->outline.extent[0], originY = traced->outline.extent[3];
    CTypeAndPointsArray elements;
    for (const glyphtrace::StrokeElement& element : *strokes) {
        // Only the low 16 bits select the kind, so 0x10001 counts as 1. An unknown kind, or a
        // known one without its data, abandons the whole glyph.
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
    // Emptied here because BuildRegion appends; otherwise the previous glyph's stitches would end
    // up in this letter.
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
    const auto traced = m_Requests.TraceOutline(lf, code);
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
    // Collected locally first, then appended, so polylines already gathered from earlier glyphs
    // stay in place.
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
