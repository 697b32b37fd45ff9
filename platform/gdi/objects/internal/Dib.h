// Device-independent bitmaps: their headers checked and their rows read into, or written from,
// 32-bit images. Internal to the drawing layer.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <QImage>

#include <vector>

namespace Dib {

struct Format {
    int width = 0;
    int height = 0; // rows, always positive
    bool bottomUp = true;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    DWORD masks[3] = {0, 0, 0}; // red, green, blue of 16- and 32-bit rows
    int colorCount = 0;
    const BYTE* colors = nullptr; // RGBQUAD, RGBTRIPLE (core header) or WORD palette indices
    bool core = false;
    qsizetype stride = 0;
};

constexpr qsizetype Stride(int width, int bitCount) {
    return ((qsizetype(width) * bitCount + 31) / 32) * 4;
}

// Reads and checks a header (40-byte or later info header, or a 12-byte core header). Only
// uncompressed rows and bit fields are taken.
bool Parse(const BITMAPINFO* info, Format& out);
// The size of header and colour table, where the rows of a packed DIB begin.
qsizetype HeaderSize(const BITMAPINFO* info, const Format& format, UINT usage);
// The picture as a top-down 32-bit image; bits hold scanCount stored rows from scan startScan
// (scan 0 is the first row stored). Rows not given stay black. palette resolves DIB_PAL_COLORS.
QImage Decode(const Format& format, const void* bits, UINT usage, const std::vector<PALETTEENTRY>& palette,
              int startScan, int scanCount);
// Writes rows of a top-down 32-bit image in the format (1, 16, 24 or 32 bits); the colour table of
// a 1-bit format is written as black and white.
bool Encode(const QImage& image, const Format& format, BITMAPINFO* info, void* bits, int startScan,
            int scanCount);

} // namespace Dib
