// The region numeric panels over their table (ranges in both units, unit texts, hints, the
// stored values of the default button), the piping density's two uses, the wrapping frequency,
// and the region root's choice between the two density panels.
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/messages/Keys.h"

#include <memory>

namespace {

// With a null window the result is an empty text, which matches none of the unit texts or values
// expected below.
CString RegionShownText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

// Makes the panel class that belongs to a kind, so that one loop can run over the whole table. A
// kind without a panel gives null, and the caller must check for it.
std::unique_ptr<CAttrNumSetBase> MakeRegionPanel(RegionNumKind kind, CWnd* parent) {
    const int kindIndex = int(kind);
    // The density kinds have to come first and in sequence in the enumeration: only the upper end
    // is tested, and the distance from Density0 is handed on as the use, so Density4 becomes use
    // 4.
    if (kindIndex <= int(RegionNumKind::Density6))
        return std::make_unique<CRegionDensity>(kindIndex - int(RegionNumKind::Density0), parent);
    switch (kind) {
    case RegionNumKind::Frequency0:
        return std::make_unique<CRegionFrequency>(0, parent);
    case RegionNumKind::Frequency1:
        return std::make_unique<CRegionFrequency>(1, parent);
    case RegionNumKind::MotifRowOffset:
        return std::make_unique<CRegionMotifRowOffset>(parent);
    case RegionNumKind::MotifRunPitch:
        return std::make_unique<CRegionMotifRunPitch>(parent);
    case RegionNumKind::NetFillInterval:
        return std::make_unique<CRegionNetFillInterval>(parent);
    case RegionNumKind::PullComp:
        return std::make_unique<CRegionPullComp>(parent);
    default:
        return nullptr;
    }
}

using RegionPanels = PanelPane;

TEST_F(RegionPanels, TheNumericFamilyOverItsTable) {
    const struct {
        RegionNumKind kind;
        // Lowest value, highest value and decimals, with the limits in units of the last decimal:
        // {1, 70, 1} is 0.1 to 7.0 lines/mm. The inch limits are the same ones converted and
        // rounded, so 7.0 lines/mm times 25.4 is 177.8 and gives 178 lines/in. Percentages are
        // equal in both units.
        int mm[3];
        const char* mmUnit;
        int inch[3];
        const char* inchUnit;
        int hint;
    } cases[] = {
        {RegionNumKind::Density0, {1, 70, 1}, "lines/mm", {3, 178, 0}, "lines/in", 36},
        {RegionNumKind::Density1, {1, 70, 1}, "lines/mm", {3, 178, 0}, "lines/in", 36},
        {RegionNumKind::Density2, {2, 70, 1}, "lines/mm", {5, 178, 0}, "lines/in", 71},
        {RegionNumKind::Density3, {2, 70, 1}, "lines/mm", {5, 178, 0}, "lines/in", 73},
        {RegionNumKind::Density4, {2, 70, 1}, "lines/mm", {5, 178, 0}, "lines/in", 75},
        {RegionNumKind::Density5, {1, 70, 1}, "lines/mm", {3, 178, 0}, "lines/in", 77},
        {RegionNumKind::Density6, {1, 50, 1}, "lines/mm", {3, 127, 0}, "lines/in", 87},
        {RegionNumKind::Frequency0, {0, 99, 0}, "%", {0, 99, 0}, "%", 41},
        {RegionNumKind::Frequency1, {0, 99, 0}, "%", {0, 99, 0}, "%", 88},
        {RegionNumKind::MotifRowOffset, {0, 1000, 1}, "mm", {0, 394, 2}, "in", 62},
        {RegionNumKind::MotifRunPitch, {10, 100, 1}, "mm", {4, 39, 2}, "in", 64},
        {RegionNumKind::NetFillInterval, {20, 100, 1}, "mm", {8, 39, 2}, "in", 99},
        {RegionNumKind::PullComp, {0, 20, 1}, "mm", {0, 8, 2}, "in", 39},
    };
    // The case count is tied to the table, so a new row cannot go untested.
    ASSERT_EQ(std::size(cases), RegionNumPanels::Rows().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        auto panel = MakeRegionPanel(c.kind, pane.get());
        // A kind that MakeRegionPanel does not know ends the test here, before the panel is used.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_BackColour, CAttrBaseDialog::kRegionColour);
        for (BOOL inch : {FALSE, TRUE}) {
            ShowInInches(inch);
            // The panel is already built when the unit changes, so this call must replace range,
            // decimals and unit text together.
            panel->ApplyUnit();
            const int* range = inch ? c.inch : c.mm;
            EXPECT_EQ(panel->m_Edit.m_nMin, range[0]);
            EXPECT_EQ(panel->m_Edit.m_nMax, range[1]);
            EXPECT_EQ(panel->m_Edit.m_nDecimals, range[2]);
            EXPECT_EQ(RegionShownText(panel->GetDlgItem(CAttrBaseDialog::IDC_UNIT)),
                      inch ? c.inchUnit : c.mmUnit);
        }
        // The hint belongs to the kind and not to the unit, so it is checked once, after both
        // passes.
        EXPECT_EQ(panel->HintId(), c.hint);
    }
    // The last pass left inches on, so the unit is set back.
    ShowInInches(FALSE);
}

TEST(RegionNumTable, TheDefaultButtonsValueByTargetUnitAndEdition) {
    CSewAttrSet set;
    const auto setKey = [&](const char* key, int value) { set.SetNumber(*FindAttrSetKey(key), value); };
    // Every key gets a different number, so an answer shows which key was read. The suffix gives
    // the scale: 45 under 10_mm is 4.5, while the density under plain _inch is stored whole.
    setKey("PathRegionDensity10_mm", 45);
    setKey("PathRegionDensity_inch", 114);
    setKey("PathRegionDensity10_mm_J", 40);
    setKey("PunchBlockDensity10_mm", 50);
    setKey("MonogramRegionDensity10_mm", 55);
    setKey("TextRegionDensity10_mm", 60);
    setKey("PathRegionCCircleDensity10_mm", 30);
    setKey("PunchBlockFillFrequency", 44);
    setKey("TextRegionFillFrequency", 22);
    setKey("PathRegionMotifRowOffset100_inch", 15);
    using NumPanelRules::DefaultValue;
    using RegionNumPanels::Row;
    // The arguments after the kind pick the key: the target with the monogram flag picks the
    // object class, then come the unit and the edition.
    const auto value = [&](RegionNumKind kind, int target, BOOL monogram, BOOL inch, BOOL japanese) {
        return DefaultValue(Row(kind), set, target, monogram, inch, japanese);
    };
    EXPECT_EQ(value(RegionNumKind::Density0, 1, FALSE, FALSE, FALSE), 4.5f);
    EXPECT_EQ(value(RegionNumKind::Density0, 1, FALSE, TRUE, FALSE), 114.0f) << "lines per inch as stored";
    // The edition flag leads to the key ending in _J, whose 40 gives 4.0 where the plain key gave
    // 4.5.
    EXPECT_EQ(value(RegionNumKind::Density0, 1, FALSE, FALSE, TRUE), 4.0f);
    EXPECT_EQ(value(RegionNumKind::Density0, 3, FALSE, FALSE, FALSE), 5.0f);
    // Target 2 is a text unless the monogram flag is set: 55 with the flag, 60 without it.
    EXPECT_EQ(value(RegionNumKind::Density1, 2, TRUE, FALSE, FALSE), 5.5f);
    EXPECT_EQ(value(RegionNumKind::Density1, 2, FALSE, FALSE, FALSE), 6.0f);
    // The concentric circles have no Japanese pair: the edition changes nothing.
    EXPECT_EQ(value(RegionNumKind::Density2, 1, FALSE, FALSE, TRUE), 3.0f);
    // Percentages are stored unscaled, so 44 stays 44, and the next check shows that inches make
    // no difference to them.
    EXPECT_EQ(value(RegionNumKind::Frequency0, 3, FALSE, FALSE, FALSE), 44.0f);
    EXPECT_EQ(value(RegionNumKind::Frequency0, 2, FALSE, TRUE, FALSE), 22.0f);
    // Stored in hundredths of an inch, 15 becomes 0.15.
    EXPECT_EQ(value(RegionNumKind::MotifRowOffset, 1, FALSE, TRUE, FALSE), 0.15f);
    // For texts this row has no default at all, so the result is empty rather than zero, and
    // callers must test it before using it.
    EXPECT_FALSE(value(RegionNumKind::MotifRowOffset, 2, FALSE, FALSE, FALSE).has_value());
}

TEST_F(RegionPanels, TheFrequencySpinWrapsAndReadsWhole) {
    CRegionFrequency panel(0, pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    // 0 is the low end of the range, so a step down must pass to 99 instead of stopping, and a
    // step up from there must return to 0. The texts carry no decimals.
    panel.SetValue(0.0f, &defined);
    panel.m_Edit.SetFocus();
    UiTest::Key(&panel.m_Edit, VK_DOWN);
    EXPECT_EQ(RegionShownText(&panel.m_Edit), "99");
    UiTest::Key(&panel.m_Edit, VK_UP);
    EXPECT_EQ(RegionShownText(&panel.m_Edit), "0");
    ShowInInches(TRUE);
    panel.ApplyUnit();
    EXPECT_EQ(panel.m_Edit.m_nMax, 99) << "the same in both units";
    ShowInInches(FALSE);
}

TEST_F(RegionPanels, ThePipingDensitySwitchesBetweenShapesAndPunchedObjects) {
    WithView();
    view->SetExpertMode(TRUE);
    // One panel object serves both uses; it is looked up once and must then follow each change of
    // the region kind.
    auto* piping = dynamic_cast<CRegionDensity*>(view->RegionRoot()->Panel(25));
    ASSERT_NE(piping, nullptr);
    view->SetRegionKind(4);
    // Kind 4 gives the piping of shapes, up to 5.0 lines/mm. Kind 18 turns the same panel to use
    // 5, that of punched objects, up to 7.0 lines/mm and with another hint.
    EXPECT_EQ(piping->m_Edit.m_nMax, 50);
    EXPECT_EQ(piping->HintId(), 87);
    view->SetRegionKind(18);
    EXPECT_EQ(piping->m_nUse, 5);
    EXPECT_EQ(piping->m_Edit.m_nMax, 70);
    EXPECT_EQ(piping->HintId(), 77);
    view->SetInchUnit(TRUE);
    EXPECT_EQ(piping->m_Edit.m_nMax, 178);
    // The use now changes while inches are on, so the panel has to load the inch range of the new
    // use, 127, and not the 50 of the millimetre one.
    view->SetRegionKind(4);
    EXPECT_EQ(piping->m_Edit.m_nMax, 127);
    auto* fill = dynamic_cast<CRegionDensity*>(view->RegionRoot()->Panel(3));
    ASSERT_NE(fill, nullptr);
    // Whether the gradation is on offer also depends on the region kind: kind 2 has it, kind 16
    // has not.
    view->SetRegionKind(2);
    EXPECT_TRUE(fill->m_bGradationAvailable);
    view->SetRegionKind(16);
    EXPECT_FALSE(fill->m_bGradationAvailable);
}

TEST_F(RegionPanels, TextsReadTheirDensityFromItsOwnPanel) {
    WithView();
    int defined = 1;
    // A push reaches both density panels, whichever of them is shown, but a pull reads only one,
    // chosen by the region kind.
    view->PushMeasure(SewAttrField::RegionDensity, 4.0f, &defined);
    auto* shapes = dynamic_cast<CAttrNumSetBase*>(view->RegionRoot()->Panel(3));
    auto* texts = dynamic_cast<CAttrNumSetBase*>(view->RegionRoot()->Panel(4));
    ASSERT_TRUE(shapes && texts);
    EXPECT_EQ(RegionShownText(&shapes->m_Edit), "4.0") << "both panels take the value";
    EXPECT_EQ(RegionShownText(&texts->m_Edit), "4.0");
    // The two edits are set apart, so the number pulled tells which panel it came from.
    shapes->m_Edit.SetWindowText("3.0");
    texts->m_Edit.SetWindowText("5.0");
    view->SetRegionKind(2);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionDensity), 3.0f);
    // Kind 13 reads the text panel's 5.0; kinds 2 and 16 read the 3.0 of the other panel.
    view->SetRegionKind(13);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionDensity), 5.0f);
    view->SetRegionKind(16);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionDensity), 3.0f);
}

TEST(RegionGradation, TheDialogsDensityInLinesPerCentimetre) {
    // Lines per millimetre are multiplied by 10, lines per inch divided by 2.54. 114 / 2.54 is
    // 44.9 and must be rounded to 45, as cutting off the fraction would give 44; 3 / 2.54 is 1.2
    // and gives 1.
    EXPECT_EQ(CRegionDensGradation::DensityPerCm(4.5f, FALSE), 45);
    EXPECT_EQ(CRegionDensGradation::DensityPerCm(114.0f, TRUE), 45);
    EXPECT_EQ(CRegionDensGradation::DensityPerCm(0.1f, FALSE), 1);
    EXPECT_EQ(CRegionDensGradation::DensityPerCm(3.0f, TRUE), 1);
}

TEST_F(RegionPanels, TheGradationPartShowsInExpertModeWhereTheKindAllowsIt) {
    // Use 0 is the fill density, the one expected to own a gradation part.
    CRegionDensity density(0, pane.get());
    density.ShowWindow(SW_SHOW);
    CRegionDensGradation* part = density.Gradation();
    ASSERT_NE(part, nullptr);
    const auto height = [](CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        return r.Height();
    };
    ShowExpert(TRUE);
    density.ApplyDisplayMode();
    // The part shows only when two conditions hold, expert mode and a kind that allows it. The
    // steps below take away one at a time.
    density.SetGradationAvailable(TRUE);
    EXPECT_TRUE(part->IsWindowVisible());
    // The panel grows by exactly the part's height and shrinks back to its base height when the
    // part goes, so no gap is left below the density.
    EXPECT_EQ(height(&density), density.m_nBaseHeight + height(part));
    density.SetGradationAvailable(FALSE);
    EXPECT_FALSE(part->IsWindowVisible());
    EXPECT_EQ(height(&density), density.m_nBaseHeight);
    density.SetGradationAvailable(TRUE);
    ShowExpert(FALSE);
    density.ApplyDisplayMode();
    EXPECT_FALSE(part->IsWindowVisible());
    // Expert mode is turned on again so that the null below is due to the use and not to the mode.
    // The temporary panel is gone after that statement, so only its answer is compared.
    ShowExpert(TRUE);
    EXPECT_EQ(CRegionDensity(1, pane.get()).Gradation(), nullptr) << "only the fill density has one";
}

// The greyed gradation button says in its tip that the box turns it on.
TEST_F(RegionPanels, TheGreyedGradationButtonSaysWhy) {
    CRegionDensity density(0, pane.get());
    CRegionDensGradation* part = density.Gradation();
    ASSERT_NE(part, nullptr);
    CWnd* button = part->GetDlgItem(CRegionDensGradation::IDC_EDIT_GRADATION);
    ASSERT_NE(button, nullptr);
    int defined = 1;
    // The last FALSE checks the way back: the button must grey again, and the reason must return
    // after having been cleared.
    for (const BOOL use : {FALSE, TRUE, FALSE}) {
        part->SetUseGradation(use, &defined);
        // A BOOL may be any nonzero number, so both sides are turned into a true or false before
        // they are compared.
        EXPECT_EQ(button->IsWindowEnabled() != FALSE, use != FALSE);
        EXPECT_EQ(part->GreyedWhy(*button), use ? 0u : 9797u) << use;
    }
}

TEST_F(RegionPanels, TheGradationDialogAppliesOnlyAChange) {
    SelectShapes(0);
    pane->Initialize();
    CRegionDensity density(0, pane.get());
    CRegionDensGradation& part = *density.Gradation();
    // One flag for each of the five values; flags[1] belongs to the pattern and is used again
    // below.
    int flags[5] = {1, 1, 1, 1, 1};
    part.SetUseGradation(TRUE, &flags[0]);
    CGradPat pattern;
    pattern.SetTypicalPattern(2);
    part.SetGradPat(pattern, &flags[1]);
    part.SetColor1(103, &flags[2]);
    part.SetColor2(104, &flags[3]);
    part.SetUseColor2(FALSE, &flags[4]);
    int defined = 1;
    // The range and decimals of the unit are loaded before the value is shown in them. The 4.5
    // lines/mm reach the dialog as 45 lines per centimetre.
    density.ApplyUnit();
    density.SetValue(4.5f, &defined);
    int runs = 0, densityShown = 0;
    CGradPat answer = pattern;
    // This runner replaces the modal dialog. It writes only the pattern and returns the other
    // values as it got them, so the pattern alone decides whether something changed.
    part.m_RunDialog = [&](CWnd*, CRegionDensGradation::DialogValues& values) {
        ++runs;
        densityShown = values.densityPerCm;
        values.pattern = answer;
        return INT_PTR(IDOK);
    };
    const size_t before = selection.pathSteps.size();
    // OK is answered with the pattern unchanged, and that must add no step.
    part.OnEditGradation();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(densityShown, 45);
    EXPECT_EQ(selection.pathSteps.size(), before) << "nothing changed: nothing applied";
    answer.SetTypicalPattern(5);
    // The pattern is made mixed before the second run, so accepting a new one must also define it
    // again.
    flags[1] = 0;
    part.OnEditGradation();
    EXPECT_EQ(flags[1], 1);
    EXPECT_TRUE(part.GetGradPat() == answer);
    EXPECT_EQ(selection.pathSteps.size(), before + 1) << "applied at once";
    // A mixed use shows the box clear with the button enabled.
    int mixed = 0;
    // TRUE comes with a flag of 0, so the box must not show it, yet the button stays usable for
    // the mixed selection.
    part.SetUseGradation(TRUE, &mixed);
    EXPECT_FALSE(part.GetUseGradation());
    EXPECT_TRUE(part.GetDlgItem(CRegionDensGradation::IDC_EDIT_GRADATION)->IsWindowEnabled());
}

TEST_F(RegionPanels, TheDirectionTypeEnablesTheGradationAndTheRouteChoiceFollowsIt) {
    // Fills along the shape (direction type 1) without a gradation.
    CPathAttributes fill;
    fill.SetInt(PathAttr::RegionDirectionType, 1);
    fill.SetInt(PathAttr::RegionGradation, 0);
    selection.selected = TRUE;
    selection.objects = {{SewAttrObjectClass::Shape, FALSE, 0, TRUE, 1, TRUE, TRUE}};
    selection.paths = {fill};
    // The attributes have to be in the selection before the view is made, as the state of the
    // controls checked next is taken from them.
    WithView();
    // Pane code 2 is a kind that offers the gradation, so the part is visible here and only its
    // box is greyed by the direction type.
    ASSERT_EQ(pane->Core().RegionPaneCode, 2);
    auto* density = dynamic_cast<CRegionDensity*>(view->RegionRoot()->Panel(3));
    auto* direction = dynamic_cast<CRegionDirection*>(view->RegionRoot()->Panel(5));
    ASSERT_TRUE(density && density->Gradation() && direction);
    EXPECT_TRUE(density->Gradation()->IsWindowVisible());
    CWnd* box = density->Gradation()->GetDlgItem(CRegionDensGradation::IDC_USE);
    EXPECT_FALSE(box->IsWindowEnabled());
    // Choosing type 0 must reach past the direction panel: it adds a step and also enables the
    // gradation box in the density panel.
    UiTest::Click(direction->GetDlgItem(CRegionDirection::IDC_TYPE0), CPoint(4, 4));
    EXPECT_EQ(selection.pathSteps.size(), 1u) << "the type applies at once";
    EXPECT_TRUE(box->IsWindowEnabled()) << "and the gradation follows it";
    // The first route choice is allowed now that the type is 0 and the gradation is known to be
    // off; turning the gradation on takes it away.
    EXPECT_TRUE(view->RegionRoot()->IsFirstRouteChoiceAllowed());
    int defined = 1;
    view->PushNumber(SewAttrField::RegionGradation, 1, &defined);
    EXPECT_FALSE(view->RegionRoot()->IsFirstRouteChoiceAllowed());
    int mixed = 0;
    // The value pushed is 0, which would allow the choice if it were defined. With the flag at 0
    // some objects may have a gradation, so the answer must still be no.
    view->PushNumber(SewAttrField::RegionGradation, 0, &mixed);
    EXPECT_FALSE(view->RegionRoot()->IsFirstRouteChoiceAllowed()) << "a mixed use allows nothing";
}

} // namespace
