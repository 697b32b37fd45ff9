// The layout copy tool: the ring's arithmetic on its own, then the tool through the harness over a
// real design: a ring dragged, turned and clicked, a click without a drag, the Shift snap, the
// alternate flips, the mirror layouts, cancelling, and the ribbon's kind and gap while a ring shows.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/ui/view/tools/LayoutCopyTool.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

CPoint LayoutRingPointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

// ---- the ring's arithmetic ----

TEST(LayoutRing, StartAngleIsWholeDegreesClockwiseOnTheScreen) {
    const struct {
        CPoint end;
        int angle;
    } cases[] = {
        {CPoint(100, 0), 0},    {CPoint(0, 100), 90},    {CPoint(-100, 0), 180}, {CPoint(0, -100), 270},
        {CPoint(100, 100), 45}, {CPoint(-100, -1), 181}, {CPoint(1000, -1), 0}, // 359.94 rounds to 360
        {CPoint(0, 0), 0},                                                      // a direction of no length
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutRing::StartAngle(CLLine(CPoint(0, 0), c.end)), c.angle) << c.end.x << "," << c.end.y;
}

TEST(LayoutRing, SpacingIsTheSelectionsExtentAlongTheTangentPlusTheGap) {
    const CRect frame(0, 0, 100, 60);
    // Direction along x: the tangent runs along y, so the height counts.
    EXPECT_DOUBLE_EQ(LayoutRing::Spacing(frame, 0, 5), 65.0);
    EXPECT_DOUBLE_EQ(LayoutRing::Spacing(frame, 90, 5), 105.0);
    EXPECT_DOUBLE_EQ(LayoutRing::Spacing(frame, 270, 0), 100.0);
    // At 45 degrees the smaller of 100 / cos and 60 / sin: 84.85.
    EXPECT_DOUBLE_EQ(LayoutRing::Spacing(frame, 45, 0), 85.0);
    // A flat selection along the tangent gives just the gap.
    EXPECT_DOUBLE_EQ(LayoutRing::Spacing(CRect(0, 0, 100, 0), 0, 5), 5.0);
}

TEST(LayoutRing, EllipsePointsLieAtTheirAngleAndClose) {
    CPoints points;
    double length = 0.0;
    LayoutRing::MakeEllipsePoints(CRect(1200, 1200, 800, 900), points, length);
    ASSERT_EQ(points.GetSize(), 360);
    EXPECT_EQ(LayoutRingPointAt(points, 0), CPoint(1200, 1050));
    EXPECT_EQ(LayoutRingPointAt(points, 90), CPoint(1000, 1200));
    EXPECT_EQ(LayoutRingPointAt(points, 180), CPoint(800, 1050));
    EXPECT_EQ(LayoutRingPointAt(points, 270), CPoint(1000, 900));
    // An ellipse of half-axes 200 and 150 has a perimeter of about 1105; its rounded points
    // zigzag a little about it.
    EXPECT_GT(length, 1105.0);
    EXPECT_LT(length, 1120.0);

    LayoutRing::MakeEllipsePoints(CRect(40, 70, 40, 70), points, length);
    EXPECT_EQ(LayoutRingPointAt(points, 0), CPoint(40, 70));
    EXPECT_EQ(LayoutRingPointAt(points, 359), CPoint(40, 70));
    EXPECT_EQ(length, 0.0);
}

class LayoutRingWalk : public ::testing::Test {
protected:
    CPoints ellipse;
    double length = 0.0;
    CPoints positions;
    CWordArray angles;
    void SetUp() override { LayoutRing::MakeEllipsePoints(CRect(850, 850, 1150, 1150), ellipse, length); }
    void Walk(int a0, double spacing) {
        positions.RemoveAll();
        angles.RemoveAll();
        LayoutRing::ComputeLayout(ellipse, length, a0, spacing, positions, angles);
    }
};

TEST_F(LayoutRingWalk, CopiesSpreadEvenlyTurnedByTheirPlaceOnTheRing) {
    // Twelve spacings fit: the copies are 30 degrees apart, each turned by its index less the start.
    Walk(0, length / 12.5);
    ASSERT_EQ(positions.GetSize(), 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(angles[k], WORD(30 * k)) << k;
        EXPECT_EQ(LayoutRingPointAt(positions, k), LayoutRingPointAt(ellipse, 30 * k)) << k;
    }
    // From a start of 100 the angles stay relative to it and the points wrap past 359.
    Walk(100, length / 12.5);
    ASSERT_EQ(positions.GetSize(), 12);
    EXPECT_EQ(LayoutRingPointAt(positions, 0), LayoutRingPointAt(ellipse, 100));
    EXPECT_EQ(angles[9], WORD(270));
    EXPECT_EQ(LayoutRingPointAt(positions, 9), LayoutRingPointAt(ellipse, 10));
}

TEST_F(LayoutRingWalk, FewSpacingsOrNoneGiveCopyZeroAlone) {
    for (const double spacing : {length, length / 1.9, 0.0, -4.0, std::nan("")}) {
        Walk(45, spacing);
        ASSERT_EQ(positions.GetSize(), 1) << spacing;
        EXPECT_EQ(LayoutRingPointAt(positions, 0), LayoutRingPointAt(ellipse, 45));
        EXPECT_EQ(angles[0], WORD(0));
    }
}

TEST_F(LayoutRingWalk, ThePointJustBeforeTheStartIsNeverUsed) {
    // 359 spacings would put the last copy on point 359; the walk ends short of it.
    Walk(0, length / 359.0);
    ASSERT_GE(positions.GetSize(), 2);
    EXPECT_LT(positions.GetSize(), 359);
    for (int k = 0; k < positions.GetSize(); ++k)
        EXPECT_NE(LayoutRingPointAt(positions, k), LayoutRingPointAt(ellipse, 359)) << k;
}

// ---- the tool through the harness ----

constexpr CPoint kLayoutRingCentre(1000, 1000);

class LayoutCopyTool : public EditStepFixture {
protected:
    CEmbLine* source = nullptr;

    void SetUp() override {
        EditStepFixture::SetUp();
        dynamic_cast<CWindowlessDocServices&>(doc->DocServices()).m_pDesignView = view;
        // One pixel a design unit around the ring's centre.
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        view->ScrollToCenter(kLayoutRingCentre);
        ASSERT_EQ(Device(kLayoutRingCentre.x + 150, kLayoutRingCentre.y + 150) -
                      Device(kLayoutRingCentre.x - 150, kLayoutRingCentre.y - 150),
                  CSize(300, 300));
        ASSERT_TRUE(Client().PtInRect(Device(kLayoutRingCentre.x - 190, kLayoutRingCentre.y - 190)));
        ASSERT_TRUE(Client().PtInRect(Device(kLayoutRingCentre.x + 190, kLayoutRingCentre.y + 190)));
        frame.Forget();
    }
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    CPoint Device(CPoint design) const { return Device(design.x, design.y); }
    CLayoutCopyTool& Tool() {
        return *static_cast<CLayoutCopyTool*>(CEmbTool::FindTool(view->Tools(), TOOL_LAYOUT_COPY));
    }
    // A closed rectangle 100 wide and 60 high, selected alone.
    void SelectRectangle(int x, int y) {
        source = Line({CPoint(x, y), CPoint(x + 100, y), CPoint(x + 100, y + 60), CPoint(x, y + 60)}, FALSE);
        view->AddToSelection(source, FALSE);
    }
    void StartTool(int mode) {
        view->DrawSelectionOutline(FALSE);
        view->SetToolLayoutCopy(mode);
    }
    void Press(CPoint design, UiTest::Button button = UiTest::Button::Left, UINT keys = 0) {
        UiTest::Press(view, Device(design), button, keys);
    }
    void Release(CPoint design, UiTest::Button button = UiTest::Button::Left, UINT keys = 0) {
        UiTest::Release(view, Device(design), button, keys);
    }
    void Move(CPoint design, UINT keys = 0) { UiTest::Move(view, Device(design), keys); }
    // The ring of radius 150 about the centre dragged and released; the direction turned to the
    // point.
    void ShowRing(CPoint direction) {
        Press(kLayoutRingCentre - CSize(150, 150));
        Move(kLayoutRingCentre + CSize(150, 150), MK_LBUTTON);
        Release(kLayoutRingCentre + CSize(150, 150));
        Move(direction);
    }
    // The gap that makes the spacing along a ring started along x come out at 78: twelve copies
    // on the ring of radius 150.
    int GapForTwelve() const { return 78 - view->GetSelectionFrameRect().Height(); }
    std::vector<CEmbObj*> Objects() const {
        std::vector<CEmbObj*> objects;
        for (CObject* object : ObjectList())
            objects.push_back(static_cast<CEmbObj*>(object));
        return objects;
    }
    static CPoint Centre(CEmbObj* object) { return object->GetShapeRect()->CenterPoint(); }
    static bool Near(CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; }
    // The design's object whose shape centre lies at the point, or null.
    CEmbObj* ObjectAt(CPoint centre) const {
        for (CEmbObj* object : Objects())
            if (Near(Centre(object), centre))
                return object;
        return nullptr;
    }
};

TEST_F(LayoutCopyTool, ARingIsOneStepThatReplacesTheSelectionAndOneUndoGivesItBack) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    ASSERT_TRUE(view->IsLayoutCopyActive());
    view->SetLayoutCopyValue(GapForTwelve());
    ShowRing(kLayoutRingCentre + CSize(170, 0));
    EXPECT_EQ(Tool().GetState(), CLayoutCopyTool::StateRingShown);
    EXPECT_EQ(Tool().m_ptsCopies.GetSize(), 12);
    EXPECT_EQ(UndoCount(), 0);

    Press(kLayoutRingCentre + CSize(170, 0));
    const std::vector<CEmbObj*> copies = Objects();
    ASSERT_EQ(copies.size(), 12u);
    EXPECT_TRUE(std::find(copies.begin(), copies.end(), source) == copies.end());
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(view->m_SelectList.GetCount(), 12);
    // Copy 0 at the direction's point on the ring, unturned; the copy at ellipse point 90 turned
    // by 90, its sides swapped.
    CEmbObj* first = ObjectAt(kLayoutRingCentre + CSize(150, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetShapeRect()->Size(), CSize(100, 60));
    CEmbObj* quarter = ObjectAt(kLayoutRingCentre + CSize(0, 150));
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->GetShapeRect()->Size(), CSize(60, 100));
    // The end: back to the select tool, the layout copy over.
    EXPECT_TRUE(frame.Called("BackToSelect"));
    EXPECT_TRUE(frame.Called("RefreshPanes 7"));
    EXPECT_FALSE(view->IsLayoutCopyActive());
    EXPECT_EQ(Tool().GetState(), CLayoutCopyTool::StateWaiting);

    Undo();
    EXPECT_EQ(Objects(), std::vector<CEmbObj*>{source});
    EXPECT_EQ(*source->GetShapeRect(), CRect(700, 1300, 800, 1360));
}

TEST_F(LayoutCopyTool, AClickWithoutDraggingGivesCopyZeroAloneAtTheClick) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    const CPoint click = kLayoutRingCentre + CSize(40, -30);
    Press(click);
    Release(click);
    EXPECT_EQ(Tool().m_dEllipseLength, 0.0);
    ASSERT_EQ(Tool().m_ptsCopies.GetSize(), 1);
    Press(click);
    const std::vector<CEmbObj*> objects = Objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0], source);
    EXPECT_TRUE(Near(Centre(objects[0]), click));
    EXPECT_EQ(objects[0]->GetShapeRect()->Size(), CSize(100, 60));
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(LayoutCopyTool, ShiftSnapsTheDirectionToFifteenDegrees) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    ShowRing(kLayoutRingCentre + CSize(100, 0));
    // 50 degrees at a distance of 100 snaps to 45, at the same distance.
    const CPoint at50 = kLayoutRingCentre + CSize(64, 77);
    Move(at50, MK_SHIFT);
    const CLLine& line = Tool().m_lineDirection;
    EXPECT_EQ(line.m_ptStart, kLayoutRingCentre);
    EXPECT_EQ(LayoutRing::StartAngle(line), 45);
    EXPECT_EQ(line.m_ptEnd, kLayoutRingCentre + CSize(71, 71));
    const CPoint alsoAt50 = at50 + CSize(1, 0);
    Move(alsoAt50);
    EXPECT_EQ(LayoutRing::StartAngle(Tool().m_lineDirection), 50);
    EXPECT_EQ(Tool().m_ptLastMouse, alsoAt50);
}

TEST_F(LayoutCopyTool, AShiftDragMakesACircleOnTheSideOfTheDrag) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    Press(kLayoutRingCentre);
    Move(kLayoutRingCentre + CSize(-60, 150), MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(Tool().m_rcEllipse, CRect(850, 1000, 1000, 1150));
    Release(kLayoutRingCentre + CSize(-60, 150), UiTest::Button::Left, MK_SHIFT);
    EXPECT_EQ(Tool().m_ptEllipseCenter, CPoint(925, 1075));
}

// Which copies come out flipped top-bottom: counted from copy 1 on a ring, from copy 0 in a
// mirror layout.
struct LayoutFlipCase {
    int mode;
    BYTE kind;
    std::vector<bool> flipped;
};

class LayoutCopyFlips : public LayoutCopyTool, public ::testing::WithParamInterface<LayoutFlipCase> {};

TEST_P(LayoutCopyFlips, AlternateFlipsAreTheOddCopiesOfARingAndTheEvenOnesOfAMirror) {
    const LayoutFlipCase& c = GetParam();
    SelectRectangle(900, 800);
    view->SetLayoutCopyKind(c.kind);
    StartTool(c.mode);
    std::vector<CPoint> places;
    if (c.mode == CLayoutCopyTool::ModeRing) {
        view->SetLayoutCopyValue(GapForTwelve());
        ShowRing(kLayoutRingCentre + CSize(170, 0));
        Press(kLayoutRingCentre + CSize(170, 0));
        for (int k = 0; k < 3; ++k)
            places.push_back(LayoutRingPointAt(Tool().m_ptsEllipse, 30 * k));
    } else {
        // Mirrored across y = 1000, below the selection centred at (950, 830).
        Move(kLayoutRingCentre);
        Press(kLayoutRingCentre);
        places.push_back(CPoint(950, 1170));
    }
    ASSERT_EQ(places.size(), c.flipped.size());
    for (size_t k = 0; k < places.size(); ++k) {
        CEmbObj* copy = ObjectAt(places[k]);
        ASSERT_NE(copy, nullptr) << k;
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->GetVMirror() != FALSE, bool(c.flipped[k])) << k;
        EXPECT_FALSE(copy->GetHMirror()) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutCopyFlips,
    ::testing::Values(
        LayoutFlipCase{CLayoutCopyTool::ModeRing, CLayoutCopyTool::kFlipYAlternate, {false, true, false}},
        LayoutFlipCase{CLayoutCopyTool::ModeRing, CLayoutCopyTool::kFlipY, {true, true, true}},
        LayoutFlipCase{CLayoutCopyTool::ModeRing, 0, {false, false, false}},
        // The user's kind plays no part in a mirror layout.
        LayoutFlipCase{CLayoutCopyTool::ModeMirrorH, CLayoutCopyTool::kFlipY, {true}}));

TEST_F(LayoutCopyTool, BothAxesGiveThreeCopiesAroundTheMouseAndKeepTheSelection) {
    // The selection above and left of the mouse, centred at (850, 880).
    SelectRectangle(800, 850);
    StartTool(CLayoutCopyTool::ModeMirrorBoth);
    Move(CPoint(1020, 990));
    Move(kLayoutRingCentre);
    EXPECT_EQ(Tool().m_ptsCopies.GetSize(), 3);
    Press(kLayoutRingCentre);
    ASSERT_EQ(Objects().size(), 4u);
    EXPECT_EQ(Objects().front(), source);
    EXPECT_EQ(UndoCount(), 1);
    const struct {
        CPoint centre;
        bool hMirror;
        CSize size;
    } copies[] = {
        {CPoint(1150, 880), true, CSize(100, 60)},   // right, flipped left-right
        {CPoint(1150, 1120), false, CSize(100, 60)}, // diagonally, turned by 180
        {CPoint(850, 1120), true, CSize(100, 60)},   // below, flipped and turned
    };
    for (const auto& c : copies) {
        CEmbObj* copy = ObjectAt(c.centre);
        ASSERT_NE(copy, nullptr) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(copy->GetHMirror() != FALSE, c.hMirror) << c.centre.x;
        EXPECT_FALSE(copy->GetVMirror()) << c.centre.x;
        EXPECT_EQ(copy->GetShapeRect()->Size(), c.size);
    }
    // The axes span the selection and its images on the mouse's sides.
    EXPECT_EQ(Tool().m_lineAxisV.m_ptStart.x, 1000);
    EXPECT_EQ(Tool().m_lineAxisH.m_ptStart.y, 1000);
    EXPECT_TRUE(frame.Called("BackToSelect"));
    EXPECT_FALSE(view->IsLayoutCopyActive());

    Undo();
    EXPECT_EQ(Objects(), std::vector<CEmbObj*>{source});
}

TEST_F(LayoutCopyTool, ARightReleaseDropsTheRingAndASecondLeavesTheTool) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    ShowRing(kLayoutRingCentre + CSize(170, 0));
    Release(kLayoutRingCentre, UiTest::Button::Right);
    EXPECT_EQ(Tool().GetState(), CLayoutCopyTool::StateWaiting);
    EXPECT_TRUE(view->IsLayoutCopyActive());
    EXPECT_FALSE(frame.Called("BackToSelect"));
    Release(kLayoutRingCentre, UiTest::Button::Right);
    EXPECT_TRUE(frame.Called("BackToSelect"));
    EXPECT_FALSE(view->IsLayoutCopyActive());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(Objects(), std::vector<CEmbObj*>{source});
}

TEST_F(LayoutCopyTool, ARightReleaseEndsAMirrorWithoutCopies) {
    SelectRectangle(800, 850);
    StartTool(CLayoutCopyTool::ModeMirrorV);
    Move(kLayoutRingCentre);
    Release(kLayoutRingCentre, UiTest::Button::Right);
    EXPECT_TRUE(frame.Called("BackToSelect"));
    EXPECT_FALSE(view->IsLayoutCopyActive());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(Objects(), std::vector<CEmbObj*>{source});
}

TEST_F(LayoutCopyTool, AKindOrGapChangeRedrawsAtTheLastMousePositionOnlyWhileARingShows) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    // No ring yet: the values are only stored.
    view->SetLayoutCopyValue(GapForTwelve());
    view->SetLayoutCopyKind(CLayoutCopyTool::kFlipX);
    EXPECT_EQ(Tool().GetCopyValue(), GapForTwelve());
    EXPECT_EQ(Tool().GetCopyKind(), CLayoutCopyTool::kFlipX);
    EXPECT_EQ(Tool().m_ptsCopies.GetSize(), 0);

    const CPoint last = kLayoutRingCentre + CSize(120, 0);
    ShowRing(last);
    ASSERT_EQ(Tool().m_ptsCopies.GetSize(), 12);
    // A larger gap spreads fewer copies, drawn from the last mouse position.
    view->SetLayoutCopyValue(GapForTwelve() + 80);
    EXPECT_EQ(Tool().m_lineDirection.m_ptEnd, last);
    EXPECT_LT(Tool().m_ptsCopies.GetSize(), 12);
    EXPECT_GT(Tool().m_ptsCopies.GetSize(), 1);
    EXPECT_EQ(LayoutRingPointAt(Tool().m_ptsCopies, 0), LayoutRingPointAt(Tool().m_ptsEllipse, 0));
    view->SetLayoutCopyKind(CLayoutCopyTool::kFlipYAlternate);
    EXPECT_EQ(Tool().GetCopyKind(), CLayoutCopyTool::kFlipYAlternate);
    EXPECT_EQ(Tool().m_lineDirection.m_ptEnd, last);
    EXPECT_FALSE(Tool().m_bFeedbackHidden);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(LayoutCopyTool, AnEmptySelectionMakesNothingAndNoStep) {
    StartTool(CLayoutCopyTool::ModeRing);
    ShowRing(kLayoutRingCentre + CSize(170, 0));
    Press(kLayoutRingCentre + CSize(170, 0));
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(frame.Called("BackToSelect"));
}

TEST_F(LayoutCopyTool, ARepaintOrAScrollLeavesNoPreviewOnTheScreen) {
    SelectRectangle(700, 1300);
    StartTool(CLayoutCopyTool::ModeRing);
    ShowRing(kLayoutRingCentre + CSize(170, 0));
    EXPECT_FALSE(Tool().m_bFeedbackHidden);
    Tool().EraseFeedback(view);
    EXPECT_TRUE(Tool().m_bFeedbackHidden);
    Move(kLayoutRingCentre + CSize(0, 170));
    EXPECT_FALSE(Tool().m_bFeedbackHidden);
    view->InvalidateView();
    view->UpdateWindow();
    UiTest::ProcessEvents();
    EXPECT_TRUE(Tool().m_bFeedbackHidden);
}

} // namespace
