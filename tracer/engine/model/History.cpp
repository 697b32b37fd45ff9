// The history ring: records, snapshots by field mask, opening, purging and walking the steps.
#include "tracer/engine/model/Objhst.h"

#include <new>

namespace {

bool InRange(int kind, int lo, int hi) { return kind >= lo && kind <= hi; }

void CopyBasePoints(SewAttrRecord& to, const SewAttrRecord& from) {
    to.cCircleCenterX = from.cCircleCenterX;
    to.cCircleCenterY = from.cCircleCenterY;
    to.radialCenterX = from.radialCenterX;
    to.radialCenterY = from.radialCenterY;
}

// The fields of the mask from one line (or area) into another; false when memory fails.
bool CopyLineFields(LineItem* to, const LineItem* from, int mask) {
    to->kind = from->kind;
    to->startSegment = from->startSegment;
    to->startFraction = from->startFraction;
    if (mask & MASK_FRAME) {
        to->scaleX = from->scaleX;
        to->scaleY = from->scaleY;
        to->frame = from->frame;
        to->extent = from->extent;
    }
    if ((mask & MASK_POINTS) && from->points) {
        auto points = CFohcore::CopyItemPoints(from->points.get());
        if (!points)
            return false;
        to->points = std::move(points);
    }
    if (mask & MASK_LINKS) {
        to->startPrev = from->startPrev;
        to->startNext = from->startNext;
        to->endPrev = from->endPrev;
        to->endNext = from->endNext;
        to->startPrevKind = from->startPrevKind;
        to->startNextKind = from->startNextKind;
        to->endPrevKind = from->endPrevKind;
        to->endNextKind = from->endNextKind;
    }
    if (mask & MASK_LINE_SEW) {
        // The extent follows the line's drawn width, so it comes back with the attributes.
        to->colour = from->colour;
        to->lineSew = from->lineSew;
        to->extent = from->extent;
    }
    return true;
}

} // namespace

CObjhst::CObjhst(ITraceProgram& program, CPageGeometry& page) : CFohcore(program, page) {}

CObjhst::~CObjhst() { DestroyHistory(); }

EditRecord* CObjhst::NewEditRecord(int kind) {
    try {
        auto* record = new EditRecord(kind);
        ResetSewAttr(record->sewAttr);
        return record;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CObjhst::MaskOfKind(int kind) {
    if (InRange(kind, 1, 9) || InRange(kind, 110, 112))
        return MASK_FRAME;
    if (kind == 10 || kind == 11 || kind == 14 || kind == 103 || kind == 123)
        return MASK_FRAME | MASK_POINTS;
    if (kind == 109)
        return MASK_LINE_SEW | MASK_REGION_SEW;
    if (InRange(kind, 114, 116))
        return MASK_STAMPS;
    if (InRange(kind, 117, 120))
        return MASK_FRAME | MASK_POINTS | MASK_LINKS;
    if (kind == 122)
        return MASK_SUB_AREAS;
    return 0;
}

namespace {

// An area's own fields of the mask; false when memory fails.
bool CopyAreaFields(AreaItem* to, const AreaItem* from, int mask) {
    to->kind = from->kind;
    to->tag1 = from->tag1;
    to->tag2 = from->tag2;
    to->seedPoint = from->seedPoint;
    // The base points travel with the area as its seed point does, so every transform's snapshot
    // puts them back too.
    CopyBasePoints(to->regionSew, from->regionSew);
    if (mask & MASK_FRAME) {
        to->scaleX = from->scaleX;
        to->scaleY = from->scaleY;
        to->frame = from->frame;
        to->extent = from->extent;
    }
    if ((mask & MASK_POINTS) && from->points) {
        auto points = CFohcore::CopyItemPoints(from->points.get());
        if (!points)
            return false;
        to->points = std::move(points);
    }
    if (mask & MASK_REGION_SEW) {
        to->regionColour = from->regionColour;
        to->regionSew = from->regionSew;
    }
    if (mask & MASK_STAMPS) {
        to->stamps.RemoveAll();
        to->stamps.Append(from->stamps);
    }
    return true;
}

// What a sub-area keeps of a snapshot: its geometry (a transform of the area moves its sub-areas
// with it, at every depth) and, for mask 64, the colour, first attribute byte and seed point of
// the first level.
bool CopySubAreaFields(AreaItem* to, const AreaItem* from, int mask, bool firstLevel) {
    to->seedPoint = from->seedPoint;
    CopyBasePoints(to->regionSew, from->regionSew);
    if (!CopyAreaFields(to, from, mask & (MASK_FRAME | MASK_POINTS)))
        return false;
    if ((mask & MASK_SUB_AREAS) && firstLevel) {
        to->regionColour = from->regionColour;
        to->regionSew.regionKind = from->regionSew.regionKind;
    }
    return true;
}

} // namespace

int CObjhst::SnapshotItem(TraceItem* item, TraceItem*& copy, int mask) {
    const bool line = AsLine(item) != nullptr;
    if (!line && !AsArea(item))
        return 0;
    bool made = false;
    if (!copy) {
        copy = line ? static_cast<TraceItem*>(AllocLineItem()) : static_cast<TraceItem*>(AllocAreaItem());
        if (!copy)
            return 0;
        made = true;
    }
    auto fail = [&]() {
        if (made) {
            FreeItem(copy);
            copy = nullptr;
        }
        return 0;
    };
    try {
        if (line)
            return CopyLineFields(static_cast<LineItem*>(copy), static_cast<LineItem*>(item), mask) ? 1 : fail();
        auto* to = static_cast<AreaItem*>(copy);
        const auto* from = static_cast<const AreaItem*>(item);
        if (!CopyAreaFields(to, from, mask))
            return fail();
        if (!(mask & (MASK_FRAME | MASK_POINTS | MASK_SUB_AREAS)))
            return 1;
        // The snapshot's sub-areas pair with the area's in child-list order, made as needed.
        struct Pair {
            AreaItem* to;
            const AreaItem* from;
            bool firstLevel;
        };
        std::vector<Pair> pending{{to, from, true}};
        while (!pending.empty()) {
            const Pair pair = pending.back();
            pending.pop_back();
            TraceItem* last = nullptr;
            TraceItem* target = pair.to->child;
            for (const TraceItem* sub = pair.from->child; sub; sub = sub->next) {
                const AreaItem* subArea = AsArea(sub);
                if (!target) {
                    AreaItem* extra = AllocAreaItem();
                    if (!extra)
                        return fail();
                    extra->prev = last;
                    if (last)
                        last->next = extra;
                    else
                        pair.to->child = extra;
                    extra->parent = last ? nullptr : pair.to;
                    target = extra;
                }
                if (AreaItem* targetArea = AsArea(target); targetArea && subArea) {
                    if (!CopySubAreaFields(targetArea, subArea, mask, pair.firstLevel))
                        return fail();
                    if (mask & (MASK_FRAME | MASK_POINTS))
                        pending.push_back({targetArea, subArea, false});
                }
                last = target;
                target = target->next;
            }
        }
    } catch (const std::bad_alloc&) {
        return fail();
    }
    return 1;
}

int CObjhst::RestoreFromSnapshot(TraceItem* item, const TraceItem* snapshot, int mask) {
    if (!item || !snapshot || item->kind != snapshot->kind)
        return 1;
    try {
        if (LineItem* line = AsLine(item)) {
            CopyLineFields(line, static_cast<const LineItem*>(snapshot), mask);
            return 1;
        }
        auto* to = static_cast<AreaItem*>(item);
        const auto* from = static_cast<const AreaItem*>(snapshot);
        CopyAreaFields(to, from, mask);
        if (!(mask & (MASK_FRAME | MASK_POINTS | MASK_SUB_AREAS)))
            return 1;
        struct Pair {
            AreaItem* to;
            const AreaItem* from;
            bool firstLevel;
        };
        std::vector<Pair> pending{{to, from, true}};
        while (!pending.empty()) {
            const Pair pair = pending.back();
            pending.pop_back();
            const TraceItem* src = pair.from->child;
            for (TraceItem* sub = pair.to->child; sub && src; sub = sub->next, src = src->next) {
                AreaItem* subArea = AsArea(sub);
                const AreaItem* srcArea = AsArea(src);
                if (!subArea || !srcArea)
                    continue;
                CopySubAreaFields(subArea, srcArea, mask, pair.firstLevel);
                if (mask & (MASK_FRAME | MASK_POINTS))
                    pending.push_back({subArea, srcArea, false});
            }
        }
    } catch (const std::bad_alloc&) {
    }
    return 1;
}

int CObjhst::NewStep(int& previous) {
    previous = m_nCurrent;
    if (m_nCurrent == m_nNewest) {
        if (StepsBack() + 1 == kSteps) {
            PurgeStep(m_nOldest, 2);
            m_nOldest = NextSlot(m_nOldest);
        }
    } else {
        for (int slot = NextSlot(m_nCurrent);; slot = NextSlot(slot)) {
            PurgeStep(slot, 1);
            Slot(slot).Empty();
            if (slot == m_nNewest)
                break;
        }
        m_nNewest = m_nCurrent;
    }
    CObjlst& old = CurrentStep();
    const int next = NextSlot(m_nCurrent);
    CObjlst& step = Slot(next);
    step.Empty();
    for (int i = 0; i < old.GetCount(); ++i) {
        ObjectEntry& entry = old.Entry(i);
        if (!entry.IsDeleted())
            step.AppendEntry(0, 0, entry.item, nullptr, entry.state, nullptr);
        // What led back here from the dropped redo step no longer applies.
        entry.backKind = 0;
        entry.flags &= BYTE(~ENTRY_BACK_VALID);
    }
    step.SetPickedItem(old.GetPickedItem());
    m_nCurrent = m_nNewest = next;
    return next;
}

void CObjhst::PurgeStep(int slot, int mode) {
    CObjlst& step = Slot(slot);
    for (int i = 0; i < step.GetCount(); ++i) {
        ObjectEntry& entry = step.Entry(i);
        if (entry.edit) {
            const int kind = entry.edit->kind;
            if (((mode & 1) && (kind == EDIT_CREATED || kind == EDIT_AREA_CREATED)) ||
                ((mode & 2) && kind == EDIT_DELETED))
                FreeItem(entry.item);
        }
        delete entry.edit;
        entry.edit = nullptr;
        FreeItem(entry.snapshot);
        entry.snapshot = nullptr;
        entry.forwardKind = 0;
        entry.backKind = 0;
        entry.flags = 0;
    }
}

void CObjhst::FreeStepItems(int slot) {
    CObjlst& step = Slot(slot);
    for (int i = 0; i < step.GetCount(); ++i) {
        ObjectEntry& entry = step.Entry(i);
        FreeItem(entry.item);
        delete entry.edit;
        FreeItem(entry.snapshot);
    }
    step.Empty();
    step.SetPickedItem(nullptr);
}

int CObjhst::StepBack(RECT& rect, int mode) {
    if (m_nCurrent == m_nOldest)
        return 0;
    const int prev = PrevSlot(m_nCurrent);
    // The items the step being left made vanish with it: they are redrawn, and undoing a step
    // that only made items (a paste, a duplicate, traced lines) counts as a change.
    RECT made = EmptyBounds();
    bool madeAny = false;
    CObjlst& leaving = CurrentStep();
    for (int i = 0; i < leaving.GetCount(); ++i) {
        const ObjectEntry& entry = leaving.Entry(i);
        if (entry.edit && (entry.edit->kind == EDIT_CREATED || entry.edit->kind == EDIT_AREA_CREATED)) {
            AddItemBounds(false, entry.item, made);
            madeAny = true;
        }
    }
    Slot(prev).ClearSelection();
    Slot(prev).ClearPick();
    int result = ApplyStep(rect, mode, STEP_BACK, prev);
    m_nCurrent = prev;
    if (madeAny) {
        UniteBounds(rect, made);
        result = 1;
    }
    return result;
}

int CObjhst::StepForward(RECT& rect, int mode) {
    if (m_nCurrent == m_nNewest)
        return 0;
    const int next = NextSlot(m_nCurrent);
    Slot(next).ClearSelection();
    Slot(next).ClearPick();
    const int result = ApplyStep(rect, mode, STEP_FORWARD, next);
    m_nCurrent = next;
    return result;
}

int CObjhst::ApplyStep(RECT& rect, int mode, int direction, int slot) {
    rect = EmptyBounds();
    CObjlst& step = Slot(slot);
    const bool pointMode = mode == 10 || mode == 12;
    const bool selectMode = mode == 0 || mode == 9;
    bool any = false;
    bool wholeSheet = false;
    int remembered = -1;
    int rememberedKind = 0;
    for (int i = 0; i < step.GetCount(); ++i) {
        ObjectEntry& entry = step.Entry(i);
        // An item the step deleted carries no snapshot; arriving forward it vanishes, which is a
        // change to redraw as the kind's table says.
        if (direction == STEP_FORWARD && entry.IsDeleted() && !(entry.flags & ENTRY_FORWARD_VALID)) {
            AddItemBounds(false, entry.item, rect);
            any = true;
            continue;
        }
        if (!entry.snapshot)
            continue;
        int kind;
        if (direction == STEP_FORWARD) {
            if (!(entry.flags & ENTRY_FORWARD_VALID))
                continue;
            kind = entry.forwardKind;
        } else {
            if (!(entry.flags & ENTRY_BACK_VALID))
                continue;
            kind = entry.backKind;
        }
        any = true;
        TraceItem* item = entry.item;
        const bool redrawBefore = InRange(kind, 1, 10) || kind == 14 || kind == 103 || InRange(kind, 110, 112) ||
                                  kind == 123;
        if (redrawBefore)
            AddItemBounds(false, item, rect);
        if (const int mask = MaskOfKind(kind))
            RestoreFromSnapshot(item, entry.snapshot, mask);
        if (InRange(kind, 1, 9) || kind == 14 || kind == 101 || kind == 102 || kind == 107 || kind == 112)
            AddItemBounds(false, item, rect);
        else if (kind == 10 || kind == 11 || kind == 103 || kind == 123)
            AddItemBounds(!pointMode, item, rect);
        else if (kind == 113 || kind == 122)
            AddItemBounds(true, item, rect);
        else if (kind == 109 || InRange(kind, 114, 121))
            wholeSheet = true;

        if (selectMode) {
            if ((InRange(kind, 1, 9) || kind == 14 || kind == 101 || kind == 102 || InRange(kind, 110, 112)) &&
                !AsArea(item))
                entry.state = STATE_SELECTED;
            else if (kind == 10 || kind == 11 || kind == 103 || kind == 123)
                step.SelectTree(*this, STATE_SELECTED, AsLine(item));
            else if (InRange(kind, 117, 120)) {
                // The dragged or edited line wins over the others of the edit.
                const bool edited = kind == 118 || kind == 120;
                if (remembered < 0 || (edited && rememberedKind != 118 && rememberedKind != 120)) {
                    remembered = i;
                    rememberedKind = kind;
                }
            }
        } else if (pointMode) {
            if (kind == 11 || kind == 103 || kind == 123 || kind == 118 || kind == 120)
                step.PickEntry(i, item);
        }
    }
    if (remembered >= 0)
        step.SelectEntry(*this, true, remembered);
    if (wholeSheet)
        rect = CRect(0, 0, kModelSize, kModelSize);
    return any ? 1 : 0;
}

void CObjhst::ClearHistory() {
    // Each item is freed once: those alive in the current step with it, those the earlier steps
    // deleted with those steps, those the redo steps made with them.
    for (int slot = m_nOldest; slot != m_nCurrent; slot = NextSlot(slot)) {
        PurgeStep(slot, 2);
        Slot(slot).Empty();
    }
    for (int slot = m_nCurrent; slot != m_nNewest;) {
        slot = NextSlot(slot);
        PurgeStep(slot, 1);
        Slot(slot).Empty();
    }
    FreeStepItems(m_nCurrent);
    m_nNewest = m_nOldest = m_nCurrent;
    m_nCursor = 0;
    FreeClipList();
}

void CObjhst::CollapseHistory() {
    for (int slot = m_nCurrent; slot != m_nNewest;) {
        slot = NextSlot(slot);
        PurgeStep(slot, 1);
        Slot(slot).Empty();
    }
    for (int slot = m_nOldest; slot != m_nCurrent; slot = NextSlot(slot)) {
        PurgeStep(slot, 2);
        Slot(slot).Empty();
    }
    m_nNewest = m_nOldest = m_nCurrent;
    CObjlst& step = CurrentStep();
    for (int i = 0; i < step.GetCount(); ++i) {
        ObjectEntry& entry = step.Entry(i);
        FreeItem(entry.snapshot);
        entry.snapshot = nullptr;
        entry.forwardKind = 0;
        entry.backKind = 0;
        entry.flags = 0;
        if (entry.edit && entry.edit->kind != EDIT_DELETED) {
            delete entry.edit;
            entry.edit = nullptr;
        }
    }
}

void CObjhst::DestroyHistory() {
    ClearHistory();
    for (CObjlst& slot : m_slots)
        slot.FreeEntries();
    for (CObjlst& slot : m_auxSlots)
        slot.FreeEntries();
}

void CObjhst::FreeClipList() {
    for (int i = 0; i < m_clipList.GetCount(); ++i) {
        ObjectEntry& entry = m_clipList.Entry(i);
        FreeItem(entry.item);
        delete entry.edit;
        FreeItem(entry.snapshot);
    }
    m_clipList.Empty();
}

void CObjhst::ClearSelectionInOtherSteps() {
    for (int slot = 0; slot < kSteps; ++slot)
        if (slot != m_nCurrent)
            Slot(slot).ClearSelection();
}

void CObjhst::DeselectAreasInAllSteps() {
    for (int slot = m_nOldest;; slot = NextSlot(slot)) {
        CObjlst& step = Slot(slot);
        for (int i = 0; i < step.GetCount(); ++i)
            if (AsArea(step.Entry(i).item) && step.Entry(i).state == STATE_SELECTED)
                step.Entry(i).state = STATE_NONE;
        if (slot == m_nNewest)
            break;
    }
}

void CObjhst::AddItemsToModel(CObjlst& list, bool asNewStep) {
    if (!asNewStep) {
        for (int i = 0; i < list.GetCount(); ++i)
            CurrentStep().AppendEntry(0, 0, list.Entry(i).item, nullptr, STATE_NONE, nullptr);
        return;
    }
    int previous = 0;
    const int slot = NewStep(previous);
    for (int i = 0; i < list.GetCount(); ++i) {
        TraceItem* item = list.Entry(i).item;
        EditRecord* record = NewEditRecord(EDIT_CREATED);
        TraceItem* snapshot = nullptr;
        SnapshotItem(item, snapshot, MASK_FRAME);
        Slot(slot).AppendEntry(ENTRY_FORWARD_VALID, EDIT_CREATED, item, record, STATE_SELECTED, snapshot);
    }
}

void CObjhst::RebuildStepFromLists(CObjlst& listA, CObjlst& listB) {
    int previous = 0;
    const int slot = NewStep(previous);
    CObjlst& step = Slot(slot);
    step.Empty();
    for (CObjlst* list : {&listB, &listA})
        for (int i = 0; i < list->GetCount(); ++i)
            step.AppendEntry(0, 0, list->Entry(i).item, NewEditRecord(EDIT_REORDER), list->Entry(i).state, nullptr);
}

void CObjhst::ReplaceItemInCurrentStep(int index, TraceItem* item) {
    CObjlst& step = CurrentStep();
    if (index < 0 || index >= step.GetCount())
        return;
    ObjectEntry& entry = step.Entry(index);
    entry.item = item;
    delete entry.edit;
    entry.edit = nullptr;
}

TraceItem* CObjhst::GetNextItem(int& state) {
    CObjlst& step = CurrentStep();
    while (m_nCursor >= 0 && m_nCursor < step.GetCount()) {
        const ObjectEntry& entry = step.Entry(m_nCursor++);
        if (!entry.IsDeleted()) {
            state = entry.state;
            return entry.item;
        }
    }
    return nullptr;
}

TraceItem* CObjhst::GetPrevItem(int kind, int& state) {
    CObjlst& step = CurrentStep();
    if (m_nCursor > step.GetCount())
        m_nCursor = step.GetCount();
    while (m_nCursor > 0) {
        const ObjectEntry& entry = step.Entry(--m_nCursor);
        if (!entry.IsDeleted() && entry.item && (kind == 0 || entry.item->kind == kind)) {
            state = entry.state;
            return entry.item;
        }
    }
    return nullptr;
}

TraceItem* CObjhst::GetNextSelected() {
    CObjlst& step = CurrentStep();
    while (m_nCursor >= 0 && m_nCursor < step.GetCount()) {
        const ObjectEntry& entry = step.Entry(m_nCursor++);
        if (!entry.IsDeleted() && entry.state == STATE_SELECTED)
            return entry.item;
    }
    return nullptr;
}

void CObjhst::SelectInCurrentStep(int index) { CurrentStep().SelectEntry(*this, true, index); }

void CObjhst::SelectAllInCurrentStep() {
    CObjlst& step = CurrentStep();
    step.ClearSelection();
    for (int i = 0; i < step.GetCount(); ++i) {
        ObjectEntry& entry = step.Entry(i);
        if (!AsArea(entry.item) && !entry.IsDeleted())
            entry.state = STATE_SELECTED;
    }
}

void CObjhst::ClearSelectionInCurrentStep() { CurrentStep().ClearSelection(); }

void CObjhst::PickInCurrentStep(int index, TraceItem* subItem) { CurrentStep().PickEntry(index, subItem); }

TraceItem* CObjhst::GetPickedInCurrentStep(TraceItem*& subItem, int& index) {
    EditRecord* edit = nullptr;
    TraceItem* item = CurrentStep().GetPicked(subItem, edit, index);
    if (item && edit && edit->kind == EDIT_DELETED)
        return nullptr;
    return item;
}

void CObjhst::ClearPickInCurrentStep() { CurrentStep().ClearPick(); }
