// CEmbOne: the stitch-data object, whose content is finished stitches rather than an outline
// with sewing attributes: imported machine designs, the stitch conversions' results, designs
// handed over by the tracing program. Its stitches are kept in object coordinates, split into
// colour parts (one thread colour each, in sewing order), and placed in the design through the
// base class's transform. A design-space copy of the stitches serves drawing and hit tests; it
// is rebuilt when the derived-data-valid flag of the base class is clear.
//
// Its run-time class names CObject as its base, not CEmbObj: a kind test for CEmbObj does not
// match a stitch-data object, and code walking design objects tests for CEmbOne apart.
//
// Edit points are the needle points of the parts' stitch segments in part, segment and point
// order, feed segments skipped; point lists passed in are sorted ascending without repeats.
#pragma once

#include "editor/model/objects/stitchdata/ColorParts.h"
#include "editor/model/objects/base/EmbObj.h"

#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include "platform/core/collections/TypedArrays.h"

#include <vector>

class CEmbOne : public CEmbObj {
    DECLARE_SERIAL(CEmbOne)
public:
    // Empty, scalable; the loader's object, without services until it is read.
    CEmbOne();
    // Stitch data (a stitch list with its extent, as the machine formats deliver it) in the
    // design: split into parts where the colour changes; the extent is the mask.
    CEmbOne(const CDesignServices& services, const CSew& sew, const CMask& mask, int scalable);
    // As above, and a part also starts at every listed segment index. An index outside the
    // stitches raises the invalid-argument exception.
    CEmbOne(const CDesignServices& services, const CSew& sew, const CMask& mask, int scalable,
            const CDWordArray& partStarts);
    // Base, flag, extent and parts (their stitch segments only); the caches start empty.
    CEmbOne(const CEmbOne& other);
    CEmbOne& operator=(const CEmbOne&) = delete;
    ~CEmbOne() override;

    // The stitches and the colour parts after CEmbObj's record; the thread colours as the
    // design-file version or the memory file asks. A damaged record raises the archive
    // exception and leaves the object as it was.
    void Serialize(CArchive& ar) override;

    // 0 keeps the object from being scaled; moving and rotating still work.
    int GetScalable() const { return m_nScalable; }

    // ---- Stitches.
    // All parts in design coordinates.
    CSew* GetSew();
    // One part in design coordinates; null when there is no such part.
    CSew* GetPartSew(int part);
    // All parts in object coordinates laid end to end, feeds included: the indexes of the
    // colour list count in it.
    void GetAllStitches(CSew& out) const;
    // A copy of each part in object coordinates.
    void CopyPartSews(std::vector<CSew>& parts) const;
    void GetColorList(CColorList& colors) const { colors = m_ColorList; }
    const CColorList& GetColorList() const { return m_ColorList; }
    // New stitches in object coordinates: the extent becomes their bounding box; the parts
    // start at the listed indexes and where the colour changes (without a list, only there).
    // An empty list raises the invalid-argument exception when there are stitches.
    void SetSew(const CSew& stitches, const CColorList* colors);
    // The parts, colour list and extent exactly as CopyPartSews, GetColorList and GetMask gave
    // them (feeds inside a part and unjoined runs included), for an undo; the rectangles are
    // the caller's.
    void RestoreParts(const std::vector<CSew>& parts, const CColorList& colors, const CMask& mask);
    // Shape and bound rectangle from the extent's corners through the transform.
    void UpdateMask();
    const CMask& GetMask() const { return m_Mask; }

    // ---- Colour parts.
    int GetPartCount(int fileVersion) override;
    BOOL IsPartSewn(int part) override;
    // The colour of the part's first colour run; UINT(-1) when there is no such part.
    UINT GetPartColor(int part) override;
    // A part outside the colour list raises the invalid-argument exception.
    void SetPartColor(int part, UINT color) override;
    void SetPartColors(const CDWordArray& parts, UINT color);
    // Colour of each listed part; TRUE when they are all the same (also for none).
    BOOL GetPartColors(const CWordArray& parts, CDWordArray& colors);
    // The object's parts as the design's sewing order lists them.
    void GetPartsInSewOrder(CWordArray& parts);
    // The design-space parts in sewing order appended to one list, with a colour list counting
    // in that list and the part indexes.
    void GetPartStitchesInSewOrder(CSew& out, CColorList& colors, CWordArray& parts);
    // The part's box as the design-space copy holds it, not rebuilt first; empty when missing.
    CRect GetPartRect(int part) override;
    // The part's box in object coordinates, its corners through the transform. A missing part
    // raises the invalid-argument exception.
    void GetPartDesignRect(int part, CRect& rect);
    // First and last needle point of the part in design coordinates. A missing part raises the
    // invalid-argument exception.
    CPoint GetStartPoint(int part) override;
    CPoint GetEndPoint(int part) override;
    CSewOrderList* GetSewOrderList() override;
    void AppendSewOrderElements(CSewOrderList& list) override;

    // ---- Placement.
    void Move(int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    // Nothing while the object is not scalable.
    void Scale(int cx, int cy, float sx, float sy) override;
    // Whole turns do nothing.
    void Rotate(int cx, int cy, float angle) override;
    void ObjectToDesign(CPoint& point) override;
    void DesignToObject(CPoint& point) override;
    // A scale that keeps stitch spacing and pattern scale: the placement goes into the stitches
    // (identity placement), which are converted to blocks and sewn again at the new size. FALSE,
    // with the object unchanged, when the conversion cannot be done.
    BOOL KeepPatternScale(int cx, int cy, float sx, float sy);

    // ---- Drawing and hit tests.
    // The part's stitches; with frame 0 also the extent frame. A missing part raises the
    // invalid-argument exception.
    void Draw(CDC* dc, int part, BOOL frame) override;
    // The extent's outline through the transform, dotted black.
    void DrawMaskFrame(CDC* dc);
    // Whether a needle line of the part (-1: of any part) passes within 5 units of the point.
    BOOL HitTestStitches(const CPoint& point, int part) override;
    // The extent's corners through the transform as one polygon.
    void AddOutlinePolygon(CPolylineBufArray& polygons) override;

    // ---- Edit points.
    int GetPointCount() override { return m_nStitchPoints; }
    // In design coordinates; unchanged when there is no such point.
    void GetPointPos(int index, CPoint& point) override;
    // The point whose marker holds the device point of the active view, the one drawn last
    // where markers overlap; -1 for none.
    int HitTestPoint(CPoint devicePoint) override;
    // Appends every point whose device position lies in the rectangle.
    void SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) override;
    // A marker per visible point: dc maps design units, drawDC takes device pixels; selected
    // points filled red, the others outlined grey.
    void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) override;
    std::unique_ptr<CEmbObj> Clone() const override;

    // ---- Stitch point editing.
    // In object coordinates; unchanged when there is no such point.
    void GetStitchPoint(int index, CPoint& point) const;
    // Unchanged when there is no such point.
    void GetPartOfPoint(int index, int& part) const;
    // Every point of the part; nothing (the list untouched) when there is no such part.
    void SelectPartPoints(int part, CDWordArray& indexes) const;
    // The listed points moved by (dx, dy) in object coordinates, as device points of the active
    // view, in list order: the point tool's drag feedback.
    void GetMovedPointsOnDevice(const CDWordArray& points, int dx, int dy, CPoints& out);
    // The listed points' box in design coordinates. An empty list raises the invalid-argument
    // exception.
    void GetPointsDesignRect(const CDWordArray& points, CRect& rect);
    // Moves the listed points by (dx, dy) in object coordinates and rebuilds the parts; feeds
    // are dropped. An empty list raises the invalid-argument exception.
    void MoveStitchPoints(const CDWordArray& points, int dx, int dy);
    // Inserts a point before point `index` of its segment, or after the last point when
    // `index` is not below the point count. Nothing on an object without points.
    void AddStitchPoint(int index, const CPoint& point);
    // Breaks the run before point `index` with a feed to the new point, from which the run goes
    // on. FALSE, with nothing changed, when there is no such point or it starts its segment.
    BOOL InsertFeedSegment(int index, const CPoint& point);
    // Removes the listed points and feeds; segments left with fewer than two points vanish, a
    // removed first point of a run joins the run to the one before it, emptied parts leave the
    // sewing order. Removing every point is refused with a beep. The document learns the result.
    BOOL DeleteStitchPoints(const CDWordArray& points);

private:
    // Where an edit point lies: part, segment in the part, and the edit index of the segment's
    // first point.
    struct PointPlace {
        int part = -1;
        int seg = -1;
        int first = 0;
    };

    // Replaces the parts by the data's stitch segments, split at colour changes and at the
    // list's indexes (each part then taking the list's colour); rebuilds the colour list, the
    // point count and the rectangles.
    void BuildParts(const CSew& sew, const CMask& mask, const CColorList* colors);
    void RebuildColorList();
    void CountStitchPoints();
    void UpdateDesignStitches();
    // The extent after an edit: the box of every point of the parts, feeds included.
    void UpdateExtentFromParts();
    // Every stitch segment of the parts in edit-point order, as visit(part, segment index,
    // segment, edit index of its first point); the walk stops when visit returns false.
    template <class Visit> void ForEachStitchSegment(Visit visit) const;
    bool FindPoint(int index, PointPlace& place) const;
    // A part index that exists, else the invalid-argument exception.
    size_t CheckPart(int part) const;
    CPoint ToDesign(CPoint point) const;

    int m_nScalable = 1;
    CSew m_Sew;                      // design-space stitches (cache)
    std::vector<CSew> m_Parts;       // object-space colour parts: the model
    std::vector<CSew> m_DesignParts; // design-space parts (cache)
    CMask m_Mask;                    // extent of the stitches in object coordinates
    int m_nStitchPoints = 0;
    CColorList m_ColorList;
};

template <class Visit> void CEmbOne::ForEachStitchSegment(Visit visit) const {
    int first = 0;
    for (size_t p = 0; p < m_Parts.size(); ++p) {
        const CSew& part = m_Parts[p];
        for (int s = 0; s < part.GetSize(); ++s) {
            const CSewSeg seg = part.GetAt(s);
            if (seg.GetType() == SewSegFeed)
                continue;
            if (!visit(int(p), s, seg, first))
                return;
            first += seg.GetRep()->m_Points.GetSize();
        }
    }
}
