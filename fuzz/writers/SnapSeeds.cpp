/*
 * Paints a small disc into a four-byte-per-pixel buffer and wraps it, whole or cut short, in the
 * snap target's layout with differing header numbers.
 */
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/SnapPictureLayout.h"

#include "makerlibs/snapline/SnaplinePicture.h"

#include <cmath>

namespace {

// A picture copy in the snapper's layout: a dark disc on a light ground.
SeedBytes SnapSeedDisc(int width, int height, double radius) {
    SeedBytes bytes(snapline::PictureByteCount(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Measures from the pixel's middle, hence the 0.5. With radius 0 nothing is nearer
            // than the radius, so the one-pixel picture is light.
            const bool dark = std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0) < radius;
            BYTE* px = &bytes[(size_t(y) * size_t(width) + size_t(x)) * 4];
            px[0] = dark ? 40 : 210;
            px[1] = dark ? 50 : 200;
            px[2] = dark ? 60 : 190;
            px[3] = 255;
        }
    return bytes;
}

} // namespace

SeedList SnapPictureSeeds() {
    const SeedBytes disc = SnapSeedDisc(24, 20, 7.0);
    // The short seed still announces 24 by 20 pixels, 1920 bytes, but carries 40, just ten pixels.
    return {
        {"disc-pixels", SnapPictureLayout::Write({24, 20, 5, 10, 12, 3, 3 << 1}, disc)},
        {"disc-fitted", SnapPictureLayout::Write({24, 20, 12, 17, 19, 10, 1 | (30 << 1)}, disc)},
        {"one-pixel", SnapPictureLayout::Write({1, 1, 0, 0, 0, 0, 0}, SnapSeedDisc(1, 1, 0.0))},
        {"short",
         SnapPictureLayout::Write({24, 20, 5, 10, 12, 3, 0}, SeedBytes(disc.begin(), disc.begin() + 40))},
    };
}
