#include "makerlibs/truerender/ThreadBands.h"

#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Truerender {

namespace {

// Every band's rows are drawn by one thread; below these a single band is cheaper.
constexpr int kMinBandRows = 48;
constexpr std::size_t kMinStitchesForBands = 2000;
// The blend's peak and, on each side of it, the spread of its curve: each side spans two
// standard deviations of a normal distribution.
constexpr double kFocus = 0.45;
constexpr double kSigma = 0.5;
// Steps of the blend's table along a stitch.
constexpr int kBlendSteps = 1024;

double NormalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// The rise from 0 at u = -1 to 1 at u = 0.
double BellRise(double u) {
    const double low = NormalCdf(-1.0 / kSigma), high = NormalCdf(0.0);
    return (NormalCdf(u / kSigma) - low) / (high - low);
}

const std::array<float, kBlendSteps + 1>& BlendTable() {
    static const std::array<float, kBlendSteps + 1> table = [] {
        std::array<float, kBlendSteps + 1> t{};
        for (int i = 0; i <= kBlendSteps; ++i) {
            const double s = double(i) / kBlendSteps;
            t[std::size_t(i)] = float(s <= kFocus ? BellRise(s / kFocus - 1) : BellRise(-(s - kFocus) / (1 - kFocus)));
        }
        return t;
    }();
    return table;
}

std::uint32_t Blend(std::uint32_t under, const float colour[3], double cover) {
    auto channel = [&](int shift, float c) {
        const double d = double(under >> shift & 0xff);
        return std::uint32_t(std::clamp(int(d + (c - d) * cover + 0.5), 0, 255)) << shift;
    };
    return 0xff000000u | channel(16, colour[0]) | channel(8, colour[1]) | channel(0, colour[2]);
}

// One stitch over rows [y0, y1): every pixel whose centre lies within reach of the band gets the
// colour of its place along the stitch, by the share of the pixel the band covers (its distance
// across and beyond the ends, each by half a pixel either way).
void DrawThread(const Canvas& canvas, int y0, int y1, const Stitch& st, const ThreadLook& look, double r,
                const std::array<float, kBlendSteps + 1>& blend) {
    const double dx = st.bx - st.ax, dy = st.by - st.ay;
    const double len = std::hypot(dx, dy);
    if (!(len > 0) || !std::isfinite(len))
        return;
    const double ux = dx / len, uy = dy / len;
    const double reach = r + 0.5;
    // The band's box, its corners reach further than its sides.
    const double ex = std::abs(uy) * reach + std::abs(ux) * 0.5, ey = std::abs(ux) * reach + std::abs(uy) * 0.5;
    const int top = int(std::clamp(std::floor(std::min(st.ay, st.by) - ey), double(y0), double(y1)));
    const int bottom = int(std::clamp(std::ceil(std::max(st.ay, st.by) + ey), double(y0), double(y1)));
    const int left = int(std::clamp(std::floor(std::min(st.ax, st.bx) - ex), 0.0, double(canvas.width)));
    const int right = int(std::clamp(std::ceil(std::max(st.ax, st.bx) + ex), 0.0, double(canvas.width)));
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5 - st.ay;
        std::uint32_t* row = canvas.pixels + std::ptrdiff_t(y) * canvas.stride;
        // The row's stretch of the band: where the distance across is within reach.
        int x0 = left, x1 = right;
        if (std::abs(uy) > 1e-12) {
            // across = ux * py - uy * px, |across| <= reach
            const double a = (ux * py - reach) / uy, b = (ux * py + reach) / uy;
            // Kept within the box while still a double: a band nearly along the row reaches far.
            x0 = int(std::clamp(std::floor(std::min(a, b) + st.ax - 0.5), double(left), double(right)));
            x1 = int(std::clamp(std::ceil(std::max(a, b) + st.ax + 0.5), double(left), double(right)));
        } else if (std::abs(py) > reach) {
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const double px = x + 0.5 - st.ax;
            const double along = px * ux + py * uy;
            const double across = std::abs(px * uy - py * ux);
            const double side = std::clamp(reach - across, 0.0, 1.0);
            if (side <= 0)
                continue;
            const double ends = std::clamp(along + 0.5, 0.0, 1.0) * std::clamp(len - along + 0.5, 0.0, 1.0);
            const double cover = side * ends;
            if (cover <= 0)
                continue;
            const int step = int(std::clamp(along / len, 0.0, 1.0) * kBlendSteps + 0.5);
            const double f = blend[std::size_t(step)];
            float c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = float(look.dark[i] + (look.light[i] - look.dark[i]) * f);
            row[x] = Blend(row[x], c, cover);
        }
    }
}

void DrawBand(const Canvas& canvas, int y0, int y1, const std::vector<Stitch>& stitches,
              const std::vector<ThreadLook>& looks, double radius) {
    const auto& blend = BlendTable();
    const double reach = radius + 1.0;
    for (const Stitch& st : stitches) {
        if (std::max(st.ay, st.by) + reach < y0 || std::min(st.ay, st.by) - reach > y1)
            continue;
        if (std::max(st.ax, st.bx) + reach < 0 || std::min(st.ax, st.bx) - reach > canvas.width)
            continue;
        if (st.ax == st.bx && st.ay == st.by)
            continue;
        DrawThread(canvas, y0, y1, st, looks[std::size_t(st.look)], radius, blend);
    }
}

} // namespace

double BellBlend(double along) {
    const double s = std::clamp(std::isfinite(along) ? along : 0.0, 0.0, 1.0);
    return BlendTable()[std::size_t(int(s * kBlendSteps + 0.5))];
}

void DrawStitches(const Canvas& canvas, const std::vector<Stitch>& stitches, const std::vector<ThreadLook>& looks,
                  double radius) {
    if (!canvas.pixels || canvas.width <= 0 || canvas.height <= 0 || stitches.empty())
        return;
    const double r = std::isfinite(radius) ? std::max(radius, 0.5) : 0.5;
    int bands = 1;
    if (stitches.size() >= kMinStitchesForBands)
        bands = std::clamp(canvas.height / kMinBandRows, 1, int(Parallel::UsableCores()));
    if (bands == 1) {
        DrawBand(canvas, 0, canvas.height, stitches, looks, r);
        return;
    }
    // A band without a thread of its own is drawn on this one.
    Parallel::ForEach(std::size_t(bands), [&](std::size_t band) {
        const int b = int(band);
        const int y0 = int(std::int64_t(canvas.height) * b / bands);
        const int y1 = int(std::int64_t(canvas.height) * (b + 1) / bands);
        DrawBand(canvas, y0, y1, stitches, looks, r);
    }, Parallel::Options{bands, nullptr, {}, true, {}});
}

} // namespace Truerender
