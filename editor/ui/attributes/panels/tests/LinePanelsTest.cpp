// The line panels: the numeric family over its table (ranges and units in both units, hints, the
// default button's stored value by target), the odd run count, the choice panels over theirs, the
// E/V group's coupling and kinds, and the road from typing in a panel to one undo step.
#include "editor/ui/attributes/panels/LineChoicePanels.h"
#include "editor/ui/attributes/panels/LineEV.h"
#include "editor/ui/attributes/panels/LineNumPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"

#include <memory>
#include <string>

namespace {

// The tests build panels on the fixture's pane, set a value or work a control, and then read back
// the control's text or the edits recorded in selection.pathSteps. ShownText is the common reader
// and gives an empty string for a null window, so a missing control shows up as a mismatch. A
// change of unit reaches a panel only through ApplyUnit, which therefore follows ShowInInches. The
// unit and the expert mode outlast a panel, so tests that switch them switch them back. The last
// group runs the whole path from keystrokes through the apply delay to a recorded step.
CString ShownText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

// Several kinds share a class and differ only in the number given to its constructor: 0, 1 and 2
// for the run pitches, 0 and 1 for the E/V counts. A new kind needs a case here as well as a row
// in the table test, which uses the returned panel directly.
std::unique_ptr<CAttrNumSetBase> MakeNumPanel(LineNumKind kind, CWnd* parent) {
    switch (kind) {
    case LineNumKind::ZigzagWidth:
        return std::make_unique<CLineZigzagWidth>(parent);
    case LineNumKind::Density:
        return std::make_unique<CLineDensity>(parent);
    case LineNumKind::RunPitch:
        return std::make_unique<CLineRunPitch>(0, parent);
    case LineNumKind::TriplePitch:
        return std::make_unique<CLineRunPitch>(1, parent);
    case LineNumKind::MotifRunPitch:
        return std::make_unique<CLineRunPitch>(2, parent);
    case LineNumKind::RunTime:
        return std::make_unique<CLineRunTime>(parent);
    case LineNumKind::EVRunTime:
        return std::make_unique<CLineEVTime>(0, parent);
    case LineNumKind::EVStrokeTime:
        return std::make_unique<CLineEVTime>(1, parent);
    case LineNumKind::StemWidth:
        return std::make_unique<CLineStemWidth>(parent);
    case LineNumKind::StemSpace:
        return std::make_unique<CLineStemSpace>(parent);
    case LineNumKind::StemAngle:
        return std::make_unique<CLineStemAngle>(parent);
    case LineNumKind::CandleSize:
        return std::make_unique<CLineCandleSize>(parent);
    case LineNumKind::CandleSpace:
        return std::make_unique<CLineCandleSpace>(parent);
    }
    return nullptr;
}

using LinePanels = PanelPane;

// Each panel of the table: the ranges, decimals and unit texts it takes in millimetres and
// inches, its caption and hint.
TEST_F(LinePanels, TheNumericFamilyOverItsTable) {
    // Each range is minimum, maximum and decimals, with the limits counted in units of the last
    // decimal. {10, 100, 1} therefore means 1.0 to 10.0 mm, and {4, 39, 2} means 0.04 to 0.39 in.
    // The inch limits are the rounded conversions: 10.0 / 25.4 is 0.394, hence 39. Density
    // converts the other way, 7.0 lines/mm times 25.4 being 177.8, hence 178 with no decimals.
    // Counts and angles are the same in both units.
    const struct {
        LineNumKind kind;
        int mm[3];
        const char* mmUnit;
        int inch[3];
        const char* inchUnit;
        const char* caption;
        int hint;
    } cases[] = {
        {LineNumKind::ZigzagWidth, {10, 100, 1}, "mm", {4, 39, 2}, "in", "Zigzag width", 1},
        {LineNumKind::Density, {1, 70, 1}, "lines/mm", {3, 178, 0}, "lines/in", "Density", 2},
        {LineNumKind::RunPitch, {10, 100, 1}, "mm", {4, 39, 2}, "in", "Run pitch", 3},
        {LineNumKind::TriplePitch, {10, 100, 1}, "mm", {4, 39, 2}, "in", "Run pitch", 5},
        {LineNumKind::MotifRunPitch, {10, 100, 1}, "mm", {4, 39, 2}, "in", "Run pitch", 9},
        {LineNumKind::RunTime, {1, 5, 0}, "times", {1, 5, 0}, "times", "Run count", 4},
        {LineNumKind::EVRunTime, {1, 5, 0}, "times", {1, 5, 0}, "times", "Run count", 16},
        {LineNumKind::EVStrokeTime, {1, 3, 0}, "times", {1, 3, 0}, "times", "Stroke count", 17},
        {LineNumKind::StemWidth, {10, 30, 1}, "mm", {4, 12, 2}, "in", "Stem width", 22},
        {LineNumKind::StemSpace, {5, 45, 1}, "mm", {2, 18, 2}, "in", "Distance", 23},
        {LineNumKind::StemAngle, {30, 150, 0}, "deg", {30, 150, 0}, "deg", "Stem angle", 24},
        {LineNumKind::CandleSize, {30, 100, 1}, "mm", {12, 39, 2}, "in", "Knot size", 28},
        {LineNumKind::CandleSpace, {0, 1000, 1}, "mm", {0, 394, 2}, "in", "Distance", 29},
    };
    // The sizes must agree, so a row added to the panels' table without a case here fails at once.
    ASSERT_EQ(std::size(cases), LineNumPanels::Rows().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        auto panel = MakeNumPanel(c.kind, pane.get());
        // The same panel goes through both units, so the second pass also shows that ApplyUnit
        // replaces the limits of the first.
        for (BOOL inch : {FALSE, TRUE}) {
            ShowInInches(inch);
            panel->ApplyUnit();
            const int* range = inch ? c.inch : c.mm;
            EXPECT_EQ(panel->m_Edit.m_nMin, range[0]);
            EXPECT_EQ(panel->m_Edit.m_nMax, range[1]);
            EXPECT_EQ(panel->m_Edit.m_nDecimals, range[2]);
            // The edit, the spin button and the slider each hold their own limits, so each is
            // asked separately.
            int low = 0, high = 0;
            panel->m_Spin.GetRange32(low, high);
            EXPECT_EQ(low, range[0]);
            EXPECT_EQ(high, range[1]);
            EXPECT_EQ(panel->m_Slider.GetRangeMax(), range[1]);
            EXPECT_EQ(ShownText(panel->GetDlgItem(CAttrBaseDialog::IDC_UNIT)), inch ? c.inchUnit : c.mmUnit);
        }
        // The caption and the hint do not depend on the unit, so they are checked once, outside
        // the unit loop.
        EXPECT_EQ(ShownText(panel->GetDlgItem(CAttrBaseDialog::IDC_CAPTION)), c.caption);
        EXPECT_EQ(panel->HintId(), c.hint);
    }
    ShowInInches(FALSE);
}

// Every stored key a default button reads exists, for each class that has the attribute.
TEST(NumPanelTables, EveryRowsStoredKeysExist) {
    for (const auto rows : {LineNumPanels::Rows(), RegionNumPanels::Rows()})
        for (const SewAttrNumRow& row : rows)
            for (const char* stem : row.keys) {
                // A null stem means that the row has no stored value for that class.
                if (!stem)
                    continue;
                const std::string key = stem;
                // The way a value is stored decides which suffixes its stem takes. The number in a
                // suffix is the scale: 25 under "10_mm" is 2.5 mm, and 10 under "100_inch" is 0.10
                // in.
                switch (row.stored) {
                case SewAttrNumRow::Stored::Length:
                    EXPECT_NE(FindAttrSetKey(key + "10_mm"), nullptr) << key;
                    EXPECT_NE(FindAttrSetKey(key + "100_inch"), nullptr) << key;
                    break;
                // Density in inches has no scale in its key, because whole lines per inch are
                // stored.
                case SewAttrNumRow::Stored::Density:
                    EXPECT_NE(FindAttrSetKey(key + "10_mm"), nullptr) << key;
                    EXPECT_NE(FindAttrSetKey(key + "_inch"), nullptr) << key;
                    // The comparison works in both directions: the Japanese keys must exist for a
                    // row marked japanese and must be absent for one that is not.
                    EXPECT_EQ(FindAttrSetKey(key + "10_mm_J") != nullptr, row.japanese) << key;
                    EXPECT_EQ(FindAttrSetKey(key + "_inch_J") != nullptr, row.japanese) << key;
                    break;
                // A plain value has a single key, with neither unit nor scale.
                case SewAttrNumRow::Stored::Plain:
                    EXPECT_NE(FindAttrSetKey(key), nullptr) << key;
                    break;
                }
            }
}

TEST(LineNumTable, TheDefaultButtonsValueByTargetUnitAndEdition) {
    CSewAttrSet set;
    // The found key is dereferenced at once, so each name passed here must exist in the table.
    const auto setKey = [&](const char* key, int value) { set.SetNumber(*FindAttrSetKey(key), value); };
    // Every key gets a number of its own, so reading the wrong target, unit or edition gives a
    // visibly wrong result.
    setKey("PathLineZigzagDensity10_mm", 45);
    setKey("PathLineZigzagDensity_inch", 114);
    setKey("PathLineZigzagDensity10_mm_J", 40);
    setKey("PathLineRunPitch10_mm", 25);
    setKey("PathLineRunPitch100_inch", 10);
    setKey("PunchRunPitch10_mm", 30);
    setKey("PunchRunPitch100_inch", 12);
    setKey("TextLineStemAngle", 60);
    setKey("MonogramLineStemAngle", 75);
    using LineNumPanels::DefaultValue;
    using LineNumPanels::Row;
    const auto value = [&](LineNumKind kind, int target, BOOL monogram, BOOL inch, BOOL japanese) {
        return DefaultValue(Row(kind), set, target, monogram, inch, japanese);
    };
    // 45 is stored in tenths, which gives 4.5 lines per millimetre.
    EXPECT_EQ(value(LineNumKind::Density, 1, FALSE, FALSE, FALSE), 4.5f);
    EXPECT_EQ(value(LineNumKind::Density, 1, FALSE, TRUE, FALSE), 114.0f) << "lines per inch as stored";
    EXPECT_EQ(value(LineNumKind::Density, 1, FALSE, FALSE, TRUE), 4.0f) << "the Japanese edition's pair";
    EXPECT_EQ(value(LineNumKind::RunPitch, 1, FALSE, FALSE, FALSE), 2.5f);
    // The inch pitch is stored in hundredths: 10 gives 0.1, and the 12 of the punched outline
    // below gives 0.12.
    EXPECT_EQ(value(LineNumKind::RunPitch, 1, FALSE, TRUE, FALSE), 0.1f);
    EXPECT_EQ(value(LineNumKind::RunPitch, 3, FALSE, FALSE, FALSE), 3.0f) << "a punched outline's own";
    EXPECT_EQ(value(LineNumKind::RunPitch, 3, FALSE, TRUE, FALSE), 0.12f);
    // Target 3 has a stored pitch for the plain run only. The other two kinds return an empty
    // optional, which differs from a default of zero.
    EXPECT_FALSE(value(LineNumKind::TriplePitch, 3, FALSE, FALSE, FALSE).has_value());
    EXPECT_FALSE(value(LineNumKind::MotifRunPitch, 3, FALSE, FALSE, FALSE).has_value());
    EXPECT_EQ(value(LineNumKind::StemAngle, 2, FALSE, FALSE, FALSE), 60.0f);
    // Asking in inches changes nothing here, because an angle has one key for both units. The
    // monogram flag alone moves the lookup from the text key to the monogram key.
    EXPECT_EQ(value(LineNumKind::StemAngle, 2, TRUE, TRUE, FALSE), 75.0f) << "a monogram's, unit-less";
    EXPECT_FALSE(value(LineNumKind::StemAngle, 0, FALSE, FALSE, FALSE).has_value());
}

TEST_F(LinePanels, BeginnersSeeTheSliderEndsBitmapsAndNumbers) {
    ShowExpert(FALSE);
    CLineStemWidth width(pane.get());
    CLineRunTime count(pane.get());
    // The casts give both pointers the same base type, which the braced list needs in order to be
    // deduced.
    for (CAttrNumSetBase* panel : {static_cast<CAttrNumSetBase*>(&width), static_cast<CAttrNumSetBase*>(&count)}) {
        panel->ApplyDisplayMode();
        panel->ShowWindow(SW_SHOW);
    }
    UiTest::ProcessEvents();
    // Grabbing paints each end again: what it shows comes from its own paint.
    for (CAttrNumSetBase* panel : {static_cast<CAttrNumSetBase*>(&width), static_cast<CAttrNumSetBase*>(&count)})
        for (int id : {CAttrBaseDialog::IDC_END_LEFT, CAttrBaseDialog::IDC_END_RIGHT}) {
            const QImage picture = UiTest::Grab(panel->GetDlgItem(id));
            ASSERT_FALSE(picture.isNull());
            // The corner pixel is taken as the background, and every pixel that differs from it
            // counts as drawn. The test thus needs no knowledge of the picture or of the theme's
            // colours.
            const QRgb ground = picture.pixel(0, 0);
            int drawn = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    drawn += picture.pixel(x, y) != ground;
            EXPECT_GT(drawn, 3) << panel->GetDlgCtrlID() << " end " << id;
        }
    ShowExpert(TRUE);
}

TEST_F(LinePanels, TheDefaultButtonRestoresTheStoredValueAsAnEdit) {
    SelectShapes(1);
    pane->Initialize();
    // The key holds tenths of a millimetre, so 37 must come back as 3.7. It differs from the 2.0
    // set below, so the text can match only if the button restored it.
    pane->Core().SewAttrSet.SetNumber(*FindAttrSetKey("PathLineRunPitch10_mm"), 37);
    CLineRunPitch panel(0, pane.get());
    ShowInInches(FALSE);
    panel.ApplyUnit();
    panel.ShowWindow(SW_SHOW);
    // Zero marks the value as mixed. The panel keeps this address from SetValue, and the restored
    // default later sets the variable to 1 through it.
    int defined = 0;
    panel.SetValue(2.0f, &defined);
    panel.SendMessage(
        WM_COMMAND, MAKEWPARAM(CAttrBaseDialog::IDC_DEFAULT, BN_CLICKED),
        reinterpret_cast<LPARAM>(panel.GetDlgItem(CAttrBaseDialog::IDC_DEFAULT)->GetSafeHwnd()));
    EXPECT_EQ(ShownText(&panel.m_Edit), "3.7");
    EXPECT_EQ(defined, 1);
    // No time is allowed to pass, so the change is still only marked as pending.
    EXPECT_EQ(pane->Core().Dirty, 1) << "applied after the delay, as a typed value";
}

TEST_F(LinePanels, RunPitchClampsTypedValuesInEitherUnit) {
    CLineRunPitch panel(0, pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    // One value below and one above the limits for each unit. 0.5 appears in both: it is too large
    // in inches and becomes 0.39, but too small in millimetres and becomes 1.0.
    const struct {
        BOOL inch;
        const char* typed;
        const char* shown;
    } cases[] = {{TRUE, "0.03", "0.04"}, {TRUE, "0.5", "0.39"}, {FALSE, "0.5", "1.0"}, {FALSE, "12", "10.0"}};
    for (const auto& c : cases) {
        ShowInInches(c.inch);
        panel.ApplyUnit();
        panel.SetValue(0.2f, &defined);
        panel.m_Edit.SetWindowText(c.typed);
        // UpdateData succeeds although the typed value is out of range: the value is moved to the
        // nearest limit and not refused.
        EXPECT_TRUE(panel.UpdateData(TRUE));
        EXPECT_EQ(ShownText(&panel.m_Edit), c.shown) << c.typed;
    }
    ShowInInches(FALSE);
}

TEST_F(LinePanels, TheEVRunCountTakesOddCountsOnly) {
    CLineEVTime panel(0, pane.get());
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    // An even count can be set, but reading the panel makes it odd by rounding up, so 2 becomes 3.
    panel.SetValue(2.0f, &defined);
    EXPECT_TRUE(panel.UpdateData(TRUE));
    EXPECT_EQ(ShownText(&panel.m_Edit), "3");
    panel.SetValue(1.0f, &defined);
    panel.m_Edit.SetFocus();
    // Each key press moves by two, 1 to 3 to 5, and the third press stays at 5 because that is the
    // maximum.
    UiTest::Key(&panel.m_Edit, VK_UP);
    EXPECT_EQ(ShownText(&panel.m_Edit), "3");
    UiTest::Key(&panel.m_Edit, VK_UP);
    EXPECT_EQ(ShownText(&panel.m_Edit), "5");
    UiTest::Key(&panel.m_Edit, VK_UP);
    EXPECT_EQ(ShownText(&panel.m_Edit), "5");
    panel.SetValue(4.0f, &defined);
    UiTest::Key(&panel.m_Edit, VK_DOWN);
    EXPECT_EQ(ShownText(&panel.m_Edit), "3") << "made odd (5) before the step";
    // The slider's own line step is two as well, so stepping it from an odd count stays on odd
    // counts.
    EXPECT_EQ(panel.m_Slider.GetLineSize(), 2);
    // MakeOdd rounds up and does not limit: 0 gives 1, 4 gives 5, and 6 gives 7, which is above
    // the panel's maximum of 5.
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(LineNumPanels::MakeOdd(n), n % 2 ? n : n + 1);
    // The stroke count steps by one and has no odd rule.
    CLineEVTime strokes(1, pane.get());
    strokes.ShowWindow(SW_SHOW);
    strokes.SetValue(2.0f, &defined);
    EXPECT_TRUE(strokes.UpdateData(TRUE));
    EXPECT_EQ(ShownText(&strokes.m_Edit), "2");
}

// Each choice panel: what a mixed selection shows and reads, and which control stands for which
// value.
TEST_F(LinePanels, TheChoicePanelsOverTheirTable) {
    // A check box has no way to show "nothing chosen", so a mixed selection reads as the value of
    // its unchecked state: 0 for Undersew, but 1 for CutRest, whose box is checked for 0. The
    // radio groups and the list can be left without a choice and read -1. A checkedId of 0 marks
    // the row that uses a list, where the value is the item's index.
    const struct {
        int index;
        int value;     // a value to show
        int checkedId; // the control that then shows it (a check box: checked or not)
        bool checked;
        int mixedReads;
    } cases[] = {
        {LineChoicePanels::Undersew, 1, 9153, true, 0},
        {LineChoicePanels::Undersew, 0, 9153, false, 0},
        {LineChoicePanels::MotifStartEnd, 0, 7152, true, -1},
        {LineChoicePanels::StemStartEnd, 1, 7153, true, -1},
        {LineChoicePanels::CandleStartEnd, 1, 7153, true, -1},
        {LineChoicePanels::StemType, 1, 7155, true, -1},
        {LineChoicePanels::StemType, 0, 7156, true, -1},
        {LineChoicePanels::CutRest, 0, 7164, true, 1},
        {LineChoicePanels::CutRest, 1, 7164, false, 1},
        {LineChoicePanels::CutNeedle, 1, 7168, true, -1},
        {LineChoicePanels::CandleDensity, 2, 0, true, -1},
    };
    for (const auto& c : cases) {
        const LineChoiceRow& row = LineChoicePanels::Rows()[size_t(c.index)];
        SCOPED_TRACE(row.name);
        CLineChoicePanel panel(row, pane.get());
        int defined = 1;
        panel.SetValue(c.value, &defined);
        EXPECT_EQ(panel.GetValue(), c.value);
        if (c.checkedId)
            EXPECT_EQ(panel.IsDlgButtonChecked(c.checkedId) != 0, c.checked);
        else
            EXPECT_EQ(dynamic_cast<CComboBox*>(panel.GetDlgItem(CLineChoicePanel::IDC_LIST))->GetCurSel(),
                      c.value);
        // The same valid value is passed again, now marked mixed, so the result shows that the
        // flag wins over the value.
        defined = 0;
        panel.SetValue(c.value, &defined);
        EXPECT_EQ(panel.GetValue(), c.mixedReads);
        // A value outside the choices shows nothing.
        defined = 1;
        // The value is marked as defined but matches no choice, and it reads just like a mixed
        // one.
        panel.SetValue(7, &defined);
        EXPECT_EQ(panel.GetValue(), c.mixedReads);
    }
}

TEST_F(LinePanels, AClickOnTheChosenRadioDoesNotNotifyAndAnotherAppliesAtOnce) {
    SelectShapes(2); // motif lines
    pane->Initialize();
    CLineStartEnd panel(pane.get(), 0);
    panel.ShowWindow(SW_SHOW);
    int defined = 1;
    panel.SetValue(0, &defined);
    // Steps are counted from here, so any recorded during the setup do not matter.
    const size_t before = selection.pathSteps.size();
    UiTest::Click(panel.GetDlgItem(7152), CPoint(4, 4));
    EXPECT_EQ(selection.pathSteps.size(), before);
    // The step is expected straight after the click, with no wait: choices do not go through the
    // delay that typed numbers do.
    UiTest::Click(panel.GetDlgItem(7153), CPoint(4, 4));
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
    EXPECT_EQ(pane->Core().HintId, 12);
    // The cut-rest box stands for 0 when checked; a click applies at once.
    CLineCutRest rest(pane.get());
    rest.ShowWindow(SW_SHOW);
    // A value of 1 leaves the box unchecked, so the click checks it and the panel reads 0.
    rest.SetValue(1, &defined);
    UiTest::Click(rest.GetDlgItem(7164), CPoint(4, 4));
    EXPECT_EQ(rest.GetValue(), 0);
    EXPECT_EQ(selection.pathSteps.size(), before + 2);
}

// ---- the E/V group ----

class EVGroup : public PanelPane {
protected:
    // The unit is applied before the values are set, so they are shown in millimetres. Each setter
    // gets a flag of its own, because every field of the group can be mixed independently.
    EVGroup() {
        ShowInInches(FALSE);
        group = std::make_unique<CLineEV>(pane.get());
        group->ApplyUnit();
        group->ShowWindow(SW_SHOW);
        group->SetKind(0, &defined[0]);
        group->SetInterval(3.0f, &defined[1]);
        group->SetStroke(2.5f, &defined[2]);
        group->SetPitch(2.0f, &defined[3]);
    }
    // The whole text is replaced in one go, so the coupling sees "1.5" and never a half-typed "1".
    // UpdateData is not called, which means that the change of text alone must set the coupling
    // off.
    void Type(CFloatEdit& edit, const char* text) { edit.SetWindowText(text); }
    // Declared before group and so destroyed after it, which keeps the addresses handed to the
    // group valid for its whole life.
    int defined[4] = {1, 1, 1, 1};
    std::unique_ptr<CLineEV> group;
};

TEST_F(EVGroup, IntervalAndPitchKeepThePitchNoLargerThanTheInterval) {
    // The fixture starts with an interval of 3.0 and a pitch of 2.0. An interval of 1.5 would be
    // smaller than the pitch, so the pitch comes down with it.
    Type(group->m_Interval, "1.5");
    EXPECT_EQ(ShownText(&group->m_Pitch), "1.5");
    // The other direction: a pitch of 4.0 exceeds the interval of 1.5, so this time the interval
    // is raised.
    Type(group->m_Pitch, "4.0");
    EXPECT_EQ(ShownText(&group->m_Interval), "4.0");
    Type(group->m_Interval, "25");
    EXPECT_EQ(ShownText(&group->m_Pitch), "4.0") << "outside its range the interval moves nothing";
    Type(group->m_Pitch, "12");
    // The out-of-range interval also stays exactly as typed; it is not limited or reformatted
    // while another field is edited.
    EXPECT_EQ(ShownText(&group->m_Interval), "25");
}

TEST_F(EVGroup, TheVStitchDisablesTheStrokeCountAndChangesTheHint) {
    auto* list = dynamic_cast<CComboBox*>(group->GetDlgItem(CLineEV::IDC_KIND));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(group->StrokeCount()->IsWindowEnabled());
    EXPECT_EQ(group->HintId(), 15);
    // Selecting an item from code sends no notification, so the message a user's choice would
    // cause follows by hand.
    list->SetCurSel(1);
    group->SendMessage(WM_COMMAND, MAKEWPARAM(CLineEV::IDC_KIND, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    EXPECT_EQ(group->GetKind(), 1);
    EXPECT_FALSE(group->StrokeCount()->IsWindowEnabled());
    EXPECT_EQ(group->HintId(), 19);
    // The hints of the two count panels depend on the kind as well: the stroke count goes from 17
    // to 19 and the run count from 16 to 20.
    EXPECT_EQ(group->StrokeCount()->HintId(), 19);
    EXPECT_EQ(group->RunCount()->HintId(), 20);
    list->SetCurSel(0);
    group->SendMessage(WM_COMMAND, MAKEWPARAM(CLineEV::IDC_KIND, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    EXPECT_TRUE(group->StrokeCount()->IsWindowEnabled());
    EXPECT_EQ(group->RunCount()->HintId(), 16);
    // A mixed kind shows no item.
    int mixed = 0;
    // Kind 1 is a valid choice, so the empty list comes from the zero flag alone.
    group->SetKind(1, &mixed);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(group->GetKind(), -1);
}

TEST_F(EVGroup, TheSliderTopIsTheLargestStroke) {
    // A vertical slider has its minimum position at the top, so the scale is turned round: the
    // lowest position stands for the largest stroke.
    group->m_Slider.SetPos(group->m_Slider.GetRangeMin());
    group->SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0),
                       reinterpret_cast<LPARAM>(group->m_Slider.GetSafeHwnd()));
    EXPECT_EQ(ShownText(&group->m_Stroke), "10.0");
    EXPECT_EQ(ShownText(group->GetDlgItem(CLineEV::IDC_STROKE_VALUE)), "10.0 mm");
    ShowInInches(TRUE);
    group->ApplyUnit();
    group->m_Slider.SetPos(group->m_Slider.GetRangeMin());
    group->SendMessage(WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0),
                       reinterpret_cast<LPARAM>(group->m_Slider.GetSafeHwnd()));
    // The same top position now gives 10.0 mm in inches, 10.0 / 25.4 shown with two decimals as
    // 0.39.
    EXPECT_EQ(ShownText(&group->m_Stroke), "0.39");
    ShowInInches(FALSE);
}

TEST_F(EVGroup, TheDefaultButtonRestoresTheStrokeAloneInBeginnerMode) {
    SelectShapes(3);
    pane->Initialize();
    CSewAttrSet& set = pane->Core().SewAttrSet;
    // All three defaults are stored in tenths (4.0, 6.0 and 1.5) and differ from the values set
    // below, so each field shows whether it was restored.
    set.SetNumber(*FindAttrSetKey("PathLineEVStroke10_mm"), 40);
    set.SetNumber(*FindAttrSetKey("PathLineEVInterval10_mm"), 60);
    set.SetNumber(*FindAttrSetKey("PathLineEVPitch10_mm"), 15);
    group->SetInterval(3.0f, &defined[1]);
    group->SetStroke(2.5f, &defined[2]);
    group->SetPitch(2.0f, &defined[3]);
    ShowExpert(FALSE);
    // In beginner mode only the stroke changes; the interval and the pitch keep the 3.0 and 2.0
    // just set.
    group->RestoreDefault();
    EXPECT_EQ(ShownText(&group->m_Stroke), "4.0");
    EXPECT_EQ(ShownText(&group->m_Interval), "3.0");
    EXPECT_EQ(ShownText(&group->m_Pitch), "2.0");
    ShowExpert(TRUE);
    // The same call in expert mode restores the interval and the pitch as well.
    group->RestoreDefault();
    EXPECT_EQ(ShownText(&group->m_Interval), "6.0");
    EXPECT_EQ(ShownText(&group->m_Pitch), "1.5");
}

// ---- the road of one change ----

class PanelRoad : public PanelPane {
protected:
    // A run line selected; the run-pitch panel shows its pitch of 2.0 mm.
    CAttrNumSetBase* RunPitchPanel() {
        // The cast gives null when position 5 holds something other than a numeric panel. The
        // check is an EXPECT because an ASSERT returns without a value and cannot be used in a
        // function that returns one.
        auto* panel = dynamic_cast<CAttrNumSetBase*>(view->LineRoot()->Panel(5));
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Each test calls this first. The selection is filled before WithView, so the view finds the
    // run line when it is made, and the two closing checks confirm that the right pane is up and
    // shows the 20 tenths as 2.0.
    void Start() {
        CPathAttributes path;
        path.SetInt(PathAttr::LineRunPitch, 20);
        SelectShapes(1);
        selection.paths.assign(1, path);
        WithView();
        ASSERT_EQ(pane->Core().LinePaneCode, 2);
        ASSERT_EQ(ShownText(&RunPitchPanel()->m_Edit), "2.0");
    }
    // The old text is selected first, so the typed characters replace it. They go in as keystrokes
    // with the focus in the edit, since the focus is part of what these tests examine.
    void TypeIntoRunPitch(const char* text) {
        CFloatEdit& edit = RunPitchPanel()->m_Edit;
        edit.SetFocus();
        edit.SetSel(0, -1);
        UiTest::Type(&edit, text);
    }
};

TEST_F(PanelRoad, ATypedValueIsAppliedOnceAfterTheDelayAsOneUndoStep) {
    Start();
    TypeIntoRunPitch("3.5");
    EXPECT_TRUE(selection.pathSteps.empty());
    // The two waits bracket the delay: nothing may be applied after about 1000 ms, and the step
    // must be there after about 1700 ms.
    UiTest::Wait(1000);
    EXPECT_TRUE(selection.pathSteps.empty()) << "the delay runs from the last key";
    UiTest::Wait(700);
    ASSERT_EQ(selection.pathSteps.size(), 1u);
    EXPECT_EQ(selection.pathSteps.back().values.GetInt(PathAttr::LineRunPitch), 35);
    // Another wait of similar length shows that the timer does not fire again.
    UiTest::Wait(1600);
    EXPECT_EQ(selection.pathSteps.size(), 1u) << "once";
}

TEST_F(PanelRoad, EnterAppliesAtOnce) {
    Start();
    TypeIntoRunPitch("4.5");
    UiTest::Key(&RunPitchPanel()->m_Edit, VK_RETURN);
    // Only waiting events are handled and no time is allowed for the delay, so the step must come
    // from the Enter key itself.
    UiTest::ProcessEvents();
    ASSERT_EQ(selection.pathSteps.size(), 1u);
    EXPECT_EQ(selection.pathSteps.back().values.GetInt(PathAttr::LineRunPitch), 45);
}

TEST_F(PanelRoad, TheFocusMovingToAnotherEditOfThePaneAppliesAtOnce) {
    Start();
    // The neighbouring run count lies in the same pane, so moving there counts as finishing the
    // edit and not as leaving it.
    auto* runCount = dynamic_cast<CAttrNumSetBase*>(view->LineRoot()->Panel(6));
    ASSERT_NE(runCount, nullptr);
    TypeIntoRunPitch("6.5");
    runCount->m_Edit.SetFocus();
    UiTest::ProcessEvents();
    ASSERT_EQ(selection.pathSteps.size(), 1u);
    EXPECT_EQ(selection.pathSteps.back().values.GetInt(PathAttr::LineRunPitch), 65);
}

TEST_F(PanelRoad, TheFocusLeavingThePaneDropsTheEditAndShowsTheSelectionAgain) {
    Start();
    CEdit outside;
    // This edit is a child of the frame and not of the pane, so focusing it takes the focus out of
    // the pane altogether.
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 30), frame, 5));
    TypeIntoRunPitch("5.5");
    outside.SetFocus();
    UiTest::ProcessEvents();
    EXPECT_EQ(ShownText(&RunPitchPanel()->m_Edit), "2.0");
    // The wait is as long as the one after which a typed value is applied elsewhere, so it shows
    // that the pending change was dropped and not just hidden.
    UiTest::Wait(1700);
    EXPECT_TRUE(selection.pathSteps.empty());
}

} // namespace
