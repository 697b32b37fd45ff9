/*
 * Checks the key table as data: the order and uniqueness of its rows, the attribute each row
 * points to, its form, its edition and its defaults. Several tests walk the whole table and derive
 * what a row should hold from its key's spelling or from the row before it, so a slip in one row
 * is reported with that row's key. Others pin chosen keys to fixed values. Row order matters
 * beyond the position test, since the inch test takes the preceding row as the metric partner.
 */
#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/attrsets/AttrSetValues.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Positions count from 1, which leaves 0 to mean that the key is not in the table. The subtraction
// relies on the lookup returning a pointer into the table itself and not to a copy.
int Position(const char* key) {
    const AttrSetKey* row = FindAttrSetKey(key);
    return row ? int(row - AttrSetKeys().data()) + 1 : 0;
}

// Replaces only the first match and returns the text unchanged if there is none, so calls can be
// nested without asking whether a part occurs.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(AttrSetKeys, WriterPositionsOfTheSetLines) {
    ASSERT_EQ(AttrSetKeys().size(), size_t(kAttrSetKeyCount));
    // Many of these sit where one group of keys ends and the next begins, such as 53 and 54, 164
    // and 165, or 241 and 242. Inserting or removing a row shifts all later positions, so the
    // first failing case shows roughly where it happened.
    const std::pair<const char*, int> cases[] = {
        {"PathLineRunTime", 1},
        {"PathLineCutNeedle", 53},
        {"PathRegionUndersew", 54},
        {"PathRegionNetFillDirection", 164},
        {"PunchRunPitch10_mm", 165},
        {"PunchBlockUndersewTypeV8", 173},
        {"PunchBlockMotifRunPitch100_inch", 241},
        {"TextLineUndersew", 242},
        {"TextLineConnectionPointType", 293},
        {"TextRegionTileUseStepPitchFrequency", 319},
        {"MonogramLineCandleStartEnd", 370},
        {"MonogramLineConnectionPointType", 371},
        {"MonogramRegionPullCompensation100_inch", 377},
        {"MonogramRegionConnectionPointType", 378},
        {"MonogramRegionTileUseStepPitchFrequency", 397},
    };
    for (const auto& [key, position] : cases)
        EXPECT_EQ(Position(key), position) << key;
    // insert reports false for a name already present, which exposes a key listed twice.
    std::set<std::string> names;
    for (const AttrSetKey& row : AttrSetKeys())
        EXPECT_TRUE(names.insert(row.key).second) << row.key;
}

TEST(AttrSetKeys, LookupIsExact) {
    EXPECT_NE(FindAttrSetKey("PathRegionTileDirection"), nullptr);
    // A shortened name, another case, a trailing space, an empty name and a whole "key=value" text
    // must all miss, so callers have to split a line before looking up its key.
    for (const char* key : {"PathRegionTileDir", "pathLineRunTime", "PathLineRunTime ", "",
                            "PathLineRunTime=1", "PunchBlockUseMotif1Pat"})
        EXPECT_EQ(FindAttrSetKey(key), nullptr) << key;
}

// A wrong attribute number in a row would send a file's value to another attribute: every key
// of the outline must name the attribute whose own key it is, and each letter key the attribute
// of the outline key of its stem.
TEST(AttrSetKeys, OutlineAndLetterKeysNameTheirOutlineAttribute) {
    for (const AttrSetKey& row : AttrSetKeys()) {
        // Rows of the punched object and rows with a negative attribute number do not point into
        // the outline's attribute table.
        if (row.cls == AttrSetClass::Punch || row.attr < 0)
            continue;
        std::string key = row.key;
        if (row.cls != AttrSetClass::Path) {
            key = Replaced(Replaced(key, "Monogram", "Path"), "Text", "Path");
            // These parts are spelled differently in letter keys:
            // "TextRegionTileUseStepPitchFrequency" becomes "PathRegionTileUseStepPitchFrequency"
            // above and "PathRegionTileBaseSew" here.
            key = Replaced(Replaced(key, "ZigzagSharpCornerType", "SharpCornerType"),
                           "TileUseStepPitchFrequency", "TileBaseSew");
            if (key.ends_with("TileDir"))
                key += "ection";
        }
        // The longer "100_inch" has to go first: "PathLineRunPitch100_inch" becomes
        // "PathLineRunPitch10_mm", but replacing "_inch" first would leave
        // "PathLineRunPitch10010_mm".
        key = Replaced(Replaced(key, "100_inch", "10_mm"), "_inch", "10_mm");
        // Runs after the inch step, so that "PathRegionDensity_inch_J", by now
        // "PathRegionDensity10_mm_J", loses its ending too.
        key = Replaced(Replaced(key, "10_mm_J", "10_mm"), "V8", "");
        const PathAttrInfo& info = PathAttrInfoOf(row.pathAttr());
        // Some attributes have no key. The test has to stop here then, as the comparison below
        // needs a real string.
        ASSERT_NE(info.key, nullptr) << row.key;
        EXPECT_EQ(key, info.key) << row.key;
    }
}

// Each attribute is written by one key per edition (a "V8" twin aside), and every attribute
// of the outline (but its second colour) and of the punched object has its key.
TEST(AttrSetKeys, EveryAttributeHasOneKeyPerEdition) {
    // Both editions are walked separately, as the language decides which of two density keys
    // counts.
    for (int language : {1033, kJapaneseLanguageID}) {
        // Keyed by class and attribute number together, since the same number may occur in more
        // than one class. The stored name serves the message when two keys clash.
        std::map<std::pair<int, int>, std::string> seen;
        for (const AttrSetKey& row : AttrSetKeys()) {
            // A "V8" twin shares its attribute with the plain key and would be reported as a
            // duplicate.
            if (!DocumentReadsAttrSetKey(row, language) || row.form == AttrSetForm::TwinV8)
                continue;
            const auto [it, added] = seen.emplace(std::make_pair(int(row.cls), row.attr), row.key);
            EXPECT_TRUE(added) << row.key << " and " << it->second;
        }
        // Works in both directions: an attribute with a key must be seen once, and one without a
        // key must not be seen at all.
        for (const PathAttrInfo& info : kPathAttrTable)
            EXPECT_EQ(seen.count({int(AttrSetClass::Path), int(info.attr)}), info.key ? 1u : 0u) << info.name;
        for (const PunchAttrInfo& info : kPunchAttrTable)
            EXPECT_EQ(seen.count({int(AttrSetClass::Punch), int(info.attr)}), 1u) << info.name;
    }
}

TEST(AttrSetKeys, FormsMatchTheAttributesKinds) {
    for (const AttrSetKey& row : AttrSetKeys()) {
        // A row without an attribute has no kind to compare with, so it must be a plain number.
        if (row.attr < 0) {
            EXPECT_EQ(row.form, AttrSetForm::Int) << row.key;
        } else if (row.cls == AttrSetClass::Punch) {
            const PunchAttrKind kind = PunchAttrKindOf(row.punchAttr());
            // Every form other than the three pattern forms counts as Int here, lengths and
            // densities included, because the punched object's kinds do not tell units apart.
            const PunchAttrKind expected = row.form == AttrSetForm::Tile    ? PunchAttrKind::TilePattern
                                           : row.form == AttrSetForm::Motif ? PunchAttrKind::MotifPattern
                                           : row.form == AttrSetForm::Words ? PunchAttrKind::FeatherPattern
                                                                            : PunchAttrKind::Int;
            EXPECT_EQ(kind, expected) << row.key;
        } else {
            const AttrUnit unit = PathAttrUnit(row.pathAttr());
            const bool pattern = row.form == AttrSetForm::Tile || row.form == AttrSetForm::Motif;
            // Comparing two truth values checks both directions: a pattern attribute needs a
            // pattern form, and a pattern form needs a pattern attribute.
            EXPECT_EQ(unit == AttrUnit::Pattern, pattern) << row.key;
            EXPECT_EQ(unit == AttrUnit::Gradation, row.form == AttrSetForm::Grad) << row.key;
            // Checked in one direction only: a length form needs a length attribute, but a length
            // attribute under another form is not reported. The density check below works the same
            // way.
            if (row.form == AttrSetForm::Len || row.form == AttrSetForm::LenInch) {
                EXPECT_EQ(unit, AttrUnit::Length) << row.key;
            }
            if (row.form == AttrSetForm::Dens || row.form == AttrSetForm::DensInch) {
                EXPECT_EQ(unit, AttrUnit::Density) << row.key;
            }
        }
        const std::string key = row.key;
        // The spelling of a key and its form or edition must agree both ways, so a new row needs
        // the matching ending. Density keys in inches end without the "100".
        EXPECT_EQ(row.form == AttrSetForm::Tile, key.ends_with("TilePat")) << key;
        EXPECT_EQ(row.form == AttrSetForm::LenInch, key.ends_with("100_inch")) << key;
        EXPECT_EQ(row.edition == AttrSetEdition::Japanese, key.ends_with("_J")) << key;
    }
}

// The inch keys are the rounded images of their partners, for the document's defaults and the
// pane's alike.
TEST(AttrSetKeys, InchDefaultsAreTheImagesOfTheirPartners) {
    // The row just before the current one. An inch key must therefore directly follow its metric
    // key; a row put between them would be taken for the partner.
    const AttrSetKey* partner = nullptr;
    for (const AttrSetKey& row : AttrSetKeys()) {
        if (row.isInch()) {
            ASSERT_NE(partner, nullptr) << row.key;
            // Picks the conversion by form. For densities, 50 lines per 10 mm give 127 per inch
            // and 45 give 114.
            auto image = row.form == AttrSetForm::LenInch ? CAttrSetValues::LengthToInch
                                                          : CAttrSetValues::DensityToInch;
            EXPECT_EQ(row.documentDefault, image(partner->documentDefault)) << row.key;
            EXPECT_EQ(row.factoryValue(), image(partner->factoryValue())) << row.key;
        }
        partner = &row;
    }
}

TEST(AttrSetKeys, DefaultsWhereDocumentAndPaneDiffer) {
    struct Case {
        const char* key;
        int document, factory;
    } cases[] = {
        {"PathLineZigzagDensity10_mm", 45, 45},   {"PathLineZigzagDensity10_mm_J", 40, 40},
        {"TextRegionDensity10_mm", 50, 45},       {"TextRegionDensity10_mm_J", 45, 40},
        {"MonogramRegionDensity_inch", 127, 114}, {"TextRegionFillTurningType", 0, 1},
        {"PathRegionFillTurningType", 1, 1},      {"PathRegionGradationPat", 1, kEmpty},
        {"PunchBlockFeatherTopPat", 0, kEmpty},   {"PathRegionMotif1Use", 1, 1},
    };
    for (const Case& c : cases) {
        const AttrSetKey* row = FindAttrSetKey(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->documentDefault, c.document) << c.key;
        EXPECT_EQ(row->factoryValue(), c.factory) << c.key;
    }
}

TEST(AttrSetKeys, WhoReadsWhat) {
    struct Case {
        const char* key;
        bool international, japanese;
    } cases[] = {
        {"PathRegionDensity10_mm", true, false},    {"PathRegionDensity10_mm_J", false, true},
        {"PathRegionDensity_inch", false, false},   {"PathRegionDensity_inch_J", false, false},
        {"PathLineRunPitch100_inch", false, false}, {"PathRegionPipingDensity10_mm", true, true},
        {"PunchBlockUndersewTypeV8", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentReadsAttrSetKey(*FindAttrSetKey(c.key), 1033), c.international) << c.key;
        EXPECT_EQ(DocumentReadsAttrSetKey(*FindAttrSetKey(c.key), kJapaneseLanguageID), c.japanese) << c.key;
    }
    // Masking with the one flag keeps these checks independent of other flags a row may carry.
    EXPECT_EQ(FindAttrSetKey("PathLineRunTime")->flags & AttrSetRunTimeLimit, AttrSetRunTimeLimit);
    EXPECT_EQ(FindAttrSetKey("PathLineEVRunTime")->flags & AttrSetRunTimeLimit, 0u);
    EXPECT_EQ(FindAttrSetKey("PathRegionNetFillPattern")->flags & AttrSetPaneSkips, AttrSetPaneSkips);
}

TEST(AttrSetKeys, UndersewTypesThreeAndFourAreWrittenAsZeroBeforeTheirTwin) {
    struct Case {
        const char* key;
        int value, written;
    } cases[] = {
        {"PunchBlockUndersewType", 4, 0}, {"PunchBlockUndersewType", 3, 0},
        {"PunchBlockUndersewType", 2, 2}, {"PunchBlockUndersewTypeV8", 4, 4},
        {"TextRegionUndersewType", 3, 0}, {"MonogramRegionUndersewType", 4, 0},
        {"PathRegionUndersewType", 4, 4}, {"PathLineRunTime", 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttrSetWrittenValue(*FindAttrSetKey(c.key), c.value), c.written) << c.key << " " << c.value;
    // The copy has the same contents as the row, yet 4 stays 4 where the row itself gives 0.
    // Callers must pass on the reference to the table's row and not a copy of it.
    const AttrSetKey copy = *FindAttrSetKey("PunchBlockUndersewType");
    EXPECT_EQ(AttrSetWrittenValue(copy, 4), 4); // not a row of the table: no twin known
}
