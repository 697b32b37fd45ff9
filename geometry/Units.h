// Millimetres, inches and design units (tenths of a millimetre): the one set of conversions
// (platform/core/base/UnitConversions.h, where the window layer reaches it too) with the
// rounding that the geometry's numeric rules give. A caller picks the conversion and the rounding
// its rule gives; nothing here rounds unasked.
#pragma once

#include "geometry/EMath.h"
#include "platform/core/base/UnitConversions.h"

namespace Units {

// Halves away from zero (CEMath::round).
inline int RoundHalfAway(double value) { return CEMath::round(value); }

} // namespace Units
