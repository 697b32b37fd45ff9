/*
 * Checks the letter view's edits at two levels. The fixture tests drive CLetterEdits on a document
 * and selection they share with it: figures are added, some or all are selected, an edit runs, and
 * the undo store's count tells how many steps it made. The other checks call the arithmetic behind
 * mouse and keys directly, with plain numbers for handles, guides, point ranges, control handles,
 * inserted points and preview pieces, and need no window. Expected values are worked out from the
 * geometry, so a change of rounding or of a handle's code shows up here.
 */
#include "fontmaker/commands/LetterEdits.h"
#include "fontmaker/commands/PointEdits.h"

#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/OneLetter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives each anchor the same flags but sets no handle coordinates, so a rail with handle flags
// suits tests of flags, not of curves.
CAnchorPoints EditRail(std::initializer_list<CPoint> points, int flags = 0) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        a.m_nFlags = flags;
        rail.Add(a);
    }
    return rail;
}

std::unique_ptr<CFntPunch> RunFigure(const CRect& box) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    // A diagonal from corner to corner, so that the shape box has the given top-left corner and
    // tests can read moves from it.
    figure.Add(CSewFigSeg(SewFigRun, EditRail({box.TopLeft(), box.BottomRight()}), CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

// A satin column of three rungs, every anchor a corner with both handles.
std::unique_ptr<CFntPunch> BlockFigure(int flags) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigBlock11, EditRail({{400, 300}, {400, 400}, {400, 500}}, flags),
                          EditRail({{450, 300}, {450, 400}, {450, 500}}, flags), CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

// Counts beeps, the only sign a refused edit gives besides leaving the undo store alone.
struct BeepingHost : IFontMakerHost {
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class LetterEdits : public ::testing::Test {
protected:
    LetterEdits() {
        doc.SetHost(&host, &values);
        doc.OnNewDocument();
    }
    FigureList& Figures() { return doc.GetCurrentLetter()->EditFigures(); }
    // Adding goes through the edits and may change the undo store, so tests that count steps read
    // the count after their last Add.
    CFntObj* Add(std::unique_ptr<CFntObj> figure) {
        CFntObj* raw = figure.get();
        edits.AddNewObject(std::move(figure));
        return raw;
    }
    // Undoes with a selection that ignores its calls, so the fixture's own selection is not
    // touched by the undo.
    void Undo() {
        struct : IFigureSelection {
            void Clear() override {}
            void Select(CFntObj*) override {}
        } none;
        UndoLetterStep(doc, none);
    }
    BeepingHost host;
    FontMakerValues values;
    CGlyphwrightDoc doc;
    CLetterSelection selection;
    // Declared last because it is constructed from the document and the selection, which must
    // exist before it and outlive it.
    CLetterEdits edits{doc, selection};
};

} // namespace

TEST_F(LetterEdits, TwoFiguresDeletedInOneStepComeBackInPlace) {
    CFntObj* a = Add(RunFigure({300, 300, 350, 400}));
    CFntObj* b = Add(RunFigure({360, 300, 400, 400}));
    CFntObj* c = Add(RunFigure({410, 300, 450, 400}));
    // Added last figure first on purpose: the selection has to sort them into the letter's order
    // by itself.
    selection.Add(&Figures(), c, false);
    selection.Add(&Figures(), a, false);
    EXPECT_EQ(selection.Figures(), (std::vector<CFntObj*>{a, c})) << "the selection keeps the letter's order";
    const size_t steps = doc.GetUndoStore().UndoCount();
    edits.DeleteSelection();
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), steps + 1);
    ASSERT_EQ(Figures().size(), 1u);
    // One undo restores both around b, so each has to find its own place: a at the front and c
    // behind b.
    Undo();
    ASSERT_EQ(Figures().size(), 3u);
    EXPECT_EQ(Figures()[0].get(), a);
    EXPECT_EQ(Figures()[1].get(), b);
    EXPECT_EQ(Figures()[2].get(), c);
}

TEST_F(LetterEdits, AHeldArrowMakesOneStepOfTheSummedOffset) {
    CFntObj* a = Add(RunFigure({300, 300, 350, 400}));
    selection.Add(&Figures(), a, false);
    const size_t steps = doc.GetUndoStore().UndoCount();
    edits.MoveSelectionBy(5, 0, false);
    // The flag true marks a repeat of the held key, which is merged into the step of the first
    // press. The sum is 5 + 3 * 5 = 20 across and 3 * -1 = -3 down, hence (320, 297), and one undo
    // takes it all back.
    for (int i = 0; i < 3; ++i)
        edits.MoveSelectionBy(5, -1, true);
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), steps + 1);
    EXPECT_EQ(a->GetShapeRect()->TopLeft(), CPoint(320, 297));
    Undo();
    EXPECT_EQ(a->GetShapeRect()->TopLeft(), CPoint(300, 300));
}

TEST_F(LetterEdits, ACopyByDragSelectsTheCopiesAndOneUndoRemovesThem) {
    CFntObj* a = Add(RunFigure({300, 300, 350, 400}));
    CFntObj* b = Add(RunFigure({360, 300, 400, 400}));
    selection.Add(&Figures(), a, false);
    selection.Add(&Figures(), b, false);
    edits.CopySelectionBy(100, 10);
    ASSERT_EQ(Figures().size(), 4u);
    // The copies are appended behind the originals and replace them in the selection, so a further
    // edit would act on the copies.
    EXPECT_EQ(selection.Figures(), (std::vector<CFntObj*>{Figures()[2].get(), Figures()[3].get()}));
    EXPECT_EQ(Figures()[2]->GetShapeRect()->TopLeft(), CPoint(400, 310));
    EXPECT_FALSE(selection.Contains(a));
    Undo();
    EXPECT_EQ(Figures().size(), 2u);
}

TEST_F(LetterEdits, TheLeftWidthLineMovedSetsTheLimitAndUndoKeepsItTheUsers) {
    COneLetter* letter = doc.GetCurrentLetter();
    // Starts with the mark cleared, so that the 1 below can only come from the move.
    letter->m_bRead = 0;
    edits.MoveGuideLine(280, 0, 11);
    EXPECT_EQ(letter->m_Left, 280);
    EXPECT_EQ(letter->m_bRead, 1);
    Undo();
    EXPECT_EQ(letter->m_Left, 300);
    // Undo restores the position 300 but not the mark, which stays at 1.
    EXPECT_EQ(letter->m_bRead, 1);
    // Code 14 is a horizontal line and takes the second coordinate, where code 11 above took the
    // first.
    edits.MoveGuideLine(0, 420, 14);
    EXPECT_EQ(doc.GetGuide(1), 420);
}

TEST_F(LetterEdits, AlignmentMovesEachBoxToTheCommonEdge) {
    CFntObj* a = Add(RunFigure({300, 320, 350, 400}));
    CFntObj* b = Add(RunFigure({360, 300, 400, 390}));
    CFntObj* c = Add(RunFigure({410, 350, 450, 420}));
    for (CFntObj* f : {a, b, c})
        selection.Add(&Figures(), f, false);
    // Code 3 aligns the tops. They are at 320, 300 and 350, so b's, the highest, is the common
    // edge: a moves up 20, c 50 and b not at all.
    edits.AlignSelection(3);
    for (CFntObj* f : {a, b, c})
        EXPECT_EQ(f->GetBoundRect()->top, b->GetBoundRect()->top);
    EXPECT_EQ(b->GetBoundRect()->left, 360) << "the other offset is 0";
    // Code 2 aligns the right edges on c, the rightmost; the first alignment moved nothing
    // sideways, so the figures still stand as they were made.
    edits.AlignSelection(2);
    for (CFntObj* f : {a, b, c})
        EXPECT_EQ(f->GetBoundRect()->right, c->GetBoundRect()->right);
}

TEST_F(LetterEdits, PointConversionsTestTheAnchorsFlags) {
    // In the flags 0x11 are the two handles and 0x0C the kind: 0 smooth, 0x04 symmetric, 0x08
    // corner. Kinds 6, 7 and 8 ask for smooth, symmetric and corner and are refused to an anchor
    // that is so already: 0x19 cannot become a corner, 0x15 not symmetric. Kind 8 is also refused
    // with one handle only, as 0x10 shows. Kind 1 is allowed for 0x01 but not for 0x00, kind 2 for
    // 0x00 but not for 0x10.
    struct Case {
        int flags, kind;
        bool can;
    } cases[] = {
        {0x11, 8, true},  {0x10, 8, false}, {0x19, 8, false}, {0x11, 6, false}, {0x19, 6, true},
        {0x15, 7, false}, {0x11, 7, true},  {0x00, 1, false}, {0x01, 1, true},  {0x00, 2, true},
        {0x10, 2, false}, {0x11, 3, false},
    };
    for (const Case& c : cases) {
        CAnchorPoint anchor;
        anchor.m_nFlags = c.flags;
        EXPECT_EQ(letterview::CanConvertPoint(anchor, c.kind), c.can) << c.flags << " kind " << c.kind;
    }
}

TEST_F(LetterEdits, SmoothingSkipsTheFirstAndLastRungs) {
    // 0x19 in all: both handles and the corner bit, the state from which a change to smooth is
    // possible.
    CFntObj* block = Add(BlockFigure(0x11 | 0x08));
    // The last argument true makes the figure the target, whose points can then be selected.
    selection.Add(&Figures(), block, true);
    auto* punch = static_cast<CFntPunch*>(block);
    ASSERT_EQ(selection.Target(), punch);
    for (int i = 0; i < 6; ++i)
        selection.SelectPoint(i, true);
    EXPECT_TRUE(edits.CanConvertSelectedPoints(6));
    edits.ToSmoothPoint();
    for (int i = 0; i < 6; ++i) {
        CAnchorPoint anchor;
        punch->GetAnchorPoint(i, anchor);
        // Of the rungs 0/1, 2/3 and 4/5 only the middle one loses its kind bits. At the ends of
        // the column no piece continues, so there is nothing to be smooth with.
        EXPECT_EQ((anchor.m_nFlags & 0x0C) == 0, i == 2 || i == 3) << "point " << i;
    }
    // Only the first and last rungs selected: nothing to smooth.
    selection.ClearPoints();
    for (int i : {0, 1, 4, 5})
        selection.SelectPoint(i, true);
    EXPECT_FALSE(edits.CanConvertSelectedPoints(6));
    // The limit is the smoothing's alone; conversion 1 remains possible on the end rungs.
    EXPECT_TRUE(edits.CanConvertSelectedPoints(1));
}

TEST_F(LetterEdits, DeletingEveryPointBeepsAndMakesNoStep) {
    CFntObj* block = Add(BlockFigure(0));
    selection.Add(&Figures(), block, true);
    for (int i = 0; i < 6; ++i)
        selection.SelectPoint(i, true);
    // Read after the figure was added, so that only a step made by the deletion would change it.
    const size_t steps = doc.GetUndoStore().UndoCount();
    edits.DeleteSelectedPoints();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), steps);
    EXPECT_EQ(static_cast<CFntPunch*>(block)->GetPointCount(), 6);
    // One point of a rung takes its partner with it.
    selection.ClearPoints();
    selection.SelectPoint(2, true);
    edits.DeleteSelectedPoints();
    // Point 2 is selected alone, yet 3 goes too: a column needs both ends of a rung. One undo
    // brings back the pair.
    EXPECT_EQ(static_cast<CFntPunch*>(block)->GetPointCount(), 4);
    Undo();
    EXPECT_EQ(static_cast<CFntPunch*>(block)->GetPointCount(), 6);
}

TEST_F(LetterEdits, TheTopLeftHandlePastTheOppositeCornerMirrors) {
    const CRect bound(100, 100, 200, 200);
    // The pointer went to (250, 260): the dragged box lies beyond the bottom-right corner.
    letterview::ScaleFactors f = letterview::GetScaleFactors(bound, {200, 200, 250, 260}, {250, 260}, 2, false);
    EXPECT_FLOAT_EQ(f.sx, -0.6f);
    EXPECT_FLOAT_EQ(f.sy, -0.6f);
    EXPECT_EQ(f.fixed, CPoint(200, 200));
    // Not past it: the larger factor on both, the opposite corner fixed.
    f = letterview::GetScaleFactors(bound, {120, 150, 200, 200}, {120, 150}, 2, false);
    EXPECT_FLOAT_EQ(f.sx, 0.8f);
    EXPECT_FLOAT_EQ(f.sy, 0.8f);
    EXPECT_EQ(f.fixed, CPoint(200, 200));
    // A side handle scales one way; Shift scales about the middle.
    f = letterview::GetScaleFactors(bound, {100, 100, 250, 200}, {250, 150}, 5, true);
    EXPECT_FLOAT_EQ(f.sx, 1.5f);
    EXPECT_FLOAT_EQ(f.sy, 1.0f);
    EXPECT_EQ(f.fixed, CPoint(175, 150));
}

TEST_F(LetterEdits, TheRotationAngleSnapsToFifteenDegrees) {
    CPoint centre;
    const CRect shape(100, 100, 200, 300);
    // The centre (150, 200) comes back through the last argument. The angle is 0 straight above
    // it, so a pointer level with it on the right stands at 90.
    EXPECT_NEAR(letterview::GetRotationAngle(shape, 10, {250, 200}, false, centre), 90.0f, 0.01f);
    EXPECT_EQ(centre, CPoint(150, 200));
    // 100 across and 10 up from the centre is about 84.3 degrees, and the nearest multiple of 15
    // is 90. In the next check 100 across and 50 up is about 63.4, which snaps to 60.
    EXPECT_FLOAT_EQ(letterview::GetRotationAngle(shape, 10, {250, 190}, true, centre), 90.0f);
    EXPECT_FLOAT_EQ(letterview::GetRotationAngle(shape, 10, {250, 150}, true, centre), 60.0f);
}

TEST_F(LetterEdits, APointKeyStepKeepsOneUnitAndTheSlant) {
    // On one axis the step is rounded but never to 0: 0.4 gives 1 and -2.6 gives -3. On a slant
    // the smaller part is rounded, to at least 1, and the larger follows in the same ratio: (5.0,
    // 2.5) has ratio 2, 2.5 becomes 3 and so 5.0 becomes 6. A part as small as 0.01 counts as
    // none.
    struct Case {
        double dx, dy;
        CPoint offset;
    } cases[] = {
        {0.4, 0.0, {1, 0}},  {-0.4, 0.01, {-1, 0}}, {0.0, 0.3, {0, 1}},   {0.0, -2.6, {0, -3}},
        {0.6, 0.3, {2, 1}},  {0.3, -0.6, {1, -2}},  {5.0, 2.5, {6, 3}},   {1.2, 1.2, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letterview::PointKeyOffset(c.dx, c.dy), c.offset) << c.dx << ", " << c.dy;
}

TEST(LetterSelectionRange, ShiftArrowsGrowAndShrinkTheRange) {
    // The figure has no points; the selection works on indices alone and is told the count, 10, in
    // each call.
    CFntPunch figure;
    CLetterSelection selection;
    selection.SetTarget(&figure);
    selection.SelectPoint(4, true);
    std::vector<int> changed;
    EXPECT_TRUE(selection.ExtendRange(true, 10, changed));
    EXPECT_TRUE(selection.ExtendRange(true, 10, changed));
    EXPECT_EQ(selection.Points().GetSize(), 3);
    EXPECT_TRUE(selection.IsPointSelected(6));
    // Moving back toward the starting point 4 shrinks the range from 4..6 to 4..5 instead of
    // growing it on the left.
    EXPECT_TRUE(selection.ExtendRange(false, 10, changed));
    ASSERT_EQ(selection.Points().GetSize(), 2);
    EXPECT_EQ(selection.Points()[0], 4u);
    EXPECT_EQ(selection.Points()[1], 5u);
    // Back to the anchor, then on to its left.
    EXPECT_TRUE(selection.ExtendRange(false, 10, changed));
    EXPECT_TRUE(selection.ExtendRange(false, 10, changed));
    ASSERT_EQ(selection.Points().GetSize(), 2);
    // The range has turned over its starting point: 4 is still in it, now as the right end, and
    // the indices stay in ascending order.
    EXPECT_EQ(selection.Points()[0], 3u);
    EXPECT_EQ(selection.Points()[1], 4u);
    // Ctrl+arrow: the single point steps; at the end alone it stays.
    selection.ClearPoints();
    selection.SelectPoint(9, true);
    EXPECT_FALSE(selection.StepPoint(true, 10));
    EXPECT_TRUE(selection.StepPoint(false, 10));
    EXPECT_TRUE(selection.IsPointSelected(8));
}

TEST(SizedFrames, ACornerScalesBothSidesByTheSmallerChange) {
    const CRect box(100, 100, 300, 200);
    CPoint corner;
    // Bottom-right dragged to (500, 220): 2.0 across, 1.2 down; 1.2 wins.
    CRect frame = letterview::SizedFrame(box, 6, {500, 220}, false, 10, 10, corner);
    EXPECT_EQ(frame, CRect(100, 100, 340, 220));
    // The corner returned is where the box really ends, 200 * 1.2 = 240 across and 120 down from
    // (100, 100), not where the pointer is.
    EXPECT_EQ(corner, CPoint(340, 220));
    // A side alone; dragged across the opposite side it flips, never thinner than the minimum.
    frame = letterview::SizedFrame(box, 5, {104, 150}, false, 10, 10, corner);
    // The pointer leaves a width of 4, which is raised to the minimum of 10.
    EXPECT_EQ(frame, CRect(100, 100, 110, 200));
    frame = letterview::SizedFrame(box, 5, {96, 150}, false, 10, 10, corner);
    // The pointer is 4 beyond the left side at 100, so that side becomes the right one and the
    // minimum of 10 is laid off to its left, down to 90.
    EXPECT_EQ(frame, CRect(90, 100, 100, 200));
    EXPECT_EQ(corner.x, 90);
    // The corner never makes the box smaller than the minimum, the longer side in proportion.
    frame = letterview::SizedFrame(box, 6, {101, 101}, false, 10, 10, corner);
    // The box is 200 by 100, so when the height stops at the minimum of 10 the width stops at 20,
    // although 10 would be allowed for it.
    EXPECT_EQ(frame.Height(), 10);
    EXPECT_EQ(frame.Width(), 20);
}

TEST(SizedFrames, GuideDragsStayInTheirRanges) {
    EXPECT_EQ(letterview::ClampGuideDrag(12, {950, 10}).x, 900);
    EXPECT_EQ(letterview::ClampGuideDrag(11, {-5, 10}).x, 0);
    // Codes 13 and 14 meet at 300: the one may not go beyond it and the other not below it, so
    // these two lines cannot change places.
    EXPECT_EQ(letterview::ClampGuideDrag(13, {0, 350}).y, 300);
    EXPECT_EQ(letterview::ClampGuideDrag(14, {0, 250}).y, 300);
    EXPECT_EQ(letterview::ClampGuideDrag(15, {0, 950}).y, 900);
}

TEST(PointChoice, ShiftClicksRunToTheSelection) {
    CFntPunch figure;
    CLetterSelection selection;
    selection.SetTarget(&figure);
    for (int i : {2, 3, 4})
        selection.SelectPoint(i, true);
    // The near end of 2..4 is 4, so the run 5, 6, 7 is added and six points are selected.
    pointedit::ChoosePoints(selection, {7}, false, true);
    EXPECT_EQ(selection.Points().GetSize(), 6);
    for (int i : {5, 6, 7})
        EXPECT_TRUE(selection.IsPointSelected(i));
    selection.ClearPoints();
    // With nothing selected there is no end to run from, and Shift chooses the clicked point
    // alone.
    pointedit::ChoosePoints(selection, {1}, false, true);
    ASSERT_EQ(selection.Points().GetSize(), 1);
    EXPECT_EQ(selection.Points()[0], 1u);
    pointedit::ChoosePoints(selection, {5}, true, true);
    EXPECT_EQ(selection.Points().GetSize(), 1) << "Ctrl+Shift chooses nothing";
    pointedit::ChoosePoints(selection, {5}, true, false);
    EXPECT_EQ(selection.Points().GetSize(), 2);
    // A click without keys replaces the two points selected before it.
    pointedit::ChoosePoints(selection, {3}, false, false);
    EXPECT_EQ(selection.Points().GetSize(), 1);
}

TEST(PointChoice, AHandleMovesItsPartnerByTheAnchorsKind) {
    CAnchorPoint anchor;
    anchor.x = 100;
    anchor.y = 100;
    // The handles differ in length, 20 and 30, so that keeping the length and mirroring give
    // different results below.
    anchor.m_ctrl1 = CCtrlPnt(80, 100);
    anchor.m_ctrl2 = CCtrlPnt(130, 100);
    anchor.m_nFlags = 0x11; // smooth
    // Works on a copy; the anchor keeps its handles and serves for the next two kinds with only
    // the flags changed.
    CAnchorPoint moved = pointedit::MovedAnchor(anchor, true, CPoint(100, 80));
    EXPECT_EQ(CPoint(moved.m_ctrl1), CPoint(100, 80));
    EXPECT_EQ(CPoint(moved.m_ctrl2), CPoint(100, 130)) << "opposite, its own length kept";
    anchor.m_nFlags = 0x15; // symmetric
    moved = pointedit::MovedAnchor(anchor, true, CPoint(100, 80));
    // Mirrored, the partner takes the moved handle's length of 20; the smooth anchor above kept
    // its 30.
    EXPECT_EQ(CPoint(moved.m_ctrl2), CPoint(100, 120));
    anchor.m_nFlags = 0x19; // corner
    moved = pointedit::MovedAnchor(anchor, false, CPoint(140, 140));
    EXPECT_EQ(CPoint(moved.m_ctrl1), CPoint(80, 100));
    EXPECT_EQ(CPoint(moved.m_ctrl2), CPoint(140, 140));
}

TEST(PointChoice, AClickOnAStraightPieceInsertsAPoint) {
    CAffineTrans identity;
    pointedit::Insertion insertion;
    CSewFig run;
    run.Add(CSewFigSeg(SewFigRun, EditRail({{300, 300}, {500, 300}, {500, 500}}), CFntPunch::kFontFigureColor));
    // The click is 3 beside the second piece, inside the tolerance of 4, and the new point is its
    // projection onto x = 500.
    ASSERT_TRUE(pointedit::FindInsertion(run, identity, {503, 400}, 4, 4, insertion));
    EXPECT_EQ(insertion.indices, (std::vector<int>{2}));
    // For a run the new point is the group's first entry; for a column, below, it is the middle
    // one of three.
    EXPECT_EQ(CPoint(insertion.rail1[0]), CPoint(500, 400));
    EXPECT_FALSE(pointedit::FindInsertion(run, identity, {400, 360}, 4, 4, insertion));
    // A column's side: a new rung at the same fraction on both rails.
    CSewFig column;
    column.Add(CSewFigSeg(SewFigBlock12, EditRail({{400, 300}, {400, 500}}), EditRail({{460, 300}, {480, 500}}),
                          CFntPunch::kFontFigureColor));
    ASSERT_TRUE(pointedit::FindInsertion(column, identity, {401, 350}, 4, 4, insertion));
    EXPECT_EQ(insertion.indices, (std::vector<int>{2, 3}));
    EXPECT_EQ(CPoint(insertion.rail1[1]), CPoint(400, 350));
    // The click at y = 350 is a quarter of the way down side 1. The same quarter of side 2 is 460
    // + 20 / 4 = 465.
    EXPECT_EQ(CPoint(insertion.rail2[1]), CPoint(465, 350));
    // The click fell on side 1, and of the new rung's two points the one on that side becomes the
    // selected one.
    EXPECT_EQ(insertion.selected, 2);
}

TEST(PointChoice, AClickOnACurvedSideInsertsARungAtOneParameter) {
    // A piece is curved by the second handle of its first anchor and the first handle of its last,
    // so these two are set together with their flags.
    CAnchorPoints side1 = EditRail({{400, 300}, {400, 500}});
    side1[0].m_ctrl2 = CCtrlPnt(380, 350);
    side1[0].m_nFlags = CAnchorPoint::FlagCtrl2;
    side1[1].m_ctrl1 = CCtrlPnt(380, 450);
    side1[1].m_nFlags = CAnchorPoint::FlagCtrl1;
    CSewFig column;
    column.Add(CSewFigSeg(SewFigBlock12, side1, EditRail({{460, 300}, {480, 500}}), CFntPunch::kFontFigureColor));
    pointedit::Insertion insertion;
    ASSERT_TRUE(pointedit::FindInsertion(column, CAffineTrans(), {385, 400}, 4, 4, insertion));
    EXPECT_EQ(insertion.indices, (std::vector<int>{2, 3}));
    // At the parameter 1/2 the cubic is at x = (400 + 3 * 380 + 3 * 380 + 400) / 8 = 385 and y =
    // 400, exactly the clicked point.
    EXPECT_EQ(CPoint(insertion.rail1[1]), CPoint(385, 400));
    // The split gives the new anchor handles on both sides, so that the two halves together keep
    // the old curve.
    EXPECT_EQ(insertion.rail1[1].m_nFlags, 0x11);
    EXPECT_EQ(CPoint(insertion.rail1[0].m_ctrl2), CPoint(390, 325)) << "the previous anchor's handle halves";
    EXPECT_EQ(CPoint(insertion.rail2[1]), CPoint(470, 400)) << "the other rail at the same parameter";
    // Between the rails, 45 from one and 40 from the other, a click hits nothing; only the sides
    // count, not the area.
    EXPECT_FALSE(pointedit::FindInsertion(column, CAffineTrans(), {430, 400}, 4, 4, insertion));
}

// The move preview draws what the move leaves: the pieces and rung at a moved point, a piece
// between two moved points and a rung of two moved points once, the joint's following piece.
TEST(PointPreview, TheMovedPointsPiecesEachOnce) {
    using pointedit::PreviewPiece;
    // A column of three rungs (points 0 to 5) and a run from its end (points 6 and 7).
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigBlock11, EditRail({{400, 300}, {400, 400}, {400, 500}}),
                          EditRail({{450, 300}, {450, 400}, {450, 500}}), CFntPunch::kFontFigureColor));
    // The run's first anchor is the column's last point, number 5, and gets no number of its own;
    // the run therefore adds only 6 and 7.
    figure.Add(CSewFigSeg(SewFigRun, EditRail({{450, 500}, {500, 550}, {550, 600}}), CFntPunch::kFontFigureColor));
    struct Case {
        std::vector<int> indices;
        bool rungs;
        std::vector<PreviewPiece> pieces;
    };
    // Each piece is segment, side and j, and the order counts as well, since whole vectors are
    // compared. Point 2 is anchor 1 of side 1, so it touches the pieces 0 and 1 and rung 1. Points
    // 0 and 2 share piece 0, which is listed once. Point 5 ends the column and so also brings the
    // run's first piece. Point 6 lies in the run, where asking for rungs adds none.
    const Case cases[] = {
        {{2}, true, {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}}},
        {{2, 3}, true, {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 2, 0}, {0, 2, 1}}},
        {{0, 2}, false, {{0, 1, 0}, {0, 1, 1}}},
        {{5}, true, {{0, 2, 1}, {0, 0, 2}, {1, 1, 0}}},
        {{6}, true, {{1, 1, 0}, {1, 1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointedit::TouchingPieces(figure, c.indices, c.rungs), c.pieces) << "first point " << c.indices[0];

    // Points 2 and 3 moved by (10, 5): the rung moves whole, the joint carries the run along.
    const CSewFig moved = pointedit::MovedPointsFigure(figure, {2, 3, 5}, 10, 5);
    EXPECT_EQ(CPoint(moved.GetAt(0).GetPoints1()[1]), CPoint(410, 405));
    EXPECT_EQ(CPoint(moved.GetAt(0).GetPoints2()[1]), CPoint(460, 405));
    // Point 5 was moved too, and the run's own copy of that anchor has to go with it from (450,
    // 500) to (460, 505), or the preview would show a gap.
    EXPECT_EQ(CPoint(moved.GetAt(1).GetPoints1()[0]), CPoint(460, 505));
    EXPECT_EQ(CPoint(figure.GetAt(0).GetPoints1()[1]), CPoint(400, 400)) << "the figure itself stays";
    const std::vector<CPoint> rung = pointedit::PiecePolyline(moved, CAffineTrans(), {0, 0, 1});
    // A rung is straight, so its line is just the two anchors, side 1 first.
    EXPECT_EQ(rung, (std::vector<CPoint>{{410, 405}, {460, 405}}));

    // A curved piece is flattened from end to end through its bulge.
    CAnchorPoints side1 = EditRail({{400, 300}, {400, 500}});
    side1[0].m_ctrl2 = CCtrlPnt(340, 350);
    side1[0].m_nFlags = CAnchorPoint::FlagCtrl2;
    side1[1].m_ctrl1 = CCtrlPnt(340, 450);
    side1[1].m_nFlags = CAnchorPoint::FlagCtrl1;
    CSewFig curved;
    curved.Add(CSewFigSeg(SewFigBlock12, side1, EditRail({{460, 300}, {480, 500}}), CFntPunch::kFontFigureColor));
    const std::vector<CPoint> piece = pointedit::PiecePolyline(curved, CAffineTrans(), {0, 1, 0});
    // More than four points rules out a mere list of the two ends and the two handles, and makes
    // front and back safe to read.
    ASSERT_GT(piece.size(), 4u);
    EXPECT_EQ(piece.front(), CPoint(400, 300));
    EXPECT_EQ(piece.back(), CPoint(400, 500));
    const auto leftmost = std::min_element(piece.begin(), piece.end(), [](CPoint a, CPoint b) { return a.x < b.x; });
    // The middle is at x = (400 + 6 * 340 + 400) / 8 = 355. The tolerance of 2 is there because no
    // flattened point has to fall exactly on it.
    EXPECT_NEAR(leftmost->x, 355, 2) << "the cubic's middle lies at three quarters of the handles' offset";
}
