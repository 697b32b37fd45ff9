// The replay of the pattern document's undo store, and the building of one step as the view's edit
// operations make it. Undo runs a step's commands from the last to the first, redo from the first to
// the last; a remake of the areas is held back and run after all other commands, so that the areas
// are rebuilt over the restored lines. The lines the step changed are selected again.
#pragma once

#include "patternmaker/commands/EditCmds.h"
#include "patternmaker/model/FillsmithDoc.h"

#include <memory>

class CUndoManager {
public:
    explicit CUndoManager(CFillsmithDoc& doc) : m_Doc(doc) {}
    // The selection is emptied and holds the lines of the step's commands afterwards.
    void Undo(CObList& selection);
    void Redo(CObList& selection);
    // The offset added to every move of the newest undo step; the document is modified.
    void AddToLastMove(int dx, int dy);
    void Trim() { m_Doc.GetUndoStore().Trim(); }
    void Clear() { m_Doc.GetUndoStore().ClearAll(); }

private:
    CFillsmithDoc& m_Doc;
};

// One step: each command is done as it is added; a step that holds commands is pushed on the undo
// list (the redo list is discarded) and the document marked modified. A step never pushed takes its
// commands back in reverse order and discards them.
class CEditStep {
public:
    explicit CEditStep(CFillsmithDoc& doc) : m_Doc(doc) {}
    ~CEditStep();
    CEditStep(const CEditStep&) = delete;
    CEditStep& operator=(const CEditStep&) = delete;

    // Done at once; the command, now the step's.
    template <class Command> Command* Run(std::unique_ptr<Command> command) {
        Command* raw = command.get();
        raw->Do(m_Doc.m_LineList);
        m_Step.push_back(std::move(command));
        return raw;
    }
    // A remake of every area, when the document holds one.
    void RemakeAreas();
    // Pushes the step; false for a step without commands.
    bool Push();
    // The offset merged into the newest undo step's moves instead; the new commands, already done,
    // are dropped.
    void MergeMove(int dx, int dy);
    bool IsEmpty() const { return m_Step.empty(); }

private:
    CFillsmithDoc& m_Doc;
    UndoStep m_Step;
};
