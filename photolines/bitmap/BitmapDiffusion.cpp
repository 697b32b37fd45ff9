// CBitmapEx: error diffusion of a rectangle onto a fixed colour table. The push form spreads each
// pixel's error forward with the weights of Jarvis, Judice and Ninke (sum 48); the pull form
// gathers the errors of the pixels before it (sum 30). Three lines of error per channel are kept,
// so memory grows with the rectangle's width only. Scanning runs left to right, top to bottom.
#include "photolines/bitmap/BitmapEx.h"

#include "photolines/bitmap/QSort.h"
#include "photolines/bitmap/internal/Nearest.h"

#include <algorithm>
#include <new>
#include <vector>

using namespace toneplot;

namespace {

// Push weights, rows current / next / after, columns x - 2 to x + 2.
constexpr int kPushWeights[3][5] = {{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}};
// Pull weights, rows two lines back / previous / current.
constexpr int kPullWeights[3][5] = {{1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {3, 4, 0, 0, 0}};
// Stored errors are sums scaled by 48, so this bound keeps the correction of a pixel within 255
// either way.
constexpr int kPushClamp = 48 * 255;

// The rectangle to dither: the whole picture for an all-zero one, cut to the picture.
CRect DiffusionRect(CRect rect, int width, int height) {
    if (rect.IsRectNull())
        return CRect(0, 0, width, height);
    // Each far side is clamped against the near side already cut, so the result is never inverted.
    // With width 100, left 120 and right 150 both become 100, an empty rectangle.
    rect.left = std::clamp<int>(rect.left, 0, width);
    rect.right = std::clamp<int>(rect.right, rect.left, width);
    rect.top = std::clamp<int>(rect.top, 0, height);
    rect.bottom = std::clamp<int>(rect.bottom, rect.top, height);
    return rect;
}

// Three lines of error per channel, held for one call.
struct ErrorLines {
    int width = 0;
    std::vector<int> lines[3]; // red, green, blue; 3 x width each

    // Running out of memory is turned into false, which the callers report as 0.
    bool Allocate(int w) {
        width = w;
        try {
            for (auto& l : lines)
                l.assign(size_t(w) * 3, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    int* Row(int channel, int row) { return lines[channel].data() + size_t(row) * size_t(width); }
    // Row 0 takes row 1, row 1 takes row 2, row 2 is cleared.
    void Shift() {
        for (auto& l : lines) {
            // The ranges overlap, but the destination starts before the source, so a forward copy
            // is valid.
            std::copy(l.begin() + width, l.end(), l.begin());
            std::fill(l.begin() + 2 * size_t(width), l.end(), 0);
        }
    }
};

// Entries ranked by use, most used first, the first orderCount written to order.
void RankEntries(std::vector<int>& counts, int* order, int orderCount) {
    // QSort works on counts itself and not on a copy, so a caller should not read it by entry
    // number afterwards. If order is longer than the table, its remaining places are left as they
    // were.
    const int count = int(counts.size());
    std::vector<int> index(counts.size());
    for (int i = 0; i < count; ++i)
        index[size_t(i)] = i;
    QSort(0, count - 1, counts.data(), index.data());
    for (int i = 0; i < std::min(orderCount, count); ++i)
        order[i] = index[size_t(i)];
}

// The pull form's weighted sum of stored errors around column v of one channel.
int PullSum(ErrorLines& errors, int channel, int v, int w, int linesAbove) {
    // An error of -28 just to the left has weight 4 and adds -112, which the caller's division by
    // 30 turns into -3.
    int sum = 0;
    for (int r = 0; r < 3; ++r) {
        // Rows 0 and 1 are the lines two and one above the current one.
        if (r < 2 && 2 - r > linesAbove)
            continue;
        const int* row = errors.Row(channel, r);
        for (int d = -2; d <= 2; ++d) {
            const int c = v + d;
            const int weight = kPullWeights[r][d + 2];
            // Neighbours outside the rectangle are left out while the divisor stays 30, so pixels
            // at the border receive a weaker correction. The zero weights mark the pixel itself
            // and those not yet visited.
            if (weight == 0 || c < 0 || c >= w)
                continue;
            sum += weight * row[c];
        }
    }
    return sum;
}

} // namespace

// The index image is local and serves to count how often each entry is used; the caller receives
// the ranking in order, if given, and the return value.
int CBitmapEx::ErrorDiffusion(CRect rect, RGBQUAD* table, int count, int* order, int orderCount) {
    // The index image holds one byte a pixel.
    if (count < 1 || count > 256 || !table)
        return 0;
    rect = DiffusionRect(rect, m_nWidth, m_nHeight);
    const int w = rect.Width(), h = rect.Height();
    ErrorLines errors;
    // Two spare columns on each side let the weights reach from v - 2 to v + 2 without bounds
    // tests. Error landing there is never read, so it is lost.
    if (!errors.Allocate(w + 4))
        return 0;
    CBitmapEx index;
    index.AllocBMP8(w, h, table, count, BYTE(count - 1));
    const NearestEntry nearest(table, count);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const int v = x - rect.left;
            const RGBQUAD c = GetColorDot(x, y);
            // Row 0 belongs to the current line. Pixel value 100 with a stored 96 becomes 102; if
            // the entry has 128, the error is -26 and the right neighbour is given 7 * -26 = -182,
            // later -182 / 48 = -3.
            const int adjusted[3] = {c.rgbRed + errors.Row(0, 0)[v + 2] / 48, c.rgbGreen + errors.Row(1, 0)[v + 2] / 48,
                                     c.rgbBlue + errors.Row(2, 0)[v + 2] / 48};
            // A negative result from Find becomes entry 0, so the table is never indexed below its
            // start.
            const int k = std::max(0, nearest.Find(adjusted[0], adjusted[1], adjusted[2], 999999));
            const int e[3] = {adjusted[0] - nearest.Red(k), adjusted[1] - nearest.Green(k),
                              adjusted[2] - nearest.Blue(k)};
            for (int ch = 0; ch < 3; ++ch)
                for (int r = 0; r < 3; ++r) {
                    int* row = errors.Row(ch, r);
                    for (int d = -2; d <= 2; ++d) {
                        int& slot = row[v + 2 + d];
                        // Row 0 has zero weights up to the current column, so finished pixels are
                        // not touched. Clamping at each addition stops errors from piling up where
                        // the table cannot reach a colour.
                        slot = std::clamp(slot + kPushWeights[r][d + 2] * e[ch], -kPushClamp, kPushClamp);
                    }
                }
            index.SetDot8(v, y - rect.top, k);
        }
        // The next line's errors must become row 0 before that line is read, and the freed last
        // row must start from zero.
        errors.Shift();
    }
    if (order) {
        std::vector<int> counts(size_t(count), 0);
        if (index.GetDIB())
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ++counts[size_t(std::min(index.GetDot8(x, y), count - 1))];
        RankEntries(counts, order, orderCount);
    }
    return 1;
}

// Same push diffusion as ErrorDiffusion, but read directly from a 24-bit picture and written as
// colours to target. A result of 1 does not promise a picture: if target could not be allocated,
// nothing is written or counted. usage is added to and not cleared, so the caller sets its
// starting values.
int CBitmapEx::ErrorDiffusion24(CBitmapEx& target, CRect rect, RGBQUAD* table, int count, int* usage) {
    if (count < 1 || !table || !m_pDIB || GetBitCount() != 24)
        return 0;
    rect = DiffusionRect(rect, m_nWidth, m_nHeight);
    const int w = rect.Width(), h = rect.Height();
    ErrorLines errors;
    if (!errors.Allocate(w + 4))
        return 0;
    target.AllocTrueBMP(w, h, 255);
    const bool written = target.GetDIB() != nullptr;
    const NearestEntry nearest(table, count);
    const BYTE* bits = FindDIBBits();
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Pixels are stored blue, green, red, which is why red is read from p[2].
        const BYTE* p = bits + size_t(y) * size_t(m_nStride) + 3 * size_t(rect.left);
        for (int x = rect.left; x < rect.right; ++x, p += 3) {
            const int v = x - rect.left;
            const int adjusted[3] = {p[2] + errors.Row(0, 0)[v + 2] / 48, p[1] + errors.Row(1, 0)[v + 2] / 48,
                                     p[0] + errors.Row(2, 0)[v + 2] / 48};
            const int k = std::max(0, nearest.Find(adjusted[0], adjusted[1], adjusted[2], 999999));
            const int e[3] = {adjusted[0] - nearest.Red(k), adjusted[1] - nearest.Green(k),
                              adjusted[2] - nearest.Blue(k)};
            for (int ch = 0; ch < 3; ++ch)
                for (int r = 0; r < 3; ++r) {
                    int* row = errors.Row(ch, r);
                    for (int d = -2; d <= 2; ++d) {
                        int& slot = row[v + 2 + d];
                        slot = std::clamp(slot + kPushWeights[r][d + 2] * e[ch], -kPushClamp, kPushClamp);
                    }
                }
            if (written) {
                target.SetColorDot(v, y - rect.top, table[k]);
                if (usage)
                    ++usage[k];
            }
        }
        errors.Shift();
    }
    return 1;
}

int CBitmapEx::MinimizedAverageError8(CBitmapEx& target, CRect rect, RGBQUAD* table, int count, int* order,
                                      int orderCount) {
    if (count > 255 || count < 1 || !table)
        return 0;
    rect = DiffusionRect(rect, m_nWidth, m_nHeight);
    const int w = rect.Width(), h = rect.Height();
    ErrorLines errors;
    // No spare columns are needed here, since PullSum tests the column itself.
    if (!errors.Allocate(w))
        return 0;
    target.AllocBMP8(w, h, table, count, BYTE(count - 1));
    const NearestEntry nearest(table, count);
    std::vector<int> counts(size_t(count), 0);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const int above = y - rect.top;
        // In the pull form row 2 is the current line, unlike the push form, where it is row 0.
        // Shift moves the contents and not the buffers, so row 2 is the same memory on every line.
        int* own[3] = {errors.Row(0, 2), errors.Row(1, 2), errors.Row(2, 2)};
        for (int x = rect.left; x < rect.right; ++x) {
            const int v = x - rect.left;
            const RGBQUAD c = GetColorDot(x, y);
            const int k = std::max(0, nearest.Find(c.rgbRed + PullSum(errors, 0, v, w, above) / 30,
                                                   c.rgbGreen + PullSum(errors, 1, v, w, above) / 30,
                                                   c.rgbBlue + PullSum(errors, 2, v, w, above) / 30, 999999));
            // The stored error is that of the pixel's own colour, not of the adjusted one.
            own[0][v] = c.rgbRed - nearest.Red(k);
            // These errors are not accumulated, so each stays within 255 and the weighted mean
            // does too; no clamp like that of the push form is needed.
            own[1][v] = c.rgbGreen - nearest.Green(k);
            own[2][v] = c.rgbBlue - nearest.Blue(k);
            target.SetDot8(v, y - rect.top, k);
            ++counts[size_t(k)];
        }
        errors.Shift();
    }
    if (order)
        RankEntries(counts, order, orderCount);
    return 1;
}

int CBitmapEx::MinimizedAverageError24(CBitmapEx& target, CRect rect, RGBQUAD* table, int count,
                                       CBitmapEx& mask, int useMask, int* usage) {
    if (count < 1 || !table || !m_pDIB)
        return 0;
    // The conversion changes this picture itself, not a copy, and the depth is tested again in
    // case it did not succeed.
    if (GetBitCount() != 24)
        IncreaseColorTrue();
    if (GetBitCount() != 24)
        return 0;
    rect = DiffusionRect(rect, m_nWidth, m_nHeight);
    const int w = rect.Width(), h = rect.Height();
    ErrorLines errors;
    if (!errors.Allocate(w))
        return 0;
    target.AllocTrueBMP(w, h, 255);
    CBitmapEx work;
    // The mask is scaled to the rectangle's size, so it covers the rectangle and not the whole
    // picture. If no scaled mask results, every written pixel is counted.
    if (useMask && mask.GetDIB()) {
        work.SetThreadCount(m_nThreads);
        work.ResamplingImage24(mask, w, h, CRect(0, 0, 0, 0), nullptr, nullptr);
    }
    const bool masked = work.GetDIB() != nullptr;
    const bool written = target.GetDIB() != nullptr;
    const NearestEntry nearest(table, count);
    // Taken after the possible conversion above, so that the pointer belongs to the 24-bit data.
    const BYTE* bits = FindDIBBits();
    for (int y = rect.top; y < rect.bottom; ++y) {
        const int above = y - rect.top;
        int* own[3] = {errors.Row(0, 2), errors.Row(1, 2), errors.Row(2, 2)};
        const BYTE* p = bits + size_t(y) * size_t(m_nStride) + 3 * size_t(rect.left);
        const BYTE* m = masked ? work.FindBitmapBits() + size_t(above) * size_t(work.GetStride()) : nullptr;
        for (int x = rect.left; x < rect.right; ++x, p += 3) {
            const int v = x - rect.left;
            const int red = p[2], green = p[1], blue = p[0];
            const int k = std::max(0, nearest.Find(red + PullSum(errors, 0, v, w, above) / 30,
                                                   green + PullSum(errors, 1, v, w, above) / 30,
                                                   blue + PullSum(errors, 2, v, w, above) / 30, 999999));
            own[0][v] = red - nearest.Red(k);
            own[1][v] = green - nearest.Green(k);
            own[2][v] = blue - nearest.Blue(k);
            if (written) {
                target.SetColorDot(v, above, table[k]);
                // The mask restricts the counting only: pixels outside it are still dithered and
                // written. The first byte of the mask's pixel decides, with 127 and above counting
                // as inside.
                if (usage && (!masked || m[3 * size_t(v)] >= 127))
                    ++usage[k];
            }
        }
        errors.Shift();
    }
    return 1;
}
