// The document's Undo and Redo commands: when they are enabled, and what they restore of the
// selection and the current tool around the undo store.
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include "editor/ui/view/tests/EditStepFixture.h"

#include "stitch/patterns/StampInfo.h"

#include "platform/ui/messages/CmdUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class DocUndoRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};

class DocUndo : public EditStepFixture {
protected:
    // The cast to a reference throws std::bad_cast if the document is hosted by other services, so
    // a test stops there instead of setting flags on the wrong object.
    CWindowlessDocServices& services() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }

    void SetUp() override {
        EditStepFixture::SetUp();
        // Set again for each test: the Redo command reports itself disabled while this pointer is
        // null, which the first test below shows by clearing it.
        services().m_pDesignView = view;
    }
    // Four corners with (x, y) as the top left and a side of 100; the first corner is not repeated
    // at the end. Square(0, 0) and Square(300, 0) therefore lie apart.
    CEmbLine* Square(int x, int y) {
        return Line({CPoint(x, y), CPoint(x + 100, y), CPoint(x + 100, y + 100), CPoint(x, y + 100)}, FALSE);
    }
    // A move of the object as one undo step, the object selected.
    void MoveStep(CEmbObj* object) {
        // The command runs into the step before the step is handed over: after the std::move the
        // view owns it and this pointer is empty. The move is 30 to the right, so an undone square
        // at x = 0 has its left edge back at 0.
        auto step = std::make_unique<CAge>();
        view->RunEditCommand(*step, new CMoveCmd(object, 30, 0));
        view->PushEditStep(std::move(step), FALSE);
        Select({object});
    }
    std::vector<CObject*> Selection() const {
        std::vector<CObject*> list;
        // Walks from head to tail, so comparing two of these lists checks the order of the
        // selection as well as its members.
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;)
            list.push_back(view->m_SelectList.GetNext(pos));
        return list;
    }
    BOOL UndoEnabled() {
        // A new recorder for each question, so an answer left from an earlier call cannot be read.
        // Its starting value of -1 is not FALSE, and EXPECT_FALSE fails if the handler never calls
        // Enable.
        DocUndoRecordingCmdUI ui;
        doc->OnUpdateEditUndo(&ui);
        return ui.enabled;
    }
};

TEST_F(DocUndo, UndoWaitsForTheEditorToBeIdle) {
    EXPECT_FALSE(UndoEnabled());
    MoveStep(Square(0, 0));
    EXPECT_TRUE(UndoEnabled());
    BOOL CWindowlessDocServices::*const flags[] = {
        &CWindowlessDocServices::m_bCurveDrawing, &CWindowlessDocServices::m_bPunchDrawing,
        &CWindowlessDocServices::m_bLayoutCopyDragging, &CWindowlessDocServices::m_bSplitMode};
    // Each flag is raised alone and lowered again before the next, which shows that any one of the
    // four blocks Undo and that the waiting step is still there afterwards.
    for (auto flag : flags) {
        services().*flag = TRUE;
        EXPECT_FALSE(UndoEnabled());
        services().*flag = FALSE;
        EXPECT_TRUE(UndoEnabled());
    }
    DocUndoRecordingCmdUI redo;
    doc->OnUpdateEditRedo(&redo);
    EXPECT_FALSE(redo.enabled);
    doc->OnEditUndo();
    doc->OnUpdateEditRedo(&redo);
    EXPECT_TRUE(redo.enabled);
    // The undone step can still be redone here; only the missing design view turns the command
    // off.
    services().m_pDesignView = nullptr;
    doc->OnUpdateEditRedo(&redo);
    EXPECT_FALSE(redo.enabled);
}

TEST_F(DocUndo, UndoWithThePointEditToolKeepsWhatItCanEditAndLeavesTheRest) {
    struct Case {
        const char* what;
        bool rectangle;
        bool pointEdit;  // the object selected again as the point-edit target
        int backToSelect;
    };
    const Case cases[] = {
        {"rectangle", true, false, 1},
        {"outline", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one document, so what the rectangle left behind has to go first.
        // Without the reset of the counter, the outline would read 1 where it expects 0.
        doc->DeleteContents();
        view->ClearSelection();
        services().m_nBackToSelects = 0;
        services().m_nCurrentTool = 1;
        CEmbObj* object = c.rectangle ? static_cast<CEmbObj*>(Add(new CEmbRect(Services(), CRect(0, 0, 100, 50), FALSE)))
                                      : Square(0, 0);
        MoveStep(object);
        doc->OnEditUndo();
        EXPECT_EQ(Selection(), std::vector<CObject*>{object});
        // For the rectangle this asks only that the edit object is something else, null included.
        EXPECT_EQ(view->m_pEditObj == object, c.pointEdit);
        EXPECT_EQ(services().m_nBackToSelects, c.backToSelect);
        EXPECT_EQ(object->GetShapeRect()->left, 0);
    }
}

TEST_F(DocUndo, OnlyTheStampEditingToolKeepsTheCurrentStamp) {
    struct Case {
        int tool;
        bool stampable;
        int stamp;
        int backToSelect;
    };
    // Current stamp 2 survives in the first row alone. The next two rows drop it to -1 without a
    // return to the select tool, and the last drops it and counts one return.
    const Case cases[] = {
        {17, true, 2, 0},
        {16, true, -1, 0},
        {0, true, -1, 0},
        // An object that cannot carry stamps sends the stamp tools back to the select tool.
        {17, false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tool << " " << c.stampable);
        services().m_nCurrentTool = c.tool;
        services().m_nBackToSelects = 0;
        CEmbLine* square = Square(0, 0);
        if (c.stampable) {
            // A move of its second stamp: undone, the undo store makes that stamp current.
            square->SetRegionKind(REGION_FILL);
            // Three stamps, so that the current stamp number 2 set below names one that exists.
            square->InsertStamp(CStampInfo(), 0);
            square->InsertStamp(CStampInfo(), 1);
            square->InsertStamp(CStampInfo(), 2);
            Select({square});
            view->m_nCurStamp = 2;
            view->MoveCurrentStamp(10, 0, FALSE);
        } else {
            square->SetRegionSew(FALSE, FALSE);
            MoveStep(square);
            // Set after the move step, so the -1 expected below can only come from the undo.
            view->m_nCurStamp = 2;
        }
        doc->OnEditUndo();
        EXPECT_EQ(view->m_nCurStamp, c.stamp);
        EXPECT_EQ(services().m_nBackToSelects, c.backToSelect);
    }
}

TEST_F(DocUndo, RedoAfterUndoGivesBackTheSelectionOfTheEdit) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(300, 0);
    CGroupObject* group = Group({a, b});
    Select({a, b});
    view->m_SelectGroupList.AddTail(group);
    doc->DuplicateSelection(50, 50);
    // The list holds pointers: after the redo the same two objects must be selected in the same
    // order, and equal new copies would not pass.
    const std::vector<CObject*> made = Selection();
    ASSERT_EQ(made.size(), 2u);

    doc->OnEditUndo();
    EXPECT_TRUE(Selection().empty());
    doc->OnEditRedo();
    EXPECT_EQ(Selection(), made);
    EXPECT_EQ(view->m_SelectGroupList.GetCount(), 1);
    // The refresh: the frame's status text, the simulation stopped keeping its play list.
    EXPECT_FALSE(services().m_strFrameStatusText.IsEmpty());
    EXPECT_EQ(services().m_SimulationStops, (std::vector<BOOL>{TRUE, TRUE}));
}

} // namespace
