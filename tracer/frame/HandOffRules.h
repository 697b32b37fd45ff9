// The hand-off's arithmetic: the scale at which the design is built for the size the editor asks
// for, the announced extent having been measured at scale 500.
#pragma once

#include <algorithm>

namespace HandOffRules {

// The longer announced side (the width when both are equal) scaled to the wanted length, never
// below 10; 500 without an extent.
inline int ScaleFor(int designWidth, int designHeight, int wantedWidth, int wantedHeight) {
    if (designHeight > designWidth && designHeight > 0)
        return ((std::max(wantedHeight, 10) * 1000) / designHeight) / 2;
    if (designWidth > 0)
        return ((std::max(wantedWidth, 10) * 1000) / designWidth) / 2;
    return 500;
}

} // namespace HandOffRules
