/*
 * Wears shapes down from their edges, layer by layer, until thin lines are left. The work runs on
 * a private 0/1 copy, written back once neither pass finds a pixel to remove.
 */
#include "makerlibs/segmentor/Thinning.h"

#include <algorithm>
#include <cstddef>

namespace segmentor {

void ThinToCentreLines(std::vector<std::uint8_t>& pixels, int width, int height) {
    const std::size_t w = width > 0 ? std::size_t(width) : 0, h = height > 0 ? std::size_t(height) : 0;
    // A buffer too short for the size is left unchanged.
    if (pixels.size() < w * h)
        return;
    std::vector<std::uint8_t> on(w * h), marked(w * h);
    for (std::size_t i = 0; i < w * h; ++i)
        on[i] = pixels[i] ? 1 : 0;
    // With fewer than three rows or columns there are no inner pixels, so only the rewrite to 0
    // and 255 happens.
    bool changed = w > 2 && h > 2;
    while (changed) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            // Each sub-iteration decides on the picture as it was when it began, then removes.
            std::fill(marked.begin(), marked.end(), std::uint8_t(0));
            for (std::size_t y = 1; y + 1 < h; ++y)
                for (std::size_t x = 1; x + 1 < w; ++x) {
                    const std::size_t i = y * w + x;
                    if (!on[i])
                        continue;
                    // The neighbours clockwise from north: p2 (north) to p9 (north-west).
                    const int p2 = on[i - w], p3 = on[i - w + 1], p4 = on[i + 1], p5 = on[i + w + 1];
                    const int p6 = on[i + w], p7 = on[i + w - 1], p8 = on[i - 1], p9 = on[i - w - 1];
                    const int set = p2 + p3 + p4 + p5 + p6 + p7 + p8 + p9;
                    const int rises = (!p2 && p3) + (!p3 && p4) + (!p4 && p5) + (!p5 && p6) + (!p6 && p7) +
                                      (!p7 && p8) + (!p8 && p9) + (!p9 && p2);
                    // The first pass takes pixels open to the east or south, or to both north and
                    // west; the second mirrors this.
                    const bool open = pass == 0 ? (p2 * p4 * p6 == 0 && p4 * p6 * p8 == 0)
                                                : (p2 * p4 * p8 == 0 && p2 * p6 * p8 == 0);
                    // A line's end (one neighbour) stays, and so does a bridge: with only north
                    // and south set, rises is 2, and removal would cut the line.
                    if (set >= 2 && set <= 6 && rises == 1 && open)
                        marked[i] = 1;
                }
            for (std::size_t i = 0; i < w * h; ++i)
                if (marked[i]) {
                    on[i] = 0;
                    changed = true;
                }
        }
    }
    for (std::size_t i = 0; i < w * h; ++i)
        pixels[i] = on[i] ? 255 : 0;
}

} // namespace segmentor
