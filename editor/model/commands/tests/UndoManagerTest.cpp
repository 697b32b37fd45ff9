// The undo store: the step lists and their limit, what discarding a step frees, the gesture
// merge, and what Undo and Redo select and tell the view and the document.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/StampCmds.h"
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/commands/UndoPass.h"

#include <gtest/gtest.h>

using namespace cmdtest;

namespace {

// A command that regenerates TrueType letters when it runs again.
class TrueTypeLettersCmd : public CEditCmd {
public:
    // The count is the only thing this command supplies; it lets a test set the number of letters
    // in a step without any font or text object.
    explicit TrueTypeLettersCmd(int letters) : m_nLetters(letters) {}
    int GetTrueTypeLetterCount() const override { return m_nLetters; }

private:
    int m_nLetters;
};

CPoint TopLeft(CEmbObj* object) { return object->GetShapeRect()->TopLeft(); }

} // namespace

// One deletion and 19 moves fill the store to its limit of 20 steps. The next push discards the
// deletion, after which nothing can bring the removed rectangle back, so it is freed.
TEST(UndoManagerTest, TheTwentyFirstPushDropsTheOldestStepAndTheObjectItsDeletionHeld) {
    Design design;
    CEmbRect* removed = design.Add(design.NewRect(0, 0));
    CEmbRect* moved = design.Add(design.NewRect(200, 0));
    {
        Design::Edit edit(design);
        edit.Run(new CDeleteCmd(removed, design.doc.m_ObjList));
        edit.Push();
    }
    for (int i = 0; i < 19; ++i) {
        Design::Edit edit(design);
        edit.Run(new CMoveCmd(moved, 1, 0));
        edit.Push();
    }
    EXPECT_EQ(design.store.GetUndoCount(), 20);
    // The deleted rectangle must still be alive here, because undoing its step would put it back
    // into the design.
    EXPECT_EQ(design.deaths, 0);

    Design::Edit edit(design);
    edit.Run(new CMoveCmd(moved, 1, 0));
    edit.Push();
    EXPECT_EQ(design.store.GetUndoCount(), 20);
    EXPECT_EQ(design.deaths, 1) << "the deleted rectangle went with its step";
    // More undos than the 20 steps that are left: the last five find an empty list and must do
    // nothing. The 20 moves of 1 are all still stored, so the rectangle returns from 220 to 200.
    for (int i = 0; i < 25; ++i)
        design.Undo();
    EXPECT_EQ(TopLeft(moved), CPoint(200, 0));
    EXPECT_EQ(design.Objects(), std::vector<CEmbObj*>{moved});
}

TEST(UndoManagerTest, APushAfterAnUndoFreesWhatTheUndoneStepsOwn) {
    Design design;
    CEmbRect* reference = design.Add(design.NewRect(0, 0));
    CEmbRect* added = design.NewRect(200, 0);
    int insertedDeaths = 0;
    // Has its own death counter, so that its fate can be told apart from that of the objects
    // counted in design.deaths.
    auto* inserted = new Counted<CEmbRect>(&insertedDeaths, design.Services(), CRect(0, 200, 100, 300), FALSE);
    {
        Design::Edit edit(design);
        edit.Run(new CNewCmd(added));
        edit.Push();
    }
    {
        // An insertion whose part is not 0 never owns its object.
        Design::Edit edit(design);
        edit.Run(new CInsertCmd(inserted, reference, 1, 1, FALSE));
        edit.Push();
    }
    // Both steps are now waiting for redo, and neither object is in the design.
    design.Undo();
    design.Undo();
    EXPECT_EQ(design.Objects(), std::vector<CEmbObj*>{reference});

    Design::Edit edit(design);
    // A new push makes the undone steps unreachable, so the store drops them together with what
    // they own.
    edit.Run(new CMoveCmd(reference, 5, 5));
    edit.Push();
    EXPECT_FALSE(design.store.CanRedo());
    EXPECT_EQ(design.deaths, 1) << "the new object, undone, went with its step";
    EXPECT_EQ(insertedDeaths, 0);
    // After the undo neither the design nor a step owns this object, so the test has to free it.
    delete inserted;
}

// The first push starts the gesture and two continuations join it. Each object moves 10 three
// times, so the rectangle ends at 30 and the circle at 330, with one step in the store.
TEST(UndoManagerTest, HeldArrowKeysMergeIntoTheFirstStepAndUndoAtOnce) {
    Design design;
    CEmbRect* a = design.Add(design.NewRect(0, 0));
    CEmbCirc* b = design.Add(design.NewCircle(300, 0));
    const std::string start = Snapshot(design);
    {
        Design::Edit edit(design);
        edit.Run(new CMoveCmd(a, 10, 0));
        edit.Run(new CMoveCmd(b, 10, 0));
        // TRUE marks this step as the start of a gesture; later continuations can merge only into
        // a step pushed this way.
        edit.Push(TRUE);
    }
    for (int i = 0; i < 2; ++i) {
        Design::Edit edit(design);
        edit.Run(new CMoveCmd(a, 10, 0));
        edit.Run(new CMoveCmd(b, 10, 0));
        // The moves have already been run on the objects; Continue receives the same offset to add
        // to the stored step and returns true when it merged.
        EXPECT_TRUE(edit.Continue(10, 0));
    }
    EXPECT_EQ(design.store.GetUndoCount(), 1);
    EXPECT_EQ(TopLeft(a), CPoint(30, 0));
    EXPECT_EQ(TopLeft(b), CPoint(330, 0));

    // One undo has to go back the full 30, which shows that the merged offsets were added up and
    // not just the first 10 kept.
    design.Undo();
    EXPECT_EQ(Snapshot(design), start);
    design.Redo();
    EXPECT_EQ(TopLeft(a), CPoint(30, 0));
    EXPECT_EQ(TopLeft(b), CPoint(330, 0));
}

// A continuation merges only into the step that started its gesture while that step is the
// newest: a key held into a fresh view, a step pushed meanwhile and an undo all end the gesture,
// and the continuation becomes its own step.
TEST(UndoManagerTest, AContinuationOutsideItsGestureBecomesItsOwnStep) {
    struct Case {
        const char* name;
        bool startGesture;
        bool otherPushBetween;
        bool undoBetween;
    };
    // The first two cases have the same flags and differ only by their place in the table: the
    // loop pushes a first step for every case but the one at index 0.
    const Case cases[] = {
        {"no step at all", false, false, false},
        {"the newest step started no gesture", false, false, false},
        {"another step was pushed after the gesture's start", true, true, false},
        {"the gesture's step was undone", true, false, true},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        const Case& k = cases[c];
        SCOPED_TRACE(k.name);
        Design design;
        CEmbRect* a = design.Add(design.NewRect(0, 0));
        CEmbRect* other = design.Add(design.NewRect(500, 0));
        if (c > 0) {
            Design::Edit edit(design);
            edit.Run(new CMoveCmd(a, 10, 0));
            edit.Push(k.startGesture);
        }
        if (k.otherPushBetween) {
            Design::Edit edit(design);
            edit.Run(new CMoveCmd(other, 0, 7));
            edit.Push();
        }
        // The gesture's step now waits for redo and is no longer the newest step that can be
        // undone.
        if (k.undoBetween)
            design.Undo();
        // Taken after the preparation, since the cases start with different counts: 0, 1, 2 and 0
        // steps.
        const int steps = design.store.GetUndoCount();
        const CPoint before = TopLeft(a);

        Design::Edit edit(design);
        edit.Run(new CMoveCmd(a, 10, 0));
        // A false result means that nothing was merged, but the move is still stored, as a step of
        // its own.
        EXPECT_FALSE(edit.Continue(10, 0));
        EXPECT_EQ(design.store.GetUndoCount(), steps + 1);
        design.Undo();
        EXPECT_EQ(TopLeft(a), before) << "one undo takes back exactly the continuation";
        // The other rectangle keeps its offset of 7 in the case that moved it, so the undo did not
        // reach into the older step.
        EXPECT_EQ(TopLeft(other), CPoint(500, k.otherPushBetween ? 7 : 0));
    }
}

TEST(UndoManagerTest, PushTellsTheDocumentAndTheViewAndRefreshesThePanelsUnlessAsked) {
    for (BOOL noPanels : {FALSE, TRUE}) {
        Design design;
        CEmbRect* a = design.Add(design.NewRect(0, 0));
        // The step is built by hand here to pass the panel argument to PushAction directly. The
        // command is applied first and then added to the step, and the store takes ownership of
        // the step through the move.
        auto step = std::make_unique<CAge>();
        auto* move = new CMoveCmd(a, 3, 4);
        move->Apply(design.doc);
        step->AddTail(move);
        design.store.PushAction(std::move(step), design.doc, TRUE, noPanels);
        EXPECT_TRUE(design.doc.m_bModified);
        // The cache, the status text and the stale picture are handled once whether or not the
        // panels are refreshed; only the checks below depend on noPanels.
        EXPECT_EQ(design.doc.m_nCacheInvalidations, 1);
        EXPECT_EQ(design.doc.m_nStatusTexts, 1);
        EXPECT_EQ(design.host.m_nPictureStaleMarks, 1);
        if (noPanels) {
            EXPECT_TRUE(design.host.m_OrderUpdates.empty());
            EXPECT_EQ(design.host.m_nColorTabRefreshes, 0);
        } else {
            EXPECT_EQ(design.host.m_OrderUpdates, (std::vector<std::pair<BOOL, BOOL>>{{TRUE, FALSE}}));
            EXPECT_EQ(design.host.m_nColorTabRefreshes, 1);
        }
    }
}

TEST(UndoManagerTest, UndoAndRedoOnEmptyListsChangeNothing) {
    Design design;
    design.Add(design.NewRect(0, 0));
    // Cleared so that a TRUE below could come only from the undo or the redo.
    design.doc.m_bModified = FALSE;
    design.Undo();
    design.Redo();
    EXPECT_FALSE(design.doc.m_bModified);
    // Counting the calls as well as reading the flag catches a call that sets the flag to FALSE.
    EXPECT_EQ(design.doc.m_nModifiedSets, 0);
    EXPECT_EQ(design.host.m_nPictureStaleMarks, 0);
    EXPECT_EQ(design.host.m_nCurrentStampSets, 0);
    EXPECT_TRUE(design.host.m_AddedToSelection.empty());
    EXPECT_TRUE(design.host.m_LinkedSelections.empty());
}

TEST(UndoManagerTest, UndoAndRedoResetTheStampTheHighlightAndMarkTheDesignModified) {
    Design design;
    CEmbRect* a = design.Add(design.NewRect(0, 0));
    Design::Edit edit(design);
    edit.Run(new CMoveCmd(a, 3, 4));
    edit.Push();
    // The push has already marked the design as modified, so the flag is cleared to see what the
    // undo does by itself.
    design.doc.m_bModified = FALSE;
    // A stamp is made current beforehand, otherwise the reset to -1 would not show.
    design.host.m_nCurrentStamp = 2;

    design.Undo();
    EXPECT_TRUE(design.doc.m_bModified);
    EXPECT_EQ(design.host.m_nCurrentStamp, -1);
    EXPECT_EQ(design.host.m_nStampAnimationStops, 1);
    EXPECT_EQ(design.host.m_nHighlightClears, 1);
    EXPECT_EQ(design.host.m_LinkedSelections, std::vector<int>{FALSE});
    EXPECT_EQ(design.Selected(), std::vector<CEmbObj*>{a});

    // Redo also lets go of the highlighted object, which the step may take out of the design.
    design.doc.m_bModified = FALSE;
    design.host.m_nCurrentStamp = 2;
    design.Redo();
    EXPECT_TRUE(design.doc.m_bModified);
    EXPECT_EQ(design.host.m_nCurrentStamp, -1);
    // The host's counters run on through the test, so 2 means one clearing by the undo and one by
    // the redo.
    EXPECT_EQ(design.host.m_nHighlightClears, 2);
    EXPECT_EQ(design.Selected(), std::vector<CEmbObj*>{a});
}

// The right rectangle shares a group with a bystander that the division never touches. Undo must
// select the whole group, bystander included, because one of its members was restored.
TEST(UndoManagerTest, UndoOfADivisionSelectsTheRestoredObjectsWithTheirGroupsAndRedoTheResults) {
    Design design;
    CEmbRect* left = design.Add(design.NewRect(0, 0));
    CEmbRect* right = design.Add(design.NewRect(200, 0));
    CEmbRect* bystander = design.Add(design.NewRect(500, 0));
    auto* group = new CGroupObject;
    CObList members, noGroups;
    members.AddTail(right);
    members.AddTail(bystander);
    group->SetMembers(members, noGroups);
    design.doc.m_GroupList.AddTail(group);

    CEmbRect* pieceA = design.NewRect(0, 0, 50);
    CEmbRect* pieceB = design.NewRect(50, 0, 50);
    {
        Design::Edit edit(design);
        edit.Run(new CDeleteCmd(left, design.doc.m_ObjList));
        edit.Run(new CDeleteCmd(right, design.doc.m_ObjList));
        // Both pieces are inserted directly before the bystander, so the second lands between the
        // first and the bystander and the order becomes pieceA, pieceB, bystander. Part 0 lets the
        // insertion own its piece while it is undone.
        edit.Run(new CInsertCmd(pieceA, bystander, -1, 0, TRUE));
        edit.Run(new CInsertCmd(pieceB, bystander, -1, 0, TRUE));
        edit.Run(new CRegionsplitCmd);
        edit.Push();
    }
    design.Undo();
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{left, right, bystander}));
    // The members of the group come first, in group order, and the ungrouped left rectangle
    // follows, so this order differs from that of the object list.
    EXPECT_EQ(design.Selected(), (std::vector<CEmbObj*>{right, bystander, left}));
    EXPECT_EQ(design.host.m_SelectedGroups.GetCount(), 1);

    design.Redo();
    EXPECT_EQ(design.Objects(), (std::vector<CEmbObj*>{pieceA, pieceB, bystander}));
    EXPECT_EQ(design.Selected(), (std::vector<CEmbObj*>{pieceA, pieceB}));
    // The pieces belong to no group, so the group selected by the undo must not stay selected.
    EXPECT_TRUE(design.host.m_SelectedGroups.IsEmpty());
}

// While the grouping is undone the group is not part of the design, so only its members can be
// selected; the redo brings it back and selects it too.
TEST(UndoManagerTest, AnUndoneGroupingSelectsTheMembersWithoutTheGroupAndARedoWithIt) {
    Design design;
    CEmbRect* a = design.Add(design.NewRect(0, 0));
    CEmbRect* b = design.Add(design.NewRect(200, 0));
    auto* group = new CGroupObject;
    CObList members, noGroups;
    members.AddTail(a);
    members.AddTail(b);
    {
        Design::Edit edit(design);
        edit.Run(new CGroupCmd(group, members, noGroups, design.doc.m_ObjList));
        edit.Push();
    }
    design.Undo();
    EXPECT_EQ(design.Selected(), (std::vector<CEmbObj*>{a, b}));
    EXPECT_TRUE(design.host.m_SelectedGroups.IsEmpty());
    design.Redo();
    EXPECT_EQ(design.Selected(), (std::vector<CEmbObj*>{a, b}));
    ASSERT_EQ(design.host.m_SelectedGroups.GetCount(), 1);
    // Compares pointers: the redo must put back the same group object and not a new one.
    EXPECT_EQ(design.host.m_SelectedGroups.GetHead(), group);
}

TEST(UndoManagerTest, UndoingFiveTrueTypeLettersShowsAProgressRangeOfTen) {
    Design design;
    CEmbRect* a = design.Add(design.NewRect(0, 0));
    Design::Edit edit(design);
    edit.Run(new TrueTypeLettersCmd(2));
    edit.Run(new CMoveCmd(a, 1, 1));
    edit.Run(new TrueTypeLettersCmd(3));
    edit.Push();
    design.Undo();
    // The commands report 2 and 3 letters and the move adds none; the range is twice the sum of 5,
    // so 10. The -1 after it ends the progress display.
    EXPECT_EQ(design.host.m_Fonts.m_Progress, (std::vector<int>{10, -1}));
    design.Redo();
    // The list keeps growing, so the redo adds a second pair equal to the first.
    EXPECT_EQ(design.host.m_Fonts.m_Progress, (std::vector<int>{10, -1, 10, -1}));
}

TEST(UndoManagerTest, AnUndoneStampDeletionMakesTheRestoredStampCurrent) {
    Design design;
    CEmbRect* region = design.Add(design.NewRect(0, 0, 400));
    CEmbRect* other = design.Add(design.NewRect(600, 0));
    for (int i = 0; i < 3; ++i)
        region->InsertStamp(CStampInfo(nullptr, 100 + 50 * i, 100, 40, 40, 0), -1);
    // Copied before the deletion, to be compared later with the stamp that the undo restores.
    const CStampInfo second = region->GetStamp(1);
    {
        Design::Edit edit(design);
        edit.Run(new CDeleteStampCmd(region, second, 1));
        edit.Push();
    }
    {
        Design::Edit edit(design);
        edit.Run(new CMoveCmd(other, 1, 1));
        edit.Push();
    }
    // The region has no stamp with this index, so the value cannot be mistaken for a result of the
    // undo.
    design.host.m_nCurrentStamp = 7;
    design.Undo();
    EXPECT_EQ(design.host.m_nCurrentStamp, -1) << "a step without a stamp command leaves no current stamp";
    EXPECT_TRUE(design.host.m_CurrentStamp == CStampInfo());

    // The count is taken after the first undo, so that only the refresh caused by undoing the
    // stamp deletion is measured.
    const int refreshes = design.host.m_nStampDialogRefreshes;
    design.Undo();
    EXPECT_EQ(region->GetStampCount(), 3);
    // The stamp returns to index 1, where it was before, and that index becomes the current one.
    EXPECT_EQ(design.host.m_nCurrentStamp, 1);
    EXPECT_TRUE(design.host.m_CurrentStamp == second);
    EXPECT_EQ(design.host.m_nStampDialogRefreshes, refreshes + 1);
    EXPECT_EQ(design.Selected(), std::vector<CEmbObj*>{region});
}

TEST(UndoManagerTest, ClearAndTheDestructorFreeWhatTheStepsOwn) {
    int deaths = 0;
    {
        Design design;
        CEmbRect* removed = design.Add(design.NewRect(0, 0));
        CEmbRect* added = design.NewRect(200, 0);
        {
            Design::Edit edit(design);
            edit.Run(new CDeleteCmd(removed, design.doc.m_ObjList));
            edit.Push();
        }
        {
            Design::Edit edit(design);
            edit.Run(new CNewCmd(added));
            edit.Push();
        }
        // Takes back only the new object. The deletion stays in the undo list and owns one
        // rectangle, the undone step in the redo list owns the other, so Clear has to free objects
        // from both lists.
        design.Undo();
        design.store.Clear();
        EXPECT_FALSE(design.store.CanUndo());
        EXPECT_FALSE(design.store.CanRedo());
        EXPECT_EQ(design.deaths, 2);
        EXPECT_TRUE(design.Objects().empty());
        deaths = design.deaths;
    }
    EXPECT_EQ(deaths, 2);
}

// The store clears the moved marks of a step's targets before and after running it, so that a
// doughnut family moves once per undo and can move again afterwards.
TEST(UndoManagerTest, MovedMarksAreClearAfterUndoAndRedo) {
    Design design;
    CEmbRect* owner = design.Add(design.NewRect(0, 0, 300));
    CEmbRect* hole = design.Add(design.NewRect(100, 100, 50));
    CObList holes;
    holes.AddTail(hole);
    owner->SetDoughnut(holes);
    {
        Design::Edit edit(design);
        // Both members of the family get their own move in one step. The owner's move carries the
        // hole along and marks it, so the hole's own command must leave it alone: it ends at 120,
        // not at 140.
        edit.Run(new CMoveCmd(owner, 20, 0));
        edit.Run(new CMoveCmd(hole, 20, 0));
        edit.Push();
    }
    EXPECT_EQ(TopLeft(hole), CPoint(120, 100)) << "the family moved once";
    design.Undo();
    EXPECT_EQ(TopLeft(owner), CPoint(0, 0));
    EXPECT_EQ(TopLeft(hole), CPoint(100, 100));
    // A mark left standing here would make the redo skip the object, and the hole would stay at
    // 100.
    EXPECT_FALSE(owner->GetMovedMark());
    EXPECT_FALSE(hole->GetMovedMark());
    design.Redo();
    EXPECT_EQ(TopLeft(hole), CPoint(120, 100));
    EXPECT_FALSE(owner->GetMovedMark());
    EXPECT_FALSE(hole->GetMovedMark());
}
