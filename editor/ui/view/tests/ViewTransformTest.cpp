// The selection's geometry edits as undo steps: the handle-drag factors, mirrors and rotations that
// turn the stitch directions, aligning groups as blocks, the corner radius and open/close edits,
// the fit loop into a rectangle and the refusal of a factor of 0.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/commands/HoleCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include <cmath>
#include <limits>

namespace {

class Transform : public EditStepFixture {
protected:
    CEmbRect* Rect(const CRect& rect) {
        auto* shape = new CEmbRect(Services(), rect, FALSE);
        shape->UpdateShapeRect();
        shape->SetLineSew(TRUE, FALSE);
        shape->SetRegionSew(TRUE, FALSE);
        return Add(shape);
    }
    CEmbLine* Square(int left, int top, int size) {
        return Line({{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}}, FALSE);
    }
    // A text of the letters H and I, in the design; true type makes the second letter TrueType.
    CEmbNText* Text(bool trueType = false) {
        fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
        fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
        CLetterList letters;
        for (const char c : {'H', 'I'})
            letters.push_back(lettertest::FontLetter(0, WORD(c), 100.0f, fonts.m_Shapes[{0, WORD(c)}]));
        if (trueType)
            letters[1] = fonts.MakeTrueTypeLetter(*letters[1]);
        auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0,
                                   FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        return Add(text);
    }
    static int Attr(CEmbPath* path, PathAttr attr) { return path->GetAttributes().GetInt(attr); }
    static void SetAttr(CEmbPath* path, PathAttr attr, int value) {
        CPathAttributes values = path->GetAttributes();
        values.SetInt(attr, value);
        path->SetSewAttributes(values, CPathAttrSet().Set(attr));
    }
    CRect Frame() const { return view->GetSelectionFrameRect(); }
};

// The handles' table: which corner stays, when a drag past the opposite edge mirrors, and that
// corners keep the aspect and Shift scales about the centre.
TEST_F(Transform, HandleDragsGiveFactorsAndFixedPoints) {
    CEmbLine* square = Square(0, 0, 100);
    Select({square});
    const CRect f = Frame();
    const int w = f.Width(), h = f.Height();
    struct Case {
        const char* name;
        int handle, px, py;
        CRect target;
        BOOL fromCentre;
        float sx, sy;
        CPoint fixed;
    };
    const Case cases[] = {
        // The top-left handle dragged past the right edge: the new rectangle starts at the old right.
        {"top-left past the right edge", 2, f.right + w, f.top, CRect(f.right, f.top, f.right + w, f.bottom), FALSE,
         -1.0f, 1.0f, CPoint(f.right, f.bottom)},
        {"corner keeps the aspect", 6, f.left + 2 * w, f.top + h * 3 / 2,
         CRect(f.left, f.top, f.left + 2 * w, f.top + h * 3 / 2), FALSE, 2.0f, 2.0f, CPoint(f.left, f.top)},
        {"right side alone", 5, f.left + w / 2, f.top, CRect(f.left, f.top, f.left + w / 2, f.bottom), FALSE, 0.5f,
         1.0f, CPoint(f.left, f.top)},
        {"bottom dragged above the top", 7, f.left, f.top - h, CRect(f.left, f.top - h, f.right, f.top), FALSE,
         1.0f, -1.0f, CPoint(f.left, f.top)},
        {"shift scales about the centre", 6, f.left + 2 * w, f.top + 2 * h,
         CRect(f.left, f.top, f.left + 2 * w, f.top + 2 * h), TRUE, 2.0f, 2.0f,
         CPoint(f.left + w, f.top + h)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint fixed;
        float sx = 0, sy = 0;
        view->GetDragScale(c.handle, c.px, c.py, c.target.left, c.target.top, c.target.right, c.target.bottom, fixed,
                           sx, sy, c.fromCentre);
        EXPECT_FLOAT_EQ(sx, c.sx);
        EXPECT_FLOAT_EQ(sy, c.sy);
        EXPECT_EQ(fixed, c.fixed);
    }
    // Without a frame both factors are 1.
    view->ClearSelection();
    CPoint fixed;
    float sx = 0, sy = 0;
    view->GetDragScale(5, 50, 0, 0, 0, 50, 10, fixed, sx, sy, FALSE);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
}

// A mirror turns fill and tile directions by the table, leaves the net-fill direction, and undoes
// with its scale.
TEST_F(Transform, MirrorsTurnTheDirectionsByTheTable) {
    struct Case {
        float sx, sy;
        int fill, tile;
    };
    for (const Case c : {Case{1.0f, -1.0f, 150, 330}, Case{-1.0f, 1.0f, 330, 330}}) {
        SCOPED_TRACE(c.sx);
        doc->DeleteContents();
        CEmbLine* square = Square(0, 0, 400);
        SetAttr(square, PathAttr::RegionDirectionAngle, 30);
        SetAttr(square, PathAttr::RegionTileDirection, 30);
        SetAttr(square, PathAttr::RegionNetFillDirection, 30);
        SetAttr(square, PathAttr::LineMotifHArrange, 1);
        Select({square});
        frame.Forget();
        const CRect before = Frame();
        ASSERT_TRUE(view->ScaleSelection(c.sx, c.sy, FALSE));
        EXPECT_EQ(Attr(square, PathAttr::RegionDirectionAngle), c.fill);
        EXPECT_EQ(Attr(square, PathAttr::RegionTileDirection), c.tile);
        EXPECT_EQ(Attr(square, PathAttr::RegionNetFillDirection), 30);
        EXPECT_EQ(Attr(square, PathAttr::LineMotifHArrange), 0);
        EXPECT_EQ(Frame(), before);
        EXPECT_TRUE(frame.Called("OnSelectionChanged"));
        ASSERT_EQ(UndoCount(), 1);
        Undo();
        EXPECT_EQ(Attr(square, PathAttr::RegionDirectionAngle), 30);
        EXPECT_EQ(Attr(square, PathAttr::RegionTileDirection), 30);
        EXPECT_EQ(Attr(square, PathAttr::LineMotifHArrange), 1);
    }
}

// Each letter of a mirrored text turns its tile direction, takes the text's mirror flags for its
// tile, and a TrueType letter swaps its arrangement while the others keep theirs.
TEST_F(Transform, AMirroredTextTurnsEachLetter) {
    CEmbNText* text = Text(true);
    for (int i = 0; i < 2; ++i) {
        text->GetLetter(i)->m_RegionTileDir = 30;
        text->GetLetter(i)->m_LineEVArrange = 2;
    }
    Select({text});
    ASSERT_TRUE(view->ScaleSelection(1.0f, -1.0f, FALSE));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CLetter* letter = text->GetLetter(i);
        EXPECT_EQ(letter->m_RegionTileDir, 330);
        EXPECT_EQ(letter->m_RegionTileMirrorX, text->GetHMirror() ? 1 : 0);
        EXPECT_EQ(letter->m_RegionTileMirrorY, text->GetVMirror() ? 1 : 0);
    }
    EXPECT_TRUE(text->GetVMirror());
    EXPECT_EQ(text->GetLetter(0)->m_LineEVArrange, 2);
    EXPECT_EQ(text->GetLetter(1)->m_LineEVArrange, 0);
    Undo();
    EXPECT_EQ(text->GetLetter(0)->m_RegionTileDir, 30);
    EXPECT_EQ(text->GetLetter(1)->m_LineEVArrange, 2);
}

// The internal angle turns the design the other way: 315 takes a fill direction of 0 to 45; the
// preview without undo does the same and leaves no step.
TEST_F(Transform, RotationTurnsTheDirections) {
    CEmbLine* square = Square(0, 0, 400);
    SetAttr(square, PathAttr::RegionDirectionAngle, 0);
    SetAttr(square, PathAttr::RegionNetFillDirection, 100);
    CEmbPunch* punch = Punch(600, 0);
    CPunchAttributes values = punch->GetAttributes();
    values.SetInt(PunchAttr::TileDirection, 350);
    punch->SetPunchAttributes(values, CPunchAttrSet().Set(PunchAttr::TileDirection));
    Select({square, punch});
    view->RotateSelection(200, 200, 315.0f);
    EXPECT_EQ(Attr(square, PathAttr::RegionDirectionAngle), 45);
    EXPECT_EQ(Attr(square, PathAttr::RegionNetFillDirection), 145);
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::TileDirection), 35);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Attr(square, PathAttr::RegionDirectionAngle), 0);
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::TileDirection), 350);

    Select({square});
    EXPECT_TRUE(view->RotateSelectionNoUndo(200, 200, 90.0f));
    EXPECT_EQ(Attr(square, PathAttr::RegionDirectionAngle), 270);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(square->GetMovedMark());
}

// The rotation handle's angle from the frame's centre, snapped to 15 degrees with Shift.
TEST_F(Transform, HandleAnchorGivesTheAngleAboutTheCentre) {
    Select({Square(0, 0, 400)});
    const CRect r = view->GetSelectionRotationRect();
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    CPoint centre;
    float angle = 0;
    // From the right side's middle a quarter turn down.
    view->GetHandleAnchor(5, c.x, r.bottom + 100, centre, angle, FALSE);
    EXPECT_EQ(centre, c);
    EXPECT_NEAR(angle, 90.0f, 0.01f);
    view->GetHandleAnchor(5, r.right, c.y + 10, centre, angle, TRUE);
    EXPECT_FLOAT_EQ(angle, 0.0f);
}

// A whole selected group aligns as one block; a member selected on its own aligns alone.
TEST_F(Transform, AligningMovesWholeGroupsAsBlocks) {
    CEmbLine* a = Square(100, 0, 100);
    CEmbLine* b = Square(300, 200, 100);
    CEmbLine* free = Square(0, 500, 50);
    CGroupObject* group = Group({a, b});
    const CRect aBefore = *a->GetBoundRect(), bBefore = *b->GetBoundRect();

    Select({a, b, free});
    view->m_SelectGroupList.AddTail(group);
    const CRect reference = Frame();
    view->AlignSelection(0);
    EXPECT_EQ(a->GetBoundRect()->left, reference.left);
    EXPECT_EQ(b->GetBoundRect()->left - a->GetBoundRect()->left, bBefore.left - aBefore.left);
    EXPECT_EQ(free->GetBoundRect()->left, reference.left);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(*a->GetBoundRect(), aBefore);
    EXPECT_EQ(*b->GetBoundRect(), bBefore);

    view->m_SelectGroupList.RemoveAll();
    Select({b, free});
    view->AlignSelection(2);
    EXPECT_EQ(*a->GetBoundRect(), aBefore);
    EXPECT_EQ(b->GetBoundRect()->right, bBefore.right);
    EXPECT_EQ(free->GetBoundRect()->right, bBefore.right);
}

// A rectangle whose doughnut the radius would break refuses it with one beep; the other takes it
// in a step of its own.
TEST_F(Transform, ARefusedCornerRadiusBeepsAndTheOthersChange) {
    CEmbRect* owner = Rect(CRect(0, 0, 1000, 1000));
    CEmbRect* hole = Rect(CRect(20, 20, 200, 200));
    CEmbRect* single = Rect(CRect(2000, 0, 2500, 500));
    CObList holes;
    holes.AddTail(hole);
    auto make = std::make_unique<CAge>();
    view->RunEditCommand(*make, new CSetDoughnutCmd(owner, holes));
    view->PushEditStep(std::move(make));
    const int steps = UndoCount();
    ASSERT_FALSE(owner->CanSetRadius(400)) << "the fixture's doughnut should refuse the radius";

    Select({owner, single});
    EXPECT_TRUE(view->SelectionIsAllRects());
    view->SetSelectionRoundRectRadius(400);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(owner->GetRadius(), 0);
    EXPECT_GT(single->GetRadius(), 0);
    EXPECT_EQ(UndoCount(), steps + 1);
    int radius = 0;
    EXPECT_FALSE(view->GetSelectionRoundRectRadius(radius));
    EXPECT_EQ(radius, -1);
    Select({single});
    EXPECT_TRUE(view->GetSelectionRoundRectRadius(radius));
    EXPECT_EQ(radius, single->GetRadius());
}

// Opening and closing: only plain lines outside doughnuts qualify; the state is common or unknown.
TEST_F(Transform, OpenCloseOnMixedSelections) {
    CEmbLine* open = Line({{0, 0}, {100, 0}, {100, 100}}, TRUE);
    CEmbLine* closed = Square(300, 0, 100);
    CEmbOne* stitches = Stitches(0, 500);
    int state = -7;
    Select({open, closed, stitches});
    EXPECT_FALSE(view->CanOpenCloseSelection());
    Select({open, closed});
    EXPECT_TRUE(view->CanOpenCloseSelection());
    EXPECT_FALSE(view->GetSelectionOpenState(state));
    view->OpenCloseSelection(TRUE);
    EXPECT_TRUE(open->IsOpen());
    EXPECT_TRUE(closed->IsOpen());
    EXPECT_TRUE(view->GetSelectionOpenState(state));
    EXPECT_EQ(state, 1);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_FALSE(closed->IsOpen());
    Select({stitches});
    state = -7;
    EXPECT_TRUE(view->GetSelectionOpenState(state));
    EXPECT_EQ(state, -7);
}

// The frame holds half the zigzag, which does not scale: the loop chases the target within its
// tolerance, and gives up after ten passes when the target is out of reach.
TEST_F(Transform, TheFitLoopReachesTheTargetOrStopsAfterTenPasses) {
    CEmbLine* first = Line({{0, 0}, {400, 0}, {400, 300}}, TRUE);
    CEmbLine* second = Line({{600, 0}, {900, 200}}, TRUE);
    for (CEmbLine* line : {first, second}) {
        line->SetLineKind(LINE_ZIGZAG);
        SetAttr(line, PathAttr::LineZigzagWidth, 120);
        line->UpdateBoundRect();
    }
    Select({first, second});
    ASSERT_TRUE(view->SelectionAllowsSizeFitting());
    const CRect start = Frame();
    const auto scaleCommands = [this] {
        int count = 0;
        const CAge* step = doc->m_UndoManager.GetNewestUndoStep();
        for (POSITION pos = step ? step->GetHeadPosition() : nullptr; pos;)
            count += step->GetNext(pos)->IsKindOf(RUNTIME_CLASS(CScaleCmd)) ? 1 : 0;
        return count;
    };

    const CRect target(start.left, start.top, start.left + start.Width() * 2, start.top + start.Height() * 3 / 2);
    view->ScaleSelectionToRect(target.left, target.top, target.right, target.bottom, 0, 0, 2.0f, 1.5f, 6, FALSE);
    const CRect reached = Frame();
    EXPECT_LE(std::abs(reached.Width() - target.Width()), 15);
    EXPECT_LE(std::abs(reached.Height() - target.Height()), 15);
    EXPECT_GT(scaleCommands(), 2) << "the zigzag's half width should need a second pass";
    EXPECT_LE(std::abs((reached.left + reached.right) / 2 - (target.left + target.right) / 2), 1);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Frame(), start);

    // Narrower than the zigzag itself: never reached.
    view->ScaleSelectionToRect(start.left, start.top, start.left + 20, start.bottom, 0, 0, 0.05f, 1.0f, 5, FALSE);
    EXPECT_EQ(scaleCommands(), 2 * 10);
}

// A text on a path makes the scale one pass about the given point, with no placement after it.
TEST_F(Transform, APathTextScalesInOnePassAboutTheGivenPoint) {
    CEmbLine* path = Line({{0, 0}, {1000, 0}, {2000, 300}}, TRUE);
    CEmbNText* text = Text();
    auto fit = std::make_unique<CAge>();
    view->RunEditCommand(*fit, new CFitTextToPathCmd(text, path, CEmbAText::AlignStart, 0, 0, FALSE, doc->m_ObjList));
    view->PushEditStep(std::move(fit));
    auto* pathText = dynamic_cast<CEmbAText*>(path->GetFittedText()->GetTextObject());
    ASSERT_NE(pathText, nullptr);
    Select({path});
    view->m_SelectList.AddTail(pathText);
    EXPECT_FALSE(view->SelectionAllowsSizeFitting());
    CPoint probe(2000, 300);
    view->ScaleSelectionToRect(0, 0, 4000, 600, 0, 0, 2.0f, 2.0f, 6, FALSE);
    CPoint last;
    path->GetPointPos(2, last);
    EXPECT_EQ(last, CPoint(probe.x * 2, probe.y * 2));
    int scales = 0, moves = 0;
    const CAge* step = doc->m_UndoManager.GetNewestUndoStep();
    ASSERT_NE(step, nullptr);
    for (POSITION pos = step->GetHeadPosition(); pos;) {
        CObject* command = step->GetNext(pos);
        scales += command->IsKindOf(RUNTIME_CLASS(CScaleCmd)) ? 1 : 0;
        moves += command->IsKindOf(RUNTIME_CLASS(CMoveScaleCmd)) ? 1 : 0;
    }
    EXPECT_EQ(scales, 2);
    EXPECT_EQ(moves, 0);
}

// Grouping is one step that undoes; ungrouping dissolves only the top-level groups of the list,
// which leave it, and a list of sub-groups alone pushes nothing.
TEST_F(Transform, GroupAndUngroupAreOneStepEach) {
    CEmbLine* a = Square(0, 0, 100);
    CEmbLine* b = Square(300, 0, 100);
    CEmbLine* c = Square(600, 0, 100);
    auto* group = new CGroupObject;
    CObList members, subGroups;
    members.AddTail(a);
    members.AddTail(b);
    view->GroupSelection(group, &members, &subGroups);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_TRUE(doc->m_GroupList.Find(group));
    EXPECT_EQ(a->GetGroup(), group);
    Undo();
    EXPECT_FALSE(doc->m_GroupList.Find(group));
    EXPECT_EQ(a->GetGroup(), nullptr);
    Redo();
    ASSERT_EQ(a->GetGroup(), group);

    CGroupObject* inner = Group({c});
    CGroupObject* outer = Group({}, {inner});
    CObList listed;
    listed.AddTail(inner);
    view->UngroupSelection(&listed);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(listed.GetCount(), 1);
    listed.AddTail(group);
    listed.AddTail(outer);
    view->UngroupSelection(&listed);
    EXPECT_EQ(UndoCount(), 2);
    ASSERT_EQ(listed.GetCount(), 1);
    EXPECT_EQ(listed.GetHead(), inner);
    EXPECT_EQ(a->GetGroup(), nullptr);
    EXPECT_FALSE(doc->m_GroupList.Find(outer));
}

// A factor of 0 or one that is not finite is refused with a beep and changes nothing, in the
// undoable scale and in the dialog's preview alike.
TEST_F(Transform, AFactorOfZeroIsRefused) {
    CEmbLine* square = Square(0, 0, 100);
    Select({square});
    const CRect before = Frame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float sx, sy;
    };
    int beeps = 0;
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}, Case{nan, 1.0f}, Case{1.0f, inf}}) {
        SCOPED_TRACE(c.sx);
        EXPECT_FALSE(view->ScaleSelection(c.sx, c.sy, FALSE));
        CObList preview;
        EXPECT_FALSE(view->SetSelectionSize(c.sx, c.sy, &preview, FALSE));
        EXPECT_TRUE(preview.IsEmpty());
        beeps += 2;
        EXPECT_EQ(frame.beeps, beeps);
        EXPECT_EQ(Frame(), before);
        EXPECT_EQ(UndoCount(), 0);
    }
}

// The preview applies its commands into the caller's list, which undoes in reverse to the start.
TEST_F(Transform, ThePreviewLeavesItsCommandsToTheCaller) {
    CEmbLine* square = Square(0, 0, 200);
    Select({square});
    const CRect before = Frame();
    CObList preview;
    ASSERT_TRUE(view->SetSelectionSize(1.5f, 1.5f, &preview, FALSE));
    EXPECT_FALSE(preview.IsEmpty());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_NEAR(Frame().Width(), before.Width() * 1.5, 4);
    for (POSITION pos = preview.GetTailPosition(); pos;) {
        auto* command = static_cast<CEditCmd*>(preview.GetPrev(pos));
        command->Reverse(*doc);
        delete command;
    }
    EXPECT_EQ(Frame(), before);
}

} // namespace
