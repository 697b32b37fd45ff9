// CEmbCirc: the circle, ellipse and arc object: an ellipse inscribed in an axis-aligned rectangle,
// or the part of it between two angles: the full ellipse, the open arc, the sector (closed through
// the centre) and the segment (closed by its chord). The ellipse is four cubic quarters; the arc
// ends are placed on that ring by splitting the quarter that holds them. Angles are degrees, 0
// towards the rectangle's right side, growing towards its bottom side.
#pragma once

#include "editor/model/objects/path/EmbPath.h"

#include "geometry/AnchorPoints.h"

enum CircleKind : int { CircleEllipse = 0, CircleArc = 1, CircleSector = 2, CircleSegment = 3 };

class CEmbCirc : public CEmbPath {
    DECLARE_SERIAL(CEmbCirc)
public:
    // The loader's object.
    CEmbCirc();
    // Open exactly when the kind is an arc; the angles stay 0 (the full ellipse needs none).
    CEmbCirc(const CDesignServices& services, const CRect& ellipse, int kind);
    CEmbCirc(const CDesignServices& services, const CRect& ellipse, int kind, float start, float end);
    CEmbCirc(const CEmbCirc& other);
    CEmbCirc& operator=(const CEmbCirc&) = delete;
    ~CEmbCirc() override;

    // CEmbPath's record, then the kind (16 bits), the two angles (floats) and the rectangle
    // (16 bits each). Files before version 41 store no positions: they are reset after loading.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEmbObj> Clone() const override;

    // ---- Shape. The open flag stays as constructed whatever the kind.
    void SetCircleShape(int kind, float start, float end);
    void GetCircleShape(int& kind, float& start, float& end) const;
    const CRect& GetEllipseRect() const { return m_rcEllipse; }
    // Inside a doughnut: whether the family stays consistent with these angles; else 1.
    int TestCircleShape(float start, float end);
    // The ends of the horizontal diameter in design coordinates.
    void GetHorizontalDiameter(float& x1, float& y1, float& x2, float& y2);

    // ---- Edit points: 0 the start of the arc, 1 its end; a full ellipse has none.
    int HitTestPoint(CPoint devicePoint) override;
    // At most one index: the start when it lies inside, else the end.
    void SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) override;
    void DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) override;
    void GetPointPos(int index, CPoint& point) override;

    // ---- Run line: the arc step that keeps a chord within one unit of the circle, capped by
    // the run pitch.
    float GetRunParam() override;
    int GetRunType() override { return 4; }
    int GetOutlinePointCount() override { return 12; }
    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override;

    // ---- The ellipse and its arcs (also for the circle tool, the point-edit tool and the
    // deformed text).
    // Appends the five-anchor ring through 90, 180, 270 and 360 degrees, the last a copy of the
    // first.
    static void MakeEllipseAnchors(const CRect& rect, CAnchorPoints& ring);
    static void PointAtAngle(const CRect& rect, float angle, CPoint& point);
    // Builds the ring and places both arc ends on it, each on an anchor. Locate mode 0 finds a
    // point on a quarter as the point-edit tool does, mode 1 by halving along one axis.
    static void InsertArcPoints(const CRect& rect, float start, float end, CAnchorPoints& ring,
                                int& startIndex, int& endIndex, int locateMode);
    // The ring flattened from one anchor forward to another, wrapping; from an anchor to itself
    // the whole ring. 0 when the polyline could not grow.
    static int FlattenAnchorRun(const CAnchorPoints& ring, int from, int to, CPolylineBufI& polyline);
    static int MakeArcPolyline(CPolylineBufI& polyline, const CRect& rect, float start, float end);
    // The centre, the arc and the centre again.
    static int MakeSectorPolyline(CPolylineBufI& polyline, const CRect& rect, float start, float end);
    // The chord's midpoint, the arc and the midpoint again.
    static int MakeSegmentPolyline(CPolylineBufI& polyline, const CRect& rect, float start, float end);

private:
    // The arc end's point in object coordinates.
    CPoint EndPoint(int index) const;
    CPoint DevicePoint(int index);

    int m_nKind = CircleEllipse;
    float m_fStart = 0.0f;
    float m_fEnd = 0.0f;
    CRect m_rcEllipse;
};
