// The first stage of the stroke decomposition: how far each pixel of a rendered glyph lies from
// the glyph's edge. The strokes' centre lines are the field's ridges and their half-widths its
// values there.
#pragma once

#include <cstdint>
#include <vector>

namespace glyphtrace {

// A raster is refused above this many pixels, so a hostile size cannot claim the memory.
constexpr long long kMaxFieldPixels = 1LL << 24;

// The exact Euclidean distance of every pixel to the nearest pixel outside the glyph (inside
// non-zero, row by row, width w and height h); 0 outside. Everything beyond the raster counts as
// outside. Empty when the size is not positive, beyond kMaxFieldPixels or not the raster's.
std::vector<float> DistanceToOutside(const std::vector<uint8_t>& inside, int w, int h);

} // namespace glyphtrace
