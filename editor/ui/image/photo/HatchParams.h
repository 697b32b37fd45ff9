// HatchParams: the settings of the line hatch (the second kind of photo stitch), held by the
// editing view for as long as it lives and set back to these first values with every new picture.
#pragma once

#include "platform/core/base/Types.h"

struct HatchParams {
    float density = 4.5f; // lines per millimetre, 2.5 to 5.0
    float length = 2.0f;  // millimetres between points, 1.2 to 5.0
    int unused = 0;
    UINT threads[4] = {0, 0, 0, 0}; // the four thread ids, slot order
    int angle = 0;                  // whole degrees, 0 to 359
};
