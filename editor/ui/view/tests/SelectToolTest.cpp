// The select tool through the harness: clicks, Ctrl- and Alt-clicks, rubber bands, the refused
// click of a split group, the right button and the context menu's trimming; the move drag with its
// 80 ms gate, Shift and the grid; duplication; the scale rectangle's limits and flips; the rotation's
// 15 degree steps; a stitch object that refuses scaling.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/document/DocumentServices.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/ui/view/tools/SelectTool.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/testing/UiTest.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// An outline whose stitches cover its bound rectangle, so that clicks hit it anywhere inside.
class SolidLine : public CEmbLine {
public:
    using CEmbLine::CEmbLine;
    // The second argument is ignored and all four edges count as inside, so a press on the very
    // border still hits. The copy is normalized first because the two comparisons on each axis
    // fail for every point when a rectangle's sides are swapped.
    BOOL HitTestStitches(const CPoint& point, int) override {
        CRect bound = *GetShapeRect();
        bound.NormalizeRect();
        return point.x >= bound.left && point.x <= bound.right && point.y >= bound.top && point.y <= bound.bottom;
    }
};

// Tests place objects in design units and send the mouse in client pixels, so Device() stands
// between the two. At this zoom a pixel is ten units: a drag of 30 pixels is expected to move an
// object by 300.
class SelectTool : public EditStepFixture {
protected:
    // The tests move time on by hand with Advance, so the 80 ms gate can be tried on both sides,
    // at 50 ms and at 81 ms, without sleeping.
    UiTest::TickClock clock{5000};
    // The document finds the view it copies into through its services, as the frame's do.
    CWindowlessDocServices docServices;

    // The base set-up runs first because everything below uses its view and document. Forget comes
    // last, so that what the frame recorded during set-up cannot satisfy a later Called() check.
    void SetUp() override {
        EditStepFixture::SetUp();
        docServices.m_pDesignView = view;
        doc->SetDocServices(docServices);
        // 1200 pixels at ten units each span about 12000 units, which leaves the far empty point
        // (8000, 8000) used by the tests inside the client area.
        ResizeClient(1200, 1200); // ten design units a pixel at the widest zoom
        view->SetToolSelect();
        frame.Forget();
    }
    CEmbLine* Square(int left, int top, int size) { return Box(CRect(left, top, left + size, top + size)); }
    // The four corners go round the rectangle in order, starting at the top left. Add receives the
    // new object and the tests keep only the returned pointer; they never delete it.
    CEmbLine* Box(const CRect& r) {
        CPoints list;
        for (const CPoint& p : {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                                CPoint(r.left, r.bottom)})
            list.Add(p);
        // The constructor's rectangle is the same for every box; the position is carried by the
        // points alone, and UpdateShapeRect is called before anything reads the shape.
        auto* line = new SolidLine(Services(), CRect(0, 0, 100, 100), list, FALSE);
        line->UpdateShapeRect();
        line->SetLineSew(TRUE, FALSE);
        line->SetLineColor(kBlue);
        return Add(line);
    }
    // A stitch-data object of two colour parts: a run along y = top, then one along y = top + 300.
    CEmbOne* TwoColourStitches(int left, int top, int scalable = 1) {
        // Each run gets four points, for left = 1000 at x = 1000, 1200, 1400 and 1600. With
        // scalable 0 the object makes CanScaleSelection false, which the refusal test depends on.
        CSew sew;
        CPoints first, second;
        for (int x = left; x <= left + 600; x += 200)
            first.Add(CPoint(x, top));
        for (int x = left; x <= left + 600; x += 200)
            second.Add(CPoint(x, top + 300));
        // The insertion order fixes the part numbers: blue is part 0 and red is part 1, and the
        // Alt-click test checks for exactly that 1.
        sew.InsertAt(0, CSewSeg(SewSegStitch, kBlue, first, 1));
        sew.InsertAt(1, CSewSeg(SewSegStitch, kRed, second, 1));
        CRect box;
        // The mask is taken from the bounds of the stitches themselves, so the two agree wherever
        // the object is placed.
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        return Add(new CEmbOne(Services(), sew, mask, scalable));
    }
    // The conversion changes its argument in place, hence the local copy. The result depends on
    // the zoom and scroll position of the moment.
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    // This follows the current selection, so call it after selecting and again after any change of
    // selection or size.
    CRect DeviceFrame() const {
        CRect frame = view->GetSelectionFrameRect();
        view->LogicalToDeviceRect(frame);
        return frame;
    }
    // Returns a copy, so a value kept as "before" does not change when the object is moved later.
    CRect ShapeOf(CEmbObj* object) { return *object->GetShapeRect(); }
    // The order is that of the view's selection list, and the tests compare whole vectors. {b, c}
    // therefore also states that b was selected before c. GetNext returns the element and steps
    // pos on in one call.
    std::vector<CEmbObj*> Selected() const {
        std::vector<CEmbObj*> list;
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;)
            list.push_back(static_cast<CEmbObj*>(view->m_SelectList.GetNext(pos)));
        return list;
    }
    // A left-button drag through the points, keys held throughout.
    void Drag(std::initializer_list<CPoint> points, UINT keys = 0) {
        // The first point is the press, each later one a move, and the release repeats the last
        // point. At least one point is needed; with exactly one there is a press and a release but
        // no move.
        const std::vector<CPoint> path(points);
        UiTest::Press(view, path.front(), UiTest::Button::Left, keys);
        // Only Shift and Ctrl are passed on with the moves, because they have MK_ flags in a mouse
        // message; kAlt is the harness's own flag and goes to the press and the release only.
        for (size_t i = 1; i < path.size(); ++i)
            UiTest::Move(view, path[i], MK_LBUTTON | (keys & (MK_SHIFT | MK_CONTROL)));
        UiTest::Release(view, path.back(), UiTest::Button::Left, keys);
    }
    // The cast is unchecked. The registry test below proves with a dynamic_cast that this slot
    // really holds a CSelectTool.
    CSelectTool& Tool() { return *static_cast<CSelectTool*>(view->Tools().Find(TOOL_SELECT)); }
};

TEST_F(SelectTool, TheRegistryHoldsTheSelectToolInItsPlace) {
    CEmbTool* tool = view->Tools().Find(TOOL_SELECT);
    ASSERT_NE(dynamic_cast<CSelectTool*>(tool), nullptr);
    // The count covers the whole registry, so adding or removing any tool means changing this
    // number.
    EXPECT_EQ(view->Tools().Tools().size(), 20u);
}

// Here b sits in an inner group, which together with c forms the outer one. A click on b must
// therefore bring in c, although c is not in b's own group.
TEST_F(SelectTool, AClickSelectsTheObjectOrItsTopGroupAndADragFromThereMovesAtOnce) {
    CEmbLine* a = Square(1000, 1000, 1000);
    CEmbLine* b = Square(3000, 1000, 1000);
    CEmbLine* c = Square(5000, 1000, 1000);
    CGroupObject* inner = Group({b});
    Group({c}, {inner});

    UiTest::Click(view, Device(1500, 1500));
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
    EXPECT_TRUE(frame.Called("OnSelectionChanged"));

    UiTest::Click(view, Device(3500, 1500));
    const std::vector<CEmbObj*> group = Selected();
    EXPECT_EQ(group.size(), 2u) << "the top-most group comes with the grouped object";
    EXPECT_NE(std::find(group.begin(), group.end(), c), group.end());

    // A button-down on an unselected object is a move at once: no 80 ms wait.
    const int steps = UndoCount();
    const CRect before = ShapeOf(a);
    // The drag is 10 pixels right and 20 down, which gives the 100 and 200 design units expected
    // below.
    Drag({Device(1500, 1500), Device(1600, 1700)});
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(ShapeOf(a).TopLeft(), CPoint(before.left + 100, before.top + 200));
    EXPECT_EQ(Tool().DragMode(), SELDRAG_NONE);
}

TEST_F(SelectTool, EmptySpaceClearsAndStartsABandThatReplacesOrWithCtrlAdds) {
    CEmbLine* a = Square(1000, 1000, 500);
    CEmbLine* b = Square(3000, 1000, 500);
    CEmbLine* c = Square(5000, 1000, 500);

    UiTest::Click(view, Device(1200, 1200));
    ASSERT_EQ(Selected(), std::vector<CEmbObj*>{a});
    UiTest::Click(view, Device(8000, 8000));
    EXPECT_TRUE(Selected().empty());

    // With a selected beforehand, a band that added instead of replacing would leave {a, b} and be
    // noticed. The band from 2500 to 4000 encloses b, which spans 3000 to 3500, and touches
    // neither neighbour.
    view->AddToSelection(a, FALSE);
    Drag({Device(2500, 500), Device(4000, 2000)});
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{b}) << "without Ctrl the band replaces";
    Drag({Device(4500, 500), Device(6000, 2000)}, MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{b, c})) << "with Ctrl it adds";
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(SelectTool, ACtrlClickInsideTheFrameRemovesTheObjectOrItsGroup) {
    CEmbLine* a = Square(1000, 1000, 500);
    CEmbLine* b = Square(2000, 1000, 500);
    CEmbLine* c = Square(3000, 1000, 500);
    Group({b, c});
    view->AddToSelection(a, FALSE);
    // AddToSelection takes just the object it is given, while SelectObjectOrGroup brings its group
    // along; a, b and c make the three checked next.
    view->SelectObjectOrGroup(b);
    ASSERT_EQ(Selected().size(), 3u);

    UiTest::Click(view, Device(2200, 1200), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a}) << "the whole group leaves";

    // Adding c this way leaves its partner b out. The Ctrl-click on the ungrouped a must then
    // remove a alone and leave this part of a group selected.
    view->AddToSelection(c, FALSE);
    UiTest::Click(view, Device(1200, 1200), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{c});
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(SelectTool, AltClickSelectsTheColourPartAndCtrlAltDeselectsIt) {
    CEmbOne* stitches = TwoColourStitches(1000, 1000);
    ASSERT_EQ(stitches->GetSewOrderList()->GetCount(), 2);

    // The second run lies along y = 1000 + 300, so y = 1300 is on it, and x = 1100 falls between
    // two of its stitch points. That makes the hit part 1 and not part 0.
    UiTest::Click(view, Device(1100, 1300), UiTest::Button::Left, UiTest::kAlt);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{stitches});
    ASSERT_EQ(view->m_SelectPartList.GetCount(), 1);
    EXPECT_EQ(view->m_SelectPartList.GetHead().m_nPart, 1) << "the part under the cursor, the second colour";

    UiTest::Click(view, Device(1100, 1300), UiTest::Button::Left, MK_CONTROL | UiTest::kAlt);
    EXPECT_EQ(view->m_SelectPartList.GetCount(), 0);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{stitches}) << "the object stays selected";
}

TEST_F(SelectTool, AClickOnALetterOfTheOnlySelectedTextEditsThatLetterUnlessItIsANameDropText) {
    fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
    fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
    CLetterList letters;
    for (const char c : {'H', 'I'})
        letters.push_back(lettertest::FontLetter(0, WORD(c), 1000.0f, fonts.m_Shapes[{0, WORD(c)}]));
    auto* text = Add(new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0,
                                   FALSE, FALSE, 1, 1));
    text->RecalcLayout();
    // A device point on the second letter.
    view->AddToSelection(text, FALSE);
    // This local rectangle hides the fixture's member of the same name for the rest of the test,
    // so frame.Called is out of reach here.
    const CRect frame = DeviceFrame();
    CPoint onLetter;
    bool found = false;
    // The point is searched by hit testing and not calculated, so the test does not depend on the
    // letter layout. Going from right to left in each row reaches the second letter sooner.
    for (int y = frame.top; y <= frame.bottom && !found; ++y)
        for (int x = frame.right; x >= frame.left && !found; --x)
            if (text->HitTestLetter(CPoint(x, y)) == 1) {
                onLetter = CPoint(x, y);
                found = true;
            }
    ASSERT_TRUE(found);

    text->SetFrame(TRUE); // a name-drop text is not edited by letter
    UiTest::Click(view, onLetter);
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT);

    text->SetFrame(FALSE);
    // The text is selected again on its own before the click, because a letter is edited only when
    // its text is the sole selection.
    view->ClearSelection();
    view->AddToSelection(text, FALSE);
    UiTest::Click(view, CPoint(onLetter.x + 40, onLetter.y + 40));
    view->ClearSelection();
    view->AddToSelection(text, FALSE);
    UiTest::Click(view, onLetter);
    // Letter editing runs in the point-edit tool: the text becomes the edit object and the clicked
    // letter's index becomes the selected point, so 1 is selected and 0 is not.
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_POINT_EDIT_FROM_SELECT);
    EXPECT_EQ(view->m_pEditObj, text);
    EXPECT_TRUE(view->IsPointSelected(1));
    EXPECT_FALSE(view->IsPointSelected(0));
    view->SetToolSelect();
}

TEST_F(SelectTool, ASlideAlongThePathIsOneStep) {
    fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
    CLetterList letters;
    letters.push_back(lettertest::FontLetter(0, WORD('H'), 500.0f, fonts.m_Shapes[{0, WORD('H')}]));
    CEmbNText source(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    CEmbLine* path = Line({{0, 3000}, {6000, 3000}}, TRUE);
    // The link goes both ways: the text is given its path here and the path is told of its text
    // next. Both are in place before the layout is calculated.
    auto* text = Add(new CEmbAText(source, CEmbAText::AlignStart, 0, 0, FALSE, path));
    path->SetFittedText(text);
    text->RecalcLayout();
    view->AddToSelection(text, FALSE);
    ASSERT_EQ(Selected(), std::vector<CEmbObj*>{text});
    // Inside the frame but off the letter, which would start letter editing.
    const CRect frame = DeviceFrame();
    CPoint inside;
    bool found = false;
    for (int y = frame.top; y <= frame.bottom && !found; ++y)
        for (int x = frame.left; x <= frame.right && !found; ++x)
            if (view->HitTestHandles(CPoint(x, y)) == 1 && text->HitTestLetter(CPoint(x, y)) < 0) {
                inside = CPoint(x, y);
                found = true;
            }
    ASSERT_TRUE(found);

    // Two moves in one drag, of 10 and then 30 pixels, must still add up to a single undo step.
    Drag({inside, CPoint(inside.x + 10, inside.y), CPoint(inside.x + 30, inside.y)});
    EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(Tool().DragMode(), SELDRAG_NONE);
}

TEST_F(SelectTool, TheThreeHandlesOfADeformedTextEachMakeOneStep) {
    fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
    fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
    CLetterList letters;
    for (const char c : {'H', 'I', 'H'})
        letters.push_back(lettertest::FontLetter(0, WORD(c), 300.0f, fonts.m_Shapes[{0, WORD(c)}]));
    CEmbNText source(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    source.RecalcLayout();
    auto* arc = Add(new CEmbDText(source, 24, 30.0f));
    arc->RecalcLayout();
    // Each case pairs the function that locates a handle with the one that reads the value this
    // handle changes, so one loop body serves all three.
    struct Case {
        const char* name;
        CPoint (CEmbDText::*centre)(IDesignView&) const;
        float (CEmbDText::*value)() const;
    };
    const Case cases[] = {
        {"rate", &CEmbDText::RateHandleCentre, &CEmbDText::GetDeformRate},
        {"arc rotation", &CEmbDText::ArcRotationHandleCentre, &CEmbDText::GetArcRotation},
        {"height", &CEmbDText::ArcHeightHandleCentre, &CEmbDText::GetMaxLetterHeightInDesign},
    };
    int steps = 0;
    for (const Case& c : cases) {
        view->ClearSelection();
        view->AddToSelection(arc, FALSE);
        // The centre is asked for again in every pass, since the previous drag has already changed
        // the deformation and with it the places of the handles.
        const CPoint handle = (arc->*c.centre)(*view);
        const float before = (arc->*c.value)();
        Drag({handle, CPoint(handle.x + 15, handle.y - 10), CPoint(handle.x + 30, handle.y - 25)});
        EXPECT_EQ(view->Tools().m_nCurrentTool, TOOL_SELECT) << c.name;
        // The steps add up over the cases, so the expected counts are 1, 2 and 3. A drag that made
        // no step or two of them fails in its own row.
        EXPECT_EQ(UndoCount(), ++steps) << c.name;
        EXPECT_NE((arc->*c.value)(), before) << c.name;
        EXPECT_FALSE(Tool().IsRateDrag()) << c.name;
    }
}

TEST_F(SelectTool, AClickOnAnotherGroupWhileTheSelectionSplitsAGroupStartsABand) {
    CEmbLine* a = Square(1000, 1000, 500);
    CEmbLine* b = Square(2000, 1000, 500);
    CEmbLine* c = Square(4000, 1000, 500);
    Group({a, b});
    Group({c});
    // b, the other member of the group, stays unselected, and that is what makes
    // SelectionSplitsGroup true.
    view->AddToSelection(a, FALSE); // alone out of its group
    ASSERT_TRUE(view->SelectionSplitsGroup());

    // The point lies inside c, so without the split the press would land on an object. The release
    // at the same point closes an empty band, which with Ctrl adds nothing and leaves a selected.
    UiTest::Press(view, Device(4200, 1200), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(Tool().DragMode(), SELDRAG_BAND);
    UiTest::Release(view, Device(4200, 1200), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
}

TEST_F(SelectTool, ARightClickOnEmptySpaceClearsAndShowsTheMenuOfNothingSelected) {
    CEmbLine* a = Square(1000, 1000, 500);
    view->AddToSelection(a, FALSE);
    UiTest::Click(view, Device(8000, 8000), UiTest::Button::Right);
    // The test sends the context menu message itself after the right click, and the frame records
    // the menu it was asked to show.
    view->SendMessage(WM_CONTEXTMENU, 0, 0);
    EXPECT_TRUE(Selected().empty());
    ASSERT_FALSE(frame.contextMenus.empty());
    EXPECT_EQ(frame.contextMenus.back().first, 7213u);
    EXPECT_TRUE(frame.contextMenus.back().second.empty());

    // The previous click emptied the selection, so this one must select a by itself before the
    // object menu 7210 is chosen.
    UiTest::Click(view, Device(1200, 1200), UiTest::Button::Right);
    view->SendMessage(WM_CONTEXTMENU, 0, 0);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
    EXPECT_EQ(frame.contextMenus.back().first, 7210u);
}

// The positions of menu 7210 that stay, for the rows of the trimming table.
std::vector<UINT> SelectToolKept(const SelectMenuClass& s) {
    // Starts with positions 0 to 30 and erases in the order given, each time from the already
    // shortened list, just as RemoveMenu by position would. Removing 0 three times, or 2, 1, 0,
    // leaves the same items, starting with 3. The 31 must match the item count of the menu
    // resource.
    std::vector<UINT> items(31);
    std::iota(items.begin(), items.end(), 0u);
    for (UINT position : SelectMenuRemovals(s)) {
        // EXPECT_LT reports a bad position but lets the test run on, so the check after it keeps
        // erase from going past the end.
        EXPECT_LT(position, items.size());
        if (position < items.size())
            items.erase(items.begin() + position);
    }
    return items;
}

TEST(SelectToolMenu, TheTrimmingKeepsThePositionsOfEachKindOfSelection) {
    using V = std::vector<UINT>;
    struct Case {
        const char* name;
        SelectMenuClass s;
        V kept;
    };
    SelectMenuClass oneStitch, twoStitch, oneOutline, doughnut, twoOutlines, punchAndOutline, oneNText, oneAText,
        twoTexts, smallText, textAndOutline, pathTextAndOutline, mixed, groups;
    oneStitch.stitch = true, oneStitch.count = 1;
    twoStitch.stitch = true, twoStitch.count = 2;
    oneOutline.outline = true, oneOutline.count = 1;
    // Copies the single outline first, so its row differs from that one by the flag alone, and the
    // table shows the effect: position 15 is added.
    doughnut = oneOutline, doughnut.doughnut = true;
    twoOutlines.outline = true, twoOutlines.count = 2;
    punchAndOutline.outline = punchAndOutline.punch = true, punchAndOutline.count = 2;
    oneNText.text = oneNText.nText = true, oneNText.count = 1;
    oneAText.text = oneAText.aText = true, oneAText.count = 1;
    twoTexts.text = twoTexts.nText = true, twoTexts.count = 2;
    smallText.text = smallText.nText = smallText.sText = true, smallText.count = 1;
    textAndOutline.text = textAndOutline.nText = textAndOutline.outline = true, textAndOutline.count = 2;
    pathTextAndOutline.text = pathTextAndOutline.aText = pathTextAndOutline.outline = true;
    pathTextAndOutline.count = 2;
    mixed.stitch = mixed.outline = true, mixed.count = 2;
    // Only one object is counted here, yet positions 0 to 2 stay as they do for two objects; 12
    // does not, which separates the whole-groups rule from the count rule.
    groups = oneStitch, groups.wholeGroups = true;
    // The rows are easiest to read in pairs. A text on a path keeps 25 and 26 beyond those of a
    // plain text, a small text loses 29 and 30, and a second outline trades 18 for 14, 16, 17 and
    // the positions kept for several objects.
    const Case cases[] = {
        {"one stitch object", oneStitch, V{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 21}},
        {"two stitch objects", twoStitch, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21}},
        {"one outline", oneOutline, V{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 18, 19, 29, 30}},
        {"an outline of a doughnut", doughnut, V{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 18, 19, 29, 30}},
        {"two outlines", twoOutlines, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 29, 30}},
        {"a punch and an outline", punchAndOutline, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19}},
        {"one plain text", oneNText, V{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 19, 22, 23, 24, 27, 28, 29, 30}},
        {"one text on a path", oneAText, V{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"two texts", twoTexts, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 22, 24, 27, 28, 29, 30}},
        {"a small text", smallText, V{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 19, 22, 23, 24, 27, 28}},
        {"a text and an outline", textAndOutline, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 22, 25}},
        {"a text on a path and its outline", pathTextAndOutline,
         V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 22, 25, 26}},
        {"a mix", mixed, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19}},
        {"whole groups keep the group items", groups, V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 21}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectToolKept(c.s), c.kept) << c.name;
}

TEST_F(SelectTool, APendingMoveWaitsEightyMillisecondsFromTheSelectingClick) {
    CEmbLine* a = Square(1000, 1000, 1000);
    UiTest::Click(view, Device(1500, 1500)); // selects and stamps the tick
    const CRect before = ShapeOf(a);

    // 50 ms after the selecting click the gate is still shut, so this drag ends before it ever
    // becomes a move and must leave neither a shift nor an undo step.
    clock.Advance(50);
    Drag({Device(1500, 1500), Device(1600, 1500)});
    EXPECT_EQ(ShapeOf(a), before) << "released while still pending";
    EXPECT_EQ(UndoCount(), 0);

    // The button-down inside the selection does not restamp: the 80 ms count from the click.
    clock.Advance(31);
    // 81 ms have now passed since the click. The total of 200 is 1700 - 1500, so the distance
    // counts from the button-down point even though the move starts only at the next point.
    Drag({Device(1500, 1500), Device(1600, 1500), Device(1700, 1500)});
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(ShapeOf(a).left, before.left + 200) << "the move starts at the first move after the gate";
}

TEST_F(SelectTool, ShiftKeepsTheMoveOnOneAxis) {
    struct Case {
        CSize drag;
        CPoint moved;
    };
    // The longer pull wins: 30 by 10 pixels gives 300 units across and none down. On a tie, 10 by
    // 10, the vertical axis is kept.
    for (const Case c : {Case{CSize(30, 10), CPoint(300, 0)}, Case{CSize(10, 10), CPoint(0, 100)}}) {
        // Every pass adds a new square at the same place. The first one, moved to 1300, still
        // covers the press point, so the second pass counts on the newer object being hit first.
        // Clearing the selection makes the press move at once, with no gate to wait for.
        CEmbLine* a = Square(1000, 1000, 1000);
        view->ClearSelection();
        const CRect before = ShapeOf(a);
        const CPoint from = Device(1500, 1500);
        Drag({from, CPoint(from.x + c.drag.cx, from.y + c.drag.cy)}, MK_SHIFT);
        EXPECT_EQ(ShapeOf(a).TopLeft(), CPoint(before.left + c.moved.x, before.top + c.moved.y))
            << c.drag.cx << "x" << c.drag.cy;
    }
}

TEST_F(SelectTool, OnTheGridTheCornerPulledFurtherDecidesEachAxis) {
    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 100;
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    const int gx = (page.left + page.right) / 2, gy = (page.top + page.bottom) / 2;
    // The signed pull of the grid on a coordinate.
    const auto pull = [&](int v) { return CEmbTool::SnapDesignPoint(CPoint(v, gy), page, 100).x - v; };
    struct Case {
        const char* name;
        int left, width; // of the outline, relative to a grid line; its frame is 10 wider each side
        bool topLeftDecides;
    };
    // With gx on a grid line, the frame edges of the first case are at 20 and 1090, pulled by -20
    // and +10, so the right one decides. In the second they are at 60 and 1030, pulled by +40 and
    // -30, so the left one does. In the third, 70 and 1070 are both pulled by +30.
    const Case cases[] = {
        {"the right edge is pulled on further", 30, 1050, false},
        {"the left edge is pulled on further", 70, 950, true},
        {"a tie goes to the bottom-right", 80, 980, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Each outline is 1000 high and gets its own row 2000 apart, so that a click cannot hit
        // the one from an earlier case.
        const int top = gy - 4000 + 2000 * row++;
        CEmbLine* a = Box(CRect(gx + c.left, top, gx + c.left + c.width, top + 1000));
        view->ClearSelection();
        const CPoint from = Device(gx + c.left + 300, top + 300);
        UiTest::Click(view, from);
        ASSERT_EQ(Selected(), std::vector<CEmbObj*>{a}) << c.name;
        const CRect f0 = view->GetSelectionFrameRect();
        const int pl = pull(f0.left), pr = pull(f0.right);
        // The comparison is signed, not by size: -20 loses to +10. The assertion stops a case
        // whose numbers, after a change of page or frame margin, would no longer show which corner
        // decided.
        ASSERT_EQ(pl > pr, c.topLeftDecides) << c.name << ": the case must tell the corners apart";
        // The click above has selected the outline, so the coming press falls inside the selection
        // and the move would stay pending without this.
        clock.Advance(100);
        // The path ends at the x where it began, so the whole horizontal shift measured below
        // comes from the grid.
        Drag({from, CPoint(from.x + 1, from.y), CPoint(from.x, from.y + 1)});
        const CRect f1 = view->GetSelectionFrameRect();
        EXPECT_EQ(f1.left - f0.left, c.topLeftDecides ? pl : pr) << c.name;
    }
}

TEST_F(SelectTool, CtrlAtTheButtonUpDuplicatesAndLeavesTheOriginals) {
    CEmbLine* a = Square(1000, 1000, 1000);
    const CRect before = ShapeOf(a);
    const CPoint from = Device(1500, 1500);
    // The press and the move are sent without Ctrl; only the release carries it. This shows that
    // the choice between moving and copying is made at the button-up.
    UiTest::Press(view, from);
    UiTest::Move(view, CPoint(from.x + 50, from.y), MK_LBUTTON);
    UiTest::Release(view, CPoint(from.x + 50, from.y), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(ShapeOf(a), before);
    ASSERT_EQ(doc->m_ObjList.GetCount(), 2);
    // The copy is found at the tail of the object list, behind the original.
    auto* copy = static_cast<CEmbLine*>(doc->m_ObjList.GetTail());
    const CRect moved = ShapeOf(copy);
    EXPECT_GT(moved.left, before.left);
    EXPECT_EQ(moved.top, before.top);
    EXPECT_EQ(moved.Size(), before.Size());
    EXPECT_EQ(UndoCount(), 1) << "the copies are one step, no move step besides";
    EXPECT_TRUE(view->IsSelected(copy));
    EXPECT_FALSE(view->IsSelected(a));
}

TEST_F(SelectTool, TheScaleRectangleKeepsItsMinimumAndFlipsPastTheOppositeSide) {
    CEmbLine* a = Square(1000, 1000, 1000);
    view->AddToSelection(a, FALSE);
    const CRect f = view->GetSelectionFrameRect();
    // The smallest extent depends on the line width of the selection, so it is read from the view
    // and not written as a fixed number.
    const int minimum = view->GetSelectionMaxLineWidth() + 20;
    struct Case {
        const char* name;
        int handle;
        CPoint point;
        BOOL symmetric;
        CRect expected;
    };
    // The side opposite the handle is the anchor. Dragging the right side 300 units past f.left
    // gives a rectangle from f.left - 300 to f.left, and 5 units from it on either side gives the
    // minimum width on that side. In the corner case the frame is square, so following the
    // height's 500 also means 500 of width.
    const Case cases[] = {
        {"right side past the left flips", 5, CPoint(f.left - 300, f.top), FALSE,
         CRect(f.left - 300, f.top, f.left, f.bottom)},
        {"right side near the left keeps the minimum", 5, CPoint(f.left + 5, f.top), FALSE,
         CRect(f.left, f.top, f.left + minimum, f.bottom)},
        {"right side just past the left keeps it on the other side", 5, CPoint(f.left - 5, f.top), FALSE,
         CRect(f.left - minimum, f.top, f.left, f.bottom)},
        {"top side dragged up", 3, CPoint(f.left, f.top - 500), FALSE, CRect(f.left, f.top - 500, f.right, f.bottom)},
        // The smaller relative change (the height's) wins; the width follows it.
        {"bottom-right corner keeps the aspect", 6, CPoint(f.right + 1000, f.bottom + 500), FALSE,
         CRect(f.left, f.top, f.right + 500, f.bottom + 500)},
        {"with Shift about the centre", 6, CPoint(f.right + 500, f.bottom + 500), TRUE,
         CRect(f.left - 500, f.top - 500, f.right + 500, f.bottom + 500)},
    };
    for (const Case& c : cases) {
        // The handle is set directly and the rectangle is asked for without any mouse messages, so
        // the points are design coordinates and no pixel rounding blurs the exact comparison.
        Tool().SetHandle(c.handle);
        const CRect got = Tool().ComputeScaleRect(view, c.point, TRUE, c.symmetric, nullptr);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(SelectTool, ASideHandleDragIsOneStepAndAStitchObjectThatMayNotScaleRefuses) {
    CEmbLine* a = Square(1000, 1000, 1000);
    view->AddToSelection(a, FALSE);
    const CRect frame = DeviceFrame();
    const CPoint right(frame.right, (frame.top + frame.bottom) / 2);
    ASSERT_EQ(view->HitTestHandles(right), 5);
    Drag({right, CPoint(right.x + 20, right.y), CPoint(right.x + 50, right.y)});
    EXPECT_EQ(UndoCount(), 1);
    // 50 pixels make about 500 units; asking for more than 300 leaves room for pixel rounding
    // while still proving that the width grew.
    EXPECT_GT(view->GetSelectionFrameRect().Width(), 1000 + 300);

    view->ClearSelection();
    CEmbOne* fixed = TwoColourStitches(4000, 4000, 0);
    view->AddToSelection(fixed, FALSE);
    ASSERT_FALSE(view->CanScaleSelection());
    const CRect before = view->GetSelectionFrameRect();
    const CRect f2 = DeviceFrame();
    const CPoint corner(f2.right, f2.bottom);
    // The corner handle is still hit on an object that may not scale, so the refusal has to come
    // from the drag and not from the hit test.
    ASSERT_EQ(view->HitTestHandles(corner), 6);
    Drag({corner, CPoint(corner.x + 20, corner.y + 20), CPoint(corner.x + 40, corner.y + 40)});
    // The 1 is the step of the first drag; the refused one must not add another.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(view->GetSelectionFrameRect(), before);
}

TEST_F(SelectTool, ShiftTurnsTheRotationInStepsOfFifteenDegrees) {
    CEmbLine* a = Square(1000, 1000, 1000);
    view->AddToSelection(a, FALSE);
    Tool().SetHandle(10);
    const CRect r = view->GetSelectionRotationRect();
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    struct Case {
        double degrees;
        float snapped;
    };
    // The switch lies halfway between multiples of 15: 22 is below 22.5 and goes to 15, 23 goes up
    // to 30, and 338 is past 337.5 and goes to 345.
    for (const Case k : {Case{22.0, 15.0f}, Case{23.0, 30.0f}, Case{338.0, 345.0f}}) {
        // A point 3000 units from the centre, turned from straight up.
        const double rad = k.degrees * 3.14159265358979323846 / 180.0;
        // Zero degrees points straight up and the angle grows clockwise. Since y grows downwards,
        // the cosine is subtracted: 23 degrees gives about 1172 to the right and 2762 up.
        const CPoint design(c.x + int(std::lround(3000 * std::sin(rad))), c.y - int(std::lround(3000 * std::cos(rad))));
        const float free = Tool().ComputeRotation(view, Device(design.x, design.y), FALSE);
        const float snapped = Tool().ComputeRotation(view, Device(design.x, design.y), TRUE);
        // Device() rounds to whole pixels. One pixel is 10 units at a distance of 3000, about 0.2
        // degrees, so a tolerance of one degree is ample. The snapped value is a whole multiple of
        // 15 and can be compared exactly.
        EXPECT_NEAR(free, k.degrees, 1.0);
        EXPECT_EQ(snapped, k.snapped) << k.degrees;
        EXPECT_EQ(Tool().RotationPolygon().size(), 4u);
    }
}

TEST_F(SelectTool, ARotationDragIsOneStep) {
    CEmbLine* a = Square(1000, 1000, 1000);
    view->AddToSelection(a, FALSE);
    const CRect frame = DeviceFrame();
    CPoint handle;
    bool found = false;
    // The rotation handle is looked for straight above the middle of the frame, up to 59 pixels
    // away, so the test does not depend on its exact distance.
    for (int y = frame.top - 1; y > frame.top - 60 && !found; --y)
        if (view->HitTestHandles(CPoint((frame.left + frame.right) / 2, y)) == 10) {
            handle = CPoint((frame.left + frame.right) / 2, y);
            found = true;
        }
    ASSERT_TRUE(found);
    Drag({handle, CPoint(handle.x + 30, handle.y), CPoint(handle.x + 80, handle.y + 10)});
    EXPECT_EQ(UndoCount(), 1);
    // The square started at exactly this rectangle, so any difference shows that the turn reached
    // the object's shape.
    EXPECT_NE(ShapeOf(a), CRect(1000, 1000, 2000, 2000));
}

} // namespace

namespace {

// The commands left in the resource menu 7210 after the trimming.
std::vector<UINT> SelectToolMenuCommands(const SelectMenuClass& s) {
    // Applies the removals to the real menu, while SelectToolKept works on bare positions.
    // Together they show that the kept positions carry the expected commands.
    CMenu menu;
    EXPECT_TRUE(menu.LoadMenu(7210));
    CMenu* popup = menu.GetSubMenu(0);
    std::vector<UINT> ids;
    if (!popup)
        return ids;
    // The table of positions assumes 31 items. An item added to or taken from the resource fails
    // here first, before the command checks become confusing.
    EXPECT_EQ(popup->GetMenuItemCount(), 31);
    // RemoveMenu shifts the later items up at once, so the positions must be applied in the order
    // SelectMenuRemovals returns them.
    for (UINT position : SelectMenuRemovals(s))
        popup->RemoveMenu(position, MF_BYPOSITION);
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu; neither is a
    // command, so both are left out.
    for (int i = 0; i < popup->GetMenuItemCount(); ++i)
        if (UINT id = popup->GetMenuItemID(i); id != 0 && id != UINT(-1))
            ids.push_back(id);
    menu.DestroyMenu();
    return ids;
}

TEST(SelectToolMenu, TheResourceMenuKeepsTheCommandsOfTheSelection) {
    const auto has = [](const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    SelectMenuClass outline;
    outline.outline = true, outline.count = 1;
    SelectMenuClass doughnut = outline;
    doughnut.doughnut = true;
    // Copied from the plain outline and not from the doughnut, so the commands found for it come
    // from the count of two alone.
    SelectMenuClass twoOutlines = outline;
    twoOutlines.count = 2;
    SelectMenuClass pathText;
    pathText.text = pathText.aText = true, pathText.count = 1;
    SelectMenuClass stitch;
    stitch.stitch = true, stitch.count = 1;

    EXPECT_FALSE(has(SelectToolMenuCommands(outline), 32809)) << "release holes without a doughnut";
    EXPECT_TRUE(has(SelectToolMenuCommands(doughnut), 32809));
    const std::vector<UINT> two = SelectToolMenuCommands(twoOutlines);
    for (UINT id : {8320u, 8321u, 32807u, 32811u, 32810u})
        EXPECT_TRUE(has(two, id)) << id;
    const std::vector<UINT> text = SelectToolMenuCommands(pathText);
    EXPECT_TRUE(has(text, 32772u)) << "release text from path";
    EXPECT_FALSE(has(text, 32826u));
    const std::vector<UINT> stitches = SelectToolMenuCommands(stitch);
    EXPECT_TRUE(has(stitches, 32826u));
    EXPECT_TRUE(has(stitches, 32858u));
    EXPECT_FALSE(has(stitches, 8320u)) << "no group items for one object";
    EXPECT_FALSE(has(stitches, 32824u));
    // For these two menus only the loading is checked, which proves that the resources exist.
    for (const UINT id : {7213u, 7215u}) {
        CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(id)) << id;
        menu.DestroyMenu();
    }
}

} // namespace
