/*
 * Runs the letter's edit commands on a new document and checks that undo puts back what was there
 * before. Some tests pack commands into a step, commit it to the document's undo store and go back
 * and forth with UndoLetterStep and RedoLetterStep; others call Do and Undo directly on the
 * letter's figure list. Ownership is checked too: figures that add to a shared counter when
 * destroyed show whether a removed figure still lives in a step or has been freed with it. Raw
 * pointers taken before a figure is handed over serve afterwards to prove that the same object
 * came back, not a copy.
 */
#include "fontmaker/commands/EditCmds.h"

#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/OneLetter.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sets the positions only and leaves the flags as the anchor's constructor made them; the tests
// below count on that being 0 when they compare flags after an undo.
CAnchorPoints Rail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    return rail;
}

// Counts the figures freed.
struct CountedFigure : CFntPunch {
    // The run goes from (x, 350) to (x + 50, 550), so with x = 300 point 1 is (350, 550), the
    // position the point tests expect.
    explicit CountedFigure(int& freed, int x = 400) : m_freed(freed) {
        CSewFig figure;
        figure.Add(CSewFigSeg(SewFigRun, Rail({{x, 350}, {x + 50, 550}}), kFontFigureColor));
        SetSewFig(figure);
        // The shape box is worked out from the points just set; tests that compare GetShapeRect
        // before and after a command read it.
        UpdateShapeRect();
    }
    ~CountedFigure() override { ++m_freed; }
    // A reference to the test's own counter, which therefore has to outlive the figure, even one
    // held by the undo store.
    int& m_freed;
};

// Records the calls in order, so a test sees both that the old selection was cleared and which
// figures were selected afterwards.
struct Selection : IFigureSelection {
    void Clear() override { selected.clear(); }
    void Select(CFntObj* f) override { selected.push_back(f); }
    std::vector<CFntObj*> selected;
};

class EditCommands : public ::testing::Test {
protected:
    EditCommands() { doc.OnNewDocument(); }
    FigureList& Figures() { return doc.GetCurrentLetter()->EditFigures(); }
    // Adds a figure as a step of its own and returns its address. The pointer stays good while the
    // letter or a step holds the figure; once that step is dropped with the figure in it, it
    // dangles.
    CFntObj* AddNew(int x = 400) {
        auto figure = std::make_unique<CountedFigure>(freed, x);
        CFntObj* raw = figure.get();
        CStepBuilder step(doc);
        step.Add(std::make_unique<CNewCmd>(std::move(figure)));
        step.Commit();
        return raw;
    }
    // The command looks the figure up in the list when it is constructed, so the figure must still
    // be in the letter at that moment.
    void Delete(CFntObj* figure) {
        CStepBuilder step(doc);
        step.Add(std::make_unique<CDeleteCmd>(Figures(), figure));
        step.Commit();
    }
    // Declared before the document because members are destroyed in reverse: the figures the
    // document still owns count themselves here as they go.
    int freed = 0;
    CGlyphwrightDoc doc;
    Selection selection;
};

} // namespace

TEST_F(EditCommands, TwentyOneStepsKeepTwentyAndFreeTheOldestDeletedFigure) {
    CFntObj* first = AddNew();
    // Drops the step that added the figure but leaves the figure in the letter, so the deletion
    // and the 20 additions below make exactly 21 steps.
    doc.GetUndoStore().ClearAll();
    Delete(first);
    // The deletion's step now owns the figure, since an undo must be able to put it back.
    EXPECT_EQ(freed, 0);
    for (int i = 0; i < 20; ++i)
        AddNew(300 + i);
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), 20u);
    // The 21st step pushed out the oldest, the deletion, and its figure went with it. The 20 new
    // figures are in the letter and do not count.
    EXPECT_EQ(freed, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditCommands, UndoAndRedoOfNewFiguresKeepTheirOrder) {
    CFntObj* a = AddNew(300);
    auto b = std::make_unique<CountedFigure>(freed, 350);
    auto c = std::make_unique<CountedFigure>(freed, 400);
    CFntObj* pb = b.get();
    CFntObj* pc = c.get();
    CStepBuilder step(doc);
    step.Add(std::make_unique<CNewCmd>(std::move(b)));
    step.Add(std::make_unique<CNewCmd>(std::move(c)));
    step.Commit();
    // Filled beforehand so that the empty selection after the undo proves a Clear, not merely that
    // nothing was selected.
    selection.selected = {a};
    UndoLetterStep(doc, selection);
    ASSERT_EQ(Figures().size(), 1u);
    EXPECT_EQ(Figures()[0].get(), a);
    EXPECT_TRUE(selection.selected.empty());
    RedoLetterStep(doc, selection);
    ASSERT_EQ(Figures().size(), 3u);
    EXPECT_EQ(Figures()[1].get(), pb);
    EXPECT_EQ(Figures()[2].get(), pc);
    // Redo selects the figures it brings back, in the order their commands were added to the step.
    EXPECT_EQ(selection.selected, (std::vector<CFntObj*>{pb, pc}));

    // Undone, then a new step: the figures of the dropped redo step are freed.
    UndoLetterStep(doc, selection);
    AddNew();
    EXPECT_EQ(doc.GetUndoStore().RedoCount(), 0u);
    // These are b and c, which only the undone step still held; a stays in the letter.
    EXPECT_EQ(freed, 2);
    // Undo and redo on empty lists do nothing.
    doc.GetUndoStore().ClearAll();
    UndoLetterStep(doc, selection);
    RedoLetterStep(doc, selection);
}

TEST_F(EditCommands, ADeletedFigureComesBackAfterItsPredecessor) {
    CFntObj* a = AddNew(300);
    CFntObj* b = AddNew(350);
    CFntObj* c = AddNew(400);
    // Covers both cases of the position: a is first and has no predecessor, b has to return behind
    // a and ahead of c. Each round ends with the full list, so the second starts like the first.
    for (CFntObj* gone : {a, b}) {
        Delete(gone);
        EXPECT_EQ(Figures().size(), 2u);
        UndoLetterStep(doc, selection);
        std::vector<CFntObj*> order;
        for (auto& f : Figures())
            order.push_back(f.get());
        EXPECT_EQ(order, (std::vector<CFntObj*>{a, b, c}));
        EXPECT_EQ(selection.selected, std::vector<CFntObj*>{gone});
    }
    // A figure that was never in the list has no place to return to, so the constructor throws
    // before any step exists.
    auto stranger = std::make_unique<CountedFigure>(freed);
    EXPECT_THROW(CDeleteCmd(Figures(), stranger.get()), CInvalidArgException);
}

TEST_F(EditCommands, ScaleRotateAndMergedMovesUndoExactly) {
    CFntObj* a = AddNew(300);
    // A copy of the rectangle, because the one behind the pointer changes with each command.
    const CRect before = *a->GetShapeRect();
    {
        CStepBuilder step(doc);
        step.Add(std::make_unique<CScaleCmd>(a, 400, 400, 2.0f, 0.5f));
        step.Commit();
    }
    EXPECT_NE(*a->GetShapeRect(), before);
    UndoLetterStep(doc, selection);
    // Compared without a tolerance: undo must restore the very same integers, with no rounding
    // left over from the scaling.
    EXPECT_EQ(*a->GetShapeRect(), before);

    {
        CStepBuilder step(doc);
        step.Add(std::make_unique<CMoveCmd>(a, 3, 0));
        step.Commit();
    }
    CStepBuilder merged(doc);
    merged.Add(std::make_unique<CMoveCmd>(a, 2, 1));
    // Joins this move to the previous step instead of adding one. It is given the same offset as
    // the command, and the two moves sum to (3 + 2, 0 + 1) = (5, 1).
    merged.CommitAsMergedMove(2, 1);
    EXPECT_EQ(doc.GetUndoStore().UndoCount(), 2u); // the new figure and the one merged move
    EXPECT_EQ(*a->GetShapeRect(), CRect(before.left + 5, before.top + 1, before.right + 5, before.bottom + 1));
    UndoLetterStep(doc, selection);
    EXPECT_EQ(*a->GetShapeRect(), before);
}

// Do exchanges the stored position with the document's. The first Do puts 200 in and keeps 150,
// the second puts 150 back, which is why Undo can be the same exchange.
TEST_F(EditCommands, AGuideMovedTwiceIsBackWhereItStarted) {
    CLineMoveCmd move(doc, 200, 13);
    // The command works on the document and its letter, so an empty figure list is enough.
    FigureList none;
    move.Do(none);
    EXPECT_EQ(doc.GetGuide(0), 200);
    move.Do(none);
    EXPECT_EQ(doc.GetGuide(0), 150);
    // The code picks the target: 13 is guide 0 and 12 the letter's right limit, while 99 below
    // ends up at guide 2.
    CLineMoveCmd right(doc, 640, 12);
    right.Do(none);
    EXPECT_EQ(doc.GetCurrentLetter()->m_Right, 640);
    right.Undo(none);
    EXPECT_EQ(doc.GetCurrentLetter()->m_Right, 600);
    CLineMoveCmd third(doc, 700, 99);
    third.Do(none);
    EXPECT_EQ(doc.GetGuide(2), 700);
}

TEST_F(EditCommands, SewOrderExchangesTheOrder) {
    CFntObj* a = AddNew(300);
    CFntObj* b = AddNew(350);
    CStepBuilder step(doc);
    step.Add(std::make_unique<CSewOrderCmd>(std::vector<CFntObj*>{b, a}));
    step.Commit();
    EXPECT_EQ(Figures()[0].get(), b);
    UndoLetterStep(doc, selection);
    EXPECT_EQ(Figures()[0].get(), a);
    // The list has the right length but names a twice, so b would be lost. Do throws and the
    // letter keeps both figures, so a check of the length alone is not enough.
    CSewOrderCmd bad(std::vector<CFntObj*>{a, a});
    EXPECT_THROW(bad.Do(Figures()), CInvalidArgException);
    EXPECT_EQ(Figures().size(), 2u);
}

TEST_F(EditCommands, PointMovesAndKindChangesUndo) {
    auto figure = std::make_unique<CountedFigure>(freed, 300);
    auto* punch = figure.get();
    CStepBuilder add(doc);
    add.Add(std::make_unique<CNewCmd>(std::move(figure)));
    add.Commit();
    CDWordArray indices;
    indices.Add(1);
    {
        CStepBuilder step(doc);
        step.Add(std::make_unique<CMovePunchPointCmd>(punch, indices, 10, -5));
        step.Commit();
    }
    CAnchorPoint moved;
    punch->GetAnchorPoint(1, moved);
    // Point 1 starts at (350, 550); the offset (10, -5) makes it (360, 545).
    EXPECT_EQ(CPoint(moved), CPoint(360, 545));
    UndoLetterStep(doc, selection);
    punch->GetAnchorPoint(1, moved);
    EXPECT_EQ(CPoint(moved), CPoint(350, 550));

    CPunchPointKindCmd cusp(punch, 1, CPunchPointKindCmd::To::Cusp);
    cusp.Do(Figures());
    punch->GetAnchorPoint(1, moved);
    // The bits 0x0C hold the anchor's kind: 0x08 is the cusp, and 0 is what the point had before
    // and has again after Undo.
    EXPECT_EQ(moved.m_nFlags & 0x0C, 0x08);
    cusp.Undo(Figures());
    punch->GetAnchorPoint(1, moved);
    EXPECT_EQ(moved.m_nFlags & 0x0C, 0);
}

TEST(DeletePunchPoints, AllPointsBeepAndSomeUndo) {
    struct BeepingHost : IFontMakerHost {
        void Beep() override { ++beeps; }
        int beeps = 0;
    } host;
    FontMakerValues values;
    CGlyphwrightDoc doc;
    // The host is set before the new document is made, and it is declared above the document so
    // that it outlives it.
    doc.SetHost(&host, &values);
    doc.OnNewDocument();
    auto figure = std::make_unique<CFntPunch>();
    CSewFig fig;
    // Three rungs numbered across the column: points 0 and 1 are the first rung, 2 and 3 the
    // second, 4 and 5 the third.
    fig.Add(CSewFigSeg(SewFigBlock12, Rail({{300, 300}, {300, 400}, {300, 500}}), Rail({{340, 300}, {340, 400}, {340, 500}}),
                       CFntPunch::kFontFigureColor));
    figure->SetSewFig(fig);
    CFntPunch* punch = figure.get();
    doc.GetCurrentLetter()->AddFigure(std::move(figure));
    FigureList& list = doc.GetCurrentLetter()->EditFigures();

    CDWordArray all;
    for (DWORD i = 0; i < 6; ++i)
        all.Add(i);
    CDeletePunchPointCmd everything(doc, punch, all);
    everything.Do(list);
    // Deleting every point would leave an empty figure, so the command beeps once and changes
    // nothing.
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(punch->GetPointCount(), 6);

    CDWordArray one;
    one.Add(2); // its partner 3 goes with it
    CDeletePunchPointCmd rung(doc, punch, one);
    rung.Do(list);
    // A rung is removed whole: index 2 takes 3 along, 6 - 2 = 4, and Undo brings both back.
    EXPECT_EQ(punch->GetPointCount(), 4);
    rung.Undo(list);
    EXPECT_EQ(punch->GetPointCount(), 6);
}

TEST(PunchLines, CurvedAtAJointBeforeABlockUndoesBothAnchors) {
    CGlyphwrightDoc doc;
    doc.OnNewDocument();
    auto figure = std::make_unique<CFntPunch>();
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigBlock12, Rail({{300, 300}, {300, 400}}), Rail({{340, 300}, {340, 400}}), CFntPunch::kFontFigureColor));
    // The second block's side 1 starts at (340, 400), where the first block's side 2 ends. One
    // point number thus stands for two anchors in two segments.
    fig.Add(CSewFigSeg(SewFigBlock12, Rail({{340, 400}, {300, 500}}), Rail({{340, 420}, {340, 500}}), CFntPunch::kFontFigureColor));
    figure->SetSewFig(fig);
    CFntPunch* punch = figure.get();
    doc.GetCurrentLetter()->AddFigure(std::move(figure));
    FigureList& list = doc.GetCurrentLetter()->EditFigures();
    // Copied by value; a reference would follow the command's changes and the comparison below
    // would prove nothing.
    const CSewFig before = punch->GetSewFig();

    CPunchLineCmd curved(punch, 3, CPunchLineCmd::To::Curved); // the first block's last point
    curved.Do(list);
    // The following block's anchor was changed as well, so Undo has two anchors to restore, not
    // one.
    EXPECT_NE(punch->GetSewFig().GetAt(1).GetPoints1()[0].m_nFlags, 0);
    curved.Undo(list);
    // Goes through both sides of both blocks, so a change left behind on an anchor beside the
    // joint is found too.
    for (int s = 0; s < 2; ++s)
        for (int side = 0; side < 2; ++side) {
            const CAnchorPoints& now = side ? punch->GetSewFig().GetAt(s).GetPoints2() : punch->GetSewFig().GetAt(s).GetPoints1();
            const CAnchorPoints& was = side ? before.GetAt(s).GetPoints2() : before.GetAt(s).GetPoints1();
            // Stops the test when the counts differ; otherwise the loop could read past the end of
            // the shorter list.
            ASSERT_EQ(now.GetSize(), was.GetSize());
            for (INT_PTR i = 0; i < now.GetSize(); ++i) {
                EXPECT_EQ(CPoint(now[i]), CPoint(was[i]));
                EXPECT_EQ(now[i].m_nFlags, was[i].m_nFlags);
            }
        }
}

TEST(PunchLines, AControlMoveExchangesTheRecordBothWays) {
    CGlyphwrightDoc doc;
    doc.OnNewDocument();
    auto figure = std::make_unique<CFntPunch>();
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Rail({{300, 300}, {300, 400}}), 121));
    fig.Add(CSewFigSeg(SewFigBlock12, Rail({{300, 400}, {300, 500}}), Rail({{340, 400}, {340, 500}}), CFntPunch::kFontFigureColor));
    figure->SetSewFig(fig);
    CFntPunch* punch = figure.get();
    doc.GetCurrentLetter()->AddFigure(std::move(figure));
    FigureList& list = doc.GetCurrentLetter()->EditFigures();

    // Point 1 joins the run to the block: record 0 is the block's first anchor.
    CAnchorPoint moved = punch->GetSewFig().GetAt(1).GetPoints1()[0];
    moved.m_nFlags = CAnchorPoint::FlagCtrl2;
    moved.m_ctrl2 = CCtrlPnt(310, 420);
    CMovePunchControlPointCmd command(punch, 1, moved, 0);
    command.Do(list);
    EXPECT_EQ(CPoint(punch->GetSewFig().GetAt(1).GetPoints1()[0].m_ctrl2), CPoint(310, 420));
    EXPECT_EQ(punch->GetSewFig().GetAt(0).GetPoints1()[1].m_nFlags, 0); // the run's end untouched
    command.Undo(list);
    EXPECT_EQ(punch->GetSewFig().GetAt(1).GetPoints1()[0].m_nFlags, 0);
}

TEST(PunchLines, ANewRungGoesBetweenTwoAndUndoes) {
    CGlyphwrightDoc doc;
    doc.OnNewDocument();
    auto figure = std::make_unique<CFntPunch>();
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigBlock12, Rail({{300, 300}, {300, 500}}), Rail({{340, 300}, {340, 500}}), CFntPunch::kFontFigureColor));
    figure->SetSewFig(fig);
    CFntPunch* punch = figure.get();
    doc.GetCurrentLetter()->AddFigure(std::move(figure));
    FigureList& list = doc.GetCurrentLetter()->EditFigures();

    // Anchors without handles, since the rung goes into straight sides.
    const auto anchor = [](int x, int y) {
        CAnchorPoint a;
        a.x = x;
        a.y = y;
        return a;
    };
    // Each group is previous, new and next anchor of one rail; the indices 2 and 3 are those the
    // new rung will have, side 1 even and side 2 odd.
    const CAddPunchPointCmd::Group rail1{anchor(300, 300), anchor(310, 400), anchor(300, 500)};
    const CAddPunchPointCmd::Group rail2{anchor(340, 300), anchor(350, 400), anchor(340, 500)};
    CAddPunchPointCmd command(punch, {2, 3}, rail1, rail2);
    command.Do(list);
    ASSERT_EQ(punch->GetPointCount(), 6);
    CAnchorPoint middle;
    punch->GetAnchorPoint(2, middle);
    EXPECT_EQ(CPoint(middle), CPoint(310, 400));
    punch->GetAnchorPoint(3, middle);
    EXPECT_EQ(CPoint(middle), CPoint(350, 400));
    command.Undo(list);
    EXPECT_EQ(punch->GetPointCount(), 4);
    // Index 2 is the old end of side 1 again; while the new rung was there, that anchor was number
    // 4.
    punch->GetAnchorPoint(2, middle);
    EXPECT_EQ(CPoint(middle), CPoint(300, 500));
}
