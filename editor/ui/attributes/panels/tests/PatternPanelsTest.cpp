// The pattern panels: the motif variants over their table (children, hints, attributes), the
// size rules (natural size, stored defaults after a browse, the size label), the linked size and
// the slider, a mixed size, the browse that takes a new pattern or leaves it, the preview's
// areas under its lines, and the stippling motif behind its use box.
#include "editor/ui/attributes/panels/LineNumPanels.h"
#include "editor/ui/attributes/panels/MotifArrangePanels.h"
#include "editor/ui/attributes/panels/PatternPanels.h"
#include "editor/ui/attributes/panels/RegionDetailPanels.h"
#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/ui/attributes/panels/tests/PanelPaneFixture.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <QToolTip>

#include <array>
#include <memory>
#include <string>

namespace {

// A null window gives an empty string, so a control that is not found shows up as a failed text
// comparison instead of a crash.
CString PatternText(CWnd* wnd) {
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

// A pattern of one line piece, plus one area piece of the given kind when asked.
CTilePat PatternWith(WORD size, bool area = false) {
    // Pieces are drawn in a cell of 1024 by 1024 design units. The line crosses the full width at
    // half height, so a pattern from here has no area piece unless one is asked for.
    CTilePat pattern;
    CPoints line;
    line.Add(CPoint(0, 512));
    line.Add(CPoint(1024, 512));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    if (area) {
        CPoints square;
        for (CPoint p : {CPoint(100, 100), CPoint(900, 100), CPoint(900, 900), CPoint(100, 900)})
            square.Add(p);
        CPatData areaPiece(PolyTypeArea, &square, CPoint(0, 0));
        pattern.Add(areaPiece);
    }
    // The natural size is kept in hundredths of a millimetre, apart from the pieces' coordinates:
    // 500 stands for 5.0 mm, while the pieces stay in the 1024 unit cell.
    pattern.m_wSize = size;
    return pattern;
}

TEST(PatternRules, SizesLabelsAndPreviewPoints) {
    EXPECT_FLOAT_EQ(PatternPanels::NaturalSize(500, false), 5.0f);
    EXPECT_NEAR(PatternPanels::NaturalSize(750, true), 0.2953, 1e-4);
    EXPECT_EQ(CFloatEdit::Format(PatternPanels::NaturalSize(750, true), 2), "0.30");
    // The limits are whole numbers scaled by the decimals: 20 to 1000 with one decimal is 2.0 to
    // 100.0 mm, and 8 to 394 with two is 0.08 to 3.94 inches, the same span rounded.
    const auto mm = PatternPanels::MotifSizeRange(false), in = PatternPanels::MotifSizeRange(true);
    EXPECT_EQ((std::array{mm.min, mm.max, mm.decimals}), (std::array{20, 1000, 1}));
    EXPECT_EQ((std::array{in.min, in.max, in.decimals}), (std::array{8, 394, 2}));
    EXPECT_EQ(PatternPanels::SizeLabel(5.0f, 7.5f, 1, "mm", true), "5.0 x 7.5 mm");
    EXPECT_EQ(PatternPanels::SizeLabel(0.2f, 0.3f, 2, "in", true), "0.20 x 0.30 in");
    // With the last argument false the numbers give way to dashes but the unit stays. The panels
    // show this label when a size is mixed.
    EXPECT_EQ(PatternPanels::SizeLabel(5.0f, 7.5f, 1, "mm", false), "--- x --- mm");
    // 1024 design units onto the drawing rectangle, halves away from zero.
    EXPECT_EQ(PatternPanels::PreviewPoint(CPoint(512, 1024), 63, 63), CPoint(32, 63));
    EXPECT_EQ(PatternPanels::PreviewPoint(CPoint(0, 0), 63, 63), CPoint(0, 0));
    // Width and height scale separately: y is 256 * 10 / 1024 = 2.5, which rounds to 3. Truncating
    // would give 2 here and 31 instead of 32 for the first point.
    EXPECT_EQ(PatternPanels::PreviewPoint(CPoint(1024, 256), 100, 10), CPoint(100, 3));
}

TEST(PatternRules, TheMotifSizeAfterABrowseGoesToTenPairsOfFields) {
    CSewAttrSet set;
    // Read before the call, so the later checks compare with whatever the set starts with and
    // don't depend on particular default numbers.
    const int motif2 = set.GetNumber("PathRegionMotif2Width10_mm");
    const int stippling = set.GetNumber("PathRegionStipplingMotifWidth10_mm");
    // One size fills both units: 500 is 5.0 mm, stored as 50 tenths, and 5.0 / 25.4 = 0.197
    // inches, stored as 20 hundredths.
    PatternPanels::StoreMotifSizeDefaults(set, 500);
    int written = 0;
    for (const char* stem : {"PathLineMotif", "PathRegionMotif1", "PunchBlockMotif1", "TextLineMotif", "MonogramLineMotif"})
        for (const char* side : {"Width", "Height"}) {
            const std::string key = std::string(stem) + side;
            // Checked before the numbers are read, so a misspelt or renamed key stops the test
            // with its name instead of failing on a value.
            ASSERT_NE(FindAttrSetKey(key + "10_mm"), nullptr) << key;
            EXPECT_EQ(set.GetNumber(key + "10_mm"), 50) << key;
            EXPECT_EQ(set.GetNumber(key + "100_inch"), 20) << key;
            ++written;
        }
    EXPECT_EQ(written, 10);
    EXPECT_EQ(set.GetNumber("PathRegionMotif2Width10_mm"), motif2) << "motif 2 keeps its own";
    EXPECT_EQ(set.GetNumber("PathRegionStipplingMotifWidth10_mm"), stippling);
    // 1005 is 10.05 mm, or 100.5 tenths, exactly on the half, so it tells rounding from
    // truncation: 101, not 100. In inches 0.3957 gives 40 hundredths.
    PatternPanels::StoreMotifSizeDefaults(set, 1005);
    EXPECT_EQ(set.GetNumber("TextLineMotifHeight10_mm"), 101) << "half up";
    EXPECT_EQ(set.GetNumber("TextLineMotifHeight100_inch"), 40);
}

// Puts one selected shape with line kind 4 and no region in the fake selection before the pane is
// initialised. The tests then build their motif panels on that pane themselves, without the
// attribute view.
class PatternPanelsWindow : public PanelPane {
protected:
    PatternPanelsWindow() {
        SelectShapes(4);
        pane->Initialize();
    }
    // Counts the path steps recorded by the fake selection, which grow when a panel's change is
    // applied. Compare it before and after an action; the absolute number means nothing.
    size_t Notices() const { return selection.pathSteps.size(); }
};

TEST_F(PatternPanelsWindow, EachMotifVariantOverItsTable) {
    using F = SewAttrField;
    // What sets the variants apart. The line motif and the stippling motif have a pitch panel and
    // no vertical offset, the two region motifs the reverse, which makes five children against
    // six.
    const struct {
        BOOL region;
        int motif;
        int hint, sizeHint;
        int children; // arrangement, offset, interval and pitch panels
        bool foldButton;
        F pattern, vInterval;
        int pitchUse; // -1 none
    } cases[] = {
        {FALSE, 0, 6, 7, 5, false, F::LineMotifPat, F::LineMotifInterval, 2},
        {TRUE, 0, 91, 92, 5, false, F::RegionStipplingMotifPat, F::RegionStipplingMotifInterval, 6},
        {TRUE, 1, 48, 49, 6, true, F::RegionMotif1Pat, F::RegionMotif1VInterval, -1},
        {TRUE, 2, 55, 56, 6, true, F::RegionMotif2Pat, F::RegionMotif2VInterval, -1},
    };
    // Ties this table to the panel's own: a variant added there stops the test until it has a row
    // here.
    ASSERT_EQ(std::size(cases), PatternPanels::Variants().size());
    for (const auto& c : cases) {
        CMotifPatternBase panel(c.region, c.motif, pane.get());
        SCOPED_TRACE(panel.TableRow().name);
        // The constructor already creates the window, so a panel can be used without a separate
        // create call.
        ASSERT_TRUE(panel.GetSafeHwnd());
        panel.ShowWindow(SW_SHOW);
        // A new panel holds a pattern of 5.0 mm before anything is pushed to it.
        EXPECT_EQ(panel.m_pattern.m_wSize, 500);
        EXPECT_EQ(panel.HintId(), c.hint);
        // Sizes have a hint of their own. HintId only reports the panel's hint, while this call
        // changes the one held in the pane's core.
        panel.SelectSizeHint();
        EXPECT_EQ(pane->Core().HintId, c.sizeHint);
        EXPECT_EQ(int(panel.Children().size()), c.children);
        // The fold button exists in all four variants and is merely hidden where it does not
        // apply, so the lookup can be dereferenced.
        EXPECT_EQ(panel.GetDlgItem(CAttrBaseDialog::IDC_FOLD)->IsWindowVisible() != FALSE, c.foldButton);
        EXPECT_EQ(panel.m_pVOffset != nullptr, c.motif != 0);
        // The pitch panel's type follows the target: run pitch for an outline, step pitch for a
        // region. With a pitch use of -1 both pointers stay null.
        EXPECT_EQ(panel.m_pRunPitch != nullptr, c.pitchUse >= 0 && !c.region);
        EXPECT_EQ(panel.m_pStepPitch != nullptr, c.pitchUse >= 0 && c.region);
        if (panel.m_pRunPitch) {
            EXPECT_EQ(panel.m_pRunPitch->m_nUse, c.pitchUse);
        }
        if (panel.m_pStepPitch) {
            EXPECT_EQ(panel.m_pStepPitch->m_nUse, c.pitchUse);
        }
        // Stacked below the pattern part in the table's order.
        int y = -1;
        // Tops are compared in the panel's client coordinates and must strictly increase, so two
        // children placed on the same row fail as well as two in the wrong order.
        for (CAttrBaseDialog* child : panel.Children()) {
            CRect r;
            child->GetWindowRect(&r);
            panel.ScreenToClient(&r);
            EXPECT_GT(r.top, y);
            y = r.top;
        }
        // Every attribute of the variant reaches its panel and comes back.
        int defined = 1;
        const MotifVariantRow& row = panel.TableRow();
        const CTilePat pattern = PatternWith(640);
        EXPECT_TRUE(panel.PushPattern(c.pattern, pattern, &defined));
        CTilePat pulled;
        EXPECT_TRUE(panel.PullPattern(c.pattern, pulled));
        EXPECT_TRUE(pulled == pattern);
        float value = 1.5f;
        // The values run 1.5, 2.5, 3.5, 4.5, 5.5, so a number left over from another field is
        // noticed. The width's 1.5 lies below the 2.0 mm minimum and still comes back: pushing and
        // pulling do not hold a value to its range.
        for (F field : {row.width, row.height, row.offset, row.interval, c.vInterval}) {
            SewAttrPanelValue pushed;
            pushed.measure = value;
            EXPECT_TRUE(panel.PushValue(field, pushed, &defined)) << SewAttrFieldInfoOf(field).name;
            SewAttrPanelValue back;
            EXPECT_TRUE(panel.PullValue(field, back));
            EXPECT_FLOAT_EQ(back.measure, value) << SewAttrFieldInfoOf(field).name;
            value += 1.0f;
        }
        for (F field : {row.hArrange, row.vArrange}) {
            SewAttrPanelValue pushed;
            pushed.number = 2;
            // Arrangements travel as whole numbers in the same value type as the measures, and
            // this flag marks which of the two is meant.
            pushed.isNumber = true;
            EXPECT_TRUE(panel.PushValue(field, pushed, &defined));
            SewAttrPanelValue back;
            EXPECT_TRUE(panel.PullValue(field, back));
            EXPECT_EQ(back.number, 2);
        }
        // Harmless on a variant without a pitch panel: the value is dropped and reading it back
        // gives 0. Line and stippling motifs return the 4.0.
        panel.SetRunPitch(4.0f, &defined);
        EXPECT_FLOAT_EQ(panel.GetRunPitch(), c.pitchUse >= 0 ? 4.0f : 0.0f);
    }
}

TEST_F(PatternPanelsWindow, TheLinkedBoxAndTheSliderKeepWidthAndHeightTogether) {
    CMotifPatternBase panel(FALSE, 0, pane.get());
    panel.ShowWindow(SW_SHOW);
    // Flags of 1 mean defined, 0 mixed. The panel keeps the pointers it is given and later writes
    // 1 through them when the user sets a value, so the variables must last as long as the panel
    // is in use.
    int pattern = 1, width = 1, height = 1;
    panel.SetPattern(PatternWith(500), &pattern);
    panel.SetPatternWidth(5.0f, &width);
    panel.SetPatternHeight(8.0f, &height);
    EXPECT_EQ(PatternText(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "5.0 x 8.0 mm");
    // Linked: the height takes the width and closes.
    UiTest::Click(panel.GetDlgItem(CPatternBase::IDC_LINKED), CPoint(4, 4));
    EXPECT_TRUE(panel.IsLinked());
    EXPECT_FLOAT_EQ(panel.GetPatternHeight(), 5.0f);
    EXPECT_FALSE(panel.m_editHeight.IsWindowEnabled());
    EXPECT_EQ(pane->Core().HintId, 7);
    // The greyed height says why, under the pointer too.
    EXPECT_EQ(panel.GreyedWhy(panel.m_editHeight), 9796u);
    EXPECT_EQ(panel.GreyedWhy(panel.m_spinHeight), 9796u);
    // Laying the panel out again shows the expert controls, which must not reopen a height that
    // the link has closed.
    panel.ApplyDisplayMode();
    ASSERT_TRUE(panel.m_editHeight.IsWindowVisible());
    EXPECT_FALSE(panel.m_editHeight.IsWindowEnabled());
    {
        CWnd* top = panel.GetTopLevelParent();
        ASSERT_NE(top, nullptr);
        top->ShowWindow(SW_SHOW);
        UiTest::RestOn(top, &panel.m_editHeight);
        EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9796))) << "the tip shows \"" << UiTest::ShownTip() << "\"";
        // Qt has one tooltip for the whole application, so it is put away here and cannot be
        // mistaken for a tip raised by a later check.
        QToolTip::hideText();
    }
    // Setting the text runs the same change handling as typing. While linked, 6.5 goes to the
    // height's value and to its text, though that edit is disabled.
    panel.m_editWidth.SetWindowText("6.5");
    EXPECT_FLOAT_EQ(panel.GetPatternWidth(), 6.5f);
    EXPECT_FLOAT_EQ(panel.GetPatternHeight(), 6.5f);
    EXPECT_EQ(PatternText(&panel.m_editHeight), "6.5");
    // Unlinked: the height opens again and keeps its value.
    UiTest::Click(panel.GetDlgItem(CPatternBase::IDC_LINKED), CPoint(4, 4));
    EXPECT_TRUE(panel.m_editHeight.IsWindowEnabled());
    EXPECT_EQ(panel.GreyedWhy(panel.m_editHeight), 0u);
    // With the link off the width moves alone: it becomes 3.0 and the height stays at the 6.5 it
    // last took.
    panel.m_editWidth.SetWindowText("3.0");
    EXPECT_FLOAT_EQ(panel.GetPatternHeight(), 6.5f);
    // The slider sets both, in tenths.
    width = height = 0;
    // Position 42 is 4.2 mm. The scroll message is sent by hand, as a drag would send it. The box
    // is unlinked by now, so the slider itself must set both sizes and turn both flags from 0 to
    // 1.
    panel.m_slider.SetPos(42);
    panel.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 42),
                      reinterpret_cast<LPARAM>(panel.m_slider.GetSafeHwnd()));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_FLOAT_EQ(panel.GetPatternWidth(), 4.2f);
    EXPECT_FLOAT_EQ(panel.GetPatternHeight(), 4.2f);
    EXPECT_EQ(PatternText(&panel.m_editHeight), "4.2");
}

TEST_F(PatternPanelsWindow, AMixedSizeStaysMixedUntilTheUserTypesIt) {
    CMotifPatternBase panel(TRUE, 1, pane.get());
    panel.ShowWindow(SW_SHOW);
    int width = 0, height = 1;
    // Linked, the emptied width must not define the height either.
    UiTest::Click(panel.GetDlgItem(CPatternBase::IDC_LINKED), CPoint(4, 4));
    panel.SetPatternHeight(7.0f, &height);
    height = 1;
    // A flag of 0 empties the edit, whatever number comes with it. Emptying also runs the change
    // handling, which must neither set the flag nor carry 5.0 over the linked height of 7.0.
    panel.SetPatternWidth(5.0f, &width);
    EXPECT_EQ(PatternText(&panel.m_editWidth), "");
    EXPECT_EQ(width, 0);
    EXPECT_FLOAT_EQ(panel.GetPatternHeight(), 7.0f);
    // One mixed size is enough to dash out both numbers, although the height is known.
    EXPECT_EQ(PatternText(panel.GetDlgItem(CAttrBaseDialog::IDC_VALUE)), "--- x --- mm");
    // Typing defines the width at once, even out of range. The 150 is cut to the 100.0 mm maximum
    // only by the exchange below.
    panel.m_editWidth.SetWindowText("150");
    EXPECT_EQ(width, 1);
    // Held to the range when the values are exchanged, only while shown and defined.
    EXPECT_TRUE(panel.UpdateData(TRUE));
    EXPECT_EQ(PatternText(&panel.m_editWidth), "100.0");
}

TEST_F(PatternPanelsWindow, BrowsingTakesANewPatternAtItsNaturalSizeAndStoresTheSizeEitherWay) {
    CMotifPatternBase panel(FALSE, 0, pane.get());
    panel.ShowWindow(SW_SHOW);
    int pattern = 0, width = 1, height = 1;
    // The pattern starts mixed and both sizes start at 3.0, so the flag and the two 6.4 texts
    // further down can only come from the browse.
    panel.SetPattern(PatternWith(500), &pattern);
    panel.SetPatternWidth(3.0f, &width);
    panel.SetPatternHeight(3.0f, &height);
    CSewAttrSet& set = pane->Core().SewAttrSet;
    struct Answer {
        INT_PTR result;
        WORD size;
    };
    Answer answer{IDOK, 640};
    // Stands in for the browser dialog. It captures the answer by reference, so assigning a new
    // answer later changes what the next browse returns. On cancel the pattern is left untouched,
    // as the caller expects.
    panel.m_RunBrowser = [&](CWnd*, CTilePat& chosen, int mode) -> INT_PTR {
        EXPECT_EQ(mode, 1) << "motifs";
        if (answer.result == IDOK)
            chosen = PatternWith(answer.size);
        return answer.result;
    };
    size_t before = Notices();
    UiTest::Click(panel.GetDlgItem(CAttrBaseDialog::IDC_BROWSE), CPoint(2, 2));
    EXPECT_EQ(pattern, 1) << "a chosen pattern is defined over a mixed selection";
    EXPECT_EQ(panel.GetPattern().m_wSize, 640);
    EXPECT_EQ(PatternText(&panel.m_editWidth), "6.4");
    EXPECT_EQ(PatternText(&panel.m_editHeight), "6.4");
    // The new pattern reaches the selection during the click, without waiting for a delayed
    // commit.
    EXPECT_GT(Notices(), before);
    EXPECT_EQ(set.GetNumber("PathLineMotifWidth10_mm"), 64);
    // Cancelled, or the same pattern again: nothing changes but the stored size.
    set.SetNumber(*FindAttrSetKey("PathLineMotifWidth10_mm"), 1);
    before = Notices();
    answer = {IDCANCEL, 0};
    panel.OnBrowse();
    answer = {IDOK, 640};
    panel.OnBrowse();
    // Neither answer may add a step to the selection: the first is a cancel, and the second
    // returns the 640 pattern the panel already holds.
    EXPECT_EQ(Notices(), before);
    // The number was overwritten with 1 above, so finding 64 again proves that it was stored anew.
    EXPECT_EQ(set.GetNumber("PathLineMotifWidth10_mm"), 64);
    // The default size is the pattern's own, whatever the target.
    panel.m_editWidth.SetWindowText("9.0");
    UiTest::Click(panel.GetDlgItem(CAttrBaseDialog::IDC_DEFAULT), CPoint(2, 2));
    EXPECT_EQ(PatternText(&panel.m_editWidth), "6.4");
    EXPECT_EQ(pane->Core().HintId, 7);
}

TEST_F(PatternPanelsWindow, ThePreviewShowsThePatternWheneverItIsDrawn) {
    CMotifPatternBase panel(TRUE, 1, pane.get());
    panel.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    // A line from corner to corner passes through the middle of the preview and leaves the top
    // right corner free. Those are the two places sampled below.
    CTilePat diagonal;
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(1024, 1024));
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    diagonal.Add(piece);
    int defined = 1;
    panel.SetPattern(diagonal, &defined);
    // Grabbing paints the preview again: what it shows comes from its own paint.
    const QImage picture = UiTest::Grab(&panel.m_preview);
    ASSERT_FALSE(picture.isNull());
    const int w = picture.width(), h = picture.height();
    // The mask drops the alpha byte that QImage puts above the colour. The sample sits slightly
    // inside the corner, clear of the edge.
    EXPECT_EQ(picture.pixel(w - 3, 2) & 0xFFFFFF, 0xFFFFFFu) << "the paper";
    bool lineDrawn = false;
    // Scaling to the preview's size rounds the line's ends, so its crossing of the middle row may
    // be a pixel to either side.
    for (int d = -1; d <= 1; ++d)
        lineDrawn |= (picture.pixel(w / 2 + d, h / 2) & 0xFFFFFF) == 0;
    EXPECT_TRUE(lineDrawn) << "the pattern's line through the middle";
}

TEST_F(PatternPanelsWindow, ThePreviewDrawsAreasOnlyForPatternsThatHaveThem) {
    CMotifPatternBase panel(TRUE, 1, pane.get());
    panel.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    int defined = 1;
    panel.SetPattern(PatternWith(500, true), &defined);
    // The count is read straight after the pattern is set, with no events processed between, so
    // setting a pattern must bring it up to date at once.
    EXPECT_EQ(panel.m_nAreasDrawn, 1);
    panel.SetPattern(PatternWith(500, false), &defined);
    // The previous pattern left 1 here. The count belongs to the current pattern and must start
    // again from zero each time.
    EXPECT_EQ(panel.m_nAreasDrawn, 0) << "lines only: nothing drawn aside";
    defined = 0;
    panel.SetPattern(PatternWith(500, true), &defined);
    EXPECT_EQ(panel.m_nAreasDrawn, 0) << "a mixed pattern leaves the preview blank";
}

TEST_F(PatternPanelsWindow, BeginnersSeeThePatternAndTheSliderOnly) {
    CMotifPatternBase panel(FALSE, 0, pane.get());
    panel.ShowWindow(SW_SHOW);
    // The same panel goes to beginner mode and then back to expert, so the second round also shows
    // that nothing hidden or shortened in the first stays that way.
    for (BOOL expert : {FALSE, TRUE}) {
        ShowExpert(expert);
        // ShowExpert only changes the flag in the core; the controls and the panel's height follow
        // when this is called.
        panel.ApplyDisplayMode();
        CRect own, preview, arrange;
        panel.GetWindowRect(&own);
        panel.m_preview.GetWindowRect(&preview);
        panel.m_pHArrange->GetWindowRect(&arrange);
        EXPECT_EQ(panel.m_slider.IsWindowVisible() != FALSE, !expert);
        EXPECT_EQ(panel.m_editWidth.IsWindowVisible() != FALSE, expert != FALSE);
        EXPECT_EQ(panel.m_pHArrange->IsWindowVisible() != FALSE, expert != FALSE);
        if (!expert) {
            EXPECT_EQ(own.bottom, preview.bottom + 8);
            CRect offset;
            panel.m_pOffset->GetWindowRect(&offset);
            EXPECT_GE(offset.top, own.bottom) << "the children lie below the panel's height";
        } else {
            CRect pitch;
            panel.m_pRunPitch->GetWindowRect(&pitch);
            // The run pitch is the last child of the line motif, so in expert mode its lower edge
            // closes the panel.
            EXPECT_EQ(own.bottom, pitch.bottom);
        }
    }
}

TEST_F(PatternPanelsWindow, TheStipplingMotifOpensWithItsBoxAndClosesTheStipplingPitch) {
    CPathAttributes stippling;
    selection.selected = TRUE;
    // Region kind 9: stippling.
    selection.objects = {{SewAttrObjectClass::Shape, FALSE, 0, TRUE, 9, TRUE, TRUE}};
    selection.paths = {stippling};
    // Must follow the selection: it creates the view and initialises the pane, which picks the
    // panels from what is selected at that moment.
    WithView();
    CRegionSewRoot* root = view->RegionRoot();
    auto* group = dynamic_cast<CRegionStipplingMotif*>(root->Panel(30));
    ASSERT_NE(group, nullptr);
    // The stored region kind 9 appears as code 10 in the pane. SetRegionKind below takes the
    // pane's code, not the stored one.
    ASSERT_EQ(root->m_nPaneCode, 10);
    int use = 1;
    group->SetUseMotif(FALSE, &use);
    // The box's value and the enabled state are set by separate calls, so the value alone does not
    // close the motif here.
    group->EnableMotif(FALSE);
    EXPECT_FALSE(group->m_pMotifPattern->IsWindowEnabled());
    EXPECT_FALSE(group->m_pMotifPattern->m_pInterval->m_edit.IsWindowEnabled()) << "children included";
    EXPECT_TRUE(root->Panel(28)->IsWindowEnabled());
    // This is the defined flag, not the state of the box: it goes to 1 because the user clicked,
    // and would do so when clearing the box too.
    use = 0;
    UiTest::Click(group->GetDlgItem(CRegionStipplingMotif::IDC_USE), CPoint(4, 4));
    EXPECT_EQ(use, 1);
    EXPECT_TRUE(group->GetUseMotif());
    EXPECT_TRUE(group->m_pMotifPattern->m_pInterval->m_edit.IsWindowEnabled());
    EXPECT_FALSE(root->Panel(28)->IsWindowEnabled()) << "the motif replaces the stippling pitch";
    // A selection's use, pushed and shown, opens the motif as a click does; and closes it again.
    for (int used : {0, 1}) {
        int defined = 1;
        // Pushing hands over the number and its flag; showing the region kind then opens or closes
        // the panels. The click left the motif open, so 0 first has to close it and 1 open it
        // again.
        view->PushNumber(SewAttrField::RegionStipplingMotifUse, used, &defined);
        view->SetRegionKind(10);
        EXPECT_EQ(group->m_pMotifPattern->m_editWidth.IsWindowEnabled() != FALSE, used == 1) << used;
        EXPECT_EQ(root->Panel(28)->IsWindowEnabled() != FALSE, used == 0) << used;
    }
}

} // namespace
