// CEmbPath: the outline object, a closed or open outline sewn as up to three parts: the line
// along it (part 1), the region inside it (part 0) and the region in a second gradation colour
// (part 2). The shape classes derived from it say how the outline is made (MakeOutlinePolyline);
// this class holds everything else: the sewing switches, kinds, colours and 109 attributes, the
// cached stitches of each part, the outline polylines, the entry and exit positions, the stamps,
// the holes and the fitted text, and it moves, scales and turns all of that with the object.
//
// Caches and what clears them: the outline polylines follow the outline-dirty flag; the line
// sewing figure has its own valid flag; the stitches have three valid flags (line; region in
// both colours; region under-sewing). Every setter says which it clears.
#pragma once

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/path/RegionPolylines.h"
#include "editor/model/objects/base/SewKinds.h"

#include "geometry/PolylineBuf.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>
#include <vector>

class CExpander2;
class COrnafillFunc;
struct tagInData;
struct tagMFOpenPath;

using CStampList = std::vector<CStampInfo>;

// Drops every point equal to the one before it; each dropped point at or before an index (either
// may be null) lowers that index by one, never below 0.
void RemoveRepeatedPoints(CPolylineBufI& polyline, int* first, int* second);

class CEmbPath : public CEmbObj {
    DECLARE_SERIAL(CEmbPath)
public:
    // An anchor position: anchor segment k of the shape and a fraction of that segment's length
    // along the outline. It survives moving, scaling and rotating unchanged.
    struct AnchorPos {
        int seg = 0;
        float frac = 0.0f;
    };

    // The loader's object: empty caches, outline dirty, default positions; the sewing comes
    // from the archive.
    CEmbPath();
    // A new object of the design: the rectangle and open flag, the document's default sewing,
    // both base points at the rectangle's centre.
    CEmbPath(const CDesignServices& services, const CRect& rect, BOOL open);
    // Sewing, positions, base points, stamps and services copied; caches empty; no holes, owner
    // or text.
    CEmbPath(const CEmbPath& other);
    CEmbPath& operator=(const CEmbPath&) = delete;
    ~CEmbPath() override;

    // The outline object's record after CEmbObj's: the file form by the document's design-file
    // version, the in-memory form (memory files) with the patterns whole. A damaged or truncated
    // record raises the archive exception and leaves the object as it was.
    void Serialize(CArchive& ar) override;

    // ---- Parts (0 region, 1 line, 2 region in the second colour).
    CRect GetPartRect(int part) override;
    BOOL IsSewnPath() override { return !IsCutLine(); }
    // Parts 0 and 2 the region positions, any other the line positions.
    CPoint GetStartPoint(int part) override;
    CPoint GetEndPoint(int part) override;
    UINT GetPartColor(int part) override;
    void SetPartColor(int part, UINT color) override;
    BOOL IsPartSewn(int part) override;
    // 2 parts in files before version 60, 3 from then on.
    int GetPartCount(int fileVersion) override { return fileVersion < 60 ? 2 : 3; }
    void AppendSewOrderElements(CSewOrderList& list) override;
    CSewOrderList* GetSewOrderList() override;
    BOOL IsCutLine() override { return m_Sewing.m_bLineSew && m_Sewing.m_LineKind == LINE_CUT; }
    void ObjectToDesign(CPoint& point) override;
    void DesignToObject(CPoint& point) override;

    // ---- Sewing switches, kinds and colours.
    virtual void SetOpen(BOOL open);
    virtual BOOL IsOpen() { return m_bOpen; }
    // Clears the line figure and recomputes the bound rectangle; the stitches only when asked.
    virtual void SetLineSew(BOOL on, BOOL invalidate);
    virtual BOOL GetLineSew() { return m_Sewing.m_bLineSew; }
    virtual void SetLineKind(LineSewKind kind);
    virtual LineSewKind GetLineKind() { return m_Sewing.m_LineKind; }
    // Ignored while the line is a cutwork line.
    virtual void SetLineColor(UINT color);
    // A cutwork line answers its first needle (96) unless the stored colour is asked for.
    virtual UINT GetLineColor(BOOL stored);
    virtual void SetRegionSew(BOOL on, BOOL invalidate);
    virtual BOOL GetRegionSew() { return m_Sewing.m_bRegionSew; }
    virtual void SetRegionKind(RegionSewKind kind);
    virtual RegionSewKind GetRegionKind() { return m_Sewing.m_RegionKind; }
    UINT GetRegionColor() const { return m_Sewing.m_nRegionColor; }
    void SetRegionColor(UINT color);
    void SetRegionColor2(UINT color);

    // ---- Sewing attributes.
    // Stores the values whose apply flag is set, in table order, then clears the line figure
    // and the stitches. Applying one of the five width attributes resets the bound rectangle to
    // the shape rectangle grown by it, whatever the line kind (the last one applied decides).
    virtual void SetSewAttributes(const CPathAttributes& values, const CPathAttrSet& apply);
    // One attribute through SetSewAttributes.
    template <PathAttr A> void SetSewAttribute(const PathAttrValue<A>& value) {
        CPathAttributes values = m_Sewing.m_Attr;
        values.Get<A>() = value;
        SetSewAttributes(values, CPathAttrSet().Set(A));
    }
    const CPathSewing& GetSewing() const { return m_Sewing; }
    // Tells the editor that the region could not be divided: a message (unless the document
    // keeps them back), the object selected, the select tool. While refusals are held back (a
    // generation on a worker, which must not reach the window) the first error code is kept in
    // the given place instead, for the window thread to tell afterwards.
    void OnDivisionRefused(int errorCode);
    void HoldBackRefusals(int* into) { m_pHeldRefusal = into; }
    // Makes many objects' stitches together and puts back the validity of those it cancels.
    friend class CDesignRegeneration;
    const CPathAttributes& GetAttributes() const { return m_Sewing.m_Attr; }

    // One getter per attribute, named after it (GetLineRunPitch ...); a pattern attribute answers
    // a pointer to the object's own pattern.
#define EMB_PATH_ATTR_GETTER(n, name, key, unit, def)                                                      \
    PathAttrGot<PathAttr::name> Get##name() { return GetPathAttr<PathAttr::name>(m_Sewing.m_Attr); }
    EMB_PATH_ATTRIBUTES(EMB_PATH_ATTR_GETTER)
#undef EMB_PATH_ATTR_GETTER

    // The pen and brush of a part's outline preview.
    void GetPartPenAndBrush(int part, LOGPEN& pen, LOGBRUSH& brush);

    // ---- Stitches. The generators of each line and region kind plug in behind the Make
    // members; the Get members keep the caches and the switches.
    virtual BOOL HasRegionCenter();
    virtual void MakeLineStitches(int stopPattern);
    virtual void MakeRegionStitches(int stopPattern);
    virtual void MakeRegionUnderlay(int stopPattern);
    // The object keeps ownership of the lists answered.
    virtual CSew* GetLineStitches(int stopPattern);
    virtual CSew* GetRegionStitches(int stopPattern);
    virtual CSew* GetRegion2Stitches(int stopPattern);
    // Rebuilds the zigzag line's sewing figure, its end flags and the bound rectangle.
    virtual void MakeZigzagLineFigure();
    // One stitch of two equal points at the part's entry point, for a part that came out empty.
    void AddLinePlaceholderStitch();
    void AddRegionPlaceholderStitch();
    // The integer outline with the entry and exit points of the line (line 1) or of the region
    // (line 0) inserted, appended to the polyline, with their indexes in it and whether each was
    // inserted (0 when it fell on an outline point). The region form answers 0 when the result
    // crosses itself, after moving a region position to a segment end (one step per call).
    int MakeEntryExitPolyline(CPolylineBufI& polyline, int& entry, int& exit, int& entryInserted,
                              int& exitInserted, int line);
    // The same on the float outline for the region.
    void MakeEntryExitPolylineF(CPolylineBufF& polyline, int& entry, int& exit, int& entryInserted,
                                int& exitInserted);
    // Splits the zigzag line's entry/exit polyline into the travel run and satin piece of each
    // side of the exit.
    void SplitZigzagLine(CPolylineBufI& run1, CPolylineBufI& satin1, CPolylineBufI& run2, CPolylineBufI& satin2,
                         int& entry, int& exit);
    // The shape rectangle grown by every block point of the line sewing figure.
    void GetZigzagFigureRect(CRect& rect);
    // The region generators of each kind: each appends to the region list (and the divided fill
    // to the second-colour list) and answers 1, or 0 when it made nothing. The stop pattern is
    // the request's; after under-sewing no start lock is sewn.
    int MakeDividedRegionStitches(int stopPattern);
    int MakePipingStitches(int stopPattern);
    // Satin, fill and programmable fill whose direction follows the shape.
    int MakeTurningRegionStitches(int stopPattern);
    // Cross, concentric circles, radial and spiral.
    int MakeAdapterRegionStitches(int stopPattern);
    int MakeStipplingStitches(int stopPattern);
    int MakeMotifFillStitches(int stopPattern);
    int MakeNetFillStitches(int stopPattern);
    BOOL IsLineStitchesValid() const { return m_bLineSewValid; }
    BOOL IsRegionStitchesValid() const { return m_bRegionSewValid; }
    // The stitches are being made (a generation that keeps the window alive is running): what a
    // caller gets meanwhile is not the object's.
    bool IsMakingStitches() const { return m_bMakingLineSew || m_bMakingRegionSew; }
    BOOL IsUnderStitchesValid() const { return m_bUnderSewValid; }
    BOOL IsLineFigureValid() const { return m_bLineFigValid; }
    // The zigzag line's sewing figure as last built, and its end flags (bit 0: the column's
    // start is fixed, bit 1 its end).
    const CSewFig& GetLineFigure() const { return m_LineFig; }
    DWORD GetZigzagEnds() const { return m_nZigzagEnds; }

    // ---- Fitted text and path fractions (one float t along the whole outline).
    virtual void SetFittedText(CFittedText* text);
    virtual CFittedText* GetFittedText() { return m_pFittedText; }
    virtual void RefitText();
    // The outline's length, rounded.
    virtual int GetOutlineLength();
    // t moved by distance / length forward or back; neither wrapped nor clamped.
    virtual float OffsetOutlineParam(float t, BOOL forward, int distance);
    // The design point at t: a closed outline wraps t, an open one extends its end segments.
    virtual CPoint GetOutlinePoint(float t);
    // The direction of travel at t in degrees, smoothed through gentle corners.
    virtual float GetOutlineAngle(float t);
    // Keeps the polylines current while a text is fitted, so that it can read them.
    virtual void UpdateTextOutline();

    // ---- Holes. Neither link owns the other object.
    virtual void SetDoughnut(const CObList& holes);
    virtual void ClearDoughnut(const CObList& holes);
    virtual BOOL IsDoughnutHole() { return m_pOwner != nullptr; }
    virtual BOOL HasDoughnutHoles() { return !m_Holes.IsEmpty(); }
    virtual BOOL IsInDoughnut() { return IsDoughnutHole() || HasDoughnutHoles(); }
    virtual CEmbPath* GetDoughnutOwner() { return m_pOwner; }
    virtual CEmbPath* GetDoughnutRoot();
    // Appends the direct holes.
    virtual void GetDoughnutHoles(CObList& list);
    // Appends every hole at every depth, depth first, each once.
    virtual void GetDoughnutMembers(CObList& list);

    virtual void TransformPoint(int& x, int& y);
    // The run line's pitch and run type, and whether the region is unusable.
    virtual float GetRunParam() { return float(m_Sewing.m_Attr.Get<PathAttr::LineRunPitch>()); }
    virtual int GetRunType() { return 2; }
    virtual BOOL IsRegionInvalid() { return FALSE; }
    // Supplied by each shape: appends the outline in object coordinates (a closed one repeating
    // its first point) and, per anchor segment, the index of the polyline point that ends it.
    virtual void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds);

    // ---- Outline polylines (design coordinates).
    void UpdateOutline();
    void GetOutline(CPolylineBufI& polyline);
    void GetOutlineF(CPolylineBufF& polyline);
    void AddOutlinePolygon(CPolylineBufArray& polygons) override;
    void UpdateShapeRect();
    void UpdateBoundRect();
    // After an edit of the shape: rectangles, fitted text, caches and the doughnut relatives.
    void OnOutlineChanged();
    // Drops points within the tolerance of the chord that replaces them; protected indexes
    // (either may be null) are kept and rewritten to their new place.
    static void ThinOutlineF(CPolylineBufF& polyline, float tolerance, int* protectedA, int* protectedB);
    // A nominal point count of the shape for the panes and the view.
    virtual int GetOutlinePointCount() { return 10; }
    int GetDoughnutOutlinePointCount();

    // ---- Anchor positions. An anchor segment outside 0 .. GetLastAnchorSegment() raises the
    // invalid-argument exception.
    int GetLastAnchorSegment();
    float GetAnchorSegmentLength(int k);
    float GetAnchorSegmentLengthF(int k);
    void GetPointAtAnchorPos(int k, float f, float& x, float& y);
    // The outline segment and its fraction (0 to 1) that hold the position.
    void GetOutlineSegmentAt(int k, float f, int& i, float& t);
    void GetOutlineSegmentAtF(int k, float f, int& i, float& t);
    // The outline point at or just before the position.
    void GetOutlineIndexAt(int k, float f, int& i);
    // Reads the polyline as last built.
    void AnchorPosFromOutlinePos(int i, float t, int& k, float& f);
    // The position a distance further along (back when negative), wrapping round a closed
    // outline and stopping at the ends of an open one.
    void OffsetAnchorPos(int k, float f, float distance, int& k2, float& f2);
    float GetAnchorSegmentAngle(int k, float f);

    void GetLineEntryPos(int& k, float& f) const { Unpack(m_LineEntry, k, f); }
    void GetLineExitPos(int& k, float& f) const { Unpack(m_LineExit, k, f); }
    void GetRegionEntryPos(int& k, float& f) const { Unpack(m_RegionEntry, k, f); }
    void GetRegionExitPos(int& k, float& f) const { Unpack(m_RegionExit, k, f); }
    // A change clears the line figure, the line stitches and the under-sewing.
    void SetLineEntryPos(int k, float f);
    void SetLineExitPos(int k, float f);
    // A change clears the line figure and all stitches.
    void SetRegionEntryPos(int k, float f);
    void SetRegionExitPos(int k, float f);
    void GetEntryPos(int part, int& k, float& f) const;
    void GetExitPos(int part, int& k, float& f) const;
    void SetEntryPos(int part, int k, float f);
    void SetExitPos(int part, int k, float f);
    CPoint GetLineEntryPoint();
    CPoint GetLineExitPoint();
    CPoint GetRegionEntryPoint();
    CPoint GetRegionExitPoint();
    CFPoint GetRegionEntryPointF();
    CFPoint GetRegionExitPointF();
    // The position nearest to a design point; reads the polyline as last built.
    void SetRegionEntryNear(int x, int y);
    void SetRegionExitNear(int x, int y);
    void SetLineEntryNear(int x, int y);
    void SetLineExitNear(int x, int y);
    // Entries at the start of the outline, exits at its end.
    void ResetOutlineParams();

    // ---- Entry and exit marks (which: 0 line entry, 1 line exit, 2 region entry, 3 region
    // exit) and the handle of the region's base point.
    CPoint GetMarkPoint(int which);
    BOOL IsSameMarkPoint(int which, int which2);
    // The mark's handle and frame rectangles in design coordinates.
    void GetMarkRects(RECT& handle, CDC* dc, int which, RECT& frame);
    void DrawMark(CDC* dc, int which, BOOL framed);
    BOOL HitTestMark(CDC* dc, int x, int y, int which);
    void DrawEntryExitPoints(CDC* dc) override;
    BOOL GetSewAttrBasePoint(CPoint& point) override;
    BOOL SetSewAttrBasePoint(CPoint point) override;
    BOOL GetSewAttrBaseObjectPoint(CPoint& point) override;
    BOOL SetSewAttrBaseObjectPoint(CPoint point) override;
    BOOL GetBasePointRect(CDC* dc, CPoint& point, RECT& rect);
    BOOL HitTestBasePoint(CDC* dc, int x, int y);
    void DrawSewAttrBasePoint(CDC* dc) override;

    // ---- Stamps (drawing order: later ones on top). Index -1 is the last stamp.
    BOOL CanHaveStamps() override;
    CStampInfo HitTestStamp(const CPoint& point, int* index) override;
    void InsertStamp(CStampInfo stamp, int index) override;
    void DeleteStamp(int index) override;
    void SetStamp(CStampInfo stamp, int index) override;
    CStampInfo GetStamp(int index) override;
    int GetStampCount() override { return int(m_Stamps.size()); }

    // ---- Preview drawing, hit tests (Draw, HitTestStitches, PtInRegion above).
    void Draw(CDC* dc, int part, BOOL flag) override;
    // As Draw, for the frames of the sewing-order window.
    void DrawPartInList(CDC* dc, int part, BOOL flag);
    // The preview of one part: the region filled in its colour, the line with a pen that
    // suggests its stitch. flag 0 (drawing for the editing view) clears the moved mark and
    // shows the stamps; inList hides what only the editing view shows.
    void DrawPart(CDC* dc, int part, BOOL flag, BOOL inList);
    // The bare outline, dotted.
    virtual void DrawOutline(CDC* dc);
    // Near the line (within a tolerance that follows the line's width and the zoom) or inside
    // the sewn region; part -1 any part.
    BOOL HitTestStitches(const CPoint& point, int part) override;
    BOOL PtInRegion(const CPoint& point) override;
    // The outline joined with its holes into one outline, with the region's entry and exit
    // indexes in it; FALSE when it cannot be made. rotate joins the holes in the frame of the
    // region's sewing direction; value is the joiner's lowest-point mode.
    virtual BOOL MakeDoughnutOutline(CPolylineBufI& polyline, int& entry, int& exit, BOOL rotate, int value);
    // The same on the float outline, always in the frame of the sewing direction when there are
    // holes; FALSE as well for a flat outline.
    virtual BOOL MakeDoughnutOutlineF(CPolylineBufF& polyline, int& entry, int& exit, int value);
    // The float outline and those of the direct holes, in hole order; the second form with the
    // region's entry and exit points put into the outline, and their indexes.
    void GetDoughnutOutlinesF(CPolylineBufFArray& polygons);
    void GetDoughnutOutlinesWithEntryExitF(CPolylineBufFArray& polygons, int& entry, int& exit);

    // ---- Move, scale and rotate. The first of these to reach an object in an edit sets its
    // moved mark, and further calls do nothing until the mark is cleared, so that a doughnut
    // family, whose members pass each operation on to each other, moves once.
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float angle) override;
    void InvalidateStitches() override;
    BOOL GetMovedMark() const { return m_bMoved; }
    // With family set, the marks of the whole doughnut family too.
    void ClearMovedMark(BOOL family);
    void InvalidateDoughnutRelatives();
    BOOL AreHolesInside();
    BOOL IsHoleInsideOwner();
    BOOL IsDoughnutConsistent();
    // The marker flag of the whole doughnut family and its fitted texts.
    void SetDoughnutMarker(int value);
    // Locks the whole doughnut (from a hole its owner first), its holes and their fitted texts.
    void SetLocked(BOOL lock) { SetDoughnutMarker(lock ? TRUE : FALSE); }
    void SetFamilyMarker(int value);

protected:
    // What a move, scale or rotation carries along once the placement has changed: the holes
    // and the owner, the fitted text, the stamps and the cached stitches. Every concrete shape
    // reaches them through the overrides above, which change the placement first.
    void CarryMove(int dx, int dy);
    void CarryMoveShape(int dx, int dy);
    void CarryScale(int cx, int cy, float sx, float sy);
    void CarryRotate(int cx, int cy, float angle);

    // The line and region generators of each kind; a part they leave empty gets its placeholder
    // stitch.
    virtual void GenerateLineStitches(int stopPattern, CSew& lineStitches);
    virtual void GenerateRegionStitches(int stopPattern);
    virtual void GenerateRegionUnderlay();
    // The region-stitch library's adapter that the satin and the adapter kinds use.
    virtual std::unique_ptr<COrnafillFunc> CreateOrnafillFunc();

    // The whole record, read before anything changes.
    struct PathRecord {
        Record base;
        BOOL open = FALSE;
        CPathSewing sewing;
        CPoint radialBase;
        CPoint ccircleBase;
        AnchorPos positions[4];
        CStampList stamps;
    };
    PathRecord LoadPathRecord(CArchive& ar);
    void StorePathRecord(CArchive& ar);
    void ApplyPathRecord(PathRecord&& record);

    void InvalidateLineFigure() { m_bLineFigValid = FALSE; }
    void InvalidateAllStitches() {
        m_bLineSewValid = FALSE;
        m_bRegionSewValid = FALSE;
        m_bUnderSewValid = FALSE;
    }

    std::unique_ptr<CSew> m_pLineSew;
    std::unique_ptr<CSew> m_pRegionSew;
    // The region list an earlier generation made, from the start of a new one until that lets
    // go of it on the worker where it makes its own (or the making ends).
    std::unique_ptr<CSew> m_pRetiredRegionSew;
    std::unique_ptr<CSew> m_pRegion2Sew;
    std::unique_ptr<CSew> m_pUnderSew;
    BOOL m_bLineSewValid = FALSE;
    BOOL m_bRegionSewValid = FALSE; // both region colours
    BOOL m_bUnderSewValid = FALSE;
    int* m_pHeldRefusal = nullptr; // HoldBackRefusals
    // A list in the making: a paint while its generation is waited for (the window kept alive)
    // gets the list as it stands instead of starting the same generation again.
    bool m_bMakingLineSew = false;
    bool m_bMakingRegionSew = false;
    BOOL m_bMoved = FALSE;
    CPolylineBufI m_Outline;
    CWordArray m_OutlineAnchors;
    CPolylineBufF m_OutlineF;
    CWordArray m_OutlineAnchorsF;
    BOOL m_bOutlineDirty = TRUE;
    CFittedText* m_pFittedText = nullptr; // not owned
    CEmbPath* m_pOwner = nullptr;         // not owned
    CObList m_Holes;                      // CEmbPath pointers, not owned
    BOOL m_bOpen = FALSE;
    CPathSewing m_Sewing;
    CSewFig m_LineFig;      // the zigzag line's sewing figure
    DWORD m_nZigzagEnds = 0; // bit 0 fix the start of the zigzag column, bit 1 its end
    BOOL m_bLineFigValid = FALSE;
    CPoint m_ptRadialBase;  // object coordinates
    CPoint m_ptCCircleBase; // object coordinates
    AnchorPos m_LineEntry{0, 0.0f};
    AnchorPos m_LineExit{0, 1.0f};
    AnchorPos m_RegionEntry{0, 0.0f};
    AnchorPos m_RegionExit{0, 1.0f};
    int m_nDoughnutState = 0; // the joined outline's retry state
    CStampList m_Stamps;

private:
    // The zigzag end flags applied to the expanded column.
    void FixZigzagEnds(CSew& work) const;
    // Divides the three-point joint of the two satin pieces at the exit into the figure; the
    // division's rail switch, with the third and fourth point from the end of its last segment.
    int DivideZigzagJoint(const CPolylineBufI& joint, CPoint& third, CPoint& fourth, CSewFig& fig);
    // Joins the two satin pieces at the exit (their rails' last rungs meet the joint's) and starts
    // the second travel run in the middle of the second piece's last rung.
    void JoinZigzagPieces(const CPolylineBufI& z1, const CPolylineBufI& z2, int s1, int s2, CSewFig& satin1,
                          CSewFig& satin2, CSewFig& run2);
    // The stamps while a stamp tool is current: the selected object's whole, every other
    // object's clipped to its region.
    void DrawStampsInRegion(CDC* dc);
    void GenerateCutworkLines(CExpander2& expander, CSew& lineStitches);
    // The stop pattern of the region's stitches: no start lock after under-sewing.
    int RegionStopPattern(int stopPattern) const;
    // 0 on a multi-needle hoop, else 1.
    int ForcedDivision() const;
    // The settings of the divided fill, which the stippling shares, and the tile and stamp
    // settings, which the turning direction shares as well.
    void SetDividedFillExpander(CExpander2& expander, int stopPattern);
    void SetTileExpander(CExpander2& expander);
    // The outline and hole polygons for the region-stitch library, thinned within the tolerance
    // unless that makes them cross, closing points dropped.
    void PrepareRegionPolygons(CPolylineBufFArray& polygons, float tolerance);
    // The region part of the motif fill generator's input: the outline with the entry and exit
    // as its corners, the holes and the grid's base point; false for fewer than three points.
    bool FillMotifRegion(tagInData& in);
    // The motif fill's and net fill's paths from the region's entry to its exit, expanded into
    // the region list; the paths are released.
    void AssembleMotifPaths(CArray<tagMFOpenPath*, tagMFOpenPath*>& paths, CExpander2& expander);

    static void Unpack(const AnchorPos& pos, int& k, float& f) {
        k = pos.seg;
        f = pos.frac;
    }
    // The anchor segment's ends in the integer or the float polyline; checks k.
    void AnchorSpan(int k, int& start, int& end);
    void AnchorSpanF(int k, int& start, int& end);
    BOOL SetPosition(AnchorPos& pos, int k, float f);
    AnchorPos NearestPosition(int x, int y);
    // The design point of a stamp's centre mapped through a transform.
    static void MapStampCentre(const CAffineTrans& t, CStampInfo& stamp);
    void CollectMembers(CObList& list, std::vector<const CEmbPath*>& expanding);
    // Repaints the fitted text's old area, lays it out again and repaints its new area.
    void RelayoutText();
    // The length of the integer outline from point start to point end, as last built.
    float SpanLength(int start, int end) const;
    // The angle whose frame the joined outline is made in: the region's sewing direction, or
    // for piping the piping direction turned by 90 degrees.
    int SewingFrameAngle() const;
};
