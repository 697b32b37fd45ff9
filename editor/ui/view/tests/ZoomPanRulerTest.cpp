// The zoom tools, the pan tool, the ruler and the text placement tools through the harness: the
// extents after clicks and drags, the beeps at the limits, the axis that stays while the page fits,
// the ruler's status texts, and the insertion points the text input dialogs get.
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/ui/view/tools/ZoomInTool.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <string>
#include <vector>

namespace {

// Drives the view's zoom, pan, ruler and text tools with simulated clicks and drags, and checks
// the extents they leave and the beeps, status texts and calls that the harness frame records. A
// test picks a tool, sets the extents, sends mouse input at device points and then reads the view
// or the frame. Positions are mostly chosen in design units and mapped with the extents in force,
// so the extents have to be set before a point is mapped. The frame's record grows until it is
// forgotten, so a test clears it wherever earlier calls would blur a check.
class ZoomPanRuler : public ViewFixture {
protected:
    // Sizes first and scrolls second, then clears the record last, so that beeps and calls made by
    // the setup are not counted against the action under test.
    void SetExtents(int cx, int cy, CPoint centre = CPoint(1000, 1000)) {
        view->SetFitSize(CSize(cx, cy));
        view->ScrollToCenter(centre);
        frame.Forget();
    }
    CSize Extents() const { return view->GetFitSize(); }
    // Works on a copy, because the view maps the point in place. The result holds just for the
    // current extents and scroll position.
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    // Maps the whole client rectangle back to design units and takes its middle, so two readings
    // around a drag show how far the view moved on each axis.
    CPoint ClientCentreInDesign() const {
        CRect client = Client();
        view->DeviceToLogicalRect(client);
        return CPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    }
};

TEST(ZoomInExtent, EachAxisFollowsTheDraggedSize) {
    // e is the extent before the gesture and s the dragged size on the same axis. With a minimum
    // of 100, a twentieth is 5: s = 4 still counts as a click and halves 1000 to 500, while s = 5
    // is a drag and gives 100.
    struct Case {
        const char* name;
        int e, s;
        int expected;
    };
    const Case cases[] = {
        {"a click halves", 1000, 0, 500},
        {"a click stops at the minimum", 150, 3, 100},
        {"under a twentieth of the minimum is a click", 1000, 4, 500},
        {"a twentieth of the minimum gives the minimum", 1000, 5, 100},
        {"a small rectangle gives the minimum", 1000, 50, 100},
        {"a rectangle fills the view", 1000, 700, 700},
        {"the widest rectangle", 1000, 12000, 12000},
        {"wider than the page leaves the axis", 1000, 12001, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZoomInTool::ExtentForDrag(c.e, c.s, 100), c.expected) << c.name;
}

TEST_F(ZoomPanRuler, TheZoomOutToolDoublesUpToTheWholePageAndBeepsThere) {
    // The tests here write the minimum as a plain 100, so this stops the test early if the view is
    // set up otherwise.
    ASSERT_EQ(view->GetMinimumZoom(), 100);
    view->SetToolZoomOut();
    SetExtents(12000, 6000);
    // Doubling gives 24000 by 12000, and the width is held at 12000. The height did change, so
    // this click is silent; the next one can change neither axis and beeps.
    UiTest::Click(view, Device(1000, 1000));
    EXPECT_EQ(Extents(), CSize(12000, 12000));
    EXPECT_EQ(frame.beeps, 0);
    UiTest::Click(view, Device(1000, 1000));
    EXPECT_EQ(Extents(), CSize(12000, 12000));
    EXPECT_EQ(frame.beeps, 1);

    // Its right button zooms in by two.
    SetExtents(3000, 3000);
    UiTest::Click(view, Device(1000, 1000), UiTest::Button::Right);
    EXPECT_EQ(Extents(), CSize(1500, 1500));
}

TEST_F(ZoomPanRuler, ZoomInClicksStopAtTheMinimumAndThenBeep) {
    view->SetToolZoomIn();
    SetExtents(150, 150);
    // Half of 150 is 75, which is raised to the minimum of 100. The extents still change, so the
    // beep comes with the second click.
    UiTest::Click(view, Device(1000, 1000));
    EXPECT_EQ(Extents(), CSize(100, 100));
    EXPECT_EQ(frame.beeps, 0);
    UiTest::Click(view, Device(1000, 1000));
    EXPECT_EQ(Extents(), CSize(100, 100));
    EXPECT_EQ(frame.beeps, 1);
}

TEST_F(ZoomPanRuler, ZoomInDragsSetTheMinimumOrChangeOnlyTheAxisThatFits) {
    view->SetToolZoomIn();
    SetExtents(3000, 3000);
    // Both points are mapped before the press, since the zoom at the release changes the mapping.
    // The 60 design units are above the click limit of 5 and below the minimum of 100, so both
    // axes end at 100.
    const CPoint from = Device(1000, 1000), to = Device(1060, 1060);
    ASSERT_GT(to.x - from.x, 3) << "a drag, not a click";
    UiTest::Press(view, from);
    UiTest::Move(view, to, MK_LBUTTON);
    UiTest::Release(view, to);
    EXPECT_EQ(Extents(), CSize(100, 100));

    // At the widest zoom 700 pixels across are wider than the page.
    SetExtents(12000, 12000);
    // Taken in design units before the drag, because afterwards the same pixels stand for another
    // size. At 30 units a pixel it is about 21000 by 1200: the width is beyond the page and leaves
    // its axis alone, while the height becomes the new extent.
    CRect dragged(0, 100, 700, 140);
    view->DeviceToLogicalRect(dragged);
    ASSERT_GT(dragged.Width(), 12000);
    UiTest::Press(view, CPoint(0, 100));
    UiTest::Move(view, CPoint(700, 140), MK_LBUTTON);
    UiTest::Release(view, CPoint(700, 140));
    EXPECT_EQ(Extents().cx, 12000);
    EXPECT_EQ(Extents().cy, dragged.Height());
}

TEST_F(ZoomPanRuler, PanningWhileThePageFitsAcrossMovesOnlyUpAndDown) {
    view->SetToolPan();
    // 480 pixels of page: narrower than the 600-pixel client, taller than its 400.
    SetExtents(10000, 10000);
    // Moves the view down from the helper's default centre, which leaves it room to go up when the
    // page is dragged down.
    view->ScrollToCenter(CPoint(1000, 4000));
    ASSERT_LT(view->GetTotalSize().cx, Client().Width());
    ASSERT_GE(view->GetTotalSize().cy, Client().Height());
    const CPoint before = ClientCentreInDesign();
    UiTest::Press(view, CPoint(300, 200));
    // The mouse goes 50 pixels right and 30 down; the sideways part must have no effect while the
    // page is narrower than the client.
    UiTest::Move(view, CPoint(350, 230), MK_LBUTTON);
    UiTest::Release(view, CPoint(350, 230));
    const CPoint after = ClientCentreInDesign();
    EXPECT_EQ(after.x, before.x);
    EXPECT_LT(after.y, before.y) << "the page follows the mouse down";
}

TEST_F(ZoomPanRuler, TheRulerShowsTheDistanceAndItsComponentsInTheUnit) {
    view->SetToolRuler();
    // Two design units a pixel, so that the points are exact in pixels.
    SetExtents(800, 800, CPoint(1200, 1200));
    struct Case {
        int unit;
        const char* length;
        const char* dx;
        const char* dy;
    };
    // The legs of 300 and 400 units give a length of 500. At ten units a millimetre that is 50.00
    // mm, and 500 / 254 gives 1.97 in.
    for (const Case c : {Case{0, "50.00", "30.00", "40.00"}, Case{1, "1.97", "1.18", "1.57"}}) {
        view->m_SysUnit.m_nUnit = c.unit;
        frame.Forget();
        // Each measurement somewhere else: a second press at the same place would be a double-click.
        const int x = 900 + 100 * c.unit;
        const CPoint from = Device(x, 1000), to = Device(x + 300, 1400);
        UiTest::Press(view, from);
        UiTest::Move(view, to, MK_LBUTTON);
        ASSERT_FALSE(frame.statusTexts.empty());
        const std::string text = LPCTSTR(frame.statusTexts.back());
        const std::string unit = c.unit ? "in" : "mm";
        // The four-character inch values follow two spaces and the five-character millimetre
        // values one. Including the spaces in the search also keeps 30.00 from matching the tail
        // of a longer number.
        const std::string pad = c.unit ? "  " : " ";
        EXPECT_NE(text.find(pad + c.length + " " + unit), std::string::npos) << text;
        EXPECT_NE(text.find(pad + c.dx + " " + unit), std::string::npos) << text;
        EXPECT_NE(text.find(pad + c.dy + " " + unit), std::string::npos) << text;
        UiTest::Release(view, to);
        EXPECT_EQ(frame.statusTexts.back(), CHoopdeskView::LoadViewString(210));
    }
}

TEST_F(ZoomPanRuler, TheRulerWithoutAButtonMovesOnlyTheRulerMarks) {
    view->SetToolRuler();
    UiTest::Click(view, CPoint(100, 100));
    EXPECT_EQ(frame.statusTexts.back(), CHoopdeskView::LoadViewString(210));
    // Without this the comparison above would also hold if the text were missing and both sides
    // were empty.
    EXPECT_FALSE(CHoopdeskView::LoadViewString(210).IsEmpty());
    frame.Forget();
    UiTest::Move(view, CPoint(200, 150));
    EXPECT_TRUE(frame.statusTexts.empty());
    EXPECT_TRUE(frame.Called("UpdateRulerCursor 200 150 0"));
}

} // namespace

namespace {

// Adds the expected insertion point to the fixture, in the form in which the frame records it.
class TextPlacement : public ZoomPanRuler {
protected:
    // The design point that the device point of a design point stands for, as the seam records it.
    std::string Xy(int x, int y) const {
        // Goes to whole pixels and back, so the expected numbers carry the same rounding as the
        // click. At 1200 a pixel is about three units, and the raw design point may differ from
        // what the dialog gets.
        CPoint point = Device(x, y);
        view->MapDeviceToLogical(point);
        return std::to_string(point.x) + " " + std::to_string(point.y);
    }
};

TEST_F(TextPlacement, AClickGivesTheDialogThePointAndTheKindAndMakesNoText) {
    SetExtents(1200, 1200);
    struct Case {
        void (CHoopdeskView::*choose)();
        const char* start;
    };
    for (const Case c : {Case{&CHoopdeskView::SetToolText, "StartTextInput"},
                         Case{&CHoopdeskView::SetToolSmallText, "StartTextInput"},
                         Case{&CHoopdeskView::SetToolMonogram, "StartMonogramInput"}}) {
        (view->*c.choose)();
        // Clears the record after the tool is chosen, so the counts below cover the two clicks of
        // this round alone.
        frame.Forget();
        UiTest::Click(view, Device(990, 1020));
        UiTest::Click(view, Device(1200, 1290));
        ASSERT_EQ(frame.Count("ShowTextAttrPane"), 2);
        std::vector<std::string> starts;
        // Searching backwards from position 0 can match just at the front, so this keeps the calls
        // that begin with the expected name.
        for (const std::string& call : frame.calls)
            if (call.rfind(c.start, 0) == 0)
                starts.push_back(call);
        ASSERT_EQ(starts.size(), 2u) << c.start;
        // Compares the front of the call and leaves open what follows the point, such as the kind.
        EXPECT_EQ(starts[1].find(std::string(c.start) + " " + Xy(1200, 1290)), 0u) << starts[1];
    }
    EXPECT_TRUE(frame.Called("StartMonogramInput " + Xy(1200, 1290)));
    EXPECT_EQ(doc->m_ObjList.GetCount(), 0) << "the dialog makes the text, not the click";
}

TEST_F(TextPlacement, TheTextAndSmallTextToolsDifferOnlyInTheKind) {
    SetExtents(1200, 1200);
    view->SetToolText();
    UiTest::Click(view, Device(990, 1020));
    view->SetToolSmallText();
    UiTest::Click(view, Device(1300, 1020));
    EXPECT_TRUE(frame.Called("StartTextInput " + Xy(990, 1020) + " kind 1"));
    EXPECT_TRUE(frame.Called("StartTextInput " + Xy(1300, 1020) + " kind 2"));
}

TEST_F(TextPlacement, BothTextToolsHandOnTheDocumentsPlacementFlag) {
    SetExtents(1200, 1200);
    struct Case {
        BOOL placement;
        const char* suffix;
    };
    // The comparisons below cover the whole call, so with the flag off they also prove that no
    // suffix is added.
    for (const Case c : {Case{TRUE, " placed"}, Case{FALSE, ""}}) {
        doc->m_bNewTextPlacement = c.placement;
        view->SetToolText();
        UiTest::Click(view, Device(990, 1020));
        view->SetToolSmallText();
        UiTest::Click(view, Device(1300, 1020));
        std::vector<std::string> starts;
        for (const std::string& call : frame.calls)
            if (call.rfind("StartTextInput", 0) == 0)
                starts.push_back(call);
        ASSERT_EQ(starts.size(), 2u) << c.suffix;
        EXPECT_EQ(starts[0], "StartTextInput " + Xy(990, 1020) + " kind 1" + c.suffix);
        EXPECT_EQ(starts[1], "StartTextInput " + Xy(1300, 1020) + " kind 2" + c.suffix);
        // Empties the record for the next round, which again expects exactly two calls.
        frame.Forget();
    }
}

TEST_F(TextPlacement, OnTheGridTheDialogGetsTheGridPoint) {
    SetExtents(1200, 1200);
    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 100;
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    // The grid is counted from the page centre, so offsets that are multiples of the interval of
    // 100 lie on it.
    const CPoint grid(page.CenterPoint().x + 300, page.CenterPoint().y - 200);
    view->SetToolText();
    frame.Forget();
    // The offsets of 33 and 27 are under half an interval, even after rounding to a pixel, so the
    // nearest grid point is still the chosen one.
    UiTest::Click(view, Device(grid.x + 33, grid.y - 27));
    EXPECT_TRUE(frame.Called("StartTextInput " + std::to_string(grid.x) + " " + std::to_string(grid.y) + " kind 1"))
        << (frame.calls.empty() ? "" : frame.calls.back());
}

} // namespace

namespace {

TEST(ToolCursors, TheToolsCursorsAreInTheResourceLibrary) {
    for (const UINT id : {4135u, 4136u, 4142u, 171u, 173u, 270u, 271u, 4126u})
        EXPECT_NE(CHoopdeskView::LoadHandleCursor(id), nullptr) << id;
    // Shows that a missing id gives null, without which the checks above would prove nothing.
    EXPECT_EQ(CHoopdeskView::LoadHandleCursor(1), nullptr) << "an id the library lacks";
}

} // namespace
