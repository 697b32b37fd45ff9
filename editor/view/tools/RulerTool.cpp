// The ruler tool.
#include "editor/view/tools/RulerTool.h"

#include "editor/view/HoopdeskView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/windows/Wnd.h"

CRulerTool::CRulerTool(CToolRegistry& registry, int toolId)
    : CEmbTool(registry, toolId), m_MarkPen(PS_SOLID, 2, RGB(255, 0, 0)) {}

// R2_NOTXORPEN undoes itself: drawing the same line a second time restores the pixels below it.
// Drawing and erasing are therefore one call, and m_ptStart and m_ptEnd must still hold the old
// values when a line is erased.
void CRulerTool::DrawLine(CHoopdeskView* view) {
    if (!view->GetSafeHwnd())
        return;
    CPoint from = m_ptStart, to = m_ptEnd;
    view->LogicalToDevicePoint(from);
    view->LogicalToDevicePoint(to);
    CClientDC dc(view);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

// Toggles like DrawLine. The radius is 5 pixels at any zoom, and the null brush leaves the inside
// of the circle untouched.
void CRulerTool::DrawStartMark(CHoopdeskView* view) {
    if (!view->GetSafeHwnd())
        return;
    CPoint at = m_ptStart;
    view->LogicalToDevicePoint(at);
    CClientDC dc(view);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc.SelectObject(&m_MarkPen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(at.x - 5, at.y - 5, at.x + 5, at.y + 5);
    if (oldBrush)
        dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

// A press while still measuring means no release ended the last measurement, so its marks are
// erased before the points are overwritten.
void CRulerTool::OnLButtonDown(CHoopdeskView* view, UINT flags, CPoint point) {
    if (m_bMeasuring) {
        DrawLine(view);
        DrawStartMark(view);
    }
    if (view->GetSafeHwnd())
        view->SetFocus();
    m_bMeasuring = TRUE;
    m_ptStart = m_ptEnd = point;
    view->MapDeviceToLogical(m_ptStart);
    m_ptEnd = m_ptStart;
    DrawLine(view);
    DrawStartMark(view);
    // The base captures the mouse.
    CEmbTool::OnLButtonDown(view, flags, point);
}

// The cursor follows the pointer even when nothing is measured. While measuring, the order is
// erase, move the end, draw; changing m_ptEnd first would leave the old line on the screen.
void CRulerTool::OnMouseMove(CHoopdeskView* view, UINT, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (HCURSOR cursor = CHoopdeskView::LoadHandleCursor(4126))
        ::SetCursor(cursor);
    if (!m_bMeasuring)
        return;
    DrawLine(view);
    m_ptEnd = point;
    view->MapDeviceToLogical(m_ptEnd);
    DrawLine(view);
    view->ShowDistanceInStatusBar(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y);
}

// A release without a measurement is ignored and does not reach the base. Otherwise the second
// drawing removes both marks, so nothing of the measurement stays on the view.
void CRulerTool::OnLButtonUp(CHoopdeskView* view, UINT flags, CPoint point) {
    if (!m_bMeasuring)
        return;
    m_bMeasuring = FALSE;
    DrawLine(view);
    DrawStartMark(view);
    CEmbTool::OnLButtonUp(view, flags, point);
    ReleaseCapture();
    view->Frame().SetStatusText(CHoopdeskView::LoadViewString(210));
}
