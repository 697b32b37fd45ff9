// The text form's values and apply cycle in test time, against a fake editor: what a refresh
// shows, when an edit applies, what reaches the selection and the defaults for new text.
#include "editor/model/attrrules/text/TextAttrFormCore.h"
#include "editor/model/attrrules/text/tests/TextAttrFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace TextAttrRules;

namespace {

// The window's timers against a clock the test moves.
class TextAttrFakeWindow : public ITextAttrWindow {
public:
    // A second start with the same id overwrites the due time, so the countdown begins again from
    // the present moment; the restart in QuietAppliesOnceAfter1500Ms relies on this.
    void StartTimer(uintptr_t id, unsigned ms) override { timers[id] = now + long(ms); }
    void StopTimer(uintptr_t id) override { timers.erase(id); }
    // Saves and loads are counted apart, and exchangeSucceeds affects a save alone: a load reports
    // success even in a test that makes exchanges fail.
    bool Exchange(bool save) override {
        (save ? saves : loads)++;
        return !save || exchangeSucceeds;
    }
    void EnableGroups(const Enabling& e, bool) override { enabled = e; }
    void SetDial(int angle) override { dial = angle; }
    void Invalidate() override {}

    // Moves the clock in 1 ms steps, firing the timers that fall due (window timers repeat).
    void Advance(CTextAttrFormCore& form, long ms) {
        // The clock moves before the timers are looked at, so one started with 1500 fires in the
        // 1500th step and not after 1499.
        for (long end = now + ms; now < end;) {
            ++now;
            for (auto it = timers.begin(); it != timers.end();) {
                // The entry is copied because OnTimer may stop the timer, which erases it from the
                // map while its id is still needed.
                const auto [id, due] = *it++;
                if (due <= now) {
                    // The timer is armed again before the call, not after it, so that a StopTimer
                    // made inside OnTimer has the last word. The other order would bring a stopped
                    // timer back to life.
                    timers[id] = now + CTextAttrFormCore::kApplyDelay;
                    form.OnTimer(id);
                    // The callback may have erased the entry the iterator stood on, so the walk
                    // finds its place again by id.
                    it = timers.upper_bound(id);
                }
            }
        }
    }

    long now = 0;
    std::map<uintptr_t, long> timers;
    bool exchangeSucceeds = true;
    int saves = 0, loads = 0;
    Enabling enabled;
    int dial = -1;
};

// The form is built from the host and the window, so it has to stay declared after both. The
// constructor's refresh then starts each test from the selection's values; what a test sets in the
// host later is not seen until the next refresh.
struct TextAttrRig {
    TextAttrRig() { form.UpdateFromSelection(); }
    // A typed shift x, as the edit box reports it.
    void TypeShiftX(float value) {
        // The value has to be in place before the notice. The pointer to the matching Defined flag
        // tells the form which box was typed in.
        form.Values.shiftX = value;
        form.OnTypedChange(&form.Defined.shiftX);
    }
    TextAttrFakeHost host;
    TextAttrFakeWindow window;
    CTextAttrFormCore form{host, window};
};

} // namespace

// The second edit comes at 1000 ms, so the apply is due at 2500 ms: nothing at 2499, one
// application a step later. It carries the second value, 0.7 mm, as 7 design units of a tenth of a
// millimetre.
TEST(TextAttrApplyCycle, QuietAppliesOnceAfter1500Ms) {
    TextAttrRig rig;
    rig.TypeShiftX(0.5f);
    rig.window.Advance(rig.form, 1000);
    rig.TypeShiftX(0.7f); // restarts the timer
    rig.window.Advance(rig.form, 1499);
    EXPECT_TRUE(rig.host.applied.empty());
    EXPECT_EQ(rig.form.Pending, 1);
    rig.window.Advance(rig.form, 1);
    ASSERT_EQ(rig.host.applied.size(), 1u);
    EXPECT_FLOAT_EQ(rig.host.applied[0].shiftX, 7.0f);
    EXPECT_EQ(rig.form.Pending, 0);
    EXPECT_TRUE(rig.window.timers.empty());
    // The fake's timers repeat, so one left running would apply again within these 5000 ms.
    rig.window.Advance(rig.form, 5000);
    EXPECT_EQ(rig.host.applied.size(), 1u);
}

// With nothing pending both calls leave the selection alone, yet OnEnter returns true in either
// case. With an edit pending each applies at once, without the clock moving.
TEST(TextAttrApplyCycle, ApplyNowAndEnter) {
    TextAttrRig rig;
    rig.form.OnApplyNow(); // nothing pending
    EXPECT_TRUE(rig.form.OnEnter());
    EXPECT_TRUE(rig.host.applied.empty());
    rig.TypeShiftX(1.0f);
    rig.form.OnApplyNow();
    EXPECT_EQ(rig.host.applied.size(), 1u);
    EXPECT_TRUE(rig.window.timers.empty());
    rig.TypeShiftX(2.0f);
    EXPECT_TRUE(rig.form.OnEnter());
    EXPECT_EQ(rig.host.applied.size(), 2u);
}

// The reading changes after the rig's first refresh, so 2.0 can appear in the form only if
// discarding reads the selection again.
TEST(TextAttrApplyCycle, DiscardDropsAndShowsTheSelectionAgain) {
    TextAttrRig rig;
    rig.host.reading.shiftX = 20.0f; // 2.0 mm
    rig.TypeShiftX(9.0f);
    rig.form.OnDiscardPending();
    EXPECT_EQ(rig.form.Pending, 0);
    EXPECT_FLOAT_EQ(rig.form.Values.shiftX, 2.0f);
    rig.window.Advance(rig.form, 5000);
    EXPECT_TRUE(rig.host.applied.empty());
}

// A refresh replaces the values shown, so an edit still waiting for its timer is dropped with them
// and not applied later.
TEST(TextAttrApplyCycle, RefreshStopsTheTimer) {
    TextAttrRig rig;
    rig.TypeShiftX(3.0f);
    rig.form.UpdateFromSelection();
    EXPECT_TRUE(rig.window.timers.empty());
    rig.window.Advance(rig.form, 5000);
    EXPECT_TRUE(rig.host.applied.empty());
}

// A nonzero Updating marks changes that are not the user's typing. The flag is cleared by hand
// first, so that a notice taken for an edit would show.
TEST(TextAttrApplyCycle, TypedChangesWhileUpdatingAreNotEdits) {
    TextAttrRig rig;
    rig.form.Updating = 1;
    rig.form.Defined.shiftX = 0;
    rig.TypeShiftX(3.0f);
    EXPECT_EQ(rig.form.Defined.shiftX, 0);
    EXPECT_EQ(rig.form.Pending, 0);
    EXPECT_TRUE(rig.window.timers.empty());
}

// Horizontal text shows its y shift with the sign turned, 10 units as -1.0 mm, and its angle the
// other way round, 30 as 360 - 30 = 330. The dial gets the shown angle, not the stored one.
TEST(TextAttrApplyCycle, RefreshConvertsWhatTheSelectionHolds) {
    TextAttrRig rig;
    rig.host.reading.shiftY = 10.0f;
    rig.host.reading.angle = 30.0f;
    rig.host.reading.spacing = 25.4f;
    rig.host.reading.defined.lineSpacing = 0; // mixed
    rig.form.UpdateFromSelection();
    EXPECT_FLOAT_EQ(rig.form.Values.shiftY, -1.0f);
    EXPECT_EQ(rig.form.Values.angle, 330);
    EXPECT_EQ(rig.window.dial, 330);
    EXPECT_EQ(rig.form.Defined.lineSpacing, 0);
    // Vertical text keeps the sign, and an inch has 254 design units: 10 units show as 10 / 254
    // inch, and a spacing of 25.4 units as 0.1 inch.
    rig.host.reading.vertical = 1;
    rig.host.inch = true;
    rig.form.UpdateFromSelection();
    EXPECT_FLOAT_EQ(rig.form.Values.shiftY, 10.0f / 254);
    EXPECT_FLOAT_EQ(rig.form.Values.spacing, 0.1f);
}

// The way back from the refresh: -1.0 mm becomes +10 units and 330 becomes 30. The flags travel
// with the application, and Changed is cleared once it has been handed over.
TEST(TextAttrApplyCycle, ApplicationCarriesObjectUnitsAndFlags) {
    TextAttrRig rig;
    rig.form.Values.shiftY = -1.0f; // shown for horizontal text
    rig.form.Values.angle = 330;
    rig.form.Defined.lineSpacing = 0;
    rig.form.Changed.nameField = 1;
    // The values were written straight into the form, without a notice, so the pending mark is set
    // by hand.
    rig.form.Pending = 1;
    ASSERT_TRUE(rig.form.ApplyValues());
    ASSERT_EQ(rig.host.applied.size(), 1u);
    const TextAttrApplication& a = rig.host.applied[0];
    EXPECT_FLOAT_EQ(a.shiftY, 10.0f);
    EXPECT_FLOAT_EQ(a.angle, 30.0f);
    EXPECT_EQ(a.defined.lineSpacing, 0);
    EXPECT_EQ(a.changed.nameField, 1);
    EXPECT_EQ(rig.form.Changed.nameField, 0);
    // The mixed line spacing leaves the default alone.
    EXPECT_EQ(rig.host.defaults.lineSpacing, 100);
    // The defaults keep the form's own view, angle 330 and shift -10, where the selection was
    // given 30 and +10. Only the unit is converted, to tenths of a millimetre.
    EXPECT_EQ(rig.host.defaults.angle, 330);
    EXPECT_EQ(rig.host.defaults.textShiftY, -10);
}

// One object that is not text is enough to end the apply before the boxes are read, hence no save.
// It still counts as success, and the edit is dropped.
TEST(TextAttrApplyCycle, NotAllTextOnlyClearsPending) {
    TextAttrRig rig;
    rig.host.facts = {TextObjectFacts{TextObjectFacts::NotText}};
    rig.TypeShiftX(1.0f);
    EXPECT_TRUE(rig.form.ApplyValues());
    EXPECT_TRUE(rig.host.applied.empty());
    EXPECT_EQ(rig.window.saves, 0);
    EXPECT_EQ(rig.form.Pending, 0);
}

// Under the text tool the form shows and stores defaults, and the selection gets nothing. They are
// held in design units: 254 shows as 1 inch, and 0.5 inch is stored as 127.
TEST(TextAttrApplyCycle, TextToolStoresDefaultsOnly) {
    TextAttrRig rig;
    rig.host.tool = ToolText;
    rig.host.defaults.textShiftX = 254;
    rig.host.inch = true;
    rig.form.UpdateFromSelection();
    EXPECT_FLOAT_EQ(rig.form.Values.shiftX, 1.0f);
    rig.TypeShiftX(0.5f);
    rig.form.OnApplyNow();
    EXPECT_TRUE(rig.host.applied.empty());
    EXPECT_EQ(rig.host.defaults.textShiftX, 127);
    // The tool is still the text tool; the flag alone sends the shift to the monogram's default
    // and leaves the text's at 127.
    rig.host.monogramFlag = true;
    rig.TypeShiftX(0.25f);
    rig.form.OnApplyNow();
    EXPECT_EQ(rig.host.defaults.monogramShiftX, 64); // 63.5 rounds away from zero
    EXPECT_EQ(rig.host.defaults.textShiftX, 127);
}

// Storing a new kind also stores the host's rate for it, which the fake gives as 0.5 + kind, so
// kind 3 brings 3.5.
TEST(TextAttrApplyCycle, StoredKindBringsItsDeformRate) {
    TextAttrRig rig;
    rig.form.Values.kind = 3;
    rig.form.StoreToolDefaults();
    EXPECT_EQ(rig.host.defaults.kind, 3);
    EXPECT_FLOAT_EQ(rig.host.defaults.deformRate, 3.5f);
    rig.host.defaults.deformRate = 9.0f; // a rate of the user's own stays while the kind does
    rig.form.StoreToolDefaults();
    EXPECT_FLOAT_EQ(rig.host.defaults.deformRate, 9.0f);
    // Maintain is stored only together with the name field; alignment not for a name field.
    rig.form.Values.maintain = 1;
    rig.form.Values.alignment = 2;
    rig.form.StoreToolDefaults();
    EXPECT_EQ(rig.host.defaults.maintain, 0);
    EXPECT_EQ(rig.host.defaults.alignment, 2);
    // With the name field on, maintain is stored at last, while alignment 1 is passed over and the
    // earlier 2 stays.
    rig.form.Values.nameField = 1;
    rig.form.Values.alignment = 1;
    rig.form.StoreToolDefaults();
    EXPECT_EQ(rig.host.defaults.maintain, 1);
    EXPECT_EQ(rig.host.defaults.alignment, 2);
}

TEST(TextAttrApplyCycle, ToolsLoadTheirDefaults) {
    TextAttrRig rig;
    // The members are filled by position, so one added or moved in TextAttrToolDefaults shifts
    // these values. The checks below read 10 as the text's x shift, 30 and 40 as the monogram's
    // shifts, and 7 as the kind.
    rig.host.defaults = {10, 20, 30, 40, 50, 90, 150, 1, 2, 1, 7, 0.0f, 1, 1, 0, 2};
    rig.host.tool = ToolMonogram;
    rig.form.UpdateFromSelection();
    EXPECT_FLOAT_EQ(rig.form.Values.shiftX, 3.0f);
    EXPECT_FLOAT_EQ(rig.form.Values.shiftY, 4.0f);
    EXPECT_EQ(rig.form.Defined.spacing, 0);
    EXPECT_EQ(rig.form.Defined.angle, 0);
    EXPECT_EQ(rig.form.Values.lineSpacing, 100);
    EXPECT_EQ(TextAttrRules::Enabling(rig.window.enabled), ForTool(ToolMonogram, {}, false, false));
    rig.host.tool = ToolText;
    rig.form.UpdateFromSelection();
    EXPECT_FLOAT_EQ(rig.form.Values.shiftX, 1.0f);
    EXPECT_EQ(rig.form.Values.angle, 90);
    EXPECT_EQ(rig.window.dial, 90);
    EXPECT_EQ(rig.form.Values.kind, 7);
    // The default is a maintained name field: the lengths are cleared, the alignment is not.
    EXPECT_EQ(rig.window.enabled, ForTextTool(true, true));
    // The value 1.0 was loaded all the same; the cleared flag is what leaves the box empty.
    EXPECT_EQ(rig.form.Defined.shiftX, 0);
    EXPECT_EQ(rig.form.Defined.alignment, 1);
    EXPECT_EQ(rig.form.Values.fieldHAlign, 2);
}

// The flags start at 0, so a handler that marked its flag before a failed save would be caught.
// Both handlers return false and leave the selection and the defaults as they were.
TEST(TextAttrApplyCycle, FailedExchangeTouchesNothing) {
    TextAttrRig rig;
    rig.window.exchangeSucceeds = false;
    rig.form.Defined.vertical = 0; // the direction group had no current choice
    EXPECT_FALSE(rig.form.OnChoice(CTextAttrFormCore::Choice::Direction, 1, false));
    EXPECT_EQ(rig.form.Defined.vertical, 0);
    rig.form.Defined.deformed = 0;
    EXPECT_FALSE(rig.form.OnDeformedClicked(true));
    EXPECT_EQ(rig.form.Defined.deformed, 0);
    EXPECT_TRUE(rig.host.applied.empty());
    EXPECT_EQ(rig.host.defaults, TextAttrToolDefaults{});
}

// Changed is cleared by the apply, so the mark is looked for in the copy the host received.
TEST(TextAttrApplyCycle, ChoicesMarkTheirFlags) {
    TextAttrRig rig;
    rig.form.Values.maintain = 1;
    ASSERT_TRUE(rig.form.OnChoice(CTextAttrFormCore::Choice::Alignment, 2, true));
    ASSERT_EQ(rig.host.applied.size(), 1u);
    // While the field is maintained the alignment buttons choose the field's alignment.
    EXPECT_EQ(rig.host.applied[0].changed.fieldHAlign, 1);
    EXPECT_EQ(rig.host.applied[0].fieldHAlign, 2);
    EXPECT_EQ(rig.host.applied[0].alignment, 0);
    EXPECT_EQ(rig.form.Changed.fieldHAlign, 0);
}

// When the selected objects share a kind, the form takes it over. The fake reports -1 as no common
// kind, and the form then marks the kind undefined.
TEST(TextAttrApplyCycle, DeformingTakesTheCommonKind) {
    TextAttrRig rig;
    rig.host.commonKind = 5;
    ASSERT_TRUE(rig.form.OnDeformedClicked(true));
    EXPECT_EQ(rig.host.applied.back().deformed, 1);
    EXPECT_EQ(rig.form.Values.kind, 5);
    rig.host.commonKind = -1;
    ASSERT_TRUE(rig.form.OnDeformedClicked(true));
    EXPECT_EQ(rig.form.Defined.kind, 0);
}

TEST(TextAttrApplyCycle, NameFieldResetsBecomeDefaultsInOneApply) {
    TextAttrRig rig;
    rig.form.Values.shiftX = 2.0f;
    rig.form.Values.angle = 45;
    rig.form.Values.lineSpacing = 300;
    ASSERT_TRUE(rig.form.OnNameFieldClicked(true));
    // The resets ran under the text tool: one apply to the selection, the tool given back.
    ASSERT_EQ(rig.host.applied.size(), 1u);
    EXPECT_EQ(rig.host.tool, ToolSelect);
    EXPECT_EQ(rig.host.applied[0].nameField, 1);
    EXPECT_EQ(rig.host.applied[0].changed.nameField, 1);
    EXPECT_FLOAT_EQ(rig.host.applied[0].shiftX, 0.0f);
    EXPECT_EQ(rig.host.defaults.nameField, 1);
    EXPECT_EQ(rig.host.defaults.lineSpacing, 100);
    EXPECT_EQ(rig.host.defaults.angle, 0);
    EXPECT_EQ(rig.host.selectionChanges, 1);
}

// The dial waits for the same delay as typing. It works in shown angles, so 90 reaches the
// selection as 360 - 90 = 270.
TEST(TextAttrApplyCycle, DialTurnIsAnEdit) {
    TextAttrRig rig;
    rig.form.OnDialTurned(90);
    rig.window.Advance(rig.form, 1500);
    ASSERT_EQ(rig.host.applied.size(), 1u);
    EXPECT_FLOAT_EQ(rig.host.applied[0].angle, 270.0f);
}

TEST(TextAttrApplyCycle, UnitSwitchConvertsShownLengths) {
    TextAttrRig rig;
    rig.form.Values.shiftX = 25.4f;
    rig.form.Values.spacing = 100.0f;
    rig.form.ApplyUnit(true);
    EXPECT_FLOAT_EQ(rig.form.Values.shiftX, 1.0f);
    EXPECT_EQ(FormatLength(rig.form.Values.spacing, true), "3.94");
    rig.form.ApplyUnit(true); // no second conversion
    EXPECT_FLOAT_EQ(rig.form.Values.shiftX, 1.0f);
    // Had Updating stayed raised after the switch, later typing would no longer count as an edit.
    EXPECT_EQ(rig.form.Updating, 0);
}
