// Offsets of cleaned rings through the polygon library. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/RingPaths.h"

namespace ornafill {

using fillgeometry::ToPaths;
using fillgeometry::ToRing;

// The region moved inward by distance (outward when negative), corners rounded, or mitred when
// `sharp` is set. Paths come back outer outlines counterclockwise, holes clockwise.
ClipperLib::Paths OffsetRegion(const ClipperLib::Paths& region, double distance, bool sharp);

} // namespace ornafill
