// The basic machine colours a PCS file's colours are matched to when no thread colour database is
// at hand.
#pragma once

#include "platform/core/base/Types.h"

#include <array>

namespace PcsColors {

struct Rgb {
    BYTE r, g, b;
};

// Basic machine colours 1 to 61, entry n - 1 for colour n.
extern const std::array<Rgb, 61> Reading;

// The reading table's entry nearest to a colour by the sum of squared differences, the first on a
// tie; its basic colour number is the entry + 1.
int NearestReadingEntry(Rgb color);

} // namespace PcsColors
