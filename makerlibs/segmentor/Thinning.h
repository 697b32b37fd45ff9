#pragma once

#include <cstdint>
#include <vector>

namespace segmentor {

// Thins the set pixels (non-zero) of a width x height picture, row by row, to lines one pixel wide
// by Zhang and Suen's two sub-iterations, repeated until neither removes a pixel. Pixels of the
// outermost rows and columns are never removed. Afterwards every pixel is 0 or 255.
void ThinToCentreLines(std::vector<std::uint8_t>& pixels, int width, int height);

} // namespace segmentor
