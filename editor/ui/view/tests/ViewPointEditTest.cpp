// The point-edit commands as undo steps: refusals beep and empty the selected points, nudges held
// down merge into one step, conversions that change nothing push nothing, and the conversion
// commands' update test skips the ends of an open outline.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/commands/HoleCmds.h"

#include "testsupport/Figures.h"

#include <functional>

namespace {

using PointEdit = EditStepFixture;

CPoint PointOf(CEmbObj* object, int index) {
    CPoint point;
    object->GetPointPos(index, point);
    return point;
}

TEST_F(PointEdit, DeletingAllButOnePointOfAnOutlineIsRefused) {
    struct Case {
        std::initializer_list<int> selected;
        bool refused;
    };
    for (const Case c : {Case{{0, 1}, true}, Case{{0, 1, 2}, true}, Case{{1}, false}}) {
        SCOPED_TRACE(c.selected.size());
        doc->DeleteContents();
        frame.Forget();
        CEmbLine* line = Line({{0, 0}, {100, 0}, {200, 50}}, TRUE);
        view->m_pEditObj = line;
        SelectPoints(c.selected);
        view->DeleteSelectedPoints();
        if (c.refused) {
            EXPECT_EQ(frame.beeps, 1);
            EXPECT_TRUE(view->m_SelectPointArray.IsEmpty());
            EXPECT_EQ(line->GetPointCount(), 3);
            EXPECT_EQ(UndoCount(), 0);
        } else {
            EXPECT_EQ(frame.beeps, 0);
            EXPECT_EQ(line->GetPointCount(), 2);
            EXPECT_EQ(PointOf(line, 1), CPoint(200, 50));
            ASSERT_EQ(UndoCount(), 1);
            Undo();
            EXPECT_EQ(line->GetPointCount(), 3);
            EXPECT_EQ(PointOf(line, 1), CPoint(100, 0));
        }
    }
}

// A hole pushed outside its owner would break the doughnut: the outline's trial refuses it.
TEST_F(PointEdit, MovingAHoleOutOfItsOwnerIsRefused) {
    CEmbLine* owner = Line({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, FALSE);
    CEmbLine* hole = Line({{400, 400}, {600, 400}, {600, 600}, {400, 600}}, FALSE);
    CObList holes;
    holes.AddTail(hole);
    auto make = std::make_unique<CAge>();
    view->RunEditCommand(*make, new CSetDoughnutCmd(owner, holes));
    view->PushEditStep(std::move(make));
    ASSERT_TRUE(hole->IsInDoughnut());
    const int steps = UndoCount();

    view->m_pEditObj = hole;
    SelectPoints({0, 1, 2, 3});
    view->MoveSelectedPoints(2000, 0, FALSE);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_TRUE(view->m_SelectPointArray.IsEmpty());
    EXPECT_EQ(PointOf(hole, 0), CPoint(400, 400));
    EXPECT_EQ(UndoCount(), steps);

    SelectPoints({0, 1, 2, 3});
    view->MoveSelectedPoints(100, 0, FALSE);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(PointOf(hole, 0), CPoint(500, 400));
    EXPECT_EQ(UndoCount(), steps + 1);
}

// The first press pushes a step; the repeats while the key is held add their offsets to it, so
// one undo takes back the whole nudge. The same for the three kinds of target.
TEST_F(PointEdit, NudgesHeldDownAreOneStep) {
    struct Case {
        const char* name;
        std::function<CEmbObj*()> make;
        std::function<void(int, int, BOOL)> move;
    };
    const Case cases[] = {
        {"outline", [this] { return Line({{0, 0}, {100, 0}, {200, 50}}, TRUE); },
         [this](int dx, int dy, BOOL merge) { view->MoveSelectedPoints(dx, dy, merge); }},
        {"punched", [this] { return Punch(0, 0); },
         [this](int dx, int dy, BOOL merge) { view->MovePunchPoints(dx, dy, merge); }},
        {"stitch data", [this] { return Stitches(0, 0); },
         [this](int dx, int dy, BOOL merge) { view->MoveStitchPoints(dx, dy, merge); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteContents();
        CEmbObj* target = c.make();
        const CPoint before = PointOf(target, 1);
        view->m_pEditObj = target;
        SelectPoints({1});
        c.move(10, 0, FALSE);
        for (int i = 0; i < 3; ++i)
            c.move(10, 5, TRUE);
        EXPECT_EQ(PointOf(target, 1), before + CPoint(40, 15));
        ASSERT_EQ(UndoCount(), 1);
        EXPECT_TRUE(doc->IsModified());
        Undo();
        EXPECT_EQ(PointOf(target, 1), before);
        EXPECT_FALSE(doc->m_UndoManager.CanUndo());
        Redo();
        EXPECT_EQ(PointOf(target, 1), before + CPoint(40, 15));
    }
}

// A repeat whose first press left no step of its own (another edit came between) is kept as a
// step instead of being lost.
TEST_F(PointEdit, ARepeatWithoutItsFirstPressIsAStepOfItsOwn) {
    CEmbLine* line = Line({{0, 0}, {100, 0}, {200, 50}}, TRUE);
    view->m_pEditObj = line;
    SelectPoints({1});
    view->MoveSelectedPoints(10, 0, FALSE);
    view->SetEntryExitPosition(0, 1, 0.5f);
    view->MoveSelectedPoints(10, 0, TRUE);
    EXPECT_EQ(PointOf(line, 1), CPoint(120, 0));
    ASSERT_EQ(UndoCount(), 3);
    Undo();
    EXPECT_EQ(PointOf(line, 1), CPoint(110, 0));
}

TEST_F(PointEdit, DeletingABlockPointTakesItsPartnerAlong) {
    CEmbPunch* punch = Punch(0, 0);
    const int count = punch->GetPointCount();
    view->m_pEditObj = punch;
    SelectPoints({2});
    view->DeleteSelectedPunchPoints();
    EXPECT_EQ(view->m_SelectPointArray.GetSize(), 2);
    EXPECT_EQ(punch->GetPointCount(), count - 2);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(punch->GetPointCount(), count);
}

// The conversions of a punched object skip the first two and the last two points of a block; with
// nothing left to convert no step is pushed and the design stays unmodified.
TEST_F(PointEdit, APunchConversionThatMakesNoCommandPushesNothing) {
    CEmbPunch* punch = Punch(0, 0);
    doc->SetModifiedFlag(FALSE);
    view->m_pEditObj = punch;
    SelectPoints({0, 1});
    view->ToSmoothPunchPoint();
    view->ToCuspPunchPoint();
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(frame.beeps, 0);

    SelectPoints({2});
    view->ToStraightPunchLine();
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(PointEdit, OutlineConversionsChangeEachSelectedAnchor) {
    CEmbLine* line = Line({{0, 0}, {100, 0}, {200, 100}, {300, 0}}, TRUE);
    view->m_pEditObj = line;
    SelectPoints({1, 2});
    view->ToCurvedLine();
    ASSERT_EQ(UndoCount(), 1);
    CAnchorPoint anchor;
    for (int index : {1, 2}) {
        line->GetAnchorPoint(index, anchor);
        EXPECT_EQ(anchor.m_nFlags & 0x11, 0x11) << index;
    }
    Undo();
    line->GetAnchorPoint(2, anchor);
    EXPECT_EQ(anchor.m_nFlags & 0x11, 0);
}

TEST_F(PointEdit, TheEntryExitToolsCommandsNeedNoSelectedPoints) {
    CEmbLine* line = Line({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, FALSE);
    CEmbLine* other = Line({{2000, 0}, {2100, 0}}, TRUE);
    view->m_pEditObj = line;
    view->SetEntryExitPosition(2, 1, 0.5f);
    EXPECT_EQ(line->GetRegionEntryPoint(), CPoint(1000, 500));
    EXPECT_EQ(UndoCount(), 1);

    Select({line, other});
    view->MoveSewAttrBasePoint(300, 300);
    EXPECT_EQ(UndoCount(), 1) << "two objects selected";
    Select({line});
    view->MoveSewAttrBasePoint(300, 300);
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(PointEdit, IsPointConvertibleReadsTheHandlesAndTheKind) {
    struct Case {
        int kind;
        int flags;
        BOOL convertible;
    };
    const Case cases[] = {
        {1, 0x00, FALSE}, {1, 0x01, TRUE}, {1, 0x10, TRUE},  {2, 0x00, TRUE},  {2, 0x11, FALSE},
        {6, 0x11, FALSE}, {6, 0x19, TRUE}, {6, 0x10, FALSE}, {7, 0x15, FALSE}, {7, 0x11, TRUE},
        {8, 0x19, FALSE}, {8, 0x15, TRUE}, {3, 0x11, FALSE}, {0, 0x00, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHoopdeskView::IsPointConvertible(c.kind, c.flags), c.convertible) << c.kind << " " << c.flags;
}

// The anchor kinds need a handle on both sides: the ends of an open outline have only one and are
// passed over; a curve is offered as soon as one selected anchor is straight.
TEST_F(PointEdit, ConversionsOfferedSkipTheEndsOfAnOpenOutline) {
    auto make = [&](BOOL open) {
        const CAnchorPoint anchors[3] = {testsupport::Anchor({0, 0}, 0x19, {-30, 20}, {30, -20}),
                                         testsupport::Anchor({100, 100}),
                                         testsupport::Anchor({200, 0}, 0x19, {170, 20}, {230, -20})};
        return Add(new CEmbLine(Services(), CRect(0, 0, 200, 100), anchors, 3, open));
    };
    struct Case {
        BOOL open;
        std::initializer_list<int> selected;
        int kind;
        BOOL offered;
    };
    const Case cases[] = {
        {TRUE, {0, 2}, 6, FALSE}, {FALSE, {0, 2}, 6, TRUE}, {TRUE, {0, 1, 2}, 6, FALSE},
        {TRUE, {0, 2}, 2, FALSE}, {TRUE, {0, 1}, 2, TRUE},  {TRUE, {1}, 1, FALSE},
        {TRUE, {}, 2, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.open ? "open " : "closed ") << c.selected.size() << " kind " << c.kind);
        doc->DeleteContents();
        view->m_pEditObj = make(c.open);
        SelectPoints(c.selected);
        EXPECT_EQ(view->CanConvertSelectedPoints(c.kind), c.offered);
    }
    view->m_pEditObj = nullptr;
    SelectPoints({0});
    EXPECT_FALSE(view->CanConvertSelectedPoints(2)) << "no target";
}

} // namespace
