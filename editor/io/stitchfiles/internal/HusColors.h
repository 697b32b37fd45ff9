// The colour tables of HUS files: a basic machine colour number to the file's colour index when
// writing, and an index back to a basic colour number when reading. The two are not each other's
// inverse, so a colour does not always come back as it went.
#pragma once

#include "platform/core/base/Types.h"

#include <array>

namespace HusColors {

constexpr int kNotDefined = 65; // the basic colour of a thread the machines do not know

// Basic machine colour numbers 0 to 65 to colour indices.
extern const std::array<BYTE, 66> Writing;
// Colour indices 0 to 62 to basic machine colour numbers.
extern const std::array<BYTE, 63> Reading;

// The index a basic colour number is written as; a number outside the table writes as the
// not-defined colour 65.
int WritingIndex(UINT basicColor);
// The basic colour of an index read from a file (taken modulo the table's size).
int ReadingColor(UINT index);

} // namespace HusColors
