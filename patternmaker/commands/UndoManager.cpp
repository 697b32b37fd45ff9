/*
 * Replays stored edit steps against the document's line list and builds new ones. A step is always
 * in one place: taken out of the store, run, then put on the opposite side, or held by a CEditStep
 * until Push hands it over. Both replay directions rebuild the selection as they go and mark the
 * document modified.
 */
#include "patternmaker/commands/UndoManager.h"

namespace {

CEditCmd* Command(const std::unique_ptr<CMakerCommand>& command) {
    return static_cast<CEditCmd*>(command.get());
}

bool IsAreaCommand(CEditCmd::Kind kind) {
    return kind == CEditCmd::Kind::SetArea || kind == CEditCmd::Kind::ResetArea ||
           kind == CEditCmd::Kind::ClearArea || kind == CEditCmd::Kind::RemakeArea;
}

} // namespace

void CUndoManager::Undo(CObList& selection) {
    UndoStep step;
    if (!m_Doc.GetUndoStore().TakeUndo(step))
        return;
    selection.RemoveAll();
    CEditCmd* remake = nullptr;
    // Backwards, because each command expects the list as it stood right after it ran.
    for (auto it = step.rbegin(); it != step.rend(); ++it) {
        CEditCmd* command = Command(*it);
        const CEditCmd::Kind kind = command->GetKind();
        if (kind == CEditCmd::Kind::RemakeArea) {
            remake = command;
            continue;
        }
        command->Undo(m_Doc.m_LineList);
        // An undone new line has left the document, so it must not be selected. AddHead restores
        // step order: with commands for a and b, b is visited first, then a, giving a, b.
        if (kind != CEditCmd::Kind::New && !IsAreaCommand(kind) && command->GetTarget())
            selection.AddHead(command->GetTarget());
    }
    if (remake)
        remake->Undo(m_Doc.m_LineList);
    m_Doc.GetUndoStore().PutRedo(std::move(step));
    m_Doc.SetModifiedFlag();
}

void CUndoManager::Redo(CObList& selection) {
    UndoStep step;
    if (!m_Doc.GetUndoStore().TakeRedo(step))
        return;
    selection.RemoveAll();
    CEditCmd* remake = nullptr;
    for (const auto& entry : step) {
        CEditCmd* command = Command(entry);
        const CEditCmd::Kind kind = command->GetKind();
        if (kind == CEditCmd::Kind::RemakeArea) {
            remake = command;
            continue;
        }
        command->Do(m_Doc.m_LineList);
        // The mirror case: a line deleted again is not selected.
        if (kind != CEditCmd::Kind::Delete && !IsAreaCommand(kind) && command->GetTarget())
            selection.AddTail(command->GetTarget());
    }
    if (remake)
        remake->Do(m_Doc.m_LineList);
    m_Doc.GetUndoStore().PutUndo(std::move(step));
    m_Doc.SetModifiedFlag();
}

void CUndoManager::AddToLastMove(int dx, int dy) {
    m_Doc.GetUndoStore().MergeMove(dx, dy);
    m_Doc.SetModifiedFlag();
}

CEditStep::~CEditStep() {
    // Taken back as undo would, then discarded as a step of the redo side (a new line goes).
    for (auto it = m_Step.rbegin(); it != m_Step.rend(); ++it)
        Command(*it)->Undo(m_Doc.m_LineList);
    CUndoStore::Dispose(m_Step, UndoSide::Redo);
}

void CEditStep::RemakeAreas() {
    if (!m_Doc.m_AreaList.IsEmpty())
        Run(std::make_unique<CRemakeAreaCmd>(m_Doc));
}

bool CEditStep::Push() {
    if (m_Step.empty())
        return false;
    m_Doc.GetUndoStore().Push(std::move(m_Step));
    // Leaves the destructor nothing to take back.
    m_Step.clear();
    m_Doc.SetModifiedFlag();
    return true;
}

void CEditStep::MergeMove(int dx, int dy) {
    CUndoManager(m_Doc).AddToLastMove(dx, dy);
    // The moves are done: only the commands go.
    CUndoStore::Dispose(m_Step, UndoSide::Undo);
    // Emptied before the destructor runs, which would otherwise reverse moves now counted in the
    // stored step.
    m_Step.clear();
}
