// CEmbPunch: the punched (hand-digitised) design object. Its geometry is a sewing figure of
// feeds, runs and blocks in object coordinates, placed in the design by the base class's
// transform; it carries one set of block sewing attributes (CPunchSewing: block kind, one thread
// colour for the whole figure, the 50 attributes), the stamps placed in its blocks, a cache of
// the stitches it makes and the edit points numbered across its figure.
//
// Every block of a punched figure enters on side 1 and leaves on side 2 (type 3): a figure
// handed to a new object or read from a design file is normalised to that. The edit points are
// numbered across the segments with shared joints (FigurePoints.h); they are rebuilt by the
// drawing operations and, whenever the figure's segment or anchor counts changed since, before an
// index is used.
#pragma once

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/StampList.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "shared/letters/FigurePoints.h"

#include "stitch/expander/Expander2Enums.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include "platform/core/collections/TypedArrays.h"

#include <memory>

class CExpander2;
class CLetter;

// The fasten stitches a punched figure's segment is expanded with: the figure's stop pattern
// applies to its first start and last end only, every other stretch end (around each feed) gets
// its fasten stitches, and a block sewn after its under-sewing gets none at its start. i of n
// segments; underSewn: the segment's under-sewing was made.
STOP_PATTERN PunchSegmentStopPattern(STOP_PATTERN stop, int i, int n, bool startsStretch, bool endsStretch,
                                     bool underSewn);

// The point-kind conversions of one anchor of a rail (its position P, handles C1 and C2).
// Curved: handles along the neighbours' direction, a quarter of their distance; the kind is kept.
void MakeCurvedAnchor(CAnchorPoints& rail, int index);
// Cusp: the kind becomes cusp (8); nothing moves.
void MakeCuspAnchor(CAnchorPoints& rail, int index);
// Smooth: a cusp's handles are brought into line through the anchor, keeping their lengths; a
// single handle is mirrored; the kind becomes smooth (0).
void MakeSmoothAnchor(CAnchorPoints& rail, int index);
// Symmetric: both handles in line at their mean length; the kind becomes symmetric (4).
void MakeSymmetryAnchor(CAnchorPoints& rail, int index);

class CEmbPunch : public CEmbObj {
    DECLARE_SERIAL(CEmbPunch)
public:
    // The loader's object: empty figure, no stitches, no stamps; the record sets the rest.
    CEmbPunch();
    // A new punched object of the design from the punch tool or a conversion: the figure copied
    // and normalised, the document's current punch sewing, no stamps, rectangles from the
    // figure. The figure's segments keep their colours until the next SetColor or archive pass.
    CEmbPunch(const CDesignServices& services, const CRect& rect, const CSewFig& figure);
    // Base, figure, sewing and stamps; no stitches, edit points to be built.
    CEmbPunch(const CEmbPunch& other);
    CEmbPunch& operator=(const CEmbPunch&) = delete;
    ~CEmbPunch() override;

    // The record after CEmbObj's (EmbPunchArchive.cpp): the design-file form by the document's
    // version, the memory form with the patterns whole. A damaged or truncated record raises the
    // archive exception and leaves the object as it was.
    void Serialize(CArchive& ar) override;

    // ---- Figure.
    const CSewFig& GetFigure() const { return m_SewFig; }
    // Replaces the figure by a copy; the caller normalises, recomputes the rectangles and
    // invalidates as it needs.
    void SetFigure(const CSewFig& figure);
    // Every segment whose colour differs from the colour takes it.
    static void SetFigureColor(CSewFig& figure, UINT color);
    // Every block made type 3 (runs before a block lead exactly into its new start), and a run
    // inserted between two neighbouring blocks that do not meet.
    static void NormalizeFigure(CSewFig& figure);
    // Shape and bound rectangle: the box of the figure's points through the placement.
    void UpdateShapeRect();

    // ---- Sewing. Each setter clears the stitches.
    const CPunchSewing& GetSewing() const { return m_Sewing; }
    const CPunchAttributes& GetAttributes() const { return m_Sewing.m_Attr; }
    int GetBlockKind() const { return m_Sewing.m_BlockKind; }
    void SetBlockKind(int kind);
    UINT GetColor() const { return m_Sewing.m_nColor; }
    // The colour and the colour of every figure segment.
    void SetColor(UINT color);
    // Stores the values whose apply flag is set; the stitches are cleared even when none is.
    void SetPunchAttributes(const CPunchAttributes& values, const CPunchAttrSet& apply);
    // A letter's region sewing for the punched object a text's letter becomes: mirror flags,
    // block kind, colour (the figure keeps its segment colours) and the block attributes, no
    // feathers. Defined by the lettering library, which knows the letter; only code that links
    // it may call this.
    void SetAttributesFromLetter(const CLetter& letter);
    // One getter per attribute, named after it (GetRunPitch ...); patterns by reference.
#define EMB_PUNCH_ATTR_GETTER(n, name, kind, entry, form, from, def)                                       \
    const PunchAttrValue<PunchAttr::name>& Get##name() const { return m_Sewing.m_Attr.Get<PunchAttr::name>(); }
    EMB_PUNCH_ATTRIBUTES(EMB_PUNCH_ATTR_GETTER)
#undef EMB_PUNCH_ATTR_GETTER

    // ---- The object's one part (0) and colour.
    // The box of the stitches, feeds included.
    CRect GetPartRect(int part) override;
    CPoint GetStartPoint(int part) override;
    CPoint GetEndPoint(int part) override;
    UINT GetPartColor(int) override { return m_Sewing.m_nColor; }
    void SetPartColor(int part, UINT color) override;
    CSewOrderList* GetSewOrderList() override;
    // Some segment is not a feed.
    BOOL IsPartSewn(int part) override;
    int GetPartCount(int) override { return 1; }
    void AppendSewOrderElements(CSewOrderList& list) override;

    // ---- Placement. The figure stays in object coordinates; the stitches are made again.
    void Move(int dx, int dy) override;
    // As Move; the stamps stay where they are.
    void MoveShape(int dx, int dy) override;
    // The exact mirrorings also mirror the stamps.
    void Scale(int cx, int cy, float sx, float sy) override;
    void Rotate(int cx, int cy, float angle) override;
    void ObjectToDesign(CPoint& point) override;
    void DesignToObject(CPoint& point) override;

    // ---- Drawing and hit tests (design points; tolerance 5, 2 while zoomed far out).
    // The figure as a filled preview in its colour; the stamps while a stamp tool is current.
    void Draw(CDC* dc, int part, BOOL noStamps) override;
    // The figure's outline only, for the view's point editing.
    void DrawFigureOutline(CDC* dc);
    BOOL HitTestStitches(const CPoint& point, int part) override;
    // The blocks only.
    BOOL PtInRegion(const CPoint& point) override;
    // One polygon per segment: a feed or run its points, a block its outline.
    void AddOutlinePolygon(CPolylineBufArray& polygons) override;

    // ---- Stamps (index -1 the last where the operation allows it).
    BOOL CanHaveStamps() override;
    CStampInfo HitTestStamp(const CPoint& point, int* index) override;
    void InsertStamp(CStampInfo stamp, int index) override;
    void DeleteStamp(int index) override;
    void SetStamp(CStampInfo stamp, int index) override;
    CStampInfo GetStamp(int index) override;
    int GetStampCount() override { return int(m_Stamps.size()); }

    // ---- Stitches, made on demand and owned by the object. stop decides the figure's first
    // start and last end only (0 both, 1 none, 2 start, 3 end).
    virtual void MakeStitches(STOP_PATTERN stop);
    virtual CSew* GetStitches(STOP_PATTERN stop);

    // ---- Edit points: indexes are figure-point numbers.
    void BuildEditPoints(CPointForDrawArray& points, CPoints& positions) const;
    // The number of edit points: (sum over segments of both rails' anchors) + 1 - segment count.
    int GetPointCount() override;
    // An index outside the edit points raises the invalid-argument exception.
    CAnchorPoint GetAnchorPoint(int i);
    void GetAnchorPoint(int i, CAnchorPoint& anchor) override { anchor = GetAnchorPoint(i); }
    // In design coordinates.
    void GetPointPos(int i, CPoint& point) override;
    // FALSE for a feed or run point; for a block point TRUE with a copy of its segment, its local
    // index and its anchor (each output may be null).
    BOOL GetPointInfo(int i, CSewFigSeg* segment, int* pointIndex, CAnchorPoint* anchor);
    // TRUE when point i ends its segment and a segment follows, copied to next (may be null).
    BOOL GetNextSegment(int i, CSewFigSeg* next);
    // 0 beyond the figure; else the point's anchor in the first segment holding it, and 2 with
    // the next segment's copy in second when the point is a shared joint, else 1.
    int FindSegmentOfPoint(int n, CAnchorPoint* first, CAnchorPoint* second);
    // The other rail's partner of a block point.
    BOOL GetPairedBlockPoint(int n, int* partner);
    // The selection with every block point's partner, sorted ascending.
    void AddPairedBlockPoints(CDWordArray& selection);
    // The anchors around the joint after block point n: side-2 anchor m of its block (a) and
    // m - 1 (c), the next segment's first two side-1 anchors (b, d); c and d may be null.
    void GetBlockJoint(int n, CAnchorPoint* a, CAnchorPoint* b, CAnchorPoint* c, CAnchorPoint* d);
    void SetBlockJoint(int n, const CAnchorPoint* a, const CAnchorPoint* b, const CAnchorPoint* c,
                       const CAnchorPoint* d);

    // ---- Point editing; each clears the stitches, all but SetAnchorPoint, AddFigurePoint and
    // SetSharedPoint also recompute the rectangles.
    virtual void SetAnchorPoint(int i, const CAnchorPoint& anchor);
    // One anchor before figure point n (appended past the end); a block takes one per call.
    void AddFigurePoint(int n, const CAnchorPoint& anchor);
    // Both copies of shared point n: the ending segment's and the next one's start.
    void SetSharedPoint(int n, const CAnchorPoint& endAnchor, const CAnchorPoint& startAnchor);
    // Adds (dx, dy) in object coordinates to each listed point, handles included.
    void MovePoints(const CDWordArray& indexes, int dx, int dy);
    // A handle moved: at a shared point only the next segment's copy unless both.
    void MoveControlPoint(int n, const CAnchorPoint& anchor, BOOL both);
    // Deletes the figure points (ascending numbers); pieces left too short vanish and the rest
    // are joined again. Deleting everything beeps and changes nothing.
    void DeletePoints(const CDWordArray& sortedNumbers);
    // The point-kind conversions of a block point or a point that ends a feed or run.
    void ToStraightPoint(int n, BOOL alsoNext);
    void ToCurvedPoint(int n, BOOL alsoNext);
    void ToCuspPoint(int n);
    void ToSmoothPoint(int n);
    void ToSymmetryPoint(int n);

    // ---- Point hit tests and drawing, in device pixels of the view.
    int HitTestPoint(CPoint devicePoint) override;
    void SelectPointsInRect(CRect deviceRect, CDWordArray& selection) override;
    int SelectAllPoints(CDWordArray& selection) override;
    BOOL HitTestControlPoint(int n, CPoint devicePoint, BOOL* isFirst, CPoint* position);
    BOOL HitTestAnchorHandles(const CAnchorPoint& anchor, CPoint devicePoint, BOOL* isFirst, CPoint* position);
    void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selection) override;

    std::unique_ptr<CEmbObj> Clone() const override;

private:
    // The record after CEmbObj's, read whole before anything changes.
    struct PunchRecord {
        Record base;
        CSewFig figure;
        CPunchSewing sewing;
        CStampList stamps;
    };
    PunchRecord LoadPunchRecord(CArchive& ar);
    void StorePunchRecord(CArchive& ar);

    // The first segment whose last point number reaches n, and the number of its first point;
    // -1 when none does.
    int SegmentReaching(int n, int* base) const;
    // (sum over segments of both rails' anchors) + 1 - segment count.
    int FigurePointCount() const;
    // The figure changed: stitches and edit points out of date (the counts need not have changed).
    void FigureChanged(bool countsChanged);
    // The anchor at local index l of a segment (a block's rails interleaved).
    static CAnchorPoint& LocalAnchor(CAnchorPoints& side1, CAnchorPoints& side2, bool block, int l);
    void SetUpExpander(CExpander2& expander);
    // The addressed anchor of a point-kind conversion, changed by `change`, and with alsoNext the
    // next segment's first anchor by `changeNext`.
    template <class Change> void ConvertPoint(int n, Change change, bool alsoNext);
    CSewFig PlacedCopy() const;

    CSewFig m_SewFig;
    std::unique_ptr<CSew> m_pSew; // the stitch cache; never copied
    CPunchSewing m_Sewing;
    CFigureEditPoints m_EditPoints;
    CStampList m_Stamps;
};
