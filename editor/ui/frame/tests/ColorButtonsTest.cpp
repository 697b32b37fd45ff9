// The ribbon's colour buttons against a fake thread button: swatches from the defaults, the
// selection or the sewing-order window's parts, split swatches for graded regions, white for
// colours that differ, and the colour pane's dispatch by category.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/mainframe/ContextRules.h"

#include "platform/ui/ribbon/RibbonButton.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ColorButtonsTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        // Puts the fake in place of the real thread button. The ribbon gets a new element for each
        // call, and the swatches it is told to show can be read back from it.
        parts.makeThreadButton = [](UINT id, LPCTSTR text, int small, int large) {
            return static_cast<CMFCRibbonBaseElement*>(new CFakeThreadButton(id, text, small, large));
        };
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Frame()
        // without checking the start again.
        ASSERT_TRUE(Start(std::move(parts)));
    }
    // The swatches every button of the id shows (all alike).
    std::vector<COLORREF> Swatches(UINT id) {
        // One command may have several elements in the ribbon. Elements that are not the fake
        // button are skipped, and the result is empty when there is none at all.
        CMFCRibbonElementArray elements;
        Frame()->GetRibbonBar().GetElementsByID(id, elements);
        std::vector<COLORREF> shown;
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* button = dynamic_cast<CFakeThreadButton*>(elements[i])) {
                // The first button has nothing to be compared with; after it each button is
                // compared with the one before.
                if (!shown.empty())
                    EXPECT_EQ(button->swatches, shown);
                shown = button->swatches;
            }
        return shown;
    }
    COLORREF Rgb(int id) { return App().m_ColData.GetRGBValue(UINT(id)); }
};

TEST_F(ColorButtonsTest, AGradedDefaultRegionShowsTwoSwatches) {
    Fake().defaults.regionGradation = TRUE;
    Fake().defaults.regionUseColor2 = TRUE;
    Fake().defaults.regionColor2 = 4;
    Frame()->SetRegionColor(2);
    EXPECT_EQ(Fake().defaults.regionColor, 2);
    EXPECT_EQ(Swatches(315), (std::vector<COLORREF>{Rgb(2), Rgb(4)}));
    // The gradation stays on. Clearing the use of the second colour is enough to go back from the
    // pair 2 and 4 to the single swatch 3.
    Fake().defaults.regionUseColor2 = FALSE;
    Frame()->SetRegionColor(3);
    EXPECT_EQ(Swatches(315), (std::vector<COLORREF>{Rgb(3)}));
}

TEST_F(ColorButtonsTest, SelectedOutlinesWithDifferentSecondColoursShowWhite) {
    Fake().selectionCount = 2;
    Fake().selection.twoColors = TRUE;
    // With objects selected the second swatch describes the selection and not the defaults. The
    // first shows the colour just set, 2, and the second turns white because the selection has no
    // common second colour.
    Frame()->SetRegionColor(2);
    EXPECT_EQ(Swatches(315), (std::vector<COLORREF>{Rgb(2), kWhite}));
}

TEST_F(ColorButtonsTest, DifferentLineColoursShowWhiteAndReportNone) {
    Fake().selectionCount = 2;
    // Passed by reference and overwritten. It starts at 7, so both -1 and 5 below must have come
    // from the call.
    int color = 7;
    Frame()->UpdateColorButtons(313, color, EColorPart::Line);
    EXPECT_EQ(color, -1);
    EXPECT_EQ(Swatches(313), std::vector<COLORREF>{kWhite});
    Fake().selection.colors[int(EColorPart::Line)] = 5;
    Frame()->UpdateColorButtons(313, color, EColorPart::Line);
    EXPECT_EQ(color, 5);
    EXPECT_EQ(Swatches(313), std::vector<COLORREF>{Rgb(5)});
}

TEST_F(ColorButtonsTest, TheStitchColourChangesNoDefault) {
    // A copy, taken before the command, since the fake's defaults are changed in place.
    const CSewDefaults before = Fake().defaults;
    Frame()->SetStitchColor(6);
    EXPECT_EQ(Fake().defaults.lineColor, before.lineColor);
    EXPECT_EQ(Fake().defaults.regionColor, before.regionColor);
}

TEST_F(ColorButtonsTest, ThePanesColourGoesByCategory) {
    Fake().selectionCount = 1;
    Fake().selection.allPathText = TRUE;
    // ApplyThreadColor goes by the category last worked out, so the context has to be updated
    // after each change of the selection.
    Frame()->UpdateRibbonContext(FALSE);
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextText);
    ASSERT_EQ(Frame()->GetTextSubKind(), 1);
    // Remembers the length of the call log. Since(mark) then gives only the calls made after this
    // point.
    size_t mark = Fake().calls.size();
    // The first argument picks the part, 1 for the region and 0 for the line; the second is the
    // colour.
    Frame()->ApplyThreadColor(1, 9);
    EXPECT_EQ(Fake().defaults.smallTextRegionColor, 9);
    std::vector<std::string> calls = Fake().Since(mark);
    // Small texts: no pane refresh.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sewattr.Update"), 0);
    Fake().selection.allPathText = FALSE;
    Fake().selection.allPlainText = TRUE;
    Frame()->UpdateRibbonContext(FALSE);
    mark = Fake().calls.size();
    Frame()->ApplyThreadColor(1, 8);
    // The same call now stores colour 8 in the default for plain texts, and unlike for small texts
    // the pane is refreshed once.
    EXPECT_EQ(Fake().defaults.textRegionColor, 8);
    calls = Fake().Since(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sewattr.Update"), 1);
    // A line colour for small texts changes nothing.
    Fake().selection.allPlainText = FALSE;
    Fake().selection.allPathText = TRUE;
    Frame()->UpdateRibbonContext(FALSE);
    // Taken after the context update, whose own calls would otherwise be in a log that has to be
    // empty.
    mark = Fake().calls.size();
    Frame()->ApplyThreadColor(0, 3);
    EXPECT_TRUE(Fake().Since(mark).empty());
}

} // namespace
