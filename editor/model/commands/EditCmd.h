// CEditCmd: the base of every undoable command, and CMoveCmdBase, the base of the commands whose
// offset the undo store extends while a gesture goes on. An edit runs its commands as it makes
// them and hands them to the undo store as one step (CAge); the store runs them backwards on
// undo and forwards again on redo.
//
// The store knows no command class: each class says of itself, through the virtual functions of
// the second group, how the store applies and reverses it (which of its operations, on which of
// the document's lists), what the store notes of a step that holds it, what the store does after
// reversing or repeating it (the reselection), whether it is a move that a gesture extends and
// what it owns when its step is discarded.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"

class CEmbObj;
class CMoveCmdBase;
class CUndoPass;
class IEditDocument;

// What the undo store notes of a step before running it; each command sets what it is.
struct CStepFacts {
    BOOL bHasInsert = FALSE; // an insert command of either form
    BOOL bHasNew = FALSE;
    BOOL bHasSplit = FALSE;  // the marker of an outline union, division or conversion
    BOOL bHasDelete = FALSE;
};

class CEditCmd : public CObject {
    DECLARE_DYNAMIC(CEditCmd)
public:
    // The target is the design object the command changes; null for commands that keep their
    // object elsewhere or have none.
    explicit CEditCmd(CEmbObj* target = nullptr) : m_pTarget(target) {}
    CEditCmd(const CEditCmd&) = delete;
    CEditCmd& operator=(const CEditCmd&) = delete;
    // The target is left alone: a command owns an object only as ReleaseWhenDiscarded* says.
    ~CEditCmd() override;

    // ---- The command's operations. The plain pair works on the object list and does nothing
    // here; the group pair and the list pair belong to the classes that change the document's
    // lists and take what they change.
    virtual void Do(CObList& objects);
    virtual void Undo(CObList& objects);
    // Deletes the target and forgets it; nothing when there is none.
    virtual void ReleaseTarget();
    virtual CEmbObj* GetTarget() { return m_pTarget; }
    virtual void DoWithGroups(CObList& objects, CObList& groups);
    virtual void UndoWithGroups(CObList& objects, CObList& groups);
    virtual void DoOnLists(IEditDocument& document);
    virtual void UndoOnLists(IEditDocument& document);

    // ---- How the undo store runs the command.
    // Applies the command (its first time, by the edit that makes it, and every redo) and
    // reverses it, through its class's operations on its class's lists: here the plain pair on
    // the object list.
    virtual void Apply(IEditDocument& document);
    virtual void Reverse(IEditDocument& document);
    // Notes what the command is in the facts of its step; nothing here.
    virtual void NoteInStep(CStepFacts& facts) const;
    // The TrueType letters that reversing or repeating the command makes again.
    virtual int GetTrueTypeLetterCount() const { return 0; }
    // What the store does after reversing the command (undo) and after applying it again
    // (redo): here, select the target.
    virtual void AfterUndo(CUndoPass& pass);
    virtual void AfterRedo(CUndoPass& pass);
    // The move whose offset the store extends while a gesture goes on; null here.
    virtual CMoveCmdBase* GetMove() { return nullptr; }
    // Releases what the command owns when its step is discarded done (from the undo list) or
    // undone (from the redo list); nothing here.
    virtual void ReleaseWhenDiscardedDone() {}
    virtual void ReleaseWhenDiscardedUndone() {}

protected:
    CEmbObj* m_pTarget = nullptr; // not owned, unless the class says so
};

class CMoveCmdBase : public CEditCmd {
    DECLARE_DYNAMIC(CMoveCmdBase)
public:
    CMoveCmdBase(CEmbObj* target, int dx, int dy) : CEditCmd(target), m_dx(dx), m_dy(dy) {}

    void AddOffset(int ddx, int ddy) {
        m_dx += ddx;
        m_dy += ddy;
    }
    int GetDx() const { return m_dx; }
    int GetDy() const { return m_dy; }
    CMoveCmdBase* GetMove() override { return this; }

protected:
    int m_dx = 0;
    int m_dy = 0;
};
