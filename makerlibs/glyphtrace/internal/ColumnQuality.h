// How the caller will sew a trace's columns: their pieces paired into rungs and joined as the
// caller joins them, how many rungs lie square to their column and how far they turn, whether
// they tangle, and what of the glyph they leave bare, cover outside or cover twice. The tracer
// weighs two ways of making a letter by these figures.
#pragma once

#include "makerlibs/glyphtrace/internal/Strokes.h"

#include <vector>

namespace glyphtrace::detail {

struct ColumnFigures {
    int rungs = 0;
    int offSquare = 0;      // further than 30 degrees from square to the column's centre line
    double largestTurn = 0; // radians, from one rung to the next
    int tangles = 0;        // consecutive rungs crossing, rungs crossing a rail, rungs of no length
    // Shares of the glyph's raster pixels.
    double uncovered = 0, outside = 0, overlap = 0;
    double OffSquareShare() const { return rungs > 0 ? double(offSquare) / rungs : 0.0; }
    // The satin bar: no tangle, 95 % of the rungs square, no turn over 30 degrees.
    bool SewsCleanly() const;
};

ColumnFigures MeasureColumns(const GlyphRaster& raster, const std::vector<Column>& columns);

// Whether `candidate` sews better than `current`: no more tangles, its rungs squarer or turning
// less and worse in neither, and the glyph covered about as well.
bool SewsBetter(const ColumnFigures& candidate, const ColumnFigures& current);

} // namespace glyphtrace::detail
