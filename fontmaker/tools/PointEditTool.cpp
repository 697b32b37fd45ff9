/*
 * Edits the points and control handles of one figure, the view's point-edit target. The press
 * decides the gesture and stores it in m_nDragMode, moves redraw a preview, and the release erases
 * the preview and hands the change to the view. Previews are computed from the unchanged figure
 * and drawn by inversion, so calling the same preview again with the same stored position removes
 * it. That works only while the figure, the selection and the stored position stay as they were
 * when it was drawn.
 */
#include "fontmaker/tools/PointEditTool.h"

#include "fontmaker/commands/PointEdits.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/tools/ToolView.h"

#include "shared/letters/FigureEdits.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/os/time/Clock.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Menu.h"

#include <algorithm>

namespace glyph {

namespace {

CPoint PointLetter(IToolView& view, CPoint device) {
    view.DeviceToLogicalPoint(device);
    return device;
}

void PointXorLine(CDC& dc, CPoint a, CPoint b) {
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

} // namespace

CPointEditTool::CPointEditTool() : CEmbTool(kToolPointEdit), m_Clock([] { return DWORD(GetTickCount()); }) {
    m_nStamp = m_Clock();
}

// Gives the first figure in the letter's list that is hit, so list order decides where figures
// overlap. Null means no document, no current letter or no hit; the letter keeps ownership.
CFntObj* CPointEditTool::FigureAt(IToolView& view, CPoint device) const {
    CGlyphwrightDoc* doc = view.GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!letter)
        return nullptr;
    const CPoint p = PointLetter(view, device);
    for (const auto& figure : letter->GetFigures())
        if (figure->HitTest(p))
            return figure.get();
    return nullptr;
}

// Makes the figure the sole selection, or clears the selection when it is null. A figure that is
// not a CFntPunch gets a beep and leaves nothing selected, so callers ask PointEditTarget again
// afterwards.
void CPointEditTool::PickTarget(IToolView& view, CFntObj* figure) {
    if (figure && view.Selection().size() == 1 && view.Selection().front() == figure)
        return;
    // Invalidated before the clearing, while the view still knows which figures were selected.
    view.InvalidateSelection(false);
    view.ClearSelection();
    if (!figure)
        return;
    if (dynamic_cast<CFntPunch*>(figure)) {
        view.AddToSelection(figure, true);
        view.InvalidateSelection(false);
        view.Window().Invalidate(FALSE);
    } else {
        MessageBeep(0);
    }
}

BOOL CPointEditTool::InsertPointAt(IToolView& view, CPoint letter) {
    CFntPunch* target = view.PointEditTarget();
    if (!target)
        return FALSE;
    // The reach of the click is five pixels turned into letter units, so it feels the same at any
    // zoom. At 4 units to the pixel that is 20, and ex becomes 21; the added 1 keeps the reach
    // above zero when five pixels come to less than one unit.
    CPoint a(0, 0), b(5, 5);
    view.DeviceToLogicalRect(a, b);
    const int ex = std::abs(b.x - a.x) + 1, ey = std::abs(b.y - a.y) + 1;
    pointedit::Insertion insertion;
    if (!pointedit::FindInsertion(target->GetSewFig(), *target->GetTransform(), letter, ex, ey, insertion))
        return FALSE;
    // The point to be made is selected first: the step is made for the selected point.
    view.ClearSelectedPoints();
    view.SelectPoint(insertion.selected, true);
    view.AddPoint(insertion.indices, insertion.rail1, insertion.rail2);
    view.InvalidateWithPreview();
    return TRUE;
}

void CPointEditTool::DrawBand(IToolView& view, CPoint a, CPoint b) const {
    CRect r(a, b);
    r.NormalizeRect();
    CClientDC dc(&view.Window());
    // DrawFocusRect works by XOR, so a second call with the same rectangle takes it away. It needs
    // the normalized corners, as the drag may go up or to the left.
    dc.DrawFocusRect(&r);
}

// Takes the pieces through the target's transform to letter coordinates and then to client pixels;
// the extra lines are already in letter coordinates. The target must exist, which both previews
// check before they call.
void CPointEditTool::DrawPieces(IToolView& view, const CSewFig& figure, const std::vector<pointedit::PreviewPiece>& pieces,
                                const std::vector<std::pair<CPoint, CPoint>>& lines) const {
    CFntPunch* target = view.PointEditTarget();
    CClientDC dc(&view.Window());
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // With a black pen this mode inverts the pixels, so the second drawing restores them.
    const int mode = dc.SetROP2(R2_NOTXORPEN);
    for (const pointedit::PreviewPiece& piece : pieces) {
        std::vector<CPoint> line = pointedit::PiecePolyline(figure, *target->GetTransform(), piece);
        for (CPoint& p : line)
            view.LogicalToDevicePoint(p);
        if (line.size() >= 2)
            dc.Polyline(line.data(), int(line.size()));
    }
    for (auto [a, b] : lines) {
        view.LogicalToDevicePoint(a);
        view.LogicalToDevicePoint(b);
        PointXorLine(dc, a, b);
    }
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

void CPointEditTool::DrawMovePreview(IToolView& view, CPoint letter) const {
    CFntPunch* target = view.PointEditTarget();
    // Nothing is drawn without a target or when the pressed index lies outside its points.
    if (!target || m_nPressed < 0 || m_nPressed >= target->GetPointCount())
        return;
    // The lines and pieces that touch the selected points, as the move would leave them.
    CPoint own = letter;
    target->DesignToObject(own);
    CAnchorPoint anchor;
    target->GetAnchorPoint(m_nPressed, anchor);
    std::vector<int> indices;
    for (INT_PTR k = 0; k < view.SelectedPoints().GetSize(); ++k)
        indices.push_back(int(view.SelectedPoints()[k]));
    // The pressed point sets the shift for the whole selection: with its anchor at (100, 40) and
    // the drag at (112, 35) in the figure's own coordinates, each selected point moves by (12,
    // -5). The result is a separate figure, and the target stays as it is until the release.
    const CSewFig moved = pointedit::MovedPointsFigure(target->GetSewFig(), indices, own.x - anchor.x, own.y - anchor.y);
    DrawPieces(view, moved, pointedit::TouchingPieces(moved, indices, true), {});
}

// Used by both the preview and the release, so the committed handle is the one last shown. It
// needs a target and a selected point, since it reads the first selected index directly.
CAnchorPoint CPointEditTool::GetMovedAnchor(IToolView& view, CPoint letter) const {
    CFntPunch* target = view.PointEditTarget();
    CPoint c = letter;
    target->DesignToObject(c);
    CAnchorPoint anchor, next;
    const int located = letteredit::LocateEditPoint(target->GetSewFig(), int(view.SelectedPoints()[0]), anchor, next);
    if (located == 2 && m_nHandle == 0)
        anchor = next;
    return pointedit::MovedAnchor(anchor, m_nHandle != 0, c);
}

void CPointEditTool::DrawHandlePreview(IToolView& view, CPoint letter) const {
    CFntPunch* target = view.PointEditTarget();
    if (!target || view.SelectedPoints().GetSize() != 1)
        return;
    // The handle lines to the active control points and the pieces on both sides of the anchor,
    // with the moved handles.
    const int index = int(view.SelectedPoints()[0]);
    const CAnchorPoint moved = GetMovedAnchor(view, letter);
    const CSewFig figure = pointedit::MovedHandleFigure(target->GetSewFig(), index, m_nHandle, moved);
    const CAffineTrans& placement = *target->GetTransform();
    // From the figure's own coordinates to letter coordinates; DrawPieces does the last step to
    // pixels.
    const auto placed = [&](const CPoint& p) {
        int x = 0, y = 0;
        placement.Transform(int(p.x), int(p.y), &x, &y);
        return CPoint(x, y);
    };
    std::vector<std::pair<CPoint, CPoint>> lines;
    const CPoint at = placed(CPoint(moved.x, moved.y));
    if (moved.m_nFlags & CAnchorPoint::FlagCtrl1)
        lines.emplace_back(at, placed(moved.m_ctrl1));
    if (moved.m_nFlags & CAnchorPoint::FlagCtrl2)
        lines.emplace_back(at, placed(moved.m_ctrl2));
    DrawPieces(view, figure, pointedit::TouchingPieces(figure, {index}, false), lines);
}

void CPointEditTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    const CPoint letter = PointLetter(view, point);
    m_nDragMode = kNone;
    m_bCtrl = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    if (!view.PointEditTarget())
        PickTarget(view, FigureAt(view, point));
    // Asked again because PickTarget may just have set the target, in which case the same press
    // goes on to work on the new figure. The tests run from the smallest thing to the largest: a
    // handle of the single selected point, an edit point, a piece to insert into, and a band when
    // nothing is hit.
    if (CFntPunch* target = view.PointEditTarget()) {
        // HitTestPoint takes the client point, while the handle test below takes the letter point.
        const int i = target->HitTestPoint(point);
        int which = 0;
        CPoint handle;
        if (view.SelectedPoints().GetSize() == 1 &&
            target->HitTestControlHandle(int(view.SelectedPoints()[0]), letter, which, handle)) {
            m_nDragMode = kHandle;
            m_nHandle = which;
            m_ptHandle = handle;
            // Drawn at the handle's present place, so that the first move has a preview to erase.
            DrawHandlePreview(view, m_ptHandle);
        } else if (i >= 0) {
            view.InvalidateEditedPoints();
            // A press on a selected point without Ctrl keeps the whole selection, which lets
            // several points be dragged together. Ctrl without Shift takes the point out.
            if (view.IsPointSelected(i)) {
                if (m_bCtrl && !shift)
                    view.SelectionState().DeselectPoint(i);
            } else {
                pointedit::ChoosePoints(view.SelectionState(), {i}, m_bCtrl != 0, shift);
                // The stamp is renewed only when the press chooses a new point. On a point
                // selected earlier the delay counts from an older stamp and may already be over.
                m_nStamp = m_Clock();
            }
            m_nDragMode = kPressed;
            m_nPressed = i;
            // The drag starts from the point's own position and not from the pointer, so the first
            // preview shows no shift.
            target->GetPointPos(i, m_ptDragLetter);
            m_ptDrag = m_ptDragLetter;
            view.LogicalToDevicePoint(m_ptDrag);
            view.InvalidateEditedPoints();
            view.Window().Invalidate(FALSE);
        } else if (InsertPointAt(view, letter)) {
            view.InvalidateSelection(false);
        } else {
            m_nDragMode = kBand;
            DrawBand(view, point, point);
        }
    }
    // Stores the start and last points that the band, the Shift constraint and the click test on
    // release rely on, and takes the capture.
    CEmbTool::OnLButtonDown(view, flags, point);
}

void CPointEditTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(184), nullptr), MAKEINTRESOURCE(184)))
        ::SetCursor(cursor);
    if (m_nDragMode == kBand) {
        DrawBand(view, m_ptStart, m_ptLast);
        DrawBand(view, m_ptStart, point);
    }
    // m_bCtrl holds the state of Ctrl at the press. Early moves, and moves that report the same
    // pixel, then don't start or continue a drag. The band has already been redrawn above, so
    // m_ptLast must still be advanced here or the next erase would miss it.
    if (m_bCtrl && (m_Clock() - m_nStamp < kCtrlDelay || point == m_ptLast)) {
        m_ptLast = point;
        return;
    }
    if (m_nDragMode == kPressed) {
        // The subtraction is unsigned and survives the wrap of the tick count: from 0xFFFFFFF0 to
        // 0x40 is 0x50, or 80, which is no longer below kMoveDelay.
        if (m_Clock() - m_nStamp < kMoveDelay)
            return;
        m_nDragMode = kMoving;
        // Drawn once at the starting position because the kMoving branch below begins by erasing.
        DrawMovePreview(view, m_ptDragLetter);
    }
    if (m_nDragMode == kMoving) {
        DrawMovePreview(view, m_ptDragLetter);
        CPoint drag = point;
        if (flags & MK_SHIFT) {
            // Shift holds the drag to the axis with the larger movement in pixels, and a tie goes
            // to the vertical. From (100, 100) to (130, 90) the movement is (30, -10), so the drag
            // point becomes (130, 100).
            const CPoint d = point - m_ptStart;
            if (std::abs(d.y) >= std::abs(d.x))
                drag.x = m_ptStart.x;
            else
                drag.y = m_ptStart.y;
        }
        CPoint letter;
        // The constraint comes before the snapping, so it is the constrained point that goes to
        // the grid. Both branches leave drag in client pixels and letter in letter coordinates.
        if (view.SnapGrid())
            drag = SnapToGrid(view, CPoint(0, 0), drag, letter);
        else
            letter = PointLetter(view, drag);
        m_ptDrag = drag;
        m_ptDragLetter = letter;
        DrawMovePreview(view, m_ptDragLetter);
    } else if (m_nDragMode == kHandle) {
        DrawHandlePreview(view, m_ptHandle);
        CPoint letter;
        if (view.SnapGrid())
            SnapToGrid(view, CPoint(0, 0), point, letter);
        else
            letter = PointLetter(view, point);
        m_ptHandle = letter;
        DrawHandlePreview(view, m_ptHandle);
    }
    m_ptLast = point;
}

void CPointEditTool::OnLButtonUp(IToolView& view, UINT flags, CPoint point) {
    CFntPunch* target = view.PointEditTarget();
    // A release while still in kPressed matches none of the branches below, so a short click
    // selects but moves nothing.
    const int mode = m_nDragMode;
    m_nDragMode = kNone;
    if (target) {
        if (mode == kBand) {
            DrawBand(view, m_ptStart, m_ptLast);
            const bool keys = (flags & (MK_CONTROL | MK_SHIFT)) != 0;
            if (!keys) {
                view.InvalidateEditedPoints();
                view.ClearSelectedPoints();
            }
            // A band that never left its start is a click: it moves the editing to another figure
            // under the pointer, if there is one.
            if (point == m_ptStart) {
                CFntObj* other = FigureAt(view, point);
                if (other && other != target)
                    PickTarget(view, other);
            } else {
                CRect band(m_ptStart, point);
                band.NormalizeRect();
                CDWordArray inside;
                target->SelectPointsInRect(band, inside);
                std::vector<int> indices;
                for (INT_PTR k = 0; k < inside.GetSize(); ++k)
                    indices.push_back(int(inside[k]));
                if (!indices.empty())
                    pointedit::ChoosePoints(view.SelectionState(), indices, (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0);
            }
            view.Window().Invalidate(FALSE);
        } else if (mode == kMoving) {
            // Erased before the move is made, because the preview is computed from the figure and
            // would come out different afterwards.
            DrawMovePreview(view, m_ptDragLetter);
            CPoint own = m_ptDragLetter;
            target->DesignToObject(own);
            CAnchorPoint anchor;
            target->GetAnchorPoint(m_nPressed, anchor);
            // The same shift as in the preview, taken from the last dragged position and not from
            // the release point, so snapping and the Shift constraint carry over.
            view.MoveSelectedPoints(own.x - anchor.x, own.y - anchor.y, FALSE);
            view.InvalidateWithPreview();
        } else if (mode == kHandle) {
            DrawHandlePreview(view, m_ptHandle);
            view.MoveControlPoint(GetMovedAnchor(view, m_ptHandle), m_nHandle);
            view.InvalidateWithPreview();
        }
    }
    m_bCtrl = FALSE;
    ::ReleaseCapture();
}

void CPointEditTool::OnRButtonDown(IToolView& view, UINT flags, CPoint point) {
    m_nDragMode = kNone;
    const bool ctrl = (flags & MK_CONTROL) != 0, shift = (flags & MK_SHIFT) != 0;
    CFntPunch* target = view.PointEditTarget();
    if (!target) {
        PickTarget(view, FigureAt(view, point));
        return;
    }
    const CPoint letter = PointLetter(view, point);
    int which = 0;
    CPoint handle;
    // A right press on a handle of the single selected point leaves the selection untouched.
    if (view.SelectedPoints().GetSize() == 1 && target->HitTestControlHandle(int(view.SelectedPoints()[0]), letter, which, handle))
        return;
    const int i = target->HitTestPoint(point);
    if (i >= 0) {
        view.InvalidateEditedPoints();
        // A point already selected keeps the others selected with it, so a menu opened next can
        // apply to the group.
        if (view.IsPointSelected(i)) {
            if (ctrl && !shift)
                view.SelectionState().DeselectPoint(i);
        } else {
            pointedit::ChoosePoints(view.SelectionState(), {i}, ctrl, shift);
        }
        view.Window().Invalidate(FALSE);
    } else if (!ctrl && !shift) {
        view.ClearSelectedPoints();
        view.Window().Invalidate(FALSE);
        CFntObj* other = FigureAt(view, point);
        if (other && other != target)
            PickTarget(view, other);
    }
}

void CPointEditTool::OnContextMenu(IToolView& view, CWnd*, CPoint screen) {
    // The menu opens only when at least one point is selected.
    if (view.SelectedPoints().GetSize() == 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(302))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // The owner receives the menu's commands: the main window, or the view's window when there
        // is none.
        CWnd* owner = AfxGetMainWnd();
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : &view.Window());
    }
}

} // namespace glyph
