// The object class and panel groups: from the view's objects, the sewing-order window's parts and
// the tool in force.
#include "editor/model/attrrules/sewing/SewAttrPaneCodes.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include <gtest/gtest.h>

namespace {

using Cls = SewAttrObjectClass;

// The parameters run in another order than the fields they fill: both kinds come first and the
// four flags follow with TRUE as default, so a case spells out only the flag it turns off.
// Object(Cls::Shape, 1, 3, FALSE) is a shape with line kind 1, region kind 3 and its line sewing
// off.
SewAttrObjectKinds Object(Cls cls, int lineKind, int regionKind, BOOL lineSew = TRUE, BOOL regionSew = TRUE,
                          BOOL closed = TRUE, BOOL standardFont = TRUE) {
    return {cls, lineSew, lineKind, regionSew, regionKind, closed, standardFont};
}

} // namespace

// The expected codes stand in the order Target, LinePaneCode, RegionPaneCode, MonogramTarget. A
// disagreement costs only the group it concerns: with line sewing on in one shape and off in the
// other the line group falls to 0 while region kind 3 still gives group 5, and one open outline
// clears the region group but leaves line group 2. Punched blocks of kinds 3 and 1 fall back to
// group 15, where kind 1 alone gives 16.
TEST(SewAttrPaneCodes, FromSelectedObjects) {
    struct Case {
        const char* what;
        std::vector<SewAttrObjectKinds> objects;
        SewAttrPaneCodes codes;
    } cases[] = {
        {"satin, fill and programmable fill",
         {Object(Cls::Shape, 0, 0), Object(Cls::Shape, 0, 1), Object(Cls::Shape, 0, 2)},
         {1, 1, 1, 0}},
        {"an open outline among them",
         {Object(Cls::Shape, 1, 1), Object(Cls::Shape, 1, 1, TRUE, TRUE, FALSE)},
         {1, 2, 0, 0}},
        {"line sewing differs", {Object(Cls::Shape, 1, 3), Object(Cls::Shape, 1, 3, FALSE)}, {1, 0, 5, 0}},
        {"line kinds differ", {Object(Cls::Shape, 1, 8), Object(Cls::Shape, 4, 8)}, {1, 0, 4, 0}},
        {"fill and cross", {Object(Cls::Shape, 6, 1), Object(Cls::Shape, 6, 4)}, {1, 7, 0, 0}},
        {"cut line, net fill", {Object(Cls::Shape, 7, 10)}, {1, 8, 11, 0}},
        {"punched block kind 5", {Object(Cls::Punch, 0, 5)}, {3, 9, 15, 0}},
        {"punched piping", {Object(Cls::Punch, 0, 8), Object(Cls::Punch, 0, 8)}, {3, 9, 18, 0}},
        {"punched kinds differ", {Object(Cls::Punch, 0, 3), Object(Cls::Punch, 0, 1)}, {3, 9, 15, 0}},
        {"text region kind 3", {Object(Cls::Text, 4, 3)}, {2, 12, 12, 0}},
        {"text motif line", {Object(Cls::Text, 2, 1)}, {2, 13, 13, 0}},
        {"text cut line", {Object(Cls::Text, 7, 2)}, {2, 0, 14, 0}},
        {"text region off", {Object(Cls::Text, 1, 0, TRUE, FALSE)}, {2, 11, 0, 0}},
        {"text font of its own", {Object(Cls::Text, 1, 1, TRUE, FALSE, TRUE, FALSE)}, {2, 0, 13, 0}},
        {"texts of two fonts",
         {Object(Cls::Text, 1, 1, TRUE, TRUE, TRUE, FALSE), Object(Cls::Text, 1, 2)},
         {2, 0, 12, 0}},
        {"monograms", {Object(Cls::Monogram, 0, 1), Object(Cls::Monogram, 0, 1)}, {2, 10, 13, 1}},
        {"a shape and a text", {Object(Cls::Shape, 1, 1), Object(Cls::Text, 1, 1)}, {0, 0, 0, 0}},
        {"a text on a path", {Object(Cls::PathText, 1, 1)}, {0, 0, 0, 0}},
        {"stitch data", {Object(Cls::Other, 1, 1)}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SewAttrPaneCodeRules::FromObjects(c.objects, FALSE), c.codes) << c.what;
    // The second argument overrides the objects: a shape of line kind 1, which otherwise gives
    // line group 2, yields empty codes once it is TRUE.
    EXPECT_EQ(SewAttrPaneCodeRules::FromObjects({Object(Cls::Shape, 1, 1)}, TRUE), SewAttrPaneCodes());
}

// The mask decides the target and each kind counts only with its valid flag: the second row passes
// region kind 3 with the flag FALSE and gets region group 0. Bits may be combined within one
// target, as in 5 (4 and 1) or 10 (8 and 2), which both give target 2. Joining the shape bits 64
// and 128 gives no codes at all, even with both kinds valid.
TEST(SewAttrPaneCodes, FromSelectedParts) {
    struct Case {
        int mask;
        BOOL lineValid;
        int lineKind;
        BOOL regionValid;
        int regionKind;
        SewAttrPaneCodes codes;
    } cases[] = {
        {32, FALSE, 0, TRUE, 3, {3, 9, 19, 0}}, {32, FALSE, 0, FALSE, 3, {3, 9, 0, 0}},
        {16, TRUE, 0, TRUE, 0, {0, 0, 0, 0}},   {5, TRUE, 7, FALSE, 0, {2, 8, 0, 0}},
        {4, TRUE, 4, FALSE, 0, {2, 12, 0, 0}},  {10, FALSE, 0, TRUE, 3, {2, 0, 5, 0}},
        {64, TRUE, 2, FALSE, 0, {1, 4, 0, 0}},  {128, FALSE, 0, TRUE, 8, {1, 0, 4, 0}},
        {192, TRUE, 1, TRUE, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SewAttrPaneCodeRules::FromParts(c.mask, c.lineValid, c.lineKind, c.regionValid, c.regionKind),
            c.codes)
            << c.mask;
}

// Every case reads the same defaults, so only the flags make the difference. The punch flag wins
// over shapeLine when both are set, and a region flag without its line flag selects nothing for a
// shape.
TEST(SewAttrPaneCodes, FromTheToolInForce) {
    SewAttrDefaultKinds d;
    d.lineSew = TRUE;
    d.lineKind = 4;
    d.regionSew = TRUE;
    d.regionKind = 9;
    d.punchKind = 6;
    d.monogramLineSew = TRUE;
    d.monogramLineKind = 3;
    d.monogramRegionSew = FALSE;
    d.monogramRegionKind = 1;
    d.monogramFontType = -1;
    d.textLineSew = TRUE;
    d.textLineKind = 6;
    // Lies between 300 and 399, both of which the StandardFonts test expects to be refused; the
    // text case therefore gets line group 0 although its line sewing is on.
    d.textFont = 350;
    struct Case {
        const char* what;
        SewAttrContextFlags flags;
        SewAttrPaneCodes codes;
    } cases[] = {
        {"punch", {.punch = TRUE, .shapeLine = TRUE}, {3, 9, 15, 0}},
        {"monogram, region off",
         {.monogramLine = TRUE, .monogramRegion = TRUE, .monogram = TRUE},
         {2, 14, 0, 1}},
        {"text in a small-text font", {.textLine = TRUE, .textRegion = TRUE, .text = TRUE}, {2, 0, 12, 0}},
        {"shape line only", {.shapeLine = TRUE}, {1, 3, 0, 0}},
        {"shape", {.shapeLine = TRUE, .shapeRegion = TRUE}, {1, 3, 10, 0}},
        {"region alone", {.shapeRegion = TRUE}, {0, 0, 0, 0}},
        {"nothing", {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SewAttrPaneCodeRules::FromContext(c.flags, d), c.codes) << c.what;
    // A monogram font of its own shows the region panels with the region sewing off.
    d.monogramFontType = 400;
    EXPECT_EQ(SewAttrPaneCodeRules::FromContext({.monogramRegion = TRUE, .monogram = TRUE}, d),
              (SewAttrPaneCodes{2, 0, 13, 1}));
}

// The samples sit on both sides of each edge: 299 and 400 are accepted around the refused 300 and
// 399, 599 is the last accepted before 600, and 24 is refused between 23 and 25.
TEST(SewAttrPaneCodes, StandardFonts) {
    for (int font : {-1, 0, 23, 25, 299, 400, 599})
        EXPECT_TRUE(SewAttrPaneCodeRules::IsStandardFontId(font)) << font;
    for (int font : {24, 28, 300, 399, 600, 1000})
        EXPECT_FALSE(SewAttrPaneCodeRules::IsStandardFontId(font)) << font;
}

// The pane takes its codes from the view, else the window, else the tool; the focus leaves panels
// that are being hidden.
TEST(SewAttrPaneCodes, ThePaneAsksTheViewFirst) {
    PaneRig rig;
    rig.view.selected = TRUE;
    rig.view.objects = {Object(Cls::Punch, 0, 1)};
    // The window is given a selection as well, one that would yield target 1, so that the target 3
    // below proves the view was asked first.
    rig.window.selected = TRUE;
    rig.window.partMask = 64;
    rig.window.lineKindValid = TRUE;
    rig.pane.ReadSelectionKinds();
    EXPECT_EQ(rig.pane.Target, 3);
    EXPECT_EQ(rig.pane.RegionPaneCode, 16);
    rig.view.selected = FALSE;
    rig.pane.ReadSelectionKinds();
    EXPECT_EQ(rig.pane.Target, 1);
    EXPECT_EQ(rig.pane.LinePaneCode, 1);
    // With both selections gone only the host's flags are left to decide.
    rig.window.selected = FALSE;
    rig.host.flags.monogram = TRUE;
    rig.pane.ReadSelectionKinds();
    EXPECT_EQ(rig.pane.MonogramTarget, 1);
    EXPECT_EQ(rig.host.focusToView, 0);
    // The earlier reads left the focus alone because it was not inside the pane. Now it is, and
    // clearing the flags takes the panels away, so exactly one hand-over to the view is expected.
    rig.paneWindow.focusInside = TRUE;
    rig.host.flags = {};
    rig.pane.ReadSelectionKinds();
    EXPECT_EQ(rig.host.focusToView, 1);
}
