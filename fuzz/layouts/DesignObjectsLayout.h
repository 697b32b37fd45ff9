// The design-objects target's input: the object's class (ObjectKind), the record form
// (RecordForm), the medium, the design-file version (an index into kVersions), the language
// (Japanese when odd), then the record (for a sewn letter, its choices first).
#pragma once

#include "platform/core/base/Types.h"

namespace DesignObjectsLayout {

enum class ObjectKind : BYTE {
    Outline,      // the outline object itself, read into a square shape in its own form
    Line,         // the free-form outline
    Circle,       // the circle, ellipse and arc
    StitchData,   // the stitch-data object
    Rectangle,    // the rectangle with square or rounded corners
    SpecialShape, // the special shape, a closed line under its own class name
    Group,        // the group of objects, whose record is its class alone
    Punch,        // the punched object
    FontLetter,   // the letter shape of a user font with its font figures (not a design object)
    SewnLetter,   // a letter shape sewn as two letters of an ordinary text (its choices below)
    Text,         // the ordinary text with its letters, stamps and name-field frame
    SmallText,    // the small text, an ordinary text of its own class
    TextLetter,   // one letter record of a text
    DeformedText, // the deformed text, an ordinary text bent into an envelope or onto a circle
    PathText,     // the text on a path, laid out along a square outline once read
    Monogram,     // the monogram with its base point and the ornament flag of older files
};
constexpr int kObjectKindCount = 16;

// What follows the header for a sewn letter, before the letter shape's record: the font (an index
// into kLetterFonts), the letter height (20 + 4 x the byte, in design units), and the sewing flags
// (bit 0 region under-sewing, bit 1 outline, bits 2-3 the region connection type, bit 4 the
// letters in the design's sewing order, bit 5 vertical writing).
constexpr int kLetterFonts[] = {1, 10, 24, 35, 72, 305, 600};
constexpr int kLetterFontCount = int(sizeof(kLetterFonts) / sizeof(kLetterFonts[0]));

// The design-file versions, "0001" standing as 10.
constexpr int kVersions[] = {10, 20, 25, 30, 40, 41, 50, 55, 56, 60, 70, 71, 80, 90, 91, 92, 93};
constexpr int kVersionCount = int(sizeof(kVersions) / sizeof(kVersions[0]));

} // namespace DesignObjectsLayout
