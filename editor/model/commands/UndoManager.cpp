/*
 * Keeps executed and undone steps in two lists, each with the next step to run at its head, and
 * owns the steps in both. A new step goes onto the undo list and discards all redo steps. Undo and
 * redo move one step to the other list, run its commands through the document and let a pass
 * object collect what is to be selected afterwards. A step pushed as the start of a gesture can
 * take further offsets until another step is pushed, or undo, redo or clearing ends it.
 */
#include "editor/model/commands/UndoManager.h"

#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/UndoPass.h"
#include "editor/model/commands/internal/MovedMarks.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/services/DesignServices.h"

#include "stitch/patterns/StampInfo.h"

namespace {

// A step is itself a list: taken as one object, not as the list of its commands.
CObject* AsElement(CAge* step) { return step; }

// The cast is unchecked, so a step may hold nothing but CEditCmd objects.
CEditCmd* CommandAt(CAge& step, POSITION pos) { return static_cast<CEditCmd*>(step.GetAt(pos)); }

// What the store notes of a step before running it, and the TrueType letters it makes again.
int NoteStep(CAge& step, CStepFacts& facts) {
    int letters = 0;
    for (POSITION pos = step.GetTailPosition(); pos; step.GetPrev(pos)) {
        const CEditCmd* command = CommandAt(step, pos);
        letters += command->GetTrueTypeLetterCount();
        command->NoteInStep(facts);
    }
    return letters;
}

// The view's stamp and highlight before either direction runs. Redo clears the highlighted
// object as Undo does: it may be an object that the redone step takes out of the design.
void ResetViewForStep(IDesignView& view) {
    view.SetCurrentStamp(CStampInfo(), -1);
    view.StopStampAnimation();
    view.ClearHighlightedObject();
}

} // namespace

// Copies the pointers, not the objects. The two lists must be different ones, because the
// destination is emptied before the source is read.
void CopyObList(CObList& destination, const CObList& source) {
    destination.RemoveAll();
    for (POSITION pos = source.GetHeadPosition(); pos;)
        destination.AddTail(source.GetNext(pos));
}

CUndoManager::CUndoManager(int maxUndoSteps) : m_nMaxUndoSteps(maxUndoSteps) {}

CUndoManager::~CUndoManager() { Clear(); }

// Takes over a step without running it: its commands must already have been carried out, since the
// next thing the store does with them is to reverse them.
void CUndoManager::PushAction(std::unique_ptr<CAge> step, IEditDocument& document, BOOL keep, BOOL noPanelRefresh,
                              BOOL gestureStart) {
    CAge* pushed = step.release();
    m_UndoList.AddHead(AsElement(pushed));
    m_pGestureStep = nullptr;
    Trim();
    // With a limit of 0, Trim has already deleted the new step, so its pointer is only compared
    // with the head and not followed.
    if (gestureStart && !m_UndoList.IsEmpty() && m_UndoList.GetHead() == pushed)
        m_pGestureStep = pushed;
    document.SetModifiedFlag(TRUE);
    document.InvalidateStitchData();
    IDesignView& view = document.GetDesignServices().View();
    view.MarkPictureStale();
    if (!noPanelRefresh) {
        view.UpdateSewingOrderWindow(keep, FALSE);
        view.RefreshThreadColorTab();
    }
    document.UpdateStatusText();
}

// Adds the offset to the moves of the gesture step instead of pushing a new one, so a single undo
// covers the whole gesture. It returns FALSE, with nothing changed, when no such step is at the
// head. The redo list needs no trimming here: the push that began the gesture emptied it, and any
// later undo or redo would have ended the gesture.
BOOL CUndoManager::AddToLastMove(int dx, int dy, IEditDocument& document) {
    if (!m_pGestureStep || m_UndoList.IsEmpty() || m_UndoList.GetHead() != m_pGestureStep)
        return FALSE;
    for (POSITION pos = m_pGestureStep->GetHeadPosition(); pos; m_pGestureStep->GetNext(pos))
        if (CMoveCmdBase* move = CommandAt(*m_pGestureStep, pos)->GetMove())
            move->AddOffset(dx, dy);
    document.SetModifiedFlag(TRUE);
    document.InvalidateStitchData();
    document.GetDesignServices().View().MarkPictureStale();
    return TRUE;
}

void CUndoManager::Undo(CObList& selection, CObList& selectedGroups, IEditDocument& document) {
    RunStep(m_UndoList, m_RedoList, TRUE, selection, selectedGroups, document);
}

void CUndoManager::Redo(CObList& selection, CObList& selectedGroups, IEditDocument& document) {
    RunStep(m_RedoList, m_UndoList, FALSE, selection, selectedGroups, document);
}

void CUndoManager::RunStep(CObList& from, CObList& to, BOOL reverse, CObList& selection,
                           CObList& selectedGroups, IEditDocument& document) {
    if (from.IsEmpty())
        return;
    // Ends the gesture, so that an offset arriving later cannot be added to a step that has been
    // undone or redone.
    m_pGestureStep = nullptr;
    // The step joins the other list at once, so that the store owns it whatever a command does.
    auto* step = static_cast<CAge*>(from.RemoveHead());
    to.AddHead(AsElement(step));
    // Clears leftover marks before the first command runs; the call after the run keeps this
    // step's own marks from reaching the next edit.
    ClearMovedMarks(*step);

    CStepFacts facts;
    // The facts cover the whole step before its first command runs, so the pass already knows them
    // when that command reports to it.
    const int letters = NoteStep(*step, facts);
    const CDesignServices& design = document.GetDesignServices();
    if (letters > 0)
        design.Fonts().BeginTrueTypeProgress(2 * letters);
    // Both lists are emptied before the pass gets them, so they end up holding only what this step
    // selects.
    selection.RemoveAll();
    selectedGroups.RemoveAll();
    ResetViewForStep(design.View());

    CUndoPass pass(facts, selection, selectedGroups, design);
    if (reverse) {
        // Undo goes backwards, because a later command may build on the result of an earlier one:
        // a step of A then B is undone as B, A and redone as A, B.
        for (POSITION pos = step->GetTailPosition(); pos; step->GetPrev(pos)) {
            CEditCmd* command = CommandAt(*step, pos);
            command->Reverse(document);
            command->AfterUndo(pass);
        }
    } else {
        for (POSITION pos = step->GetHeadPosition(); pos; step->GetNext(pos)) {
            CEditCmd* command = CommandAt(*step, pos);
            command->Apply(document);
            command->AfterRedo(pass);
        }
    }
    FinishReselection(pass, letters, document);

    // The targets are asked for again, so a command that exchanged its target during the run has
    // the new one cleared.
    ClearMovedMarks(*step);
    ReselectObjects(selection, design.View());
    document.SetModifiedFlag(TRUE);
    document.InvalidateStitchData();
    design.View().MarkPictureStale();
}

// Settles the selection once all commands have run. Remembered groups replace what the commands
// selected, and a step with a split then replaces that with the remembered objects, so the split
// has the last word.
void CUndoManager::FinishReselection(CUndoPass& pass, int trueTypeLetters, IEditDocument& document) {
    const CDesignServices& design = pass.Design();
    design.View().SelectLinkedObjects(FALSE);
    // Closes the progress that RunStep began under the same condition, so both must test the same
    // letter count.
    if (trueTypeLetters > 0)
        design.Fonts().EndTrueTypeProgress();
    if (!pass.RememberedGroups().IsEmpty()) {
        pass.EmptySelection();
        document.ReselectGroups(pass.RememberedGroups());
    }
    if (pass.Facts().bHasSplit) {
        pass.EmptySelection();
        for (CEmbObj* object : pass.RememberedObjects())
            pass.SelectTarget(object);
    }
}

// Takes each list from its tail: the undo list from its oldest step, the redo list from its
// newest. If steps 1 to 3 were pushed and 3 and 2 undone, the redo list has 2 at the head and 3 at
// the tail, so 3 goes first.
void CUndoManager::Clear() {
    m_pGestureStep = nullptr;
    while (!m_UndoList.IsEmpty()) {
        std::unique_ptr<CAge> step(static_cast<CAge*>(m_UndoList.RemoveTail()));
        DeleteUndoStep(*step);
    }
    while (!m_RedoList.IsEmpty()) {
        std::unique_ptr<CAge> step(static_cast<CAge*>(m_RedoList.RemoveTail()));
        DeleteRedoStep(*step);
    }
}

void CUndoManager::Trim() {
    // With a limit of 3, a fourth step pushes out the one at the tail, the oldest.
    while (m_UndoList.GetCount() > INT_PTR(m_nMaxUndoSteps)) {
        std::unique_ptr<CAge> step(static_cast<CAge*>(m_UndoList.RemoveTail()));
        if (step.get() == m_pGestureStep)
            m_pGestureStep = nullptr;
        DeleteUndoStep(*step);
    }
    // The redo steps go whatever the limit is, since they were recorded against a state that the
    // new step has changed.
    while (!m_RedoList.IsEmpty()) {
        std::unique_ptr<CAge> step(static_cast<CAge*>(m_RedoList.RemoveTail()));
        DeleteRedoStep(*step);
    }
}

// For steps whose changes are in the design. Each command is told so before it is deleted, so that
// it can release what it owns in that state; redo steps need the opposite call.
void CUndoManager::DeleteUndoStep(CAge& step) {
    for (POSITION pos = step.GetHeadPosition(); pos; step.GetNext(pos)) {
        CEditCmd* command = CommandAt(step, pos);
        command->ReleaseWhenDiscardedDone();
        delete command;
    }
    // Drops the pointers, which no longer lead to live commands; the list object itself belongs to
    // the caller.
    step.RemoveAll();
}

void CUndoManager::DeleteRedoStep(CAge& step) {
    for (POSITION pos = step.GetHeadPosition(); pos; step.GetNext(pos)) {
        CEditCmd* command = CommandAt(step, pos);
        command->ReleaseWhenDiscardedUndone();
        delete command;
    }
    step.RemoveAll();
}

// A command may have no target, and such a command is skipped.
void CUndoManager::ClearMovedMarks(CAge& step) {
    for (POSITION pos = step.GetTailPosition(); pos; step.GetPrev(pos))
        if (CEmbObj* target = CommandAt(step, pos)->GetTarget())
            commands_internal::ClearMovedMarkOf(target, TRUE);
}

// Passes the collected objects through the view one by one in their order. They are copied first
// because the list is emptied before the view receives them.
void CUndoManager::ReselectObjects(CObList& selection, IDesignView& view) {
    CObList objects;
    CopyObList(objects, selection);
    selection.RemoveAll();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        view.AddToSelection(static_cast<CEmbObj*>(objects.GetNext(pos)), FALSE);
}
