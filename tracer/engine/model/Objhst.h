// CObjhst: the engine model as a ring of 21 history steps. Each step is a CObjlst listing every
// item of the design as it stands after that step; items are shared between steps, and an item
// an edit changed carries snapshots in the step's entries, so that the history walks back and
// forward by copying snapshot fields into the live items. Every edit opens a new step (discarding
// the steps that could still be redone); at most 20 steps can be walked back.
//
// Recording rule of every edit, per item it changes: in the new step the entry gets a record of
// its own, forwardKind = the edit's kind, flag bit 0 and a snapshot after the edit; in the
// previous step the entry gets backKind = the kind, flag bit 1 and a snapshot before it. An item
// made by the edit carries kind 101 (forward only); an item it removes stays in the new step with
// a record of kind 102, which the iterators skip, and is freed only when that step is purged.
//
// Stepping never makes or frees items; purging does: mode bit 1 frees the items a step made (its
// redo steps are dropped), mode bit 2 the items it deleted (it fell off the ring's old end).
#pragma once

#include "tracer/engine/model/Fohcore.h"
#include "tracer/engine/model/Objlst.h"

#include <array>
#include <memory>
#include <vector>

// Fields a snapshot carries besides the always-copied ones (a line's kind and sewing start, an
// area's kind, tags, seed point and base points).
enum SnapshotMask : int {
    MASK_FRAME = 1,       // scales, frame and extent
    MASK_POINTS = 2,      // a copy of the points
    MASK_LINKS = 4,       // a line's four junction links with their kinds
    MASK_LINE_SEW = 8,    // a line's colour and line attributes (with the extent they widen)
    MASK_REGION_SEW = 16, // an area's region colour and region attributes
    MASK_STAMPS = 32,     // an area's stamps
    MASK_SUB_AREAS = 64,  // per sub-area: region colour, first attribute byte, seed point
};

enum StepDirection : int { STEP_BACK = 0, STEP_FORWARD = 1 };

class CObjhst : public CFohcore {
public:
    static constexpr int kSteps = 21;

    CObjhst(ITraceProgram& program, CPageGeometry& page);
    ~CObjhst() override;

    // ---- Records and snapshots ----

    // A record of the kind with the built-in attributes; null when memory fails.
    EditRecord* NewEditRecord(int kind);
    static void FreeEditRecord(EditRecord* record) { delete record; }
    // The mask a step entry of this kind restores.
    static int MaskOfKind(int kind);
    // Copies the mask's fields (and the always-copied ones) of item into copy, making copy first
    // when it is null. 0 when memory fails (a copy made here is freed again).
    int SnapshotItem(TraceItem* item, TraceItem*& copy, int mask);
    int RestoreFromSnapshot(TraceItem* item, const TraceItem* snapshot, int mask);

    // ---- Steps ----

    int GetCurrentSlot() const { return m_nCurrent; }
    int GetNewestSlot() const { return m_nNewest; }
    int GetOldestSlot() const { return m_nOldest; }
    CObjlst& Slot(int slot) { return m_slots[size_t(slot)]; }
    const CObjlst& Slot(int slot) const { return m_slots[size_t(slot)]; }
    CObjlst& CurrentStep() { return m_slots[size_t(m_nCurrent)]; }
    CObjlst& AuxSlot(int slot) { return m_auxSlots[size_t(slot)]; }
    CObjlst& GetClipList() { return m_clipList; }
    CObjlst& GetWorkList() { return m_workList; }
    // The number of steps that can be walked back.
    int StepsBack() const { return (m_nCurrent - m_nOldest + kSteps) % kSteps; }
    int StepsForward() const { return (m_nNewest - m_nCurrent + kSteps) % kSteps; }

    // Opens a step after the current one holding its items (deleted ones left out); previous gets
    // the old current slot. Returns the new current slot.
    int NewStep(int& previous);
    void PurgeStep(int slot, int mode);
    void FreeStepItems(int slot);
    // One step back or forward; 0 at the end of the reachable steps. rect receives what to redraw;
    // mode is the caller's tool mode (0 or 9 select the changed items again, 10 or 12 pick them).
    int StepBack(RECT& rect, int mode);
    int StepForward(RECT& rect, int mode);
    int ApplyStep(RECT& rect, int mode, int direction, int slot);
    // Frees every step and the current step's items; one empty step remains.
    void ClearHistory();
    // Leaves the current step alone, without snapshots, kinds or records (deleted items stay
    // invisible).
    void CollapseHistory();
    void DestroyHistory();
    void ClearSelectionInOtherSteps();
    void DeselectAreasInAllSteps();
    void AddItemsToModel(CObjlst& list, bool asNewStep);
    void RebuildStepFromLists(CObjlst& listA, CObjlst& listB);
    void ReplaceItemInCurrentStep(int index, TraceItem* item);

    // The current step over the model's cursor and its selection.
    void ResetCursor() { m_nCursor = 0; }
    TraceItem* GetNextItem(int& state);
    TraceItem* GetPrevItem(int kind, int& state);
    TraceItem* GetNextSelected();
    void SelectInCurrentStep(int index);
    void SelectAllInCurrentStep();
    void ClearSelectionInCurrentStep();
    void PickInCurrentStep(int index, TraceItem* subItem);
    TraceItem* GetPickedInCurrentStep(TraceItem*& subItem, int& index);
    void ClearPickInCurrentStep();

    // ---- Edits ----

    // The edit to every entry of the step with a state: flags bit 1 opens a new step, bit 0 asks
    // for the before snapshots. rect collects the changed items' bounds before and after.
    int ApplyEditToSelection(RECT& rect, EditRecord& record, int flags);
    // Rotation (14) or scaling (112) while the user drags, without history.
    int PreviewEdit(RECT& rect, EditRecord& record);
    int CopySelection();
    int CutSelection(RECT& rect);
    int PasteClipList(RECT& rect);
    int DuplicateSelection(RECT& rect, float dx, float dy);
    void AppendTree(LineItem* head, CObjlst& list, BYTE end, bool asNew, int state, float dx, float dy, bool move);

    int SplitAtSelectedPoint(RECT& rect, EditRecord& record);
    // Splits the line at a point of it within the step; returns the part the caller continues with.
    LineItem* SplitLineAt(LineItem* line, int index, int slot);
    // Merges the two line ends of the junction at (line, end) into one line; the survivor or null.
    LineItem* MergeAtJunction(int slot, int end, LineItem* line);
    int ConnectPoints(EditRecord& record, RECT& rect);
    void LinkEnds(LineItem* a, int endA, LineItem* b, int endB);
    void LinkPair(LineItem* a, int endA, LineItem* b, int endB);
    // After a split that opened the cycle a closing link closed, that link becomes a tree link.
    void RetreeAfterSplit(LineItem* a, LineItem* b);

    int ApplyPointMove(EditRecord& record, RECT& rect, int flags);
    int InsertPointsEdit(RECT& rect, LineItem* line, EditRecord& record, int oldSlot, int newSlot, int flags);
    int DeletePoints(RECT& rect, LineItem* line, EditRecord& record, int oldSlot, int newSlot, int flags);

    int ApplySewAttributes(int& index, EditRecord& record, RECT& rect, bool newArea);
    int SetSubAreaColours(const AreaItem* areaCopy, AreaItem* area);
    int EditStamp(EditRecord& record, RECT& rect);

    // Where a dragged point is to be joined (the top layer sets it).
    void SetConnectTarget(LineItem* line, int index) {
        m_pConnectLine = line;
        m_nConnectIndex = index;
    }
    LineItem* GetConnectLine() const { return m_pConnectLine; }
    int GetConnectIndex() const { return m_nConnectIndex; }
    // What AppendTree's moves touched.
    RECT& GetRedrawRect() { return m_rcRedraw; }

    // Frees the clip list's items and empties it.
    void FreeClipList();

protected:
    int NextSlot(int slot) const { return (slot + 1) % kSteps; }
    int PrevSlot(int slot) const { return (slot + kSteps - 1) % kSteps; }
    // The entry holding the item in the slot (deleted ones skipped), or -1.
    int EntryOf(int slot, const TraceItem* item) const { return Slot(slot).IndexOfItem(item); }
    // The history of one item: its entry in the old step takes the before snapshot (when
    // takeSnapshot) and backKind; its entry in the new step a record (unless it carries one),
    // the after snapshot and forwardKind.
    void RecordBefore(int oldSlot, TraceItem* item, int kind, int mask, bool takeSnapshot);
    void RecordAfter(int newSlot, TraceItem* item, int kind, int mask, EditRecord* record);
    // Takes the item out of the step: freed when the step made it, else marked deleted.
    void DropFromStep(int slot, TraceItem* item);

    // Network edits: the lines of the given lines' trees before, and after the edit.
    struct NetworkEdit {
        std::vector<LineItem*> lines;
        LineItem* edited = nullptr;
        int kindOthers = 0;
        int kindEdited = 0;
    };
    void BeginNetworkEdit(NetworkEdit& edit, std::initializer_list<LineItem*> trees, int oldSlot);
    void EndNetworkEdit(NetworkEdit& edit, int newSlot);
    // Merges the junctions of both ends of line where two line ends are left.
    LineItem* MergeBothEnds(int slot, LineItem* line);

private:
    std::array<CObjlst, kSteps> m_slots;
    CObjlst m_clipList;
    CObjlst m_workList;
    int m_nCurrent = 0;
    int m_nNewest = 0;
    int m_nOldest = 0;
    int m_nCursor = 0;
    std::array<CObjlst, kSteps> m_auxSlots;

    LineItem* m_pConnectLine = nullptr;
    int m_nConnectIndex = -1;
    RECT m_rcRedraw = CRect(2147483647, 2147483647, -2147483647, -2147483647);
    // Lines made within the edit in progress (the copies of interior splits).
    std::vector<LineItem*> m_made;
    // A line end of the junction the last end-point split took a line out of, null when the
    // junction held no other end.
    LineItem* m_pFormerLine = nullptr;
    int m_nFormerEnd = 0;
};
