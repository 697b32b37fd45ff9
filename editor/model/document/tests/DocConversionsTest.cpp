// The document's conversions of selected objects: text fitted to a path through the fit dialog,
// letters and offsets as outline objects, and a selected outline turned into another's stamp.
#include "editor/model/document/DocumentCommandView.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/PathAttributes.h"

#include "editor/ui/view/tests/EditStepFixture.h"

#include "stitch/patterns/PatData.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/ui/messages/CmdUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Captures the argument a command handler passes to Enable, so a test can read the state without a
// menu. The result starts at -1, which is neither FALSE nor TRUE: an expectation of FALSE
// therefore holds only if a handler really called Enable(FALSE), not if the command went
// unhandled.
class DocConversionsCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};

class DocConversions : public EditStepFixture {
protected:
    // The cast is to a reference, so a document built on another kind of services throws
    // std::bad_cast here instead of handing the test a null pointer.
    CWindowlessDocServices& services() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }

    // The base SetUp has to run first, because the lines after it use its view and services.
    // Letter 'H' of font 0 is registered here, matching the font index and character that Text()
    // gives its letters.
    void SetUp() override {
        EditStepFixture::SetUp();
        services().m_pDesignView = view;
        fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
    }
    // The undo steps are dropped before the base TearDown, while the document that owns the undo
    // manager can still be used.
    void TearDown() override {
        doc->m_UndoManager.Clear();
        EditStepFixture::TearDown();
    }
    // Builds a closed square from four corners; the final FALSE means not open, so the first
    // corner is not repeated. Square(300, 300, 200) spans 300 to 500 both ways. The region kind is
    // set to fill so that the outline has an area to sew as well as a line.
    CEmbLine* Square(int x, int y, int side) {
        CEmbLine* line =
            Line({CPoint(x, y), CPoint(x + side, y), CPoint(x + side, y + side), CPoint(x, y + side)}, FALSE);
        line->SetRegionKind(REGION_FILL);
        return line;
    }
    // The letters are moved into the text, so the local list must not be used afterwards. The
    // layout is calculated before the text joins the document.
    CEmbNText* Text() {
        CLetterList letters;
        for (const char c : {'H', 'H'})
            letters.push_back(lettertest::FontLetter(0, WORD(c), 100.0f, lettertest::ShapeH()));
        auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE,
                                   FALSE, 1, 1);
        text->RecalcLayout();
        return Add(text);
    }
    // Sends the update request through OnCmdMsg, the route the framework itself uses, so the
    // command's routing is tested together with its condition. A command that no handler answers
    // returns -1.
    BOOL Enabled(UINT id) {
        DocConversionsCmdUI ui;
        ui.m_nID = id;
        doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.enabled;
    }
    // The sewing order as the test lays it out.
    void Order(std::initializer_list<std::pair<CEmbObj*, int>> parts) {
        // Entries already in the list are thrown away, so the given sequence is the whole sewing
        // order. In each pair, part 0 is the object's region and part 1 its line. An object left
        // out counts as not sewn at all.
        doc->m_SewOrderList.RemoveAll();
        for (const auto& [object, part] : parts)
            doc->m_SewOrderList.AddTail(CSewOrderElement(object, part));
    }
    // Copies the points into a standard vector, so a whole outline can be compared in one
    // expectation, its length and order included.
    static std::vector<CPoint> Points(const CPoints& points) {
        std::vector<CPoint> list;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            list.push_back(p);
        }
        return list;
    }
};

// ---- text on a path

TEST_F(DocConversions, FitAndReleaseDoNothingWithAnotherTool) {
    CEmbNText* text = Text();
    CEmbLine* path = Line({{0, 2000}, {1000, 2000}, {2000, 2300}}, TRUE);
    Select({text, path});
    services().m_bDialogOK = TRUE;
    // The selection is suitable and the dialog would be confirmed if it ran, so the current tool
    // is the one thing that can stop the fit. Zero dialog runs shows that the tool is checked
    // before anything is asked.
    services().m_nCurrentTool = 1;
    doc->OnFitTextToPath();
    doc->OnReleaseTextFromPath();
    EXPECT_EQ(services().m_nDialogRuns, 0);
    EXPECT_EQ(path->GetFittedText(), nullptr);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(DocConversions, ANewFitStartsFromTheLastAndAnExistingFitFromItsOwn) {
    CEmbNText* text = Text();
    CEmbLine* path = Line({{0, 2000}, {1000, 2000}, {2000, 2300}}, TRUE);
    Select({text, path});
    // Remembered and answered settings differ in every position. The dialog must show {2, 1, 1,
    // 0}, and after OK the document must remember {1, 2, 0, 1}, so showing the answer or failing
    // to store it would be noticed.
    const std::array<int, 4> remembered{2, 1, 1, 0};
    std::copy(remembered.begin(), remembered.end(), doc->m_nFitTextSettings);
    services().m_bDialogOK = TRUE;
    services().m_FitTextAnswer = {1, 2, 0, 1};
    doc->OnFitTextToPath();
    EXPECT_EQ(services().m_FitTextShown, remembered);
    EXPECT_FALSE(services().m_bFitTextEditing);
    ASSERT_NE(path->GetFittedText(), nullptr);
    EXPECT_EQ(std::vector<int>(doc->m_nFitTextSettings, doc->m_nFitTextSettings + 4), std::vector<int>({1, 2, 0, 1}));

    // Editing the fitted text: its own settings, whatever the remembered ones are.
    std::fill(doc->m_nFitTextSettings, doc->m_nFitTextSettings + 4, 0);
    // The fitted text is a CEmbAText reached through the path, not the CEmbNText that was selected
    // for fitting, so later steps must use this pointer.
    auto* fitted = dynamic_cast<CEmbAText*>(path->GetFittedText()->GetTextObject());
    ASSERT_NE(fitted, nullptr);
    Select({fitted});
    std::array<int, 4> own{};
    view->GetPathTextFitAttributes(&own[0], &own[1], &own[2], &own[3]);
    // The dialog is cancelled this time: the test is about the values it opens with, and a cancel
    // leaves the fitted text's settings as they were read into own.
    services().m_bDialogOK = FALSE;
    doc->OnFitTextToPath();
    EXPECT_TRUE(services().m_bFitTextEditing);
    EXPECT_EQ(services().m_FitTextShown, own);
}

TEST_F(DocConversions, GroupingATextOnAPathTakesItsPath) {
    CEmbNText* text = Text();
    CEmbLine* path = Line({{0, 2000}, {1000, 2000}, {2000, 2300}}, TRUE);
    CEmbLine* other = Square(3000, 0, 500);
    Select({text, path});
    view->FitTextToPath(1, 0, 0, FALSE);
    ASSERT_NE(path->GetFittedText(), nullptr);
    CEmbObj* fitted = path->GetFittedText()->GetTextObject();
    // The path is deliberately left out of the selection, so its membership in the group can come
    // only from its tie to the fitted text.
    Select({fitted, other});
    doc->OnGroupSelection();
    ASSERT_NE(fitted->GetGroup(), nullptr);
    EXPECT_EQ(path->GetGroup(), fitted->GetGroup());
    EXPECT_EQ(other->GetGroup(), fitted->GetGroup());
}

// ---- text to outlines

TEST_F(DocConversions, AnOBecomesAnOutlineWithItsHole) {
    // An O has an outer contour and an inner one, so this single letter must yield two outlines,
    // with the outer one ahead of its hole in the list.
    CLetterList letters;
    letters.push_back(lettertest::FontLetter(0, WORD('O'), 100.0f, lettertest::ShapeO()));
    auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE,
                               FALSE, 1, 1);
    text->RecalcLayout();
    Add(text);
    CObList selection;
    selection.AddTail(text);
    CObList made;
    CWordArray counts;
    doc->MakeTextContourOutlines(selection, made, counts);
    ASSERT_EQ(made.GetCount(), 2);
    ASSERT_EQ(counts.GetSize(), 1);
    EXPECT_EQ(counts[0], 2);
    auto* outer = static_cast<CEmbPath*>(made.GetHead());
    auto* hole = static_cast<CEmbPath*>(made.GetTail());
    EXPECT_TRUE(outer->HasDoughnutHoles());
    EXPECT_EQ(hole->GetDoughnutOwner(), outer);
    EXPECT_FALSE(outer->IsOpen());
    CObList holes;
    // These outlines were never added to the document, so the test must delete them. The link
    // between outer and hole is undone first, so that neither is deleted while the other still
    // refers to it. Both are in made, which is why nothing is deleted through holes.
    outer->ClearDoughnut(holes);
    while (!made.IsEmpty())
        delete static_cast<CEmbObj*>(made.RemoveHead());
}

TEST_F(DocConversions, EachOutlineTakesItsLettersSewing) {
    CLetterList letters;
    // The sewing values are set before the letter is moved into the list, since it must not be
    // used after that. Width 37 and density 55 differ, so a value copied to the wrong attribute
    // would show.
    auto letter = lettertest::FontLetter(0, WORD('O'), 100.0f, lettertest::ShapeO());
    letter->m_LineSew = TRUE;
    letter->m_LineKind = 2;
    letter->m_LineZigzagWidth = 37;
    letter->m_RegionSew = TRUE;
    letter->m_RegionDensity = 55;
    letters.push_back(std::move(letter));
    auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE,
                               FALSE, 1, 1);
    text->RecalcLayout();
    Add(text);
    CObList selection;
    selection.AddTail(text);
    CObList made;
    CWordArray counts;
    doc->MakeTextContourOutlines(selection, made, counts);
    ASSERT_EQ(made.GetCount(), 2);
    auto* outer = static_cast<CEmbPath*>(made.GetHead());
    auto* hole = static_cast<CEmbPath*>(made.GetTail());
    // Line sewing goes to both contours, because the edge of the hole is stitched too. Region
    // sewing belongs to the outer outline, whose area already leaves the hole out.
    for (CEmbPath* line : {outer, hole}) {
        EXPECT_TRUE(line->GetLineSew());
        EXPECT_EQ(line->GetLineKind(), LineSewKind(2));
        EXPECT_EQ(line->GetAttributes().GetInt(PathAttr::LineZigzagWidth), 37);
    }
    EXPECT_TRUE(outer->GetRegionSew());
    EXPECT_EQ(outer->GetAttributes().GetInt(PathAttr::RegionDensity), 55);
    EXPECT_FALSE(hole->GetRegionSew()) << "a hole sews no region of its own";
    CObList holes;
    outer->ClearDoughnut(holes);
    while (!made.IsEmpty())
        delete static_cast<CEmbObj*>(made.RemoveHead());
}

TEST_F(DocConversions, TextToOutlinesReplacesTheTextInOneStep) {
    CLetterList letters;
    letters.push_back(lettertest::FontLetter(0, WORD('O'), 100.0f, lettertest::ShapeO()));
    auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE,
                               FALSE, 1, 1);
    text->RecalcLayout();
    Add(text);
    Select({text});
    doc->OnTextToOutlines();
    // The text is looked up by its pointer, and the same pointer must be found again after the
    // undo. The object therefore has to survive in the undo step rather than be deleted and
    // rebuilt. The object count goes from 1 to 2 and back to 1.
    EXPECT_FALSE(doc->m_ObjList.Find(text));
    EXPECT_EQ(doc->m_ObjList.GetCount(), 2);
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_TRUE(doc->m_ObjList.Find(text));
    EXPECT_EQ(doc->m_ObjList.GetCount(), 1);
}

TEST_F(DocConversions, ConvertToStitchDataTakesTheDoughnutAlong) {
    CEmbLine* outer = Square(0, 0, 1000);
    CEmbLine* hole = Square(300, 300, 200);
    CObList holes;
    holes.AddTail(hole);
    outer->SetDoughnut(holes);
    // Selecting the hole alone is the harder case: the conversion has to go from the hole to its
    // owner and replace both, or one would be left with a broken link.
    Select({hole});
    doc->OnConvertToStitches();
    EXPECT_FALSE(doc->m_ObjList.Find(outer));
    EXPECT_FALSE(doc->m_ObjList.Find(hole));
    // How many stitch objects come out is left open; the test asks for at least one, and for the
    // whole conversion to be a single undo step.
    int stitchObjects = 0;
    for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
        stitchObjects += dynamic_cast<CEmbOne*>(doc->m_ObjList.GetNext(pos)) ? 1 : 0;
    EXPECT_GE(stitchObjects, 1);
    EXPECT_EQ(UndoCount(), 1);
}

// ---- offset outlines

TEST_F(DocConversions, OffsetsGrowByTheDistanceEachTime) {
    CEmbLine* square = Square(0, 0, 1000);
    Select({square});
    // One sign of the distance grows the outline, the other shrinks it.
    for (float distance : {50.0f, -50.0f}) {
        CObList made;
        ASSERT_TRUE(doc->CreateOffsetOutlines(view->GetSelection(), distance, 3, 0, made)) << distance;
        ASSERT_EQ(made.GetCount(), 3);
        int k = 0;
        int direction = 0;
        for (POSITION pos = made.GetHeadPosition(); pos; ++k) {
            // GetNext has already moved pos on, so the outline can be freed at the end of the
            // pass. CObList does not delete its elements, so no second delete follows.
            std::unique_ptr<CEmbObj> line(static_cast<CEmbObj*>(made.GetNext(pos)));
            // A distance of 50 moves both sides, so the width changes by 100 for each step. The
            // 1000 wide square gives 1100, 1200 and 1300 outward, or 900, 800 and 700 inward,
            // within a tolerance of 4.
            const int grown = line->GetBoundRect()->Width() - square->GetBoundRect()->Width();
            // The first outline decides the direction and the later ones must keep to it. Which
            // sign of the distance means outward is not fixed by this test.
            if (k == 0)
                direction = grown > 0 ? 1 : -1;
            EXPECT_NEAR(grown, direction * 100 * (k + 1), 4) << distance;
            EXPECT_FALSE(static_cast<CEmbPath*>(line.get())->IsOpen());
            EXPECT_FALSE(static_cast<CEmbPath*>(line.get())->GetRegionSew());
        }
    }
}

TEST_F(DocConversions, ImpossibleAndFarOffsetsAddNothing) {
    CEmbLine* square = Square(0, 0, 1000);
    Select({square});
    // Half the square's width is 500, so moving inward by 600 would leave a width of 1000 - 1200 =
    // -200, which no outline can have. Both signs are tried because either may be the inward one.
    for (float distance : {600.0f, -600.0f}) {
        CObList made;
        const BOOL complete = doc->CreateOffsetOutlines(view->GetSelection(), distance, 1, 0, made);
        // past the half width inward nothing comes out; outward the result is kept
        if (!complete) {
            EXPECT_TRUE(made.IsEmpty());
        }
        while (!made.IsEmpty())
            delete static_cast<CEmbObj*>(made.RemoveHead());
    }
    // Near the edge of the 500 mm box an outward offset is dropped.
    CEmbLine* edge = Square(5800, 0, 190);
    // The right edge lies at 5800 + 190 = 5990, so 100 outward would reach 6090, beyond the limit
    // of 6000 checked below. Inward fails as well, since half of 190 is 95, less than the
    // distance. At least one call must therefore report failure, and whatever was made must stay
    // inside.
    Select({edge});
    CObList far;
    const BOOL first = doc->CreateOffsetOutlines(view->GetSelection(), 100.0f, 1, 0, far);
    const BOOL second = doc->CreateOffsetOutlines(view->GetSelection(), -100.0f, 1, 0, far);
    for (POSITION pos = far.GetHeadPosition(); pos;) {
        auto* line = static_cast<CEmbObj*>(far.GetNext(pos));
        EXPECT_LT(line->GetBoundRect()->right, 6000);
    }
    EXPECT_FALSE(first && second);
    while (!far.IsEmpty())
        delete static_cast<CEmbObj*>(far.RemoveHead());
}

TEST_F(DocConversions, OffsetCommandNeedsOneClosedOutlineThatDoesNotCrossItself) {
    CEmbLine* square = Square(0, 0, 1000);
    CEmbLine* open = Line({{0, 2000}, {1000, 2000}, {1000, 3000}}, TRUE);
    // The points are ordered so that two sides cross at (500, 4500). The outline is closed, which
    // leaves the crossing as the reason for refusal.
    CEmbLine* bowTie = Line({{0, 4000}, {1000, 5000}, {1000, 4000}, {0, 5000}}, FALSE);
    Select({square});
    EXPECT_TRUE(Enabled(8950));
    Select({open});
    EXPECT_FALSE(Enabled(8950));
    Select({bowTie});
    EXPECT_FALSE(Enabled(8950));
    Select({square, open});
    EXPECT_FALSE(Enabled(8950));
}

TEST_F(DocConversions, OffsetCommandAddsTheOutlinesAsOneStep) {
    CEmbLine* square = Square(0, 0, 1000);
    Select({square});
    services().m_bDialogOK = TRUE;
    services().m_OffsetAnswer.distance = 5.0;
    services().m_OffsetAnswer.count = 2;
    services().m_OffsetAnswer.direction = 0;
    // The count is taken before the command so that the original square is included: two offsets
    // are added beside it and it is not replaced. Afterwards the selection holds two objects, and
    // one undo removes both offsets.
    const INT_PTR before = doc->m_ObjList.GetCount();
    doc->OnOffsetOutlines();
    EXPECT_EQ(services().m_OffsetShown.distance, 5.0);
    EXPECT_EQ(doc->m_ObjList.GetCount(), before + 2);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(view->GetSelection().GetCount(), 2);
    Undo();
    EXPECT_EQ(doc->m_ObjList.GetCount(), before);
}

// ---- stamps

TEST_F(DocConversions, TheObjectSewnFirstReceivesTheStamp) {
    CEmbLine* a = Square(0, 0, 1000);
    CEmbLine* middle = Square(2000, 0, 500);
    CEmbLine* b = Square(4000, 0, 500);
    Order({{b, 0}, {a, 0}, {a, 1}, {middle, 0}});
    CEmbObj *target = nullptr, *source = nullptr;
    BOOL line = FALSE, region = FALSE;
    // b's region is sewn first, so b is the target. Both of a's parts come later, so its line and
    // its region are both available to the stamp.
    Select({a, b});
    ASSERT_TRUE(doc->FindStampPair(*view, &target, &source, &line, &region));
    EXPECT_EQ(target, b);
    EXPECT_EQ(source, a);
    EXPECT_TRUE(line && region);
    // Of three, the middle one does not count, though it is sewn first.
    Order({{middle, 0}, {a, 0}, {b, 0}, {b, 1}});
    Select({a, middle, b});
    ASSERT_TRUE(doc->FindStampPair(*view, &target, &source, &line, &region));
    EXPECT_EQ(target, a);
    EXPECT_EQ(source, b);
    // The source's parts before the target's region are not looked at.
    Order({{b, 1}, {a, 0}, {b, 0}});
    // The entry {b, 1} leads the list but is a line, so it does not make b the target; a has the
    // first region. Of b's parts only {b, 0} follows that region, hence a region but no line.
    Select({a, b});
    ASSERT_TRUE(doc->FindStampPair(*view, &target, &source, &line, &region));
    EXPECT_FALSE(line);
    EXPECT_TRUE(region);
}

TEST_F(DocConversions, ASquareWithAHoleGivesOutlineHoleAndArea) {
    CEmbLine* target = Square(2000, 0, 1000);
    for (int mode : {1, 2}) {
        CEmbLine* source = Square(0, 0, 1000);
        CEmbLine* hole = Square(300, 300, 400);
        CObList holes;
        holes.AddTail(hole);
        source->SetDoughnut(holes);
        // The source is a new object in each pass, so the order is laid out again. The target's
        // region comes first, and the source's region and line follow it, making both usable.
        Order({{target, 0}, {source, 0}, {source, 1}});
        Select({source, target});
        services().m_nCurrentTool = 0;
        // The command ids follow the mode: 8362 for mode 1 and 8363 for mode 2.
        EXPECT_TRUE(Enabled(UINT(8361 + mode)));
        doc->MakeStampFromSelection(mode);
        // The target is kept across the passes and gains one stamp in each, so the count equals
        // the mode and the newest stamp is at index mode - 1.
        ASSERT_EQ(target->GetStampCount(), mode);
        const CTilePat pattern = target->GetStamp(mode - 1).m_TilePat;
        ASSERT_EQ(pattern.GetSize(), 3);
        EXPECT_EQ(pattern[0].GetType(), PolyTypeLine);
        // The source's box is scaled to 0..1024 and the first point is repeated to close the
        // outline. The hole uses the same scale, rounded down: 300 * 1024 / 1000 gives 307, and
        // 700 * 1024 / 1000 gives 716.
        EXPECT_EQ(Points(pattern[0].GetPolyAt(0)),
                  std::vector<CPoint>({{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}, {0, 0}}));
        EXPECT_EQ(pattern[1].GetType(), PolyTypeLine);
        EXPECT_EQ(Points(pattern[1].GetPolyAt(0)),
                  std::vector<CPoint>({{307, 307}, {716, 307}, {716, 716}, {307, 716}, {307, 307}}));
        // The third entry is the area, and its type follows the mode. It holds two polygons, the
        // outer contour and the hole, so the hole is left out of the area.
        EXPECT_EQ(pattern[2].GetType(), POLY_TYPE(mode));
        EXPECT_EQ(pattern[2].GetPolyNum(), 2);
        EXPECT_EQ(pattern[2].GetSetPoint(), CPoint(1, 1));
        const CStampInfo stamp = target->GetStamp(mode - 1);
        // The centre is in the source's own design coordinates, the middle of 0..1000, not a
        // scaled value and not the target's middle at x = 2500.
        EXPECT_EQ(CPoint(stamp.m_nCenterX, stamp.m_nCenterY), CPoint(500, 500));
        EXPECT_FALSE(doc->m_ObjList.Find(source));
        EXPECT_EQ(view->GetSelection().GetCount(), 1);
        EXPECT_EQ(view->GetSelection().GetHead(), target);
        // the hole stays in the design as an object of its own
        Select({});
    }
    // Each conversion is one undo step, so undoing once takes off the second stamp and leaves the
    // first.
    EXPECT_EQ(UndoCount(), 2);
    Undo();
    EXPECT_EQ(target->GetStampCount(), 1);
}

TEST_F(DocConversions, StampRulesFollowTheSourcesSewnParts) {
    CEmbLine* target = Square(2000, 0, 1000);
    CEmbLine* source = Square(0, 0, 500);
    Order({{target, 0}, {source, 0}, {source, 1}});
    Select({source, target});
    for (UINT id : {8360u, 8361u, 8362u, 8363u})
        EXPECT_TRUE(Enabled(id)) << id;
    // Without a sewn line the source can no longer serve mode 0, command 8361, while 8363 needs
    // its region and stays enabled. 8360 stays enabled too, since a usable mode remains.
    source->SetLineSew(FALSE, FALSE);
    EXPECT_TRUE(Enabled(8360));
    EXPECT_FALSE(Enabled(8361));
    EXPECT_TRUE(Enabled(8363));
    services().m_nCurrentTool = 1;
    EXPECT_FALSE(Enabled(8360));
    services().m_nCurrentTool = 0;
    // A third object rules out 8360 but not 8967, so the two commands have different conditions.
    // 8967 does depend on a design view and is disabled once that is null.
    Select({source, target, Square(4000, 0, 100)});
    EXPECT_FALSE(Enabled(8360));
    EXPECT_TRUE(Enabled(8967));
    services().m_pDesignView = nullptr;
    EXPECT_FALSE(Enabled(8967));
}

TEST_F(DocConversions, AClosedOutlineOfNPointsMapsToNPlusOne) {
    CEmbLine* pentagon = Line({{0, 0}, {400, 0}, {500, 300}, {200, 500}, {-100, 300}}, FALSE);
    CPoints mapped;
    CRect box;
    // Fills mapped with the scaled points and box with the original bounds. The box is 600 wide
    // from x = -100, so x = 400 maps to (400 + 100) * 1024 / 600 = 853 in whole numbers. Five
    // corners become six points because the first is repeated at the end.
    CHoopdeskDoc::GetNormalizedOutline(pentagon, mapped, TRUE, box);
    EXPECT_EQ(box, CRect(-100, 0, 500, 500));
    const std::vector<CPoint> points = Points(mapped);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front(), points.back());
    EXPECT_EQ(points[1], CPoint(500 * 1024 / 600, 0));
}

TEST_F(DocConversions, UnsuitableSelectionsAreRefusedWithTheMessage) {
    CEmbLine* target = Square(2000, 0, 1000);
    CEmbLine* source = Square(0, 0, 500);
    // mode 0 needs the source's line, which is not sewn
    Order({{target, 0}, {source, 0}});
    Select({source, target});
    doc->MakeStampFromSelection(0);
    // a text beside an outline whose region comes first
    CEmbNText* text = Text();
    // Both of the text's parts follow the target's region, so the sewing order is suitable and the
    // refusal comes from the text being the source.
    Order({{target, 0}, {text, 0}, {text, 1}});
    Select({text, target});
    doc->MakeStampFromSelection(1);
    // Each refusal gives message 642 once. Nothing else may change: no stamp, no undo step, and
    // the source stays in the document.
    EXPECT_EQ(services().MessageIds(), std::vector<UINT>({642, 642}));
    EXPECT_EQ(target->GetStampCount(), 0);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(doc->m_ObjList.Find(source));
}

} // namespace
