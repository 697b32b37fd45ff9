// The letter record (construction, copying, the class-dependent copy) and its placement: the
// anchors of the letter box, the placement transform and the conversions of lengths.
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "editor/model/lettering/EmbText.h"

#include "branching/FKColumnSet.h"
#include "charts/ColData.h"
#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Places a letter in the design, starting from its box, segments and outlines in letter units.
// GetTransform is the centre of it: it takes the anchor from GetFontAnchorPoint, scales, turns and
// shifts the letter, and lets the owner text add the rest, or uses the layout fields when there is
// no owner. Points, box corners, segments and outlines are mapped through it. When the owner
// deforms its letters, a point goes through the matrix without the owner part, then the
// deformation, then the text's own transform. The length conversions build a separate, smaller
// transform, because size and position must not enter them.
IMPLEMENT_SERIAL(CLetter, CObject, 0)

namespace {

// Axis lengths below this count as a collapsed axis.
constexpr double kLetterCollapsedAxis = 1e-9;

// Maps the origin as well as the vector and measures between the two images, so a translation in
// the transform cancels out.
double LetterAxisLength(const CAffineTrans& t, float ux, float uy) {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    t.Transform(0.0f, 0.0f, &x0, &y0);
    t.Transform(ux, uy, &x1, &y1);
    return std::hypot(double(x1) - x0, double(y1) - y0);
}

// A measured length has no sign, so the sign of the value is put back: -20 along an axis stretched
// by 2 measures 40 and comes back as -40.
float LetterToDesignAlong(const CAffineTrans& t, float value, bool alongY) {
    const double length = LetterAxisLength(t, alongY ? 0.0f : value, alongY ? value : 0.0f);
    return float(value < 0 ? -length : length);
}

// Measures what one unit along the axis becomes and divides by it: 30 along an axis stretched by
// 1.5 gives 20. The sign of the value survives the division.
float DesignToLetterAlong(const CAffineTrans& t, float value, bool alongY) {
    const double unit = LetterAxisLength(t, alongY ? 0.0f : 1.0f, alongY ? 1.0f : 0.0f);
    if (unit < kLetterCollapsedAxis)
        return value;
    return float(value / unit);
}

} // namespace

CLetter::CLetter() = default;

CLetter::CLetter(const CDesignServices& services) {
    IDesignApplication& app = services.Application();
    // Replaces the member default of 45 for the Japanese language; other languages keep it.
    if (app.GetLanguageID() == IDesignApplication::LanguageJapanese)
        m_LineZigzagDensity = 40;
    m_LineColor = NearestToBlack(app);
}

UINT CLetter::NearestToBlack(IDesignApplication& application) {
    CColData* colours = application.GetColData();
    // Without colour data the chart is -1, and the range test below then fails at its first half,
    // before the null pointer would be used.
    const int chart = colours ? colours->GetCurrentChart() : -1;
    if (chart >= 0 && chart < colours->GetChartNum()) {
        try {
            return colours->GetNearestColorID(chart, 0);
        } catch (const CInvalidArgException&) {
            // A chart without threads has no colour nearest to black.
        }
    }
    return 0;
}

// Members that have no argument keep their in-class defaults. That includes the segments and
// letter box in m_LetterSew, which have to be set separately, and both validity flags, which stay
// FALSE.
CLetter::CLetter(CEmbText* text, WORD code, int fontId, float size, float shiftX, float shiftY, float angle,
                 int regionDensity, UINT regionColor, int regionKind, int regionUndersew, int regionUndersewType,
                 int regionUndersewDens, int fillFrequency, int fillPitch, int fillTurningType, int regionHalfStitch,
                 const CTilePat& fillPat, int tileWidth, int tileHeight, int tileOffsetDir, int tileRowOffset,
                 int tileColumnOffset, int tileDir, int tileMirrorX, int tileMirrorY, int tileUseStepPitchFrequency,
                 const CFPolylineBufArray& figOutlines, const CByteArray& figOutlineDirs,
                 const CPolylineBufArray& outline, const CPolylineBufArray& deformOutline, BOOL regionSew,
                 BOOL lineSew, int lineKind, UINT lineColor, int lineUndersew, int zigzagWidth, int zigzagDensity,
                 int lineHalfStitch, int sharpCornerType, int runPitch, int runTime, int triplePitch,
                 const CTilePat& motifPat, int motifWidth, int motifHeight, int motifHArrange, int motifVArrange,
                 int motifOffset, int motifInterval, int motifRunPitch, int motifStartEnd, int ev, int evInterval,
                 int evStroke, int evPitch, int evRunTime, int evStrokeTime, int evArrange, int stemWidth,
                 int stemSpace, int stemAngle, int stemType, int stemStartEnd, int candleDensity, int candleSize,
                 int candleSpace, int candleStartEnd, int pullCompensation)
    : m_Code(code), m_FontID(fontId), m_Size(size), m_ShiftX(shiftX), m_ShiftY(shiftY), m_Angle(angle),
      m_RegionDensity(regionDensity), m_RegionColor(regionColor), m_RegionKind(regionKind),
      m_RegionFillFrequency(fillFrequency), m_RegionFillPitch(fillPitch), m_RegionFillTurningType(fillTurningType),
      m_RegionHalfStitch(regionHalfStitch), m_RegionTilePat(fillPat), m_RegionTileWidth(tileWidth),
      m_RegionTileHeight(tileHeight), m_RegionTileOffsetDir(tileOffsetDir), m_RegionTileRowOffset(tileRowOffset),
      m_RegionTileColumnOffset(tileColumnOffset), m_RegionTileDir(tileDir), m_RegionTileMirrorX(tileMirrorX),
      m_RegionTileMirrorY(tileMirrorY), m_RegionTileUseStepPitchFrequency(tileUseStepPitchFrequency),
      m_RegionPullCompensation(pullCompensation), m_FigOutlines(figOutlines), m_Outline(outline),
      m_DeformOutline(deformOutline), m_RegionSew(regionSew), m_LineSew(lineSew), m_LineKind(lineKind),
      m_LineColor(lineColor), m_LineZigzagWidth(zigzagWidth), m_LineZigzagDensity(zigzagDensity),
      m_LineHalfStitch(lineHalfStitch), m_LineZigzagSharpCornerType(sharpCornerType), m_LineRunPitch(runPitch),
      m_LineRunTime(runTime), m_LineTriplePitch(triplePitch), m_LineMotifPat(motifPat),
      m_LineMotifWidth(motifWidth), m_LineMotifHeight(motifHeight), m_LineMotifHArrange(motifHArrange),
      m_LineMotifVArrange(motifVArrange), m_LineMotifOffset(motifOffset), m_LineMotifInterval(motifInterval),
      m_LineMotifRunPitch(motifRunPitch), m_LineMotifStartEnd(motifStartEnd), m_LineEV(ev),
      m_LineEVInterval(evInterval), m_LineEVStroke(evStroke), m_LineEVPitch(evPitch), m_LineEVRunTime(evRunTime),
      m_LineEVStrokeTime(evStrokeTime), m_LineEVArrange(evArrange), m_LineStemWidth(stemWidth),
      m_LineStemSpace(stemSpace), m_LineStemAngle(stemAngle), m_LineStemType(stemType),
      m_LineStemStartEnd(stemStartEnd), m_LineCandleDensity(candleDensity), m_LineCandleSize(candleSize),
      m_LineCandleSpace(candleSpace), m_LineCandleStartEnd(candleStartEnd), m_LineUndersew(lineUndersew),
      m_RegionUndersew(regionUndersew), m_RegionUndersewType(regionUndersewType),
      m_RegionUndersewDens(regionUndersewDens), m_pText(text) {
    // The directions are missing from the initialiser list and filled here. Without this line the
    // figure outlines would arrive with no directions beside them.
    m_FigOutlineDirs.Copy(figOutlineDirs);
}

// Each member is listed by hand, so a new field must be added here too, or copies silently fall
// back to its default. The validity flags are left out on purpose of the caches: they stay FALSE
// together with the null stitch pointers. The owner pointer is copied, so the copy refers to the
// same text until SetText changes it.
CLetter::CLetter(const CLetter& o)
    : CObject(), m_Code(o.m_Code), m_FontID(o.m_FontID), m_Size(o.m_Size), m_Scale(o.m_Scale),
      m_ShiftX(o.m_ShiftX), m_ShiftY(o.m_ShiftY), m_Angle(o.m_Angle), m_RegionDensity(o.m_RegionDensity),
      m_RegionColor(o.m_RegionColor), m_RegionKind(o.m_RegionKind), m_RegionFillFrequency(o.m_RegionFillFrequency),
      m_RegionFillPitch(o.m_RegionFillPitch), m_RegionFillTurningType(o.m_RegionFillTurningType),
      m_RegionHalfStitch(o.m_RegionHalfStitch), m_RegionTilePat(o.m_RegionTilePat),
      m_RegionTileWidth(o.m_RegionTileWidth), m_RegionTileHeight(o.m_RegionTileHeight),
      m_RegionTileOffsetDir(o.m_RegionTileOffsetDir), m_RegionTileRowOffset(o.m_RegionTileRowOffset),
      m_RegionTileColumnOffset(o.m_RegionTileColumnOffset), m_RegionTileDir(o.m_RegionTileDir),
      m_RegionTileMirrorX(o.m_RegionTileMirrorX), m_RegionTileMirrorY(o.m_RegionTileMirrorY),
      m_RegionTileUseStepPitchFrequency(o.m_RegionTileUseStepPitchFrequency),
      m_RegionPullCompensation(o.m_RegionPullCompensation), m_LetterSew(o.m_LetterSew), m_OneLetter(o.m_OneLetter),
      m_FigOutlines(o.m_FigOutlines), m_Outline(o.m_Outline), m_DeformOutline(o.m_DeformOutline),
      m_RegionSew(o.m_RegionSew), m_LineSew(o.m_LineSew), m_LineKind(o.m_LineKind), m_LineColor(o.m_LineColor),
      m_LineZigzagWidth(o.m_LineZigzagWidth), m_LineZigzagDensity(o.m_LineZigzagDensity),
      m_LineHalfStitch(o.m_LineHalfStitch), m_LineZigzagSharpCornerType(o.m_LineZigzagSharpCornerType),
      m_LineRunPitch(o.m_LineRunPitch), m_LineRunTime(o.m_LineRunTime), m_LineTriplePitch(o.m_LineTriplePitch),
      m_LineMotifPat(o.m_LineMotifPat), m_LineMotifWidth(o.m_LineMotifWidth), m_LineMotifHeight(o.m_LineMotifHeight),
      m_LineMotifHArrange(o.m_LineMotifHArrange), m_LineMotifVArrange(o.m_LineMotifVArrange),
      m_LineMotifOffset(o.m_LineMotifOffset), m_LineMotifInterval(o.m_LineMotifInterval),
      m_LineMotifRunPitch(o.m_LineMotifRunPitch), m_LineMotifStartEnd(o.m_LineMotifStartEnd), m_LineEV(o.m_LineEV),
      m_LineEVInterval(o.m_LineEVInterval), m_LineEVStroke(o.m_LineEVStroke), m_LineEVPitch(o.m_LineEVPitch),
      m_LineEVRunTime(o.m_LineEVRunTime), m_LineEVStrokeTime(o.m_LineEVStrokeTime),
      m_LineEVArrange(o.m_LineEVArrange), m_LineStemWidth(o.m_LineStemWidth), m_LineStemSpace(o.m_LineStemSpace),
      m_LineStemAngle(o.m_LineStemAngle), m_LineStemType(o.m_LineStemType), m_LineStemStartEnd(o.m_LineStemStartEnd),
      m_LineCandleDensity(o.m_LineCandleDensity), m_LineCandleSize(o.m_LineCandleSize),
      m_LineCandleSpace(o.m_LineCandleSpace), m_LineCandleStartEnd(o.m_LineCandleStartEnd),
      m_LineFigRect(o.m_LineFigRect), m_LineUndersew(o.m_LineUndersew), m_RegionUndersew(o.m_RegionUndersew),
      m_RegionUndersewType(o.m_RegionUndersewType), m_RegionUndersewDens(o.m_RegionUndersewDens),
      m_LayoutX(o.m_LayoutX), m_LayoutY(o.m_LayoutY), m_LayoutAngle(o.m_LayoutAngle),
      m_BaselineAngle(o.m_BaselineAngle), m_pText(o.m_pText) {
    m_FigOutlineDirs.Copy(o.m_FigOutlineDirs);
}

// Defaulted here because the header only forward-declares CFKColumnSet, and the unique_ptr to it
// needs the complete type to delete it.
CLetter::~CLetter() = default;

// Builds a plain CLetter whatever the object is, so a derived class must override this to keep its
// own part in the copy.
std::unique_ptr<CLetter> CLetter::Clone() const { return std::make_unique<CLetter>(*this); }

const CDesignServices& CLetter::Services() const {
    // The placement methods below test the owner themselves and also work without one; code that
    // goes through here does not.
    if (!m_pText)
        throw CNotSupportedException("a letter without its text");
    return m_pText->GetServices();
}

// ---- Placement.

void CLetter::GetAnchorPos(int code, float* x, float* y) const {
    // Negative codes are refused as well. The outputs then keep what the caller put there, so they
    // must be initialised before the call, as GetTransform does with 0.
    if (code < 0 || code >= 9)
        return;
    const CMask& box = m_LetterSew.m_Mask;
    // The codes run row by row from the top left: 7 gives column 1 and row 2, the bottom centre; 5
    // gives column 2 and row 1, the middle right.
    const int column = code % 3, row = code / 3;
    // The halving is done in float and keeps half units: a left edge of 0 and a width of 5 put the
    // centre at 2.5.
    if (column == 0)
        *x = float(box.FLeft());
    else if (column == 1)
        *x = float(box.FLeft()) + float(box.FWidth()) / 2.0f;
    else
        *x = float(box.FRight());
    if (row == 0)
        *y = float(box.FTop());
    else if (row == 1)
        *y = float(box.FBottom()) - float(box.FHeight()) / 2.0f;
    else
        *y = float(box.FBottom());
}

void CLetter::GetFontAnchorPoint(float* x, float* y) const {
    int code = AnchorBottomCentre;
    // The text holds two anchors. The one for vertical faces applies just to a TrueType letter
    // whose face is in that form; without a text the bottom centre stands.
    if (m_pText)
        code = IsTrueType() && IsVerticalFace() ? m_pText->GetVerticalFaceAnchor() : m_pText->GetLetterAnchor();
    GetAnchorPos(code, x, y);
}

BOOL CLetter::HasEmptyBox() const {
    const CMask& box = m_LetterSew.m_Mask;
    return box.FHeight() == 0 || box.FWidth() == 0;
}

float CLetter::GetWidth() const {
    const CMask& box = m_LetterSew.m_Mask;
    // Only the height is a divisor, so only it is tested; a width of 0 gives 0 by itself. With an
    // inner box of 40 by 80, size 100 and scale 1 the width is 50.
    if (box.FHeight() == 0)
        return 0.0f;
    return float(double(box.FWidth()) / double(box.FHeight()) * m_Size * m_Scale);
}

float CLetter::GetAscent() const {
    const CMask& box = m_LetterSew.m_Mask;
    if (box.FHeight() == 0)
        return 0.0f;
    // The top margin is the distance from the outer to the inner top. An inner height of 80 with a
    // margin of 10 and a letter height of 100 gives 112.5.
    return GetHeight() * float(box.FHeight() + (box.FTop() - box.Top())) / float(box.FHeight());
}

float CLetter::GetDescent() const {
    const CMask& box = m_LetterSew.m_Mask;
    if (box.FHeight() == 0)
        return 0.0f;
    // Just the margin below the inner box counts: 20 under an inner height of 80 gives 25 for a
    // letter height of 100.
    return GetHeight() * float(box.Bottom() - box.FBottom()) / float(box.FHeight());
}

// Tells the length conversions which axis carries the height: y for an ordinary glyph, x for a
// turned one.
BOOL CLetter::IsTurnedGlyph() const {
    if (IsTrueType())
        return IsVerticalFace();
    return m_Code == 0xFF08 || m_Code == 0xFF09;
}

// The steps apply in the order written, and the order matters: the anchor goes to the origin
// first, so that scaling and turning leave it in place, and the shift and the layout move it
// afterwards.
CAffineTrans CLetter::GetTransform(BOOL withOwner) const {
    CAffineTrans t;
    float ax = 0.0f, ay = 0.0f;
    GetFontAnchorPoint(&ax, &ay);
    t.Translate(-ax, -ay);
    // Both inner extents are divisors, so an empty box must skip this step. GetWidth keeps the
    // proportions, so the two factors agree: a box of 40 by 80 at height 160 has width 80, and
    // both are 2.
    if (!HasEmptyBox()) {
        const CMask& box = m_LetterSew.m_Mask;
        const float sy = m_Size * m_Scale / float(box.FHeight());
        const float sx = GetWidth() / float(box.FWidth());
        t.Scale(sx, sy);
    }
    const BOOL vertical = m_pText && m_pText->IsVertical();
    // A full-width parenthesis of a font letter gets a further quarter turn in vertical text. The
    // sum is formed in 64 bits and wrapped: 300 + 90 is 390 and becomes 30.
    if (vertical && !IsTrueType() && (m_Code == 0xFF08 || m_Code == 0xFF09))
        t.Rotate(float((LetterTrunc(m_Angle) + 90LL) % 360));
    else
        t.Rotate(m_Angle);
    // Added after the rotation, so the letter's own angle does not turn the shift. A shift of 10
    // moves y by 10 in horizontal text and x by 10 in vertical text, but y by -10 for a
    // vertical-face TrueType letter there.
    if (!vertical)
        t.Translate(0.0f, m_ShiftY);
    else if (IsTrueType() && IsVerticalFace())
        t.Translate(0.0f, -m_ShiftY);
    else
        t.Translate(m_ShiftY, 0.0f);
    // The owner appends its placement to what has been built so far. Without one, withOwner has no
    // effect and the layout angle turns the letter before the layout position moves it.
    if (m_pText) {
        m_pText->AppendLetterPlacement(*this, t, withOwner);
    } else {
        t.Rotate(m_LayoutAngle);
        t.Translate(m_LayoutX, m_LayoutY);
    }
    return t;
}

CFPoint CLetter::TransformPointF(float x, float y) const {
    // The deformation cannot be folded into the matrix, so the mapping is split around it. Asking
    // for the owner part in the first step would apply the text's transform twice.
    if (m_pText && m_pText->DeformsLetters()) {
        float px = 0.0f, py = 0.0f;
        GetTransform(FALSE).Transform(x, y, &px, &py);
        CFPoint p = m_pText->DeformLetterPoint(CFPoint(px, py));
        m_pText->GetTransform()->Transform(p.x, p.y, &px, &py);
        return CFPoint(px, py);
    }
    float px = 0.0f, py = 0.0f;
    GetTransform(TRUE).Transform(x, y, &px, &py);
    return CFPoint(px, py);
}

CPoint CLetter::TransformPoint(int x, int y) const {
    const CFPoint p = TransformPointF(float(x), float(y));
    return CPoint(CEMath::round(p.x), CEMath::round(p.y));
}

CPoint CLetter::GetCentrePoint() const {
    const CMask& box = m_LetterSew.m_Mask;
    // The middle is taken in letter units and then mapped. In a deformed text it need not be the
    // middle of the mapped box.
    return TransformPoint((box.FLeft() + box.FRight()) / 2, (box.FTop() + box.FBottom()) / 2);
}

void CLetter::GetBoxCorners(BOOL inner, BOOL withOwner, CFPoint* bottomLeft, CFPoint* bottomRight, CFPoint* topLeft,
                            CFPoint* topRight) const {
    const CMask& box = m_LetterSew.m_Mask;
    const float l = float(inner ? box.FLeft() : box.Left()), r = float(inner ? box.FRight() : box.Right());
    const float t = float(inner ? box.FTop() : box.Top()), b = float(inner ? box.FBottom() : box.Bottom());
    // Uses the matrix alone, even when the text deforms its letters; a caller that needs the
    // deformed corners has to deform them itself, as GetBoundRect does. Corners passed as null are
    // skipped.
    const CAffineTrans trans = GetTransform(withOwner);
    auto map = [&trans](float x, float y, CFPoint* out) {
        if (out)
            trans.Transform(x, y, &out->x, &out->y);
    };
    map(l, b, bottomLeft);
    map(r, b, bottomRight);
    map(l, t, topLeft);
    map(r, t, topRight);
}

CRect CLetter::GetBoundRect() const {
    std::vector<CFPoint> samples;
    if (m_pText && m_pText->DeformsLetters()) {
        // Corners without the owner part, because the deformation comes before the text's
        // transform.
        CFPoint bl, br, tl, tr;
        GetBoxCorners(FALSE, FALSE, &bl, &br, &tl, &tr);
        for (int edge = 0; edge < 2; ++edge) {
            const CFPoint a = edge == 0 ? tl : bl, b = edge == 0 ? tr : br;
            // A deformed edge may bulge beyond its ends, so the top and bottom edges are each
            // sampled at 17 points, both ends included; i = 8 gives 0.5, the middle. The rectangle
            // is as fine as this sampling.
            for (int i = 0; i <= 16; ++i) {
                const float f = float(i) / 16.0f;
                CFPoint p = m_pText->DeformLetterPoint(CFPoint(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f));
                float x = 0.0f, y = 0.0f;
                m_pText->GetTransform()->Transform(p.x, p.y, &x, &y);
                samples.emplace_back(float(CEMath::round(x)), float(CEMath::round(y)));
            }
        }
    } else {
        // An affine map keeps the edges straight, so the four corners are enough for the bounds.
        CFPoint c[4];
        GetBoxCorners(FALSE, TRUE, &c[0], &c[1], &c[2], &c[3]);
        samples.assign(c, c + 4);
    }
    // There are 34 samples in the deformed case and 4 otherwise, so the first one exists.
    float minX = samples[0].x, maxX = minX, minY = samples[0].y, maxY = minY;
    for (const CFPoint& p : samples) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return CRect(CEMath::round(minX), CEMath::round(minY), CEMath::round(maxX), CEMath::round(maxY));
}

// Appends to out without clearing it, keeping the type and colour of each segment.
void CLetter::GetDesignSegments(CSew& out) const {
    const bool deformed = m_pText && m_pText->DeformsLetters();
    const CAffineTrans trans = GetTransform(TRUE);
    for (int i = 0; i < m_LetterSew.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = m_LetterSew.m_Sew.GetAt(i);
        CPoints points = seg.GetPoints();
        if (deformed) {
            // The points are mapped one at a time because the deformation is no matrix; each call
            // builds the letter's transform again.
            for (int k = 0; k < points.GetSize(); ++k) {
                const CPoint p = LetterPointAt(points, k);
                points.SetAt(k, TransformPoint(p.x, p.y));
            }
        } else {
            trans.Transform(&points);
        }
        out.Add(CSewSeg(seg.GetType(), seg.GetColor(), points, 1));
    }
}

void CLetter::GetDesignOutline(CPolylineBufArray& out) const {
    // A deforming text has its own source outline, which must match the choice TransformPoint
    // makes for the mapping.
    const CPolylineBufArray& source = m_pText && m_pText->DeformsLetters() ? m_DeformOutline : m_Outline;
    for (const CPolylineBufI& line : source) {
        CPolylineBufI mapped;
        for (int i = 0; i < line.m_nCount; ++i) {
            const CPoint p = TransformPoint(line.m_pBuf[i].x, line.m_pBuf[i].y);
            // Rounding can drop neighbouring points on the same design point, and such repeats are
            // left out. Only the direct predecessor is compared, so the end point of a closed
            // contour that equals its first point stays.
            if (mapped.m_nCount > 0 && mapped.m_pBuf[mapped.m_nCount - 1] == p)
                continue;
            mapped.AddPoint(p);
        }
        // Added even when no or one point is left, so each source line has its counterpart in the
        // same order.
        out.push_back(mapped);
    }
}

// ---- Lengths.

namespace {

// Leaves out the box scaling and the layout, so the letter side of these conversions is in the
// units of m_Size and m_ShiftY, not in those of the letter box. Without an owner at most the
// rotation remains, which does not change lengths.
CAffineTrans LetterLengthTransform(const CLetter& letter, BOOL withAngle) {
    CAffineTrans t;
    if (withAngle)
        t.Rotate(letter.m_Angle);
    if (CEmbText* text = letter.GetText())
        t.PostMultiply(*text->GetTransform());
    return t;
}

} // namespace

// With angle 0 and a text transform that stretches x by 2 and y by 3, a design height of 60 gives
// 20 for an ordinary glyph and 30 for a turned one.
float CLetter::DesignHeightToLetter(float value) const {
    return DesignToLetterAlong(LetterLengthTransform(*this, TRUE), value, !IsTurnedGlyph());
}
float CLetter::LetterHeightToDesign(float value) const {
    return LetterToDesignAlong(LetterLengthTransform(*this, TRUE), value, !IsTurnedGlyph());
}
// The width lies across the height, so the axis choice is the opposite of the one in
// LetterHeightToDesign.
float CLetter::LetterWidthToDesign(float value) const {
    return LetterToDesignAlong(LetterLengthTransform(*this, TRUE), value, IsTurnedGlyph() != FALSE);
}
// The axis follows GetTransform, which adds the shift along y in horizontal text and along x in
// vertical text. The letter's angle is left out because the shift is added after that rotation.
float CLetter::DesignShiftToLetter(float value) const {
    const bool vertical = m_pText && m_pText->IsVertical();
    return DesignToLetterAlong(LetterLengthTransform(*this, FALSE), value, !vertical);
}
float CLetter::LetterShiftToDesign(float value) const {
    const bool vertical = m_pText && m_pText->IsVertical();
    return LetterToDesignAlong(LetterLengthTransform(*this, FALSE), value, !vertical);
}
// An offset runs along the writing direction, so it uses the axis the shift does not: x in
// horizontal text, y in vertical text.
float CLetter::DesignOffsetToLetter(float value) const {
    const bool vertical = m_pText && m_pText->IsVertical();
    return DesignToLetterAlong(LetterLengthTransform(*this, FALSE), value, vertical);
}
float CLetter::LetterOffsetToDesign(float value) const {
    const bool vertical = m_pText && m_pText->IsVertical();
    return LetterToDesignAlong(LetterLengthTransform(*this, FALSE), value, vertical);
}

double CLetter::GetMinimumHeight() const {
    // The lower limit needs both one of these fonts and a text that allows it; a letter without an
    // owner gets 50.
    if ((m_FontID == 303 || m_FontID == 304 || m_FontID == 311) && m_pText && m_pText->AllowsSmallTextHeights())
        return 30.0;
    return 50.0;
}

// The class is looked up by its run-time name, so nothing here links to the font library. The
// string must equal the name the class is registered under, or the answer is FALSE for every
// letter. Classes derived from it count too.
BOOL CLetter::IsUserFontLetter() const {
    // The class lives in the font library; without it no letter is of it.
    const CRuntimeClass* userFont = CRuntimeClass::FromName("CUDLetter");
    return userFont && IsKindOf(userFont) ? TRUE : FALSE;
}
