// CObjlst: a list of the engine's items. One list per history step holds every item of the design
// at that step; the top layer keeps more for the sewing order and temporary selections. Each entry
// carries, besides its item, the edit the step made to it, the item's selection state and the
// snapshot used when the history arrives at the step. Iteration goes through one cursor kept in
// the list.
//
// Ownership: the list owns only its entry array. Items are the model's; an entry's edit and
// snapshot are its history step's, freed when the step is purged (CObjhst) or by RemoveEntry.
#pragma once

#include "tracer/engine/model/Items.h"

#include "platform/core/base/Rect.h"

#include <vector>

class CTrnw;
struct EditRecord;

enum EntryState : int { STATE_NONE = 0, STATE_SELECTED = 1, STATE_PICKED = 2 };

// Bits of ObjectEntry::flags.
enum EntryFlags : BYTE { ENTRY_FORWARD_VALID = 1, ENTRY_BACK_VALID = 2 };

struct ObjectEntry {
    TraceItem* item = nullptr;
    EditRecord* edit = nullptr; // kind 102: the item was deleted in this step; iterators skip it
    int state = STATE_NONE;
    TraceItem* snapshot = nullptr; // the item's state at this step
    int forwardKind = 0;           // applies the snapshot when stepping forward onto this step
    int backKind = 0;              // applies it when stepping back onto this step
    BYTE flags = 0;

    bool IsDeleted() const;
};

class CObjlst {
public:
    static constexpr int kBlock = 64;
    static constexpr int kMaxCapacity = 76695780;
    static constexpr int kMaxCount = 76695843;

    CObjlst() { InitList(); }
    virtual ~CObjlst() = default;
    CObjlst(const CObjlst&) = delete;
    CObjlst& operator=(const CObjlst&) = delete;

    // The first block: room for 64 entries, none in use.
    void InitList();
    // 64 entries more room; 0 at the capacity limit or when memory fails (the entries stay).
    int GrowList();
    // Frees the entry array; the list can be used again after InitList.
    void FreeEntries();

    // Entries from index on move up; ignored when index > count or the list cannot grow.
    void InsertEntry(TraceItem* item, EditRecord* edit, int index, int state, TraceItem* snapshot, int forwardKind,
                     BYTE flags);
    void AppendEntry(BYTE flags, int forwardKind, TraceItem* item, EditRecord* edit, int state, TraceItem* snapshot);
    // Removes the entry and frees its edit; DetachEntry leaves the edit to the caller.
    void RemoveEntry(int index);
    void DetachEntry(int index);
    // A fresh entry at the cursor, which then advances; the list grows when the cursor was at its end.
    void SetEntryAtCursor(TraceItem* item, int state);
    // Sets state, snapshot and backKind; with forwardKind -1 the flags are ORed in and edit and
    // forwardKind kept, otherwise edit, forwardKind and flags replaced.
    void SetEntryHistory(int index, BYTE flags, int forwardKind, int state, EditRecord* edit, TraceItem* snapshot,
                         int backKind);
    TraceItem* GetEntryHistory(int index, int& forwardKind, int& backKind, BYTE& flags) const;
    TraceItem* EntryAt(int index, int& state, EditRecord*& edit) const;

    // Iteration over the list's cursor.
    TraceItem* FirstEntry(int& state);
    // The next entry after the cursor; with treeFlag the further lines of the current line's tree
    // are passed over.
    TraceItem* NextEntry(const CTrnw& net, int& state, bool treeFlag);
    TraceItem* ReadEntry(int& state, EditRecord*& edit, int& index);
    TraceItem* ReadEntry(int& state, EditRecord*& edit);
    LineItem* NextLineNotIn(const CObjlst& other, int& state, EditRecord*& edit);
    // The next item from the cursor that was not deleted in this step.
    TraceItem* GetNextObject();
    // The first entry (not deleted) holding the item, or -1.
    int IndexOfItem(const TraceItem* item) const;
    // Whether any entry holds the item.
    bool Contains(const TraceItem* item) const;
    TraceItem* NextSelectedNotIn(const CObjlst& other);

    // Selection.
    void SelectEntry(const CTrnw& net, bool treeFlag, int index);
    void DeselectEntry(const CTrnw& net, int index);
    void SelectTree(const CTrnw& net, int state, LineItem* line);
    void ClearSelection();
    void PickEntry(int index, TraceItem* subItem);
    void ClearPick();
    TraceItem* GetPicked(TraceItem*& picked, EditRecord*& edit, int& index) const;
    void SelectAreasInBox(const RECT& box);

    // Sewing order.
    void MoveEntryToEnd(int index, int count);
    void MoveTreeToEnd(const CTrnw& net, LineItem* line, BYTE end);

    int GetCount() const { return int(m_entries.size()); }
    int GetCapacity() const { return m_nCapacity; }
    int GetCursor() const { return m_nCursor; }
    void SetCursor(int cursor) { m_nCursor = cursor; }
    // Count and cursor 0 (the entries' edits and snapshots are the caller's).
    void Empty();
    ObjectEntry& Entry(int index) { return m_entries[size_t(index)]; }
    const ObjectEntry& Entry(int index) const { return m_entries[size_t(index)]; }
    TraceItem* GetPickedItem() const { return m_pPicked; }
    void SetPickedItem(TraceItem* item) { m_pPicked = item; }

private:
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }
    // Makes room for one more entry; false when the list may not or cannot grow.
    bool RoomForOne();

    TraceItem* m_pPicked = nullptr; // the line hit inside the picked entry (for a tree)
    std::vector<ObjectEntry> m_entries;
    int m_nCapacity = 0;
    int m_nCursor = 0;
};
