// The pane's values from the document's defaults and from what the selection has in common.
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include <gtest/gtest.h>

namespace {

using F = SewAttrField;

CPathAttributes Outline(int runPitch, int runTime, int density) {
    CPathAttributes a;
    a.SetInt(PathAttr::LineRunPitch, runPitch);
    a.SetInt(PathAttr::LineRunTime, runTime);
    a.SetInt(PathAttr::RegionDensity, density);
    return a;
}

} // namespace

// Each value from the key of the target's class: Punch keys for punched blocks, Text or Monogram
// keys for texts, else the Path key.
TEST(SewAttrReading, DefaultsOfTheTargetsClass) {
    PaneRig rig;
    rig.defaults.SetNumber("PathLineRunPitch10_mm", 21);
    rig.defaults.SetNumber("TextLineRunPitch10_mm", 22);
    rig.defaults.SetNumber("MonogramLineRunPitch10_mm", 23);
    rig.defaults.SetNumber("PunchRunPitch10_mm", 24);
    rig.defaults.SetNumber("PathRegionMotif1Width10_mm", 31);
    rig.defaults.SetNumber("PunchBlockMotif1Width10_mm", 32);
    rig.defaults.SetNumber("TextRegionUndersewType", 3);
    rig.defaults.SetNumber("PunchBlockUndersewType", 4);
    rig.defaults.SetNumber("PunchBlockFeatherTopMaxLen10_mm", 44);
    rig.defaults.SetNumber("MonogramLineConnectionPointType", 2);
    struct Case {
        int target;
        BOOL monogram;
        int runPitch, motifWidth, blockUndersew, connectionPoint;
    } cases[] = {
        {SewAttrTargetShape, FALSE, 21, 31, 4, 0}, {SewAttrTargetText, FALSE, 22, 31, 3, 0},
        {SewAttrTargetText, TRUE, 23, 31, 0, 2},   {SewAttrTargetPunch, FALSE, 24, 32, 4, 0},
        {SewAttrTargetNone, TRUE, 21, 31, 4, 2},
    };
    for (const Case& c : cases) {
        rig.pane.Target = c.target;
        rig.host.flags.monogram = c.monogram;
        rig.pane.SetAllDefinedFlags(FALSE);
        rig.pane.LoadValuesFromDocument(FALSE);
        const CSewAttrValues& v = rig.pane.SewAttrValues;
        EXPECT_EQ(v.Measure(F::LineRunPitch).tenths, c.runPitch) << c.target << c.monogram;
        EXPECT_FLOAT_EQ(v.Measure(F::LineRunPitch).display, float(c.runPitch / 10.0));
        EXPECT_EQ(v.Measure(F::RegionMotif1Width).tenths, c.motifWidth) << c.target;
        EXPECT_EQ(v.Number(F::BlockUndersewType), c.blockUndersew) << c.target;
        EXPECT_EQ(v.Number(F::LineConnectionPointType), c.connectionPoint) << c.target << c.monogram;
        EXPECT_EQ(v.Measure(F::BlockFeatherTopMaxLen).tenths, 44);
        EXPECT_EQ(rig.pane.SewAttrDefined[F::RegionTilePat], 1);
    }
}

// Loading a set keeps the region colours the pane showed.
TEST(SewAttrReading, ColoursKeptWhenASetIsLoaded) {
    PaneRig rig;
    rig.pane.LoadValuesFromDocument(FALSE);
    EXPECT_EQ(rig.pane.SewAttrValues.Number(F::RegionColor), 103);
    EXPECT_EQ(rig.pane.SewAttrValues.Number(F::RegionColor2), 104);
    rig.defaults.regionColor = 5;
    rig.pane.LoadValuesFromDocument(TRUE);
    EXPECT_EQ(rig.pane.SewAttrValues.Number(F::RegionColor), 103);
}

// Shared values are taken with flag 1, differing ones keep the loaded value with flag 0; values
// outside the panel groups in force keep the defaults while their flags describe the selection.
TEST(SewAttrReading, CommonValuesOfTheSelection) {
    PaneRig rig;
    rig.view.selected = TRUE;
    rig.view.paths = {Outline(20, 2, 50), Outline(25, 2, 50)};
    rig.view.regionColors = {7, 7};
    rig.pane.Target = SewAttrTargetShape;
    rig.pane.LinePaneCode = 2;
    rig.pane.RegionPaneCode = 5;
    rig.pane.LoadValuesFromDocument(FALSE);
    rig.pane.ReadSelectionValues();
    const CSewAttrValues& v = rig.pane.SewAttrValues;
    EXPECT_EQ(v.Measure(F::LineRunPitch).tenths, 20);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineRunPitch], 0);
    EXPECT_EQ(v.Number(F::LineRunTime), 2);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineRunTime], 1);
    EXPECT_EQ(v.Measure(F::RegionDensity).tenths, 45); // motif fill: the density is not shown
    EXPECT_EQ(rig.pane.SewAttrDefined[F::RegionDensity], 1);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::RegionColor], 1);
    EXPECT_EQ(v.Number(F::RegionColor), 103);

    rig.pane.RegionPaneCode = 1;
    rig.view.regionColors = {7, 8};
    rig.pane.ReadSelectionValues();
    EXPECT_EQ(v.Measure(F::RegionDensity).tenths, 50);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::RegionColor], 0);
}

// A mixed motif or feather pattern is emptied; the gradation is not.
TEST(SewAttrReading, MixedPatternsAreEmptied) {
    PaneRig rig;
    CPunchAttributes a, b;
    a.GetFeatherPattern(PunchAttr::FeatherTopPat) = CFeatherPat(3);
    b.GetFeatherPattern(PunchAttr::FeatherTopPat) = CFeatherPat(4);
    a.GetTilePattern(PunchAttr::Motif1Pat) = b.GetTilePattern(PunchAttr::Motif1Pat) = LinePattern(0, 0, 9, 9);
    rig.window.selected = TRUE;
    rig.window.punches = {a, b};
    rig.pane.Target = SewAttrTargetPunch;
    rig.pane.LinePaneCode = 9;
    rig.pane.RegionPaneCode = 19;
    rig.pane.SewAttrValues.FeatherPat(F::BlockFeatherTopPat) = CFeatherPat(1);
    rig.pane.ReadSelectionValues();
    EXPECT_EQ(rig.pane.SewAttrValues.FeatherPat(F::BlockFeatherTopPat).GetSize(), 0);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::BlockFeatherTopPat], 0);
    EXPECT_EQ(rig.pane.SewAttrValues.TilePat(F::RegionMotif1Pat), LinePattern(0, 0, 9, 9));
}

// A query that finds no object of the class reports every value as mixed, so nothing unfilled is
// copied; without any selection nothing changes.
TEST(SewAttrReading, NothingUnfilledIsCopied) {
    PaneRig rig;
    rig.pane.Target = SewAttrTargetText;
    rig.pane.LinePaneCode = 11;
    rig.pane.RegionPaneCode = 12;
    rig.pane.LoadValuesFromDocument(FALSE);
    rig.pane.ReadSelectionValues();
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineRunPitch], 1);
    rig.view.selected = TRUE; // selected, but no text among it
    rig.pane.ReadSelectionValues();
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineRunPitch], 0);
    EXPECT_EQ(rig.pane.SewAttrValues.Measure(F::LineRunPitch).tenths, 20);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::RegionMotif1Width], 1); // no text key: not the class's
}

// The sewing-order window's parts without a letter among them leave the pane's text values
// standing as common, where the view's selection reports them mixed.
TEST(SewAttrReading, WindowPartsWithoutLettersKeepThePaneValues) {
    PaneRig rig;
    CFakeSelection& window = rig.window;
    rig.pane.Target = SewAttrTargetText;
    rig.pane.LinePaneCode = 11;
    rig.pane.RegionPaneCode = 12;
    rig.pane.LoadValuesFromDocument(FALSE);
    rig.pane.SewAttrValues.Measure(F::LineRunPitch).tenths = 27;
    const CTilePat motif = rig.pane.SewAttrValues.TilePat(F::LineMotifPat);
    window.selected = TRUE; // parts selected, none of them a letter
    rig.pane.ReadSelectionValues();
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineRunPitch], 1);
    EXPECT_EQ(rig.pane.SewAttrValues.Measure(F::LineRunPitch).tenths, 27);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineMotifPat], 1);
    EXPECT_EQ(rig.pane.SewAttrValues.TilePat(F::LineMotifPat), motif);
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineConnectionPointType], 1);

    // A letter's values replace them.
    CPathAttributes letter;
    letter.SetInt(PathAttr::LineRunPitch, 35);
    window.texts.push_back(letter);
    rig.pane.ReadSelectionValues();
    EXPECT_EQ(rig.pane.SewAttrDefined[F::LineRunPitch], 1);
    EXPECT_EQ(rig.pane.SewAttrValues.Measure(F::LineRunPitch).tenths, 35);
}

// The whole update: kinds, defaults, selection, displays and panels.
TEST(SewAttrReading, UpdateFromSelectionShowsTheSelection) {
    PaneRig rig;
    CFakePanels panels;
    rig.pane.View = &panels;
    rig.host.unit = 1;
    rig.pane.InitValues();
    rig.view.selected = TRUE;
    rig.view.objects = {{SewAttrObjectClass::Shape, TRUE, 1, FALSE, 0, TRUE, TRUE}};
    rig.view.paths = {Outline(127, 1, 45)};
    rig.pane.Dirty = 1;
    rig.pane.UpdateFromSelection(TRUE, TRUE);
    EXPECT_EQ(panels.lineKind, 2);
    EXPECT_EQ(panels.regionKind, 0);
    EXPECT_FLOAT_EQ(panels.measures[F::LineRunPitch], 0.5f);
    EXPECT_EQ(rig.pane.AnyPaneShown, 1);
    EXPECT_EQ(rig.pane.Dirty, 0);
    EXPECT_EQ(rig.pane.HintId, -1);
    EXPECT_EQ(panels.pushOrder.front(), F::LineUndersew);
    EXPECT_EQ(panels.pushOrder.size(), size_t(kSewAttrFieldCount));

    // Units switch the displays and leave the stored values.
    rig.host.unit = 0;
    rig.pane.OnUnitChanged();
    EXPECT_NEAR(rig.pane.SewAttrValues.Measure(F::LineRunPitch).display, 12.7f, 1e-4);
    EXPECT_EQ(rig.pane.SewAttrValues.Measure(F::LineRunPitch).tenths, 127);
    EXPECT_FALSE(panels.inch);
    rig.pane.OnUnitChanged();
    EXPECT_NEAR(rig.pane.SewAttrValues.Measure(F::LineRunPitch).display, 12.7f, 1e-4);
}
