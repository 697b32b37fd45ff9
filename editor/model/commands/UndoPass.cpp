/*
 * Turns what commands ask for during a pass into immediate selection changes, made through the
 * view or by emptying the two lists, and into groups and objects collected in call order for
 * later.
 */
#include "editor/model/commands/UndoPass.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"

#include "stitch/patterns/StampInfo.h"

void CUndoPass::SelectTarget(CEmbObj* target) {
    if (!target)
        return;
    m_Design.View().AddToSelection(target, FALSE);
    if (CGroupObject* group = target->GetGroup())
        group->GetRootGroup()->Select(m_Design, TRUE);
    // Stays FALSE when only null targets came.
    m_bTargetSelected = TRUE;
}

// Unlike SelectTarget, leaves the object's group and the selected-target flag alone.
void CUndoPass::AddToSelection(CEmbObj* object) {
    if (object)
        m_Design.View().AddToSelection(object, FALSE);
}

void CUndoPass::EmptySelection() {
    m_Selection.RemoveAll();
    m_SelectedGroups.RemoveAll();
}

void CUndoPass::MakeStampCurrent(const CStampInfo& stamp, int index) { m_Design.View().SetCurrentStamp(stamp, index); }

void CUndoPass::RefreshStampDialog() { m_Design.View().RefreshStampDialog(); }

void CUndoPass::RememberGroup(CGroupObject* group) {
    if (group)
        m_Groups.AddTail(group);
}

void CUndoPass::RememberObject(CEmbObj* object) {
    if (object)
        m_Objects.push_back(object);
}
