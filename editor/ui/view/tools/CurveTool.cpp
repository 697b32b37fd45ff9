// The curve tool.
#include "editor/ui/view/tools/CurveTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/tools/ToolView.h"
#include "editor/ui/view/tools/SmoothSection.h"

#include "geometry/EMath.h"
#include "geometry/PolylineBuf.h"
#include "makerlibs/segmentor/Segmentor.h"
#include "makerlibs/snapline/Snapline.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Wnd.h"
#include "stitch/lines/WaveLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

// Collects the anchors of an outline from clicks or from a freehand stroke and turns them into a
// line object when the outline is finished. Anchors are kept in design units, while previews are
// kept in device units exactly as last drawn, because drawing them again is what erases them. A
// smooth section depends on its neighbours, so the newest one stays provisional until the next
// click, a change of mode or the finish settles it. Each recorded click holds its mode and how
// many anchors it added, which lets one step back undo it whole. Finishing settles, builds the
// object and then empties this state.
constexpr int kCurveFlagIn = CAnchorPoint::FlagCtrl1;  // 0x10
// The first flag marks a curved section arriving at the anchor, shaped by m_ctrl1; this one marks
// a curved section leaving it, shaped by m_ctrl2. An anchor with neither is a plain corner.
constexpr int kCurveFlagOut = CAnchorPoint::FlagCtrl2; // 0x01

SSectionPoint CurveSec(const CPoint& point) { return {double(point.x), double(point.y)}; }
CPoint CurveRounded(SSectionPoint point) { return CPoint(CEMath::round(point.x), CEMath::round(point.y)); }
// Cuts toward zero: 10.9 gives 10, where CurveRounded gives 11. The two can differ by a unit, so
// they are not interchangeable where a stored handle has to match exactly.
CPoint CurveTruncated(SSectionPoint point) { return CPoint(int(point.x), int(point.y)); }

CPoint CurvePt(const CPoint& point) { return CPoint(point.x, point.y); }

// Maps a copy, because the view changes the point in place and the anchor has to stay in design
// units.
CPoint CurveToDevice(IToolView* view, const CPoint& design) {
    CPoint device = CurvePt(design);
    view->LogicalToDevicePoint(device);
    return device;
}

// Appends the cubic from the polyline's last point (a new start when it is empty).
void CurveAppendCubic(std::vector<CPoint>& polyline, const CPoint& from, const CPoint& c1, const CPoint& c2,
                      const CPoint& to) {
    CPolylineBufI buffer;
    buffer.MoveTo(from.x, from.y);
    buffer.BezierTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    // A section that continues the polyline shares its first point with the previous end, so the
    // point is added just when it differs. The loop below starts at 1 for the same reason.
    if (polyline.empty() || polyline.back() != from)
        polyline.push_back(CurvePt(from));
    for (int i = 1; i < buffer.m_nCount; ++i)
        polyline.push_back(buffer.m_pBuf[i]);
}

void CurveAppendLine(std::vector<CPoint>& polyline, const CPoint& from, const CPoint& to) {
    if (polyline.empty() || polyline.back() != from)
        polyline.push_back(CurvePt(from));
    polyline.push_back(CurvePt(to));
}

double CurveDistance(const CPoint& a, const CPoint& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

} // namespace

// The freehand buffer is allocated once with a fixed size, so code that writes to it has to check
// the count against kMaxFreehandPoints.
CCurveTool::CCurveTool(CToolRegistry& registry, int toolId)
    : CEmbTool(registry, toolId), m_pFreehand(std::make_unique<CPoint[]>(kMaxFreehandPoints)) {}

CCurveTool::~CCurveTool() = default;

// Gives the same position in both systems. On the grid the device point is the snapped one too, so
// the preview ends where the anchor will be. A freehand stroke ignores the grid, which would
// otherwise turn it into steps.
void CCurveTool::TakeCurvePoint(IToolView* view, CPoint point, CPoint& device, CPoint& design) const {
    device = point;
    if (view->IsSnappingToGrid() && m_nMode != CURVE_FREEHAND) {
        device = SnapToGrid(view, point, CPoint(0, 0), &design);
        return;
    }
    design = point;
    view->MapDeviceToLogical(design);
}

CPoint CCurveTool::AnchorDevice(IToolView* view, int index) const {
    return CurveToDevice(view, m_Anchors[index]);
}

// Both handles start on the anchor itself. SettleLastSection takes that position as the sign that
// a handle is still provisional.
void CCurveTool::AddAnchor(int x, int y, int flags) {
    CAnchorPoint anchor;
    anchor.x = x;
    anchor.y = y;
    anchor.m_ctrl1 = CCtrlPnt(x, y);
    anchor.m_ctrl2 = CCtrlPnt(x, y);
    anchor.m_nFlags = flags;
    m_Anchors.Add(anchor);
}

// Shapes the section before the newest one, so the new anchor has to be in the array already. With
// anchors A, B and C it sets the handle leaving A and the one arriving at B. B then also gets the
// outgoing flag, since a curve now continues from it.
void CCurveTool::SetSectionControls(CPoint c1, CPoint c2) {
    const int n = int(m_Anchors.GetSize());
    if (n < 3)
        return;
    CAnchorPoint& before2 = m_Anchors[n - 3];
    if (before2.m_nFlags & kCurveFlagOut)
        before2.m_ctrl2 = CCtrlPnt(c1.x, c1.y);
    CAnchorPoint& before1 = m_Anchors[n - 2];
    if (before1.m_nFlags & kCurveFlagIn) {
        before1.m_ctrl1 = CCtrlPnt(c2.x, c2.y);
        before1.m_nFlags |= kCurveFlagOut;
    }
}

void CCurveTool::SettleLastSection() {
    const int n = int(m_Anchors.GetSize());
    if (n < 2)
        return;
    if (n == 2) {
        CAnchorPoint& p0 = m_Anchors[0];
        CAnchorPoint& p1 = m_Anchors[1];
        // A lone section has no neighbour to bend it, so its handles go on the straight line at
        // thirds. From (0, 0) to (300, 90) the inner handles are (100, 30) and (200, 60), and the
        // outer ones mirror them beyond the ends.
        const CPoint third((p1.x - p0.x) / 3, (p1.y - p0.y) / 3);
        if ((p0.m_nFlags & kCurveFlagOut) && p0.m_ctrl2 == p0) {
            p0.m_ctrl1 = CCtrlPnt(p0.x - third.x, p0.y - third.y);
            p0.m_ctrl2 = CCtrlPnt(p0.x + third.x, p0.y + third.y);
        }
        if ((p1.m_nFlags & kCurveFlagIn) && p1.m_ctrl1 == p1) {
            p1.m_ctrl1 = CCtrlPnt(p1.x - third.x, p1.y - third.y);
            p1.m_ctrl2 = CCtrlPnt(p1.x + third.x, p1.y + third.y);
        }
        return;
    }
    // Only controls still on their anchors are provisional: a fitted or snapped last section
    // keeps the controls it came with.
    SSectionPoint a, b;
    // The newest anchor goes in first, so a is the handle beside it and b the one beside the
    // anchor before it.
    ArcSectionControls(CurveSec(m_Anchors[n - 1]), CurveSec(m_Anchors[n - 2]), CurveSec(m_Anchors[n - 3]), a, b);
    if ((m_Anchors[n - 2].m_nFlags & kCurveFlagOut) && m_Anchors[n - 2].m_ctrl2 == m_Anchors[n - 2]) {
        const CPoint c = CurveTruncated(b);
        m_Anchors[n - 2].m_ctrl2 = CCtrlPnt(c.x, c.y);
    }
    if ((m_Anchors[n - 1].m_nFlags & kCurveFlagIn) && m_Anchors[n - 1].m_ctrl1 == m_Anchors[n - 1]) {
        const CPoint c = CurveTruncated(a);
        m_Anchors[n - 1].m_ctrl1 = CCtrlPnt(c.x, c.y);
    }
}

void CCurveTool::SetMode(int mode) {
    if (mode == m_nMode)
        return;
    // Settled before the mode changes, because outside the smooth mode DrawFeedback draws the last
    // section as final, and handles still on their anchors would make it straight.
    if (m_Anchors.GetSize() >= 2)
        SettleLastSection();
    m_nMode = mode;
}

void CCurveTool::SetModeCursor(IToolView* view) {
    static constexpr UINT kCursors[4][2] = {{693, 694}, {695, 696}, {4120, 4119}, {4145, 4145}};
    // The mode indexes the table below, whose columns are the open and the closed outline; a mode
    // outside it leaves the cursor alone.
    if (m_nMode < 0 || m_nMode > 3)
        return;
    const BOOL open = view->Frame().GetCurveOpen();
    if (HCURSOR cursor = IToolView::LoadHandleCursor(kCursors[m_nMode][open ? 0 : 1]))
        ::SetCursor(cursor);
}

void CCurveTool::ShowModeOnRibbon(IToolView* view) {
    view->Frame().ShowCurveMode(m_nMode, view->Frame().GetCurveOpen());
}

// Draws over what is there and cannot be erased by drawing again, so it serves for settled
// sections. It goes straight to the window; after a repaint DrawFeedback brings those sections
// back.
void CCurveTool::DrawSolidPolyline(IToolView* view, const std::vector<CPoint>& polyline) {
    if (polyline.size() < 2 || !view->ViewWindow().GetSafeHwnd())
        return;
    CClientDC dc(&view->ViewWindow());
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_COPYPEN);
    dc.Polyline(polyline.data(), int(polyline.size()));
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}

// The flag is kept in the registry, and DrawFeedback does nothing while it is off. Each press
// comes through here, also in the middle of an outline, while EndDrawing runs when the outline is
// finished or its last anchor is taken back.
void CCurveTool::BeginDrawing(IToolView* view) {
    m_Registry.m_bCurveDrawing = TRUE;
    view->Frame().EnableImportControls(FALSE);
    view->Frame().OnSelectionChanged();
}

void CCurveTool::EndDrawing(IToolView* view) {
    m_Registry.m_bCurveDrawing = FALSE;
    view->Frame().EnableImportControls(TRUE);
    view->Frame().OnSelectionChanged();
}

// The old preview is erased first, while the pixels under it are unchanged; after the solid line
// had crossed it, drawing it again would leave marks. m_Preview must then hold exactly what was
// drawn, because the next erase repeats it. The refreshing move at the end fits the preview to the
// pointer.
void CCurveTool::ScreenUpdate(IToolView* view, const std::vector<CPoint>& settled,
                              const std::vector<CPoint>& rubber) {
    DrawXorPolyline(view, m_Preview);
    DrawSolidPolyline(view, settled);
    DrawXorPolyline(view, rubber);
    m_Preview = rubber;
    RefreshMouseMove(view);
}

void CCurveTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    CPoint p, d;
    TakeCurvePoint(view, point, p, d);
    m_nButtonFlags = flags;
    m_ptStart = p;
    m_ptLast = p;
    BeginDrawing(view);
    // The count before this click; once the new anchor is added, n is its index.
    const int n = int(m_Anchors.GetSize());
    int lastFlags = 0;
    if (n == 0)
        view->Frame().RefreshPanes(3);
    else
        lastFlags = m_Anchors[n - 1].m_nFlags;
    if (m_nMode == CURVE_FREEHAND) {
        FreehandDown(view, p, d);
        return;
    }
    // Without an edge snapper the click goes on below, where it adds a straight section.
    if (m_nMode == CURVE_SNAP && view->GetEdgeSnapper()) {
        SnapClick(view, d);
        return;
    }
    if (m_nMode == CURVE_STRAIGHT && (flags & MK_SHIFT) && n >= 1) {
        const CPoint a = AnchorDevice(view, n - 1);
        // The longer direction wins: from (100, 100) a click at (180, 130) becomes (180, 100).
        // With equal distances the section is vertical.
        if (std::abs(p.x - a.x) > std::abs(p.y - a.y))
            p.y = a.y;
        else
            p.x = a.x;
        // Shift moved the device point, so the design point has to be worked out again from it.
        d = p;
        view->MapDeviceToLogical(d);
    }
    const bool smooth = m_nMode == CURVE_SMOOTH;
    // A smooth outline's first anchor has just a section leaving it, and a later one for now just
    // a section arriving. SetSectionControls adds the outgoing flag when the curve goes on.
    AddAnchor(d.x, d.y, smooth ? (n == 0 ? kCurveFlagOut : kCurveFlagIn) : 0);

    std::vector<CPoint> settled, rubber;
    // Uses the flags from before the click: the section ending at the previous anchor is still
    // open to reshaping just if it arrives there as a curve.
    const bool arcs = smooth && (lastFlags & kCurveFlagIn);
    if (n == 0) {
        rubber = {p, p};
    } else if (n == 1) {
        // A straight section is final at once. A smooth one goes to the rubber band, since the
        // next click may still bend it.
        CurveAppendLine(smooth ? rubber : settled, AnchorDevice(view, 0), AnchorDevice(view, 1));
    } else {
        // The last three anchors before the click (the first of them absent with two) and the new one.
        const CAnchorPoint* before = n >= 3 ? &m_Anchors[n - 3] : nullptr;
        // These references are taken after AddAnchor, because growing the array may move its
        // elements.
        const CAnchorPoint& a1 = m_Anchors[n - 2];
        const CAnchorPoint& a2 = m_Anchors[n - 1];
        const CAnchorPoint& added = m_Anchors[n];
        // The new anchor supplies the missing neighbour, so the section from a1 to a2 gets its
        // final handles now. The four-point form is used when there is also an anchor before a1.
        if (arcs) {
            SSectionPoint c1, c2;
            if (before)
                ArcSectionControls4(CurveSec(*before), CurveSec(a1), CurveSec(a2), CurveSec(added), c1, c2);
            else
                ArcSectionControls(CurveSec(a1), CurveSec(a2), CurveSec(added), c1, c2);
            const CPoint r1 = CurveRounded(c1), r2 = CurveRounded(c2);
            SetSectionControls(r1, r2);
            const CAnchorPoint& from = m_Anchors[n - 2];
            // An anchor without the outgoing flag is a corner, so the curve leaves it with the
            // handle on the anchor.
            const CPoint first = (from.m_nFlags & kCurveFlagOut) ? r1 : CurvePt(from);
            CurveAppendCubic(settled, CurveToDevice(view, from), CurveToDevice(view, first),
                             CurveToDevice(view, r2), CurveToDevice(view, m_Anchors[n - 1]));
        } else if (!smooth) {
            CurveAppendLine(settled, CurveToDevice(view, a2), CurveToDevice(view, added));
        }
        // The section from the previous anchor to the new one is shown as a preview, since the
        // next click will change its shape.
        if (smooth) {
            const CAnchorPoint& last = m_Anchors[n - 1];
            if (arcs) {
                SSectionPoint nearNew, nearLast;
                ArcSectionControls(CurveSec(added), CurveSec(last), CurveSec(m_Anchors[n - 2]), nearNew, nearLast);
                CurveAppendCubic(rubber, CurveToDevice(view, last), CurveToDevice(view, CurveRounded(nearLast)),
                                 CurveToDevice(view, CurveRounded(nearNew)), CurveToDevice(view, added));
            } else {
                CurveAppendLine(rubber, CurveToDevice(view, last), CurveToDevice(view, added));
            }
        }
    }
    // Stores the mode with the click, so that taking it back also returns to the mode in which it
    // was made.
    m_Clicks.push_back({m_nMode, 1});
    ScreenUpdate(view, settled, rubber);
}

// Works in device units up to the pointer p. In smooth mode the pointer acts as the next anchor
// and so bends the last placed section as well; the band then starts one anchor earlier and covers
// two sections. Elsewhere, or after a corner, it is one straight line.
std::vector<CPoint> CCurveTool::MakeRubberBand(IToolView* view, CPoint p) const {
    std::vector<CPoint> rubber;
    const int n = int(m_Anchors.GetSize());
    if (n == 0)
        return rubber;
    const int lastFlags = m_Anchors[n - 1].m_nFlags;
    const CPoint last = AnchorDevice(view, n - 1);
    if (n == 1 || m_nMode != CURVE_SMOOTH || !(lastFlags & kCurveFlagIn)) {
        CurveAppendLine(rubber, last, p);
        return rubber;
    }
    const CPoint pm = AnchorDevice(view, n - 2);
    SSectionPoint c1, c2;
    if (n == 2)
        ArcSectionControls(CurveSec(pm), CurveSec(last), CurveSec(p), c1, c2);
    else
        ArcSectionControls4(CurveSec(AnchorDevice(view, n - 3)), CurveSec(pm), CurveSec(last), CurveSec(p), c1, c2);
    const CPoint first = (m_Anchors[n - 2].m_nFlags & kCurveFlagOut) ? CurveTruncated(c1) : pm;
    CurveAppendCubic(rubber, pm, first, CurveTruncated(c2), last);
    // With the pointer on the last anchor the second section would have no length, so it is left
    // out.
    if (p != last) {
        SSectionPoint nearP, nearLast;
        ArcSectionControls(CurveSec(p), CurveSec(last), CurveSec(pm), nearP, nearLast);
        CurveAppendCubic(rubber, last, CurveTruncated(nearLast), CurveTruncated(nearP), p);
    }
    return rubber;
}

void CCurveTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    SetModeCursor(view);
    CPoint p, d;
    TakeCurvePoint(view, point, p, d);
    const int n = int(m_Anchors.GetSize());
    if (m_nMode == CURVE_FREEHAND && m_bFreehandActive) {
        // Only a move with the button held extends the stroke: the refreshing move that the
        // press itself sends carries no buttons and need not come from the pressed point.
        if (!(flags & MK_LBUTTON) || m_nFreehandCount >= kMaxFreehandPoints || m_FreehandTrail.empty())
            return;
        const CPoint trailEnd = m_FreehandTrail.back();
        // Moves of up to 5 pixels on both axes are skipped, and the distance is measured from the
        // last point kept, so slow movement adds up until it counts.
        if (std::abs(p.x - trailEnd.x) > 5 || std::abs(p.y - trailEnd.y) > 5) {
            AppendFreehandPoints(d.x, d.y);
            // Draws just the new piece. The trail on the screen stays the sum of these pieces,
            // which allows the whole of it to be erased later.
            DrawXorPolyline(view, {trailEnd, p});
            m_FreehandTrail.push_back(p);
        }
        return;
    }
    // The same rule as for the press, so that the preview shows where a click would put the
    // anchor.
    if (m_nMode == CURVE_STRAIGHT && (flags & MK_SHIFT) && n >= 1) {
        const CPoint a = AnchorDevice(view, n - 1);
        if (std::abs(p.x - a.x) > std::abs(p.y - a.y))
            p.y = a.y;
        else
            p.x = a.x;
    }
    std::vector<CPoint> rubber;
    std::vector<CPoint> wave;
    if (m_nMode == CURVE_SNAP && n >= 1 && view->GetEdgeSnapper()) {
        // The snapper's guide curve from the last anchor to the pointer.
        CPoint from(m_Anchors[n - 1].x, m_Anchors[n - 1].y), to = d, c1, c2;
        // The snapper works in image coordinates, so the ends go there first. The four points of
        // its curve then come back through design units to the device.
        view->DesignToImagePoint(from);
        view->DesignToImagePoint(to);
        view->GetEdgeSnapper()->GetInitLine(from, to, c1, c2);
        for (CPoint* point : {&from, &c1, &c2, &to}) {
            view->ImageToDesignPoint(*point);
            view->LogicalToDevicePoint(*point);
        }
        // The plain curve is kept as the rubber band even though a wave is drawn over it, because
        // SnapClick hands it to the snapper as the guide.
        CurveAppendCubic(rubber, from, c1, c2, to);
        CPolylineBufI guide;
        guide.MoveTo(rubber.front().x, rubber.front().y);
        for (size_t i = 1; i < rubber.size(); ++i)
            guide.LineTo(rubber[i].x, rubber[i].y);
        const CPolylineBufI waved = MakeWavePolyline(guide);
        wave.assign(waved.m_pBuf.get(), waved.m_pBuf.get() + waved.m_nCount);
    } else {
        rubber = MakeRubberBand(view, p);
    }
    // Erases just what is on the screen: after EraseFeedback the previews are gone, and drawing
    // them again would bring them back. Stale previews are the exception, since DrawFeedback draws
    // them even though it marks them hidden.
    if (!m_bPreviewsHidden || m_bPreviewsStale) {
        DrawXorPolyline(view, m_Preview);
        DrawXorSolidPolyline(view, m_SnapPreview);
    }
    DrawXorPolyline(view, rubber);
    DrawXorSolidPolyline(view, wave);
    m_Preview = rubber;
    m_SnapPreview = wave;
    m_ptLast = p;
    m_bPreviewsHidden = FALSE;
    m_bPreviewsStale = FALSE;
}

// Undoes one click, however many anchors it added, and returns to its mode. When the only anchor
// goes, the drawing ends.
void CCurveTool::TakeBackLastClick(IToolView* view) {
    if (m_Clicks.empty())
        return;
    const AddModeNumOutline click = m_Clicks.back();
    // Removes all but one of the click's anchors; the branch below takes the last. A snapped click
    // of 3 with 5 anchors leaves 3 here and 2 afterwards.
    if (click.count > 1 && click.count < m_Anchors.GetSize())
        m_Anchors.SetSize(m_Anchors.GetSize() - (click.count - 1));
    if (m_Anchors.GetSize() == 1) {
        m_Preview.clear();
        m_SnapPreview.clear();
        m_Anchors.RemoveAll();
        EndDrawing(view);
    } else if (m_Anchors.GetSize() > 1) {
        m_Preview.clear();
        m_Anchors.SetSize(m_Anchors.GetSize() - 1);
        CAnchorPoint& last = m_Anchors[m_Anchors.GetSize() - 1];
        // The anchor is the end of the outline again, so its outgoing handle goes back onto it,
        // the provisional state that the next section expects.
        last.m_nFlags &= ~kCurveFlagOut;
        last.m_ctrl2 = CCtrlPnt(last.x, last.y);
        m_bPreviewsStale = TRUE;
    }
    m_Clicks.pop_back();
    m_nMode = click.mode;
    view->InvalidateViewRect(FALSE, nullptr);
    SetModeCursor(view);
    ShowModeOnRibbon(view);
    RefreshMouseMove(view);
}

void CCurveTool::OnRButtonDown(IToolView* view, UINT /*flags*/, CPoint point) {
    CPoint p, d;
    TakeCurvePoint(view, point, p, d);
    m_ptLast = p;
    TakeBackLastClick(view);
}

void CCurveTool::OnLButtonDblClk(IToolView* view, UINT flags, CPoint /*point*/) {
    int n = int(m_Anchors.GetSize());
    // A finish by key had no press before it, so its last anchor is a real one and has to stay.
    if (flags != kKeyFinish && n >= 2 && CurveDistance(m_Anchors[n - 2], m_Anchors[n - 1]) < 5.0) {
        // The double-click's first press has just put an anchor on top of the last one.
        TakeBackLastClick(view);
        n = int(m_Anchors.GetSize());
    }
    if (n < 2) {
        m_Preview.clear();
    } else {
        double length = 0.0;
        // Adds up the straight distances just until 20 is reached. An outline shorter than that is
        // dropped and the view repainted.
        for (int i = 1; i < n && length < 20.0; ++i)
            length += CurveDistance(m_Anchors[i - 1], m_Anchors[i]);
        if (length < 20.0)
            view->InvalidateViewRect(FALSE, nullptr);
        else
            FinishOutline(view);
    }
    // Runs for a finished and for a dropped outline alike, so the next press starts from nothing.
    m_Anchors.RemoveAll();
    m_Clicks.clear();
    m_Preview.clear();
    m_SnapPreview.clear();
    EndDrawing(view);
}

// Needs at least two anchors, which the caller has checked. The order matters: the closing handles
// are worked out from the neighbouring ones, so the last section is settled first.
void CCurveTool::FinishOutline(IToolView* view) {
    SettleLastSection();
    const int n = int(m_Anchors.GetSize());
    CAnchorPoint& first = m_Anchors[0];
    CAnchorPoint& last = m_Anchors[n - 1];
    // When both ends are curved, each also gets the flag for its side of the closing section,
    // which the two checks further down depend on.
    if ((first.m_nFlags & kCurveFlagOut) && (last.m_nFlags & kCurveFlagIn))
        first.m_nFlags = last.m_nFlags = kCurveFlagIn | kCurveFlagOut;
    if (n > 2) {
        // The closing section's controls, given to open lines too so that closing one later is smooth.
        SSectionPoint c1, c2;
        // The outer points are the neighbours' handles rather than their anchors. c1 belongs to
        // the last anchor and c2 to the first.
        ArcSectionControls4(CurveSec(m_Anchors[n - 2].m_ctrl2), CurveSec(last), CurveSec(first),
                            CurveSec(m_Anchors[1].m_ctrl1), c1, c2);
        if (last.m_nFlags & kCurveFlagOut) {
            const CPoint c = CurveTruncated(c1);
            int rx = 0, ry = 0;
            MirrorSmoothHandle(last.x, last.y, last.m_ctrl1.x, last.m_ctrl1.y, c.x, c.y, rx, ry);
            last.m_ctrl2 = CCtrlPnt(rx, ry);
        }
        if (first.m_nFlags & kCurveFlagIn) {
            const CPoint c = CurveTruncated(c2);
            int rx = 0, ry = 0;
            // The same step as for the last anchor with the sides exchanged: here the outgoing
            // handle is given and the arriving one is found.
            MirrorSmoothHandle(first.x, first.y, first.m_ctrl2.x, first.m_ctrl2.y, c.x, c.y, rx, ry);
            first.m_ctrl1 = CCtrlPnt(rx, ry);
        }
        m_Preview.clear();
    }
    m_Anchors.CheckControlPointFlag();
    m_Anchors.SetControlPointTypeByTheirPosition();
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    // No object is made without a document, but the caller still clears the outline.
    if (!document)
        return;
    std::vector<CAnchorPoint> copy(m_Anchors.GetData(), m_Anchors.GetData() + n);
    auto* line = new CEmbLine(document->GetDesignServices(), CRect(0, 0, 0, 0), copy.data(), n,
                              view->Frame().GetCurveOpen());
    {
        CWaitCursor wait;
        line->RemoveRegionIfInvalid();
    }
    view->AddNewObject(line);
    view->InvalidateObject(line);
    view->Frame().SetNewObjectKind(6);
}

void CCurveTool::OnKeyDown(IToolView* view, UINT key, UINT /*repeat*/, UINT /*flags*/) {
    if (m_nMode == CURVE_FREEHAND)
        return;
    int mode = -1;
    switch (key) {
    // The key has no position of its own, so the last known pointer stands in for it. The key code
    // passed as flags is ignored by the handler.
    case VK_BACK: OnRButtonDown(view, key, m_ptLast); return;
    case VK_RETURN:
        OnLButtonDblClk(view, kKeyFinish, m_ptLast);
        view->InvalidateViewRect(FALSE, nullptr);
        return;
    case 'Z': case 'z': mode = CURVE_STRAIGHT; break;
    case 'X': case 'x': mode = CURVE_SMOOTH; break;
    case 'C': case 'c': mode = CURVE_SNAP; break;
    default: return;
    }
    // The mode goes first, since it settles the last section and the cursor and ribbon read it.
    // The repaint is needed because that section is now drawn as a final one.
    SetMode(mode);
    SetModeCursor(view);
    ShowModeOnRibbon(view);
    view->InvalidateViewRect(FALSE, nullptr);
}

// Rebuilds the picture after a repaint. Settled sections are drawn solid from the anchors, in
// design units, so dc has to be mapped already. The previews are left to the refreshing move at
// the end.
void CCurveTool::DrawFeedback(IToolView* view, CDC* dc, const CRect& /*client*/) {
    if (!m_Registry.m_bCurveDrawing)
        return;
    if (m_nMode == CURVE_FREEHAND) {
        DrawXorPolyline(view, m_FreehandTrail);
        return;
    }
    const int n = int(m_Anchors.GetSize());
    if (n >= 2 && dc) {
        std::vector<CPoint> polyline{CurvePt(m_Anchors[0])};
        const bool lastProvisional = m_nMode == CURVE_SMOOTH && m_Anchors[n - 1].m_nFlags != 0;
        // In smooth mode a curved last section belongs to the rubber band: with 4 anchors there
        // are 3 sections, and 2 are drawn here.
        const int sections = lastProvisional ? n - 2 : n - 1;
        for (int i = 1; i <= sections; ++i)
            CurveAppendCubic(polyline, m_Anchors[i - 1], m_Anchors[i - 1].m_ctrl2, m_Anchors[i].m_ctrl1, m_Anchors[i]);
        if (polyline.size() >= 2) {
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            CPen* oldPen = dc->SelectObject(&pen);
            const int oldRop = dc->SetROP2(R2_COPYPEN);
            dc->Polyline(polyline.data(), int(polyline.size()));
            dc->SetROP2(oldRop);
            dc->SelectObject(oldPen);
        }
    }
    // The repaint has wiped the previews, so the next move must draw without erasing first.
    m_bPreviewsHidden = TRUE;
    if (m_bPreviewsStale) {
        DrawXorPolyline(view, m_Preview);
        DrawXorSolidPolyline(view, m_SnapPreview);
    }
    RefreshMouseMove(view);
}

void CCurveTool::EraseFeedback(IToolView* view) {
    // A second erase would draw the previews again.
    if (m_bPreviewsHidden)
        return;
    DrawXorPolyline(view, m_Preview);
    DrawXorSolidPolyline(view, m_SnapPreview);
    m_bPreviewsHidden = TRUE;
}

// Adds the sections that the snapper finds along an edge between the last anchor and the click.
// The caller has checked that there is a snapper. The first click just places an anchor, moved to
// a nearby edge point.
void CCurveTool::SnapClick(IToolView* view, CPoint d) {
    CSnakes& snakes = *view->GetEdgeSnapper();
    if (m_Anchors.GetSize() == 0) {
        snakes.SetBezierFitParam(1.0, 1, 1.0, 30);
        CPoint q = d;
        view->DesignToImagePoint(q);
        q = snakes.GetNearStrongEdgePoint(q, 5);
        view->ImageToDesignPoint(q);
        AddAnchor(q.x, q.y, kCurveFlagOut);
        m_Clicks.push_back({CURVE_SNAP, 1});
        return;
    }
    DrawXorSolidPolyline(view, m_SnapPreview);
    m_SnapPreview.clear();
    CArray<CPoint, CPoint> guide;
    // The preview is in device units, so it is turned into design units here and into image units
    // below, like the two ends.
    for (CPoint point : m_Preview) {
        view->MapDeviceToLogical(point);
        guide.Add(point);
    }
    const CAnchorPoint& lastAnchor = m_Anchors[m_Anchors.GetSize() - 1];
    CPoint from(lastAnchor.x, lastAnchor.y), to = d;
    view->DesignToImagePoint(from);
    view->DesignToImagePoint(to);
    view->DesignToImagePoints(guide);
    // A guide of one or two points has no shape to follow, so the snapper gets an empty one.
    if (guide.GetSize() < 3)
        guide.RemoveAll();
    CFPoints result;
    int found = 0;
    {
        CWaitCursor wait;
        found = snakes.Snake(from, to, result, std::span<const CPoint>(guide.GetData(), size_t(guide.GetSize())),
                             CPoint(-9999999, -9999999));
    }
    // Nothing has been added yet, so after the beep the outline and the list of clicks are as
    // before.
    if (!found) {
        view->Frame().Beep();
        return;
    }
    view->ImageToDesignFPoints(result);
    const auto rounded = [&](INT_PTR i) { return CPoint(CEMath::round(result[i].x), CEMath::round(result[i].y)); };
    // The result comes in threes: two handles and an end point. Six points make two sections, and
    // an incomplete group at the end is ignored.
    for (INT_PTR i = 0; i + 2 < result.GetSize(); i += 3) {
        CAnchorPoint& last = m_Anchors[m_Anchors.GetSize() - 1];
        const CPoint c1 = rounded(i), c2 = rounded(i + 1), end = rounded(i + 2);
        last.m_ctrl2 = CCtrlPnt(c1.x, c1.y);
        last.m_nFlags |= kCurveFlagOut;
        AddAnchor(end.x, end.y, kCurveFlagIn);
        // Looks the anchor up again, because AddAnchor may have moved the array and the reference
        // above with it.
        m_Anchors[m_Anchors.GetSize() - 1].m_ctrl1 = CCtrlPnt(c2.x, c2.y);
    }
    const int added = int(result.GetSize() / 3);
    // One entry stands for all the sections of this click, so a single step back removes them
    // together.
    m_Clicks.push_back({CURVE_SNAP, added});
    std::vector<CPoint> settled;
    const int n = int(m_Anchors.GetSize());
    for (int i = std::max(1, n - added); i < n; ++i)
        CurveAppendCubic(settled, CurveToDevice(view, m_Anchors[i - 1]), CurveToDevice(view, m_Anchors[i - 1].m_ctrl2),
                         CurveToDevice(view, m_Anchors[i].m_ctrl1), CurveToDevice(view, m_Anchors[i]));
    ScreenUpdate(view, settled, {});
}

// Records the pressed point as the first of the stroke, without which AppendFreehandPoints adds
// nothing. The capture keeps moves and the release coming when the pointer leaves the window. The
// active flag is set before the refreshing move, so that the move is handled as part of the
// stroke.
void CCurveTool::FreehandDown(IToolView* view, CPoint p, CPoint d) {
    m_nFreehandCount = 0;
    m_FreehandTrail.assign(1, p);
    m_pFreehand[0] = d;
    m_nFreehandCount = 1;
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetCapture();
    m_bFreehandActive = TRUE;
    ScreenUpdate(view, {}, {});
}

// Fills the gap from the last recorded point with unit steps along the longer direction, so the
// stroke has no holes however fast the mouse moves. From (0, 0) to (4, 2) it adds (1, 0), (2, 1),
// (3, 1) and (4, 2). The same point again adds nothing, and a full buffer ends the stroke's
// growth.
void CCurveTool::AppendFreehandPoints(int x, int y) {
    if (m_nFreehandCount <= 0 || m_nFreehandCount >= kMaxFreehandPoints)
        return;
    CPoint at = m_pFreehand[m_nFreehandCount - 1];
    const int dx = std::abs(x - at.x), dy = std::abs(y - at.y);
    const int sx = x < at.x ? -1 : 1, sy = y < at.y ? -1 : 1;
    const bool alongX = dx > dy;
    const int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    int error = major / 2;
    for (int step = 0; step < major && m_nFreehandCount < kMaxFreehandPoints; ++step) {
        (alongX ? at.x : at.y) += alongX ? sx : sy;
        error -= minor;
        if (error < 0) {
            error += major;
            (alongX ? at.y : at.x) += alongX ? sy : sx;
        }
        m_pFreehand[m_nFreehandCount++] = at;
    }
}

BOOL CCurveTool::ConvertFreehandToBezier() {
    CSegmentor segmentor;
    CGTPolygon polygon;
    segmentor.ConvertToBezier(m_pFreehand.get(), m_nFreehandCount, &polygon);
    // Takes the smaller of the two counts, so the loop stays within the lines present. With at
    // least one section, each node has a line on one side or the other, which the choice of
    // coordinates below needs.
    const int sections = std::min(polygon.m_nCount, int(polygon.m_lines.size()));
    if (sections < 1)
        return FALSE;
    const int nodes = sections + 1;
    m_Anchors.SetSize(nodes);
    for (int i = 0; i < nodes; ++i) {
        const CGTLine* out = i < sections ? &polygon.m_lines[size_t(i)] : nullptr;
        const CGTLine* in = i > 0 ? &polygon.m_lines[size_t(i - 1)] : nullptr;
        CAnchorPoint& anchor = m_Anchors[i];
        // A node takes the start of the section leaving it; the last one has none and takes the
        // end of the section arriving.
        anchor.x = int(out ? out->m_fStartX : in->m_fEndX);
        anchor.y = int(out ? out->m_fStartY : in->m_fEndY);
        anchor.m_ctrl1 = CCtrlPnt(anchor.x, anchor.y);
        anchor.m_ctrl2 = CCtrlPnt(anchor.x, anchor.y);
        anchor.m_nFlags = 0;
        if (out) {
            anchor.m_nFlags |= kCurveFlagOut;
            anchor.m_ctrl2 = CCtrlPnt(int(out->m_fCtrl1X), int(out->m_fCtrl1Y));
        }
        if (in) {
            anchor.m_nFlags |= kCurveFlagIn;
            anchor.m_ctrl1 = CCtrlPnt(int(in->m_fCtrl2X), int(in->m_fCtrl2Y));
        }
        anchor.CheckControlPointFlag();
        anchor.SetControlPointTypeByTheirPosition();
    }
    return TRUE;
}

// Acts just for a freehand stroke; the other modes do their work on the press.
void CCurveTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (m_nMode != CURVE_FREEHAND || !m_bFreehandActive)
        return;
    CWaitCursor wait;
    // A stroke of fewer than 16 points is erased and gives no anchors. If a longer one cannot be
    // converted, its two ends make a straight line.
    if (m_nFreehandCount < 16) {
        DrawXorPolyline(view, m_FreehandTrail);
    } else {
        if (!ConvertFreehandToBezier()) {
            const CPoint a = m_pFreehand[0], b = m_pFreehand[m_nFreehandCount - 1];
            AddAnchor(a.x, a.y, 0);
            AddAnchor(b.x, b.y, 0);
        }
        // A single section is made straight by clearing its flags, so finishing leaves its handles
        // alone.
        if (m_Anchors.GetSize() == 2)
            m_Anchors[0].m_nFlags = m_Anchors[1].m_nFlags = 0;
    }
    m_FreehandTrail.clear();
    ReleaseCapture();
    m_bFreehandActive = FALSE;
    // Finishes the way a double-click does, which also resets the tool. The stroke's own state has
    // been cleared by then.
    OnLButtonDblClk(view, flags, point);
}
