// CBitmapEx: choosing a few thread colours for a picture, the colour-cube histogram and the box
// operations of a median-cut reduction, and exact counts of listed colours.
#include "photolines/bitmap/BitmapEx.h"

#include "photolines/bitmap/QSort.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

using namespace toneplot;

namespace {

// Box bounds by axis: 0 red, 1 green, 2 blue.
struct CubeBox {
    // Both ends are inclusive and count histogram cells, not channel values: with 32 levels one
    // cell spans 8 values.
    int lo[3];
    int hi[3];
};

int CubeCount(const int* hist, int levels, const CubeBox& box) {
    if (box.hi[0] < box.lo[0])
        return 0;
    int sum = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b)
                sum += hist[(r * levels + g) * levels + b];
    // skip
    return sum;
}

// The box cut down to slice s of one axis.
CubeBox Slice(CubeBox box, int axis, int s) {
    // The box is passed by value, so the caller's bounds stay as they were.
    box.lo[axis] = box.hi[axis] = s;
    return box;
}

bool CellInBox(RGBQUAD c, int step, const CubeBox& box) {
    // The division has to match the one in CalcHistogram, or a colour would be looked up in a
    // different cell from the one it was counted in.
    const int cell[3] = {c.rgbRed / step, c.rgbGreen / step, c.rgbBlue / step};
    for (int a = 0; a < 3; ++a)
        if (cell[a] < box.lo[a] || cell[a] > box.hi[a])
            return false;
    return true;
}

} // namespace

void CBitmapEx::GetOptimizeColor(int n, int* out, RGBQUAD* /*colours*/, CBitmapEx& mask, int useMask, CRect rect,
                                 int /*levels*/, int count, RGBQUAD* candidates, int /*index1*/, int /*index2*/) {
    // When a needed argument or the picture is absent, out is left untouched, so callers should
    // preset it.
    if (count <= 0 || !candidates || !out || !m_pDIB)
        return;
    if (rect.IsRectNull())
        rect = CRect(0, 0, m_nWidth, m_nHeight);
    std::vector<int> usage, sorted, order, taken;
    try {
        usage.assign(size_t(count), 0);
        order.resize(size_t(count));
        taken.assign(size_t(count), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    {
        // The dithering is run only for its usage counts per candidate; the dithered picture is
        // thrown away at the end of this scope.
        CBitmapEx dithered;
        MinimizedAverageError24(dithered, rect, candidates, count, mask, useMask, usage.data());
    }
    // QSort works on a copy, so usage stays indexed by candidate while order maps sorted positions
    // back to candidates.
    sorted = usage;
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    QSort(0, count - 1, sorted.data(), order.data());
    if (n <= 0)
        return;
    // Two chosen colours stay at least this far apart (squared RGB distance).
    const int t = int(255.0 / std::pow(double(n), 1.0 / 3.0) * 0.5);
    // For n = 8 the cube root is 2, so t = int(63.75) = 63 and the limit is 3969. Asking for more
    // colours lowers the limit and lets them lie closer together.
    const int limit = t * t;
    int written = 0;
    for (;;) {
        int c = -1;
        // The flags in taken follow the sorted position j, whereas usage follows the candidate
        // index, hence the detour through order.
        for (int j = 0; j < count; ++j)
            if (!taken[size_t(j)] && usage[size_t(order[size_t(j)])] > 0) {
                c = order[size_t(j)];
                out[written++] = c;
                taken[size_t(j)] = 1;
                break;
            }
        if (written == n)
            return;
        // No used candidate is left outside the spacing limit, so the remaining places are filled
        // in sorted order without regard to distance. With fewer candidates than n, the tail of
        // out is not written.
        if (c == -1) {
            for (int j = 0; j < count && written < n; ++j)
                if (!taken[size_t(j)]) {
                    out[written++] = order[size_t(j)];
                    taken[size_t(j)] = 1;
                }
            return;
        }
        const RGBQUAD chosen = candidates[c];
        // Clearing the counts of close candidates takes them out of later rounds. The chosen one
        // is at distance 0 and is cleared as well.
        for (int k = 0; k < count; ++k)
            if (usage[size_t(k)] != 0 &&
                DisColorRGB(candidates[k].rgbRed, candidates[k].rgbGreen, candidates[k].rgbBlue, chosen.rgbRed,
                            chosen.rgbGreen, chosen.rgbBlue) <= limit)
                usage[size_t(k)] = 0;
    }
}

int CBitmapEx::CalcHistogram(int* hist, CBitmapEx& mask, int useMask, CRect rect, int levels) {
    // The array must hold levels * levels * levels counters. The failure returns come before it is
    // cleared, so it keeps its old contents then.
    if (!hist || levels < 1 || levels > 256)
        return 0;
    CBitmapEx work;
    if (useMask && mask.GetDIB()) {
        work.SetThreadCount(m_nThreads);
        // The mask is scaled to the size of the rectangle, which is why it is read below at x -
        // rect.left and y - rect.top. If a mask is requested but empty, the whole rectangle is
        // counted.
        work.ResamplingImage(mask, rect.Width(), rect.Height(), CRect(0, 0, 0, 0), nullptr, nullptr);
        if (!work.GetDIB())
            return 0;
    }
    const int step = 256 / levels;
    std::fill(hist, hist + size_t(levels) * size_t(levels) * size_t(levels), 0);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            if (work.GetDIB()) {
                const RGBQUAD m = work.GetColorDot(x - rect.left, y - rect.top);
                if (std::max({m.rgbRed, m.rgbGreen, m.rgbBlue}) < 127)
                    continue;
            }
            const RGBQUAD c = GetColorDot(x, y);
            // With 32 levels the step is 8, so red 200, green 100, blue 50 fall in cells 25, 12
            // and 6, at index (25 * 32 + 12) * 32 + 6 = 25990.
            ++hist[((c.rgbRed / step) * levels + c.rgbGreen / step) * levels + c.rgbBlue / step];
        }
    return 1;
}

void CBitmapEx::GetOutRect(int& r0, int& r1, int& g0, int& g1, int& b0, int& b1, int* hist, int levels) {
    int* lo[3] = {&r0, &g0, &b0};
    int* hi[3] = {&r1, &g1, &b1};
    for (int a = 0; a < 3; ++a) {
        *lo[a] = std::max(*lo[a], 0);
        *hi[a] = std::min(*hi[a], levels - 1);
    }
    for (int a = 0; a < 3; ++a) {
        // Rebuilt at each call from the current bounds, so later axes count within the box as
        // already trimmed.
        const auto box = [&] { return CubeBox{{r0, g0, b0}, {r1, g1, b1}}; };
        // Empty slices are peeled off one end, then the other. Stopping when the bounds meet
        // leaves an empty box one cell wide instead of inverted.
        while (*lo[a] < *hi[a] && CubeCount(hist, levels, Slice(box(), a, *lo[a])) == 0)
            ++*lo[a];
        while (*lo[a] < *hi[a] && CubeCount(hist, levels, Slice(box(), a, *hi[a])) == 0)
            --*hi[a];
    }
}

int CBitmapEx::CountColor(int r0, int r1, int g0, int g1, int b0, int b1, int* hist, int levels) {
    return CubeCount(hist, levels, CubeBox{{r0, g0, b0}, {r1, g1, b1}});
}

int CBitmapEx::SeparateRect(int& r0, int& r1, int& g0, int& g1, int& b0, int& b1, int* hist, int total, int axis,
                            int levels) {
    // Each -1 return leaves the bounds unchanged: for a bad axis, a box one slice thick, or a
    // split with nothing on the lower side.
    if (axis < 0 || axis > 2)
        return -1;
    const CubeBox box{{r0, g0, b0}, {r1, g1, b1}};
    int* lower[3] = {&r0, &g0, &b0};
    const int lo = box.lo[axis], hi = box.hi[axis];
    int half = total / 2, sum = 0, s = lo, cut = 0;
    if (lo >= hi)
        return -1;
    bool decided = false;
    while (s < hi && s < levels) {
        const int slice = CubeCount(hist, levels, Slice(box, axis, s));
        // Whole slices are gathered while they fit in half of total, which has to be the count of
        // this same box for the cut to be a median.
        if (sum + slice <= half) {
            sum += slice;
            ++s;
            continue;
        }
        // The median falls in slice s: it joins the smaller side.
        if (sum < total - slice - sum || s == 0) {
            // Slices of 10, 60 and 30 stop at the 60: 10 below is less than 30 above, so it joins
            // the lower side, giving cut 1 and sum 70. Slices of 10, 30, 40 and 20 stop at the 40
            // with 40 below and 20 above, so the cut stays at 1 with sum 40.
            sum += slice;
            cut = s;
        } else {
            cut = s - 1;
            half = sum - 1;
        }
        decided = true;
        break;
    }
    if (!decided)
        cut = hi - 1;
    if (sum == 0)
        return -1;
    *lower[axis] = cut;
    // The count covers the slices up to and including cut, and the lower bound passed in now holds
    // that last slice.
    return sum;
}

RGBQUAD CBitmapEx::CalcAveColInRect(int r0, int r1, int g0, int g1, int b0, int b1, int* hist, int levels) {
    const int step = 256 / levels;
    long long n = 0, sr = 0, sg = 0, sb = 0;
    for (int r = r0; r <= r1; ++r)
        for (int g = g0; g <= g1; ++g)
            for (int b = b0; b <= b1; ++b) {
                // Each cell index is weighted by its pixel count, in 64 bits so that large
                // pictures do not overflow the sums.
                const long long c = hist[(r * levels + g) * levels + b];
                n += c;
                sr += c * r;
                sg += c * g;
                sb += c * b;
            }
    RGBQUAD result{0, 0, 0, 0};
    // An empty box gives black, which a caller cannot tell from a truly black average without its
    // own count.
    if (n == 0)
        return result;
    const auto channel = [&](long long sum) {
        // The mean cell index is scaled back by the step. With 32 levels, three pixels in cell 10
        // and one in cell 14 average 11, which gives 88.
        return BYTE(std::clamp(int(double(sum) / double(n) * step + 0.5), 0, 255));
    };
    result.rgbRed = channel(sr);
    result.rgbGreen = channel(sg);
    result.rgbBlue = channel(sb);
    return result;
}

int CBitmapEx::GetNearestColor(RGBQUAD colour, int r0, int r1, int g0, int g1, int b0, int b1, int levels,
                               int count, RGBQUAD* table, int* taken, int inBoxOnly) {
    if (count <= 0)
        return -1;
    const int step = 256 / levels;
    const CubeBox box{{r0, g0, b0}, {r1, g1, b1}};
    // The start value lies far above the largest squared RGB distance, 3 * 255 * 255 = 195075, so
    // the first eligible entry is accepted.
    int best = 16581375, found = -1;
    for (int i = 0; i < count; ++i) {
        if (taken[i] || (inBoxOnly && !CellInBox(table[i], step, box)))
            continue;
        const int d = DisColorRGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue, table[i].rgbRed, table[i].rgbGreen,
                                  table[i].rgbBlue);
        // The strict comparison gives ties to the entry with the lower index.
        if (d < best) {
            best = d;
            found = i;
        }
    }
    // Marking the entry here stops repeated calls with the same array from handing it out twice;
    // the caller clears the array to start afresh.
    if (found >= 0)
        taken[found] = 1;
    return found;
}

int CBitmapEx::IsUseColorInRect(int r0, int r1, int g0, int g1, int b0, int b1, int levels, int count,
                                RGBQUAD* table) {
    const int step = 256 / levels;
    const CubeBox box{{r0, g0, b0}, {r1, g1, b1}};
    // Entries already taken by GetNearestColor count here too, since only the table is consulted.
    for (int i = 0; i < count; ++i)
        if (CellInBox(table[i], step, box))
            return 1;
    return 0;
}

void CBitmapEx::CalcHistValue(int hist[], int count, RGBQUAD* colours) {
    // The image itself is converted to 24 bits and stays so after the count.
    if (GetBitCount() != 24)
        IncreaseColorTrue();
    if (!m_pDIB || GetBitCount() != 24)
        return;
    std::fill(hist, hist + std::max(count, 0), 0);
    const BYTE* bits = FindDIBBits();
    for (int y = 0; y < m_nHeight; ++y) {
        const BYTE* p = bits + size_t(y) * size_t(m_nStride);
        // The search does not stop at a match, so a colour listed twice is counted in both places.
        // Pixels matching no listed colour are not counted.
        for (int x = 0; x < m_nWidth; ++x, p += 3)
            for (int k = 0; k < count; ++k)
                if (colours[k].rgbRed == p[2] && colours[k].rgbGreen == p[1] && colours[k].rgbBlue == p[0])
                    ++hist[k];
    }
}
