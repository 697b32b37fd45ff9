// Bezier anchor paths: the control point (CCtrlPnt), the anchor point (CAnchorPoint) and the path
// (CAnchorPoints) in which every drawn or edited outline lives, with their archive form, the
// smooth/corner classification of anchors and the flattening into a polyline.
#pragma once

#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"

class CAffineTrans;
class CDC;
class CLLine;
template <class TPoint, class TCoord, class TRect, class TLine> class CPolylineBuf;

// The marker drawn for an anchor; any other value draws a square.
enum PointShape { PointShapeSquare = 0, PointShapeCircle = 1 };

class CCtrlPnt final : public CPoint {
public:
    CCtrlPnt() = default;
    CCtrlPnt(int px, int py) : CPoint(px, py) {}
    CCtrlPnt(const CCtrlPnt&) = default;
    CCtrlPnt& operator=(const CCtrlPnt&) = default;
    virtual ~CCtrlPnt() = default;

    // A filled handle square, 7 pixels wide, in pDrawDC's current pen and brush at the position
    // mapped by view and then to pDC's device coordinates.
    virtual void Draw(CDC* pDC, CDC* pDrawDC, const CAffineTrans& view);
    virtual void Move(int dx, int dy) { Offset(dx, dy); }
};

class CAnchorPoint final : public CPoint {
public:
    // Bits of m_nFlags; other bits are kept and copied but mean nothing here.
    static constexpr int FlagCtrl1 = 0x10;  // control point 1 (incoming) is active
    static constexpr int FlagCtrl2 = 0x01;  // control point 2 (outgoing) is active
    static constexpr int FlagCorner = 0x08; // the handles are not kept in line

    CAnchorPoint() = default;
    CAnchorPoint(const CAnchorPoint&) = default;
    CAnchorPoint& operator=(const CAnchorPoint&) = default;
    virtual ~CAnchorPoint() = default;

    // The anchor's marker (9 pixels wide) and, when selected, the handles asked for with their
    // inverted guide lines. pDrawDC's raster operation, pen and brush are restored afterwards.
    virtual void Draw(CDC* pDC, CDC* pDrawDC, const CAffineTrans& view, int bSelected, int bShowCtrl1,
                      int bShowCtrl2, int bDrawMark, PointShape shape);
    // Moves the anchor and its active control points; an inactive one stays where it is.
    virtual void Move(int dx, int dy);
    // Sets the corner bit unless both handles are active, point to opposite sides and pass
    // within 3 units of the anchor. Never clears it.
    void SetControlPointTypeByTheirPosition();
    // Deactivates a control point lying exactly on the anchor.
    void CheckControlPointFlag();

    CCtrlPnt m_ctrl1; // shapes the curve from the previous anchor to this one
    CCtrlPnt m_ctrl2; // shapes the curve from this anchor to the next
    int m_nFlags = 0;
};

// An anchor's archive form: x, y, control 1, control 2 and the low 16 bits of the flags, each a
// signed 16-bit value (14 bytes).
template <> void SerializeElements<CAnchorPoint>(CArchive& ar, CAnchorPoint* elements, INT_PTR count);

class CAnchorPoints : public CArray<CAnchorPoint, CAnchorPoint&> {
    DECLARE_SERIAL(CAnchorPoints)
public:
    // A 16-bit count, then the anchors. Storing more than 65,535 anchors raises the archive
    // exception rather than writing a cut path. Loading appends to the path.
    void Serialize(CArchive& ar) override;

    void SetControlPointTypeByTheirPosition();
    void CheckControlPointFlag();

    // Flattens the path into buf with its pen operations: lines between plain anchors, cubic
    // curves where a handle is active. A closed path (bOpen 0) gets the closing segment without
    // repeating its first point. 0 when the buffer could not grow (it keeps what was added);
    // an empty path raises the invalid-argument exception.
    int MakePolyline(int bOpen, CPolylineBuf<CPoint, int, CRect, CLLine>* buf) const;

    // Draws each position's anchors once, by its representative (see IsFirst); handles are shown
    // only while exactly one anchor is selected, and not those an open path's ends lack.
    void Draw(CDC* pDC, CDC* pDrawDC, const CAffineTrans& view, const CDWordArray& selected, int bOpen) const;

protected:
    // The anchors sorted by x, with their path indexes beside them.
    void SortByX(CAnchorPoints* sorted, CDWordArray* order) const;
    // Whether anchor i represents its position: the lowest selected index among the anchors at
    // that position, or when none of them is selected the lowest index.
    int IsFirst(int i, const CAnchorPoint& anchor, CAnchorPoints* sorted, CDWordArray* order,
                const CDWordArray& selected) const;
};

// Each path in its own archive form (a count, then the anchors).
template <> void SerializeElements<CAnchorPoints>(CArchive& ar, CAnchorPoints* elements, INT_PTR count);
