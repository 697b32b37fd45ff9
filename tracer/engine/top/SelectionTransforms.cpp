// Transforms of the selection: the dragged frame's feedback, the records the release builds, and
// the nudges, mirrors, numeric scales and turns, deletes, duplicates and pastes.
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Codes 1 to 8 follow LayoutHandles: 1, 2, 3 along the top, 4 left, 5 right, 6, 7, 8 along the
// bottom. A corner belongs to two sides, so code 6 is both left and bottom.
bool LeftSide(int h) { return h == 1 || h == 4 || h == 6; }
bool TopSide(int h) { return h == 1 || h == 2 || h == 3; }
bool RightSide(int h) { return h == 3 || h == 5 || h == 8; }
bool BottomSide(int h) { return h == 6 || h == 7 || h == 8; }
bool IsCorner(int h) { return h == 1 || h == 3 || h == 6 || h == 8; }

// The pivot is the centre of r, so a numeric scale grows to both sides, unlike a dragged handle,
// which holds the opposite side.
EditRecord MakeScaleEdit(float sx, float sy, const CFRect& r) {
    EditRecord record(EDIT_SCALE_FACTORS);
    record.factorX = sx;
    record.factorY = sy;
    record.pivotX = (r.left + r.right) / 2.0f;
    record.pivotY = (r.top + r.bottom) / 2.0f;
    record.p1 = CGeocore::Round(r.left);
    record.p2 = CGeocore::Round(r.top);
    record.p3 = CGeocore::Round(r.right);
    record.p4 = CGeocore::Round(r.bottom);
    return record;
}

// The degrees count anticlockwise while the record's angle is positive clockwise, as y runs
// downwards. 90 becomes -90 and 270 becomes 90, so input from 0 to 359 gives a turn from -179 to
// 180. The angle travels in factorX, the same way TrackTransform leaves it in m_fScaleX.
EditRecord MakeRotateEdit(int degrees, const CFRect& r) {
    EditRecord record(EDIT_ROTATE);
    const int turn = degrees < 180 ? -degrees : 360 - degrees;
    record.factorX = float(turn * kPi / 180.0);
    record.factorY = 1.0f;
    record.p1 = CGeocore::Round(r.left);
    record.p2 = CGeocore::Round(r.top);
    record.p3 = CGeocore::Round(r.right);
    record.p4 = CGeocore::Round(r.bottom);
    return record;
}

} // namespace

// Pushes each axis out to at least e from the anchor, on the side where the point already is. With
// a = 100 and e = 20, 110 becomes 120, and 100 itself becomes 80, since a distance of zero counts
// as the lower side. This keeps a dragged frame from collapsing to nothing.
int COthc::KeepDistance(POINT& point, float ax, float ay, int e, bool centre) {
    // Around a centre the opposite side moves as well, so half the distance gives the same
    // smallest size.
    if (centre)
        e = Round(e / 2.0);
    int moved = 0;
    auto axis = [&](LONG& c, float a) {
        const double d = double(c) - a;
        if (d > 0 && d < e) {
            c = Round(double(a) + e);
            moved = 1;
        } else if (d > -e && d <= 0) {
            c = Round(double(a) - e);
            moved = 1;
        }
    };
    axis(point.x, ax);
    axis(point.y, ay);
    return moved;
}

// A geometric edit marks areas with SelectAreasInBox beforehand, and those marks have to be taken
// off again here. A delete marks none and passes false.
void COthc::FinishEdit(const RECT& changed, int zoom, RECT* redraw, int margin, bool geometric) {
    if (geometric)
        DeselectAreasInAllSteps();
    if (redraw)
        InvalidateModelRect(changed, zoom, redraw, margin);
}

// Computes the frame for the cursor in view pixels and leaves the result in m_fDragX, m_fDragY,
// m_fScaleX and m_fScaleY, from which EndDrag builds its record. The model itself is not changed.
// Phase 0 is the first call of a drag and phase 1 a following one, where the previous frame is
// still on the screen.
void COthc::TrackTransform(int phase, CDC* dc, const TraceViewInfo& view, bool centre, int x, int y, bool underlay) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return;
    const int state = m_nHitState;
    const float k = float(z) / 1000.0f;
    // The selection is kept in model units and the press point in pixels, so the frame is brought
    // to pixels first.
    const float fl = m_rcSel.left * k, ft = m_rcSel.top * k, fr = m_rcSel.right * k, fb = m_rcSel.bottom * k;
    const int cx = Round((double(fl) + fr) / 2.0), cy = Round((double(ft) + fb) / 2.0);
    const int dx = x - m_ptDown.x, dy = y - m_ptDown.y;
    const double a0 = std::atan2(double(m_ptDown.y - cy), double(m_ptDown.x - cx));
    // The smallest size is 20 model units but not under 8 pixels: zoom 1000 gives 20, zoom 200
    // gives 4 and so 8.
    const int e = std::max(8, z * 20 / 1000);
    m_fDragX = m_fDragY = 0.0f;

    if (state == HIT_ROTATE) {
        if (underlay)
            return;
        double a = std::atan2(double(y - cy), double(x - cx)) - a0;
        // For a turn, centre means snapping to steps of 15 degrees. An angle of 0.30 is 1.15 steps
        // and becomes 15 degrees; 0.40 is 1.53 steps and becomes 30.
        if (centre) {
            const double step = 0.2617994;
            a = std::ceil(a / step - 0.5) * step;
        }
        m_fScaleX = float(a);
        m_fScaleY = 1.0f;
        if (dc) {
            // The old frame is drawn once more with the old rectangle and angle, which removes it
            // in XOR mode, so m_rcTrack and m_dAngle may only be replaced after this.
            if (phase == 0)
                DrawSelectionFeedback(dc, view, z);
            else
                m_program.DrawXorRotatedFrame(dc, m_rcTrack, m_dAngle);
        }
        m_dAngle = a;
        RECT r;
        CPageGeometry::RoundFloatRect(&r, fl, ft, fr, fb);
        m_rcTrack = r;
        if (dc)
            m_program.DrawXorRotatedFrame(dc, m_rcTrack, m_dAngle);
        if (phase != 2) {
            const double deg = a * 180.0 / kPi;
            // The text counts anticlockwise from 0: a turn of 30 degrees clockwise shows 330, one
            // of 30 anticlockwise shows 30.
            const int shown = deg > 0.5 ? 360 - int(std::floor(deg + 0.5)) : int(std::floor(-deg + 0.5));
            char text[64];
            std::snprintf(text, sizeof text, "%3d %s", shown, m_program.LoadText(5070).c_str());
            m_program.SetStatusPaneText(text);
        }
        return;
    }
    if (state < 1 || state > 9)
        return;

    // The new frame as float edges.
    float nl = fl, nt = ft, nr = fr, nb = fb;
    if (state == HIT_SELECTION) {
        nl += float(dx);
        nr += float(dx);
        nt += float(dy);
        nb += float(dy);
        // For a move the drag fields hold an offset in pixels; for the handles they hold the
        // pivot.
        m_fScaleX = m_fScaleY = 1.0f;
        m_fDragX = float(dx);
        m_fDragY = float(dy);
        // Once the frame moves, the entry remembered by PressSelect for deselecting is dropped.
        if (phase == 1)
            m_nCurEntry = -1;
    } else if (IsCorner(state)) {
        // The p values are the dragged corner and the o values the opposite one, which stays in
        // place unless centre is set.
        const float px = LeftSide(state) ? fl : fr, py = TopSide(state) ? ft : fb;
        const float ox = LeftSide(state) ? fr : fl, oy = TopSide(state) ? fb : ft;
        POINT c{Round(double(px) + dx), Round(double(py) + dy)};
        const float ax = centre ? float(cx) : ox, ay = centre ? float(cy) : oy;
        KeepDistance(c, ax, ay, e, centre);
        float fx = (float(c.x) - ox) / (px - ox), fy = (float(c.y) - oy) / (py - oy);
        // Both axes take the smaller factor, which keeps the proportions. For a frame from 100,
        // 100 to 300, 200 with corner 8 dragged by 100, 20, the factors are 1.5 and 1.2, so c.x is
        // pulled back from 400 to 340.
        const float f = std::min(fx, fy);
        if (fx > fy)
            c.x = Round(double(ox) + double(f) * (px - ox));
        else if (fy > fx)
            c.y = Round(double(oy) + double(f) * (py - oy));
        fx = fy = f;
        float qx = ox, qy = oy;
        if (centre) {
            // The opposite corner is mirrored through the centre, so it moves as far as the
            // dragged one and the other way.
            qx = ox + px - float(c.x);
            qy = oy + py - float(c.y);
            const float w = fr - fl, h = fb - ft;
            const float nw = std::fabs(float(c.x) - qx), nh = std::fabs(float(c.y) - qy);
            // The factor is measured again from the new size, because both corners moved: a corner
            // 50 out on a width of 200 gives 300 / 200 = 1.5, not 1.25.
            float g = std::max(nw / w, nh / h);
            const float ncx = (float(c.x) + qx) / 2.0f, ncy = (float(c.y) + qy) / 2.0f;
            const bool beyondX = (px > ox) ? float(c.x) < ncx : float(c.x) > ncx;
            const bool beyondY = (py > oy) ? float(c.y) < ncy : float(c.y) > ncy;
            // A corner dragged past the centre turns the figure over, which the absolute sizes
            // above cannot show, so the sign is added here.
            if (beyondX || beyondY)
                g = -g;
            fx = fy = g;
            m_fDragX = ncx;
            m_fDragY = ncy;
        } else {
            m_fDragX = ox;
            m_fDragY = oy;
        }
        m_fScaleX = fx;
        m_fScaleY = fy;
        nl = std::min(qx, float(c.x));
        nr = std::max(qx, float(c.x));
        nt = std::min(qy, float(c.y));
        nb = std::max(qy, float(c.y));
        // Keep the drawn orientation for the inside-out test below.
        if (LeftSide(state)) {
            nl = float(c.x);
            nr = qx;
        } else {
            nl = qx;
            nr = float(c.x);
        }
        if (TopSide(state)) {
            nt = float(c.y);
            nb = qy;
        } else {
            nt = qy;
            nb = float(c.y);
        }
    } else {
        const bool vertical = state == 2 || state == 7;
        // Here p is the dragged edge and o the opposite one, both on the single axis that this
        // handle changes.
        const float p = vertical ? (state == 2 ? ft : fb) : (state == 4 ? fl : fr);
        const float o = vertical ? (state == 2 ? fb : ft) : (state == 4 ? fr : fl);
        POINT c{vertical ? 0 : Round(double(p) + dx), vertical ? Round(double(p) + dy) : 0};
        const float anchor = centre ? float(vertical ? cy : cx) : o;
        POINT probe = c;
        // Only the dragged axis is kept at the distance.
        if (vertical) {
            // The unused axis is set two million away from its anchor, so KeepDistance leaves it
            // alone.
            probe.x = 1000000;
            KeepDistance(probe, -1000000.0f, anchor, e, centre);
            c.y = probe.y;
        } else {
            probe.y = 1000000;
            KeepDistance(probe, anchor, -1000000.0f, e, centre);
            c.x = probe.x;
        }
        const float s = float(vertical ? c.y : c.x);
        // The factor keeps its sign, so an edge dragged past the opposite one gives a negative
        // value. For left edge 100 and right edge 300, a drag to 50 gives -250 / -200 = 1.25.
        float q = o, f = (s - o) / (p - o);
        if (centre) {
            // With centre the other edge mirrors the dragged one: in the same example q is 350 and
            // the factor -300 / -200 = 1.5.
            q = o + p - s;
            const float size = p - o;
            f = (s - q) / size;
            if (vertical)
                m_fDragY = (s + q) / 2.0f;
            else
                m_fDragX = (s + q) / 2.0f;
        } else {
            if (vertical)
                m_fDragY = o;
            else
                m_fDragX = o;
        }
        m_fScaleX = vertical ? 1.0f : f;
        m_fScaleY = vertical ? f : 1.0f;
        if (vertical) {
            if (state == 2) {
                nt = s;
                nb = q;
            } else {
                nt = q;
                nb = s;
            }
            if (!centre)
                m_fDragX = fl;
        } else {
            if (state == 4) {
                nl = s;
                nr = q;
            } else {
                nl = q;
                nr = s;
            }
            if (!centre)
                m_fDragY = ft;
        }
    }

    if (dc) {
        // The previous frame has to be removed before m_rcTrack is replaced; the first call has
        // none and deals with the selection feedback instead.
        if (phase == 1)
            m_program.DrawXorRect(dc, m_rcTrack);
        else if (phase == 0 && !underlay)
            DrawSelectionFeedback(dc, view, z);
    }
    RECT t{Round(nl), Round(nt), Round(nr), Round(nb)};
    // A frame dragged inside out is put in order for drawing. The 8 pixel shift goes into the
    // drawn frame alone: handle 5 dragged to 70 with the left edge at 100 gives 70 to 100, then 62
    // to 92. The factors and the pivot stay as computed.
    if (t.left >= t.right) {
        std::swap(t.left, t.right);
        if (!centre && state != 2 && state != 7 && state != HIT_SELECTION) {
            const int shift = LeftSide(state) ? 8 : (RightSide(state) ? -8 : 0);
            t.left += shift;
            t.right += shift;
        }
    }
    if (t.top >= t.bottom) {
        std::swap(t.top, t.bottom);
        if (!centre && state != 4 && state != 5 && state != HIT_SELECTION) {
            const int shift = TopSide(state) ? 8 : (BottomSide(state) ? -8 : 0);
            t.top += shift;
            t.bottom += shift;
        }
    }
    m_rcTrack = t;
    if (dc)
        m_program.DrawXorRect(dc, m_rcTrack);
    // Pixels go back to model units and are divided by 20: 100 pixels at zoom 500 are 200 units
    // and show as 10.
    ShowSizeText(float(t.right - t.left) * 1000.0f / float(z) / 20.0f,
                 float(t.bottom - t.top) * 1000.0f / float(z) / 20.0f);
}

// Turns the values left by the last TrackTransform into one edit. The position given here only
// decides whether there was a drag at all, so tracking must already have been done for the release
// point and with the same centre flag.
int COthc::EndDrag(const TraceViewInfo& view, RECT* redraw, bool centre, bool copy, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    const int state = m_nHitState;
    // A release on the press point edits nothing and only puts the hit state back to its resting
    // value.
    if (x == m_ptDown.x && y == m_ptDown.y) {
        if ((state >= 1 && state <= 8) || state == HIT_ROTATE)
            m_nHitState = HIT_SELECTION;
        else if (state == HIT_SEGMENT)
            m_nHitState = HIT_POINTS;
        return 0;
    }
    if (state < 1 || (state > 9 && state != HIT_ROTATE))
        return 0;
    EditRecord record(state);
    // Drag values are in pixels and the record is in model units: 30 pixels at zoom 500 become 60.
    // After a turn both are zero.
    record.pivotX = m_fDragX * 1000.0f / float(z);
    record.pivotY = m_fDragY * 1000.0f / float(z);
    record.factorX = m_fScaleX;
    record.factorY = m_fScaleY;
    RECT sel;
    CPageGeometry::RoundFloatRect(&sel, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    record.p1 = sel.left;
    record.p2 = sel.top;
    record.p3 = sel.right;
    record.p4 = sel.bottom;
    // For a handle without centre, the pivot is read straight from the fixed side of m_rcSel, so
    // it does not go through the conversion to pixels and back.
    if (state >= 1 && state <= 8 && !centre) {
        record.pivotX = (LeftSide(state) ? m_rcSel.right : m_rcSel.left);
        record.pivotY = (TopSide(state) ? m_rcSel.bottom : m_rcSel.top);
        if (state == 2 || state == 7)
            record.pivotX = m_rcSel.left;
        if (state == 4 || state == 5)
            record.pivotY = m_rcSel.top;
    }
    // The areas inside the old frame are marked so that the edit takes them along with the lines.
    // The marks are temporary and are removed after the edit, whether or not it succeeded.
    Step().SelectAreasInBox(sel);
    RECT changed = EmptyBounds();
    int ok = 0;
    // Only a move can leave a copy behind, and for a move the pivot fields carry the offset that
    // the duplicate needs.
    if (copy && state == HIT_SELECTION)
        ok = DuplicateSelection(changed, record.pivotX, record.pivotY);
    else
        ok = ApplyEditToSelection(changed, record, 3);
    DeselectAreasInAllSteps();
    if (ok && redraw)
        InvalidateModelRect(changed, z, redraw, 8);
    RefreshSelectionState();
    ShowSelectionSize(false);
    return ok ? 1 : 0;
}

// With useRect the scale works about the given frame instead of the current selection frame. The
// factors are relative to the geometry as it is now, so repeated calls multiply.
int COthc::ScaleSelection(const TraceViewInfo& view, float sx, float sy, RECT* redraw, bool useRect,
                          const CFRect& rect) {
    if (ZoomRefused(view.zoom))
        return 0;
    const CFRect r = useRect ? rect : m_rcSel;
    EditRecord record = MakeScaleEdit(sx, sy, r);
    RECT box;
    CPageGeometry::RoundFloatRect(&box, r.left, r.top, r.right, r.bottom);
    Step().SelectAreasInBox(box);
    RECT changed = EmptyBounds();
    const int ok = ApplyEditToSelection(changed, record, 3);
    if (ok)
        FinishEdit(changed, view.zoom, redraw, 8, true);
    else
        DeselectAreasInAllSteps();
    RefreshSelectionState();
    return ok;
}

// The degrees go to the record unreduced, whereas PreviewRotateSelection first brings them into 0
// to 359.
int COthc::RotateSelection(const TraceViewInfo& view, int degrees, RECT* redraw, bool useRect, const CFRect& rect) {
    if (ZoomRefused(view.zoom))
        return 0;
    const CFRect r = useRect ? rect : m_rcSel;
    EditRecord record = MakeRotateEdit(degrees, r);
    RECT box;
    CPageGeometry::RoundFloatRect(&box, r.left, r.top, r.right, r.bottom);
    Step().SelectAreasInBox(box);
    RECT changed = EmptyBounds();
    const int ok = ApplyEditToSelection(changed, record, 3);
    if (ok)
        FinishEdit(changed, view.zoom, redraw, 8, true);
    else
        DeselectAreasInAllSteps();
    RefreshSelectionState();
    return ok;
}

int COthc::PreviewScaleSelection(const TraceViewInfo& view, float sx, float sy, RECT* redraw, const CFRect& rect) {
    EditRecord record = MakeScaleEdit(sx, sy, rect);
    return PreviewTransform(view, record, redraw, rect);
}

int COthc::PreviewRotateSelection(const TraceViewInfo& view, int degrees, RECT* redraw, const CFRect& rect) {
    // The remainder of a negative number is negative in C++, hence the second step: -90 gives -90
    // + 360 = 270, which turns by 90 clockwise.
    EditRecord record = MakeRotateEdit(((degrees % 360) + 360) % 360, rect);
    return PreviewTransform(view, record, redraw, rect);
}

// Each preview starts from the geometry saved by the first one, so previews replace each other:
// 1.5 followed by 2.0 shows 2.0, not 3.0. An empty m_previewCopy means that no preview is in
// force.
int COthc::PreviewTransform(const TraceViewInfo& view, EditRecord& record, RECT* redraw, const CFRect& rect) {
    if (ZoomRefused(view.zoom))
        return 0;
    RECT box;
    CPageGeometry::RoundFloatRect(&box, rect.left, rect.top, rect.right, rect.bottom);
    Step().SelectAreasInBox(box);
    RECT changed = EmptyBounds();
    if (m_previewCopy.empty()) {
        // Every item the edit can reach: the marked entries with the items after them and all
        // their sub-items.
        std::vector<TraceItem*> pending;
        CObjlst& step = Step();
        for (int i = 0; i < step.GetCount(); ++i)
            if (step.Entry(i).state != STATE_NONE && !step.Entry(i).IsDeleted())
                pending.push_back(step.Entry(i).item);
        // Items can be reached both as entries and through another item's next or child, so each
        // is saved once only. The list of pending items takes the place of recursion, which long
        // chains would make very deep.
        std::unordered_set<TraceItem*> seen;
        while (!pending.empty()) {
            TraceItem* item = pending.back();
            pending.pop_back();
            if (!item || !seen.insert(item).second)
                continue;
            // The copy holds a bare pointer to the item, so the item must stay alive until the
            // preview is taken back.
            PreviewGeometry copy{item, {}, item->points != nullptr, item->scaleX, item->scaleY,
                                 item->frame, item->extent, CPoint(-1, -1)};
            // The points are copied by value, since the preview changes them in place.
            if (item->points)
                copy.points = *item->points;
            if (const AreaItem* area = AsArea(item))
                copy.seed = area->seedPoint;
            m_previewCopy.push_back(std::move(copy));
            pending.push_back(item->next);
            pending.push_back(item->child);
        }
    } else {
        // The restored geometry adds its bounds to changed, so the place of the last preview is
        // redrawn together with the new one.
        RestorePreviewGeometry(changed);
    }
    RECT edited = EmptyBounds();
    const int ok = PreviewEdit(edited, record);
    UniteBounds(changed, edited);
    DeselectAreasInAllSteps();
    if (redraw)
        InvalidateModelRect(changed, view.zoom, redraw, 8);
    RefreshSelectionState();
    return ok;
}

// Bounds are added before and after each item is put back, because both places need redrawing. The
// saved copy is kept, so the next preview can start from it again.
void COthc::RestorePreviewGeometry(RECT& changed) {
    for (PreviewGeometry& copy : m_previewCopy) {
        TraceItem* item = copy.item;
        AddItemBounds(false, item, changed);
        if (copy.hasPoints && item->points)
            *item->points = copy.points;
        item->scaleX = copy.scaleX;
        item->scaleY = copy.scaleY;
        item->frame = copy.frame;
        item->extent = copy.extent;
        if (AreaItem* area = AsArea(item))
            area->seedPoint = copy.seed;
        AddItemBounds(false, item, changed);
    }
}

// Ends a preview and forgets the copy. Without a preview it does nothing, and at a refused zoom
// the geometry still comes back while only the redraw rectangle is left alone.
void COthc::TakeBackTransformPreview(const TraceViewInfo& view, RECT* redraw) {
    if (m_previewCopy.empty())
        return;
    RECT changed = EmptyBounds();
    RestorePreviewGeometry(changed);
    m_previewCopy.clear();
    if (redraw && !ZoomRefused(view.zoom))
        InvalidateModelRect(changed, view.zoom, redraw, 8);
    RefreshSelectionState();
}

// A step is 10 model units whatever the zoom, so 10 pixels at zoom 1000 and 5 at zoom 500. Other
// keys return false before anything is marked or edited.
bool COthc::NudgeSelection(const TraceViewInfo& view, RECT* redraw, UINT key, int mode) {
    if (ZoomRefused(view.zoom) || m_nHitState != HIT_SELECTION)
        return false;
    float dx = 0, dy = 0;
    switch (key) {
    case KEY_LEFT:
        dx = -10;
        break;
    case KEY_UP:
        dy = -10;
        break;
    case KEY_RIGHT:
        dx = 10;
        break;
    case KEY_DOWN:
        dy = 10;
        break;
    default:
        return false;
    }
    EditRecord record(EDIT_MOVE);
    // For a move the pivot fields are the offset, as in EndDrag.
    record.pivotX = dx;
    record.pivotY = dy;
    RECT box;
    CPageGeometry::RoundFloatRect(&box, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    Step().SelectAreasInBox(box);
    RECT changed = EmptyBounds();
    const int ok = ApplyEditToSelection(changed, record, mode);
    if (ok)
        FinishEdit(changed, view.zoom, redraw, 8, true);
    else
        DeselectAreasInAllSteps();
    RefreshSelectionState();
    return ok != 0;
}

// With edges at 100 and 300, a point at 120 is moved by 200 to 320 and flipped about 300 to 280,
// which is its mirror image within the same frame.
bool COthc::MirrorSelection(const TraceViewInfo& view, RECT* redraw, bool horizontal) {
    if (ZoomRefused(view.zoom) || m_nHitState != HIT_SELECTION)
        return false;
    EditRecord record(horizontal ? EDIT_MIRROR_HORIZONTAL : EDIT_MIRROR_VERTICAL);
    RECT box;
    CPageGeometry::RoundFloatRect(&box, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    // Moved over by its own size, then flipped about the far edge: the frame stays in place.
    record.pivotX = horizontal ? m_rcSel.right - m_rcSel.left : 0.0f;
    record.pivotY = horizontal ? 0.0f : m_rcSel.bottom - m_rcSel.top;
    record.factorX = horizontal ? -1.0f : 1.0f;
    record.factorY = horizontal ? 1.0f : -1.0f;
    // The flip is made about these far edges, so they have to match the size used for the offset
    // above.
    record.p3 = Round(m_rcSel.right);
    record.p4 = Round(m_rcSel.bottom);
    Step().SelectAreasInBox(box);
    RECT changed = EmptyBounds();
    const int ok = ApplyEditToSelection(changed, record, 3);
    if (ok)
        FinishEdit(changed, view.zoom, redraw, 8, true);
    else
        DeselectAreasInAllSteps();
    RefreshSelectionState();
    return ok != 0;
}

// Deletes whole figures when the selection is hit, or the picked points of one line when points
// are hit. In other states it returns false and changes nothing.
bool COthc::DeleteSelection(const TraceViewInfo& view, RECT* redraw) {
    if (ZoomRefused(view.zoom))
        return false;
    RECT changed = EmptyBounds();
    if (m_nHitState == HIT_SELECTION) {
        EditRecord record(EDIT_DELETED);
        if (!ApplyEditToSelection(changed, record, 3))
            return false;
        // No areas were marked for this edit, so there are no marks to take off.
        FinishEdit(changed, view.zoom, redraw, 8, false);
        RefreshSelectionState();
        // The size shown was the deleted figures': the status pane says what a click beside the
        // figures says.
        if (m_nHitState == HIT_NONE)
            m_program.SetStatusPaneText(m_program.LoadText(57345).c_str());
        return true;
    }
    if (m_nHitState == HIT_POINTS && m_pPickedLine && m_selPoints.GetSize() > 0) {
        EditRecord record(EDIT_DELETE_POINTS);
        record.pointList = m_selPoints;
        record.target = m_pPickedLine;
        if (!ApplyEditToSelection(changed, record, 3))
            return false;
        FinishEdit(changed, view.zoom, redraw, 8, false);
        // The line itself is still there after its points go, so the state is brought up to date
        // by the point edit's own method.
        AfterPointEdit(EDIT_DELETE_POINTS);
        return true;
    }
    return false;
}

int COthc::DuplicateSelectionBy(const TraceViewInfo& view, RECT* redraw) {
    if (ZoomRefused(view.zoom))
        return 0;
    // The copy is offset by about six pixels: 6 units at zoom 1000, 12 at zoom 500. The division
    // is whole, so zoom 700 gives 8.
    const float d = float(6000 / view.zoom);
    RECT changed = EmptyBounds();
    const int ok = DuplicateSelection(changed, d, d);
    if (ok) {
        // The redraw area is extended while the marks still stand, since ClearMarks may follow
        // below.
        ExtendBySelection(&changed);
        if (redraw)
            InvalidateModelRect(changed, view.zoom, redraw, 8);
    }
    const int tool = m_program.GetTraceTool();
    // With these three tools the marks and the picked line survive the duplicate; with others they
    // are cleared.
    if (tool != 21 && tool != 27 && tool != 29) {
        ClearMarks();
        m_pPickedLine = nullptr;
    }
    RefreshSelectionState();
    return ok;
}

// An empty clip list ends here before marks or state are touched. No offset is passed on, unlike
// with a duplicate.
int COthc::PasteObjects(const TraceViewInfo& view, RECT* redraw) {
    if (ZoomRefused(view.zoom) || GetClipList().GetCount() == 0)
        return 0;
    RECT changed = EmptyBounds();
    const int ok = PasteClipList(changed);
    if (ok) {
        ExtendBySelection(&changed);
        if (redraw)
            InvalidateModelRect(changed, view.zoom, redraw, 8);
    }
    const int tool = m_program.GetTraceTool();
    if (tool != 21 && tool != 27 && tool != 29) {
        ClearMarks();
        m_pPickedLine = nullptr;
    }
    RefreshSelectionState();
    return ok;
}

// Changes m_rcSel itself and not just out, so a second call without fresh bounds applies the same
// drag again. It uses the values that TrackTransform left.
void COthc::LiveFrame(const TraceViewInfo& view, CFRect* out, bool centre) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return;
    const int state = m_nHitState;
    if (state == HIT_SELECTION) {
        const float dx = m_fDragX * 1000.0f / float(z), dy = m_fDragY * 1000.0f / float(z);
        m_rcSel.left += dx;
        m_rcSel.right += dx;
        m_rcSel.top += dy;
        m_rcSel.bottom += dy;
    } else if (state >= 1 && state <= 8 && m_fScaleX > 0.0f && m_fScaleY > 0.0f) {
        const float w0 = m_rcSel.right - m_rcSel.left, h0 = m_rcSel.bottom - m_rcSel.top;
        float w = w0 * m_fScaleX, h = h0 * m_fScaleY;
        // Neither side goes below 326, and a corner keeps its proportions: 200 by 100 becomes 652
        // by 326. With an edge handle, the side that is not being dragged is raised as well.
        if (h < 326.0f) {
            if (IsCorner(state) && h > 0.0f)
                w = w * 326.0f / h;
            h = 326.0f;
        }
        // Raising the width can only increase the height, so the minimum reached above still
        // holds.
        if (w < 326.0f) {
            if (IsCorner(state) && w > 0.0f)
                h = h * 326.0f / w;
            w = 326.0f;
        }
        if (centre) {
            const float cx = (m_rcSel.left + m_rcSel.right) / 2.0f, cy = (m_rcSel.top + m_rcSel.bottom) / 2.0f;
            m_rcSel = MakeFrame(cx - w / 2.0f, cy - h / 2.0f, cx + w / 2.0f, cy + h / 2.0f);
        } else {
            // The edge opposite the handle stays put. On an axis the handle does not change, the
            // left or top edge is held and the size is added to it.
            if (TopSide(state))
                m_rcSel.top = m_rcSel.bottom - h;
            else if (BottomSide(state))
                m_rcSel.bottom = m_rcSel.top + h;
            else if (IsCorner(state) || state == 4 || state == 5)
                m_rcSel.bottom = m_rcSel.top + h;
            if (LeftSide(state))
                m_rcSel.left = m_rcSel.right - w;
            else if (RightSide(state))
                m_rcSel.right = m_rcSel.left + w;
            else
                m_rcSel.right = m_rcSel.left + w;
        }
    }
    if (out)
        *out = m_rcSel;
    ShowSelectionSize(true);
}
