// The tracing view's figure tools in the figure stages: the select tool with its frame (or, while
// it is placed, the frame of the traced image under the design), the node tool, the polyline, the
// hand and the zoom tools, the attribute, hole and stamp tools of the sewing-attribute stage, their
// cursors, the context menu, the attribute pick of the right button and the nudges of the arrow
// keys. The engine owns the figures; the view hands it the pointer and redraws what it reports.
#include "tracer/view/TraceforgeView.h"

#include "editor/ui/dialogs/stamp/StpAttrDlg.h"
#include "tracer/view/FigureToolRules.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/stitches/DesignStitches.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMsgIdle = 57345;
constexpr int kMsgOneNode = 57347;
constexpr UINT kContextMenu = 4;

// Sorts the corners, so the band may be dragged in any direction: a = (30, 10) and b = (10, 40)
// give (10, 10, 30, 40). The erasing draw has to produce exactly the same rectangle as the first
// draw, so both go through here with the same two points.
CRect FigureBand(CPoint a, CPoint b) {
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The point sits in the middle of a square of 16 logical units: (100, 50) gives (92, 42, 108, 58).
CRect DirectionSquare(CPoint at) {
    return CRect(at.x - 8, at.y - 8, at.x + 8, at.y + 8);
}

// The high bit of GetKeyState is set while the key is down. The state belongs to the message being
// handled. Alt has to be asked for this way because the MK_ flags of the mouse messages do not
// carry it.
bool KeyHeld(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

HCURSOR ResourceCursor(int id) {
    HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id));
    // A cursor resource that cannot be loaded shows as the plain arrow, so callers can pass the
    // result straight to SetCursor.
    return cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
}

// The cursor of a frame handle: the sizing cursors, the move and the turn.
HCURSOR HandleCursor(int handle) {
    // Opposite handles add up to 9 and share a cursor, as in 1 and 8 or 4 and 5. Codes without a
    // case, such as HIT_NONE, get the arrow.
    switch (handle) {
    case 1: case 8: return ::LoadCursor(nullptr, IDC_SIZENWSE);
    case 2: case 7: return ::LoadCursor(nullptr, IDC_SIZENS);
    case 3: case 6: return ::LoadCursor(nullptr, IDC_SIZENESW);
    case 4: case 5: return ::LoadCursor(nullptr, IDC_SIZEWE);
    // The Ctrl key is read at the moment the cursor is set, so the picture changes only when
    // ShowFigureCursor runs again. FigureKey calls it after key messages for that reason.
    case HIT_SELECTION: return ResourceCursor(KeyHeld(VK_CONTROL) ? 307 : 308);
    case HIT_ROTATE: return ResourceCursor(194);
    default: return ::LoadCursor(nullptr, IDC_ARROW);
    }
}

} // namespace

// ---- shared steps ----

void CTraceforgeView::PrepareFigureDC(CDC& dc) {
    // Besides setting up the DC, this refreshes the scroll position and visible rectangle in
    // m_geometry. The visible part is the client area moved by the scroll: an 800 by 600 client
    // scrolled by (100, 50) gives (100, 50, 900, 650).
    OnPrepareDC(&dc);
    CRect client;
    GetClientRect(&client);
    m_geometry.scroll = GetDeviceScrollPosition();
    m_geometry.visible = client;
    m_geometry.visible.OffsetRect(m_geometry.scroll);
}

// The result is relative to m_ptAnchor, so the anchor must be set before a drag or pen segment is
// constrained. The presses of the select and node tools set it to the pressed point, and the
// polyline moves it on to each point it takes.
CPoint CTraceforgeView::OnAxis(CPoint point) const {
    return FigureToolRules::OnAxis(m_ptAnchor, point);
}

// Every edit made by the tools here ends in this call. Changes of shape (drags, nudges, a finished
// polyline) pass 0 for lines, and changes of attributes, holes, stamps or the base point pass 1.
// The value goes on to MarkChanged when there are stitches.
void CTraceforgeView::FiguresModified(int lines) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->SetStageModified(5, 1);
    doc->SetModifiedFlag(TRUE);
    m_bDesignModified = 1;
    if (CDesignStitches* s = Stitches())
        s->MarkChanged(lines);
}

void CTraceforgeView::RedrawChangedRect(const RECT& logical) {
    const int whole = CPageGeometry::kModelSize;
    // Two kinds of rectangle mean the whole view: the full page from 0 to kModelSize, and one
    // empty in both directions. A RECT still at its initial zeros therefore repaints everything
    // rather than nothing.
    if ((logical.left == 0 && logical.top == 0 && logical.right == whole && logical.bottom == whole) ||
        (logical.right <= logical.left && logical.bottom <= logical.top)) {
        InvalidateView(1);
    } else {
        const CRect device = ToDevice(CRect(logical));
        InvalidateViewRect(&device);
    }
    // Paints at once instead of waiting for the queue. Callers that draw feedback with
    // DrawFocusRect afterwards rely on this, since a later paint would wipe it out.
    UpdateWindow();
}

void CTraceforgeView::ShowNodeMessage() {
    CTraceforgeDoc* doc = GetDocument();
    CWnd* frame = GetParentFrame();
    if (!doc || !frame)
        return;
    // Exactly one selected point brings the message for a single node; none or several bring the
    // idle text.
    const bool one = doc->Engine().GetSelectedPoints().GetSize() == 1;
    frame->SendMessage(WM_SETMESSAGESTRING, WPARAM(one ? kMsgOneNode : kMsgIdle), 0);
}

void CTraceforgeView::StartPolylineMode() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    COthc& engine = doc->Engine();
    // The polyline starts a history of its own: the steps before it go.
    engine.CollapseHistory();
    engine.CurrentStep().ClearSelection();
    engine.CurrentStep().ClearPick();
    engine.ResetViewState();
    engine.SetHitState(HIT_VIEW_PICK);
}

void CTraceforgeView::FinishPolyline() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    COthc& engine = doc->Engine();
    // When the engine makes no line of the pen points, the document is not marked as modified and
    // the pick and hit state stay as they are.
    if (!engine.FinishPenLine(EngineView()))
        return;
    FiguresModified(0);
    // The new line is the one the next tool takes up.
    const int last = engine.CurrentStep().GetCount() - 1;
    // The finished line is looked up as the last entry of the current step. An empty step gives
    // last = -1, and an entry that is not a line gives null; in both cases nothing is picked.
    if (LineItem* line = last >= 0 ? AsLine(engine.CurrentStep().Entry(last).item) : nullptr)
        engine.PickLine(line, last);
    engine.SetHitState(HIT_VIEW_PICK);
}

// Ends only the view's side of the drawing: the flags and the busy state set by the first pen
// point. It neither makes a figure nor gives up the mouse, so callers add FinishPolyline and
// ReleaseCapture as they need them. Nudging needs BUSY_IDLE, which this restores.
void CTraceforgeView::EndPolyline() {
    m_bPolylineActive = 0;
    m_bPointerLeft = 0;
    if (CForgeContext* c = Context())
        c->Values().busyState = BUSY_IDLE;
}

void CTraceforgeView::EndStampMode() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    // The current area and stamp go; the stamps are shown only with the stamp tools.
    doc->Engine().ResetAttributeTarget();
}

// ---- the frame's choice of tool ----

LRESULT CTraceforgeView::OnToolChosen(WPARAM wParam, LPARAM) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    const int stage = Stage();
    if (!doc || !c || stage < 5 || stage > 7)
        return 0;
    const int tool = int(wParam);
    // The code is stored before the switch, so tools without a case here still become the chosen
    // tool.
    c->Values().toolCode = tool;
    CClientDC dc(this);
    PrepareFigureDC(dc);
    COthc& engine = doc->Engine();
    switch (tool) {
    case 21:
        // While the underlay is placed the select tool keeps its frame.
        if (!m_bUnderlayPlacing && engine.GetHitState() != HIT_SELECTION)
            engine.SelectCurrentObject();
        InvalidateView(1);
        break;
    case 22:
        if (engine.GetHitState() != HIT_POINTS)
            engine.PickCurrentLine();
        m_bUnderlayPlacing = 0;
        InvalidateView(1);
        break;
    case 23:
        StartPolylineMode();
        m_bUnderlayPlacing = 0;
        InvalidateView(1);
        break;
    case 26: case 27: case 29: case 31: case 32: case 33: case 34:
        StopAntsTimer();
        // A placing window's data are kept first; one that refuses them stays open.
        if (m_pStampDlg)
            CloseStampWindow(m_pStampDlg->Core().m_nMode == CStpAttrDlgCore::kPlacing);
        EndStampMode();
        InvalidateView(1);
        break;
    case 28: {
        InvalidateView(1);
        CFRect bounds = MakeFrame(0, 0, 0, 0);
        // Without selection bounds the view keeps its zoom and position. While the underlay is
        // placed, the flag passed here tells the engine so.
        if (engine.GetSelectionBounds(bounds, m_bUnderlayPlacing != 0))
            ZoomToModelRect(0.05, FALSE, FALSE,
                            CRect(int(bounds.left), int(bounds.top), int(bounds.right), int(bounds.bottom)));
        break;
    }
    case 35:
        FitSheet();
        break;
    case 36:
    case 37:
        // Coming from another tool, the marching outline stops and the current target is dropped.
        // When a stamp tool is already in use, only tool 36 resets the stamp; tool 37 leaves the
        // current one in place for the window opened in editing mode.
        if (!engine.GetStampTool()) {
            StopAntsTimer();
            engine.ResetAttributeTarget();
        } else if (tool == 36) {
            engine.ResetStamp();
        }
        InvalidateView(1);
        OpenStampWindow(tool == 36 ? CStpAttrDlgCore::kPlacing : CStpAttrDlgCore::kEditing);
        break;
    default:
        break;
    }
    return 0;
}

// ---- the left button ----

bool CTraceforgeView::FigurePress(UINT flags, CPoint device) {
    // While an engine call runs under BUSY_RUNNING, a press is refused, so a message arriving in
    // the middle cannot start a second operation. False means the press was not taken.
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    if (!doc || !c || Busy() == BUSY_RUNNING)
        return false;
    const int stage = Stage();
    const int tool = Tool();
    CRect client;
    GetClientRect(&client);
    // A press can arrive from outside the client area because the polyline holds the capture
    // between clicks. It adds no point and only sets m_bPointerLeft, which makes the next press
    // inside repaint the view first.
    if (!client.PtInRect(device)) {
        if (m_bPolylineActive)
            m_bPointerLeft = 1;
        return false;
    }
    if (m_bPolylineActive && stage == 5 && m_bPointerLeft) {
        InvalidateView(1);
        UpdateWindow();
        m_bPointerLeft = 0;
    }
    m_bDoubleClicked = 0;
    COthc& engine = doc->Engine();
    engine.SetDisplayMode(stage == 5 ? DISPLAY_FIGURE : DISPLAY_ATTRIBUTES);
    CClientDC dc(this);
    PrepareFigureDC(dc);
    CPoint point = ToLogical(device);
    // Both points start equal, so the first move erases at the place where the press drew
    // something, as with the square of tool 31. Tool 26 replaces m_ptPress below.
    m_ptPress = m_ptLast = point;
    const TraceViewInfo view = EngineView();
    const bool ctrl = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    m_bBand = false;
    switch (tool) {
    case 21:
        SetCapture();
        if (m_bUnderlayPlacing) {
            // Only the underlay's frame answers; a press beside it ends the placement.
            m_nOperation = engine.PressSelect(&dc, view, false, 0, true, point.x, point.y);
            // The first argument of TrackTransform is the phase of the drag: 0 here at the press,
            // 1 on each move and 2 at the release.
            if (m_nOperation != HIT_NONE)
                engine.TrackTransform(0, &dc, view, false, point.x, point.y, true);
            else
                EndUnderlayPlacing();
            // While this is set, NudgeFigures ignores the arrow keys, so that the keys and the
            // mouse do not move the figures at the same time.
            m_bButtonPressed = 1;
            ShowFigureCursor();
            return true;
        }
        // The paint comes first, so that the frame's feedback is drawn over the figures.
        InvalidateView(0);
        UpdateWindow();
        m_bConstrain = ctrl ? 1 : 0;
        m_nOperation = engine.PressSelect(&dc, view, ctrl, 0, false, point.x, point.y);
        if (m_nOperation != HIT_NONE) {
            engine.TrackTransform(0, &dc, view, false, point.x, point.y, false);
            // The pressed point becomes the origin for Shift, which keeps a move on an axis
            // through it.
            m_ptAnchor = point;
        }
        m_bButtonPressed = 1;
        ShowFigureCursor();
        return true;
    case 22:
        SetCapture();
        m_nOperation = engine.PressPoints(view, ctrl, point.x, point.y);
        InvalidateView(0);
        UpdateWindow();
        // A press that takes hold of points starts the drag feedback, after the repaint above so
        // that it is not painted over. Other results, HIT_SEGMENT and HIT_POINT_MISS, are sorted
        // out by the moves that follow.
        if (m_nOperation == HIT_POINTS) {
            engine.DrawPointDrag(&dc, view, 0, false, point.x, point.y);
            m_ptAnchor = point;
        }
        m_bButtonPressed = 1;
        return true;
    case 23:
        if (stage != 5)
            return true;
        SetCapture();
        if (m_bPolylineActive) {
            // The point is constrained before the rubber line and the engine see it, so the
            // preview and the stored point agree. The anchor is the previous pen point.
            if (shift)
                point = OnAxis(point);
            engine.MoveRubber(&dc, point.x, point.y);
            if (!engine.AddPenPoint(point.x, point.y, false)) {
                // The engine takes no more points: the line ends with those it has.
                EndPolyline();
                FinishPolyline();
                ReleaseCapture();
                InvalidateView(1);
                return true;
            }
        } else if (engine.AddPenPoint(point.x, point.y, true)) {
            m_bPolylineActive = 1;
            c->Values().busyState = BUSY_PREVIEW;
        }
        m_ptAnchor = point;
        return true;
    case 26:
        SetCapture();
        // The hand works in device pixels. The view scrolls under the pointer, so a logical press
        // point would shift during the drag; the scroll position at the press and the device point
        // stay fixed.
        m_ptScrollAtPress = GetDeviceScrollPosition();
        m_ptPress = device;
        m_bBusyCursor = 0;
        ShowFigureCursor();
        return true;
    case 27:
        SetCapture();
        // With no operation set, the moves of this tool fall through to the branch that draws the
        // band.
        m_nOperation = HIT_NONE;
        return true;
    case 29:
        ZoomOutModel(&point);
        return true;
    default:
        break;
    }
    // The tools from here on work only in stage 6. In other stages the press counts as handled and
    // does nothing.
    if (stage != 6)
        return true;
    RECT redraw{0, 0, 0, 0};
    bool changed = false, current = false;
    switch (tool) {
    case 31:
    case 32:
    case 33: {
        // SendMessage returns only after the settings window has handled the message, so an edit
        // still pending there is dealt with before the click uses the attributes.
        if (CSettingDlg* setting = SettingWindow())
            setting->SendMessage(ForgeIds::PmApplyPendingEdit, 0, 0);
        bool baseDrag = false;
        int applied = 0;
        if (tool == 31) {
            // The busy state turns away presses and moves while the engine works, and
            // m_bBusyCursor makes ShowFigureCursor show the wait cursor. The flag is a plain
            // member, so it is cleared on the exception path too; left set, it would keep the wait
            // cursor on for good.
            CBusyScope busy(c->Values(), BUSY_RUNNING);
            m_bBusyCursor = 1;
            m_bDirectionDrag = 0;
            try {
                applied = engine.ApplyAttributesAt(view, &redraw, changed, current, baseDrag, point.x, point.y);
            } catch (...) {
                m_bBusyCursor = 0;
                throw;
            }
            m_bBusyCursor = 0;
        } else if (tool == 32) {
            applied = engine.ApplyLineAttrsToTreeAt(view, &redraw, changed, current, point.x, point.y);
        } else {
            applied = engine.ApplyLineAttrsAt(view, &redraw, changed, current, point.x, point.y);
        }
        // The results are independent: applied marks the document as modified, changed asks for a
        // repaint, and current runs or stops the marching outline. A click may change the current
        // area without modifying anything.
        if (applied)
            FiguresModified(1);
        if (changed)
            RedrawChangedRect(redraw);
        if (current)
            StartAntsTimer();
        else
            StopAntsTimer();
        // The press took hold of the base point, so a drag begins. The square is drawn after
        // RedrawChangedRect has painted, and the first move erases it at m_ptLast, which still
        // equals this point.
        if (baseDrag) {
            m_bDirectionDrag = 1;
            SetCapture();
            CClientDC square(this);
            PrepareFigureDC(square);
            square.DrawFocusRect(DirectionSquare(point));
        }
        return true;
    }
    case 34: {
        // Converts logical units to model units by 1000 / zoom: at zoom 2000 a logical 500 becomes
        // 250. The lower limit of 1 prevents a division by zero, and 64 bits hold the product,
        // which would overflow an int for coordinates above 2147483.
        const int z = std::max(m_geometry.zoom, 1);
        if (engine.HoleDialogAt(view, &redraw, int(std::int64_t(point.x) * 1000 / z),
                                int(std::int64_t(point.y) * 1000 / z))) {
            FiguresModified(1);
            RedrawChangedRect(redraw);
        }
        return true;
    }
    case 36: {
        bool stamped = false;
        {
            CBusyScope busy(c->Values(), BUSY_RUNNING);
            m_bBusyCursor = 1;
            try {
                stamped = engine.StampClick(view, &redraw, changed, current, point.x, point.y) != 0;
            } catch (...) {
                m_bBusyCursor = 0;
                throw;
            }
            m_bBusyCursor = 0;
        }
        if (stamped)
            FiguresModified(1);
        if (changed)
            RedrawChangedRect(redraw);
        if (current)
            StartAntsTimer();
        else
            StopAntsTimer();
        // Chooses the cursor of tool 36 until the next move asks the engine again.
        m_bOverCurrentArea = current ? 1 : 0;
        return true;
    }
    case 37:
        SetCapture();
        engine.StampPress(view, &redraw, changed, current, point.x, point.y);
        // The move straight after the press yields the operation at this point, and
        // ShowFigureCursor reads it from m_nOperation to choose the stamp cursor.
        m_nOperation = engine.StampMove(&dc, view, shift, point.x, point.y);
        if (changed)
            RedrawChangedRect(redraw);
        RefreshStampWindow();
        if (current)
            StartAntsTimer();
        else
            StopAntsTimer();
        return true;
    default:
        return true;
    }
}

bool CTraceforgeView::FigureMove(UINT flags, CPoint device) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() == BUSY_RUNNING)
        return false;
    CPoint point = ToLogical(device);
    const int tool = Tool();
    const bool captured = CWnd::GetCapture() == this;
    const bool left = (flags & MK_LBUTTON) != 0;
    // Handled before the comparison with m_ptLast, since the hand compares device points with the
    // press and must not depend on logical coordinates, which scrolling changes.
    if (tool == 26) {
        if (left && captured) {
            // The sheet follows the pointer: scrolled to 200, pressed at 300 and now at 250, the
            // new position is 200 + (300 - 250) = 250.
            CPoint position = m_ptScrollAtPress + (m_ptPress - device);
            const CSize total = GetTotalSize();
            const CSize client = ClientSize();
            // In a direction where the sheet is smaller than the window there is nothing to
            // scroll, so that coordinate is kept. Otherwise it is held within the sheet: a total
            // of 2000 in a client of 800 allows 0 to 1200.
            if (total.cx < client.cx)
                position.x = GetDeviceScrollPosition().x;
            if (total.cy < client.cy)
                position.y = GetDeviceScrollPosition().y;
            position.x = std::clamp(position.x, 0, std::max(0, int(total.cx) - client.cx));
            position.y = std::clamp(position.y, 0, std::max(0, int(total.cy) - client.cy));
            ScrollToPosition(position);
            // The stored geometry has to match the new scroll position before the engine's view is
            // saved and the sheet repainted.
            m_geometry.scroll = position;
            StoreEngineView();
            InvalidateView(1);
        }
        return true;
    }
    // Windows also sends mouse moves when the pointer has not moved. Skipping them avoids needless
    // erasing and redrawing of the feedback.
    if (point == m_ptLast)
        return true;
    COthc& engine = doc->Engine();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    const TraceViewInfo view = EngineView();
    const bool shift = (flags & MK_SHIFT) != 0;
    // The handle under the pointer. During a drag it is replaced below by m_nOperation, so the
    // cursor stays that of the grabbed handle even when the pointer runs off it.
    m_nHoverHandle = engine.HitTestForCursor(view, m_bUnderlayPlacing != 0, point.x, point.y);
    switch (tool) {
    case 21:
    case 27:
        if (!left || !captured)
            break;
        if (m_bUnderlayPlacing && tool == 21) {
            // Shift scales about the frame's centre.
            m_bShiftFlag = shift ? 1 : 0;
            engine.TrackTransform(1, &dc, view, m_bShiftFlag != 0, point.x, point.y, true);
            m_nHoverHandle = m_nOperation;
            ShowFigureCursor();
        } else if (m_nOperation != HIT_NONE && tool == 21) {
            // Turning ignores Shift here and leaves the flag alone. For a move, Shift constrains
            // the point to an axis; for the sizing handles the point stays free and the flag alone
            // goes to the engine.
            if (m_nOperation != HIT_ROTATE) {
                m_bShiftFlag = shift ? 1 : 0;
                if (m_nOperation == HIT_SELECTION && shift)
                    point = OnAxis(point);
            }
            engine.TrackTransform(1, &dc, view, m_bShiftFlag != 0, point.x, point.y, false);
            m_nHoverHandle = m_nOperation;
            ShowFigureCursor();
        } else {
            // DrawFocusRect inverts the pixels, so drawing the same rectangle twice removes it.
            // The old band is erased first, then the new one drawn; m_bBand records that there is
            // one to erase.
            if (m_bBand)
                dc.DrawFocusRect(FigureBand(m_ptPress, m_ptLast));
            dc.DrawFocusRect(FigureBand(m_ptPress, point));
            m_bBand = true;
        }
        break;
    case 22:
        // After a double click the node tool ignores moves until the next press clears the flag,
        // so a small movement with the button still down drags nothing.
        if (!left || !captured || m_bDoubleClicked)
            break;
        ShowFigureCursor();
        if (m_nOperation == HIT_POINTS) {
            m_bShiftFlag = shift ? 1 : 0;
            if (shift)
                point = OnAxis(point);
            // Snapping needs both Alt and a target found by the engine. The search starts from the
            // point already constrained by Shift.
            const bool snap = KeyHeld(VK_MENU) && engine.FindSnapTarget(view, point.x, point.y);
            engine.DrawPointDrag(&dc, view, 1, snap, point.x, point.y);
        } else if (m_nOperation == HIT_SEGMENT) {
            // A press on a segment turns into a box selection once the pointer has moved far
            // enough. Changing the operation to HIT_POINT_MISS sends later moves to the band
            // branch and makes the release select points instead of ending a point drag. No band
            // exists yet, so there is none to erase.
            if (FigureToolRules::NodeDragStartsBand(m_ptPress, point)) {
                dc.DrawFocusRect(FigureBand(m_ptPress, point));
                m_bBand = true;
                m_nOperation = HIT_POINT_MISS;
            }
        } else if (m_nOperation == HIT_POINT_MISS) {
            if (m_bBand)
                dc.DrawFocusRect(FigureBand(m_ptPress, m_ptLast));
            dc.DrawFocusRect(FigureBand(m_ptPress, point));
            m_bBand = true;
        }
        break;
    case 23:
        // The rubber line follows the pointer with no button down, since a polyline is drawn by
        // separate clicks.
        if (m_bPolylineActive) {
            if (shift)
                point = OnAxis(point);
            engine.MoveRubber(&dc, point.x, point.y);
        }
        break;
    case 31:
        if (left && Stage() == 6 && m_bDirectionDrag) {
            // The first call erases the square at the last point, the second draws it at the new
            // one. Only the order of points matters: m_ptLast must not be updated before this.
            dc.DrawFocusRect(DirectionSquare(m_ptLast));
            dc.DrawFocusRect(DirectionSquare(point));
        }
        break;
    case 36:
        if (Stage() == 6)
            m_bOverCurrentArea = engine.IsCurrentAreaAt(view, point.x, point.y);
        break;
    case 37:
        if (Stage() == 6)
            m_nOperation = engine.StampMove(&dc, view, shift, point.x, point.y);
        break;
    default:
        break;
    }
    // Keeps the point as it was used, after any axis constraint. The next move and the release
    // erase their feedback at this position.
    m_ptLast = point;
    return true;
}

bool CTraceforgeView::FigureRelease(UINT flags, CPoint device) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return false;
    const int tool = Tool();
    const bool captured = CWnd::GetCapture() == this;
    CPoint point = ToLogical(device);
    COthc& engine = doc->Engine();
    const TraceViewInfo view = EngineView();
    const bool ctrl = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    RECT redraw{0, 0, 0, 0};
    switch (tool) {
    case 21:
        if (!captured)
            break;
        {
            CClientDC dc(this);
            PrepareFigureDC(dc);
            if (m_bUnderlayPlacing) {
                engine.TrackTransform(2, &dc, view, m_bShiftFlag != 0, point.x, point.y, true);
                // The engine's final underlay rectangle is copied into m_rcUnderlay, so the view
                // keeps the placement that the drag ended with.
                float placed[4] = {0, 0, 0, 0};
                engine.GetUnderlayRect(view, placed, m_bShiftFlag != 0);
                m_rcUnderlay = MakeFrame(placed[0], placed[1], placed[2], placed[3]);
                InvalidateView(1);
            } else if (m_nOperation != HIT_NONE) {
                // Uses the Shift state of the last move, not of the release. The figures therefore
                // land where the feedback showed them, even if the key is let go just before the
                // button.
                if (m_nOperation == HIT_SELECTION && m_bShiftFlag)
                    point = OnAxis(point);
                engine.TrackTransform(2, &dc, view, m_bShiftFlag != 0, point.x, point.y, false);
                // When EndDrag reports no change and Ctrl is down, the gesture was a Ctrl click,
                // and PressSelect gets it again with 2 in place of the 0 used at the press.
                if (engine.EndDrag(view, &redraw, m_bShiftFlag != 0, ctrl, point.x, point.y))
                    FiguresModified(0);
                else if (ctrl)
                    engine.PressSelect(&dc, view, true, 2, false, point.x, point.y);
            } else {
                // The band is erased before the selection is drawn, because the same DC is used
                // and a leftover inverted frame would mix with the new drawing.
                if (m_bBand)
                    dc.DrawFocusRect(FigureBand(m_ptPress, m_ptLast));
                m_bBand = false;
                if (engine.RubberBandSelect(FigureBand(m_ptPress, point), &dc, view, ctrl)) {
                    InvalidateView(1);
                    UpdateWindow();
                }
            }
        }
        m_bButtonPressed = 0;
        m_bShiftFlag = 0;
        InvalidateView(1);
        break;
    case 22: {
        if (!captured)
            break;
        m_bButtonPressed = 0;
        const bool alt = KeyHeld(VK_MENU);
        int moved = 0;
        if (m_nOperation == HIT_POINTS) {
            if (m_bShiftFlag)
                point = OnAxis(point);
            // The engine gets the state of Alt itself as the snap flag here, while the moves pass
            // true only after a target has been found.
            moved = engine.EndPointDrag(view, &redraw, alt, point.x, point.y);
        } else if (m_nOperation == HIT_SEGMENT) {
            moved = engine.EndPointDrag(view, &redraw, alt, point.x, point.y);
        } else if (m_nOperation == HIT_POINT_MISS) {
            // Without a move there is no band to erase, and BoxPoints gets an empty box at the
            // pressed point.
            if (m_bBand) {
                CClientDC dc(this);
                PrepareFigureDC(dc);
                dc.DrawFocusRect(FigureBand(m_ptPress, m_ptLast));
            }
            m_bBand = false;
            engine.BoxPoints(view, FigureBand(m_ptPress, point), ctrl);
        }
        if (moved) {
            FiguresModified(0);
            RedrawChangedRect(redraw);
        } else {
            InvalidateView(1);
            UpdateWindow();
        }
        m_bShiftFlag = 0;
        // The drag or box may have changed how many points are selected, so the status text is
        // brought up to date last.
        ShowNodeMessage();
        break;
    }
    case 27:
        if (!captured)
            break;
        {
            CClientDC dc(this);
            PrepareFigureDC(dc);
            if (m_bBand)
                dc.DrawFocusRect(FigureBand(m_ptPress, m_ptLast));
            m_bBand = false;
        }
        // A drag too short to count as a box zooms in one step at the point; a longer one fits the
        // dragged box.
        if (FigureToolRules::ZoomDragIsClick(m_ptPress, point)) {
            ZoomInModelAt(point);
        } else {
            const int z = std::max(m_geometry.zoom, 1);
            const CRect band = FigureBand(m_ptPress, point);
            // The corners are converted to model units as at the hole tool. The added 1 makes up
            // for the rounding down and keeps the box at least one unit wide and high: at zoom
            // 4000, 100 to 102 becomes 25 to 26 rather than 25 to 25.
            ZoomToModelRect(0.0, FALSE, TRUE,
                            CRect(int(std::int64_t(band.left) * 1000 / z), int(std::int64_t(band.top) * 1000 / z),
                                  int(std::int64_t(band.right) * 1000 / z) + 1,
                                  int(std::int64_t(band.bottom) * 1000 / z) + 1));
        }
        break;
    case 31:
        if (Stage() == 6 && m_bDirectionDrag) {
            CForgeContext* c = Context();
            bool moved = false;
            {
                // The busy scope covers only the engine's work and ends before the document is
                // marked as modified.
                CBusyScope busy(c->Values(), BUSY_RUNNING);
                moved = engine.MoveBasePoint(&redraw, view, point.x, point.y) != 0;
            }
            if (moved) {
                FiguresModified(1);
                InvalidateView(1);
            }
            m_bDirectionDrag = 0;
            InvalidateView(1);
        }
        break;
    case 37:
        if (Stage() == 6 && captured) {
            bool changed = false;
            if (engine.StampRelease(view, &redraw, changed, shift, point.x, point.y))
                FiguresModified(1);
            RefreshStampWindow();
            InvalidateView(1);
            UpdateWindow();
        }
        break;
    default:
        break;
    }
    // An unfinished polyline keeps the capture between its clicks, so that moves and presses
    // outside the window still reach the view. FinishPolyline's callers release it.
    if (captured && !m_bPolylineActive)
        ReleaseCapture();
    return true;
}

void CTraceforgeView::OnLButtonDblClk(UINT flags, CPoint device) {
    const int stage = Stage();
    CTraceforgeDoc* doc = GetDocument();
    if (stage != 5 || !doc) {
        CScrollView::OnLButtonDblClk(flags, device);
        return;
    }
    // Windows sends this message in place of the second button press, so FigurePress does not run
    // for it. The flag stops the node tool's moves until a real press.
    m_bDoubleClicked = 1;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(device)) {
        if (m_bPolylineActive)
            m_bPointerLeft = 1;
        return;
    }
    const int tool = Tool();
    if (tool == 23 && m_bPolylineActive && m_bPointerLeft) {
        InvalidateView(1);
        m_bPointerLeft = 0;
    }
    // Has to be read before EndPolyline, which clears the flag. The first click of the pair has
    // already added its point through FigurePress, so the line ends without another. The Return
    // key comes here as well, by way of FigureKey.
    const bool wasDrawing = m_bPolylineActive != 0;
    EndPolyline();
    if (tool == 23 && wasDrawing) {
        CClientDC dc(this);
        PrepareFigureDC(dc);
        FinishPolyline();
    }
    InvalidateView(1);
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
}

// ---- the right button ----

bool CTraceforgeView::FigureRightPress(UINT flags, CPoint device) {
    CTraceforgeDoc* doc = GetDocument();
    const int stage = Stage();
    if (!doc || stage == 7 || Busy() == BUSY_RUNNING)
        return false;
    const int tool = Tool();
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(device) != 0;
    COthc& engine = doc->Engine();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    const CPoint point = ToLogical(device);
    const TraceViewInfo view = EngineView();
    const bool ctrl = (flags & MK_CONTROL) != 0;
    // While a polyline is drawn, the right button takes back points instead of opening a menu.
    // Backspace uses the same path with the current pointer position.
    if (stage == 5 && tool == 23 && m_bPolylineActive) {
        if (!inside) {
            m_bPointerLeft = 1;
            return true;
        }
        m_bPointerLeft = 0;
        POINT last{point.x, point.y};
        // A result of 0 ends the drawing without making a figure. Otherwise the engine hands back
        // the point now last, which becomes the anchor so that Shift constrains the next segment
        // from the right place.
        if (engine.RemovePenPoint(&dc, &last, point.x, point.y) == 0) {
            EndPolyline();
            if (CWnd::GetCapture() == this)
                ReleaseCapture();
            InvalidateView(1);
        } else {
            m_ptAnchor = CPoint(last.x, last.y);
        }
        return true;
    }
    if (!inside)
        return false;
    // As with the left button, a press beside the underlay's frame ends the placement.
    if (stage == 5 && tool == 21 && m_bUnderlayPlacing) {
        m_nOperation = engine.PressSelect(&dc, view, false, 0, true, point.x, point.y);
        if (m_nOperation == HIT_NONE)
            EndUnderlayPlacing();
    } else if (stage == 5 && tool == 21) {
        InvalidateView(1);
        UpdateWindow();
        m_nOperation = engine.PressSelectAlt(&dc, view, ctrl, false, point.x, point.y);
        InvalidateView(1);
    } else if (stage == 5 && tool == 22) {
        m_nOperation = engine.PressPointsAlt(view, ctrl, point.x, point.y);
        InvalidateView(1);
    }
    // The right button does the opposite of the left: tool 27 zooms out and tool 29 zooms in.
    if (tool == 27)
        ZoomOutModel(&point);
    else if (tool == 29)
        ZoomInModelAt(point);
    if (stage == 6)
        PickAttributesAt(flags, point);
    // Set only when the press has run to its end. Taking back a pen point returns earlier, so its
    // release opens no context menu.
    m_bRightDown = 1;
    return true;
}

bool CTraceforgeView::FigureRightRelease(UINT, CPoint device) {
    CTraceforgeDoc* doc = GetDocument();
    // The flag is read and cleared at once, so each release uses up its press whichever way the
    // method returns.
    const bool pressed = m_bRightDown != 0;
    m_bRightDown = 0;
    if (!doc || Stage() != 5 || !pressed)
        return Stage() >= 5 && Stage() <= 6;
    const int tool = Tool();
    if (tool != 21 && tool != 22)
        return true;
    COthc& engine = doc->Engine();
    std::vector<int> removed;
    // The rules decide from the tool, the hit state and whether a picked line has selected points.
    // False means no menu; otherwise removed lists the entries that do not apply.
    if (!FigureToolRules::ContextMenuRemovals(tool, engine.GetHitState(),
                                              engine.GetPickedLine() && engine.GetSelectedPoints().GetSize() > 0,
                                              removed))
        return true;
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu))
        return true;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return true;
    // Each removal renumbers the entries after it, so the positions are valid only in the order in
    // which the list gives them.
    for (int position : removed)
        popup->RemoveMenu(UINT(position), MF_BYPOSITION);
    CPoint screen = device;
    ClientToScreen(&screen);
    // Blocks until the menu closes, so the local CMenu lives long enough. The chosen command goes
    // to the main window, not to this view.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, AfxGetMainWnd());
    return true;
}

void CTraceforgeView::PickAttributesAt(UINT flags, CPoint point) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    const int tool = Tool();
    if (!doc || !c || (tool != 31 && tool != 32 && tool != 33)) {
        StopAntsTimer();
        return;
    }
    COthc& engine = doc->Engine();
    CTraceProgramValues& v = c->Values();
    // What the pick does not bring stays as it is: the current line attributes, the default
    // region record.
    LineSewRecord line = v.Defaults().LineRecord();
    SewAttrRecord region = c->GetDefaultSewAttr();
    // A marker put in both colours before the call. A colour that still holds it afterwards was
    // not written by the engine, which shows whether line or region attributes were found.
    constexpr int kNotRead = -2;
    int lineColour = kNotRead, regionColour = kNotRead;
    RECT redraw{0, 0, 0, 0};
    bool changed = false, current = false;
    const int picked = engine.PickAttributesAt(EngineView(), tool == 33, &redraw, changed, current, &line, &region,
                                               &lineColour, &regionColour, point.x, point.y);
    const bool gotLine = lineColour != kNotRead;
    const bool gotRegion = regionColour != kNotRead;
    // Tool 31 needs region attributes and tools 32 and 33 need line attributes, or nothing is
    // taken over. Once that is met, whatever else was read is stored too: a pick with tool 31 that
    // also brings a line colour updates both sets.
    if (picked && (tool == 31 ? gotRegion : gotLine)) {
        if (gotLine) {
            v.Defaults().LineRecord() = line;
            v.lineColorIndex = lineColour;
        }
        if (gotRegion) {
            c->GetDefaultSewAttr() = region;
            v.regionColorIndex = regionColour;
        }
        // The new values are stored before any message goes out, so the receivers find them in
        // place. The settings window is asked to open before it is asked to load; the load gets 2
        // for the region tool and 1 for the line tools.
        if (CWnd* frame = GetParentFrame())
            frame->SendMessage(ForgeIds::FmDefaultAttrsChanged, 0, 0);
        SendMessage(ForgeIds::VmOpenSetting, (flags & MK_SHIFT) ? 1 : 0, 0);
        SendMessage(ForgeIds::VmLoadSetting, WPARAM(tool == 31 ? 2 : 1), 0);
    }
    if (changed)
        RedrawChangedRect(redraw);
    if (current)
        StartAntsTimer();
    else
        StopAntsTimer();
}

// ---- cursors ----

bool CTraceforgeView::FigureCursor() {
    ShowFigureCursor();
    return true;
}

void CTraceforgeView::ShowFigureCursor() {
    CTraceforgeDoc* doc = GetDocument();
    // The wait cursor comes before every tool's own while an engine call runs, and also serves
    // when there is no document.
    if (m_bBusyCursor || !doc) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        return;
    }
    COthc& engine = doc->Engine();
    const int tool = Tool();
    const bool stage6 = Stage() == 6;
    switch (tool) {
    case 22: {
        // The snap cursor needs Alt and exactly one selected point; with several points the normal
        // node cursor stays.
        const bool snap = KeyHeld(VK_MENU) && engine.GetSelectedPoints().GetSize() == 1;
        ::SetCursor(ResourceCursor(snap ? 678 : 166));
        return;
    }
    case 23: ::SetCursor(ResourceCursor(149)); return;
    case 26:
        ::SetCursor(ResourceCursor(CWnd::GetCapture() == this ? 301 : 300));
        return;
    case 27: ::SetCursor(ResourceCursor(168)); return;
    case 29: ::SetCursor(ResourceCursor(169)); return;
    default: break;
    }
    if (stage6) {
        switch (tool) {
        case 31: ::SetCursor(ResourceCursor(150)); return;
        case 32: ::SetCursor(ResourceCursor(152)); return;
        case 33: ::SetCursor(ResourceCursor(154)); return;
        case 34: ::SetCursor(ResourceCursor(167)); return;
        case 36:
            // Outside the current area the cursor is 334. Inside it, 333 or 335 tells whether the
            // current stamp has a tile pattern.
            if (!m_bOverCurrentArea)
                ::SetCursor(ResourceCursor(334));
            else
                ::SetCursor(ResourceCursor(engine.GetCurStamp().GetTilePat().GetSize() > 0 ? 333 : 335));
            return;
        case 37: {
            const int op = m_nOperation;
            if (op >= 1 && op <= 8) {
                // The four cursors stand in steps of 45 degrees, so turning the stamp means moving
                // along the table. The sizing arrows then follow the sides of a turned stamp
                // instead of the screen's axes.
                static const LPCTSTR kSizing[] = {IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENS};
                const bool stamp = engine.GetCurStampIndex() >= 0;
                const int turn = FigureToolRules::StampTurn(stamp, engine.GetCurStamp().m_nAngle);
                ::SetCursor(::LoadCursor(nullptr, kSizing[FigureToolRules::TurnedSizing(op, turn)]));
            } else if (op == HIT_SELECTION) {
                ::SetCursor(ResourceCursor(308));
            } else if (op == HIT_ROTATE) {
                ::SetCursor(ResourceCursor(194));
            } else {
                ::SetCursor(ResourceCursor(334));
            }
            return;
        }
        default:
            break;
        }
    }
    ::SetCursor(HandleCursor(m_nHoverHandle));
}

// ---- keys ----

void CTraceforgeView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (Stage() == 5)
        FigureKey(key, flags, true);
    // The base class gets the key in every stage, including keys that FigureKey has already used.
    CScrollView::OnKeyDown(key, repeat, flags);
}

void CTraceforgeView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    if (Stage() == 5)
        FigureKey(key, flags, false);
    CScrollView::OnKeyUp(key, repeat, flags);
}

void CTraceforgeView::FigureKey(UINT key, UINT flags, bool down) {
    // Key messages carry no pointer position, so it is fetched for the polyline, where Backspace
    // and Return act like mouse buttons at that place.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (down && key == VK_ESCAPE && m_bUnderlayPlacing) {
        EndUnderlayPlacing();
    } else if (Tool() == 23) {
        if (down && key == VK_BACK)
            FigureRightPress(0, cursor);
        else if (down && key == VK_RETURN)
            OnLButtonDblClk(0, cursor);
    } else if (down) {
        // Bit 14 of the flags is set when the key was already down, which marks the automatic
        // repeat. NudgeFigures gets phase 1 for the first press, 0 for a repeat and 2 for the end.
        const bool repeated = (flags & 0x4000) != 0;
        if (!repeated) {
            // A second key pressed while one is held ends the first nudge before its own begins:
            // Left held, then Up, gives (Left, 2) and (Up, 1). The held key may be any key, since
            // NudgeFigures drops those that are not arrows.
            if (m_nHeldArrowKey && m_nHeldArrowKey != key)
                NudgeFigures(m_nHeldArrowKey, 2);
            NudgeFigures(key, 1);
            m_nHeldArrowKey = key;
        } else if (key >= VK_LEFT && key <= VK_DOWN) {
            NudgeFigures(key, 0);
            m_nHeldArrowKey = key;
        }
    } else if (key == m_nHeldArrowKey) {
        NudgeFigures(key, 2);
        m_nHeldArrowKey = 0;
    }
    ShowFigureCursor();
}

void CTraceforgeView::NudgeFigures(UINT key, int phase) {
    CTraceforgeDoc* doc = GetDocument();
    // VK_LEFT to VK_DOWN are the four consecutive codes 37 to 40. Nudging also waits until no
    // mouse drag and no busy state is active, an unfinished polyline included.
    if (!doc || key < VK_LEFT || key > VK_DOWN || m_bButtonPressed || Busy() != BUSY_IDLE)
        return;
    COthc& engine = doc->Engine();
    const int tool = Tool();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    RECT redraw{0, 0, 0, 0};
    int moved = 0;
    // The select tool moves the selection only in the hit state HIT_SELECTION, the node tool only
    // with selected points. With any other tool or state the method returns without a repaint.
    if (tool == 21 && engine.GetHitState() == HIT_SELECTION)
        moved = engine.NudgeSelection(EngineView(), &redraw, key, phase) ? 1 : 0;
    else if (tool == 22 && engine.GetSelectedPoints().GetSize() > 0)
        moved = engine.NudgePoints(EngineView(), &redraw, key, phase);
    else
        return;
    if (moved) {
        FiguresModified(0);
        RedrawChangedRect(redraw);
    } else {
        InvalidateView(1);
    }
}

void CTraceforgeView::OnSetFocus(CWnd* oldWindow) {
    CScrollView::OnSetFocus(oldWindow);
    CTraceforgeDoc* doc = GetDocument();
    if (!m_bPolylineActive || !doc)
        return;
    // Windows takes the capture away when another window becomes active. An unfinished polyline
    // needs it back, or moves outside the client area would no longer reach the view.
    SetCapture();
    ShowFigureCursor();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // Brings the rubber line to where the pointer is now, without waiting for the next move.
    // Outside the client area it stays at its last position.
    if (client.PtInRect(cursor)) {
        CClientDC dc(this);
        PrepareFigureDC(dc);
        const CPoint point = ToLogical(cursor);
        doc->Engine().MoveRubber(&dc, point.x, point.y);
    }
}
