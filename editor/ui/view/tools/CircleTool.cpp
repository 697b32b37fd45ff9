// The circle and arc tool.
#include "editor/ui/view/tools/CircleTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"

#include <cmath>
#include <vector>

// Turns a mouse gesture into a circle object, moving m_nState from 0 (idle) through 1 (dragging
// the rectangle) to 2 and 3 (waiting for the start and end directions); a full circle is done
// after state 1. The rectangle is kept twice, in device units for the feedback and in design units
// for the object. Feedback is drawn so that a second identical drawing removes it, so the members
// it is drawn from may change just between an erasing and a new drawing. The end angle snaps
// relative to the start angle, which therefore has to be stored first.
CCircleTool::CCircleTool(CToolRegistry& registry, int toolId) : CShapeDragTool(registry, toolId) {}

// The arctangent covers just the right half, so points on the left get half a turn more and those
// at upper right a full turn. For dx = -10, dy = 10 it gives -45, and the result is 135. A
// direction just short of a full turn rounds to 360, not 0: dx = 1000, dy = -1 does so.
int CCircleTool::PointAngle(int cx, int cy, int x, int y) {
    const double dx = double(x - cx);
    const double dy = double(y - cy);
    if (dx == 0.0 && dy == 0.0)
        return 0;
    double v = dx == 0.0 ? (dy > 0.0 ? 1.5707963267948966 : -1.5707963267948966) : std::atan(dy / dx);
    if (dx < 0.0)
        v += 3.1415926535;
    else if (dy < 0.0)
        v += 6.283185307;
    return CEMath::round(v * 180.0 / 3.1415926535);
}

double CCircleTool::ConstrainAngle(UINT flags, int cx, int cy, CPoint& point, int base) {
    const int a = PointAngle(cx, cy, point.x, point.y);
    if (!(flags & MK_SHIFT))
        return 360 - ((a - base + 360) % 360);
    // The added 360 keeps the sum from going negative when the angle is smaller than base. For an
    // angle of 50 and base 0, 410 / 15 rounds to 27, s becomes 405 % 360 = 45, and 315 is
    // returned.
    const int k = CEMath::round(double(a - base + 360) / 15.0);
    const int s = (15 * k + base) % 360;
    const int dx = point.x - cx, dy = point.y - cy;
    // The radius is taken before the point is overwritten, so the snap turns the point without
    // changing its distance, apart from rounding.
    const double r = std::sqrt(double(dx * dx + dy * dy));
    point.x = cx + CEMath::round(std::cos(s * 3.1415926535 / 180.0) * r);
    point.y = cy + CEMath::round(std::sin(s * 3.1415926535 / 180.0) * r);
    return 360 - ((s - base + 360) % 360);
}

// An end at or before the start is taken as passing through 360, and equal angles count as a full
// turn: 10 to 10 becomes 10 to 355. A sweep from 350 to 355 is widened to 365 and wrapped to 5. An
// end that needs no change is left as it came.
void CCircleTool::ClampPieSweep(float start, float& end) {
    float w = end - start;
    if (w <= 0.0f)
        w += 360.0f;
    BOOL changed = FALSE;
    if (w > 345.0f) {
        end = start + 345.0f;
        changed = TRUE;
    } else if (w < 15.0f) {
        end = start + 15.0f;
        changed = TRUE;
    }
    if (changed && end > 360.0f)
        end -= 360.0f;
}

// Reads the stored points, so it has to run after ConstrainAngle has moved them.
void CCircleTool::GetArcAngles(float& start, float& end) const {
    start = CLLine(m_ptCentre, m_ptStartAngle).GetAngle();
    end = CLLine(m_ptCentre, m_ptEndAngle).GetAngle();
}

void CCircleTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    FocusView(view);
    // A later click of the same gesture finds the playback already paused: keep what the first
    // press saw, so that the end of the gesture resumes it.
    const BOOL wasPlaying = m_bSimulatorWasPlaying;
    CEmbTool::OnLButtonDown(view, flags, point);
    m_bSimulatorWasPlaying = m_bSimulatorWasPlaying || wasPlaying;
    switch (m_nState) {
    case 0: {
        CPoint p, d;
        TakeShapePoint(view, point, p, d);
        // Without the grid, m_ptStart stays as the base class call above left it.
        if (view->IsSnappingToGrid())
            m_ptStart = m_ptLast = p;
        m_ptDesignStart = d;
        m_nState = 1;
        m_rcDevice = CRect(p, p);
        m_rcDesign = CRect(d, d);
        // Draws the empty rectangle so that the first mouse move, which begins by erasing, has a
        // drawing to cancel.
        DrawEllipseFeedback(view);
        break;
    }
    case 2:
        m_ptStartAngle = point;
        ConstrainAngle(flags, m_ptCentre.x, m_ptCentre.y, m_ptStartAngle, 0);
        m_ptEndAngle = m_ptStartAngle;
        // Measured from the point after snapping, since this angle is the base from which the end
        // direction is snapped in steps of 15.
        m_nStartAngle = PointAngle(m_ptCentre.x, m_ptCentre.y, m_ptStartAngle.x, m_ptStartAngle.y);
        // The first two calls erase the radius line and the ellipse still on the screen; the third
        // draws the arc that the moves in state 3 will erase.
        DrawRadiusFeedback(view);
        DrawEllipseFeedback(view);
        DrawArcFeedback(view);
        m_nState = 3;
        view->Frame().SetStatusText(IToolView::LoadViewString(702));
        break;
    case 3: {
        m_ptEndAngle = point;
        m_nState = 0;
        ConstrainAngle(flags, m_ptCentre.x, m_ptCentre.y, m_ptEndAngle, m_nStartAngle);
        float start = 0.0f, end = 0.0f;
        GetArcAngles(start, end);
        // The same limit is applied in MakeKindPolyline, so the object has the sweep that the
        // preview showed.
        if (m_nKind == CIRCLE_PIE)
            ClampPieSweep(start, end);
        CHoopdeskDoc* document = view->GetHoopdeskDoc();
        if (!document) {
            EndShapeGesture(view, flags, point);
            break;
        }
        auto* object = new CEmbCirc(document->GetDesignServices(), m_rcDesign, m_nKind, start, end);
        view->AddNewObject(object);
        view->Frame().SetStatusText(CString());
        view->InvalidateObject(object);
        EndShapeGesture(view, flags, point);
        view->AddToSelection(object, FALSE);
        view->Frame().BackToSelect();
        break;
    }
    default:
        break;
    }
}

// State 0 here means that the press has already finished the object. A release in state 2 or 3
// belongs to a direction click and is ignored.
void CCircleTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (m_nState == 0) {
        EndShapeGesture(view, flags, point);
        return;
    }
    if (m_nState != 1)
        return;
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    // A drag that is too small, or a view without a document, erases the ellipse and goes back to
    // idle without an object.
    if (!document || !IsLargeEnough(view, m_ptStart, point)) {
        DrawEllipseFeedback(view);
        m_nState = 0;
        EndShapeGesture(view, flags, point);
        return;
    }
    if (m_nKind == CIRCLE_FULL) {
        DrawEllipseFeedback(view);
        auto* object = new CEmbCirc(document->GetDesignServices(), m_rcDesign, m_nKind);
        m_nState = 0;
        AddShapeObject(view, object, flags, point);
        return;
    }
    m_ptCentre = CPoint(m_rcDevice.left + (m_rcDevice.right - m_rcDevice.left) / 2,
                        m_rcDevice.top + (m_rcDevice.bottom - m_rcDevice.top) / 2);
    m_nState = 2;
    // The line drawn here is the one that the first move in state 2 erases.
    m_RadiusLine.SetLine(m_ptCentre, point);
    DrawRadiusFeedback(view);
    view->Frame().SetStatusText(IToolView::LoadViewString(701));
}

void CCircleTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    const UINT cursorId = m_nKind == CIRCLE_FULL ? 689 : m_nKind == CIRCLE_ARC ? 690 : m_nKind == CIRCLE_PIE ? 692 : 691;
    if (HCURSOR cursor = IToolView::LoadHandleCursor(cursorId))
        ::SetCursor(cursor);
    switch (m_nState) {
    case 1: {
        CPoint p, d;
        TakeShapePoint(view, point, p, d);
        // Erases with the old rectangle, so it has to come before m_rcDevice changes.
        DrawEllipseFeedback(view);
        // Both the device and the design end are squared, so that the preview and the object keep
        // the same shape.
        if (flags & MK_SHIFT) {
            p = SquareEnd(m_ptStart, p);
            d = SquareEnd(m_ptDesignStart, d);
        }
        m_rcDevice = CRect(m_ptStart, p);
        DrawEllipseFeedback(view);
        m_rcDesign = CRect(m_ptDesignStart, d);
        m_rcDesign.NormalizeRect();
        view->ShowSizeInStatusBar(m_rcDesign);
        break;
    }
    case 2: {
        DrawRadiusFeedback(view);
        const double v = ConstrainAngle(flags, m_ptCentre.x, m_ptCentre.y, point, 0);
        m_RadiusLine.SetLine(m_ptCentre, point);
        DrawRadiusFeedback(view);
        view->ShowAngleInStatusBar(float(v));
        break;
    }
    case 3: {
        DrawArcFeedback(view);
        // Changes the local point, which then becomes the new end; the drawing above still used
        // the old one.
        const double v = ConstrainAngle(flags, m_ptCentre.x, m_ptCentre.y, point, m_nStartAngle);
        m_ptEndAngle = point;
        DrawArcFeedback(view);
        view->ShowAngleInStatusBar(float(v));
        break;
    }
    default:
        break;
    }
}

void CCircleTool::OnRButtonDown(IToolView* view, UINT flags, CPoint point) {
    FocusView(view);
    // With nothing in progress the right button has nothing to cancel here.
    if (m_nState == 0)
        return;
    m_nState = 0;
    CancelShapeDrag(view);
    EndShapeGesture(view, flags, point);
}

void CCircleTool::DrawEllipseFeedback(IToolView* view) {
    // Done before the window check, so the rectangle is in order even when there is no window to
    // draw in.
    m_rcDevice.NormalizeRect();
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CClientDC dc(&view->ViewWindow());
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    // With this mode a second drawing of the same ellipse restores the pixels under it.
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    dc.Ellipse(m_rcDevice);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}

void CCircleTool::DrawRadiusFeedback(IToolView* view) {
    DrawXorPolyline(view, {m_RadiusLine.m_ptStart, m_RadiusLine.m_ptEnd});
}

// Takes the centre from the rectangle and the directions from the two angle points. Whatever is
// neither a pie nor an arc is drawn as a segment.
void CCircleTool::MakeKindPolyline(CPolylineBufI& polyline) const {
    CRect rect = m_rcDevice;
    rect.NormalizeRect();
    const CPoint c((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const float a1 = CLLine(c, m_ptStartAngle).GetAngle();
    float a2 = CLLine(c, m_ptEndAngle).GetAngle();
    switch (m_nKind) {
    case CIRCLE_PIE:
        ClampPieSweep(a1, a2);
        CEmbCirc::MakeSectorPolyline(polyline, rect, a1, a2);
        break;
    case CIRCLE_ARC:
        CEmbCirc::MakeArcPolyline(polyline, rect, a1, a2);
        break;
    default:
        CEmbCirc::MakeSegmentPolyline(polyline, rect, a1, a2);
        break;
    }
}

void CCircleTool::DrawArcFeedback(IToolView* view) {
    m_rcDevice.NormalizeRect();
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CPolylineBufI polyline;
    MakeKindPolyline(polyline);
    DrawXorPolyline(view, std::vector<CPoint>(polyline.m_pBuf.get(), polyline.m_pBuf.get() + polyline.m_nCount));
}
