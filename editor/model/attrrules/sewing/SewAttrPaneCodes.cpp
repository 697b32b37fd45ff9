/*
 * Turns stored sewing kinds into the object class and the two pane codes that decide which panel
 * groups appear. Each public entry settles the class first, then looks the line and region kinds
 * up in small kind-to-code tables through CodeOf. For a selection of objects, FirstCommonCode
 * first requires that they agree on the kind. No state is kept between calls: the result is
 * returned by value, and a default SewAttrPaneCodes, all zeros, means that there is nothing to
 * edit.
 */
#include "editor/model/attrrules/sewing/SewAttrPaneCodes.h"

#include "editor/model/objects/base/SewKinds.h"

#include <algorithm>
#include <utility>

namespace {

// (stored kind, pane code) in the order the kinds are tried.
using KindCodes = std::initializer_list<std::pair<int, int>>;

// The fallback belongs to the caller, because an unlisted kind does not mean the same everywhere:
// with 0 the panel group is hidden, while 12 or 15 keeps the text or punched satin panels in view.
int CodeOf(int kind, KindCodes table, int none) {
    for (const auto& [k, code] : table)
        if (k == kind)
            return code;
    return none;
}

// The code of the first kind of the table that every object has; none when they share no kind
// of the table.
template <class Kind>
int FirstCommonCode(const std::vector<SewAttrObjectKinds>& objects, Kind kindOf, KindCodes table, int none) {
    // Needs at least one object, since front() of an empty vector is undefined. FromObjects
    // returns before it gets here with an empty selection.
    const int first = kindOf(objects.front());
    for (const SewAttrObjectKinds& o : objects)
        if (kindOf(o) != first)
            return none;
    return CodeOf(first, table, none);
}

// The objects agree on a switch and it is on.
template <class Switch> bool AllOn(const std::vector<SewAttrObjectKinds>& objects, Switch on) {
    // An empty list also counts as all on, so this relies on the same check for an empty selection
    // in FromObjects.
    return std::all_of(objects.begin(), objects.end(), [&](const SewAttrObjectKinds& o) { return on(o); });
}

bool AllOfClass(const std::vector<SewAttrObjectKinds>& objects, SewAttrObjectClass cls) {
    return std::all_of(objects.begin(), objects.end(),
                       [cls](const SewAttrObjectKinds& o) { return o.cls == cls; });
}

// Stored kinds and pane codes do not run in step: stored kind 4 is pane code 12, while kinds 2 and
// 3 are 13 and 14. Adding a constant to the kind would therefore give the wrong panels. Kind 7 has
// no entry here, so a text of that kind gets the caller's fallback.
const KindCodes kTextLineCodes = {{0, 10}, {1, 11}, {4, 12}, {2, 13}, {3, 14}, {5, 15}, {6, 16}};
const KindCodes kTextRegionCodes = {{0, 12}, {1, 13}, {2, 14}};
const KindCodes kShapeLineCodes = {{0, 1}, {1, 2}, {4, 3}, {2, 4}, {3, 5}, {5, 6}, {6, 7}, {7, 8}};
const KindCodes kShapeRegionCodes = {{0, 1}, {1, 2}, {2, 3}, {8, 4},  {3, 5},  {4, 6},
                                     {5, 7}, {6, 8}, {7, 9}, {9, 10}, {10, 11}};
const KindCodes kPunchRegionCodes = {{0, 15}, {1, 16}, {2, 17}, {8, 18}, {3, 19}};

// Mixed kinds end differently for the two groups. Two texts with line kinds 0 and 1 give line code
// 0 and hide the line panels; with region kinds 0 and 2 they give region code 12, so the region
// panels stay.
SewAttrPaneCodes TextCodes(const std::vector<SewAttrObjectKinds>& objects, bool monogram) {
    SewAttrPaneCodes codes{SewAttrTargetText, 0, 0, monogram ? 1 : 0};
    const bool standard = AllOn(objects, [](const SewAttrObjectKinds& o) { return o.standardFont; });
    const bool lineOn = AllOn(objects, [](const SewAttrObjectKinds& o) { return o.lineSew; });
    const bool regionOn = AllOn(objects, [](const SewAttrObjectKinds& o) { return o.regionSew; });
    // One text in a non-standard font is enough to hide the line panels for the whole selection,
    // even if line sewing is on for all of them.
    if (standard && lineOn)
        codes.lineCode = FirstCommonCode(
            objects, [](const SewAttrObjectKinds& o) { return o.lineKind; }, kTextLineCodes, 0);
    // Texts in another font always show their region panels.
    if (!standard || regionOn)
        codes.regionCode = FirstCommonCode(
            objects, [](const SewAttrObjectKinds& o) { return o.regionKind; }, kTextRegionCodes, 12);
    return codes;
}

SewAttrPaneCodes ShapeCodes(const std::vector<SewAttrObjectKinds>& objects) {
    SewAttrPaneCodes codes{SewAttrTargetShape, 0, 0, 0};
    if (AllOn(objects, [](const SewAttrObjectKinds& o) { return o.lineSew; }))
        codes.lineCode = FirstCommonCode(
            objects, [](const SewAttrObjectKinds& o) { return o.lineKind; }, kShapeLineCodes, 0);
    // A region needs a closed outline, so a single open shape in the selection hides the region
    // panels for all.
    if (AllOn(objects, [](const SewAttrObjectKinds& o) { return o.regionSew && o.closed; })) {
        const auto regionKind = [](const SewAttrObjectKinds& o) { return o.regionKind; };
        codes.regionCode = FirstCommonCode(objects, regionKind, kShapeRegionCodes, 0);
        // Satin, fill and programmable fill mixed share the satin panels.
        const bool onlyBasic = AllOn(objects, [](const SewAttrObjectKinds& o) {
            return o.regionKind == REGION_SATIN || o.regionKind == REGION_FILL || o.regionKind == REGION_PROG;
        });
        // One satin and one fill shape get 0 from FirstCommonCode and 1 here. With a piping shape
        // added, onlyBasic is false and the code stays 0.
        if (codes.regionCode == 0 && onlyBasic)
            codes.regionCode = 1;
    }
    return codes;
}

} // namespace

namespace SewAttrPaneCodeRules {

// The text and punched tables also take region kinds missing from kTextRegionCodes and
// kPunchRegionCodes, and give them the shape codes: text region kind 3 becomes 5 here, but 12
// through TextCodes. Exchanging one table for the other changes results.
int KindToPaneCode(int kind, BOOL isLine, int target) {
    const bool text = target == SewAttrTargetText;
    if (isLine)
        return text ? CodeOf(kind, {{0, 10}, {1, 11}, {2, 13}, {3, 14}, {4, 12}, {5, 15}, {6, 16}, {7, 8}}, 0)
                    : CodeOf(kind, {{0, 1}, {1, 2}, {2, 4}, {3, 5}, {4, 3}, {5, 6}, {6, 7}, {7, 8}}, 0);
    if (text)
        return CodeOf(
            kind,
            {{0, 12}, {1, 13}, {2, 14}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 4}, {9, 10}, {10, 11}},
            0);
    if (target == SewAttrTargetPunch)
        return CodeOf(
            kind,
            {{0, 15}, {1, 16}, {2, 17}, {3, 19}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 18}, {9, 10}, {10, 11}},
            0);
    return CodeOf(kind, kShapeRegionCodes, 0);
}

// Every class test must hold for the whole selection, so one object of another class makes them
// all fail and the last return shows no panels. A selection of path texts alone ends the same way.
SewAttrPaneCodes FromObjects(const std::vector<SewAttrObjectKinds>& objects, BOOL layoutCopyShown) {
    if (objects.empty() || layoutCopyShown)
        return {};
    if (AllOfClass(objects, SewAttrObjectClass::Punch))
        return {SewAttrTargetPunch, 9,
                FirstCommonCode(
                    objects, [](const SewAttrObjectKinds& o) { return o.regionKind; }, kPunchRegionCodes, 15),
                0};
    if (AllOfClass(objects, SewAttrObjectClass::Monogram))
        return TextCodes(objects, true);
    if (AllOfClass(objects, SewAttrObjectClass::PathText))
        return {};
    if (AllOfClass(objects, SewAttrObjectClass::Text))
        return TextCodes(objects, false);
    if (AllOfClass(objects, SewAttrObjectClass::Shape))
        return ShapeCodes(objects);
    return {};
}

// Only masks made of parts of one sort are listed: 1, 4 or both (5) are text lines, 2, 8 or both
// (10) text regions. A mask that joins a line and a region part, such as 192 (64 + 128), falls to
// the default and shows nothing. A kind that is not valid gives code 0, also for punched parts,
// where FromObjects would fall back to 15.
SewAttrPaneCodes FromParts(int mask, BOOL lineKindValid, int lineKind, BOOL regionKindValid, int regionKind) {
    const auto code = [&](int target, BOOL line) {
        const BOOL valid = line ? lineKindValid : regionKindValid;
        return valid ? KindToPaneCode(line ? lineKind : regionKind, line, target) : 0;
    };
    switch (mask) {
    case 32:
        return {SewAttrTargetPunch, 9, code(SewAttrTargetPunch, FALSE), 0};
    case 1:
    case 4:
    case 5:
        return {SewAttrTargetText, code(SewAttrTargetText, TRUE), 0, 0};
    case 2:
    case 8:
    case 10:
        return {SewAttrTargetText, 0, code(SewAttrTargetText, FALSE), 0};
    case 64:
        return {SewAttrTargetShape, code(SewAttrTargetShape, TRUE), 0, 0};
    case 128:
        return {SewAttrTargetShape, 0, code(SewAttrTargetShape, FALSE), 0};
    default:
        return {};
    }
}

// The order of the tests is the priority when several flags are set: punch, monogram, text, then
// shape. A target can be returned with both codes 0, when the tool's class is known but its sewing
// is switched off.
SewAttrPaneCodes FromContext(const SewAttrContextFlags& flags, const SewAttrDefaultKinds& d) {
    const KindCodes letterLine = {{0, 10}, {1, 11}, {2, 13}, {3, 14}, {4, 12}, {5, 15}, {6, 16}};
    if (flags.punch)
        return {SewAttrTargetPunch, 9, CodeOf(d.punchKind, kPunchRegionCodes, 15), 0};
    if (flags.monogram) {
        SewAttrPaneCodes codes{SewAttrTargetText, 0, 0, 1};
        if (flags.monogramLine && d.monogramLineSew)
            codes.lineCode = CodeOf(d.monogramLineKind, letterLine, 0);
        // A monogram font of its own shows the region panels even with the region sewing off.
        if (flags.monogramRegion && (d.monogramRegionSew || d.monogramFontType != -1))
            codes.regionCode = CodeOf(d.monogramRegionKind, kTextRegionCodes, 0);
        return codes;
    }
    if (flags.text) {
        SewAttrPaneCodes codes{SewAttrTargetText, 0, 0, 0};
        if (flags.textLine && d.textLineSew && IsStandardFontId(d.textFont))
            codes.lineCode = CodeOf(d.textLineKind, letterLine, 0);
        // Unlike TextCodes, a non-standard font does not force the region panels here; the region
        // sewing must be on.
        if (flags.textRegion && d.textRegionSew)
            codes.regionCode = CodeOf(d.textRegionKind, kTextRegionCodes, 0);
        return codes;
    }
    if (flags.shapeLine) {
        SewAttrPaneCodes codes{SewAttrTargetShape, 0, 0, 0};
        if (d.lineSew)
            codes.lineCode = KindToPaneCode(d.lineKind, TRUE, SewAttrTargetShape);
        if (flags.shapeRegion && d.regionSew)
            codes.regionCode = CodeOf(d.regionKind, kShapeRegionCodes, 0);
        return codes;
    }
    return {};
}

bool IsStandardFontId(int font) {
    return font < 600 && !(font >= 300 && font <= 399) && font != 24 && font != 28;
}

} // namespace SewAttrPaneCodeRules
