// The font maker's TrueType converter: one character of an installed face into the run lines and
// satin columns of a letter figure, in letter units (the face scaled to an ascent of 500). The
// face list, the measurement, the tracer's requests (each on the generation runner, waited for at
// most the wait limit, then cancelled and joined) and the curve geometry are the letter library's,
// which the editor's glyph converter shares; the stitches are the font maker's own: satin columns of type 3, rungs never
// farther apart than the longest stitch, and its own joins between columns.
#pragma once

#include "shared/letters/GlyphGeometry.h"
#include "shared/letters/GlyphRequests.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include <chrono>
#include <vector>

class CTTFontList;
class IGenerationHost;

class CFontTTFSew {
public:
    // The one colour of everything the converter makes.
    static constexpr UINT kColor = 120;
    // The contour types: a plain polyline, and a satin column whose points alternate between its
    // rails.
    static constexpr int kPlain = 0;
    static constexpr int kSatin = 3;
    // The longest step between rungs, squared.
    static constexpr long long kMaxRungStepSquared = 5000;

    explicit CFontTTFSew(CTTFontList* faces, std::chrono::milliseconds waitLimit = CGlyphRequests::kDefaultWaitLimit,
                         IGenerationHost* application = nullptr);

    // The whole conversion with the template style (0 regular, 1 italic, 2 bold, 3 bold italic):
    // TRUE with the figure filled and the letter box valid.
    BOOL ConvertGlyph(const LOGFONTA& face, WORD character, int style, CSewFig& figure);
    // The request's font: weight 700 for the bold styles, else 0; italic for the italic ones.
    static LOGFONTA StyledFont(const LOGFONTA& face, int style);
    // The glyph metrics and the letter box at the 500-unit ascent; FALSE when the face or the
    // glyph cannot be measured.
    BOOL MeasureGlyph(LOGFONTA& font, WORD character);
    // The contours into stitches; a glyph without contours, or a failed request, leaves one stitch
    // of no length at the box's left and top edge. FALSE when a request failed, was given up or an
    // item is of an unknown kind.
    BOOL TraceGlyph(const LOGFONTA& font, WORD character);

    static void AddPlainContour(const std::vector<glyphtrace::Point>& points, float x0, float y0,
                                CTypeAndPointsArray& contours);
    // The pieces of one stroke, each side flattened and the rails paired, joined into one satin
    // contour: a piece that begins with the rung the previous one ended on drops that rung; one
    // that does not is taken backwards without its last rung.
    static void AddStrokeContour(const std::vector<glyphtrace::Stroke>& pieces, float x0, float y0,
                                 CTypeAndPointsArray& contours);
    // The contours scaled into the black box (an extent without width or height keeps scale 1 on
    // that axis) and appended to the stitch list.
    void BuildStitches(const CTypeAndPointsArray& contours);
    // The stitch list as runs and blocks.
    void BuildSewFig(CSewFig& figure) const;

    // The tracer's hook (see CGlyphRequests).
    void SetTraceHookForTest(CGlyphRequests::TraceHook hook) { m_Requests.SetTraceHookForTest(std::move(hook)); }

    CSew m_Sew;
    CMask m_Mask;
    int m_BlackBoxX = 0, m_BlackBoxY = 0;
    int m_OriginX = 0, m_OriginY = 0;

private:
    CGlyphRequests m_Requests;
};
