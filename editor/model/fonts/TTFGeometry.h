// The editor's TrueType glyph converter CTTFSew: a glyph's strokes into satin columns and runs, or
// its contours into polylines. The requests of the face (code, metrics, tracer) and the curve
// geometry are the letter library's, which the font maker's converter shares.
#pragma once

#include "shared/letters/GlyphGeometry.h"
#include "shared/letters/GlyphRequests.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "geometry/FPoint.h"
#include "geometry/FRect.h"
#include "platform/core/base/Types.h"
#include "geometry/PolylineBuf.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class CTTFontList;
class IGenerationHost;

// A satin segment that leaves by the other rail: 3 to 2 and 5 to 4 (rail 1); 2 to 3 and 4 to 5
// (rail 2); other types unchanged.
SewSegType SetExitRail1(SewSegType type);
SewSegType SetExitRail2(SewSegType type);

class CTTFSew {
public:
    // How long a caller waits for the tracer before it gives up on the glyph.
    static constexpr std::chrono::milliseconds kDefaultWaitLimit = CGlyphRequests::kDefaultWaitLimit;

    // faces: the installed faces whose first entry lends the request its height and width (none
    // in tests of the geometry alone). application: whose workers trace and which keeps the window
    // alive while a request waits (none: a thread of the request's own, waited for plainly).
    explicit CTTFSew(CTTFontList* faces = nullptr, std::chrono::milliseconds waitLimit = kDefaultWaitLimit,
                     IGenerationHost* application = nullptr)
        : m_Requests(faces, waitLimit, application) {}
    virtual ~CTTFSew() = default;

    // The code the outline service is asked for: the character in the code page of the first
    // listed character set of the face that takes it there and back unchanged, whose set lf then
    // takes; failing all (or with no listed entry), the character through the last page tried
    // (the program's own page when none), lf's set left. A symbol face gets the character as it
    // is.
    WORD ConvertCharForFace(LOGFONTA& lf, WORD character) { return m_Requests.GetGlyphCode(lf, character); }
    // The glyph's extent at the 500-unit ascent, into m_Mask, and its metrics into the black box
    // fields; lf's height becomes the measuring height (or the full list entry's). FALSE, with
    // the extent untouched, when the face or the glyph cannot be measured.
    BOOL MeasureGlyph(LOGFONTA& lf, WORD character, BOOL subtractLeading);
    // The glyph's strokes as satin columns and the runs between them, scaled into the black box,
    // into m_Sew; a glyph without strokes gives one stitch of no length at the extent's top left.
    // FALSE when the tracer fails, gives up, is cancelled or runs past the wait limit, a contour
    // has no segments or an element is of an unknown kind (m_Sew may then hold a part).
    BOOL BuildRegion(const LOGFONTA& lf, WORD code);
    // Empties m_Sew, measures and builds the region on a copy of lf; on success the letter's
    // stitches and extent become the glyph's.
    BOOL MakeGlyphRegion(const LOGFONTA& lf, WORD character, UINT color, CMorvSew& letter);
    // The glyph's outline contours, each flattened and scaled into the black box, appended to the
    // two arrays; FALSE (arrays untouched) when the tracer fails, gives up, is cancelled or runs
    // past the wait limit, or a contour has no segments.
    BOOL BuildOutline(const LOGFONTA& lf, WORD code, std::vector<CPolylineBufI>& exact,
                      std::vector<CPolylineBufI>& densified);
    // Measure and outline on a copy of lf; on success the letter's extent becomes the glyph's.
    BOOL MakeGlyphOutline(const LOGFONTA& lf, WORD character, CMask& letterExtent, std::vector<CPolylineBufI>& exact,
                          std::vector<CPolylineBufI>& densified);

    // The glyph's strokes as the tracer gives them, for converters that build their own stitches
    // (the font maker's), and the origin their points are taken less: the outline's left and
    // bottom edge. Nothing when the tracer fails, gives up, is cancelled or runs past the wait
    // limit, or a contour has no segments.
    using TracedStrokes = CGlyphRequests::TracedStrokes;
    std::optional<TracedStrokes> TraceStrokeElements(const LOGFONTA& lf, WORD code) {
        return m_Requests.TraceStrokeElements(lf, code);
    }
    // Runs on the tracer's thread before it traces, with the request's cancel flag: a test holds
    // the tracer back with it. A hook must return once the flag is set.
    using TraceHook = CGlyphRequests::TraceHook;
    void SetTraceHookForTest(TraceHook hook) { m_Requests.SetTraceHookForTest(std::move(hook)); }

    // A run element's points less the origin as one type-0 element; a single point is doubled.
    static void AddRunElement(const glyphtrace::StrokeElement& element, float originX, float originY,
                              CTypeAndPointsArray& elements);
    // A satin group's strokes, each paired into a zigzag, as one type-5 element. A zigzag that does
    // not continue the previous one is taken backwards without its last two points.
    static void AddSatinElement(const glyphtrace::StrokeElement& element, float originX, float originY,
                                CTypeAndPointsArray& elements);
    // One contour into one type-0 element, its points less the origin.
    static void AddContour(const glyphtrace::Contour& contour, float originX, float originY,
                           CTypeAndPointsArray& elements);
    // The letter library's curve geometry (GlyphGeometry.h) under the converter's names.
    static BOOL FlattenCubic(std::vector<CFPoint>& out, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
        return glyphgeom::FlattenCubic(out, p0, p1, p2, p3);
    }
    static BOOL IntersectLines(CFPoint& out, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint p4) {
        return glyphgeom::IntersectLines(out, p1, p2, p3, p4);
    }
    static BOOL CrossSegment(CFPoint& out, CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
        return glyphgeom::CrossSegment(out, a, b, c, d);
    }
    static void PairRails(std::vector<CFPoint>& out, const std::vector<CFPoint>& a, const std::vector<CFPoint>& b) {
        glyphgeom::PairRails(out, a, b);
    }
    static CFRect GetElementsExtent(const CTypeAndPointsArray& elements) { return glyphgeom::GetElementsExtent(elements); }

    // The elements scaled into the glyph's black box and appended to m_Sew: satin rungs further
    // apart than the longest stitch get pairs between them, and the joins pick the satin rails
    // that meet. An extent of no width or height keeps scale 1 on that axis.
    void MakeSew(const CTypeAndPointsArray& elements);
    // One polyline per element, scaled as MakeSew does: the exact points, and the same with points
    // added so that no step is longer than the longest stitch.
    void MakeGlyphPolylines(const CTypeAndPointsArray& elements, std::vector<CPolylineBufI>& exact,
                            std::vector<CPolylineBufI>& densified) const;

    static constexpr int kMaxFlattenDepth = glyphgeom::kMaxFlattenDepth;
    // The longest stitch, squared.
    static constexpr long long kMaxStepSquared = 5000;

    // The glyph's metrics and the region colour the conversion scales and sews with.
    int m_BlackBoxX = 0, m_BlackBoxY = 0;
    int m_OriginX = 0, m_OriginY = 0;
    UINT m_RegionColor = 0;
    CSew m_Sew;
    CMask m_Mask;

    // The stroke request gives the columns ordered for sewing and joined by runs inside the glyph
    // (TrueType letters, which are never branched); without, as found.
    void SetSewingOrder(bool order) { m_Requests.SetSewingOrder(order); }

private:
    CGlyphRequests m_Requests;

    struct Fit {
        float sx = 1, sy = 1, ox = 0, oy = 0;
    };
    Fit FitToBlackBox(const CTypeAndPointsArray& elements) const;
};
