// The zoom-out tool and the zoom steps by two that both zoom tools take.
#include "editor/ui/view/tools/ZoomOutTool.h"

#include "editor/ui/view/tools/ToolView.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>

// Steps the zoom by a factor of two about the mouse point, outward on the left button and inward
// on the right. Both steps read the fit size, beep and stop if both axes are at the limit, and
// otherwise set the new extents and centre the view. They are static and keep no state, so the
// zoom-in tool can call them as well.
CZoomOutTool::CZoomOutTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

void CZoomOutTool::ZoomOutByTwo(IToolView* view, CPoint point) {
    constexpr int span = IToolView::kViewSpan;
    CSize extent = view->GetFitSize();
    if (extent.cx == span && extent.cy == span) {
        view->Frame().Beep();
        return;
    }
    CPoint centre = point;
    // Mapped while the old zoom still holds; after SetFitSize the same device point could mean
    // another place in the design.
    view->MapDeviceToLogical(centre);
    // The axes are capped separately: 4000 becomes 8000, while 7000 goes straight to the span
    // instead of 14000.
    extent.cx = extent.cx < 6001 ? 2 * extent.cx : span;
    extent.cy = extent.cy < 6001 ? 2 * extent.cy : span;
    view->SetFitSize(extent);
    view->ScrollToCenter(centre);
}

void CZoomOutTool::ZoomInByTwo(IToolView* view, CPoint point) {
    const int minimum = view->GetMinimumZoom();
    CSize extent = view->GetFitSize();
    if (extent.cx <= minimum && extent.cy <= minimum) {
        view->Frame().Beep();
        return;
    }
    CPoint centre = point;
    view->MapDeviceToLogical(centre);
    // The int cast gives std::max two arguments of one type. An odd extent loses its half: 4001
    // becomes 2000.
    extent.cx = std::max(int(extent.cx / 2), minimum);
    extent.cy = std::max(int(extent.cy / 2), minimum);
    view->SetFitSize(extent);
    view->ScrollToCenter(centre);
}

void CZoomOutTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    CEmbTool::OnLButtonDown(view, flags, point);
    ZoomOutByTwo(view, point);
}

void CZoomOutTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    CEmbTool::OnLButtonUp(view, flags, point);
    ReleaseCapture();
}

void CZoomOutTool::OnMouseMove(IToolView* view, UINT, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (HCURSOR cursor = IToolView::LoadHandleCursor(173))
        ::SetCursor(cursor);
}

void CZoomOutTool::OnRButtonDown(IToolView* view, UINT, CPoint point) {
    ZoomInByTwo(view, point);
}

void CZoomOutTool::OnRButtonUp(IToolView*, UINT, CPoint) {
    ReleaseCapture();
}
