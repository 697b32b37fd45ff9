// The thread rasteriser behind Truerender: stitches already in output pixels, drawn one after
// the other onto 0xffRRGGBB pixels.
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

struct Lighting {
    double radius = 0.5;  // half the thread's width, in pixels
    double lightX = 0.5;  // direction the light travels
    double lightY = 0.5;
    double ambient = 0.0; // share of flat colour
    bool shadow = true;
    bool sheen = true;
};

struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // pixels per row
};

// Draws every stitch in order over the canvas, in bands on several threads when the canvas and
// the stitches are large enough; the result does not depend on the banding.
void DrawStitches(const Canvas& canvas, const std::vector<Stitch>& stitches, const std::vector<ThreadLook>& looks,
                  const Lighting& lighting);

} // namespace Truerender
