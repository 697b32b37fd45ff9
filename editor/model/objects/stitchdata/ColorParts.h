// The colour parts of a stitch-data object as one list: per part, where it starts in the
// object's stitches laid end to end, and its thread colour. Files keep each entry as one 32-bit
// word (start in the low half, colour in the high half); in memory both are kept whole, so that
// objects with more segments than a half word counts keep their parts.
#pragma once

#include "platform/core/base/Types.h"

#include <vector>

struct CColorPart {
    int m_nFirst = 0;  // index of the part's first segment
    UINT m_nColor = 0; // thread colour id

    bool operator==(const CColorPart&) const = default;
};

using CColorList = std::vector<CColorPart>;
