// The keys of the attribute-set files ("sastu.txt", "sastd.txt"): one table, in the order in which
// a set's lines are written, that says per key its exact name, the object class and part whose
// default it holds, its value form, the edition that reads it, the attribute it sets and its
// defaults. The document's built-in defaults and its set reader, the sewing-attribute pane's
// stored set with its reader and writer, and the generated default set all come from it.
//
// The table names attributes by the design objects' own identifiers (the outline attributes,
// which letters share, and the punched-object attributes); it needs only their headers.
#pragma once

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"

#include <climits>
#include <span>
#include <string_view>

// The object class whose new objects take the value, and its part.
enum class AttrSetClass : unsigned char { Path, Punch, Text, Monogram };
enum class AttrSetPart : unsigned char { Line, Region, Run, Block };

enum class AttrSetForm : unsigned char {
    Int,      // a plain number: a count, a switch, a kind, an angle
    Len,      // tenths of a millimetre ("10_mm"); its "100_inch" partner follows it
    LenInch,  // hundredths of an inch: the partner of the length before it
    Dens,     // stitch lines per 10 mm ("10_mm"); its "_inch" partner follows it
    DensInch, // lines per inch: the partner of the density before it
    // The undersew type as it is ("V8"), in the attribute of the key before it, which is written
    // with 3 and 4 as 0 for readers that do not know those types.
    TwinV8,
    Motif, // a pattern whose size value is set to 500 before its value is read
    Tile,  // a pattern whose size value is set to 750 before its value is read
    Grad,  // a gradation: the number of steps and their percentages
    Words, // a feather's word list: the number of values and the values
};

// Which edition uses a density key: the "_J" keys carry the Japanese edition's (language 1041)
// densities, their twins those of every other edition; both attribute the same value.
enum class AttrSetEdition : unsigned char { Any, International, Japanese };

// The fields of texts and monograms that no outline attribute holds.
inline constexpr int kAttrLineConnectionPointType = -1;
inline constexpr int kAttrRegionConnectionPointType = -2;

enum AttrSetFlags : unsigned {
    // A value above kAttrSetMaxRunTime is read as kAttrSetMaxRunTime (the run times of lines).
    AttrSetRunTimeLimit = 1,
    // The pane's reader does not know the key (the document reads it).
    AttrSetPaneSkips = 2,
};
inline constexpr int kAttrSetMaxRunTime = 5;

// The factory default of the pane equals the document's; for patterns, gradations and word lists
// kEmpty stands for no pieces, no steps and no values.
inline constexpr int kSame = INT_MIN;
inline constexpr int kEmpty = INT_MIN + 1;

struct AttrSetKey {
    const char* key;
    AttrSetClass cls;
    AttrSetPart part;
    AttrSetForm form;
    AttrSetEdition edition;
    // The outline attribute (Path, Text and Monogram keys; texts keep their letters' sewing as
    // outline attributes) or punched-object attribute (Punch keys) the value goes to, by number;
    // or one of the connection-point fields above. An inch key names its metric partner's attribute.
    int attr;
    // The document's built-in default in the edition that reads the key: a number; for an inch
    // key the inch image of its partner's default; for a gradation the typical pattern (1), for a
    // word list the feather preset (0); patterns start empty with the size value 750.
    int documentDefault;
    // The sewing-attribute pane's factory default where it differs from the document's.
    int factoryDefault = kSame;
    unsigned flags = 0;

    constexpr PathAttr pathAttr() const { return PathAttr(attr); }
    constexpr PunchAttr punchAttr() const { return PunchAttr(attr); }
    constexpr bool isInch() const { return form == AttrSetForm::LenInch || form == AttrSetForm::DensInch; }
    constexpr bool isNumber() const {
        return form == AttrSetForm::Int || form == AttrSetForm::Len || form == AttrSetForm::Dens ||
               form == AttrSetForm::TwinV8;
    }
    constexpr int factoryValue() const { return factoryDefault == kSame ? documentDefault : factoryDefault; }
};

inline constexpr int kAttrSetKeyCount = 397;

// The table in writing order: a key's writer position is its index + 1.
std::span<const AttrSetKey> AttrSetKeys();
// The row of a key, compared exactly; null for a key the table does not hold.
const AttrSetKey* FindAttrSetKey(std::string_view key);
// Whether the document reads the key in the edition of the language: every key without an inch
// unit, of the densities with a "_J" twin only the one of that edition.
bool DocumentReadsAttrSetKey(const AttrSetKey& key, int languageID);
// The value a set writes for a number key: the key before a "V8" twin carries the undersew types
// 3 and 4 as 0.
int AttrSetWrittenValue(const AttrSetKey& key, int value);
