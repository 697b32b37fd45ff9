/*
 * Groups, ungroups and swaps members of a group, keeping the two sides of each link in step: the
 * group's lists of members and sub-groups, and the pointer each of these holds to its group or
 * parent. Grouping also rewrites the drawing order, so that command saves the whole object list
 * and undo restores it from there. Ungrouping changes only the group list and the links, and
 * replacing a member only the group's own lists and the links. The commands hold plain pointers,
 * so the objects and groups must live as long as a command may still run.
 */
#include "editor/model/commands/ObjectListCmds.h"

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/commands/UndoPass.h"
#include "editor/model/commands/internal/ListHelpers.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNAMIC(CGroupCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CUnGroupCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CReplaceGroupMemberCmd, CEditCmd)

namespace {

// The members lose their group and the sub-groups their parent; the group keeps its lists.
void LeaveGroup(const CObList& members, const CObList& subGroups) {
    for (POSITION pos = members.GetHeadPosition(); pos;)
        static_cast<CEmbObj*>(members.GetNext(pos))->SetGroup(nullptr);
    for (POSITION pos = subGroups.GetHeadPosition(); pos;)
        static_cast<CGroupObject*>(subGroups.GetNext(pos))->SetParentGroup(nullptr);
}

} // namespace

// ---- CGroupCmd

CGroupCmd::CGroupCmd(CGroupObject* group, const CObList& members, const CObList& subGroups,
                     const CObList& objectsBefore)
    : m_pGroup(group) {
    // The lists are copied, so later changes to the caller's lists do not reach a redo or an undo.
    CopyObList(m_Members, members);
    CopyObList(m_SubGroups, subGroups);
    CopyObList(m_SavedObjects, objectsBefore);
}

// Works from the saved list, not from what the object list holds now, so a redo gives the same
// order as the first run.
void CGroupCmd::DoWithGroups(CObList& objects, CObList& groups) {
    m_pGroup->SetMembers(m_Members, m_SubGroups);
    groups.AddTail(m_pGroup);

    // Every leaf member, sub-groups' members after the group's own, ordered by its place in the
    // object list as it stood before grouping (equal places keep that order).
    std::unordered_map<const CObject*, int> place;
    int index = 0;
    for (POSITION pos = m_SavedObjects.GetHeadPosition(); pos; ++index)
        place.emplace(m_SavedObjects.GetNext(pos), index);
    CObList collected;
    m_pGroup->CollectObjects(collected);
    std::vector<CObject*> ordered;
    for (POSITION pos = collected.GetHeadPosition(); pos;)
        ordered.push_back(collected.GetNext(pos));
    // A member missing from the saved list gets place -1 and so sorts before the others.
    auto placeOf = [&](const CObject* object) {
        const auto found = place.find(object);
        return found == place.end() ? -1 : found->second;
    };
    // With A B C D E saved and D and B grouped, the places are 3 and 1, so the order becomes B D.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const CObject* a, const CObject* b) { return placeOf(a) < placeOf(b); });

    // The members come together at the place of the last of them.
    const std::unordered_set<const CObject*> members(ordered.begin(), ordered.end());
    objects.RemoveAll();
    // An empty group counts as placed, which also keeps the loop from calling back() on an empty
    // vector.
    bool placed = ordered.empty();
    for (POSITION pos = m_SavedObjects.GetHeadPosition(); pos;) {
        CObject* object = m_SavedObjects.GetNext(pos);
        // In the example A and C are copied, B is skipped, D brings in B D, and E follows: A C B D
        // E.
        if (!placed && object == ordered.back()) {
            for (CObject* member : ordered)
                objects.AddTail(member);
            placed = true;
        } else if (!members.count(object)) {
            objects.AddTail(object);
        }
    }
    // Members the saved list did not hold are never dropped from the design.
    if (!placed)
        for (CObject* member : ordered)
            objects.AddTail(member);
}

// Undoing the reordering needs no reverse steps, because the saved list holds the order from
// before grouping.
void CGroupCmd::UndoWithGroups(CObList& objects, CObList& groups) {
    LeaveGroup(m_Members, m_SubGroups);
    commands_internal::RemoveFromList(groups, m_pGroup);
    CopyObList(objects, m_SavedObjects);
}

void CGroupCmd::Apply(IEditDocument& document) { DoWithGroups(document.GetObjList(), document.GetGroupList()); }
void CGroupCmd::Reverse(IEditDocument& document) { UndoWithGroups(document.GetObjList(), document.GetGroupList()); }

// The group is kept apart from the base class's target, which is null here, so the inherited
// version would delete nothing. The command cannot run again afterwards.
void CGroupCmd::ReleaseTarget() {
    delete m_pGroup;
    m_pGroup = nullptr;
}

void CGroupCmd::SelectInView(BOOL addGroup, const CDesignServices& design) { m_pGroup->Select(design, addGroup); }

// A step that also holds an insert command leaves the group unselected on undo.
void CGroupCmd::AfterUndo(CUndoPass& pass) {
    if (!pass.Facts().bHasInsert)
        SelectInView(FALSE, pass.Design());
}

void CGroupCmd::AfterRedo(CUndoPass& pass) { SelectInView(TRUE, pass.Design()); }

// ---- CUnGroupCmd

CUnGroupCmd::CUnGroupCmd(CGroupObject* group) : m_pGroup(group) {
    // Membership is recorded at construction, so the command must be made while the group is still
    // whole; undo rebuilds the group from these copies.
    CObList* members = nullptr;
    CObList* subGroups = nullptr;
    group->GetMemberLists(&members, &subGroups);
    CopyObList(m_Members, *members);
    CopyObList(m_SubGroups, *subGroups);
}

void CUnGroupCmd::Do(CObList& groups) {
    LeaveGroup(m_Members, m_SubGroups);
    commands_internal::RemoveFromList(groups, m_pGroup);
}

// The group goes to the end of the group list, not back to its former place.
void CUnGroupCmd::Undo(CObList& groups) {
    m_pGroup->SetMembers(m_Members, m_SubGroups);
    groups.AddTail(m_pGroup);
}

// The plain pair is given the group list here, where the base class would pass the object list.
void CUnGroupCmd::Apply(IEditDocument& document) { Do(document.GetGroupList()); }
void CUnGroupCmd::Reverse(IEditDocument& document) { Undo(document.GetGroupList()); }

void CUnGroupCmd::ReleaseTarget() {
    delete m_pGroup;
    m_pGroup = nullptr;
}

void CUnGroupCmd::SelectInView(BOOL addGroup, const CDesignServices& design) { m_pGroup->Select(design, addGroup); }

void CUnGroupCmd::AfterUndo(CUndoPass& pass) { SelectInView(TRUE, pass.Design()); }
void CUnGroupCmd::AfterRedo(CUndoPass& pass) { SelectInView(FALSE, pass.Design()); }

// ---- CReplaceGroupMemberCmd

CReplaceGroupMemberCmd::CReplaceGroupMemberCmd(CGroupObject* group, CEmbObj* oldMember, CGroupObject* newSubGroup)
    : CEditCmd(oldMember), m_pGroup(group), m_pNewSubGroup(newSubGroup) {}

// The constructors set at most one of the two pointers, and Do and Undo choose their branch by
// which is set. With neither set the member list is used; if that is empty, the old member is just
// taken out.
CReplaceGroupMemberCmd::CReplaceGroupMemberCmd(CGroupObject* group, CEmbObj* oldMember, CEmbObj* newMember)
    : CEditCmd(oldMember), m_pGroup(group), m_pNewMember(newMember) {}

CReplaceGroupMemberCmd::CReplaceGroupMemberCmd(CGroupObject* group, CEmbObj* oldMember, const CObList& newMembers)
    : CEditCmd(oldMember), m_pGroup(group) {
    CopyObList(m_NewMembers, newMembers);
}

void CReplaceGroupMemberCmd::Do(CObList&) {
    CObList* members = nullptr;
    CObList* subGroups = nullptr;
    // These pointers lead to the group's own lists, so the edits below change the group directly.
    m_pGroup->GetMemberLists(&members, &subGroups);
    // The old member leaves before the new ones join, so an object that is on both sides ends up
    // in the group once with its link set.
    if (commands_internal::RemoveFromList(*members, m_pTarget))
        m_pTarget->SetGroup(nullptr);
    if (m_pNewSubGroup) {
        // A sub-group already listed is not added twice, but its parent link is set either way.
        if (!subGroups->Find(m_pNewSubGroup))
            subGroups->AddTail(m_pNewSubGroup);
        m_pNewSubGroup->SetParentGroup(m_pGroup);
    } else if (m_pNewMember) {
        members->AddTail(m_pNewMember);
        m_pNewMember->SetGroup(m_pGroup);
    } else {
        for (POSITION pos = m_NewMembers.GetHeadPosition(); pos;) {
            auto* member = static_cast<CEmbObj*>(m_NewMembers.GetNext(pos));
            members->AddTail(member);
            member->SetGroup(m_pGroup);
        }
    }
}

// The old member goes to the end of the member list: member order is not restored.
void CReplaceGroupMemberCmd::Undo(CObList&) {
    CObList* members = nullptr;
    CObList* subGroups = nullptr;
    m_pGroup->GetMemberLists(&members, &subGroups);
    if (m_pNewSubGroup) {
        // The link is cleared only if the entry was found, so an object that has since left this
        // group keeps its present link.
        if (commands_internal::RemoveFromList(*subGroups, m_pNewSubGroup))
            m_pNewSubGroup->SetParentGroup(nullptr);
    } else if (m_pNewMember) {
        if (commands_internal::RemoveFromList(*members, m_pNewMember))
            m_pNewMember->SetGroup(nullptr);
    } else {
        for (POSITION pos = m_NewMembers.GetHeadPosition(); pos;) {
            auto* member = static_cast<CEmbObj*>(m_NewMembers.GetNext(pos));
            if (commands_internal::RemoveFromList(*members, member))
                member->SetGroup(nullptr);
        }
    }
    // Comes last for the same reason as the removal in Do: clearing the new members' links must
    // not undo this one.
    members->AddTail(m_pTarget);
    m_pTarget->SetGroup(m_pGroup);
}

// The group is noted in the pass in place of the base class's selection of the target.
void CReplaceGroupMemberCmd::AfterUndo(CUndoPass& pass) { pass.RememberGroup(m_pGroup); }
void CReplaceGroupMemberCmd::AfterRedo(CUndoPass& pass) { pass.RememberGroup(m_pGroup); }
