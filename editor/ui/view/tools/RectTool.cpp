// The rectangle tool.
#include "editor/ui/view/tools/RectTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/ui/view/tools/ToolView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cstdlib>

// Turns a mouse drag into a plain or rounded rectangle object, on top of drag helpers that other
// shape tools can use. The press records the start and draws an outline, each move with the left
// button down replaces that outline and updates the design rectangle, and the release erases it
// and adds the object if the drag was large enough. Two rectangles run in parallel: one in device
// pixels for the outline, one in design units for the object. The dragging flag ties the handlers
// together, so a move or release without a press before it changes no shape.
CRectTool::CRectTool(CToolRegistry& registry, int toolId) : CShapeDragTool(registry, toolId) {}

void CShapeDragTool::TakeShapePoint(IToolView* view, CPoint point, CPoint& device, CPoint& design) {
    device = point;
    design = point;
    view->MapDeviceToLogical(design);
    if (view->IsSnappingToGrid())
        device = SnapToGrid(view, point, CPoint(0, 0), &design);
}

// The larger offset sets both sides, and each axis keeps its own direction: from (10, 10) towards
// (40, -5) the offsets are 30 and 15, so the end is (40, -20).
CPoint CShapeDragTool::SquareEnd(CPoint start, CPoint point) {
    const int side = std::max(std::abs(point.x - start.x), std::abs(point.y - start.y));
    return CPoint(start.x + (point.x < start.x ? -side : side), start.y + (point.y < start.y ? -side : side));
}

// The limit is tested in design units, after mapping the start and snapping the end, and both
// directions must reach it: 20 by 19 is rejected.
BOOL CShapeDragTool::IsLargeEnough(IToolView* view, CPoint deviceStart, CPoint upPoint) {
    CPoint device, design;
    TakeShapePoint(view, upPoint, device, design);
    CPoint start = deviceStart;
    view->MapDeviceToLogical(start);
    return std::abs(design.x - start.x) >= 20 && std::abs(design.y - start.y) >= 20;
}

void CShapeDragTool::CancelShapeDrag(IToolView* view) {
    view->InvalidateViewRect(FALSE, nullptr);
    view->Frame().SetStatusText(CString());
}

void CShapeDragTool::FocusView(IToolView* view) {
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
}

void CShapeDragTool::EndShapeGesture(IToolView* view, UINT flags, CPoint point) {
    // The base releases the capture and resumes a playback its press paused.
    CEmbTool::OnLButtonUp(view, flags, point);
}

void CShapeDragTool::AddShapeObject(IToolView* view, CEmbObj* object, UINT flags, CPoint point) {
    view->AddNewObject(object);
    view->InvalidateObject(object);
    EndShapeGesture(view, flags, point);
    view->AddToSelection(object, FALSE);
    view->Frame().BackToSelect();
}

void CRectTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    FocusView(view);
    m_bDragging = TRUE;
    CPoint p, d;
    TakeShapePoint(view, point, p, d);
    m_ptDesignStart = d;
    CEmbTool::OnLButtonDown(view, flags, p);
    // The outline starts empty but is drawn once here, because the first move begins by drawing
    // the old outline again to erase it.
    m_rcFeedback = CRect(p, p);
    m_rcDesign = CRect(d, d);
    const CHoopdeskDoc* document = view->GetHoopdeskDoc();
    // Read once per press, so the outline keeps the same corners for the whole drag and each
    // erasing pass matches the drawing it removes.
    m_nFeedbackRadius = m_bRounded && document ? document->GetCornerRadius() : 0;
    DrawFeedback(view);
}

void CRectTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (HCURSOR cursor = IToolView::LoadHandleCursor(m_bRounded ? 688 : 687))
        ::SetCursor(cursor);
    if (!(flags & MK_LBUTTON) || !m_bDragging)
        return;
    CPoint p, d;
    TakeShapePoint(view, point, p, d);
    // This pass erases the old outline, so it has to run before the rectangle changes; the call
    // further down draws the new one.
    DrawFeedback(view);
    if (flags & MK_SHIFT) {
        p = SquareEnd(m_ptStart, p);
        d = SquareEnd(m_ptDesignStart, d);
    }
    m_rcFeedback = CRect(m_ptStart, p);
    DrawFeedback(view);
    m_rcDesign = CRect(m_ptDesignStart, d);
    m_rcDesign.NormalizeRect();
    view->ShowSizeInStatusBar(m_rcDesign);
}

void CRectTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // One more pass at the unchanged place removes the outline before the object is added or the
    // drag dropped.
    DrawFeedback(view);
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    if (!document || !IsLargeEnough(view, m_ptStart, point)) {
        EndShapeGesture(view, flags, point);
        return;
    }
    AddShapeObject(view, new CEmbRect(document->GetDesignServices(), m_rcDesign, m_bRounded), flags, point);
}

void CRectTool::OnRButtonDown(IToolView* view, UINT flags, CPoint point) {
    FocusView(view);
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // The outline is not drawn over again here; the repaint of the view removes it.
    CancelShapeDrag(view);
    EndShapeGesture(view, flags, point);
}

void CRectTool::DrawFeedback(IToolView* view) {
    m_rcFeedback.NormalizeRect();
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CClientDC dc(&view->ViewWindow());
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    // With this mode a second identical drawing restores the pixels, which is why the handlers can
    // erase by calling this method again.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    if (m_nFeedbackRadius == 0) {
        dc.Rectangle(m_rcFeedback);
    } else {
        // The corner ellipse is twice the radius in each direction, so radius 10 gives a 20 by 20
        // box before it is mapped to pixels.
        CRect corner(0, 0, 2 * m_nFeedbackRadius, 2 * m_nFeedbackRadius);
        view->LogicalToDeviceRect(corner);
        corner.NormalizeRect();
        int ew = corner.Width(), eh = corner.Height();
        // A band smaller than the corner rounds with its own smaller side.
        if (m_rcFeedback.Width() < ew || m_rcFeedback.Height() < eh)
            ew = eh = std::min(m_rcFeedback.Width(), m_rcFeedback.Height());
        dc.RoundRect(m_rcFeedback, CPoint(ew, eh));
    }
    // The pen belongs to the tool and outlives this device context, so the old one is selected
    // back before the context goes away.
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}
