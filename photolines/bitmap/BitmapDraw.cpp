// CBitmapEx: straight lines between float end points, and the scan-line seed fill of 1-bit images
// (Heckbert's segment stack). The editor builds shape masks with them: a white 1-bit image, the
// outline drawn in black, the outside filled black from a corner.
#include "photolines/bitmap/BitmapEx.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

// Halves away from zero; a value that is no number gives a position outside any picture, and one
// far beyond every pixel is held there.
long long RoundToPixel(double v) {
    if (std::isnan(v))
        return -(1ll << 50);
    v = std::clamp(v, -1e15, 1e15);
    return v > 0 ? static_cast<long long>(v + 0.5) : v < 0 ? static_cast<long long>(v - 0.5) : 0;
}

constexpr int kStackStep = 500;

} // namespace

void CBitmapEx::DrawLine(float x1, float y1, float x2, float y2, int width, int height, RGBQUAD colour,
                         int value) {
    const int bits = GetBitCount();
    if (bits != 24 && bits != 8 && bits != 1)
        return;
    const auto plot = [&](long long x, long long y) {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return;
        if (bits == 24)
            SetColorDot(int(x), int(y), colour);
        else if (bits == 8)
            SetDot8(int(x), int(y), value & 0xFF);
        else
            SetDot(int(x), int(y), value != 0);
    };
    float dx = x2 - x1, dy = y2 - y1;
    if ((std::fabs(dy) < std::fabs(dx) && x2 < x1) || (std::fabs(dx) <= std::fabs(dy) && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = x2 - x1;
        dy = y2 - y1;
    }
    // Only the steps inside the clip limits can plot: the walk is cut to them.
    if (std::fabs(dy) < std::fabs(dx)) {
        const long long first = std::max<long long>(RoundToPixel(x1), 0);
        const long long last = std::min<long long>(RoundToPixel(x2), width - 1ll);
        for (long long x = first; x <= last; ++x)
            plot(x, RoundToPixel(y1 + (float(x) - x1) * dy / dx));
    } else {
        // Also when both ends coincide: the minor coordinate is then no number and plots nothing.
        const long long first = std::max<long long>(RoundToPixel(y1), 0);
        const long long last = std::min<long long>(RoundToPixel(y2), height - 1ll);
        for (long long y = first; y <= last; ++y)
            plot(RoundToPixel(x1 + (float(y) - y1) * dx / dy), y);
    }
}

DWORD CBitmapEx::readpoint(BYTE* bits, int stride, int x, int y) {
    return (bits[size_t(y) * size_t(stride) + size_t(x / 8)] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
}

void CBitmapEx::writepoint(BYTE* bits, int stride, int x, int y, DWORD value) {
    BYTE& b = bits[size_t(y) * size_t(stride) + size_t(x / 8)];
    const BYTE bit = BYTE(0x80 >> (x % 8));
    b = value ? BYTE(b | bit) : BYTE(b & ~bit);
}

void CBitmapEx::PushStack(int y, int xl, int xr, int dy, int& count, Segment*& stack, int& capacity,
                          WinRange* window) {
    if (count >= capacity) {
        // Every entry moves to the larger stack: none is ever dropped while memory lasts.
        Segment* larger = new (std::nothrow) Segment[size_t(capacity) + kStackStep];
        if (!larger)
            return;
        std::copy(stack, stack + count, larger);
        delete[] stack;
        stack = larger;
        capacity += kStackStep;
    }
    if (y + dy < window->top || y + dy > window->bottom)
        return;
    stack[count++] = Segment{y, xl, xr, dy};
}

void CBitmapEx::PopStack(int& y, int& xl, int& xr, int& dy, int& count, Segment* stack) {
    const Segment& s = stack[--count];
    dy = s.dy;
    y = s.y + dy;
    xl = s.xl;
    xr = s.xr;
}

void CBitmapEx::SeedFill(int x, int y, WinRange* windowIn, DWORD value) {
    if (!m_pDIB || !windowIn || GetBitCount() != 1)
        return;
    // The fill never leaves the picture, whatever window it is given.
    WinRange window{std::max(windowIn->left, 0), std::max(windowIn->top, 0),
                    std::min(windowIn->right, m_nWidth - 1), std::min(windowIn->bottom, m_nHeight - 1)};
    if (x < window.left || x > window.right || y < window.top || y > window.bottom)
        return;
    // Pixels read 0 or 0xFFFFFF: any other non-zero value sets the bits, and is compared as such.
    const DWORD nv = value ? 0xFFFFFF : 0;
    BYTE* bits = FindDIBBits();
    const int stride = m_nStride;
    const DWORD ov = readpoint(bits, stride, x, y);
    if (ov == nv)
        return;
    int capacity = kStackStep, count = 0;
    Segment* stack = new (std::nothrow) Segment[kStackStep];
    if (!stack)
        return;
    PushStack(y, x, x, 1, count, stack, capacity, &window);
    PushStack(y + 1, x, x, -1, count, stack, capacity, &window);
    while (count > 0) {
        int x1, x2, dy, l;
        PopStack(y, x1, x2, dy, count, stack);
        for (x = x1; x >= window.left && readpoint(bits, stride, x, y) == ov; --x)
            writepoint(bits, stride, x, y, nv);
        bool skip = x >= x1;
        if (!skip) {
            l = x + 1;
            if (l < x1)
                PushStack(y, l, x1 - 1, -dy, count, stack, capacity, &window);
            x = x1 + 1;
        } else {
            l = x1;
        }
        do {
            if (!skip) {
                for (; x <= window.right && readpoint(bits, stride, x, y) == ov; ++x)
                    writepoint(bits, stride, x, y, nv);
                PushStack(y, l, x - 1, dy, count, stack, capacity, &window);
                if (x > x2 + 1)
                    PushStack(y, x2 + 1, x - 1, -dy, count, stack, capacity, &window);
            }
            skip = false;
            for (++x; x <= x2 && readpoint(bits, stride, x, y) != ov; ++x) {
            }
            l = x;
        } while (x <= x2);
    }
    delete[] stack;
}
