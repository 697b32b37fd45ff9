// Making, copying and freeing the network's items.
#include "tracer/engine/model/Fohcore.h"

#include "tracer/engine/TraceProgram.h"

#include "charts/ColData.h"

#include <new>
#include <unordered_map>

CFohcore::CFohcore(ITraceProgram& program, CPageGeometry& page) : CTrnw(program, page) {}

void CFohcore::Beep() { m_program.Beep(); }

void CFohcore::ReportOutOfMemory() { m_program.ShowSystemModalMessage(kOutOfMemoryMessage); }

int CFohcore::NearestThread(COLORREF colour) const {
    const CColData& colours = m_program.GetColData();
    // A database without charts (its files missing or damaged) leaves new items without a colour.
    try {
        return int(colours.GetNearestColorID(colours.GetCurrentChart(), colour)) - 1;
    } catch (const CInvalidArgException&) {
        // The same value an item holds before its colour is set, so callers need no separate check
        // for a missing chart.
        return -1;
    }
}

// The leading :: reaches the free function, which this member's own name would otherwise hide.
void CFohcore::ResetSewAttr(SewAttrRecord& record) const { ::ResetSewAttr(record, m_program.GetLanguage()); }

// The line counter rises only once both the object and its id exist, so a failed call leaves it
// untouched; FreeItem and FreeItemList lower it again.
LineItem* CFohcore::AllocLineItem() {
    LineItem* line = nullptr;
    try {
        line = new LineItem;
        line->id = m_ids.AllocItemId(ITEM_LINE);
    } catch (const std::bad_alloc&) {
        delete line;
        return nullptr;
    }
    ++m_nLineItems;
    return line;
}

AreaItem* CFohcore::AllocAreaItem() {
    AreaItem* area = nullptr;
    try {
        area = new AreaItem;
        area->id = m_ids.AllocItemId(ITEM_AREA);
        ResetSewAttr(area->regionSew);
    } catch (const std::bad_alloc&) {
        // The id is still 0 when the id table itself ran out of memory, and FreeItemId ignores 0,
        // so one call covers a failure before and after the id was taken.
        if (area)
            m_ids.FreeItemId(area->id);
        delete area;
        return nullptr;
    } catch (const CMemoryException&) {
        if (area)
            m_ids.FreeItemId(area->id);
        delete area;
        return nullptr;
    }
    return area;
}

// The colour search sits here and not in AllocLineItem because a copied line takes the colour of
// its source.
LineItem* CFohcore::NewLineItem() {
    LineItem* line = AllocLineItem();
    if (line)
        line->colour = NearestThread(RGB(0, 0, 0));
    return line;
}

AreaItem* CFohcore::NewAreaItem() {
    AreaItem* area = AllocAreaItem();
    if (area) {
        area->regionColour = NearestThread(RGB(79, 85, 86));
        area->lineColour = NearestThread(RGB(0, 0, 0));
    }
    return area;
}

std::unique_ptr<ItemPoints> CFohcore::CopyItemPoints(const ItemPoints* points) {
    if (!points)
        return nullptr;
    try {
        return std::make_unique<ItemPoints>(*points);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The copy gets an id of its own, while its list pointers, parent, child and four junction links
// stay null. CopyItemList joins copies into lists and CopyLineNetwork restores the junctions.
LineItem* CFohcore::CopyLineItem(const LineItem* line) {
    if (!line)
        return nullptr;
    LineItem* copy = AllocLineItem();
    if (!copy)
        return nullptr;
    copy->kind = line->kind;
    copy->points = CopyItemPoints(line->points.get());
    copy->scaleX = line->scaleX;
    copy->scaleY = line->scaleY;
    copy->frame = line->frame;
    copy->extent = line->extent;
    copy->startSegment = line->startSegment;
    copy->startFraction = line->startFraction;
    copy->colour = line->colour;
    copy->lineSew = line->lineSew;
    return copy;
}

// Sub-areas are not copied here; CopyItemList copies the child list and hangs it on this copy.
AreaItem* CFohcore::CopyAreaItem(const AreaItem* area) {
    if (!area)
        return nullptr;
    AreaItem* copy = AllocAreaItem();
    if (!copy)
        return nullptr;
    try {
        copy->kind = area->kind;
        copy->points = CopyItemPoints(area->points.get());
        copy->scaleX = area->scaleX;
        copy->scaleY = area->scaleY;
        copy->tag1 = area->tag1;
        copy->tag2 = area->tag2;
        copy->seedPoint = area->seedPoint;
        copy->regionColour = area->regionColour;
        copy->lineColour = area->lineColour;
        copy->regionSew = area->regionSew;
        copy->lineSew = area->lineSew;
        copy->frame = area->frame;
        copy->extent = area->extent;
        // The array needs its full length first, since the loop assigns to existing elements.
        copy->stamps.SetSize(area->stamps.GetSize());
        for (INT_PTR i = 0; i < area->stamps.GetSize(); ++i)
            copy->stamps[i] = area->stamps[i];
    } catch (const std::bad_alloc&) {
        // FreeItem also gives the id back, which a plain delete would leave taken.
        FreeItem(copy);
        return nullptr;
    }
    return copy;
}

// With wholeNetwork set and a line first, the tree is copied from its head and next is not
// followed; the result need not be the copy of first. Otherwise first, the items after it and
// their child lists are copied. Null comes back for an empty list as well as for a failure, and an
// item of unknown kind counts as a failure.
TraceItem* CFohcore::CopyItemList(TraceItem* first, bool wholeNetwork) {
    if (LineItem* line = AsLine(first); line && wholeNetwork) {
        BYTE end = 0;
        LineItem* head = FindTreeHead(line, end);
        return CopyLineNetwork(head, end);
    }
    // One frame per list being copied; a child list is copied before the next item of its
    // parent's list, as a recursive copy would, without using the stack for deep sub-areas.
    struct Frame {
        TraceItem* source;
        TraceItem* parentCopy;
        TraceItem* firstCopy;
        TraceItem* lastCopy;
    };
    // For a list A, B where A has the child C, the copies are made in the order A, C, B: C's frame
    // sits above the one that waits at B.
    std::vector<Frame> frames;
    TraceItem* result = nullptr;
    // A child list is attached to its parent copy only when its frame is popped, so the lists of
    // the open frames never overlap and freeing each of them frees no copy twice.
    auto abandon = [this, &frames]() {
        for (Frame& f : frames)
            FreeItemList(f.firstCopy);
        return nullptr;
    };
    try {
        frames.push_back({first, nullptr, nullptr, nullptr});
        while (!frames.empty()) {
            Frame& f = frames.back();
            if (!f.source) {
                // Read before pop_back, because f refers to the element being removed.
                TraceItem* firstCopy = f.firstCopy;
                TraceItem* parent = f.parentCopy;
                frames.pop_back();
                if (parent) {
                    // Only the first child's parent is set; the copies of its siblings keep null
                    // there.
                    parent->child = firstCopy;
                    if (firstCopy)
                        firstCopy->parent = parent;
                } else {
                    result = firstCopy;
                }
                continue;
            }
            TraceItem* source = f.source;
            TraceItem* copy = nullptr;
            if (const LineItem* l = AsLine(source))
                copy = CopyLineItem(l);
            else if (const AreaItem* a = AsArea(source))
                copy = CopyAreaItem(a);
            if (!copy)
                return abandon();
            // The frame moves on before a child list is pushed, because push_back may relocate the
            // frames and leave f dangling.
            f.source = source->next;
            copy->prev = f.lastCopy;
            if (f.lastCopy)
                f.lastCopy->next = copy;
            else
                f.firstCopy = copy;
            f.lastCopy = copy;
            if (source->child)
                frames.push_back({source->child, copy, nullptr, nullptr});
        }
    } catch (const std::bad_alloc&) {
        return abandon();
    }
    return result;
}

// Two passes are needed because a closing link can lead to a line the walk has not met yet, so it
// is restored only once the copies exist.
LineItem* CFohcore::CopyLineNetwork(LineItem* head, BYTE entryEnd) {
    if (!head)
        return nullptr;
    std::vector<std::pair<LineItem*, LineItem*>> order; // source and copy in walk order
    std::unordered_map<const LineItem*, LineItem*> copyOf;
    auto abandon = [this, &order]() -> LineItem* {
        // The copies are not chained through next, so they are freed one at a time; FreeItem does
        // not follow junction links.
        for (auto& [source, copy] : order)
            FreeItem(copy);
        return nullptr;
    };
    auto copyFor = [&copyOf](const LineItem* source) -> LineItem* {
        const auto it = copyOf.find(source);
        return it == copyOf.end() ? nullptr : it->second;
    };
    try {
        // The callback cannot stop the walk, so after a failure it skips the remaining lines and
        // the flag is checked afterwards.
        bool failed = false;
        // Pass 1: the copies with their tree links. A line's tree back link points to a line the
        // walk has already met, so its copy exists.
        ForEachInTree(head, entryEnd, [&](LineItem* source, BYTE) {
            if (failed)
                return;
            LineItem* copy = CopyLineItem(source);
            if (!copy) {
                failed = true;
                return;
            }
            order.emplace_back(source, copy);
            copyOf.emplace(source, copy);
            for (int end = 0; end < 2; ++end) {
                LineItem* back = BackLink(source, end);
                const BYTE kind = BackKind(source, end);
                if (!back || !IsTreeLink(kind))
                    continue;
                LineItem* backCopy = copyFor(back);
                // If the source's start hangs on the end of line A, end is 0 and kind is 1: the
                // copy's startPrev becomes A's copy with kind 1, and that copy's endNext becomes
                // this copy with kind 0.
                BackLink(copy, end) = backCopy;
                BackKind(copy, end) = kind;
                if (backCopy) {
                    // The neighbour's forward link that pointed to the source line.
                    ForwardLink(backCopy, kind) = copy;
                    ForwardKind(backCopy, kind) = BYTE(end);
                }
                // One tree back link is taken per line, the start's before the end's.
                break;
            }
        });
        if (failed)
            return abandon();
        // Pass 2: the closing links, from their forward side onto both copies.
        for (auto& [source, copy] : order) {
            for (int end = 0; end < 2; ++end) {
                LineItem* next = ForwardLink(source, end);
                const BYTE kind = ForwardKind(source, end);
                if (!next || !IsClosingLink(kind))
                    continue;
                LineItem* nextCopy = copyFor(next);
                ForwardLink(copy, end) = nextCopy;
                ForwardKind(copy, end) = kind;
                if (nextCopy) {
                    // The link slots use only the lowest bit, so a closing kind picks the same end
                    // as its tree kind. If this line's end closes onto the next line's start, kind
                    // is 2: the next copy's startPrev becomes this copy and its startPrevKind
                    // becomes 1 + 2 = 3.
                    BackLink(nextCopy, kind) = copy;
                    BackKind(nextCopy, kind) = BYTE(end + 2);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return abandon();
    }
    return order.empty() ? nullptr : order.front().second;
}

// Frees the item with its child list, but not the items after it. Neighbours and junction partners
// are not updated, so the caller must unlink the item first or drop them too.
void CFohcore::FreeItem(TraceItem* item) {
    if (!item || (item->kind != ITEM_LINE && item->kind != ITEM_AREA))
        return;
    // Fetched before the delete, since the child list is freed last.
    TraceItem* child = item->child;
    m_ids.FreeItemId(item->id);
    if (item->kind == ITEM_LINE)
        --m_nLineItems;
    delete item;
    FreeItemList(child);
}

// Frees from first onward; items before it stay. An item of unknown kind is stepped over and left
// alone together with its children.
void CFohcore::FreeItemList(TraceItem* first) {
    // Lists still to free, so that a deep chain of sub-areas does not deepen the stack.
    std::vector<TraceItem*> lists;
    if (first)
        lists.push_back(first);
    while (!lists.empty()) {
        TraceItem* item = lists.back();
        lists.pop_back();
        while (item) {
            // Both next and child have to be saved before the item that holds them is deleted.
            TraceItem* next = item->next;
            if (item->kind == ITEM_LINE || item->kind == ITEM_AREA) {
                if (item->child)
                    lists.push_back(item->child);
                m_ids.FreeItemId(item->id);
                if (item->kind == ITEM_LINE)
                    --m_nLineItems;
                delete item;
            }
            item = next;
        }
    }
}
