// Pictures the photo-line tests make for themselves, and small helpers around the picture class.
#pragma once

#include "photolines/bitmap/BitmapEx.h"

#include "platform/core/files/MemFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

inline RGBQUAD Rgb(int r, int g, int b) {
    RGBQUAD c{};
    c.rgbRed = BYTE(r);
    c.rgbGreen = BYTE(g);
    c.rgbBlue = BYTE(b);
    return c;
}

inline bool SameRgb(RGBQUAD a, RGBQUAD b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// A 24-bit picture whose pixel (x, y) is colour(x, y).
template <class F> CBitmapEx MakePicture(int width, int height, F colour) {
    CBitmapEx image;
    image.AllocTrueBMP(width, height, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetColorDot(x, y, colour(x, y));
    return image;
}

// Random colours.
inline CBitmapEx Noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    return MakePicture(w, h, [&](int, int) { return Rgb(int(random() % 256), int(random() % 256), int(random() % 256)); });
}

// A grey disc darkening towards its centre on a white ground.
inline CBitmapEx GradientDisc(int width, int height) {
    return MakePicture(width, height, [&](int x, int y) {
        const double r = std::hypot(x - width / 2.0, y - height / 2.0) / (std::min(width, height) * 0.45);
        const int v = r >= 1 ? 255 : int(40 + 200 * r);
        return Rgb(v, v, v);
    });
}

// Dark stripes of period 8 at the angle (degrees) on a light ground.
inline CBitmapEx Stripes(int width, int height, double degrees) {
    const double a = degrees * 3.1415926535 / 180;
    return MakePicture(width, height, [&](int x, int y) {
        const double t = x * std::cos(a) + y * std::sin(a);
        const bool dark = std::fmod(std::fabs(t), 8.0) < 3.0;
        return dark ? Rgb(30, 30, 60) : Rgb(230, 225, 210);
    });
}

// A red disc and a blue square on a light ground.
inline CBitmapEx TwoColourFigure(int width, int height) {
    return MakePicture(width, height, [&](int x, int y) {
        if (std::hypot(x - width * 0.35, y - height * 0.5) < width * 0.22)
            return Rgb(200, 30, 30);
        if (x > width * 0.6 && x < width * 0.9 && y > height * 0.2 && y < height * 0.8)
            return Rgb(30, 40, 190);
        return Rgb(245, 240, 230);
    });
}

// The bytes SaveDIB writes.
inline std::vector<BYTE> SavedBytes(CBitmapEx& image) {
    CMemFile file;
    image.SaveDIB(file);
    const size_t length = size_t(file.GetLength());
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

inline DWORD Dword(const std::vector<BYTE>& bytes, size_t at) {
    DWORD v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

inline void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD v) {
    std::memcpy(bytes.data() + at, &v, 4);
}

inline void PutWord(std::vector<BYTE>& bytes, size_t at, WORD v) {
    std::memcpy(bytes.data() + at, &v, 2);
}
