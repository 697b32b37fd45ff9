// The two elements of a pattern on its tile (0 to 1024 in x and y, y downwards): lines (CLine, open
// polylines) and areas (CArea, an outer polygon and its holes, kept with the set point the user
// clicked and the area kind). The document owns both lists; tools, commands and the area builder
// change them through the operations here. What the view's mapping and state mean for hit tests
// and drawing comes through IPatternViewMap.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "geometry/FPoint.h"
#include "geometry/Points.h"

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"

class CDC;
class CLine;

// The view as the elements see it: its device-to-tile mapping, its selection and its edit mode.
// The default maps one device pixel to one tile unit and selects nothing.
class IPatternViewMap {
public:
    virtual ~IPatternViewMap() = default;
    virtual CPoint TileToDevice(CPoint p) const { return p; }
    virtual CPoint DeviceToTile(CPoint p) const { return p; }
    virtual bool IsSelected(const CLine*) const { return false; }
    // The line that the point-edit tool edits or the line tool draws.
    virtual bool IsHighlighted(const CLine*) const { return false; }
    // 0 fill, 1 motif.
    virtual int EditMode() const { return 0; }

    // A device rectangle in tile units, normalised.
    CRect DeviceRectToTile(const CRect& device) const;
    CRect TileRectToDevice(const CRect& tile) const;
};

class CLine : public CObject {
    DECLARE_SERIAL(CLine)
public:
    static constexpr WORD kNoPoint = 0xFFFF;
    static constexpr COLORREF kSelectedColor = 0x00FF750F;    // RGB(15, 117, 255)
    static constexpr COLORREF kHighlightedColor = 0x00FF7FFF; // RGB(255, 127, 255)

    CLine() = default;
    CLine(const CLine& other) : CObject(), m_Points(other.m_Points) {}
    explicit CLine(const CPoints& points) : m_Points(points) {}
    CLine& operator=(const CLine&) = delete;

    // The points and nothing else, as the clipboard carries them.
    void Serialize(CArchive& ar) override;

    CPoints GetPoints() const { return m_Points; }
    // min and max of the vertices; all zero for a line without any.
    CRect GetRect() const;
    // Nothing for fewer than two vertices; the last vertex's own pixel is set too.
    void Draw(CDC* dc, const IPatternViewMap& view, BOOL plain) const;
    void DrawPoints(CDC* dc, const IPatternViewMap& view, const CWordArray* selected) const;
    void DrawEnds(CDC* dc, const IPatternViewMap& view) const;
    // The last vertex whose handle holds the point (tile units); kNoPoint when none.
    WORD HitPoint(const IPatternViewMap& view, CPoint point) const;
    BOOL HitTest(const IPatternViewMap& view, const CPoint* point) const;
    void GetPointsInRect(const RECT* rect, CWordArray* out) const;
    BOOL IntersectsRect(const IPatternViewMap& view, const RECT* rect) const;
    void Move(int dx, int dy);
    void MovePoints(const CWordArray* indices, int dx, int dy);
    // Indices in ascending order; removed from the last to the first.
    void RemovePoints(const CWordArray* indices);
    void Scale(CFPoint center, double sx, double sy);
    void Rotate(float degrees, int cx, int cy);
    void Reverse();

    CPoints m_Points;

private:
    // The handle box of a vertex in tile units: device (x - 4, y - 4) to (x + 5, y + 5).
    CRect HandleRect(const IPatternViewMap& view, CPoint vertex) const;
};

class CArea : public CObject {
public:
    static constexpr COLORREF kKind1Color = 0x00FF0000; // RGB(0, 0, 255)
    static constexpr COLORREF kKind2Color = 0x000000FF; // RGB(255, 0, 0)

    CArea() = default;
    CArea(const CArea& other);
    CArea& operator=(const CArea&) = delete;

    int GetPolygonCount() const { return int(m_Polygons.GetSize()); }
    // A bad index raises the invalid-argument exception.
    CPoints GetPolygon(int index) const { return m_Polygons.GetAt(index); }
    // The bounding rectangle of polygon 0; all zero when it has no points. An area without a
    // polygon raises the invalid-argument exception.
    CRect GetRect() const;
    // Inside polygon 0's bounding rectangle (right and bottom edge excluded), inside polygon 0 and
    // in none of the holes.
    BOOL PtInArea(CPoint point) const;
    // The hatch through a mask of the area: blue diagonals for kind 1, a red cross hatch else.
    void Draw(CDC* dc, const IPatternViewMap& view) const;
    // The area white (holes black) on a square bitmap of the side, scaled from the tile.
    void DrawMask(CDC* dc, int side) const;

    CArray<CPoints, CPoints&> m_Polygons;
    int m_nSetX = 0;
    int m_nSetY = 0;
    int m_nType = PolyTypeArea;
};

// Pieces of a pattern: a line is a piece of kind 0 with its polyline and the set point (0, 0); an
// area a piece of its kind with all its polygons and its set point.
CPatData PieceOf(const CLine& line);
CPatData PieceOf(const CArea& area);
// The piece as the element it stands for: a line for kind 0 (its first polyline), else an area.
CLine* NewLineOf(const CPatData& piece);
CArea* NewAreaOf(const CPatData& piece);
