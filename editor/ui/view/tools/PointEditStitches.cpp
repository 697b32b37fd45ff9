// The point-edit tool on a stitch object: presses on stitch lines (a new point, a feed, the ends
// of a feed, a segment's first point moved), and the drag of the selected stitch points with its
// feedback.
#include "editor/ui/view/tools/PointEditTool.h"
#include "editor/ui/view/tools/internal/PointEditCommon.h"

#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/AffineTrans.h"

#include "stitch/model/Sew.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/ui/messages/Keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Works in design coordinates and appends to hits only when the press matches. The caller then
// fills the segment fields through hits.back(), so a failed test must leave the list as it was.
BOOL CSelpntTool::HitTestStitchLine(int x, int y, const int xs[2], const int ys[2], int tx, int ty,
                                    std::vector<CInsertPointInfo>& hits) {
    // The tests below measure against an endless line; this box, grown by the tolerance, is what
    // limits them to the stretch between the two ends.
    if (x < std::min(xs[0], xs[1]) - tx || x > std::max(xs[0], xs[1]) + tx || y < std::min(ys[0], ys[1]) - ty ||
        y > std::max(ys[0], ys[1]) + ty)
        return FALSE;
    const double dx = double(xs[1]) - xs[0];
    const double dy = double(ys[1]) - ys[0];
    CInsertPointInfo hit;
    // Upright and level lines are split off because the general case divides by both dx and dy. A
    // stitch of zero length also ends up here, with the box test having bounded y.
    if (dx == 0) {
        if (std::abs(x - xs[0]) >= tx)
            return FALSE;
        hit.m_ptFoot = CPoint(xs[0], y);
        hit.m_dDistance = std::abs(x - xs[0]);
    } else if (dy == 0) {
        if (std::abs(y - ys[0]) >= ty)
            return FALSE;
        hit.m_ptFoot = CPoint(x, ys[0]);
        hit.m_dDistance = std::abs(y - ys[0]);
    } else {
        const double rx = double(x) - xs[0], ry = double(y) - ys[0];
        // ex is the sideways gap to the line at the height of the press, ey the vertical gap. For
        // a line (0,0) to (100,50) and a press at (40,23), ex is 40 - 46 = -6 and ey is 23 - 20 =
        // 3, so a tolerance of 4 accepts it through ey.
        const double ex = rx - ry * dx / dy;
        const double ey = ry - rx * dy / dx;
        if (!(std::fabs(ex) < tx || std::fabs(ey) < ty))
            return FALSE;
        const double len = dx * dx + dy * dy;
        // The foot is the perpendicular projection: in the same example (41.2, 20.6) before
        // rounding.
        hit.m_ptFoot = CPoint(PointEditRoundUp(xs[0] + (dx * dx * rx + dx * dy * ry) / len),
                              PointEditRoundUp(ys[0] + (dx * dy * rx + dy * dy * ry) / len));
        // The distance is the smaller axis gap, 3 in the example, not the perpendicular length. It
        // serves for ranking candidates against each other.
        hit.m_dDistance = std::min(std::fabs(ex), std::fabs(ey));
    }
    hits.push_back(hit);
    return TRUE;
}

// Needs a non-empty list. The strict comparison leaves the earliest stitch line in front when
// distances are equal.
size_t CSelpntTool::FindNearestCandidate(const std::vector<CInsertPointInfo>& hits) {
    size_t best = 0;
    for (size_t i = 1; i < hits.size(); ++i)
        if (hits[i].m_dDistance < hits[best].m_dDistance)
            best = i;
    return best;
}

// Returns FALSE when no line is near, which lets OnLButtonDown start a rubber band instead.
BOOL CSelpntTool::OnStitchLineClick(IToolView* view, UINT flags, CPoint design) {
    auto* stitches = dynamic_cast<CEmbOne*>(view->GetPointEditTarget());
    if (!stitches)
        return FALSE;
    // Two pixels: finer than the outlines' five, as stitch lines lie close together.
    const CPoint origin = PointEditToDesign(view, CPoint(0, 0));
    // Subtracting the converted origin cancels the view's offset. The added 1 keeps the tolerance
    // above zero at high zoom, where the strict comparisons would otherwise reject even a direct
    // hit.
    const CPoint two = PointEditToDesign(view, CPoint(2, 2));
    const int tx = std::abs(two.x - origin.x) + 1, ty = std::abs(two.y - origin.y) + 1;
    const CAffineTrans trans = *stitches->GetTransform();
    CSew sew;
    stitches->GetAllStitches(sew);
    std::vector<CInsertPointInfo> hits;
    int base = 0;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg segment = sew.GetAt(i);
        const CPoints& points = segment.GetRep()->m_Points;
        const int m = int(points.GetSize());
        for (int k = 1; k < m; ++k) {
            CPoint from, to;
            points.GetAt(k - 1, &from);
            points.GetAt(k, &to);
            int xs[2] = {from.x, to.x};
            int ys[2] = {from.y, to.y};
            trans.Transform(&xs[0], &ys[0]);
            trans.Transform(&xs[1], &ys[1]);
            if (HitTestStitchLine(design.x, design.y, xs, ys, tx, ty, hits)) {
                hits.back().m_nSegType = segment.GetType();
                // This is the number of the line's end point, the place where a point inserted on
                // the line goes.
                hits.back().m_nIndex = base + k;
                hits.back().m_nSegStart = base;
                hits.back().m_bFirstLine = k == 1;
            }
        }
        // The stitch object's own numbering: every segment but a feed has numbered points, so
        // that presses on lists with satin segments find the points the object means.
        if (segment.GetType() != SewSegFeed)
            base += m;
    }
    if (hits.empty())
        return FALSE;
    const CInsertPointInfo& c = hits[FindNearestCandidate(hits)];
    if (c.m_nSegType != SewSegFeed) {
        CPoint f = c.m_ptFoot;
        // Hits are measured in design space, while stitch points are read and written in the
        // object's own space.
        trans.InverseTransform(&f.x, &f.y);
        // On a segment's first line, Shift with Ctrl moves the first point onto the foot; on later
        // lines the same keys make InsertStitchPoint insert a feed. As k is 1 here, m_nIndex - 1
        // is the segment's first point.
        if (c.m_bFirstLine && (flags & MK_SHIFT) && (flags & MK_CONTROL)) {
            view->ClearSelectedPoints();
            view->SelectPoint(c.m_nIndex - 1, TRUE);
            CPoint p;
            stitches->GetStitchPoint(c.m_nIndex - 1, p);
            view->MoveStitchPoints(f.x - p.x, f.y - p.y, FALSE);
            view->InvalidateViewRect(TRUE, nullptr);
        } else {
            InsertStitchPoint(view, flags, c.m_nIndex, f);
        }
        return TRUE;
    }
    view->InvalidateEditedPoints(FALSE);
    view->ClearSelectedPoints();
    // A feed does not advance base, so its start equals the number of the point after it. With
    // segments of 5 points, a feed and 4 points, the feed has start 5 and the press selects points
    // 4 and 5. A feed at the very start has no point before it.
    if (c.m_nSegStart > 0)
        view->SelectPoint(c.m_nSegStart - 1, TRUE);
    view->SelectPoint(c.m_nSegStart, TRUE);
    view->InvalidateEditedPoints(FALSE);
    return TRUE;
}

// Expects the point in object space. The selection is set to the index before the stitches change.
void CSelpntTool::InsertStitchPoint(IToolView* view, UINT flags, int index, CPoint point) {
    view->InvalidateEditedPoints(FALSE);
    view->ClearSelectedPoints();
    view->SelectPoint(index, TRUE);
    if ((flags & MK_SHIFT) && (flags & MK_CONTROL)) {
        view->InsertFeedSegment(point, index);
        view->InvalidateSelection(TRUE);
    } else {
        view->AddStitchPoint(point, index);
        view->InvalidateEditedPoints(FALSE);
    }
}

// Gives the offset from the pressed point's stored place to the cursor, in object space, so that
// one offset serves the whole selection. Without a stitch object both parts are zero.
void CSelpntTool::GetStitchMoveDelta(IToolView* view, int x, int y, int& dx, int& dy, BOOL design) {
    CPoint p(x, y);
    if (!design)
        p = PointEditToDesign(view, p);
    auto* stitches = dynamic_cast<CEmbOne*>(view->GetPointEditTarget());
    dx = dy = 0;
    if (!stitches)
        return;
    stitches->DesignToObject(p);
    CPoint q;
    stitches->GetStitchPoint(m_nPressedPoint, q);
    dx = p.x - q.x;
    dy = p.y - q.y;
}

void CSelpntTool::DrawStitchDragFeedback(IToolView* view, CPoint device) {
    auto* stitches = dynamic_cast<CEmbOne*>(view->GetPointEditTarget());
    const CDWordArray& selected = view->SelectedPointIndexes();
    if (!stitches || selected.IsEmpty())
        return;
    int dx = 0, dy = 0;
    GetStitchMoveDelta(view, device.x, device.y, dx, dy, FALSE);
    if (selected.GetSize() > kStitchLinesLimit) {
        // One rectangle instead of thousands of lines; its box is taken once a press.
        if (m_bStitchRectStale) {
            view->GetSelectedStitchRect(m_rcStitchSel);
            m_bStitchRectStale = FALSE;
        }
        CPoint topLeft = m_rcStitchSel.TopLeft(), bottomRight = m_rcStitchSel.BottomRight();
        view->LogicalToDevicePoint(topLeft);
        view->LogicalToDevicePoint(bottomRight);
        CPoint pressed;
        stitches->GetPointPos(m_nPressedPoint, pressed);
        view->LogicalToDevicePoint(pressed);
        CRect band(topLeft, bottomRight);
        band.NormalizeRect();
        // The box shifts by the cursor's distance from the pressed point itself: with that point
        // at (100,80) and the cursor at (112,75), it moves by (12,-5).
        band.OffsetRect(device - pressed);
        DrawRubberBand(view, &band, nullptr);
        return;
    }
    const int m = stitches->GetPointCount();
    CPoints moved;
    stitches->GetMovedPointsOnDevice(selected, dx, dy, moved);
    // The unselected neighbours in one walk over the stitches: a lookup per point would walk
    // them again for each.
    CDWordArray fixedIndexes;
    // Relies on the selection being in ascending order, which also makes fixedIndexes ascending
    // and free of duplicates. For selected points 3, 5, 6 out of 10 it collects 2, 4, 7: point 4
    // borders both 3 and 5 but is added once.
    for (INT_PTR j = 0; j < selected.GetSize(); ++j) {
        const int s = int(selected[j]);
        const bool before = j > 0 && int(selected[j - 1]) == s - 1;
        const bool after = j + 1 < selected.GetSize() && int(selected[j + 1]) == s + 1;
        if (s > 0 && !before && (fixedIndexes.IsEmpty() || int(fixedIndexes[fixedIndexes.GetSize() - 1]) != s - 1))
            fixedIndexes.Add(DWORD(s - 1));
        if (s < m - 1 && !after)
            fixedIndexes.Add(DWORD(s + 1));
    }
    CPoints fixedPoints;
    stitches->GetMovedPointsOnDevice(fixedIndexes, 0, 0, fixedPoints);
    // The binary search needs that ascending order; the shorter of the two lengths bounds it, so
    // an index without a position is not read.
    auto fixed = [&](int index) {
        const DWORD* begin = fixedIndexes.GetData();
        const DWORD* end = begin + std::min<INT_PTR>(fixedIndexes.GetSize(), fixedPoints.GetSize());
        const DWORD* found = std::lower_bound(begin, end, DWORD(index));
        CPoint p;
        if (found != end && *found == DWORD(index))
            fixedPoints.GetAt(int(found - begin), &p);
        return p;
    };
    BeginXorBatch();
    const INT_PTR n = std::min<INT_PTR>(selected.GetSize(), moved.GetSize());
    for (INT_PTR j = 0; j < n; ++j) {
        const int s = int(selected[j]);
        CPoint at;
        moved.GetAt(int(j), &at);
        if (s > 0 && !(j > 0 && int(selected[j - 1]) == s - 1))
            XorLine(view, fixed(s - 1), at);
        if (s < m - 1) {
            CPoint next;
            if (j + 1 < n && int(selected[j + 1]) == s + 1)
                moved.GetAt(int(j + 1), &next);
            else
                next = fixed(s + 1);
            XorLine(view, at, next);
        }
    }
    EndXorBatch(view);
}
