/*
 * Drives the colour tab's model against a fake host and the small colour database. A test sets
 * what the host reports, has the model update from it, and compares the three targets (line,
 * region, second colour), the checked target and the enabled state as a short string such as "102
 * R on". Tests of picked colours compare the host's log instead, where the order of the calls
 * counts as well. The last ones check the helpers that classify colour ids, list the design's
 * colours and work out a scroll offset.
 */
#include "editor/model/attrrules/colours/ColorTabModel.h"

#include "ColorRulesFixture.h"
#include "ColorTabFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class ColorTabModelTest : public ::testing::Test {
protected:
    void SetUp() override { FillColorRulesDatabase(db); }

    // The availabilities, then the checked target ("-" none, "L", "R", "S").
    std::string Read() {
        // Changes a test makes to host show in the targets only after an update, so a test calls
        // Read() again after each change, sometimes just for this effect. Each availability digit
        // is 0 for available, 1 for shown but disabled and 2 for not applicable.
        model.UpdateFromSelection();
        std::string out;
        for (const ColorTabTarget& t : model.Targets())
            out += std::to_string(t.availability);
        out += " ";
        // The checked target runs from -1 (none) to 2 (second colour), so adding 1 makes it an
        // index into the four letters: region, 1, gives 'R'.
        out += "-LRS"[model.GetCheckedTarget() + 1];
        out += model.IsEnabled(model.NothingApplies()) ? " on" : " off";
        return out;
    }
    // The id is -1 when the target has no colour or several different ones; Chart() then tells
    // whether one chart holds them all.
    int Id(int target) const { return model.Targets()[size_t(target)].id; }
    int Chart(int target) const { return model.Targets()[size_t(target)].chart; }

    // The model takes a reference to host and a pointer to db, so both stand before it: members
    // are constructed in this order and destroyed in reverse. SetUp() fills db only after the
    // model exists.
    CColData db;
    FakeColorTabHost host;
    CColorTabModel model{host, &db};
};

TEST_F(ColorTabModelTest, ToolsAndTheirDefaults) {
    // Every default gets its own number, so an expected id shows which default a target was read
    // from.
    ColorTabDefaults& d = host.defaults;
    d.textRegionColor = 11, d.textLineColor = 12, d.smallTextColor = 13, d.monogramRegionColor = 14;
    d.monogramLineColor = 15, d.lineColor = 21, d.regionColor = 22, d.regionColor2 = 23, d.punchColor = 31;
    // Each case is a tool, a change to the defaults and the expected outcome. For text in font 3
    // line sewing starts off, so the line is 1, the region 0 and the second colour 2: "102". Fonts
    // 24 and 300 have no separate line, which gives "222" with the region's colour alone, still
    // enabled. A rectangle's second colour becomes available only with both gradation and
    // gradationColor2 set.
    const struct {
        const char* what;
        ColorTabTool tool;
        std::function<void(ColorTabDefaults&)> change;
        const char* state;
        // Line, region and second colour in that order. A target that does not apply may still
        // carry its id: circle arcs expect "022" and yet 21, 22, 23.
        std::array<int, 3> ids;
        // The flag is separate from the second target's availability: a plain rectangle sets it
        // while that target is disabled, and a closed curve with the same "001" does not.
        BOOL secondFlag;
    } cases[] = {
        {"text, standard font", {6}, [](ColorTabDefaults& x) { x.textFont = 3; }, "102 R on", {12, 11, -1}, FALSE},
        {"text, TrueType face", {6}, [](ColorTabDefaults& x) { x.textFont = -1; }, "102 R on", {12, 11, -1}, FALSE},
        {"text, font 24", {6}, [](ColorTabDefaults& x) { x.textFont = 24; }, "222 R on", {-1, 11, -1}, FALSE},
        {"text, small font", {6}, [](ColorTabDefaults& x) { x.textFont = 300; }, "222 R on", {-1, 11, -1}, FALSE},
        {"text, line on", {6}, [](ColorTabDefaults& x) { x.textFont = 3, x.textLineSew = TRUE; }, "002 R on", {12, 11, -1}, FALSE},
        {"text, both off", {6}, [](ColorTabDefaults& x) { x.textFont = 3, x.textRegionSew = FALSE; }, "112 - off", {12, 11, -1}, FALSE},
        {"small text", {7}, nullptr, "222 R on", {-1, 13, -1}, FALSE},
        {"monogram, font 28", {8}, [](ColorTabDefaults& x) { x.monogramFont = 28; }, "222 R on", {-1, 14, -1}, FALSE},
        {"monogram", {8}, [](ColorTabDefaults& x) { x.monogramFont = 450; }, "102 R on", {15, 14, -1}, FALSE},
        {"rectangle", {9}, nullptr, "001 R on", {21, 22, 23}, TRUE},
        {"rectangle, graded", {9}, [](ColorTabDefaults& x) { x.gradation = x.gradationColor2 = TRUE; }, "000 R on", {21, 22, 23}, TRUE},
        {"rectangle, gradation alone", {9}, [](ColorTabDefaults& x) { x.gradation = TRUE; }, "001 R on", {21, 22, 23}, TRUE},
        {"rectangle, region kind 3", {9}, [](ColorTabDefaults& x) { x.regionKind = 3; }, "002 R on", {21, 22, 23}, FALSE},
        {"rectangle, region off", {9}, [](ColorTabDefaults& x) { x.regionSew = FALSE; }, "011 L on", {21, 22, 23}, FALSE},
        {"rectangle, all off", {9}, [](ColorTabDefaults& x) { x.regionSew = x.lineSew = FALSE; }, "111 - off", {21, 22, 23}, FALSE},
        {"rectangle, cutwork line", {9}, [](ColorTabDefaults& x) { x.lineKind = 7; }, "222 R off", {-1, -1, -1}, FALSE},
        {"rectangle, cutwork line off", {9}, [](ColorTabDefaults& x) { x.lineKind = 7, x.lineSew = FALSE; }, "101 R on", {21, 22, 23}, TRUE},
        {"circle arcs", {10, FALSE, FALSE, FALSE, 1}, nullptr, "022 L on", {21, 22, 23}, FALSE},
        {"special shape", {11}, nullptr, "001 R on", {21, 22, 23}, TRUE},
        {"curve, closed", {12}, nullptr, "001 R on", {21, 22, 23}, FALSE},
        {"curve, open", {12, FALSE, FALSE, TRUE}, nullptr, "022 L on", {21, -1, -1}, FALSE},
        {"curve, drawing", {12, TRUE}, nullptr, "222 R off", {-1, -1, -1}, FALSE},
        {"punch", {13}, nullptr, "222 R on", {-1, 31, -1}, FALSE},
        {"punch, drawing", {13, FALSE, TRUE}, nullptr, "222 R off", {-1, -1, -1}, FALSE},
        {"zoom", {4}, nullptr, "222 R off", {-1, -1, -1}, FALSE},
        {"select, nothing selected", {0}, nullptr, "222 R off", {-1, -1, -1}, FALSE},
    };
    for (const auto& c : cases) {
        // A case edits host.defaults in place, so they are put back at the end of the loop;
        // otherwise a font or sewing switch would leak into the next case.
        const ColorTabDefaults saved = host.defaults;
        host.tool = c.tool;
        if (c.change)
            c.change(host.defaults);
        // A model keeps its checked target while that stays available. With a shared model the
        // line checked for circle arcs would stay checked for the special shape, which expects the
        // region.
        CColorTabModel fresh(host, &db);
        fresh.UpdateFromSelection();
        std::string state;
        for (const ColorTabTarget& t : fresh.Targets())
            state += std::to_string(t.availability);
        state += std::string(" ") + "-LRS"[fresh.GetCheckedTarget() + 1];
        state += fresh.IsEnabled(fresh.NothingApplies()) ? " on" : " off";
        EXPECT_EQ(state, c.state) << c.what;
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(fresh.Targets()[size_t(t)].id, c.ids[size_t(t)]) << c.what << " target " << t;
        EXPECT_EQ(fresh.IsSecondColorFlag(), c.secondFlag) << c.what;
        host.defaults = saved;
    }
}

TEST_F(ColorTabModelTest, ViewSelectionOfOutlines) {
    host.viewSelection = TRUE;
    host.all = {ColorTabObjects::Outlines, ColorTabObjects::ClosedOutlines, ColorTabObjects::SecondColorOutlines};
    host.partColors[ColorTabPart::Line] = {200};
    host.partColors[ColorTabPart::Region] = {201, 300}; // both only in user chart 2
    host.partColors[ColorTabPart::Region2] = {200, 300}; // no chart holds both
    // All three switches are on, so all three targets are available and the region, not the line,
    // is checked first.
    host.sew = {{ColorTabSew::Line, TRUE}, {ColorTabSew::Region, TRUE}, {ColorTabSew::UseColor2, TRUE}};
    EXPECT_EQ(Read(), "000 R on");
    EXPECT_EQ(Id(kTargetLine), 200);
    // A single colour is given by its id with no chart. Several colours give id -1 and the chart
    // that holds them all: 201 and 300 are both in chart 2, whereas 200 and 300 share none.
    EXPECT_EQ(Chart(kTargetLine), -1);
    EXPECT_EQ(Id(kTargetRegion), -1);
    EXPECT_EQ(Chart(kTargetRegion), 2);
    EXPECT_EQ(Id(kTargetSecond), -1);
    EXPECT_EQ(Chart(kTargetSecond), -1);
    EXPECT_TRUE(model.IsSecondColorFlag());

    // The checked target is kept while it stays available.
    model.CheckTarget(kTargetSecond);
    EXPECT_EQ(Read(), "000 S on");
    // Line sewing off: the region is checked, the line shown disabled.
    host.sew[ColorTabSew::Line] = FALSE;
    // Checks the line by hand although its sewing is now off, so the next update has to move the
    // check to the region.
    model.CheckTarget(kTargetLine);
    EXPECT_EQ(Read(), "100 R on");
    // Line sewing that differs among the outlines counts as off; the second colour needs the
    // region and its switch on.
    host.sew.erase(ColorTabSew::Line);
    host.sew.erase(ColorTabSew::UseColor2);
    EXPECT_EQ(Read(), "101 R on");
    host.sew[ColorTabSew::Region] = FALSE;
    // The second colour's own switch is on again, yet it stays disabled because region sewing is
    // off. With all three disabled nothing is checked.
    host.sew[ColorTabSew::UseColor2] = TRUE;
    EXPECT_EQ(Read(), "111 - off");

    // Open outlines have a line only; a cut line makes nothing apply.
    host.all = {ColorTabObjects::Outlines};
    // The entry was erased above and a missing one counts as off, so the line needs it back to be
    // available.
    host.sew[ColorTabSew::Line] = TRUE;
    EXPECT_EQ(Read(), "022 L on");
    EXPECT_FALSE(model.IsSecondColorFlag());
    host.cutLine = TRUE;
    EXPECT_EQ(Read(), "222 R off");
}

TEST_F(ColorTabModelTest, ViewSelectionOfTextsAndOtherObjects) {
    host.viewSelection = TRUE;
    host.partColors[ColorTabPart::TextRegion] = {210};
    host.partColors[ColorTabPart::TextLine] = {211};
    host.partColors[ColorTabPart::MonogramRegion] = {202};
    host.partColors[ColorTabPart::MonogramLine] = {200, 202};
    host.partColors[ColorTabPart::Punch] = {300};
    host.partColors[ColorTabPart::Stitch] = {201};
    // No entry turns the monogram line on, so it reads as off just like the text line set to
    // FALSE; both give the leading 1 in "102".
    host.sew = {{ColorTabSew::TextLine, FALSE}, {ColorTabSew::TextRegion, TRUE}, {ColorTabSew::MonogramRegion, TRUE}};
    const struct {
        ColorTabObjects kind;
        BOOL standardFonts;
        const char* state;
        // The expected ids. The monogram line has two colours, 200 and 202, hence -1. Without
        // standard fonts the text line's 211 is dropped too, while the region keeps its id.
        int line, region;
    } cases[] = {
        {ColorTabObjects::Monograms, TRUE, "102 R on", -1, 202},
        {ColorTabObjects::Monograms, FALSE, "222 R on", -1, 202},
        {ColorTabObjects::SmallOrPathTexts, TRUE, "222 R on", -1, 210},
        {ColorTabObjects::PlainTexts, TRUE, "102 R on", 211, 210},
        {ColorTabObjects::PlainTexts, FALSE, "222 R on", -1, 210},
        {ColorTabObjects::Punch, TRUE, "222 R on", -1, 300},
        {ColorTabObjects::Stitch, TRUE, "222 R on", -1, 201},
    };
    for (const auto& c : cases) {
        host.all = {c.kind};
        host.standardFonts = c.standardFonts;
        EXPECT_EQ(Read(), c.state) << int(c.kind);
        EXPECT_EQ(Id(kTargetLine), c.line) << int(c.kind);
        EXPECT_EQ(Id(kTargetRegion), c.region) << int(c.kind);
    }
    // The monograms' two line colours are both in chart 0, the current chart.
    host.all = {ColorTabObjects::Monograms};
    host.standardFonts = TRUE;
    Read();
    EXPECT_EQ(Chart(kTargetLine), 0);
}

// Every mask gives "222 R on": the colour is reported through the region target alone. The line id
// is filled as well for line parts (1, 4, 64, and 5 = 1 + 4) and for 128 or 256 alone. With 384 =
// 128 + 256 both the line id and the second-colour flag are gone.
TEST_F(ColorTabModelTest, SewingOrderSelectionWhenTheViewHasNone) {
    host.orderExists = TRUE;
    host.orderColors = {210};
    const struct {
        int mask;
        int line;
        BOOL secondFlag;
    } cases[] = {{1, 210, FALSE},  {4, 210, FALSE},   {5, 210, FALSE}, {64, 210, FALSE}, {128, 210, TRUE},
                 {256, 210, TRUE}, {2, -1, FALSE},    {32, -1, FALSE}, {384, -1, FALSE}, {512, -1, FALSE}};
    for (const auto& c : cases) {
        host.orderMask = c.mask;
        EXPECT_EQ(Read(), "222 R on") << c.mask;
        EXPECT_EQ(Id(kTargetLine), c.line) << c.mask;
        EXPECT_EQ(Id(kTargetRegion), 210) << c.mask;
        EXPECT_EQ(model.IsSecondColorFlag(), c.secondFlag) << c.mask;
    }
    host.orderColors = {201, 300};
    host.orderMask = 2;
    Read();
    EXPECT_EQ(Id(kTargetRegion), -1);
    EXPECT_EQ(Chart(kTargetRegion), 2);

    // A sewing order that exists with no part selected counts as no selection.
    host.orderMask = 0;
    EXPECT_EQ(Read(), "222 R off");
    host.orderMask = 64;
    host.orderCutLine = TRUE;
    EXPECT_EQ(Read(), "222 R off");
}

TEST_F(ColorTabModelTest, FrameCommandsChooseTheTarget) {
    host.tool.tool = 9;
    Read();
    EXPECT_EQ(model.GetCheckedTarget(), kTargetRegion);
    // The region is already checked, so asking for it changes nothing and returns false; the
    // switch to the line returns true.
    EXPECT_FALSE(model.SetColorTarget(FALSE));
    EXPECT_TRUE(model.SetColorTarget(TRUE));
    EXPECT_EQ(model.GetCheckedTarget(), kTargetLine);
    EXPECT_EQ(model.GetTargetColor(), 0);
}

TEST_F(ColorTabModelTest, PickedColourGoesToTheCheckedTarget) {
    host.tool.tool = 9;
    host.viewSelection = FALSE;
    Read(); // region checked, second-colour flag set
    model.ApplyColor(300);
    // The first refresh argument is 1 because the view has no selection. Below, a colour for the
    // line is applied without a refresh.
    EXPECT_EQ(host.log, (std::vector<std::string>{"apply 1 300", "refresh 1 0"}));
    // The fake host only logs the call, so this 300 is what the model itself stored for the
    // target.
    EXPECT_EQ(model.GetTargetColor(), 300);

    host.log.clear();
    model.SetColorTarget(TRUE);
    model.ApplyColor(101);
    EXPECT_EQ(host.log, (std::vector<std::string>{"apply 0 101"}));

    // With a view selection the sewing-attribute tab is refreshed without its first argument.
    host.log.clear();
    // There is no update between this change and ApplyColor(), so the refresh argument turning 0
    // shows that the host is asked again after the last update.
    host.viewSelection = TRUE;
    model.CheckTarget(kTargetSecond);
    model.ApplyColor(102);
    EXPECT_EQ(host.log, (std::vector<std::string>{"apply 2 102", "refresh 0 0"}));

    // No target checked: nothing.
    host.log.clear();
    model.CheckTarget(kTargetNone);
    model.ApplyColor(103);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ColorTabModelTest, PickedColourGoesToTheSewingOrderSelection) {
    host.orderExists = TRUE;
    // One kind of part gets its own edit; a mix such as 3 = 1 + 2 or 96 = 32 + 64 falls back to
    // ChangeColor. Mask 5 still counts as text lines and 10 = 2 + 8 as text.
    const struct {
        int mask;
        ColorTabOrderEdit edit;
        bool refresh;
    } cases[] = {
        {1, ColorTabOrderEdit::TextLineColor, true},     {5, ColorTabOrderEdit::TextLineColor, true},
        {2, ColorTabOrderEdit::TextColor, true},         {10, ColorTabOrderEdit::TextColor, true},
        {4, ColorTabOrderEdit::MonogramLineColor, true}, {8, ColorTabOrderEdit::MonogramTextColor, true},
        {16, ColorTabOrderEdit::TextColor, false},       {32, ColorTabOrderEdit::PunchColor, false},
        {64, ColorTabOrderEdit::LineColor, false},       {128, ColorTabOrderEdit::RegionColors, false},
        {256, ColorTabOrderEdit::RegionColors, false},   {384, ColorTabOrderEdit::RegionColors, false},
        {512, ColorTabOrderEdit::ChangeColor, false},    {3, ColorTabOrderEdit::ChangeColor, false},
        {96, ColorTabOrderEdit::ChangeColor, false},
    };
    for (const auto& c : cases) {
        host.orderMask = c.mask;
        host.log.clear();
        CColorTabModel fresh(host, &db);
        fresh.UpdateFromSelection();
        fresh.ApplyColor(210);
        std::vector<std::string> expected;
        // The current colours are set from the lowest bit up, before the edit. Mask 10 logs
        // "current 2 210" and "current 8 210", neither alone. The loop ends at 256, so 512 logs no
        // current colour.
        for (int bit = 1; bit <= 256; bit <<= 1)
            if (c.mask & bit)
                expected.push_back("current " + std::to_string(bit) + " 210" + (c.mask == bit ? " alone" : ""));
        expected.push_back("edit " + std::to_string(int(c.edit)) + " 210");
        if (c.refresh) {
            expected.push_back("invalidate");
            expected.push_back("refresh 0 1");
        }
        expected.push_back("after 210");
        if (c.mask == 128 || c.mask == 256)
            expected.push_back("refresh 0 0"); // the second-colour flag with the region checked
        EXPECT_EQ(host.log, expected) << c.mask;
        EXPECT_EQ(fresh.Targets()[kTargetRegion].id, 210) << c.mask;
    }
}

TEST_F(ColorTabModelTest, TargetColoursAreShownByKind) {
    // The ids lie at the edges of the ranges: 96 and 99 are cutwork, 100 to 103 special with
    // buttons 371 to 374, and their neighbours 95 and 104 are threads.
    const struct {
        int id;
        ColorTabShow show;
        int button;
    } cases[] = {{100, ColorTabShow::Special, 371}, {101, ColorTabShow::Special, 372},
                 {102, ColorTabShow::Special, 373}, {103, ColorTabShow::Special, 374},
                 {96, ColorTabShow::Cutwork, 0},    {99, ColorTabShow::Cutwork, 0},
                 {-1, ColorTabShow::None, 0},       {104, ColorTabShow::Thread, 0},
                 {95, ColorTabShow::Thread, 0},     {200, ColorTabShow::Thread, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyTargetColor(c.id), c.show) << c.id;
        // The lookup gives null for an id that is not special, so the button is compared as 0
        // there.
        const ColorSpecialEntry* entry = FindColorSpecialById(c.id);
        EXPECT_EQ(entry ? entry->button : 0, c.button) << c.id;
        if (entry)
            EXPECT_EQ(FindColorSpecialByButton(c.button), entry);
    }
    EXPECT_EQ(FindColorSpecialById(102)->color, RGB(255, 200, 200));
    EXPECT_EQ(FindColorSpecialById(103)->caption, 985u);
}

TEST_F(ColorTabModelTest, DesignColoursInSewingOrderWithoutSpecialIds) {
    // Ids 96, 100 and 104 are left out while 95 and 105 are listed, so 104 is dropped here
    // although it classifies as a thread. The second 300 adds no row but marks the first one.
    host.sewingOrder = {
        {300, FALSE, FALSE, FALSE}, {100, TRUE, TRUE, FALSE}, {200, FALSE, FALSE, FALSE},
        {96, TRUE, TRUE, TRUE},     {300, FALSE, TRUE, FALSE}, {104, FALSE, FALSE, FALSE},
        {201, FALSE, FALSE, TRUE},  {95, FALSE, FALSE, FALSE}, {105, TRUE, FALSE, FALSE},
    };
    auto rows = model.BuildDesignColors();
    std::string out;
    for (const DesignColorRow& row : rows)
        out += std::to_string(row.id) + (row.marked ? "* " : " ");
    EXPECT_EQ(out, "300* 200 201* 95 105* ");

    // While single parts are selected, a selected object alone marks nothing.
    host.partSelection = TRUE;
    rows = model.BuildDesignColors();
    out.clear();
    for (const DesignColorRow& row : rows)
        out += std::to_string(row.id) + (row.marked ? "* " : " ");
    // 300 was marked by its second flag alone and loses the mark; 105 by its first flag and 201 by
    // its third keep theirs.
    EXPECT_EQ(out, "300 200 201* 95 105* ");
}

TEST_F(ColorTabModelTest, DesignColourScrollReachesTheFirstMarkedRow) {
    // The offset is scrollMax times the marked row divided by the number of rows. Entry 49 in 10
    // columns is row 4 of 5, so 500 * 4 / 5 = 400. At least one column is assumed, so width 0
    // cannot lead to a division by zero, and -1, no marked row, stays at the top.
    const struct {
        int count, firstMarked, width, scrollMax, dy;
    } cases[] = {
        {50, 0, 320, 500, 0},
        {50, 25, 320, 500, 200},  // 10 columns, 5 rows: row 2 of 5
        {50, 49, 320, 500, 400},
        {50, 25, 20, 500, 250},   // narrower than one column: one column, row 25 of 50
        {50, 25, 0, 500, 250},
        {50, -1, 320, 500, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CColorTabModel::DesignColorScroll(c.count, c.firstMarked, c.width, c.scrollMax), c.dy)
            << c.count << " " << c.firstMarked << " " << c.width;
}

} // namespace
