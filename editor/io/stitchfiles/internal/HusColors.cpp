/*
 * Looks colour numbers up in two fixed tables, one for each direction, and brings a number outside
 * a table back into it instead of refusing it.
 */
#include "editor/io/stitchfiles/internal/HusColors.h"

namespace HusColors {

const std::array<BYTE, 66> Writing{{
    0,  13, 1,  14, 18, 3,  28, 17, 18, 4, 2, 28, 9,  5,  2,  28, 22, 28, 20, 6, 0,  1,
    17, 21, 27, 25, 28, 10, 23, 12, 4,  8, 7, 9,  20, 19, 11, 14, 13, 22, 22, 2, 20, 10,
    14, 18, 4,  22, 25, 16, 14, 25, 24, 7, 8, 4,  2,  26, 5,  7,  20, 8,  0,  0, 0,  0,
}};

const std::array<BYTE, 63> Reading{{
    20, 2,  54, 5,  55, 13, 19, 59, 3,  12, 43, 36, 29, 21, 50, 49, 48, 7,  9,  11, 60,
    23, 39, 52, 58, 25, 57, 26, 35, 65, 8,  9,  11, 12, 20, 21, 22, 23, 24, 25, 26, 27,
    31, 33, 34, 35, 36, 37, 38, 42, 43, 45, 46, 47, 49, 50, 51, 52, 54, 56, 57, 60, 61,
}};

int WritingIndex(UINT basicColor) {
    // Entry 65 holds 0, so an unknown colour is written as index 0.
    return Writing[basicColor < Writing.size() ? basicColor : UINT(kNotDefined)];
}

int ReadingColor(UINT index) {
    // Index 62 gives the last entry, 61; 63 wraps round to the first, 20.
    return Reading[index % Reading.size()];
}

} // namespace HusColors
