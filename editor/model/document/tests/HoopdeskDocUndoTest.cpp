// The document's undo store and what the store and the commands ask of the document: the store
// keeps 20 steps, emptying the design and destroying the document free what the steps own, a
// push marks the design modified and its stitch data stale, the page command writes the page
// and the profile of the document, and groups are selected again in the document's view.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/PageCmds.h"
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/services/PageOverlap.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include "testsupport/FakeDesignServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds one to the test's counter when it is destroyed, which is how the tests see that a rectangle
// was freed. The counter is held by reference and has to outlive the rectangle.
class CCountedRect : public CEmbRect {
public:
    CCountedRect(const CDesignServices& services, int x, int& deletions)
        : CEmbRect(services, CRect(x, 0, x + 100, 100), FALSE), m_Deletions(deletions) {}
    ~CCountedRect() override { ++m_Deletions; }

private:
    int& m_Deletions;
};

struct DocUndoFixture : ::testing::Test {
    DocUndoFixture() {
        doc->SetDocServices(host);
        doc->SetDesignServices(view.Services());
    }
    // Empties the design while the counter still exists; the members are destroyed only after this
    // body, deletions before doc. The pointer is null when a test has reset the document itself.
    ~DocUndoFixture() override {
        if (doc)
            doc->DeleteContents();
    }
    // Puts the rectangle straight into the object list and the sewing order without an undo step,
    // as if it had been in the design from the start.
    CEmbRect* Add(int x) {
        auto* rect = new CCountedRect(doc->GetDesignServices(), x, deletions);
        doc->m_ObjList.AddTail(rect);
        doc->m_SewOrderList.AddTail(rect->GetSewOrderList());
        return rect;
    }
    // Applies each command before it joins the step, in argument order, so a later command works
    // on what the earlier ones left. The finished step is then moved into the store. At least one
    // command is needed, since empty braces give the loop no type to run over.
    template <class... Commands> void Push(Commands*... commands) {
        auto step = std::make_unique<CAge>();
        for (CEditCmd* command : {static_cast<CEditCmd*>(commands)...}) {
            command->Apply(*doc);
            step->AddTail(command);
        }
        CUndoManager::ClearMovedMarks(*step);
        doc->m_UndoManager.PushAction(std::move(step), *doc, FALSE, FALSE);
    }
    // Hands over the view's own selection lists, so what an undo selects can be read back from
    // view.
    void Undo() { doc->m_UndoManager.Undo(view.m_Selection, view.m_SelectedGroups, *doc); }

    CWindowlessDocServices host;
    testsupport::FakeDesignServices view;
    std::unique_ptr<CHoopdeskDoc> doc = std::make_unique<CHoopdeskDoc>();
    int deletions = 0;
};

} // namespace

TEST_F(DocUndoFixture, TheStoreKeepsTwentyStepsAndEmptyingTheDesignFreesWhatTheyOwn) {
    CEmbRect* moved = Add(0);
    CEmbRect* removed = Add(200);
    Push(new CDeleteCmd(removed, doc->m_ObjList));
    // With the deletion these make 26 steps. The 20 that stay are the last 20 moves; the deletion
    // and the first five moves drop out.
    for (int i = 0; i < 25; ++i)
        Push(new CMoveCmd(moved, 1, 0));
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), CHoopdeskDoc::kMaxUndoSteps);
    EXPECT_EQ(deletions, 1) << "the deletion fell off the end with the object it held";

    // After the undo only the step waiting for redo holds this rectangle, so the final count needs
    // the redo side freed too: 1 from the dropped deletion, then moved and added.
    CEmbRect* added = new CCountedRect(doc->GetDesignServices(), 400, deletions);
    Push(new CNewCmd(added));
    Undo();
    doc->DeleteContents();
    EXPECT_FALSE(doc->m_UndoManager.CanUndo());
    EXPECT_FALSE(doc->m_UndoManager.CanRedo());
    EXPECT_EQ(deletions, 3) << "the design's rectangle and the undone new one";
}

TEST_F(DocUndoFixture, DestroyingTheDocumentDeletesEveryStep) {
    CEmbRect* removed = Add(0);
    Push(new CDeleteCmd(removed, doc->m_ObjList));
    CEmbRect* added = new CCountedRect(doc->GetDesignServices(), 400, deletions);
    Push(new CNewCmd(added));
    // Leaves one step on each side, the deletion to undo and the addition to redo. Neither
    // rectangle is in the design now, so both counted deletions come from the steps.
    Undo();
    doc->DeleteContents();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(doc->m_ObjList.IsEmpty());

    CEmbRect* again = Add(600);
    Push(new CDeleteCmd(again, doc->m_ObjList));
    // Without DeleteContents before it, the destructor alone has to free the rectangle that the
    // deletion step holds.
    doc.reset();
    EXPECT_EQ(deletions, 3);
}

TEST_F(DocUndoFixture, APushMarksTheDesignModifiedItsStitchDataStaleAndRefreshesThePanels) {
    CEmbRect* rect = Add(0);
    doc->SetModifiedFlag(FALSE);
    doc->m_bRebuildDisplay = doc->m_bRebuildHoop = doc->m_bRebuildSelection = 0;
    Push(new CMoveCmd(rect, 5, 5));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bRebuildDisplay + doc->m_bRebuildHoop + doc->m_bRebuildSelection, 3);
    EXPECT_EQ(view.m_nPictureStaleMarks, 1);
    EXPECT_EQ(view.m_OrderUpdates.size(), 1u);
    EXPECT_EQ(view.m_nColorTabRefreshes, 1);

    // Cleared again so that the flag seen after the undo was set by the undo and is not left over
    // from the push.
    doc->SetModifiedFlag(FALSE);
    Undo();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(rect->GetShapeRect()->TopLeft(), CPoint(0, 0));
}

// The page command runs on the document's page and writes the document's profile: a hoop change
// and its undo, the overlap in tenths truncated.
TEST_F(DocUndoFixture, ThePageCommandChangesThePageAndWritesTheProfile) {
    CEmbRect* rect = Add(0);
    int custom = 0, sheet = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    doc->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    const int formerSheet = sheet;
    // The new sheet has to differ from the one at the start, or the checks for sheet 3 would pass
    // without a change.
    ASSERT_NE(formerSheet, 3);
    rect->GetLineStitches(0);
    UserHoopInfo fresh;
    fresh.strComment = "for caps";
    Push(new CChangeDesignPageCmd(0, 3, fresh, 0, 400, 500, partial, 1.25f, 4, 5));
    doc->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    EXPECT_EQ(sheet, 3);
    EXPECT_EQ(bk, 4);
    EXPECT_EQ(host.GetProfileInt("Hoopdesk", "SheetID", -1), 3);
    // An overlap of 1.25 is 12.5 tenths and is stored as 12, where rounding up would give 13. The
    // default of -1 would show that nothing was written.
    EXPECT_EQ(host.GetProfileInt("Hoopdesk", "OverlapLength", -1), 12);
    EXPECT_EQ(std::string(host.GetProfileString("Hoopdesk", "UHCOM", "")), "for caps");
    EXPECT_FALSE(rect->IsLineStitchesValid());
    EXPECT_EQ(view.m_nWholePageShows, 1);

    Undo();
    doc->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    EXPECT_EQ(sheet, formerSheet);
    EXPECT_NE(bk, 4);
    EXPECT_EQ(host.GetProfileInt("Hoopdesk", "SheetID", -1), formerSheet);
    EXPECT_EQ(host.GetProfileInt("Hoopdesk", "OverlapLength", -1), PageOverlap::Tenths(overlap));
    EXPECT_EQ(std::string(host.GetProfileString("Hoopdesk", "UHCOM", "x")), "");
}

TEST_F(DocUndoFixture, AStepThatChangedAGroupSelectsItsOutermostGroupAgain) {
    CEmbRect* a = Add(0);
    CEmbRect* b = Add(200);
    CEmbRect* c = Add(400);
    auto* inner = new CGroupObject;
    auto* outer = new CGroupObject;
    CObList members, none, subGroups;
    members.AddTail(a);
    members.AddTail(b);
    inner->SetMembers(members, none);
    subGroups.AddTail(inner);
    outer->SetMembers(none, subGroups);
    doc->m_GroupList.AddTail(inner);
    doc->m_GroupList.AddTail(outer);
    // The step touches only inner, yet the undo has to select outer, the group that contains it.
    Push(new CReplaceGroupMemberCmd(inner, b, static_cast<CEmbObj*>(c)));
    Undo();
    ASSERT_FALSE(view.m_SelectedGroups.IsEmpty());
    EXPECT_TRUE(view.m_SelectedGroups.Find(outer));
}
