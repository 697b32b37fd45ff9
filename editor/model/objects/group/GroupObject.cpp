/*
 * Keeps a tree of groups through plain pointers held in both directions: a group lists its members
 * and sub-groups, and these point back to it. SetMembers, ReplaceMember and RemoveMember change
 * the list and the back pointer together. Selecting, marking, collecting and framing work on the
 * direct members and recurse into the sub-groups. Which groups are selected is recorded in the
 * view's list, not in the group. The tree must be free of cycles, since the recursion and the walk
 * to the root have no other end.
 */
#include "editor/model/objects/group/GroupObject.h"

#include "editor/model/objects/base/EmbObj.h"

#include "geometry/EMath.h"

IMPLEMENT_SERIAL(CGroupObject, CObject, 0)

namespace {

// The lists hold untyped object pointers, so the cast relies on member lists holding nothing but
// CEmbObj. The position moves on before the callback runs.
template <class Each> void ForEachGroupMember(const CObList& members, Each each) {
    for (POSITION pos = members.GetHeadPosition(); pos;)
        each(static_cast<CEmbObj*>(members.GetNext(pos)));
}

template <class Each> void ForEachSubGroup(const CObList& groups, Each each) {
    for (POSITION pos = groups.GetHeadPosition(); pos;)
        each(static_cast<CGroupObject*>(groups.GetNext(pos)));
}

// Every element of one list is in the other, and they are as long.
bool SameElements(const CObList& mine, const CObList& theirs) {
    // With equal counts one direction of lookup is enough, provided no list holds an element
    // twice.
    if (mine.GetCount() != theirs.GetCount())
        return false;
    for (POSITION pos = theirs.GetHeadPosition(); pos;)
        if (!mine.Find(theirs.GetNext(pos)))
            return false;
    return true;
}

} // namespace

CGroupObject::CGroupObject() = default;

CGroupObject::~CGroupObject() {
    // Only the list entries go; the group pointers of the members are not touched here.
    m_Members.RemoveAll();
    m_SubGroups.RemoveAll();
}

// The arguments must not be this group's own lists, as handed out by GetMemberLists, because those
// are emptied before the arguments are read. Objects that drop out of the lists keep their old
// group pointer.
void CGroupObject::SetMembers(const CObList& objects, const CObList& groups) {
    m_Members.RemoveAll();
    m_SubGroups.RemoveAll();
    ForEachGroupMember(objects, [&](CEmbObj* object) {
        m_Members.AddTail(object);
        object->SetGroup(this);
    });
    ForEachSubGroup(groups, [&](CGroupObject* group) {
        m_SubGroups.AddTail(group);
        group->SetParentGroup(this);
    });
}

// Hands out the live lists, not copies; either argument may be null.
void CGroupObject::GetMemberLists(CObList** members, CObList** groups) {
    if (members)
        *members = &m_Members;
    if (groups)
        *groups = &m_SubGroups;
}

CGroupObject* CGroupObject::GetRootGroup() {
    CGroupObject* root = this;
    while (root->m_pParentGroup)
        root = root->m_pParentGroup;
    return root;
}

// ---- Selection

void CGroupObject::Select(const CDesignServices& design, BOOL addGroup) {
    IDesignView& view = design.View();
    if (addGroup) {
        CObList& selected = view.GetSelectedGroups();
        // A group already listed ends the call here, so its members and linked objects are not
        // added again.
        if (selected.Find(this))
            return;
        // Another group object with the same content may be listed; removing it first leaves one
        // entry for that content.
        RemoveEqualGroupsFromSelection(design);
        selected.AddTail(this);
        design.Document().InvalidateOrderStitchData();
    }
    ForEachGroupMember(m_Members, [&](CEmbObj* object) { view.AddToSelection(object, FALSE); });
    // Sub-groups are passed TRUE even when this group itself is not to be listed.
    ForEachSubGroup(m_SubGroups, [&](CGroupObject* group) { group->Select(design, TRUE); });
    // Comes last, when the members and sub-groups are already in the selection.
    view.SelectLinkedObjects(0);
}

void CGroupObject::Deselect(const CDesignServices& design) {
    RemoveEqualGroupsFromSelection(design);
    IDesignView& view = design.View();
    ForEachGroupMember(m_Members, [&](CEmbObj* object) { view.RemoveFromSelection(object); });
    ForEachSubGroup(m_SubGroups, [&](CGroupObject* group) { group->Deselect(design); });
}

void CGroupObject::RemoveEqualGroupsFromSelection(const CDesignServices& design) {
    CObList& selected = design.View().GetSelectedGroups();
    for (POSITION pos = selected.GetHeadPosition(); pos;) {
        // The position is kept before GetNext moves on, so removing this entry leaves the loop
        // with a valid next position.
        const POSITION at = pos;
        auto* group = static_cast<CGroupObject*>(selected.GetNext(pos));
        if (!IsSameGroup(group))
            continue;
        selected.RemoveAt(at);
        design.Document().InvalidateOrderStitchData();
    }
}

BOOL CGroupObject::IsSameGroup(CGroupObject* other) {
    if (other == this)
        return TRUE;
    if (!other || other->m_pParentGroup != m_pParentGroup)
        return FALSE;
    // Sub-groups are compared by pointer, not by content, so two groups match only if they list
    // the very same sub-group objects.
    return SameElements(m_Members, other->m_Members) && SameElements(m_SubGroups, other->m_SubGroups);
}

// ---- Members

void CGroupObject::SetMembersFlag(int value) {
    ForEachGroupMember(m_Members, [&](CEmbObj* object) { object->SetMarker(value); });
    ForEachSubGroup(m_SubGroups, [&](CGroupObject* group) { group->SetMembersFlag(value); });
}

CEmbObj* CGroupObject::GetFirstMember(const CObList& order) {
    CEmbObj* candidate = nullptr;
    // Walks the order until it meets one of the two objects; whichever comes first stays. With
    // order A, B, C and members C, A, the candidate is first C, then A replaces it because A is
    // met before C. If neither is listed, the earlier candidate stays.
    auto consider = [&](CEmbObj* value) {
        if (!value)
            return; // a sub-group without members
        if (!candidate) {
            candidate = value;
            return;
        }
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const CObject* listed = order.GetNext(pos);
            if (listed == candidate)
                return;
            if (listed == value) {
                candidate = value;
                return;
            }
        }
    };
    ForEachGroupMember(m_Members, consider);
    ForEachSubGroup(m_SubGroups, [&](CGroupObject* group) { consider(group->GetFirstMember(order)); });
    return candidate;
}

// Looks at direct members only, not in sub-groups. The replacement must be a real object other
// than the old one, since the old one's group is cleared last.
void CGroupObject::ReplaceMember(CEmbObj* old, CEmbObj* replacement) {
    const POSITION pos = m_Members.Find(old);
    if (!pos)
        return;
    m_Members.SetAt(pos, replacement);
    replacement->SetGroup(this);
    old->SetGroup(nullptr);
}

BOOL CGroupObject::RemoveMember(CEmbObj* object) {
    if (const POSITION pos = m_Members.Find(object)) {
        m_Members.RemoveAt(pos);
        // Left set, the pointer would dangle once the group is deleted.
        object->SetGroup(nullptr);
        return TRUE;
    }
    // Reached when the object is no direct member; the search ends at the first sub-group that
    // reports a removal.
    for (POSITION pos = m_SubGroups.GetHeadPosition(); pos;)
        if (static_cast<CGroupObject*>(m_SubGroups.GetNext(pos))->RemoveMember(object))
            return TRUE;
    return FALSE;
}

void CGroupObject::CollectObjects(CObList& list) {
    list.AddTail(&m_Members);
    ForEachSubGroup(m_SubGroups, [&](CGroupObject* group) { group->CollectObjects(list); });
}

CRect CGroupObject::GetGroupRect() {
    CRect frame(0, 0, 0, 0);
    auto take = [&](const CRect& rect) {
        // The first rectangle replaces the zero frame instead of being united with it; otherwise a
        // group at (100, 100, 200, 200) would get a frame stretched to the origin.
        const bool empty = frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0;
        frame = empty ? rect : CEMath::UnionRectComplete(frame, rect);
    };
    ForEachSubGroup(m_SubGroups, [&](CGroupObject* group) { take(group->GetGroupRect()); });
    ForEachGroupMember(m_Members, [&](CEmbObj* object) {
        // A plain text with an envelope is framed by the view; its view is that of its design.
        CRect rect;
        IDesignView* view = object->GetServices().ViewIfAny();
        if (!view || !view->GetTextFrameRect(object, &rect))
            rect = *object->GetBoundRect();
        take(rect);
    });
    return frame;
}
