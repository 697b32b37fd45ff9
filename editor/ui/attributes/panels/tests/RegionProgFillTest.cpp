// The programmable fill's own parts: the tile's natural size as the default size and in the
// stored set after a browse, the stored offset by target, and the offset panel: its direction
// radios, the wrapping spin, the clamp at the exchange, and a mixed offset the default defines.
#include "editor/ui/attributes/panels/RegionDetailPanels.h"
#include "editor/ui/attributes/panels/RegionDirectionPanels.h"
#include "editor/ui/attributes/panels/RegionNumPanels.h"
#include "editor/ui/attributes/panels/RegionProgFillPanels.h"
#include "editor/ui/attributes/panels/SmallChoicePanels.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/messages/Keys.h"

#include <string>

namespace {

// A null window gives an empty string, which is also what a control showing nothing gives.
CString ProgFillText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

// The pattern gets one default piece because a size counts for nothing in a pattern without
// pieces. The size is in hundredths of a millimetre, so 1000 is a tile of 10.0 mm, and the cast
// limits it to what a WORD holds, 0 to 65535.
CTilePat PatternOfSize(int size) {
    CTilePat pattern;
    CPatData piece;
    pattern.Add(piece);
    pattern.m_wSize = WORD(size);
    return pattern;
}

TEST(RegionProgFillRules, TheTilesNaturalSize) {
    const CTilePat empty;
    EXPECT_EQ(RegionProgFillPanels::TileSizeValue(empty), 750);
    EXPECT_FLOAT_EQ(RegionProgFillPanels::DefaultTileSize(empty, false), 7.5f);
    // The standard size in inches is a round 0.3 and not the exact conversion, as 7.5 / 25.4 would
    // give 0.2953.
    EXPECT_FLOAT_EQ(RegionProgFillPanels::DefaultTileSize(empty, true), 0.3f);
    CTilePat emptyButSized;
    emptyButSized.m_wSize = 1200;
    EXPECT_EQ(RegionProgFillPanels::TileSizeValue(emptyButSized), 750) << "no pieces: the standard size";
    const CTilePat large = PatternOfSize(1000);
    EXPECT_EQ(RegionProgFillPanels::TileSizeValue(large), 1000);
    EXPECT_FLOAT_EQ(RegionProgFillPanels::DefaultTileSize(large, false), 10.0f);
    // A tile's own size is converted without rounding, 10.0 / 25.4 = 0.3937. Two decimals come in
    // when the edit formats it, hence "0.39" on the next line.
    EXPECT_NEAR(RegionProgFillPanels::DefaultTileSize(large, true), 0.3937, 1e-4);
    EXPECT_EQ(CFloatEdit::Format(RegionProgFillPanels::DefaultTileSize(large, true), 2), "0.39");
}

// One size is stored in two units, each rounded to a whole number: tenths of a millimetre and
// hundredths of an inch. For 1005, which is 10.05 mm, 100.5 rounds up to 101 and 39.57 to 40. For
// 254, 25.4 rounds down to 25 while the inch value is exactly 10.
TEST(RegionProgFillRules, TheStoredTileSizeFields) {
    struct Case {
        int size, metric, inch;
    };
    for (const Case& c : {Case{750, 75, 30}, Case{1000, 100, 39}, Case{1005, 101, 40}, Case{254, 25, 10}}) {
        CSewAttrSet set;
        // Read before the call, so that the later comparison does not depend on what a new set
        // holds.
        const int monogramBefore = set.GetNumber("MonogramRegionTileWidth10_mm");
        RegionProgFillPanels::StoreTileSizeDefaults(set, c.size);
        // Three stems by two sides make six keys, each checked in both units, so a size must reach
        // twelve numbers of the set.
        for (const char* stem : {"PathRegionTile", "PunchBlockTile", "TextRegionTile"})
            for (const char* side : {"Width", "Height"}) {
                const std::string key = std::string(stem) + side;
                EXPECT_EQ(set.GetNumber(key + "10_mm"), c.metric) << key << " " << c.size;
                EXPECT_EQ(set.GetNumber(key + "100_inch"), c.inch) << key << " " << c.size;
            }
        EXPECT_EQ(set.GetNumber("MonogramRegionTileWidth10_mm"), monogramBefore) << "monograms keep theirs";
    }
}

// The target picks the stem of the key, the monogram flag turns the text stem into the monogram
// one, and the column flag picks the ending. A target that is none of the three has no key and
// gives null, so a caller has to test the result before using it.
TEST(RegionProgFillRules, TheStoredOffsetByTarget) {
    struct Case {
        int target, monogram;
        bool column;
        const char* key;
    };
    const Case cases[] = {
        {SewAttrTargetShape, 0, false, "PathRegionTileRowOffset"},
        {SewAttrTargetShape, 0, true, "PathRegionTileColumnOffset"},
        {SewAttrTargetText, 0, false, "TextRegionTileRowOffset"},
        {SewAttrTargetText, 1, true, "MonogramRegionTileColumnOffset"},
        {SewAttrTargetPunch, 0, true, "PunchBlockTileColumnOffset"},
        {0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        const char* key = RegionProgFillPanels::OffsetKey(c.target, c.monogram, c.column);
        if (!c.key) {
            EXPECT_EQ(key, nullptr);
            continue;
        }
        ASSERT_NE(key, nullptr) << c.key;
        EXPECT_STREQ(key, c.key);
        // The name must also be one the attribute set knows: a misspelt key would still match a
        // misspelt table here, but the lookup would give null.
        EXPECT_NE(FindAttrSetKey(key), nullptr) << key;
    }
}

// The three numbers are flags handed to the panel by address, 1 for a defined value and 0 for a
// mixed one. The panel writes to them later, when a click defines the value, so they live in the
// fixture beside the panel.
class ProgFillOffset : public PanelPane {
protected:
    // Not part of the set-up, so that a test can first select shapes, initialize the pane or
    // change its attribute set.
    void Open() {
        panel = std::make_unique<CRegionProgFillOffset>(pane.get());
        panel->ShowWindow(SW_SHOW);
    }
    std::unique_ptr<CRegionProgFillOffset> panel;
    int dir = 1, row = 1, column = 1;
};

// The arrow keys wrap at both ends, 99 up to 0 and 0 down to 99, whereas a typed number is cut to
// the limit instead of wrapping.
TEST_F(ProgFillOffset, TheSpinGoesRoundAndATypedOffsetIsHeldTo99) {
    Open();
    panel->SetRowOffset(99, &row);
    panel->SetColumnOffset(99, &column);
    EXPECT_EQ(ProgFillText(&panel->m_editOffset), "99");
    panel->m_editOffset.SetFocus();
    UiTest::Key(&panel->m_editOffset, VK_UP);
    EXPECT_EQ(ProgFillText(&panel->m_editOffset), "0");
    EXPECT_EQ(panel->m_nOffset, 0);
    UiTest::Key(&panel->m_editOffset, VK_DOWN);
    EXPECT_EQ(panel->m_nOffset, 99);
    // Typed text reaches m_nOffset unchecked, so 150 stands there for a while. The limit is
    // applied when UpdateData(TRUE) reads the control, and the call still succeeds, so code that
    // reads m_nOffset before the exchange may meet a value above 99.
    panel->m_editOffset.SetWindowText("150");
    EXPECT_EQ(panel->m_nOffset, 150);
    EXPECT_TRUE(panel->UpdateData(TRUE));
    EXPECT_EQ(panel->m_nOffset, 99);
    SewAttrPanelValue value;
    ASSERT_TRUE(panel->PullValue(SewAttrField::RegionTileColumnOffset, value));
    EXPECT_EQ(value.number, 99) << "one offset for rows and columns";
}

TEST_F(ProgFillOffset, TheDirectionAppliesAtOnceAndOnlyWhenItChanges) {
    SelectShapes(0);
    pane->Initialize();
    Open();
    int mixed = 0;
    // The value passed in is 1, but with the flag at 0 the panel reports -1: a mixed direction has
    // no number until a click defines it.
    panel->SetOffsetDirection(1, &mixed);
    EXPECT_EQ(panel->GetOffsetDirection(), -1);
    // Steps are counted from here because setting up the panel may have recorded some. The first
    // click must add one and the second, on the direction already chosen, none.
    const size_t before = selection.pathSteps.size();
    UiTest::Click(panel->GetDlgItem(CRegionProgFillOffset::IDC_COLUMNS), CPoint(4, 4));
    EXPECT_EQ(mixed, 1);
    EXPECT_EQ(panel->GetOffsetDirection(), 1);
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
    EXPECT_EQ(pane->Core().HintId, 44);
    UiTest::Click(panel->GetDlgItem(CRegionProgFillOffset::IDC_COLUMNS), CPoint(4, 4));
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
}

TEST_F(ProgFillOffset, AMixedOffsetIsEmptyUntilTheDefaultDefinesIt) {
    SelectShapes(0);
    pane->Initialize();
    CSewAttrSet& set = pane->Core().SewAttrSet;
    // Two different numbers, so the text shown after the click tells which key was read: 25 for
    // direction 0, the rows, and 40 for direction 1, the columns.
    set.SetNumber(*FindAttrSetKey("PathRegionTileRowOffset"), 25);
    set.SetNumber(*FindAttrSetKey("PathRegionTileColumnOffset"), 40);
    Open();
    struct Case {
        int direction;
        const char* shown;
    };
    for (const Case& c : {Case{0, "25"}, Case{1, "40"}}) {
        // One mixed flag of the two is enough to empty the field. Both are set again for each case
        // because the click on the default button leaves them at 1.
        row = 1;
        column = 0;
        panel->SetOffsetDirection(c.direction, &dir);
        panel->SetRowOffset(10, &row);
        panel->SetColumnOffset(10, &column);
        EXPECT_EQ(ProgFillText(&panel->m_editOffset), "");
        EXPECT_EQ(column, 0) << "emptying the text does not define the mixed offset";
        // Cleared just before the click, so that a nonzero value afterwards comes from the click.
        pane->Core().Dirty = 0;
        UiTest::Click(panel->GetDlgItem(CAttrBaseDialog::IDC_DEFAULT), CPoint(4, 4));
        EXPECT_EQ(ProgFillText(&panel->m_editOffset), c.shown);
        EXPECT_EQ(row, 1);
        EXPECT_EQ(column, 1);
        EXPECT_NE(pane->Core().Dirty, 0) << "applied after the delay";
    }
}

class ProgFillPanel : public PanelPane {
protected:
    // The selection and the pane are ready before the panel is made. The size of 6.0 lies within
    // the allowed range and differs from the natural sizes used below, 7.5 and 10.0, so a test can
    // tell a replaced size from an untouched one.
    void Open() {
        SelectShapes(0);
        pane->Initialize();
        panel = std::make_unique<CRegionProgFill>(pane.get());
        panel->ShowWindow(SW_SHOW);
        panel->SetPatternWidth(6.0f, &width);
        panel->SetPatternHeight(6.0f, &height);
    }
    std::unique_ptr<CRegionProgFill> panel;
    int width = 1, height = 1;
};

// The default button takes its size from the pattern set last, in the unit now shown, and fills
// width and height alike. Millimetres show one decimal and inches two, which is why 0.3 appears as
// "0.30".
TEST_F(ProgFillPanel, TheDefaultSizeIsTheTilesNaturalSizeInEitherUnit) {
    Open();
    struct Case {
        WORD size; // 0: a pattern without pieces
        BOOL inch;
        const char* shown;
    };
    for (const Case& c : {Case{0, FALSE, "7.5"}, Case{0, TRUE, "0.30"}, Case{1000, FALSE, "10.0"},
                          Case{1000, TRUE, "0.39"}}) {
        // The pane's unit changes first, then the panel is told to take it over.
        ShowInInches(c.inch);
        panel->ApplyUnit();
        int defined = 1;
        panel->SetPattern(c.size ? PatternOfSize(c.size) : CTilePat(), &defined);
        UiTest::Click(panel->GetDlgItem(CAttrBaseDialog::IDC_DEFAULT), CPoint(c.inch ? 5 : 3, 3));
        EXPECT_EQ(ProgFillText(&panel->m_editWidth), c.shown) << c.size << " " << c.inch;
        EXPECT_EQ(ProgFillText(&panel->m_editHeight), c.shown) << c.size << " " << c.inch;
        EXPECT_EQ(pane->Core().HintId, 43);
    }
    // The last case left the panel in inches, and the limits below are tenths of a millimetre, so
    // the unit has to go back first.
    ShowInInches(FALSE);
    panel->ApplyUnit();
    // The tile's size range: 5.0 to 10.0 mm.
    EXPECT_EQ(panel->m_editWidth.m_nMin, 50);
    EXPECT_EQ(panel->m_editWidth.m_nMax, 100);
}

TEST_F(ProgFillPanel, ACancelledBrowseStillStoresTheTilesSize) {
    Open();
    int defined = 1;
    panel->SetPattern(PatternOfSize(1000), &defined);
    int asked = -1;
    // The panel runs its browser through this replaceable function, so no dialog opens. The mode
    // is kept to show which patterns were asked for, and IDCANCEL stands for a user who chose
    // nothing.
    panel->m_RunBrowser = [&](CWnd*, CTilePat&, int mode) -> INT_PTR {
        asked = mode;
        return IDCANCEL;
    };
    CSewAttrSet& set = pane->Core().SewAttrSet;
    // A wrong number put in beforehand: the 39 expected later, from 10.0 mm or 0.3937 inch, must
    // have been written by the browse.
    set.SetNumber(*FindAttrSetKey("PunchBlockTileHeight100_inch"), 1);
    UiTest::Click(panel->GetDlgItem(CAttrBaseDialog::IDC_BROWSE), CPoint(2, 2));
    EXPECT_EQ(asked, 0) << "fill patterns";
    EXPECT_EQ(set.GetNumber("PathRegionTileWidth10_mm"), 100);
    EXPECT_EQ(set.GetNumber("PunchBlockTileHeight100_inch"), 39);
    EXPECT_EQ(ProgFillText(&panel->m_editWidth), "6.0") << "the shown size stays";
}

// The use box opens the pitch and the frequency, but the turning type needs two conditions at
// once: base sewing in use and turning allowed. Either one can change last, and the control has to
// follow both times.
TEST_F(ProgFillPanel, TheBaseSewingOpensItsTurningTypeOnlyWhereItIsAllowed) {
    Open();
    CRegionProgFillBaseSew* baseSew = panel->m_pBaseSew;
    ASSERT_NE(baseSew, nullptr);
    EXPECT_EQ(baseSew->m_pStepPitch->m_nUse, 0);
    EXPECT_EQ(baseSew->m_pFrequency->m_nUse, 0);
    int use = 1;
    baseSew->SetTurningAllowed(FALSE);
    baseSew->SetUseBaseSew(FALSE, &use);
    EXPECT_FALSE(baseSew->m_pStepPitch->IsWindowEnabled());
    const size_t before = selection.pathSteps.size();
    // Marks the use as mixed, so the click has to define the flag as well as switch the base
    // sewing on.
    use = 0;
    UiTest::Click(baseSew->GetDlgItem(CRegionProgFillBaseSew::IDC_USE), CPoint(4, 4));
    EXPECT_EQ(use, 1);
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
    EXPECT_TRUE(baseSew->m_pStepPitch->IsWindowEnabled());
    EXPECT_TRUE(baseSew->m_pFrequency->m_Edit.IsWindowEnabled());
    EXPECT_FALSE(baseSew->m_pTurningType->IsWindowEnabled()) << "the second direction type has no turning";
    baseSew->SetTurningAllowed(TRUE);
    EXPECT_TRUE(baseSew->m_pTurningType->IsWindowEnabled());
    // The fill's values reach the base sewing through the group, and come back from it.
    SewAttrPanelValue pitch;
    pitch.measure = 2.5f;
    // The flag is passed on here merely as a defined one; the click above left it at 1.
    EXPECT_TRUE(panel->PushValue(SewAttrField::RegionFillPitch, pitch, &use));
    SewAttrPanelValue back;
    EXPECT_TRUE(panel->PullValue(SewAttrField::RegionFillPitch, back));
    EXPECT_FLOAT_EQ(back.measure, 2.5f);
}

// Direction type 0 allows the turning and type 1 forbids it, except in the texts' arrangement,
// where it is allowed whatever the type. The root carries this from the direction panel to the
// fill panel, since neither is handed the other.
TEST_F(ProgFillPanel, TheRegionRootAllowsTheTurningByDirectionTypeAndForTexts) {
    CPathAttributes fill;
    fill.SetInt(PathAttr::RegionDirectionType, 1);
    selection.selected = TRUE;
    selection.objects = {{SewAttrObjectClass::Shape, FALSE, 0, TRUE, 2, TRUE, TRUE}};
    selection.paths = {fill};
    // The selection is complete before the view is made, because the root is expected to come up
    // with pane code 3, an arrangement that has both the direction panel 5 and the fill panel 14.
    WithView();
    CRegionSewRoot* root = view->RegionRoot();
    ASSERT_EQ(root->m_nPaneCode, 3);
    auto* progFill = dynamic_cast<CRegionProgFill*>(root->Panel(14));
    auto* direction = dynamic_cast<CRegionDirection*>(root->Panel(5));
    ASSERT_TRUE(progFill && direction);
    int defined = 1;
    direction->SetDirectionType(1, &defined);
    root->UpdateFillEnabling();
    EXPECT_FALSE(progFill->m_pBaseSew->m_bTurningAllowed);
    direction->SetDirectionType(0, &defined);
    root->UpdateFillEnabling();
    EXPECT_TRUE(progFill->m_pBaseSew->m_bTurningAllowed);
    // Back to the type that forbids turning, so the TRUE after the switch to kind 14 cannot be
    // left over. No update is called after the switch: changing the kind has to renew the
    // permission itself.
    direction->SetDirectionType(1, &defined);
    root->UpdateFillEnabling();
    view->SetRegionKind(14);
    EXPECT_TRUE(progFill->m_pBaseSew->m_bTurningAllowed) << "texts' programmable fill";
    // The beginner sees the base sewing but not the direction and offset.
    view->SetExpertMode(FALSE);
    EXPECT_FALSE(progFill->m_pTileDirection->IsWindowVisible());
    EXPECT_FALSE(progFill->m_pOffset->IsWindowVisible());
}

} // namespace
