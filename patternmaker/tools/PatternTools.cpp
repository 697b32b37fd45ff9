/*
 * Turns mouse and key input on a tile pattern into edits: lines are selected, moved, scaled,
 * rotated and drawn, their points edited, and areas made or cleared. A press picks a state, moves
 * update it and draw feedback, and the release or a double click hands the finished edit to the
 * view, which carries it out on the document. Geometry is mostly kept in tile coordinates and
 * converted through the view. Drag feedback is drawn straight on the window and erased by drawing
 * it again, so the stored coordinates and shown flags must match what is on the screen. Painting
 * wipes that feedback, which is why the Draw methods clear the flags.
 */
#include "patternmaker/tools/PatternTools.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/tools/SelectGeometry.h"
#include "patternmaker/tools/ToolView.h"

#include "geometry/Geocmn.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/app/WinApp.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

namespace fillsmith {

namespace {

// A cursor that cannot be loaded leaves the present one showing.
void ShowCursor(UINT id) {
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)))
        ::SetCursor(cursor);
}

// Nearest, halves away from zero, of a single-precision quotient.
int Nearest(float value) {
    // The cast cuts toward zero, so the half is added away from zero first: 2.5 gives 3 and -2.5
    // gives -3.
    return int(value < 0 ? value - 0.5f : value + 0.5f);
}

// The index must be valid; the result of GetAt is not looked at.
CPoint PointOf(const CPoints& points, int index) {
    CPoint p;
    points.GetAt(index, &p);
    return p;
}

// All four edges count as inside, unlike CRect::PtInRect, which leaves out the right and bottom
// ones. A point may lie on the tile's far edge.
bool InTileInclusive(const CRect& tile, CPoint p) {
    return p.x >= tile.left && p.x <= tile.right && p.y >= tile.top && p.y <= tile.bottom;
}

} // namespace

// Codes 2 to 9 run clockwise from the top left corner, so opposite handles differ by 4 and share a
// sizing cursor: 2 and 6 are the two ends of one diagonal.
HCURSOR HandleCursor(int code, bool ctrl) {
    auto own = [](UINT id) { return ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)); };
    switch (code) {
    case 1:
        // Control changes the cursor here because a move released with it held copies the lines
        // instead of moving them.
        return own(ctrl ? 157 : SmithIds::CursorMove);
    case 2:
    case 6:
        return ::LoadCursor(nullptr, IDC_SIZENWSE);
    case 3:
    case 7:
        return ::LoadCursor(nullptr, IDC_SIZENS);
    case 4:
    case 8:
        return ::LoadCursor(nullptr, IDC_SIZENESW);
    case 5:
    case 9:
        return ::LoadCursor(nullptr, IDC_SIZEWE);
    case 10:
        return own(152);
    default:
        return ::LoadCursor(nullptr, IDC_ARROW);
    }
}

// Grid lines are counted from the tile's left top corner, and a step of 1 or less means no grid.
// With step 16 and the tile at 0, x = 23 gives 1.44 steps and goes to 16, while 24 gives 1.5 and
// goes to 32. The result may fall outside the tile, so callers that mind must clamp it.
CPoint CTool::SnapToGrid(IToolView& view, CPoint tile) {
    CFillsmithDoc* doc = view.GetDocument();
    const int step = doc ? doc->GetGridStep() : 1;
    if (step <= 1 || !doc)
        return tile;
    const CRect& r = doc->m_rcTile;
    return CPoint(r.left + step * Nearest(float(tile.x - r.left) / float(step)),
                  r.top + step * Nearest(float(tile.y - r.top) / float(step)));
}

// The right and bottom edges are allowed results. A clamped point can be off the grid when the
// tile's size is no multiple of the step.
CPoint CTool::ClampToTile(IToolView& view, CPoint tile) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return tile;
    const CRect& r = doc->m_rcTile;
    return CPoint(std::clamp<int>(tile.x, r.left, r.right), std::clamp<int>(tile.y, r.top, r.bottom));
}

// Drawn with an inverting raster operation: a second call with the same ends restores the pixels.
// Callers must therefore erase with the old ends before they change them.
void CTool::DrawRubberLine(IToolView& view, CPoint from, CPoint to) {
    CClientDC dc(&view.Window());
    // A pen of width 0 is one pixel wide in any mapping.
    CPen pen(PS_SOLID, 0, RGB(0, 128, 0));
    CPen* old = dc.SelectObject(&pen);
    const int rop = dc.SetROP2(R2_NOTXORPEN);
    const CPoint a = view.TileToDevice(from), b = view.TileToDevice(to);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetROP2(rop);
    // The pen is destroyed before the device context, so it must be out of it by then.
    dc.SelectObject(old);
}

// DrawFocusRect inverts as well, so a second call with the same corners removes the frame.
void CTool::DrawDragRect(IToolView& view, CPoint a, CPoint b) {
    CClientDC dc(&view.Window());
    CRect r(view.TileToDevice(a), view.TileToDevice(b));
    // A drag up or to the left gives corners in the wrong order.
    r.NormalizeRect();
    dc.DrawFocusRect(&r);
}

// Gives the offset for one arrow press. The reference point is pushed a little, snapped to the
// grid, and the distance it went is then cut so that the bounds stop at the tile's edge in the
// direction of the key. Keys other than arrows give no offset.
CPoint CTool::ComputeNudge(IToolView& view, const CRect& bounds, UINT key, CPoint reference) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return CPoint(0, 0);
    const int s = doc->GetGridStep();
    // Just over half a grid step, enough for the rounding to reach the next line. With step 16 the
    // push is 9: from 32 a right press goes to 41, which snaps to 48, an offset of 16.
    const int step = s <= 1 ? 1 : s / 2 + 1;
    CPoint moved = reference;
    switch (key) {
    case VK_LEFT:
        moved.x -= step;
        break;
    case VK_UP:
        moved.y -= step;
        break;
    case VK_RIGHT:
        moved.x += step;
        break;
    case VK_DOWN:
        moved.y += step;
        break;
    default:
        return CPoint(0, 0);
    }
    // Snapping works on both axes, so a reference off the grid can also shift across the key's
    // direction.
    moved = SnapToGrid(view, moved);
    int dx = moved.x - reference.x, dy = moved.y - reference.y;
    const CRect& t = doc->m_rcTile;
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    if (key == VK_LEFT && bounds.left + dx < t.left)
        dx = t.left - bounds.left;
    if (key == VK_UP && bounds.top + dy < t.top)
        dy = t.top - bounds.top;
    if (key == VK_RIGHT && bounds.right + dx > t.right)
        dx = t.right - bounds.right;
    if (key == VK_DOWN && bounds.bottom + dy > t.bottom)
        dy = t.bottom - bounds.bottom;
    // The sideways shift from snapping is held in too. With step 16, a tile bottom of 256 and
    // bounds from 9 to 252, the top snaps to 16 and dy becomes 7; the bottom would reach 259, so
    // dy is cut to 4.
    if (horizontal && bounds.bottom + dy > t.bottom)
        dy = t.bottom - bounds.bottom;
    if (!horizontal && bounds.right + dx > t.right)
        dx = t.right - bounds.right;
    return CPoint(dx, dy);
}

namespace {

// Key messages do not carry the mouse flags, so the keyboard state is asked as well; a negative
// value means the key is down.
bool ShiftDown(UINT flags) {
    return (flags & MK_SHIFT) || ::GetKeyState(VK_SHIFT) < 0;
}

bool IsArrow(UINT key) {
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// Each removal shifts the entries after it, so the positions must be given from highest to lowest.
void ShowMenu(IToolView& view, UINT id, const std::vector<int>& removals, CPoint screen) {
    CMenu menu;
    if (!menu.LoadMenu(id))
        return;
    // The popup belongs to the loaded menu and lives only as long as it.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    for (int position : removals)
        popup->RemoveMenu(UINT(position), MF_BYPOSITION);
    // The owner receives the chosen command, so the main window is preferred and the view's window
    // serves only when there is none.
    CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : &view.Window();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

} // namespace

// ---- select ----

CRect CSelectTool::SelectionFeedback(IToolView& view, const CRect& tile) const {
    CRect r = view.TileRectToDevice(tile);
    // A level or upright line has a rectangle without height or width, which would show no frame.
    // One pixel is added on both sides, so a height of 0 becomes 2.
    if (r.Height() < 2)
        r.InflateRect(0, 1);
    if (r.Width() < 2)
        r.InflateRect(1, 0);
    return r;
}

// The frame is always showing afterwards: the old one is erased first, then the new one is drawn
// and remembered for its own erasure.
void CSelectTool::ToggleFeedback(IToolView& view, const CRect& device) {
    RemoveFeedback(view);
    m_rcFeedback = device;
    CClientDC dc(&view.Window());
    dc.DrawFocusRect(&m_rcFeedback);
    m_bFeedbackShown = true;
}

// The flag must be tested, since drawing a frame that is not there would make it appear.
void CSelectTool::RemoveFeedback(IToolView& view) {
    if (!m_bFeedbackShown)
        return;
    CClientDC dc(&view.Window());
    dc.DrawFocusRect(&m_rcFeedback);
    m_bFeedbackShown = false;
}

// Besides returning the rectangle, this sets m_ptDrag, which OnLButtonUp passes on to
// ScaleFactors. The document is not tested, because a scaling drag starts only after OnLButtonDown
// has found one.
CRect CSelectTool::ScaledRect(IToolView& view, CPoint tile, bool shift) {
    CFillsmithDoc* doc = view.GetDocument();
    selectgeometry::ScaleInput in;
    in.selection = view.GetSelectionRect();
    in.tile = doc->m_rcTile;
    in.gridStep = doc->GetGridStep();
    in.motifMinimum = m_rcMotifMin;
    in.motif = view.EditMode() == 1;
    return selectgeometry::CalcScaledRect(in, m_nHandle, tile, shift, &m_ptDrag);
}

// Works out how far a motif may shrink, from the first selected line. On an early return the
// values stay at the zeros that OnLButtonDown set.
void CSelectTool::ComputeMotifMinimum(IToolView& view) {
    if (view.EditMode() != 1 || view.Selection().IsEmpty())
        return;
    const auto* line = static_cast<const CLine*>(view.Selection().GetHead());
    const int n = line->m_Points.GetSize();
    if (n < 2)
        return;
    const CPoint first = PointOf(line->m_Points, 0), last = PointOf(line->m_Points, n - 1);
    // Ends straight above each other would divide by zero below.
    if (last.x == first.x)
        return;
    // The scale at which the two ends would be 256 apart: ends at 100 and 612 are 512 apart and
    // give 0.5.
    m_dMotifMinScale = 256.0 / double(last.x - first.x);
    m_rcMotifMin = selectgeometry::MotifMinimumRect(view.GetSelectionRect(), m_nHandle, m_dMotifMinScale);
}

// Leaves the move in m_nMoveX and m_nMoveY, from where both the feedback and the release take it.
// It is measured from the press each time, so rounding does not add up over a drag.
void CSelectTool::CalcMoveRect(IToolView& view, CPoint tile, bool shift) {
    CFillsmithDoc* doc = view.GetDocument();
    const CPoint press = view.DeviceToTile(m_ptPress);
    int dx = tile.x - press.x, dy = tile.y - press.y;
    // Shift keeps the larger direction only; when both are equal the move is vertical.
    if (shift) {
        if (std::abs(dx) <= std::abs(dy))
            dx = 0;
        else
            dy = 0;
    }
    const CRect sel = view.GetSelectionRect();
    // The selection's top left corner is snapped, not the pointer. With step 16, a left edge at 10
    // and a drag of 3, 13 snaps to 16 and dx becomes 6.
    const CPoint moved = SnapToGrid(view, CPoint(sel.left + dx, sel.top + dy));
    dx = moved.x - sel.left;
    dy = moved.y - sel.top;
    const CRect& t = doc->m_rcTile;
    // Clamping comes after snapping, so the tile's edge wins over the grid: in a tile from 0 to
    // 256 a selection from 200 to 240 moves right by at most 16. The two bounds are in order only
    // while the selection is no larger than the tile.
    dx = std::clamp<int>(dx, t.left - sel.left, t.right - sel.right);
    dy = std::clamp<int>(dy, t.top - sel.top, t.bottom - sel.bottom);
    m_nMoveX = dx;
    m_nMoveY = dy;
}

// The corners are turned in device pixels around the frame's middle and listed clockwise, so that
// the polygon's sides do not cross.
void CSelectTool::ComputeOutline(IToolView& view, float angle) {
    CRect r = SelectionFeedback(view, view.GetSelectionRect());
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const CPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (int i = 0; i < 4; ++i)
        m_ptRotated[i] = selectgeometry::RotatePoint(corners[i], angle, c);
}

// A true toggle: it erases only while m_ptRotated still holds the corners last drawn.
void CSelectTool::ToggleOutline(IToolView& view) {
    CClientDC dc(&view.Window());
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // With a null brush only the outline is inverted, not the pattern inside it.
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    const int rop = dc.SetROP2(R2_NOTXORPEN);
    POINT points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = m_ptRotated[i];
    dc.Polygon(points, 4);
    dc.SetROP2(rop);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
    m_bOutlineShown = !m_bOutlineShown;
}

// Decides what the drag will do. A handle of the present selection comes first, then a line under
// the pointer, and last the empty ground.
void CSelectTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    // With the capture, moves and the release arrive even when the pointer leaves the window; the
    // other handlers test for it.
    view.Window().SetCapture();
    m_ptPress = m_ptLast = point;
    m_bFeedbackShown = m_bOutlineShown = false;
    const CPoint p = view.DeviceToTile(point);
    m_nDragMode = DragNone;
    m_nHandle = 0;
    m_nMoveX = m_nMoveY = 0;
    if (!view.Selection().IsEmpty()) {
        // The move handle counts only for a selection without width and height. Otherwise a press
        // there falls through to the line test below, which decides between pressing a selected
        // line and picking a new one.
        const int h = view.HitTestHandles(point);
        const CRect sel = view.GetSelectionRect();
        if (h == selectgeometry::kHandleRotate)
            m_nDragMode = DragRotate;
        else if (h == selectgeometry::kHandleMove && sel.Width() == 0 && sel.Height() == 0)
            m_nDragMode = DragPressed;
        else if (h >= 2 && h <= 9)
            m_nDragMode = DragScale;
        if (m_nDragMode != DragNone)
            m_nHandle = h;
    }
    if (m_nDragMode == DragNone) {
        if (CLine* hit = doc->HitLine(&p, view)) {
            m_nHandle = selectgeometry::kHandleMove;
            if (view.IsSelected(hit)) {
                // Only pressed so far: the first mouse move turns it into a move, while a release
                // with Control on the same spot takes the line out of the selection.
                m_nDragMode = DragPressed;
            } else {
                // The old selection is invalidated before it is cleared, because afterwards its
                // place is no longer known.
                if (!(flags & MK_CONTROL)) {
                    view.InvalidateSelection();
                    view.ClearSelection();
                }
                view.AddToSelection(hit);
                view.InvalidateSelection();
                // The repaint has to happen now; a later one would wipe the feedback drawn below
                // and clear its flag.
                view.Window().UpdateWindow();
                m_nDragMode = DragMove;
            }
        }
    }
    switch (m_nDragMode) {
    case DragPressed:
    case DragMove:
        ::SetCursor(HandleCursor(m_nHandle, m_bCtrl));
        ToggleFeedback(view, SelectionFeedback(view, view.GetSelectionRect()));
        break;
    case DragScale: {
        // Clears what the last scaling drag left, so that the first rectangle is not held to an
        // old minimum.
        m_rcMotifMin = CRect(0, 0, 0, 0);
        m_dMotifMinScale = 0;
        m_nDragFlags = flags;
        const CRect n = ScaledRect(view, SnapToGrid(view, p), ShiftDown(flags));
        ToggleFeedback(view, view.TileRectToDevice(n));
        // The minimum depends on the handle and the selection, both settled by now, and applies
        // from the first mouse move on.
        ComputeMotifMinimum(view);
        break;
    }
    case DragRotate:
        view.SetRotateAngle(0);
        ComputeOutline(view, view.ComputeRotateAngle(p, ShiftDown(flags)));
        ToggleOutline(view);
        view.ShowRotateAngle(view.RotateAngleShown());
        break;
    default:
        // Nothing was hit. In edit mode 0 a selection frame begins, and without Control the old
        // selection goes first; in the other mode no drag starts and the selection stays.
        if (view.EditMode() == 0) {
            if (!(flags & MK_CONTROL) && !view.Selection().IsEmpty()) {
                view.InvalidateSelection();
                view.ClearSelection();
                view.Window().UpdateWindow();
            }
            m_nDragMode = DragFrame;
            m_rcFeedback = CRect(point, point);
        } else {
            m_rcFeedback = SelectionFeedback(view, view.GetSelectionRect());
        }
        break;
    }
}

// Without a drag this only sets the cursor for what lies under the pointer.
void CSelectTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    if (CWnd::GetCapture() != &view.Window() || m_nDragMode == DragNone) {
        ::SetCursor(HandleCursor(view.HitTestHandles(point), m_bCtrl));
        return;
    }
    const CPoint tile = view.DeviceToTile(point);
    switch (m_nDragMode) {
    case DragFrame: {
        CRect r(m_ptPress, point);
        r.NormalizeRect();
        ToggleFeedback(view, r);
        break;
    }
    case DragPressed:
        // The same mouse move already counts as part of the drag, hence the fall through.
        m_nDragMode = DragMove;
        [[fallthrough]];
    case DragMove: {
        ::SetCursor(HandleCursor(m_nHandle, (flags & MK_CONTROL) != 0));
        CalcMoveRect(view, tile, ShiftDown(flags));
        CRect moved = view.GetSelectionRect();
        moved.OffsetRect(m_nMoveX, m_nMoveY);
        ToggleFeedback(view, SelectionFeedback(view, moved));
        break;
    }
    case DragScale:
        // Kept for the release, which judges Shift by the last mouse move and so gives the size
        // last shown.
        m_nDragFlags = flags;
        ToggleFeedback(view, view.TileRectToDevice(ScaledRect(view, SnapToGrid(view, tile), ShiftDown(flags))));
        break;
    case DragRotate:
        // The old outline must be erased before ComputeOutline overwrites its corners.
        if (m_bOutlineShown)
            ToggleOutline(view);
        ComputeOutline(view, view.ComputeRotateAngle(tile, ShiftDown(flags)));
        ToggleOutline(view);
        view.ShowRotateAngle(view.RotateAngleShown());
        break;
    default:
        break;
    }
    m_ptLast = point;
}

// Ends the drag: feedback is removed, then a click is told from a drag, and only a drag reaches
// the edits below.
void CSelectTool::OnLButtonUp(IToolView& view, UINT flags, CPoint point) {
    if (CWnd::GetCapture() == &view.Window())
        ::ReleaseCapture();
    const int mode = m_nDragMode;
    // Cleared before any return, so that no path leaves a drag running.
    m_nDragMode = DragNone;
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    if (m_bOutlineShown)
        ToggleOutline(view);
    RemoveFeedback(view);
    const CPoint tile = view.DeviceToTile(point);
    // Compares the press with the last mouse move, so a drag brought back to its start also counts
    // as a click.
    if (m_ptPress == m_ptLast) {
        // Only a line that was selected before the press is taken out. One added by this very
        // press has DragMove and stays.
        if (mode == DragPressed && (flags & MK_CONTROL)) {
            const CPoint p = view.DeviceToTile(m_ptPress);
            if (CLine* hit = doc->HitLine(&p, view)) {
                view.InvalidateSelection();
                view.RemoveFromSelection(hit);
                view.InvalidateSelection();
                view.Window().Invalidate();
                view.Window().UpdateWindow();
            }
        } else {
            view.InvalidateSelection();
        }
        if (mode == DragRotate)
            view.ShowIdleStatus();
        view.Window().Invalidate();
        return;
    }
    switch (mode) {
    // Unlike the other drags, the frame is kept and handed over in device pixels.
    case DragFrame: {
        CRect r(m_ptPress, m_ptLast);
        r.NormalizeRect();
        view.SelectInRect(r);
        break;
    }
    case DragMove:
        // The offset is the one last shown by CalcMoveRect; the place of the release is not
        // measured again.
        if (m_nMoveX != 0 || m_nMoveY != 0) {
            if (flags & MK_CONTROL)
                view.CopySelectionBy(m_nMoveX, m_nMoveY);
            else
                view.MoveSelection(false, m_nMoveX, m_nMoveY);
        }
        break;
    case DragScale: {
        const CRect old = view.GetSelectionRect();
        const bool shift = (m_nDragFlags & MK_SHIFT) != 0;
        // This call also renews m_ptDrag, so it must come before ScaleFactors.
        const CRect n = ScaledRect(view, SnapToGrid(view, tile), shift);
        const selectgeometry::ScaleResult r =
            selectgeometry::ScaleFactors(old, n, m_nHandle, m_ptDrag, shift, view.EditMode() == 1, m_dMotifMinScale);
        // Two factors of exactly 1 change nothing, so no edit is made.
        if (r.sx != 1.0f || r.sy != 1.0f)
            view.ScaleSelection(CFPoint(r.fx, r.fy), r.sx, r.sy, FALSE);
        break;
    }
    case DragRotate: {
        const float angle = view.ComputeRotateAngle(tile, ShiftDown(flags));
        if (angle != 0) {
            // The turn is made around the selection's middle in tile coordinates, halved in whole
            // numbers: 0 and 255 give 127.
            const CRect sel = view.GetSelectionRect();
            view.RotateSelection(angle, (sel.left + sel.right) / 2, (sel.top + sel.bottom) / 2);
        }
        view.ShowIdleStatus();
        break;
    }
    default:
        break;
    }
    view.Window().Invalidate();
}

// Settles the selection that the context menu will work on. In edit mode 1 it stays as it is.
void CSelectTool::OnRButtonDown(IToolView& view, UINT flags, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc || view.EditMode() == 1)
        return;
    // A press on the present selection keeps it, so that a menu opened there can act on several
    // lines.
    if (!view.Selection().IsEmpty() && view.HitTestHandles(point) != selectgeometry::kHandleNone)
        return;
    const CPoint p = view.DeviceToTile(point);
    CLine* hit = doc->HitLine(&p, view);
    // Without Control the selection is replaced, and a press on empty ground leaves it empty,
    // which FillMenuRemovals then reflects.
    if (!(flags & MK_CONTROL)) {
        view.InvalidateSelection();
        view.ClearSelection();
    }
    if (hit && !view.IsSelected(hit))
        view.AddToSelection(hit);
    view.Window().Invalidate();
    view.Window().UpdateWindow();
}

void CSelectTool::OnKeyDown(IToolView& view, UINT key, UINT, UINT flags) {
    // An arrow is used up here even when the tile's edge leaves no room to move.
    if (!view.Selection().IsEmpty() && IsArrow(key)) {
        const CRect sel = view.GetSelectionRect();
        const CPoint offset = ComputeNudge(view, sel, key, sel.TopLeft());
        if (offset.x != 0 || offset.y != 0) {
            view.InvalidateSelection();
            // A held key (its previous-state bit) adds to the step of its first press.
            view.MoveSelection((flags & 0x4000) != 0, offset.x, offset.y);
            view.InvalidateSelection();
            view.Window().Invalidate();
        }
        return;
    }
    // The cursor must change as soon as Control goes down, without waiting for a mouse move, so
    // the pointer's place is asked from the system.
    if (key == VK_CONTROL) {
        m_bCtrl = true;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        view.Window().ScreenToClient(&cursor);
        ::SetCursor(HandleCursor(view.HitTestHandles(cursor), m_bCtrl));
    }
}

// The counterpart of the Control branch in OnKeyDown; m_bCtrl has to be reset or the copying
// cursor would stay.
void CSelectTool::OnKeyUp(IToolView& view, UINT key, UINT, UINT) {
    if (key != VK_CONTROL)
        return;
    m_bCtrl = false;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    view.Window().ScreenToClient(&cursor);
    ::SetCursor(HandleCursor(view.HitTestHandles(cursor), m_bCtrl));
}

// The two lists divide positions 0 to 6 between them: an empty selection keeps 3, 5 and 6, any
// other keeps 0, 1, 2 and 4. Both run downward, as ShowMenu needs.
std::vector<int> CSelectTool::FillMenuRemovals(bool emptySelection) {
    return emptySelection ? std::vector<int>{4, 2, 1, 0} : std::vector<int>{6, 5, 3};
}

void CSelectTool::OnContextMenu(IToolView& view, CWnd*, CPoint screen) {
    if (view.EditMode() == 1)
        ShowMenu(view, 132, {}, screen);
    else
        ShowMenu(view, 131, FillMenuRemovals(view.Selection().IsEmpty()), screen);
}

void CSelectTool::OnDelete(IToolView& view) {
    view.DeleteSelection();
    // A drag still under way must not go on with lines that are gone.
    m_nDragMode = DragNone;
}

void CSelectTool::Draw(IToolView& view, CDC* dc) {
    // The repaint has covered any feedback, so the next toggle must draw and not try to erase.
    m_bFeedbackShown = m_bOutlineShown = false;
    if (view.Selection().IsEmpty())
        return;
    const CRect sel = view.GetSelectionRect();
    CRect device = view.TileRectToDevice(sel);
    // The mapping is set aside so that handles are placed and sized in device pixels and do not
    // grow with the zoom. RestoreDC brings it back before DrawEnds.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    const int mx = device.CenterPoint().x, my = device.CenterPoint().y;
    std::vector<CPoint> handles;
    // A level or upright line gets handles at its two ends only, because the others would fall on
    // top of them.
    if (sel.Height() == 0 || sel.Width() == 0) {
        handles = {device.TopLeft(), device.BottomRight()};
        if (sel.Height() == 0 && sel.Width() == 0)
            handles.push_back(CPoint(mx, my));
    } else {
        handles = {{device.left, device.top},     {mx, device.top},    {device.right, device.top},
                   {device.right, my},            {device.right, device.bottom}, {mx, device.bottom},
                   {device.left, device.bottom},  {device.left, my}};
    }
    for (const CPoint& h : handles) {
        // White 10 wide under black 8 wide leaves a rim of one pixel, so a handle shows on light
        // and dark ground.
        dc->FillSolidRect(h.x - 5, h.y - 5, 10, 10, RGB(255, 255, 255));
        dc->FillSolidRect(h.x - 4, h.y - 4, 8, 8, RGB(0, 0, 0));
    }
    if (view.EditMode() == 0) {
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CBrush red(RGB(255, 0, 0));
        CPen* oldPen = dc->SelectObject(&white);
        CBrush* oldBrush = dc->SelectObject(&red);
        // The red circle has its centre 15 pixels above the selection's frame, clear of the top
        // handles.
        const int cy = device.top - 15;
        dc->Ellipse(mx - 5, cy - 5, mx + 5, cy + 5);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    dc->RestoreDC(saved);
    if (view.EditMode() == 1)
        static_cast<const CLine*>(view.Selection().GetHead())->DrawEnds(dc, view);
}

void CSelectTool::Deactivate(IToolView& view) {
    if (!view.Selection().IsEmpty())
        view.InvalidateSelection();
    view.Window().Invalidate();
    m_nDragMode = DragNone;
}

// ---- point edit ----

int CSelpntTool::IndexInSelection(int index) const {
    // m_points holds point numbers in the order they were picked, so the result is a place in that
    // list, not a point number; -1 means not selected.
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        if (int(m_points.GetAt(i)) == index)
            return int(i);
    return -1;
}

// The selected point numbers have meaning only for the line they were picked on, so they go
// whenever the line changes.
void CSelpntTool::SetEditedLine(CLine* line) {
    m_pLine = line;
    m_points.RemoveAll();
    m_nState = StateNone;
}

// Erases only while m_ptAnchor and m_ptCurrent are those of the last call.
void CSelpntTool::ToggleFrame(IToolView& view) {
    DrawDragRect(view, m_ptAnchor, m_ptCurrent);
    m_bFrameShown = !m_bFrameShown;
}

// Applies when just one end of a motif line is selected. With ends at 0 and 300, the first may go
// right by at most 44 and the last left by at most 44. When both ends move together their distance
// stays, so nothing is cut.
void CSelpntTool::ClampMotifDx(IToolView& view, int& dx) const {
    if (view.EditMode() != 1 || !m_pLine)
        return;
    const int n = m_pLine->m_Points.GetSize();
    if (n < 2)
        return;
    const bool first = IndexInSelection(0) >= 0, last = IndexInSelection(n - 1) >= 0;
    const int fx = PointOf(m_pLine->m_Points, 0).x, lx = PointOf(m_pLine->m_Points, n - 1).x;
    // The last point stays at least 256 right of the first.
    if (first && !last)
        dx = std::min(dx, (lx - fx) - 256);
    else if (last && !first)
        dx = std::max(dx, (fx - lx) + 256);
}

// The offset brings the grabbed point to the given place and is then cut so that all selected
// points stay in the tile. The feedback and the release both use it, so what was shown is what is
// done.
CPoint CSelpntTool::CalcPointOffset(IToolView& view, CPoint current) const {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc || !m_pLine || m_points.GetSize() == 0 || m_nGrabbed < 0)
        return CPoint(0, 0);
    // The extremes start reversed, so the first point sets all four.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        const CPoint p = PointOf(m_pLine->m_Points, m_points.GetAt(i));
        minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y), maxY = std::max<int>(maxY, p.y);
    }
    const CRect& t = doc->m_rcTile;
    const CPoint grabbed = PointOf(m_pLine->m_Points, m_nGrabbed);
    int dx = current.x - grabbed.x, dy = current.y - grabbed.y;
    int loX = t.left - minX, hiX = t.right - maxX;
    if (view.EditMode() == 1) {
        // ClampMotifDx is tried on a copy; if it changes the value, the result becomes an upper
        // bound when the first point is selected and a lower one otherwise.
        int limit = dx;
        ClampMotifDx(view, limit);
        if (limit != dx) {
            if (IndexInSelection(0) >= 0)
                hiX = std::min(hiX, limit);
            else
                loX = std::max(loX, limit);
        }
    }
    // std::clamp needs its bounds in order; where they cross, the upper one is taken for both.
    dx = std::clamp(dx, std::min(loX, hiX), hiX);
    dy = std::clamp<int>(dy, std::min<int>(t.top - minY, t.bottom - maxY), t.bottom - maxY);
    return CPoint(dx, dy);
}

bool CSelpntTool::PointsStayInTile(IToolView& view, int dx, int dy) const {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc || !m_pLine)
        return false;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        CPoint p = PointOf(m_pLine->m_Points, m_points.GetAt(i));
        p.Offset(dx, dy);
        if (!InTileInclusive(doc->m_rcTile, p))
            return false;
    }
    return true;
}

// Both the drag and the arrow keys end here. When one end of a motif line moves without the other,
// the other is marked to follow. With merge set the view is asked to add the move to the one
// before.
void CSelpntTool::CommitPointMove(IToolView& view, int dx, int dy, bool merge) {
    if ((dx == 0 && dy == 0) || !m_pLine)
        return;
    BOOL firstFollows = FALSE, lastFollows = FALSE;
    const int n = m_pLine->m_Points.GetSize();
    if (view.EditMode() == 1 && n >= 2) {
        const bool first = IndexInSelection(0) >= 0, last = IndexInSelection(n - 1) >= 0;
        lastFollows = first && !last;
        firstFollows = last && !first;
    }
    view.MovePoints(m_pLine, m_points, dx, dy, firstFollows, lastFollows, merge);
}

// Inverts the segments touched by the move, so a second call with the same m_ptCurrent, points and
// selection erases them.
void CSelpntTool::DrawPointFeedback(IToolView& view) {
    if (!m_pLine)
        return;
    const CPoint offset = CalcPointOffset(view, m_ptCurrent);
    const int n = m_pLine->m_Points.GetSize();
    auto moved = [&](int i) {
        CPoint p = PointOf(m_pLine->m_Points, i);
        if (IndexInSelection(i) >= 0)
            p.Offset(offset.x, offset.y);
        return p;
    };
    // Each segment is drawn once even when both its ends move; drawn twice it would vanish.
    for (int i = 1; i < n; ++i)
        if (IndexInSelection(i - 1) >= 0 || IndexInSelection(i) >= 0)
            DrawRubberLine(view, moved(i - 1), moved(i));
    if (view.EditMode() == 1 && n >= 2) {
        const bool first = IndexInSelection(0) >= 0, last = IndexInSelection(n - 1) >= 0;
        // The following end moves by dy with the other.
        if (first && !last) {
            CPoint end = PointOf(m_pLine->m_Points, n - 1);
            end.y += offset.y;
            DrawRubberLine(view, moved(n - 2), end);
        } else if (last && !first) {
            CPoint end = PointOf(m_pLine->m_Points, 0);
            end.y += offset.y;
            DrawRubberLine(view, end, moved(1));
        }
    }
    m_bFeedbackShown = !m_bFeedbackShown;
}

// Puts a new point on the edited line where it was pressed; false means that the press was not on
// the line or gave no new place.
bool CSelpntTool::TryInsertPoint(IToolView& view, CPoint device) {
    if (!m_pLine)
        return false;
    const CPoint o = view.DeviceToTile(CPoint(0, 0)), five = view.DeviceToTile(CPoint(5, 0));
    // Half of what five device pixels measure in tile units, and at least 1: if five pixels cover
    // 10 units the tolerance is 5. So the reach on the screen stays about the same at any zoom.
    const int tolerance = std::max(1, int(five.x - o.x) / 2);
    const CPoint press = view.DeviceToTile(device);
    const CPoint snapped = SnapToGrid(view, press);
    for (int i = 1; i < m_pLine->m_Points.GetSize(); ++i) {
        const CPoint a = PointOf(m_pLine->m_Points, i - 1), b = PointOf(m_pLine->m_Points, i);
        if (!CGeocmn::ChkPointOnSeg(press, a, b, tolerance))
            continue;
        // The raw press is tested against the segment but the snapped point is inserted, and that
        // may fall on an end. A doubled point is refused and the next segment tried.
        if (snapped == a || snapped == b)
            continue;
        // Inserting shifts the numbers of the later points, so the old selection is dropped and
        // only the new point, number i, is selected.
        m_points.RemoveAll();
        view.AddPoint(m_pLine, i, snapped);
        m_points.Add(WORD(i));
        return true;
    }
    return false;
}

void CSelpntTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint p = view.DeviceToTile(point);
    m_ptAnchor = m_ptCurrent = p;
    m_bFeedbackShown = m_bFrameShown = false;
    // Without an edited line the press only chooses one; its points can be picked from the next
    // press on.
    if (!m_pLine) {
        if (CLine* line = doc->HitLine(&p, view)) {
            SetEditedLine(line);
            view.Window().Invalidate();
        }
        m_nState = StateNone;
    } else {
        const WORD hit = m_pLine->HitPoint(view, p);
        if (hit == CLine::kNoPoint || int(hit) >= m_pLine->m_Points.GetSize()) {
            // A press beside the points first tries to insert one, and only if that fails does it
            // begin a frame.
            if (TryInsertPoint(view, point)) {
                m_nState = StateInserted;
                view.Window().Invalidate();
            } else {
                m_nState = StateFrame;
                ToggleFrame(view);
            }
        } else {
            const int i = int(hit);
            const int at = IndexInSelection(i);
            // Control takes a selected point out. It stays the grabbed one, but OnMouseMove finds
            // it unselected and starts no drag.
            if (at >= 0 && (flags & MK_CONTROL)) {
                m_points.RemoveAt(at);
                m_nState = StatePressed;
                m_dwPressTick = GetTickCount();
            } else if (at >= 0) {
                // A point that was already selected drags at once; one picked by this press has to
                // wait out the delay in OnMouseMove.
                m_nState = StateDrag;
            } else {
                if (!(flags & MK_CONTROL))
                    m_points.RemoveAll();
                m_points.Add(WORD(i));
                m_nState = StatePressed;
                m_dwPressTick = GetTickCount();
            }
            view.Window().Invalidate();
            // Painted now, because the feedback drawn below would otherwise be wiped by the
            // pending repaint.
            view.Window().UpdateWindow();
            m_nGrabbed = i;
            // Measured from the point itself and not from the press, so a press slightly beside it
            // does not make it jump.
            m_ptCurrent = m_ptAnchor = PointOf(m_pLine->m_Points, i);
            if (m_nState == StateDrag)
                DrawPointFeedback(view);
        }
    }
    view.Window().SetCapture();
}

void CSelpntTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    ShowCursor(SmithIds::CursorPointEdit);
    if (!(flags & MK_LBUTTON) || CWnd::GetCapture() != &view.Window())
        return;
    const CPoint tile = view.DeviceToTile(point);
    switch (m_nState) {
    case StateFrame:
        // The old frame is erased before its corner changes.
        if (m_bFrameShown)
            ToggleFrame(view);
        m_ptCurrent = tile;
        ToggleFrame(view);
        break;
    case StatePressed:
        // A press released within 80 ms does not move the point.
        if (GetTickCount() - m_dwPressTick <= 80 || m_nGrabbed < 0 || IndexInSelection(m_nGrabbed) < 0)
            break;
        m_nState = StateDrag;
        m_ptCurrent = SnapToGrid(view, tile);
        DrawPointFeedback(view);
        break;
    case StateDrag: {
        if (m_bFeedbackShown)
            DrawPointFeedback(view);
        CPoint p = SnapToGrid(view, tile);
        // Shift keeps the point level with or straight below its start, whichever is nearer to the
        // pointer's direction; a tie gives the vertical.
        if (ShiftDown(flags)) {
            if (std::abs(p.y - m_ptAnchor.y) < std::abs(p.x - m_ptAnchor.x))
                p.y = m_ptAnchor.y;
            else
                p.x = m_ptAnchor.x;
        }
        m_ptCurrent = p;
        DrawPointFeedback(view);
        break;
    }
    default:
        break;
    }
}

void CSelpntTool::OnLButtonUp(IToolView& view, UINT flags, CPoint point) {
    if (!m_pLine || CWnd::GetCapture() != &view.Window()) {
        if (CWnd::GetCapture() == &view.Window())
            ::ReleaseCapture();
        m_nState = StateNone;
        return;
    }
    ::ReleaseCapture();
    CFillsmithDoc* doc = view.GetDocument();
    const int state = m_nState;
    // The state is copied and cleared first, so every way out leaves the tool at rest.
    m_nState = StateNone;
    if (state == StateFrame) {
        // Without Control the points in the frame replace the selection; with it they are added.
        if (!(flags & MK_CONTROL))
            m_points.RemoveAll();
        if (m_bFrameShown)
            ToggleFrame(view);
        // A frame without any size was a click off the line, which may choose another line to
        // edit.
        if (m_ptAnchor == m_ptCurrent) {
            const CPoint p = view.DeviceToTile(point);
            if (CLine* line = doc ? doc->HitLine(&p, view) : nullptr)
                SetEditedLine(line);
        } else {
            CRect r(m_ptAnchor, m_ptCurrent);
            r.NormalizeRect();
            CWordArray inside;
            m_pLine->GetPointsInRect(&r, &inside);
            // Points already selected are skipped, as a number must not stand twice in the list.
            for (INT_PTR i = 0; i < inside.GetSize(); ++i)
                if (IndexInSelection(inside.GetAt(i)) < 0)
                    m_points.Add(inside.GetAt(i));
        }
        view.Window().Invalidate();
        return;
    }
    if (state == StateDrag) {
        if (m_bFeedbackShown)
            DrawPointFeedback(view);
        // A drag brought back to the point's start makes no edit.
        if (m_ptCurrent != m_ptAnchor) {
            const CPoint offset = CalcPointOffset(view, m_ptCurrent);
            if (PointsStayInTile(view, offset.x, offset.y))
                CommitPointMove(view, offset.x, offset.y, false);
        }
    }
    view.Window().Invalidate();
}

void CSelpntTool::OnLButtonDblClk(IToolView& view, UINT, CPoint) {
    // The second press of a double click comes here instead of OnLButtonDown, and its release
    // expects the capture.
    view.Window().SetCapture();
}

// Chooses what the context menu will act on: a point of the edited line first, then another line.
// It never inserts a point or starts a drag.
void CSelpntTool::OnRButtonDown(IToolView& view, UINT flags, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint p = view.DeviceToTile(point);
    if (!m_pLine) {
        if (CLine* line = doc->HitLine(&p, view))
            SetEditedLine(line);
        view.Window().Invalidate();
        return;
    }
    if (!(flags & MK_CONTROL))
        m_points.RemoveAll();
    const WORD hit = m_pLine->HitPoint(view, p);
    if (hit != CLine::kNoPoint && int(hit) < m_pLine->m_Points.GetSize()) {
        if (IndexInSelection(hit) < 0)
            m_points.Add(hit);
    } else if (CLine* line = doc->HitLine(&p, view)) {
        SetEditedLine(line);
    }
    view.Window().Invalidate();
}

// Needs an edited line and at least one selected point, which OnKeyDown has made sure of.
void CSelpntTool::NudgePoints(IToolView& view, UINT key, UINT flags) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        const CPoint p = PointOf(m_pLine->m_Points, m_points.GetAt(i));
        minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y), maxY = std::max<int>(maxY, p.y);
    }
    // The first picked point is the one that lands on the grid; the others keep their distance
    // from it.
    CPoint offset = ComputeNudge(view, CRect(minX, minY, maxX, maxY), key, PointOf(m_pLine->m_Points, m_points.GetAt(0)));
    if (offset.x == 0 && offset.y == 0)
        return;
    // The limit between the motif's ends comes last and may bring dx to 0, in which case
    // CommitPointMove makes no edit.
    ClampMotifDx(view, offset.x);
    CommitPointMove(view, offset.x, offset.y, (flags & 0x4000) != 0);
    view.Window().Invalidate();
}

// Moves the selection to one neighbouring point. With points 2 and 5 selected, left gives 1 and
// right gives 6. With none selected, left starts at the last point and right at the first; a
// single point at the end of the line stays.
void CSelpntTool::StepPointSelection(IToolView& view, UINT key) {
    const int n = m_pLine->m_Points.GetSize();
    if (n == 0)
        return;
    std::vector<int> sorted;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        sorted.push_back(m_points.GetAt(i));
    std::sort(sorted.begin(), sorted.end());
    int next = -1;
    if (key == VK_LEFT) {
        if (sorted.empty())
            next = n - 1;
        else if (!(sorted.size() == 1 && sorted[0] == 0))
            next = std::max(0, sorted.front() - 1);
    } else {
        if (sorted.empty())
            next = 0;
        else if (!(sorted.size() == 1 && sorted[0] == n - 1))
            next = std::min(n - 1, sorted.back() + 1);
    }
    if (next < 0)
        return;
    m_points.RemoveAll();
    m_points.Add(WORD(next));
    view.Window().Invalidate();
}

void CSelpntTool::OnKeyDown(IToolView& view, UINT key, UINT, UINT flags) {
    if (!m_pLine)
        return;
    // Arrows alone move the points, while Control with left or right changes which point is
    // selected.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (!ctrl && m_points.GetSize() > 0 && IsArrow(key))
        NudgePoints(view, key, flags);
    else if (ctrl && (key == VK_LEFT || key == VK_RIGHT))
        StepPointSelection(view, key);
}

// In edit mode 1 the two end points cannot be deleted, so at least one selected point must lie
// between them.
bool CSelpntTool::CanDeletePoints(const IToolView& view) const {
    if (!m_pLine)
        return false;
    if (view.EditMode() == 0)
        return m_points.GetSize() > 0;
    const int n = m_pLine->m_Points.GetSize();
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        if (m_points.GetAt(i) != 0 && int(m_points.GetAt(i)) != n - 1)
            return true;
    return false;
}

void CSelpntTool::OnDelete(IToolView& view) {
    if (!m_pLine || m_points.GetSize() == 0)
        return;
    view.Window().Invalidate();
    const int n = m_pLine->m_Points.GetSize();
    // On a line of three points two selected ones are enough to take the whole line.
    if (view.EditMode() == 0 && m_points.GetSize() >= n - 1) {
        // A line of one point or none is no line.
        CLine* line = m_pLine;
        // The tool lets go of the line before it is deleted, so that it is not left with a pointer
        // to it.
        SetEditedLine(nullptr);
        view.DeleteLine(line);
        return;
    }
    CWordArray indices;
    std::vector<int> sorted;
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        sorted.push_back(m_points.GetAt(i));
    // The points were listed as picked; the view gets their numbers in rising order, without the
    // ends of a motif.
    std::sort(sorted.begin(), sorted.end());
    for (int i : sorted)
        if (view.EditMode() == 0 || (i != 0 && i != n - 1))
            indices.Add(WORD(i));
    if (indices.GetSize() == 0)
        return;
    view.DeletePoints(m_pLine, indices);
    // The numbers refer to the line as it was before and must not be used again.
    m_points.RemoveAll();
    view.Window().Invalidate();
}

void CSelpntTool::OnContextMenu(IToolView& view, CWnd*, CPoint screen) {
    // Of positions 0 to 6 only 4 stays. If no selected point may be deleted, no menu comes up.
    if (CanDeletePoints(view))
        ShowMenu(view, 131, {6, 5, 3, 2, 1, 0}, screen);
}

void CSelpntTool::Draw(IToolView& view, CDC* dc) {
    m_bFeedbackShown = m_bFrameShown = false;
    if (m_pLine)
        m_pLine->DrawPoints(dc, view, &m_points);
}

// Takes over what to edit from the view: the first line of a motif, or the one selected line of a
// fill pattern. With several lines selected none is taken, and a press has to choose. The line is
// read before the selection is cleared.
void CSelpntTool::Activate(IToolView& view) {
    CLine* line = nullptr;
    CFillsmithDoc* doc = view.GetDocument();
    if (view.EditMode() == 1 && doc && !doc->m_LineList.IsEmpty())
        line = static_cast<CLine*>(doc->m_LineList.GetHead());
    else if (view.EditMode() == 0 && view.Selection().GetCount() == 1)
        line = static_cast<CLine*>(view.Selection().GetHead());
    SetEditedLine(line);
    view.ClearSelection();
    view.Window().Invalidate();
}

// Gives the edited line back as the view's selection, the reverse of Activate, so the next tool
// finds it selected.
void CSelpntTool::Deactivate(IToolView& view) {
    if (m_pLine)
        view.AddToSelection(m_pLine);
    SetEditedLine(nullptr);
    m_nGrabbed = -1;
    view.Window().Invalidate();
}

// ---- line ----

CPoint CLineTool::TilePoint(IToolView& view, CPoint device, bool clamp) const {
    // Clamping follows snapping, because snapping can carry a point past the tile's edge.
    const CPoint snapped = SnapToGrid(view, view.DeviceToTile(device));
    return clamp ? ClampToTile(view, snapped) : snapped;
}

// Each press places a point, which becomes the anchor of the next segment.
void CLineTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    view.Window().SetCapture();
    CPoint p = TilePoint(view, point, true);
    if (!m_points.empty()) {
        // The rubber line is erased with its old ends, before m_ptAnchor and m_ptCurrent change.
        if (m_bRubberShown)
            DrawRubberLine(view, m_ptAnchor, m_ptCurrent);
        m_bRubberShown = false;
        if (flags & MK_SHIFT) {
            int dx = p.x - m_ptAnchor.x, dy = p.y - m_ptAnchor.y;
            // Equal distances give a vertical segment, the same choice as in OnMouseMove, so the
            // point lands where the rubber line showed it.
            if (std::abs(dx) > std::abs(dy))
                dy = 0;
            else
                dx = 0;
            p = CPoint(m_ptAnchor.x + dx, m_ptAnchor.y + dy);
        }
    }
    m_ptCurrent = p;
    m_ptAnchor = m_ptCurrent;
    // While a line is drawn the other commands are greyed and the mouse is the view's: the
    // status bar says how the line ends.
    if (m_points.empty())
        view.ShowPrompt(SmithIds::LineUnderway);
    m_points.push_back(m_ptCurrent);
    view.Window().Invalidate();
}

void CLineTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    ShowCursor(SmithIds::CursorLine);
    if (m_points.empty())
        return;
    // Erase, change the end, draw again: any other order leaves stray lines on the window.
    if (m_bRubberShown)
        DrawRubberLine(view, m_ptAnchor, m_ptCurrent);
    CPoint p = TilePoint(view, point, true);
    if (flags & MK_SHIFT) {
        if (std::abs(p.y - m_ptAnchor.y) >= std::abs(p.x - m_ptAnchor.x))
            p.x = m_ptAnchor.x;
        else
            p.y = m_ptAnchor.y;
    }
    m_ptCurrent = p;
    DrawRubberLine(view, m_ptAnchor, m_ptCurrent);
    m_bRubberShown = true;
}

// Finishes the line from the points placed so far; the place of the double click serves only for
// the test against the tile. That test needs the unclamped point, as a clamped one would always
// pass.
void CLineTool::OnLButtonDblClk(IToolView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    // A double click off the tile (the grey margin) does not finish the line.
    if (!doc || !InTileInclusive(doc->m_rcTile, TilePoint(view, point, false)))
        return;
    if (CWnd::GetCapture() == &view.Window())
        ::ReleaseCapture();
    // The first click of the double click placed the last point; a repeat of it is dropped.
    std::vector<CPoint> points = m_points;
    if (points.size() >= 2 && points[points.size() - 1] == points[points.size() - 2])
        points.pop_back();
    // One point alone makes no line and is dropped without an edit.
    if (points.size() > 1) {
        CPoints line;
        for (const CPoint& p : points)
            line.Add(p);
        view.AddNewLine(new CLine(line));
    }
    m_points.clear();
    m_bRubberShown = false;
    view.ShowIdleStatus();
    view.Window().Invalidate();
}

// Takes back the last placed point. Taking back the first ends the drawing, frees the mouse and
// restores the status bar.
void CLineTool::OnRButtonDown(IToolView& view, UINT flags, CPoint point) {
    if (m_points.empty())
        return;
    m_points.pop_back();
    m_bRubberShown = false;
    if (m_points.empty()) {
        if (CWnd::GetCapture() == &view.Window())
            ::ReleaseCapture();
        view.ShowIdleStatus();
    } else {
        m_ptAnchor = m_ptCurrent = m_points.back();
    }
    view.Window().Invalidate();
    // The repaint is forced before OnMouseMove draws the new rubber line, which would otherwise be
    // wiped at once.
    view.Window().UpdateWindow();
    OnMouseMove(view, flags, point);
}

void CLineTool::OnKeyDown(IToolView& view, UINT key, UINT, UINT) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    view.Window().ScreenToClient(&cursor);
    if (key == VK_BACK) {
        // Backspace does the same as the right button, with the rubber line drawn to where the
        // pointer is now.
        OnRButtonDown(view, key, cursor);
    } else if (key == VK_RETURN) {
        // Enter finishes at the last placed point, wherever the pointer is.
        if (!m_points.empty())
            OnLButtonDblClk(view, key, view.TileToDevice(m_points.back()));
        view.Window().Invalidate();
    }
}

void CLineTool::Draw(IToolView& view, CDC* dc) {
    if (m_points.size() >= 2) {
        CPen pen(PS_SOLID, 1, CLine::kHighlightedColor);
        CPen* old = dc->SelectObject(&pen);
        // The placed points are drawn in tile coordinates and left to the mapping of the given
        // device context, unlike the rubber line, which is converted to device pixels.
        dc->MoveTo(m_points.front().x, m_points.front().y);
        for (size_t i = 1; i < m_points.size(); ++i)
            dc->LineTo(m_points[i].x, m_points[i].y);
        dc->SelectObject(old);
    }
    // The rubber line was lost in the repaint; the next mouse move draws a new one.
    m_bRubberShown = false;
    (void)view;
}

void CLineTool::Activate(IToolView& view) {
    view.ClearSelection();
    view.Window().Invalidate();
}

// ---- areas ----

void CAreaTool::OnLButtonDown(IToolView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint tile = view.DeviceToTile(point);
    // The first area in the list that holds the point is reset to this tool's kind, and the search
    // ends there. Only when no area holds it is a new one tried.
    for (POSITION pos = doc->m_AreaList.GetHeadPosition(); pos;) {
        auto* area = static_cast<CArea*>(doc->m_AreaList.GetNext(pos));
        if (area->PtInArea(tile)) {
            view.ResetArea(area, m_nKind, tile);
            view.Window().Invalidate();
            return;
        }
    }
    // A failed attempt changes nothing, so the user is told why nothing appeared.
    if (!view.MakeArea(m_nKind, tile))
        view.ShowRefusal(SmithIds::NoAreaMadeHere);
}

void CAreaTool::OnMouseMove(IToolView&, UINT, CPoint) {
    ShowCursor(m_nKind == 1 ? SmithIds::CursorArea1 : SmithIds::CursorArea2);
}

void CAreaTool::Activate(IToolView& view) {
    view.ClearSelection();
    view.Window().Invalidate();
}

void CCAreaTool::OnLButtonDown(IToolView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint tile = view.DeviceToTile(point);
    // Clears one area per press, the first in the list that holds the point; a press outside all
    // of them is answered with a message.
    for (POSITION pos = doc->m_AreaList.GetHeadPosition(); pos;) {
        auto* area = static_cast<CArea*>(doc->m_AreaList.GetNext(pos));
        if (area->PtInArea(tile)) {
            view.ClearArea(area);
            view.Window().Invalidate();
            return;
        }
    }
    view.ShowRefusal(SmithIds::NoAreaToClear);
}

void CCAreaTool::OnMouseMove(IToolView&, UINT, CPoint) {
    ShowCursor(SmithIds::CursorClearArea);
}

void CCAreaTool::Activate(IToolView& view) {
    view.ClearSelection();
    view.Window().Invalidate();
}

// The caller owns the tools. Their order matters to whoever picks them by place: counted from 0,
// the two area tools stand at 4 and 5, the same numbers as their first arguments.
std::vector<std::unique_ptr<CTool>> MakeToolRegistry() {
    std::vector<std::unique_ptr<CTool>> tools;
    tools.push_back(std::make_unique<CSelectTool>());
    tools.push_back(std::make_unique<CLineTool>());
    tools.push_back(std::make_unique<CSelpntTool>());
    tools.push_back(std::make_unique<CCAreaTool>());
    tools.push_back(std::make_unique<CAreaTool>(4, 2));
    tools.push_back(std::make_unique<CAreaTool>(5, 1));
    return tools;
}

} // namespace fillsmith
