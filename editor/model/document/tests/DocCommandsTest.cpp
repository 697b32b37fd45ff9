// The document's edit commands and their enabling rules: the one table of rules through every
// update handler, the message map, and the commands on the selection over the real editing view.
#include "editor/model/document/DocumentCommandView.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include "editor/ui/view/tests/EditStepFixture.h"

#include "platform/ui/messages/CmdUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Checks which commands the document offers in a given state and what they do when run, partly by
// sending ids through the message map as the framework does and partly by calling handlers
// directly. A test sets the state through the view's selection and through the windowless
// services, which hold the tool number, the drag flags and the ready answers of the dialogs. A
// small CCmdUI then records what an update handler answers. Tests of the commands look at
// outlines, the undo count and the counters of the services. The conversions of dialog entries are
// static functions and are tested without a document.
class DocCommandsCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // The start value -1 stands for a handler that gave no answer. It is not zero, so EXPECT_FALSE
    // does not take a missing answer for a disabled command.
    BOOL enabled = -1;
    int checked = -1;
};

class DocCommands : public EditStepFixture {
protected:
    CWindowlessDocServices& services() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }

    void SetUp() override {
        EditStepFixture::SetUp();
        // Without an editing view the rules answer FALSE, as the first test shows, so the view has
        // to be connected before a rule is asked.
        services().m_pDesignView = view;
    }
    // Sides are in tenths of a millimetre, as the page of a 200 mm hoop runs to 2000; the default
    // of 100 is 10 mm.
    CEmbLine* Square(int x, int y, int side = 100) {
        return Line({CPoint(x, y), CPoint(x + side, y), CPoint(x + side, y + side), CPoint(x, y + side)}, FALSE);
    }
    // The update as the framework runs it: through the document's message map.
    DocCommandsCmdUI Update(UINT id) {
        DocCommandsCmdUI ui;
        // The id goes into the object as well as to the map, because an update handler receives
        // only the CCmdUI and can tell from it which command is asked for.
        ui.m_nID = id;
        doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    BOOL Enabled(UINT id) { return Update(id).enabled; }
    // Copies the points out, so an outline taken before a command can be compared after the path
    // has changed.
    static std::vector<CPoint> Outline(CEmbPath* path) {
        CPolylineBufI polyline;
        path->GetOutline(polyline);
        return std::vector<CPoint>(polyline.m_pBuf.get(), polyline.m_pBuf.get() + polyline.m_nCount);
    }
};

// ---- the rules

TEST_F(DocCommands, EveryRuleIsOffWithoutAnEditingView) {
    // Two squares are selected so that it is the missing view, and not an empty selection, that
    // turns the commands off.
    Select({Square(0, 0), Square(300, 0)});
    services().m_pDesignView = nullptr;
    for (UINT id : {57634u, 8230u, 32776u, 32835u, 8310u, 32833u, 32787u, 8320u, 8306u, 32828u, 8967u, 8361u})
        EXPECT_FALSE(Enabled(id)) << id;
}

// For each command, a state that enables it and the changes that disable it.
TEST_F(DocCommands, SelectionRulesFollowSelectionToolAndKinds) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(300, 0);
    CEmbOne* stitches = Stitches(600, 0);
    // One row is one state with the answer expected in it. For instance {57634, {a}, 1, FALSE}
    // selects one outline, sets tool 1 and expects the command to be off, while the same selection
    // with tool 0 turns it on.
    struct Case {
        UINT id;
        std::vector<CEmbObj*> selection;
        int tool;
        BOOL expected;
    };
    const std::vector<Case> cases = {
        // copy, cut, duplicate, 32834, centre on page, decorative pattern: a selection and the select tool
        {57634, {a}, 0, TRUE}, {57634, {}, 0, FALSE}, {57634, {a}, 1, FALSE},
        {57635, {a}, 0, TRUE}, {8231, {a}, 0, TRUE}, {8231, {}, 0, FALSE},
        {32834, {a}, 0, TRUE}, {32800, {a}, 0, TRUE}, {32800, {a}, 19, FALSE},
        {8395, {a}, 0, TRUE}, {8395, {}, 0, FALSE},
        // mirror and size need a scalable selection
        {32777, {a}, 0, TRUE}, {32776, {}, 0, FALSE}, {8310, {a, stitches}, 0, TRUE},
        // align needs two items with the select tool
        {32835, {a, b}, 0, TRUE}, {32840, {a}, 0, FALSE}, {32837, {a, b}, 1, FALSE},
        // rotate
        {32833, {a}, 0, TRUE}, {32833, {a}, 1, FALSE},
        // group: two top-level items
        {8320, {a}, 0, FALSE}, {8320, {a, b}, 0, TRUE}, {8320, {a, b}, 1, FALSE},
        // convert to stitch data: something other than stitch data
        {32828, {stitches}, 0, FALSE}, {32829, {a, stitches}, 0, TRUE}, {32830, {}, 0, FALSE},
        // the stitch-object commands: every selected object stitch data that may be scaled
        {32826, {stitches}, 0, TRUE}, {32858, {a, stitches}, 0, FALSE}, {8952, {}, 0, FALSE},
        // offset outlines: one closed outline
        {8950, {a}, 0, TRUE}, {8950, {a, b}, 0, FALSE}, {8950, {a}, 1, FALSE},
    };
    for (const Case& c : cases) {
        // The list is replaced for each row, so no row depends on the one before it.
        view->m_SelectList.RemoveAll();
        for (CEmbObj* object : c.selection)
            view->m_SelectList.AddTail(object);
        services().m_nCurrentTool = c.tool;
        EXPECT_EQ(Enabled(c.id), c.expected) << c.id << " with " << c.selection.size() << " selected, tool " << c.tool;
    }
}

TEST_F(DocCommands, IdleRulesWaitForDragsAndSplitMode) {
    Select({Square(0, 0)});
    // Paste, 57637, is among the ids below and is enabled only when the clipboard holds a design.
    services().m_bClipboardHasDesign = TRUE;
    // Pointers to members let one loop set each flag in turn on the services.
    BOOL CWindowlessDocServices::*const flags[] = {
        &CWindowlessDocServices::m_bCurveDrawing, &CWindowlessDocServices::m_bPunchDrawing,
        &CWindowlessDocServices::m_bLayoutCopyDragging, &CWindowlessDocServices::m_bSplitMode};
    for (UINT id : {57637u, 57604u, 8963u, 32787u, 32786u, 32850u}) {
        // Checked with all flags down first, so that a later FALSE can only come from the one flag
        // raised.
        EXPECT_TRUE(Enabled(id)) << id;
        for (auto flag : flags) {
            services().*flag = TRUE;
            EXPECT_FALSE(Enabled(id)) << id;
            // Lowered again before the next flag is tried; otherwise the flags after it would
            // prove nothing.
            services().*flag = FALSE;
        }
    }
    // paste asks only whether our format is there
    services().m_bClipboardHasDesign = FALSE;
    EXPECT_FALSE(Enabled(57637));
    // save needs a modified design
    EXPECT_FALSE(Enabled(57603));
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(Enabled(57603));
}

TEST_F(DocCommands, GroupRulesCountTopLevelItems) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(300, 0);
    CEmbLine* c = Square(600, 0);
    CGroupObject* group = Group({b, c});
    // one ungrouped object: nothing to group
    Select({a});
    EXPECT_FALSE(Enabled(8320));
    // one ungrouped object and one top-level group
    Select({a, b, c});
    // Select names the objects only, so the group is added by hand. The square outside and the
    // group then make the two items that grouping needs.
    view->m_SelectGroupList.AddTail(group);
    EXPECT_TRUE(Enabled(8320));
    EXPECT_TRUE(Enabled(8307));
    EXPECT_TRUE(Enabled(8321));
    // a selection that splits the group
    view->m_SelectGroupList.RemoveAll();
    // Here b is selected without c and the group is not in the list, so the group is only partly
    // covered and both grouping and ungrouping are off.
    Select({a, b});
    EXPECT_FALSE(Enabled(8320));
    EXPECT_FALSE(Enabled(8321));
    view->m_SelectGroupList.RemoveAll();
}

TEST_F(DocCommands, ExportNeedsObjectsThatMayAllBeScaled) {
    EXPECT_FALSE(Enabled(32827));
    Square(0, 0);
    EXPECT_TRUE(Enabled(32827));
    // A stitch object built by hand from one segment and a mask. It may not be scaled, unlike the
    // one the Stitches helper gives in the selection test, and one such object turns export off
    // for the whole design although the square alone allowed it.
    CPoints points;
    for (const CPoint& p : {CPoint(0, 500), CPoint(30, 500), CPoint(60, 530)})
        points.Add(p);
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, kBlue, points, 1));
    CMask mask;
    mask.SetMask(0, 500, 60, 530, 0, 0, 0, 0);
    Add(new CEmbOne(Services(), sew, mask, 0));
    EXPECT_FALSE(Enabled(32827));
}

TEST_F(DocCommands, DeletePointsNeedsSelectedPointsOfAnEditableTarget) {
    auto* circle = Add(new CEmbCirc(Services(), CRect(0, 0, 200, 200), 0));
    // Tool 1 is the point-edit tool, under which the delete command follows the rule for points
    // instead of the one for objects.
    services().m_nCurrentTool = 1;
    view->AddToSelection(circle, TRUE);
    SelectPoints({0});
    EXPECT_FALSE(Enabled(8306));
    EXPECT_FALSE(Enabled(8300));
    EXPECT_FALSE(Enabled(8230)); // delete follows the point rule with the point-edit tool
    // The circle has to leave the selection before the outline becomes the target, or the answers
    // below would not be about the outline alone.
    view->ClearSelection();
    CEmbLine* line = Square(300, 0);
    view->AddToSelection(line, TRUE);
    SelectPoints({1});
    EXPECT_TRUE(Enabled(8306));
    EXPECT_TRUE(Enabled(8230));
    // The outline is still the target, so the missing point alone turns the command off.
    SelectPoints({});
    EXPECT_FALSE(Enabled(8306));
}

TEST_F(DocCommands, DeleteWithTheStampToolNeedsAPickedStamp) {
    Select({Square(0, 0)});
    services().m_nCurrentTool = 17;
    // The value -1 means that no stamp is picked; 0 is already a valid index, so a rule testing
    // for nonzero would fail the next check.
    view->m_nCurStamp = -1;
    EXPECT_FALSE(Enabled(8230));
    view->m_nCurStamp = 0;
    EXPECT_TRUE(Enabled(8230));
    // The stamp is still picked here, which shows that the rule needs a selected object as well.
    Select({});
    EXPECT_FALSE(Enabled(8230));
    view->m_nCurStamp = -1;
}

TEST_F(DocCommands, AlignNeedsTwoItemsNotOneDoughnutOrOneGroup) {
    CEmbLine* outer = Square(0, 0, 1000);
    // The holes span 100 to 300 and 500 to 700, so both lie inside the outer square of 0 to 1000
    // and do not touch each other.
    CEmbLine* hole1 = Square(100, 100, 200);
    CEmbLine* hole2 = Square(500, 500, 200);
    CObList holes;
    holes.AddTail(hole1);
    holes.AddTail(hole2);
    outer->SetDoughnut(holes);
    // Two objects are selected, but as holes of the same doughnut they count as one item.
    // Replacing one by a square outside makes two.
    Select({hole1, hole2});
    EXPECT_FALSE(Enabled(32835));
    CEmbLine* other = Square(2000, 0);
    Select({hole1, other});
    EXPECT_TRUE(Enabled(32835));
    // all of one group: nothing to align against, unless the selection splits it
    CEmbLine* a = Square(3000, 0);
    CEmbLine* b = Square(3300, 0);
    CGroupObject* group = Group({a, b});
    Select({a, b});
    // With the group itself in the list its two members count as one item, so there is nothing to
    // align.
    view->m_SelectGroupList.AddTail(group);
    EXPECT_FALSE(Enabled(32838));
    view->m_SelectGroupList.RemoveAll();
}

TEST_F(DocCommands, OptimisationCheckFollowsTheDocument) {
    doc->m_nOptimizeEntryExitPoint = 1;
    EXPECT_EQ(Update(32850).checked, 1);
    doc->m_nOptimizeEntryExitPoint = 0;
    EXPECT_EQ(Update(32850).checked, 0);
}

// ---- the message map

TEST_F(DocCommands, EveryMapEntryReachesTheDocument) {
    const UINT commands[] = {57634, 57635, 8230,  8231,  32777, 32776, 57637, 57643, 57644, 32835, 32836, 32837, 32838,
                             32839, 32840, 8310,  32833, 32786, 32787, 32827, 32779, 32771, 32772, 8301,  8302,  8303,
                             8304,  8305,  8306,  8320,  8321,  32800, 32828, 32829, 32830, 8963,  32825, 8953,  32826,
                             32858, 32850, 8395,  32844, 32849, 8950,  8361,  8362,  8363,  8952};
    const UINT updates[] = {57634, 57635, 8230,  8231,  32777, 32776, 57637, 57643, 57644, 8310,  32833, 32786,
                            32787, 32827, 32779, 32771, 8390,  32772, 8301,  8302,  8303,  8304,  8305,  8306,
                            8300,  8320,  8321,  32800, 32828, 32829, 32830, 8963,  32825, 8953,  32826, 32858,
                            32850, 8395,  32844, 32849, 8950,  32834, 8307,  8967,  8952};
    const UINT ranges[] = {32835, 32836, 32837, 32838, 32839, 32840, 8360, 8361, 8362, 8363};
    // The two sizes guard the lists themselves: an id dropped from one by accident fails here
    // instead of going unchecked.
    EXPECT_EQ(std::size(commands), 49u);
    EXPECT_EQ(std::size(updates), 45u);
    for (UINT id : commands) {
        // Given a handler info, OnCmdMsg only looks up the handler and fills in the structure
        // without calling it. So no command runs in these loops, and the null passed in place of a
        // CCmdUI is not used.
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
        // The target must be the document itself, not another object that the message could be
        // routed to.
        EXPECT_EQ(info.pTarget, doc.get());
    }
    for (UINT id : updates) {
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, nullptr, &info)) << id;
    }
    for (UINT id : ranges) {
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, nullptr, &info)) << id;
    }
    // the map's 96 entries and the save pair ahead of the framework's
    int entries = 0;
    // Walks the document class's own map up to the closing entry, whose function pointer is null.
    // Maps of base classes are not followed, so a new or removed entry changes the count and needs
    // the number below changed with it.
    for (const AFX_MSGMAP_ENTRY* e = static_cast<CCmdTarget*>(doc.get())->GetMessageMap()->lpEntries; e->pfn; ++e)
        ++entries;
    EXPECT_EQ(entries, 100);
}

// Each update id gives through the map what its named handler gives, in states that tell them
// apart.
TEST_F(DocCommands, UpdatesThroughTheMapAnswerAsTheNamedHandlers) {
    using Handler = void (CHoopdeskDoc::*)(CCmdUI*);
    struct Entry {
        UINT id;
        Handler handler;
    };
    const Entry entries[] = {
        {57634, &CHoopdeskDoc::OnUpdateNeedsSelection}, {8230, &CHoopdeskDoc::OnUpdateDelete},
        {32777, &CHoopdeskDoc::OnUpdateMirror},         {32836, &CHoopdeskDoc::OnUpdateAlign},
        {8310, &CHoopdeskDoc::OnUpdateNumericSize},     {32833, &CHoopdeskDoc::OnUpdateNumericRotate},
        {8320, &CHoopdeskDoc::OnUpdateGroupSelection},  {8321, &CHoopdeskDoc::OnUpdateUngroupSelection},
        {8301, &CHoopdeskDoc::OnUpdateToStraightLine},  {8306, &CHoopdeskDoc::OnUpdateDeletePoints},
        {32828, &CHoopdeskDoc::OnUpdateConvertToStitches}, {32786, &CHoopdeskDoc::OnUpdateImportFromTraceforge},
        {32826, &CHoopdeskDoc::OnUpdateStitchObjects},  {8950, &CHoopdeskDoc::OnUpdateOffsetOutlines},
        {8362, &CHoopdeskDoc::OnUpdateStampFromSelection}, {8967, &CHoopdeskDoc::OnUpdateNeedsEditingView},
    };
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(300, 0);
    // No object, one and two, each with tools 0 and 1, give six states in which the 16 handlers
    // are compared.
    const std::vector<std::vector<CEmbObj*>> selections = {{}, {a}, {a, b}};
    for (const auto& selection : selections)
        for (int tool : {0, 1}) {
            view->m_SelectList.RemoveAll();
            for (CEmbObj* object : selection)
                view->m_SelectList.AddTail(object);
            services().m_nCurrentTool = tool;
            for (const Entry& e : entries) {
                DocCommandsCmdUI direct;
                // Set as Update sets it, so that both ways give the handler the same id.
                direct.m_nID = e.id;
                (doc.get()->*e.handler)(&direct);
                // An id mapped to the wrong handler shows up in a state where the two handlers
                // answer differently, which is why several states are needed.
                EXPECT_EQ(Update(e.id).enabled, direct.enabled) << e.id;
            }
        }
}

// ---- the commands

TEST_F(DocCommands, MirrorTwiceGivesTheGeometryBack) {
    CEmbLine* line = Line({CPoint(0, 0), CPoint(300, 40), CPoint(120, 250)}, FALSE);
    Select({line});
    const std::vector<CPoint> before = Outline(line);
    for (UINT id : {32777u, 32776u}) {
        // No handler info is passed this time, so the command is carried out.
        doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
        EXPECT_NE(Outline(line), before) << id;
        doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(Outline(line), before) << id;
    }
    // Two ids run twice each make four steps; mirroring back is a step of its own and does not
    // take the first one away.
    EXPECT_EQ(UndoCount(), 4);
}

TEST_F(DocCommands, RotateByNumbersTurnsTheOtherWay) {
    CEmbLine* turned = Line({CPoint(0, 0), CPoint(300, 0), CPoint(300, 100)}, FALSE);
    CEmbLine* reference = Line({CPoint(0, 0), CPoint(300, 0), CPoint(300, 100)}, FALSE);
    Select({reference});
    // The reference is turned about the centre of its own outline, the same point the command must
    // use for the equal outline, or the two results would be shifted against each other.
    const CPoint centre = view->GetSelectionOutlineRect().CenterPoint();
    // The dialog's 90 must match the view's 270, and 90 + 270 = 360, so the command has to reverse
    // the direction before it turns the selection.
    view->RotateSelection(centre.x, centre.y, 270.0f);
    Select({turned});
    services().m_bDialogOK = TRUE;
    services().m_nRotateAnswer = 90;
    doc->OnNumericRotate();
    EXPECT_EQ(Outline(turned), Outline(reference));
}

TEST(DocNumericSize, FactorsFromTheDialog) {
    struct Case {
        CNumericSizeAnswer answer;
        float sx, sy;
    };
    // Builds an answer in lengths instead of percentages, where a factor is the new side divided
    // by the old one. For 100 x 200 to 150 x 200 the quotients are 1.5 and 1.0, and keeping
    // proportions replaces both by their mean, 1.25.
    const auto size = [](float ow, float oh, float nw, float nh, BOOL keep) {
        CNumericSizeAnswer a;
        a.percentMode = FALSE;
        a.oldWidth = ow, a.oldHeight = oh, a.newWidth = nw, a.newHeight = nh, a.keepProportions = keep;
        return a;
    };
    // Leaves the mode at its default, which is percent, so 150 and 50 become 1.5 and 0.5.
    CNumericSizeAnswer percent;
    percent.widthPercent = 150.0f, percent.heightPercent = 50.0f;
    const Case cases[] = {
        {percent, 1.5f, 0.5f},
        {size(0.0f, 200.0f, 90.0f, 100.0f, FALSE), 1.0f, 0.5f}, // an old width of 0 keeps 1.0
        {size(100.0f, 200.0f, 150.0f, 200.0f, TRUE), 1.25f, 1.25f},
        {size(100.0f, 0.0f, 150.0f, 200.0f, TRUE), 1.5f, 1.0f}, // no averaging over a zero side
    };
    for (const Case& c : cases) {
        // No expected factor is 0, so a factor the function leaves unwritten fails the comparison.
        float sx = 0, sy = 0;
        CHoopdeskDoc::ComputeNumericSizeFactors(c.answer, &sx, &sy);
        EXPECT_FLOAT_EQ(sx, c.sx);
        EXPECT_FLOAT_EQ(sy, c.sy);
    }
}

TEST_F(DocCommands, SizeByNumbersRefusesAZeroFactor) {
    CEmbLine* line = Square(0, 0);
    Select({line});
    const std::vector<CPoint> before = Outline(line);
    services().m_bDialogOK = TRUE;
    // A width of 0 percent would press the outline flat, with no scaling back from it, so the
    // command must refuse it and add no undo step.
    services().m_SizeAnswer.widthPercent = 0.0f;
    // Lowered on purpose: finding it TRUE afterwards shows that the command sets it even when it
    // refuses the size.
    view->m_bRedraw = FALSE;
    doc->OnNumericSize();
    EXPECT_EQ(Outline(line), before);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(view->m_bRedraw);
    services().m_SizeAnswer.widthPercent = 200.0f;
    doc->OnNumericSize();
    EXPECT_EQ(UndoCount(), 1);
    const std::vector<CPoint> after = Outline(line);
    const auto [low, high] = std::minmax_element(after.begin(), after.end(),
                                                 [](const CPoint& p, const CPoint& q) { return p.x < q.x; });
    EXPECT_GE(high->x - low->x, 200); // the view scales its frame, which takes the line in
}

TEST_F(DocCommands, CentreOnPageMovesBetweenTheCentres) {
    // The 200 x 200 mm hoop: a page from 0 to 2000.
    doc->m_WrkSheet.SetSheet(0, 5, UserHoopInfo{}, 0, 200, 200, 0, 10.0f, 0, 0);
    // The numbers below assume a page centre at 1000, so the test stops here if the page is
    // another size.
    ASSERT_EQ(doc->m_WrkSheet.GetSheetRect(), CRect(0, 0, 2000, 2000));
    CEmbLine* line = Line({CPoint(0, 0), CPoint(101, 0), CPoint(101, 101), CPoint(0, 101)}, FALSE);
    Select({line});
    const CRect frame = view->GetSelectionFrameRect();
    doc->OnCenterOnPage();
    // Whole-number division drops the half: the frame's sum of 101 gives 50, not 50.5, and 1000 -
    // 50 = 950. The odd side was chosen so that this rounding shows in the result.
    const int dx = 1000 - (frame.left + frame.right) / 2;
    EXPECT_EQ(view->GetSelectionFrameRect().left, frame.left + dx);
    EXPECT_EQ(view->GetSelectionFrameRect().top, frame.top + 1000 - (frame.top + frame.bottom) / 2);
    // the frame of an outline from 0 to 101 is centred at 50, whatever its line adds at each side
    EXPECT_EQ(dx, 950);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(DocCommands, GroupingAHoleTakesTheWholeDoughnut) {
    CEmbLine* outer = Square(0, 0, 1000);
    CEmbLine* hole = Square(300, 300, 200);
    CObList holes;
    holes.AddTail(hole);
    outer->SetDoughnut(holes);
    CEmbLine* other = Square(2000, 0);
    // The outer outline is not selected, yet it must end up in the group, because a doughnut may
    // not be split between group and design.
    Select({hole, other});
    doc->OnGroupSelection();
    // Stops the test if there is no group, as GetHead must not be called on an empty list.
    ASSERT_EQ(doc->m_GroupList.GetCount(), 1);
    auto* group = static_cast<CGroupObject*>(doc->m_GroupList.GetHead());
    EXPECT_EQ(outer->GetGroup(), group);
    EXPECT_EQ(hole->GetGroup(), group);
    EXPECT_EQ(other->GetGroup(), group);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(DocCommands, DeletingStitchPointsSelectsThePointBefore) {
    CEmbOne* stitches = Stitches(0, 0);
    services().m_nCurrentTool = 1;
    view->AddToSelection(stitches, TRUE);
    SelectPoints({2});
    doc->OnDeletePoints();
    EXPECT_EQ(UndoCount(), 1);
    CDWordArray selected;
    view->GetSelectedPoints(selected);
    // Fatal, because the next line reads element 0. Point 2 was deleted, so the selection must
    // move to 2 - 1 = 1.
    ASSERT_EQ(selected.GetSize(), 1);
    EXPECT_EQ(selected[0], 1u);
    EXPECT_EQ(doc->m_nPointEditResult, 0);
}

TEST_F(DocCommands, DeletePointsBeepsOnOtherObjects) {
    auto* circle = Add(new CEmbCirc(Services(), CRect(0, 0, 200, 200), 0));
    services().m_nCurrentTool = 1;
    view->AddToSelection(circle, TRUE);
    SelectPoints({0});
    // Called directly, past the update rule that would have disabled the command for a circle. The
    // command must therefore refuse by itself, with one beep and no undo step.
    doc->OnDeletePoints();
    EXPECT_EQ(services().m_nBeeps, 1);
    EXPECT_EQ(UndoCount(), 0);
}

// ---- design settings

TEST(DocDesignSettings, EntriesComeBackInTheDocumentsUnits) {
    // Unit 1 takes inches and gives millimetres: 3.9 * 25.4 = 99.06 falls below the minimum side
    // of 100, while 8.0 * 25.4 = 203.2 loses its fraction and gives 203.
    EXPECT_EQ(CHoopdeskDoc::CustomSideFromEntry(3.9f, 1), 100); // 99.06 raised to the minimum
    EXPECT_EQ(CHoopdeskDoc::CustomSideFromEntry(8.0f, 1), 203);
    // 0.2 inch is 5.08 mm and comes back as 10.0, while 1.0 inch is kept as 25.4. An entry of 7.5
    // with unit 0 is left as it is.
    EXPECT_FLOAT_EQ(CHoopdeskDoc::OverlapFromEntry(0.2f, 1), 10.0f);
    EXPECT_FLOAT_EQ(CHoopdeskDoc::OverlapFromEntry(1.0f, 1), 25.4f);
    // With unit 0 a side is not rounded to the nearest whole number: 199.95 goes up to 200, but
    // 199.85 comes back as 199.
    EXPECT_EQ(CHoopdeskDoc::CustomSideFromEntry(199.95f, 0), 200);
    EXPECT_EQ(CHoopdeskDoc::CustomSideFromEntry(199.85f, 0), 199);
    EXPECT_FLOAT_EQ(CHoopdeskDoc::OverlapFromEntry(7.5f, 0), 7.5f);
    // Thread cuts are kept in tenths of a millimetre: 0.5 inch is 12.7 mm, so 127, and 1.25 mm is
    // 12.5 tenths, which rounds up to 13.
    EXPECT_EQ(CHoopdeskDoc::ThreadCutFromEntry(0.5f, 1), 127);
    EXPECT_EQ(CHoopdeskDoc::ThreadCutFromEntry(1.25f, 0), 13);
}

TEST_F(DocCommands, ADecorativePatternDialogClosedWithoutADesignImportsNothing) {
    services().m_bDialogOK = TRUE;
    services().m_strPatternAnswer = "";
    doc->OnImportDecorativePattern();
    // Shows that the dialog did run, so the checks after it are about what follows its closing and
    // not about a command that stopped earlier.
    EXPECT_EQ(services().m_nDialogRuns, 1);
    EXPECT_TRUE(services().m_Reports.empty()) << "no load failure for a design never chosen";
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(DocCommands, DesignSettingsStoreTheOutputSettingsAndChangeThePageInOneStep) {
    services().m_nSystemUnit = 1;
    doc->m_nMinimumThreadCutLength = 254;
    services().m_bDialogOK = FALSE;
    doc->OnDesignSettings();
    // The stored 254 tenths are 25.4 mm, shown as 1.0 with inches as the unit. The values are
    // shown although this run is cancelled, and cancelling adds no undo step.
    EXPECT_FLOAT_EQ(services().m_SettingsShown.minimumThreadCut, 1.0f);
    EXPECT_EQ(UndoCount(), 0);

    services().m_bDialogOK = TRUE;
    // Starts from the values just shown, so the fields not set below go back unchanged.
    CDesignSettingsValues answer = services().m_SettingsShown;
    answer.custom = 1;
    answer.width = 10.0f;
    answer.height = 3.9f;
    answer.overlap = 0.2f;
    answer.maskType = 0;
    answer.optimizeHoopChange = TRUE;
    answer.minimumThreadCut = 0.5f;
    services().m_SettingsAnswer = answer;
    doc->OnDesignSettings();
    EXPECT_EQ(doc->m_nMaskType, 0);
    EXPECT_EQ(doc->m_nOptimizeHoopChange, 1);
    EXPECT_EQ(doc->m_nMinimumThreadCutLength, 127);
    // The output settings go to the profile as well as to the document. The default of 0 differs
    // from both expected values, so a setting that was not written fails.
    EXPECT_EQ(services().GetProfileInt("Hoopdesk", "MinimumThreadCutLength", 0), 127);
    EXPECT_EQ(services().GetProfileInt("Hoopdesk", "OptimizeHoopChange", 0), 1);
    EXPECT_TRUE(doc->IsModified());
    // Page and output settings change together, yet one undo step covers them.
    EXPECT_EQ(UndoCount(), 1);
    int custom = 0, sheet = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
    doc->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    EXPECT_EQ(custom, 1);
    // 10.0 inches are 254 mm, and 3.9 inches are 99.06 mm, raised to the minimum of 100.
    EXPECT_EQ(size, CSize(254, 100));
    EXPECT_FLOAT_EQ(overlap, 10.0f);
}

// ---- the small commands

TEST_F(DocCommands, OptimisationOnLeavesTheEntryExitToolFirst) {
    // Tool 3 is the entry and exit tool, which must be left when the optimisation is turned on.
    services().m_nCurrentTool = 3;
    doc->m_nOptimizeEntryExitPoint = 0;
    doc->OnOptimizeEntryExitPoint();
    EXPECT_EQ(doc->m_nOptimizeEntryExitPoint, 1);
    EXPECT_EQ(services().m_nBackToSelects, 1);
    // The default of -1 tells a stored 1 from a missing entry.
    EXPECT_EQ(services().GetProfileInt("Hoopdesk", "OptimizeEntryExitPoint", -1), 1);
    doc->OnOptimizeEntryExitPoint();
    EXPECT_EQ(doc->m_nOptimizeEntryExitPoint, 0);
    // Still 1 after the second call, so turning the optimisation off does not change the tool.
    EXPECT_EQ(services().m_nBackToSelects, 1);
}

} // namespace
