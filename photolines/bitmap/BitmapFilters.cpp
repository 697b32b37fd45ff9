// CBitmapEx: grey, sepia, whitening, the 5 x 5 Laplace and unsharp filters, channel separation
// and recombination. The filters work in place on 24-bit rows; the two that need the unfiltered
// neighbourhood read one copy of the rows taken before they start, so their rows are independent
// and are shared out over threads.
#include "photolines/bitmap/BitmapEx.h"

#include "photolines/bitmap/internal/DibBytes.h"
#include "photolines/internal/RowBands.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace toneplot;

namespace {

// Half away from zero, for the non-negative values here.
int RoundHalfUp(double v) {
    // The cast drops the fraction, so 126.25 ends as 126 and 127.5 as 128.
    return int(v + 0.5);
}

// A 5 x 5 window filter from a copy of the rows: channel(ring, inner, centre) gives each channel
// from the sums of the window's outer ring and of its inner ring (members inside the picture
// only) and the centre.
template <class Channel>
void FilterWindow(BYTE* bits, int width, int height, int stride, int threads, Channel&& channel) {
    const std::vector<BYTE> before(bits, bits + size_t(stride) * size_t(height));
    ForEachRowBand(height, threads, 8, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            BYTE* out = bits + size_t(y) * size_t(stride);
            for (int x = 0; x < width; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    int ring = 0, inner = 0;
                    for (int dy = -2; dy <= 2; ++dy) {
                        const int yy = y + dy;
                        // Neighbours off the picture are left out, not replaced by edge pixels. A
                        // corner pixel of a large picture therefore sums 5 ring and 3 inner values
                        // instead of 16 and 8.
                        if (yy < 0 || yy >= height)
                            continue;
                        const BYTE* line = before.data() + size_t(yy) * size_t(stride);
                        for (int dx = -2; dx <= 2; ++dx) {
                            const int xx = x + dx;
                            if (xx < 0 || xx >= width || (dx == 0 && dy == 0))
                                continue;
                            const int v = line[3 * xx + ch];
                            if (dx == -2 || dx == 2 || dy == -2 || dy == 2)
                                ring += v;
                            else
                                inner += v;
                        }
                    }
                    const int centre = before[size_t(y) * size_t(stride) + 3 * size_t(x) + size_t(ch)];
                    // Clamped before narrowing, because a result of 260 cast straight to BYTE
                    // would wrap to 4.
                    out[3 * x + ch] = BYTE(std::clamp(channel(ring, inner, centre), 0, 255));
                }
        }
    });
}

} // namespace

void CBitmapEx::ConvToGray(int stretch, int sepia) {
    // Pictures of other depths are converted first, and the test is repeated below because the
    // conversion may not have produced 24-bit rows.
    if (GetBitCount() != 24)
        IncreaseColorTrue();
    if (!m_pDIB || GetBitCount() != 24)
        return;
    BYTE* bits = FindDIBBits();
    int smallest = 255, largest = 0;
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = bits + size_t(y) * size_t(m_nStride);
        for (int x = 0; x < m_nWidth; ++x, p += 3) {
            // RGBQUAD lists blue, green, red, the same order as the bytes of a 24-bit row.
            RGBQUAD c{p[0], p[1], p[2], 0};
            const BYTE grey = BYTE(GetLuminosity(c));
            p[0] = p[1] = p[2] = grey;
            smallest = std::min<int>(smallest, grey);
            largest = std::max<int>(largest, grey);
        }
    }
    const int range = largest - smallest;
    // A range of 0 would divide by zero, and a range of 255 already fills the scale, so both skip
    // the stretch.
    if (stretch && range >= 1 && range <= 254) {
        // The factor is held in single precision: 255 / 7 lands slightly low, so 17 of 10..17
        // becomes 254.
        const float factor = float(255.0 / double(range));
        for (int y = 0; y < m_nHeight; ++y) {
            BYTE* p = bits + size_t(y) * size_t(m_nStride);
            for (int x = 0; x < m_nWidth; ++x, p += 3) {
                // The darkest grey moves to 0 and the rest scale up, with the fraction cut off.
                // With greys 10..17, a 13 becomes 3 * 36.43 = 109.
                const float scaled = float(p[0] - smallest) * factor;
                p[0] = p[1] = p[2] = BYTE(int(scaled));
            }
        }
    }
    // Sepia comes last because it tints equal channels; the stretch writes one value to all three
    // and would erase the tint.
    if (sepia)
        ConvGrayToSepia();
}

void CBitmapEx::ConvGrayToSepia() {
    if (!m_pDIB || GetBitCount() != 24)
        return;
    BYTE* bits = FindDIBBits();
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = bits + size_t(y) * size_t(m_nStride);
        for (int x = 0; x < m_nWidth; ++x, p += 3) {
            // Grey 100 becomes red 125, green 115, blue 100. Bright values saturate: 210 * 1.25
            // rounds to 263 and is held at 255. Blue is left alone, and ConvSepiaToGray depends on
            // that.
            p[2] = BYTE(std::min(255, RoundHalfUp(p[2] * 1.25)));
            p[1] = BYTE(std::min(255, RoundHalfUp(p[1] * 1.15)));
        }
    }
}

void CBitmapEx::ConvSepiaToGray() {
    if (!m_pDIB || GetBitCount() != 24)
        return;
    BYTE* bits = FindDIBBits();
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = bits + size_t(y) * size_t(m_nStride);
        for (int x = 0; x < m_nWidth; ++x, p += 3)
            p[1] = p[2] = p[0];
    }
}

void CBitmapEx::ConvToWhite(int threshold) {
    const RGBQUAD white{255, 255, 255, 0};
    // The threshold is inclusive: at 200, a pixel of luminosity 200 turns white while one of 199
    // keeps its colour.
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (GetLuminosity(GetColorDot(x, y)) >= threshold)
                SetColorDot(x, y, white);
}

void CBitmapEx::ConvToWhiteLap(CBitmapEx& edges, int threshold) {
    if (!m_pDIB || GetBitCount() != 24)
        return;
    // The caller's edge picture is itself converted to 24 bits here, so it can come back changed.
    // If that yields no picture, the pixels are treated as non-edges.
    if (edges.GetBitCount() != 24)
        edges.IncreaseColorTrue();
    const bool haveEdges = edges.GetDIB() && edges.GetBitCount() == 24;
    const BYTE* edgeBits = haveEdges ? edges.FindBitmapBits() : nullptr;
    BYTE* bits = FindDIBBits();
    // For a threshold of 255 this wraps to 0, but it is then never stored, since no byte exceeds
    // 256.
    const BYTE lifted = BYTE(threshold + 1);
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = bits + size_t(y) * size_t(m_nStride);
        for (int x = 0; x < m_nWidth; ++x, p += 3) {
            const int first = p[0];
            // Dark means edge, which matches the output of ConvToLaplace. Pixels beyond the size
            // of the edge picture count as non-edges.
            const bool edge = haveEdges && x < edges.GetWidth() && y < edges.GetHeight() &&
                              edgeBits[size_t(y) * size_t(edges.GetStride()) + 3 * size_t(x)] < 50;
            if (edge) {
                // Edges are kept just short of white while the rest is whitened. With threshold
                // 200, an edge pixel of 240 drops to 201 and one of 150 stays; off the edges, 200
                // becomes 255 and 199 stays. Only the first byte is tested, so the picture should
                // already be grey.
                if (first > threshold + 1)
                    p[0] = p[1] = p[2] = lifted;
            } else if (first >= threshold) {
                p[0] = p[1] = p[2] = 255;
            }
        }
    }
}

void CBitmapEx::ConvToLaplace() {
    if (!m_pDIB || GetBitCount() != 24)
        return;
    // The 24 neighbours are weighed against 24 times the centre, then inverted. A flat area gives
    // 0 and so white. A centre of 100 among neighbours of 105 gives 120 and is stored as 135. A
    // centre brighter than its surroundings goes negative and also ends white.
    FilterWindow(FindDIBBits(), m_nWidth, m_nHeight, m_nStride, m_nThreads,
                 [](int ring, int inner, int centre) { return 255 - std::clamp(ring + inner - 24 * centre, 0, 255); });
}

void CBitmapEx::ConvToUnSharp(int amount) {
    // Negative amounts are refused; -1 would make the divisor below zero.
    if (amount < 0)
        return;
    if (GetBitCount() != 24)
        IncreaseColorTrue();
    if (!m_pDIB || GetBitCount() != 24)
        return;
    // With 16 ring pixels the weights sum to amount + 1, so a flat area keeps its value. A smaller
    // amount sharpens more: centre 100 with a ring of 90s gives (1800 - 1440) / 2 = 180 for amount
    // 1, but (2600 - 1440) / 10 = 116 for amount 9. The inner ring is not used.
    FilterWindow(FindDIBBits(), m_nWidth, m_nHeight, m_nStride, m_nThreads,
                 [amount](int ring, int, int centre) { return ((amount + 17) * centre - ring) / (amount + 1); });
}

void CBitmapEx::GetColorFactor(int channel, int shift) {
    if (!m_pDIB || GetBitCount() != 24)
        return;
    BYTE* bits = FindDIBBits();
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = bits + size_t(y) * size_t(m_nStride);
        for (int x = 0; x < m_nWidth; ++x, p += 3) {
            int blue = p[0], green = p[1], red = p[2];
            // Taken before channels are cleared, so the shift is relative to the brightest of the
            // three original values.
            const int m = std::max({red, green, blue});
            if (channel == 3) {
                p[0] = p[1] = p[2] = BYTE(m);
                continue;
            }
            // Red 200, green 150, blue 100 become 255, 205 and 155. No channel exceeds m, so the
            // sums stay within a byte. A black pixel becomes 255 in each channel.
            if (shift) {
                // (c - m - 1) modulo 256: the brightest channel reaches 255.
                red = red + 255 - m;
                green = green + 255 - m;
                blue = blue + 255 - m;
            }
            // Channel 0 keeps red, 1 green and 2 blue. Other values, apart from 3 above, keep the
            // three channels.
            if (channel == 0)
                green = blue = 0;
            else if (channel == 1)
                red = blue = 0;
            else if (channel == 2)
                red = green = 0;
            p[0] = BYTE(blue);
            p[1] = BYTE(green);
            p[2] = BYTE(red);
        }
    }
}

void CBitmapEx::AddRGB(CBitmapEx& reds, CBitmapEx& greens, CBitmapEx& blues) {
    // The picture held so far is dropped before the sources are read, so this image cannot serve
    // as one of them.
    FreeBMP();
    // Only the red image is tested for a picture; the other two have to match its size.
    if (!reds.GetDIB() || reds.GetWidth() != greens.GetWidth() || reds.GetWidth() != blues.GetWidth() ||
        reds.GetHeight() != greens.GetHeight() || reds.GetHeight() != blues.GetHeight())
        return;
    if (AllocTrueBMP(reds.GetWidth(), reds.GetHeight(), 255) == 0)
        return;
    // The header is that of the red image when it has the same layout as this one.
    if (reds.GetBitCount() == 24 && ReadDword(reds.GetDIB()) == kInfoHeaderSize && reds.PaletteSize() == 0)
        std::memcpy(m_pDIB, reds.GetDIB(), kInfoHeaderSize);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            RGBQUAD c{};
            // Reading through GetColorDot lets the three sources differ in depth. Planes split off
            // by GetColorFactor with channels 0, 1 and 2 and no shift combine to the original
            // colours.
            c.rgbRed = reds.GetColorDot(x, y).rgbRed;
            c.rgbGreen = greens.GetColorDot(x, y).rgbGreen;
            c.rgbBlue = blues.GetColorDot(x, y).rgbBlue;
            SetColorDot(x, y, c);
        }
}
