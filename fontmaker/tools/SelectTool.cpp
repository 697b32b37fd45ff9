/*
 * Selects, moves, copies, sizes and rotates figures with the mouse, drags guide lines, and moves
 * or scales the template picture while that is being adjusted. A press turns the hit code into a
 * drag mode, moves only redraw an outline, and the release applies the change once. Outlines are
 * drawn in device coordinates and edits are made in letter coordinates. Drawing an outline twice
 * removes it, so the stored frame, points and flags must be those last drawn until it has been
 * erased.
 */
#include "fontmaker/tools/SelectTool.h"

#include "fontmaker/commands/LetterEdits.h"
#include "fontmaker/parts/GlyphParts.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/tools/ToolView.h"

#include "shared/image/EmbImage.h"
#include "shared/letters/OneLetter.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace glyph {

namespace {

CPoint SelectLetter(IToolView& view, CPoint device) {
    view.DeviceToLogicalPoint(device);
    return device;
}

void SelectIdlePrompt(IToolView& view) {
    if (auto* frame = view.Frame())
        frame->SetStatusInfo();
}

bool SelectCtrlHeld(UINT flags) {
    return (flags & MK_CONTROL) != 0;
}

} // namespace

// Both conditions are needed: with an empty picture the tool keeps working on figures even if
// adjusting is switched on.
bool CSelectTool::Adjusting(IToolView& view) const {
    return view.IsPictureAdjusted() && !view.TemplateImage().IsEmpty();
}

CRect CSelectTool::ClientFrame(IToolView& view, const CRect& letterFrame) const {
    CRect r = letterFrame;
    view.LogicalToDeviceRect(r);
    // Frames under 10 pixels grow by one pixel on either side, so a perfectly vertical line of
    // width 0 still gets a frame 2 pixels wide.
    if (r.Width() < 10)
        r.InflateRect(1, 0);
    if (r.Height() < 10)
        r.InflateRect(0, 1);
    return r;
}

// DrawFocusRect inverts pixels, so a second call with the same rectangle takes the frame off
// again.
void CSelectTool::DrawFocus(IToolView& view, const CRect& frame) const {
    CClientDC dc(&view.Window());
    dc.DrawFocusRect(&frame);
}

void CSelectTool::DrawBandRect(IToolView& view, CPoint a, CPoint b) const {
    if (a == b)
        return;
    CRect r(a, b);
    // The band may be dragged left or up from its start, which gives a rectangle with swapped
    // edges until it is normalized.
    r.NormalizeRect();
    DrawFocus(view, r);
}

// Gives the selection's frame for the handle being dragged, in letter coordinates for the edit or
// device coordinates for the outline. The point passed in must be in the same system as the frame
// asked for.
CRect CSelectTool::GetSizedFrame(IToolView& view, bool letter, bool centre, CPoint point, CPoint& corner) {
    CRect box = view.GetSelectionBoundRect();
    int w0 = 10, h0 = 10;
    if (!letter) {
        view.LogicalToDeviceRect(box);
        // The 10 by 10 letter units are converted to pixels as well, so that both variants
        // describe the same size. At two pixels per unit this gives 20, and at tiny zooms it is
        // held at 1 or more.
        CRect unit(0, 0, 10, 10);
        view.LogicalToDeviceRect(unit);
        w0 = std::max(1, unit.Width());
        h0 = std::max(1, unit.Height());
    }
    return letterview::SizedFrame(box, m_nHitCode, point, centre, w0, h0, corner);
}

// Both draws and erases the sizing outline. Erasing needs the point and the Shift state of the
// last drawing, which is why the handlers keep m_nSizingFlags.
void CSelectTool::DrawSized(IToolView& view, CPoint point, UINT flags) {
    CPoint corner;
    const CRect frame = GetSizedFrame(view, false, (flags & MK_SHIFT) != 0, point, corner);
    DrawFocus(view, frame);
}

// Works out the turned outline without drawing it. The angle and centre come from letter
// coordinates, then the frame's corners are turned about the centre in device coordinates.
void CSelectTool::BuildRotation(IToolView& view, CPoint point, UINT flags) {
    const CRect r = ClientFrame(view, view.GetSelectionShapeRect());
    float angle = 0.0f;
    const CPoint letter = SelectLetter(view, point);
    CPoint centre = view.GetRotationAngle(angle, (flags & MK_SHIFT) != 0, letter.x, letter.y, m_nHitCode);
    view.LogicalToDevicePoint(centre);
    // The device's y grows downwards as the letter's does: the same turn.
    const double a = double(angle) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    m_Rotation.clear();
    // The first corner comes again at the end to close the outline. At 90 degrees the sine is 1
    // and the cosine 0, so a corner 10 pixels right of the centre lands 10 pixels below it.
    for (CPoint p : {r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom), r.TopLeft()}) {
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        m_Rotation.push_back(CPoint(CEMath::round(centre.x + dx * c - dy * s), CEMath::round(centre.y + dx * s + dy * c)));
    }
}

// Called before m_Rotation is rebuilt to erase the old outline and after it to draw the new one.
void CSelectTool::DrawRotation(IToolView& view) {
    if (m_Rotation.size() < 2)
        return;
    CClientDC dc(&view.Window());
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_NOTXORPEN);
    dc.Polyline(m_Rotation.data(), int(m_Rotation.size()));
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

void CSelectTool::DrawLinePreview(IToolView& view) const {
    // Equal ends mean that no line has been drawn yet; a press sets both to the origin, so the
    // first erase of a drag does nothing.
    if (m_LineEnds[0] == m_LineEnds[1])
        return;
    CClientDC dc(&view.Window());
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(m_LineEnds[0].x, m_LineEnds[0].y);
    dc.LineTo(m_LineEnds[1].x, m_LineEnds[1].y);
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

void CSelectTool::ShowCodeCursor(IToolView& view, int code) const {
    if (HCURSOR cursor = view.GetHandleCursor(m_bCtrl != 0, code))
        ::SetCursor(cursor);
}

// Returns the first figure in the letter's order that the point hits, or null if there is no
// document, letter or hit. The letter keeps ownership of the figure.
CFntObj* CSelectTool::FigureAt(IToolView& view, CPoint device) const {
    CGlyphwrightDoc* doc = view.GetDocument();
    COneLetter* letter = doc ? doc->GetCurrentLetter() : nullptr;
    if (!letter)
        return nullptr;
    const CPoint p = SelectLetter(view, device);
    for (const auto& figure : letter->GetFigures())
        if (figure->HitTest(p))
            return figure.get();
    return nullptr;
}

// Chooses the drag mode and draws the first outline. Code 1 means the selection itself, 2 to 9 the
// sizing handles and 10 rotation; guide grips are tried only if neither a handle nor a figure is
// hit.
void CSelectTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    m_nDragMode = kNone;
    if (Adjusting(view)) {
        m_nHitCode = view.HitTestHandles(point);
        if (m_nHitCode == 0) {
            view.ClearSelection();
            view.Window().Invalidate(FALSE);
            SelectIdlePrompt(view);
            return;
        }
        if (m_nHitCode == 1) {
            m_nDragMode = kMoving;
            m_rcMoved = view.GetSelectionBoundRect();
            m_rcFocus = ClientFrame(view, m_rcMoved);
            DrawFocus(view, m_rcFocus);
        } else if (m_nHitCode >= 2 && m_nHitCode <= 9) {
            m_nDragMode = kSizing;
            // The first outline is drawn without Shift, so the stored flags must be 0 for the
            // first move to erase the same frame.
            m_nSizingFlags = 0;
            DrawSized(view, point, 0);
        }
        CEmbTool::OnLButtonDown(view, flags, point);
        return;
    }
    m_bCtrl = SelectCtrlHeld(flags);
    // Handles of the current selection are tested before figures, so a handle lying over another
    // figure still works.
    if (!view.Selection().empty()) {
        m_nHitCode = view.HitTestHandles(point);
        if (m_nHitCode == 10) {
            m_nDragMode = kRotating;
            m_nSizingFlags = flags;
            BuildRotation(view, point, flags);
            DrawRotation(view);
        } else if (m_nHitCode == 1) {
            m_nDragMode = kPressed;
        } else if (m_nHitCode >= 2 && m_nHitCode <= 9) {
            m_nDragMode = kSizing;
            m_nSizingFlags = flags;
            DrawSized(view, point, flags);
        }
    }
    if (m_nDragMode == kNone) {
        if (CFntObj* figure = FigureAt(view, point)) {
            const auto& selected = view.Selection();
            if (std::find(selected.begin(), selected.end(), figure) != selected.end()) {
                // A press on a figure that is already selected may become a drag or stay a click;
                // the first mouse move turns it into kMoving.
                m_nDragMode = kPressed;
            } else {
                if (!m_bCtrl) {
                    // The old selection's area is invalidated before the selection is cleared,
                    // while it can still be worked out.
                    view.InvalidateSelection(false);
                    view.ClearSelection();
                }
                view.AddToSelection(figure, false);
                view.InvalidateSelection(false);
                m_nHitCode = view.HitTestHandles(point);
                // Goes straight to kMoving, because on release a Ctrl click in kPressed removes
                // the figure from the selection and would undo the addition just made.
                m_nDragMode = kMoving;
            }
        } else if (const int grip = view.HitTestGuideGrips(point)) {
            m_nHitCode = grip;
            m_nDragMode = kLine;
            m_LineEnds[0] = m_LineEnds[1] = CPoint(0, 0);
        }
    }
    if (m_nDragMode == kPressed || m_nDragMode == kMoving) {
        ShowCodeCursor(view, m_nHitCode ? m_nHitCode : 1);
        m_rcMoved = view.GetSelectionShapeRect();
        m_rcFocus = ClientFrame(view, m_rcMoved);
        DrawFocus(view, m_rcFocus);
    }
    if (m_nDragMode == kNone) {
        // A press on empty space drops the selection unless Ctrl is held, so a Ctrl band can start
        // with the selection kept.
        if (!m_bCtrl && !view.Selection().empty()) {
            CRect area;
            if (view.GetSelectionInvalidRect(area))
                view.Window().InvalidateRect(&area, FALSE);
            view.ClearSelection();
            SelectIdlePrompt(view);
        }
        m_nDragMode = kBand;
    }
    CEmbTool::OnLButtonDown(view, flags, point);
    if (view.SnapGrid()) {
        // The sizing outline above was drawn at the raw point, and the first move with the grid on
        // erases it at m_ptSnapped, so the two must agree here.
        m_ptSnapped = point;
        m_ptSnappedLetter = SelectLetter(view, point);
    }
}

// Redraws the outline of the drag under way, or shows the cursor for what lies under the mouse.
// Neither figures nor the picture are changed here.
void CSelectTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    if (Adjusting(view)) {
        if (m_nDragMode == kSizing) {
            ShowCodeCursor(view, m_nHitCode);
            DrawSized(view, m_ptLast, m_nSizingFlags);
            m_nSizingFlags = flags;
            DrawSized(view, point, flags);
        } else if (m_nDragMode == kMoving) {
            ShowCodeCursor(view, m_nHitCode);
            const CRect frame = ClientFrame(view, view.GetSelectionBoundRect());
            DrawFocus(view, m_rcFocus);
            m_rcFocus = frame;
            // The offset is measured from the press and not from the last move, so rounding errors
            // do not add up during a long drag.
            m_rcFocus.OffsetRect(point - m_ptStart);
            DrawFocus(view, m_rcFocus);
            const CPoint e = SelectLetter(view, point) - SelectLetter(view, m_ptStart);
            m_rcMoved = view.GetSelectionBoundRect();
            m_rcMoved.OffsetRect(e);
        } else {
            ShowCodeCursor(view, view.HitTestHandles(point));
        }
        m_ptLast = point;
        return;
    }
    switch (m_nDragMode) {
    case kPressed:
        // Any mouse move ends the click stage, even one that does not change the position.
        m_nDragMode = kMoving;
        [[fallthrough]];
    case kMoving: {
        ShowCodeCursor(view, 1);
        const CRect frame = ClientFrame(view, view.GetSelectionShapeRect());
        DrawFocus(view, m_rcFocus);
        CPoint d = point - m_ptStart;
        CPoint e = SelectLetter(view, point) - SelectLetter(view, m_ptStart);
        // Shift keeps the move on its stronger axis, in pixels and letter units alike. A move of 3
        // across and 8 down becomes 0 and 8; equal distances also give a vertical move.
        if (flags & MK_SHIFT) {
            if (std::abs(d.x) <= std::abs(d.y))
                d.x = e.x = 0;
            else
                d.y = e.y = 0;
        }
        const CRect shape = view.GetSelectionShapeRect();
        if (view.SnapGrid()) {
            // Of the frame's two corners, on each axis the one the grid moves further decides.
            CRect corners = shape;
            view.LogicalToDeviceRect(corners);
            CPoint tl, br;
            const CPoint tlMove = SnapToGrid(view, d, corners.TopLeft(), tl) - corners.TopLeft();
            const CPoint brMove = SnapToGrid(view, d, corners.BottomRight(), br) - corners.BottomRight();
            // SnapToGrid has filled these with letter positions; subtracting the unmoved corners
            // leaves offsets.
            tl -= shape.TopLeft();
            br -= shape.BottomRight();
            // The pixel and letter offsets of an axis come from the same corner, so the drawn
            // frame and the move applied on release agree.
            d.x = tlMove.x >= brMove.x ? tlMove.x : brMove.x;
            e.x = tlMove.x >= brMove.x ? tl.x : br.x;
            d.y = tlMove.y >= brMove.y ? tlMove.y : brMove.y;
            e.y = tlMove.y >= brMove.y ? tl.y : br.y;
            m_ptSnapped = m_ptStart + d;
        }
        m_rcFocus = frame;
        m_rcFocus.OffsetRect(d);
        DrawFocus(view, m_rcFocus);
        m_rcMoved = shape;
        m_rcMoved.OffsetRect(e);
        break;
    }
    case kBand:
        // The old band is erased with m_ptLast, which still holds the previous position because it
        // is updated only at the end.
        DrawBandRect(view, m_ptStart, m_ptLast);
        DrawBandRect(view, m_ptStart, point);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        break;
    case kRotating:
        ShowCodeCursor(view, 10);
        DrawRotation(view);
        m_nSizingFlags = flags;
        BuildRotation(view, point, flags);
        DrawRotation(view);
        break;
    case kLine: {
        ShowCodeCursor(view, m_nHitCode);
        const CPoint p = letterview::ClampGuideDrag(m_nHitCode, SelectLetter(view, point));
        DrawLinePreview(view);
        CPoint a, b;
        // Grips 11 and 12 move vertical lines, the others horizontal ones. Grip 11 dragged to x =
        // 300 previews a line from (300, 0) to (300, 900), converted to pixels just below.
        if (m_nHitCode == 11 || m_nHitCode == 12)
            a = CPoint(p.x, 0), b = CPoint(p.x, 900);
        else
            a = CPoint(0, p.y), b = CPoint(900, p.y);
        view.LogicalToDevicePoint(a);
        view.LogicalToDevicePoint(b);
        m_LineEnds[0] = a;
        m_LineEnds[1] = b;
        DrawLinePreview(view);
        break;
    }
    case kSizing: {
        ShowCodeCursor(view, m_nHitCode);
        const bool snap = view.SnapGrid() != FALSE;
        // Erased before m_ptSnapped takes its new value, since the old value says where the
        // outline is.
        DrawSized(view, snap ? m_ptSnapped : m_ptLast, m_nSizingFlags);
        if (snap)
            m_ptSnapped = SnapToGrid(view, CPoint(0, 0), point, m_ptSnappedLetter);
        m_nSizingFlags = flags;
        DrawSized(view, snap ? m_ptSnapped : point, flags);
        break;
    }
    default: {
        int code = view.HitTestHandles(point);
        // Follows the order of a press: handles, then figures, then guide grips. The cursor thus
        // does not promise a guide line where a click would take a figure.
        if (code == 0 && !FigureAt(view, point))
            code = view.HitTestGuideGrips(point);
        ShowCodeCursor(view, code);
        break;
    }
    }
    m_ptLast = point;
}

// Erases the last outline and applies the drag. The mode is reset first and kept in a local, so a
// later move finds no drag under way.
void CSelectTool::OnLButtonUp(IToolView& view, UINT flags, CPoint point) {
    const int mode = m_nDragMode;
    m_nDragMode = kNone;
    if (Adjusting(view)) {
        CEmbImage& image = view.TemplateImage();
        if (mode == kMoving) {
            DrawFocus(view, m_rcFocus);
            const CRect now = image.GetPlacedRect();
            // The shift is the distance between the two centres: from a placed rectangle spanning
            // 80 to 280 to a moved one spanning 100 to 300, it is 200 - 180 = 20.
            const float dx = float((m_rcMoved.left + m_rcMoved.right) / 2 - (now.left + now.right) / 2);
            const float dy = float((m_rcMoved.top + m_rcMoved.bottom) / 2 - (now.top + now.bottom) / 2);
            image.Translate(dx, dy);
            view.InvalidateWithPreview();
        } else if (mode == kSizing) {
            DrawSized(view, m_ptLast, m_nSizingFlags);
            CPoint corner;
            // The frame is worked out again in letter coordinates from the last drawn point and
            // flags, so the picture takes the size that was shown and not one scaled back from the
            // pixel outline.
            const CRect frame = GetSizedFrame(view, true, (m_nSizingFlags & MK_SHIFT) != 0, SelectLetter(view, m_ptLast), corner);
            float sx = 1, sy = 1;
            CPoint fixed;
            view.GetScaleFactors(sx, fixed, sy, (m_nSizingFlags & MK_SHIFT) != 0, corner.x, corner.y, frame.left, frame.top,
                                 frame.right, frame.bottom, m_nHitCode);
            image.ScaleAbout(float(fixed.x), float(fixed.y), sx, sy);
            view.InvalidateWithPreview();
        }
        ::ReleaseCapture();
        return;
    }
    // Only the last move and the release are compared with the press, so a drag that comes back to
    // its start counts as a click and changes nothing.
    const bool moved = m_ptLast != m_ptStart || point != m_ptStart;
    if (moved) {
        switch (mode) {
        case kBand: {
            DrawBandRect(view, m_ptStart, m_ptLast);
            CRect band(m_ptStart, point);
            band.NormalizeRect();
            view.SelectObjectsInRect(band);
            view.InvalidateSelection(false);
            break;
        }
        // kPressed gets here if the release point differs without a move in between. m_rcMoved is
        // then still the selection's own rectangle, and both offsets are 0.
        case kPressed:
        case kMoving: {
            DrawFocus(view, m_rcFocus);
            const CRect now = view.GetSelectionShapeRect();
            const int dx = (m_rcMoved.left + m_rcMoved.right) / 2 - (now.left + now.right) / 2;
            const int dy = (m_rcMoved.top + m_rcMoved.bottom) / 2 - (now.top + now.bottom) / 2;
            // The choice between copying and moving depends on Ctrl at the release, so it can be
            // pressed or let go during the drag.
            if (SelectCtrlHeld(flags))
                view.CopySelectionBy(dx, dy);
            else
                view.MoveSelectionBy(dx, dy, FALSE);
            view.InvalidateWithPreview();
            break;
        }
        case kSizing: {
            const bool snap = view.SnapGrid() != FALSE;
            DrawSized(view, snap ? m_ptSnapped : m_ptLast, m_nSizingFlags);
            // Invalidated once before scaling for the old place and again afterwards for the new
            // one.
            view.InvalidateSelection(false);
            CPoint corner;
            const bool centre = (m_nSizingFlags & MK_SHIFT) != 0;
            const CRect frame =
                GetSizedFrame(view, true, centre, snap ? m_ptSnappedLetter : SelectLetter(view, m_ptLast), corner);
            float sx = 1, sy = 1;
            CPoint fixed;
            view.GetScaleFactors(sx, fixed, sy, centre, corner.x, corner.y, frame.left, frame.top, frame.right, frame.bottom,
                                 m_nHitCode);
            view.ScaleSelection(fixed.x, fixed.y, sx, sy);
            view.InvalidateSelection(true);
            break;
        }
        case kRotating: {
            DrawRotation(view);
            m_Rotation.clear();
            view.InvalidateSelection(false);
            const CPoint p = SelectLetter(view, point);
            float angle = 0;
            // The angle is taken from the release point, while Shift is read from the flags of the
            // last outline drawn.
            const CPoint centre = view.GetRotationAngle(angle, (m_nSizingFlags & MK_SHIFT) != 0, p.x, p.y, m_nHitCode);
            view.RotateSelection(centre.x, centre.y, angle);
            view.InvalidateSelection(true);
            break;
        }
        case kLine: {
            DrawLinePreview(view);
            const CPoint p = letterview::ClampGuideDrag(m_nHitCode, SelectLetter(view, point));
            view.MoveGuideLine(p.x, p.y, m_nHitCode);
            view.Window().Invalidate(FALSE);
            break;
        }
        default:
            break;
        }
    } else {
        // Even without movement the press has drawn an outline, and it has to be erased here.
        if (mode == kPressed || mode == kMoving)
            DrawFocus(view, m_rcFocus);
        if (mode == kRotating)
            DrawRotation(view);
        if (mode == kSizing)
            DrawSized(view, view.SnapGrid() ? m_ptSnapped : m_ptLast, m_nSizingFlags);
        view.InvalidateSelection(false);
        // A Ctrl click on a figure that was already selected takes it out of the selection.
        if (mode == kPressed && SelectCtrlHeld(flags))
            if (CFntObj* figure = FigureAt(view, point))
                view.RemoveFromSelection(figure);
        view.InvalidateSelection(false);
        view.Window().Invalidate(FALSE);
    }
    ::ReleaseCapture();
}

// Settles the selection ahead of the context menu, which Windows asks for when the button is
// released. A press on the existing selection or its handles leaves it as it is.
void CSelectTool::OnRButtonDown(IToolView& view, UINT flags, CPoint point) {
    view.Window().SetFocus();
    m_nDragMode = kNone;
    if (Adjusting(view)) {
        m_nHitCode = view.HitTestHandles(point);
        if (m_nHitCode == 0) {
            view.ClearSelection();
            view.Window().Invalidate(FALSE);
            SelectIdlePrompt(view);
        }
        return;
    }
    if (!view.Selection().empty()) {
        m_nHitCode = view.HitTestHandles(point);
        if (m_nHitCode)
            return;
    }
    const bool ctrl = SelectCtrlHeld(flags);
    if (!ctrl) {
        view.InvalidateSelection(false);
        view.ClearSelection();
    }
    if (CFntObj* figure = FigureAt(view, point)) {
        view.AddToSelection(figure, false);
        view.InvalidateSelection(false);
    }
}

void CSelectTool::OnContextMenu(IToolView& view, CWnd*, CPoint screen) {
    const bool adjusting = Adjusting(view);
    CMenu menu;
    // The larger case, 301, covers a selection or picture adjusting; 300 is used when nothing is
    // selected.
    if (!menu.LoadMenu(adjusting || !view.Selection().empty() ? 301 : 300))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    if (adjusting)
        for (int i = 0; i < 3; ++i)
            popup->RemoveMenu(0, MF_BYPOSITION);
    CWnd* owner = AfxGetMainWnd();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : &view.Window());
}

void CSelectTool::OnKeyDown(IToolView& view, UINT key, UINT) {
    // Windows repeats key messages while a key is held down, and the test on m_bCtrl lets only the
    // first one change the cursor.
    if (key == VK_CONTROL && !m_bCtrl) {
        m_bCtrl = TRUE;
        ShowCodeCursor(view, m_nHitCode);
    }
}

void CSelectTool::OnKeyUp(IToolView& view, UINT key, UINT) {
    if (key == VK_CONTROL) {
        // Updated before the cursor is chosen, because ShowCodeCursor reads the flag.
        m_bCtrl = FALSE;
        ShowCodeCursor(view, m_nHitCode);
    }
}

} // namespace glyph
