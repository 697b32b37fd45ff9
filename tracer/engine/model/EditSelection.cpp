// The undoable edits of the selection: transforms, deletion, copy, cut, paste and duplicate, the
// point edits, sewing attributes, sub-area colours and stamps.
#include "tracer/engine/model/Objhst.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>
#include <utility>

namespace {

// A record for one item of an edit, carrying the edit's parameters.
EditRecord* CloneRecord(CObjhst& model, const EditRecord& from) {
    // The constructor sets the kind, so the copy below starts with the index. EditRecord can't be
    // copied as a whole because it owns its points, so a field added to the struct must be added
    // here too, or history records lose it.
    EditRecord* to = model.NewEditRecord(from.kind);
    if (!to)
        return nullptr;
    try {
        to->index = from.index;
        to->pointList = from.pointList;
        to->p1 = from.p1;
        to->p2 = from.p2;
        to->p3 = from.p3;
        to->p4 = from.p4;
        // The points are owned through a unique_ptr and need a copy of their own. The target below
        // is borrowed, so both records refer to the same item.
        if (from.points)
            to->points = CFohcore::CopyItemPoints(from.points.get());
        to->pivotX = from.pivotX;
        to->pivotY = from.pivotY;
        to->lineColour = from.lineColour;
        to->regionColour = from.regionColour;
        to->factorX = from.factorX;
        to->factorY = from.factorY;
        to->target = from.target;
        to->sewAttr = from.sewAttr;
        to->savedRect = from.savedRect;
        to->lineSew = from.lineSew;
        to->savedPoints = from.savedPoints;
        to->savedOthers = from.savedOthers;
        to->stamp = from.stamp;
    } catch (const std::bad_alloc&) {
        // A half-filled record is given back rather than returned. RecordAfter accepts the null
        // and puts a plain record of the kind in its place.
        CObjhst::FreeEditRecord(to);
        return nullptr;
    }
    return to;
}

// The finite test also turns away NaN, which would pass a bare comparison with 0. Negative factors
// are accepted.
bool Usable(float f) { return std::isfinite(f) && f != 0.0f; }

// Scales and mirrors take factors that keep every axis: 0 or not finite would lose it.
bool FactorsRefused(const EditRecord& record) {
    if (!Usable(record.factorX) || !Usable(record.factorY))
        return true;
    // A scale by 1 and 1 changes nothing and is refused, so it makes no step. A mirror with the
    // same factors passes, because its kind alone already changes the item.
    return IsScaleKind(record.kind) && record.factorX == 1.0f && record.factorY == 1.0f;
}

} // namespace

// Prepares the old step's entry for going back: which kind of edit to take back and, if asked, a
// snapshot of the parts named by the mask. It must run before the item changes, since the snapshot
// reads the live item. An item without an entry in that step is skipped.
void CObjhst::RecordBefore(int oldSlot, TraceItem* item, int kind, int mask, bool takeSnapshot) {
    const int i = EntryOf(oldSlot, item);
    if (i < 0)
        return;
    ObjectEntry& entry = Slot(oldSlot).Entry(i);
    if (takeSnapshot)
        SnapshotItem(item, entry.snapshot, mask);
    // The entry is marked valid for going back even when no snapshot was asked for, so that a
    // snapshot taken earlier can serve.
    entry.backKind = kind;
    entry.flags |= ENTRY_BACK_VALID;
}

// The counterpart of RecordBefore for the new step, run once the item has its final state. It
// takes over the record: on every path the record is either stored in the entry or freed, so the
// caller must not use it afterwards.
void CObjhst::RecordAfter(int newSlot, TraceItem* item, int kind, int mask, EditRecord* record) {
    const int i = EntryOf(newSlot, item);
    if (i < 0) {
        FreeEditRecord(record);
        return;
    }
    ObjectEntry& entry = Slot(newSlot).Entry(i);
    if (entry.edit)
        FreeEditRecord(record); // a line the edit made keeps its kind-101 record
    else
        entry.edit = record ? record : NewEditRecord(kind);
    // The snapshot and the forward kind are renewed even when the entry kept its older record.
    SnapshotItem(item, entry.snapshot, mask);
    entry.forwardKind = kind;
    entry.flags |= ENTRY_FORWARD_VALID;
}

// Bit 1 of the flags asks for snapshots of the state before the edit, bit 2 for a new step, so 3
// is a complete edit in one call. With bit 2 clear, the items change within the current step. The
// return value is 1 if something was changed, else 0.
int CObjhst::ApplyEditToSelection(RECT& rect, EditRecord& record, int flags) {
    rect = EmptyBounds();
    const int kind = record.kind;
    if (IsScaleKind(kind) || IsMirrorKind(kind)) {
        if (FactorsRefused(record))
            return 0;
    } else if (kind == EDIT_MOVE) {
        if ((record.pivotX == 0.0f && record.pivotY == 0.0f) || !std::isfinite(record.pivotX) ||
            !std::isfinite(record.pivotY))
            return 0;
    } else if (kind == EDIT_ROTATE) {
        if (record.factorX == 0.0f || !std::isfinite(record.factorX))
            return 0;
    } else if (kind != EDIT_INSERT_POINTS && kind != EDIT_DELETED && kind != EDIT_DELETE_POINTS) {
        // Kinds with a function of their own, such as point moves, sewing attributes and stamps,
        // are turned away here. As with the checks above, this comes before NewStep, so a refused
        // edit leaves no step behind.
        return 0;
    }
    const bool newStep = (flags & 2) != 0;
    const bool before = (flags & 1) != 0;
    int oldSlot = m_nCurrent;
    if (newStep)
        NewStep(oldSlot);
    // Without a new step both slot numbers are the same, which InsertPointsEdit relies on to tell
    // whether a step was made.
    const int newSlot = m_nCurrent;
    // The entries with a state, taken before the edits add or take out entries.
    std::vector<std::pair<TraceItem*, int>> marked;
    CObjlst& step = Slot(newSlot);
    for (int i = 0; i < step.GetCount(); ++i)
        if (step.Entry(i).state != STATE_NONE && !step.Entry(i).IsDeleted())
            marked.emplace_back(step.Entry(i).item, step.Entry(i).state);
    // A move (and a mirror's move) is shortened against every selected frame before anything
    // moves, so that the selection moves as one and its junctions hold.
    if (kind == EDIT_MOVE || IsMirrorKind(kind))
        for (auto [item, state] : marked)
            if (state == STATE_SELECTED)
                ClampMove(item->frame, record.pivotY, record.pivotX);
    int changed = 0;
    for (auto [item, state] : marked) {
        if (IsScaleKind(kind) || IsMirrorKind(kind) || kind == EDIT_MOVE || kind == EDIT_ROTATE) {
            // A rotation reaches every marked entry, picked ones included. The other transforms
            // reach selected entries only.
            if (kind != EDIT_ROTATE && state != STATE_SELECTED)
                continue;
            const int mask = MaskOfKind(kind);
            // The history's copy is made before the transform, while the caller's record goes on
            // as the working record for each item in turn.
            EditRecord* own = newStep ? CloneRecord(*this, record) : nullptr;
            // Values saved while the previous item was transformed must not be taken for this
            // one's.
            record.ClearSaved();
            if (newStep || before)
                RecordBefore(oldSlot, item, kind, mask, before);
            // Bounds are added before and after the transform, so the rectangle covers both the
            // place the item left and the one it now takes.
            AddItemBounds(false, item, rect);
            // A move the user dragged has already happened.
            if (!(kind == EDIT_MOVE && flags == 2))
                ApplyToItemList(item, record);
            AddItemBounds(false, item, rect);
            if (own) {
                // The transform works on the shared record, so the pivot and the values saved for
                // this item are copied into its own record now, before the next round clears them.
                own->pivotX = record.pivotX;
                own->pivotY = record.pivotY;
                own->savedRect = record.savedRect;
                own->savedPoints = record.savedPoints;
                own->savedOthers = record.savedOthers;
                RecordAfter(newSlot, item, kind, mask, own);
            }
            changed = 1;
        } else if (kind == EDIT_INSERT_POINTS) {
            if (state == STATE_PICKED && AsLine(item))
                changed |= InsertPointsEdit(rect, AsLine(item), record, oldSlot, newSlot, flags);
        } else if (kind == EDIT_DELETED) {
            if (state != STATE_SELECTED)
                continue;
            // Once is enough here, because a deletion moves nothing. The item itself is not freed:
            // its entry stays in the step and is marked by a record of kind 102.
            AddItemBounds(false, item, rect);
            // The snapshot is taken whatever bit 1 says, unlike in the transforms above.
            if (newStep || before)
                RecordBefore(oldSlot, item, EDIT_DELETED, MASK_FRAME, true);
            const int i = EntryOf(newSlot, item);
            if (i >= 0) {
                ObjectEntry& entry = Slot(newSlot).Entry(i);
                // RecordAfter would keep an existing record, so the entry is changed directly: the
                // deletion has to replace whatever record it holds.
                FreeEditRecord(entry.edit);
                entry.edit = NewEditRecord(EDIT_DELETED);
                entry.state = STATE_SELECTED;
            }
            changed = 1;
        } else if (kind == EDIT_DELETE_POINTS) {
            if (state == STATE_PICKED && AsLine(item))
                changed |= DeletePoints(rect, AsLine(item), record, oldSlot, newSlot, flags);
        }
    }
    // The results of the point edits are gathered with |=, so one line that changed is enough for
    // 1 even if later lines refuse.
    return changed;
}

// Changes the items in place without a step, snapshots or records, so nothing here can be undone
// by itself. Only rotations and scales by factors are served; for any other kind the loop changes
// nothing and 0 is returned.
int CObjhst::PreviewEdit(RECT& rect, EditRecord& record) {
    rect = EmptyBounds();
    int applied = 0;
    CObjlst& step = CurrentStep();
    for (int i = 0; i < step.GetCount(); ++i) {
        ObjectEntry& entry = step.Entry(i);
        if (entry.state == STATE_NONE || entry.IsDeleted())
            continue;
        const bool rotate = record.kind == EDIT_ROTATE && record.factorX != 0.0f && std::isfinite(record.factorX);
        // The factors are tested again for each entry because the same record has been through the
        // transform of the entries before it.
        const bool scale = record.kind == EDIT_SCALE_FACTORS && entry.state == STATE_SELECTED &&
                           !FactorsRefused(record);
        if (!rotate && !scale)
            continue;
        // One record serves every entry: each starts without saved values of another's.
        record.ClearSaved();
        AddItemBounds(false, entry.item, rect);
        ApplyToItemList(entry.item, record);
        AddItemBounds(false, entry.item, rect);
        applied = 1;
    }
    return applied;
}

int CObjhst::CopySelection() {
    // The earlier clip contents go first, so they are lost even if copying fails further down.
    FreeClipList();
    CObjlst& step = CurrentStep();
    // Heads of the trees already copied. Joined lines are copied as a whole tree, so with two
    // selected lines in a tree of three, the first one copies all three and the second is skipped.
    std::unordered_set<const LineItem*> trees;
    for (int i = 0; i < step.GetCount(); ++i) {
        const ObjectEntry& entry = step.Entry(i);
        if (entry.state != STATE_SELECTED || entry.IsDeleted())
            continue;
        if (LineItem* line = AsLine(entry.item)) {
            BYTE end = 0;
            if (!trees.insert(FindTreeHead(line, end)).second)
                continue;
            LineItem* copy = AsLine(CopyItemList(line, true));
            if (!copy) {
                FreeClipList();
                return 0;
            }
            BYTE copyEnd = 0;
            FindTreeHead(copy, copyEnd);
            // Each line of the copied tree gets an entry, not just the head. PasteClipList
            // therefore filters by tree head again.
            ForEachInTree(copy, copyEnd, [this](LineItem* l, BYTE) { m_clipList.AppendEntry(0, 0, l, nullptr, 0, nullptr); });
        } else if (AsArea(entry.item)) {
            TraceItem* copy = CopyItemList(entry.item, false);
            if (!copy) {
                FreeClipList();
                return 0;
            }
            m_clipList.AppendEntry(0, 0, copy, nullptr, 0, nullptr);
        }
    }
    // An empty selection also ends here: the result is 1 and the clip list is empty.
    return 1;
}

int CObjhst::CutSelection(RECT& rect) {
    rect = EmptyBounds();
    // Copying comes first, so that when it fails the selection is still in the design.
    if (!CopySelection())
        return 0;
    EditRecord* record = NewEditRecord(EDIT_DELETED);
    if (!record)
        return 0;
    // 3 asks for both the snapshots and a new step. The record is only a template: each deleted
    // entry gets one of its own, so this one can be freed afterwards.
    const int result = ApplyEditToSelection(rect, *record, 3);
    FreeEditRecord(record);
    return result;
}

void CObjhst::AppendTree(LineItem* head, CObjlst& list, BYTE end, bool asNew, int state, float dx, float dy,
                         bool move) {
    // This record only carries the vector to TransformLine. What the history keeps is the kind-101
    // record made for each line below.
    EditRecord shift(EDIT_MOVE);
    shift.pivotX = dx;
    shift.pivotY = dy;
    // The whole tree moves by one vector, shortened against every line's frame first.
    if (move)
        ForEachInTree(head, end, [&shift](LineItem* line, BYTE) { ClampMove(line->frame, shift.pivotY, shift.pivotX); });
    ForEachInTree(head, end, [&](LineItem* line, BYTE) {
        if (move) {
            // The area to redraw is collected in the member rectangle; callers add the tree's
            // final bounds to their own rectangle themselves.
            AddItemBounds(false, line, m_rcRedraw);
            TransformLine(shift, line);
            AddItemBounds(false, line, m_rcRedraw);
        }
        if (asNew) {
            TraceItem* snapshot = nullptr;
            // Taken after the move, so the snapshot holds the line where it ends up.
            SnapshotItem(line, snapshot, MASK_FRAME);
            list.AppendEntry(ENTRY_FORWARD_VALID, EDIT_CREATED, line, NewEditRecord(EDIT_CREATED), state, snapshot);
        } else {
            list.AppendEntry(0, 0, line, nullptr, state, nullptr);
        }
    });
}

int CObjhst::PasteClipList(RECT& rect) {
    rect = EmptyBounds();
    if (m_clipList.GetCount() == 0)
        return 0;
    int previous = 0;
    const int slot = NewStep(previous);
    CObjlst& step = Slot(slot);
    // The old selection and pick are dropped in the new step only, which leaves just the pasted
    // items selected.
    step.ClearSelection();
    step.ClearPick();
    std::unordered_set<const LineItem*> trees;
    for (int i = 0; i < m_clipList.GetCount(); ++i) {
        TraceItem* source = m_clipList.Entry(i).item;
        if (LineItem* line = AsLine(source)) {
            BYTE end = 0;
            if (!trees.insert(FindTreeHead(line, end)).second)
                continue;
            // The clip items are copied once more, not handed over, so the same clip can be pasted
            // again. A copy that fails is skipped and the rest is still pasted.
            LineItem* copy = AsLine(CopyItemList(line, true));
            if (!copy)
                continue;
            BYTE copyEnd = 0;
            // The copy matches the given line, which need not be the head, so the head and its end
            // are looked up again before AppendTree walks from there.
            LineItem* head = FindTreeHead(copy, copyEnd);
            AppendTree(head, step, copyEnd, true, STATE_SELECTED, 0.0f, 0.0f, false);
            AddItemBounds(true, head, rect);
        } else if (AsArea(source)) {
            TraceItem* copy = CopyItemList(source, false);
            if (!copy)
                continue;
            TraceItem* snapshot = nullptr;
            SnapshotItem(copy, snapshot, MASK_FRAME);
            step.AppendEntry(ENTRY_FORWARD_VALID, EDIT_CREATED, copy, NewEditRecord(EDIT_CREATED), STATE_SELECTED,
                             snapshot);
            AddItemBounds(true, copy, rect);
        }
    }
    return 1;
}

int CObjhst::DuplicateSelection(RECT& rect, float dx, float dy) {
    rect = EmptyBounds();
    // The copies, one entry per tree or area, made before the new step.
    m_workList.Empty();
    CObjlst& current = CurrentStep();
    std::unordered_set<const LineItem*> trees;
    for (int i = 0; i < current.GetCount(); ++i) {
        const ObjectEntry& entry = current.Entry(i);
        if (entry.state != STATE_SELECTED || entry.IsDeleted())
            continue;
        if (LineItem* line = AsLine(entry.item)) {
            BYTE end = 0;
            if (!trees.insert(FindTreeHead(line, end)).second)
                continue;
        } else if (!AsArea(entry.item)) {
            continue;
        }
        TraceItem* copy = CopyItemList(entry.item, AsLine(entry.item) != nullptr);
        if (!copy) {
            // Undoes the copies made so far. The work list holds one entry per tree, so the other
            // lines of each tree must be found by walking it.
            for (int j = 0; j < m_workList.GetCount(); ++j) {
                TraceItem* made = m_workList.Entry(j).item;
                if (LineItem* l = AsLine(made)) {
                    std::vector<LineItem*> lines;
                    BYTE e = 0;
                    // The lines are gathered before any is freed, because the walk follows links
                    // that are stored in the lines themselves.
                    ForEachInTree(FindTreeHead(l, e), e, [&lines](LineItem* x, BYTE) { lines.push_back(x); });
                    for (LineItem* x : lines)
                        FreeItem(x);
                } else {
                    FreeItem(made);
                }
            }
            m_workList.Empty();
            return 0;
        }
        m_workList.AppendEntry(0, 0, copy, nullptr, 0, nullptr);
    }
    // The step is made only now, when all copies exist, so a failed copy leaves the history as it
    // was.
    int previous = 0;
    const int slot = NewStep(previous);
    CObjlst& step = Slot(slot);
    step.ClearSelection();
    step.ClearPick();
    for (int i = 0; i < m_workList.GetCount(); ++i) {
        TraceItem* copy = m_workList.Entry(i).item;
        if (LineItem* line = AsLine(copy)) {
            BYTE end = 0;
            LineItem* head = FindTreeHead(line, end);
            AppendTree(head, step, end, true, STATE_SELECTED, dx, dy, true);
            AddItemBounds(true, head, rect);
        } else if (AreaItem* area = AsArea(copy)) {
            // Each area starts with a fresh record, so neither saved values nor a changed vector
            // carry over from the area before.
            EditRecord shift(EDIT_MOVE);
            shift.pivotX = dx;
            shift.pivotY = dy;
            ApplyToItemList(area, shift);
            TraceItem* snapshot = nullptr;
            SnapshotItem(area, snapshot, MASK_FRAME);
            // A copied area enters with no state, whereas the copied lines above are selected.
            step.InsertEntry(area, NewEditRecord(EDIT_CREATED), 0, STATE_NONE, snapshot, EDIT_CREATED,
                             ENTRY_FORWARD_VALID);
            AddItemBounds(true, area, rect);
        }
    }
    // Only the list's entries go. The copies live on in the new step.
    m_workList.Empty();
    return 1;
}

int CObjhst::ApplyPointMove(EditRecord& record, RECT& rect, int flags) {
    rect = EmptyBounds();
    LineItem* line = AsLine(record.target);
    if (!line || !line->points || line->points->empty() || record.pointList.GetSize() == 0 ||
        (record.pivotX == 0.0f && record.pivotY == 0.0f) || !std::isfinite(record.pivotX) ||
        !std::isfinite(record.pivotY))
        return 0;
    // The lines whose junction ends move with the selected end points.
    std::vector<LineItem*> joined;
    // The size is at least 1 here, so the subtraction can't wrap. With five points, last is 4:
    // index 0 in the point list stands for end 0, index 4 for end 1, and 1 to 3 touch no junction.
    const DWORD last = DWORD(line->points->size() - 1);
    for (int end = 0; end < 2; ++end) {
        if (record.pointList.Find(end == 0 ? 0 : last) < 0)
            continue;
        BYTE e = BYTE(end);
        int count = 0;
        // Goes back to the start of the junction's chain first, so that the forward loop meets
        // every line in it and not just those after the picked one.
        LineItem* cur = Walk(WalkWay::Back, line, true, count, e);
        // Limits the walk, so links that form a ring can't keep it going for ever.
        int budget = WalkLimit();
        while (cur && budget-- > 0) {
            // The picked line is recorded on its own under kind 123. A line joined at both ends
            // turns up in two walks but must get only one record.
            if (cur != line && std::find(joined.begin(), joined.end(), cur) == joined.end())
                joined.push_back(cur);
            LineItem* next = ForwardLink(cur, e);
            // Read before cur moves on: the end at which the next line is entered is stored with
            // the current line's link.
            const BYTE kind = ForwardKind(cur, e);
            if (!next)
                break;
            cur = next;
            e = kind;
        }
    }
    const bool newStep = (flags & 2) != 0;
    int oldSlot = m_nCurrent;
    if (newStep)
        NewStep(oldSlot);
    const int newSlot = m_nCurrent;
    if ((flags & 1) || newStep) {
        // All snapshots are taken before MoveSelectedPoints, which changes the joined lines along
        // with the picked one.
        RecordBefore(oldSlot, line, EDIT_POINT_MOVE, MASK_FRAME | MASK_POINTS, flags & 1);
        for (LineItem* other : joined)
            RecordBefore(oldSlot, other, EDIT_POINT_MOVE_JOINED, MASK_FRAME | MASK_POINTS, flags & 1);
    }
    // Exactly 2 means the user has already dragged the points. The step then just records the
    // result, and the rectangle stays empty.
    if (flags != 2) {
        AddItemBounds(true, line, rect);
        MoveSelectedPoints(record);
        AddItemBounds(true, line, rect);
    }
    if (newStep) {
        RecordAfter(newSlot, line, EDIT_POINT_MOVE, MASK_FRAME | MASK_POINTS, CloneRecord(*this, record));
        for (LineItem* other : joined) {
            EditRecord* own = CloneRecord(*this, record);
            // The clone carries the kind of the picked line's record, so it is changed to match
            // the entry's forward kind.
            if (own)
                own->kind = EDIT_POINT_MOVE_JOINED;
            RecordAfter(newSlot, other, EDIT_POINT_MOVE_JOINED, MASK_FRAME | MASK_POINTS, own);
        }
    }
    return 1;
}

int CObjhst::InsertPointsEdit(RECT& rect, LineItem* line, EditRecord& record, int oldSlot, int newSlot, int flags) {
    // Each picked line works with a record of its own, because InsertPoints gets its target line
    // and its points from the record.
    EditRecord* own = NewEditRecord(EDIT_INSERT_POINTS);
    if (!own)
        return 0;
    try {
        own->pivotX = record.pivotX;
        own->pivotY = record.pivotY;
        own->pointList = record.pointList;
        own->points = std::make_unique<ItemPoints>(record.points ? *record.points : ItemPoints());
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        FreeEditRecord(own);
        return 0;
    }
    own->target = line;
    const bool newStep = newSlot != oldSlot;
    const int oldEntry = EntryOf(oldSlot, line);
    // What the old entry held is noted before RecordBefore overwrites it, so that an insertion
    // that does nothing can put it back.
    const bool hadSnapshot = oldEntry >= 0 && Slot(oldSlot).Entry(oldEntry).snapshot;
    const int oldBackKind = oldEntry >= 0 ? Slot(oldSlot).Entry(oldEntry).backKind : 0;
    const BYTE oldFlags = oldEntry >= 0 ? Slot(oldSlot).Entry(oldEntry).flags : 0;
    if ((flags & 1) || newStep)
        RecordBefore(oldSlot, line, EDIT_INSERT_POINTS, MASK_FRAME | MASK_POINTS, flags & 1);
    // Kept apart from the caller's rectangle, which may already hold other lines' bounds and must
    // not grow if nothing is inserted.
    RECT before = EmptyBounds();
    AddItemBounds(true, line, before);
    if (!InsertPoints(*own)) {
        FreeEditRecord(own);
        // Nothing was inserted: the old step's entry goes back to what it was.
        if (oldEntry >= 0) {
            ObjectEntry& entry = Slot(oldSlot).Entry(oldEntry);
            // A snapshot that was there before belongs to an earlier edit and stays; only one that
            // this call added is freed.
            if (!hadSnapshot) {
                FreeItem(entry.snapshot);
                entry.snapshot = nullptr;
            }
            entry.backKind = oldBackKind;
            entry.flags = oldFlags;
        }
        return 0;
    }
    UniteBounds(rect, before);
    AddItemBounds(true, line, rect);
    // RecordAfter takes the record over. Without a new step nobody keeps it, so it is freed here.
    if (newStep)
        RecordAfter(newSlot, line, EDIT_INSERT_POINTS, MASK_FRAME | MASK_POINTS, own);
    else
        FreeEditRecord(own);
    return 1;
}

int CObjhst::ApplySewAttributes(int& index, EditRecord& record, RECT& rect, bool newArea) {
    rect = EmptyBounds();
    TraceItem* target = record.target;
    if (!target)
        return 0;
    const int mode = record.index;
    int oldSlot = 0;
    const int newSlot = NewStep(oldSlot);
    // The items the edit reaches: a line's tree (mode 1), the line (mode 2), the area (mode 0).
    std::vector<TraceItem*> items;
    LineItem* line = AsLine(target);
    LineItem* head = nullptr;
    BYTE headEnd = 0;
    if (line && mode == 1) {
        head = FindTreeHead(line, headEnd);
        ForEachInTree(head, headEnd, [&items](LineItem* l, BYTE) { items.push_back(l); });
    } else if ((line && mode == 2) || (AsArea(target) && mode == 0)) {
        items.push_back(target);
    }
    // Lines and areas keep their sewing data in different parts, so the mask follows the type of
    // each item.
    auto maskOf = [](const TraceItem* item) { return AsLine(item) ? MASK_LINE_SEW : MASK_REGION_SEW; };
    // A new area gets its entry only further down, so there is no earlier state to record for it.
    if (!newArea)
        for (TraceItem* item : items)
            RecordBefore(oldSlot, item, EDIT_SEW_ATTRIBUTES, maskOf(item), true);
    bool changed = false;
    if (!ApplyAttributes(mode, &record, changed))
        return 0;
    // The first argument is true when the whole tree was changed, false for a single line or an
    // area.
    AddItemBounds(head != nullptr, target, rect);
    CObjlst& step = Slot(newSlot);
    if (changed) {
        // A recoloured item is sewn last.
        if (head)
            step.MoveTreeToEnd(*this, head, headEnd);
        else if (const int i = step.IndexOfItem(target); i >= 0)
            step.MoveEntryToEnd(i, step.GetCount());
    }
    if (newArea) {
        TraceItem* snapshot = nullptr;
        SnapshotItem(target, snapshot, MASK_REGION_SEW);
        step.AppendEntry(ENTRY_FORWARD_VALID, EDIT_AREA_CREATED, target, CloneRecord(*this, record), STATE_NONE,
                         snapshot);
        // The clone has the kind of the caller's record, but the entry was added as kind 121, so
        // the two are made to agree.
        if (EditRecord* made = step.Entry(step.GetCount() - 1).edit)
            made->kind = EDIT_AREA_CREATED;
    } else {
        for (TraceItem* item : items)
            RecordAfter(newSlot, item, EDIT_SEW_ATTRIBUTES, maskOf(item), CloneRecord(*this, record));
    }
    // Looked up last, since moving to the end or appending changes positions in the list.
    index = step.IndexOfItem(target);
    return 1;
}

int CObjhst::SetSubAreaColours(const AreaItem* areaCopy, AreaItem* area) {
    if (!areaCopy || !area)
        return 0;
    int oldSlot = 0;
    const int newSlot = NewStep(oldSlot);
    // The sub-areas are changed in place below, so their old colours and seed points must be saved
    // first.
    RecordBefore(oldSlot, area, EDIT_SUB_AREA_COLOURS, MASK_SUB_AREAS, true);
    const TraceItem* src = areaCopy->child;
    // Sub-areas are paired by position, and the shorter list ends the loop: with three in the area
    // and two in the copy, the third keeps its values. A pair that isn't two areas is skipped, but
    // both sides still move on.
    for (TraceItem* sub = area->child; sub && src; sub = sub->next, src = src->next) {
        AreaItem* to = AsArea(sub);
        const AreaItem* from = AsArea(src);
        if (!to || !from)
            continue;
        to->regionColour = from->regionColour;
        to->regionSew.regionKind = from->regionSew.regionKind;
        to->seedPoint = from->seedPoint;
    }
    RecordAfter(newSlot, area, EDIT_SUB_AREA_COLOURS, MASK_SUB_AREAS, NewEditRecord(EDIT_SUB_AREA_COLOURS));
    return 1;
}

int CObjhst::EditStamp(EditRecord& record, RECT& rect) {
    AreaItem* area = AsArea(record.target);
    const int kind = record.kind;
    if (!area || (kind != EDIT_STAMP_ADD && kind != EDIT_STAMP_REMOVE && kind != EDIT_STAMP_CHANGE))
        return 0;
    // The stamp is looked up before the step is made, so a stamp that isn't there or an index out
    // of range leaves no step in the history.
    int found = -1;
    if (kind == EDIT_STAMP_REMOVE) {
        // Stops at the first equal stamp, so of two identical ones only the first is removed.
        for (INT_PTR i = 0; i < area->stamps.GetSize() && found < 0; ++i)
            if (area->stamps[i] == record.stamp)
                found = int(i);
        if (found < 0)
            return 0;
    } else if (kind == EDIT_STAMP_CHANGE) {
        // For a change, the index is the position of the stamp to replace, from 0 to one less than
        // the number of stamps.
        if (record.index < 0 || record.index >= int(area->stamps.GetSize()))
            return 0;
    }
    int oldSlot = 0;
    const int newSlot = NewStep(oldSlot);
    RecordBefore(oldSlot, area, kind, MASK_STAMPS, true);
    try {
        if (kind == EDIT_STAMP_ADD)
            area->stamps.Add(record.stamp);
        else if (kind == EDIT_STAMP_REMOVE)
            area->stamps.RemoveAt(found);
        else
            area->stamps[record.index] = record.stamp;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    RecordAfter(newSlot, area, kind, MASK_STAMPS, CloneRecord(*this, record));
    // The whole model is reported as changed, since no bounds are worked out for a single stamp.
    rect = CRect(0, 0, kModelSize, kModelSize);
    return 1;
}
