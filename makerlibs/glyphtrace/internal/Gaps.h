// What the strokes leave of the glyph: a serif's flag beside a stem's end, a terminal past where a
// stroke's line stops, the wedge where strokes meet at a slant. Each gap wide enough to show gets
// a short column of its own, its rungs parallel across the gap's narrow way.
#pragma once

#include "makerlibs/glyphtrace/internal/Strokes.h"

#include <vector>

namespace glyphtrace::detail {

// Adds the gaps' columns after the strokes' ones.
void FillGaps(const Shape& shape, const GlyphRaster& raster, std::vector<Column>& columns);

} // namespace glyphtrace::detail
