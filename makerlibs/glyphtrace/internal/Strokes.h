// From the skeleton to satin strokes: the centre lines joined into strokes (the branches that turn
// least go on through a junction, sharp bends part two strokes), each stroke's two rails walked
// along the exact outline from rungs cast across its centre line, bridged where another stroke
// joins, cut where it meets a stroke already made, and carried to the outline at its free ends;
// then cut into pieces that turn little enough for the rails' pairing to fan their rungs from the
// meeting point of the piece's end rungs.
#pragma once

#include "makerlibs/glyphtrace/internal/Skeleton.h"
#include "makerlibs/glyphtrace/RailPairing.h"

#include <atomic>
#include <vector>

namespace glyphtrace::detail {

// One piece of a column: its two rails, the first on the left of the stroke's way.
struct Piece {
    std::vector<Vec> rail1, rail2;
};

struct Column {
    std::vector<Piece> pieces;
    bool closed = false;
    // The centre line the rails were cast from, for the sewing order's runs.
    std::vector<Vec> axis;
};

struct StrokeTrace {
    GlyphRaster raster;
    Skeleton skeleton;
    std::vector<Column> columns;
};

// The piece's rails as floats, a and b, and paired as the caller pairs them: the rungs, end after
// end, in zigzag.
void PairPieceRails(const Piece& piece, std::vector<Point>& a, std::vector<Point>& b, std::vector<Point>& zigzag);

// Whether the caller's pairing of the piece's rails keeps its end rungs at its ends and gives
// rungs of some length that cross neither each other nor a rail, run either way: the rails as
// walked, or as sewn from rung end to rung end (where a rung cast onto a rail, its end rounded to
// floats, cannot fall on the far side of it).
bool PiecePairsCleanly(const Piece& piece, bool asSewn = false);

// pitch: units a raster pixel. False when the glyph cannot be traced (too big a raster) or the
// trace was cancelled.
bool TraceColumns(const Shape& shape, double pitch, StrokeTrace& trace, const std::atomic<bool>* cancel);

} // namespace glyphtrace::detail
