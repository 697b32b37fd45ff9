// The one drawing of stitches as thread in the suite: each stitch a band of the thread's width
// between its two needle points, square at its ends, its colour running along it from the dark
// colour at its ends to the light colour a little before its middle (a bell-shaped blend of focus
// 0.45), the same across its width. Later stitches lie over earlier ones; nothing casts a
// shadow, so a fill looks the same whichever way its rows were sewn. Truerender's entry points and
// the stitch lists' shaded drawing (CSewSeg::DrawReal, CSew::Draw) all draw through it.
#pragma once

#include <cstdint>
#include <vector>

namespace Truerender {

// Light and dark colour of one thread, 0 to 255 per channel.
struct ThreadLook {
    float light[3] = {0, 0, 0};
    float dark[3] = {0, 0, 0};
};

// One stitch from (ax, ay) to (bx, by) in output pixels (pixel centres at half units).
struct Stitch {
    double ax = 0, ay = 0, bx = 0, by = 0;
    int look = 0;
};

struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // pixels per row
};

// The widest thread drawn, in pixels from its middle to its edge: a wider one only comes from a
// hostile scale, and would make every stitch cover the whole picture.
inline constexpr double kMaxRadiusPx = 128.0;

// The blend of the dark into the light colour at a place along a stitch (0 at its start, 1 at its
// end): 0 at both ends, 1 at 0.45, rising and falling as a normal distribution's curve.
double BellBlend(double along);

// Draws every stitch in order over the canvas (0xffRRGGBB pixels), half the thread's width being
// radius pixels (at least half a pixel), in bands on all cores when the canvas and the stitches
// are large enough; the result does not depend on the banding.
void DrawStitches(const Canvas& canvas, const std::vector<Stitch>& stitches, const std::vector<ThreadLook>& looks,
                  double radius);

} // namespace Truerender
