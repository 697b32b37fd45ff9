// How far apart two thread colours look: CIE76, the straight distance of the colours in CIE
// L*a*b* (sRGB, white point D65). The palette formats choose their entries by it, where a sum of
// squared red, green and blue differences takes a teal for a green and a slate for a grey.
#pragma once

#include "platform/core/base/Types.h"

#include <functional>
#include <span>

namespace ColorDistance {

struct Lab {
    double L = 0, a = 0, b = 0;
};

Lab ToLab(COLORREF color);
// The squared distance (delta E squared) of the two colours.
double Squared(COLORREF first, COLORREF second);
double Squared(const Lab& first, const Lab& second);

// The index of the table's entry nearest to the colour (the first of equals), leaving out the
// entry skip (-1: none) and the entries for which usable answers false; -1 when none is left.
int Nearest(COLORREF color, std::span<const COLORREF> table, int skip = -1,
            const std::function<bool(int)>& usable = {});

} // namespace ColorDistance
