// Moving, inserting and deleting the points of a line with its junctions, merging a line with
// its neighbour, and setting sewing attributes.
#include "tracer/engine/model/Fohcore.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>

namespace {

constexpr float kNearPoint = 3.0f; // an inserted point keeps this far from every other one

float SegmentLength(const CFPoint& a, const CFPoint& b) {
    return float(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
}

// Bit 0 of an end or link kind tells the end, 0 for start and 1 for end; adding 2 marks a closing
// link, so 1 and 3 both mean the line's end here.
bool HasLinks(const LineItem* line, int end) {
    return (end & 1) ? (line->endPrev || line->endNext) : (line->startPrev || line->startNext);
}

// The other line ends of the junction chain holding (line, end), in chain order.
template <class Visit>
void ForOtherEnds(const CTrnw& net, LineItem* line, int end, int limit, Visit visit) {
    int count = 0;
    BYTE e = BYTE(end);
    LineItem* cur = net.Walk(WalkWay::Back, line, true, count, e);
    // The limit bounds the number of steps, so a chain whose links run in a circle still ends the
    // loop.
    while (cur && limit-- > 0) {
        // Just the exact pair of line and end is left out. The other end of the same line is
        // visited when the line closes on itself, and callers rely on that.
        if (!(cur == line && (e & 1) == (end & 1)))
            visit(cur, int(e & 1));
        LineItem* next = ForwardLink(cur, e);
        // Link and kind are both read before cur and e change, since each is looked up with the
        // old pair.
        const BYTE kind = ForwardKind(cur, e);
        if (!next)
            break;
        cur = next;
        e = kind;
    }
}

// Whether the chain at the line's start reaches its own end, and whether it holds nothing else.
void StartChainShape(const CTrnw& net, LineItem* line, int limit, bool& closed, bool& onlyOwnEnd) {
    closed = false;
    int others = 0;
    ForOtherEnds(net, line, 0, limit, [&](LineItem* l, int e) {
        ++others;
        if (l == line && e == 1)
            closed = true;
    });
    // A closed line on its own has one other end in its start chain, its own. A third line joined
    // there makes it two, and onlyOwnEnd is false.
    onlyOwnEnd = closed && others == 1;
}

} // namespace

// Computes the moved point without storing it, but may rescale the whole line on the way. The
// record's pivotX and pivotY hold the displacement in design units. The result can lie below 0 or
// beyond the frame's width, so the caller has to store it and then call NormaliseLineFrame.
void CFohcore::MovePointLocal(LineItem* line, CFPoint& out, int index, const EditRecord& record, float& dxLocal,
                              float& dyLocal) {
    ItemPoints& pts = *line->points;
    // One axis: the move in local units (none on an axis of scale 0, whose inverse mapping leaves
    // coordinates unchanged); a line that would grow past the local limit is rescaled first, its
    // design positions staying where they are.
    auto axis = [&pts, index](float CFPoint::*coord, float& scale, float frameLo, float frameHi, float move,
                              float& local) {
        local = scale != 0.0f ? move / scale : 0.0f;
        float moved = pts[size_t(index)].*coord + local;
        const float width = frameHi - frameLo;
        float widened = width;
        // With a width of 100, a point moved to -20 needs an extent of 120, and one moved to 130
        // needs 130.
        if (moved < 0.0f)
            widened = width - moved;
        else if (moved > width)
            widened = moved;
        if (widened > kModelLimit && scale != 0.0f) {
            // The divisor exceeds 3 whenever this branch runs, which leaves room for further
            // moves: an extent of 1.5 times the limit gives 3.5 and shrinks to about 0.43 of it.
            // Dividing the coordinates and multiplying the scale by the same number keeps their
            // product, so the move must be converted again with the new scale.
            const float h = widened / kModelLimit + 2.0f;
            for (CFPoint& p : pts)
                p.*coord /= h;
            scale *= h;
            local = move / scale;
            moved = pts[size_t(index)].*coord + local;
        }
        return moved;
    };
    const float x = axis(&CFPoint::x, line->scaleX, line->frame.left, line->frame.right, record.pivotX, dxLocal);
    const float y = axis(&CFPoint::y, line->scaleY, line->frame.top, line->frame.bottom, record.pivotY, dyLocal);
    out = CFPoint(x, y);
}

// Keeps a moved point from rounding onto a neighbour by pushing it back against the move. With dx
// 5 and dy -3, a point landing on its successor at (40, 20) goes to (39, 21); if its predecessor
// is there, it goes on to (37, 23). The second test sees the first push because the lambda holds
// the point by reference. A move of 0 counts as positive.
void CFohcore::AvoidCollapse(int index, CFPoint& point, float dx, float dy, const ItemPoints& points) {
    auto same = [&point](const CFPoint& other) {
        return Round(point.x) == Round(other.x) && Round(point.y) == Round(other.y);
    };
    const size_t i = size_t(index);
    if (i + 1 < points.size() && same(points[i + 1])) {
        point.x += dx >= 0.0f ? -1.0f : 1.0f;
        point.y += dy >= 0.0f ? -1.0f : 1.0f;
    }
    if (index > 0 && i <= points.size() && same(points[i - 1])) {
        point.x += dx >= 0.0f ? -2.0f : 2.0f;
        point.y += dy >= 0.0f ? -2.0f : 2.0f;
    }
}

// Moves every other line end in the junction by the record's displacement, each converted with its
// own line's scale. The given end itself is left to the caller. On a closed line the other ends
// include the line's own opposite end.
int CFohcore::MoveJunction(int end, LineItem* line, const EditRecord& record) {
    int moved = 0;
    ForOtherEnds(*this, line, end, WalkLimit(), [&](LineItem* other, int e) {
        if (!other->points || other->points->empty())
            return;
        const int index = e ? int(other->points->size()) - 1 : 0;
        CFPoint p;
        float dxl, dyl;
        MovePointLocal(other, p, index, record, dxl, dyl);
        (*other->points)[size_t(index)] = p;
        NormaliseLineFrame(other);
        moved = 1;
    });
    return moved;
}

int CFohcore::MoveSelectedPoints(EditRecord& record) {
    LineItem* line = AsLine(record.target);
    if (!line || !line->points || line->points->empty())
        return 0;
    int moved = 0;
    for (INT_PTR j = 0; j < record.pointList.GetSize(); ++j) {
        const DWORD index = record.pointList[j];
        const size_t count = line->points->size();
        // An index past the end stops the loop instead of being skipped; points already moved stay
        // moved and the frame is still normalised below.
        if (index >= count)
            break;
        const int last = int(count) - 1;
        // The junction goes before the point itself: on a closed line MoveJunction changes another
        // point and the frame of this same line, so the local position has to be computed
        // afterwards.
        if (index == 0)
            MoveJunction(0, line, record);
        if (int(index) == last)
            MoveJunction(1, line, record);
        CFPoint p;
        float dxl, dyl;
        MovePointLocal(line, p, int(index), record, dxl, dyl);
        // A linked end is not pushed off its neighbour, because the other ends of the junction
        // have just taken the plain move and would no longer meet it.
        const bool junctionEnd = (index == 0 && HasLinks(line, 0)) || (int(index) == last && HasLinks(line, 1));
        if (!junctionEnd)
            AvoidCollapse(int(index), p, dxl, dyl, *line->points);
        (*line->points)[index] = p;
        moved = 1;
    }
    NormaliseLineFrame(line);
    return moved;
}

// Puts a point at the design position of a source point, and for a first or last point brings the
// whole junction there. Unlike MoveJunction it sets a position instead of adding a displacement,
// so ends that lay apart meet again. The position is taken in design units before any frame
// changes, as the source's own line may be among those rewritten.
void CFohcore::SetJunctionPoint(int index, LineItem* source, int sourceIndex, LineItem* line) {
    if (!source || !line || !source->points || !line->points || sourceIndex < 0 ||
        size_t(sourceIndex) >= source->points->size() || index < 0 || size_t(index) >= line->points->size())
        return;
    const CFPoint& sp = (*source->points)[size_t(sourceIndex)];
    CFPoint world;
    ItemToWorld(source, world, sp.x, sp.y);
    WorldToItem(line, (*line->points)[size_t(index)], world.x, world.y);
    NormaliseLineFrame(line);
    const int last = int(line->points->size()) - 1;
    if (index != 0 && index != last)
        return;
    const int end = index == 0 ? 0 : 1;
    ForOtherEnds(*this, line, end, WalkLimit(), [&](LineItem* other, int e) {
        if (!other->points || other->points->empty())
            return;
        const size_t at = e ? other->points->size() - 1 : 0;
        WorldToItem(other, (*other->points)[at], world.x, world.y);
        NormaliseLineFrame(other);
    });
}

// The index names the point after which the new one goes: 2 puts it at position 3, and -1 puts it
// before the first. An empty list is refused, and so is a point too near an existing one; the
// point and that distance are in the list's own units.
int CFohcore::InsertItemPoint(int index, ItemPoints& points, CFPoint point) {
    if (points.empty() || index < -1 || index >= int(points.size()))
        return 0;
    if (PointNearAny(point, int(points.size()), points.data(), kNearPoint))
        return 0;
    try {
        points.insert(points.begin() + (index + 1), point);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int CFohcore::InsertPoints(EditRecord& record) {
    LineItem* line = AsLine(record.target);
    const INT_PTR listSize = record.pointList.GetSize();
    if (!line || listSize == 0 || !record.points || record.points->size() < size_t(listSize))
        return 0;
    const int count = int(line->PointCount());
    // Each index refers to the line as it stands after the earlier insertions: with 4 points, the
    // first index may reach 3 and the second 4. The whole list is checked before any point goes
    // in, so a bad index leaves the line unchanged.
    for (INT_PTR j = 0; j < listSize; ++j) {
        const int index = int(record.pointList[j]);
        if (index != -1 && !(index >= -1 && index < int(j) + count))
            return 0;
    }
    int inserted = 0;
    for (INT_PTR j = 0; j < listSize; ++j) {
        if (!line->points || line->points->empty())
            continue;
        const int a = int(record.pointList[j]);
        CFPoint local;
        const CFPoint& design = (*record.points)[size_t(j)];
        WorldToItem(line, local, design.x, design.y);
        ItemPoints& pts = *line->points;
        // An insertion refused for nearness leaves the line shorter than the check above assumed,
        // so the index is tested again against the real size.
        if (a >= int(pts.size()) || !InsertItemPoint(a, pts, local))
            continue;
        inserted = 1;
        // The sewing start lies at startFraction of the way from point startSegment to the next
        // one. A point inserted before that segment just shifts its number.
        if (a < line->startSegment) {
            ++line->startSegment;
        } else if (a == line->startSegment && size_t(a) + 2 < pts.size()) {
            // The new point splits the sewing segment into lengths g and h. With 30, 10 and
            // fraction 0.5, the start lies at 20, so it stays in the first part at 20/30; with
            // fraction 0.9 it lies at 36 and moves to the second part at 6/10. Appending after the
            // last point splits nothing and is excluded by the size test.
            const float g = SegmentLength(pts[size_t(a)], pts[size_t(a) + 1]);
            const float h = SegmentLength(pts[size_t(a) + 1], pts[size_t(a) + 2]);
            const float m = line->startFraction * (g + h);
            if (g > m) {
                line->startFraction = g > 0.0f ? m / g : 0.0f;
            } else {
                ++line->startSegment;
                line->startFraction = h > 0.0f ? (m - g) / h : 0.0f;
            }
        }
    }
    // A line that took no point keeps its frame to the last bit.
    if (inserted)
        NormaliseLineFrame(line);
    return inserted;
}

// Decides whether the listed points may go, without changing the line. The mode is 255 for a plain
// deletion or a refusal, 16 when a closed line loses its first point, and 0 or 1 when a single
// point remains, naming the linked end it belongs to.
int CFohcore::CheckDeletePoints(EditRecord& record, int& mode) {
    mode = 255;
    LineItem* line = AsLine(record.target);
    const INT_PTR selected = record.pointList.GetSize();
    try {
        // This allocation just tests that memory for the deleted points can be had; it is released
        // again on both outcomes.
        record.points = std::make_unique<ItemPoints>(size_t(selected));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 0;
    }
    auto refuse = [this, &record]() {
        record.points.reset();
        Beep();
        return 0;
    };
    if (!line || !line->points || selected == 0)
        return refuse();
    const int count = int(line->points->size());
    // A set counts an index listed twice once, so the number of remaining points is right.
    std::set<DWORD> going;
    for (INT_PTR j = 0; j < selected; ++j) {
        if (record.pointList[j] >= DWORD(count))
            return refuse();
        going.insert(record.pointList[j]);
    }
    const int remaining = count - int(going.size());
    const bool firstGoes = going.count(0) != 0;
    const bool lastGoes = going.count(DWORD(count - 1)) != 0;
    bool closed, onlyOwnEnd;
    StartChainShape(*this, line, WalkLimit(), closed, onlyOwnEnd);
    if (closed) {
        if (remaining < 3)
            return refuse();
        if (firstGoes) {
            // Deleting the shared point of a closed line is possible only while no other line is
            // joined there, since that line would lose its junction.
            if (!onlyOwnEnd)
                return refuse();
            mode = 16;
        } else if (lastGoes) {
            // The end is a junction end like any linked end: without its first point going too
            // (which sets the last point back onto the first) it would leave the junction.
            return refuse();
        }
    } else {
        const bool startLinked = HasLinks(line, 0);
        const bool endLinked = HasLinks(line, 1);
        if (remaining < 1 || (firstGoes && startLinked) || (lastGoes && endLinked))
            return refuse();
        // One point may remain only as the linked end of the line. With 4 points and the end
        // linked, deleting 0, 1 and 2 gives mode 1; an unlinked line is refused.
        if (remaining == 1) {
            if (firstGoes && !lastGoes && endLinked)
                mode = 1;
            else if (lastGoes && !firstGoes && startLinked)
                mode = 0;
            else
                return refuse();
        }
    }
    record.points.reset();
    return 1;
}

int CFohcore::DeleteSelectedPoints(LineItem* line, EditRecord& record) {
    const INT_PTR selected = record.pointList.GetSize();
    if (!line || !line->points || selected == 0) {
        Beep();
        return 0;
    }
    const int count = int(line->points->size());
    for (INT_PTR j = 0; j < selected; ++j)
        if (record.pointList[j] >= DWORD(count)) {
            Beep();
            return 0;
        }
    if (count - int(selected) < 2) {
        Beep();
        return 0;
    }
    try {
        // Memory is obtained before the line is touched, so a failure changes nothing. A buffer
        // that already has the right size is used again.
        if (!record.points || record.points->size() != size_t(selected))
            record.points = std::make_unique<ItemPoints>(size_t(selected));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 0;
    }
    ItemPoints& pts = *line->points;
    // Going backwards through an ascending list keeps the indices still to come valid, as each
    // erase shifts just the points behind it. Each design position is stored at its index's place
    // in the list and read before the erase and the new frame.
    for (INT_PTR j = selected - 1; j >= 0; --j) {
        const int k = int(record.pointList[j]);
        const int n = int(pts.size());
        if (k >= n)
            continue;
        CFPoint world;
        ItemToWorld(line, world, pts[size_t(k)].x, pts[size_t(k)].y);
        (*record.points)[size_t(j)] = world;
        // Keep the sewing start where it lies along the line.
        const int s = line->startSegment;
        const float f = line->startFraction;
        if (k == s) {
            if (k == n - 1) {
                // The start sat on the last point and moves to the end of the new last segment:
                // with 5 points and k = 4, that is segment 2 of the remaining 4 points.
                line->startSegment = k - 2;
                line->startFraction = 1.0f;
            } else if (k > 0) {
                // The segments on both sides of the point become one. With 10 before it, 30 after
                // it and fraction 0.5, the start lies at 25 of 40, so the fraction becomes 0.625
                // in the previous segment.
                const float v = SegmentLength(pts[size_t(k) - 1], pts[size_t(k)]);
                const float t = SegmentLength(pts[size_t(k)], pts[size_t(k) + 1]);
                line->startSegment = s - 1;
                line->startFraction = t + v > 0.0f ? (t * f + v) / (t + v) : f;
            } else {
                line->startSegment = 0;
                line->startFraction = 0.0f;
            }
        } else if (k == s + 1) {
            if (k != n - 1) {
                // Here the sewing segment loses its far point and takes in the next segment:
                // lengths 30 and 10 with fraction 0.5 put the start at 15 of 40, or 0.375.
                const float u = SegmentLength(pts[size_t(k) - 1], pts[size_t(k)]);
                const float t = SegmentLength(pts[size_t(k)], pts[size_t(k) + 1]);
                line->startFraction = u + t > 0.0f ? f * u / (u + t) : f;
            } else {
                // The sewing segment was the last and disappears with its end point, so the start
                // falls back to the point before, held as the end of the previous segment.
                line->startSegment = s - 1;
                line->startFraction = 1.0f;
            }
        } else if (k < s) {
            line->startSegment = s - 1;
        }
        pts.erase(pts.begin() + k);
        NormaliseLineFrame(line);
    }
    return 1;
}

// The range is inclusive and its last index comes first in the argument list: last 4 and first 2
// remove points 2, 3 and 4. Links and sewing start are not adjusted.
void CFohcore::DeletePointRange(int last, int first, LineItem* line) {
    if (!line || !line->points || last < first || first < 0 || last >= int(line->points->size()))
        return;
    line->points->erase(line->points->begin() + first, line->points->begin() + last + 1);
    NormaliseLineFrame(line);
}

// Joins the line linked forward from this end into this line and returns it, neither freed nor
// cleared of its own points and links. Both links of this end are overwritten, so the junction
// must hold just these two line ends. All allocation happens before the first link changes, and
// null means that nothing was merged.
LineItem* CFohcore::MergeWithNeighbour(int end, LineItem* line) {
    if (!line || !line->points || line->points->empty())
        return nullptr;
    const int e = end & 1;
    LineItem* nb = ForwardLink(line, e);
    const BYTE nbKind = ForwardKind(line, e);
    if (!nb || nb == line || !IsTreeLink(nbKind) || !nb->points || nb->points->empty())
        return nullptr;
    const int nbEnd = nbKind & 1;
    const int nbFar = 1 - nbEnd;
    const ItemPoints& src = *nb->points;
    const int n = int(src.size());
    try {
        // The neighbour's points in this line's frame, in the order that continues the line, the
        // shared junction point left out.
        ItemPoints added;
        added.reserve(size_t(n));
        auto take = [&](int i) {
            CFPoint local;
            ItemToItem(line, nb, local, src[size_t(i)].x, src[size_t(i)].y);
            added.push_back(local);
        };
        // Which way the neighbour is read depends on both ends. At this line's end, a neighbour of
        // 4 points joined by its start gives points 1, 2, 3, and joined by its end 2, 1, 0; at
        // this line's start the orders are 3, 2, 1 and 0, 1, 2.
        if (e == 1) {
            if (nbEnd == 0)
                for (int i = 1; i < n; ++i)
                    take(i);
            else
                for (int i = n - 2; i >= 0; --i)
                    take(i);
            line->points->insert(line->points->end(), added.begin(), added.end());
        } else {
            if (nbEnd == 0)
                for (int i = n - 1; i >= 1; --i)
                    take(i);
            else
                for (int i = 0; i <= n - 2; ++i)
                    take(i);
            line->points->insert(line->points->begin(), added.begin(), added.end());
            // The n - 1 points put in front shift the sewing segment by as many: with a neighbour
            // of 4 points, segment 2 becomes 5.
            line->startSegment += n - 1;
            // A line of one point started at it; that point is now the last: the end of the last
            // segment, which is how a sewing start there is held.
            const int last = int(line->points->size()) - 2;
            if (last >= 0 && line->startSegment > last) {
                line->startSegment = last;
                line->startFraction = 1.0f;
            }
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // This end takes over the links of the neighbour's far end; the lines linked there point back
    // to this end, closing kinds staying closing.
    LineItem* back = BackLink(nb, nbFar);
    const BYTE backKind = BackKind(nb, nbFar);
    LineItem* fwd = ForwardLink(nb, nbFar);
    const BYTE fwdKind = ForwardKind(nb, nbFar);
    BackLink(line, e) = back;
    BackKind(line, e) = back ? backKind : 0;
    ForwardLink(line, e) = fwd;
    ForwardKind(line, e) = fwd ? fwdKind : 0;
    // If the neighbour's far end was joined to this line's other end, back or fwd is this line
    // itself, and these writes produce the self-link tested below.
    if (back) {
        ForwardLink(back, backKind) = line;
        ForwardKind(back, backKind) = BYTE(e + (IsClosingLink(backKind) ? 2 : 0));
    }
    if (fwd) {
        BackLink(fwd, fwdKind) = line;
        BackKind(fwd, fwdKind) = BYTE(e + (IsClosingLink(fwdKind) ? 2 : 0));
    }
    // A tree link of the line to itself closes a cycle.
    if (line->startNext == line && IsTreeLink(line->startNextKind)) {
        // Both halves of the link are marked together, so that walking forward and back find the
        // same closing link.
        line->startNextKind = LINK_END_CLOSING;
        line->endPrevKind = LINK_START_CLOSING;
    }
    if (line->endNext == line && IsTreeLink(line->endNextKind)) {
        line->endNextKind = LINK_START_CLOSING;
        line->startPrevKind = LINK_END_CLOSING;
    }
    NormaliseLineFrame(line);
    return nb;
}

// Gives every line of the tree the same sewing record and colour. The changed flag reports colour
// differences alone and is never reset, so the caller must start it at false. The extent comes
// last because its margin is computed from the new sewing record.
void CFohcore::SetTreeLineSew(LineItem* head, BYTE end, const LineSewRecord& lineSew, int colour, bool& changed) {
    ForEachInTree(head, end, [&](LineItem* l, BYTE) {
        if (l->colour != colour)
            changed = true;
        l->lineSew = lineSew;
        l->colour = colour;
        EnsureExtentMargin(l->extent, l->frame, l->lineSew);
    });
}

// Mode 1 applies the record to the target's whole tree, mode 2 to the one line and mode 0 to an
// area. A mode that does not fit the target changes nothing but still returns 1; 0 means there was
// no target.
int CFohcore::ApplyAttributes(int mode, EditRecord* record, bool& changed) {
    if (!record || !record->target)
        return 0;
    if (LineItem* line = AsLine(record->target)) {
        if (mode == 1) {
            BYTE end = 0;
            LineItem* head = FindTreeHead(line, end);
            SetTreeLineSew(head, end, record->lineSew, record->lineColour, changed);
        } else if (mode == 2) {
            if (line->colour != record->lineColour)
                changed = true;
            line->lineSew = record->lineSew;
            line->colour = record->lineColour;
            EnsureExtentMargin(line->extent, line->frame, line->lineSew);
        }
    } else if (AreaItem* area = AsArea(record->target); area && mode == 0) {
        // The colour is compared before it is overwritten, or no change would ever be seen.
        if (area->regionColour != record->regionColour)
            changed = true;
        area->regionSew = record->sewAttr;
        area->regionColour = record->regionColour;
    }
    return 1;
}
