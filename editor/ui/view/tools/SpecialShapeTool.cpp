// The special shape tool.
#include "editor/ui/view/tools/SpecialShapeTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/ui/view/tools/ToolView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>

// Drags out a rectangle and shows the chosen preset's outline in it until the button is released.
// The press fixes the start, each move replaces the rectangle, and the release turns it into a
// CEmbSpecialShape. Two rectangles are kept side by side: m_rcDevice in pixels for the feedback
// and m_rcDesign in design units for the object. The feedback is drawn in an inverting mode, so
// every DrawFeedback must be paired with a second one while m_rcDevice is unchanged.
CSpecialShapeTool::CSpecialShapeTool(CToolRegistry& registry, int toolId) : CShapeDragTool(registry, toolId) {}

UINT CSpecialShapeTool::ShapeCursorId(int shape) {
    static constexpr UINT kCursors[CEmbSpecialShape::kPresetCount] = {
        3603, 3613, 3608, 3618, 3623, 3628, 3633, 3638, 3643, 3648, 3653, 3658,
        3663, 3668, 3673, 3693, 3678, 3698, 3703, 3713, 3683, 3688, 3708, 3718};
    // The table is indexed by preset number, so its order must follow the presets; a number
    // outside it gets cursor 3628.
    return shape >= 0 && shape < CEmbSpecialShape::kPresetCount ? kCursors[shape] : 3628;
}

void CSpecialShapeTool::SetShapeCursor() const {
    if (HCURSOR cursor = IToolView::LoadHandleCursor(ShapeCursorId(m_nShape)))
        ::SetCursor(cursor);
}

// Works on absolute offsets and puts the signs back at the end, so all four drag directions behave
// alike. With start (0,0), point (100,-30) and q 0.5, the width asks for a height of 50, more than
// 30, and the result is (100,-50). Point (20,40) takes the other branch and gives (80,40). That
// branch divides by q, so q must be above zero.
CPoint CSpecialShapeTool::ProportionalEnd(CPoint start, CPoint point, double q) {
    const int w = std::abs(point.x - start.x);
    const int h = std::abs(point.y - start.y);
    const int sx = point.x < start.x ? -1 : 1;
    const int sy = point.y < start.y ? -1 : 1;
    if (w * q <= h)
        return CPoint(start.x + int(sx * h / q), start.y + sy * h);
    return CPoint(start.x + sx * w, start.y + int(sy * w * q));
}

void CSpecialShapeTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    FocusView(view);
    m_bDragging = TRUE;
    CPoint p, d;
    TakeShapePoint(view, point, p, d);
    m_ptDesignStart = d;
    CEmbTool::OnLButtonDown(view, flags, p);
    m_rcDevice = CRect(p, p);
    m_rcDesign = CRect(d, d);
    // Draws the outline of the still empty rectangle, so that the first move has something to take
    // back.
    DrawFeedback(view);
}

void CSpecialShapeTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    SetShapeCursor();
    if (!(flags & MK_LBUTTON) || !m_bDragging)
        return;
    CPoint p, d;
    TakeShapePoint(view, point, p, d);
    // Takes back the outline of the previous position, so it must run before m_rcDevice changes.
    DrawFeedback(view);
    if (flags & MK_SHIFT) {
        const double q = CEmbSpecialShape::GetPresetAspect(m_nShape);
        // Pixels and design units are constrained separately, each from its own start, so both
        // rectangles keep the preset's aspect.
        p = ProportionalEnd(m_ptStart, p, q);
        d = ProportionalEnd(m_ptDesignStart, d, q);
    }
    m_rcDevice = CRect(m_ptStart, p);
    DrawFeedback(view);
    m_rcDesign = CRect(m_ptDesignStart, d);
    // A drag up or to the left leaves the corners swapped; DrawFeedback does the same for
    // m_rcDevice.
    m_rcDesign.NormalizeRect();
    view->ShowSizeInStatusBar(m_rcDesign);
}

void CSpecialShapeTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // Removes the last outline, whether or not an object follows.
    DrawFeedback(view);
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    if (!document || !IsLargeEnough(view, m_ptStart, point)) {
        EndShapeGesture(view, flags, point);
        return;
    }
    // The object gets the rectangle of the last mouse move, with any Shift constraint in it; the
    // release point served only for the size test.
    auto* object = new CEmbSpecialShape(document->GetDesignServices(), m_rcDesign, m_nShape);
    object->SetOpen(FALSE);
    AddShapeObject(view, object, flags, point);
}

void CSpecialShapeTool::OnRButtonDown(IToolView* view, UINT flags, CPoint point) {
    FocusView(view);
    if (!m_bDragging)
        return;
    // With the flag cleared, the later release of the left button returns at once and creates
    // nothing.
    m_bDragging = FALSE;
    CancelShapeDrag(view);
    EndShapeGesture(view, flags, point);
}

void CSpecialShapeTool::DrawFeedback(IToolView* view) {
    m_rcDevice.NormalizeRect();
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    DrawAnchorPath(view, CEmbSpecialShape::MakePresetAnchors(m_rcDevice, m_nShape));
}

void CSpecialShapeTool::DrawAnchorPath(IToolView* view, const CAnchorPoints& anchors) {
    const INT_PTR n = anchors.GetSize();
    if (n == 0 || !view->ViewWindow().GetSafeHwnd())
        return;
    CClientDC dc(&view->ViewWindow());
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    for (INT_PTR i = 0; i < n; ++i) {
        const CAnchorPoint& anchorA = anchors[i];
        // The index wraps round, so the last anchor is joined to the first and the outline closes.
        const CAnchorPoint& anchorB = anchors[(i + 1) % n];
        const CPoint a = static_cast<const CPoint&>(anchorA), b = static_cast<const CPoint&>(anchorB);
        const BOOL out = (anchorA.m_nFlags & CAnchorPoint::FlagCtrl2) != 0;
        const BOOL in = (anchorB.m_nFlags & CAnchorPoint::FlagCtrl1) != 0;
        if (!out && !in) {
            const CPoint line[2] = {a, b};
            dc.Polyline(line, 2);
        } else {
            // A side with a handle at only one end is still a Bezier curve: the missing control
            // point falls on its own anchor.
            const CPoint curve[4] = {a, out ? static_cast<const CPoint&>(anchorA.m_ctrl2) : a,
                                     in ? static_cast<const CPoint&>(anchorB.m_ctrl1) : b, b};
            dc.PolyBezier(curve, 4);
        }
    }
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}
