// The layout copy tool.
#include "editor/ui/view/tools/LayoutCopyTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/view/tools/ToolView.h"
#include "editor/ui/parts/ViewFrame.h"
#include "editor/ui/view/tools/CircleTool.h"
#include "editor/ui/view/tools/RectTool.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The ring's arithmetic keeps this value of pi: the copies' places depend on it.
constexpr double kLayoutPi = 3.1415926535;

// The cursors of the ring and of the three mirror layouts.
constexpr UINT kLayoutRingCursor = 275;
// Indexed by OnMouseMove: ModeMirrorV takes the first, ModeMirrorH the second and the layout with
// both axes the third.
constexpr UINT kLayoutMirrorCursors[] = {273, 272, 274};

// The coordinates are widened before subtracting, so that far apart points can't overflow an int.
double LayoutPointDistance(const CPoint& a, const CPoint& b) {
    const double dx = double(b.x) - double(a.x);
    const double dy = double(b.y) - double(a.y);
    return std::sqrt(dx * dx + dy * dy);
}

CPoint LayoutPointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

CPoint LayoutDesignPoint(const IToolView* view, CPoint device) {
    return view->DeviceToLogicalPoint(CPoint(device));
}

// A cursor that fails to load leaves the present one in place.
void LayoutSetCursor(UINT id) {
    if (HCURSOR cursor = IToolView::LoadHandleCursor(id))
        ::SetCursor(cursor);
}

} // namespace

// ---- the ring ----

void LayoutRing::MakeEllipsePoints(const CRect& rect, CPoints& points, double& length) {
    CRect r = rect;
    r.NormalizeRect();
    // Integer halves: a rectangle from 0 to 101 gets radius 50 and centre 50.
    const int rx = (r.right - r.left) / 2;
    const int ry = (r.bottom - r.top) / 2;
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    points.RemoveAll();
    // The index is the angle in degrees: point 0 lies at cx + rx and point 90 at cy + ry.
    // ComputeLayout relies on this when it turns index differences into rotation angles.
    for (int i = 0; i < kPointCount; ++i) {
        const double a = double(i) * kLayoutPi / 180.0;
        points.Add(CEMath::round(double(cx) + double(rx) * std::cos(a)),
                   CEMath::round(double(cy) + double(ry) * std::sin(a)));
    }
    length = 0.0;
    // The modulo adds the closing chord from the last point to the first, so the length is that of
    // the whole closed polygon.
    for (int i = 0; i < kPointCount; ++i)
        length += LayoutPointDistance(LayoutPointAt(points, i), LayoutPointAt(points, (i + 1) % kPointCount));
}

// The modulo folds a full turn to 0, so the result can serve as an index into the ellipse's
// points.
int LayoutRing::StartAngle(const CLLine& direction) {
    // The circle tool's angle of a point about a centre; a point on the centre gives 0.
    return CCircleTool::PointAngle(direction.m_ptStart.x, direction.m_ptStart.y, direction.m_ptEnd.x,
                                   direction.m_ptEnd.y) %
           360;
}

// The distance along the ring's direction at the start, which is the start angle plus 90 degrees,
// after which two selection frames no longer overlap. For a frame of 100 by 40, start angle 45 and
// gap 5, the width needs 141.4 and the height 56.6; the smaller one, rounded to 57, gives 62.
double LayoutRing::Spacing(const CRect& selectionFrame, int startAngle, int gap) {
    const double w = double(selectionFrame.right) - double(selectionFrame.left);
    const double h = double(selectionFrame.bottom) - double(selectionFrame.top);
    const int a90 = (startAngle + 90) % 360;
    const double co = std::fabs(std::cos(double(a90) * kLayoutPi / 180.0));
    const double si = std::fabs(std::sin(double(a90) * kLayoutPi / 180.0));
    double d = co > 0.0 ? w / co : std::numeric_limits<double>::infinity();
    // Comparing by multiplication avoids dividing by a sine of 0; the division happens only when
    // the height is the tighter limit.
    if (h < d * si)
        d = h / si;
    // A selection wider than any ring gives no spacing worth rounding: the ring holds copy 0 alone.
    if (!(std::fabs(d) < 1e9))
        return std::numeric_limits<double>::infinity();
    // The gap may be negative and make the sum 0 or less; ComputeLayout then places copy 0 alone.
    return double(CEMath::round(d)) + double(gap);
}

// Appends to both arrays in step and does not empty them, so callers clear them first. Points of
// the wrong count or a start angle out of range add nothing.
void LayoutRing::ComputeLayout(const CPoints& ellipse, double length, int startAngle, double spacing,
                               CPoints& positions, CWordArray& angles) {
    if (ellipse.GetSize() != kPointCount || startAngle < 0 || startAngle >= kPointCount)
        return;
    const int a0 = startAngle;
    positions.Add(LayoutPointAt(ellipse, a0));
    angles.Add(0);
    if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(length))
        return;
    // Only whole copies fit, and the remainder is spread over the steps. A length of 1000 with
    // spacing 300 gives 3 copies, counting copy 0, at steps of 333.3 instead of 300.
    const double copies = std::trunc(length / spacing);
    if (copies < 2.0)
        return;
    const double step = length / copies;
    const int beforeStart = (a0 + kPointCount - 1) % kPointCount;
    int current = a0;
    double walked = 0.0;
    for (double k = 1.0; k < copies; k += 1.0) {
        // Measured from the start and not from the previous copy, so the rounding to ellipse
        // points does not add up around the ring.
        const double target = k * step;
        int before = current;
        double sBefore = walked;
        int j = current;
        double s = walked;
        for (;;) {
            j = (before + 1) % kPointCount;
            s = sBefore + LayoutPointDistance(LayoutPointAt(ellipse, before), LayoutPointAt(ellipse, j));
            // The point before the start is never used: the ring ends short of it.
            if (j == beforeStart)
                return;
            if (s >= target)
                break;
            before = j;
            sBefore = s;
        }
        // Takes the nearer of the two points around the target, the later one on a tie. With
        // target 333.3 between points at 330 and 338 it takes 330, and the next search starts from
        // there with walked at 330.
        const bool takeJ = s - target <= target - sBefore;
        current = takeJ ? j : before;
        walked = takeJ ? s : sBefore;
        positions.Add(LayoutPointAt(ellipse, current));
        // One index is one degree, so this is the copy's rotation relative to copy 0. From start
        // 350 to point 20 it gives 30, as adding kPointCount keeps the difference from going
        // negative.
        angles.Add(WORD((current - a0 + kPointCount) % kPointCount));
    }
}

// ---- the tool ----

CLayoutCopyTool::CLayoutCopyTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

CLayoutCopyTool::~CLayoutCopyTool() = default;

void CLayoutCopyTool::Start(IToolView* view, int mode) {
    m_nMode = mode;
    m_Registry.m_bLayoutCopyActive = TRUE;
    if (mode != ModeRing) {
        // Nothing is drawn yet, so the first move must not try to erase. The capture is taken at
        // once because the mirror preview follows the mouse with no button held.
        m_bFeedbackHidden = TRUE;
        if (view->ViewWindow().GetSafeHwnd())
            view->ViewWindow().SetCapture();
    } else {
        m_nState = StateWaiting;
    }
    m_ptsCopies.RemoveAll();
    m_anglesCopies.RemoveAll();
    // Fixed for the whole sequence: the preview's offsets and the final LayoutCopy both start from
    // this centre.
    m_ptSelCenter = view->GetSelectionBoundCenter();
}

BOOL CLayoutCopyTool::IsRingShownIn(const IToolView* view) const {
    // A ring left behind by a tool change is no longer on the screen.
    return view && m_nMode == ModeRing && m_nState == StateRingShown && m_Registry.m_bLayoutCopyActive &&
           m_Registry.m_nCurrentTool == m_nToolId;
}

// With the ring on the screen, the old copies have to be erased with the old kind. UpdateRing
// therefore stores the new kind between erasing and drawing, and replays the last mouse position
// and flags; otherwise storing is enough.
void CLayoutCopyTool::SetCopyKind(IToolView* view, BYTE kind) {
    if (IsRingShownIn(view))
        UpdateRing(view, m_nLastFlags, m_ptLastMouse.x, m_ptLastMouse.y, TRUE, kind, FALSE, 0);
    else
        m_nCopyKind = kind;
}

// The value is the gap added to the spacing, so changing it can also change the number of copies
// on a shown ring.
void CLayoutCopyTool::SetCopyValue(IToolView* view, int value) {
    if (IsRingShownIn(view))
        UpdateRing(view, m_nLastFlags, m_ptLastMouse.x, m_ptLastMouse.y, FALSE, 0, TRUE, value);
    else
        m_nCopyValue = value;
}

// ---- drawing: every piece inverts what is below it, so drawing it again removes it ----

void CLayoutCopyTool::DrawEllipse(IToolView* view) {
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CRect device = m_rcEllipse;
    view->LogicalToDeviceRect(device);
    // The mapping to device pixels can swap the edges, so the order is restored before drawing.
    device.NormalizeRect();
    CClientDC dc(&view->ViewWindow());
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    // The context's default white brush leaves the inside unchanged in the not-XOR mix, so only
    // the outline is inverted.
    dc.Ellipse(device);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}

void CLayoutCopyTool::DrawLine(IToolView* view, const CLLine& line) {
    CPoint a = line.m_ptStart, b = line.m_ptEnd;
    view->LogicalToDevicePoint(a);
    view->LogicalToDevicePoint(b);
    DrawXorPolyline(view, {a, b});
}

void CLayoutCopyTool::DrawCopies(IToolView* view, const CPoints& positions, const CWordArray& angles,
                                 BYTE kind) {
    CPoint c = m_ptSelCenter;
    view->LogicalToDevicePoint(c);
    const int count = std::min(positions.GetSize(), int(angles.GetSize()));
    for (int k = 0; k < count; ++k) {
        // In the ring, copy 0 is the unflipped start and the odd copies alternate. In the mirror
        // layouts, entry 0 is already the first mirror image beside the selection, so the even
        // ones flip.
        const bool alternate = m_nMode != ModeRing ? k % 2 == 0 : k % 2 == 1;
        const bool flipX = (kind & kFlipX) || ((kind & kFlipXAlternate) && alternate);
        const bool flipY = (kind & kFlipY) || ((kind & kFlipYAlternate) && alternate);
        CPoint p = LayoutPointAt(positions, k);
        view->LogicalToDevicePoint(p);
        // Each outline gets its offset from the selection's centre and its own centre, both in
        // device pixels; a flip is a scale of -1 on its axis.
        view->DrawTransformedSelectionOutline(p.x - c.x, p.y - c.y, p.x, p.y, float(angles[k]),
                                              flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    }
}

// ---- the mirror layouts ----

BYTE CLayoutCopyTool::MirrorKind() const {
    // The layout with both axes also uses the X flip. Its third copy is flipped in X and turned by
    // 180 degrees, which equals a flip in Y.
    return m_nMode == ModeMirrorH ? kFlipYAlternate : kFlipXAlternate;
}

void CLayoutCopyTool::MakeMirrorLayout(IToolView* view, CPoint m, CPoints& positions,
                                       CWordArray& angles) {
    const CRect f = view->GetSelectionFrameRect();
    const CPoint c((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    // Reflects the frame's centre through the mouse point: centre x 100 and mouse x 250 give 400.
    // The layouts with one axis use one of the two coordinates and keep the other.
    const CPoint mirrored(2 * m.x - c.x, 2 * m.y - c.y);
    switch (m_nMode) {
    case ModeMirrorV:
        positions.Add(mirrored.x, c.y);
        angles.Add(0);
        m_lineAxisV.SetLine(CPoint(m.x, f.top), CPoint(m.x, f.bottom));
        break;
    case ModeMirrorH:
        positions.Add(c.x, mirrored.y);
        angles.Add(0);
        m_lineAxisH.SetLine(CPoint(f.left, m.y), CPoint(f.right, m.y));
        break;
    default:
        positions.Add(mirrored.x, c.y);
        angles.Add(0);
        // The diagonal copy is only turned by 180 degrees, which equals flipping both axes. Being
        // entry 1, it gets no alternate flip in DrawCopies.
        positions.Add(mirrored.x, mirrored.y);
        angles.Add(180);
        positions.Add(c.x, mirrored.y);
        angles.Add(180);
        // Each axis spans the selection and its mirror image on its side of the mouse.
        if (c.y >= m.y)
            m_lineAxisV.SetLine(CPoint(m.x, 2 * m.y - f.bottom), CPoint(m.x, f.bottom));
        else
            m_lineAxisV.SetLine(CPoint(m.x, f.top), CPoint(m.x, 2 * m.y - f.top));
        // With a frame from x 0 to 100 and the mouse at 150, the centre lies left of the mouse and
        // the line runs from 0 to 300.
        if (c.x >= m.x)
            m_lineAxisH.SetLine(CPoint(2 * m.x - f.right, m.y), CPoint(f.right, m.y));
        else
            m_lineAxisH.SetLine(CPoint(f.left, m.y), CPoint(2 * m.x - f.left, m.y));
        break;
    }
}

void CLayoutCopyTool::DrawMirrorAxes(IToolView* view) {
    // A layout with one axis skips the other line, which would still hold the place of an earlier
    // layout.
    if (m_nMode != ModeMirrorH)
        DrawLine(view, m_lineAxisV);
    if (m_nMode != ModeMirrorV)
        DrawLine(view, m_lineAxisH);
}

// ---- the ring ----

void CLayoutCopyTool::ComputeRingLayout(IToolView* view, CWordArray& angles, CPoints& positions) const {
    const int a0 = LayoutRing::StartAngle(m_lineDirection);
    const double spacing = LayoutRing::Spacing(view->GetSelectionFrameRect(), a0, m_nCopyValue);
    LayoutRing::ComputeLayout(m_ptsEllipse, m_dEllipseLength, a0, spacing, positions, angles);
}

void CLayoutCopyTool::UpdateRing(IToolView* view, UINT flags, int x, int y, BOOL setKind, BYTE kind,
                                 BOOL setValue, int value) {
    // Erasing needs the very line, copies and kind that were drawn, so it comes before any of them
    // change. The ellipse stays on the screen, as it does not depend on direction, kind or gap.
    if (!m_bFeedbackHidden) {
        DrawLine(view, m_lineDirection);
        DrawCopies(view, m_ptsCopies, m_anglesCopies, m_nCopyKind);
    }
    if (setKind)
        m_nCopyKind = kind;
    if (setValue)
        m_nCopyValue = value;
    CPoint direction(x, y);
    CCircleTool::SnapDirection(flags, m_ptEllipseCenter.x, m_ptEllipseCenter.y, &direction, 0);
    m_lineDirection.SetLine(m_ptEllipseCenter, direction);
    DrawLine(view, m_lineDirection);
    // ComputeRingLayout appends, so leftovers would be drawn and later copied again.
    m_ptsCopies.RemoveAll();
    m_anglesCopies.RemoveAll();
    ComputeRingLayout(view, m_anglesCopies, m_ptsCopies);
    DrawCopies(view, m_ptsCopies, m_anglesCopies, m_nCopyKind);
    m_bFeedbackHidden = FALSE;
}

// ---- the end ----

void CLayoutCopyTool::MakeCopies(IToolView* view, const CPoints& positions, const CWordArray& angles,
                                 BYTE kind, BOOL mirrorMode) {
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    // Nothing selected makes nothing, and no step.
    if (!document || view->GetSelection().IsEmpty() || positions.GetSize() == 0)
        return;
    document->LayoutCopy(&positions, m_ptSelCenter.x, m_ptSelCenter.y, &angles, kind, mirrorMode);
}

void CLayoutCopyTool::EndSequence(IToolView* view) {
    IViewFrame& frame = view->Frame();
    frame.OnSelectionChanged();
    frame.BackToSelect();
    // Lowered only after BackToSelect, so whatever that call sets off still sees a layout copy
    // running.
    m_Registry.m_bLayoutCopyActive = FALSE;
    frame.RefreshPanes(7);
}

// ---- the mouse ----

void CLayoutCopyTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    IViewFrame& frame = view->Frame();
    frame.UpdateRulerCursor(point.x, point.y, 0);
    const CPoint m = LayoutDesignPoint(view, point);
    if (m_nMode != ModeRing) {
        LayoutSetCursor(kLayoutMirrorCursors[m_nMode == ModeMirrorV ? 0 : m_nMode == ModeMirrorH ? 1 : 2]);
        // Must come before MakeMirrorLayout, which overwrites the axis lines that the erasing
        // needs.
        if (!m_bFeedbackHidden) {
            DrawMirrorAxes(view);
            DrawCopies(view, m_ptsCopies, m_anglesCopies, MirrorKind());
        }
        CPoints positions;
        CWordArray angles;
        MakeMirrorLayout(view, m, positions, angles);
        DrawMirrorAxes(view);
        // Kept so that the next move or press can erase exactly what is drawn here.
        m_ptsCopies = positions;
        m_anglesCopies.Copy(angles);
        DrawCopies(view, m_ptsCopies, m_anglesCopies, MirrorKind());
    } else {
        LayoutSetCursor(kLayoutRingCursor);
        if (m_nState == StateDragging) {
            DrawEllipse(view);
            const CPoint end = (flags & MK_SHIFT) ? CShapeDragTool::SquareEnd(m_ptEllipseStart, m) : m;
            m_rcEllipse = CRect(m_ptEllipseStart, end);
            m_rcEllipse.NormalizeRect();
            DrawEllipse(view);
            view->ShowSizeInStatusBar(m_rcEllipse);
        } else if (m_nState == StateRingShown) {
            UpdateRing(view, flags, m.x, m.y, FALSE, 0, FALSE, 0);
            view->ShowAngleInStatusBar(m_lineDirection.GetAngle());
        }
        // SetCopyKind and SetCopyValue recompute the ring from this point, in design units, and
        // these flags.
        m_ptLastMouse = m;
        m_nLastFlags = flags;
    }
    m_bFeedbackHidden = FALSE;
}

void CLayoutCopyTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    view->SetFocusToView();
    const CPoint m = LayoutDesignPoint(view, point);
    if (m_nMode != ModeRing) {
        ReleaseCapture();
        // Nothing to erase when a repaint has already wiped the preview.
        if (!m_bFeedbackHidden) {
            DrawMirrorAxes(view);
            DrawCopies(view, m_ptsCopies, m_anglesCopies, MirrorKind());
        }
        m_bFeedbackHidden = TRUE;
        CPoints positions;
        CWordArray angles;
        // Computed afresh from the press point, so the copies don't depend on a move having come
        // just before.
        MakeMirrorLayout(view, m, positions, angles);
        m_ptsCopies.RemoveAll();
        m_anglesCopies.RemoveAll();
        MakeCopies(view, positions, angles, MirrorKind(), TRUE);
        EndSequence(view);
        return;
    }
    switch (m_nState) {
    case StateWaiting:
        CEmbTool::OnLButtonDown(view, flags, point);
        m_ptEllipseStart = m;
        // Drawn empty, so that the erasing draw of the first drag move has its counterpart.
        m_rcEllipse = CRect(m, m);
        DrawEllipse(view);
        m_nState = StateDragging;
        break;
    case StateRingShown: {
        // The sequence ends here, so the ellipse is erased as well, unlike in UpdateRing.
        if (!m_bFeedbackHidden) {
            DrawLine(view, m_lineDirection);
            DrawEllipse(view);
            DrawCopies(view, m_ptsCopies, m_anglesCopies, m_nCopyKind);
        }
        m_bFeedbackHidden = TRUE;
        m_nState = StateWaiting;
        m_ptsCopies.RemoveAll();
        m_anglesCopies.RemoveAll();
        // Uses the direction line of the last update and not the press point, so the copies match
        // the preview.
        ComputeRingLayout(view, m_anglesCopies, m_ptsCopies);
        MakeCopies(view, m_ptsCopies, m_anglesCopies, m_nCopyKind, FALSE);
        m_ptsCopies.RemoveAll();
        m_anglesCopies.RemoveAll();
        view->Frame().SetStatusText(CString());
        EndSequence(view);
        break;
    }
    default:
        break;
    }
}

void CLayoutCopyTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    IViewFrame& frame = view->Frame();
    frame.UpdateRulerCursor(-1, -1, 0);
    frame.UpdateRulerCursor(-1, -1, 1);
    // The mirror layouts are finished by the press. In the ring only the release that ends the
    // ellipse drag counts.
    if (m_nMode != ModeRing || m_nState != StateDragging)
        return;
    // The base releases the capture and lets a simulation its press paused play on.
    CEmbTool::OnLButtonUp(view, flags, point);
    m_rcEllipse.NormalizeRect();
    // Done once per ellipse; every later change of direction, kind or gap works from these points
    // and this length.
    LayoutRing::MakeEllipsePoints(m_rcEllipse, m_ptsEllipse, m_dEllipseLength);
    m_ptEllipseCenter =
        CPoint((m_rcEllipse.left + m_rcEllipse.right) / 2, (m_rcEllipse.top + m_rcEllipse.bottom) / 2);
    m_nState = StateRingShown;
    m_lineDirection.SetLine(m_ptEllipseCenter, LayoutDesignPoint(view, point));
    DrawLine(view, m_lineDirection);
    m_ptsCopies.RemoveAll();
    m_anglesCopies.RemoveAll();
    ComputeRingLayout(view, m_anglesCopies, m_ptsCopies);
    DrawCopies(view, m_ptsCopies, m_anglesCopies, m_nCopyKind);
    // The line and the copies are on the screen now: the next move erases them first.
    m_bFeedbackHidden = FALSE;
    view->ShowAngleInStatusBar(m_lineDirection.GetAngle());
}

// Cancels without copying. A mirror layout ends at once, while the ring goes back one stage: a
// shown ring returns to waiting for a new ellipse, and a second click ends the tool. During the
// ellipse drag the click does nothing.
void CLayoutCopyTool::OnRButtonUp(IToolView* view, UINT, CPoint) {
    view->SetFocusToView();
    IViewFrame& frame = view->Frame();
    if (m_nMode != ModeRing) {
        frame.OnSelectionChanged();
        frame.BackToSelect();
        ReleaseCapture();
        m_Registry.m_bLayoutCopyActive = FALSE;
        frame.RefreshPanes(7);
        return;
    }
    switch (m_nState) {
    case StateRingShown:
        m_nState = StateWaiting;
        // The ring is taken off by repainting the view, not by drawing it a second time.
        view->InvalidateViewRect(FALSE, nullptr);
        frame.SetStatusText(CString());
        ReleaseCapture();
        break;
    case StateWaiting:
        EndSequence(view);
        break;
    default:
        break;
    }
}

// ---- scrolling and painting ----

void CLayoutCopyTool::EraseFeedback(IToolView* view) {
    // Without a running layout copy the stored line and copies are not on the screen, and drawing
    // them would make them appear.
    if (!m_bFeedbackHidden && m_Registry.m_bLayoutCopyActive) {
        // The mirror layouts have no direction line, and their copies are drawn with their own kind.
        if (m_nMode == ModeRing) {
            DrawLine(view, m_lineDirection);
            DrawCopies(view, m_ptsCopies, m_anglesCopies, m_nCopyKind);
        } else {
            DrawCopies(view, m_ptsCopies, m_anglesCopies, MirrorKind());
        }
    }
    // The next move then draws afresh without erasing first.
    m_bFeedbackHidden = TRUE;
    view->DrawSelectionOutline(FALSE);
}

void CLayoutCopyTool::OnViewPainted(IToolView* view) {
    // The paint has already wiped the inverted pieces. Were the flag left FALSE, the next move's
    // erasing would draw the old ones back.
    m_bFeedbackHidden = TRUE;
    view->DrawSelectionOutline(FALSE);
}

void CLayoutCopyTool::DrawFeedback(IToolView* view, CDC*, const CRect&) {
    OnViewPainted(view);
}
