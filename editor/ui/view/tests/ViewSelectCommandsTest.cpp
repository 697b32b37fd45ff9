// The view's commands for the selection, the unit, the panes, the design's dialogs, the template
// sequence and the simulator's play list, on a real document with the recording frame.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"

#include <string>
#include <vector>

namespace {

// Stands in for the menu item that an update handler fills in. Both fields start at -1, which is
// neither FALSE nor 1, so a check for a disabled or a ticked item fails if the handler never
// touched it.
class CCommandsCmdUI : public CCmdUI {
public:
    // Just stores the last value. The tests judge what the update handler asked for and no real
    // menu is involved.
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    BOOL enabled = -1;
    int checked = -1;
};

// Copies the view's selection and point lists into vectors, so a test compares content and order
// in one EXPECT_EQ and a failure prints both sides. The pointers in these vectors are borrowed
// from the document.
class SelectCommands : public EditStepFixture {
protected:
    // Outlives the document, which may be given it.
    CWindowlessDocServices docHost;
    // GetNext returns the current entry and moves pos on, so pos is null after the last one and an
    // empty list never enters the loop. The cast is needed because the list hands back a base
    // pointer. Members of a selected group appear here one by one; the group itself is kept in
    // m_SelectGroupList.
    std::vector<CEmbObj*> Selected() const {
        std::vector<CEmbObj*> list;
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;)
            list.push_back(static_cast<CEmbObj*>(view->m_SelectList.GetNext(pos)));
        return list;
    }
    // Keeps the order in which the array stores the indices, so a comparison with Range also
    // proves that they ascend.
    std::vector<DWORD> Points() const {
        std::vector<DWORD> list;
        for (INT_PTR i = 0; i < view->m_SelectPointArray.GetSize(); ++i)
            list.push_back(view->m_SelectPointArray[i]);
        return list;
    }
    // Both ends are included: Range(4, 6) gives 4, 5, 6, and equal ends give a single index.
    static std::vector<DWORD> Range(DWORD first, DWORD last) {
        std::vector<DWORD> list;
        for (DWORD i = first; i <= last; ++i)
            list.push_back(i);
        return list;
    }
    // A stitch-data object of two colour blocks: a run of four stitches in blue, then of three
    // in red.
    CEmbOne* TwoBlocks() {
        // The red run starts at (90, 40), above the end of the blue one at (90, 0), and goes back
        // to the left. The colours differ between the two segments, and that is what makes them
        // two blocks for the stepping commands.
        CPoints blue, red;
        for (const CPoint& p : {CPoint(0, 0), CPoint(30, 0), CPoint(60, 0), CPoint(90, 0)})
            blue.Add(p);
        for (const CPoint& p : {CPoint(90, 40), CPoint(60, 40), CPoint(30, 40)})
            red.Add(p);
        CSew sew;
        // The insertion index sets the sewing order, so blue is block 0 and red is block 1. The
        // point stepping test relies on that order.
        sew.InsertAt(0, CSewSeg(SewSegStitch, kBlue, blue, 1));
        sew.InsertAt(1, CSewSeg(SewSegStitch, kRed, red, 1));
        CMask mask;
        // The mask spans exactly the extent of the seven points, from (0, 0) to (90, 40).
        mask.SetMask(0, 0, 90, 40, 0, 0, 0, 0);
        return Add(new CEmbOne(Services(), sew, mask, 1));
    }
    // The tests vary the sheet alone and leave the other settings fixed. They use 0 for a standard
    // page and 12 for a hoop with two positions, and those with sheet 12 end up in the code that
    // divides the design into parts.
    void Hoop(int sheet) { doc->m_WrkSheet.SetSheet(0, sheet, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19); }
};

// Select all fills two lists: the objects, with group members listed singly, and the groups. The
// update handler compares counts, so the command stays enabled as long as one object is not
// selected, even if it can't be.
TEST_F(SelectCommands, SelectAllTakesEverySelectableObjectAndGroupAndThenIsDisabled) {
    CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
    CEmbLine* hidden = Line({{0, 50}, {100, 50}}, TRUE);
    CEmbLine* b = Line({{0, 100}, {100, 100}}, TRUE);
    CEmbLine* c = Line({{0, 150}, {100, 150}}, TRUE);
    CGroupObject* group = Group({b, c});
    // A marked object can't be selected. It lies between a and b in the document, so the expected
    // list a, b, c shows that it is passed over and doesn't end the walk.
    hidden->SetMarker(1);
    // The frames of the sewing order are deselected only if the frame reports such a window, so
    // without this flag the first call expected below would not be recorded.
    frame.hasSewingOrderWindow = TRUE;

    CCommandsCmdUI before;
    view->OnUpdateSelectAll(&before);
    EXPECT_TRUE(before.enabled);
    view->OnSelectAll();
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{a, b, c}));
    ASSERT_EQ(view->m_SelectGroupList.GetCount(), 1);
    EXPECT_EQ(view->m_SelectGroupList.GetHead(), group);
    for (const char* call : {"DeselectSewingOrderFrames notify", "StopStitchSimulation keep", "BackToSelect",
                             "OnSelectionChanged"})
        EXPECT_TRUE(frame.Called(call)) << call;

    // With the unselectable one the counts still differ: the rule compares them only.
    hidden->SetMarker(0);
    // With the marker gone all four objects are taken, the selected count equals the document's
    // count, and the update handler below has to disable the command.
    view->OnSelectAll();
    CCommandsCmdUI after;
    view->OnUpdateSelectAll(&after);
    EXPECT_FALSE(after.enabled);
}

// Select next and previous over the top-level order a, group {b, c}, d with the tool at select.
TEST_F(SelectCommands, SelectNextAndPreviousWalkTheTopLevelOrder) {
    CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
    CEmbLine* b = Line({{0, 100}, {100, 100}}, TRUE);
    CEmbLine* c = Line({{0, 150}, {100, 150}}, TRUE);
    CEmbLine* d = Line({{0, 200}, {100, 200}}, TRUE);
    Group({b, c});
    // One step: the objects to select first, the direction, and the objects that have to be
    // selected afterwards. A group is written as its members, since Selected lists those.
    struct Case {
        const char* name;
        std::vector<CEmbObj*> before;
        bool next;
        std::vector<CEmbObj*> after;
    };
    // What counts is top-level items, not objects. The selection b, c is two objects but one item,
    // so next steps from it to d. The selection a, d is two items, so either direction first
    // reduces it to a, without stepping. Wrapping joins both ends: next from d gives a, and
    // previous from a gives d.
    const std::vector<Case> cases = {
        {"next from nothing takes the first", {}, true, {a}},
        {"previous from nothing takes the last", {}, false, {d}},
        {"next enters the group whole", {a}, true, {b, c}},
        {"next leaves the group", {b, c}, true, {d}},
        {"next wraps at the end", {d}, true, {a}},
        {"previous wraps at the start", {a}, false, {d}},
        {"previous enters the group whole", {d}, false, {b, c}},
        {"two items collapse to the first", {a, d}, true, {a}},
        {"two items collapse to the first in order", {a, d}, false, {a}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        view->ClearSelection();
        // Goes through the group-aware selection on purpose: offering b already brings in its
        // whole group, as a click in the view would, so the step starts from the group and not
        // from a loose member.
        for (CEmbObj* object : t.before)
            view->SelectObjectOrGroup(object);
        // The setup above has made its own calls to the frame. They are dropped so that the checks
        // below see what the step itself did.
        frame.Forget();
        if (t.next)
            view->OnSelectNext();
        else
            view->OnSelectPrevious();
        EXPECT_EQ(Selected(), t.after);
        // Compares with the direction rather than expecting TRUE, so the previous command is also
        // checked for not clearing the frames.
        EXPECT_EQ(frame.Called("ClearSewingOrderSelection"), t.next) << "only next clears the frames";
        EXPECT_TRUE(frame.Called("OnSelectionChanged"));
    }
}

// A member selected without its group (as the sewing-order window can) steps from its group's
// place in the order.
TEST_F(SelectCommands, ALoneGroupMemberStepsFromItsGroupsPlace) {
    // The order is a, group {b, c}, d. From c alone, next gives d, and previous gives a and not b,
    // because the position used is that of the group and not that of the member.
    CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
    CEmbLine* b = Line({{0, 100}, {100, 100}}, TRUE);
    CEmbLine* c = Line({{0, 150}, {100, 150}}, TRUE);
    CEmbLine* d = Line({{0, 200}, {100, 200}}, TRUE);
    Group({b, c});
    Select({c});
    view->OnSelectNext();
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{d});
    Select({c});
    view->OnSelectPrevious();
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
}

// Two rules for marked objects: a step goes on to the following selectable item, and a full round
// without finding one ends at the start. The second matters because a walk that waited for another
// item would never finish.
TEST_F(SelectCommands, SelectNextPassesOverUnselectableObjects) {
    CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
    CEmbLine* hidden = Line({{0, 100}, {100, 100}}, TRUE);
    CEmbLine* c = Line({{0, 200}, {100, 200}}, TRUE);
    hidden->SetMarker(1);
    view->SelectObjectOrGroup(a);
    view->OnSelectNext();
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{c});
    // Everything else unselectable: the walk comes back to where it started.
    c->SetMarker(1);
    // From a the walk now passes hidden and c, both marked, wraps, and meets a again. The
    // selection therefore stays at a and doesn't become empty.
    view->ClearSelection();
    view->SelectObjectOrGroup(a);
    view->OnSelectNext();
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
}

// Point editing a stitch-data object of blocks 0..3 and 4..6: next first finishes the block, then
// moves on, wrapping after the last; previous mirrors it.
TEST_F(SelectCommands, ColourBlocksAreSteppedInPointEditing) {
    CEmbOne* stitches = TwoBlocks();
    std::vector<CSew> parts;
    stitches->CopyPartSews(parts);
    // The cases below need a first and a last block that differ, so the test stops here if the
    // object doesn't split into exactly two parts.
    ASSERT_EQ(parts.size(), 2u);
    CDWordArray first, second;
    // The expected indices come from the object itself, so the cases follow its own numbering of
    // the points. The first and last index are enough, as the points of a block are consecutive.
    stitches->SelectPartPoints(0, first);
    stitches->SelectPartPoints(1, second);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    const DWORD f0 = first[0], f1 = first[first.GetSize() - 1];
    const DWORD s0 = second[0], s1 = second[second.GetSize() - 1];
    // The same two commands serve several tools. With the point tool and an edit target they step
    // through colour blocks and leave the object selection alone, so both must be set before the
    // cases run.
    view->Tools().m_nCurrentTool = TOOL_POINT_EDIT;
    Select({stitches});
    view->m_pEditObj = stitches;

    struct Case {
        const char* name;
        std::vector<DWORD> before;
        bool next;
        std::vector<DWORD> after;
    };
    // With blocks 0..3 and 4..6: next from point 1 gives 1..3, from 3 gives 4..6, and from 6 wraps
    // to 0..3. Previous from 5 gives 4..5, and from 0 wraps to 4..6. A step inside a block keeps
    // the starting point in the result, while a step from its edge drops it.
    const std::vector<Case> cases = {
        {"next from no points takes block 0", {}, true, Range(f0, f1)},
        {"previous from no points takes the last block", {}, false, Range(s0, s1)},
        {"next runs to the end of the block", {f0 + 1}, true, Range(f0 + 1, f1)},
        {"next at a block's end takes the next block", {f1}, true, Range(s0, s1)},
        {"next after the last block wraps to block 0", {s1}, true, Range(f0, f1)},
        {"previous runs back to the block's start", {s0 + 1}, false, Range(s0, s0 + 1)},
        {"previous before block 0 wraps to the last", {f0}, false, Range(s0, s1)},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        SelectPoints({});
        // Fills the array directly, so each case starts from exactly the points it names, whatever
        // the selecting methods would do to them.
        for (DWORD p : t.before)
            view->m_SelectPointArray.Add(p);
        if (t.next)
            view->OnSelectNext();
        else
            view->OnSelectPrevious();
        EXPECT_EQ(Points(), t.after);
    }
    // The edit target is a plain pointer that the test set by hand, so the test also takes it back
    // before the fixture is torn down.
    view->m_pEditObj = nullptr;
}

// The stamp tool steps through the stamps of its object, wrapping, and the stamp dialog follows.
TEST_F(SelectCommands, TheStampToolStepsThroughTheObjectsStamps) {
    CEmbLine* region = Line({{0, 0}, {400, 0}, {400, 400}, {0, 400}}, FALSE);
    // The three stamps differ in one value, 100, 200 and 300, so the comparison below can tell
    // stamp 0 from its neighbours.
    for (int i = 0; i < 3; ++i)
        region->InsertStamp(CStampInfo(nullptr, 100 + 100 * i, 200, 50, 50, 0), i);
    ASSERT_EQ(region->GetStampCount(), 3);
    Select({region});
    view->Tools().m_nCurrentTool = TOOL_STAMP_EDIT;
    // The view holds the current stamp twice, as a copy and as an index. The two have to move
    // together, which is why the step is checked on both m_nCurStamp and m_CurStamp.
    view->SetCurrentStamp(region->GetStamp(2), 2);
    view->OnSelectNext();
    EXPECT_EQ(view->m_nCurStamp, 0);
    EXPECT_TRUE(view->m_CurStamp == region->GetStamp(0));
    EXPECT_TRUE(frame.Called("RefreshStampDialog"));
    // Two steps back from stamp 0: the first wraps to 2, the second reaches 1.
    view->OnSelectPrevious();
    view->OnSelectPrevious();
    EXPECT_EQ(view->m_nCurStamp, 1);
    // Without a current stamp nothing steps.
    view->SetCurrentStamp(CStampInfo(), -1);
    view->OnSelectNext();
    EXPECT_EQ(view->m_nCurStamp, -1);
    view->Tools().m_nCurrentTool = TOOL_SELECT;
}

// A group is taken only if all objects below it are selected, nested groups included, and then the
// outermost such group counts. The outer group here holds d directly and b and c through the inner
// one.
TEST_F(SelectCommands, WideningTakesWholeGroupsOnly) {
    CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
    CEmbLine* b = Line({{0, 100}, {100, 100}}, TRUE);
    CEmbLine* c = Line({{0, 200}, {100, 200}}, TRUE);
    CEmbLine* d = Line({{0, 300}, {100, 300}}, TRUE);
    CGroupObject* inner = Group({b, c});
    CGroupObject* outer = Group({d}, {inner});
    // Part of the outer group: nothing widens.
    Select({a, b, c});
    view->ExpandSelectionToGroups();
    EXPECT_TRUE(view->m_SelectGroupList.IsEmpty());
    // All of it: the top-most group is selected.
    Select({a, b, c, d});
    view->ExpandSelectionToGroups();
    EXPECT_TRUE(view->m_SelectGroupList.Find(outer));
    // A single object is left alone even when it fills its group.
    CEmbLine* e = Line({{0, 400}, {100, 400}}, TRUE);
    Group({e});
    Select({e});
    // The outer group may still be listed from the step before. Emptying the list makes the check
    // below judge this one call.
    view->m_SelectGroupList.RemoveAll();
    view->ExpandSelectionToGroups();
    EXPECT_TRUE(view->m_SelectGroupList.IsEmpty());
}

// Three outcomes: setting the unit already in use writes nothing, a refusal by the stamp dialog
// leaves unit and settings as they were, and a real change is stored, passed to the frame and
// followed by a refresh.
TEST_F(SelectCommands, TheUnitIsWrittenOnlyWhenItChanges) {
    view->SetSystemUnit(0);
    EXPECT_TRUE(frame.writes.empty());
    EXPECT_FALSE(frame.Called("SetUnit 0"));

    // The dialog is asked before anything changes. If the unit were switched first, a refused
    // entry would be left standing in the wrong unit.
    frame.stampDialogValid = FALSE;
    view->OnUnitInch();
    EXPECT_EQ(view->GetUnit(), 0) << "the stamp dialog refused";
    EXPECT_TRUE(frame.writes.empty());

    frame.stampDialogValid = TRUE;
    view->OnUnitInch();
    EXPECT_EQ(view->GetUnit(), 1);
    EXPECT_EQ(frame.writes[CRecordingViewFrame::Key("SystemUnit")], 1);
    EXPECT_TRUE(frame.Called("SetUnit 1"));
    EXPECT_TRUE(frame.Called("RefreshAfterDocumentChange"));
}

TEST_F(SelectCommands, TheSewingOrderPaneTogglesAndIsTickedWhenShown) {
    view->OnToggleSewingOrderPane();
    EXPECT_TRUE(frame.sewingOrderPaneVisible);
    CCommandsCmdUI shown;
    view->OnUpdateSewingOrderPane(&shown);
    EXPECT_EQ(shown.checked, 1);
    EXPECT_TRUE(shown.enabled);
    view->OnToggleSewingOrderPane();
    EXPECT_FALSE(frame.sewingOrderPaneVisible);
    // While the view is in split mode the item is disabled, although the toggle itself worked just
    // before. The mode is switched off again at the end.
    view->SetSplitMode(TRUE);
    CCommandsCmdUI busy;
    view->OnUpdateSewingOrderPane(&busy);
    EXPECT_FALSE(busy.enabled);
    view->SetSplitMode(FALSE);
}

// A standard page has no hoop parts to divide, so the plain property dialog runs. The simulation
// is stopped and the sewing-order frames are cleared, and the current part is back at -1, meaning
// none, once the command returns.
TEST_F(SelectCommands, DesignPropertyOnAStandardPageShowsPartZeroWhileTheDialogRuns) {
    Hoop(0);
    Stitches(0, 0);
    view->OnDesignProperty();
    EXPECT_TRUE(frame.Called("RunDesignPropertyDialog"));
    EXPECT_TRUE(frame.Called("StopStitchSimulation keep"));
    EXPECT_TRUE(frame.Called("ClearSewingOrderSelection"));
    EXPECT_EQ(doc->m_nCurrentPart, -1);
}

// A two-position hoop with an object far off both positions: Cancel selects the object and no
// dialog comes; OK goes on to the divided-design dialog.
TEST_F(SelectCommands, DesignPropertyOnATwoPositionHoopAsksAboutAnObjectThatFitsNoPart) {
    Hoop(12);
    ASSERT_TRUE(doc->m_WrkSheet.IsMultiPositionHoop());
    Stitches(0, 0);
    Stitches(4000, 4000);
    CEmbObj* off = nullptr;
    // Builds the parts once just to learn which object the document reports. The command must
    // later select this same object, so the test doesn't depend on which of the two it is.
    ASSERT_FALSE(doc->BuildHoopStitchData(&off));
    ASSERT_NE(off, nullptr);
    // Discards the result of the trial build above, so the command has to build the parts and run
    // into the object by itself.
    doc->InvalidateStitchData();

    // FALSE stands for Cancel in the question. The selection then moves to the object so the user
    // can find it, and neither dialog nor whole-page view may follow.
    frame.askAnswer = FALSE;
    view->OnDesignProperty();
    EXPECT_EQ(frame.messages, std::vector<UINT>{8859});
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{off});
    EXPECT_TRUE(frame.Called("BackToSelect"));
    EXPECT_EQ(frame.Count("RunDesignPropertyDialog"), 0);
    EXPECT_EQ(app.m_nWholePageShows, 0);
    // The recorded call carries arguments, so it can't be looked up by its bare name. rfind with
    // position 0 tests whether a call starts with the given text.
    for (const std::string& call : frame.calls)
        EXPECT_EQ(call.rfind("RunDividedDesignDialog", 0), std::string::npos);

    frame.Forget();
    view->ClearSelection();
    frame.askAnswer = TRUE;
    view->OnDesignProperty();
    EXPECT_EQ(app.m_nWholePageShows, 1);
    // The last number is the count of hoop parts in the document, read after the command has built
    // them. The dialog must have been told the same count.
    EXPECT_TRUE(frame.Called("RunDividedDesignDialog 1 " + std::to_string(doc->m_HoopSewArray.GetSize())));
    // After OK the object that fits no part is accepted as it is, so it isn't selected, and the
    // display of the hoop positions and the current part are both reset.
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(view->m_bShowHoopPositions);
    EXPECT_EQ(doc->m_nCurrentPart, -1);
}

TEST_F(SelectCommands, NameDropNeedsNamesAndRebuildsAfterTheDialog) {
    CCommandsCmdUI none;
    view->OnUpdateNameDrop(&none);
    EXPECT_FALSE(none.enabled);
    // The command is run directly although the menu item is disabled, since the check for names
    // belongs to the update handler. The dialog still opens in a design without any.
    view->RunNameDrop();
    EXPECT_TRUE(frame.Called("StopStitchSimulation keep"));
    EXPECT_TRUE(frame.Called("RunNameDropListDialog"));
    EXPECT_TRUE(frame.Called("UpdateThreadColorApplyButton"));
}

// The results lists are scripts: each dialog that opens takes its next answer from the list of its
// kind. Together with the recorded calls this lets a test play a whole sequence of dialogs without
// showing one.
class TemplateSequence : public SelectCommands {
protected:
    void SetUp() override {
        SelectCommands::SetUp();
        frame.templatePath = "template.hds";
    }
    // Keeps the calls that start with "Template", which are the dialogs. OpenTemplateDocument
    // contains the word but doesn't start with it, so it is left out.
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> list;
        for (const std::string& call : frame.calls)
            if (call.rfind("Template", 0) == 0)
                list.push_back(call);
        return list;
    }
};

// The answers play as follows: select OK, text Back, select OK, text OK, output OK, which starts
// again, then select OK, text OK, output Cancel. That makes eight dialogs, and the lists of three,
// three and two answers are used up exactly.
TEST_F(TemplateSequence, BackReturnsToTheSelectionAndOkOnTheOutputStartsAgain) {
    frame.frameMaximized = TRUE;
    frame.templateSelectResults = {IDOK, IDOK, IDOK};
    frame.templateTextResults = {1182, IDOK, IDOK};
    frame.templateOutputResults = {IDOK, 2};
    view->NewFromTemplate();
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{"TemplateSelect 0", "TemplateText 10", "TemplateSelect 0",
                                                   "TemplateText 10", "TemplateOutput", "TemplateSelect 0",
                                                   "TemplateText 10", "TemplateOutput"}));
    EXPECT_TRUE(frame.Called("NewEmptyDesign")) << "cancel ends with a new design";
    // The frame is minimized before the first dialog and restored as the very last step, maximized
    // here because it was so at the start.
    EXPECT_EQ(frame.calls.front(), "MinimizeFrame");
    EXPECT_EQ(frame.calls.back(), "RestoreFrame maximized");
    EXPECT_FALSE(view->m_bNewFromTemplate);
}

// Keeping the design ends the sequence after one round, without the new empty design that Cancel
// brings. The frame wasn't maximized, so it is restored plainly.
TEST_F(TemplateSequence, KeepOnTheOutputKeepsTheDesign) {
    frame.templateSelectResults = {IDOK};
    frame.templateTextResults = {IDOK};
    frame.templateOutputResults = {9274};
    view->NewFromTemplate();
    EXPECT_FALSE(frame.Called("NewEmptyDesign"));
    EXPECT_EQ(app.m_nWholePageShows, 1);
    EXPECT_TRUE(frame.Called("BackToSelect"));
    EXPECT_TRUE(frame.Called("OpenTemplateDocument"));
    EXPECT_EQ(frame.calls.back(), "RestoreFrame");
}

// Opening comes after the selection dialog, so a failure there means that neither the text nor the
// output dialog appears, and the view is left with a new design.
TEST_F(TemplateSequence, ATemplateThatCannotBeOpenedEndsWithANewDesign) {
    frame.templateOpens = FALSE;
    frame.templateSelectResults = {IDOK};
    view->NewFromTemplate();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"TemplateSelect 0"});
    EXPECT_TRUE(frame.Called("NewEmptyDesign"));
}

TEST(SplitSewsByColor, ARunStartsAtEveryColourChangeAndEachListRecordsItsStart) {
    CPoints points;
    points.Add(CPoint(0, 0));
    points.Add(CPoint(10, 0));
    CSew first;
    first.InsertAt(0, CSewSeg(SewSegStitch, 5, points, 1));
    first.InsertAt(1, CSewSeg(SewSegStitch, 7, points, 1));
    first.InsertAt(2, CSewSeg(SewSegStitch, 7, points, 1));
    CSew second;
    second.InsertAt(0, CSewSeg(SewSegStitch, 7, points, 1));
    CSewArray lists;
    lists.Add(first);
    lists.Add(CSew());
    lists.Add(second);
    // The list starts with three blank entries. They have to be thrown away, or the result would
    // hold six instead of three.
    std::vector<CSew> playList(3);
    std::vector<int> starts;
    // Colours 5, 7, 7 give entries 0 and 1, and the first list starts at 0. The empty list adds no
    // entry but still records 2, the next free index. The last list starts at 2 as well, and its 7
    // gets an entry of its own although the entry before it has the same colour.
    CHoopdeskView::SplitSewsByColor(playList, starts, lists);
    ASSERT_EQ(playList.size(), 3u);
    EXPECT_EQ(playList[0].GetSize(), 1);
    EXPECT_EQ(playList[1].GetSize(), 2) << "equal colours stay in one entry";
    EXPECT_EQ(playList[1].GetAt(0).GetColor(), 7u);
    EXPECT_EQ(playList[2].GetSize(), 1) << "a new list starts a new entry";
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 2}));
}

TEST_F(SelectCommands, TheSimulationOfTheWholeDesignGetsOneEntryPerColourRun) {
    Hoop(0);
    Stitches(0, 0, kBlue);
    Stitches(200, 0, kRed);
    // TRUE marks the call as coming from the play button. Without a selection the whole design is
    // handed over as a single part, so there is one start, at 0, and no list of objects.
    EXPECT_TRUE(view->SetUpStitchSimulation(TRUE));
    EXPECT_TRUE(frame.Called("ResetSimulator"));
    EXPECT_EQ(frame.partStarts, std::vector<int>{0});
    ASSERT_GE(frame.playList.size(), 2u);
    EXPECT_EQ(frame.playList.front().GetAt(0).GetColor(), kBlue);
    EXPECT_EQ(frame.playList.back().GetAt(0).GetColor(), kRed);
    EXPECT_TRUE(frame.simulateHasData);
    EXPECT_FALSE(frame.simulateByParts);
    EXPECT_TRUE(frame.simulatedObjects.empty());
    EXPECT_TRUE(frame.Called("PrepareSimulator " + std::to_string(view->m_nDisplayMode)));
}

TEST_F(SelectCommands, TheSimulationOfASelectionHandsOverItsObjects) {
    Hoop(0);
    Stitches(0, 0, kBlue);
    CEmbOne* chosen = Stitches(200, 0, kRed);
    view->AddToSelection(chosen, FALSE);
    // The document reaches the view's selection through its services, as the frame's host does.
    docHost.m_Selection.AddTail(chosen);
    // The selection is read in two places, the view's own list and the document's services, so the
    // test gives both the same object. The services object is a member of the fixture because the
    // document keeps using it after the test body has ended.
    doc->SetDocServices(docHost);
    EXPECT_TRUE(view->SetUpStitchSimulation(TRUE));
    EXPECT_EQ(frame.simulatedObjects, std::vector<CObject*>{chosen});
    ASSERT_FALSE(frame.playList.empty());
    // Checking each entry for red proves that no stitches of the unselected blue object slipped
    // into the play list.
    for (const CSew& entry : frame.playList)
        EXPECT_EQ(entry.GetAt(0).GetColor(), kRed);
}

// Nothing is prepared while the simulator is playing (for the play button) or while an arrow key
// is held (for every caller).
TEST_F(SelectCommands, ABusyOrActiveSimulatorIsLeftAlone) {
    Stitches(0, 0);
    struct Case {
        BOOL active, busy, explicitCall;
        bool left;
    };
    // Columns are active, busy, explicit call and expected to be left alone. A playing simulator
    // stops the play button's call but not a quiet one, while a busy one stops both.
    for (const Case& t : {Case{TRUE, FALSE, TRUE, true}, Case{TRUE, FALSE, FALSE, false},
                          Case{FALSE, TRUE, FALSE, true}, Case{FALSE, TRUE, TRUE, true}}) {
        frame.Forget();
        frame.simulatorActive = t.active;
        frame.simulatorBusy = t.busy;
        // The call reports success even if it did nothing, so the result can't tell the cases
        // apart. Whether the simulator was reset shows if anything was prepared.
        EXPECT_TRUE(view->SetUpStitchSimulation(t.explicitCall));
        EXPECT_EQ(!frame.Called("ResetSimulator"), t.left);
    }
}

// A two-position hoop with an object off both positions: the play button is told and the object
// is selected; a quiet call only clears the has-data flag.
TEST_F(SelectCommands, ASimulationThatCannotBeDividedNamesTheObject) {
    Hoop(12);
    Stitches(0, 0);
    Stitches(4000, 4000);
    CEmbObj* off = nullptr;
    ASSERT_FALSE(doc->BuildHoopStitchData(&off));
    ASSERT_NE(off, nullptr);
    doc->InvalidateStitchData();
    // Set beforehand so that the check further down sees it being cleared, and not merely never
    // set.
    frame.simulateHasData = TRUE;
    EXPECT_FALSE(view->SetUpStitchSimulation(TRUE));
    EXPECT_EQ(frame.messages, std::vector<UINT>{664});
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{off});
    EXPECT_FALSE(frame.simulateHasData);

    view->ClearSelection();
    frame.Forget();
    // The same design gives TRUE here and FALSE above. A quiet call doesn't show a message or
    // touch the play list; it records that the simulation runs by parts and leaves the failure to
    // be reported when play is pressed.
    EXPECT_TRUE(view->SetUpStitchSimulation(FALSE)) << "a quiet call leaves the parts to the play button";
    EXPECT_TRUE(frame.simulateByParts);
    EXPECT_FALSE(frame.Called("SetSimulatorPlayList"));
    EXPECT_TRUE(frame.messages.empty());
}

} // namespace
