// The zoom-in tool.
#include "editor/ui/view/tools/ZoomInTool.h"

#include "editor/ui/view/tools/ToolView.h"
#include "editor/ui/view/tools/ZoomOutTool.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Wnd.h"

namespace {

// When the cursor does not load, the one already showing stays, since ::SetCursor with null would
// hide the pointer.
void ZoomInSetCursor() {
    if (HCURSOR cursor = IToolView::LoadHandleCursor(171))
        ::SetCursor(cursor);
}

} // namespace

CZoomInTool::CZoomInTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

// Works on one axis. With a minimum of 400 and e at 3000, s = 1500 gives 1500, s = 100 gives 400,
// and s = 10, below 400 / 20, counts as a click and gives 1500. A size beyond the view span leaves
// e as it is.
int CZoomInTool::ExtentForDrag(int e, int s, int minimum) {
    if (s > IToolView::kViewSpan)
        return e;
    if (s >= minimum)
        return s;
    if (s < minimum / 20) // a click
        return e / 2 < minimum ? minimum : e / 2;
    return minimum;
}

// DrawFocusRect inverts pixels, so a second call with the same corners wipes the frame. Each frame
// drawn must be drawn again with the same end point before that point is forgotten.
void CZoomInTool::DrawZoomRect(IToolView* view, CPoint to) {
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CRect rect(m_ptStart, to);
    rect.NormalizeRect();
    CClientDC dc(&view->ViewWindow());
    dc.DrawFocusRect(&rect);
}

void CZoomInTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    m_bDragging = TRUE;
    CEmbTool::OnLButtonDown(view, flags, point);
    DrawZoomRect(view, m_ptStart);
}

void CZoomInTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    ZoomInSetCursor();
    if ((flags & MK_LBUTTON) && m_bDragging) {
        // Wipes the frame at the old corner, then draws the new one; m_ptLast must end up at the
        // corner now on screen for the next wipe.
        DrawZoomRect(view, m_ptLast);
        DrawZoomRect(view, point);
        m_ptLast = point;
    }
}

void CZoomInTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // The last frame goes before the zoom changes what lies under it.
    DrawZoomRect(view, m_ptLast);
    const int minimum = view->GetMinimumZoom();
    CSize extent = view->GetFitSize();
    if (extent.cx <= minimum && extent.cy <= minimum) {
        view->Frame().Beep();
        CEmbTool::OnLButtonUp(view, flags, point);
        return;
    }
    CRect r(m_ptStart, point);
    r.NormalizeRect();
    // ExtentForDrag compares with sizes in design units, so the rectangle is converted before it
    // is measured. After a plain click its centre is the clicked point.
    view->DeviceToLogicalRect(r);
    extent.cx = ExtentForDrag(extent.cx, r.Width(), minimum);
    extent.cy = ExtentForDrag(extent.cy, r.Height(), minimum);
    view->SetFitSize(extent);
    view->ScrollToCenter(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    CEmbTool::OnLButtonUp(view, flags, point);
    ReleaseCapture();
}

void CZoomInTool::OnRButtonDown(IToolView* view, UINT, CPoint point) {
    CZoomOutTool::ZoomOutByTwo(view, point);
}

void CZoomInTool::OnRButtonUp(IToolView*, UINT, CPoint) {
    ReleaseCapture();
}
