// The apply cycle in test time: an edit applies after 1500 ms of quiet, at once on 13325, is
// dropped by 13360, and pushes never apply.
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include <gtest/gtest.h>

namespace {

using F = SewAttrField;

struct CycleRig : PaneRig {
    CycleRig() {
        pane.View = &panels;
        view.selected = TRUE;
        view.objects = {{SewAttrObjectClass::Shape, TRUE, 1, FALSE, 0, TRUE, TRUE}};
        view.paths = {CPathAttributes()};
        pane.InitValues();
        pane.UpdateFromSelection(FALSE, TRUE);
    }
    // A typed value: the panel reports it delayed.
    void Type(float runPitch) {
        panels.Edit(F::LineRunPitch, runPitch);
        pane.OnAttrChanged(TRUE);
    }
    size_t Steps() const { return view.pathSteps.size(); }
    CFakePanels panels;
};

} // namespace

TEST(SewAttrApplyCycle, AnEditAppliesAfterQuiet) {
    CycleRig rig;
    rig.Type(3.0f);
    rig.paneWindow.Advance(rig.pane, 1000);
    rig.Type(3.5f); // restarts the timer
    rig.paneWindow.Advance(rig.pane, 1499);
    EXPECT_EQ(rig.Steps(), 0u);
    EXPECT_EQ(rig.pane.Dirty, 1);
    rig.paneWindow.Advance(rig.pane, 1);
    ASSERT_EQ(rig.Steps(), 1u);
    EXPECT_EQ(rig.view.pathSteps[0].values.GetInt(PathAttr::LineRunPitch), 35);
    EXPECT_EQ(rig.pane.Dirty, 0);
    EXPECT_TRUE(rig.paneWindow.timers.empty());
    rig.paneWindow.Advance(rig.pane, 5000);
    EXPECT_EQ(rig.Steps(), 1u);
}

TEST(SewAttrApplyCycle, ApplyNowAndUndelayedChanges) {
    CycleRig rig;
    rig.Type(4.0f);
    EXPECT_EQ(rig.pane.OnApplyNow(), 1);
    EXPECT_EQ(rig.Steps(), 1u);
    EXPECT_TRUE(rig.paneWindow.timers.empty());
    EXPECT_EQ(rig.pane.OnApplyNow(), 1); // nothing pending
    EXPECT_EQ(rig.Steps(), 1u);
    rig.panels.EditNumber(F::LineRunTime, 3);
    rig.pane.OnAttrChanged(FALSE);
    EXPECT_EQ(rig.Steps(), 2u);
}

// The focus left the pane: the edit is dropped and the panels show the selection again.
TEST(SewAttrApplyCycle, DiscardDropsThePendingEdit) {
    CycleRig rig;
    rig.Type(6.0f);
    EXPECT_EQ(rig.pane.OnDiscardPending(), 0);
    EXPECT_FLOAT_EQ(rig.panels.measures[F::LineRunPitch], 2.0f);
    rig.paneWindow.Advance(rig.pane, 2000);
    EXPECT_EQ(rig.Steps(), 0u);
    EXPECT_EQ(rig.pane.OnDiscardPending(), 0);
}

// Values pushed into the panels report changes that must not apply; nor while a commit runs.
TEST(SewAttrApplyCycle, PushesAndCommitsDoNotApply) {
    CycleRig rig;
    rig.pane.Pushing = 1;
    rig.pane.OnAttrChanged(FALSE);
    rig.pane.OnAttrChanged(TRUE);
    EXPECT_EQ(rig.pane.Dirty, 0);
    rig.pane.Pushing = 0;
    rig.Type(3.0f);
    rig.pane.Pushing = 1;
    rig.paneWindow.Advance(rig.pane, 1500);
    EXPECT_EQ(rig.Steps(), 0u);
    rig.pane.Pushing = 0;
    rig.pane.Applying = 1;
    EXPECT_EQ(rig.pane.OnDiscardPending(), 1);
    rig.pane.Applying = 0;
    EXPECT_EQ(rig.pane.OnApplyNow(), 1);
    EXPECT_EQ(rig.Steps(), 1u);
}

// A panel that refuses its input drops the edit.
TEST(SewAttrApplyCycle, ARefusedExchangeDropsTheEdit) {
    CycleRig rig;
    rig.panels.exchangeSucceeds = FALSE;
    rig.Type(3.0f);
    rig.pane.OnApplyNow();
    EXPECT_EQ(rig.Steps(), 0u);
    EXPECT_EQ(rig.pane.Dirty, 0);
}

// The beginner switch applies the pending edit first and keeps the view's scroll position.
TEST(SewAttrApplyCycle, BeginnerSwitchAppliesFirst) {
    CycleRig rig;
    rig.panels.scroll = 120;
    rig.Type(3.0f);
    rig.pane.HintId = 12;
    rig.pane.ToggleBeginner();
    EXPECT_EQ(rig.Steps(), 1u);
    EXPECT_EQ(rig.pane.Beginner, 0);
    EXPECT_TRUE(rig.panels.expert);
    EXPECT_EQ(rig.panels.scroll, 120);
    EXPECT_EQ(rig.pane.HintId, -1);
}

// The region root updates its fill controls when the direction type changes.
TEST(SewAttrApplyCycle, HintsOfDirectionAndGradation) {
    CycleRig rig;
    rig.pane.HintId = CSewAttrPaneCore::kHintDirectionType;
    rig.pane.OnAttrChanged(TRUE);
    EXPECT_EQ(rig.panels.fillEnablings, 1);
}

// The profile names the set loaded at start; a name that is no longer a set loads set 0.
TEST(SewAttrApplyCycle, ProfileValuesOfTheVariant) {
    PaneRig rig;
    rig.host.profile["Hoopdesk/SADlgShowHint"] = "0";
    rig.pane.Initialize();
    EXPECT_EQ(rig.pane.ShowHint, 0);
    EXPECT_EQ(rig.pane.Beginner, 1);
    rig.pane.ShowHint = 1;
    rig.pane.Beginner = 0;
    rig.pane.SaveProfile();
    EXPECT_EQ(rig.host.profile["Hoopdesk/SADlgShowHint"], "1");
    EXPECT_EQ(rig.host.profile["Hoopdesk/SADlgBeginner"], "0");

    CFakeHost host;
    CFakeWindow window;
    CSewAttrPaneCore tracing(host, window, SewAttrPaneVariant::Tracing());
    tracing.Beginner = 0;
    tracing.SaveProfile();
    EXPECT_EQ(host.profile["Sysenv/SADlgBeginner"], "0");
    EXPECT_EQ(tracing.Variant().applyNowMessage, 17427u);
    EXPECT_EQ(tracing.Variant().discardMessage, 17444u);

    rig.pane.RememberSetName("Gone");
    EXPECT_EQ(rig.host.profile["Hoopdesk/SADVTableName"], "Standard");
}
