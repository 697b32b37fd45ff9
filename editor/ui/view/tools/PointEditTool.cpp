/*
 * Runs the mouse side of point editing for lines, arcs, stitches, lettering and punch objects. A
 * press picks a target if there is none, then hits a handle or point, inserts a point on an
 * outline, or starts a rubber band, and records the outcome in m_nMode. Mouse moves turn a pressed
 * mode into a drag after a delay and redraw the feedback; the release applies the result to the
 * object and returns to idle. Feedback is erased by drawing it again from the stored drag
 * position, so each step must erase before it changes that position. Hits are measured in design
 * space, but points are stored in object space, hence the transforms in both directions.
 */
#include "editor/ui/view/tools/PointEditTool.h"
#include "editor/ui/view/tools/internal/PointEditCommon.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/ui/view/tools/ToolView.h"

#include "shared/letters/CurvePieces.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

CEmbLine* PointEditAsLine(CEmbObj* object) {
    return dynamic_cast<CEmbLine*>(object);
}

} // namespace

CSelpntTool::CSelpntTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {
    m_rcStitchSel.SetRectEmpty();
}

CSelpntTool::~CSelpntTool() = default;

// ---- geometry ----

BOOL CSelpntTool::ProjectOnSegment(int x, int y, int x0, int y0, int x1, int y1, double& fx, double& fy) {
    // The products are formed in 64 bits because the squares of large design coordinates would
    // overflow an int.
    const LONGLONG ex = LONGLONG(x1) - x0;
    const LONGLONG ey = LONGLONG(y1) - y0;
    const LONGLONG len = ex * ex + ey * ey;
    if (len == 0)
        return FALSE;
    // t is the position along the segment, 0 at the first end and 1 at the second. For (0,0) to
    // (100,50) and the point (40,23) it is 5150 / 12500 = 0.412, giving the foot (41.2, 20.6).
    // Points that project past an end are refused and leave fx and fy untouched.
    const double t = double((LONGLONG(x) - x0) * ex + (LONGLONG(y) - y0) * ey) / double(len);
    if (t < 0 || t > 1)
        return FALSE;
    fx = (1 - t) * x0 + t * x1;
    fy = (1 - t) * y0 + t * y1;
    return TRUE;
}

// The distance check takes one tolerance, so the two axes are averaged with rounding up: 6 and 7
// give 7. The projection then refuses presses beyond the ends, and foot is written only on
// success.
BOOL CSelpntTool::HitTestSegment(int x, int y, int x0, int y0, int x1, int y1, int tx, int ty, CPoint& foot) {
    if (!CGeocmn::ChkPointOnSeg(CPoint(x, y), CPoint(x0, y0), CPoint(x1, y1), (tx + ty + 1) / 2))
        return FALSE;
    double fx = 0, fy = 0;
    if (!ProjectOnSegment(x, y, x0, y0, x1, y1, fx, fy))
        return FALSE;
    foot = CPoint(CEMath::round(fx), CEMath::round(fy));
    return TRUE;
}

BOOL CSelpntTool::SolveCubic(double a, double b, double c, double d, double re[3], double im[3]) {
    return curvepiece::SolveCubic(a, b, c, d, re, im);
}

BOOL CSelpntTool::SolveBezierAt(int x, int y, const int xs[4], const int ys[4], int tolerance, CPoint& foot,
                                double& t) {
    return curvepiece::SolveAt(x, y, xs, ys, tolerance, foot, t);
}

BOOL CSelpntTool::HitTestBezier(int x, int y, const CPoint p[4], int tx, int ty, CPoint& foot, double& t) {
    return curvepiece::HitTest(x, y, p, tx, ty, foot, t);
}

// The segment's end anchor comes first and its start second; the callers pass point i as b and
// point i - 1 as a. Swapping them would reverse the direction in which t runs.
void CSelpntTool::GetBezierControls(const CAnchorPoint& b, const CAnchorPoint& a, CPoint p[4]) {
    curvepiece::Controls(b, a, p);
}

// Measures along the axis with the larger extent, which keeps the divisor away from zero. From a
// (10,20) to b (30,120), a foot at y 45 gives 25 / 100 = 0.25. The two points must differ, which
// HitTestSideSegment checks before it calls.
double CSelpntTool::GetSegmentParam(const CPoint& b, const CPoint& a, int x, int y) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    if (std::fabs(dx) < std::fabs(dy))
        return (double(y) - a.y) / dy;
    return (double(x) - a.x) / dx;
}

void CSelpntTool::SplitBezierIntoTriple(const CPoint p[4], CAnchorPoint triple[3], double t) {
    curvepiece::Split(p, triple, t);
}

// Both handles go through the transform along with the anchor, whatever the flags say, so a curve
// keeps its shape relative to its anchors.
void CSelpntTool::TransformAnchor(const CAffineTrans& trans, CAnchorPoint& anchor) {
    trans.Transform(&anchor.x, &anchor.y);
    trans.Transform(&anchor.m_ctrl1.x, &anchor.m_ctrl1.y);
    trans.Transform(&anchor.m_ctrl2.x, &anchor.m_ctrl2.y);
}

void CSelpntTool::InverseTransformAnchor(const CAffineTrans& trans, CAnchorPoint& anchor) {
    trans.InverseTransform(&anchor.x, &anchor.y);
    trans.InverseTransform(&anchor.m_ctrl1.x, &anchor.m_ctrl1.y);
    trans.InverseTransform(&anchor.m_ctrl2.x, &anchor.m_ctrl2.y);
}

void CSelpntTool::MirrorSmoothHandle(int ax, int ay, int mx, int my, int ox, int oy, int& rx, int& ry) {
    // The other handle keeps its length and goes opposite the moved one; a moved handle on the
    // anchor gives no direction, so the other one stays.
    const double vx = double(mx) - ax;
    const double vy = double(my) - ay;
    const double len = std::sqrt(vx * vx + vy * vy);
    if (len == 0) {
        rx = ox;
        ry = oy;
        return;
    }
    // With the anchor at (0,0), the moved handle at (30,40) and the other at (-10,0), the lengths
    // are 50 and 10, and the other handle turns to (-6,-8).
    const double olen = std::hypot(double(ox) - ax, double(oy) - ay);
    rx = ax - CEMath::round(vx * olen / len);
    ry = ay - CEMath::round(vy * olen / len);
}

// A point reflection through the anchor, so the other handle takes over the moved one's length as
// well as its direction: anchor (10,10) and handle (13,14) give (7,6).
void CSelpntTool::MirrorSymmetricHandle(int ax, int ay, int mx, int my, int& rx, int& ry) {
    rx = 2 * ax - mx;
    ry = 2 * ay - my;
}

// ---- selection ----

void CSelpntTool::InvalidatePressedPoints(IToolView* view, int kind) {
    // Large stitch selections skip the repaint here, as it would have to go through every selected
    // point.
    if (kind == KindStitch && view->SelectedPointIndexes().GetSize() > kPerPointInvalidateLimit)
        return;
    view->InvalidateEditedPoints(FALSE);
}

// Without modifiers the indexes replace the selection, and with Ctrl they are added. Shift extends
// the selection towards a single index; Shift with several indexes, or together with Ctrl, changes
// nothing.
void CSelpntTool::SelectWithModifiers(IToolView* view, UINT flags, const CDWordArray& indexes) {
    if (indexes.IsEmpty())
        return;
    const BOOL ctrl = (flags & MK_CONTROL) != 0;
    const BOOL shift = (flags & MK_SHIFT) != 0;
    if (!ctrl && !shift) {
        view->ClearSelectedPoints();
        view->SelectPoints(indexes, TRUE);
        return;
    }
    if (ctrl && !shift) {
        view->SelectPoints(indexes, TRUE);
        return;
    }
    if (ctrl || indexes.GetSize() != 1)
        return;
    const int x = int(indexes[0]);
    CDWordArray selected;
    view->GetSelectedPoints(selected);
    if (selected.IsEmpty()) {
        view->SelectPoint(x, TRUE);
        return;
    }
    // The ends are read from the first and last entries, so the list must be ascending. With 4 and
    // 5 selected, Shift on 8 adds 6 to 8, and Shift on 2 adds 2 and 3.
    const int first = int(selected[0]);
    const int last = int(selected[selected.GetSize() - 1]);
    if (x < first) {
        for (int i = x; i < first; ++i)
            view->SelectPoint(i, TRUE);
    } else if (x > last) {
        for (int i = last + 1; i <= x; ++i)
            view->SelectPoint(i, TRUE);
    } else if (x > first && x < last) {
        // Inside the range the gap is filled downwards to the nearest selected point: with 2 and 6
        // selected, Shift on 5 adds 5, 4 and 3.
        for (int i = x; i >= first && !view->IsPointSelected(i); --i)
            view->SelectPoint(i, TRUE);
    }
}

void CSelpntTool::SelectClickedPoint(IToolView* view, UINT flags, int index) {
    CDWordArray one;
    one.Add(DWORD(index));
    SelectWithModifiers(view, flags, one);
}

// Adjusts the selection for a left press and prepares the drag that OnMouseMove may start. An arc
// holds one selected point at a time, so modifiers do not apply to it.
void CSelpntTool::PressPoint(IToolView* view, UINT flags, int index, int kind) {
    InvalidatePressedPoints(view, kind);
    if (kind == KindArc)
        view->ClearSelectedPoints();
    // A press on a point that is already selected keeps the whole selection, which is what allows
    // several points to be dragged together. With Ctrl alone it takes that point out.
    if (!view->IsPointSelected(index)) {
        if (kind == KindArc)
            view->SelectPoint(index, TRUE);
        else
            SelectClickedPoint(view, flags, index);
        if (kind == KindText)
            view->Frame().OnSelectionChanged();
        else
            m_dwTick = GetTickCount();
    } else if ((flags & MK_CONTROL) && !(flags & MK_SHIFT) && kind != KindArc) {
        INT_PTR position = 0;
        if (view->FindSelectedPoint(index, position))
            view->SelectedPointIndexes().RemoveAt(position);
        if (kind == KindText)
            view->Frame().OnSelectionChanged();
    }
    // The kind is stored directly as the mode, and OnMouseMove carries on from ModeLinePressed and
    // its siblings, so the Kind values and the pressed modes have to stay equal.
    m_nMode = kind;
    InvalidatePressedPoints(view, kind);
    if (kind == KindText) {
        view->InvalidateObject(view->GetPointEditTarget());
        return;
    }
    m_nPressedPoint = index;
    if (kind != KindArc) {
        // The drag begins at the point's own position, not at the cursor, so the first feedback
        // figure coincides with the unmoved outline. Arcs are left out because OnLButtonDown sets
        // their start to the cursor.
        view->GetPointEditTarget()->GetPointPos(index, m_ptDragDesign);
        m_ptDragDevice = m_ptDragDesign;
        view->LogicalToDevicePoint(m_ptDragDevice);
    }
}

// Makes the same selection changes as PressPoint but sets no mode, tick or pressed point, so a
// right press cannot lead to a drag.
void CSelpntTool::RightPressPoint(IToolView* view, UINT flags, int index, int kind) {
    InvalidatePressedPoints(view, kind);
    if (kind == KindArc)
        view->ClearSelectedPoints();
    if (!view->IsPointSelected(index)) {
        if (kind == KindArc)
            view->SelectPoint(index, TRUE);
        else
            SelectClickedPoint(view, flags, index);
        if (kind == KindText)
            view->Frame().OnSelectionChanged();
    } else if ((flags & MK_CONTROL) && !(flags & MK_SHIFT) && kind != KindArc) {
        INT_PTR position = 0;
        if (view->FindSelectedPoint(index, position))
            view->SelectedPointIndexes().RemoveAt(position);
        if (kind == KindText)
            view->Frame().OnSelectionChanged();
    }
    InvalidatePressedPoints(view, kind);
    if (kind == KindText)
        view->InvalidateObject(view->GetPointEditTarget());
}

// Draws an empty band at once, which gives the first mouse move a figure to erase.
void CSelpntTool::BeginRubberBand(IToolView* view, CPoint point) {
    m_nMode = ModeRubberBand;
    const CRect band(point, point);
    DrawRubberBand(view, &band, nullptr);
}

void CSelpntTool::EndRubberBand(IToolView* view, UINT flags, CPoint point) {
    CEmbObj* target = view->GetPointEditTarget();
    const BOOL stitch = dynamic_cast<CEmbOne*>(target) != nullptr;
    const BOOL text = dynamic_cast<CEmbText*>(target) != nullptr;
    // A circle or arc drops its old selection even with Shift or Ctrl held, since it does not
    // collect points.
    if (!(flags & (MK_SHIFT | MK_CONTROL)) || dynamic_cast<CEmbCirc*>(target)) {
        view->InvalidateEditedPoints(stitch);
        view->ClearSelectedPoints();
        if (text)
            view->Frame().OnSelectionChanged();
    }
    // m_ptLast is the corner of the band that OnMouseMove drew last, so this erases exactly that
    // band and not one to the release point.
    const CRect band(m_ptStart, m_ptLast);
    DrawRubberBand(view, nullptr, &band);
    // Releasing on the very pixel of the press counts as a click and picks the object there
    // instead of collecting points.
    if (point == m_ptStart) {
        CEmbObj* under = view->GetHoopdeskDoc()->FindObjectAt(PointEditToDesign(view, point));
        if (under != target)
            PickTarget(view, under);
        return;
    }
    if (!target)
        return;
    // A drag to the left or upwards gives swapped corners, which would make the rectangle look
    // empty.
    CRect inside(m_ptStart, m_ptLast);
    inside.NormalizeRect();
    CDWordArray found;
    target->SelectPointsInRect(inside, found);
    // When the tool was entered from Select, a band that catches no points goes back to Select
    // with the target as the one selected object. Nothing may follow the tool change here, hence
    // the return.
    if (m_nToolId == TOOL_POINT_EDIT_FROM_SELECT && found.IsEmpty()) {
        view->ClearSelection();
        view->AddToSelection(target, FALSE);
        view->SetToolSelect();
        view->OnToolChanged();
        return;
    }
    if (!found.IsEmpty()) {
        // The modifiers count here as for a press: Shift accepts a band with a single point, as a
        // range extension, and ignores one with several.
        SelectWithModifiers(view, flags, found);
        view->InvalidateEditedPoints(stitch);
        if (text)
            view->Frame().OnSelectionChanged();
    }
}

// Does at the press what EndRubberBand does for a left click on empty ground: clear the points
// unless a modifier is held, then pick whatever lies under the cursor.
void CSelpntTool::RightPressEmpty(IToolView* view, UINT flags, CPoint point) {
    CEmbObj* target = view->GetPointEditTarget();
    if (!(flags & (MK_SHIFT | MK_CONTROL)) || dynamic_cast<CEmbCirc*>(target)) {
        view->InvalidateEditedPoints(dynamic_cast<CEmbOne*>(target) != nullptr);
        view->ClearSelectedPoints();
        if (dynamic_cast<CEmbText*>(target))
            view->Frame().OnSelectionChanged();
    }
    CEmbObj* under = view->GetHoopdeskDoc()->FindObjectAt(PointEditToDesign(view, point));
    if (under != target)
        PickTarget(view, under);
}

// Accepts null, which simply deselects. Picking the object that is already the sole selection
// leaves everything as it is, including its selected points.
void CSelpntTool::PickTarget(IToolView* view, CEmbObj* object) {
    CObList& selection = view->GetSelection();
    if (object && selection.GetCount() == 1 && selection.GetHead() == object)
        return;
    // Entered from Select, the tool does not switch targets itself: it hands the object to Select,
    // or keeps the current selection when nothing was hit.
    if (m_nToolId == TOOL_POINT_EDIT_FROM_SELECT) {
        if (object) {
            view->ClearSelection();
            view->AddToSelection(object, FALSE);
        }
        view->SetToolSelect();
        view->OnToolChanged();
        return;
    }
    // The old selection has to be invalidated while it still exists; once cleared, there would be
    // nothing left to tell which area to repaint.
    view->InvalidateSelection(FALSE);
    view->ClearSelection();
    view->Frame().OnSelectionChanged();
    view->InvalidateGroupFrame(nullptr);
    view->MarkPictureStale();
    if (object) {
        // A refusal has put its reason in the status bar. Returning here keeps the general status
        // text from overwriting it.
        if (!PickEditableTarget(view, object))
            return;
    }
    if (CHoopdeskDoc* document = view->GetHoopdeskDoc())
        view->Frame().SetStatusText(document->UpdateStatusText());
}

// Makes all its checks before it touches the selection, so a refused object leaves the selection
// as PickTarget left it, which is empty.
BOOL CSelpntTool::PickEditableTarget(IToolView* view, CEmbObj* object) {
    BOOL editable = FALSE;
    if (auto* one = dynamic_cast<CEmbOne*>(object))
        editable = one->GetScalable() != 0;
    else if (auto* circ = dynamic_cast<CEmbCirc*>(object)) {
        // Whether a circle object can be edited depends on its current shape: an ellipse is
        // refused, the other kinds are accepted.
        int kind = 0;
        float start = 0, end = 0;
        circ->GetCircleShape(kind, start, end);
        editable = kind != CircleEllipse;
    }
    else if (dynamic_cast<CEmbText*>(object) || dynamic_cast<CEmbPunch*>(object) || dynamic_cast<CEmbLine*>(object))
        editable = TRUE;
    if (!editable) {
        view->Frame().Beep();
        view->Frame().SetStatusText(IToolView::LoadViewString(kNoPointsToEdit));
        return FALSE;
    }
    // A grouped object is edited with Alt held; without, its group's frame shows why not.
    if (object->GetGroup() && GetKeyState(VK_MENU) >= 0) {
        // GetKeyState is negative while a key is down, so the test for zero or more means that Alt
        // is up.
        view->InvalidateGroupFrame(object);
        view->Frame().SetStatusText(IToolView::LoadViewString(kGroupedNeedsAlt));
        return FALSE;
    }
    view->AddToSelection(object, TRUE);
    view->InvalidateSelection(FALSE);
    view->Frame().OnSelectionChanged();
    return TRUE;
}

// ---- outline edits ----

void CSelpntTool::GetHitTolerance(IToolView* view, int& tx, int& ty) {
    // Converts five screen pixels to design units at the current zoom, so the reach feels the same
    // at every scale. The extra 1 keeps it from shrinking to zero when zoomed in.
    const CPoint origin = PointEditToDesign(view, CPoint(0, 0));
    const CPoint five = PointEditToDesign(view, CPoint(5, 5));
    tx = std::abs(five.x - origin.x) + 1;
    ty = std::abs(five.y - origin.y) + 1;
}

void CSelpntTool::CheckLineRegion(IToolView* view) {
    CEmbLine* line = PointEditAsLine(view->GetPointEditTarget());
    // Only a closed line that carries region stitches needs the check. It belongs after an edit,
    // because it judges the line's new shape.
    if (!line || line->IsOpen() || !line->GetRegionSew())
        return;
    if (line->RemoveRegionIfInvalid()) {
        view->Frame().UpdateRibbonContext();
        view->Frame().RefreshPanes(2);
    }
}

// Takes the first segment within reach, in point order, not the nearest one. The anchors are
// transformed as copies, so the object itself is not altered by the search.
BOOL CSelpntTool::InsertLinePoint(IToolView* view, CPoint design) {
    CEmbObj* target = view->GetPointEditTarget();
    CEmbLine* line = PointEditAsLine(target);
    if (!line)
        return FALSE;
    int tx = 0, ty = 0;
    GetHitTolerance(view, tx, ty);
    const int n = line->GetPointCount();
    const CAffineTrans trans = *target->GetTransform();
    for (int i = 1; i < n; ++i) {
        CAnchorPoint a, b;
        line->GetAnchorPoint(i - 1, a);
        line->GetAnchorPoint(i, b);
        TransformAnchor(trans, a);
        TransformAnchor(trans, b);
        if (HitTestLineSegment(view, design, b, a, i, tx, ty, trans))
            return TRUE;
    }
    // A closed line has one more segment, from the last point back to the first. It is passed with
    // index 0, which the insert methods read as lying between points n - 1 and 0.
    if (n > 1 && !line->IsOpen()) {
        CAnchorPoint a, b;
        line->GetAnchorPoint(n - 1, a);
        line->GetAnchorPoint(0, b);
        TransformAnchor(trans, a);
        TransformAnchor(trans, b);
        return HitTestLineSegment(view, design, b, a, 0, tx, ty, trans);
    }
    return FALSE;
}

BOOL CSelpntTool::HitTestLineSegment(IToolView* view, CPoint design, const CAnchorPoint& b,
                                     const CAnchorPoint& a, int index, int tx, int ty, const CAffineTrans& trans) {
    // A segment is straight only if its start has no outgoing handle (ctrl2) and its end no
    // incoming one (ctrl1). The handles on the far sides belong to the neighbouring segments.
    if (!(a.m_nFlags & CAnchorPoint::FlagCtrl2) && !(b.m_nFlags & CAnchorPoint::FlagCtrl1)) {
        CPoint foot;
        if (!HitTestSegment(design.x, design.y, a.x, a.y, b.x, b.y, tx, ty, foot))
            return FALSE;
        trans.InverseTransform(&foot.x, &foot.y);
        InsertStraightPoint(view, index, foot);
        return TRUE;
    }
    CPoint p[4];
    GetBezierControls(b, a, p);
    CPoint foot;
    double t = 0;
    if (!HitTestBezier(design.x, design.y, p, tx, ty, foot, t))
        return FALSE;
    // An affine transform does not change the curve parameter, so t found in design space is still
    // right for the control points in object space.
    for (CPoint& q : p)
        trans.InverseTransform(&q.x, &q.y);
    InsertCurvePoint(view, index, p, t);
    return TRUE;
}

void CSelpntTool::InsertStraightPoint(IToolView* view, int index, CPoint foot) {
    CEmbObj* target = view->GetPointEditTarget();
    const int n = target->GetPointCount();
    CAnchorPoint prev, next, made;
    // Index 0 wraps round to the last point: with 4 points, the new one goes between 3 and 0.
    target->GetAnchorPoint(index == 0 ? n - 1 : index - 1, prev);
    target->GetAnchorPoint(index, next);
    made.x = foot.x;
    made.y = foot.y;
    made.m_nFlags = 0;
    view->ClearSelectedPoints();
    view->SelectPoint(index, TRUE);
    view->AddPoint(made, prev, next, index);
}

// Splitting a curve also changes the handles that face the split, so both neighbours are loaded
// into the triple and passed on together with the new anchor.
void CSelpntTool::InsertCurvePoint(IToolView* view, int index, const CPoint p[4], double t) {
    CEmbObj* target = view->GetPointEditTarget();
    const int n = target->GetPointCount();
    CAnchorPoint triple[3];
    target->GetAnchorPoint(index == 0 ? n - 1 : index - 1, triple[0]);
    target->GetAnchorPoint(index, triple[2]);
    SplitBezierIntoTriple(p, triple, t);
    view->ClearSelectedPoints();
    view->SelectPoint(index, TRUE);
    view->AddPoint(triple[1], triple[0], triple[2], index);
}

// Walks the figure's segments while base tracks the number of each segment's first point, because
// HitTestPoint and the selection count through the whole figure.
BOOL CSelpntTool::InsertPunchPoint(IToolView* view, CPoint design) {
    auto* punch = dynamic_cast<CEmbPunch*>(view->GetPointEditTarget());
    if (!punch)
        return FALSE;
    int tx = 0, ty = 0;
    GetHitTolerance(view, tx, ty);
    const CAffineTrans trans = *punch->GetTransform();
    const CSewFig figure = punch->GetFigure();
    int base = 0;
    for (int i = 0; i < figure.GetSize(); ++i) {
        const CSewFigSeg& segment = figure.GetAt(i);
        if (CSewFigSeg::IsBlock(segment.GetType())) {
            SideTriple side1, side2;
            int side = 0, k = 0;
            if (HitTestBlockSides(segment, side1, side2, trans, design, tx, ty, side, k)) {
                CDWordArray indexes;
                // A block's points are numbered in pairs across its two sides. With base 0 and k
                // 1, the new pair is 2 on side 1 and 3 on side 2; both are passed on, but only the
                // one on the pressed side is selected.
                indexes.Add(DWORD(base + 2 * k));
                indexes.Add(DWORD(base + 2 * k + 1));
                view->ClearSelectedPoints();
                view->SelectPoint(int(indexes[side == 1 ? 0 : 1]), TRUE);
                view->AddPunchPoint(indexes, &side1, &side2);
                return TRUE;
            }
        } else {
            int k = 0;
            CPoint foot;
            if (HitTestRunSegment(segment, trans, design, tx, ty, k, foot)) {
                CDWordArray indexes;
                indexes.Add(DWORD(base + k));
                // A run's new anchor travels first in the triple.
                SideTriple made{};
                made[0].x = foot.x;
                made[0].y = foot.y;
                made[0].m_nFlags = 0;
                view->ClearSelectedPoints();
                view->SelectPoint(base + k, TRUE);
                view->AddPunchPoint(indexes, &made, nullptr);
                return TRUE;
            }
        }
        // Neighbouring segments share a point number: a run of 4 points from base 0 uses 0 to 3,
        // and the next segment starts at 3.
        base += segment.GetPointsCount() - 1;
    }
    return FALSE;
}

// On success position is the number of the line's end point within the segment, and foot has been
// taken back to object space.
BOOL CSelpntTool::HitTestRunSegment(const CSewFigSeg& segment, const CAffineTrans& trans, CPoint design, int tx,
                                    int ty, int& position, CPoint& foot) {
    const CAnchorPoints& points = segment.GetPoints1();
    for (int k = 1; k < int(points.GetSize()); ++k) {
        CPoint a = static_cast<const CPoint&>(points[k - 1]), b = static_cast<const CPoint&>(points[k]);
        trans.Transform(&a.x, &a.y);
        trans.Transform(&b.x, &b.y);
        if (HitTestSegment(design.x, design.y, a.x, a.y, b.x, b.y, tx, ty, foot)) {
            trans.InverseTransform(&foot.x, &foot.y);
            position = k;
            return TRUE;
        }
    }
    return FALSE;
}

// Side 1 is tried first and wins where both are in reach. The second loop swaps the triples in the
// call, so side1 and side2 keep their meaning whichever side was pressed.
BOOL CSelpntTool::HitTestBlockSides(const CSewFigSeg& segment, SideTriple& side1, SideTriple& side2,
                                    const CAffineTrans& trans, CPoint design, int tx, int ty, int& side,
                                    int& position) {
    const CAnchorPoints& r1 = segment.GetPoints1();
    const CAnchorPoints& r2 = segment.GetPoints2();
    for (int k = 1; k < int(r1.GetSize()); ++k) {
        if (HitTestSideSegment(side1, side2, r1, r2, k, trans, design, tx, ty)) {
            side = 1;
            position = k;
            return TRUE;
        }
    }
    for (int k = 1; k < int(r2.GetSize()); ++k) {
        if (HitTestSideSegment(side2, side1, r2, r1, k, trans, design, tx, ty)) {
            side = 2;
            position = k;
            return TRUE;
        }
    }
    return FALSE;
}

// Splits the pressed segment and its partner across the block at the same parameter, which keeps
// the two sides paired point for point. On failure the triples are not yet written.
BOOL CSelpntTool::HitTestSideSegment(SideTriple& own, SideTriple& other, const CAnchorPoints& ownSide,
                                     const CAnchorPoints& otherSide, int k, const CAffineTrans& trans, CPoint design,
                                     int tx, int ty) {
    // The other side's partner segment; a side shorter than this one has none to split.
    if (k >= int(otherSide.GetSize()))
        return FALSE;
    CAnchorPoint a = ownSide[k - 1], b = ownSide[k];
    TransformAnchor(trans, a);
    TransformAnchor(trans, b);
    if (!(a.m_nFlags & CAnchorPoint::FlagCtrl2) && !(b.m_nFlags & CAnchorPoint::FlagCtrl1)) {
        // A segment without length has no direction and would make GetSegmentParam divide by zero.
        if (a.x == b.x && a.y == b.y)
            return FALSE;
        CPoint foot;
        if (!HitTestSegment(design.x, design.y, a.x, a.y, b.x, b.y, tx, ty, foot))
            return FALSE;
        trans.InverseTransform(&foot.x, &foot.y);
        // GetSegmentParam needs the foot and both ends in one space, so the ends go back to object
        // space too. The other side was never transformed and is split there directly.
        InverseTransformAnchor(trans, a);
        InverseTransformAnchor(trans, b);
        own[0] = a;
        own[1] = CAnchorPoint();
        own[1].x = foot.x;
        own[1].y = foot.y;
        own[1].m_nFlags = 0;
        own[2] = b;
        MakeSideTriple(other, k, otherSide, GetSegmentParam(b, a, foot.x, foot.y));
        return TRUE;
    }
    CPoint p[4];
    GetBezierControls(b, a, p);
    CPoint foot;
    double t = 0;
    if (!HitTestBezier(design.x, design.y, p, tx, ty, foot, t))
        return FALSE;
    for (CPoint& q : p)
        trans.InverseTransform(&q.x, &q.y);
    InverseTransformAnchor(trans, a);
    InverseTransformAnchor(trans, b);
    // The ends are loaded before the split, which works on the triple in place.
    own[0] = a;
    own[1] = CAnchorPoint();
    own[2] = b;
    SplitBezierIntoTriple(p, own.data(), t);
    MakeSideTriple(other, k, otherSide, t);
    return TRUE;
}

// Builds the start, new point and end of one side's segment at parameter t, all in object space.
// Index k must lie from 1 to the side's last point; HitTestSideSegment has checked this.
void CSelpntTool::MakeSideTriple(SideTriple& triple, int k, const CAnchorPoints& side, double t) {
    const CAnchorPoint& p = side[k - 1];
    const CAnchorPoint& n = side[k];
    triple[0] = p;
    triple[1] = CAnchorPoint();
    triple[2] = n;
    if ((p.m_nFlags & CAnchorPoint::FlagCtrl2) || (n.m_nFlags & CAnchorPoint::FlagCtrl1)) {
        CPoint controls[4];
        GetBezierControls(n, p, controls);
        SplitBezierIntoTriple(controls, triple.data(), t);
        return;
    }
    // A straight partner is divided in proportion: from x 10 to x 50 with t 0.25, the new point
    // gets x 20.
    triple[1].x = p.x + CEMath::round((n.x - p.x) * t);
    triple[1].y = p.y + CEMath::round((n.y - p.y) * t);
    triple[1].m_nFlags = 0;
}

// The counterpart of GetStitchMoveDelta for anchors: the offset runs from the pressed anchor's
// stored place to the given position, in object space. It needs a target and a valid
// m_nPressedPoint.
void CSelpntTool::GetPointMoveDelta(IToolView* view, int x, int y, int& dx, int& dy, BOOL design) {
    CPoint p(x, y);
    if (!design)
        p = PointEditToDesign(view, p);
    CEmbObj* target = view->GetPointEditTarget();
    target->DesignToObject(p);
    CAnchorPoint a;
    target->GetAnchorPoint(m_nPressedPoint, a);
    dx = p.x - a.x;
    dy = p.y - a.y;
}

BOOL CSelpntTool::HitTestLineHandle(IToolView* view, CPoint design, int& side, CPoint& handle) {
    CEmbObj* target = view->GetPointEditTarget();
    // Handles can be hit only while exactly one point is selected. With several, a press goes on
    // to the points themselves.
    if (!target || view->SelectedPointIndexes().GetSize() != 1)
        return FALSE;
    CAnchorPoint anchor;
    target->GetAnchorPoint(int(view->SelectedPointIndexes()[0]), anchor);
    // The handle square is 7 pixels wide: a press within 3 pixels of its centre hits it.
    const CPoint origin = PointEditToDesign(view, CPoint(0, 0));
    const CPoint three = PointEditToDesign(view, CPoint(3, 3));
    const int tx = std::abs(three.x - origin.x), ty = std::abs(three.y - origin.y);
    struct Handle {
        int flag;
        int side;
        CPoint point;
    };
    // The outgoing handle is tried first and wins where the two overlap. Side 0 stands for ctrl2
    // and side 1 for ctrl1, and MakeHandleAnchor depends on the same assignment.
    for (const Handle& h : {Handle{CAnchorPoint::FlagCtrl2, 0, anchor.m_ctrl2}, Handle{CAnchorPoint::FlagCtrl1, 1, anchor.m_ctrl1}}) {
        if (!(anchor.m_nFlags & h.flag))
            continue;
        CPoint p = h.point;
        target->ObjectToDesign(p);
        if (std::abs(p.x - design.x) <= tx && std::abs(p.y - design.y) <= ty) {
            side = h.side;
            // Returns the handle's own centre in design space, not the press, so its first
            // feedback appears where the handle already is.
            handle = p;
            return TRUE;
        }
    }
    return FALSE;
}

// Works out the anchor as it would be with the dragged handle at the given place, in a copy. The
// object changes only when OnLButtonUp passes the result on.
void CSelpntTool::MakeHandleAnchor(IToolView* view, CPoint design, CAnchorPoint& anchor) {
    CEmbObj* target = view->GetPointEditTarget();
    CPoint p = design;
    target->DesignToObject(p);
    const int s = int(view->SelectedPointIndexes()[0]);
    if (auto* punch = dynamic_cast<CEmbPunch*>(target)) {
        CAnchorPoint first, second;
        const int found = punch->FindSegmentOfPoint(s, &first, &second);
        // A punch point can yield two anchors. The second is used when the count is 2 and the
        // outgoing handle is being moved; in the other cases the first is.
        anchor = found == 2 && m_nHandleSide == 0 ? second : first;
    } else {
        target->GetAnchorPoint(s, anchor);
    }
    constexpr int kCornerBits = 0x0C;
    const int corner = anchor.m_nFlags & kCornerBits;
    // The moved handle and its partner: their flags and places.
    const int partnerFlag = m_nHandleSide == 0 ? CAnchorPoint::FlagCtrl1 : CAnchorPoint::FlagCtrl2;
    CCtrlPnt& moved = m_nHandleSide == 0 ? anchor.m_ctrl2 : anchor.m_ctrl1;
    CCtrlPnt& partner = m_nHandleSide == 0 ? anchor.m_ctrl1 : anchor.m_ctrl2;
    moved = CCtrlPnt(p.x, p.y);
    // Without a partner handle there is nothing to keep aligned, and the moved handle alone is the
    // result.
    if (!(anchor.m_nFlags & partnerFlag))
        return;
    int rx = partner.x, ry = partner.y;
    // Corner bits 0 turn the partner and keep its length, 4 mirrors it completely, and other
    // values leave it where it is.
    if (corner == 0)
        MirrorSmoothHandle(anchor.x, anchor.y, p.x, p.y, partner.x, partner.y, rx, ry);
    else if (corner == 4)
        MirrorSymmetricHandle(anchor.x, anchor.y, p.x, p.y, rx, ry);
    partner = CCtrlPnt(rx, ry);
}

// ---- context menu ----

void CSelpntTool::OnContextMenu(IToolView* view, CWnd*, CPoint screenPoint) {
    CEmbObj* target = view->GetPointEditTarget();
    if (view->SelectedPointIndexes().IsEmpty() || !target)
        return;
    // Stitch points have no kinds: the menu's first three items convert anchors.
    if (dynamic_cast<CEmbOne*>(target))
        TrackContextMenu(view, kPointMenu, {2, 1, 0}, screenPoint);
    else if (dynamic_cast<CEmbLine*>(target) || dynamic_cast<CEmbPunch*>(target))
        TrackContextMenu(view, kPointMenu, {}, screenPoint);
}

// ---- mouse ----

void CSelpntTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    const CPoint design = PointEditToDesign(view, point);
    // Starting from idle matters: a press that only inserts a point sets no mode, so moving the
    // mouse afterwards drags nothing.
    m_nMode = ModeIdle;
    if (flags & MK_CONTROL)
        m_bCtrlAtPress = TRUE;
    // The press that picks the object only picks it: a point goes in with a later press.
    const BOOL picking = !view->GetPointEditTarget();
    if (picking)
        PickTarget(view, view->GetHoopdeskDoc()->FindObjectAt(design));
    // Read again because PickTarget may have chosen an object or refused it.
    CEmbObj* target = view->GetPointEditTarget();
    if (target) {
        const int i = target->HitTestPoint(point);
        int side = 0;
        CPoint handle;
        // The handle is tested before the point number is used, so a handle lying over an anchor
        // can still be grasped.
        if (dynamic_cast<CEmbLine*>(target) && HitTestLineHandle(view, design, side, handle)) {
            m_nMode = ModeLineHandle;
            m_nHandleSide = side;
            m_ptHandle = handle;
            DrawLineHandleFeedback(view, m_ptHandle);
        } else if (dynamic_cast<CEmbLine*>(target)) {
            if (i == -1) {
                view->InvalidateEditedPoints(FALSE);
                if (!picking && InsertLinePoint(view, design)) {
                    CheckLineRegion(view);
                    view->InvalidateSelection(TRUE);
                } else {
                    BeginRubberBand(view, point);
                }
            } else {
                PressPoint(view, flags, i, KindLine);
            }
        } else if (dynamic_cast<CEmbCirc*>(target)) {
            if (i == -1)
                BeginRubberBand(view, point);
            else {
                PressPoint(view, flags, i, KindArc);
                m_ptDragDevice = point;
            }
        } else if (dynamic_cast<CEmbOne*>(target)) {
            if (i != -1) {
                PressPoint(view, flags, i, KindStitch);
                // The selection may have changed since the last drag, so its box is measured again
                // at the first feedback that needs it.
                m_bStitchRectStale = TRUE;
            } else if (picking || !OnStitchLineClick(view, flags, design)) {
                BeginRubberBand(view, point);
            }
        } else if (dynamic_cast<CEmbText*>(target)) {
            PressText(view, flags, point, design, i);
        } else if (dynamic_cast<CEmbPunch*>(target) && HitTestLineHandle(view, design, side, handle)) {
            m_nMode = ModePunchHandle;
            m_nHandleSide = side;
            m_ptHandle = handle;
            DrawPunchHandleFeedback(view, m_ptHandle);
        } else if (dynamic_cast<CEmbPunch*>(target)) {
            if (i != -1)
                PressPoint(view, flags, i, KindPunch);
            else if (!picking && InsertPunchPoint(view, design))
                view->InvalidateSelection(TRUE);
            else
                BeginRubberBand(view, point);
        }
    }
    CEmbTool::OnLButtonDown(view, flags, point);
    if (view->IsSnappingToGrid())
        m_ptSnapped = point;
}

// Changes the selection or the target but starts no mode and inserts no points. For lettering it
// also records which letter and handle lie under the cursor.
void CSelpntTool::OnRButtonDown(IToolView* view, UINT flags, CPoint point) {
    const CPoint design = PointEditToDesign(view, point);
    m_nMode = ModeIdle;
    if (flags & MK_CONTROL)
        m_bCtrlAtPress = TRUE;
    if (!view->GetPointEditTarget())
        PickTarget(view, view->GetHoopdeskDoc()->FindObjectAt(design));
    CEmbObj* target = view->GetPointEditTarget();
    if (target) {
        const int i = target->HitTestPoint(point);
        int kind = 0;
        if (dynamic_cast<CEmbLine*>(target))
            kind = KindLine;
        else if (dynamic_cast<CEmbCirc*>(target))
            kind = KindArc;
        else if (dynamic_cast<CEmbOne*>(target))
            kind = KindStitch;
        else if (auto* text = dynamic_cast<CEmbText*>(target)) {
            kind = KindText;
            m_arrLetters.RemoveAll();
            view->GetSelectedPoints(m_arrLetters);
            m_nLetterHandle = text->HitTestSelectedLetters(*view, m_arrLetters, design.x, design.y, &m_nPressedLetter);
        }
        else if (dynamic_cast<CEmbPunch*>(target))
            kind = KindPunch;
        int side = 0;
        CPoint handle;
        // A right press on a handle clears the kind, which skips the selection changes; they could
        // deselect the very point whose handles are showing.
        if ((kind == KindLine || kind == KindPunch) && HitTestLineHandle(view, design, side, handle))
            kind = 0;
        if (kind != 0) {
            if (i == -1) {
                if (kind == KindLine || kind == KindPunch)
                    view->InvalidateEditedPoints(FALSE);
                RightPressEmpty(view, flags, point);
            } else {
                RightPressPoint(view, flags, i, kind);
            }
        }
    }
    CEmbTool::OnRButtonDown(view, flags, point);
}

void CSelpntTool::MoveAnchorDrag(IToolView* view, UINT flags, CPoint point) {
    // Erases the figure at the old drag position, so this has to come before any change to the
    // stored position.
    DrawModeFeedback(view, m_nMode);
    // Shift holds the move to the axis with the larger travel: from (100,100) to (130,110), y goes
    // back to 100. Equal travel counts as vertical.
    if (flags & MK_SHIFT) {
        const int dx = point.x - m_ptStart.x;
        const int dy = point.y - m_ptStart.y;
        if (std::abs(dy) < std::abs(dx))
            point.y = m_ptStart.y;
        else
            point.x = m_ptStart.x;
    }
    CPoint design;
    if (view->IsSnappingToGrid()) {
        // Snapping comes after the Shift limit and supplies both the snapped device point and its
        // design position.
        point = SnapToGrid(view, m_ptStart, point - m_ptStart, &design);
        m_ptSnapped = point;
    } else {
        design = PointEditToDesign(view, point);
    }
    // The device position serves the feedback, and the design position is what OnLButtonUp turns
    // into the final offset.
    m_ptDragDevice = point;
    m_ptDragDesign = design;
    DrawModeFeedback(view, m_nMode);
}

// Handles follow the grid but not Shift. Their position is kept in design space only.
void CSelpntTool::MoveHandleDrag(IToolView* view, CPoint point) {
    DrawModeFeedback(view, m_nMode);
    CPoint design;
    if (view->IsSnappingToGrid())
        SnapToGrid(view, m_ptStart, point - m_ptStart, &design);
    else
        design = PointEditToDesign(view, point);
    m_ptHandle = design;
    DrawModeFeedback(view, m_nMode);
}

void CSelpntTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (m_nToolId == TOOL_POINT_EDIT_FROM_SELECT)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    else
        SetToolCursor(kPointCursor);
    if (m_nMode == ModeRubberBand) {
        // The old band ends at m_ptLast, so the paths that can run in this mode must store the new
        // point there before they return.
        const CRect from(m_ptStart, m_ptLast), to(m_ptStart, point);
        DrawRubberBand(view, &to, &from);
    }
    // After a press with Ctrl, moves are ignored until the delay has passed and the cursor really
    // changes place, which keeps a Ctrl click from shifting points.
    if (m_bCtrlAtPress && (GetTickCount() - m_dwTick < kCtrlDelay || point == m_ptLast)) {
        m_ptLast = point;
        return;
    }
    if (m_nMode == ModeLinePressed || m_nMode == ModeArcPressed || m_nMode == ModeStitchPressed ||
        m_nMode == ModePunchPressed) {
        // A short shake of the mouse during a click does not become a drag. If the button comes up
        // while the mode is still a pressed one, OnLButtonUp has no branch for it and nothing
        // moves.
        if (GetTickCount() - m_dwTick < kDragDelay)
            return;
        m_nMode = m_nMode == ModeLinePressed    ? ModeLineDrag
                  : m_nMode == ModeArcPressed   ? ModeArcDrag
                  : m_nMode == ModeStitchPressed ? ModeStitchDrag
                                                 : ModePunchDrag;
        // Draws the first figure, which the drag step just below erases again before it draws the
        // next.
        DrawModeFeedback(view, m_nMode);
    }
    if (m_nMode == ModeLineDrag || m_nMode == ModePunchDrag || m_nMode == ModeStitchDrag) {
        MoveAnchorDrag(view, flags, point);
    } else if (m_nMode == ModeLineHandle || m_nMode == ModePunchHandle) {
        MoveHandleDrag(view, point);
    } else if (m_nMode == ModeArcDrag) {
        // Arcs follow the cursor itself: neither Shift nor the grid applies.
        DrawArcFeedback(view, m_ptDragDevice);
        m_ptDragDevice = point;
        DrawArcFeedback(view, m_ptDragDevice);
    } else if (m_nMode == ModeLetterHandle) {
        MoveLetterHandle(view, point);
    } else if (m_nMode == ModeIdle) {
        ShowTextHoverCursor(view, point);
    }
    m_ptLast = point;
}

void CSelpntTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    CEmbObj* target = view->GetPointEditTarget();
    const BOOL line = dynamic_cast<CEmbLine*>(target) != nullptr;
    const BOOL punch = dynamic_cast<CEmbPunch*>(target) != nullptr;
    // The branches test the object's type as well as the mode, so a mode left over from another
    // kind of target changes nothing.
    if (target && m_nMode == ModeRubberBand) {
        if ((line || punch) && view->SelectedPointIndexes().GetSize() == 1)
            view->InvalidateEditedPoints(FALSE);
        EndRubberBand(view, flags, point);
        if (dynamic_cast<CEmbText*>(target)) {
            const CRect letters = view->GetSelectionDeviceRect();
            view->InvalidateViewRect(TRUE, &letters);
        }
    } else if (target && m_nMode == ModeLineDrag && line) {
        // The feedback must be erased before the points move, since it is drawn from their current
        // places and would otherwise leave traces.
        DrawModeFeedback(view, m_nMode);
        int dx = 0, dy = 0;
        // Uses the stored drag position, not the release point, so the result matches the last
        // figure shown, with Shift and the grid already applied.
        GetPointMoveDelta(view, m_ptDragDesign.x, m_ptDragDesign.y, dx, dy, TRUE);
        view->MoveSelectedPoints(dx, dy, FALSE);
        CheckLineRegion(view);
        view->InvalidateViewRect(TRUE, nullptr);
    } else if (target && m_nMode == ModeLineHandle && line) {
        DrawModeFeedback(view, m_nMode);
        CAnchorPoint anchor;
        MakeHandleAnchor(view, m_ptHandle, anchor);
        view->MoveControlPoint(anchor);
        CheckLineRegion(view);
        view->InvalidateViewRect(TRUE, nullptr);
    } else if (target && m_nMode == ModeArcDrag && dynamic_cast<CEmbCirc*>(target)) {
        // The figure the last move drew goes, wherever the button comes up.
        DrawArcFeedback(view, m_ptDragDevice);
        int kind = 0;
        float start = 0, end = 0;
        // The arc takes its angles from the release point itself, as its drag knows no snapping or
        // Shift.
        GetArcAnglesAt(view, point, kind, start, end);
        // Invalidated before and after the change, so that both the old extent and the new one are
        // repainted.
        view->InvalidateSelection(FALSE);
        view->SetCircleShape(kind, start, end);
        view->InvalidateSelection(FALSE);
    } else if (target && m_nMode == ModeLetterHandle && dynamic_cast<CEmbText*>(target)) {
        EndLetterHandle(view, point);
    } else if (target && m_nMode == ModeStitchDrag && dynamic_cast<CEmbOne*>(target)) {
        DrawModeFeedback(view, m_nMode);
        int dx = 0, dy = 0;
        GetStitchMoveDelta(view, m_ptDragDesign.x, m_ptDragDesign.y, dx, dy, TRUE);
        view->MoveStitchPoints(dx, dy, FALSE);
        view->InvalidateViewRect(TRUE, nullptr);
    } else if (target && m_nMode == ModePunchHandle && punch) {
        DrawModeFeedback(view, m_nMode);
        CAnchorPoint anchor;
        MakeHandleAnchor(view, m_ptHandle, anchor);
        // The side goes along because a punch point can have two anchors, and the anchor alone
        // does not tell which handle was moved.
        view->MovePunchControlPoint(anchor, m_nHandleSide);
        view->InvalidateViewRect(TRUE, nullptr);
    } else if (target && m_nMode == ModePunchDrag && punch) {
        DrawModeFeedback(view, m_nMode);
        int dx = 0, dy = 0;
        GetPointMoveDelta(view, m_ptDragDesign.x, m_ptDragDesign.y, dx, dy, TRUE);
        view->MovePunchPoints(dx, dy, FALSE);
        view->InvalidateViewRect(TRUE, nullptr);
    }
    if (m_nMode == ModeLetterHandle) {
        // Freed only after EndLetterHandle has run, and also when the target is gone and that
        // branch was not taken.
        m_pTextGhost.reset();
        m_pTextTarget = nullptr;
    }
    // These resets run on every release, with or without a target, so no drag state or mouse
    // capture outlives the button.
    m_bCtrlAtPress = FALSE;
    m_nMode = ModeIdle;
    ReleaseCapture();
}
