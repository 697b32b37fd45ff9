// The edits of the line network: splitting a line at a point, merging the two lines of a junction
// of two ends, joining a dragged point onto another line, taking a line out as its points go.
//
// The network stays a forest after every edit: each line has at most one tree back link, a tree's
// head none, and every cycle is closed by a closing link. A link that joins two trees makes the
// joined tree's end its root first, so that it hangs from the other tree through the new link.
#include "tracer/engine/model/Objhst.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool Linked(const LineItem* line, int end) {
    return (end & 1) ? (line->endPrev || line->endNext) : (line->startPrev || line->startNext);
}

void ClearLinks(LineItem* line) {
    line->startPrev = line->startNext = line->endPrev = line->endNext = nullptr;
    line->startPrevKind = line->startNextKind = line->endPrevKind = line->endNextKind = 0;
}

} // namespace

void CObjhst::DropFromStep(int slot, TraceItem* item) {
    const int i = EntryOf(slot, item);
    if (i < 0)
        return;
    ObjectEntry& entry = Slot(slot).Entry(i);
    if (entry.edit && entry.edit->kind == EDIT_CREATED) {
        // Made within this edit: nothing of it needs to survive.
        FreeEditRecord(entry.edit);
        FreeItem(entry.snapshot);
        Slot(slot).DetachEntry(i);
        m_made.erase(std::remove(m_made.begin(), m_made.end(), item), m_made.end());
        FreeItem(item);
        return;
    }
    FreeEditRecord(entry.edit);
    entry.edit = NewEditRecord(EDIT_DELETED);
    if (LineItem* line = AsLine(item)) {
        SnapshotItem(line, entry.snapshot, MASK_FRAME | MASK_LINKS);
        ClearLinks(line);
    }
}

void CObjhst::BeginNetworkEdit(NetworkEdit& edit, std::initializer_list<LineItem*> trees, int oldSlot) {
    m_made.clear();
    std::unordered_set<const LineItem*> seen;
    for (LineItem* line : trees) {
        if (!line)
            continue;
        BYTE end = 0;
        LineItem* head = FindTreeHead(line, end);
        ForEachInTree(head, end, [&](LineItem* l, BYTE) {
            if (seen.insert(l).second)
                edit.lines.push_back(l);
        });
    }
    const int mask = MASK_FRAME | MASK_POINTS | MASK_LINKS;
    for (LineItem* l : edit.lines)
        RecordBefore(oldSlot, l, l == edit.edited ? edit.kindEdited : edit.kindOthers, mask, true);
}

void CObjhst::EndNetworkEdit(NetworkEdit& edit, int newSlot) {
    const int mask = MASK_FRAME | MASK_POINTS | MASK_LINKS;
    std::vector<LineItem*> lines = edit.lines;
    lines.insert(lines.end(), m_made.begin(), m_made.end());
    std::unordered_set<const LineItem*> seen;
    for (LineItem* l : lines) {
        if (!seen.insert(l).second || EntryOf(newSlot, l) < 0)
            continue;
        const int kind = l == edit.edited ? edit.kindEdited : edit.kindOthers;
        RecordAfter(newSlot, l, kind, mask, NewEditRecord(kind));
    }
    m_made.clear();
}

LineItem* CObjhst::SplitLineAt(LineItem* line, int index, int slot) {
    m_pFormerLine = nullptr;
    m_nFormerEnd = 0;
    if (!line || !line->points || index < 0 || size_t(index) >= line->points->size())
        return nullptr;
    const int n = int(line->points->size());
    if (index > 0 && index < n - 1) {
        LineItem* copy = CopyLineItem(line);
        if (!copy || !copy->points) {
            FreeItem(copy);
            ReportOutOfMemory();
            return nullptr;
        }
        const int at = EntryOf(slot, line);
        const int state = at >= 0 && Slot(slot).Entry(at).state == STATE_SELECTED ? STATE_SELECTED : STATE_NONE;
        Slot(slot).InsertEntry(copy, NewEditRecord(EDIT_CREATED), at + 1, state, nullptr, 0, 0);
        m_made.push_back(copy);
        copy->points->erase(copy->points->begin(), copy->points->begin() + index);
        line->points->erase(line->points->begin() + index + 1, line->points->end());
        // The copy takes the end's links; the lines linked there now link to it.
        copy->endPrev = line->endPrev;
        copy->endPrevKind = line->endPrevKind;
        copy->endNext = line->endNext;
        copy->endNextKind = line->endNextKind;
        line->endPrev = line->endNext = nullptr;
        line->endPrevKind = line->endNextKind = 0;
        if (copy->endPrev)
            ForwardLink(copy->endPrev, copy->endPrevKind) = copy;
        if (copy->endNext)
            BackLink(copy->endNext, copy->endNextKind) = copy;
        // The two parts meet at a junction of their own, linked the way the tree already runs.
        if (copy->endPrev && IsTreeLink(copy->endPrevKind))
            SetLinkPair(copy, 0, line, 1, false);
        else
            SetLinkPair(line, 1, copy, 0, false);
        // The sewing start stays in the part that holds it.
        if (line->startSegment < index) {
            copy->startSegment = 0;
            copy->startFraction = 0.0f;
        } else {
            copy->startSegment = line->startSegment - index;
            copy->startFraction = line->startFraction;
            line->startSegment = index - 1;
            line->startFraction = 1.0f;
        }
        NormaliseLineFrame(line);
        NormaliseLineFrame(copy);
        m_pFormerLine = line;
        m_nFormerEnd = 1;
        return copy;
    }
    // An end point: the end leaves its junction chain, its neighbours there link to each other.
    const int e = index == 0 ? 0 : 1;
    LineItem* back = BackLink(line, e);
    const BYTE backKind = BackKind(line, e);
    LineItem* fwd = ForwardLink(line, e);
    const BYTE fwdKind = ForwardKind(line, e);
    BackLink(line, e) = nullptr;
    BackKind(line, e) = 0;
    ForwardLink(line, e) = nullptr;
    ForwardKind(line, e) = 0;
    if (back && fwd) {
        const bool closing = IsClosingLink(backKind) || IsClosingLink(fwdKind) || back == fwd;
        SetLinkPair(back, backKind, fwd, fwdKind, closing);
        // A closing link that now holds the two parts together becomes a tree link.
        BYTE b = 0, f = 0;
        if (closing && FindTreeHead(back, b) != FindTreeHead(fwd, f))
            RetreeAfterSplit(back, fwd);
    } else if (back) {
        ForwardLink(back, backKind) = nullptr;
        ForwardKind(back, backKind) = 0;
    } else if (fwd) {
        BackLink(fwd, fwdKind) = nullptr;
        BackKind(fwd, fwdKind) = 0;
    }
    if (back && IsTreeLink(backKind)) {
        line->startSegment = e == 0 ? 0 : std::max(n - 2, 0);
        line->startFraction = e == 0 ? 0.0f : 1.0f;
    }
    if (fwd) {
        const bool atEnd = (fwdKind & 1) != 0;
        fwd->startSegment = atEnd ? std::max(int(fwd->PointCount()) - 2, 0) : 0;
        fwd->startFraction = atEnd ? 1.0f : 0.0f;
    }
    if (back) {
        m_pFormerLine = back;
        m_nFormerEnd = backKind & 1;
    } else if (fwd) {
        m_pFormerLine = fwd;
        m_nFormerEnd = fwdKind & 1;
    }
    BYTE a = 0, b = 0;
    if (back && FindTreeHead(back, a) != FindTreeHead(line, b))
        return back;
    return fwd;
}

void CObjhst::RetreeAfterSplit(LineItem* a, LineItem* b) {
    if (!a || !b)
        return;
    BYTE ea = 0, eb = 0;
    LineItem* ha = FindTreeHead(a, ea);
    LineItem* hb = FindTreeHead(b, eb);
    if (ha == hb)
        return;
    std::vector<LineItem*> treeA;
    std::unordered_set<const LineItem*> treeB;
    ForEachInTree(ha, ea, [&treeA](LineItem* l, BYTE) { treeA.push_back(l); });
    ForEachInTree(hb, eb, [&treeB](LineItem* l, BYTE) { treeB.insert(l); });
    for (LineItem* x : treeA) {
        for (int end = 0; end < 2; ++end) {
            LineItem* y = ForwardLink(x, end);
            const BYTE k = ForwardKind(x, end);
            if (y && IsClosingLink(k) && treeB.count(y)) {
                // The far part hangs from x through this link: its end there becomes its root.
                ReRootTree(y, k);
                if (ForwardLink(x, end) == y && BackLink(y, k) == x) {
                    ForwardKind(x, end) = BYTE(k & 1);
                    BackKind(y, k) = BYTE(end);
                }
                return;
            }
            y = BackLink(x, end);
            const BYTE kb = BackKind(x, end);
            if (y && IsClosingLink(kb) && treeB.count(y)) {
                ReRootTree(x, end);
                if (BackLink(x, end) == y && ForwardLink(y, kb) == x) {
                    ForwardKind(y, kb) = BYTE(end);
                    BackKind(x, end) = BYTE(kb & 1);
                }
                return;
            }
        }
    }
}

void CObjhst::LinkPair(LineItem* a, int endA, LineItem* b, int endB) {
    BYTE ea = 0, eb = 0;
    const bool sameTree = FindTreeHead(a, ea) == FindTreeHead(b, eb);
    if (!sameTree)
        ReRootTree(b, BYTE(endB & 1));
    SetLinkPair(a, endA, b, endB, sameTree);
    if (!sameTree && (endB & 1) == 0) {
        b->startSegment = 0;
        b->startFraction = 0.0f;
    }
}

void CObjhst::LinkEnds(LineItem* a, int endA, LineItem* b, int endB) {
    if (!a || !b)
        return;
    int count = 0;
    BYTE lastEnd = BYTE(endA & 1);
    LineItem* last = Walk(WalkWay::Forward, a, true, count, lastEnd);
    BYTE firstA = BYTE(endA & 1);
    LineItem* headA = Walk(WalkWay::Back, a, true, count, firstA);
    BYTE firstEnd = BYTE(endB & 1);
    LineItem* first = Walk(WalkWay::Back, b, true, count, firstEnd);
    if (headA == first && (firstA & 1) == (firstEnd & 1))
        return; // one junction already
    LinkPair(last, lastEnd & 1, first, firstEnd & 1);
}

LineItem* CObjhst::MergeAtJunction(int slot, int end, LineItem* line) {
    if (!line)
        return nullptr;
    BYTE firstEnd = BYTE(end & 1);
    int count = 0;
    LineItem* first = JunctionChain(line, firstEnd, count);
    if (count != 1 || !first)
        return nullptr;
    const int se = firstEnd & 1;
    LineItem* other = ForwardLink(first, se);
    const BYTE kind = ForwardKind(first, se);
    if (!other || other == first)
        return nullptr;
    const int ne = kind & 1;
    if (IsTreeLink(kind)) {
        if (!MergeWithNeighbour(se, first))
            return nullptr;
        DropFromStep(slot, other);
        return first;
    }
    // A closing link: the neighbour's far end leaves its own junction, which opens the cycle the
    // link closed; the link then becomes the neighbour's tree link, the lines merge, and the far
    // end's junction is joined again to the merged line's new end. Taking the far end out first
    // keeps the network a forest at every step.
    const int far = 1 - ne;
    LineItem* rejoin = BackLink(other, far) ? BackLink(other, far) : ForwardLink(other, far);
    const int rejoinEnd = BackLink(other, far) ? (BackKind(other, far) & 1) : (ForwardKind(other, far) & 1);
    if (rejoin)
        SplitLineAt(other, far == 0 ? 0 : int(other->PointCount()) - 1, slot);
    ForwardKind(first, se) = BYTE(ne);
    BackKind(other, ne) = BYTE(se);
    if (!MergeWithNeighbour(se, first))
        return nullptr;
    DropFromStep(slot, other);
    if (rejoin)
        LinkEnds(first, se, rejoin, rejoinEnd);
    return first;
}

LineItem* CObjhst::MergeBothEnds(int slot, LineItem* line) {
    LineItem* survivor = line;
    for (int guard = m_nLineItems + 2; survivor && guard > 0; --guard) {
        bool merged = false;
        for (int end = 0; end < 2; ++end)
            if (LineItem* s = MergeAtJunction(slot, end, survivor)) {
                survivor = s;
                merged = true;
            }
        if (!merged)
            break;
    }
    return survivor;
}

int CObjhst::SplitAtSelectedPoint(RECT& rect, EditRecord& record) {
    rect = EmptyBounds();
    LineItem* line = AsLine(record.target);
    if (!line || !line->points || record.pointList.GetSize() != 1)
        return 0;
    const int index = int(record.pointList[0]);
    const int n = int(line->points->size());
    if (index < 0 || index >= n)
        return 0;
    const bool endPoint = index == 0 || index == n - 1;
    if (endPoint && !Linked(line, index == 0 ? 0 : 1))
        return 0;
    AddItemBounds(true, line, rect);
    int oldSlot = 0;
    const int newSlot = NewStep(oldSlot);
    NetworkEdit edit;
    edit.edited = line;
    edit.kindOthers = EDIT_SPLIT;
    edit.kindEdited = EDIT_SPLIT_EDITED;
    BeginNetworkEdit(edit, {line}, oldSlot);
    LineItem* other = SplitLineAt(line, index, newSlot);
    LineItem* former = m_pFormerLine;
    const int formerEnd = m_nFormerEnd;
    BYTE a = 0, b = 0;
    if (other && FindTreeHead(line, a) != FindTreeHead(other, b))
        RetreeAfterSplit(line, other);
    if (endPoint && former)
        MergeAtJunction(newSlot, formerEnd, former);
    AddItemBounds(true, line, rect);
    if (other && EntryOf(newSlot, other) >= 0)
        AddItemBounds(true, other, rect);
    EndNetworkEdit(edit, newSlot);
    return 1;
}

int CObjhst::ConnectPoints(EditRecord& record, RECT& rect) {
    rect = EmptyBounds();
    LineItem* dragged = AsLine(record.target);
    LineItem* target = m_pConnectLine;
    if (!dragged || !target || record.pointList.GetSize() != 1 || !dragged->points || !target->points)
        return 0;
    int di = int(record.pointList[0]);
    int ti = m_nConnectIndex;
    if (di < 0 || di >= int(dragged->points->size()) || ti < 0 || ti >= int(target->points->size()))
        return 0;
    if (dragged == target && di == ti)
        return 0;
    int oldSlot = 0;
    const int newSlot = NewStep(oldSlot);
    NetworkEdit edit;
    edit.edited = dragged;
    edit.kindOthers = EDIT_CONNECT;
    edit.kindEdited = EDIT_CONNECT_DRAGGED;
    BeginNetworkEdit(edit, {dragged, target}, oldSlot);
    AddItemBounds(true, dragged, rect);
    AddItemBounds(true, target, rect);

    SetJunctionPoint(di, target, ti, dragged);
    // The line whose end is the dragged point, once the interior points are split off.
    LineItem* moving = dragged;
    int de = di == 0 ? 0 : 1;
    const int dn = int(dragged->points->size());
    if (di > 0 && di < dn - 1) {
        LineItem* copy = SplitLineAt(dragged, di, newSlot);
        // The target point may lie in the part the copy took.
        if (target == dragged && ti > di && copy) {
            target = copy;
            ti -= di;
        }
        de = 1;
    }
    int te = ti == 0 ? 0 : 1;
    const int tn = int(target->points->size());
    if (ti > 0 && ti < tn - 1) {
        LineItem* copy = SplitLineAt(target, ti, newSlot);
        // Splitting the dragged line's own part hands its end to the copy.
        if (copy && target == moving && de == 1)
            moving = copy;
        te = 1;
    }
    LinkEnds(moving, de, target, te);
    LineItem* result = MergeAtJunction(newSlot, de, moving);
    result = MergeBothEnds(newSlot, result ? result : moving);
    record.target = result;
    CurrentStep().ClearPick();
    if (const int i = EntryOf(newSlot, result); i >= 0)
        PickInCurrentStep(i, result);
    AddItemBounds(true, result, rect);
    EndNetworkEdit(edit, newSlot);
    return 1;
}

int CObjhst::DeletePoints(RECT& rect, LineItem* line, EditRecord& record, int oldSlot, int newSlot, int flags) {
    EditRecord* own = NewEditRecord(EDIT_DELETE_POINTS);
    if (!own)
        return 0;
    try {
        own->pointList = record.pointList;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        FreeEditRecord(own);
        return 0;
    }
    own->target = line;
    own->pivotX = record.pivotX;
    own->pivotY = record.pivotY;
    int mode = 255;
    if (!CheckDeletePoints(*own, mode)) {
        FreeEditRecord(own);
        return 0;
    }
    const bool newStep = newSlot != oldSlot;
    const int mask = MASK_FRAME | MASK_POINTS;
    if (mode == 255 || mode == 16) {
        if ((flags & 1) || newStep)
            RecordBefore(oldSlot, line, EDIT_DELETE_POINTS, mask, flags & 1);
        AddItemBounds(true, line, rect);
        if (!DeleteSelectedPoints(line, *own)) {
            FreeEditRecord(own);
            return 0;
        }
        if (mode == 16 && line->points && !line->points->empty()) {
            // A closed line ends where it starts again.
            line->points->back() = line->points->front();
            NormaliseLineFrame(line);
        }
        AddItemBounds(true, line, rect);
        if (newStep)
            RecordAfter(newSlot, line, EDIT_DELETE_POINTS, mask, own);
        else
            FreeEditRecord(own);
        return 1;
    }
    // At most one point would remain: the line goes, its neighbours at the linked end meet.
    FreeEditRecord(own);
    const int end = mode;
    AddItemBounds(true, line, rect);
    NetworkEdit edit;
    edit.kindOthers = EDIT_SPLIT;
    edit.kindEdited = EDIT_SPLIT;
    if (newStep)
        BeginNetworkEdit(edit, {line}, oldSlot);
    LineItem* back = BackLink(line, end);
    LineItem* fwd = ForwardLink(line, end);
    SplitLineAt(line, end == 0 ? 0 : int(line->PointCount()) - 1, newSlot);
    LineItem* former = m_pFormerLine;
    const int formerEnd = m_nFormerEnd;
    if (back && fwd)
        RetreeAfterSplit(back, fwd);
    const int at = EntryOf(newSlot, line);
    if (at >= 0) {
        FreeEditRecord(Slot(newSlot).Entry(at).edit);
        Slot(newSlot).Entry(at).edit = NewEditRecord(EDIT_DELETED);
    }
    if (former)
        MergeAtJunction(newSlot, formerEnd, former);
    Slot(newSlot).ClearPick();
    // The removed line's entry stays picked, so that the picked line reads as deleted.
    for (int i = 0; i < Slot(newSlot).GetCount(); ++i)
        if (Slot(newSlot).Entry(i).item == line) {
            Slot(newSlot).Entry(i).state = STATE_PICKED;
            Slot(newSlot).Entry(i).flags = 0;
        }
    if (former && EntryOf(newSlot, former) >= 0)
        AddItemBounds(true, former, rect);
    if (newStep)
        EndNetworkEdit(edit, newSlot);
    return 1;
}
