// The region step pitch's seven uses and the stippling space over their table: ranges in both
// units, unit texts, captions, hints, and where the default button reads by target.
#include "editor/ui/attributes/panels/RegionDetailPanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include <memory>

namespace {

// A null window reads as an empty text, so a control the panel lacks fails the comparison that
// follows instead of crashing the test.
CString DetailShownText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

using RegionDetails = PanelPane;

} // namespace

TEST_F(RegionDetails, StepPitchUsesAndStipplingSpaceOverTheirTable) {
    const struct {
        int use; // 7: the stippling space
        // Lowest value, highest value and decimals of the edit, with both limits counted in units
        // of the last decimal: {10, 100, 1} is 1.0 to 10.0 mm, and {4, 39, 2} is 0.04 to 0.39 in.
        int mm[3];
        int inch[3];
        int hint;
        UINT caption;
    } cases[] = {
        {0, {10, 100, 1}, {4, 39, 2}, 40, 296}, {1, {10, 100, 1}, {4, 39, 2}, 72, 293},
        {2, {10, 100, 1}, {4, 39, 2}, 74, 293}, {3, {10, 100, 1}, {4, 39, 2}, 76, 293},
        {4, {10, 100, 1}, {4, 39, 2}, 89, 293}, {5, {10, 100, 1}, {4, 39, 2}, 84, 293},
        {6, {10, 100, 1}, {4, 39, 2}, 96, 293}, {7, {20, 500, 1}, {8, 197, 2}, 85, 7146},
    };
    // A row added to the table without a case here stops the test at once.
    ASSERT_EQ(std::size(cases), RegionDetailPanels::Rows().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        std::unique_ptr<CAttrNumSetBase> panel;
        // The stippling space has a class of its own, while the other uses share one class that is
        // told its use.
        if (c.use == RegionDetailPanels::kStipplingSpace)
            panel = std::make_unique<CRegionStipplingSpace>(pane.get());
        else
            panel = std::make_unique<CRegionStepPitch>(c.use, pane.get());
        EXPECT_EQ(panel->m_BackColour, CAttrBaseDialog::kRegionColour);
        // The unit changes under a living panel, so ApplyUnit has to load the range, the decimals
        // and the unit text afresh on each pass.
        for (BOOL inch : {FALSE, TRUE}) {
            ShowInInches(inch);
            panel->ApplyUnit();
            const int* range = inch ? c.inch : c.mm;
            EXPECT_EQ(panel->m_Edit.m_nMin, range[0]);
            EXPECT_EQ(panel->m_Edit.m_nMax, range[1]);
            EXPECT_EQ(panel->m_Edit.m_nDecimals, range[2]);
            EXPECT_EQ(DetailShownText(panel->GetDlgItem(CAttrBaseDialog::IDC_UNIT)), inch ? "in" : "mm");
        }
        EXPECT_EQ(panel->HintId(), c.hint);
        CString caption;
        caption.LoadString(c.caption);
        // Without this check a missing string and a missing caption control would both read as
        // empty and pass as equal.
        EXPECT_FALSE(caption.IsEmpty());
        EXPECT_EQ(DetailShownText(panel->GetDlgItem(CAttrBaseDialog::IDC_CAPTION)), caption);
    }
    // The loop ends on inches, so millimetres are put back.
    ShowInInches(FALSE);
    // A use out of range is the fill's.
    EXPECT_EQ(&RegionDetailPanels::StepPitchRow(9), &RegionDetailPanels::StepPitchRow(0));
}

TEST(RegionDetailTable, TheDefaultButtonReadsByUseAndTarget) {
    CSewAttrSet set;
    // The name must be a known key, since the result of the lookup is dereferenced straight away.
    const auto setKey = [&](const char* key, int value) { set.SetNumber(*FindAttrSetKey(key), value); };
    // The numbers are stored as integers scaled by the key's suffix: 40 under 10_mm is 4.0 mm, 16
    // under 100_inch is 0.16 in. They all differ, so a read through the wrong key shows.
    setKey("PathRegionFillPitch10_mm", 40);
    setKey("TextRegionFillPitch10_mm", 35);
    setKey("MonogramRegionFillPitch10_mm", 30);
    setKey("PunchBlockFillPitch100_inch", 16);
    setKey("PathRegionPipingPitch10_mm", 25);
    setKey("PunchBlockPipingPitch10_mm", 20);
    setKey("PathRegionSpiralPitch10_mm", 45);
    setKey("PathRegionStipplingSpace10_mm", 120);
    using NumPanelRules::DefaultValue;
    const auto value = [&](int use, int target, BOOL monogram, BOOL inch) {
        // The stippling space is taken by its index, the last of the table, because StepPitchRow
        // turns a use out of range into use 0.
        const SewAttrNumRow& row = use == RegionDetailPanels::kStipplingSpace
                                       ? RegionDetailPanels::Rows()[size_t(use)]
                                       : RegionDetailPanels::StepPitchRow(use);
        return DefaultValue(row, set, target, monogram, inch, FALSE);
    };
    // Target 1 reads the shape's key, 2 the text's, or the monogram's when that flag is set, and 3
    // the punched object's.
    EXPECT_EQ(value(0, 1, FALSE, FALSE), 4.0f);
    EXPECT_EQ(value(0, 2, FALSE, FALSE), 3.5f);
    EXPECT_EQ(value(0, 2, TRUE, FALSE), 3.0f);
    EXPECT_EQ(value(0, 3, FALSE, TRUE), 0.16f);
    // The piping pitch of a text comes from the shape's field, of a punched object from its own.
    EXPECT_EQ(value(4, 2, FALSE, FALSE), 2.5f);
    EXPECT_EQ(value(4, 3, FALSE, FALSE), 2.0f);
    // Uses 1 to 6 read the shape's field whatever the target.
    EXPECT_EQ(value(3, 3, FALSE, FALSE), 4.5f);
    // Even the monogram flag leaves the spiral on the shape's key: 45 gives 4.5.
    EXPECT_EQ(value(3, 2, TRUE, FALSE), 4.5f);
    EXPECT_EQ(value(RegionDetailPanels::kStipplingSpace, 2, FALSE, FALSE), 12.0f);
}
