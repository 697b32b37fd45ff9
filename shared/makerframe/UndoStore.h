// The undo store of the maker programs: undo and redo lists of steps, each step the commands of one
// edit in the order they were applied. The store keeps the steps, trims the undo list to the
// program's maximum, merges move offsets into the newest step and disposes of steps; which commands
// a disposed step frees, and in which order a step is undone or redone, are the program's.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

// Which list a step was disposed of from.
enum class UndoSide { Undo, Redo };

class CMakerCommand {
public:
    virtual ~CMakerCommand() = default;
    // The step holding the command leaves the store from that list: a command that owns what it
    // removed from the model, or what it will add again, frees it here.
    virtual void Dispose(UndoSide) {}
    // A move by offsets adds these to its own and answers true; any other command answers false.
    virtual bool AddMoveOffset(int, int) { return false; }
};

using UndoStep = std::vector<std::unique_ptr<CMakerCommand>>;

class CUndoStore {
public:
    explicit CUndoStore(int maximum) : m_maximum(maximum) {}
    ~CUndoStore() { ClearAll(); }
    CUndoStore(const CUndoStore&) = delete;
    CUndoStore& operator=(const CUndoStore&) = delete;

    int Maximum() const { return m_maximum; }
    size_t UndoCount() const { return m_undo.size(); }
    size_t RedoCount() const { return m_redo.size(); }
    // The newest undo step, or null.
    const UndoStep* NewestUndo() const { return m_undo.empty() ? nullptr : &m_undo.front(); }

    // A step of at least one command goes to the head of the undo list and the store is trimmed:
    // true. An empty step is dropped: false.
    bool Push(UndoStep step);
    // Oldest undo steps beyond the maximum disposed of, then every redo step.
    void Trim();
    // The newest step taken off its list; false when the list is empty.
    bool TakeUndo(UndoStep& step);
    bool TakeRedo(UndoStep& step);
    // A step undone goes to the head of the redo list; one redone to the head of the undo list,
    // untrimmed.
    void PutRedo(UndoStep step) { m_redo.push_front(std::move(step)); }
    void PutUndo(UndoStep step) { m_undo.push_front(std::move(step)); }
    // Adds the offsets to every move of the newest undo step; false without one.
    bool MergeMove(int dx, int dy);
    // Disposes of a step as one of that list.
    static void Dispose(UndoStep& step, UndoSide side);
    void ClearAll();

private:
    int m_maximum;
    std::deque<UndoStep> m_undo; // newest first
    std::deque<UndoStep> m_redo; // newest first
};
