// Stitch point editing: the point tool and its commands address the needle points of a
// stitch-data object by edit index, move and delete them, add one inside a run, or break a run
// with a feed.
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "editor/model/objects/stitchdata/internal/StitchLists.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>

using StitchLists::AppendPlain;

namespace {

CPoint PointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

// Walks a sorted point list along the edit indexes: Take(index) tells whether the list names
// the index, and moves past it when it does.
class SortedCursor {
public:
    explicit SortedCursor(const CDWordArray& points) : m_points(points) {}
    // Works only if the list ascends without duplicates and the caller asks with rising indexes.
    // With {2, 2, 5} the second 2 is never matched, so 5 is never reached.
    bool Take(int index) {
        if (m_next < m_points.GetSize() && m_points[m_next] == DWORD(index)) {
            ++m_next;
            return true;
        }
        return false;
    }
    bool Done() const { return m_next >= m_points.GetSize(); }

private:
    // Held by reference, so the list must outlive the cursor and stay unchanged during the walk.
    const CDWordArray& m_points;
    INT_PTR m_next = 0;
};

} // namespace

// Stops at the first run that ends beyond the index. With runs of 4 and 3 points, index 5 passes
// the first (0 + 4 <= 5) and lands in the second with first = 4, so it is that run's point 1. On
// failure place is left alone.
bool CEmbOne::FindPoint(int index, PointPlace& place) const {
    if (index < 0 || index >= m_nStitchPoints)
        return false;
    bool found = false;
    ForEachStitchSegment([&](int part, int seg, const CSewSeg& s, int first) {
        if (first + s.GetRep()->m_Points.GetSize() <= index)
            return true;
        place = PointPlace{part, seg, first};
        found = true;
        return false;
    });
    return found;
}

// ---- Queries

void CEmbOne::GetStitchPoint(int index, CPoint& point) const {
    PointPlace place;
    if (FindPoint(index, place))
        point = PointAt(m_Parts[size_t(place.part)].GetAt(place.seg).GetRep()->m_Points, index - place.first);
}

void CEmbOne::GetPartOfPoint(int index, int& part) const {
    PointPlace place;
    if (FindPoint(index, place))
        part = place.part;
}

// The list is emptied only once the part is known to exist; for a bad part number it keeps its old
// contents.
void CEmbOne::SelectPartPoints(int part, CDWordArray& indexes) const {
    if (part < 0 || size_t(part) >= m_Parts.size())
        return;
    indexes.RemoveAll();
    ForEachStitchSegment([&](int p, int, const CSewSeg& seg, int first) {
        // The walk goes through the parts in order, so nothing after this segment can belong to
        // the part.
        if (p > part)
            return false;
        if (p == part)
            for (int i = 0; i < seg.GetRep()->m_Points.GetSize(); ++i)
                indexes.Add(DWORD(first + i));
        return true;
    });
}

void CEmbOne::GetMovedPointsOnDevice(const CDWordArray& points, int dx, int dy, CPoints& out) {
    if (points.IsEmpty())
        return;
    const IDesignView& view = View();
    SortedCursor cursor(points);
    ForEachStitchSegment([&](int, int, const CSewSeg& seg, int first) {
        const CPoints& pts = seg.GetRep()->m_Points;
        for (int i = 0; i < pts.GetSize(); ++i) {
            if (!cursor.Take(first + i))
                continue;
            CPoint p = PointAt(pts, i);
            // The shift is in the object's own units, the same as in MoveStitchPoints, so it is
            // applied before the mapping to the design. The object itself stays unchanged.
            p.Offset(dx, dy);
            ObjectToDesign(p);
            view.LogicalToDevicePoint(p);
            out.Add(p);
        }
        return !cursor.Done();
    });
}

// An empty list throws. If none of the named points exists, rect keeps its old value.
void CEmbOne::GetPointsDesignRect(const CDWordArray& points, CRect& rect) {
    if (points.IsEmpty())
        AfxThrowInvalidArgException();
    SortedCursor cursor(points);
    bool any = false;
    CRect box;
    ForEachStitchSegment([&](int, int, const CSewSeg& seg, int first) {
        const CPoints& pts = seg.GetRep()->m_Points;
        for (int i = 0; i < pts.GetSize(); ++i) {
            if (!cursor.Take(first + i))
                continue;
            const CPoint p = ToDesign(PointAt(pts, i));
            // The first point seeds the box; starting from the zero rectangle would pull the
            // origin into it.
            if (!any)
                box.SetRect(p, p);
            box.SetRect(std::min<int>(box.left, p.x), std::min<int>(box.top, p.y), std::max<int>(box.right, p.x),
                        std::max<int>(box.bottom, p.y));
            any = true;
        }
        return !cursor.Done();
    });
    if (any)
        rect = box;
}

// ---- Edits

void CEmbOne::MoveStitchPoints(const CDWordArray& points, int dx, int dy) {
    if (points.IsEmpty())
        AfxThrowInvalidArgException();
    SortedCursor cursor(points);
    CSew moved;
    CColorList colors;
    int index = 0;
    for (size_t p = 0; p < m_Parts.size(); ++p) {
        const CSew& part = m_Parts[p];
        // The part's colour entry needs the index of its first run in the new list: if part 0 gave
        // two runs, part 1 starts at 2.
        const int before = moved.GetSize();
        for (int s = 0; s < part.GetSize(); ++s) {
            const CSewSeg seg = part.GetAt(s);
            if (seg.GetType() == SewSegFeed)
                continue;
            CPoints pts = seg.GetPoints();
            for (int i = 0; i < pts.GetSize(); ++i, ++index) {
                if (cursor.Take(index)) {
                    const CPoint q = PointAt(pts, i);
                    pts.SetAt(i, q.x + dx, q.y + dy);
                }
            }
            AppendPlain(moved, CSewSeg(seg.GetType(), seg.GetColor(), pts, 1));
        }
        colors.push_back({before, GetPartColor(int(p))});
    }
    BuildParts(moved, StitchLists::ExtentOf(moved), &colors);
}

// The new point goes in front of the one that now has this index, and later points move up by one.
// A negative index, or an object without stitch points, changes nothing.
void CEmbOne::AddStitchPoint(int index, const CPoint& point) {
    if (m_nStitchPoints == 0 || index < 0)
        return;
    PointPlace place;
    int at = 0;
    if (FindPoint(index, place)) {
        at = index - place.first;
    } else {
        // Past the end: after the last point of the last run.
        ForEachStitchSegment([&](int part, int seg, const CSewSeg& s, int first) {
            // Overwritten for every run, so after the walk it names the last one, with at just
            // behind its last point.
            place = PointPlace{part, seg, first};
            at = s.GetRep()->m_Points.GetSize();
            return true;
        });
    }
    CSew& part = m_Parts[size_t(place.part)];
    // Segment and points are edited as local values, so nothing changes in the part until SetAt
    // writes the segment back.
    CSewSeg seg = part.GetAt(place.seg);
    CPoints pts = seg.GetPoints();
    pts.InsertAt(at, point);
    seg.SetPoints(pts);
    part.SetAt(place.seg, seg);

    UpdateExtentFromParts();
    m_bValid = FALSE;
    ++m_nStitchPoints;
    UpdateMask();
}

// Breaks the run in front of the point at index. In a run of points 0 to 4 with k = 2, the run 0,
// 1 stays, a feed goes from 1 to the new point, and a new run holds the new point, 2, 3 and 4.
BOOL CEmbOne::InsertFeedSegment(int index, const CPoint& point) {
    PointPlace place;
    if (!FindPoint(index, place))
        return FALSE;
    const int k = index - place.first;
    // The feed starts at the point before; a segment's first point has none.
    if (k == 0)
        return FALSE;
    CSew& part = m_Parts[size_t(place.part)];
    const CSewSeg seg = part.GetAt(place.seg);
    const CPoints& pts = seg.GetRep()->m_Points;
    CPoints before, feed, after;
    for (int i = 0; i < k; ++i)
        before.Add(PointAt(pts, i));
    feed.Add(PointAt(pts, k - 1));
    feed.Add(point);
    after.Add(point);
    for (int i = k; i < pts.GetSize(); ++i)
        after.Add(PointAt(pts, i));

    part.RemoveAt(place.seg);
    int at = place.seg;
    // A single point before the feed is no run of its own: it lives on as the feed's start.
    if (before.GetSize() >= 2)
        part.InsertAt(at++, CSewSeg(seg.GetType(), seg.GetColor(), before, 1));
    part.InsertAt(at++, CSewSeg(SewSegFeed, seg.GetColor(), feed, 1));
    // The run after the feed is always a plain stitch run, while the one before keeps the type of
    // the broken segment.
    part.InsertAt(at, CSewSeg(SewSegStitch, seg.GetColor(), after, 1));

    UpdateExtentFromParts();
    m_bValid = FALSE;
    // One segment has become two or three, so the first indexes of later parts no longer fit.
    RebuildColorList();
    // Counted afresh because the gain varies: five points broken at k = 2 become 2 + 4 = 6, but at
    // k = 1 they stay 5, as the lone first point now belongs to the feed.
    CountStitchPoints();
    UpdateMask();
    return TRUE;
}

// Collects what is left into a new list and touches the object only when something remains. For
// runs 0, 1, 2 and 3, 4, 5, deleting 3 gives the single run 0, 1, 2, 4, 5. A run left with fewer
// than two points is dropped.
BOOL CEmbOne::DeleteStitchPoints(const CDWordArray& points) {
    SortedCursor cursor(points);
    CSew kept;
    CColorList colors;
    CDWordArray emptied;
    int index = 0;
    for (size_t p = 0; p < m_Parts.size(); ++p) {
        const CSew& part = m_Parts[p];
        const int before = kept.GetSize();
        // Starts afresh for each part, so a join never takes a run from the part before, and the
        // start index noted above stays right.
        bool joinable = false; // the part's last emitted run may take up the next one
        bool emitted = false;
        for (int s = 0; s < part.GetSize(); ++s) {
            const CSewSeg seg = part.GetAt(s);
            if (seg.GetType() == SewSegFeed)
                continue;
            const CPoints& pts = seg.GetRep()->m_Points;
            CPoints left;
            for (int i = 0; i < pts.GetSize(); ++i, ++index) {
                if (!cursor.Take(index)) {
                    left.Add(PointAt(pts, i));
                    continue;
                }
                // Without its first point a run no longer starts where the break left it: it
                // joins the run before.
                if (i == 0 && s != 0 && joinable) {
                    const int last = kept.GetSize() - 1;
                    // The earlier run's points become the head of this one, and the loop adds the
                    // remaining points behind them; the joined run then takes this segment's type
                    // and colour.
                    left = kept.GetAt(last).GetPoints();
                    kept.RemoveAt(last);
                    joinable = false;
                }
            }
            if (left.GetSize() >= 2) {
                AppendPlain(kept, CSewSeg(seg.GetType(), seg.GetColor(), left, 1));
                joinable = true;
                emitted = true;
            }
        }
        if (emitted)
            colors.push_back({before, GetPartColor(int(p))});
        else
            emptied.Add(DWORD(p));
    }

    IDesignDocument& document = Document();
    // Nothing has been changed up to here, so the object keeps all its stitches when the deletion
    // would leave none.
    if (kept.GetSize() == 0) {
        Application().Beep();
        document.SetPointEditResult(0);
        return FALSE;
    }
    // These numbers count the present parts, so they must be used before BuildParts makes new ones
    // without the emptied parts.
    if (!emptied.IsEmpty())
        RemovePartsFromSewingOrder(this, emptied);
    BuildParts(kept, StitchLists::ExtentOf(kept), &colors);
    document.SetPointEditResult(1);
    return TRUE;
}
