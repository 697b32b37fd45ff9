// The small text edits as undo steps and the selection queries of groups, align units, letters,
// thread charts and the group frame under the mouse.
#include "editor/ui/view/tests/SelectionFixture.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/path/EmbPath.h"

#include "charts/ChartData.h"
#include "charts/ColData.h"

#include "platform/gdi/objects/Rgn.h"

#include <vector>

namespace {

// Covers small text edits, which must add one undo step or none, and queries that read the
// selection without changing it. Each test builds its objects in the fixture's document, sets the
// selection through the view and calls the view directly. The queries combine that selection with
// links between objects, such as groups, doughnuts and fitted texts, or with state held elsewhere,
// such as the colour charts and the frame's sewing-order selection. Paths and texts that refer to
// each other are unlinked before the base fixture tears down.
class ViewSmallEdits : public SelectionFixture {
protected:
    // The services are set before the object is handed to the document. Ownership moves into Add,
    // and the test goes on with the plain pointer it returns.
    template <class Object> Object* Loaded(std::unique_ptr<Object> object) {
        object->SetServices(Services());
        return Add(std::move(object));
    }
    CEmbPath* Outline(const CRect& rect) { return Add(std::make_unique<CEmbPath>(Services(), rect, FALSE)); }
    // Clears first, so the selection is exactly the list given; an empty list leaves nothing
    // selected.
    void Select(std::initializer_list<CEmbObj*> list) {
        view->ClearSelection();
        for (CEmbObj* object : list)
            view->AddToSelection(object, FALSE);
    }
    // Cuts each path's link to its fitted text while the document's list can still be walked, so
    // the base class call has to come last.
    void TearDown() override {
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            if (auto* path = dynamic_cast<CEmbPath*>(doc->m_ObjList.GetNext(pos))) {
                path->SetFittedText(nullptr);
            }
        SelectionFixture::TearDown();
    }
};

TEST_F(ViewSmallEdits, DeformKindsAgreeOrNot) {
    auto* arc = Loaded(std::make_unique<CEmbDText>());
    auto* arc2 = Loaded(std::make_unique<CEmbDText>());
    auto* plain = Loaded(std::make_unique<CEmbNText>());
    // 99 is a marker. It is set again after the successful read, so the last check shows that
    // neither failing call wrote to it.
    int kind = 99;
    Select({arc, arc2});
    EXPECT_TRUE(view->GetSelectionDeformKind(kind));
    EXPECT_EQ(kind, arc->GetDeformKind());
    kind = 99;
    Select({arc, plain, arc2});
    EXPECT_FALSE(view->GetSelectionDeformKind(kind));
    Select({});
    EXPECT_FALSE(view->GetSelectionDeformKind(kind));
    EXPECT_EQ(kind, 99);
}

TEST_F(ViewSmallEdits, AnEditOfNothingPushesNothing) {
    auto* deformed = Loaded(std::make_unique<CEmbDText>());
    auto* plain = Loaded(std::make_unique<CEmbNText>());
    // A text without deformation takes neither edit, so no undo step appears and the document
    // stays unmodified.
    Select({plain});
    view->SetSelectionDeformRate(55.0f);
    view->MoveTextAlongPath(0.25f);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 0);
    EXPECT_FALSE(doc->IsModified());

    // The plain text in front must not stop the edit from reaching the deformed one, and the mixed
    // selection still makes a single step.
    Select({plain, deformed});
    const float before = deformed->GetDeformRate();
    view->SetSelectionDeformRate(before + 10.0f);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 1);
    EXPECT_FLOAT_EQ(deformed->GetDeformRate(), before + 10.0f);
    doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc);
    EXPECT_FLOAT_EQ(deformed->GetDeformRate(), before);
}

TEST_F(ViewSmallEdits, GroupsOfTheSelection) {
    CEmbObj* a = AddBox(CRect(0, 0, 10, 10));
    CEmbObj* b = AddBox(CRect(20, 0, 30, 10));
    CEmbObj* c = AddBox(CRect(40, 0, 50, 10));
    CEmbObj* loose = AddBox(CRect(60, 0, 70, 10));
    // The outer group holds b directly and a through the inner group; c and loose belong to no
    // group.
    CGroupObject* inner = Group({a});
    Group({b}, {inner});
    struct Case {
        std::vector<CEmbObj*> selection;
        CEmbObj* given;
        BOOL oneGroup;
        BOOL inOneGroup;
    };
    // The given object is compared by its top-most group: {a} with a agrees, {b} with loose does
    // not, and two objects without a group agree as well. An empty selection also agrees, but is
    // not one group.
    const std::vector<Case> cases = {
        {{a, b}, b, TRUE, TRUE},   // one top-most group through a sub-group
        {{a}, a, FALSE, TRUE},     // one object is no group
        {{a, b, c}, a, FALSE, FALSE},
        {{b}, loose, FALSE, FALSE}, // an ungrouped object given, a grouped one selected
        {{loose}, c, FALSE, TRUE},  // both in no group
        {{}, a, FALSE, TRUE},
    };
    for (const Case& k : cases) {
        view->ClearSelection();
        for (CEmbObj* o : k.selection)
            view->AddToSelection(o, FALSE);
        EXPECT_EQ(view->SelectionIsOneGroup(), k.oneGroup) << k.selection.size();
        EXPECT_EQ(view->SelectionInOneGroup(k.given), k.inOneGroup) << k.selection.size();
    }
    // Selected groups make the selection no longer one group for the object.
    view->ClearSelection();
    // This selects the group in place of its single objects, and a whole group is not a split one.
    view->SelectObjectOrGroup(a);
    EXPECT_FALSE(view->SelectionInOneGroup(a));
    EXPECT_FALSE(view->SelectionSplitsGroup());
}

TEST_F(ViewSmallEdits, ADoughnutAndTheTextOnItsRootAreOneAlignUnit) {
    CEmbPath* root = Outline(CRect(0, 0, 1000, 1000));
    CEmbPath* hole = Outline(CRect(200, 200, 400, 400));
    CEmbPath* other = Outline(CRect(2000, 0, 2100, 100));
    auto* text = Loaded(std::make_unique<CEmbAText>());
    // The text's rectangle is set by hand to reach above the root, so the top of -300 checked
    // below can come only from the text.
    text->SetBoundRect(CRect(-100, -300, 1100, -50));
    // The link is made in both directions, text to path and path to text.
    text->SetFittedPath(root);
    root->SetFittedText(text);
    CObList holes;
    holes.AddTail(hole);
    root->SetDoughnut(holes);

    Select({root, hole, text});
    EXPECT_TRUE(view->SelectionHasOneAlignUnit());
    CRect unit;
    view->GetAlignUnitRect(unit, hole);
    CRect expected = *root->GetBoundRect();
    expected.UnionRect(expected, *text->GetBoundRect());
    EXPECT_EQ(unit, expected);
    EXPECT_EQ(unit.top, -300);

    // The root is no longer selected, so the hole's unit shrinks to the hole itself even though
    // the doughnut still exists.
    Select({hole, other});
    EXPECT_FALSE(view->SelectionHasOneAlignUnit());
    view->GetAlignUnitRect(unit, hole);
    EXPECT_EQ(unit, *hole->GetBoundRect()) << "only selected members widen it";
    // The doughnut is taken apart with the same list it was made from, before the fixture tears
    // down.
    root->ClearDoughnut(holes);
}

TEST_F(ViewSmallEdits, MonogramLettersComeBackWithoutTheirOffsets) {
    auto* text = Loaded(std::make_unique<CEmbMText>());
    const auto give = [&](std::vector<std::pair<int, int>> codesAndFonts) {
        CLetterList letters;
        for (auto [code, font] : codesAndFonts) {
            auto letter = std::make_unique<CLetter>();
            letter->m_Code = WORD(code);
            letter->m_FontID = font;
            letters.push_back(std::move(letter));
        }
        text->SetLetters(std::move(letters), CLineStarts(), TRUE);
    };
    struct Case {
        std::vector<std::pair<int, int>> stored;
        std::vector<WORD> shown;
    };
    // The stored code depends on the letter's place: the first is plain, a middle one has 32 added
    // and a last one 64. 'B' is stored as 66 + 32 = 98 and must come back as 66. Two letters use
    // plain and 64, a single one uses 32, and with four letters the last two both carry 64. Fonts
    // 400 to 499 are converted; 399 and 500 lie just outside.
    const std::vector<Case> cases = {
        {{{'A', 400}, {'B' + 32, 400}, {'C' + 64, 400}}, {'A', 'B', 'C'}},
        {{{'A', 400}, {'B' + 32, 400}, {'C' + 64, 450}, {'D' + 64, 499}}, {'A', 'B', 'C', 'D'}},
        {{{'A', 400}, {'B' + 64, 400}}, {'A', 'B'}},
        {{{'A' + 32, 401}}, {'A'}},
        {{{'A', 0}, {'B', 500}, {'C', 399}}, {'A', 'B', 'C'}}, // not monogram fonts: unchanged
    };
    for (const Case& c : cases) {
        give(c.stored);
        Select({text});
        CWordArray codes;
        view->GetSelectedTextLetters(codes);
        // The sizes must match before the loop below indexes the codes.
        ASSERT_EQ(size_t(codes.GetSize()), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(codes[INT_PTR(i)], c.shown[i]) << i;
    }
    CEmbObj* other = AddBox(CRect(0, 0, 10, 10));
    // With two objects selected there is no single text to read, so the array stays empty.
    Select({text, other});
    CWordArray none;
    view->GetSelectedTextLetters(none);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(ViewSmallEdits, TheChartSearchTakesCurrentThenUserThenSystemCharts) {
    CColData colors;
    // All colours share one name and one RGB value, so the charts can be told apart only by their
    // thread ids.
    const auto chart = [](const char* name, int system, std::vector<UINT> ids) {
        CChartData data(name, "", system, 254);
        for (UINT id : ids)
            data.AddData(CThreadCol("c", 0x101010, "", 0, name, id));
        return data;
    };
    const CChartData system = chart("System", 1, {7, 9});
    const CChartData user1 = chart("User1", 0, {7});
    const CChartData user2 = chart("User2", 0, {9, 7});
    colors.AddChart(0, &system);
    colors.AddChart(1, &user1);
    colors.AddChart(2, &user2);

    CEmbPath* a = Outline(CRect(0, 0, 10, 10));
    CEmbPath* b = Outline(CRect(20, 0, 30, 10));
    a->SetPartColor(0, 7);
    b->SetPartColor(0, 9);
    Select({a, b});
    // The current chart 1 lacks id 9. Charts 0 and 2 both hold 7 and 9, and the user chart 2 must
    // win over the system chart 0 despite its higher index.
    colors.SetCurrentChart(1);
    EXPECT_EQ(view->FindChartForSelectionColors(colors, 0), 2) << "the second user chart";
    colors.SetCurrentChart(0);
    EXPECT_EQ(view->FindChartForSelectionColors(colors, 0), 0) << "the current chart first";
    b->SetPartColor(0, 11);
    EXPECT_EQ(view->FindChartForSelectionColors(colors, 0), -1);
    Select({a});
    // Id 7 is in all three charts, so the answer here and below follows the current chart alone.
    colors.SetCurrentChart(0);
    EXPECT_EQ(view->FindChartForSelectionColors(colors, 0), 0);
    colors.SetCurrentChart(2);
    EXPECT_EQ(view->FindChartForSelectionColors(colors, 0), 2);
    Select({});
    EXPECT_EQ(view->FindChartForSelectionColors(colors, 0), -1) << "nothing to test";

    // The sewing-order window's selected frames come before the selection.
    frame.hasSewingOrderWindow = TRUE;
    // Chart 0 holds a's id 7 but not b's id 11, so FALSE shows that the frame's list was used and
    // not the selection.
    frame.sewingOrderSelection.AddTail(CSewOrderElement(b, 0));
    Select({a});
    EXPECT_FALSE(view->ChartHoldsSelectionColors(colors, 0, 0));
    frame.sewingOrderSelection.RemoveAll();
}

TEST_F(ViewSmallEdits, TheGroupFrameUnderTheMouseRepaintsItsEdgesOnly) {
    view->m_nDisplayMode = 0;
    CEmbObj* a = AddBox(CRect(0, 0, 1000, 1000));
    CEmbObj* b = AddBox(CRect(2000, 2000, 3000, 3000));
    Group({a, b});
    // Building the group may leave areas waiting for repaint; they are dropped so that only the
    // frame's own area is measured.
    ForgetPaint();
    view->InvalidateGroupFrame(nullptr);
    EXPECT_TRUE(PendingPaint().IsRectEmpty()) << "no group highlighted: nothing";

    view->InvalidateGroupFrame(a);
    EXPECT_EQ(view->m_pHotGroupObj, a);
    // The objects' bound rectangles may reach beyond their boxes, so they are joined in before the
    // change to device units.
    CRect frameRect(0, 0, 3000, 3000);
    frameRect.UnionRect(frameRect, *a->GetBoundRect());
    frameRect.UnionRect(frameRect, *b->GetBoundRect());
    view->LogicalToDeviceRect(frameRect);
    CRect expected = frameRect;
    expected.InflateRect(2, 2);
    EXPECT_EQ(PendingPaint(), expected);
    // A bounding rectangle cannot show a hollow middle, so the update region itself is tested.
    // GetUpdateRgn fills an existing region, which is why an empty one is created first.
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    view->GetUpdateRgn(&region, FALSE);
    const CPoint middle = frameRect.CenterPoint();
    EXPECT_FALSE(region.PtInRegion(middle.x, middle.y)) << "the inside stays";

    ForgetPaint();
    view->InvalidateGroupFrame(nullptr);
    EXPECT_EQ(view->m_pHotGroupObj, nullptr);
    EXPECT_EQ(PendingPaint(), expected) << "taking the highlight away repaints the same edges";
}

} // namespace
