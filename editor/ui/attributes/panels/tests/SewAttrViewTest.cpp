// The attribute view and its roots: the arrangement of panels by pane code and mode, stacking,
// the view's layout, the unit and mode switches, and values pushed and pulled by attribute.
#include "editor/ui/attributes/panels/LineNumPanels.h"
#include "editor/ui/attributes/panels/MotifArrangePanels.h"
#include "editor/ui/attributes/panels/PatternPanels.h"
#include "editor/ui/attributes/panels/RegionMotifPanels.h"
#include "editor/ui/attributes/panels/SewAttrArrangement.h"
#include "editor/ui/attributes/panels/TextConnectionPoint.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"

#include <map>
#include <vector>

namespace {

using Panels = std::vector<int>;

// One row of the expected tables. The panel numbers ascend in both lists, which the window tests
// rely on: they collect visible panels by counting upwards and compare the lists element by
// element.
struct Arrangement {
    int code;
    Panels beginner, expert;
};

// As the tables of the line and region roots give them: always shown, and shown in expert mode.
const Arrangement kLineArrangements[] = {
    {1, {1, 2, 3}, {1, 2, 3, 4, 8}},
    {2, {5, 6}, {5, 6}},
    {3, {7}, {7}},
    {4, {9}, {9, 10}},
    {5, {11}, {11}},
    {6, {12, 15}, {12, 13, 14, 15, 16}},
    {7, {18, 19}, {17, 18, 19, 20}},
    {8, {22, 23}, {22, 23}},
    {9, {5}, {5}},
    {10, {1, 2, 3}, {1, 2, 3, 4, 8, 21}},
    {11, {5, 6}, {5, 6, 21}},
    {12, {7}, {7, 21}},
    {13, {9}, {9, 10, 21}},
    {14, {11}, {11, 21}},
    {15, {12, 15}, {12, 13, 14, 15, 16, 21}},
    {16, {18, 19}, {17, 18, 19, 20, 21}},
    {17, {}, {}},
    {0, {}, {}},
    {-1, {}, {}},
};

// Where both lists are equal, as for code 5, the mode makes no difference. An empty row, codes 20
// and 0, stands for a root with nothing to show, which must then be disabled.
const Arrangement kRegionArrangements[] = {
    {1, {1, 3, 5}, {1, 3, 5, 8, 9, 12}},
    {2, {1, 3, 5}, {1, 3, 5, 7, 8, 9, 10, 11, 12}},
    {3, {1, 3, 5, 14}, {1, 3, 5, 8, 9, 12, 14}},
    {4, {6, 25, 26, 31}, {6, 25, 26, 27, 31}},
    {5, {15}, {15}},
    {6, {16, 17}, {16, 17}},
    {7, {19, 20}, {19, 20}},
    {8, {21, 22}, {21, 22}},
    {9, {23, 24}, {23, 24}},
    {10, {28, 29, 30}, {28, 29, 30}},
    {11, {32, 33, 34}, {32, 33, 34}},
    {12, {2, 4}, {2, 4, 8, 12, 13}},
    {13, {2, 4}, {2, 4, 7, 8, 10, 11, 12, 13}},
    {14, {2, 4, 14}, {2, 4, 8, 12, 13, 14}},
    {15, {2, 3}, {2, 3, 8, 12, 18}},
    {16, {2, 3}, {2, 3, 7, 8, 10, 11, 12, 18}},
    {17, {2, 3, 14}, {2, 3, 8, 12, 14, 18}},
    {18, {25, 26, 31}, {25, 26, 27, 31}},
    {19, {15}, {15}},
    {20, {}, {}},
    {0, {}, {}},
};

// Checks the arrangement functions alone, without windows. The window tests below use the same
// rows, so if both fail the table is the place to look, and if this one passes the fault lies in
// how a root applies it.
TEST(SewAttrArrangementTable, EveryCodeInBothModes) {
    for (const Arrangement& a : kLineArrangements) {
        EXPECT_EQ(SewAttrArrangement::LinePanels(a.code, false), a.beginner) << "line " << a.code;
        EXPECT_EQ(SewAttrArrangement::LinePanels(a.code, true), a.expert) << "line " << a.code;
    }
    for (const Arrangement& a : kRegionArrangements) {
        EXPECT_EQ(SewAttrArrangement::RegionPanels(a.code, false), a.beginner) << "region " << a.code;
        EXPECT_EQ(SewAttrArrangement::RegionPanels(a.code, true), a.expert) << "region " << a.code;
    }
}

// Links the tables to real windows: Shown reads from the screen what a root displays, and Built
// turns a table row into the list to expect.
class SewAttrViewWindow : public PanelPane {
protected:
    // The root's panels that show, by number, checking that they are stacked in order without
    // gaps below the header.
    template <class Root> Panels Shown(Root* root, int count) {
        Panels shown;
        CRect rootRect;
        root->GetWindowRect(&rootRect);
        // The top edge the next visible panel must have, in screen coordinates like the rectangles
        // it is compared with. Hidden panels are passed over and must take up no room.
        int y = rootRect.top + root->m_nHeaderHeight;
        for (int n = 1; n <= count; ++n) {
            CAttrBaseDialog* panel = root->Panel(n);
            if (!panel || !panel->IsWindowVisible())
                continue;
            shown.push_back(n);
            CRect r;
            panel->GetWindowRect(&r);
            EXPECT_EQ(r.top, y) << "panel " << n;
            // Continues from where the panel really ends, so a single gap is reported for one
            // panel and not again for those below it.
            y = r.bottom;
        }
        // The root must end exactly at its last panel. With nothing shown there is no last panel
        // to measure against, so the height is left alone.
        if (!shown.empty()) {
            EXPECT_EQ(rootRect.bottom, y);
        }
        return shown;
    }
    // The panels of a row that exist.
    template <class Root> static Panels Built(Root* root, const Panels& row) {
        // The order of the row is kept, so the result can be compared directly with that of Shown.
        Panels built;
        for (int n : row)
            if (root->Panel(n))
                built.push_back(n);
        return built;
    }
};

// Where one attribute shows in two panels, the getter reads the one the code or class uses.
TEST(RegionRootGetters, ThePanelThatAnswersForAnAttributeShownTwice) {
    using F = SewAttrField;
    // The underlay goes by target: 1 reads panel 1, while 2 and 3 read panel 2. The fill goes by
    // code: codes 3, 14 and 17 have the programmable fill, panel 14, which then answers for pitch,
    // frequency and turning, whereas code 2 reads the pitch from panel 10. The last row expects 0,
    // meaning that no panel is singled out for these attributes.
    const struct {
        F field;
        int code, target, panel;
    } cases[] = {
        {F::RegionDensity, 1, 1, 3},         {F::RegionDensity, 12, 2, 4},
        {F::RegionDensity, 14, 2, 4},        {F::RegionDensity, 15, 3, 3},
        {F::RegionFillPitch, 2, 1, 10},      {F::RegionFillPitch, 3, 1, 14},
        {F::RegionFillPitch, 14, 2, 14},     {F::RegionFillPitch, 17, 3, 14},
        {F::RegionFillFrequency, 13, 2, 11}, {F::RegionFillFrequency, 17, 3, 14},
        {F::RegionFillTurningType, 2, 1, 7}, {F::RegionFillTurningType, 3, 1, 14},
        {F::RegionUndersew, 1, 1, 1},        {F::RegionUndersew, 12, 2, 2},
        {F::RegionUndersewDens, 15, 3, 2},   {F::RegionUndersewDens, 2, 1, 1},
        {F::RegionUndersewType, 2, 1, 0},    {F::RegionCrossSize, 6, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRegionSewRoot::PullPanelFor(c.field, c.code, c.target), c.panel)
            << SewAttrFieldInfoOf(c.field).name << " code " << c.code;
}

TEST_F(SewAttrViewWindow, TheLineRootShowsItsPanelsForEveryCodeAndMode) {
    WithView();
    CLineSewRoot* root = view->LineRoot();
    // The roots are reused through all codes and both modes, so each step also checks that the
    // panels of the step before have gone, not just that the new ones appear.
    for (BOOL expert : {FALSE, TRUE}) {
        view->SetExpertMode(expert);
        for (const Arrangement& a : kLineArrangements) {
            view->SetLineKind(a.code);
            const Panels& row = expert ? a.expert : a.beginner;
            EXPECT_EQ(Shown(root, SewAttrArrangement::kLinePanelCount), Built(root, row))
                << "code " << a.code << (expert ? " expert" : " beginner");
            // A root without panels is hidden as well as disabled, so its header does not stay
            // behind; codes 17, 0 and -1 test this.
            EXPECT_EQ(root->IsWindowVisible() != FALSE, !row.empty()) << a.code;
            EXPECT_EQ(root->IsWindowEnabled() != FALSE, !row.empty()) << a.code;
        }
    }
    // Every panel of both roots is there.
    for (int n = 1; n <= SewAttrArrangement::kLinePanelCount; ++n)
        EXPECT_NE(root->Panel(n), nullptr) << n;
    // This test sets no region kind, yet each region panel has to be there when asked for by its
    // number.
    for (int n = 1; n <= SewAttrArrangement::kRegionPanelCount; ++n)
        EXPECT_NE(view->RegionRoot()->Panel(n), nullptr) << n;
}

TEST_F(SewAttrViewWindow, TheRegionRootShowsWhatItHasAndMovesUpWithoutALineRoot) {
    WithView();
    CRegionSewRoot* root = view->RegionRoot();
    view->SetExpertMode(TRUE);
    for (const Arrangement& a : kRegionArrangements) {
        view->SetRegionKind(a.code);
        EXPECT_EQ(Shown(root, SewAttrArrangement::kRegionPanelCount), Built(root, a.expert)) << a.code;
        EXPECT_EQ(root->IsWindowEnabled() != FALSE, !a.expert.empty()) << a.code;
    }
    // Both roots have panels now, so the region root belongs directly under the line root. Setting
    // the line kind to 0 later takes the line root away and the place must be closed up.
    view->SetLineKind(2);
    view->SetRegionKind(12);
    view->UpdateLayout();
    CRect line, region;
    view->LineRoot()->GetWindowRect(&line);
    root->GetWindowRect(&region);
    EXPECT_EQ(region.top, line.bottom);
    view->SetLineKind(0);
    view->UpdateLayout();
    CRect client;
    view->GetClientRect(&client);
    // GetWindowRect gives screen coordinates, so the client area is converted before the two tops
    // are compared.
    view->ClientToScreen(&client);
    root->GetWindowRect(&region);
    EXPECT_EQ(region.top, client.top) << "the region root goes to the top";
}

TEST_F(SewAttrViewWindow, FoldingTheLineRootLeavesItsHeaderAndTheRegionRootFollows) {
    WithView();
    view->SetExpertMode(TRUE);
    view->SetLineKind(6);
    view->SetRegionKind(12);
    view->UpdateLayout();
    CLineSewRoot* line = view->LineRoot();
    // Sends the notice a click on the fold button would send, with no mouse position involved.
    // SendMessage returns after it has been handled, and no layout call follows, so folding has to
    // move the region root by itself.
    line->SendMessage(WM_COMMAND, MAKEWPARAM(CAttrBaseDialog::IDC_FOLD, BN_CLICKED),
                      reinterpret_cast<LPARAM>(line->GetDlgItem(CAttrBaseDialog::IDC_FOLD)->GetSafeHwnd()));
    CRect lineRect, regionRect;
    line->GetWindowRect(&lineRect);
    view->RegionRoot()->GetWindowRect(&regionRect);
    EXPECT_EQ(lineRect.Height(), line->m_nHeaderHeight);
    EXPECT_EQ(regionRect.top, lineRect.bottom);
}

// Whether the connection point can be used is decided by a function given to the view, which
// passes 0 when the line root asks and 1 when the region root asks. The answer is fetched when a
// kind is set.
TEST_F(SewAttrViewWindow, TextsShowTheConnectionPointLastAndEnabledAsTheViewAllows) {
    WithView();
    BOOL allows = FALSE;
    std::vector<int> asked;
    // Captures by reference, so changing allows below changes the next answer without setting the
    // query again.
    view->SetConnectionPointQuery([&](int region) {
        asked.push_back(region);
        return allows;
    });
    view->SetExpertMode(TRUE);
    view->SetLineKind(11);
    CAttrBaseDialog* point = view->LineRoot()->Panel(SewAttrArrangement::kLineConnectionPoint);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsWindowVisible());
    EXPECT_FALSE(point->IsWindowEnabled());
    // One kind set, one question: asking for the region root as well, or twice, would fail here.
    EXPECT_EQ(asked, std::vector<int>{0});
    // The new answer takes effect with the next kind that asks, here region kind 13.
    allows = TRUE;
    view->SetRegionKind(13);
    EXPECT_TRUE(view->RegionRoot()->Panel(SewAttrArrangement::kRegionConnectionPoint)->IsWindowEnabled());
    EXPECT_EQ(asked.back(), 1);
    // Shapes never ask.
    asked.clear();
    view->SetLineKind(2);
    view->SetRegionKind(1);
    EXPECT_TRUE(asked.empty());
}

// A push finds its panel by attribute. A pull reads the panel that the current code uses, so the
// same attribute can give different values after a change of kind.
TEST_F(SewAttrViewWindow, ValuesGoToTheirPanelsAndComeBackFromThePanelTheCodeUses) {
    WithView();
    int defined = 1, mixed = 0;
    view->PushMeasure(SewAttrField::LineRunPitch, 3.5f, &defined);
    view->PushNumber(SewAttrField::LineRunTime, 3, &defined);
    view->PushNumber(SewAttrField::LineCutNeedle, 1, &defined);
    // Pushed as mixed: the 4.5 must not be shown or read back until it is pushed again as defined.
    view->PushMeasure(SewAttrField::RegionMotif1HOffset, 4.5f, &mixed);
    view->PushNumber(SewAttrField::RegionUndersewType, 2, &defined);
    auto* pitch = dynamic_cast<CAttrNumSetBase*>(view->LineRoot()->Panel(5));
    ASSERT_NE(pitch, nullptr);
    CString text;
    pitch->m_Edit.GetWindowText(text);
    EXPECT_EQ(text, "3.5");
    // Changes the text behind the view's back. The pull must return 4.2, what the edit holds, and
    // not the 3.5 pushed earlier.
    pitch->m_Edit.SetWindowText("4.2");
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::LineRunPitch), 4.2f);
    EXPECT_EQ(view->PullNumber(SewAttrField::LineRunTime, 1), 3);
    EXPECT_EQ(view->PullNumber(SewAttrField::LineCutNeedle, 1), 1);
    // A mixed offset shows nothing; the region motif panel answers for it, the piping's own
    // under the piping codes.
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionMotif1HOffset), 0.0f);
    view->PushMeasure(SewAttrField::RegionMotif1HOffset, 4.5f, &defined);
    CRegionMotif* inner = view->RegionRoot()->GetPipingInnerMotif();
    ASSERT_NE(inner, nullptr);
    // Gives the piping's inner motif a value of its own, so the two panels holding this attribute
    // disagree. The pull then shows which one is read: 4.5 under the present kind and 6.0 under
    // region kind 4.
    inner->m_pMotif1->m_pOffset->SetValue(6.0f, nullptr);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionMotif1HOffset), 4.5f);
    view->SetRegionKind(4);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionMotif1HOffset), 6.0f);
    // The shapes' underlay panel answers: no button for 2, which reads as its second type.
    EXPECT_EQ(view->PullNumber(SewAttrField::RegionUndersewType, 1), 1);
}

// A panel is built when a kind first shows it; what was set before (values, mixed flags, unit,
// mode, width) is what it shows, and it reads back as a panel built at the start would.
TEST_F(SewAttrViewWindow, APanelBuiltLateShowsWhatWasSetBeforeIt) {
    WithView();
    // Mode, unit and width are all settled while panels 12 and 13 do not exist yet, so they cannot
    // learn of them from a change and must take them over when built.
    view->SetExpertMode(TRUE);
    view->SetInchUnit(TRUE);
    view->UpdateLayout();
    view->SetLineKind(2);
    view->SetRegionKind(1);
    // BuiltPanel gives null for a panel that has not been made, which lets the test look without
    // causing it to be built.
    EXPECT_EQ(view->LineRoot()->BuiltPanel(12), nullptr) << "no kind has shown the stem width";
    int defined = 1, mixed = 0;
    // One defined and one mixed value for panels still to come. The panels must show "0.25" and an
    // empty field, so the flag has to be kept along with the number.
    view->PushMeasure(SewAttrField::LineStemWidth, 0.25f, &defined);
    view->PushMeasure(SewAttrField::LineStemSpace, 0.1f, &mixed);
    // In expert mode line kind 6 lists panels 12 to 16, so both are made here.
    view->SetLineKind(6);
    const struct {
        CAttrSewRootBase* root;
        int panel;
        const char* text;
    } cases[] = {
        {view->LineRoot(), 12, "0.25"}, {view->LineRoot(), 13, ""}};
    for (const auto& c : cases) {
        auto* panel = dynamic_cast<CAttrNumSetBase*>(c.root->BuiltPanel(c.panel));
        ASSERT_NE(panel, nullptr) << c.panel;
        EXPECT_TRUE(panel->IsWindowVisible()) << c.panel;
        EXPECT_TRUE(panel->m_Edit.IsWindowVisible()) << "expert mode: panel " << c.panel;
        CString text, unit;
        panel->m_Edit.GetWindowText(text);
        EXPECT_EQ(text, c.text) << c.panel;
        panel->GetDlgItemText(CAttrBaseDialog::IDC_UNIT, unit);
        EXPECT_EQ(unit, "in") << c.panel;
        CRect own, client;
        panel->GetWindowRect(&own);
        view->GetClientRect(&client);
        EXPECT_EQ(own.Width(), client.Width()) << c.panel;
    }
    // Values of panels not built read back as pushed; a mixed one reads empty as its panel
    // shows it, which builds the rest, hidden, with the values pushed so far.
    view->PushMeasure(SewAttrField::RegionCrossSize, 4.0f, &defined);
    view->PushMeasure(SewAttrField::LineZigzagWidth, 2.0f, &mixed);
    // These pulls and the two null checks must come before the pull of the mixed width, which
    // builds the remaining panels of both roots. The cross size is answered from the pushed value
    // at this point, as its panel 16 does not exist.
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::LineStemWidth), 0.25f);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionCrossSize), 4.0f);
    EXPECT_EQ(view->LineRoot()->BuiltPanel(1), nullptr);
    EXPECT_EQ(view->RegionRoot()->BuiltPanel(16), nullptr);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::LineZigzagWidth), 0.0f) << "a mixed value reads empty";
    ASSERT_NE(view->LineRoot()->BuiltPanel(1), nullptr);
    // Panel 1 was built to answer a question and not because a kind shows it, so it must stay
    // hidden under line kind 6.
    EXPECT_FALSE(view->LineRoot()->BuiltPanel(1)->IsWindowVisible());
    ASSERT_NE(view->RegionRoot()->BuiltPanel(16), nullptr);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionCrossSize), 4.0f) << "from the panel now";
}

TEST_F(SewAttrViewWindow, TheUnitSwitchChangesRangesAndUnitsAndMovesNothing) {
    WithView();
    view->SetExpertMode(TRUE);
    view->SetLineKind(6);
    auto* width = dynamic_cast<CAttrNumSetBase*>(view->LineRoot()->Panel(12));
    auto* angle = dynamic_cast<CAttrNumSetBase*>(view->LineRoot()->Panel(14));
    ASSERT_TRUE(width && angle);
    CRect before;
    // The whole rectangle is compared after the switch, so a change of size would fail as well as
    // a change of place.
    width->GetWindowRect(&before);
    view->SetInchUnit(TRUE);
    EXPECT_TRUE(pane->Core().Display.inchUnit);
    EXPECT_EQ(width->m_Edit.m_nMax, 12);
    EXPECT_EQ(width->m_Edit.m_nDecimals, 2);
    CString unit;
    width->GetDlgItemText(CAttrBaseDialog::IDC_UNIT, unit);
    EXPECT_EQ(unit, "in");
    // The angle is the counter-example: degrees do not depend on the unit of length, so its unit
    // text and its range of 30 to 150 stay as they are.
    angle->GetDlgItemText(CAttrBaseDialog::IDC_UNIT, unit);
    EXPECT_EQ(unit, "deg");
    EXPECT_EQ(angle->m_Edit.m_nMin, 30);
    EXPECT_EQ(angle->m_Edit.m_nMax, 150);
    CRect after;
    width->GetWindowRect(&after);
    EXPECT_EQ(after, before);
}

// The switch goes through the pane's core, not through the view's own SetExpertMode, so this also
// checks that the core passes the mode on to the view.
TEST_F(SewAttrViewWindow, SwitchingToExpertShowsMoreAndTheScrollRangeGrows) {
    WithView();
    pane->Core().ToggleBeginner();
    // ToggleBeginner flips whatever mode is set, so the starting point is confirmed before
    // anything is measured.
    ASSERT_FALSE(pane->Core().Display.expert);
    view->SetLineKind(6);
    view->UpdateLayout();
    const CSize beginner = view->GetTotalSize();
    EXPECT_EQ((Panels{12, 15}), SewAttrArrangement::LinePanels(6, false));
    // No layout call follows: the toggle has to rearrange the view itself. Kind 6 goes from panels
    // 12 and 15 to five panels, which makes the total height grow.
    pane->Core().ToggleBeginner();
    EXPECT_TRUE(pane->Core().Display.expert);
    EXPECT_GT(view->GetTotalSize().cy, beginner.cy);
    EXPECT_TRUE(view->LineRoot()->Panel(13)->IsWindowVisible());
}

TEST_F(SewAttrViewWindow, ThePanelsKeepToTheViewWhenItsScrollBarComesAndGoes) {
    // Few panels fit without a scroll bar; many need one, which narrows the view's client area:
    // the panels and their reset buttons follow it either way.
    WithView();
    // Measures against the client area as it is at the moment of the call, since a scroll bar
    // takes its width from there. The region root is included even under kind 0, when it has no
    // panels, because it must have the right width when it shows again.
    auto rightEdges = [&](const char* what) {
        CRect client;
        view->GetClientRect(&client);
        view->ClientToScreen(&client);
        for (CAttrBaseDialog* root : {static_cast<CAttrBaseDialog*>(view->LineRoot()),
                                      static_cast<CAttrBaseDialog*>(view->RegionRoot())}) {
            CRect r;
            root->GetWindowRect(&r);
            EXPECT_EQ(r.Width(), client.Width()) << what;
        }
        // Counts the reset buttons found, so that the loop cannot pass by finding none to check.
        int resets = 0;
        // The list is that of line code 1 in expert mode, so the line kind has to be 1 when this
        // is called.
        for (int n : SewAttrArrangement::LinePanels(1, true))
            if (CWnd* reset = view->LineRoot()->Panel(n) ? view->LineRoot()->Panel(n)->GetDlgItem(CAttrBaseDialog::IDC_DEFAULT) : nullptr) {
                CRect b;
                reset->GetWindowRect(&b);
                EXPECT_LE(b.right, client.right) << what << ", panel " << n;
                ++resets;
            }
        EXPECT_GT(resets, 0) << what;
    };
    view->SetLineKind(1);
    view->SetRegionKind(0);
    view->UpdateLayout();
    // Lets waiting messages be handled first, so the sizes measured are the final ones.
    UiTest::ProcessEvents();
    rightEdges("few panels");
    view->SetLineKind(1);
    view->SetRegionKind(2);
    view->UpdateLayout();
    UiTest::ProcessEvents();
    // Makes sure the content really is taller than the view. Without a scroll bar the next check
    // would merely repeat the first one.
    ASSERT_GT(view->GetTotalSize().cy, [&] { CRect c; view->GetClientRect(&c); return c.Height(); }());
    rightEdges("a scroll bar");
    // The way back matters too: panels narrowed for the scroll bar have to widen again once it
    // goes.
    view->SetRegionKind(0);
    view->UpdateLayout();
    UiTest::ProcessEvents();
    rightEdges("the scroll bar gone");
}

} // namespace
