// The picture copy that the background image object makes for the edge snapper, written down once
// for both sides: 32 bits per pixel, bytes blue, green, red, unused (a little-endian 0xffRRGGBB
// word, the layout of an RGB32 image); rows from the top down, each exactly width * 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace snapline {

inline constexpr int kPictureBytesPerPixel = 4;
// Larger copies are refused: the snapper keeps a float of edge strength per pixel.
inline constexpr std::int64_t kPictureMaxPixels = 64LL * 1024 * 1024;
inline constexpr int kPictureMaxSide = 32767;

// Bytes of a copy of the given size; 0 when no copy of that size is accepted.
constexpr std::size_t PictureByteCount(int width, int height) {
    if (width <= 0 || height <= 0 || width > kPictureMaxSide || height > kPictureMaxSide)
        return 0;
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    if (pixels > kPictureMaxPixels)
        return 0;
    return static_cast<std::size_t>(pixels) * kPictureBytesPerPixel;
}

} // namespace snapline
