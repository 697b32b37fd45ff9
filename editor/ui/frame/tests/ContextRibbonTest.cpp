// The contextual ribbon in the frame against a fake view and document: the category shown for a
// selection and a tool, the defaults the combos change and keep, the open/closed combo moving the
// curve gallery, and update passes that leave the document's defaults alone.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/frame/mainframe/ContextRules.h"

#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"

namespace {

// Stands in for a control during an update pass and records what the handler decides. The start
// values matter: enabled stays TRUE if no handler calls Enable, and check stays -1 if none calls
// SetCheck.
struct CContextProbe : CCmdUI {
    BOOL enabled = TRUE;
    int check = -1;
    void Enable(BOOL on) override {
        enabled = on;
        // The base class notes in this flag that a handler has decided. The override replaces that
        // code and has to set the flag itself.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int state) override { check = state; }
};

class ContextRibbonTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        parts.makeSewKindCombo = [](UINT id, int listType, int width) {
            return static_cast<CMFCRibbonBaseElement*>(new CSewAtterRibbonComboBox(id, listType, width));
        };
        ASSERT_TRUE(Start(std::move(parts)));
    }
    // The user brings the category on show to the front, as a click on its tab does.
    void Activate() { Frame()->ShowContextCategory(Frame()->GetCurrentContextCategory(), TRUE); }
    CContextProbe Update(UINT id) {
        CContextProbe probe;
        probe.m_nID = id;
        // FALSE keeps a command without a handler from being disabled automatically, so a disabled
        // result comes from a handler's own decision.
        probe.DoUpdate(Frame(), FALSE);
        return probe;
    }
    // Gives null both for an unknown id and for an element that is not a combo.
    CMFCRibbonComboBox* Combo(UINT id) {
        return dynamic_cast<CMFCRibbonComboBox*>(Frame()->GetRibbonBar().FindByID(id, FALSE));
    }
    // The user picks an item of a combo: the ribbon's element and its command.
    void Choose(UINT id, int item) {
        // The item is selected in every copy of the combo, but the command is sent once. The
        // handler reads the choice from the ribbon, so the selection has to come first. Item -1
        // clears the selection.
        CMFCRibbonElementArray elements;
        Frame()->GetRibbonBar().GetElementsByID(id, elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(elements[i]))
                combo->SelectItem(item);
        Frame()->SendMessage(WM_COMMAND, id);
    }
    void SelectObjects(int count) { Fake().selectionCount = count; }
    // Compares the sewing switches and the kinds, not the colours. A new default of that sort has
    // to be added here, or a change to it goes unnoticed.
    static bool SameDefaults(const CSewDefaults& a, const CSewDefaults& b) {
        return a.lineSew == b.lineSew && a.lineKind == b.lineKind && a.regionSew == b.regionSew &&
               a.regionKind == b.regionKind && a.punchKind == b.punchKind && a.textLineSew == b.textLineSew &&
               a.textRegionSew == b.textRegionSew && a.monogramLineSew == b.monogramLineSew &&
               a.monogramRegionSew == b.monogramRegionSew;
    }
};

TEST_F(ContextRibbonTest, TextsAndOutlinesTogetherHideEveryContextualCategory) {
    SelectObjects(2);
    Fake().selection.allPaths = TRUE;
    Frame()->UpdateRibbonContext(FALSE);
    EXPECT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextOutline);
    EXPECT_TRUE(Frame()->GetContextFlags().shapeLine && Frame()->GetContextFlags().shapeRegion);
    // Two objects stay selected but no longer share one type. The category falls to 0 and the
    // flags of the earlier selection have to be cleared with it.
    Fake().selection.allPaths = FALSE;
    Frame()->UpdateRibbonContext(FALSE);
    EXPECT_EQ(Frame()->GetCurrentContextCategory(), 0u);
    EXPECT_FALSE(Frame()->GetContextFlags().shapeLine);
}

TEST_F(ContextRibbonTest, ArcsShowTheOutlineCategoryWithoutRegionControls) {
    SelectObjects(1);
    Fake().selection.allCircles = TRUE;
    Fake().selection.lineSew = TRUE;
    // The region is sewn, so the disabled region controls below follow from the objects being arcs
    // and not from a switch that is off.
    Fake().selection.regionSew = TRUE;
    Frame()->UpdateRibbonContext(FALSE);
    EXPECT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextOutline);
    EXPECT_FALSE(Frame()->IsRegionControlsApply());
    EXPECT_TRUE(Frame()->IsRegionColorDisabled());
    // The region's kind and colour are disabled while the line's kind, 312, stays available.
    EXPECT_FALSE(Update(314).enabled);
    EXPECT_FALSE(Update(315).enabled);
    EXPECT_TRUE(Update(312).enabled);
}

TEST_F(ContextRibbonTest, TheCutworkDefaultBecomesRunOffTheMultiNeedleHoops) {
    Fake().defaults.lineKind = ContextRules::LineKindCut;
    Fake().defaults.lineSew = TRUE;
    Fake().multiNeedle = TRUE;
    Frame()->UpdateLineSewControls(FALSE);
    EXPECT_EQ(Fake().defaults.lineKind, ContextRules::LineKindCut);
    auto* combo = dynamic_cast<CSewAtterRibbonComboBox*>(Combo(312));
    ASSERT_NE(combo, nullptr);
    // With the multi-needle hoops the combo uses list type 7, where cutwork is item 7. Without
    // them it uses list type 0.
    EXPECT_EQ(combo->GetListType(), 7);
    EXPECT_EQ(combo->GetCurSel(), 7);
    Fake().multiNeedle = FALSE;
    Frame()->UpdateLineSewControls(FALSE);
    // The list without cutwork cannot show the old default, so the default itself is changed to
    // kind 1, run, and the combo selects item 1. The combo object stays the same and only its list
    // is exchanged.
    EXPECT_EQ(Fake().defaults.lineKind, 1);
    EXPECT_EQ(combo->GetListType(), 0);
    EXPECT_EQ(combo->GetCurSel(), 1);
}

TEST_F(ContextRibbonTest, ChoosingCutworkSwitchesTheDefaultRegionSewingOff) {
    // Comes first, because item 7 chosen below is cutwork in the list used while this flag is set.
    Fake().multiNeedle = TRUE;
    // Choosing a shape tool brings up the outline category without any selection.
    Frame()->SendMessage(WM_COMMAND, FrameIds::ShapeGallery);
    Frame()->UpdateRibbonContext(FALSE);
    Activate();
    ASSERT_NE(Combo(312), nullptr);
    Choose(312, 7);
    EXPECT_EQ(Fake().defaults.lineKind, ContextRules::LineKindCut);
    // Cutwork and a sewn region exclude each other, so one choice changes two defaults.
    EXPECT_FALSE(Fake().defaults.regionSew);
    EXPECT_TRUE(Fake().Heard("SetSelectionLineKind 7"));
}

TEST_F(ContextRibbonTest, NoItemChosenChangesNothing) {
    const CSewDefaults before = Fake().defaults;
    const size_t mark = Fake().calls.size();
    // A combo without a selection reports -1. Each handler has to stop there and not store -1 as a
    // kind or pass it on to the selection.
    Choose(312, -1);
    Choose(314, -1);
    Choose(332, -1);
    Choose(308, -1);
    EXPECT_TRUE(SameDefaults(Fake().defaults, before));
    EXPECT_TRUE(Fake().Since(mark).empty());
}

TEST_F(ContextRibbonTest, APunchKindGoesToTheDefaultAndTheSelectionWithoutAContextUpdate) {
    SelectObjects(1);
    Fake().selection.allPunch = TRUE;
    Frame()->UpdateRibbonContext(FALSE);
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextPunch);
    Activate();
    const size_t mark = Fake().calls.size();
    Choose(332, 3);
    // The item's place in the list is not the kind: item 3 of the punch list stands for kind 8,
    // and the kind is what gets stored and sent.
    EXPECT_EQ(Fake().defaults.punchKind, 8);
    const std::vector<std::string> calls = Fake().Since(mark);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetSelectionPunchKind 8"), calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sewattr.Update"), 1);
    // A full context update would refresh the colour pane as well, so its absence shows that only
    // the attribute pane was updated.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "color.Update"), 0);
}

TEST_F(ContextRibbonTest, OpeningMovesTheCurveGalleryToTheOpenGroup) {
    Frame()->SendMessage(WM_COMMAND, FrameIds::CurveGallery);
    ASSERT_EQ(Frame()->GetFrameMode(), FrameModeCurve);
    Frame()->UpdateRibbonContext(FALSE);
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextOpenClose);
    // The gallery starts on item 2, in the closed group. Opening the curve moves it to 6 and
    // closing brings it back to 2, so the shape keeps its place within the group.
    Frame()->SelectGalleryItem(FrameIds::CurveGallery, 2);
    Choose(308, 1);
    EXPECT_TRUE(Fake().curveOpen);
    CMFCRibbonElementArray galleries;
    Frame()->GetRibbonBar().GetElementsByID(FrameIds::CurveGallery, galleries);
    // An ASSERT, because the first gallery is used by index below.
    ASSERT_GT(galleries.GetSize(), 0);
    EXPECT_EQ(dynamic_cast<CMFCRibbonGallery*>(galleries[0])->GetSelectedItem(), 6);
    Choose(308, 0);
    EXPECT_EQ(dynamic_cast<CMFCRibbonGallery*>(galleries[0])->GetSelectedItem(), 2);
    EXPECT_FALSE(Fake().curveOpen);
}

TEST_F(ContextRibbonTest, UpdatePassesLeaveTheDefaultsAlone) {
    Fake().defaults.lineKind = ContextRules::LineKindCut;
    Fake().defaults.lineSew = TRUE;
    Fake().defaults.regionSew = TRUE;
    Fake().multiNeedle = TRUE;
    Frame()->SendMessage(WM_COMMAND, FrameIds::ShapeGallery);
    Frame()->UpdateRibbonContext(FALSE);
    // Taken after the tool was chosen and the context updated, so that only the update passes are
    // measured.
    const CSewDefaults before = Fake().defaults;
    for (UINT id : {312u, 313u, 314u, 315u, 317u, 318u, 308u, 332u})
        Update(id);
    EXPECT_TRUE(SameDefaults(Fake().defaults, before));
    // The cutwork default: the region switch is off and disabled, so is the region colour.
    const CContextProbe region = Update(318);
    // The stored default for the region is still TRUE. The switch only shows it as off because of
    // cutwork, and the handler must not write that back.
    EXPECT_EQ(region.check, 0);
    EXPECT_FALSE(region.enabled);
    EXPECT_FALSE(Update(315).enabled);
    EXPECT_EQ(Update(317).check, 1);
}

TEST_F(ContextRibbonTest, TheSwitchesStoreTheirDefault) {
    Frame()->SendMessage(WM_COMMAND, FrameIds::ShapeGallery);
    Frame()->UpdateRibbonContext(FALSE);
    ASSERT_TRUE(ContextRules::IsOutlineCategory(Frame()->GetCurrentContextCategory()));
    Fake().defaults.lineSew = TRUE;
    // The switch command turns the stored value round: TRUE becomes FALSE here, and the region's
    // FALSE becomes TRUE below.
    Frame()->SendMessage(WM_COMMAND, 317);
    EXPECT_FALSE(Fake().defaults.lineSew);
    EXPECT_TRUE(Fake().Heard("SetSelectionLineSew 0"));
    Fake().defaults.regionSew = FALSE;
    Frame()->SendMessage(WM_COMMAND, 318);
    EXPECT_TRUE(Fake().defaults.regionSew);
    // A region that turned invalid is the whole change.
    Fake().selection.regionsRemoved = 1;
    Frame()->SendMessage(WM_COMMAND, 318);
    // A plain toggle would have made this FALSE. When regions were removed the command ends there
    // and leaves the default as it was.
    EXPECT_TRUE(Fake().defaults.regionSew);
}

TEST_F(ContextRibbonTest, WithATextDialogOpenTheSwitchesAndColoursAreDisabled) {
    Frame()->SendMessage(WM_COMMAND, FrameIds::ShapeGallery);
    Frame()->UpdateRibbonContext(FALSE);
    // Set after the category is on show, so the open dialog is what disables the controls and not
    // a missing category.
    Fake().textInputOpen = TRUE;
    for (UINT id : {313u, 315u, 317u, 318u})
        EXPECT_FALSE(Update(id).enabled) << id;
}

} // namespace
