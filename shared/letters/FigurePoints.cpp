#include "shared/letters/FigurePoints.h"

#include "shared/letters/SatinStitches.h"
#include "shared/letters/LetterServices.h"

#include "geometry/AffineTrans.h"
#include "geometry/Geocmn.h"
#include "stitch/model/SewFig.h"

#include "platform/core/base/Exceptions.h"
#include "platform/gdi/dc/DC.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Stitch hits within half a millimetre, a fifth of a millimetre while zoomed far out.
constexpr int kFigureHitTolerance = 5;
// Half the side of an edit point's hit box, in device pixels.
constexpr int kFigureMarkerReach = 5;

CAnchorPoint AnchorAt(const CAnchorPoints& side, int index) {
    if (index < 0 || index >= side.GetSize())
        AfxThrowInvalidArgException();
    return side.GetAt(index);
}

// One anchor of a segment replaced; the sides are set again so that the segment's needle points
// are worked out anew.
void StoreSegmentAnchor(CSewFigSeg& seg, bool side2, int index, const CAnchorPoint& anchor) {
    CAnchorPoints s1 = seg.GetPoints1(), s2 = seg.GetPoints2();
    CAnchorPoints& side = side2 ? s2 : s1;
    if (index < 0 || index >= side.GetSize())
        AfxThrowInvalidArgException();
    CAnchorPoint copy = anchor;
    side.SetAt(index, copy);
    seg.SetPoints(s1, s2);
}

// The anchor moved (with its active handles) so that its point lands on the target.
CAnchorPoint MovedOnto(CAnchorPoint anchor, const CPoint& target) {
    anchor.Move(target.x - anchor.x, target.y - anchor.y);
    return anchor;
}

CPoint PlacedPosition(const CAffineTrans& trans, const CPoint& p) {
    int x = 0, y = 0;
    trans.Transform(int(p.x), int(p.y), &x, &y);
    return CPoint(x, y);
}

} // namespace

void BuildFigureEditPoints(const CSewFig& figure, CPointForDrawArray& points, CPoints& positions) {
    points.clear();
    positions.RemoveAll();
    bool previousBlock = false;
    const int segments = figure.GetSize();
    auto append = [&](const CAnchorPoint& anchor, int block, int segment, int point) {
        PointForDraw record;
        record.m_Anchor = anchor;
        record.m_nBlock = block;
        record.m_nSegment = segment;
        record.m_nPoint = point;
        points.push_back(record);
        positions.Add(anchor);
    };
    for (int k = 0; k < segments; ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        const CAnchorPoints& side1 = seg.GetPoints1();
        const int n1 = int(side1.GetSize());
        if (!CSewFigSeg::IsBlock(seg.GetType())) {
            // The joints with a block before and with any segment after are listed there.
            const int first = previousBlock ? 1 : 0;
            const int last = n1 - 1 - (k + 1 < segments ? 1 : 0);
            for (int j = first; j <= last; ++j)
                append(side1.GetAt(j), 0, k, j);
            previousBlock = false;
            continue;
        }
        const CAnchorPoints& side2 = seg.GetPoints2();
        const int n2 = int(side2.GetSize());
        for (int j = 0; j < n1; ++j) {
            if (j == 0 && previousBlock && !points.empty()) {
                // The joint of two blocks: the earlier block's last point takes the later
                // block's outgoing handle.
                const CAnchorPoint& start = side1.GetAt(0);
                PointForDraw& joint = points.back();
                joint.m_Anchor.m_ctrl2 = start.m_ctrl2;
                joint.m_Anchor.m_nFlags |= start.m_nFlags;
            } else {
                append(side1.GetAt(j), 1, k, 2 * j);
            }
            if (j < n2)
                append(side2.GetAt(j), 1, k, 2 * j + 1);
        }
        previousBlock = true;
    }
}

void CFigureEditPoints::Rebuild(const CSewFig& figure) {
    BuildFigureEditPoints(figure, m_Points, m_Positions);
    m_bStale = false;
}

const CPointForDrawArray& CFigureEditPoints::Current(const CSewFig& figure) {
    if (m_bStale)
        Rebuild(figure);
    return m_Points;
}

const PointForDraw& CFigureEditPoints::At(const CSewFig& figure, int i) {
    const CPointForDrawArray& points = Current(figure);
    if (i < 0 || size_t(i) >= points.size())
        AfxThrowInvalidArgException();
    return points[size_t(i)];
}

void SetFigureEditAnchor(CSewFig& figure, const PointForDraw& record, const CAnchorPoint& anchor) {
    const int s = record.m_nSegment;
    const int p = record.m_nPoint;
    CSewFigSeg& seg = figure.GetAt(s);
    if (!record.m_nBlock) {
        StoreSegmentAnchor(seg, false, p, anchor);
        if (p == 0 && s > 0) {
            CSewFigSeg& before = figure.GetAt(s - 1);
            StoreSegmentAnchor(before, false, int(before.GetPoints1().GetSize()) - 1, anchor);
        }
        return;
    }
    const CPoint target(anchor.x, anchor.y);
    if (p == 0) {
        // The block's entry keeps only its outgoing handle; the run leading in follows it.
        CAnchorPoint entry = anchor;
        entry.m_nFlags &= CAnchorPoint::FlagCtrl2;
        StoreSegmentAnchor(seg, false, 0, entry);
        if (s > 0) {
            CSewFigSeg& before = figure.GetAt(s - 1);
            const int last = int(before.GetPoints1().GetSize()) - 1;
            StoreSegmentAnchor(before, false, last, MovedOnto(AnchorAt(before.GetPoints1(), last), target));
        }
        return;
    }
    if (p == seg.GetPointsCount() - 1) {
        // The block's exit keeps only its incoming handle; the next segment's start follows it.
        CAnchorPoint exit = anchor;
        exit.m_nFlags &= CAnchorPoint::FlagCtrl1;
        StoreSegmentAnchor(seg, true, p / 2, exit);
        if (s + 1 < figure.GetSize()) {
            CSewFigSeg& after = figure.GetAt(s + 1);
            StoreSegmentAnchor(after, false, 0, MovedOnto(AnchorAt(after.GetPoints1(), 0), target));
        }
        return;
    }
    StoreSegmentAnchor(seg, p % 2 != 0, p / 2, anchor);
}

void SortPointsByX(CPoints& positions, CDWordArray& indexes) {
    const int n = positions.GetSize();
    if (indexes.GetSize() != n)
        AfxThrowInvalidArgException();
    struct Entry {
        CPoint p;
        DWORD index;
    };
    std::vector<Entry> entries(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        positions.GetAt(i, &entries[size_t(i)].p);
        entries[size_t(i)].index = indexes.GetAt(i);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.p.x != b.p.x ? a.p.x < b.p.x : a.index < b.index;
    });
    std::vector<CPoint> sorted(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        sorted[size_t(i)] = entries[size_t(i)].p;
        indexes.SetAt(i, entries[size_t(i)].index);
    }
    if (n > 0)
        positions.SetPoints(sorted.data(), n);
}

void SortIndexes(CDWordArray& indexes, int first, int last) {
    if (first < 0 || last >= indexes.GetSize() || first > last)
        return;
    std::sort(indexes.begin() + first, indexes.begin() + last + 1);
}

void SortIndexesBubble(CDWordArray& indexes) {
    std::sort(indexes.begin(), indexes.end());
}

bool IsPointMarkerDrawn(int i, const CPoint& position, const CPoints& sortedPositions, const CDWordArray& sortedIndexes,
                        const std::vector<bool>& selected) {
    const int n = sortedPositions.GetSize();
    const DWORD* packed = sortedPositions.GetPacked();
    auto xAt = [&](int k) {
        LONG x = 0, y = 0;
        CPoints::Unpack(packed[k], &x, &y);
        return x;
    };
    // The first position with x not below the point's, by bisection.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (xAt(mid) < position.x)
            lo = mid + 1;
        else
            hi = mid;
    }
    CDWordArray same;
    for (int k = lo; k < n; ++k) {
        LONG x = 0, y = 0;
        CPoints::Unpack(packed[k], &x, &y);
        if (x != position.x)
            break;
        if (y == position.y)
            same.Add(sortedIndexes.GetAt(k));
    }
    if (same.GetSize() == 0)
        return true;
    SortIndexes(same, 0, int(same.GetSize()) - 1);
    auto isSelected = [&](DWORD index) { return index < selected.size() && selected[index]; };
    for (DWORD index : same)
        if (isSelected(index))
            return index == DWORD(i);
    return same.GetAt(0) == DWORD(i);
}

void DrawFigureEditPoints(CDC* dc, CDC* drawDC, const CAffineTrans& trans, const CSewFig& figure,
                          const CPointForDrawArray& points, const CPoints& positions, const CDWordArray& selection) {
    const int count = int(points.size());
    CPoints sorted = positions;
    CDWordArray order;
    order.SetSize(count);
    std::iota(order.begin(), order.end(), DWORD(0));
    SortPointsByX(sorted, order);
    std::vector<bool> selected(size_t(count), false);
    for (DWORD index : selection)
        if (index < DWORD(count))
            selected[index] = true;
    const bool single = selection.GetSize() == 1;

    for (int i = 0; i < count; ++i) {
        const PointForDraw& record = points[size_t(i)];
        CPoint position;
        positions.GetAt(i, &position);
        if (!IsPointMarkerDrawn(i, position, sorted, order, selected))
            continue;
        CAnchorPoint anchor = record.m_Anchor;
        const EditPointLook look = FigureEditPointLook(figure, points, i, single);
        anchor.Draw(dc, drawDC, trans, selected[size_t(i)], look.showFirst, look.showSecond, TRUE, look.shape);
    }
}

EditPointLook FigureEditPointLook(const CSewFig& figure, const CPointForDrawArray& points, int i, bool single) {
    EditPointLook look;
    const PointForDraw& record = points.at(size_t(i));
    if (!record.m_nBlock) {
        look.shape = PointShapeCircle;
        return look;
    }
    const int s = record.m_nSegment;
    const int p = record.m_nPoint;
    const int segmentCount = figure.GetAt(s).GetPointsCount();
    const bool nextIsBlock12 = s + 1 < figure.GetSize() && figure.GetAt(s + 1).GetType() == SewFigBlock12;
    look.showFirst = single && p != 0 && p != 1;
    look.showSecond = single && (nextIsBlock12 || (p != segmentCount - 2 && p != segmentCount - 1));
    // A block's entry is round unless it continues the block before.
    if (i > 0 && p == 0) {
        const PointForDraw& before = points[size_t(i - 1)];
        if (!(before.m_nBlock && (before.m_nSegment == s - 1 || before.m_nSegment == s)))
            look.shape = PointShapeCircle;
    }
    return look;
}

int HitTestEditPoints(const ILetterView& view, const CAffineTrans& trans, const CPointForDrawArray& points,
                      const CPoint& devicePoint) {
    for (int i = int(points.size()) - 1; i >= 0; --i) {
        CPoint p = PlacedPosition(trans, points[size_t(i)].m_Anchor);
        view.LogicalToDevicePoint(p);
        if (devicePoint.x >= p.x - kFigureMarkerReach && devicePoint.x <= p.x + kFigureMarkerReach &&
            devicePoint.y >= p.y - kFigureMarkerReach && devicePoint.y <= p.y + kFigureMarkerReach)
            return i;
    }
    return -1;
}

void SelectEditPointsInRect(const ILetterView& view, const CAffineTrans& trans, const CPointForDrawArray& points,
                            const CRect& deviceRect, CDWordArray& selection) {
    for (int i = 0; i < int(points.size()); ++i) {
        CPoint p = PlacedPosition(trans, points[size_t(i)].m_Anchor);
        view.LogicalToDevicePoint(p);
        if (deviceRect.PtInRect(p))
            selection.Add(DWORD(i));
    }
}

int FigureHitTolerance(const ILetterView& view) {
    int h = 0, v = 0;
    view.GetViewZoom(h, v);
    const int twiceMinimum = 2 * view.GetMinimumZoom();
    return h < twiceMinimum || v < twiceMinimum ? kFigureHitTolerance / 2 : kFigureHitTolerance;
}

bool HitTestFigure(const CSewFig& figure, const CAffineTrans& trans, const CPoint& point, int tolerance,
                   bool blocksOnly) {
    for (int k = 0; k < figure.GetSize(); ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        if (CSewFigSeg::IsBlock(seg.GetType())) {
            CPoints placed = seg.GetPoints();
            trans.Transform(&placed);
            if (PtOnSatinStitches(point, placed, tolerance))
                return true;
            continue;
        }
        if (blocksOnly)
            continue;
        CPoints line;
        for (const CAnchorPoint& a : seg.GetPoints1())
            line.Add(PlacedPosition(trans, a));
        if (CGeocmn::ChkPointOnVec(point, line, tolerance) != GEO_NOT_FOUND)
            return true;
    }
    return false;
}

bool HitTestFigureOutline(const CSewFig& figure, const CAffineTrans& trans, const CPoint& point, int tolerance) {
    const auto near = [&](const CPoints& line) { return CGeocmn::ChkPointOnVec(point, line, tolerance) != GEO_NOT_FOUND; };
    for (int k = 0; k < figure.GetSize(); ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        if (!CSewFigSeg::IsBlock(seg.GetType())) {
            CPoints line;
            for (const CAnchorPoint& a : seg.GetPoints1())
                line.Add(PlacedPosition(trans, a));
            if (near(line))
                return true;
            continue;
        }
        const CAnchorPoints& side1 = seg.GetPoints1();
        const CAnchorPoints& side2 = seg.GetPoints2();
        for (INT_PTR j = 0; j < std::min(side1.GetSize(), side2.GetSize()); ++j) {
            CPoints rung;
            rung.Add(PlacedPosition(trans, side1.GetAt(j)));
            rung.Add(PlacedPosition(trans, side2.GetAt(j)));
            if (near(rung))
                return true;
        }
        CPoints placed = seg.GetPoints();
        trans.Transform(&placed);
        CPoints rails[2];
        for (int i = 0; i < placed.GetSize(); ++i) {
            CPoint p;
            placed.GetAt(i, &p);
            rails[i % 2].Add(p);
        }
        if (near(rails[0]) || near(rails[1]))
            return true;
    }
    return false;
}

CSewFig PlacedFigure(const CSewFig& figure, const CAffineTrans& trans) {
    CSewFig placed(figure);
    for (int k = 0; k < placed.GetSize(); ++k) {
        CSewFigSeg& seg = placed.GetAt(k);
        CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
        trans.Transform(&side1);
        trans.Transform(&side2);
        seg.SetPoints(side1, side2);
    }
    return placed;
}
