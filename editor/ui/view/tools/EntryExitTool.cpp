/*
 * Runs a press, move and release cycle around m_nDragMode. The press hit-tests the target and sets
 * the mode, moves shift the square, and the release writes the result through the view and resets
 * the mode. A press that hits nothing leaves DragNone, and the release then picks a new target.
 * The dragged marker is held as a segment and a parameter on it, while the base point simply
 * follows m_ptLast in device pixels. The square is drawn by inversion, so every change of position
 * has to sit between an erasing and a drawing DrawMarker call.
 */
#include "editor/ui/view/tools/EntryExitTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"

#include <cmath>
#include <memory>

namespace {

CPoint EntryExitToDesign(IToolView* view, CPoint device) {
    view->MapDeviceToLogical(device);
    return device;
}

// Null without a target and also when the target is not a path, so callers test just this one
// result.
CEmbPath* EntryExitTarget(IToolView* view) {
    return dynamic_cast<CEmbPath*>(view->GetPointEditTarget());
}

// While the document optimises these points, the four markers can't be dragged; only the base
// point stays movable.
BOOL EntryExitOptimised(IToolView* view) {
    const CHoopdeskDoc* document = view->GetHoopdeskDoc();
    return document && document->m_nOptimizeEntryExitPoint != 0;
}

// A client context with the view's design mapping; null without a window.
std::unique_ptr<CDC> EntryExitMappedDC(IToolView* view) {
    std::unique_ptr<CDC> dc = view->GetClientDC();
    // Hit tests take design coordinates and need the mapping; DrawMarker uses a plain client
    // context because it works in device pixels.
    if (dc)
        view->ViewWindow().OnPrepareDC(dc.get());
    return dc;
}

} // namespace

CEEpntTool::CEEpntTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

CEEpntTool::~CEEpntTool() = default;

void CEEpntTool::DrawMarker(IToolView* view) {
    CPoint centre;
    if (m_nDragMode == DragBasePoint) {
        centre = m_ptLast;
    } else if (m_nDragMode == DragMarker) {
        CEmbPath* target = EntryExitTarget(view);
        if (!target)
            return;
        float x = 0, y = 0;
        target->GetPointAtAnchorPos(m_nSegment, m_fParameter, x, y);
        centre = CPoint(CEMath::round(x), CEMath::round(y));
        view->LogicalToDevicePoint(centre);
    } else {
        return;
    }
    std::unique_ptr<CDC> dc = view->GetClientDC();
    if (!dc)
        return;
    CPen* oldPen = dc->SelectObject(&m_FeedbackPen);
    // Without the null brush the inside of the square would be painted too.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    dc->Rectangle(centre.x - 8, centre.y - 8, centre.x + 8, centre.y + 8);
    dc->SetROP2(oldRop);
    // The pen is a member that outlives this context, so it must be deselected before the context
    // goes.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CEEpntTool::AdvanceMarker(IToolView* view, CPoint fromDevice, CPoint toDevice) {
    CEmbPath* target = EntryExitTarget(view);
    if (!target)
        return;
    const CPoint a = EntryExitToDesign(view, fromDevice);
    const CPoint b = EntryExitToDesign(view, toDevice);
    const double g =
        double(target->GetAnchorSegmentAngle(m_nSegment, m_fParameter)) * std::acos(-1.0) / 180.0;
    // The dot product of the movement with the outline's unit direction. At 0 degrees a move from
    // (100, 50) to (130, 90) gives 30, at 90 degrees it gives 40; a movement across the outline
    // gives 0.
    const float s = float(std::cos(g) * (double(b.x) - a.x) + std::sin(g) * (double(b.y) - a.y));
    int segment = m_nSegment;
    float parameter = m_fParameter;
    target->OffsetAnchorPos(m_nSegment, m_fParameter, s, segment, parameter);
    m_nSegment = segment;
    m_fParameter = parameter;
}

void CEEpntTool::PickTarget(IToolView* view, CEmbObj* object) {
    CObList& selection = view->GetSelection();
    // Clicking the current target again keeps it, with no beep and no redraw.
    if (!selection.IsEmpty() && selection.GetHead() == object)
        return;
    CRect before(0, 0, 0, 0);
    // The old frame has to be read while the selection still exists, or its area could not be
    // repainted.
    const BOOL hadFrame = view->GetSelectionDeviceRect(before);
    view->ClearSelection();
    if (hadFrame)
        view->InvalidateViewRect(FALSE, &before);
    view->Frame().OnSelectionChanged();
    view->InvalidateGroupFrame(nullptr);
    view->MarkPictureStale();

    BOOL acceptable = FALSE;
    if (object) {
        CPoint base;
        const BOOL hasBase = object->GetSewAttrBasePoint(base);
        // With optimisation on, an object without a base point offers nothing to drag; otherwise a
        // sewn path is enough.
        acceptable = EntryExitOptimised(view) ? hasBase : (object->IsSewnPath() || hasBase);
    }
    if (acceptable) {
        // A grouped object is edited with Alt held; without, its group's frame shows why not.
        if (object->GetGroup() && GetKeyState(VK_MENU) >= 0) {
            // Leaves with the selection already cleared, so the view has no target after this.
            view->InvalidateGroupFrame(object);
            return;
        }
        view->AddToSelection(object, TRUE);
        CRect after(0, 0, 0, 0);
        if (view->GetSelectionDeviceRect(after))
            view->InvalidateViewRect(FALSE, &after);
        view->Frame().OnSelectionChanged();
    } else {
        view->Frame().Beep();
    }
    if (CHoopdeskDoc* document = view->GetHoopdeskDoc())
        view->Frame().SetStatusText(document->UpdateStatusText());
}

void CEEpntTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    const CPoint d = EntryExitToDesign(view, point);
    m_nDragMode = DragNone;
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    CEmbPath* target = EntryExitTarget(view);
    if (!target) {
        PickTarget(view, document ? document->FindObjectAt(d) : nullptr);
        CEmbTool::OnLButtonDown(view, flags, point);
        return;
    }
    std::unique_ptr<CDC> dc = EntryExitMappedDC(view);
    // Tested before the markers, so the base point wins where they overlap.
    if (dc && target->HitTestBasePoint(dc.get(), d.x, d.y)) {
        m_nDragMode = DragBasePoint;
        m_ptLast = point;
        DrawMarker(view);
    } else if (!EntryExitOptimised(view)) {
        // Cleared first, so a press that misses all four does not keep the marker of an earlier
        // drag.
        view->SetEntryExitMarker(kNoMarker);
        for (int which = 0; dc && which < 4; ++which) {
            if (!target->HitTestMark(dc.get(), d.x, d.y, which))
                continue;
            view->SetEntryExitMarker(which);
            if (which == 0)
                target->GetLineEntryPos(m_nSegment, m_fParameter);
            else if (which == 1)
                target->GetLineExitPos(m_nSegment, m_fParameter);
            else if (which == 2)
                target->GetRegionEntryPos(m_nSegment, m_fParameter);
            else
                target->GetRegionExitPos(m_nSegment, m_fParameter);
            // DrawMarker chooses what to draw by the mode, so the mode and the position must be
            // set before it.
            m_nDragMode = DragMarker;
            DrawMarker(view);
            break;
        }
    }
    CEmbTool::OnLButtonDown(view, flags, point);
}

void CEEpntTool::OnMouseMove(IToolView* view, UINT /*flags*/, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (HCURSOR cursor = IToolView::LoadHandleCursor(kCursor))
        ::SetCursor(cursor);
    if (m_nDragMode == DragBasePoint) {
        DrawMarker(view);
        m_ptLast = point;
        DrawMarker(view);
    } else if (m_nDragMode == DragMarker && !EntryExitOptimised(view)) {
        DrawMarker(view);
        // Advances by the step since the last move, not since the press; m_ptLast is therefore
        // updated only afterwards.
        AdvanceMarker(view, m_ptLast, point);
        DrawMarker(view);
    }
    m_ptLast = point;
}

void CEEpntTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    const CPoint d = EntryExitToDesign(view, point);
    if (m_nDragMode == DragBasePoint) {
        // Erases at m_ptLast, where the square was last drawn, and not at the release point.
        DrawMarker(view);
        view->MoveSewAttrBasePoint(d.x, d.y);
        view->InvalidateView();
    } else if (m_nDragMode == DragMarker) {
        CEmbPath* target = EntryExitTarget(view);
        if (target && !EntryExitOptimised(view)) {
            DrawMarker(view);
            AdvanceMarker(view, m_ptLast, point);
            const float length = target->GetAnchorSegmentLength(m_nSegment);
            // On a segment of length 200, parameter 0.04 is 8 units from the start and becomes 0,
            // and 0.96 becomes 1. On a segment shorter than two snap distances both tests can
            // hold, and the start wins.
            if (length * m_fParameter < kEndSnap)
                m_fParameter = 0.0f;
            else if (length - length * m_fParameter < kEndSnap)
                m_fParameter = 1.0f;
            CRect before(0, 0, 0, 0), after(0, 0, 0, 0);
            // Moving the marker can change the selection's frame, so the areas before and after
            // are both repainted.
            view->GetSelectionDeviceRect(before);
            view->SetEntryExitPosition(view->GetEntryExitMarker(), m_nSegment, m_fParameter);
            view->GetSelectionDeviceRect(after);
            CRect both;
            both.UnionRect(before, after);
            view->InvalidateViewRect(FALSE, &both);
        }
    } else {
        CHoopdeskDoc* document = view->GetHoopdeskDoc();
        // Also how the user changes to another outline: the object under the release point
        // replaces the target, and empty ground drops it.
        PickTarget(view, document ? document->FindObjectAt(d) : nullptr);
    }
    m_nDragMode = DragNone;
    // The base release lets go of the mouse and resumes a playback the press paused.
    CEmbTool::OnLButtonUp(view, flags, point);
}

void CEEpntTool::OnRButtonDown(IToolView* view, UINT /*flags*/, CPoint /*point*/) {
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
}
