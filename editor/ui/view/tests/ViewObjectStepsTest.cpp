// New and deleted objects as undo steps: deleting part of a group regroups what is left, selected
// groups are dissolved outermost first, a path lets go of a text that stays, and new objects with
// their groups come and go in one step.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"

#include "platform/ui/messages/Ids.h"

#include <functional>
#include <map>

namespace {

using ObjectSteps = EditStepFixture;

// The design's groups as text: each outermost group in braces with its members' names, then its
// sub-groups; groups in the order of the group list.
std::string DescribeGroups(CHoopdeskDoc& doc, const std::map<CObject*, std::string>& names) {
    // Held in a std::function and captured by reference so that the lambda can call itself for
    // sub-groups.
    std::function<std::string(CGroupObject*)> describe = [&](CGroupObject* group) {
        CObList* members = nullptr;
        CObList* subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        std::string text = "{";
        for (POSITION pos = members->GetHeadPosition(); pos;) {
            CObject* member = members->GetNext(pos);
            const auto found = names.find(member);
            // A size above 1 means that something already follows the opening brace, so a space is
            // due. An object without a name shows as "?".
            text += (text.size() > 1 ? " " : "") + (found == names.end() ? std::string("?") : found->second);
            // The "!" marks a member whose own group pointer does not lead back to this group. A
            // one-sided link thus spoils the text, and a plain string comparison catches it.
            if (static_cast<CEmbObj*>(member)->GetGroup() != group)
                text += "!";
        }
        for (POSITION pos = subGroups->GetHeadPosition(); pos;) {
            auto* sub = static_cast<CGroupObject*>(subGroups->GetNext(pos));
            text += (text.size() > 1 ? " " : "") + describe(sub) + (sub->GetParentGroup() == group ? "" : "!");
        }
        return text + "}";
    };
    std::string text;
    for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetNext(pos));
        // A group with a parent is written inside that parent, so it is skipped here; otherwise {x
        // {b c}} would be followed by a second {b c}.
        if (!group->GetParentGroup())
            text += describe(group);
    }
    return text;
}

// Gives objects short names so that groups and object order can be compared as text. The two maps
// mirror each other and must be filled and cleared together.
class GroupedDesign : public ObjectSteps {
protected:
    std::map<CObject*, std::string> names;
    std::map<std::string, CEmbObj*> objects;

    CEmbObj* Named(const std::string& name) {
        // The count of objects so far sets the place: the first line starts at x = 0, the third at
        // 200. Each is 50 wide, so they do not overlap.
        CEmbObj* object = Line({{int(objects.size()) * 100, 0}, {int(objects.size()) * 100 + 50, 50}}, TRUE);
        names[object] = name;
        objects[name] = object;
        return object;
    }
    std::string Groups() { return DescribeGroups(*doc, names); }
    // The names run together in list order, so the text checks the order as well as the content.
    // Names must be one letter long for the deletion cases, which take their strings apart by
    // character.
    std::string Objects() {
        std::string text;
        for (CObject* object : ObjectList())
            text += names.count(object) ? names[object] : "?";
        return text;
    }
};

// Each case builds groups, deletes some objects, and checks the result after the deletion, its
// undo and its redo.
TEST_F(GroupedDesign, DeletingPartOfAGroupRegroupsWhatIsLeft) {
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* deleted;
        const char* groupsAfter;
    };
    // A group needs two entries to live on, objects and sub-groups counted together. Taking b from
    // {a b} leaves no group, while taking it from {a b c} leaves {a c}.
    const Case cases[] = {
        {"one of three", [this] { Group({Named("a"), Named("b"), Named("c")}); }, "b", "{a c}"},
        {"one of two", [this] { Group({Named("a"), Named("b")}); }, "b", ""},
        {"a sub-group left with one object",
         [this] {
             // Starts as {x {b c}}. Without c the inner group has only b, so it is dissolved and b
             // moves up beside x.
             CEmbObj* x = Named("x");
             CGroupObject* b = Group({Named("b"), Named("c")});
             Group({x}, {b});
         },
         "c", "{x b}"},
        {"a sub-group left with two objects",
         [this] {
             CEmbObj* x = Named("x");
             CEmbObj* y = Named("y");
             CGroupObject* b = Group({Named("b"), Named("c"), Named("d")});
             Group({x, y}, {b});
         },
         "d", "{x y {b c}}"},
        {"a group left with one sub-group",
         [this] {
             // Starts as {x {b c}}. Without x the outer group holds nothing but the sub-group, so
             // it goes and {b c} becomes outermost.
             CEmbObj* x = Named("x");
             CGroupObject* b = Group({Named("b"), Named("c")});
             Group({x}, {b});
         },
         "x", "{b c}"},
        {"objects of two groups",
         [this] {
             // Both groups lose an object in the same deletion: {a b c} shrinks to {b c}, and {d
             // e} is left with e alone and vanishes.
             Group({Named("a"), Named("b"), Named("c")});
             Group({Named("d"), Named("e")});
         },
         "ad", "{b c}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteContents();
        // The maps still hold the former case's objects. Clearing them also starts the positions
        // in Named from 0 again.
        names.clear();
        objects.clear();
        c.build();
        const std::string groupsBefore = Groups();
        const std::string objectsBefore = Objects();
        // Undo of the former case selected its groups again.
        view->m_SelectGroupList.RemoveAll();
        view->m_SelectList.RemoveAll();
        // Each character names one object, so "ad" selects a and then d.
        for (const char* name = c.deleted; *name; ++name)
            view->m_SelectList.AddTail(objects[std::string(1, *name)]);

        // With no step passed in, the view pushes one of its own, which is why the undo count
        // becomes 1 below.
        view->DeleteObjects(nullptr);
        EXPECT_EQ(Groups(), c.groupsAfter);
        std::string left = objectsBefore;
        // The expected list is the old one without the deleted letters, so "abcde" without a and d
        // must give "bce", with the survivors in their old order.
        for (const char* name = c.deleted; *name; ++name)
            left.erase(left.find(*name), 1);
        EXPECT_EQ(Objects(), left);
        ASSERT_EQ(UndoCount(), 1);

        Undo();
        EXPECT_EQ(Objects(), objectsBefore);
        // Undo gives the old group records back (at the end of the group list).
        EXPECT_EQ(Groups().size(), groupsBefore.size());
        // Restored groups can stand in another order, so the text is compared by length only: {a b
        // c}{d e} has 12 characters either way round. The missing "!" then shows that the links
        // are whole.
        EXPECT_EQ(Groups().find('!'), std::string::npos);
        Redo();
        EXPECT_EQ(Groups(), c.groupsAfter);
        // Leaves the objects in the design again after the redo, and the cleared undo list lets
        // the next case count its steps from zero.
        Undo();
        doc->m_UndoManager.Clear();
    }
}

// Undo brings back the very group record, with all three members pointing at it.
TEST_F(GroupedDesign, UndoingADeletionBringsBackTheOldGroup) {
    CEmbObj* a = Named("a");
    CEmbObj* b = Named("b");
    CEmbObj* c = Named("c");
    CGroupObject* group = Group({a, b, c});
    Select({b});
    view->DeleteObjects(nullptr);
    // The survivors share a newly made group, and the old record is out of the group list while
    // the deletion stands.
    EXPECT_EQ(a->GetGroup(), c->GetGroup());
    EXPECT_NE(a->GetGroup(), group);
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
    Undo();
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
    EXPECT_EQ(doc->m_GroupList.GetHead(), group);
    for (CEmbObj* member : {a, b, c})
        EXPECT_EQ(member->GetGroup(), group);
}

// Selected groups go outermost first, whatever order the list holds them in; all their objects go
// with them and nothing is regrouped.
TEST_F(GroupedDesign, SelectedGroupsAreDissolvedOutermostFirst) {
    CEmbObj* x = Named("x");
    CGroupObject* inner = Group({Named("b"), Named("c")});
    CGroupObject* outer = Group({x}, {inner});
    Select({x, objects["b"], objects["c"]});
    // The inner group is added ahead of the outer one on purpose: taken in list order, it would be
    // dissolved first and the check on the step's first command would fail.
    view->m_SelectGroupList.AddTail(inner);
    view->m_SelectGroupList.AddTail(outer);
    auto step = std::make_unique<CAge>();
    // Given a step, DeleteObjects only adds its commands to it and pushes nothing, so the test can
    // look at them in order.
    view->DeleteObjects(step.get());
    EXPECT_TRUE(view->m_SelectGroupList.IsEmpty());
    EXPECT_EQ(Objects(), "");
    EXPECT_EQ(Groups(), "");
    EXPECT_EQ(UndoCount(), 0) << "the caller's step is the caller's to push";
    ASSERT_GE(step->GetCount(), 2);
    auto* first = dynamic_cast<CUnGroupCmd*>(static_cast<CEditCmd*>(step->GetHead()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGroup(), outer);
    int regrouped = 0;
    // Counts the commands that form a group. With every member deleted there is nothing left to
    // regroup, so the sum must be 0.
    for (POSITION pos = step->GetHeadPosition(); pos;)
        regrouped += dynamic_cast<CGroupCmd*>(static_cast<CEditCmd*>(step->GetNext(pos))) != nullptr;
    EXPECT_EQ(regrouped, 0);

    // The move gives the step away, so the checks on its commands have to come before this line.
    view->PushEditStep(std::move(step));
    Undo();
    EXPECT_EQ(Objects(), "xbc");
    EXPECT_EQ(Groups(), "{x {b c}}");
}

// A selected group whose parent is not selected never loses its parent: it is taken as outermost
// instead of the dissolving going round for ever.
TEST_F(GroupedDesign, ASelectedGroupUnderAnUnselectedParentEndsTheDissolving) {
    CEmbObj* x = Named("x");
    CGroupObject* inner = Group({Named("b"), Named("c")});
    Group({x}, {inner});
    Select({objects["b"], objects["c"]});
    // Only the inner group of {x {b c}} is in the list, so no dissolving of a selected group can
    // ever free it from its parent.
    view->m_SelectGroupList.AddTail(inner);
    view->DeleteObjects(nullptr);
    EXPECT_TRUE(view->m_SelectGroupList.IsEmpty());
    EXPECT_EQ(Objects(), "x");
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Objects(), "xbc");
}

TEST_F(ObjectSteps, DeletingNothingPushesNoStepButShowsTheIdleText) {
    Line({{0, 0}, {100, 0}}, TRUE);
    // Cleared after the line is added, so that a set flag below could only come from
    // DeleteObjects.
    doc->SetModifiedFlag(FALSE);
    view->DeleteObjects(nullptr);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_ObjList.GetCount(), 1);
    ASSERT_EQ(frame.statusTexts.size(), 1u);
    EXPECT_EQ(frame.statusTexts[0], CHoopdeskView::LoadViewString(AFX_IDS_IDLEMESSAGE));
}

// A path that goes lets go of its text when the text stays; with both selected both go.
TEST_F(ObjectSteps, ADeletedPathReleasesATextThatStays) {
    // Both cases run the same deletion; only the second also has the text in the selection.
    for (const bool textSelected : {false, true}) {
        SCOPED_TRACE(textSelected ? "text selected" : "path alone");
        doc->DeleteContents();
        fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
        fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
        CEmbLine* path = Line({{0, 0}, {1000, 0}, {2000, 300}}, TRUE);
        CLetterList letters;
        for (const char c : {'H', 'I'})
            letters.push_back(lettertest::FontLetter(0, WORD(c), 100.0f, fonts.m_Shapes[{0, WORD(c)}]));
        auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0,
                                   FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        Add(text);
        auto fit = std::make_unique<CAge>();
        // Fitting is a step of its own, so the deletion later makes the undo count 2. The text on
        // the path is a CEmbAText, fetched from the path afterwards instead of going on with the
        // plain text built above.
        view->RunEditCommand(*fit, new CFitTextToPathCmd(text, path, CEmbAText::AlignStart, 0, 0, FALSE, doc->m_ObjList));
        view->PushEditStep(std::move(fit));
        auto* pathText = dynamic_cast<CEmbAText*>(path->GetFittedText()->GetTextObject());
        ASSERT_NE(pathText, nullptr);

        Select({path});
        if (textSelected)
            view->m_SelectList.AddTail(pathText);
        view->DeleteObjects(nullptr);
        const std::vector<CObject*> left = ObjectList();
        if (textSelected) {
            EXPECT_TRUE(left.empty());
        } else {
            ASSERT_EQ(left.size(), 1u);
            auto* released = dynamic_cast<CEmbText*>(left[0]);
            ASSERT_NE(released, nullptr);
            // The text that stays must be a CEmbText but no longer a CEmbAText, the kind that is
            // tied to a path.
            EXPECT_EQ(dynamic_cast<CEmbAText*>(released), nullptr) << "the text stands alone";
        }
        EXPECT_EQ(UndoCount(), 2);
        Undo();
        // Only the deletion is undone. The fitting step still stands, so the path and its fitted
        // text return as the same objects, linked as before.
        EXPECT_EQ(ObjectList(), (std::vector<CObject*>{path, pathText}));
        EXPECT_EQ(path->GetFittedText(), static_cast<CFittedText*>(pathText));
        doc->m_UndoManager.Clear();
    }
}

TEST_F(ObjectSteps, ANewObjectIsOneStep) {
    // MakeLine only builds the object, while Line also puts it in the design; AddNewObject has to
    // do the adding here.
    CEmbLine* line = MakeLine({{0, 0}, {100, 0}}, TRUE);
    view->AddNewObject(line);
    EXPECT_EQ(ObjectList(), std::vector<CObject*>{line});
    EXPECT_EQ(doc->m_SewOrderList.GetCount(), line->GetSewOrderList()->GetCount());
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(doc->IsModified());
    Undo();
    EXPECT_TRUE(doc->m_ObjList.IsEmpty());
    EXPECT_TRUE(doc->m_SewOrderList.IsEmpty());
}

// A paste of two grouped objects adds both and registers their group in one step, in the order
// given; one undo takes all of it away.
TEST_F(ObjectSteps, PastedGroupedObjectsComeAndGoInOneStep) {
    CEmbLine* kept = Line({{0, 0}, {100, 0}}, TRUE);
    CEmbLine* first = MakeLine({{0, 100}, {100, 100}}, TRUE);
    CEmbLine* second = MakeLine({{0, 200}, {100, 200}}, TRUE);
    auto* group = new CGroupObject;
    CObList members, none;
    members.AddTail(first);
    members.AddTail(second);
    // The group has two members and no sub-groups. It is not in the document's group list yet;
    // AddNewObjects registers it from the view's selected groups.
    group->SetMembers(members, none);
    Select({first, second});
    view->m_SelectGroupList.AddTail(group);
    // The pasted elements ahead of the design's own.
    CSewOrderList order;
    // Each AddTail appends a whole list, giving first, second and then the design's own elements.
    // This becomes the sewing order.
    order.AddTail(first->GetSewOrderList());
    order.AddTail(second->GetSewOrderList());
    order.AddTail(&doc->m_SewOrderList);

    view->AddNewObjects(&order);
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{kept, first, second}));
    // The object list and the sewing order are separate: the pasted objects stand after kept in
    // the former but ahead of it in the latter.
    EXPECT_EQ(doc->m_SewOrderList.GetHead().m_pObject, first);
    EXPECT_EQ(doc->m_SewOrderList.GetTail().m_pObject, kept);
    ASSERT_EQ(doc->m_GroupList.GetCount(), 1);
    EXPECT_EQ(first->GetGroup(), group);
    EXPECT_EQ(second->GetGroup(), group);
    ASSERT_EQ(UndoCount(), 1);

    Undo();
    EXPECT_EQ(ObjectList(), std::vector<CObject*>{kept});
    EXPECT_TRUE(doc->m_GroupList.IsEmpty());
    // The undo has to restore the sewing order too, so kept is at its head again.
    EXPECT_EQ(doc->m_SewOrderList.GetHead().m_pObject, kept);
    Redo();
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
    EXPECT_EQ(ObjectList().size(), 3u);
}

TEST_F(ObjectSteps, NothingSelectedAddsNothing) {
    view->AddNewObjects(nullptr);
    EXPECT_EQ(UndoCount(), 0);
}

} // namespace
