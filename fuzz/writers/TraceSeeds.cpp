#include "fuzz/writers/Seeds.h"

namespace {

// A picture of width x height pixels (width a multiple of 4 up to 128) packed one bit a pixel
// after the choices width / 4 - 1, height - 1, thickness, smoothing - 1 and short contours.
SeedBytes TracePicture(int width, int height, int thickness, bool (*ink)(int x, int y)) {
    SeedBytes bits((size_t(width) * height + 7) / 8, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y)) {
                const size_t i = size_t(y) * width + x;
                bits[i / 8] = BYTE(bits[i / 8] | 1 << (i % 8));
            }
    return Compose({width / 4 - 1, height - 1, thickness, 2, 0}, bits);
}

} // namespace

SeedList TracePlanesSeeds() {
    return {
        {"ring-and-line", TracePicture(64, 48, 4, [](int x, int y) {
             const int dx = x - 20, dy = y - 24, r = dx * dx + dy * dy;
             return (r <= 144 && r >= 25) || (y == 24 && x > 32 && x < 60);
         })},
        {"strokes-thin", TracePicture(48, 40, 2, [](int x, int y) {
             return (y == 10 && x > 4 && x < 44) || (x == 24 && y > 10 && y < 36) || (x + y == 50 && x > 20);
         })},
        {"blocks-no-thickness", TracePicture(32, 32, 0, [](int x, int y) {
             return (x > 3 && x < 12 && y > 3 && y < 14) || (x > 16 && x < 28 && y > 18 && y < 29 && x != 22);
         })},
    };
}
