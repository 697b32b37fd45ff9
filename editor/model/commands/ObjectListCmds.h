// The commands that change the document's object, group and sewing-order lists: a new object, a
// deletion, an insertion next to another object, grouping and ungrouping, the replacement of a
// group member, a text moved along its path, and the marker of a step that replaced objects by
// the results of an outline union, division or conversion.
//
// Undo and redo are strictly last-in first-out, so several of them restore a place by a recorded
// neighbour or index instead of searching for it again. Which state of its step makes a command
// own an object is told with each class.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/services/DesignServices.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>
#include <vector>

class CEmbPath;
class CFittedText;
class CGroupObject;

// Adds a new object at the end of the object list, with its parts at the end of the sewing
// order. Owns the object while undone.
class CNewCmd : public CEditCmd {
    DECLARE_DYNAMIC(CNewCmd)
public:
    // The saved trim flags go to the object's first sewing-order entries in order, the
    // application's trim setting to the rest; trimFlags may be null.
    explicit CNewCmd(CEmbObj* object, const CWordArray* trimFlags = nullptr);

    void DoOnLists(IEditDocument& document) override;
    // Takes the object out of every list of the document by identity.
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }
    void NoteInStep(CStepFacts& facts) const override { facts.bHasNew = TRUE; }
    // Nothing is selected of a step that only added objects.
    void AfterUndo(CUndoPass& pass) override;
    void ReleaseWhenDiscardedUndone() override { ReleaseTarget(); }

private:
    CWordArray m_TrimFlags;
};

// Takes an object out of the design: out of the object list, its holes or its owner, the path it
// carries or is carried by, the sewing order and the name-drop list, recording enough to put it
// back exactly. Owns the object while done.
class CDeleteCmd : public CEditCmd {
    DECLARE_DYNAMIC(CDeleteCmd)
public:
    // Records the object's predecessor in the list; an object that is not in the list raises the
    // invalid-argument exception.
    CDeleteCmd(CEmbObj* object, const CObList& objects);
    ~CDeleteCmd() override;

    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }
    void NoteInStep(CStepFacts& facts) const override { facts.bHasDelete = TRUE; }
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;
    void ReleaseWhenDiscardedDone() override { ReleaseTarget(); }

private:
    struct DoughnutRecord {
        CEmbPath* pOwner = nullptr; // the path of which the object was a hole
        CObList ownerHoles;         // the owner's holes, the object among them, in order
        CObList holes;              // the object's own holes
    };
    struct FittedTextRecord {
        CFittedText* pText = nullptr;
        CEmbPath* pPath = nullptr;
    };
    // One sewing-order entry taken out: its part, its index at the time, its trim flag (0/1) and
    // how many first region and line entries of name-drop texts stood before it.
    struct RemovedEntry {
        int part;
        int index;
        int trim;
        int nameDropAnchors;
    };

    CEmbObj* m_pPrevious = nullptr;         // in the object list; null when the object was first
    CEmbObj* m_pPreviousNameDrop = nullptr; // in the name-drop list
    BOOL m_bNameDrop = FALSE;               // the object was in the name-drop list
    std::unique_ptr<DoughnutRecord> m_pDoughnut;
    std::unique_ptr<FittedTextRecord> m_pFittedText;
    std::vector<RemovedEntry> m_Removed; // in the order of removal
    int m_nRemaining = 0;                // entries left in the sewing order after the removal
};

// Inserts an object next to a reference object: into the object list (unless it is there
// already) before or after the reference, and one sewing-order entry of the given part next to
// the reference's entry of the reference part, or next to every entry of the reference for
// reference part -1. An outline object's entry brings its other two parts along: part, 2, 1.
// The two classes differ in the trim flag of the new entries: the reference entry's, or one given.
class CInsertCmdBase : public CEditCmd {
    DECLARE_DYNAMIC(CInsertCmdBase)
public:
    void DoOnLists(IEditDocument& document) override;
    // Takes every entry of the object out of the sewing order and the object out of the object
    // list.
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }
    void NoteInStep(CStepFacts& facts) const override { facts.bHasInsert = TRUE; }
    void AfterUndo(CUndoPass&) override {}
    // Undone, a command of part 0 owns the object, and only when its run put the object into the
    // object list: a second insertion of the same object never owns it, so it is deleted once.
    void ReleaseWhenDiscardedUndone() override;

protected:
    // trim -1: the new entries take the trim flag of the reference entry.
    CInsertCmdBase(CEmbObj* object, CEmbObj* reference, int referencePart, int part, BOOL before, int trim);

private:
    CEmbObj* m_pReference;
    int m_nReferencePart;
    int m_nPart;
    BOOL m_bBefore;
    int m_nTrim;
    BOOL m_bAddedObject = FALSE; // the last run put the object into the object list
};

class CInsertCmd : public CInsertCmdBase {
    DECLARE_DYNAMIC(CInsertCmd)
public:
    // Reference part -1 next to a reference that is no outline object, for an object that is no
    // outline object either, means part 0.
    CInsertCmd(CEmbObj* object, CEmbObj* reference, int referencePart, int part, BOOL before);
    // A step of an outline union or division selects the inserted results after redo.
    void AfterRedo(CUndoPass& pass) override;
};

class CInsert2Cmd : public CInsertCmdBase {
    DECLARE_DYNAMIC(CInsert2Cmd)
public:
    CInsert2Cmd(CEmbObj* object, CEmbObj* reference, int referencePart, int trim, int part, BOOL before);
};

// Groups objects and groups: the group (made by the caller) gets its members and joins the group
// list, and the members stand together in their former order at the place of the last of them.
// Owns the group while undone.
class CGroupCmd : public CEditCmd {
    DECLARE_DYNAMIC(CGroupCmd)
public:
    // Copies of the three lists are taken; objectsBefore is the object list before grouping.
    CGroupCmd(CGroupObject* group, const CObList& members, const CObList& subGroups, const CObList& objectsBefore);

    void DoWithGroups(CObList& objects, CObList& groups) override;
    void UndoWithGroups(CObList& objects, CObList& groups) override;
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override;
    void ReleaseTarget() override;
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;
    void ReleaseWhenDiscardedUndone() override { ReleaseTarget(); }
    // The group's members (and with addGroup the group) into the view's selection.
    void SelectInView(BOOL addGroup, const CDesignServices& design);
    CGroupObject* GetGroup() const { return m_pGroup; }

private:
    CGroupObject* m_pGroup;
    CObList m_Members;
    CObList m_SubGroups;
    CObList m_SavedObjects;
};

// Dissolves a group: its members and sub-groups lose it and it leaves the group list; undo gives
// it back its members and appends it to the group list. Owns the group while done.
class CUnGroupCmd : public CEditCmd {
    DECLARE_DYNAMIC(CUnGroupCmd)
public:
    explicit CUnGroupCmd(CGroupObject* group);

    // Both take the group list.
    void Do(CObList& groups) override;
    void Undo(CObList& groups) override;
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override;
    void ReleaseTarget() override;
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;
    void ReleaseWhenDiscardedDone() override { ReleaseTarget(); }
    void SelectInView(BOOL addGroup, const CDesignServices& design);
    CGroupObject* GetGroup() const { return m_pGroup; }

private:
    CGroupObject* m_pGroup;
    CObList m_Members;
    CObList m_SubGroups;
};

// Replaces a direct member of a group by a sub-group, by another object or by several objects;
// undo puts the old member back at the end of the member list. Owns nothing.
class CReplaceGroupMemberCmd : public CEditCmd {
    DECLARE_DYNAMIC(CReplaceGroupMemberCmd)
public:
    CReplaceGroupMemberCmd(CGroupObject* group, CEmbObj* oldMember, CGroupObject* newSubGroup);
    CReplaceGroupMemberCmd(CGroupObject* group, CEmbObj* oldMember, CEmbObj* newMember);
    CReplaceGroupMemberCmd(CGroupObject* group, CEmbObj* oldMember, const CObList& newMembers);

    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    // The group is selected again after the step.
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;

private:
    CGroupObject* m_pGroup;
    CGroupObject* m_pNewSubGroup = nullptr;
    CEmbObj* m_pNewMember = nullptr;
    CObList m_NewMembers;
};

// Moves a text along the path that carries it by a change of its offset. Owns nothing.
class CMoveOnPathCmd : public CEditCmd {
    DECLARE_DYNAMIC(CMoveOnPathCmd)
public:
    CMoveOnPathCmd(CFittedText* text, float change);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    CFittedText* m_pText;
    float m_fChange;
};

// The marker of a step that replaced objects by the results of an outline union or division, or
// by the outlines of a text's letters: undo then selects the restored objects, redo the results.
class CRegionsplitCmd : public CEditCmd {
    DECLARE_DYNAMIC(CRegionsplitCmd)
public:
    CRegionsplitCmd() = default;
    void NoteInStep(CStepFacts& facts) const override { facts.bHasSplit = TRUE; }
};
