// CLetter: one letter of a text: its character and font, size, scale, shift and angle, the full
// region and line sewing attributes, its shape (the font's satin-column figures, its own segments
// and letter box in letter units, its outline contours) and the caches derived from them (region
// and line stitches, the branching column set, the design outline, the line figure).
//
// Letters are no design objects of their own: their owner text lays them out, sews them and asks
// the editor around them for what they need. TrueType and user-font letters derive from it in the
// font library; whatever depends on the class is asked of the letter (the virtuals below).
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "shared/letters/OneLetter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/LetterSewing.h"
#include "editor/model/lettering/SharedLines.h"

#include "geometry/AffineTrans.h"
#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"
#include "stitch/expander/Expander2Enums.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Object.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>
#include <vector>

class CEmbText;
class CExpander2;
class CFKColumnSet;
class CFKSew;
class CLetterOutlineCache;
class CReadLetterShapes;
struct tagQXRegion;

// Float polylines of the font figures' outlines.
using CFPolylineBufArray = std::vector<CPolylineBufF>;

class CLetter : public CObject {
    DECLARE_SERIAL(CLetter)
public:
    // Anchor codes of the letter box's 3 x 3 grid.
    enum Anchor {
        AnchorTopLeft = 0,
        AnchorTopCentre = 1,
        AnchorTopRight = 2,
        AnchorCentre = 4,
        AnchorMiddleRight = 5,
        AnchorBottomCentre = 7,
        AnchorBottomRight = 8
    };

    // The loader's letter: the defaults of the record, line colour 0 until the record sets it.
    CLetter();
    // A new letter of the editor: the defaults, with the line colour nearest to black in the
    // current chart and the zigzag density of the edition.
    explicit CLetter(const CDesignServices& services);
    // From values (the text and monogram dialogs): scale 1.0, empty caches, no layout, no old
    // index; the four outline arrays copied.
    CLetter(CEmbText* text, WORD code, int fontId, float size, float shiftX, float shiftY, float angle,
            int regionDensity, UINT regionColor, int regionKind, int regionUndersew, int regionUndersewType,
            int regionUndersewDens, int fillFrequency, int fillPitch, int fillTurningType, int regionHalfStitch,
            const CTilePat& fillPat, int tileWidth, int tileHeight, int tileOffsetDir, int tileRowOffset,
            int tileColumnOffset, int tileDir, int tileMirrorX, int tileMirrorY, int tileUseStepPitchFrequency,
            const CFPolylineBufArray& figOutlines, const CByteArray& figOutlineDirs, const CPolylineBufArray& outline,
            const CPolylineBufArray& deformOutline, BOOL regionSew, BOOL lineSew, int lineKind, UINT lineColor,
            int lineUndersew, int zigzagWidth, int zigzagDensity, int lineHalfStitch, int sharpCornerType,
            int runPitch, int runTime, int triplePitch, const CTilePat& motifPat, int motifWidth, int motifHeight,
            int motifHArrange, int motifVArrange, int motifOffset, int motifInterval, int motifRunPitch,
            int motifStartEnd, int ev, int evInterval, int evStroke, int evPitch, int evRunTime, int evStrokeTime,
            int evArrange, int stemWidth, int stemSpace, int stemAngle, int stemType, int stemStartEnd,
            int candleDensity, int candleSize, int candleSpace, int candleStartEnd, int pullCompensation);
    // Everything but the caches: no stitches, no column set, no line figure or design outline,
    // entry and exit positions 0, old index -1.
    CLetter(const CLetter& other);
    CLetter& operator=(const CLetter&) = delete;
    ~CLetter() override;

    // The letter record: code, font, the five floats and every sewing attribute, colours as
    // thread-list indexes, patterns as indexes into the document's tables (memory archives: the
    // patterns themselves). Reading takes every design-file version, gives the fields an older
    // version lacks the values it meant, and loads the shape again from the font, a missing
    // font replaced by its group's fallback with the document's load warnings. A truncated or
    // damaged record, a float that is not a number, raises the archive exception.
    void Serialize(CArchive& ar) override;
    // The colour nearest to black in the current chart, the line colour of new letters; 0 when
    // the chart has no threads.
    static UINT NearestToBlack(IDesignApplication& application);
    // The shape of the letter's code from its font again (fonts 0 to 599; TrueType and user
    // fonts are their classes' affair), a missing font file replaced by the fallback of its
    // group: 400 for monogram fonts, 300 for small-text fonts, 5 for the others.
    // Within one read, letters of the same shape copy the first one's (shapes, may be null).
    void ReloadShape(const CDesignServices& services, CReadLetterShapes* shapes = nullptr);

    // ---- What depends on the letter's class (the font library's letters override these).
    // A copy of the letter's own class.
    virtual std::unique_ptr<CLetter> Clone() const;
    virtual BOOL IsTrueType() const { return FALSE; }
    // A TrueType letter's face is the vertical ("@") form.
    virtual BOOL IsVerticalFace() const { return FALSE; }
    // The installed-face list holds the letter's face in the asked form.
    virtual BOOL HasVerticalFace(BOOL /*vertical*/) const { return FALSE; }
    // Switches the face to the asked form and rebuilds the glyph; TRUE when nothing needed to
    // change or both rebuilds succeeded, FALSE (the letter unchanged) when one failed.
    virtual BOOL SetVerticalFace(BOOL /*vertical*/) { return TRUE; }
    virtual CString GetFaceName() const { return CString(); }
    // A TrueType letter's face: its LOGFONT fields. FALSE for other letters.
    virtual BOOL GetTrueTypeFace(LOGFONTA* /*face*/) const { return FALSE; }
    // A TrueType letter takes the face (its glyph is not rebuilt here); other letters ignore it.
    virtual void SetTrueTypeFace(const LOGFONTA& /*face*/) {}
    // A TrueType letter of an older design whose height its record corrected: its vertical shift
    // takes half (mode 1) or all (mode 2) of the height lost. Other letters have lost nothing.
    virtual void AdjustShiftForOldHeight(int /*mode*/) {}
    // The letter is of the font library's user-font class (by its run-time class).
    BOOL IsUserFontLetter() const;

    // ---- Owner.
    CEmbText* GetText() const { return m_pText; }
    void SetText(CEmbText* text) { m_pText = text; }

    // ---- Placement and geometry (letter units to design coordinates).
    // A code of 9 or more leaves the outputs untouched.
    void GetAnchorPos(int code, float* x, float* y) const;
    void GetFontAnchorPoint(float* x, float* y) const;
    // size x scale x inner width / inner height; 0 for an empty box.
    float GetWidth() const;
    float GetHeight() const { return m_Size * m_Scale; }
    // height x (inner height + top margin) / inner height, and height x bottom margin / inner
    // height; 0 for an empty box.
    float GetAscent() const;
    float GetDescent() const;
    // The letter box is empty (no inner height or width): it is placed at its layout point with
    // scale 1 and sews nothing.
    BOOL HasEmptyBox() const;
    CAffineTrans GetTransform(BOOL withOwner) const;
    CFPoint TransformPointF(float x, float y) const;
    CPoint TransformPoint(int x, int y) const;
    CPoint GetCentrePoint() const;
    void GetBoxCorners(BOOL inner, BOOL withOwner, CFPoint* bottomLeft, CFPoint* bottomRight, CFPoint* topLeft,
                       CFPoint* topRight) const;
    CRect GetBoundRect() const;
    void GetDesignSegments(CSew& out) const;
    void GetDesignOutline(CPolylineBufArray& out) const;
    // Length conversions; across a collapsed axis the value comes back unchanged.
    float DesignHeightToLetter(float value) const;
    float LetterHeightToDesign(float value) const;
    float LetterWidthToDesign(float value) const;
    float DesignShiftToLetter(float value) const;
    float LetterShiftToDesign(float value) const;
    float DesignOffsetToLetter(float value) const;
    float LetterOffsetToDesign(float value) const;
    double GetMinimumHeight() const;

    // ---- Figures from the font shape.
    // The outlines are taken from the cache when it has them for the shape, and left there.
    void SetOneLetter(const COneLetter& shape, BOOL withOutlines, CLetterOutlineCache* outlines = nullptr);
    void BuildSewFig();
    void BuildFigureOutlines(CLetterOutlineCache* cache = nullptr);
    void SetGlyphRegion(const CPolylineBufArray& outlines) { m_Outline = outlines; }
    void SetGlyphOutline(const CPolylineBufArray& outlines) { m_DeformOutline = outlines; }
    void GetOutlineContours(CPolylineBufArray& contours, CByteArray& dirs) const;
    // The letter's look as an outline object takes it over (CEmbLine::SetAttributesFrom): mirror
    // flags, both sewings' switches, kinds and colours, and the attribute values. The letter's own
    // line stitches are sewn from the same values.
    CLetterSewing GetOutlineSewing() const;
    BOOL IsRegionPartSewn() const;
    BOOL IsLinePartSewn() const;
    BOOL HasRegionData() const;
    BOOL HasLineOutline() const;
    // The fonts with outlines and line stitches: TrueType, 0 to 94 and 400 to 599 but 24 and 28.
    BOOL IsLineFont() const;
    // Column polygons of one satin-column segment (rail 1 at even, rail 2 at odd indexes), each as
    // a closed-by-convention polygon of more than 3 points. An odd last point is ignored.
    static std::vector<std::vector<CFPoint>> ColumnPolygons(const CPoints& points);
    static BOOL IsDegeneratePair(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d);
    static BOOL PairBreaksPolygon(const std::vector<CFPoint>& polygon, const CFPoint& a, const CFPoint& b);
    // Unites the records in place until no two can be; the records removed are freed.
    static void UniteRegions(std::vector<tagQXRegion>& regions);

    // ---- Region stitches.
    void MakeStitches();
    void MakeRegionStitches();
    CSew* GetRegionStitches();
    static BOOL IsBranchableFont(int fontId, BOOL refuseTrueType);
    BOOL CanBranch(BOOL refuseTrueType) const { return IsBranchableFont(m_FontID, refuseTrueType); }
    // A letter with region sewing off still sews its region in these fonts.
    static BOOL SewsRegionWhenOff(int fontId);
    void MakeSatinRegionStitches();
    // The lock stitches of figure segment i in the satin route: at a free start after the first
    // segment unless it was under-sewn, at a free end before the last.
    static STOP_PATTERN SatinStopPattern(const CSewFig& figure, int i, BOOL underSewn);
    static void SegmentsToSewFig(const CSew& segments, CSewFig& figure, BOOL joinWithFeeds);
    void GetSewFigure(CSewFig& figure) const;
    // The document's current patterns for those the letter's kinds do not use.
    void ApplyDocumentPatterns(const IDesignDocument& document);
    // The region colour, also in the letter's own segments.
    void SetRegionColor(UINT color);
    // A new glyph: code, font id, and the stitch data (segments and letter box) as the letter's
    // own, recoloured with the region colour.
    void SetShape(WORD code, int fontId, const CMorvSew& data);

    // ---- Drawing (design coordinates on the given context; the view's client area in its
    // device pixels for the not-XOR feedback and the handles).
    // The pen of the outline preview by the line kind, in the line colour (neutral: colour 103);
    // a letter without line or region sewing a black dotted one, one with region sewing only
    // none (PS_NULL).
    void GetOutlinePen(LOGPEN* pen, BOOL neutral) const;
    // outline FALSE: the letter's segments in their colours (nothing for a letter of a line font
    // whose region sewing is off); TRUE: the preview of its outline in the pen of its line kind.
    void Draw(CDC* dc, BOOL outline);
    // The design outline as open polylines, black and dotted (letters with line stitches only).
    void DrawOutline(CDC* dc);
    // The letter's shape (a TrueType letter's outline; otherwise the rails and end edges of its
    // satin columns, or its runs when it has none) black and dotted, in design coordinates.
    void DrawShape(CDC* dc);
    // The same on the view's client area in the not-XOR mix: drawn twice it is gone.
    void DrawShapeXor();
    std::vector<std::vector<CPoint>> GetShapeLines();
    // The shape as polygons: each satin column closed around its rails, runs when no column.
    void AddOutlinePolygons(CPolylineBufArray& out);
    // The letter's own segments, their satin columns, as the clip region of the context.
    void SetClipRegion(CDC* dc);

    // ---- Hit tests and handles.
    // part 0 the region, 1 the line, -1 either (region first); a design point. The line test
    // reads the kept outline and line figure, within a tolerance by the line kind and the zoom.
    BOOL HitTest(CPoint point, int part);
    BOOL HitsRegion(CPoint point) const;
    // p1 moved the distance toward p2, rounded; p1 when the two are one point.
    static CPoint PointToward(CPoint p1, CPoint p2, int distance);
    // The design point of an anchor of the letter box.
    CPoint AnchorPoint(int code) const;
    // The angle at anchor `at` from the point 100 above it to anchor `toward`; upright: as if
    // the letter's own angle were 0.
    float AngleAtAnchors(int at, int toward, BOOL upright);
    // The handle of anchor 7 (shift), 0 (rotate) or 2 (size) in device pixels of the view: its
    // rectangle and its diamond (top, left, bottom, right middles, turned with the letter).
    // Other codes leave both as they are.
    void GetHandleShape(int code, IDesignView& view, CRect* rect, POINT diamond[4]);
    void DrawHandle(int code, IDesignView& view);
    // Shift, rotate (not in a monogram) and size handles.
    void DrawHandles(IDesignView& view);
    // Whether the design point hits handle 2 or 7 (their diamonds) or 0 (its rectangle; never in
    // a monogram); other codes never hit.
    BOOL HitTestHandle(int code, IDesignView& view, int x, int y);
    // 4 the size handle, 3 the rotate handle, 1 the shift handle, 2 the letter, 0 nothing.
    int HitTestHandles(IDesignView& view, int x, int y);
    // q the projection of p on the line through a and b, t its parameter (0 and a when the two
    // are one point).
    static void ProjectOnLine(CFPoint p, CFPoint a, CFPoint b, CFPoint* q, float* t);
    // A handle dragged by a design distance: the letter's new shift across the writing direction,
    // angle in [0, 360), height (held to the minimum unless the letters are deformed) and the
    // signed offset along the writing direction. Nothing of the letter changes.
    void DragShift(int dx, int dy, float* shift);
    void DragAngle(int dx, int dy, float* angle);
    void DragHeight(int dx, int dy, float* height);
    void DragOffset(int x0, int y0, int x1, int y1, float* offset);

    // ---- Automatic branching.
    void MakeColumnSet();
    void DeleteColumnSet();
    CFKColumnSet* GetColumnSet() const { return m_pColumnSet.get(); }
    static void SewToColumnSew(const CSew& segments, CFKSew& out);
    static void ColumnSewToSewFig(const CFKSew& in, CSewFig& out);
    // The under-lay word of the region under-sewing settings.
    static DWORD UnderlayKindFor(int undersew, int type, int density);
    static BOOL UsesFeedMixedRun(int fontId);
    void MakeBranchedRegionStitches();
    static STOP_PATTERN DecideStopPattern(CSew stitches, int index);
    // The routed, expanded stitches with their lock stitches into out: end locks only before a
    // jump, start locks only after one; touching segments join without any.
    static void JoinRoutedStitches(const CSew& expanded, CSew& out);
    void GetOutlineSewFigure(CSewFig& out);
    CPoint GetEntryPoint(BOOL line);
    CPoint GetExitPoint(BOOL line);

    // ---- Line stitches.
    void MakeLineStitches();
    CSew* GetLineStitches();
    void PrepareLineOutline();
    void ClearLineOutline() { m_DesignOutline.clear(); }
    const CPolylineBufArray& GetDesignOutlineCache() const { return m_DesignOutline; }
    void ConnectLineTo(CLetter* next, BOOL unconnected);
    static void FindLineConnection(const CPoint* a, int countA, const CPoint* b, int countB, int type, int* indexA,
                                   float* paramA, int* indexB, float* paramB);
    static double FindFarthestVertex(const CPoint* points, int count, int x, int y, int* index);
    static CPoint PointOnSegment(CPoint a, CPoint b, float t);
    void BuildLineFigure(const CPolylineBufArray& outlines);
    CRect UpdateFrameRect();
    const CSewFig& GetLineFig() const { return m_LineFig; }

    // ---- Record fields (the archive record, the accessors and the layout reach them).
    BOOL m_bRegionSewValid = FALSE;
    BOOL m_bLineSewValid = FALSE;
    WORD m_Code = 0;
    int m_FontID = 0;
    float m_Size = 0.0f;
    float m_Scale = 1.0f;
    float m_ShiftX = 0.0f;
    float m_ShiftY = 0.0f;
    float m_Angle = 0.0f;
    int m_RegionDensity = 45;
    UINT m_RegionColor = 0;
    int m_RegionKind = 0;
    int m_RegionFillFrequency = 30;
    int m_RegionFillPitch = 40;
    int m_RegionFillTurningType = 0;
    int m_RegionHalfStitch = 0;
    CTilePat m_RegionTilePat;
    int m_RegionTileWidth = 75;
    int m_RegionTileHeight = 75;
    int m_RegionTileOffsetDir = 0;
    int m_RegionTileRowOffset = 0;
    int m_RegionTileColumnOffset = 0;
    int m_RegionTileDir = 0;
    int m_RegionTileMirrorX = 0;
    int m_RegionTileMirrorY = 0;
    int m_RegionTileUseStepPitchFrequency = 0;
    int m_RegionPullCompensation = 0;
    CMorvSew m_LetterSew;
    COneLetter m_OneLetter;
    // Shared with the letters of the same shape until one changes them.
    CSharedLines<CPolylineBufF> m_FigOutlines;
    CByteArray m_FigOutlineDirs;
    CSharedLines<CPolylineBufI> m_Outline;
    CSharedLines<CPolylineBufI> m_DeformOutline;
    BOOL m_RegionSew = TRUE;
    BOOL m_LineSew = FALSE;
    int m_LineKind = 1;
    UINT m_LineColor = 0;
    int m_LineZigzagWidth = 20;
    int m_LineZigzagDensity = 45;
    int m_LineHalfStitch = 0;
    int m_LineZigzagSharpCornerType = 0;
    int m_LineRunPitch = 20;
    int m_LineRunTime = 1;
    int m_LineTriplePitch = 20;
    CTilePat m_LineMotifPat;
    int m_LineMotifWidth = 50;
    int m_LineMotifHeight = 50;
    int m_LineMotifHArrange = 0;
    int m_LineMotifVArrange = 0;
    int m_LineMotifOffset = 0;
    int m_LineMotifInterval = 0;
    int m_LineMotifRunPitch = 100;
    int m_LineMotifStartEnd = 0;
    int m_LineEV = 0;
    int m_LineEVInterval = 50;
    int m_LineEVStroke = 25;
    int m_LineEVPitch = 20;
    int m_LineEVRunTime = 1;
    int m_LineEVStrokeTime = 1;
    int m_LineEVArrange = 0;
    int m_LineStemWidth = 20;
    int m_LineStemSpace = 15;
    int m_LineStemAngle = 45;
    int m_LineStemType = 1;
    int m_LineStemStartEnd = 0;
    int m_LineCandleDensity = 1;
    int m_LineCandleSize = 50;
    int m_LineCandleSpace = 10;
    int m_LineCandleStartEnd = 0;
    int m_LineEntryIndex = 0;
    float m_LineEntryPos = 0.0f;
    int m_LineExitIndex = 0;
    float m_LineExitPos = 0.0f;
    CRect m_LineFigRect;
    int m_LineUndersew = 0;
    int m_RegionUndersew = 0;
    int m_RegionUndersewType = 0;
    int m_RegionUndersewDens = 1;
    float m_LayoutX = 0.0f;
    float m_LayoutY = 0.0f;
    float m_LayoutAngle = 0.0f;
    float m_BaselineAngle = 0.0f;
    int m_OldIndex = -1;

protected:
    // The region expander's settings (both routes; branched TRUE for the branched one).
    void SetUpRegionExpander(CExpander2& expander, BOOL branched) const;
    // The owner's services; the not-supported exception without an owner.
    const CDesignServices& Services() const;
    // The height the stitch figure is scaled to: the letter's, through the owner's transform,
    // held to 50 .. 1000.
    float SewFigHeight() const;
    // A turned glyph (measured across): a vertical-face TrueType letter, or a full-width
    // parenthesis of a font letter.
    BOOL IsTurnedGlyph() const;

    CEmbText* m_pText = nullptr; // not owned
    std::unique_ptr<CSew> m_pRegionStitches;
    std::unique_ptr<CFKColumnSet> m_pColumnSet;
    std::unique_ptr<CSew> m_pLineStitches;
    CSewFig m_LineFig;
    CPolylineBufArray m_DesignOutline;
};
