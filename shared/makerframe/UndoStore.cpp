/*
 * Moves steps, with ownership of their commands, between the caller and two lists whose front is
 * the newest; a push also empties the redo list, while taking or putting back a step disposes of
 * nothing.
 */
#include "shared/makerframe/UndoStore.h"

bool CUndoStore::Push(UndoStep step) {
    if (step.empty())
        return false;
    m_undo.push_front(std::move(step));
    Trim();
    return true;
}

void CUndoStore::Trim() {
    // A maximum of 0 or below trims even the step just pushed; cast without the clamp, -1 would
    // become a huge size and trim nothing.
    while (m_undo.size() > size_t(m_maximum > 0 ? m_maximum : 0)) {
        Dispose(m_undo.back(), UndoSide::Undo);
        m_undo.pop_back();
    }
    for (UndoStep& step : m_redo)
        Dispose(step, UndoSide::Redo);
    m_redo.clear();
}

bool CUndoStore::TakeUndo(UndoStep& step) {
    if (m_undo.empty())
        return false;
    step = std::move(m_undo.front());
    m_undo.pop_front();
    return true;
}

bool CUndoStore::TakeRedo(UndoStep& step) {
    if (m_redo.empty())
        return false;
    step = std::move(m_redo.front());
    m_redo.pop_front();
    return true;
}

bool CUndoStore::MergeMove(int dx, int dy) {
    if (m_undo.empty())
        return false;
    for (auto& command : m_undo.front())
        command->AddMoveOffset(dx, dy);
    return true;
}

void CUndoStore::Dispose(UndoStep& step, UndoSide side) {
    // Commands are told the side before clear deletes them.
    for (auto& command : step)
        command->Dispose(side);
    step.clear();
}

void CUndoStore::ClearAll() {
    for (UndoStep& step : m_undo)
        Dispose(step, UndoSide::Undo);
    for (UndoStep& step : m_redo)
        Dispose(step, UndoSide::Redo);
    m_undo.clear();
    m_redo.clear();
}
