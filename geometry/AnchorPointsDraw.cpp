// Drawing of anchors and handles on the editing views.
#include "geometry/AffineTrans.h"
#include "geometry/AnchorPoints.h"
#include "geometry/internal/Selection.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiObject.h"

#include <algorithm>

namespace {

// The point mapped by the view and then to pDC's device coordinates.
CPoint ToDevice(CDC* pDC, const CAffineTrans& view, const CPoint& p) {
    CPoint d;
    int x = 0, y = 0;
    view.Transform(int(p.x), int(p.y), &x, &y);
    d.SetPoint(x, y);
    pDC->LPtoDP(&d);
    return d;
}

CRect Box(const CPoint& c, int before, int after) {
    CRect r(c.x - before, c.y - before, c.x + after, c.y + after);
    r.NormalizeRect();
    return r;
}

} // namespace

void CCtrlPnt::Draw(CDC* pDC, CDC* pDrawDC, const CAffineTrans& view) {
    pDrawDC->Rectangle(Box(ToDevice(pDC, view, *this), 3, 4));
}

void CAnchorPoint::Draw(CDC* pDC, CDC* pDrawDC, const CAffineTrans& view, int bSelected, int bShowCtrl1,
                        int bShowCtrl2, int bDrawMark, PointShape shape) {
    const int oldRop = pDrawDC->GetROP2();
    const CPoint anchor = ToDevice(pDC, view, *this);
    CGdiObject* oldPen = pDrawDC->SelectStockObject(bSelected ? WHITE_PEN : BLACK_PEN);
    CGdiObject* oldBrush = pDrawDC->SelectStockObject(bSelected ? BLACK_BRUSH : WHITE_BRUSH);

    auto drawHandle = [&](CCtrlPnt& ctrl) {
        const CPoint handle = ToDevice(pDC, view, ctrl);
        pDrawDC->SetROP2(R2_NOT);
        pDrawDC->MoveTo(handle);
        pDrawDC->LineTo(anchor);
        pDrawDC->SetROP2(R2_COPYPEN);
        ctrl.Draw(pDC, pDrawDC, view);
    };
    if (bSelected) {
        const bool ctrl1 = bShowCtrl1 && (m_nFlags & FlagCtrl1);
        if (ctrl1)
            drawHandle(m_ctrl1);
        // A second handle on top of the first would only be drawn over it.
        if (bShowCtrl2 && (m_nFlags & FlagCtrl2) && !(ctrl1 && m_ctrl1 == m_ctrl2))
            drawHandle(m_ctrl2);
    }
    if (bDrawMark) {
        pDrawDC->SetROP2(R2_COPYPEN);
        const CRect box = Box(anchor, 4, 5);
        if (shape == PointShapeCircle)
            pDrawDC->Ellipse(box);
        else
            pDrawDC->Rectangle(box);
    }

    pDrawDC->SetROP2(oldRop);
    pDrawDC->SelectObject(oldBrush);
    pDrawDC->SelectObject(oldPen);
}

void CAnchorPoints::Draw(CDC* pDC, CDC* pDrawDC, const CAffineTrans& view, const CDWordArray& selected,
                         int bOpen) const {
    CAnchorPoints sorted;
    CDWordArray order;
    SortByX(&sorted, &order);
    const bool single = selected.GetSize() == 1;
    const DWORD only = single ? selected[0] : 0;
    const DWORD last = DWORD(GetSize() - 1);
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CAnchorPoint anchor = GetAt(i);
        if (!IsFirst(int(i), anchor, &sorted, &order, selected))
            continue;
        const int showCtrl1 = single && !(bOpen && only == 0);
        const int showCtrl2 = single && !(bOpen && only == last);
        anchor.Draw(pDC, pDrawDC, view, IsSelectedIndex(selected, DWORD(i)), showCtrl1, showCtrl2, 1, PointShapeSquare);
    }
}
