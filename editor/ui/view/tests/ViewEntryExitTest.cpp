// The entry and exit optimisation that ends every edit step: which consecutive parts are paired,
// where the positions go, and that the option off or nothing to change adds nothing.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/commands/EditCmd.h"

#include <cmath>
#include <functional>

namespace {

using EntryExit = EditStepFixture;

// The targets (first objects of the pairs) of the commands the optimisation makes on the design.
std::vector<CEmbObj*> PairsMade(CHoopdeskView& view) {
    // The step is local and is not pushed for undo, so its commands must be deleted here. The
    // targets are collected first, and they stay valid because they are the design's objects, not
    // the step's.
    CAge step;
    view.OptimizeEntryExitPoints(&step);
    std::vector<CEmbObj*> firsts;
    for (POSITION pos = step.GetHeadPosition(); pos;)
        firsts.push_back(static_cast<CEditCmd*>(step.GetNext(pos))->GetTarget());
    CUndoManager::DeleteUndoStep(step);
    return firsts;
}

// One unit on each axis is allowed for rounding a computed point to whole units.
bool Near(CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

TEST_F(EntryExit, ConsecutivePresentPartsOfOneColourWithAnOutlineArePaired) {
    struct Case {
        const char* name;
        // Builds the design; returns the expected first objects of the pairs.
        std::function<std::vector<CEmbObj*>()> build;
    };
    const Case cases[] = {
        {"two outlines of different colours",
         [this] {
             // The two are neighbours in the sewing order and both have outlines, so the colour
             // alone keeps them apart.
             Line({{0, 0}, {100, 0}}, TRUE, kBlue);
             Line({{0, 50}, {100, 50}}, TRUE, kRed);
             return std::vector<CEmbObj*>{};
         }},
        {"two outlines of one colour",
         [this] {
             CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
             Line({{0, 50}, {100, 50}}, TRUE);
             return std::vector<CEmbObj*>{a};
         }},
        {"an absent line between two of one colour",
         [this] {
             // One pair is expected, not two: the unsewn line is stepped over, and the first line
             // is paired with the third.
             CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE);
             Line({{0, 50}, {100, 50}}, TRUE)->SetLineSew(FALSE, FALSE);
             Line({{0, 90}, {100, 90}}, TRUE);
             return std::vector<CEmbObj*>{a};
         }},
        {"two stitch-data objects of one colour",
         [this] {
             // Stitch data has no outline along which a position could move. One side of a pair
             // may be such an object, as the next case shows, but not both.
             Stitches(0, 0);
             Stitches(200, 0);
             return std::vector<CEmbObj*>{};
         }},
        {"a stitch-data object, then an outline of its colour",
         [this] {
             CEmbOne* stitches = Stitches(0, 0);
             Line({{0, 50}, {100, 50}}, TRUE);
             return std::vector<CEmbObj*>{stitches};
         }},
        {"the region and the line of one closed outline",
         [this] {
             // Pairs are made of parts, not objects: the square's region comes before its own
             // line, so the object is paired with itself.
             CEmbLine* square = Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE);
             return std::vector<CEmbObj*>{square};
         }},
        {"a punched object between two outlines of its colour",
         [this] {
             CEmbPunch* punch = MakePunch(0, 200);
             // The colour is taken from the punched object, so that both outlines match it
             // whatever MakePunch chose. The outlines and the punch are added in sewing order,
             // which gives two pairs, the last line having no successor.
             const UINT color = punch->GetPartColor(0);
             CEmbLine* a = Line({{0, 0}, {100, 0}}, TRUE, color);
             Add(punch);
             Line({{0, 300}, {100, 300}}, TRUE, color);
             return std::vector<CEmbObj*>{a, punch};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteContents();
        const std::vector<CEmbObj*> expected = c.build();
        // Switched on only after building, so that adding the objects cannot already run the
        // optimisation.
        doc->m_nOptimizeEntryExitPoint = 1;
        EXPECT_EQ(PairsMade(*view), expected);
        doc->m_nOptimizeEntryExitPoint = 0;
        EXPECT_TRUE(PairsMade(*view).empty()) << "the option off";
    }
}

TEST_F(EntryExit, CrossingOutlinesMeetAtTheCrossingSeparateOnesAtTheirNearestPoints) {
    // The first two cross at (400, 500). The third starts at (1200, 0) and runs away from the
    // second, so the nearest points of these two are (400, 0) and (1200, 0), 800 units apart.
    CEmbLine* across = Line({{0, 500}, {1000, 500}}, TRUE);
    CEmbLine* down = Line({{400, 0}, {400, 1000}}, TRUE);
    CEmbLine* apart = Line({{1200, 0}, {2000, 800}}, TRUE);
    doc->m_nOptimizeEntryExitPoint = 1;
    view->OptimizeEntryExitPointsNow();
    // Both pairs share one step, so a single undo has to restore them together.
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_PRED2(Near, across->GetLineExitPoint(), CPoint(400, 500));
    EXPECT_PRED2(Near, down->GetLineEntryPoint(), CPoint(400, 500));
    // The nearest pair of two polylines that do not cross.
    EXPECT_PRED2(Near, down->GetLineExitPoint(), CPoint(400, 0));
    EXPECT_PRED2(Near, apart->GetLineEntryPoint(), CPoint(1200, 0));

    Undo();
    // Without the optimisation an open line begins at its first point and ends at its last, here
    // (1000, 500) for across and (400, 0) for down.
    EXPECT_PRED2(Near, across->GetLineExitPoint(), CPoint(1000, 500));
    EXPECT_PRED2(Near, down->GetLineEntryPoint(), CPoint(400, 0));
}

TEST_F(EntryExit, TheLineOfAClosedOutlineStartsWhereItsRegionEnds) {
    CEmbLine* square = Line({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, FALSE);
    square->SetRegionExitPos(2, 0.5f);
    // Read before the optimisation, because the line has to come to the region. The region's exit
    // is then checked to be where it was set, and the match is exact, with no tolerance.
    const CPoint regionExit = square->GetRegionExitPoint();
    doc->m_nOptimizeEntryExitPoint = 1;
    view->OptimizeEntryExitPointsNow();
    EXPECT_EQ(square->GetLineEntryPoint(), regionExit);
    EXPECT_EQ(square->GetRegionExitPoint(), regionExit);
}

TEST_F(EntryExit, NothingToChangePushesNoStep) {
    Line({{0, 0}, {100, 0}}, TRUE, kBlue);
    Line({{0, 50}, {100, 50}}, TRUE, kRed);
    doc->SetModifiedFlag(FALSE);
    // With 0 the option is off. With 1 it runs, but the different colours give no pair, and an
    // empty step must neither be pushed nor mark the document as modified.
    for (const int option : {0, 1}) {
        doc->m_nOptimizeEntryExitPoint = option;
        view->OptimizeEntryExitPointsNow();
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_FALSE(doc->IsModified());
    }
}

// Every edit step ends with the optimisation, undone with the edit.
TEST_F(EntryExit, ANewObjectsStepCarriesTheOptimisation) {
    CEmbLine* across = Line({{0, 500}, {1000, 500}}, TRUE);
    doc->m_nOptimizeEntryExitPoint = 1;
    view->AddNewObject(MakeLine({{400, 0}, {400, 1000}}, TRUE));
    EXPECT_PRED2(Near, across->GetLineExitPoint(), CPoint(400, 500));
    // The new object and the moved exit of the older line share one step, so the undo below takes
    // back both.
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_PRED2(Near, across->GetLineExitPoint(), CPoint(1000, 500));
    EXPECT_EQ(ObjectList(), std::vector<CObject*>{across});
}

// While the sewing-order window previews a drag, its order is walked and nothing is kept for
// undo.
TEST_F(EntryExit, APreviewedOrderIsWalkedWithoutAStep) {
    CEmbLine* first = Line({{0, 500}, {1000, 500}}, TRUE);
    CEmbLine* second = Line({{400, 0}, {400, 1000}}, TRUE);
    CSewOrderList preview;
    // The preview reverses the order in which the lines were added, so the two orders give
    // different results and can be told apart.
    preview.AddTail(CSewOrderElement(second, 1));
    preview.AddTail(CSewOrderElement(first, 1));
    view->m_pFilmOrderList = &preview;
    view->m_bUseFilmOrder = TRUE;
    doc->m_nOptimizeEntryExitPoint = 1;
    // No step is passed, so the positions change directly and there is nothing to undo.
    view->OptimizeEntryExitPoints(nullptr);
    EXPECT_PRED2(Near, second->GetLineExitPoint(), CPoint(400, 500));
    EXPECT_PRED2(Near, first->GetLineEntryPoint(), CPoint(400, 500));
    // Walking the document's order would have moved this exit to (400, 500), because first would
    // then come before second. In the preview first is last, so only its entry moves.
    EXPECT_PRED2(Near, first->GetLineExitPoint(), CPoint(1000, 500)) << "the document's order was not walked";
    EXPECT_EQ(UndoCount(), 0);
    // The view holds a pointer to a list on this function's stack, so it has to be cleared before
    // the test returns.
    view->m_pFilmOrderList = nullptr;
    view->m_bUseFilmOrder = FALSE;
}

} // namespace
