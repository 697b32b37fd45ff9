/*
 * Turns clicks and keys into the rails of an outline and hands the finished outline to the view as
 * one figure. TakePoint gives each click a device and a letter position; the anchor then goes to
 * rail 0 in the line modes, or to the side the column state asks for, and a column click also
 * leaves a record of its mode and anchor count for TakeBack. Closed segments collect in m_Figure
 * until EndOutline. The moving feedback is inverted straight onto the window, so m_ptLast,
 * m_Pending and m_EdgePreview must match what is on the screen, and a piece must be erased before
 * the rail, state or mode it was drawn from changes.
 */
#include "fontmaker/tools/PunchTool.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/parts/GlyphParts.h"
#include "fontmaker/tools/ToolView.h"

#include "shared/letters/FntPunch.h"

#include "charts/ColData.h"
#include "geometry/FPoint.h"
#include "makerlibs/snapline/Snapline.h"
#include "stitch/lines/WaveLine.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <span>

namespace glyph {

namespace {

CPoint RailPosition(const CAnchorPoint& p) { return CPoint(p.x, p.y); }

// An empty polyline gives an empty vector, which RailXorPolyline ignores, so callers need not test
// a preview before drawing or erasing it.
std::vector<CPoint> RailPolylinePoints(const CPolylineBufI& polyline) {
    return std::vector<CPoint>(polyline.m_pBuf.get(), polyline.m_pBuf.get() + polyline.m_nCount);
}

void RailCubic(CPolylineBufI& polyline, CPoint c1, CPoint c2, CPoint to) {
    polyline.BezierTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
}

// The feedback drawn so that drawing it again removes it: dotted, or solid for the edge preview.
void RailXorPolyline(IToolView& view, const std::vector<CPoint>& points, bool solid) {
    if (points.size() < 2 || !view.Window().GetSafeHwnd())
        return;
    CClientDC dc(&view.Window());
    CPen pen(solid ? PS_SOLID : PS_DOT, solid ? 0 : 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    // With a black pen this mode inverts the pixels it touches, so a second pass over the same
    // points restores them. Erasing therefore needs the same solid flag as drawing.
    const int mode = dc.SetROP2(R2_NOTXORPEN);
    dc.Polyline(points.data(), int(points.size()));
    dc.SetROP2(mode);
    // The old pen goes back before the local one is destroyed, because GDI cannot delete a pen
    // that is still selected into a device context.
    dc.SelectObject(old);
}

CPoint RailToDevice(IToolView& view, CPoint letter) {
    view.LogicalToDevicePoint(letter);
    return letter;
}

CPoint RailToDevice(IToolView& view, const CAnchorPoint& anchor) {
    return RailToDevice(view, RailPosition(anchor));
}

// The returned function refers to the view and does not own it, so it must not be kept beyond the
// view's life.
PunchRailToDevice RailMapping(IToolView& view) {
    return [&view](CPoint letter) { return RailToDevice(view, letter); };
}

// A rail's anchors are counted in 16 bits in the figure's record, and a balancing leaves every
// click at least one anchor.
constexpr SPunchRailLimits kRailLimits{CPunchTool::kMaxRailAnchors, true};

// Indexed by the mode number; ShowModeCursor clamps the mode to 0..4 to stay within these five
// entries.
constexpr UINT kPunchCursors[] = {162, 163, 164, 165, 166};

} // namespace

// With the grid on, both results come from the snapped position, so the rubber line ends where the
// anchor will be. Without it, device is the raw mouse point and letter is that point converted.
void CPunchTool::TakePoint(IToolView& view, CPoint point, CPoint& device, CPoint& letter) const {
    if (view.SnapGrid()) {
        device = SnapToGrid(view, CPoint(0, 0), point, letter);
        return;
    }
    device = point;
    letter = point;
    view.DeviceToLogicalPoint(letter);
}

// Every left click calls this with TRUE, so the old and new values are compared as truth values
// and the status bar is written only when punching starts or ends.
void CPunchTool::SetPunching(IToolView& view, BOOL punching) {
    // While an outline is punched most commands are greyed: the status bar says how it ends.
    const bool changed = (view.Values().punchInProgress != 0) != (punching != FALSE);
    view.Values().punchInProgress = punching;
    if (IGlyphFrame* frame = changed ? view.Frame() : nullptr) {
        if (punching)
            frame->SetStatusInfo(AfxLoadString(GlyphIds::PunchUnderway));
        else
            frame->SetStatusInfo();
    }
}

void CPunchTool::AddAnchor(int side, CPoint at, int flags) { AppendPunchRailAnchor(m_Rails[side], at, flags); }

void CPunchTool::FinishPendingPiece(int side) { SettlePunchRailEnd(m_Rails[side]); }

// Takes one click on a rail in a column mode. Edge mode without an edge snapper falls through to
// the plain path, where it counts as not curved.
void CPunchTool::AddColumnPoint(IToolView& view, CPoint letter, CPoint device, int side) {
    CAnchorPoints& rail = m_Rails[side];
    const INT_PTR n = rail.GetSize();
    if (m_nMode == kEdge && view.EdgeSnapper()) {
        AddEdgePoint(view, letter, device, side);
        return;
    }
    // Tested before anything is changed, so a refused click leaves the rail, its records and the
    // column state as they were.
    if (n >= kMaxRailAnchors) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    CPolylineBufI settled, pending;
    AddPunchRailPoint(rail, letter, device, m_nMode == kCurved, RailMapping(view), settled, pending);
    m_Clicks[side].push_back({m_nMode, 1});
    AdvanceColumnState();
    // The side is passed along because the state has already advanced past this click.
    EndColumnClick(view, side, settled, pending);
}

// Adds either the rail's first anchor or a whole path along the picture's edge. The search works
// in image coordinates, so points are converted on the way in and the path is converted back to
// letter coordinates before it joins the rail.
void CPunchTool::AddEdgePoint(IToolView& view, CPoint letter, CPoint device, int side) {
    CSnakes& snakes = *view.EdgeSnapper();
    CAnchorPoints& rail = m_Rails[side];
    const INT_PTR n = rail.GetSize();
    CPolylineBufI settled;
    if (n == 0) {
        snakes.SetBezierFitParam(1.0, 0, 0.0, 0);
        CPoint start = letter;
        // Only the outline's very first points go onto an edge; later rails start where it is.
        if (m_Figure.GetSize() == 0) {
            view.DesignToImagePoint(start);
            start = snakes.GetNearStrongEdgePoint(start, 5);
            view.ImageToDesignPoint(start);
        }
        AddAnchor(side, start, 0);
        m_Clicks[side].push_back({kEdge, 1});
        AdvanceColumnState();
        DrawRubberLine(view, device);
        EndColumnClick(view, side, settled, CPolylineBufI());
        return;
    }
    // The solid preview is erased while its points are still stored; once the polyline is emptied
    // nothing could remove it from the window.
    RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
    m_EdgePreview.RemoveAll();
    CArray<CPoint, CPoint> guide;
    // The pending piece is kept in device coordinates and goes through letter to image coordinates
    // to guide the search. With fewer than three points the guide is emptied and the search runs
    // on its two ends alone.
    for (CPoint point : RailPolylinePoints(m_Pending[side])) {
        view.DeviceToLogicalPoint(point);
        guide.Add(point);
    }
    view.DesignToImagePoints(guide);
    if (guide.GetSize() < 3)
        guide.RemoveAll();
    CPoint start = RailPosition(rail[n - 1]), end = letter;
    view.DesignToImagePoint(start);
    view.DesignToImagePoint(end);
    CFPoints path;
    int found = 0;
    {
        CWaitCursor wait;
        found = snakes.Snake(start, end, path, std::span<const CPoint>(guide.GetData(), size_t(guide.GetSize())),
                             CPoint(-9999999, -9999999));
    }
    // A path the record's 16-bit counts could not hold is refused like one not found.
    if (!found || path.GetSize() == 0 || n + path.GetSize() > kMaxRailAnchors) {
        // The rail, the click records and the column state are untouched at this point. Only the
        // edge preview has gone, and the next mouse move builds a new one.
        MessageBeep(0xFFFFFFFF);
        return;
    }
    view.ImageToDesignFPoints(path);
    AppendPunchRailPath(rail, path, RailMapping(view), settled);
    // One click may add many anchors, and the record holds the path's full length. A path of 12
    // points is recorded as 12, so one take-back removes all 12.
    m_Clicks[side].push_back({kEdge, int(path.GetSize())});
    AdvanceColumnState();
    EndColumnClick(view, side, settled, CPolylineBufI());
}

// Finishes a click on either rail: evens out the rungs if needed, swaps the dotted piece for the
// solid settled one and stores the new pending piece.
void CPunchTool::EndColumnClick(IToolView& view, int side, const CPolylineBufI& settled, const CPolylineBufI& pending) {
    // Balancing waits for the click on rail 1 that completes a pair, with two anchors or more on
    // both rails and an edge path in at least one of the two last clicks. If rail 0 got 12 anchors
    // along an edge and rail 1 got one straight anchor, BalanceRungs receives 12 and 1.
    if (side == 1 && m_Clicks[0].size() == m_Clicks[1].size() && !m_Clicks[0].empty() && m_Rails[0].GetSize() >= 2 &&
        m_Rails[1].GetSize() >= 2 && (m_Clicks[0].back().m_nMode == kEdge || m_Clicks[1].back().m_nMode == kEdge))
        BalanceRungs(m_Clicks[0].back().m_nCount, m_Clicks[1].back().m_nCount);
    if (view.Window().GetSafeHwnd()) {
        // The old dotted piece must go before m_Pending is overwritten below, since its stored
        // points are what erases it.
        RailXorPolyline(view, RailPolylinePoints(m_Pending[side]), false);
        if (settled.m_nCount >= 2) {
            CClientDC dc(&view.Window());
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&pen);
            const std::vector<CPoint> points = RailPolylinePoints(settled);
            dc.Polyline(points.data(), int(points.size()));
            dc.SelectObject(old);
        }
        RailXorPolyline(view, RailPolylinePoints(pending), false);
    }
    m_Pending[side] = pending;
    // In curved mode the other rail's pending piece is kept, and DrawFeedback can put it back
    // after a repaint.
    if (m_nMode != kCurved)
        m_Pending[1 - side].RemoveAll();
}

// Gives the last click of both rails a common anchor count. The records must follow the rails, or
// TakeBackClick would remove too few or too many anchors; a negative result leaves the records
// unchanged.
void CPunchTool::BalanceRungs(int count0, int count1) {
    const int count = BalancePunchRails(m_Rails[0], m_Rails[1], count0, count1, kRailLimits);
    if (count < 0)
        return;
    m_Clicks[0].back().m_nCount = count;
    m_Clicks[1].back().m_nCount = count;
}

// A block segment takes both rails, the other types only rail 0. The rails are not cleared here,
// so the caller decides what the next segment starts with.
void CPunchTool::ClosePunchSegment(SewFigSegType type) {
    if (CSewFigSeg::IsBlock(type))
        m_Figure.Add(CSewFigSeg(type, m_Rails[0], m_Rails[1], CFntPunch::kFontFigureColor));
    else
        m_Figure.Add(CSewFigSeg(type, m_Rails[0], CFntPunch::kFontFigureColor));
}

// Called back by the mode machine, which knows only letter coordinates, so the device position is
// worked out here. Outside SetMode and OnKeyDown the host view is null and nothing happens.
void CPunchTool::AddPunchColumnPoint(CPoint letter, int side) {
    if (m_pHostView)
        AddColumnPoint(*m_pHostView, letter, RailToDevice(*m_pHostView, letter), side);
}

// Clears the stored polylines without erasing them from the window; after a mode key OnKeyDown
// invalidates the window, which removes what was drawn.
void CPunchTool::DropPunchPreviews() {
    m_Pending[0].RemoveAll();
    m_Pending[1].RemoveAll();
    m_EdgePreview.RemoveAll();
}

void CPunchTool::ShowPunchMode(int) {
    ShowModeCursor();
    if (m_pHostView)
        ShowMode(*m_pHostView);
}

void CPunchTool::OnLButtonDown(IToolView& view, UINT, CPoint point) {
    if (view.Window().GetSafeHwnd())
        view.Window().SetFocus();
    CPoint device, letter;
    TakePoint(view, point, device, letter);
    // The rubber line on the window still ends at the old position, so that position is kept for
    // erasing it after m_ptLast has moved on.
    const CPoint previous = m_ptLast;
    m_ptLast = device;
    SetPunching(view, TRUE);
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() > 0)
            DrawRubberLine(view, previous);
        if (m_Rails[0].GetSize() >= kMaxRailAnchors) {
            MessageBeep(0xFFFFFFFF);
        } else {
            AddAnchor(0, letter, 0);
            DrawClickPiece(view);
        }
    } else {
        DrawRubberLine(view, previous);
        // State 0 means that no column is under way, so anchors left on either rail must not
        // become part of the new one.
        if (m_nState == 0) {
            m_Rails[0].RemoveAll();
            m_Rails[1].RemoveAll();
        }
        const int side = NextColumnSide();
        AddColumnPoint(view, letter, device, side);
        DrawClickPiece(view);
    }
    // The posted move draws fresh feedback from the new last anchor without waiting for the user
    // to move the mouse.
    SendMouseMove(view);
}

// Windows delivers the first press of a double click as an ordinary button press, so the last
// point is already on its rail and none is added here.
void CPunchTool::OnLButtonDblClk(IToolView& view, UINT, CPoint) {
    EndOutline(view);
}

// Closes the current segment, builds the figure and resets the tool. A line with fewer than two
// anchors, or a column with fewer than two on either rail, is dropped, while segments closed
// earlier still make a figure.
void CPunchTool::EndOutline(IToolView& view) {
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() >= 2)
            ClosePunchSegment(m_nMode == kRun ? SewFigRun : SewFigFeed);
    } else if (m_Rails[0].GetSize() >= 2 && m_Rails[1].GetSize() >= 2) {
        FinishPunchColumn(m_Rails[0], m_Rails[1], EPunchRailEnd::InControlOnly);
        ClosePunchSegment(SewFigBlock12);
    }
    if (m_Figure.GetSize() > 0) {
        auto figure = std::make_unique<CFntPunch>();
        figure->SetServices(view.LetterServices());
        figure->SetSewFig(m_Figure);
        figure->UpdateShapeRect();
        // Ownership moves to the view, so the figure must be completely set up before this call.
        view.AddNewObject(std::move(figure));
    }
    // The reset also runs when no figure was made, so the next click starts from state 0 with
    // empty rails and records.
    for (int side = 0; side < 2; ++side) {
        m_Rails[side].RemoveAll();
        m_Clicks[side].clear();
        m_Pending[side].RemoveAll();
    }
    m_EdgePreview.RemoveAll();
    m_Figure.RemoveAll();
    m_nState = 0;
    SetPunching(view, FALSE);
    if (view.Window().GetSafeHwnd())
        view.InvalidateWithPreview();
}

// Undoes one column click by its record and returns to the mode in which it was made, so repeated
// take-backs also step back through mode switches.
void CPunchTool::TakeBackClick(IToolView& view, int side) {
    if (m_Clicks[side].empty())
        return;
    const AddModeNumPunch record = m_Clicks[side].back();
    CAnchorPoints& rail = m_Rails[side];
    // Removes at least one anchor and never more than the rail has: a record of 12 on a rail of 13
    // leaves 1, and a record of 0 still removes 1.
    const INT_PTR k = std::min<INT_PTR>(std::max(record.m_nCount, 1), rail.GetSize());
    rail.SetSize(rail.GetSize() - k);
    DropPunchRailOutControl(rail);
    m_Clicks[side].pop_back();
    m_nMode = record.m_nMode;
    m_EdgePreview.RemoveAll();
    if (rail.GetSize() == 0)
        m_Pending[side].RemoveAll();
    RebuildPendingPiece(view, 1 - side);
    // Makes DrawFeedback put the stored previews back after the repaint, and makes the next mouse
    // move erase them before it draws new ones.
    m_bRedraw = TRUE;
}

void CPunchTool::RebuildPendingPiece(IToolView& view, int side) {
    PunchRailPreviewAfterTakeBack(m_Rails[side], RailMapping(view), m_Pending[side]);
}

void CPunchTool::OnRButtonDown(IToolView& view, UINT, CPoint point) {
    TakeBack(view, point);
}

// Shared by the right button and Backspace. The counts are read first because they choose the
// case, and with no anchor on either rail nothing is taken back.
void CPunchTool::TakeBack(IToolView& view, CPoint point) {
    const INT_PTR k0 = m_Rails[0].GetSize(), k1 = m_Rails[1].GetSize();
    const int segments = m_Figure.GetSize();
    if (view.Window().GetSafeHwnd())
        view.Window().SetFocus();
    CPoint device, letter;
    TakePoint(view, point, device, letter);
    // A single anchor on rail 0 has two meanings. With no closed segment it is the outline's first
    // click and the branch below removes it; with one or more it is the start carried over, and
    // the last segment is reopened.
    if (k0 < 2 && k1 == 0 && !(segments == 0 && k0 == 1)) {
        if (segments >= 1 && k0 == 1) {
            // Only the start carried over by a mode switch: the last segment opens again.
            const CSewFigSeg segment = m_Figure.GetAt(segments - 1);
            if (m_Clicks[1].size() < m_Clicks[0].size())
                m_Clicks[0].pop_back();
            m_Rails[0].RemoveAll();
            m_Rails[1].RemoveAll();
            m_Rails[0].Copy(segment.GetPoints1());
            m_Rails[1].Copy(segment.GetPoints2());
            m_Figure.RemoveAt(segments - 1);
            // The segment was copied by value, so its type can still be read after RemoveAt. A
            // reopened column also loses its last click on rail 1 and waits in state 3 for a new
            // one.
            if (CSewFigSeg::IsBlock(segment.GetType())) {
                if (!m_Clicks[1].empty())
                    m_nMode = m_Clicks[1].back().m_nMode;
                TakeBackClick(view, 1);
                m_nState = 3;
            } else {
                m_nMode = segment.GetType() == SewFigRun ? kRun : kFeed;
                if (m_Rails[0].GetSize() > 0)
                    m_Rails[0].SetSize(m_Rails[0].GetSize() - 1);
            }
        }
    } else {
        // Erased while the anchor it starts from still exists; after the removal the line would
        // start elsewhere and leave the old one on the window.
        DrawRubberLine(view, m_ptLast);
        if (!IsColumnMode(m_nMode)) {
            if (m_Rails[0].GetSize() > 0)
                m_Rails[0].SetSize(m_Rails[0].GetSize() - 1);
        } else {
            // State 2 means rail 1 was clicked last, otherwise rail 0 was. With one anchor per
            // click and rails of 2 and 2 in state 2, take-backs leave 2 and 1 in state 3, 1 and 1
            // in state 2, 1 and 0 in state 1, then nothing in state 0.
            const int side = m_nState == 2 ? 1 : 0;
            TakeBackClick(view, side);
            m_nState = m_Rails[side].GetSize() > 0 ? side + 2 : side;
        }
    }
    if (segments > 0 || m_Rails[0].GetSize() > 0) {
        if (view.Window().GetSafeHwnd())
            view.Window().Invalidate(FALSE);
        m_bRedraw = TRUE;
    } else {
        SetPunching(view, FALSE);
        m_nState = 0;
    }
    m_ptLast = device;
    ShowModeCursor();
    ShowMode(view);
    SendMouseMove(view);
}

// The host pointer is set only for the length of the call, because the mode machine calls back
// into this object. The view may be null: the callbacks test for it, and the mode is still
// switched.
void CPunchTool::SetMode(IToolView* view, int mode) {
    m_pHostView = view;
    CPunchModes::SetMode(mode);
    m_pHostView = nullptr;
}

void CPunchTool::OnKeyDown(IToolView& view, UINT key, UINT) {
    if (key == VK_BACK) {
        // A key press brings no mouse position, so the last known device point stands in for it.
        TakeBack(view, m_ptLast);
        return;
    }
    if (key == VK_RETURN) {
        EndOutline(view);
        if (view.Window().GetSafeHwnd())
            view.Window().Invalidate(TRUE);
        return;
    }
    m_pHostView = &view;
    const bool switched = OnModeKey(key);
    m_pHostView = nullptr;
    if (switched && view.Window().GetSafeHwnd())
        view.Window().Invalidate(TRUE);
}

// Builds the piece from the rail's last anchor to the mouse, in device coordinates. An empty rail
// gives an empty piece.
void CPunchTool::BuildPendingPiece(IToolView& view, CPoint letter, CPoint m, int side, CPolylineBufI& pending) {
    pending.RemoveAll();
    const CAnchorPoints& rail = m_Rails[side];
    const INT_PTR n = rail.GetSize();
    if (n == 0)
        return;
    if (m_nMode == kEdge && view.EdgeSnapper()) {
        CPoint from = RailPosition(rail[n - 1]), to = letter, c1, c2;
        view.DesignToImagePoint(from);
        view.DesignToImagePoint(to);
        view.EdgeSnapper()->GetInitLine(from, to, c1, c2);
        // GetInitLine works on the image, so all four points go from image to letter and then to
        // device coordinates before the curve is made.
        for (CPoint* point : {&from, &c1, &c2, &to}) {
            view.ImageToDesignPoint(*point);
            view.LogicalToDevicePoint(*point);
        }
        pending.MoveTo(from.x, from.y);
        RailCubic(pending, c1, c2, to);
        return;
    }
    PunchRailMovePreview(rail, m_nMode == kCurved, m, RailMapping(view), pending);
}

void CPunchTool::OnMouseMove(IToolView& view, UINT, CPoint point) {
    ShowModeCursor();
    CPoint device, letter;
    TakePoint(view, point, device, letter);
    // True when feedback from an earlier move is still on the window, or when DrawFeedback has
    // just put it back. Only then may the old pieces be drawn again to erase them; otherwise that
    // pass would make them appear.
    const bool stale = !m_bFeedbackHidden || m_bRedraw;
    if (IsColumnMode(m_nMode)) {
        const int side = NextColumnSide();
        if (m_Rails[side].GetSize() > 0) {
            CPolylineBufI pending;
            BuildPendingPiece(view, letter, device, side, pending);
            if (stale) {
                RailXorPolyline(view, RailPolylinePoints(m_Pending[side]), false);
                RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
            }
            CPolylineBufI wave;
            if (m_nMode == kEdge && view.EdgeSnapper())
                wave = MakeWavePolyline(pending);
            RailXorPolyline(view, RailPolylinePoints(pending), false);
            RailXorPolyline(view, RailPolylinePoints(wave), true);
            // Stored exactly as drawn, so that the next move can erase the same points.
            m_Pending[side] = pending;
            m_EdgePreview = wave;
        }
    }
    if (stale)
        DrawRubberLine(view, m_ptLast);
    DrawRubberLine(view, device);
    m_ptLast = device;
    m_bFeedbackHidden = FALSE;
    m_bRedraw = FALSE;
}

// Draws or erases the line from the most recent anchor to the given point. In a column, state 2
// starts it from rail 1 and states 1 and 3 from rail 0; without an anchor nothing is drawn.
void CPunchTool::DrawRubberLine(IToolView& view, CPoint device) {
    const CAnchorPoint* from = nullptr;
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() > 0)
            from = &m_Rails[0][m_Rails[0].GetSize() - 1];
    } else if (m_nState > 0) {
        const CAnchorPoints& rail = m_nState == 2 ? m_Rails[1] : m_Rails[0];
        if (rail.GetSize() > 0)
            from = &rail[rail.GetSize() - 1];
    }
    if (from)
        RailXorPolyline(view, std::vector<CPoint>{RailToDevice(view, *from), device}, false);
}

// Draws the new piece at once in a normal pen, ahead of the next repaint. In a line mode it joins
// the last two anchors; in a column it is the rung between the rail ends, drawn only in state 2.
void CPunchTool::DrawClickPiece(IToolView& view) {
    if (!view.Window().GetSafeHwnd())
        return;
    CPoint a, b;
    if (!IsColumnMode(m_nMode)) {
        const INT_PTR n = m_Rails[0].GetSize();
        if (n < 2)
            return;
        a = RailPosition(m_Rails[0][n - 2]);
        b = RailPosition(m_Rails[0][n - 1]);
    } else if (m_nState == 2 && m_Rails[0].GetSize() > 0 && m_Rails[1].GetSize() > 0) {
        a = RailPosition(m_Rails[0][m_Rails[0].GetSize() - 1]);
        b = RailPosition(m_Rails[1][m_Rails[1].GetSize() - 1]);
    } else {
        return;
    }
    CClientDC dc(&view.Window());
    CPen pen(m_nMode == kFeed ? PS_DASH : PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const CPoint points[2] = {RailToDevice(view, a), RailToDevice(view, b)};
    dc.Polyline(points, 2);
    dc.SelectObject(old);
}

// The flag guards against a second call, which would invert the same pixels again and bring the
// feedback back.
void CPunchTool::EraseFeedback(IToolView& view) {
    if (m_bFeedbackHidden)
        return;
    DrawRubberLine(view, m_ptLast);
    RailXorPolyline(view, RailPolylinePoints(m_Pending[0]), false);
    RailXorPolyline(view, RailPolylinePoints(m_Pending[1]), false);
    RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
    m_bFeedbackHidden = TRUE;
}

void CPunchTool::DrawFeedback(IToolView& view, CDC* dc) {
    if (!view.Values().punchInProgress)
        return;
    CColData* colors = view.GetColData();
    if (dc && colors && m_Figure.GetSize() > 0)
        m_Figure.Draw(dc, 0, 0, colors, 0);
    // The segment being built, in the colour nearest to black.
    if (dc && colors) {
        // Working copies, so that the curved-mode trimming below changes only what is painted and
        // not the rails.
        CAnchorPoints rails[2] = {m_Rails[0], m_Rails[1]};
        const bool column = IsColumnMode(m_nMode);
        if (m_nMode == kCurved)
            for (CAnchorPoints& rail : rails)
                if (rail.GetSize() >= 2 && (rail[rail.GetSize() - 1].m_nFlags & CAnchorPoint::FlagCtrl1))
                    rail.SetSize(rail.GetSize() - 1);
        const UINT black = colors->GetNearestColorID(0, RGB(0, 0, 0));
        const SewFigSegType type = m_nMode == kFeed ? SewFigFeed : m_nMode == kRun ? SewFigRun : SewFigBlock12;
        CSewFig building;
        if (column && rails[0].GetSize() > 0 && rails[1].GetSize() > 0)
            building.Add(CSewFigSeg(type, rails[0], rails[1], black));
        else if (!column && rails[0].GetSize() > 1)
            building.Add(CSewFigSeg(type, rails[0], black));
        if (building.GetSize() > 0)
            building.Draw(dc, 0, 0, colors, 0);
        if (column && m_Rails[1].GetSize() > 0 && m_Rails[0].GetSize() > 0) {
            const INT_PTR n0 = m_Rails[0].GetSize(), n1 = m_Rails[1].GetSize();
            // Rungs join matching clicks. If rail 0 is ahead, its last click is skipped: with 5
            // anchors on rail 0, 3 on rail 1 and a last click of 2, the index is 5 - 1 - 2 = 2,
            // opposite rail 1's last index 2.
            INT_PTR from = n0 - 1;
            if (n0 != n1 && !m_Clicks[0].empty())
                from = std::max<INT_PTR>(0, n0 - 1 - m_Clicks[0].back().m_nCount);
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            CPen* old = dc->SelectObject(&pen);
            dc->MoveTo(m_Rails[0][from].x, m_Rails[0][from].y);
            dc->LineTo(m_Rails[1][n1 - 1].x, m_Rails[1][n1 - 1].y);
            dc->SelectObject(old);
        }
    }
    if (IsColumnMode(m_nMode) && view.Window().GetSafeHwnd()) {
        if (m_bRedraw) {
            RailXorPolyline(view, RailPolylinePoints(m_Pending[0]), false);
            RailXorPolyline(view, RailPolylinePoints(m_Pending[1]), false);
        } else if (m_nMode == kCurved) {
            const int side = m_Rails[0].GetSize() == m_Rails[1].GetSize() ? 1 : 0;
            RailXorPolyline(view, RailPolylinePoints(m_Pending[side]), false);
        }
    }
    m_bFeedbackHidden = TRUE;
    // The flag stays set here; the next OnMouseMove needs it to know that these lines must be
    // erased, and clears it.
    if (m_bRedraw) {
        DrawRubberLine(view, m_ptLast);
        RailXorPolyline(view, RailPolylinePoints(m_EdgePreview), true);
    }
    SendMouseMove(view);
}

void CPunchTool::ShowModeCursor() const {
    const UINT id = kPunchCursors[std::clamp(m_nMode, 0, 4)];
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)))
        ::SetCursor(cursor);
}

void CPunchTool::ShowMode(IToolView& view) const {
    if (auto* frame = view.Frame())
        frame->ShowGalleryItemImage(GlyphIds::GalleryPunch, m_nMode, 3, 2);
}

void CPunchTool::SendMouseMove(IToolView& view) {
    if (!view.Window().GetSafeHwnd())
        return;
    CPoint point;
    GetCursorPos(&point);
    view.Window().ScreenToClient(&point);
    // Posted, so it is handled only after the current handler has returned. The casts keep the low
    // 16 bits, so a mouse left of the window at -5 travels as 0xFFFB and reads back as -5 when
    // taken as signed.
    view.Window().PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(point.x), WORD(point.y)));
}

} // namespace glyph
