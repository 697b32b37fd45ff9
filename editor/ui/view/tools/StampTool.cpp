// The stamp placing and editing tools.
#include "editor/ui/view/tools/StampTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include "platform/os/time/Clock.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

void StampToolSetCursor(UINT id) {
    if (HCURSOR cursor = IToolView::LoadHandleCursor(id))
        ::SetCursor(cursor);
}

// The stamp sizes a drag may give, in design units.
constexpr int kStampMinSize = 10;
constexpr int kStampMaxSize = 10000;

// The point is passed by value and mapped in place, so the caller keeps its device point for the
// handle hit tests.
CPoint StampDesignOf(const IToolView* view, CPoint device) {
    view->MapDeviceToLogical(device);
    return device;
}

int StampTrunc(double v) { return int(std::trunc(v)); }

// Design points into the stamp's own frame: centre at the origin, unturned.
CAffineTrans StampOwnFrame(const CStampInfo& stamp) {
    CAffineTrans t;
    // The centre has to reach the origin first, so that the turn after it goes about the stamp's
    // centre and not about the design origin.
    t.Translate(float(-stamp.m_nCenterX), float(-stamp.m_nCenterY));
    if (stamp.m_nAngle != 0)
        t.Rotate(float(stamp.m_nAngle));
    return t;
}

// A handle's anchor translation (it moves the opposite corner or edge to the origin of the own
// frame) and the signs of the distances from the anchor toward the handle (0: that side stays).
struct StampHandleGeometry {
    float tx, ty;
    // 1, -1 or 0 for each axis; multiplied by the pointer's position in the anchor frame they give
    // a distance that is positive on the handle's side of the anchor.
    int sx, sy;
};

// Codes 2 to 9 go round the box from the corner at negative x and y: even codes are corners, odd
// ones edges. The halves of an odd size differ by one: a width of 5 reaches 2 to the negative and
// 3 to the positive side of the centre. Code 2 holds the positive corner, so l is -3 and brings x
// = 3 to the origin.
StampHandleGeometry StampAnchorOf(int code, int w, int h) {
    const float l = float(-((w + 1) / 2)), t = float(-((h + 1) / 2)), r = float(w / 2), b = float(h / 2);
    // The anchor translations of the table, so the anchor lands at the origin.
    switch (code) {
    case 2: return {l, t, -1, -1};
    case 3: return {0, t, 0, -1};
    case 4: return {r, t, 1, -1};
    case 5: return {r, 0, 1, 0};
    case 6: return {r, b, 1, 1};
    case 7: return {0, b, 0, 1};
    case 8: return {l, b, -1, 1};
    case 9: return {l, 0, -1, 0};
    default: return {0, 0, 0, 0};
    }
}

// The new centre in the anchor frame for the new size.
void StampNewCentre(int code, int W, int H, float* x, float* y) {
    // The same halves as in StampAnchorOf, but of the new size, so the held side stays at 0. With
    // W = 5 and code 2 the centre is at x = -3 and the positive edge, 3 further on, is at 0.
    const float l = float(-((W + 1) / 2)), t = float(-((H + 1) / 2)), r = float(W / 2), b = float(H / 2);
    switch (code) {
    case 2: *x = l, *y = t; break;
    case 3: *x = 0, *y = t; break;
    case 4: *x = r, *y = t; break;
    case 5: *x = r, *y = 0; break;
    case 6: *x = r, *y = b; break;
    case 7: *x = 0, *y = b; break;
    case 8: *x = l, *y = b; break;
    case 9: *x = l, *y = 0; break;
    default: *x = 0, *y = 0; break;
    }
}

// The new width and height of a handle drag; rounded for the commit, exact for the feedback.
void StampDraggedSize(const CStampInfo& stamp, int code, CPoint design, BOOL roundSizes, double* outW,
                      double* outH, CAffineTrans* frame) {
    const int w = stamp.m_nWidth, h = stamp.m_nHeight;
    const StampHandleGeometry g = StampAnchorOf(code, w, h);
    CAffineTrans t = StampOwnFrame(stamp);
    // Added after the turn, so the shift runs along the stamp's own axes and a drag on a turned
    // stamp measures its width and height, not design x and y.
    t.Translate(g.tx, g.ty);
    float mx = float(design.x), my = float(design.y);
    t.Transform(&mx, &my);
    *frame = t;
    auto finish = [&](double v) { return roundSizes ? double(CEMath::round(v)) : v; };
    double W = w, H = h;
    if (g.sx != 0 && g.sy != 0) {
        // One factor for both sides keeps the proportions. For a 200 by 100 stamp with the pointer
        // 300 and 120 away from the anchor the factors are 1.5 and 1.2; the smaller one wins and
        // gives 240 by 120.
        const double sx = g.sx * double(mx) / w, sy = g.sy * double(my) / h;
        const double s = std::min(sx, sy);
        W = finish(w * s);
        H = finish(h * s);
        // The longer side reaches the upper limit first and the shorter one the lower limit, so
        // just those two are tested and the other side follows: 200 by 100 stops at 10000 by 5000
        // and at 20 by 10. A pointer beyond the anchor gives a negative factor and also ends at
        // the lower limit, so the stamp does not flip.
        if (h < w) {
            if (W > kStampMaxSize) {
                W = kStampMaxSize;
                H = StampTrunc(double(h) * kStampMaxSize / w);
            } else if (H < kStampMinSize) {
                W = StampTrunc(double(w) * kStampMinSize / h);
                H = kStampMinSize;
            }
        } else {
            if (H > kStampMaxSize) {
                W = StampTrunc(double(w) * kStampMaxSize / h);
                H = kStampMaxSize;
            } else if (W < kStampMinSize) {
                W = kStampMinSize;
                H = StampTrunc(double(h) * kStampMinSize / w);
            }
        }
    } else if (g.sy != 0) {
        H = std::clamp(finish(g.sy * double(my)), double(kStampMinSize), double(kStampMaxSize));
    } else if (g.sx != 0) {
        W = std::clamp(finish(g.sx * double(mx)), double(kStampMinSize), double(kStampMaxSize));
    }
    *outW = W;
    *outH = H;
}

// The clockwise angle from straight up to the design point about the stamp's centre, snapped
// to 15 degrees with Shift.
double StampPointerAngle(const CStampInfo& stamp, CPoint design, BOOL shift) {
    const int px = design.x - stamp.m_nCenterX, py = design.y - stamp.m_nCenterY;
    double a = CGeocmn::Angle(0.0, 0.0, 0.0, -10.0, double(px), double(py));
    // Half a step is added before the cut, which rounds to the nearest multiple: 52 gives 59.5 /
    // 15, cut to 3, so 45, while 53 gives 60. From 352.5 on the result is 360, which the callers
    // fold back to 0.
    if (shift)
        a = 15 * StampTrunc((a + 7.5) / 15);
    return a;
}

} // namespace

CEmbObj* StampFindRegionObjectAt(IToolView* view, const CPoint& design) {
    CHoopdeskDoc* doc = view->GetHoopdeskDoc();
    return doc ? doc->FindObjectAt2(design) : nullptr;
}

namespace {

// The pick shared by both tools; TRUE when the hit object became the target.
BOOL StampPickTarget(IToolView* view, CEmbObj* hit, BOOL* cleared) {
    *cleared = FALSE;
    // The old selection goes even when nothing was hit or the new object is refused below. The
    // editing tool needs to learn this through cleared, because its current stamp belonged to the
    // old target.
    if (!view->GetSelection().IsEmpty()) {
        view->ClearSelection();
        view->StopStampAnimation();
        view->InvalidateAll();
        *cleared = TRUE;
    }
    view->InvalidateGroupFrame(nullptr);
    if (!hit)
        return FALSE;
    if (!hit->CanHaveStamps()) {
        MessageBeep(0);
        return FALSE;
    }
    // A plain click on a member of a group shows the group's frame and picks nothing. With Alt
    // held GetKeyState is negative and the single object is picked.
    if (hit->GetGroup() && !(GetKeyState(VK_MENU) < 0)) {
        view->InvalidateGroupFrame(hit);
        return FALSE;
    }
    view->AddToSelection(hit, FALSE);
    return TRUE;
}

void StampStartTargetOutline(IToolView* view) {
    view->ResetOutlineToSelection();
    view->StartStampAnimation();
    view->InvalidateAll();
}

CEmbObj* StampHitObject(IToolView* view, const CPoint& design) {
    CHoopdeskDoc* doc = view->GetHoopdeskDoc();
    return doc ? doc->FindObjectAt(design) : nullptr;
}

} // namespace

// ---- the placing tool ----

CStpSetTool::CStpSetTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

// The centre is left alone because each placing click sets it. An empty pattern is stored too, but
// with m_bHasPattern cleared a click on the target places nothing.
void CStpSetTool::SetStampParams(const CTilePat& pattern, int width, int height, int angle) {
    m_bHasPattern = !(pattern.GetSize() == 0);
    m_Stamp.m_TilePat = pattern;
    m_Stamp.m_nWidth = width;
    m_Stamp.m_nHeight = height;
    m_Stamp.m_nAngle = angle;
}

void CStpSetTool::GetStampParams(CTilePat& pattern, int& width, int& height, int& angle) const {
    pattern = m_Stamp.m_TilePat;
    width = m_Stamp.m_nWidth;
    height = m_Stamp.m_nHeight;
    angle = m_Stamp.m_nAngle;
}

// With exactly one object selected, a click on it places a stamp and a click elsewhere tries to
// pick a new target. With none or several selected a click can only pick. An object with a marker
// is ignored before the selection is touched.
void CStpSetTool::OnLButtonDown(IToolView* view, UINT, CPoint point) {
    const CPoint design = StampDesignOf(view, point);
    CEmbObj* hit = StampHitObject(view, design);
    CEmbObj* region = StampFindRegionObjectAt(view, design);
    view->MarkPictureStale();
    if (hit && hit->GetMarker())
        return;
    if (view->GetSelection().GetCount() == 1) {
        if (hit == view->GetFirstSelected()) {
            // Both lookups must give the target: a click can hit it outside its region, or where
            // another object's region lies on top.
            if (!m_bHasPattern || region != hit)
                return;
            // An open dialog overrides the remembered values. They are read into locals first, so
            // a failed validation or an empty pattern leaves m_Stamp as it was.
            if (m_pDialog) {
                if (!m_pDialog->ValidateData(FALSE, TRUE))
                    return;
                CTilePat pattern;
                int width = 0, height = 0, angle = 0;
                m_pDialog->GetStampValues(pattern, width, height, angle);
                if ((pattern.GetSize() == 0))
                    return;
                m_Stamp.m_TilePat = pattern;
                m_Stamp.m_nWidth = width;
                m_Stamp.m_nHeight = height;
                m_Stamp.m_nAngle = angle;
            }
            m_Stamp.m_nCenterX = design.x;
            m_Stamp.m_nCenterY = design.y;
            view->SetStampOnSelection(m_Stamp);
            CRect bounds = m_Stamp.GetBounds();
            view->LogicalToDeviceRect(bounds);
            bounds.InflateRect(1, 1);
            view->InvalidateViewRect(FALSE, &bounds);
        } else {
            PickStampTarget(view, hit, region);
        }
        return;
    }
    view->InvalidateGroupFrame(nullptr);
    if (hit)
        PickStampTarget(view, hit, region);
}

void CStpSetTool::PickStampTarget(IToolView* view, CEmbObj* hit, CEmbObj* region) {
    BOOL cleared = FALSE;
    if (!StampPickTarget(view, hit, &cleared))
        return;
    if (region == hit)
        StampToolSetCursor(m_bHasPattern ? 4128 : 4130);
    StampStartTargetOutline(view);
}

void CStpSetTool::OnMouseMove(IToolView* view, UINT, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    m_ptLast = point;
    // An empty selection is ruled out first, because a region lookup that finds nothing returns
    // null and could otherwise match a missing target.
    if (!view->GetSelection().IsEmpty() &&
        StampFindRegionObjectAt(view, StampDesignOf(view, point)) == view->GetFirstSelected()) {
        StampToolSetCursor(m_bHasPattern ? 4128 : 4130);
        return;
    }
    StampToolSetCursor(4129);
}

// ---- the editing tool ----

CStpEditTool::CStpEditTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

void CStpEditTool::ReloadDialog(IToolView* view) {
    if (m_pDialog)
        m_pDialog->UpdateFromView();
    else
        view->RefreshStampDialog();
}

void CStpEditTool::SetStampParams(IToolView* view, const CTilePat& pattern, int width, int height, int angle) {
    // Starting from a copy of the current stamp keeps its centre. The invalidation before the
    // change covers the old area and the one after it the new area.
    CStampInfo wanted = view->GetCurrentStamp();
    wanted.m_TilePat = pattern;
    wanted.m_nWidth = width;
    wanted.m_nHeight = height;
    wanted.m_nAngle = angle;
    view->InvalidateStamp();
    view->ChangeCurrentStamp(wanted);
    view->InvalidateStamp();
}

BOOL CStpEditTool::GetStampParams(IToolView* view, CTilePat& pattern, int& width, int& height, int& angle) const {
    if (view->GetCurrentStampIndex() == -1) {
        pattern = CTilePat();
        return FALSE;
    }
    pattern = view->GetCurrentStamp().m_TilePat;
    width = view->GetCurrentStamp().m_nWidth;
    height = view->GetCurrentStamp().m_nHeight;
    angle = view->GetCurrentStamp().m_nAngle;
    return TRUE;
}

void CStpEditTool::PickStampTarget(IToolView* view, CEmbObj* hit) {
    // Read before the pick, which can clear the selection that the stamp belongs to. Once that is
    // gone the index must return to -1, even when no new target was picked.
    const BOOL hadStamp = view->GetCurrentStampIndex() != -1;
    BOOL cleared = FALSE;
    const BOOL picked = StampPickTarget(view, hit, &cleared);
    if (cleared && hadStamp) {
        view->SetCurrentStamp(CStampInfo(), -1);
        ReloadDialog(view);
    }
    if (picked)
        StampStartTargetOutline(view);
}

void CStpEditTool::DrawOutline(IToolView* view) {
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    std::vector<CPoint> points;
    // The fifth point repeats the first to close the box. Drawing is by XOR, so a second pass over
    // the same points removes the outline; while one is on the screen, m_Corners must not change
    // before it has been drawn over.
    for (int i = 0; i <= 4; ++i) {
        CPoint p = m_Corners[i % 4];
        view->LogicalToDevicePoint(p);
        points.push_back(p);
    }
    DrawXorPolyline(view, points);
}

void CStpEditTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    const CPoint design = StampDesignOf(view, point);
    CEmbObj* hit = StampHitObject(view, design);
    view->MarkPictureStale();
    if (hit && hit->GetMarker())
        return;
    // The state tells the mouse handlers what to do: 0 nothing, 1 pressed on a stamp but not yet
    // moving it, 2 moving, 3 dragging a handle. Handles of the current stamp are tried before the
    // stamps beneath them, so a handle wins where they overlap.
    m_nState = 0;
    if (view->GetSelection().GetCount() == 1) {
        if (view->GetCurrentStampIndex() != -1) {
            const int code = view->HitTestStampHandles(point);
            if (code >= 1 && code <= 10) {
                m_nState = code == 1 ? 2 : 3;
                if (code != 1)
                    m_nHandle = code;
                // Puts the first outline on the screen, so that the first mouse move of the drag
                // has one to take away.
                view->GetCurrentStamp().GetCornerPoint(m_Corners);
                DrawOutline(view);
                CEmbTool::OnLButtonDown(view, flags, point);
                return;
            }
        }
        CEmbObj* target = view->GetFirstSelected();
        int index = -1;
        const CStampInfo stamp = target->HitTestStamp(design, &index);
        if (index == -1) {
            if (hit == target) {
                if (view->GetCurrentStampIndex() != -1) {
                    view->InvalidateStamp();
                    view->SetCurrentStamp(CStampInfo(), -1);
                    ReloadDialog(view);
                }
            } else {
                PickStampTarget(view, hit);
            }
        } else {
            // Invalidated once for the old current stamp and again after SetCurrentStamp for the
            // new one.
            view->InvalidateStamp();
            m_nState = 1;
            stamp.GetCornerPoint(m_Corners);
            view->SetCurrentStamp(stamp, index);
            m_dwTick = GetTickCount();
            ReloadDialog(view);
            view->InvalidateStamp();
        }
        CEmbTool::OnLButtonDown(view, flags, point);
        return;
    }
    view->InvalidateGroupFrame(nullptr);
    if (hit)
        PickStampTarget(view, hit);
    CEmbTool::OnLButtonDown(view, flags, point);
}

void CStpEditTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (m_nState == 1) {
        // A press of up to 80 ms only selects. The unsigned difference stays right when the tick
        // count wraps. Returning here also leaves m_ptLast alone, so the first shift after the
        // wait covers the whole way from the last recorded point.
        if (GetTickCount() - m_dwTick <= 80)
            return;
        m_nState = 2;
    }
    if (m_nState == 2) {
        DrawOutline(view);
        const CPoint now = StampDesignOf(view, point), last = StampDesignOf(view, m_ptLast);
        for (CPoint& c : m_Corners)
            c.Offset(now.x - last.x, now.y - last.y);
        DrawOutline(view);
    } else if (m_nState == 3) {
        DrawOutline(view);
        TrackHandleDrag(view, point, (flags & MK_SHIFT) != 0);
        DrawOutline(view);
    } else {
        ::SetCursor(view->GetStampHandleCursor(view->HitTestStampHandles(point)));
    }
    m_ptLast = point;
}

void CStpEditTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    // When the last recorded point equals the start point the release is taken as a click, and the
    // stamp is neither moved nor resized.
    if (m_ptLast == m_ptStart) {
        if (view->GetCurrentStampIndex() != -1)
            view->InvalidateStamp();
        m_nState = 0;
        CEmbTool::OnLButtonUp(view, flags, point);
        return;
    }
    if (m_nState == 2) {
        view->InvalidateStamp();
        // Measured from the start in one step instead of summing the tracked moves, so their
        // rounding does not reach the stored stamp.
        const CPoint now = StampDesignOf(view, point), start = StampDesignOf(view, m_ptStart);
        view->MoveCurrentStamp(now.x - start.x, now.y - start.y, FALSE);
        view->InvalidateStamp();
    } else if (m_nState == 3) {
        CommitHandleDrag(view, point, (flags & MK_SHIFT) != 0);
    }
    m_nState = 0;
    CEmbTool::OnLButtonUp(view, flags, point);
}

void CStpEditTool::OnContextMenu(IToolView* view, CWnd*, CPoint screenPoint) {
    if (view->GetCurrentStampIndex() != -1)
        TrackContextMenu(view, 7214, {}, screenPoint);
}

CStpEditTool::Change CStpEditTool::ComputeHandleChange(const CStampInfo& stamp, int code, CPoint design, BOOL shift) {
    // Example for handle 5 of an unturned 100 by 50 stamp centred at 0, 0, dragged to x = 80: the
    // anchor shift is 50, so the pointer is at 130 and the new width is 130. The new centre is 65
    // in the anchor frame, 15 in the design. The change is dx 15 and dWidth 30, and the held edge
    // stays at -50.
    Change change;
    if (code == 10) {
        const double a = StampPointerAngle(stamp, design, shift);
        // The pointer angle runs clockwise and the stamp angle the other way, so 90 becomes 270.
        // The folding keeps the result within 0 to 359, so 0 does not turn into 360.
        const int angle = ((360 - CEMath::round(a)) % 360 + 360) % 360;
        change.dAngle = angle - stamp.m_nAngle;
        return change;
    }
    if (code < 2 || code > 9)
        return change;
    double W = 0, H = 0;
    CAffineTrans frame;
    StampDraggedSize(stamp, code, design, TRUE, &W, &H, &frame);
    const int newW = int(W), newH = int(H);
    float x = 0, y = 0;
    StampNewCentre(code, newW, newH, &x, &y);
    frame.InverseTransform(&x, &y);
    change.dx = CEMath::round(double(x) - stamp.m_nCenterX);
    change.dy = CEMath::round(double(y) - stamp.m_nCenterY);
    change.dWidth = newW - stamp.m_nWidth;
    change.dHeight = newH - stamp.m_nHeight;
    return change;
}

void CStpEditTool::ComputeHandleOutline(const CStampInfo& stamp, int code, CPoint design, BOOL shift,
                                        CPoint corners[4]) {
    // Filled first, so that a code outside 2 to 10 still gives the unchanged box.
    stamp.GetCornerPoint(corners);
    if (code == 10) {
        CStampInfo turned = stamp;
        const double a = StampPointerAngle(stamp, design, shift);
        turned.m_nAngle = ((360 - CEMath::round(a)) % 360 + 360) % 360;
        turned.GetCornerPoint(corners);
        return;
    }
    if (code < 2 || code > 9)
        return;
    double W = 0, H = 0;
    CAffineTrans frame;
    StampDraggedSize(stamp, code, design, FALSE, &W, &H, &frame);
    // The new box in the anchor frame: from the anchor toward the handle; a side that the drag
    // leaves keeps its old extent.
    const StampHandleGeometry g = StampAnchorOf(code, stamp.m_nWidth, stamp.m_nHeight);
    // The anchor lies at 0, so a dragged side runs from 0 to its size or from minus its size to 0.
    // A side with sign 0 is divided as in StampAnchorOf: an old size of 5 gives -2 to 3.
    auto span = [](int sign, double size, float shift, int old) {
        if (sign == 0)
            return std::pair<double, double>(shift - old / 2, shift + (old + 1) / 2);
        return sign > 0 ? std::pair<double, double>(0, size) : std::pair<double, double>(-size, 0);
    };
    const auto xs = span(g.sx, W, g.tx, stamp.m_nWidth);
    const auto ys = span(g.sy, H, g.ty, stamp.m_nHeight);
    // The order goes round the box, so the closed polyline does not cross itself.
    const double px[4] = {xs.first, xs.first, xs.second, xs.second};
    const double py[4] = {ys.first, ys.second, ys.second, ys.first};
    for (int i = 0; i < 4; ++i) {
        float x = float(px[i]), y = float(py[i]);
        frame.InverseTransform(&x, &y);
        corners[i] = CPoint(CEMath::round(x), CEMath::round(y));
    }
}

void CStpEditTool::TrackHandleDrag(IToolView* view, CPoint point, BOOL shift) {
    // Computed anew from the current stamp, which stays unchanged until the release, so errors do
    // not build up during the drag.
    ComputeHandleOutline(view->GetCurrentStamp(), m_nHandle, StampDesignOf(view, point), shift, m_Corners);
}

void CStpEditTool::CommitHandleDrag(IToolView* view, CPoint point, BOOL shift) {
    const Change c = ComputeHandleChange(view->GetCurrentStamp(), m_nHandle, StampDesignOf(view, point), shift);
    view->InvalidateStamp();
    view->ChangeCurrentStampParams(c.dx, c.dy, c.dWidth, c.dHeight, c.dAngle);
    view->InvalidateStamp();
    ReloadDialog(view);
}
