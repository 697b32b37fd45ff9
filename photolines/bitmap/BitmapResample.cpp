// CBitmapEx: resampling by exact area averaging. Source and destination pixels are laid on a
// common grid (the least common multiple of the two sizes on each axis), so every contribution is
// an integer area and no fractional weight is ever computed. The accumulators are 64-bit: a large
// reduction (4000 x 3000 to 2999 x 2249) overflows 32 bits.
#include "photolines/bitmap/BitmapEx.h"

#include "photolines/internal/RowBands.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <numeric>
#include <vector>

using namespace toneplot;

namespace {

long long WideLcm(long long a, long long b) {
    return a / std::gcd(a, b) * b;
}

// One piece of a grid row: source column sx lends width grid cells to destination column dx.
struct GridPiece {
    int sx;
    int dx;
    long long width;
};

} // namespace

int CBitmapEx::LCM(int a, int b) {
    const int larger = std::max(a, b), smaller = std::min(a, b);
    if (smaller <= 0)
        return 0;
    long long m = larger;
    while (m % smaller != 0)
        m += larger;
    return int(m);
}

void CBitmapEx::ResamplingImage(CBitmapEx& source, int newWidth, int newHeight, CRect sourceRect,
                                CBitmapEx* mask, RGBQUAD* background) {
    ResampleInto(source, newWidth, newHeight, sourceRect, mask, background, source.GetBitCount() == 24);
}

void CBitmapEx::ResamplingImage24(CBitmapEx& source, int newWidth, int newHeight, CRect sourceRect,
                                  CBitmapEx* mask, RGBQUAD* background) {
    ResampleInto(source, newWidth, newHeight, sourceRect, mask, background, source.GetBitCount() == 24);
}

void CBitmapEx::ResampleInto(CBitmapEx& sourceImage, int W, int H, CRect rect, CBitmapEx* mask,
                             RGBQUAD* background, bool direct24) {
    if (W <= 0 || H <= 0)
        return;
    // Held here, so that the source may be this image itself.
    CBitmapEx source;
    source.SetMembers(sourceImage);
    if (rect.IsRectNull())
        rect = CRect(0, 0, source.GetWidth(), source.GetHeight());
    // A rectangle reaching outside the source is cut to it: the rows are read directly.
    rect.left = std::clamp<int>(rect.left, 0, source.GetWidth());
    rect.right = std::clamp<int>(rect.right, rect.left, source.GetWidth());
    rect.top = std::clamp<int>(rect.top, 0, source.GetHeight());
    rect.bottom = std::clamp<int>(rect.bottom, rect.top, source.GetHeight());
    const int w = rect.Width(), h = rect.Height();
    CBitmapEx workMask;
    if (mask) {
        CBitmapEx heldMask;
        heldMask.SetMembers(*mask);
        workMask.SetThreadCount(m_nThreads);
        workMask.ResamplingImage(heldMask, W, H, CRect(0, 0, 0, 0), nullptr, nullptr);
        if (!workMask.GetDIB())
            return;
    }
    RGBQUAD fill{255, 255, 255, 0};
    if (mask && background)
        fill = *background;
    FreeBMP();
    // Nothing to average: an empty source gives no picture.
    if (!source.GetDIB() || w <= 0 || h <= 0)
        return;
    if (AllocTrueBMP(W, H, fill) == 0)
        return;

    const long long Lx = WideLcm(W, w), Ly = WideLcm(H, h);
    const long long cellX = Lx / W, cellY = Ly / H;
    const double divisor = double(cellX) * double(cellY);
    // The pieces of one grid row are the same for every row.
    std::vector<GridPiece> pieces;
    pieces.reserve(size_t(W) + size_t(w));
    for (long long gx = 0; gx < Lx;) {
        const long long sx = gx * w / Lx, dx = gx * W / Lx;
        const long long next = std::min(Lx * (sx + 1) / w, Lx * (dx + 1) / W);
        pieces.push_back({int(sx), int(dx), next - gx});
        gx = next;
    }
    BYTE* bits = FindDIBBits();
    const int stride = m_nStride;
    const BYTE* maskBits = workMask.GetDIB() ? workMask.FindBitmapBits() : nullptr;
    const int maskStride = workMask.GetStride();
    const BYTE* sourceBits = direct24 ? source.FindBitmapBits() : nullptr;
    const int sourceStride = source.GetStride();

    ForEachRowBand(H, m_nThreads, 8, [&](int firstRow, int endRow) {
        std::vector<long long> acc(size_t(endRow - firstRow) * size_t(W) * 3, 0);
        std::vector<int> row(size_t(w) * 3);
        int loadedRow = -1;
        for (long long gy = Ly * firstRow / H, gyEnd = Ly * endRow / H; gy < gyEnd;) {
            const long long sy = gy * h / Ly, dy = gy * H / Ly;
            const long long next = std::min(Ly * (sy + 1) / h, Ly * (dy + 1) / H);
            const long long spanHeight = next - gy;
            if (loadedRow != int(sy)) {
                loadedRow = int(sy);
                const int y = rect.top + loadedRow;
                for (int sx = 0; sx < w; ++sx) {
                    int* c = &row[size_t(sx) * 3];
                    if (sourceBits) {
                        const BYTE* p = sourceBits + size_t(y) * size_t(sourceStride) + 3 * size_t(rect.left + sx);
                        c[0] = p[2];
                        c[1] = p[1];
                        c[2] = p[0];
                    } else {
                        const RGBQUAD q = source.GetColorDot(rect.left + sx, y);
                        c[0] = q.rgbRed;
                        c[1] = q.rgbGreen;
                        c[2] = q.rgbBlue;
                    }
                }
            }
            long long* target = acc.data() + size_t(dy - firstRow) * size_t(W) * 3;
            const int* colours = row.data();
            for (const GridPiece *piece = pieces.data(), *end = piece + pieces.size(); piece != end; ++piece) {
                const long long area = piece->width * spanHeight;
                const int* c = colours + size_t(piece->sx) * 3;
                long long* a = target + size_t(piece->dx) * 3;
                a[0] += c[0] * area;
                a[1] += c[1] * area;
                a[2] += c[2] * area;
            }
            gy = next;
        }
        for (int dy = firstRow; dy < endRow; ++dy) {
            BYTE* out = bits + size_t(dy) * size_t(stride);
            const BYTE* m = maskBits ? maskBits + size_t(dy) * size_t(maskStride) : nullptr;
            const long long* a = &acc[size_t(dy - firstRow) * size_t(W) * 3];
            for (int dx = 0; dx < W; ++dx, out += 3, a += 3) {
                if (m && std::max({m[3 * dx], m[3 * dx + 1], m[3 * dx + 2]}) < 127)
                    continue;
                const auto channel = [divisor](long long sum) {
                    return BYTE(std::clamp<long long>(static_cast<long long>(double(sum) / divisor + 0.5), 0, 255));
                };
                out[2] = channel(a[0]);
                out[1] = channel(a[1]);
                out[0] = channel(a[2]);
            }
        }
    });
}
