// Drawing the held picture into a device context: the source rectangle sampled at the nearest
// pixel into a buffer of the destination's visible size, handed to the context 1:1, so that a
// large picture shown small costs only the pixels shown.
#include "platform/imaging/ImagingControl.h"

#include "platform/gdi/dc/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The rectangle is in the device context's coordinates and may have fractions; Render checks it,
// not this setter.
void CImagingControl::SetDstRect(float left, float top, float width, float height) {
    m_fDst[0] = left, m_fDst[1] = top, m_fDst[2] = width, m_fDst[3] = height;
}

// In picture pixels, fractions allowed. It may reach outside the picture: Render then repeats the
// edge pixels.
void CImagingControl::SetSrcRect(float left, float top, float width, float height) {
    m_fSrc[0] = left, m_fSrc[1] = top, m_fSrc[2] = width, m_fSrc[3] = height;
}

int CImagingControl::Render(CDC* dc, int left, int top, int width, int height) const {
    if (m_picture.isNull())
        return kNoPicture;
    if (!dc)
        return kBadArgument;
    const double dl = m_fDst[0], dt = m_fDst[1], dw = m_fDst[2], dh = m_fDst[3];
    const double sl = m_fSrc[0], st = m_fSrc[1], sw = m_fSrc[2], sh = m_fSrc[3];
    // The negated comparisons also refuse a NaN size, which a plain dw < 1 would let through.
    if (!(dw >= 1) || !(dh >= 1) || !(sw > 0) || !(sh > 0) || width <= 0 || height <= 0)
        return kBadArgument;
    // The destination part inside the given rectangle, in whole device pixels.
    const int x0 = std::max(int(std::floor(dl)), left), y0 = std::max(int(std::floor(dt)), top);
    // Both edges are floored, so destinations that adjoin share no pixel and leave no gap: left
    // 10.6 and width 5 cover columns 10 to 14, with 15 as the exclusive end.
    const int x1 = std::min(int(std::floor(dl + dw)), left + width), y1 = std::min(int(std::floor(dt + dh)), top + height);
    // A destination wholly outside the given rectangle is a success with nothing to draw.
    if (x0 >= x1 || y0 >= y1)
        return kOk;
    const int w = x1 - x0, h = y1 - y0;
    // Only the visible part counts against the limit, and the product is taken in 64 bits before
    // anything is allocated.
    if (std::int64_t(w) * h > kMaxPixels)
        return kTooLarge;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<int> columns(static_cast<size_t>(w));
    const int pw = m_picture.width(), ph = m_picture.height();
    // Source columns are worked out once and reused for each row. The 0.5 samples at pixel
    // centres: 100 source pixels shown on 50 give 1 for the first column and 99 for the last.
    // Measuring from dl, not from x0, keeps the picture in place when its left side is clipped.
    for (int x = 0; x < w; ++x)
        columns[size_t(x)] = std::clamp(int(std::floor(sl + (x0 + x + 0.5 - dl) * sw / dw)), 0, pw - 1);
    const bool packed = m_picture.format() == QImage::Format_RGB888;
    const bool words = m_picture.format() == QImage::Format_RGB32 || m_picture.format() == QImage::Format_ARGB32;
    for (int y = 0; y < h; ++y) {
        const int row = std::clamp(int(std::floor(st + (y0 + y + 0.5 - dt) * sh / dh)), 0, ph - 1);
        std::uint32_t* out = pixels.data() + size_t(y) * size_t(w);
        if (packed) {
            const std::uint8_t* in = m_picture.constScanLine(row);
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = in + 3 * columns[size_t(x)];
                out[x] = 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            }
        } else if (words) {
            const auto* in = reinterpret_cast<const QRgb*>(m_picture.constScanLine(row));
            for (int x = 0; x < w; ++x) {
                // Transparent parts on white paper.
                const QRgb p = in[columns[size_t(x)]];
                // Red 100 at alpha 51 becomes (5100 + 52020) / 255 = 224; alpha 0 gives pure
                // white.
                const int a = qAlpha(p);
                out[x] = a == 255 ? (p | 0xff000000u)
                                  : qRgb((qRed(p) * a + 255 * (255 - a)) / 255, (qGreen(p) * a + 255 * (255 - a)) / 255,
                                         (qBlue(p) * a + 255 * (255 - a)) / 255);
            }
        } else {
            // Other formats go through QImage's own pixel lookup, which is slower but resolves
            // palettes; alpha is overwritten here, not blended.
            for (int x = 0; x < w; ++x)
                out[x] = m_picture.pixel(columns[size_t(x)], row) | 0xff000000u;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Equal sizes on both sides mean no scaling by the system, and rows of 32-bit pixels need no
    // padding, so the buffer serves directly as the bitmap's bits.
    const int drawn = StretchDIBits(dc->GetSafeHdc(), x0, y0, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS,
                                    SRCCOPY);
    return drawn > 0 ? kOk : kBadArgument;
}
