/*
 * Edits figures through one running number for their points. Neighbouring segments share the
 * number of their joint, though each stores its own anchor there, so a walk over the segments
 * advances by the point count less one. Segments with 4 and 3 points have the numbers 0 to 3 and 3
 * to 5. A shared number is resolved to the earlier segment, and the later segment's copy has to be
 * updated separately. Blocks have two sides whose points alternate in the numbering, while other
 * segments use the first side only.
 */
#include "shared/letters/FigureEdits.h"

#include "shared/letters/AnchorEdits.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <vector>

namespace letteredit {

namespace {

// Depends on the order of the type values: every type from this one upwards is handled as
// two-sided.
bool IsBlock(const CSewFigSeg& seg) { return seg.GetType() >= SewFigBlock11; }

// The points of a segment in edit-point order.
int LocalCount(const CSewFigSeg& seg) {
    return IsBlock(seg) ? int(seg.GetPoints1().GetSize() + seg.GetPoints2().GetSize())
                        : int(seg.GetPoints1().GetSize());
}

// In a block, 0 is the first point of side one, 1 the first of side two, 2 the second of side one.
// The result is a copy; changes go through AnchorAt.
CAnchorPoint LocalAnchor(const CSewFigSeg& seg, int local) {
    if (!IsBlock(seg))
        return seg.GetPoints1()[local];
    return local % 2 == 0 ? seg.GetPoints1()[local / 2] : seg.GetPoints2()[local / 2];
}

// The last edit point of a block lies on its second side. The side must not be empty.
CAnchorPoint EndAnchor(const CSewFigSeg& seg) {
    const CAnchorPoints& side = IsBlock(seg) ? seg.GetPoints2() : seg.GetPoints1();
    return side[side.GetSize() - 1];
}

} // namespace

// In a first block of 6 points, 2 and 3 are partners, as are 4 and 5. FALSE means that the index
// is past the end, in a segment without rungs, or opposite a joint.
BOOL GetRungPartner(const CSewFig& figure, int index, int& partner) {
    int base = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        const CSewFigSeg& seg = figure.GetAt(s);
        const int count = LocalCount(seg);
        if (count == 0)
            continue;
        if (index <= base + count - 1) {
            const int local = index - base;
            // Local point 1 of a later block faces the joint, whose number belongs to the segment
            // before, so no partner is given.
            if (!IsBlock(seg) || (local == 1 && s > 0))
                return FALSE;
            partner = local % 2 ? index - 1 : index + 1;
            return TRUE;
        }
        base += count - 1;
    }
    return FALSE;
}

// Only the entries present at the start are looked up, so added partners are not expanded again.
// In a first block of 6 points, 5 and 2 become 5, 2, 4, 3 and are then sorted to 2, 3, 4, 5, the
// ascending order that DeleteFigurePoints needs.
void AddRungPartners(const CSewFig& figure, CDWordArray& selection) {
    const INT_PTR given = selection.GetSize();
    for (INT_PTR i = 0; i < given; ++i) {
        int partner = 0;
        if (!GetRungPartner(figure, int(selection[i]), partner))
            continue;
        bool held = false;
        for (INT_PTR j = 0; j < selection.GetSize() && !held; ++j)
            held = int(selection[j]) == partner;
        if (!held)
            selection.Add(DWORD(partner));
    }
    std::vector<DWORD> sorted;
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        sorted.push_back(selection[i]);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        selection[INT_PTR(i)] = sorted[i];
}

// The indices must ascend without duplicates. One cursor moves on only when its index is met, so
// an entry out of order would block all those after it. The work goes into a new figure, and a
// result without segments returns FALSE with the original unchanged.
BOOL DeleteFigurePoints(CSewFig& figure, const CDWordArray& indices) {
    std::vector<int> gone;
    for (INT_PTR i = 0; i < indices.GetSize(); ++i)
        gone.push_back(int(indices[i]));
    size_t cursor = 0;
    const auto next = [&] { return cursor < gone.size() ? gone[cursor] : -1; };

    CSewFig kept;
    int base = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        const CSewFigSeg& seg = figure.GetAt(s);
        const int count = LocalCount(seg);
        std::vector<CAnchorPoint> left;
        for (int local = 0; local < count; ++local) {
            const int index = base + local;
            // The joint's number was already dealt with in the segment before, so the cursor must
            // not move here. A block drops its own copy only when point 1, the other end of that
            // rung, is next to go.
            if (local == 0 && s > 0) {
                // The joint was the previous segment's to delete; a block loses it with its rung.
                if (!(IsBlock(seg) && next() == base + 1))
                    left.push_back(LocalAnchor(seg, local));
                continue;
            }
            if (next() == index) {
                ++cursor;
                continue;
            }
            left.push_back(LocalAnchor(seg, local));
        }
        if (count > 0)
            base += count - 1;
        if (IsBlock(seg)) {
            // A block needs two whole rungs, which is four points; other segments need two points.
            // Anything shorter is left out of the result.
            if (left.size() <= 3)
                continue;
            CAnchorPoints side1, side2;
            // The points are dealt out in turn, so they return to their old sides only if whole
            // rungs were removed. This is why partners are added to a selection first.
            for (size_t i = 0; i < left.size(); ++i)
                (i % 2 == 0 ? side1 : side2).Add(left[i]);
            kept.Add(CSewFigSeg(seg.GetType(), side1, side2, seg.GetColor()));
        } else {
            if (left.size() <= 1)
                continue;
            CAnchorPoints side;
            for (CAnchorPoint& a : left)
                side.Add(a);
            kept.Add(CSewFigSeg(seg.GetType(), side, seg.GetColor()));
        }
    }
    if (kept.GetSize() == 0)
        return FALSE;
    // Deleting a joint or a whole segment leaves a gap, which is closed by copying the previous
    // end over the next first anchor. Only positions are compared, so where they already meet,
    // each copy keeps its own handles and flags.
    for (int s = 1; s < kept.GetSize(); ++s) {
        const CAnchorPoint end = EndAnchor(kept.GetAt(s - 1));
        CAnchorPoint& first = kept.GetAt(s).GetPoints1()[0];
        if (static_cast<const CPoint&>(first) != static_cast<const CPoint&>(end))
            first = end;
    }
    figure = kept;
    return TRUE;
}

namespace {

// The segment holding an edit point (the first whose last index reaches it) and the base index
// of that segment; the invalid-argument exception beyond the last point.
FigurePointPlace Holder(const CSewFig& figure, int index, int& base) {
    base = 0;
    // A negative index would otherwise pass the upper-bound test of the first segment and give a
    // negative local place.
    if (index < 0)
        AfxThrowInvalidArgException();
    for (int s = 0; s < figure.GetSize(); ++s) {
        const int count = LocalCount(figure.GetAt(s));
        if (count == 0)
            continue;
        if (index <= base + count - 1)
            return {s, index - base};
        base += count - 1;
    }
    AfxThrowInvalidArgException();
}

} // namespace

// Returns how many anchors lie at the index: 0 outside the figure, 1 for an ordinary point, 2 at a
// joint. Only for 2 is next written. With segments of 4 and 3 points, index 3 gives 2, index 5
// gives 1 and index 6 gives 0.
int LocateEditPoint(const CSewFig& figure, int index, CAnchorPoint& anchor, CAnchorPoint& next) {
    if (index < 0)
        return 0;
    int base = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        const CSewFigSeg& seg = figure.GetAt(s);
        const int count = LocalCount(seg);
        if (count == 0)
            continue;
        if (index <= base + count - 1) {
            const int local = index - base;
            anchor = LocalAnchor(seg, local);
            if (local != count - 1 || s + 1 >= figure.GetSize())
                return 1;
            next = figure.GetAt(s + 1).GetPoints1()[0];
            return 2;
        }
        base += count - 1;
    }
    return 0;
}

// Each point of a block can be converted where it stands. In other segments only the joint at the
// end qualifies, and it is answered as the first point of the following segment; other points
// raise the exception.
FigurePointPlace LocateConvertiblePoint(const CSewFig& figure, int index) {
    int base = 0;
    const FigurePointPlace held = Holder(figure, index, base);
    const CSewFigSeg& seg = figure.GetAt(held.segment);
    if (IsBlock(seg))
        return held;
    const int last = LocalCount(seg) - 1;
    if (held.local != last || held.segment + 1 >= figure.GetSize())
        AfxThrowInvalidArgException();
    return {held.segment + 1, 0};
}

// Returns a reference into the figure, so callers change the stored anchor itself. In a block,
// local 5 is entry 2 of the second side.
CAnchorPoint& AnchorAt(CSewFig& figure, const FigurePointPlace& place) {
    CSewFigSeg& seg = figure.GetAt(place.segment);
    if (IsBlock(seg) && place.local % 2 == 1)
        return seg.GetPoints2()[place.local / 2];
    return seg.GetPoints1()[IsBlock(seg) ? place.local / 2 : place.local];
}

// The index must exist, or the exception is raised. The pointer may be null, and it is written
// only when the answer is TRUE.
BOOL IsJoinPoint(const CSewFig& figure, int index, int* nextSegment) {
    int base = 0;
    const FigurePointPlace held = Holder(figure, index, base);
    if (held.local != LocalCount(figure.GetAt(held.segment)) - 1 || held.segment + 1 >= figure.GetSize())
        return FALSE;
    if (nextSegment)
        *nextSegment = held.segment + 1;
    return TRUE;
}

// The end is read from the second side, so the holding segment has to be a block and the index its
// last point. With 6 points that is local 5, entry 2.
void GetJoinPoints(const CSewFig& figure, int index, CAnchorPoint& end, CAnchorPoint& nextFirst) {
    int base = 0;
    const FigurePointPlace held = Holder(figure, index, base);
    if (held.segment + 1 >= figure.GetSize())
        AfxThrowInvalidArgException();
    end = figure.GetAt(held.segment).GetPoints2()[held.local / 2];
    nextFirst = figure.GetAt(held.segment + 1).GetPoints1()[0];
}

// Writes back the pair that GetJoinPoints reads, under the same conditions.
void SetJoinPoints(CSewFig& figure, int index, const CAnchorPoint& end, const CAnchorPoint& nextFirst) {
    int base = 0;
    const FigurePointPlace held = Holder(figure, index, base);
    if (held.segment + 1 >= figure.GetSize())
        AfxThrowInvalidArgException();
    figure.GetAt(held.segment).GetPoints2()[held.local / 2] = end;
    figure.GetAt(held.segment + 1).GetPoints1()[0] = nextFirst;
}

// Finds the end through AnchorAt, so it also serves segments that are not blocks. An index that is
// no joint changes nothing, but one outside the figure still raises the exception.
void SetJoinedEndPoint(CSewFig& figure, int index, const CAnchorPoint& end, const CAnchorPoint& nextFirst) {
    int base = 0;
    const FigurePointPlace held = Holder(figure, index, base);
    if (held.local != LocalCount(figure.GetAt(held.segment)) - 1 || held.segment + 1 >= figure.GetSize())
        return;
    AnchorAt(figure, held) = end;
    figure.GetAt(held.segment + 1).GetPoints1()[0] = nextFirst;
}

void MakeStraight(CSewFig& figure, int index, BOOL join) {
    const FigurePointPlace place = LocateConvertiblePoint(figure, index);
    MakeAnchorStraight(AnchorAt(figure, place));
    if (join && place.segment + 1 < figure.GetSize())
        MakeAnchorStraight(figure.GetAt(place.segment + 1).GetPoints1()[0]);
}

void MakeCurved(CSewFig& figure, int index, BOOL join) {
    const FigurePointPlace place = LocateConvertiblePoint(figure, index);
    CSewFigSeg& seg = figure.GetAt(place.segment);
    const bool side2 = IsBlock(seg) && place.local % 2 == 1;
    // Neighbours are taken along the same side, not across the rung, so the local number is halved
    // for a block.
    SetAutoControls(side2 ? seg.GetPoints2() : seg.GetPoints1(), IsBlock(seg) ? place.local / 2 : place.local);
    // A first anchor has no predecessor in its rail, so only its second handle is switched on,
    // aimed at the next point of its own segment.
    if (join && place.segment + 1 < figure.GetSize())
        SetAutoControls(figure.GetAt(place.segment + 1).GetPoints1(), 0);
}

// The new point goes in front of the one that holds the index; at a joint that is before the
// earlier segment's last point. A call adds to one side only, so a block takes two calls for a
// rung: index 2 goes to entry 1 of side one, then index 3 to entry 1 of side two.
void InsertEditPoint(CSewFig& figure, int index, const CAnchorPoint& anchor) {
    if (figure.GetSize() == 0)
        AfxThrowInvalidArgException();
    CAnchorPoint copy = anchor;
    int base = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        CSewFigSeg& seg = figure.GetAt(s);
        const int count = LocalCount(seg);
        if (count > 0 && index <= base + count - 1) {
            const int b = index - base;
            if (!IsBlock(seg))
                seg.GetPoints1().InsertAt(b, copy);
            else
                (b % 2 == 0 ? seg.GetPoints1() : seg.GetPoints2()).InsertAt(b / 2, copy);
            return;
        }
        if (count > 0)
            base += count - 1;
    }
    // Beyond the last point: appended to the last segment.
    CSewFigSeg& last = figure.GetAt(figure.GetSize() - 1);
    const int lastIndex = base; // the point count less one
    if (!IsBlock(last) || (index - lastIndex) % 2 == 0)
        last.GetPoints1().Add(copy);
    else
        last.GetPoints2().Add(copy);
}

} // namespace letteredit
