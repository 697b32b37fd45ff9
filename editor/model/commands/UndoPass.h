// CUndoPass: one run of the undo store's Undo or Redo over a step, as the commands see it after
// each of them was reversed or applied again (CEditCmd::AfterUndo, AfterRedo): what the store
// noted of the step, and the selection work that the reselection tables ask for. The store does
// what is remembered here once the whole step has run.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/services/DesignServices.h"

#include <vector>

class CEmbObj;
class CGroupObject;
class CStampInfo;

class CUndoPass {
public:
    // The selection lists are the active view's; the design's services reach the view.
    CUndoPass(const CStepFacts& facts, CObList& selection, CObList& selectedGroups, const CDesignServices& design)
        : m_Facts(facts), m_Selection(selection), m_SelectedGroups(selectedGroups), m_Design(design) {}
    CUndoPass(const CUndoPass&) = delete;
    CUndoPass& operator=(const CUndoPass&) = delete;

    const CStepFacts& Facts() const { return m_Facts; }
    const CDesignServices& Design() const { return m_Design; }

    // Selects the object and, when it belongs to a group, its outermost group with all members;
    // records that a target has been selected. Nothing for null.
    void SelectTarget(CEmbObj* target);
    BOOL HasSelectedTarget() const { return m_bTargetSelected; }
    // The object alone into the selection.
    void AddToSelection(CEmbObj* object);
    // Empties the selection and the selected groups.
    void EmptySelection();
    // The view's current stamp and its index become these.
    void MakeStampCurrent(const CStampInfo& stamp, int index);
    void RefreshStampDialog();

    // Groups that are selected again at the end, and objects that a step of an outline union or
    // division selects at the end instead of anything else.
    void RememberGroup(CGroupObject* group);
    void RememberObject(CEmbObj* object);
    const CObList& RememberedGroups() const { return m_Groups; }
    const std::vector<CEmbObj*>& RememberedObjects() const { return m_Objects; }

private:
    CStepFacts m_Facts;
    CObList& m_Selection;
    CObList& m_SelectedGroups;
    CDesignServices m_Design;
    BOOL m_bTargetSelected = FALSE;
    CObList m_Groups;
    std::vector<CEmbObj*> m_Objects;
};
