// Point editing of the picked line: picking, point selection by click and box, the drag with its
// feedback and the join onto another line's point, inserting on a segment, nudges and the split.
#include "tracer/engine/top/Othc.h"

#include <cmath>
#include <cstdlib>

namespace {

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The value goes through int and
// must fit in one.
float RoundF(float v) { return float(int(v > 0.0f ? v + 0.5f : v - 0.5f)); }

} // namespace

// Collects indices in ascending order. All four edges are exclusive, so a point lying on the
// border is left out and a box one unit wide catches nothing. The loop stops at the shorter of
// count and the array.
CPSelIndex COthc::PointsInBox(const std::vector<CPoint>& points, const RECT& box, int count) {
    CPSelIndex out;
    for (int i = 0; i < count && i < int(points.size()); ++i) {
        const CPoint& p = points[size_t(i)];
        if (p.x > box.left && p.x < box.right && p.y > box.top && p.y < box.bottom)
            out.Add(DWORD(i));
    }
    return out;
}

int COthc::FindPointNear(int size, const std::vector<CPoint>& points, int x, int y, int count) {
    // The half side rounds up and the test is inclusive: size 7 gives 4, so a point 4 units away
    // on both axes still matches. The lowest matching index wins, even when a later point is
    // closer.
    const int h = (size + 1) / 2;
    for (int i = 0; i < count && i < int(points.size()); ++i)
        if (std::abs(x - points[size_t(i)].x) <= h && std::abs(y - points[size_t(i)].y) <= h)
            return i;
    return -1;
}

// Takes mx and my in model units, that is pixels * 1000 / zoom. Points are tested before segments,
// because a press on a point is usually also within reach of the segments that meet there.
int COthc::HitPickedLine(int zoom, bool toggle, int mx, int my) {
    LineItem* line = m_pPickedLine;
    if (!line || !line->points || line->points->empty() || ZoomRefused(zoom))
        return HIT_POINT_MISS;
    const std::vector<CPoint> pts = NewWorldPoints(line->points.get(), line->frame, line->scaleX, line->scaleY);
    const int n = int(line->points->size());
    // Dividing by zoom keeps the reach roughly constant on screen: 3 units at zoom 1000 and 6
    // units at zoom 500 are both about 3 pixels.
    const int tol = (6000 / zoom + 1) / 2;
    for (int i = 0; i < n && i < int(pts.size()); ++i)
        if (std::abs(mx - pts[size_t(i)].x) <= tol && std::abs(my - pts[size_t(i)].y) <= tol) {
            m_selPoints.SelectPointIndex(DWORD(i), toggle, TRUE);
            return HIT_POINTS;
        }
    const int seg = FindNearSegment(pts.data(), n, (3000 / zoom + 12) / 2, mx, my);
    if (seg >= 0) {
        // After a segment hit m_selPoints holds one segment number, not a point index, and toggle
        // is ignored. EndPointDrag hands this number on as the place to insert, so m_nHitState
        // must be checked before the list is read as points.
        m_selPoints.RemoveAll();
        m_selPoints.Add(DWORD(seg));
        return HIT_SEGMENT;
    }
    return HIT_POINT_MISS;
}

void COthc::PickLine(LineItem* line, int entry) {
    ClearMarks();
    if (line && !AsArea(Step().Entry(entry).item))
        Step().PickEntry(entry, line);
    m_pPickedLine = line;
    // The indices refer to the points of the line picked before and would mean other points on the
    // new one.
    m_selPoints.RemoveAll();
}

int COthc::PressPoints(const TraceViewInfo& view, bool toggle, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return HIT_NONE;
    // Stays in view pixels, since DrawPointDrag and EndPointDrag measure the drag from it before
    // any scaling.
    m_ptDown = POINT{x, y};
    const int mx = x * 1000 / z, my = y * 1000 / z;
    int r = HitPickedLine(z, toggle, mx, my);
    // With the picked line missed, the other lines are tried from the last entry to the first, so
    // a later entry wins where lines overlap. The widened bounds are a cheap filter before the
    // test against the points themselves.
    if (r == HIT_POINT_MISS) {
        CObjlst& step = Step();
        bool picked = false;
        for (int i = step.GetCount() - 1; i >= 0 && !picked; --i) {
            const ObjectEntry& e = step.Entry(i);
            LineItem* line = AsLine(e.item);
            if (e.IsDeleted() || !line || !line->points || line->points->empty())
                continue;
            RECT b;
            WidenedBounds(line->lineSew, b, z, line->frame);
            if (!(mx >= b.left && mx < b.right && my >= b.top && my < b.bottom))
                continue;
            const int hit = HitLinePoints(line, z, mx, my);
            if (hit != HIT_POINTS && hit != HIT_SEGMENT)
                continue;
            PickLine(line, i);
            // PickLine has just emptied the point selection, so this press picks the line alone,
            // even when it landed on a segment. It takes another press to select a point or insert
            // one.
            r = HIT_POINTS;
            picked = true;
        }
        if (!picked)
            step.ClearSelection();
    }
    m_nHitState = r;
    return r;
}

// Differs from PressPoints on a miss: there m_pPickedLine survives, here the pick and its point
// selection are dropped as well. A refused zoom gives HIT_NONE and leaves both alone.
int COthc::PressPointsAlt(const TraceViewInfo& view, bool toggle, int x, int y) {
    const int r = PressPoints(view, toggle, x, y);
    if (r == HIT_POINT_MISS) {
        Step().ClearPick();
        m_pPickedLine = nullptr;
        m_selPoints.RemoveAll();
    }
    return r;
}

int COthc::SelectPointsInBox(int mx0, int my0, int mx1, int my1) {
    LineItem* line = m_pPickedLine;
    if (!line || !line->points || line->points->empty())
        return HIT_POINT_MISS;
    const std::vector<CPoint> pts = NewWorldPoints(line->points.get(), line->frame, line->scaleX, line->scaleY);
    const int n = int(line->points->size());
    CPSelIndex inside = PointsInBox(pts, RECT{mx0, my0, mx1, my1}, n);
    if (inside.GetSize() == 0)
        return HIT_POINT_MISS;
    // On a line closed on itself the first and last index stand for the same joint. With 5 points
    // and both 0 and 4 in the box, 4 is removed so that the joint is listed once, as 0.
    const bool closed = SnapClosedAt(line, 0);
    if (closed && inside.Find(0) >= 0 && inside.Find(DWORD(n - 1)) >= 0)
        inside.RemoveAt(inside.Find(DWORD(n - 1)));
    // Each point in the box flips its state: a selection of 1 and 2 with a box over 2 and 3
    // becomes 1 and 3. BoxPoints clears the list first when toggle is off, which turns this into a
    // plain selection.
    for (INT_PTR i = 0; i < inside.GetSize(); ++i) {
        const DWORD v = inside[i];
        const int at = m_selPoints.Find(v);
        if (at >= 0)
            m_selPoints.RemoveAt(at);
        else
            m_selPoints.Add(v);
    }
    // Flipping leaves the indices in no fixed order; sorting restores it, and SplitAtPoint takes
    // the first element as its point.
    if (m_selPoints.GetSize() > 1)
        m_selPoints.Sort(0, int(m_selPoints.GetSize()) - 1);
    return HIT_POINTS;
}

int COthc::BoxPoints(const TraceViewInfo& view, const RECT& box, bool toggle) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    // A box at most one pixel in each direction counts as a click, which lets go of the picked
    // line. The result is 1 only if there was a line to let go.
    if (std::abs(box.right - box.left) <= 1 && std::abs(box.bottom - box.top) <= 1) {
        if (!m_pPickedLine)
            return 0;
        Step().ClearPick();
        m_pPickedLine = nullptr;
        m_selPoints.RemoveAll();
        return 1;
    }
    if (Step().GetCount() == 0)
        return 0;
    Step().ClearSelection();
    if (!toggle)
        m_selPoints.RemoveAll();
    // The box may have been drawn in any direction, so its sides are put in order before scaling;
    // PointsInBox would find nothing in a reversed rectangle.
    int r = SelectPointsInBox(std::min(box.left, box.right) * 1000 / z, std::min(box.top, box.bottom) * 1000 / z,
                              std::max(box.left, box.right) * 1000 / z, std::max(box.top, box.bottom) * 1000 / z);
    // A box that catches no point still leaves the picked line in point editing.
    if (r == HIT_POINT_MISS && m_pPickedLine)
        r = HIT_POINTS;
    m_nHitState = r;
    return 1;
}

// A link from an end of the line back to the line itself marks it as closed. End 0 looks at the
// start links, any other value at the end links.
bool COthc::SnapClosedAt(LineItem* line, int end) const {
    if (!line)
        return false;
    return end == 0 ? (line->startPrev == line || line->startNext == line) : (line->endNext == line || line->endPrev == line);
}

// Returns the neighbour's points in view pixels, or an empty list when there is none. They are
// mapped through the frame of the given line. DrawPointDrag overwrites element 0 with the dragged
// end, so the joint has to come first.
std::vector<CPoint> COthc::JoinedPolyline(LineItem* line, int end, int zoom) {
    std::vector<CPoint> out;
    std::unique_ptr<ItemPoints> pts = JunctionNeighbourPoints(line, BYTE(end), false);
    if (!pts)
        return out;
    for (const CFPoint& p : *pts) {
        CFPoint w;
        ItemToWorld(line, w, p.x, p.y);
        out.emplace_back(Round(double(w.x) * zoom / 1000.0), Round(double(w.y) * zoom / 1000.0));
    }
    return out;
}

void COthc::FreePointDragArrays() {
    m_dragModel.clear();
    m_dragView.clear();
    m_dragViewCopy.clear();
    m_dragStart.clear();
    m_dragEnd.clear();
    m_bDragShown = false;
}

void COthc::BeginPointDrag(int zoom) {
    FreePointDragArrays();
    LineItem* line = m_pPickedLine;
    if (!line || !line->points || line->points->empty() || ZoomRefused(zoom)) {
        m_selPoints.RemoveAll();
        return;
    }
    const int n = int(line->points->size());
    // A line closed on itself has no separate neighbour at its start, so no extra polyline is
    // built for it.
    const bool closedStart = line->startPrev == line;
    if (m_selPoints.Find(0) >= 0 && !closedStart && (line->startPrev || line->startNext))
        m_dragStart = JoinedPolyline(line, 0, zoom);
    if (m_selPoints.Find(DWORD(n - 1)) >= 0 && !(line->endNext == line) && (line->endPrev || line->endNext))
        m_dragEnd = JoinedPolyline(line, 1, zoom);
    int count = 0;
    m_dragView = NewUserPointsKeepAll(line->points.get(), line->frame, line->scaleX, line->scaleY, zoom, count);
    m_dragView.resize(size_t(std::max(count, 0)));
    // This copy keeps the positions from before the drag; each later move is computed from it,
    // while m_dragView is overwritten.
    m_dragViewCopy = m_dragView;
    int c2 = 0;
    m_dragModel = NewUserPointsKeepAll(line->points.get(), line->frame, line->scaleX, line->scaleY, 1000, c2);
    m_nDragCount = count;
    // Selected indices are used directly on the view array, which works only with one view point
    // per line point. On a mismatch the selection is emptied, and DrawPointDrag then stops early.
    if (count != n)
        m_selPoints.RemoveAll();
}

// Phase 0 builds the arrays, and phase 1 first removes the previous feedback. Drawing is by XOR,
// so repeating the same figure erases it; the erase must therefore run before any array, mark or
// marker position changes.
void COthc::DrawPointDrag(CDC* dc, const TraceViewInfo& view, int phase, bool snap, int x, int y) {
    if (ZoomRefused(view.zoom))
        return;
    if (phase == 0 && m_selPoints.GetSize() > 0)
        BeginPointDrag(view.zoom);
    if (m_nHitState == HIT_SEGMENT || m_selPoints.GetSize() == 0 || m_dragView.empty())
        return;
    CPSelIndex marked = m_selPoints;
    const int n = int(m_dragView.size());
    // Dragging point 0 of a closed line has to take the closing point along, or the outline would
    // open: with 6 points, a selection of 0 marks 0 and 5. Only the local copy is extended, not
    // m_selPoints.
    if (m_pPickedLine && m_pPickedLine->startPrev == m_pPickedLine && marked.Find(0) >= 0 &&
        marked.Find(DWORD(n - 1)) < 0) {
        marked.Add(DWORD(n - 1));
        marked.Sort(0, int(marked.GetSize()) - 1);
    }
    if (phase == 1 && m_bDragShown && dc) {
        m_program.DrawXorPolyline(dc, m_dragView.data(), n, &m_dragDrawn);
        if (!m_dragStart.empty())
            m_program.DrawXorPolyline(dc, m_dragStart.data(), int(m_dragStart.size()), nullptr);
        if (!m_dragEnd.empty())
            m_program.DrawXorPolyline(dc, m_dragEnd.data(), int(m_dragEnd.size()), nullptr);
    }
    if (m_bSnapShown && dc) {
        m_program.DrawSnapMarker(dc, m_ptSnap);
        m_bSnapShown = 0;
    }
    const int dx = x - m_ptDown.x, dy = y - m_ptDown.y;
    m_fDragX = float(dx);
    m_fDragY = float(dy);
    for (INT_PTR i = 0; i < marked.GetSize(); ++i) {
        const int k = int(marked[i]);
        // Start position plus the whole offset from the press, so repeated moves don't add up.
        if (k >= 0 && k < n)
            m_dragView[size_t(k)] = CPoint(m_dragViewCopy[size_t(k)].x + dx, m_dragViewCopy[size_t(k)].y + dy);
    }
    // Remembers the marks used for this drawing, because the next erase must repeat them exactly.
    m_dragDrawn = marked;
    if (dc)
        m_program.DrawXorPolyline(dc, m_dragView.data(), n, &m_dragDrawn);
    if (!m_dragStart.empty()) {
        m_dragStart[0] = CPoint(m_dragViewCopy[0].x + dx, m_dragViewCopy[0].y + dy);
        if (dc)
            m_program.DrawXorPolyline(dc, m_dragStart.data(), int(m_dragStart.size()), nullptr);
    }
    if (!m_dragEnd.empty()) {
        m_dragEnd[0] = CPoint(m_dragViewCopy[size_t(n - 1)].x + dx, m_dragViewCopy[size_t(n - 1)].y + dy);
        if (dc)
            m_program.DrawXorPolyline(dc, m_dragEnd.data(), int(m_dragEnd.size()), nullptr);
    }
    m_bDragShown = true;
    if (snap && dc) {
        m_ptSnap = POINT{x, y};
        m_program.DrawSnapMarker(dc, m_ptSnap);
        m_bSnapShown = 1;
    }
}

// Looks for a point to join the single dragged point to and stores it through SetConnectTarget. An
// index of -1 means no join, and EndPointDrag then performs a plain move.
bool COthc::FindSnapTarget(const TraceViewInfo& view, int x, int y) {
    const int z = view.zoom;
    LineItem* picked = m_pPickedLine;
    if (ZoomRefused(z) || !picked || !picked->points || m_selPoints.GetSize() != 1 || Step().GetCount() == 0)
        return false;
    SetConnectTarget(nullptr, -1);
    const int mx = x * 1000 / z, my = y * 1000 / z;
    const int dragged = int(m_selPoints[0]);
    const int pn = int(picked->points->size());
    const bool closed = SnapClosedAt(picked, 0) || SnapClosedAt(picked, 1);
    const int tol = 6000 / z + 1;
    bool found = false;
    CObjlst& step = Step();
    // The search goes on after a match, so a match in an earlier entry replaces the one from a
    // later entry, and a refusal on any line discards what was found.
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        LineItem* line = AsLine(e.item);
        if (e.IsDeleted() || !line || !line->points || line->points->empty())
            continue;
        const std::vector<CPoint> pts = NewWorldPoints(line->points.get(), line->frame, line->scaleX, line->scaleY);
        const int n = int(line->points->size());
        const int k = FindPointNear(tol, pts, mx, my, n);
        if (k < 0)
            continue;
        if (line == picked) {
            // On its own line a point can't join itself or a direct neighbour. If the line is
            // closed and one of the two is 0, the neighbours lie at both ends of the array: with 8
            // points only 2 to 5 are accepted, since 1 and 6 adjoin the joint and 7 is the joint.
            const int diff = std::abs(k - dragged);
            bool refuse = diff <= 1;
            if (closed && (k == 0 || dragged == 0)) {
                const int other = k == 0 ? dragged : k;
                refuse = !(other >= 2 && other <= pn - 3);
            }
            if (refuse) {
                SetConnectTarget(line, -1);
                return false;
            }
        } else if (dragged == 0 || dragged == pn - 1) {
            const int end = dragged == 0 ? 0 : 1;
            BYTE be = BYTE(end);
            int count = 0;
            LineItem* first = JunctionChain(picked, be, count);
            bool joined = false;
            BYTE je = be;
            // Checks whether the candidate is already connected to the dragged end through a chain
            // of joined lines. The count bounds the walk, so a ring of lines can't keep it
            // running.
            for (LineItem* cur = first; cur && count >= 0; --count) {
                if (cur == line) {
                    joined = true;
                    break;
                }
                // The next line is fetched before je changes, because both calls need the end that
                // belongs to cur.
                LineItem* next = ForwardLink(cur, je);
                je = ForwardKind(cur, je);
                cur = next;
            }
            // Within such a chain the two points at either end are refused; with n = 10 these are
            // 0, 1, 8 and 9.
            if (joined && (k < 2 || k > n - 3)) {
                SetConnectTarget(line, -1);
                return false;
            }
        }
        SetConnectTarget(line, k);
        found = true;
    }
    return found;
}

// Finds a model coordinate that lands on pixel p, starting from the guess m and halving the
// correction. Zoom 500, m = 19, p = 10: the guess gives 9.5, which is off by 0.5 and rounds to 1.
// The first step of 2 tries 21 and overshoots, the halved step tries 20 and matches.
float COthc::ModelCoordinateForPixel(int zoom, float m, float p) {
    if (ZoomRefused(zoom))
        return m;
    const float z = float(zoom);
    float d = p - z * m / 1000.0f;
    if (RoundF(d) == 0.0f)
        return m;
    float step = 1000.0f * d / z + 1.0f;
    float offset = step;
    float c = m;
    for (int guard = 0; guard < 200; ++guard) {
        c = m + offset;
        d = p - z * c / 1000.0f;
        if (RoundF(d) == 0.0f)
            return c;
        step = step * 0.5f;
        offset = d > 0.0f ? offset + step : offset - step;
        if (RoundF(step) == 0.0f)
            return c;
    }
    return c;
}

int COthc::EndPointDrag(const TraceViewInfo& view, RECT* redraw, bool snap, int x, int y) {
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    const int state = m_nHitState;
    RECT changed = EmptyBounds();
    int ok = 0;
    int kind = 0;
    // Movement of up to 2 pixels on both axes counts as a click. It inserts a point if a segment
    // was pressed, and otherwise moves nothing.
    if (std::abs(x - m_ptDown.x) <= 2 && std::abs(y - m_ptDown.y) <= 2) {
        if (state == HIT_SEGMENT && m_pPickedLine && m_selPoints.GetSize() > 0) {
            EditRecord record(EDIT_INSERT_POINTS);
            record.pointList = m_selPoints;
            record.target = m_pPickedLine;
            const float px = ModelCoordinateForPixel(z, float(x) * 1000.0f / float(z), float(x));
            const float py = ModelCoordinateForPixel(z, float(y) * 1000.0f / float(z), float(y));
            record.points = std::make_unique<ItemPoints>(ItemPoints{CFPoint(px, py)});
            ok = ApplyEditToSelection(changed, record, 3);
            kind = EDIT_INSERT_POINTS;
            if (ok) {
                if (redraw)
                    InvalidateModelRect(changed, z, redraw, 7);
                AfterPointEdit(kind);
                m_nHitState = HIT_POINTS;
            }
            return ok;
        }
        if ((state >= 1 && state <= 8) || state == HIT_ROTATE)
            m_nHitState = HIT_SELECTION;
        else if (state == HIT_SEGMENT)
            m_nHitState = HIT_POINTS;
        return 0;
    }
    if (state == HIT_POINTS && m_pPickedLine && m_selPoints.GetSize() > 0) {
        m_fDragX = float(x - m_ptDown.x);
        m_fDragY = float(y - m_ptDown.y);
        EditRecord record(EDIT_POINT_MOVE_JOINED);
        // For a move the pivot fields carry the offset in model units: 10 pixels at zoom 500
        // become 20.
        record.pivotX = ModelCoordinateForPixel(z, m_fDragX * 1000.0f / float(z), m_fDragX);
        record.pivotY = ModelCoordinateForPixel(z, m_fDragY * 1000.0f / float(z), m_fDragY);
        record.pointList = m_selPoints;
        record.target = m_pPickedLine;
        if (snap && m_selPoints.GetSize() == 1 && GetConnectLine() && GetConnectIndex() >= 0) {
            record.kind = EDIT_CONNECT;
            ok = ConnectPoints(record, changed);
            if (ok) {
                m_selPoints.RemoveAll();
                // The join can leave a different line in record.target. The old point indices are
                // dropped with it, and the former line stays picked if the target is not a line.
                m_pPickedLine = AsLine(record.target) ? AsLine(record.target) : m_pPickedLine;
                RefreshSelectionState();
            }
        } else {
            ok = ApplyPointMove(record, changed, 3);
            if (ok)
                AfterPointEdit(EDIT_POINT_MOVE_JOINED);
        }
        FreePointDragArrays();
        if (ok && redraw)
            InvalidateModelRect(changed, z, redraw, 7);
        return ok;
    }
    if ((state >= 1 && state <= 8) || state == HIT_ROTATE)
        m_nHitState = HIT_SELECTION;
    else if (state == HIT_SEGMENT)
        m_nHitState = HIT_POINTS;
    m_selPoints.RemoveAll();
    FreePointDragArrays();
    return 0;
}

int COthc::NudgePoints(const TraceViewInfo& view, RECT* redraw, UINT key, int mode) {
    LineItem* line = m_pPickedLine;
    if (ZoomRefused(view.zoom) || !line || m_selPoints.GetSize() == 0)
        return 0;
    // The step is normally 2, but grows when 2 divided by the scale would truncate to nothing:
    // scale 3 gives 4, scale 1 gives 2. A zero scale skips the division.
    auto stepOf = [](float scale) {
        if (scale != 0.0f && int(2.0f / scale) == 0)
            return int(std::fabs(scale) + 1.0f);
        return 2;
    };
    const int sx = stepOf(line->scaleX), sy = stepOf(line->scaleY);
    float dx = 0, dy = 0;
    switch (key) {
    case KEY_LEFT:
        dx = float(-sx);
        break;
    case KEY_RIGHT:
        dx = float(sx);
        break;
    case KEY_UP:
        dy = float(-sy);
        break;
    case KEY_DOWN:
        dy = float(sy);
        break;
    default:
        return 0;
    }
    m_fDragX = dx;
    m_fDragY = dy;
    EditRecord record(EDIT_POINT_MOVE_JOINED);
    record.pivotX = dx;
    record.pivotY = dy;
    record.pointList = m_selPoints;
    record.target = line;
    RECT changed = EmptyBounds();
    const int ok = ApplyPointMove(record, changed, mode);
    if (ok) {
        if (redraw)
            InvalidateModelRect(changed, view.zoom, redraw, 7);
        AfterPointEdit(EDIT_POINT_MOVE_JOINED);
    }
    return ok;
}

bool COthc::SplitAtPoint(const TraceViewInfo& view, RECT* redraw) {
    LineItem* line = m_pPickedLine;
    if (ZoomRefused(view.zoom) || m_nHitState != HIT_POINTS || !line || !line->points ||
        m_selPoints.GetSize() == 0)
        return false;
    EditRecord record(EDIT_SPLIT);
    record.pointList = m_selPoints;
    record.target = line;
    RECT changed = EmptyBounds();
    // The last index is read before the split, since afterwards the line may have a different
    // number of points.
    const int last = int(line->points->size()) - 1;
    const int index = int(m_selPoints[0]);
    if (!SplitAtSelectedPoint(changed, record))
        return false;
    // After a split at an inner point the old indices no longer fit, so point 0 alone stays
    // selected. On a line of 6 points this happens for 1 to 4, while 0 and 5 keep the selection.
    if (index != 0 && index != last) {
        m_selPoints.RemoveAll();
        m_selPoints.Add(0);
    }
    if (redraw)
        InvalidateModelRect(changed, view.zoom, redraw, 8);
    AfterPointEdit(record.kind);
    return true;
}
