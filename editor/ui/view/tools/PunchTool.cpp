// The punch tool.
#include "editor/ui/view/tools/PunchTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/services/DesignServices.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/FPoint.h"
#include "makerlibs/snapline/Snapline.h"
#include "stitch/lines/WaveLine.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/core/collections/Array.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <span>

namespace {

// Gives the anchor's position alone; its control points play no part in the straight lines and
// rungs built from it.
CPoint PunchPosition(const CAnchorPoint& p) { return CPoint(p.x, p.y); }

// Copies the first m_nCount points out of the buffer, so an empty polyline gives an empty vector.
std::vector<CPoint> PunchPolylinePoints(const CPolylineBufI& polyline) {
    return std::vector<CPoint>(polyline.m_pBuf.get(), polyline.m_pBuf.get() + polyline.m_nCount);
}

void PunchCubic(CPolylineBufI& polyline, CPoint c1, CPoint c2, CPoint to) {
    polyline.BezierTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
}

// Indexed by m_nMode, so the order must follow the mode numbers. SetModeCursor clamps the index to
// 0..4; a table of another length needs that bound changed with it.
constexpr UINT kPunchModeCursors[] = {697, 4124, 4125, 698, 699};

} // namespace

// A line after a column starts at the column's end anchor as it was.
CPunchTool::CPunchTool(CToolRegistry& registry, int toolId)
    : CEmbTool(registry, toolId), CPunchModes(*this, EPunchLineStart::AsItWas) {}

// Does nothing unless m_pHostView is set, which SetMode and OnKeyDown do just for the length of a
// mode change. The point takes the same path as a clicked one, so it is recorded in m_Clicks and
// can be taken back.
void CPunchTool::AddPunchColumnPoint(CPoint design, int side) {
    if (m_pHostView)
        AddBlockPoint(m_pHostView, design, ToDevice(m_pHostView, design), side);
}

// Forgets the stored polylines without erasing them from the screen. Once they are gone they can't
// be drawn a second time to remove them, so a repaint has to follow, as OnKeyDown requests after a
// mode key.
void CPunchTool::DropPunchPreviews() {
    m_SidePreview[0].RemoveAll();
    m_SidePreview[1].RemoveAll();
    m_SnapPreview.RemoveAll();
}

// The argument is ignored: cursor and ribbon both read m_nMode, which must therefore hold the new
// mode before this is called.
void CPunchTool::ShowPunchMode(int) {
    SetModeCursor();
    if (m_pHostView)
        ShowModeOnRibbon(m_pHostView);
}

// The point is taken by value and converted in place, so the caller's design point stays as it
// was.
CPoint CPunchTool::ToDevice(IToolView* view, CPoint design) const {
    view->LogicalToDevicePoint(design);
    return design;
}

CPoint CPunchTool::ToDevice(IToolView* view, const CAnchorPoint& anchor) const {
    return ToDevice(view, PunchPosition(anchor));
}

// The mapping holds plain pointers to the tool and the view, so use it within the current call and
// don't store it.
PunchRailToDevice CPunchTool::DeviceMapping(IToolView* view) const {
    return [this, view](CPoint design) { return ToDevice(view, design); };
}

// Yields one point in both coordinate systems. With grid snapping on, the device point is the
// snapped one too, so the feedback ends where the anchor will be placed rather than under the
// pointer.
void CPunchTool::TakePoint(IToolView* view, CPoint point, CPoint& device, CPoint& design) const {
    if (view->IsSnappingToGrid()) {
        device = SnapToGrid(view, point, CPoint(0, 0), &design);
        return;
    }
    device = point;
    design = point;
    view->MapDeviceToLogical(design);
}

// The flag lives in the shared registry. DrawFeedback draws nothing while it is FALSE, so it has
// to be set from the first click until the figure is finished or wholly taken back.
void CPunchTool::SetPunching(IToolView* view, BOOL punching) {
    m_Registry.m_bPunching = punching;
    // The import dialog must not insert a design while a figure is half entered.
    view->Frame().EnableImportControls(!punching);
}

void CPunchTool::AddAnchor(int side, int x, int y, UINT flags) { AppendPunchRailAnchor(m_Rails[side], CPoint(x, y), int(flags)); }

void CPunchTool::SetSegmentControls(CAnchorPoints& side, CPoint c1, CPoint c2) { SetPunchRailSectionControls(side, c1, c2); }

void CPunchTool::SettleSide(int side) { SettlePunchRailEnd(m_Rails[side]); }

// Adds one click to a column side. The click is recorded and the state advanced before
// EndBlockClick, which compares the click counts of the two sides to see whether a pair is
// complete.
void CPunchTool::AddBlockPoint(IToolView* view, CPoint design, CPoint device, int side) {
    if (m_nMode == kEdge && view->GetEdgeSnapper()) {
        AddSnappedBlockPoint(view, design, device, side);
        return;
    }
    // Without an edge snapper the snapped mode clicks as the straight one.
    const bool curved = m_nMode == kCurved;
    CPolylineBufI settled, pending;
    AddPunchRailPoint(m_Rails[side], design, device, curved, DeviceMapping(view), settled, pending);
    m_Clicks[side].push_back({m_nMode, 1});
    AdvanceColumnState();
    EndBlockClick(view, side, settled, pending);
}

void CPunchTool::AddSnappedBlockPoint(IToolView* view, CPoint design, CPoint device, int side) {
    CSnakes& snakes = *view->GetEdgeSnapper();
    CAnchorPoints& points = m_Rails[side];
    const INT_PTR n = points.GetSize();
    CPolylineBufI settled;
    if (n == 0) {
        // Sides are traced as plain pixels: the rungs need points, not sections.
        snakes.SetBezierFitParam(1.0, 0, 0.0, 0);
        CPoint start = design;
        // Only the figure's very first points go to an edge; later sides start where the figure
        // already is.
        if (m_Figure.GetSize() == 0) {
            view->DesignToImagePoint(start);
            start = snakes.GetNearStrongEdgePoint(start, 5);
            view->ImageToDesignPoint(start);
        }
        AddAnchor(side, start.x, start.y, 0);
        m_Clicks[side].push_back({kEdge, 1});
        AdvanceColumnState();
        // If feedback is showing, the next mouse move takes away a band from the last anchor to
        // m_ptLast. A start pulled to an edge can lie away from the click, so that band has a
        // length and must be on screen before it can be drawn off again.
        DrawRubberBand(view, device);
        EndBlockClick(view, side, settled, CPolylineBufI());
        return;
    }
    // Drawn a second time to erase it, which needs the stored points; hence before RemoveAll.
    DrawXorSolidPolyline(view, PunchPolylinePoints(m_SnapPreview));
    m_SnapPreview.RemoveAll();
    CArray<CPoint, CPoint> guide;
    // The side's preview is kept in device coordinates, so it goes back through design to image
    // coordinates, the space the snapper works in.
    for (CPoint point : PunchPolylinePoints(m_SidePreview[side])) {
        view->MapDeviceToLogical(point);
        guide.Add(point);
    }
    view->DesignToImagePoints(guide);
    // Two points or fewer say nothing beyond the start and end that are passed anyway.
    if (guide.GetSize() <= 2)
        guide.RemoveAll();
    CPoint start = PunchPosition(points[n - 1]), end = design;
    view->DesignToImagePoint(start);
    view->DesignToImagePoint(end);
    CFPoints result;
    int found = 0;
    {
        CWaitCursor wait;
        found = snakes.Snake(start, end, result, std::span<const CPoint>(guide.GetData(), size_t(guide.GetSize())),
                             CPoint(-9999999, -9999999));
    }
    // A failed trace adds no anchor and no click record and leaves the state alone, so the next
    // click is for the same side again.
    if (!found) {
        view->Frame().Beep();
        return;
    }
    view->ImageToDesignFPoints(result);
    AppendPunchRailPath(points, result, DeviceMapping(view), settled);
    // One click may add many anchors. Their number is kept so that RemoveLastClick can take the
    // whole traced path back in one step.
    m_Clicks[side].push_back({kEdge, int(result.GetSize())});
    AdvanceColumnState();
    EndBlockClick(view, side, settled, CPolylineBufI());
}

// Finishes a click on a column side: evens out the pair if needed, then replaces the side's old
// preview on screen by the settled part in a lasting pen and the pending part in the erasable one.
void CPunchTool::EndBlockClick(IToolView* view, int side, const CPolylineBufI& settled, const CPolylineBufI& pending) {
    // Runs when a side 1 click completes a pair, both rails have a section, and at least one of
    // the two clicks was traced. Traced clicks can add different numbers of anchors to the two
    // sides, while other clicks add one on each.
    if (side == 1 && m_Clicks[0].size() == m_Clicks[1].size() && !m_Clicks[0].empty() && m_Rails[0].GetSize() >= 2 &&
        m_Rails[1].GetSize() >= 2 && (m_Clicks[0].back().m_nMode == kEdge || m_Clicks[1].back().m_nMode == kEdge))
        EqualiseSnappedSides(m_Clicks[0].back().m_nCount, m_Clicks[1].back().m_nCount);
    if (view->ViewWindow().GetSafeHwnd()) {
        // This must erase the very polyline drawn last, so m_SidePreview is replaced after the
        // drawing.
        DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[side]));
        if (settled.m_nCount >= 2) {
            CClientDC dc(&view->ViewWindow());
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            CPen* old = dc.SelectObject(&pen);
            const std::vector<CPoint> points = PunchPolylinePoints(settled);
            dc.Polyline(points.data(), int(points.size()));
            // The old pen goes back first because the new one is destroyed before the context and
            // must not be selected in it then.
            dc.SelectObject(old);
        }
        DrawXorPolyline(view, PunchPolylinePoints(pending));
    }
    m_SidePreview[side] = pending;
    // Only the curved mode carries the other side's preview across a click.
    if (m_nMode != kCurved)
        m_SidePreview[1 - side].RemoveAll();
}

// Both last records take the common count, so that taking back either click removes the number of
// anchors its rail now holds for it. A negative result leaves the records unchanged.
void CPunchTool::EqualiseSnappedSides(int count1, int count2) {
    const int count = BalancePunchRails(m_Rails[0], m_Rails[1], count1, count2);
    if (count < 0)
        return;
    m_Clicks[0].back().m_nCount = count;
    m_Clicks[1].back().m_nCount = count;
}

// A block segment takes both rails, any other type rail 0 alone. Without a document the colour is
// 0.
void CPunchTool::StoreSegment(IToolView* view, SewFigSegType type) {
    const CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    const UINT color = document ? document->GetPunchSewing().m_nColor : 0;
    if (CSewFigSeg::IsBlock(type))
        m_Figure.Add(CSewFigSeg(type, m_Rails[0], m_Rails[1], color));
    else
        m_Figure.Add(CSewFigSeg(type, m_Rails[0], color));
}

void CPunchTool::OnLButtonDown(IToolView* view, UINT /*flags*/, CPoint point) {
    // Read before the click, which may fill the rail.
    const bool side1WasEmpty = m_Rails[0].GetSize() == 0;
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    CPoint device, design;
    TakePoint(view, point, device, design);
    // The band on screen ends at the former pointer position, so that is kept for erasing it once
    // m_ptLast has moved on.
    const CPoint previous = m_ptLast;
    m_ptLast = device;
    SetPunching(view, TRUE);
    if (!IsColumnMode(m_nMode)) {
        // The band starts at the last anchor, so it has to be erased before a new anchor is added.
        if (m_Rails[0].GetSize() > 0)
            DrawRubberBand(view, previous);
        CAnchorPoint anchor;
        anchor.x = design.x;
        anchor.y = design.y;
        m_Rails[0].Add(anchor);
        DrawClickSection(view);
    } else {
        DrawRubberBand(view, previous);
        // State 0 means no column click has been made yet; anchors left in the rails would
        // otherwise become part of the new column.
        if (m_nState == 0) {
            m_Rails[0].RemoveAll();
            m_Rails[1].RemoveAll();
        }
        // Asked before the click is added, because adding it advances the state.
        const int side = NextColumnSide();
        AddBlockPoint(view, design, device, side);
        if (side == 1)
            DrawClickSection(view);
    }
    view->Frame().OnSelectionChanged();
    if (side1WasEmpty)
        view->Frame().RefreshPanes(3);
    RefreshMouseMove(view);
}

// Windows sends the first press of a double click as an ordinary button-down, which has already
// placed the point. This one therefore finishes without adding another.
void CPunchTool::OnLButtonDblClk(IToolView* view, UINT /*flags*/, CPoint /*point*/) { Finish(view); }

// Stores the open segment if it is long enough, makes one object of all stored segments and resets
// the tool. An open line with one anchor, or a column lacking two anchors on either side, is
// dropped, but segments stored earlier still become an object.
void CPunchTool::Finish(IToolView* view) {
    view->Frame().SetNewObjectKind(0);
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() >= 2)
            StoreSegment(view, m_nMode == kRun ? SewFigRun : SewFigFeed);
    } else if (m_Rails[0].GetSize() >= 2 && m_Rails[1].GetSize() >= 2) {
        // Side 1's new end keeps its flags unless its in-control was active.
        FinishPunchColumn(m_Rails[0], m_Rails[1], EPunchRailEnd::InControlOrAsItWas);
        StoreSegment(view, SewFigBlock12);
    }
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    // With no segments or no document no object is made, and the new-object kind stays at the 0
    // set above.
    if (m_Figure.GetSize() > 0 && document) {
        view->AddNewObject(new CEmbPunch(document->GetDesignServices(), CRect(0, 0, 0, 0), m_Figure));
        view->Frame().SetNewObjectKind(7);
    }
    for (int side = 0; side < 2; ++side) {
        m_Rails[side].RemoveAll();
        m_Clicks[side].clear();
        m_SidePreview[side].RemoveAll();
    }
    m_SnapPreview.RemoveAll();
    m_Figure.RemoveAll();
    SetPunching(view, FALSE);
    m_nState = 0;
    view->Frame().OnSelectionChanged();
    view->InvalidateViewRect(TRUE, nullptr);
}

// Takes back all anchors of the side's last click and returns to the mode it was made in. A side
// without click records is left alone.
void CPunchTool::RemoveLastClick(IToolView* view, int side) {
    if (m_Clicks[side].empty())
        return;
    const AddModeNumPunch record = m_Clicks[side].back();
    CAnchorPoints& points = m_Rails[side];
    // Cuts all but one of the click's anchors; the code below removes the last one. With 10
    // anchors and a click of 4, the rail goes to 7 here and then to 6.
    if (record.m_nCount > 1 && record.m_nCount < points.GetSize())
        points.SetSize(points.GetSize() - (record.m_nCount - 1));
    if (points.GetSize() == 1) {
        m_SidePreview[side].RemoveAll();
        m_SnapPreview.RemoveAll();
        points.RemoveAll();
        view->Frame().OnSelectionChanged();
    } else if (points.GetSize() > 1) {
        m_SnapPreview.RemoveAll();
        points.SetSize(points.GetSize() - 1);
        // The new last anchor no longer has a section after it.
        DropPunchRailOutControl(points);
        m_bFeedbackRedrawn = TRUE;
    }
    m_Clicks[side].pop_back();
    m_nMode = record.m_nMode;
    // The other side's curve is worked out anew, since the mode may just have changed along with
    // the click.
    OtherSidePreview(view, 1 - side);
}

void CPunchTool::OtherSidePreview(IToolView* view, int side) {
    // An empty side keeps the preview it had.
    if (m_Rails[side].GetSize() > 0)
        PunchRailPreviewAfterTakeBack(m_Rails[side], DeviceMapping(view), m_SidePreview[side]);
}

void CPunchTool::OnRButtonDown(IToolView* view, UINT /*flags*/, CPoint point) { TakeBack(view, point); }

// Undoes one step, for the right button and Backspace alike: a line anchor, a column click, or,
// when just the carried point is left, the return into the previous segment.
void CPunchTool::TakeBack(IToolView* view, CPoint point) {
    const INT_PTR k1 = m_Rails[0].GetSize(), k2 = m_Rails[1].GetSize();
    const int s = m_Figure.GetSize();
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    CPoint device, design;
    TakePoint(view, point, device, design);
    // True when the open segment has nothing of its own to remove. A lone anchor with no stored
    // segment is the figure's first point, so it is excluded here and removed in the else branch.
    // With no anchors at all, neither branch changes the rails.
    if (k1 <= 1 && k2 == 0 && !(s == 0 && k1 == 1)) {
        if (s >= 1 && k1 == 1) {
            // Only the point carried over from the last segment: reopen that segment.
            const CSewFigSeg segment = m_Figure.GetAt(s - 1);
            m_Rails[0].RemoveAll();
            // Side 0 having one record more than side 1 means the carried point has a record of
            // its own, which must go with it to keep the records paired.
            if (m_Clicks[0].size() > m_Clicks[1].size())
                m_Clicks[0].pop_back();
            m_Rails[0].Copy(segment.GetPoints1());
            m_Rails[1].Copy(segment.GetPoints2());
            m_Figure.RemoveAt(s - 1);
            if (CSewFigSeg::IsBlock(segment.GetType())) {
                if (!m_Clicks[1].empty())
                    m_nMode = m_Clicks[1].back().m_nMode;
                m_nState = 2;
                RemoveLastClick(view, 1);
                // Side 1 has just lost its last click, so side 0 is one ahead and side 1 is due
                // next.
                m_nState = 3;
            } else {
                m_nMode = segment.GetType() == SewFigRun ? kRun : kFeed;
                if (m_Rails[0].GetSize() > 0)
                    m_Rails[0].SetSize(m_Rails[0].GetSize() - 1);
            }
        }
    } else {
        // Erased while the last anchor and the state still give the band its start.
        DrawRubberBand(view, m_ptLast);
        if (!IsColumnMode(m_nMode)) {
            if (m_Rails[0].GetSize() > 0)
                m_Rails[0].SetSize(m_Rails[0].GetSize() - 1);
        } else if (m_nState != 2) {
            RemoveLastClick(view, 0);
            // State 2 means both sides have equal clicks; 1 and 3 mean side 0 is ahead, 1 while
            // side 1 is still empty. In a figure's first column, with two clicks on side 0 and one
            // on side 1, the state is 3 and three take-backs give 2, 1 and 0.
            m_nState = m_Rails[0].GetSize() > 0 ? 2 : 0;
        } else {
            RemoveLastClick(view, 1);
            m_nState = m_Rails[1].GetSize() > 0 ? 3 : 1;
        }
    }
    // Here s is the count from before a segment was reopened, so going back into a stored segment
    // keeps the figure in progress.
    if (s == 0 && m_Rails[0].GetSize() == 0) {
        SetPunching(view, FALSE);
        m_nState = 0;
        view->Frame().OnSelectionChanged();
    } else {
        if (view->ViewWindow().GetSafeHwnd())
            view->ViewWindow().InvalidateRect(nullptr, TRUE);
        // Makes DrawFeedback put the previews and the band back after the repaint, and the next
        // mouse move erase them.
        m_bFeedbackRedrawn = TRUE;
    }
    m_ptLast = device;
    SetModeCursor();
    ShowModeOnRibbon(view);
    RefreshMouseMove(view);
}

// The view is lent to the mode-change callbacks for this call and cleared afterwards, so no
// pointer to it outlives the call.
void CPunchTool::SetMode(int mode, IToolView* view) {
    m_pHostView = view;
    CPunchModes::SetMode(mode);
    m_pHostView = nullptr;
}

void CPunchTool::OnKeyDown(IToolView* view, UINT key, UINT /*repeat*/, UINT /*flags*/) {
    if (key == VK_BACK) {
        // A key brings no pointer position, so the last device point stands in for it.
        TakeBack(view, m_ptLast);
        return;
    }
    if (key == VK_RETURN) {
        Finish(view);
        if (view->ViewWindow().GetSafeHwnd())
            view->ViewWindow().InvalidateRect(nullptr, TRUE);
        return;
    }
    m_pHostView = view;
    const bool switched = OnModeKey(key);
    m_pHostView = nullptr;
    // The repaint clears previews whose points the mode change may have dropped.
    if (switched && view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().InvalidateRect(nullptr, TRUE);
}

// Works out the section from the side's last anchor to the pointer, in device coordinates. A side
// without anchors gives an empty polyline; nothing is drawn here.
void CPunchTool::UpdateMovePreview(IToolView* view, CPoint design, CPoint m, int sideIndex,
                                   CPolylineBufI& pending) {
    pending.RemoveAll();
    const CAnchorPoints& side = m_Rails[sideIndex];
    const INT_PTR n = side.GetSize();
    if (n == 0)
        return;
    if (m_nMode == kEdge && view->GetEdgeSnapper()) {
        // The snapper's guide from the last anchor to the pointer, which the next click follows.
        CPoint from = PunchPosition(side[n - 1]), to = design, c1, c2;
        // The guide's controls are found in image coordinates, so all four points then go through
        // design to device coordinates before the cubic is built.
        view->DesignToImagePoint(from);
        view->DesignToImagePoint(to);
        view->GetEdgeSnapper()->GetInitLine(from, to, c1, c2);
        for (CPoint* point : {&from, &c1, &c2, &to}) {
            view->ImageToDesignPoint(*point);
            view->LogicalToDevicePoint(*point);
        }
        pending.MoveTo(from.x, from.y);
        PunchCubic(pending, c1, c2, to);
        return;
    }
    PunchRailMovePreview(side, m_nMode == kCurved, m, DeviceMapping(view), pending);
}

void CPunchTool::OnMouseMove(IToolView* view, UINT /*flags*/, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    SetModeCursor();
    CPoint device, design;
    TakePoint(view, point, device, design);
    // Old feedback needs erasing if it is showing, or if a repaint has drawn it again. Otherwise a
    // second drawing would put it on screen instead of removing it.
    const bool stale = !m_bFeedbackHidden || m_bFeedbackRedrawn;
    if (IsColumnMode(m_nMode)) {
        const int side = NextColumnSide();
        if (m_Rails[side].GetSize() > 0) {
            CPolylineBufI pending;
            UpdateMovePreview(view, design, device, side, pending);
            // The old lines are erased from the stored copies, so this comes before those are
            // overwritten below.
            if (stale) {
                DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[side]));
                DrawXorSolidPolyline(view, PunchPolylinePoints(m_SnapPreview));
            }
            // Without a snapper the snapped mode clicks as straight, and shows no guide wave.
            CPolylineBufI wave;
            if (m_nMode == kEdge && view->GetEdgeSnapper())
                wave = MakeWavePolyline(pending);
            DrawXorPolyline(view, PunchPolylinePoints(pending));
            DrawXorSolidPolyline(view, PunchPolylinePoints(wave));
            m_SidePreview[side] = pending;
            m_SnapPreview = wave;
        }
    }
    if (stale)
        DrawRubberBand(view, m_ptLast);
    DrawRubberBand(view, device);
    // Records the end of the band just drawn; the next erase must use the same point.
    m_ptLast = device;
    m_bFeedbackHidden = FALSE;
    m_bFeedbackRedrawn = FALSE;
}

// Draws the band from the last placed anchor to the device point; a second call with the same
// point erases it. The start is read from the rails and the state, so erase before changing
// either.
void CPunchTool::DrawRubberBand(IToolView* view, CPoint device) {
    const CAnchorPoint* from = nullptr;
    if (!IsColumnMode(m_nMode)) {
        if (m_Rails[0].GetSize() > 0)
            from = &m_Rails[0][m_Rails[0].GetSize() - 1];
    } else if (m_nState > 0) {
        // In state 2 the last click was on side 1, in the other states on side 0.
        const CAnchorPoints& side = m_nState == 2 ? m_Rails[1] : m_Rails[0];
        if (side.GetSize() > 0)
            from = &side[side.GetSize() - 1];
    }
    if (from)
        DrawXorPolyline(view, std::vector<CPoint>{ToDevice(view, *from), device});
}

// Draws the newest line section, or the rung across a column once side 1 has answered side 0. It
// uses an ordinary pen, so it stays until a repaint. In other column states, such as after a
// failed trace, it draws nothing.
void CPunchTool::DrawClickSection(IToolView* view) {
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CPoint a, b;
    if (!IsColumnMode(m_nMode)) {
        const INT_PTR n = m_Rails[0].GetSize();
        if (n < 2)
            return;
        a = PunchPosition(m_Rails[0][n - 2]);
        b = PunchPosition(m_Rails[0][n - 1]);
    } else if (m_nState == 2 && m_Rails[0].GetSize() > 0 && m_Rails[1].GetSize() > 0) {
        a = PunchPosition(m_Rails[0][m_Rails[0].GetSize() - 1]);
        b = PunchPosition(m_Rails[1][m_Rails[1].GetSize() - 1]);
    } else {
        return;
    }
    CClientDC dc(&view->ViewWindow());
    CPen pen(m_nMode == kFeed ? PS_DASH : PS_SOLID, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const CPoint points[2] = {ToDevice(view, a), ToDevice(view, b)};
    dc.Polyline(points, 2);
    dc.SelectObject(old);
}

// Removes the feedback by drawing it again, which works just once; hence the return when it is
// already hidden. bForce skips that check, so the caller must know that the lines are on screen.
void CPunchTool::EraseFeedback(IToolView* view, BOOL bForce) {
    if (m_bFeedbackHidden && !bForce)
        return;
    DrawRubberBand(view, m_ptLast);
    DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[0]));
    DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[1]));
    DrawXorSolidPolyline(view, PunchPolylinePoints(m_SnapPreview));
    m_bFeedbackHidden = TRUE;
}

// Restores the feedback after a repaint, starting with the segments already stored in the figure,
// which need a context and a colour table.
void CPunchTool::DrawFeedback(IToolView* view, CDC* dc, const CRect& /*client*/) {
    if (!m_Registry.m_bPunching)
        return;
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    IDesignApplication* application = document ? document->GetDesignServices().pApplication : nullptr;
    CColData* colors = application ? application->GetColData() : nullptr;
    if (dc && colors && m_Figure.GetSize() > 0)
        m_Figure.Draw(dc, 0, 0, colors, 0);
    if (IsColumnMode(m_nMode) && view->ViewWindow().GetSafeHwnd()) {
        if (m_bFeedbackRedrawn) {
            DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[0]));
            DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[1]));
        } else if (m_nMode == kCurved) {
            // Puts back the preview of the side clicked last. Rails of 3 and 3 anchors mean side
            // 1, rails of 4 and 3 mean side 0.
            const int side = m_Rails[0].GetSize() == m_Rails[1].GetSize() ? 1 : 0;
            DrawXorPolyline(view, PunchPolylinePoints(m_SidePreview[side]));
        }
    }
    m_bFeedbackHidden = TRUE;
    // While this flag is set, the next mouse move erases the old band and guide wave although the
    // feedback counts as hidden. They are drawn here so that there is something for it to erase.
    if (m_bFeedbackRedrawn) {
        DrawRubberBand(view, m_ptLast);
        DrawXorSolidPolyline(view, PunchPolylinePoints(m_SnapPreview));
    }
    RefreshMouseMove(view);
}

// A mode outside the table is clamped to its nearest end, and a cursor that fails to load leaves
// the current one showing.
void CPunchTool::SetModeCursor() const {
    if (HCURSOR cursor = IToolView::LoadHandleCursor(kPunchModeCursors[std::clamp(m_nMode, 0, 4)]))
        ::SetCursor(cursor);
}

void CPunchTool::ShowModeOnRibbon(IToolView* view) const { view->Frame().ShowPunchMode(m_nMode); }
