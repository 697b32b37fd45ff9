// CEmbLine: the free-form outline object, an outline of Bezier anchors each with up to two
// handles. An open line is sewn as a line only; a closed one also bounds a region. It adds the
// anchor list to CEmbPath: its record, its flattening into the outline, the point access and
// point edits of the point-edit tool, and the test whether the outline can bound a region.
//
// Point edits keep the four entry and exit positions on the same place of the outline when
// anchors come and go; trials of an edit on a doughnut member leave the object as it was.
#pragma once

#include "editor/model/objects/path/EmbPath.h"

#include "geometry/AnchorPoints.h"

struct CLetterSewing;

// The edits TestPointEdit can try.
enum PointEditKind : int {
    PointEditMove = 0,
    PointEditStraight = 1,
    PointEditCurved = 2,
    PointEditSetAnchor = 3,
    PointEditDelete = 4,
    PointEditAdd = 5,
    PointEditSmooth = 6,
    PointEditSymmetric = 7,
    PointEditCusp = 8
};

// The arguments of one trial edit; each kind reads its own (see TestPointEdit).
struct PointEditArgs {
    CDWordArray indexes;
    int dx = 0;
    int dy = 0;
    int index = 0;
    CAnchorPoint anchor; // set anchor: the new value; add: the new anchor
    CAnchorPoint prev;   // add: the anchor before index
    CAnchorPoint next;   // add: the anchor at index
};

class CEmbLine : public CEmbPath {
    DECLARE_SERIAL(CEmbLine)
public:
    // Anchor flag bits.
    static constexpr int FlagHandle1 = CAnchorPoint::FlagCtrl1; // the handle towards the previous anchor
    static constexpr int FlagHandle2 = CAnchorPoint::FlagCtrl2; // the handle towards the next anchor
    static constexpr int TypeMask = 0x0C;
    static constexpr int TypeSmooth = 0x00;
    static constexpr int TypeSymmetric = 0x04;
    static constexpr int TypeCusp = 0x08;

    // The loader's object: no anchors.
    CEmbLine();
    // One plain anchor per point; the design's current sewing.
    CEmbLine(const CDesignServices& services, const CRect& rect, const CPoints& points, BOOL open);
    // The anchors with their handles and flags; both base points at the rectangle's centre.
    CEmbLine(const CDesignServices& services, const CRect& rect, const CAnchorPoint* anchors, int count,
             BOOL open);
    // An offset outline of another object: its sewing and services, an identity placement and one
    // anchor per point (design coordinates).
    CEmbLine(const CPoints& points, const CEmbPath& pattern);
    // The anchors as the source reports them through GetPointCount and GetAnchorPoint.
    CEmbLine(const CEmbLine& other);
    CEmbLine& operator=(const CEmbLine&) = delete;
    ~CEmbLine() override;

    // CEmbPath's record, then the anchors: a 16-bit count and seven 16-bit values each. Files
    // before version 41 store no positions: they are reset after loading.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;

    // ---- Point access (object coordinates unless said otherwise). An index outside the list
    // raises the invalid-argument exception.
    int GetPointCount() override { return int(m_Anchors.GetSize()); }
    void GetAnchorPoint(int index, CAnchorPoint& anchor) override;
    // Design coordinates.
    void GetPointPos(int index, CPoint& point) override;
    // Replaces the anchor and brings the geometry up to date.
    virtual void SetAnchorPoint(int index, const CAnchorPoint& anchor);
    // The highest anchor whose 11 x 11 pixel box holds the device point, or -1.
    int HitTestPoint(CPoint devicePoint) override;
    void SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) override;
    int SelectAllPoints(CDWordArray& indexes) override;
    void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) override;
    int GetOutlinePointCount() override { return GetPointCount(); }
    const CAnchorPoints& GetAnchors() const { return m_Anchors; }

    // ---- Region checks.
    // 1 when the outline cannot bound a region: two distinct points, a self-crossing, or all
    // points on one line.
    BOOL IsRegionInvalid() override;
    // Switches region sewing off when the region is invalid, and tells the editor; 1 then.
    int RemoveRegionIfInvalid();

    // The look of the letter whose contour this line is. regionOn 0 keeps the region off;
    // lineOnly sews the line alone.
    void SetAttributesFrom(const CLetterSewing& letter, BYTE regionOn, BOOL lineOnly);

    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override;

    // ---- Point edits. indexes hold anchor indexes in ascending order.
    void MovePoints(const CDWordArray& indexes, int dx, int dy);
    // Inserts before index, keeping the entry and exit positions where they were.
    void InsertPoint(int index, const CAnchorPoint& anchor);
    // Nothing unless at least two anchors remain.
    void DeletePoints(const CDWordArray& indexes);
    // The point-type edits answer 1 when they changed the anchor, 0 when it had the type.
    int ToCuspPoint(int index);
    int ToSmoothPoint(int index);
    int ToSymmetryPoint(int index);
    // Both handles off.
    void ToStraightLine(int index);
    // Both handles on, set from the neighbours.
    void ToCurvedLine(int index);
    // Whether the handle of anchor index lies under the design point: 1 with which handle
    // (first 1 for the handle towards the previous anchor) and its design position.
    int HitTestHandle(int index, CPoint designPoint, int& first, CPoint& handle);
    // Whether the edit may be applied: always outside a doughnut; inside one, when the family
    // stays consistent and the region valid with the edit applied. The object is left as it was.
    int TestPointEdit(PointEditKind kind, const PointEditArgs& args);

protected:
    // The special shapes' base: no anchors, positions left to the subclass.
    CEmbLine(const CDesignServices& services, const CRect& rect, BOOL open);

    CAnchorPoints m_Anchors;

private:
    // The edits without the geometry update, as the trials run them.
    void MoveAnchors(const CDWordArray& indexes, int dx, int dy);
    void RemoveAnchorsKeepingPositions(const CDWordArray& indexes);
    int SetPointType(int index, int type);
    void MakeStraight(int index);
    void MakeCurved(int index);
    AnchorPos* Positions(int i);
};
