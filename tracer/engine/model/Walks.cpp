// The walks over junction chains, trees and colour runs, and the bounds taken along them.
#include "tracer/engine/model/Trnw.h"

#include "tracer/engine/PageGeometry.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <new>

namespace {

// An end value carries the end in its low bit, so a value that came over a closing link still
// matches the plain one: 2 equals 0 and 3 equals 1.
bool SameEnd(BYTE a, BYTE b) { return (a & 1) == (b & 1); }

// With sewnOnly a line whose lineSew.kind is 0 does not count, even in the right colour.
bool HasColour(const LineItem* line, int colour, bool sewnOnly) {
    return line->colour == colour && (!sewnOnly || line->lineSew.kind != 0);
}

// The tree link in a forward slot to another line, or null.
LineItem* TreeForward(LineItem* line, int end, bool otherLineOnly, BYTE& kind) {
    LineItem* next = ForwardLink(line, end);
    if (!next || !IsTreeLink(ForwardKind(line, end)) || (otherLineOnly && next == line))
        return nullptr;
    // kind is written only on success, so a caller may read it only after a non-null result.
    kind = ForwardKind(line, end);
    return next;
}

} // namespace

// Steps from link to link. The kind stored with a link names the end on which it arrives, so it
// becomes the end for the next step and, at the finish, the end on the returned line. count is
// added to and not reset, which lets JunctionChain sum two walks. An end above 3 takes no step and
// returns the line itself.
LineItem* CTrnw::Walk(WalkWay way, LineItem* line, bool followClosing, int& count, BYTE& end) const {
    int budget = WalkLimit();
    LineItem* cur = line;
    while (cur && end <= 3) {
        LineItem* next = LinkToward(way, cur, end);
        const BYTE kind = KindToward(way, cur, end);
        if (!next || (!followClosing && IsClosingLink(kind)))
            break;
        // The budget ends a walk whose links run in a ring. The fault is reported and the line
        // reached so far is returned, not null.
        if (--budget < 0) {
            ReportWalkFault();
            break;
        }
        cur = next;
        end = kind;
        ++count;
    }
    return cur;
}

// Returns the first line of the chain and moves end to the end by which that line belongs to it.
// count becomes the number of links, one less than the number of ends: with a1, b0, c0, d0 in one
// chain, asking from b0 walks 1 back and 2 forward and gives 3.
LineItem* CTrnw::JunctionChain(LineItem* line, BYTE& end, int& count) const {
    count = 0;
    if (!line)
        return nullptr;
    // Copied before the backward walk overwrites end. The forward walk must start at the end asked
    // for, or the links behind it would be counted twice.
    BYTE forwardEnd = end;
    LineItem* first = Walk(WalkWay::Back, line, true, count, end);
    Walk(WalkWay::Forward, line, true, count, forwardEnd);
    return first;
}

// Climbs tree links that lead back to another line until neither end has one. Closing links and
// links of a line to itself are not climbed.
LineItem* CTrnw::FindTreeHead(LineItem* line, BYTE& end) const {
    end = 0;
    if (!line)
        return nullptr;
    int budget = WalkLimit();
    LineItem* cur = line;
    for (;;) {
        LineItem* up = nullptr;
        if (cur->startPrev && cur->startPrev != cur && IsTreeLink(cur->startPrevKind))
            up = cur->startPrev;
        else if (cur->endPrev && cur->endPrev != cur && IsTreeLink(cur->endPrevKind))
            up = cur->endPrev;
        if (!up)
            break;
        if (--budget < 0) {
            ReportWalkFault();
            break;
        }
        cur = up;
    }
    // A head whose start is tree-linked back to itself is entered by its end. Otherwise the walk
    // starts at 0.
    end = (cur->startPrev == cur && IsTreeLink(cur->startPrevKind)) ? 1 : 0;
    return cur;
}

// Depth-first walk that needs no stack and no visited marks: the line and its entry end are enough
// to find the way back. From head a at end 0, with a1, b0, c0, d0 in one chain, it gives b, c and
// d, climbs back to a1, turns to a0 and stops there. startLine and startEnd must stay the values
// the walk began with.
LineItem* CTrnw::NextInTree(LineItem* line, BYTE startEnd, BYTE& end, LineItem* startLine) const {
    if (!line || end > 3)
        return nullptr;
    BYTE kind = 0;
    // Into the lines beyond the far end first, then on along the entry end's chain.
    const int far = (end & 1) ? 0 : 1;
    if (LineItem* next = TreeForward(line, far, true, kind)) {
        end = kind;
        return next;
    }
    if (LineItem* next = TreeForward(line, end, true, kind)) {
        end = kind;
        return next;
    }
    int budget = WalkLimit();
    LineItem* cur = line;
    BYTE e = end;
    for (;;) {
        // Climb to the first element of the current chain.
        for (;;) {
            LineItem* prev = BackLink(cur, e);
            const BYTE prevKind = BackKind(cur, e);
            if (!prev || !IsTreeLink(prevKind))
                break;
            if (--budget < 0) {
                ReportWalkFault();
                return nullptr;
            }
            cur = prev;
            e = prevKind;
        }
        // Being back at the start line is not enough: reached by its other end, as a1 in a walk
        // begun at a0, it may still have lines to visit on the starting end.
        if (cur == startLine && SameEnd(e, startEnd))
            return nullptr;
        // The chain is done: the line's other end, or on along the chain it was entered by.
        const int other = (e & 1) ? 0 : 1;
        if (LineItem* next = TreeForward(cur, other, false, kind)) {
            end = kind;
            return next;
        }
        // Nothing hangs on this end either, so the climb goes on from it, up the chain by which
        // the line itself was entered.
        e = BYTE(other);
        if (--budget < 0) {
            ReportWalkFault();
            return nullptr;
        }
    }
}

// Stays in one junction chain and steps over lines of another colour instead of stopping at them,
// without entering their far ends. Closing links end the search. end changes only when a line is
// found, so after null it still holds the caller's value.
LineItem* CTrnw::SameColour(WalkWay way, LineItem* line, bool sewnOnly, BYTE& end, int colour) const {
    if (!line || end > 3)
        return nullptr;
    int budget = WalkLimit();
    LineItem* cur = line;
    BYTE e = end;
    for (;;) {
        LineItem* next = LinkToward(way, cur, e);
        const BYTE kind = KindToward(way, cur, e);
        if (!next || !IsTreeLink(kind))
            return nullptr;
        if (--budget < 0) {
            ReportWalkFault();
            return nullptr;
        }
        cur = next;
        e = kind;
        if (HasColour(cur, colour, sewnOnly)) {
            end = e;
            return cur;
        }
    }
}

// Climbs like FindTreeHead, but from one matching line to the next. end is 0 if the line is
// already the head, otherwise the end of the head from which the run was climbed: from c0 behind
// b0 and a1, all of one colour, it returns a with end 1.
LineItem* CTrnw::FindColourRunHead(LineItem* line, bool sewnOnly, BYTE& end) const {
    end = 0;
    if (!line)
        return nullptr;
    int budget = WalkLimit();
    const int colour = line->colour;
    LineItem* cur = line;
    for (;;) {
        // Set anew in each round, because both ends of the new line have to be tried, whichever
        // one the climb arrived on.
        BYTE e = 0;
        LineItem* up = SameColour(WalkWay::Back, cur, sewnOnly, e, colour);
        if (!up) {
            e = 1;
            up = SameColour(WalkWay::Back, cur, sewnOnly, e, colour);
        }
        // A line found again as its own predecessor would keep the loop on the spot.
        if (!up || up == cur)
            return cur;
        if (--budget < 0) {
            ReportWalkFault();
            return cur;
        }
        cur = up;
        end = e;
    }
}

// The order of NextInTree, with each single link replaced by a SameColour search. The colour is
// that of the line passed in, so the caller has to continue from the line returned last.
LineItem* CTrnw::NextInColourRun(LineItem* line, BYTE& end, LineItem* startLine, BYTE startEnd,
                                 bool sewnOnly) const {
    if (!line || end > 3)
        return nullptr;
    const int colour = line->colour;
    const int far = (end & 1) ? 0 : 1;
    BYTE e = BYTE(far);
    // A line tied to itself finds itself here and must not be returned as its own successor.
    if (LineItem* next = SameColour(WalkWay::Forward, line, sewnOnly, e, colour); next && next != line) {
        end = e;
        return next;
    }
    e = end;
    if (LineItem* next = SameColour(WalkWay::Forward, line, sewnOnly, e, colour); next && next != line) {
        end = e;
        return next;
    }
    int budget = WalkLimit();
    LineItem* cur = line;
    BYTE at = end;
    for (;;) {
        for (;;) {
            BYTE up = at;
            LineItem* prev = SameColour(WalkWay::Back, cur, sewnOnly, up, colour);
            if (!prev)
                break;
            if (--budget < 0) {
                ReportWalkFault();
                return nullptr;
            }
            cur = prev;
            at = up;
        }
        // The same stop rule as in NextInTree: the start line, reached by the end the walk began
        // at.
        if (cur == startLine && SameEnd(at, startEnd))
            return nullptr;
        const int other = (at & 1) ? 0 : 1;
        e = BYTE(other);
        if (LineItem* next = SameColour(WalkWay::Forward, cur, sewnOnly, e, colour)) {
            end = e;
            return next;
        }
        at = BYTE(other);
        if (--budget < 0) {
            ReportWalkFault();
            return nullptr;
        }
    }
}

// Follows the run out and back. State 1 means the line was just reached at end, state 2 that it is
// being left again, and 0 on return that the route is finished. For a0 with b0, c0 and d0 behind
// a1, the calls give b, b, c, c, d, d, a, then null: a branch line comes once going out and once
// coming back. Lines with lineSew.kind 0 are skipped.
LineItem* CTrnw::NextInSewingRoute(LineItem* line, BYTE& end, LineItem* startLine, BYTE startEnd,
                                   int& state) const {
    if (!line) {
        state = 0;
        return nullptr;
    }
    const int colour = line->colour;
    if (state == 1) {
        if (end > 3) {
            state = 2;
            return line;
        }
        BYTE e = (end & 1) ? 0 : 1;
        if (LineItem* next = SameColour(WalkWay::Forward, line, true, e, colour)) {
            end = e;
            return next;
        }
        // Nothing lies beyond, so the route turns here: the same line is returned again, now
        // standing at its far end.
        end = (end & 1) ? 0 : 1;
        state = 2;
        return line;
    }
    if (state == 2) {
        // Set ahead for the case that a further line follows in the chain, since that one is newly
        // reached.
        state = 1;
        if (end > 3) {
            state = 0;
            return nullptr;
        }
        const BYTE far = (end & 1) ? 0 : 1;
        BYTE e = far;
        if (LineItem* next = SameColour(WalkWay::Forward, line, true, e, colour)) {
            end = e;
            return next;
        }
        // No line follows on the entry end, so the route goes back to the first matching line of
        // this chain, the one it branched from.
        end = far;
        int budget = WalkLimit();
        LineItem* cur = line;
        for (;;) {
            BYTE up = end;
            LineItem* prev = SameColour(WalkWay::Back, cur, true, up, colour);
            if (!prev)
                break;
            if (--budget < 0) {
                ReportWalkFault();
                state = 0;
                return nullptr;
            }
            cur = prev;
            end = up;
        }
        if (cur == startLine && SameEnd(end, startEnd)) {
            state = 0;
            return nullptr;
        }
        // The branching line is left next: the following call looks at its other end.
        state = 2;
        return cur;
    }
    // A state other than 1 or 2 coming in is answered with 3 and null, which keeps it apart from
    // the normal finish with 0.
    state = 3;
    return nullptr;
}

// Makes the line the first element of its chain at this end by turning the chain round like a
// ring: A B C D rotated at C becomes C D A B. Membership stays the same; only the place of the cut
// changes.
void CTrnw::RotateJunctionChain(LineItem* line, BYTE end) const {
    if (!line || end > 3)
        return;
    const int e = end & 1;
    LineItem* before = BackLink(line, e);
    const BYTE beforeEnd = BackKind(line, e);
    if (!before || !IsTreeLink(beforeEnd))
        return; // already the first element of its tree chain
    int count = 0;
    BYTE firstEnd = BYTE(e);
    // Closing links are not followed, so first and last bound the tree part of the chain only.
    LineItem* first = Walk(WalkWay::Back, line, false, count, firstEnd);
    BYTE lastEnd = BYTE(e);
    LineItem* last = Walk(WalkWay::Forward, line, false, count, lastEnd);
    // The closing links on the chain's two ends, taken before the slots are rewritten.
    LineItem* closingBack = IsClosingLink(BackKind(first, firstEnd)) ? BackLink(first, firstEnd) : nullptr;
    const BYTE closingBackKind = BackKind(first, firstEnd);
    LineItem* closingForward = IsClosingLink(ForwardKind(last, lastEnd)) ? ForwardLink(last, lastEnd) : nullptr;
    const BYTE closingForwardKind = ForwardKind(last, lastEnd);

    // Cuts the chain between before and line. The old last element is then joined to the old first
    // one.
    ForwardLink(before, beforeEnd) = nullptr;
    ForwardKind(before, beforeEnd) = 0;
    BackLink(line, e) = nullptr;
    BackKind(line, e) = 0;
    SetLinkPair(last, lastEnd, first, firstEnd, false);
    // The closing link that led into the old first element now belongs to the new one. Its partner
    // must point back at line, and e + 2 marks that entry as closing too.
    if (closingBack) {
        BackLink(line, e) = closingBack;
        BackKind(line, e) = closingBackKind;
        ForwardLink(closingBack, closingBackKind) = line;
        ForwardKind(closingBack, closingBackKind) = BYTE(e + 2);
    }
    // Likewise the closing link that left the old last element now leaves before, which has become
    // the last.
    if (closingForward) {
        ForwardLink(before, beforeEnd) = closingForward;
        ForwardKind(before, beforeEnd) = closingForwardKind;
        BackLink(closingForward, closingForwardKind) = before;
        BackKind(closingForward, closingForwardKind) = BYTE((beforeEnd & 1) + 2);
    }
}

// Goes up only the chain at the given end, then turns the links beyond it to lead away. The
// returned line can differ from the one passed in. For d at its free end 1, behind a1, b0 and c0,
// d is already first there and becomes the head of the tree.
LineItem* CTrnw::ReRootTree(LineItem* line, BYTE end) const {
    if (!line)
        return nullptr;
    int count = 0;
    BYTE e = end;
    LineItem* first = Walk(WalkWay::Back, line, false, count, e);
    OrientTree(first, e);
    return first;
}

void CTrnw::OrientTree(LineItem* line, BYTE end) const {
    if (!line)
        return;
    // On the end away from the entry, the line has to be first in its chain, because a forward
    // walk such as NextInTree goes on through forward links and would miss lines that stand before
    // it.
    ForEachInTree(line, end, [this](LineItem* l, BYTE e) {
        if (!(e & 1) && l->endPrev)
            RotateJunctionChain(l, 1);
        else if ((e & 1) && l->startPrev)
            RotateJunctionChain(l, 0);
    });
}

// Gives the line's own end point first, unless skipOwn, then one point for each other end at the
// junction, in chain order. Three neighbours make 4 points, or 3 with skipOwn. Null stands for bad
// input, a free end, failed memory or fewer than two points.
std::unique_ptr<ItemPoints> CTrnw::JunctionNeighbourPoints(LineItem* line, BYTE end, bool skipOwn) const {
    if (!line || !line->points || line->points->empty() || end > 3)
        return nullptr;
    BYTE firstEnd = end;
    int count = 0;
    LineItem* first = JunctionChain(line, firstEnd, count);
    if (count < 1)
        return nullptr;
    std::unique_ptr<ItemPoints> out;
    try {
        out = std::make_unique<ItemPoints>();
        out->reserve(size_t(count) + 1);
        const ItemPoints& own = *line->points;
        if (!skipOwn)
            out->push_back((end & 1) ? own.back() : own.front());
        int budget = WalkLimit();
        LineItem* cur = first;
        BYTE e = firstEnd;
        while (cur) {
            // Only the end asked about is left out. If the same line comes to this junction with
            // its other end too, that end counts as a neighbour.
            if (!(cur == line && SameEnd(e, end)) && cur->points && !cur->points->empty()) {
                const ItemPoints& pts = *cur->points;
                // The point next to the junction on that line.
                const size_t n = pts.size();
                // On a line of 4 points this is index 2 when it arrives by its end and 1 when by
                // its start. A line of one point gives that point.
                const CFPoint& p = (e & 1) ? pts[n >= 2 ? n - 2 : 0] : pts[n >= 2 ? 1 : 0];
                CFPoint local;
                ItemToItem(line, cur, local, p.x, p.y);
                out->push_back(local);
            }
            LineItem* next = ForwardLink(cur, e);
            const BYTE kind = ForwardKind(cur, e);
            if (!next)
                break;
            if (--budget < 0) {
                ReportWalkFault();
                break;
            }
            cur = next;
            e = kind;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Without the own point one neighbour is not enough either.
    if (out->size() < 2)
        return nullptr;
    return out;
}

// Grows rect in place, so it must already hold real bounds or EmptyBounds: starting from zeros, a
// box from 10 to 20 would give 0 to 20.
void CTrnw::UniteBounds(RECT& rect, const RECT& other) {
    rect.left = std::min(rect.left, other.left);
    rect.top = std::min(rect.top, other.top);
    rect.right = std::max(rect.right, other.right);
    rect.bottom = std::max(rect.bottom, other.bottom);
}

namespace {

RECT Rounded(const CFRect& r) {
    RECT out;
    CPageGeometry::RoundFloatRect(&out, r.left, r.top, r.right, r.bottom);
    return out;
}

} // namespace

void CTrnw::TreeFrameBounds(RECT& rect, LineItem* head, BYTE end) const {
    rect = EmptyBounds();
    ForEachInTree(head, end, [&rect](LineItem* l, BYTE) { UniteBounds(rect, Rounded(l->frame)); });
}

void CTrnw::TreeExtentBounds(RECT& rect, LineItem* head, BYTE end) const {
    rect = EmptyBounds();
    ForEachInTree(head, end, [&rect](LineItem* l, BYTE) { UniteBounds(rect, Rounded(l->extent)); });
}

void CTrnw::ColourRunFrameBounds(BYTE end, LineItem* head, RECT& rect) const {
    rect = EmptyBounds();
    ForEachInColourRun(head, end, false, [&rect](LineItem* l, BYTE) { UniteBounds(rect, Rounded(l->frame)); });
}

void CTrnw::ColourRunExtentBounds(BYTE end, LineItem* head, RECT& rect) const {
    rect = EmptyBounds();
    ForEachInColourRun(head, end, false, [&rect](LineItem* l, BYTE) { UniteBounds(rect, Rounded(l->extent)); });
}

int CTrnw::GetTreeFrameBounds(TraceItem* item, RECT& rect) const {
    LineItem* line = AsLine(item);
    if (!line) {
        rect = EmptyBounds();
        return 0;
    }
    BYTE end = 0;
    LineItem* head = FindTreeHead(line, end);
    TreeFrameBounds(rect, head, end);
    return 1;
}

// wholeTree matters for lines only; an area is measured alone either way. Other items get
// EmptyBounds and 0, so a caller can tell that nothing was measured.
int CTrnw::GetItemBounds(bool wholeTree, TraceItem* item, RECT& rect) const {
    if (LineItem* line = AsLine(item); line && wholeTree) {
        BYTE end = 0;
        LineItem* head = FindTreeHead(line, end);
        TreeExtentBounds(rect, head, end);
        return 1;
    }
    if (AsLine(item) || AsArea(item)) {
        // This branch rounds with CEMath and the tree branch with RoundFloatRect, so the rectangle
        // of a lone line may depend on wholeTree.
        const CFRect& e = item->extent;
        rect.left = CEMath::floor(e.left);
        rect.top = CEMath::floor(e.top);
        rect.right = CEMath::cell(e.right);
        rect.bottom = CEMath::cell(e.bottom);
        return 1;
    }
    rect = EmptyBounds();
    return 0;
}

// rect stays as it was when the item is null or has no bounds.
void CTrnw::AddItemBounds(bool wholeTree, TraceItem* item, RECT& rect) const {
    if (!item)
        return;
    RECT own;
    if (GetItemBounds(wholeTree, item, own))
        UniteBounds(rect, own);
}
