// Committing the pane's values: the rounding into stored units, the ranges, the document's
// defaults, the pair lists and their one undo step, the direction-type guard, and the motif
// spacing rules.
#include "editor/model/attrrules/sewing/MotifSpacing.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include <gtest/gtest.h>

namespace {

using F = SewAttrField;

// A pane with panels, its values loaded from the defaults for one target and pane codes.
struct CommitRig : PaneRig {
    CommitRig(int target, int lineCode, int regionCode) {
        pane.View = &panels;
        pane.Target = target;
        pane.LinePaneCode = lineCode;
        pane.RegionPaneCode = regionCode;
        pane.LoadValuesFromDocument(FALSE);
        pane.PushValuesToPanels();
    }
    void Commit(BOOL storing = FALSE) { pane.CommitValues(storing); }
    int Tenths(F f) const { return pane.SewAttrValues.Measure(f).tenths; }
    float Display(F f) const { return pane.SewAttrValues.Measure(f).display; }
    CFakePanels panels;
};

} // namespace

TEST(SewAttrCommit, DisplayedValuesToStoredUnits) {
    struct Case {
        float display;
        SewAttrKind kind;
        bool inch;
        int tenths;
    } cases[] = {
        {2.3f, SewAttrKind::Length, false, 23},   {2.35f, SewAttrKind::Length, false, 23},
        {2.39f, SewAttrKind::Length, false, 24},  {0.25f, SewAttrKind::Length, true, 64},
        {0.08f, SewAttrKind::Length, true, 20},   {114.0f, SewAttrKind::Density, true, 45},
        {4.5f, SewAttrKind::Density, false, 45},  {-1.5f, SewAttrKind::Length, false, -15},
        {-0.25f, SewAttrKind::Length, true, -64}, {1e30f, SewAttrKind::Length, false, 1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SewAttrUnits::ToTenths(c.display, c.kind, c.inch), c.tenths) << c.display;
    EXPECT_FLOAT_EQ(SewAttrUnits::ToDisplay(45, SewAttrKind::Density, true), float(45 * double(2.54f)));
    EXPECT_FLOAT_EQ(SewAttrUnits::ToDisplay(-20, SewAttrKind::Length, true), float(-20 / 254.0));
    EXPECT_FLOAT_EQ(SewAttrUnits::SwitchUnit(2.54f, SewAttrKind::Length, true), float(2.54f / double(25.4f)));
}

// Committed values are held to their ranges and written to the document's default of the
// target class, mixed values are not.
TEST(SewAttrCommit, RangesDefaultsAndMixedValues) {
    CommitRig rig(SewAttrTargetShape, 1, 3);
    rig.panels.Edit(F::LineZigzagWidth, 0.5f);
    rig.panels.Edit(F::LineZigzagDensity, 9.0f);
    rig.panels.Edit(F::RegionTileWidth, 12.0f);
    rig.panels.Edit(F::RegionPullCompensation, -1.5f);
    rig.panels.EditNumber(F::LineStemAngle, 0);
    rig.pane.SewAttrDefined[F::RegionDensity] = 0;
    rig.panels.measures[F::RegionDensity] = 6.0f;
    rig.Commit();
    EXPECT_EQ(rig.Tenths(F::LineZigzagWidth), 10);
    EXPECT_EQ(rig.defaults.Number("PathLineZigzagWidth10_mm"), 10);
    EXPECT_EQ(rig.defaults.Number("PathLineZigzagDensity10_mm"), 70);
    EXPECT_EQ(rig.defaults.Number("PathRegionTileWidth10_mm"), 100);
    EXPECT_EQ(rig.defaults.Number("PathRegionPullCompensation10_mm"), 0);
    EXPECT_EQ(rig.defaults.Number("PathRegionDensity10_mm"), 45);
    // Not in force for the codes: the stem angle (line 6) is not committed, so not clamped.
    EXPECT_EQ(rig.defaults.Number("PathLineStemAngle"), 45);
}

// The piping density reaches 70 for punched blocks and 50 for shapes.
TEST(SewAttrCommit, RangesOfTheClass) {
    for (int target : {SewAttrTargetShape, SewAttrTargetPunch}) {
        CommitRig rig(target, 0, target == SewAttrTargetShape ? 4 : 18);
        rig.panels.Edit(F::RegionPipingDensity, 9.9f);
        rig.Commit();
        EXPECT_EQ(rig.Tenths(F::RegionPipingDensity), target == SewAttrTargetShape ? 50 : 70);
    }
}

// Texts write the Text keys, or the Monogram keys under the monogram flag; the stem codes of
// texts are 15.
TEST(SewAttrCommit, TextsWriteTheirOwnKeys) {
    for (BOOL monogram : {FALSE, TRUE}) {
        CommitRig rig(SewAttrTargetText, 15, 13);
        rig.host.flags.monogram = monogram;
        rig.panels.Edit(F::LineStemWidth, 2.5f);
        rig.panels.EditNumber(F::BlockUndersewType, 4);
        rig.panels.EditNumber(F::RegionFillTurningType, 0);
        rig.Commit();
        const char* own[] = {"TextLineStemWidth10_mm", "TextRegionUndersewType", "TextRegionFillTurningType"};
        const char* other[] = {"MonogramLineStemWidth10_mm", "MonogramRegionUndersewType",
                               "MonogramRegionFillTurningType"};
        if (monogram)
            std::swap(own, other);
        EXPECT_EQ(rig.defaults.Number(own[0]), 25);
        EXPECT_EQ(rig.defaults.Number(own[1]), 4);
        EXPECT_EQ(rig.defaults.Number(own[2]), 0);
        EXPECT_EQ(rig.defaults.Number(other[0]), 20);
        EXPECT_EQ(rig.defaults.Number(other[1]), 0);
        EXPECT_EQ(rig.defaults.Number("PathLineStemWidth10_mm"), 20);
    }
}

// The pair list of the class goes to the view as one step, with the flags of the committed
// values; without a selection only the defaults change.
TEST(SewAttrCommit, PairListsReachTheSelectionAsOneStep) {
    CommitRig rig(SewAttrTargetShape, 2, 1);
    rig.view.selected = TRUE;
    rig.window.selected = TRUE;
    rig.pane.SewAttrDefined[F::LineRunTime] = 0;
    rig.panels.Edit(F::LineRunPitch, 3.5f);
    rig.panels.EditNumber(F::RegionColor, 77);
    rig.Commit();
    ASSERT_EQ(rig.view.calls, std::vector<std::string>{"Paths"});
    EXPECT_TRUE(rig.window.calls.empty());
    const SewAttrPathPairs& pairs = rig.view.pathSteps[0];
    EXPECT_TRUE(pairs.apply.Test(PathAttr::LineRunPitch));
    EXPECT_EQ(pairs.values.GetInt(PathAttr::LineRunPitch), 35);
    EXPECT_FALSE(pairs.apply.Test(PathAttr::LineRunTime));
    EXPECT_FALSE(pairs.apply.Test(PathAttr::LineZigzagWidth));
    EXPECT_TRUE(pairs.apply.Test(PathAttr::RegionDensity));
    EXPECT_TRUE(pairs.applyRegionColor);
    EXPECT_EQ(pairs.regionColor, 77);
    EXPECT_EQ(rig.defaults.regionColor, 77);
    EXPECT_EQ(rig.host.regionControls, std::vector<BOOL>{FALSE});

    // The window's selection when the view has none.
    rig.view.selected = FALSE;
    rig.Commit();
    EXPECT_EQ(rig.window.calls, (std::vector<std::string>{"Paths", "AfterApply"}));

    // Neither: the defaults alone.
    rig.window.selected = FALSE;
    rig.panels.Edit(F::LineRunPitch, 4.0f);
    rig.Commit();
    EXPECT_EQ(rig.view.calls.size() + rig.window.calls.size(), 3u);
    EXPECT_EQ(rig.defaults.Number("PathLineRunPitch10_mm"), 40);
}

TEST(SewAttrCommit, PunchedAndTextPairs) {
    CommitRig punch(SewAttrTargetPunch, 9, 19);
    punch.view.selected = TRUE;
    punch.panels.Edit(F::LineRunPitch, 1.2f);
    punch.Commit();
    ASSERT_EQ(punch.view.punchSteps.size(), 1u);
    EXPECT_TRUE(punch.view.punchSteps[0].apply.Test(PunchAttr::RunPitch));
    EXPECT_EQ(punch.view.punchSteps[0].values.GetInt(PunchAttr::RunPitch), 12);
    EXPECT_TRUE(punch.view.punchSteps[0].apply.Test(PunchAttr::Motif1Width));
    EXPECT_FALSE(punch.view.punchSteps[0].apply.Test(PunchAttr::TilePat));
    EXPECT_EQ(punch.defaults.Number("PunchRunPitch10_mm"), 12);

    CommitRig text(SewAttrTargetText, 0, 12);
    text.view.selected = TRUE;
    text.panels.EditNumber(F::RegionConnectionPointType, 2);
    text.Commit();
    ASSERT_EQ(text.view.textSteps.size(), 1u);
    EXPECT_TRUE(text.view.textSteps[0].applyRegionConnectionPoint);
    EXPECT_EQ(text.view.textSteps[0].regionConnectionPointType, 2);
    EXPECT_TRUE(text.view.textSteps[0].apply.Test(PathAttr::RegionDensity));
    EXPECT_FALSE(text.view.textSteps[0].apply.Test(PathAttr::RegionTileWidth));
}

// Direction type 1 on a large outline is refused alone; storing refuses nothing.
TEST(SewAttrCommit, DirectionTypeGuardRefusesOnlyTheDirectionType) {
    CommitRig rig(SewAttrTargetShape, 0, 2);
    rig.view.selected = TRUE;
    rig.view.largeOutline = TRUE;
    rig.panels.EditNumber(F::RegionDirectionType, 1);
    rig.panels.Edit(F::RegionFillPitch, 3.0f);
    rig.Commit();
    EXPECT_EQ(rig.host.messages, std::vector<UINT>{2256});
    ASSERT_EQ(rig.view.pathSteps.size(), 1u);
    EXPECT_FALSE(rig.view.pathSteps[0].apply.Test(PathAttr::RegionDirectionType));
    EXPECT_TRUE(rig.view.pathSteps[0].apply.Test(PathAttr::RegionFillPitch));
    EXPECT_EQ(rig.defaults.Number("PathRegionFillPitch10_mm"), 30);
    EXPECT_EQ(rig.defaults.Number("PathRegionDirectionType"), 0);
    EXPECT_EQ(rig.panels.numbers[F::RegionDirectionType], 0);

    rig.panels.EditNumber(F::RegionDirectionType, 1);
    rig.Commit(TRUE);
    EXPECT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.defaults.Number("PathRegionDirectionType"), 1);

    // The window's objects are checked while its selection exists, whoever takes the values.
    rig.view.largeOutline = FALSE;
    rig.window.selected = TRUE;
    rig.window.largeOutline = TRUE;
    rig.panels.EditNumber(F::RegionDirectionType, 1);
    rig.Commit();
    EXPECT_EQ(rig.host.messages.size(), 2u);
}

// The view remembers the shapes' sharp-corner kind when it changes.
TEST(SewAttrCommit, SharpCornerKindReachesTheView) {
    CommitRig rig(SewAttrTargetShape, 1, 0);
    rig.Commit();
    EXPECT_TRUE(rig.host.sharpCorners.empty());
    rig.panels.EditNumber(F::LineSharpCornerType, 2);
    rig.Commit();
    EXPECT_EQ(rig.host.sharpCorners, std::vector<int>{2});
}

TEST(MotifSpacing, MinimumSpacing) {
    const CTilePat closed = [] {
        CPoints line;
        for (CPoint p : {CPoint(0, 0), CPoint(1024, 300), CPoint(0, 0)})
            line.Add(p);
        CTilePat pattern;
        CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
        pattern.Add(piece);
        return pattern;
    }();
    CTilePat twoPieces = LinePattern(0, 0, 512, 0);
    CPatData second = twoPieces.GetAt(0);
    twoPieces.Add(second);
    struct Case {
        const char* what;
        const CTilePat* pattern;
        int width, height, minimum;
    } cases[] = {
        {"no pattern: straight", nullptr, 50, 50, -40},
        {"closed line", &closed, 50, 50, 10},
        {"two pieces: straight", &twoPieces, 51, 10, -41},
        {"diagonal", nullptr, 0, 0, 10},
    };
    const CTilePat diagonal = LinePattern(0, 0, 1024, 1024);
    for (const Case& c : cases)
        EXPECT_EQ(GetMotifMinSpacing(c.pattern, c.width, c.height), c.minimum) << c.what;
    EXPECT_EQ(GetMotifMinSpacing(&diagonal, 30, 40), -40);
    EXPECT_EQ(GetTwoMotifMinSpacing(TRUE, FALSE, 50, 30), -40);
    EXPECT_EQ(GetTwoMotifMinSpacing(FALSE, TRUE, 50, 30), -20);
    EXPECT_EQ(GetTwoMotifMinSpacing(FALSE, FALSE, 50, 30), -20);
    EXPECT_EQ(GetTwoMotifMinSpacing(TRUE, TRUE, 50, 30), -30);
    EXPECT_EQ(GetTwoMotifMinSpacing(TRUE, TRUE, 50, 51), -40);
    struct Reduce {
        int x, period, reduced;
    } reductions[] = {{75, 60, 15}, {-20, 60, 40}, {60, 60, 0}, {-60, 60, 0}, {7, 0, 7}, {-7, -5, -7}};
    for (const Reduce& r : reductions)
        EXPECT_EQ(ReduceIntoPeriod(r.x, r.period), r.reduced) << r.x << " " << r.period;
}

// The line motif of a shape: width 5.0 mm over the straight pattern gives the minimum -40.
TEST(SewAttrCommit, LineMotifSpacing) {
    struct Case {
        float interval, offset;
        int intervalTenths, offsetTenths;
        float intervalShown, offsetShown;
    } cases[] = {
        {-6.0f, 0.0f, -40, 0, -4.0f, 0.0f},
        {1.0f, 7.5f, 10, 15, 1.0f, 1.5f},
        {1.0f, -2.0f, 10, 40, 1.0f, 4.0f},
        {-1.0f, -5.0f, -10, 30, -1.0f, 3.0f}, // -50 reduced into 40
    };
    for (const Case& c : cases) {
        CommitRig rig(SewAttrTargetShape, 4, 0);
        rig.panels.Edit(F::LineMotifWidth, 5.0f);
        rig.panels.Edit(F::LineMotifInterval, c.interval);
        rig.panels.Edit(F::LineMotifOffset, c.offset);
        rig.Commit();
        EXPECT_EQ(rig.Tenths(F::LineMotifInterval), c.intervalTenths) << c.interval;
        EXPECT_EQ(rig.Tenths(F::LineMotifOffset), c.offsetTenths) << c.offset;
        EXPECT_FLOAT_EQ(rig.Display(F::LineMotifInterval), c.intervalShown) << c.interval;
        EXPECT_FLOAT_EQ(rig.Display(F::LineMotifOffset), c.offsetShown) << c.offset;
        EXPECT_EQ(rig.defaults.Number("PathLineMotifOffset10_mm"), c.offsetTenths);
        EXPECT_FLOAT_EQ(rig.panels.measures[F::LineMotifOffset], c.offsetShown);
    }
}

// A mixed offset stays each object's own, also when the width or interval changes beside it.
TEST(SewAttrCommit, AMixedOffsetIsNotCommitted) {
    CommitRig rig(SewAttrTargetShape, 0, 5);
    rig.view.selected = TRUE;
    rig.pane.SewAttrDefined[F::RegionMotif1HOffset] = 0;
    rig.pane.SewAttrDefined[F::RegionMotif1VOffset] = 0;
    rig.panels.Edit(F::RegionMotif1Width, 3.0f);
    rig.panels.Edit(F::RegionMotif1VInterval, 2.0f);
    rig.Commit();
    const SewAttrPathPairs& pairs = rig.view.pathSteps.at(0);
    EXPECT_TRUE(pairs.apply.Test(PathAttr::RegionMotif1Width));
    EXPECT_TRUE(pairs.apply.Test(PathAttr::RegionMotif1HInterval));
    EXPECT_FALSE(pairs.apply.Test(PathAttr::RegionMotif1HOffset));
    EXPECT_FALSE(pairs.apply.Test(PathAttr::RegionMotif1VOffset));
    EXPECT_TRUE(pairs.apply.Test(PathAttr::RegionMotif2VOffset));
}

// The region motifs' vertical spacing: the minimum of the heights of the motifs in use, the
// offsets reduced into the period of the motifs in use.
TEST(SewAttrCommit, RegionMotifVerticalSpacing) {
    struct Case {
        int use1, use2;
        float interval1, offset1, offset2;
        int interval1Tenths, offset1Tenths, offset2Tenths;
    } cases[] = {
        {1, 0, -6.0f, 0.0f, 9.0f, -40, 0, 90}, // minimum 10 - 50; motif 2's offset not reduced
        {1, 1, -6.0f, 0.0f, 0.0f, -30, 0, 0},  // minimum 10 - (50 + 30) / 2
        {1, 1, 0.0f, 9.0f, -1.0f, 0, 10, 70},  // one period 0 + 50 + 0 + 30
        {0, 1, 0.0f, 9.0f, 4.0f, 0, 90, 10},   // motif 2's period 0 + 30
    };
    for (const Case& c : cases) {
        CommitRig rig(SewAttrTargetPunch, 9, 19);
        rig.panels.EditNumber(F::RegionMotif1Use, c.use1);
        rig.panels.EditNumber(F::RegionMotif2Use, c.use2);
        rig.panels.Edit(F::RegionMotif1Height, 5.0f);
        rig.panels.Edit(F::RegionMotif2Height, 3.0f);
        rig.panels.Edit(F::RegionMotif1VInterval, c.interval1);
        rig.panels.Edit(F::RegionMotif2VInterval, 0.0f);
        rig.panels.Edit(F::RegionMotif1VOffset, c.offset1);
        rig.panels.Edit(F::RegionMotif2VOffset, c.offset2);
        rig.Commit();
        EXPECT_EQ(rig.Tenths(F::RegionMotif1VInterval), c.interval1Tenths) << c.use1 << c.use2 << c.interval1;
        EXPECT_EQ(rig.Tenths(F::RegionMotif1VOffset), c.offset1Tenths) << c.use1 << c.use2;
        EXPECT_EQ(rig.Tenths(F::RegionMotif2VOffset), c.offset2Tenths) << c.use1 << c.use2;
        EXPECT_EQ(rig.defaults.Number("PunchBlockMotif1VInterval10_mm"), c.interval1Tenths);
    }
}

// A period of 0 (an interval of minus the width) leaves the offset unreduced.
TEST(SewAttrCommit, AZeroPeriodIsNoDivision) {
    CommitRig rig(SewAttrTargetShape, 0, 10);
    rig.pane.SewAttrDefined[F::RegionStipplingMotifPat] = 0;
    rig.panels.Edit(F::RegionStipplingMotifWidth, 5.0f);
    rig.panels.Edit(F::RegionStipplingMotifInterval, -5.0f);
    rig.panels.Edit(F::RegionStipplingMotifOffset, 2.5f);
    rig.Commit();
    EXPECT_EQ(rig.Tenths(F::RegionStipplingMotifInterval), -50);
    EXPECT_EQ(rig.Tenths(F::RegionStipplingMotifOffset), 25);
}
