// CUndoManager: the document's undo store. It keeps the pushed steps (CAge) in an undo list and
// the undone ones in a redo list, newest at the head of each, at most a maximum of undo steps,
// and owns the steps and their commands. Undo reverses the newest step from its last command to
// its first and moves it to the redo list; Redo applies it again from the first to the last and
// moves it back; both then rebuild the view's selection from the commands' targets.
//
// A command owns a design object only while the object is out of the document in the state that
// its step stands for; when the store discards a step it lets each command release what it owns
// in that state (CEditCmd::ReleaseWhenDiscardedDone, ReleaseWhenDiscardedUndone).
//
// The store runs every command through the command's own virtual functions and knows no command
// class. Everything runs on the user-interface thread.
#pragma once

#include "editor/model/commands/Age.h"

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>

class CUndoPass;
class IDesignView;
class IEditDocument;

// Empties the destination and appends the source's pointers in order; the objects are shared.
void CopyObList(CObList& destination, const CObList& source);

class CUndoManager {
public:
    explicit CUndoManager(int maxUndoSteps);
    // Deletes every step of both lists, as Clear does.
    ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // Stores a step whose commands have run as the newest undo step, drops the oldest beyond the
    // maximum and every redo step; marks the document modified, empties its stitch caches, marks
    // the view's picture stale, rebuilds the sewing-order window (keeping its frames open and its
    // scroll position with keep) and the colour tab unless noPanelRefresh, and composes the
    // status text. gestureStart marks the step as the first part of a gesture (the first press
    // of a key, the first part of a drag), which AddToLastMove may extend.
    void PushAction(std::unique_ptr<CAge> step, IEditDocument& document, BOOL keep, BOOL noPanelRefresh,
                    BOOL gestureStart = FALSE);
    // The continuation of a gesture: adds the offset to the move commands of the newest undo
    // step, marks the document modified, empties its stitch caches and marks the picture stale.
    // Only a step pushed as the start of a gesture is extended, and only while it is the newest
    // undo step (any other push and any undo end the gesture); FALSE otherwise, with nothing
    // changed: the caller then pushes its own step.
    BOOL AddToLastMove(int dx, int dy, IEditDocument& document);
    // Reverse the newest undo step, or apply the newest redo step again, and select what it
    // concerns. The selection lists are the active view's. Nothing at all on an empty list.
    void Undo(CObList& selection, CObList& selectedGroups, IEditDocument& document);
    void Redo(CObList& selection, CObList& selectedGroups, IEditDocument& document);
    BOOL CanUndo() const { return !m_UndoList.IsEmpty(); }
    BOOL CanRedo() const { return !m_RedoList.IsEmpty(); }
    int GetUndoCount() const { return int(m_UndoList.GetCount()); }
    int GetRedoCount() const { return int(m_RedoList.GetCount()); }
    // The newest undo step, for looking at; null when there is none.
    const CAge* GetNewestUndoStep() const {
        return m_UndoList.IsEmpty() ? nullptr : static_cast<const CAge*>(m_UndoList.GetHead());
    }
    // Deletes every step of both lists.
    void Clear();
    // Deletes the oldest undo steps beyond the maximum and every redo step.
    void Trim();

    // Let the step's commands release what they own in the state that the step stands for (its
    // commands done, or undone), then delete the commands; the step itself stays the caller's.
    static void DeleteUndoStep(CAge& step);
    static void DeleteRedoStep(CAge& step);
    // Clears the moved marks of the step's targets.
    static void ClearMovedMarks(CAge& step);
    // Rebuilds the selection from its own objects: emptied, then each object given to the view
    // in order, which puts it in its place and skips what cannot be selected.
    static void ReselectObjects(CObList& selection, IDesignView& view);

private:
    // Undo (reverse: the newest undo step, last command first) or Redo (the newest redo step, first
    // command first): the step moves to the other list before it runs.
    void RunStep(CObList& from, CObList& to, BOOL reverse, CObList& selection, CObList& selectedGroups,
                 IEditDocument& document);
    // What both directions do once the step has run: the linked partners selected, the TrueType
    // progress ended, the remembered groups selected again, and for an outline union or division
    // only what it restored (undo) or made (redo).
    static void FinishReselection(CUndoPass& pass, int trueTypeLetters, IEditDocument& document);

    CObList m_UndoList; // steps, newest at the head
    CObList m_RedoList; // steps, newest at the head
    int m_nMaxUndoSteps;
    // The step that a gesture extends, while it is the newest undo step; null when none.
    CAge* m_pGestureStep = nullptr;
};
