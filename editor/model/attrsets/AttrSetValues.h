// The value forms of the attribute-set files: numbers as the C library's atoi reads them, the
// inch partners of metric values, and the comma-separated lists of patterns, gradations and word
// lists, read and written.
#pragma once

#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/collections/TypedArrays.h"

#include <string>
#include <string_view>

class CAttrSetValues {
public:
    // Leading white space, an optional sign, then decimal digits up to the first other
    // character; no digits give 0. A number beyond the int range stays at the range's end.
    static int Atoi(std::string_view text);

    // The inch image of a metric value as a stored set carries it: lengths (tenths of a mm) to
    // hundredths of an inch, densities (lines per 10 mm) to lines per inch; single precision,
    // rounded half away from zero.
    static int LengthToInch(int tenthsOfMM);
    static int DensityToInch(int linesPer10MM);

    // The value parsers. Items are separated by commas; an item that is missing (the value has
    // ended) reads as 0. A value whose counts the numbers it holds cannot meet is refused: FALSE,
    // and the target keeps what it held; so nothing is sized from a count before its numbers are
    // there. A negative count reads as none.
    // A pattern: an optional "D" item with the size value (16 bits; without it the size stays),
    // the number of pieces, and per piece its kind, its number of polylines, per polyline its
    // number of points and their x and y, and its set point.
    static BOOL ParseTilePat(CTilePat& pattern, std::string_view value);
    // A gradation: the number of steps, then each step's percentage (held to 0-100).
    static BOOL ParseGradPat(CGradPat& gradation, std::string_view value);
    // A word list: the number of values, then each value (16 bits).
    static BOOL ParseWordList(CWordArray& list, std::string_view value);

    // The written forms the parsers read: a pattern always with its "D" item.
    static std::string FormatTilePat(const CTilePat& pattern);
    static std::string FormatGradPat(const CGradPat& gradation);
    static std::string FormatWordList(const CWordArray& list);
};
