// Making outline paths holes of an outer path, and releasing them. The hole list holds the paths
// themselves; they belong to the document.
//
// Each run keeps the outer path's hole list as it found it, and undo puts back exactly that list
// and order: a path that was a hole already stays one when an undone command made it a hole
// "again", and a hole released from the middle of the list comes back at its place rather than
// at the end.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "platform/core/collections/TypedLists.h"

class CEmbPath;

class CHoleCmdBase : public CEditCmd {
    DECLARE_DYNAMIC(CHoleCmdBase)
public:
    void Undo(CObList& objects) override;

protected:
    CHoleCmdBase(CEmbPath* outer, const CObList& holes);
    CEmbPath& Outer() const;
    // Remembers the outer path's holes before a run.
    void KeepHolesBefore();

    CObList m_Holes;

private:
    CObList m_HolesBefore;
};

// Appends each listed path that is not yet a hole of the outer path to its holes.
class CSetDoughnutCmd : public CHoleCmdBase {
    DECLARE_DYNAMIC(CSetDoughnutCmd)
public:
    CSetDoughnutCmd(CEmbPath* outer, const CObList& holes) : CHoleCmdBase(outer, holes) {}
    void Do(CObList& objects) override;
    // The target is selected again unless the step also made an object.
    void AfterUndo(CUndoPass& pass) override;
};

// Takes each listed path out of the outer path's holes and clears its owner link.
class CClearDoughnutCmd : public CHoleCmdBase {
    DECLARE_DYNAMIC(CClearDoughnutCmd)
public:
    CClearDoughnutCmd(CEmbPath* outer, const CObList& holes) : CHoleCmdBase(outer, holes) {}
    void Do(CObList& objects) override;
};
