// The cross stitch panels: the size and the count per inch kept in step in both units, the
// count's clamp, an emptied or impossible count leaving the size alone, a mixed size, the
// default button, and the times list.
#include "editor/ui/attributes/panels/RegionCrossPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// Accepts null and then returns an empty string, so a missing control reads like an empty one.
CString CrossText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

// The count's limits are the size range turned round: 25.4 / 5.0 = 5.08 gives 5, and 25.4 / 1.5 =
// 16.9 gives 17. The inch range of 0.06 to 0.20 leads to the same two counts.
TEST(RegionCrossRules, SizeAndCountTable) {
    EXPECT_EQ(RegionCrossPanels::CountMin(), 5);
    EXPECT_EQ(RegionCrossPanels::CountMax(), 17);
    const auto& mm = RegionCrossPanels::SizeRangeOf(false);
    const auto& in = RegionCrossPanels::SizeRangeOf(true);
    EXPECT_EQ((std::array{mm.min, mm.max, mm.decimals, int(mm.unitString)}), (std::array{15, 50, 1, 841}));
    EXPECT_EQ((std::array{in.min, in.max, in.decimals, int(in.unitString)}), (std::array{6, 20, 2, 842}));

    struct Case {
        bool inch;
        int count;
        float size;
    };
    // 25.4 / 10 = 2.54; 25.4 / 5 = 5.08 held to 5.0; 25.4 / 17 = 1.494 held to 1.5; in inches
    // 1 / 17 = 0.0588 held to 0.06 and 1 / 5 = 0.2.
    const Case fromCount[] = {{false, 10, 2.54f}, {false, 5, 5.0f}, {false, 17, 1.5f}, {false, 11, 25.4f / 11}, {true, 7, 1.0f / 7},
                              {true, 17, 0.06f},  {true, 5, 0.2f},  {true, 8, 0.125f}};
    // The size is held to the range but not rounded to its decimals: 10 per inch gives 2.54 here,
    // and the 2.5 of the edit is formatting only.
    for (const Case& c : fromCount)
        EXPECT_NEAR(RegionCrossPanels::SizeFromCount(c.count, c.inch), c.size, 1e-5) << c.count << " " << c.inch;

    // The same struct read the other way, size in and count out. 25.4 / 2.5 = 10.16 rounds to 10,
    // and 1 / 0.06 = 16.7 to 17. Zero and negative sizes give 0, which is no valid count, instead
    // of being divided by.
    const Case fromSize[] = {{false, 10, 2.5f}, {false, 17, 1.5f}, {false, 5, 5.0f}, {false, 0, 0.0f},
                             {false, 0, -1.0f}, {true, 10, 0.1f},  {true, 17, 0.06f}, {true, 5, 0.2f}};
    for (const Case& c : fromSize)
        EXPECT_EQ(RegionCrossPanels::CountFromSize(c.size, c.inch), c.count) << c.size << " " << c.inch;
}

TEST(RegionCrossRules, TimesItems) {
    const int times[] = {2, 4, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RegionCrossPanels::TimesIndex(times[i]), i);
        EXPECT_EQ(RegionCrossPanels::TimesOfIndex(i), times[i]);
        // The items' strings need consecutive ids in list order, from 390 for two times to 392 for
        // six.
        EXPECT_EQ(RegionCrossPanels::TimesItems()[size_t(i)].stringId, UINT(390 + i));
    }
    for (int other : {0, 1, 3, 5, 8, -2})
        EXPECT_EQ(RegionCrossPanels::TimesIndex(other), -1) << other;
    // A combo box without a selection reports index -1, so that index must give -1 as well and not
    // reach into the table.
    for (int index : {-1, 3})
        EXPECT_EQ(RegionCrossPanels::TimesOfIndex(index), -1) << index;
}

// Holds one size panel on the pane and reads it through its texts. As a member of the derived
// fixture the panel is destroyed before the base destructor takes the frame down.
class CrossPanels : public PanelPane {
protected:
    // A size panel on the pane with its unit, in count mode when asked.
    void Open(BOOL inch, bool countMode) {
        ShowInInches(inch);
        // May be called again within a test. The replacement is built first and the old panel is
        // destroyed on assignment; the new one starts in size mode with no size, so the test has
        // to set its size and flag again.
        panel = std::make_unique<CRegionCrossSize>(pane.get());
        panel->ApplyUnit();
        panel->ShowWindow(SW_SHOW);
        panel->ApplyDisplayMode();
        if (countMode)
            UiTest::Click(panel->GetDlgItem(CRegionCrossSize::IDC_COUNT_MODE), CPoint(4, 4));
    }
    void TypeCount(const char* text) {
        panel->m_editCount.SetFocus();
        panel->m_editCount.SetSel(0, -1);
        // The text arrives as one change, so typing 10 does not pass through a count of 1 on the
        // way.
        panel->m_editCount.SetWindowText(text);
    }
    // Reads what the edit shows, rounded to its decimals. Use the panel's GetSize for the value
    // itself.
    CString Size() { return CrossText(&panel->m_editSize); }
    CString Count() { return CrossText(&panel->m_editCount); }

    std::unique_ptr<CRegionCrossSize> panel;
};

TEST_F(CrossPanels, TheSizeGivesTheCountAndTheCountTheSize) {
    Open(FALSE, false);
    int defined = 1;
    panel->SetSize(2.5f, &defined);
    EXPECT_EQ(Size(), "2.5");
    EXPECT_EQ(Count(), "10");
    EXPECT_FALSE(panel->m_editCount.IsWindowEnabled()) << "size mode at first";

    // The count's edits in count mode; the size follows held to its range, shown with its
    // decimals, defined, and applied after the delay.
    panel->m_nCount = 0;
    Open(FALSE, true);
    panel->SetSize(3.0f, &defined);
    EXPECT_FALSE(panel->m_editSize.IsWindowEnabled());
    EXPECT_TRUE(panel->m_editCount.IsWindowEnabled());
    struct Case {
        const char* count;
        const char* size;
    };
    // Traced in millimetres: 25.4 / 10 = 2.54 shows as 2.5, 25.4 / 5 = 5.08 is held to 5.0, 25.4 /
    // 17 = 1.494 is held to 1.5, and 25.4 / 8 = 3.175 shows as 3.2.
    for (const Case& c : {Case{"10", "2.5"}, Case{"5", "5.0"}, Case{"17", "1.5"}, Case{"8", "3.2"}}) {
        pane->Core().Dirty = 0;
        TypeCount(c.count);
        EXPECT_EQ(Size(), c.size) << c.count;
        EXPECT_EQ(panel->m_nCount, std::atoi(c.count));
        // The two edits feed each other, so the size text written by the count must not come back
        // and change the count.
        EXPECT_EQ(Count(), c.count) << "the count is not written back rounded";
        EXPECT_EQ(pane->Core().HintId, 69);
    }

    Open(TRUE, true);
    panel->SetSize(0.1f, &defined);
    EXPECT_EQ(Count(), "10");
    // In inches 1 / 17 = 0.0588 is held to 0.06, 1 / 5 is 0.20, and 1 / 7 = 0.1429 shows as 0.14.
    for (const Case& c : {Case{"17", "0.06"}, Case{"5", "0.20"}, Case{"7", "0.14"}}) {
        TypeCount(c.count);
        EXPECT_EQ(Size(), c.size) << c.count;
    }
}

TEST_F(CrossPanels, AnEmptyOrImpossibleCountLeavesTheSizeAlone) {
    SelectShapes(0);
    pane->Initialize();
    Open(FALSE, true);
    // A defined size: the size, its text and its flag stay, and nothing is pending.
    int defined = 1;
    panel->SetSize(2.5f, &defined);
    // No number at all, then numbers outside 5 to 17. Out of range counts are ignored here and not
    // clamped, since a clamp would change the size while the user is still typing.
    for (const char* count : {"", "3", "18", "99"}) {
        pane->Core().Dirty = 0;
        TypeCount(count);
        EXPECT_EQ(Size(), "2.5") << '"' << count << '"';
        EXPECT_FLOAT_EQ(panel->GetSize(), 2.5f);
        EXPECT_EQ(defined, 1);
    }
    // A mixed size: emptying the count must not define it (the commit would make every region a
    // cross of the range's end).
    int mixed = 0;
    // With the flag at 0 the 2.5 that comes along is not shown, and the count derived from it
    // stays empty too.
    panel->SetSize(2.5f, &mixed);
    EXPECT_EQ(Size(), "");
    EXPECT_EQ(Count(), "");
    // The 1 is also the first key of the 12 typed below: a half typed count must leave a mixed
    // size mixed. The 4 lies just under the minimum.
    for (const char* count : {"1", "", "4"}) {
        TypeCount(count);
        EXPECT_EQ(mixed, 0) << '"' << count << '"';
        EXPECT_EQ(Size(), "");
    }
    TypeCount("12");
    EXPECT_EQ(mixed, 1) << "a count that gives a size defines it";
    // 25.4 / 12 = 2.117, shown with one decimal.
    EXPECT_EQ(Size(), "2.1");
}

TEST_F(CrossPanels, AnImpossibleSizeKeepsTheCountAndAnEmptySizeEmptiesIt) {
    Open(FALSE, false);
    int defined = 1;
    panel->SetSize(2.5f, &defined);
    // 0.9 mm would be 28 crosses per inch: the count keeps its text.
    panel->m_editSize.SetWindowText("0.9");
    EXPECT_EQ(Count(), "10");
    EXPECT_EQ(defined, 1);
    panel->m_editSize.SetWindowText("");
    EXPECT_EQ(Count(), "");
    panel->m_editSize.SetWindowText("1.8");
    // 25.4 / 1.8 = 14.1. The count comes back from the new size alone, with nothing remembered
    // from before it was emptied.
    EXPECT_EQ(Count(), "14");
}

TEST_F(CrossPanels, ValidationHoldsTheSizeOrTheCount) {
    Open(FALSE, false);
    int defined = 1;
    panel->SetSize(2.5f, &defined);
    // The edit takes any number while typing; the exchange then cuts 9.5 to the 5.0 mm maximum and
    // writes it back.
    panel->m_editSize.SetWindowText("9.5");
    EXPECT_TRUE(panel->UpdateData(TRUE));
    EXPECT_EQ(Size(), "5.0");
    // Switching to count mode exchanges first, then swaps the enabled controls.
    UiTest::Click(panel->GetDlgItem(CRegionCrossSize::IDC_COUNT_MODE), CPoint(4, 4));
    EXPECT_FALSE(panel->m_bSizeMode);
    // Set in the member and not in the edit: the exchange holds the member itself, so 40 becomes
    // the maximum of 17. A count typed out of range would not get this far.
    panel->m_nCount = 40;
    EXPECT_TRUE(panel->UpdateData(TRUE));
    EXPECT_EQ(panel->m_nCount, 17);
    UiTest::Click(panel->GetDlgItem(CRegionCrossSize::IDC_SIZE_MODE), CPoint(4, 4));
    EXPECT_TRUE(panel->m_bSizeMode);
    EXPECT_TRUE(panel->m_editSize.IsWindowEnabled());
    EXPECT_FALSE(panel->m_editCount.IsWindowEnabled());
}

TEST_F(CrossPanels, BeginnerModeShowsTheSliderAndItsLabel) {
    // Must come before Open, which lays the panel out for the mode in force at that moment.
    ShowExpert(FALSE);
    Open(FALSE, false);
    int mixed = 0;
    panel->SetSize(2.0f, &mixed);
    EXPECT_EQ(CrossText(panel->GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "--- mm");
    EXPECT_TRUE(panel->m_slider.IsWindowVisible());
    EXPECT_FALSE(panel->m_editSize.IsWindowVisible());
    EXPECT_FALSE(panel->GetDlgItem(CRegionCrossSize::IDC_COUNT_MODE)->IsWindowVisible());
    int defined = 1;
    panel->SetSize(3.2f, &defined);
    // The slider works in tenths of a millimetre, so 3.2 mm is position 32.
    EXPECT_EQ(panel->m_slider.GetPos(), 32);
    EXPECT_EQ(CrossText(panel->GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "3.2 mm");
    // The panel ends below the slider in beginner mode and below the count in expert mode.
    CRect own, slider;
    panel->GetClientRect(&own);
    panel->m_slider.GetWindowRect(&slider);
    // The slider's rectangle is in screen coordinates and the panel's client rectangle starts at
    // zero, so it has to be converted before the two can be compared.
    panel->ScreenToClient(&slider);
    EXPECT_EQ(own.bottom, slider.bottom + 3);
    ShowExpert(TRUE);
    panel->ApplyDisplayMode();
    CRect count;
    panel->m_editCount.GetWindowRect(&count);
    panel->ScreenToClient(&count);
    panel->GetClientRect(&own);
    EXPECT_EQ(own.bottom, count.bottom + 4);
}

TEST_F(CrossPanels, TheDefaultButtonTakesTheShapesStoredSize) {
    SelectShapes(0);
    pane->Initialize();
    CSewAttrSet& set = pane->Core().SewAttrSet;
    // Each unit has a stored default of its own, as a whole number: 34 tenths are 3.4 mm, 13
    // hundredths are 0.13 inches. The button reads the one for the unit shown.
    set.SetNumber(*FindAttrSetKey("PathRegionCrossSize10_mm"), 34);
    set.SetNumber(*FindAttrSetKey("PathRegionCrossSize100_inch"), 13);
    Open(FALSE, false);
    int mixed = 0;
    panel->SetSize(2.0f, &mixed);
    // Cleared so that a non-zero value afterwards can only come from the button.
    pane->Core().Dirty = 0;
    UiTest::Click(panel->GetDlgItem(CAttrBaseDialog::IDC_DEFAULT), CPoint(4, 4));
    EXPECT_EQ(Size(), "3.4");
    // 25.4 / 3.4 = 7.47 gives 7, while the inch default below gives 1 / 0.13 = 7.69 and so 8. The
    // counts differ because each is worked out from its own rounded size.
    EXPECT_EQ(Count(), "7");
    EXPECT_EQ(mixed, 1);
    EXPECT_NE(pane->Core().Dirty, 0) << "applied after the delay";
    Open(TRUE, false);
    panel->SetSize(0.1f, &mixed);
    UiTest::Click(panel->GetDlgItem(CAttrBaseDialog::IDC_DEFAULT), CPoint(4, 4));
    EXPECT_EQ(Size(), "0.13");
    EXPECT_EQ(Count(), "8");
}

TEST_F(CrossPanels, TheTimesList) {
    SelectShapes(0);
    pane->Initialize();
    CRegionCrossTimes times(pane.get());
    times.ShowWindow(SW_SHOW);
    ASSERT_EQ(times.m_combo.GetCount(), 3);
    int defined = 1;
    struct Case {
        int value;
        int flag;
        int index;
    };
    // The last two cases end with no selection for different reasons: 3 has no item in the list,
    // and 4 has one but its flag says mixed. Both read back as -1.
    for (const Case& c : {Case{2, 1, 0}, Case{4, 1, 1}, Case{6, 1, 2}, Case{3, 1, -1}, Case{4, 0, -1}}) {
        defined = c.flag;
        times.SetTimes(c.value, &defined);
        EXPECT_EQ(times.m_combo.GetCurSel(), c.index) << c.value;
        EXPECT_EQ(times.GetTimes(), c.index < 0 ? -1 : c.value);
    }
    // A choice applies at once and defines the value; the same choice again only repaints.
    auto choose = [&](int index) {
        // Selecting by code sends no notification, so the message that a user's choice would send
        // follows by hand.
        times.m_combo.SetCurSel(index);
        times.SendMessage(WM_COMMAND, MAKEWPARAM(CRegionCrossTimes::IDC_LIST, CBN_SELCHANGE),
                          LPARAM(times.m_combo.GetSafeHwnd()));
    };
    const size_t before = selection.pathSteps.size();
    choose(2);
    // The last case above left the flag at 0, so it is the choice that sets it to 1.
    EXPECT_EQ(defined, 1);
    EXPECT_EQ(times.GetTimes(), 6);
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
    choose(2);
    // The second choice of six times finds the value unchanged and must not add another step to
    // the selection.
    EXPECT_EQ(selection.pathSteps.size(), before + 1);
    EXPECT_EQ(pane->Core().HintId, 70);
}

TEST_F(CrossPanels, TheRegionRootShowsBothForTheCrossKind) {
    WithView();
    // Kind 6 is the cross stitch in the pane's own codes. The root keeps its panels by number,
    // with the size at 16 and the times at 17.
    view->SetRegionKind(6);
    auto* size = dynamic_cast<CRegionCrossSize*>(view->RegionRoot()->Panel(16));
    auto* times = dynamic_cast<CRegionCrossTimes*>(view->RegionRoot()->Panel(17));
    // Stops the test if either slot is empty or holds a panel of another type, before the pointers
    // are used.
    ASSERT_TRUE(size && times);
    EXPECT_TRUE(size->IsWindowVisible());
    EXPECT_TRUE(times->IsWindowVisible());
    int defined = 1;
    // The view finds the panel from the field alone. The size travels as a measure and the times
    // as a whole number, so each needs its matching pair of push and pull.
    view->PushMeasure(SewAttrField::RegionCrossSize, 2.5f, &defined);
    view->PushNumber(SewAttrField::RegionCrossTime, 4, &defined);
    EXPECT_FLOAT_EQ(view->PullMeasure(SewAttrField::RegionCrossSize), 2.5f);
    EXPECT_EQ(view->PullNumber(SewAttrField::RegionCrossTime, 1), 4);
    // Another kind hides the panel but does not destroy it, so the pointer can still be asked.
    view->SetRegionKind(2);
    EXPECT_FALSE(size->IsWindowVisible());
}

} // namespace
