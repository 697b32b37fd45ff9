// Selection of lines in the figure stage: what lies under the cursor (points, segments, lines,
// handles, the frame), the marks in the current step and the selection bounds with their handles.
#include "tracer/engine/top/Othc.h"

#include <cstdlib>

namespace {

// The left and top edges belong to the rectangle and the right and bottom edges do not, so two
// handles sharing an edge never both claim a point, and a rectangle of zero width or height holds
// none.
bool InHalfOpen(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

} // namespace

// Squares of side a lie outside rc in reading order: three above, one at each side, three below.
// Callers turn index i into hit code i + 1, so this order also fixes what codes 1 to 8 mean to the
// transforms. The middle handles are centred: l = 100, r = 200 and a = 8 give mx = 293 / 2 = 146,
// a handle from 146 to 154.
void COthc::LayoutHandles(const RECT& rc, RECT* h, int a) {
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    const int mx = (l - a + r + 1) / 2, my = (t + b - a + 1) / 2;
    h[0] = RECT{l - a, t - a, l, t};
    h[1] = RECT{mx, t - a, mx + a, t};
    h[2] = RECT{r, t - a, r + a, t};
    h[3] = RECT{l - a, my, l, my + a};
    h[4] = RECT{r, my, r + a, my + a};
    h[5] = RECT{l - a, b, l, b + a};
    h[6] = RECT{mx, b, mx + a, b + a};
    h[7] = RECT{r, b, r + a, b + a};
}

// Unites the frames of the selected, undeleted lines. On false, out is left untouched, so callers
// that pass m_rcSel still hold the previous frame there.
bool COthc::ComputeSelectionBounds(CFRect& out) {
    CObjlst& step = Step();
    bool first = true;
    // The edges start inverted so that, when the first selected entry is not a line, the min and
    // max of a later line still replace all four.
    CFRect u = MakeFrame(2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f);
    for (int i = 0; i < step.GetCount(); ++i) {
        const ObjectEntry& e = step.Entry(i);
        if (e.state != STATE_SELECTED || e.IsDeleted())
            continue;
        const LineItem* line = AsLine(e.item);
        if (first) {
            first = false;
            if (line)
                u = line->frame;
            continue;
        }
        if (!line)
            continue;
        u.left = std::min(u.left, line->frame.left);
        u.top = std::min(u.top, line->frame.top);
        u.right = std::max(u.right, line->frame.right);
        u.bottom = std::max(u.bottom, line->frame.bottom);
    }
    // A selection without lines leaves u inverted and fails here, while a frame of zero width,
    // such as that of an upright line, passes.
    if (first || !(u.right >= u.left))
        return false;
    out = u;
    return true;
}

// Points are tried before segments, so close to a vertex HIT_POINTS wins even though a segment is
// within reach too. The position is in model units.
int COthc::HitLinePoints(const LineItem* line, int zoom, int x, int y) {
    if (!line || !line->points || line->points->empty() || ZoomRefused(zoom))
        return HIT_POINT_MISS;
    const std::vector<CPoint> pts = NewWorldPoints(line->points.get(), line->frame, line->scaleX, line->scaleY);
    const int n = int(line->points->size());
    // About three pixels at either zoom: zoom 1000 gives 7 / 2 = 3 units, zoom 500 gives 13 / 2 =
    // 6 units.
    const int tol = (6000 / zoom + 1) / 2;
    for (int i = 0; i < n && i < int(pts.size()); ++i)
        if (std::abs(x - pts[size_t(i)].x) <= tol && std::abs(y - pts[size_t(i)].y) <= tol)
            return HIT_POINTS;
    // The 12 does not scale with the zoom, so this reach is 7 units at zoom 1000 and 9 at zoom
    // 500.
    if (FindNearSegment(pts.data(), n, (3000 / zoom + 12) / 2, x, y) >= 0)
        return HIT_SEGMENT;
    return HIT_POINT_MISS;
}

LineItem* COthc::HitLine(int zoom, LineItem* line, bool exact, int x, int y) {
    if (!line || !line->points || line->points->empty() || ZoomRefused(zoom))
        return nullptr;
    RECT r;
    // The widened frame is a cheap rejection before the points are converted.
    WidenedBounds(line->lineSew, r, zoom, line->frame);
    if (!InHalfOpen(r, x, y))
        return nullptr;
    if (exact)
        return HitLinePoints(line, zoom, x, y) != HIT_POINT_MISS ? line : nullptr;
    // Without exact, only the stroke counts: the reach is half the pen width at this zoom, with no
    // separate test for points.
    return HitItemSegment(line, x, y, PenWidth(line->lineSew, zoom) / 2) >= 0 ? line : nullptr;
}

int COthc::IsObjectInBox(int entry, const RECT& box) {
    if (!EntryVisible(entry))
        return 0;
    TraceItem* item = Step().Entry(entry).item;
    if (!item || AsArea(item))
        return 0;
    RECT r;
    if (!GetTreeFrameBounds(item, r))
        return 0;
    // The comparisons are strict, so an object that touches the edge of the box is not inside it.
    return r.left > box.left && r.top > box.top && r.right < box.right && r.bottom < box.bottom ? 1 : 0;
}

int COthc::ExtentMeetsRect(const TraceItem* object, const RECT& rect) {
    if (!AsLine(object) && !AsArea(object))
        return 0;
    RECT r;
    CPageGeometry::RoundFloatRect(&r, object->extent.left, object->extent.top, object->extent.right,
                                  object->extent.bottom);
    return r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom ? 1 : 0;
}

// Refreshes m_rcSel, the handle mask and, once the cursor is near enough, m_rcHandle. Mask bit i
// stands for code i + 1 with i below 8, and bit 8 for the rotate handle.
int COthc::HitTestHandles(int a, int b, int mx, int my) {
    if (!ComputeSelectionBounds(m_rcSel))
        return HIT_NONE;
    ComputeHandleMask();
    // The reach is larger at the top by b, because the rotate handle sits that much above handle
    // 2. With a = 8 and b = 16 it spans top - 24 to top - 16.
    if (mx < m_rcSel.left - a || mx > m_rcSel.right + a || my < m_rcSel.top - a - b || my > m_rcSel.bottom + a)
        return HIT_NONE;
    RECT rounded;
    CPageGeometry::RoundFloatRect(&rounded, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    LayoutHandles(rounded, m_rcHandle, a);
    if ((m_nHandleMask & 1u) && InHalfOpen(m_rcHandle[0], mx, my))
        return 1;
    CRect rotate(m_rcHandle[1]);
    rotate.OffsetRect(0, -b);
    if ((m_nHandleMask & 256u) && InHalfOpen(rotate, mx, my))
        return HIT_ROTATE;
    for (int i = 1; i < 8; ++i)
        if ((m_nHandleMask & (1u << i)) && InHalfOpen(m_rcHandle[i], mx, my))
            return i + 1;
    return HIT_NONE;
}

// Works on m_rcSel and m_nHandleMask as they stand, without recomputing them from the step, and
// does not test the rotate handle.
int COthc::HitTestFrame(int a, int mx, int my) {
    RECT rounded;
    CPageGeometry::RoundFloatRect(&rounded, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    LayoutHandles(rounded, m_rcHandle, a);
    for (int i = 0; i < 8; ++i)
        if ((m_nHandleMask & (1u << i)) && InHalfOpen(m_rcHandle[i], mx, my))
            return i + 1;
    // The inside of the frame and a margin of a around it count as the selection; handles come
    // first because they lie in that margin.
    if (mx >= rounded.left - a && mx <= rounded.right + a && my >= rounded.top - a && my <= rounded.bottom + a)
        return HIT_SELECTION;
    return HIT_NONE;
}

void COthc::SelectEntryAt(int entry, bool keepOthers) {
    if (!keepOthers)
        Step().ClearSelection();
    Step().SelectEntry(*this, true, entry);
    Step().ClearPick();
    m_pPickedLine = nullptr;
    if (ComputeSelectionBounds(m_rcSel))
        ComputeHandleMask();
}

void COthc::DeselectEntryAt(int entry) {
    Step().DeselectEntry(*this, entry);
    Step().ClearPick();
    m_pPickedLine = nullptr;
    // When the last line goes, m_rcSel keeps its old values, so the hit state has to say that
    // nothing is selected.
    if (!ComputeSelectionBounds(m_rcSel))
        m_nHitState = HIT_NONE;
    ComputeHandleMask();
}

// Deselecting with ctrl takes two calls. A call with a mode other than 2 on a selected line stores
// its index in m_nCurEntry, and a following call with mode 2 deselects the line under the cursor
// if an index is still stored. TrackTransform resets the index while a move is under way, so a
// drag does not end in a deselection.
int COthc::PressSelect(CDC* dc, const TraceViewInfo& view, bool ctrl, int mode, bool handlesOnly, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return HIT_NONE;
    m_ptDown = POINT{x, y};
    const int mx = x * 1000 / z, my = y * 1000 / z;
    // This has to run before the hit test and the selection change below overwrite the state it
    // belongs to.
    if (!handlesOnly && m_nHitState != HIT_NONE && dc)
        DrawSelectionFeedback(dc, view, z);
    if (handlesOnly) {
        m_nHitState = HitTestFrame(8000 / z, mx, my);
        return m_nHitState;
    }
    int result = HitTestHandles(8000 / z, 16000 / z, mx, my);
    if (result == HIT_NONE) {
        CObjlst& step = Step();
        // The walk runs from the last entry down, so where lines overlap the one with the highest
        // index is taken.
        for (int i = step.GetCount() - 1; i >= 0; --i) {
            const ObjectEntry& e = step.Entry(i);
            if (e.IsDeleted() || !HitLine(z, AsLine(e.item), true, mx, my))
                continue;
            if (mode != 2) {
                if (e.state == STATE_SELECTED) {
                    if (ctrl)
                        m_nCurEntry = i;
                    return m_nHitState;
                }
                m_nHitState = HIT_SELECTION;
                SelectEntryAt(i, ctrl);
                // A line that was only just selected must not be deselected by the following call
                // with mode 2.
                m_nCurEntry = -1;
                return HIT_SELECTION;
            }
            if (ctrl && m_nCurEntry != -1)
                DeselectEntryAt(i);
            m_nCurEntry = -1;
            return m_nHitState;
        }
        if (!ctrl) {
            step.ClearSelection();
            m_nHitState = HIT_NONE;
            if (dc)
                DrawDesign(dc, view, false);
            m_program.SetStatusPaneText(m_program.LoadText(57345).c_str());
        }
        step.ClearPick();
        m_pPickedLine = nullptr;
        result = HIT_NONE;
    }
    m_nCurEntry = -1;
    m_nHitState = result;
    return result;
}

// Follows the same order as PressSelect, but leaves m_nCurEntry alone and has no deselecting call.
int COthc::PressSelectAlt(CDC* dc, const TraceViewInfo& view, bool keep, bool handlesOnly, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return HIT_NONE;
    m_ptDown = POINT{x, y};
    const int mx = x * 1000 / z, my = y * 1000 / z;
    if (!handlesOnly && m_nHitState != HIT_NONE && dc)
        DrawSelectionFeedback(dc, view, z);
    if (handlesOnly) {
        m_nHitState = HitTestFrame(8000 / z, mx, my);
        return m_nHitState;
    }
    const int handle = HitTestHandles(8000 / z, 16000 / z, mx, my);
    if (handle != HIT_NONE) {
        m_nHitState = handle;
        return handle;
    }
    CObjlst& step = Step();
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        if (e.IsDeleted() || !HitLine(z, AsLine(e.item), true, mx, my))
            continue;
        if (e.state == STATE_SELECTED)
            return m_nHitState;
        m_nHitState = HIT_SELECTION;
        SelectEntryAt(i, keep);
        return HIT_SELECTION;
    }
    // A miss with keep leaves the selection and the hit state as they were.
    if (keep) {
        step.ClearPick();
        return m_nHitState;
    }
    step.ClearSelection();
    step.ClearPick();
    m_pPickedLine = nullptr;
    m_nHitState = HIT_NONE;
    return HIT_NONE;
}

int COthc::HitTestForCursor(const TraceViewInfo& view, bool underlay, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z) || (m_nHitState != HIT_SELECTION && !underlay))
        return HIT_NONE;
    const int mx = x * 1000 / z, my = y * 1000 / z;
    const int a = 8000 / z, b = 16000 / z;
    if (mx < m_rcSel.left - a || mx > m_rcSel.right + a || my < m_rcSel.top - a - b || my > m_rcSel.bottom + a)
        return HIT_NONE;
    RECT rounded;
    CPageGeometry::RoundFloatRect(&rounded, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    // Local rectangles keep this test from overwriting m_rcHandle, which belongs to the press.
    RECT h[8];
    LayoutHandles(rounded, h, a);
    const float hh = m_rcSel.bottom - m_rcSel.top, ww = m_rcSel.right - m_rcSel.left;
    // A selection under 16 units high keeps only handles 4 and 5 and the rotate handle (8 + 16 +
    // 256 = 280); one under 16 wide keeps 2 and 7 and the rotate handle (2 + 64 + 256 = 322).
    // Height is tested first, so a selection small both ways gets 280.
    const UINT mask = underlay ? kUnderlayHandles : (hh < 16.0f ? 280u : (ww < 16.0f ? 322u : kAllHandles));
    for (int i = 0; i < 8; ++i)
        if ((mask & (1u << i)) && InHalfOpen(h[i], mx, my))
            return i + 1;
    CRect rotate(h[1]);
    rotate.OffsetRect(0, -b);
    if ((mask & 256u) && InHalfOpen(rotate, mx, my))
        return HIT_ROTATE;
    if (underlay && mx >= rounded.left && mx <= rounded.right && my >= rounded.top && my <= rounded.bottom)
        return HIT_SELECTION;
    CObjlst& step = Step();
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        if (e.IsDeleted() || !HitLine(z, AsLine(e.item), true, mx, my))
            continue;
        // An unselected line does not end the search, so a selected line beneath it is still
        // found.
        if (e.state == STATE_SELECTED) {
            m_nHitState = HIT_SELECTION;
            return HIT_SELECTION;
        }
    }
    return HIT_NONE;
}

// Returns whether the box added anything, so with addOnly the result can be false while a
// selection remains.
bool COthc::RubberBandSelect(const RECT& box, CDC* dc, const TraceViewInfo& view, bool addOnly) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return false;
    // View pixels become model units here: at zoom 500 an edge at 40 becomes 80.
    const RECT m{box.left * 1000 / z, box.top * 1000 / z, box.right * 1000 / z, box.bottom * 1000 / z};
    CObjlst& step = Step();
    if (step.GetCount() == 0)
        return false;
    step.ClearPick();
    if (!addOnly)
        step.ClearSelection();
    bool any = false;
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        if (e.IsDeleted() || e.state == STATE_SELECTED || !IsObjectInBox(i, m))
            continue;
        step.SelectEntry(*this, true, i);
        any = true;
    }
    // The bounds cover kept entries as well as new ones; a selection without a line has no bounds
    // and is cleared below.
    if (ComputeSelectionBounds(m_rcSel)) {
        ComputeHandleMask();
        m_nHitState = HIT_SELECTION;
        if (dc)
            DrawSelectionFeedback(dc, view, z);
        ShowSelectionSize(false);
    } else {
        ClearMarks();
        m_pPickedLine = nullptr;
    }
    return any;
}
