/*
 * Builds small trees of groups and objects and checks how a group links, frames, compares, selects
 * and edits its tree. The fixture owns the objects and groups; the links between them are bare
 * pointers. A link has two sides, the group's list and the member's pointer to its group. Putting
 * a member into a second group moves the pointer but leaves the first group's list as it was,
 * which lets the tests reuse one set of objects for several groups. Selections are read back from
 * lists the host records.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/group/GroupObject.h"

#include <deque>

namespace {

class GroupObjectTest : public HostTest {
protected:
    // A design object with the bound rectangle.
    CEmbObj* Object(const CRect& bound) {
        CEmbObj& object = objects.emplace_back(design);
        object.SetBoundRect(bound);
        return &object;
    }
    CGroupObject* Group(std::initializer_list<CEmbObj*> members,
                        std::initializer_list<CGroupObject*> subGroups = {}) {
        CGroupObject& group = groups.emplace_back();
        group.SetMembers(List(members), List(subGroups));
        return &group;
    }
    template <class T> static CObList List(std::initializer_list<T*> items) {
        CObList list;
        for (T* item : items)
            list.AddTail(item);
        return list;
    }
    // The cast is unchecked, so the caller must name the type the list really holds.
    template <class T> static std::vector<T*> Items(const CObList& list) {
        std::vector<T*> items;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            items.push_back(static_cast<T*>(list.GetNext(pos)));
        return items;
    }

    // Deques, because adding at the end leaves references to earlier elements valid, and the tests
    // keep pointers from Object and Group while they make more. Members are destroyed in reverse
    // order, so the groups go before the objects they point to.
    std::deque<CEmbObj> objects;
    std::deque<CGroupObject> groups;
};

TEST_F(GroupObjectTest, MembersKnowTheirGroupAndGroupsTheirParent) {
    CEmbObj* a = Object(CRect());
    CEmbObj* b = Object(CRect());
    CGroupObject* inner = Group({b});
    // SetMembers claims just the direct members and sub-groups: b goes on naming inner as its
    // group, and reaches outer only through inner's parent.
    CGroupObject* outer = Group({a}, {inner});
    EXPECT_EQ(a->GetGroup(), outer);
    EXPECT_EQ(b->GetGroup(), inner);
    EXPECT_EQ(inner->GetParentGroup(), outer);
    EXPECT_EQ(inner->GetRootGroup(), outer);
    EXPECT_EQ(outer->GetRootGroup(), outer);
    CObList *members = nullptr, *subGroups = nullptr;
    outer->GetMemberLists(&members, &subGroups);
    EXPECT_EQ(Items<CEmbObj>(*members), std::vector<CEmbObj*>{a});
    EXPECT_EQ(Items<CGroupObject>(*subGroups), std::vector<CGroupObject*>{inner});
    CObList all;
    outer->CollectObjects(all);
    EXPECT_EQ(Items<CEmbObj>(all), (std::vector<CEmbObj*>{a, b}));
    outer->SetMembersFlag(1);
    EXPECT_TRUE(a->GetMarker());
    EXPECT_TRUE(b->GetMarker());
}

TEST_F(GroupObjectTest, TheFrameUnitesSubGroupsAndMembersPassingOverEmptyRectangles) {
    // Order matters for an empty rectangle. Ahead of the first real one it is passed over, so
    // {0,0,0,0} then {10,20,30,40} gives the latter. After a real one it joins the minimum and
    // maximum like any other, which pulls left and top down to 0: {0,0,30,40}.
    struct Case {
        const char* what;
        std::vector<CRect> members;
        std::vector<CRect> inner; // a sub-group's members, none for no sub-group
        CRect expected;
    } cases[] = {
        {"nothing", {}, {}, {0, 0, 0, 0}},
        {"an empty member, then one", {{0, 0, 0, 0}, {10, 20, 30, 40}}, {}, {10, 20, 30, 40}},
        {"an empty member after one counts", {{10, 20, 30, 40}, {0, 0, 0, 0}}, {}, {0, 0, 30, 40}},
        {"a sub-group's frame", {{50, 50, 60, 60}}, {{-10, 5, 0, 8}}, {-10, 5, 60, 60}},
        {"reversed rectangles are set right", {{30, 40, 10, 20}, {5, 5, 6, 6}}, {}, {5, 5, 30, 40}},
    };
    for (const Case& c : cases) {
        std::vector<CEmbObj*> members;
        for (const CRect& r : c.members)
            members.push_back(Object(r));
        CGroupObject& group = groups.emplace_back();
        CObList memberList, subList;
        for (CEmbObj* m : members)
            memberList.AddTail(m);
        if (!c.inner.empty()) {
            CGroupObject& inner = groups.emplace_back();
            CObList innerList;
            for (const CRect& r : c.inner)
                innerList.AddTail(Object(r));
            inner.SetMembers(innerList, CObList());
            subList.AddTail(&inner);
        }
        group.SetMembers(memberList, subList);
        EXPECT_EQ(group.GetGroupRect(), c.expected) << c.what;
    }

    // A text with a frame is framed by its view.
    CEmbObj* text = Object(CRect(0, 0, 10, 10));
    // The view's frame replaces the text's own rectangle, which would have given {0,0,200,120}
    // together with the second member.
    host.m_TextFrames[text] = CRect(-100, -100, 100, 100);
    EXPECT_EQ(Group({text, Object(CRect(90, 90, 200, 120))})->GetGroupRect(), CRect(-100, -100, 200, 120));
}

TEST_F(GroupObjectTest, GroupsWithTheSameMembersInAnyOrderAreTheSame) {
    CEmbObj* a = Object(CRect());
    CEmbObj* b = Object(CRect());
    CEmbObj* c = Object(CRect());
    CGroupObject* g1 = Group({a});
    CGroupObject* g2 = Group({b});
    CGroupObject* one = Group({a, b, c}, {g1, g2});
    // Apart from null, the unequal cases are of two sorts: lists of another length, and lists of
    // the same length with one entry changed, which comparing counts alone would miss.
    struct Case {
        const char* what;
        CGroupObject* other;
        bool same;
    } cases[] = {
        {"itself", one, true},
        {"reordered", Group({c, a, b}, {g2, g1}), true},
        {"a member short", Group({c, a}, {g2, g1}), false},
        {"another member", Group({a, b, Object(CRect())}, {g1, g2}), false},
        {"a sub-group short", Group({a, b, c}, {g1}), false},
        {"another sub-group", Group({a, b, c}, {g1, Group({})}), false},
        {"null", nullptr, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(one->IsSameGroup(k.other) != FALSE, k.same) << k.what;
    // Building the cases moved a, b and c and the sub-groups into other groups; equality only
    // looks at the lists.
    CGroupObject* parent = Group({});
    // Its lists are those of the first group, so the false result comes from the parent: child has
    // one set, while the first group was never put into another.
    CGroupObject* child = Group({a, b, c}, {g1, g2});
    child->SetParentGroup(parent);
    EXPECT_FALSE(one->IsSameGroup(child));
}

TEST_F(GroupObjectTest, SelectingPutsTheTreeIntoTheViewOnce) {
    CEmbObj* a = Object(CRect());
    CEmbObj* b = Object(CRect());
    CEmbObj* c = Object(CRect());
    CGroupObject* inner = Group({c});
    CGroupObject* outer = Group({a, b}, {inner});
    // One call fills both selection lists from the top down, objects and groups apart.
    outer->Select(design, TRUE);
    EXPECT_EQ(Items<CEmbObj>(host.m_Selection), (std::vector<CEmbObj*>{a, b, c}));
    EXPECT_EQ(Items<CGroupObject>(host.m_SelectedGroups), (std::vector<CGroupObject*>{outer, inner}));
    EXPECT_EQ(host.m_nOrderStitchInvalidations, 2);
    EXPECT_EQ(host.m_LinkedSelections, (std::vector<int>{0, 0}));
    // Already selected: nothing happens.
    outer->Select(design, TRUE);
    EXPECT_EQ(host.m_AddedToSelection.size(), 3u);
    EXPECT_EQ(host.m_LinkedSelections.size(), 2u);
    for (const auto& [object, pointEdit] : host.m_AddedToSelection)
        EXPECT_FALSE(pointEdit);

    // An equal group takes the place of the one selected.
    CGroupObject* twin = Group({b, a}, {inner});
    twin->Select(design, TRUE);
    EXPECT_EQ(Items<CGroupObject>(host.m_SelectedGroups), (std::vector<CGroupObject*>{inner, twin}));
    EXPECT_EQ(host.m_nOrderStitchInvalidations, 4);

    twin->Deselect(design);
    EXPECT_TRUE(host.m_Selection.IsEmpty());
    EXPECT_TRUE(host.m_SelectedGroups.IsEmpty());

    // Without the group: only the objects, and the sub-groups as groups.
    outer->Select(design, FALSE);
    EXPECT_EQ(Items<CGroupObject>(host.m_SelectedGroups), std::vector<CGroupObject*>{inner});
    EXPECT_EQ(host.m_Selection.GetCount(), 3);
}

TEST_F(GroupObjectTest, TheFirstMemberInTheOrder) {
    CEmbObj* a = Object(CRect());
    CEmbObj* b = Object(CRect());
    CEmbObj* c = Object(CRect());
    CEmbObj* elsewhere = Object(CRect());
    CGroupObject* inner = Group({c});
    CGroupObject* group = Group({a, b}, {inner});
    // The answer is the member, at any depth, that stands earliest in the given order. For
    // {elsewhere, c, b, a} the outsider is skipped and c, held by inner, wins over the direct
    // members.
    struct Case {
        const char* what;
        CObList order;
        CEmbObj* first;
    } cases[] = {
        {"in member order", List<CEmbObj>({a, b, c}), a},
        {"a sub-group's member comes first", List<CEmbObj>({elsewhere, c, b, a}), c},
        {"the second member comes first", List<CEmbObj>({b, a}), b},
        {"none listed: the first member", List<CEmbObj>({elsewhere}), a},
        {"one listed wins over the unlisted", List<CEmbObj>({c}), c},
    };
    for (const Case& k : cases)
        EXPECT_EQ(group->GetFirstMember(k.order), k.first) << k.what;
    // With no members there is nothing to fall back on, so callers must expect null.
    EXPECT_EQ(Group({})->GetFirstMember(List<CEmbObj>({a})), nullptr);
}

TEST_F(GroupObjectTest, ReplacingAndRemovingMembersClearTheirGroup) {
    CEmbObj* a = Object(CRect());
    CEmbObj* b = Object(CRect());
    CEmbObj* c = Object(CRect());
    CEmbObj* d = Object(CRect());
    CEmbObj* outsider = Object(CRect());
    CGroupObject* inner = Group({c});
    CGroupObject* group = Group({a, b}, {inner});

    // The new member takes the very place of the old one, so the list reads d, b and the order of
    // the members is kept.
    group->ReplaceMember(a, d);
    CObList* members = nullptr;
    group->GetMemberLists(&members, nullptr);
    EXPECT_EQ(Items<CEmbObj>(*members), (std::vector<CEmbObj*>{d, b}));
    EXPECT_EQ(d->GetGroup(), group);
    EXPECT_EQ(a->GetGroup(), nullptr);
    group->ReplaceMember(c, outsider); // only direct members are replaced
    EXPECT_EQ(c->GetGroup(), inner);
    EXPECT_EQ(outsider->GetGroup(), nullptr);

    EXPECT_TRUE(group->RemoveMember(b));
    EXPECT_EQ(b->GetGroup(), nullptr);
    // From the sub-group that holds it: its pointer is cleared too, or deleting that group would
    // leave it dangling.
    EXPECT_TRUE(group->RemoveMember(c));
    EXPECT_EQ(c->GetGroup(), nullptr);
    CObList all;
    group->CollectObjects(all);
    EXPECT_EQ(Items<CEmbObj>(all), std::vector<CEmbObj*>{d});
    // An object no group holds keeps whatever group it has.
    outsider->SetGroup(inner);
    EXPECT_FALSE(group->RemoveMember(outsider));
    EXPECT_EQ(outsider->GetGroup(), inner);
}

TEST_F(GroupObjectTest, AGroupHasARunTimeClassAndNoRecord) {
    CGroupObject group;
    EXPECT_STREQ(group.GetRuntimeClass()->m_lpszClassName, "CGroupObject");
    std::unique_ptr<CObject> made(CGroupObject::GetThisClass()->CreateObject());
    EXPECT_NE(dynamic_cast<CGroupObject*>(made.get()), nullptr);
    // Serialize adds not one byte to the archive, so nothing of a group's lists can be read back
    // from it.
    const Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { group.Serialize(ar); });
    EXPECT_TRUE(bytes.empty());
}

} // namespace
