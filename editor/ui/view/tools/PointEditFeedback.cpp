// The point-edit tool's drag feedback on the live window: the segments around dragged anchors and
// handles and the rubber band, drawn in the not-XOR mix so that drawing a figure again erases it.
#include "editor/ui/view/tools/PointEditTool.h"
#include "editor/ui/view/tools/internal/PointEditCommon.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/PolylineBuf.h"

#include "stitch/model/SewFigSeg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <utility>
#include <vector>

// Builds each drag figure from the current selection and mouse point, converts it to device
// coordinates and draws it in one go. The drawing methods open a batch, XorLine and XorSegment add
// polylines to it while it is open, and EndXorBatch paints them all through one device context;
// outside a batch the same two helpers draw at once. Because a line drawn twice vanishes, the
// figures take care to add a segment shared by two selected points only once.
void CSelpntTool::BeginXorBatch() {
    m_bXorBatch = true;
    m_XorBatch.clear();
}

void CSelpntTool::EndXorBatch(IToolView* view) {
    m_bXorBatch = false;
    // The lines are moved to a local and the member is cleared before the early return, so a view
    // without a window leaves no old lines behind for the next batch.
    std::vector<std::vector<CPoint>> batch = std::move(m_XorBatch);
    m_XorBatch.clear();
    if (batch.empty() || !view->ViewWindow().GetSafeHwnd())
        return;
    // One context for every line of the figure: a thousand dragged points draw two thousand.
    CClientDC dc(&view->ViewWindow());
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    for (const std::vector<CPoint>& polyline : batch)
        if (polyline.size() >= 2)
            dc.Polyline(polyline.data(), int(polyline.size()));
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

void CSelpntTool::PointToDevice(IToolView* view, CPoint in, CPoint& out) {
    out = in;
    view->GetPointEditTarget()->ObjectToDesign(out);
    view->LogicalToDevicePoint(out);
}

// Starts from a full copy, so flags and everything else carry over. Only handles whose flag is set
// are converted; an unflagged handle in the result still holds object coordinates, so callers must
// test the flag before using it.
void CSelpntTool::AnchorToDevice(IToolView* view, const CAnchorPoint& in, CAnchorPoint& out) {
    out = in;
    CEmbObj* target = view->GetPointEditTarget();
    CPoint p = PointEditPlain(in);
    target->ObjectToDesign(p);
    view->LogicalToDevicePoint(p);
    out.x = p.x;
    out.y = p.y;
    if (in.m_nFlags & CAnchorPoint::FlagCtrl1) {
        CPoint c = PointEditPlain(in.m_ctrl1);
        target->ObjectToDesign(c);
        view->LogicalToDevicePoint(c);
        out.m_ctrl1 = CCtrlPnt(c.x, c.y);
    }
    if (in.m_nFlags & CAnchorPoint::FlagCtrl2) {
        CPoint c = PointEditPlain(in.m_ctrl2);
        target->ObjectToDesign(c);
        view->LogicalToDevicePoint(c);
        out.m_ctrl2 = CCtrlPnt(c.x, c.y);
    }
}

void CSelpntTool::XorLine(IToolView* view, CPoint p, CPoint q) {
    if (m_bXorBatch) {
        m_XorBatch.push_back({p, q});
        return;
    }
    DrawXorPolyline(view, {p, q});
}

// Expects device coordinates. Without a handle on either facing side the segment is a straight
// line; otherwise it is a cubic curve. If only one side has a handle, it serves as both control
// points: a at (0,0) with m_ctrl2 (10,20) and b at (30,0) without m_ctrl1 gives c1 = c2 = (10,20).
void CSelpntTool::XorSegment(IToolView* view, const CAnchorPoint& a, const CAnchorPoint& b) {
    const bool out = (a.m_nFlags & CAnchorPoint::FlagCtrl2) != 0;
    const bool in = (b.m_nFlags & CAnchorPoint::FlagCtrl1) != 0;
    if (!out && !in) {
        XorLine(view, PointEditPlain(a), PointEditPlain(b));
        return;
    }
    const CPoint c1 = out ? static_cast<const CPoint&>(a.m_ctrl2) : static_cast<const CPoint&>(b.m_ctrl1);
    const CPoint c2 = in ? static_cast<const CPoint&>(b.m_ctrl1) : static_cast<const CPoint&>(a.m_ctrl2);
    CPolylineBufI curve;
    curve.MoveTo(a.x, a.y);
    curve.BezierTo(c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    std::vector<CPoint> polyline(curve.m_pBuf.get(), curve.m_pBuf.get() + curve.m_nCount);
    if (m_bXorBatch)
        m_XorBatch.push_back(std::move(polyline));
    else
        DrawXorPolyline(view, polyline);
}

// Gives -1 where there is no neighbour. With 5 points, point 0 of a closed line has neighbours 4
// and 1, while on an open line it has -1 and 1. A target that is not a CEmbLine counts as open.
void CSelpntTool::GetLineNeighbours(IToolView* view, int s, int& previous, int& next) {
    CEmbObj* target = view->GetPointEditTarget();
    const int n = target->GetPointCount();
    auto* line = dynamic_cast<CEmbLine*>(target);
    const bool open = !line || line->IsOpen();
    previous = s > 0 ? s - 1 : (open ? -1 : n - 1);
    next = s < n - 1 ? s + 1 : (open ? -1 : 0);
}

void CSelpntTool::DrawLineDragFeedback(IToolView* view, CPoint device) {
    CEmbObj* target = view->GetPointEditTarget();
    const CDWordArray& selected = view->SelectedPointIndexes();
    int dx = 0, dy = 0;
    GetPointMoveDelta(view, device.x, device.y, dx, dy, FALSE);
    // The move is applied in object coordinates, before the conversion to device, so dx and dy
    // must not be pixel distances.
    auto deviceAnchor = [&](int index, bool moved) {
        CAnchorPoint a, out;
        target->GetAnchorPoint(index, a);
        if (moved)
            a.Move(dx, dy);
        AnchorToDevice(view, a, out);
        return out;
    };
    BeginXorBatch();
    for (INT_PTR j = 0; j < selected.GetSize(); ++j) {
        const int s = int(selected[j]);
        const CAnchorPoint a = deviceAnchor(s, true);
        int previous = -1, next = -1;
        GetLineNeighbours(view, s, previous, next);
        // The segment to a selected predecessor is left out because that point adds it as its own
        // next segment, and a second drawing would erase it. With 2 and 3 selected on an open line
        // of five points, 2 adds 1-2 and 2-3, and 3 adds just 3-4.
        if (previous >= 0 && !view->IsPointSelected(previous))
            XorSegment(view, deviceAnchor(previous, false), a);
        if (next >= 0)
            XorSegment(view, a, deviceAnchor(next, view->IsPointSelected(next) != FALSE));
    }
    EndXorBatch(view);
}

void CSelpntTool::DrawLineHandleFeedback(IToolView* view, CPoint design) {
    CEmbObj* target = view->GetPointEditTarget();
    if (view->SelectedPointIndexes().IsEmpty())
        return;
    // Only the first selected point is shown with its new handles; its neighbours are drawn from
    // their stored anchors. The flags survive the conversion, so they can be tested on the device
    // copy.
    CAnchorPoint made, a;
    MakeHandleAnchor(view, design, made);
    AnchorToDevice(view, made, a);
    const int s = int(view->SelectedPointIndexes()[0]);
    int previous = -1, next = -1;
    GetLineNeighbours(view, s, previous, next);
    BeginXorBatch();
    // m_ctrl2 shapes the segment to the next point and m_ctrl1 the one from the previous point, so
    // at an open end the handle without a segment gets no line.
    if (next >= 0 && (a.m_nFlags & CAnchorPoint::FlagCtrl2))
        XorLine(view, PointEditPlain(a), PointEditPlain(a.m_ctrl2));
    if (previous >= 0 && (a.m_nFlags & CAnchorPoint::FlagCtrl1))
        XorLine(view, PointEditPlain(a), PointEditPlain(a.m_ctrl1));
    auto deviceAnchor = [&](int index) {
        CAnchorPoint anchor, out;
        target->GetAnchorPoint(index, anchor);
        AnchorToDevice(view, anchor, out);
        return out;
    };
    if (previous >= 0)
        XorSegment(view, deviceAnchor(previous), a);
    if (next >= 0)
        XorSegment(view, a, deviceAnchor(next));
    EndXorBatch(view);
}

void CSelpntTool::DrawPunchDragFeedback(IToolView* view, CPoint device) {
    auto* punch = dynamic_cast<CEmbPunch*>(view->GetPointEditTarget());
    if (!punch)
        return;
    const CDWordArray& selected = view->SelectedPointIndexes();
    const int count = punch->GetPointCount();
    int dx = 0, dy = 0;
    GetPointMoveDelta(view, device.x, device.y, dx, dy, FALSE);
    auto deviceAnchor = [&](CAnchorPoint anchor, bool moved) {
        if (moved)
            anchor.Move(dx, dy);
        CAnchorPoint out;
        AnchorToDevice(view, anchor, out);
        return out;
    };
    // A neighbour of a selected point moves with it.
    auto neighbour = [&](int index) { return deviceAnchor(punch->GetAnchorPoint(index), view->IsPointSelected(index) != FALSE); };
    // The two tests differ on purpose: a selected point behind draws the shared line itself when
    // its turn comes, so only unselected ones count there, while a point ahead counts either way.
    // Both also keep the index in range.
    auto before = [&](int index) { return index >= 0 && index < count && !view->IsPointSelected(index); };
    auto after = [&](int index) { return index >= 0 && index < count; };
    BeginXorBatch();
    for (INT_PTR j = 0; j < selected.GetSize(); ++j) {
        const int s = int(selected[j]);
        if (s < 0 || s >= count)
            continue;
        const CAnchorPoint a = deviceAnchor(punch->GetAnchorPoint(s), true);
        CSewFigSeg segment;
        int k = 0;
        // A point outside a segment is joined by straight lines to its direct neighbours. The line
        // forward is left to the block below when a segment follows, or it would be drawn twice.
        if (!punch->GetPointInfo(s, &segment, &k, nullptr)) {
            if (s > 0 && before(s - 1))
                XorLine(view, PointEditPlain(neighbour(s - 1)), PointEditPlain(a));
            if (s < count - 1 && !punch->GetNextSegment(s, nullptr))
                XorLine(view, PointEditPlain(a), PointEditPlain(neighbour(s + 1)));
        } else {
            // Points of a segment alternate between its two sides: even k is on the first, odd k
            // on the second, and h is the place on that side. For k = 5, h is 2, the opposite
            // point is s - 1, and the neighbours along the side are s - 2 and s + 2.
            const int h = k / 2;
            const bool secondSide = k % 2 != 0;
            const int sideSize = int(secondSide ? segment.GetPoints2().GetSize() : segment.GetPoints1().GetSize());
            if (secondSide) {
                if (before(s - 1))
                    XorLine(view, PointEditPlain(neighbour(s - 1)), PointEditPlain(a));
            } else if (after(s + 1)) {
                XorLine(view, PointEditPlain(a), PointEditPlain(neighbour(s + 1)));
            }
            // The limits on h stop the side at the segment's ends, so s - 2 or s + 2 cannot reach
            // into a neighbouring segment here.
            if (h > 0 && before(s - 2))
                XorSegment(view, neighbour(s - 2), a);
            if (h < sideSize - 1 && after(s + 2))
                XorSegment(view, a, neighbour(s + 2));
            if (k == 0 && s > 0 && before(s - 1))
                XorLine(view, PointEditPlain(neighbour(s - 1)), PointEditPlain(a));
        }
        CSewFigSeg next;
        if (punch->GetNextSegment(s, &next)) {
            if (CSewFigSeg::IsBlock(next.GetType()) && next.GetPoints1().GetSize() > 0) {
                // The joint comes from the following segment's own first point, so the curve to s
                // + 2 uses the handles kept there, not those of a. It takes the same move, being
                // at the dragged point.
                const CAnchorPoint joint = deviceAnchor(next.GetPoints1()[0], true);
                if (after(s + 1))
                    XorLine(view, PointEditPlain(joint), PointEditPlain(neighbour(s + 1)));
                if (after(s + 2))
                    XorSegment(view, joint, neighbour(s + 2));
            } else if (after(s + 1)) {
                XorLine(view, PointEditPlain(a), PointEditPlain(neighbour(s + 1)));
            }
        }
    }
    EndXorBatch(view);
}

void CSelpntTool::DrawPunchHandleFeedback(IToolView* view, CPoint design) {
    auto* punch = dynamic_cast<CEmbPunch*>(view->GetPointEditTarget());
    if (!punch || view->SelectedPointIndexes().IsEmpty())
        return;
    CAnchorPoint made, a;
    MakeHandleAnchor(view, design, made);
    AnchorToDevice(view, made, a);
    const int s = int(view->SelectedPointIndexes()[0]);
    CSewFigSeg segment;
    int k = 0;
    if (!punch->GetPointInfo(s, &segment, &k, nullptr))
        return;
    const int c = segment.GetPointsCount();
    // Fails without touching out when the index belongs to no segment. When two anchors come back,
    // the search behind (s - 2) takes the second and the search ahead (s + 2) the first.
    auto found = [&](int index, bool preferNext, CAnchorPoint& out) {
        CAnchorPoint first, second;
        const int result = punch->FindSegmentOfPoint(index, &first, &second);
        if (result == 0)
            return false;
        AnchorToDevice(view, result == 2 && preferNext ? second : first, out);
        return true;
    };
    BeginXorBatch();
    CAnchorPoint other;
    // The last point on each side has no successor there. With c = 6, k = 3 still reaches s + 2,
    // but k = 4 and k = 5 do not; likewise k = 0 and k = 1 have no predecessor below.
    if (k < c - 2 && (a.m_nFlags & CAnchorPoint::FlagCtrl2)) {
        XorLine(view, PointEditPlain(a), PointEditPlain(a.m_ctrl2));
        if (found(s + 2, false, other))
            XorSegment(view, a, other);
    }
    if (k > 1 && (a.m_nFlags & CAnchorPoint::FlagCtrl1)) {
        XorLine(view, PointEditPlain(a), PointEditPlain(a.m_ctrl1));
        if (found(s - 2, true, other))
            XorSegment(view, other, a);
    }
    EndXorBatch(view);
}

void CSelpntTool::DrawRubberBand(IToolView* view, const CRect* newRect, const CRect* oldRect) {
    if (!view->ViewWindow().GetSafeHwnd() || (!newRect && !oldRect))
        return;
    // Drags up or to the left give rectangles with swapped edges, so copies are normalised and the
    // caller's rectangles stay as they are. A null oldRect means that no earlier frame is erased.
    CRect next, last;
    if (newRect) {
        next = *newRect;
        next.NormalizeRect();
    }
    if (oldRect) {
        last = *oldRect;
        last.NormalizeRect();
    }
    CClientDC dc(&view->ViewWindow());
    const SIZE border{1, 1};
    // Without a new rectangle an empty one stands in, so that only the old frame goes.
    dc.DrawDragRect(newRect ? &next : CRect(0, 0, 0, 0), newRect ? border : SIZE{0, 0}, oldRect ? &last : nullptr,
                    border);
}

// Rebuilds the figure from the stored points, so a second call erases the first only while those
// points, the selection, the target and the view's mapping are unchanged. Erase before changing
// one of them.
void CSelpntTool::DrawModeFeedback(IToolView* view, int mode) {
    switch (mode) {
    case ModeLineDrag:
        DrawLineDragFeedback(view, m_ptDragDevice);
        break;
    case ModeLineHandle:
        DrawLineHandleFeedback(view, m_ptHandle);
        break;
    case ModeArcDrag:
        DrawArcFeedback(view, m_ptDragDevice);
        break;
    case ModeStitchDrag:
        DrawStitchDragFeedback(view, m_ptDragDevice);
        break;
    case ModePunchDrag:
        DrawPunchDragFeedback(view, m_ptDragDevice);
        break;
    case ModePunchHandle:
        DrawPunchHandleFeedback(view, m_ptHandle);
        break;
    default:
        break;
    }
}
