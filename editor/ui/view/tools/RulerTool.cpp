// The ruler tool.
#include "editor/ui/view/tools/RulerTool.h"

#include "editor/ui/view/tools/ToolView.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/windows/Wnd.h"

CRulerTool::CRulerTool(CToolRegistry& registry, int toolId)
    : CEmbTool(registry, toolId), m_MarkPen(PS_SOLID, 2, RGB(255, 0, 0)) {}

void CRulerTool::InvalidateLine(IToolView* view) {
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CPoint from = m_ptStart, to = m_ptEnd;
    view->LogicalToDevicePoint(from);
    view->LogicalToDevicePoint(to);
    CRect area(from, to);
    area.NormalizeRect();
    // The start mark's circle and the pens' width around the line.
    area.InflateRect(8, 8);
    view->ViewWindow().InvalidateRect(&area, FALSE);
}

void CRulerTool::DrawFeedback(IToolView* view, CDC* dc, const CRect&) {
    // Drawn with the view's paint: a line put straight onto the window would be gone with the
    // next paint of the picture beneath it.
    if (!m_bMeasuring)
        return;
    CPoint from = m_ptStart, to = m_ptEnd;
    view->LogicalToDevicePoint(from);
    view->LogicalToDevicePoint(to);
    // In pixels, as the pens and the mark are sized.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CPen* oldPen = dc->SelectObject(&m_FeedbackPen);
    dc->MoveTo(from);
    dc->LineTo(to);
    dc->SelectObject(&m_MarkPen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Ellipse(from.x - 5, from.y - 5, from.x + 5, from.y + 5);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->RestoreDC(saved);
}

void CRulerTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    if (m_bMeasuring)
        InvalidateLine(view);
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    m_bMeasuring = TRUE;
    m_ptStart = m_ptEnd = point;
    view->MapDeviceToLogical(m_ptStart);
    m_ptEnd = m_ptStart;
    InvalidateLine(view);
    // The base captures the mouse.
    CEmbTool::OnLButtonDown(view, flags, point);
}

void CRulerTool::OnMouseMove(IToolView* view, UINT, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (HCURSOR cursor = IToolView::LoadHandleCursor(4126))
        ::SetCursor(cursor);
    if (!m_bMeasuring)
        return;
    InvalidateLine(view);
    m_ptEnd = point;
    view->MapDeviceToLogical(m_ptEnd);
    InvalidateLine(view);
    view->ShowDistanceInStatusBar(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y);
}

void CRulerTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (!m_bMeasuring)
        return;
    m_bMeasuring = FALSE;
    InvalidateLine(view);
    CEmbTool::OnLButtonUp(view, flags, point);
    ReleaseCapture();
    view->Frame().SetStatusText(IToolView::LoadViewString(210));
}
