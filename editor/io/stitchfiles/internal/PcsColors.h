// The colour tables of PCS files: the basic machine colours a file's colours are matched to when
// reading, and the 16 colours every written file carries with the map onto them.
#pragma once

#include "platform/core/base/Types.h"

#include <array>

namespace PcsColors {

struct Rgb {
    BYTE r, g, b;
};

// Basic machine colours 1 to 61, entry n - 1 for colour n.
extern const std::array<Rgb, 61> Reading;
// The colours written into every file.
extern const std::array<Rgb, 16> Writing;

// The reading table's entry nearest to a colour by the sum of squared differences, the first on a
// tie; its basic colour number is the entry + 1.
int NearestReadingEntry(Rgb color);
// The writing table's index for a basic machine colour; 0 for colours outside 1 to 61.
int WritingIndex(UINT basicColor);

} // namespace PcsColors
