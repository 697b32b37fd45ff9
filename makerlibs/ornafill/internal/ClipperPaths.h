// Cleaned rings to Clipper's integer paths and back, for the offsets. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"

#include <clipper.hpp>

#include <vector>

namespace ornafill {

// Design units become Clipper's integers at 100 per unit.
inline constexpr double kClipperScale = 100.0;

ClipperLib::Paths ToPaths(const std::vector<fillgeometry::Ring>& rings);
fillgeometry::Ring ToRing(const ClipperLib::Path& path);

// The region moved inward by distance (outward when negative), corners rounded, or mitred when
// `sharp` is set. Paths come back outer outlines counterclockwise, holes clockwise.
ClipperLib::Paths OffsetRegion(const ClipperLib::Paths& region, double distance, bool sharp);

} // namespace ornafill
