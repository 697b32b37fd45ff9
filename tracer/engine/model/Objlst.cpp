/*
 * Stores entries in a vector and reads them through one cursor. Additions pass through RoomForOne,
 * which applies the count limit and asks GrowList for 64 more places when the counted capacity is
 * used up. FirstEntry and NextEntry leave the cursor on the entry they return, while ReadEntry and
 * GetNextObject leave it one past, so the two styles do not mix in one loop and two loops cannot
 * share a list. Inserting, removing and moving entries leave the cursor's number as it is. Tree
 * operations ask CTrnw which lines belong together and then match those lines to entries.
 */
#include "tracer/engine/model/Objlst.h"

#include "tracer/engine/model/EditRecord.h"
#include "tracer/engine/model/Trnw.h"

#include <algorithm>
#include <new>
#include <unordered_set>

bool ObjectEntry::IsDeleted() const { return edit && edit->kind == EDIT_DELETED; }

void CObjlst::InitList() {
    m_entries.clear();
    m_nCursor = 0;
    m_nCapacity = 0;
    // The counted capacity stays 0 when the reservation fails, so the next insertion tries again
    // through GrowList.
    try {
        m_entries.reserve(kBlock);
        m_nCapacity = kBlock;
    } catch (const std::bad_alloc&) {
    }
}

int CObjlst::GrowList() {
    if (m_nCapacity >= kMaxCapacity)
        return 0;
    // The counted capacity can lag behind the vector's own: with 320 counted and 432 reserved, the
    // next call raises the count to 384 without allocating.
    const size_t wanted = size_t(m_nCapacity) + kBlock;
    try {
        // The capacity callers see grows by 64 entries; the array itself grows by half again so
        // that a long list is not copied once per block.
        if (wanted > m_entries.capacity())
            m_entries.reserve(std::max(wanted, m_entries.capacity() + m_entries.capacity() / 2));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_nCapacity += kBlock;
    return 1;
}

void CObjlst::FreeEntries() {
    // Swapping with an empty vector releases the memory; clear() alone would keep it, as Empty
    // does on purpose for reuse.
    std::vector<ObjectEntry>().swap(m_entries);
    m_nCapacity = 0;
    m_nCursor = 0;
}

void CObjlst::Empty() {
    m_entries.clear();
    m_nCursor = 0;
}

bool CObjlst::RoomForOne() {
    if (GetCount() > kMaxCount)
        return false;
    if (GetCount() >= m_nCapacity && !GrowList())
        return false;
    return true;
}

void CObjlst::InsertEntry(TraceItem* item, EditRecord* edit, int index, int state, TraceItem* snapshot,
                          int forwardKind, BYTE flags) {
    // RoomForOne comes last because it may grow the list, which a bad index must not cause. An
    // index equal to the count appends.
    if (index < 0 || index > GetCount() || !RoomForOne())
        return;
    ObjectEntry entry;
    entry.item = item;
    entry.edit = edit;
    entry.state = state;
    entry.snapshot = snapshot;
    entry.forwardKind = forwardKind;
    entry.flags = flags;
    m_entries.insert(m_entries.begin() + index, entry);
}

void CObjlst::AppendEntry(BYTE flags, int forwardKind, TraceItem* item, EditRecord* edit, int state,
                          TraceItem* snapshot) {
    InsertEntry(item, edit, GetCount(), state, snapshot, forwardKind, flags);
}

void CObjlst::RemoveEntry(int index) {
    if (!Valid(index))
        return;
    // The edit is freed but the snapshot is not. The cursor keeps its number, so with the cursor
    // at 3, removing entry 1 makes it point at what was entry 4.
    delete m_entries[size_t(index)].edit;
    m_entries.erase(m_entries.begin() + index);
}

void CObjlst::DetachEntry(int index) {
    if (!Valid(index))
        return;
    m_entries.erase(m_entries.begin() + index);
}

void CObjlst::SetEntryAtCursor(TraceItem* item, int state) {
    if (m_nCursor < 0 || GetCount() > kMaxCount)
        return;
    if (m_nCursor >= GetCount()) {
        if (!RoomForOne())
            return;
        // A cursor past the end leaves blank entries in between: with 3 entries and the cursor at
        // 5 the list becomes 6 long, and entries 3 and 4 hold no item.
        m_entries.resize(size_t(m_nCursor) + 1);
    }
    ObjectEntry& entry = m_entries[size_t(m_nCursor)];
    entry = ObjectEntry();
    entry.item = item;
    entry.state = state;
    ++m_nCursor;
}

void CObjlst::SetEntryHistory(int index, BYTE flags, int forwardKind, int state, EditRecord* edit,
                              TraceItem* snapshot, int backKind) {
    if (!Valid(index))
        return;
    ObjectEntry& entry = m_entries[size_t(index)];
    entry.state = state;
    entry.snapshot = snapshot;
    entry.backKind = backKind;
    // This adds the second direction to an entry already set for the first: flags 1 with 2 ORed in
    // give 3, both directions valid.
    if (forwardKind == -1) {
        entry.flags |= flags;
    } else {
        entry.edit = edit;
        entry.forwardKind = forwardKind;
        entry.flags = flags;
    }
}

// Null means either a bad index or an entry without a snapshot; the output arguments are written
// just in the second case.
TraceItem* CObjlst::GetEntryHistory(int index, int& forwardKind, int& backKind, BYTE& flags) const {
    if (!Valid(index))
        return nullptr;
    const ObjectEntry& entry = m_entries[size_t(index)];
    forwardKind = entry.forwardKind;
    backKind = entry.backKind;
    flags = entry.flags;
    return entry.snapshot;
}

TraceItem* CObjlst::EntryAt(int index, int& state, EditRecord*& edit) const {
    if (!Valid(index))
        return nullptr;
    const ObjectEntry& entry = m_entries[size_t(index)];
    state = entry.state;
    edit = entry.edit;
    return entry.item;
}

TraceItem* CObjlst::FirstEntry(int& state) {
    m_nCursor = 0;
    if (m_entries.empty())
        return nullptr;
    state = m_entries[0].state;
    return m_entries[0].item;
}

TraceItem* CObjlst::NextEntry(const CTrnw& net, int& state, bool treeFlag) {
    if (m_nCursor < 0 || m_nCursor >= GetCount())
        return nullptr;
    int next = m_nCursor + 1;
    if (treeFlag) {
        if (LineItem* line = AsLine(m_entries[size_t(m_nCursor)].item)) {
            BYTE end = 0;
            const LineItem* head = net.FindTreeHead(line, end);
            // Only neighbouring entries of the same tree are passed over. With lines A1 A2 B1 A3
            // and the cursor on A1, the result is B1, and A3 is still returned later as an entry
            // of its own.
            while (next < GetCount()) {
                LineItem* other = AsLine(m_entries[size_t(next)].item);
                if (!other || net.FindTreeHead(other, end) != head)
                    break;
                ++next;
            }
        }
    }
    m_nCursor = next;
    if (next >= GetCount())
        return nullptr;
    state = m_entries[size_t(next)].state;
    return m_entries[size_t(next)].item;
}

TraceItem* CObjlst::ReadEntry(int& state, EditRecord*& edit, int& index) {
    if (m_nCursor < 0 || m_nCursor >= GetCount())
        return nullptr;
    const ObjectEntry& entry = m_entries[size_t(m_nCursor)];
    state = entry.state;
    edit = entry.edit;
    index = m_nCursor++;
    return entry.item;
}

TraceItem* CObjlst::ReadEntry(int& state, EditRecord*& edit) {
    int index = 0;
    return ReadEntry(state, edit, index);
}

// Contains also counts deleted entries, so a line that the other list holds as deleted is passed
// over too.
LineItem* CObjlst::NextLineNotIn(const CObjlst& other, int& state, EditRecord*& edit) {
    while (TraceItem* item = ReadEntry(state, edit))
        if (LineItem* line = AsLine(item); line && !other.Contains(line))
            return line;
    return nullptr;
}

TraceItem* CObjlst::GetNextObject() {
    while (m_nCursor >= 0 && m_nCursor < GetCount()) {
        const ObjectEntry& entry = m_entries[size_t(m_nCursor++)];
        if (!entry.IsDeleted())
            return entry.item;
    }
    return nullptr;
}

int CObjlst::IndexOfItem(const TraceItem* item) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_entries[size_t(i)].item == item && !m_entries[size_t(i)].IsDeleted())
            return i;
    return -1;
}

bool CObjlst::Contains(const TraceItem* item) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [item](const ObjectEntry& e) { return e.item == item; });
}

TraceItem* CObjlst::NextSelectedNotIn(const CObjlst& other) {
    // The search starts behind the cursor, so a scan that should include entry 0 must begin with
    // the cursor at -1.
    for (int i = std::max(m_nCursor + 1, 0); i < GetCount(); ++i) {
        const ObjectEntry& entry = m_entries[size_t(i)];
        if (entry.state != STATE_SELECTED)
            continue;
        // Being in the other list rules out lines alone; any other selected item is still
        // returned.
        if (AsLine(entry.item) && other.Contains(entry.item))
            continue;
        m_nCursor = i;
        return entry.item;
    }
    m_nCursor = GetCount();
    return nullptr;
}

void CObjlst::SelectEntry(const CTrnw& net, bool treeFlag, int index) {
    if (!Valid(index))
        return;
    ObjectEntry& entry = m_entries[size_t(index)];
    if (AsArea(entry.item))
        return;
    if (LineItem* line = AsLine(entry.item); line && treeFlag)
        SelectTree(net, STATE_SELECTED, line);
    else
        entry.state = STATE_SELECTED;
}

void CObjlst::DeselectEntry(const CTrnw& net, int index) {
    if (!Valid(index))
        return;
    ObjectEntry& entry = m_entries[size_t(index)];
    // The entry's own state is cleared directly because SelectTree may not reach it: it changes
    // one undeleted entry per line, which need not be this one.
    if (entry.state == STATE_SELECTED)
        entry.state = STATE_NONE;
    if (LineItem* line = AsLine(entry.item))
        SelectTree(net, STATE_NONE, line);
    else if (!AsArea(entry.item))
        entry.state = STATE_NONE;
}

void CObjlst::SelectTree(const CTrnw& net, int state, LineItem* line) {
    if (!line)
        return;
    BYTE end = 0;
    LineItem* head = net.FindTreeHead(line, end);
    std::unordered_set<const TraceItem*> tree;
    // The set allows a single pass over the entries. Erasing a line when it is first met leaves
    // later duplicates alone, and testing for deletion first keeps a deleted entry from using the
    // line up.
    net.ForEachInTree(head, end, [&tree](LineItem* l, BYTE) { tree.insert(l); });
    // Each line's first entry that was not deleted, as a lookup of every line would find it.
    for (ObjectEntry& entry : m_entries)
        if (!entry.IsDeleted() && tree.erase(entry.item))
            entry.state = state;
}

void CObjlst::ClearSelection() {
    for (ObjectEntry& entry : m_entries)
        if (entry.state == STATE_SELECTED)
            entry.state = STATE_NONE;
}

void CObjlst::PickEntry(int index, TraceItem* subItem) {
    if (!Valid(index) || AsArea(m_entries[size_t(index)].item))
        return;
    // An earlier pick is not cleared here, and GetPicked returns the first picked entry it finds,
    // so call ClearPick before picking another.
    m_entries[size_t(index)].state = STATE_PICKED;
    m_pPicked = subItem;
}

void CObjlst::ClearPick() {
    for (ObjectEntry& entry : m_entries)
        if (entry.state == STATE_PICKED)
            entry.state = STATE_NONE;
    m_pPicked = nullptr;
}

TraceItem* CObjlst::GetPicked(TraceItem*& picked, EditRecord*& edit, int& index) const {
    for (int i = 0; i < GetCount(); ++i) {
        const ObjectEntry& entry = m_entries[size_t(i)];
        if (entry.state == STATE_PICKED) {
            picked = m_pPicked;
            edit = entry.edit;
            index = i;
            return entry.item;
        }
    }
    return nullptr;
}

void CObjlst::SelectAreasInBox(const RECT& box) {
    const float l = float(box.left - 16), t = float(box.top - 16);
    const float r = float(box.right + 16), b = float(box.bottom + 16);
    auto inside = [&](const TraceItem* item) {
        const CFRect& f = item->frame;
        return f.left > l && f.top > t && f.right < r && f.bottom < b;
    };
    int lines = 0, selected = 0;
    for (const ObjectEntry& entry : m_entries) {
        if (AsLine(entry.item) && inside(entry.item))
            ++lines;
        if (entry.state == STATE_SELECTED)
            ++selected;
    }
    // Lines are counted inside the box, selected entries in the whole list. With 3 lines inside, 5
    // selected entries let the areas be selected and 6 do not; with no line inside, nothing is
    // ever selected.
    if (selected >= 2 * lines)
        return;
    for (ObjectEntry& entry : m_entries)
        if (AsArea(entry.item) && inside(entry.item))
            entry.state = STATE_SELECTED;
}

void CObjlst::MoveEntryToEnd(int index, int count) {
    if (!Valid(index) || count <= index || count > GetCount())
        return;
    // The count is an exclusive end: for A B C D E, index 1 and count 4 give A C D B E.
    std::rotate(m_entries.begin() + index, m_entries.begin() + index + 1, m_entries.begin() + count);
}

void CObjlst::MoveTreeToEnd(const CTrnw& net, LineItem* line, BYTE end) {
    net.ForEachInTree(line, end, [this](LineItem* l, BYTE) {
        // The index is looked up afresh for each line because every move shifts the entries behind
        // it. The tree ends up last, in walk order: X A1 Y A2 walked as A2, A1 becomes X Y A2 A1.
        const int index = IndexOfItem(l);
        if (index >= 0)
            MoveEntryToEnd(index, GetCount());
    });
}
