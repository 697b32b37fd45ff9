// Small value conversions that several stitch formats share. Internal.
#pragma once

#include "platform/core/base/Types.h"

// Formats without a colour table step through the basic machine colours 1 to 61 at each change.
inline UINT NextBasicColor(UINT color) {
    return color % 61 + 1;
}

// A displacement byte read as two's complement.
inline int Signed(BYTE b) {
    return int(static_cast<signed char>(b));
}
