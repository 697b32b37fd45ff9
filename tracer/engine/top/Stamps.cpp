// Stamps in areas: choosing the area, placing the stamp the stamp dialog describes, picking,
// moving, resizing and turning a placed stamp, each change one edit of the history.
#include "tracer/engine/top/Othc.h"

#include "geometry/Geocmn.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/os/time/Clock.h"

#include <cmath>

namespace {

// A press on a stamp that was not yet current turns into a drag only after more than this time, so
// a quick click with a slight slip selects the stamp without shifting it.
constexpr uint32_t kHoldMs = 80;
// Both limits apply to the doubled box used here, so a side of 20 is a stamp whose m_nWidth is 10.
constexpr int kMinSide = 20;   // model units: 1 mm
constexpr int kMaxSide = 2000; // 100 mm

bool TakesStamps(const AreaItem* area) { return area->regionSew.regionKind >= 1 && area->regionSew.regionKind <= 3; }

// Stamp geometry here is in model units at the view's zoom: every CStampInfo call is given the
// zoom as its magnification, so the box counts twice as large and drawing scales to the view.
// Picking needs only the box, which any magnification doubles.
constexpr int kPickMag = 1000;

// The order of the handle points: their handle numbers.
constexpr int kHandleOfPoint[8] = {1, 6, 8, 3, 4, 7, 5, 2};

// The stamp's own frame from its corners: the centre and the unit vectors of its width and
// height (left top, left bottom, right bottom, right top).
struct StampFrame {
    double cx, cy, ux, uy, vx, vy;
};

// Takes only directions from the corner points, so the scale of mag1000 does not matter; the
// lengths come from m_nWidth and m_nHeight in StampFrameRule.
StampFrame FrameOf(const CStampInfo& stamp, int mag1000) {
    CPoint c[4];
    stamp.GetCornerPoint(c, mag1000);
    StampFrame f{};
    f.cx = stamp.m_nCenterX;
    f.cy = stamp.m_nCenterY;
    double ux = c[3].x - c[0].x, uy = c[3].y - c[0].y, vx = c[1].x - c[0].x, vy = c[1].y - c[0].y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu > 0) {
        f.ux = ux / lu;
        f.uy = uy / lu;
    } else {
        // A side of no length has no direction, so the stamp's angle gives it. With y growing
        // downwards the sine is negated: at 90 degrees u is (0, -1), and v, a quarter turn on, is
        // (1, 0).
        const double a = stamp.m_nAngle * 3.14159265358979323846 / 180.0;
        f.ux = std::cos(a);
        f.uy = -std::sin(a);
    }
    if (lv > 0) {
        f.vx = vx / lv;
        f.vy = vy / lv;
    } else {
        f.vx = -f.uy;
        f.vy = f.ux;
    }
    return f;
}

} // namespace

void COthc::ResetStamp() {
    m_curStamp = CStampInfo();
    // An index of -1 means no current stamp. The drag state is 0 for none, 1 for a press still
    // within the hold time, 2 for moving and 3 for pulling a handle.
    m_nCurStamp = -1;
    m_nStampDrag = 0;
}

// Returns a copy, so changes to it reach the area only through ChangeStamp. A miss and a null area
// both give a default stamp, so callers must test the index for -1.
CStampInfo COthc::FindStampAt(const AreaItem* area, const CPoint& point, int* index) {
    if (index)
        *index = -1;
    if (!area)
        return CStampInfo();
    // DrawAreaStamps paints in ascending order, so searching backwards finds the stamp that is
    // visible on top.
    for (INT_PTR i = area->stamps.GetSize() - 1; i >= 0; --i)
        if (area->stamps[i].Contains(point, kPickMag)) {
            if (index)
                *index = int(i);
            return area->stamps[i];
        }
    return CStampInfo();
}

int COthc::AddStamp(AreaItem* area, const CStampInfo& stamp) {
    EditRecord record(EDIT_STAMP_ADD);
    record.target = area;
    record.stamp = stamp;
    // EditStamp reports the touched rectangle here; it is dropped because the callers work out
    // their own redraw area.
    RECT changed = EmptyBounds();
    return EditStamp(record, changed);
}

int COthc::ChangeStamp(AreaItem* area, int index, const CStampInfo& stamp) {
    EditRecord record(EDIT_STAMP_CHANGE);
    record.target = area;
    record.index = index;
    record.stamp = stamp;
    RECT changed = EmptyBounds();
    return EditStamp(record, changed);
}

bool COthc::RemoveCurrentStamp(const TraceViewInfo& view, RECT* redraw) {
    AreaItem* area = AsArea(m_pCurObj);
    if (!area || m_nCurStamp < 0 || ZoomRefused(view.zoom))
        return false;
    EditRecord record(EDIT_STAMP_REMOVE);
    record.target = area;
    record.stamp = m_curStamp;
    RECT changed = EmptyBounds();
    if (!EditStamp(record, changed))
        return false;
    if (redraw) {
        RECT r;
        CPageGeometry::RoundFloatRect(&r, area->extent.left, area->extent.top, area->extent.right, area->extent.bottom);
        InvalidateModelRect(r, view.zoom, redraw, 8);
    }
    // Cleared only once the edit is made: a refused edit leaves the stamp current, while after a
    // removal the old index may name another stamp.
    ResetStamp();
    return true;
}

// The values go into m_curStamp even when no stamp is current, but an edit is recorded, and a
// non-zero result possible, only with a current area and stamp.
int COthc::SetStampPattern(const CTilePat& pattern, int width, int height, int angle) {
    m_curStamp.m_TilePat = pattern;
    m_curStamp.m_nWidth = width;
    m_curStamp.m_nHeight = height;
    m_curStamp.m_nAngle = angle;
    AreaItem* area = AsArea(m_pCurObj);
    if (!area || m_nCurStamp < 0)
        return 0;
    return ChangeStamp(area, m_nCurStamp, m_curStamp);
}

void COthc::SetStampTemplate(const CTilePat& pattern, int width, int height, int angle) {
    // The template's centre is left alone, since StampClick sets it on each copy it places.
    m_stampTemplate.m_TilePat = pattern;
    m_stampTemplate.m_nWidth = width;
    m_stampTemplate.m_nHeight = height;
    m_stampTemplate.m_nAngle = angle;
}

// The area must not be null. Refusing one clears the current object but leaves m_nCurEntry as it
// was, so that index means something only while m_pCurObj is set. Kind 0 is refused silently,
// other unsuitable kinds with a beep.
void COthc::ChooseStampArea(AreaItem* area, int entry, bool& current) {
    if (TakesStamps(area)) {
        m_pCurObj = area;
        m_nCurEntry = entry;
        current = true;
    } else {
        if (area->regionSew.regionKind != 0)
            m_program.Beep();
        m_pCurObj = nullptr;
        current = false;
    }
}

// Works in two clicks: the first on an area only makes it current, a further one on the same area
// places a stamp centred on the mouse. A result of 0 means no stamp was added, yet changed and
// current may still be set because the choice of area changed.
int COthc::StampClick(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y) {
    changed = false;
    current = false;
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    // View pixels to model units, with 1000 as full size: at zoom 500, pixel 120 is model position
    // 240.
    const int mx = x * 1000 / z, my = y * 1000 / z;
    // The 64-bit product is needed because 24000 times the zoom leaves the int range above a zoom
    // of 89478.
    const RECT whole{0, 0, int(int64_t(24000) * z / 1000), int(int64_t(24000) * z / 1000)};
    CObjlst& step = Step();
    // Searched from the end, so where areas overlap the later entry gets the click.
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        AreaItem* area = AsArea(e.item);
        if (e.IsDeleted() || !area || !AreaHoldsPoint(area, mx, my))
            continue;
        if (redraw)
            *redraw = whole;
        changed = true;
        if (area != m_pCurObj) {
            ChooseStampArea(area, i, current);
            return 0;
        }
        m_nCurEntry = i;
        current = true;
        if (m_program.HasStampDialog()) {
            // A dialog that is not loaded must validate before its values are read; otherwise the
            // click ends with the area current and no stamp placed.
            if (!m_program.IsStampDialogLoaded() && !m_program.ValidateStampDialog())
                return 0;
            CTilePat pattern;
            int w = 0, h = 0, a = 0;
            m_program.GetStampDialogValues(pattern, w, h, a);
            if (pattern.GetSize() == 0)
                return 0;
            SetStampTemplate(pattern, w, h, a);
        }
        // Without a stamp dialog the template from an earlier SetStampTemplate is used, and it may
        // still be empty.
        if (m_stampTemplate.m_TilePat.GetSize() == 0)
            return 0;
        CStampInfo stamp = m_stampTemplate;
        stamp.m_nCenterX = mx;
        stamp.m_nCenterY = my;
        return AddStamp(area, stamp);
    }
    DropCurrent(changed, current, redraw, view);
    return 0;
}

// Takes model units but compares in pixels, so the handles keep the same size on screen at any
// zoom. They are tested before the body, because they overlap its edge and would otherwise be
// hidden by it. The result is a handle number from 1 to 8, HIT_ROTATE, HIT_SELECTION or 0.
int COthc::StampHitTest(int zoom, int mx, int my) {
    if (m_nCurStamp < 0 || ZoomRefused(zoom))
        return 0;
    CPoint h[9];
    m_curStamp.GetHandlePoint(h, zoom);
    const int px = int(int64_t(mx) * zoom / 1000), py = int(int64_t(my) * zoom / 1000);
    auto square = [zoom](const CPoint& p) {
        // Must match the square in DrawStampHandles, or the handles would react beside the place
        // they are drawn.
        const int x = int(int64_t(p.x) * zoom / 1000), y = int(int64_t(p.y) * zoom / 1000);
        return CRect(x - 5, y - 5, x + 5, y + 5);
    };
    for (int i = 0; i < 8; ++i)
        if (square(h[i]).PtInRect(CPoint(px, py)))
            return kHandleOfPoint[i];
    // Point 7 is the top middle handle; point 8 is not a position but the offset from there to the
    // turning handle, already in pixels and so not scaled by the zoom.
    CRect rotate = square(h[7]);
    rotate.OffsetRect(h[8].x, h[8].y);
    if (rotate.PtInRect(CPoint(px, py)))
        return HIT_ROTATE;
    return m_curStamp.Contains(CPoint(mx, my), zoom) ? HIT_SELECTION : 0;
}

// Tries the current stamp first, then the other stamps of the current area, then the areas. The
// order matters: handles reach outside the box, and a current stamp lying under another must stay
// within reach.
void COthc::StampPress(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y) {
    changed = false;
    current = false;
    const int z = view.zoom;
    if (ZoomRefused(z))
        return;
    m_nStampDrag = 0;
    const int mx = x * 1000 / z, my = y * 1000 / z;
    m_ptStampLast = POINT{mx, my};
    // StampRelease measures the whole move from this point, while m_ptStampLast advances with each
    // step of the outline.
    m_ptDown = POINT{mx, my};
    const RECT whole{0, 0, int(int64_t(24000) * z / 1000), int(int64_t(24000) * z / 1000)};
    if (m_nCurStamp >= 0) {
        const int hit = StampHitTest(z, mx, my);
        if (hit) {
            m_nStampDrag = hit == HIT_SELECTION ? 2 : 3;
            m_nHitState = hit;
            // The outline being dragged lives in these corners, in model units; m_curStamp itself
            // stays unchanged until the release.
            m_curStamp.GetCornerPoint(m_ptStampCorner, z);
            if (redraw)
                *redraw = whole;
            changed = current = true;
            return;
        }
    }
    AreaItem* area = AsArea(m_pCurObj);
    if (area) {
        int index = -1;
        const CStampInfo found = FindStampAt(area, CPoint(mx, my), &index);
        if (index >= 0) {
            m_curStamp = found;
            m_nCurStamp = index;
            // A stamp only now made current waits for the hold time; one that was already current
            // is dragged at once.
            m_nStampDrag = 1;
            m_curStamp.GetCornerPoint(m_ptStampCorner, z);
            m_nStampTick = GetTickCount();
            if (redraw)
                *redraw = whole;
            changed = current = true;
            return;
        }
    }
    // The press met no stamp, so the current one is given up even if the same area is chosen again
    // below.
    ResetStamp();
    CObjlst& step = Step();
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        AreaItem* a = AsArea(e.item);
        if (e.IsDeleted() || !a || !AreaHoldsPoint(a, mx, my))
            continue;
        if (redraw)
            *redraw = whole;
        changed = true;
        ChooseStampArea(a, i, current);
        return;
    }
    DropCurrent(changed, current, redraw, view);
}

// Applies a handle drag to the stamp in place, keeping the opposite side or corner fixed. The flag
// centre acts only on turning, where it snaps to steps of 15 degrees. Another handle number leaves
// the stamp as it is, but the corners are still filled in.
void COthc::StampFrameRule(CStampInfo& stamp, int handle, int mx, int my, bool centre, CPoint corners[4], int mag1000) {
    const StampFrame f = FrameOf(stamp, mag1000);
    const double w = stamp.m_nWidth * 20.0 / 10.0, h = stamp.m_nHeight * 20.0 / 10.0;
    if (handle == HIT_ROTATE) {
        double a = CGeocmn::Angle(f.cx, f.cy, f.cx, f.cy - 10.0, double(mx), double(my));
        // Adding half a step before cutting off rounds to the nearest step: 52 gives 45, 53 gives
        // 60.
        if (centre)
            a = int((a + 7.5) / 15.0) * 15.0;
        // The measured angle runs against m_nAngle, hence 360 minus it; the double remainder keeps
        // the result within 0 to 359, so a measured 0 stays 0 instead of becoming 360.
        stamp.m_nAngle = ((360 - int(std::floor(a + 0.5))) % 360 + 360) % 360;
    } else if (handle >= 1 && handle <= 8) {
        // The mouse in the stamp's frame.
        const double dx = mx - f.cx, dy = my - f.cy;
        // Projecting on the unit vectors undoes the stamp's turn, so the sides below can be
        // treated as upright.
        const double lx = dx * f.ux + dy * f.uy, ly = dx * f.vx + dy * f.vy;
        const bool left = handle == 1 || handle == 4 || handle == 6, right = handle == 3 || handle == 5 || handle == 8;
        const bool top = handle == 1 || handle == 2 || handle == 3, bottom = handle == 6 || handle == 7 || handle == 8;
        // The kept side on each axis and the direction towards the handle.
        const double keptX = left ? w / 2 : -w / 2, keptY = top ? h / 2 : -h / 2;
        // Example for the right handle of a 100 by 60 box: the kept side is at -50, and a mouse at
        // 70 gives a width of (70 + 50) * 1 = 120.
        const double sx = left ? -1.0 : 1.0, sy = top ? -1.0 : 1.0;
        double nw = w, nh = h;
        const bool corner = (left || right) && (top || bottom);
        if (corner) {
            nw = std::max(0.0, (lx - keptX) * sx);
            nh = std::max(0.0, (ly - keptY) * sy);
            // The smaller ratio wins, so the proportions hold and the box does not pass the mouse:
            // 100 by 60 pulled to 120 by 75 gives ratios 1.2 and 1.25, hence 120 by 72.
            const double r = std::min(w > 0 ? nw / w : 0.0, h > 0 ? nh / h : 0.0);
            nw = w * r;
            nh = h * r;
            // The longer side is checked against the maximum and the shorter against the minimum,
            // the other following in proportion: 10 by 6 from a 100 by 60 box becomes about 33 by
            // 20.
            if (w > h) {
                if (nw > kMaxSide) {
                    nh = kMaxSide * h / w;
                    nw = kMaxSide;
                } else if (nh < kMinSide) {
                    nw = kMinSide * w / h;
                    nh = kMinSide;
                }
            } else {
                if (nh > kMaxSide) {
                    nw = w > 0 ? kMaxSide * w / h : nw;
                    nh = kMaxSide;
                } else if (nw < kMinSide) {
                    nh = w > 0 ? kMinSide * h / w : kMinSide;
                    nw = kMinSide;
                }
            }
        } else if (left || right) {
            nw = std::clamp((lx - keptX) * sx, double(kMinSide), double(kMaxSide));
        } else {
            nh = std::clamp((ly - keptY) * sy, double(kMinSide), double(kMaxSide));
        }
        // The new centre in the frame, then back.
        const double ncx = (left || right) ? keptX + sx * nw / 2 : 0.0;
        const double ncy = (top || bottom) ? keptY + sy * nh / 2 : 0.0;
        // The centre moves by half the growth, along the stamp's own axes: in the example of 100
        // to 120 it shifts 10 units to the right, which keeps the left side in place.
        stamp.m_nCenterX = Round(f.cx + ncx * f.ux + ncy * f.vx);
        stamp.m_nCenterY = Round(f.cy + ncx * f.uy + ncy * f.vy);
        // Back to the stamp's half-size units: growing from 100 to 120 adds 10 to m_nWidth.
        stamp.m_nWidth = Round(stamp.m_nWidth + (nw - w) / 2.0);
        stamp.m_nHeight = Round(stamp.m_nHeight + (nh - h) / 2.0);
    }
    if (corners)
        stamp.GetCornerPoint(corners, mag1000);
}

int COthc::StampMove(CDC* dc, const TraceViewInfo& view, bool centre, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    const int mx = x * 1000 / z, my = y * 1000 / z;
    if (m_nStampDrag == 1) {
        // Returns before m_ptStampLast is updated, so the first real step covers the whole
        // distance since the press.
        if (GetTickCount() - m_nStampTick <= kHoldMs)
            return HIT_SELECTION;
        m_nStampDrag = 2;
    }
    if (m_nStampDrag == 2) {
        DrawStampFrame(z, dc);
        for (CPoint& c : m_ptStampCorner)
            c.Offset(mx - m_ptStampLast.x, my - m_ptStampLast.y);
        DrawStampFrame(z, dc);
    } else if (m_nStampDrag == 3) {
        // The outline must be inverted at its old corners before StampFrameRule overwrites them,
        // as the place to erase would then be lost.
        DrawStampFrame(z, dc);
        // Each step starts from the untouched stamp, so rounding does not add up during the drag.
        CStampInfo probe = m_curStamp;
        StampFrameRule(probe, m_nHitState, mx, my, centre, m_ptStampCorner, z);
        DrawStampFrame(z, dc);
    }
    m_ptStampLast = POINT{mx, my};
    return StampHitTest(z, mx, my);
}

int COthc::StampRelease(const TraceViewInfo& view, RECT* redraw, bool& changed, bool centre, int x, int y) {
    changed = false;
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    const int mx = x * 1000 / z, my = y * 1000 / z;
    AreaItem* area = AsArea(m_pCurObj);
    // A release at the press point makes no edit, so a plain click leaves no entry in the history.
    // Nor does a drag state of 1, where the stamp was merely selected.
    if (area && m_nCurStamp >= 0 && (mx != m_ptDown.x || my != m_ptDown.y)) {
        if (m_nStampDrag == 2) {
            m_curStamp.MovePos(mx - m_ptDown.x, my - m_ptDown.y);
            changed = ChangeStamp(area, m_nCurStamp, m_curStamp) != 0;
        } else if (m_nStampDrag == 3) {
            StampFrameRule(m_curStamp, m_nHitState, mx, my, centre, nullptr, z);
            changed = ChangeStamp(area, m_nCurStamp, m_curStamp) != 0;
        }
        if (changed && redraw)
            *redraw = RECT{0, 0, int(int64_t(24000) * z / 1000), int(int64_t(24000) * z / 1000)};
    }
    m_nStampDrag = 0;
    return changed ? 1 : 0;
}

void COthc::DrawStampFrame(int zoom, CDC* dc) {
    if (!dc || ZoomRefused(zoom))
        return;
    CPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = CPoint(int(int64_t(m_ptStampCorner[i].x) * zoom / 1000), int(int64_t(m_ptStampCorner[i].y) * zoom / 1000));
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    // With this mode, drawing the same outline a second time restores the pixels, which is how
    // StampMove erases it.
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    dc->Polygon(p, 4);
    dc->SetROP2(oldRop);
    // The local pen must be out of the device context before it is destroyed.
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

void COthc::DrawStampHandles(CDC* dc, int zoom) {
    if (!IsTracingView(dc) || ZoomRefused(zoom) || m_nCurStamp < 0)
        return;
    CPoint h[9];
    m_curStamp.GetHandlePoint(h, zoom);
    auto square = [zoom](const CPoint& p) {
        const int x = int(int64_t(p.x) * zoom / 1000), y = int(int64_t(p.y) * zoom / 1000);
        return CRect(x - 5, y - 5, x + 5, y + 5);
    };
    CGdiObject* oldPen = dc->SelectStockObject(WHITE_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    for (int i = 0; i < 8; ++i)
        dc->Ellipse(square(h[i]));
    CBrush red(RGB(255, 0, 0));
    dc->SelectObject(&red);
    CRect rotate = square(h[7]);
    rotate.OffsetRect(h[8].x, h[8].y);
    dc->Ellipse(rotate);
    if (oldPen)
        dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    // A repaint wipes the inverted outline; it is put back here so that the next StampMove erases
    // something that is there.
    if (m_nStampDrag == 2 || m_nStampDrag == 3)
        DrawStampFrame(zoom, dc);
}

void COthc::DrawAreaStamps(const AreaItem* area, CDC* dc, int zoom) {
    if (!area || !IsTracingView(dc) || !m_bStampTool || ZoomRefused(zoom))
        return;
    // Once an object is current, only that area shows its stamps, and unclipped, so parts beyond
    // the outline stay visible for editing.
    if (m_pCurObj && m_pCurObj != area)
        return;
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    // Saved with the dotted pen already selected, so restoring removes the clipping but not the
    // pen, which is put back separately.
    const int state = dc->SaveDC();
    if (!m_pCurObj && area->points) {
        // Clipped to the area's outline.
        int n = 0;
        std::vector<CPoint> pts = NewUserPoints(area->points.get(), area->frame, area->scaleX, area->scaleY, zoom, n);
        // Fewer than three points enclose nothing to clip to, so the stamps are then drawn
        // unclipped.
        if (n > 2) {
            dc->BeginPath();
            dc->Polygon(pts.data(), n);
            dc->EndPath();
            // SelectClipPath reads the fill mode of the moment to decide what lies inside the
            // path, so the mode may be put back only after it.
            const int oldFill = dc->SetPolyFillMode(WINDING);
            dc->SelectClipPath(RGN_AND);
            dc->SetPolyFillMode(oldFill);
        }
    }
    for (INT_PTR i = 0; i < area->stamps.GetSize(); ++i)
        area->stamps[i].Draw(dc, zoom);
    dc->RestoreDC(state);
    dc->SelectObject(oldPen);
}
