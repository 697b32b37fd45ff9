// The fill geometry's rings as the polygon library's paths and back, through the one adapter, for
// the stand-ins that offset or clip them. Used only inside those libraries.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/polyclip/PolyClip.h"

#include <vector>

namespace fillgeometry {

// Every point at the integer scale, as it is (no point dropped).
ClipperLib::Paths ToPaths(const std::vector<Ring>& rings);
Ring ToRing(const ClipperLib::Path& path);

} // namespace fillgeometry
