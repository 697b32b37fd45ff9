/*
 * Describes the whole ribbon as constant data, which the frame's building code reads row by row.
 * Small constexpr makers turn their arguments into rows of one common type, and the arrays below
 * string those rows together in display order. The order is the structure: a panel row starts a
 * panel, and rows wrapped in Sub belong to the last element before them that is not so wrapped.
 * Picture numbers are indices into the strips that the category's entry names, or into a group's
 * own strip. Accessors at the end hand out views of these static arrays.
 */
#include "editor/ui/frame/ribbon/RibbonTables.h"

#include "geometry/Units.h"

#include <array>

namespace {

using K = ERibbonKind;

// Takes the row by value and returns a changed copy, so it can wrap the result of the other
// makers. Nesting goes one level deep: a Sub row is never itself a parent.
constexpr CRibbonRow Sub(CRibbonRow row) {
    row.depth = 1;
    return row;
}
// The rows are filled by position: kind, depth, command, label, small picture, large picture,
// keys, menu keys. A change in the order of those fields must be carried through each maker here.
constexpr CRibbonRow Panel(UINT name) {
    return CRibbonRow{K::Panel, 0, 0, name};
}
// A launch of 0 means no launch button in the panel's corner. Panel 8618 passes 5208 and "w", so
// its corner button sends 5208 and has the key tip W.
constexpr CRibbonRow PanelWith(UINT name, bool centerVert, bool justify = false, UINT launch = 0,
                               const char* launchKeys = nullptr) {
    CRibbonRow row{K::Panel, 0, 0, name};
    row.centerVert = centerVert;
    row.justify = justify;
    row.launch = launch;
    row.launchKeys = launchKeys;
    return row;
}
// A picture index of -1 means the element has no picture of that size; with -1 for both, as in
// many menu entries, the entry is text alone.
constexpr CRibbonRow Button(UINT command, UINT label, int small, int large, const char* keys = nullptr) {
    return CRibbonRow{K::Button, 0, command, label, small, large, keys};
}
// A small button without a label: its text is a line feed and its key tip.
constexpr CRibbonRow IconButton(UINT command, int small, const char* keys) {
    CRibbonRow row{K::Button, 0, command, 0, small, -1, keys};
    row.keysInText = true;
    return row;
}
// The command serves as the button's id and is not sent by a click, which just opens the menu. The
// entries follow as Sub rows.
constexpr CRibbonRow MenuButton(UINT command, UINT label, int small, int large, const char* keys = nullptr) {
    return CRibbonRow{K::MenuButton, 0, command, label, small, large, keys};
}
// The two key tips are needed because the button has two targets: keys runs the command, menuKeys
// opens the list of Sub rows.
constexpr CRibbonRow SplitButton(UINT command, UINT label, int small, int large, const char* keys,
                                 const char* menuKeys) {
    return CRibbonRow{K::SplitButton, 0, command, label, small, large, keys, menuKeys};
}
constexpr CRibbonRow Label(UINT label) {
    return CRibbonRow{K::MenuLabel, 0, 0, label};
}
// Its rows stand in groups that bring their own strip, so small starts again from 0 in each group
// and does not count in the category's strip.
constexpr CRibbonRow Unlisted(UINT command, int small, const char* keys) {
    CRibbonRow row{K::UnlistedButton, 0, command, 0, small, -1, keys};
    row.keysInText = true;
    return row;
}
// The row stores just the pointer, so the notes must live as long as the tables; the constants
// below do.
constexpr CRibbonRow Gallery(UINT command, UINT label, int small, int large, const CGalleryNotes* notes) {
    CRibbonRow row{K::Gallery, 0, command, label, small, large};
    row.gallery = notes;
    return row;
}
// Picture 0 must be the select tool in the strips of each category that uses this row, for the
// index is fixed here. TextGallery fixes index 3 in the same way.
constexpr CRibbonRow SelectGallery() {
    return CRibbonRow{K::SelectGallery, 0, 32900, 8811, 0, 0, "s"};
}
constexpr CRibbonRow TextGallery() {
    return CRibbonRow{K::TextGallery, 0, 32904, 8821, 3, 3};
}
// With images left at 0 the buttons of the group draw from the category's strips; else the number
// is the bitmap of the group's own strip.
constexpr CRibbonRow Group(UINT images = 0) {
    CRibbonRow row{K::ButtonGroup, 0, 0, 0};
    row.groupImages = images;
    return row;
}
constexpr CRibbonRow CheckBox(UINT command, UINT label) {
    return CRibbonRow{K::CheckBox, 0, command, label};
}
// The row has no label, so the panel or group around it must tell what the box is for. Without
// items the list is built empty.
constexpr CRibbonRow Combo(UINT command, bool editBox, int width, const char* keys, std::span<const UINT> items = {}) {
    CRibbonRow row{K::ComboBox, 0, command, 0, -1, -1, keys};
    row.editBox = editBox;
    row.width = width;
    row.listNotResizable = true;
    row.items = items;
    return row;
}
// min, max and value share one unit, tenths, as the factors from Units show: a maximum of 100 *
// Units::kTenthsPerMm is 100 millimetres.
constexpr CRibbonRow LengthEdit(UINT command, UINT label, int width, int min, int max, int value, const char* keys,
                                bool colon) {
    CRibbonRow row{K::LengthEdit, 0, command, label, -1, -1, keys};
    row.width = width;
    row.min = min;
    row.max = max;
    row.value = value;
    row.labelColon = colon;
    return row;
}
constexpr CRibbonRow Slider(UINT command, int width, int min, int max, int page, int pos) {
    CRibbonRow row{K::Slider, 0, command, 0};
    row.width = width;
    row.min = min;
    row.max = max;
    // The page size travels in listType and the position in value, as the row has no fields of its
    // own for them; the builder reads them back the same way.
    row.listType = page;
    row.value = pos;
    return row;
}
constexpr CRibbonRow ThreadButton(UINT command, int small, const char* keys) {
    CRibbonRow row{K::ThreadButton, 0, command, 0, small, -1, keys};
    row.keysInText = true;
    return row;
}
// Leaves keysInText unset, so the label is shown; ThreadButton above sets it and shows just the
// picture.
constexpr CRibbonRow LabelledThreadButton(UINT command, UINT label, int small, int large) {
    return CRibbonRow{K::ThreadButton, 0, command, label, small, large};
}
// listType tells the factory which list to offer. The tables pass different numbers for lines and
// for regions, such as 0 and 3 in context 8429.
constexpr CRibbonRow SewKindCombo(UINT command, int listType, const char* keys) {
    CRibbonRow row{K::SewKindCombo, 0, command, 0, -1, -1, keys};
    row.listType = listType;
    row.width = 200;
    return row;
}
constexpr CRibbonRow FontCombo(UINT command, int width, const char* keys) {
    CRibbonRow row{K::FontCombo, 0, command, 0, -1, -1, keys};
    row.width = width;
    return row;
}
constexpr CRibbonRow SeparatorLine() {
    return CRibbonRow{K::SeparatorLine, 0, 0, 0};
}
constexpr CRibbonRow ColumnBreak() {
    return CRibbonRow{K::ColumnBreak, 0, 0, 0};
}

// ---- gallery notes ----
constexpr UINT kPunchTips[] = {4101, 4102, 4103, 4104, 4105};
// By position: the groups as name and bitmap, their count, whether a click opens the grid, items
// per row, the item marked at first, the tips, and whether the menu's size is fixed. Here one
// group of five items fills one row, with none marked.
constexpr CGalleryNotes kPunchGallery{{{8831, 8105}}, 1, true, 5, -1, kPunchTips, false};
constexpr UINT kCurveTips[] = {4111, 4112, 4113, 4114, 4115, 4116, 4117, 4118};
// Both groups share one run of tips: 4111 to 4114 name the first group and 4115 to 4118 the
// second. SelectCurveGalleryItem relies on the same split at 4.
constexpr CGalleryNotes kCurveGallery{{{8841, 8106}, {8842, 8107}}, 2, true, 4, -1, kCurveTips, true};
constexpr UINT kShapeTips[] = {1835, 1837, 1840, 1836, 1838, 1839};
// A tip belongs to the item at its own position, so the third picture takes 1840, and the string
// ids need not rise. A click runs the shape command at once, since clickOpensGrid is false.
constexpr CGalleryNotes kShapeGallery{{{8512, 8108}}, 1, false, 3, -1, kShapeTips, true};
// The items are the first presets of the special shape tool, each named by its tip.
constexpr UINT kSpecialShapeTips[] = {8870, 8871, 8872, 8873, 8874, 8875, 8876, 8877};
constexpr CGalleryNotes kSpecialShapeGallery{{{8514, 8109}}, 1, false, 4, -1, kSpecialShapeTips, true};
constexpr UINT kZoomTips[] = {140, 141};
constexpr CGalleryNotes kZoomGallery{{{8816, 8134}}, 1, true, 2, -1, kZoomTips, false};
constexpr UINT kStampTips[] = {4147, 4148};
constexpr CGalleryNotes kStampGallery{{{8565, 8112}}, 1, true, 3, -1, kStampTips, false};
constexpr UINT kLayoutCopyTips[] = {8833, 8834, 8835};
constexpr CGalleryNotes kLayoutCopyGallery{{{8597, 8115}}, 1, true, 3, -1, kLayoutCopyTips, false};

// The order here is the order in the list: index 0 is string 8661 and index 1 is 8660.
constexpr UINT kOpenClosedItems[] = {8661, 8660};

// ---- category 1 ----
constexpr CRibbonRow kCategory1[] = {
    Panel(8811), SelectGallery(),
    Panel(46), Button(57635, 48, 58, -1), Button(57634, 49, 59, -1), Button(57637, 47, 60, -1),
    Button(8231, 8818, 61, -1), Button(8230, 8817, 62, -1),
    Panel(8510), TextGallery(), ColumnBreak(), Gallery(32908, 8830, 6, 6, &kPunchGallery), ColumnBreak(),
    Gallery(32907, 8840, 12, 12, &kCurveGallery), Gallery(32905, 8511, 21, 21, &kShapeGallery),
    Gallery(32906, 8513, 28, 28, &kSpecialShapeGallery),
    Panel(8517), MenuButton(8213, 8518, 54, 54), Sub(Label(8519)), Sub(Button(8214, 8520, 63, -1)),
    Sub(Button(8215, 8521, 64, -1)), Sub(Button(8216, 8522, 65, -1)), Sub(Button(8963, 8523, 66, -1)),
    Sub(Button(32786, 8524, 67, -1)),
    Panel(8516), Gallery(32902, 8800, 82, 56, &kZoomGallery), Sub(Button(142, 8803, 75, -1)),
    Sub(Button(143, 8804, 76, -1)), Sub(Button(144, 8805, 77, -1)), Button(32903, 8807, 81, 59), ColumnBreak(),
    Button(32909, 8515, 53, 53),
    Panel(8837), Button(32787, 8838, 72, 60),
    Panel(8526), MenuButton(8967, 8527, 55, 55), Sub(Label(8528)), Sub(Button(8295, 8529, 68, -1)),
    Sub(Button(8296, 8530, 69, -1)), Sub(Button(32779, 8531, 70, -1)), Sub(Button(8298, 8532, 71, -1)),
};

// Each entry is command, label and small picture, the picture counted in the strip of category 1.
// Commands 57643 and 57644 are in no panel, yet kQuickAccess lists them, so these entries are what
// the toolbar finds for them.
constexpr CHiddenCommand kHidden1[] = {{375, 8854, 73}, {57643, 8535, 56}, {57644, 8536, 57}};

// ---- category 2 ----
constexpr CRibbonRow kCategory2[] = {
    Panel(8811), SelectGallery(),
    Panel(8539), MenuButton(8300, 8540, 15, -1), Sub(Label(8541)), Sub(Button(8301, 8542, -1, -1)),
    Sub(Button(8302, 8543, -1, -1)), Sub(Label(8544)), Sub(Button(8303, 8545, -1, -1)), Sub(Button(8304, 8546, -1, -1)),
    Sub(Button(8305, 8547, -1, -1)), Sub(Label(8548)), Sub(Button(8306, 8549, -1, -1)), Button(8310, 8550, 8, -1),
    Panel(8552), MenuButton(8307, 8553, 3, 3), Sub(Label(8552)), Sub(Button(8320, 8553, 3, -1)),
    Sub(Button(8321, 8554, -1, -1)),
    Panel(8556), Button(32810, 8557, 9, -1), Button(32811, 8558, 10, -1), MenuButton(8308, 8559, 11, -1, "h"),
    Sub(Label(8559)), Sub(Button(32807, 8560, 11, -1)), Sub(Button(32809, 8561, -1, -1)),
    Panel(8563), Gallery(32911, 8564, 4, 4, &kStampGallery), MenuButton(8360, 8566, 6, 6), Sub(Label(8567)),
    Sub(Button(8361, 8568, 12, -1)), Sub(Button(8363, 8570, 14, -1)), Sub(Button(8362, 8569, 13, -1)),
};

// ---- category 3 ----
constexpr CRibbonRow kCategory3[] = {
    Panel(8811), SelectGallery(),
    Panel(8576), MenuButton(32834, 8577, 3, 3), Sub(Label(8578)), Sub(Button(32835, 8579, 10, -1)),
    Sub(Button(32836, 8580, 11, -1)), Sub(Button(32837, 8581, 12, -1)), Sub(Label(8582)),
    Sub(Button(32838, 8583, 13, -1)), Sub(Button(32839, 8584, 14, -1)), Sub(Button(32840, 8585, 15, -1)),
    Sub(Label(8809)), Sub(Button(32800, 8586, -1, -1)), Button(32777, 8587, 16, -1), Button(32776, 8588, 17, -1),
    Button(32833, 8589, 18, -1), ColumnBreak(), MenuButton(8390, 8590, 4, 4), Sub(Label(8591)),
    Sub(Button(32771, 8591, 4, -1, "f")), Sub(Button(32772, 8592, -1, -1)), Button(8395, 8593, 5, 5),
    Panel(8595), Gallery(32912, 8596, 6, 6, &kLayoutCopyGallery), ColumnBreak(), Button(32913, 8598, 9, 9),
    SeparatorLine(), Group(8117), Sub(Unlisted(8959, 0, "1")), Sub(Unlisted(8960, 1, "2")), Sub(Unlisted(8961, 2, "3")),
    Group(8116), Sub(Unlisted(8956, 0, "4")), Sub(Unlisted(8957, 1, "5")), Sub(Unlisted(8958, 2, "6")),
    // The distance field shows the gap the frame starts the layout copy tool with.
    LengthEdit(8962, 5084, 50, 0, 100 * Units::kTenthsPerMm, 5, "li", true),
};

// ---- category 4 ----
constexpr CRibbonRow kCategory4[] = {
    Panel(8601), MenuButton(8968, 8602, 0, 0), Sub(Label(8603)), Sub(Button(5200, 8604, 6, -1)),
    Sub(Button(5201, 8605, 7, -1)), Sub(Button(5202, 8606, 8, -1)), Sub(Button(5203, 8607, 9, -1)), Sub(Label(8809)),
    Sub(Button(5206, 8608, -1, -1)), MenuButton(8969, 8609, 13, -1), Sub(Label(8610)), Sub(Button(5204, 8611, 14, -1)),
    Sub(Button(5205, 8612, 15, -1)), Button(5207, 8613, 10, -1), Slider(5225, 70, 0, 4, 1, 2),
    Panel(8539), Button(5226, 8614, 11, -1), Button(5227, 8615, 12, -1), Button(8410, 8616, 0, -1),
    PanelWith(8618, false, false, 5208, "w"), Button(8411, 8619, 1, 1), MenuButton(8412, 8620, 2, 2, "1"),
    Sub(Label(8620)), Sub(Button(8413, 8624, -1, -1)), Sub(Button(8415, 8626, -1, -1)), Sub(Button(8414, 8625, -1, -1)),
    Sub(Button(8416, 8627, -1, -1)), MenuButton(8417, 8621, 3, 3, "2"), Sub(Label(8621)),
    Sub(Button(8418, 8624, -1, -1)), Sub(Button(8419, 8627, -1, -1)), MenuButton(8420, 8622, 4, 4, "x"),
    Sub(Label(8622)), Sub(Button(8421, 8624, -1, -1)), Sub(Button(8423, 8626, -1, -1)), Sub(Button(8422, 8625, -1, -1)),
    ColumnBreak(), Button(8424, 8623, 5, 5),
};

// ---- category 5 ----
constexpr CRibbonRow kCategory5[] = {
    Panel(8631), Button(8400, 8632, 0, 0), SplitButton(8401, 8633, 1, 1, "p", "x"), Sub(Button(8403, 8635, -1, -1)),
    SplitButton(8402, 8634, 2, 2, "r", "y"), Sub(Button(470, 8649, -1, -1)),
    Panel(8636), Button(32768, 8637, 3, 3), Button(471, 8638, 4, 4), Button(32769, 8639, 5, 5), CheckBox(8900, 8648),
    CheckBox(8901, 8640), CheckBox(6252, 8641), CheckBox(280, 8642),
    Panel(8643), CheckBox(8405, 8644), CheckBox(8407, 8645), CheckBox(8408, 8646),
    LengthEdit(8406, 8647, 50, 1, Units::kTenthsPerInch, 25, nullptr, false),
};

// ---- the contextual categories ----
// The line and region attribute rows of panel 8652, with the images of the category's strips.
#define ATTRIBUTE_ROWS(lineSew, colour, regionSew, lineCombo, lineList, regionCombo, regionList)                \
    Panel(8652), Group(), Sub(IconButton(317, lineSew, "ls")), Sub(ThreadButton(313, colour, "lc")),            \
        Sub(SewKindCombo(lineCombo, lineList, "la")), Group(), Sub(IconButton(318, regionSew, "rs")),           \
        Sub(ThreadButton(315, colour, "rc")), Sub(SewKindCombo(regionCombo, regionList, "ra"))
// A macro, since a function could return just one row and this adds a whole panel to the list. The
// five buttons take five pictures in a row from first on: OBJECT_PANEL(6) uses 6 to 10, so the
// strip must keep them together in this order.
#define OBJECT_PANEL(first)                                                                                     \
    Panel(8539), Button(32828, 8653, first, -1), Button(715, 8654, first + 1, -1),                              \
        Button(8950, 8655, first + 2, -1), Button(8951, 8656, first + 3, -1), Button(9422, 8657, first + 4, -1)

// The arguments read: picture 4 for the line's sew button, 3 for both thread buttons, 5 for the
// region's sew button, then combo 312 with list 0 for lines and 314 with list 3 for regions.
constexpr CRibbonRow kContext8429[] = {
    Panel(8811), SelectGallery(), ATTRIBUTE_ROWS(4, 3, 5, 312, 0, 314, 3), OBJECT_PANEL(6),
};

// The pictures run on without a gap: 3 to 10 for the eight icon buttons, 11 to 13 for the
// attribute rows and 14 to 18 for the object panel. A picture put in between shifts the numbers
// after it.
constexpr CRibbonRow kContext8430[] = {
    Panel(8811), SelectGallery(),
    Panel(8510), Group(), Sub(IconButton(8431, 3, "1")), Sub(IconButton(8432, 4, "2")), Sub(IconButton(8433, 5, "3")),
    Sub(IconButton(8434, 6, "4")), Group(), Sub(IconButton(8435, 7, "5")), Sub(IconButton(8436, 8, "6")),
    Sub(IconButton(8437, 9, "7")), Sub(IconButton(8438, 10, "8")),
    PanelWith(8659, true), Combo(308, false, 75, "t", kOpenClosedItems),
    ATTRIBUTE_ROWS(12, 11, 13, 312, 0, 314, 3), OBJECT_PANEL(14),
};

// Uses the same strips as context 8429, so its picture numbers must stay equal to those; a change
// to one strip touches both.
constexpr CRibbonRow kContext8440[] = {
    Panel(8811), SelectGallery(), PanelWith(8664, true), Combo(1120, true, 50, "e"),
    ATTRIBUTE_ROWS(4, 3, 5, 312, 0, 314, 3), OBJECT_PANEL(6),
};

// The attribute rows use combos 377 and 1123 with lists 1 and 4, where the other contexts use 312
// and 314 with 0 and 3. ATTRIBUTE_ROWS opens its own panel, so it ends the font panel before it.
constexpr CRibbonRow kContext8442[] = {
    Panel(8811), SelectGallery(), Panel(8510), TextGallery(),
    PanelWith(8667, true, true, 32844, "ft"), FontCombo(302, 200, "ff"), Group(), Sub(Combo(1122, true, 50, "fs")),
    Group(),
    ATTRIBUTE_ROWS(8, 7, 9, 377, 1, 1123, 4),
    Panel(8539), Button(32825, 8669, 6, 6), Button(8953, 8671, 12, -1), Button(32829, 8653, 10, -1),
    Button(32849, 8670, 11, -1),
};

// Written out by hand because there are region attributes alone: ATTRIBUTE_ROWS would bring the
// line group too. The combo has its own id 332 and list 5.
constexpr CRibbonRow kContext8450[] = {
    Panel(8811), SelectGallery(),
    Panel(8510), Button(8451, 8674, 3, -1), Button(8452, 8675, 4, -1), Button(8453, 8676, 5, -1),
    Button(8454, 8677, 6, -1), Button(8455, 8678, 7, -1),
    PanelWith(8652, true), Group(), Sub(ThreadButton(315, 8, "rc")), Sub(SewKindCombo(332, 5, "ra")),
    Panel(8539), Button(32830, 8653, 9, -1),
};

constexpr CRibbonRow kContext8457[] = {
    Panel(8811), SelectGallery(),
    Panel(8681), Button(32910, 8682, 3, 3),
    Panel(8539), LabelledThreadButton(8952, 8683, 4, 4), Button(32858, 8684, 5, 5), Button(32826, 8685, 6, 6),
};

#undef ATTRIBUTE_ROWS
#undef OBJECT_PANEL

// A context id of 0 makes a standing category; any other value makes a contextual one, with that
// id, a caption and a colour number. Category 1 must stay first, because the builder hangs the
// hidden commands on the front entry. The six contextual entries share the name 8650 and are told
// apart by id and caption.
constexpr CRibbonCategoryDef kCategories[] = {
    {45, 8102, 8101, 0, 0, 0, kCategory1},
    {8538, 8111, 8110, 0, 0, 0, kCategory2},
    {8575, 8114, 8113, 0, 0, 0, kCategory3},
    {8600, 8119, 8118, 0, 0, 0, kCategory4},
    {8630, 8121, 8120, 0, 0, 0, kCategory5},
    {8650, 8123, 8122, 8429, 8651, 2, kContext8429},
    {8650, 8125, 8124, 8430, 8658, 2, kContext8430},
    {8650, 8123, 8122, 8440, 8663, 2, kContext8440},
    {8650, 8131, 8130, 8442, 8666, 7, kContext8442},
    {8650, 8129, 8128, 8450, 8673, 4, kContext8450},
    {8650, 8133, 8132, 8457, 8680, 6, kContext8457},
};

// Each command needs an element elsewhere on the ribbon: 8964 is in the application menu, 8400 to
// 8402 are in category 5, and 57643 and 57644 are hidden entries of category 1.
constexpr UINT kQuickAccess[] = {8964, 57600, 57601, 57603, 8400, 8401, 8402, 57643, 57644};

// Gathers the group bitmaps of the gallery notes above, plus 8103 and 8104, which the frame's
// set-up methods name directly. A gallery given a new bitmap needs it added here as well, for
// nothing derives this list from the notes.
constexpr UINT kGalleryBitmaps[] = {8103, 8104, 8105, 8106, 8107, 8108, 8109, 8112, 8115, 8134};

} // namespace

namespace RibbonTables {

// The view points at a static array, so it stays valid throughout and its entries keep their
// addresses; BuildCategories depends on that to recognise the first one.
std::span<const CRibbonCategoryDef> Categories() {
    return kCategories;
}

std::span<const CHiddenCommand> HiddenCommandsOfCategory1() {
    return kHidden1;
}

std::span<const UINT> QuickAccessCommands() {
    return kQuickAccess;
}

// Zero means no picture, and GetTooltipImages then returns null without filling its cache. The
// four commands are buttons of panel 8618 in category 4.
UINT TooltipBitmap(UINT command) {
    switch (command) {
    case 8411:
        return 3800;
    case 8412:
        return 3801;
    case 8417:
        return 3805;
    case 8420:
        return 3807;
    default:
        return 0;
    }
}

std::span<const UINT> GalleryBitmaps() {
    return kGalleryBitmaps;
}

} // namespace RibbonTables
