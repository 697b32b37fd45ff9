// CGroupObject: design objects tied together so that the editor selects, moves and frames them
// as one. A group lists member objects and sub-groups and knows its enclosing group, so groups
// nest into a tree whose leaves are design objects; each member knows its group through
// CEmbObj::SetGroup. A group owns nothing it lists: the document owns the objects and the groups
// and stores the group structure itself, so a group has no record of its own.
#pragma once

#include "editor/model/services/DesignServices.h"

#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedLists.h"

class CEmbObj;

class CGroupObject : public CObject {
    DECLARE_SERIAL(CGroupObject)
public:
    // No members, no sub-groups, no parent.
    CGroupObject();
    CGroupObject(const CGroupObject&) = delete;
    CGroupObject& operator=(const CGroupObject&) = delete;
    // Empties both lists; deletes nothing.
    ~CGroupObject() override;

    // Replaces both lists; every object's group becomes this group and every group's parent
    // this group.
    void SetMembers(const CObList& objects, const CObList& groups);
    // The two lists (CEmbObj and CGroupObject pointers), for reading.
    void GetMemberLists(CObList** members, CObList** groups);
    void SetParentGroup(CGroupObject* parent) { m_pParentGroup = parent; }
    CGroupObject* GetParentGroup() const { return m_pParentGroup; }
    // The outermost group reached through the parents; this group when it has none.
    CGroupObject* GetRootGroup();

    // Puts the group's objects into the view's selection, and with addGroup the group into its
    // selected groups (nothing at all when it is listed there already); sub-groups are selected
    // as groups, and the linked partners of what was selected follow.
    void Select(const CDesignServices& design, BOOL addGroup);
    // Takes the group's objects out of the selection and the group, and each sub-group, out of
    // the selected groups.
    void Deselect(const CDesignServices& design);
    // Drops every selected group that IsSameGroup calls equal to this one.
    void RemoveEqualGroupsFromSelection(const CDesignServices& design);
    // The same parent, members and sub-groups, in any order.
    BOOL IsSameGroup(CGroupObject* other);

    // The marker of every member at every depth (the sewing-order window's flag that keeps the
    // view from selecting an object).
    void SetMembersFlag(int value);
    // Every member of the group and of its sub-groups locked or unlocked.
    void SetLocked(BOOL lock) { SetMembersFlag(lock ? TRUE : FALSE); }
    // Of the members at every depth, the one met first in the list; a member not in the list
    // only while no member found so far is.
    CEmbObj* GetFirstMember(const CObList& order);
    // The replacement takes a direct member's place and group; the old object leaves the group.
    // Nothing happens when old is no direct member.
    void ReplaceMember(CEmbObj* old, CEmbObj* replacement);
    // Removes the object from this group's members, or else from the first sub-group (depth
    // first) that holds it, and clears its group; FALSE when no group held it.
    BOOL RemoveMember(CEmbObj* object);
    // Appends the members, then those of each sub-group, depth first.
    void CollectObjects(CObList& list);
    // The union of the sub-groups' frames and the members' bound rectangles (a plain text's frame
    // where its view has one); (0, 0, 0, 0) counts as empty and is passed over.
    CRect GetGroupRect();

private:
    CObList m_Members;   // CEmbObj pointers, not owned
    CObList m_SubGroups; // CGroupObject pointers, not owned
    CGroupObject* m_pParentGroup = nullptr;
};
