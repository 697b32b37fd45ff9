#include "makerlibs/truerender/ThreadBands.h"

#include "platform/core/threads/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Truerender {

namespace {

// Every band's rows are drawn by one thread; below these a single band is cheaper.
constexpr int kMinBandRows = 48;
constexpr std::size_t kMinStitchesForBands = 2000;

struct Vec3 {
    double x, y, z;
};

Vec3 Normalised(Vec3 v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

// What every stitch of one call shares.
struct Shading {
    double radius;
    Vec3 toLight;
    Vec3 halfway; // between the light and the viewer, for the sheen
    double shadowDx, shadowDy, shadowRadius;
    double ambient;
    bool shadow, sheen;
};

Shading MakeShading(const Lighting& lighting) {
    Shading s{};
    s.radius = lighting.radius;
    double lx = std::isfinite(lighting.lightX) ? lighting.lightX : 0.0;
    double ly = std::isfinite(lighting.lightY) ? lighting.lightY : 0.0;
    // A light lower than 1 : 1.5 over the picture would throw shadows far from their thread.
    const double slant = std::hypot(lx, ly);
    if (slant > 1.5) {
        lx *= 1.5 / slant;
        ly *= 1.5 / slant;
    }
    s.toLight = Normalised({-lx, -ly, 1.0});
    s.halfway = Normalised({s.toLight.x, s.toLight.y, s.toLight.z + 1.0});
    s.shadowDx = lx * s.radius * 0.9;
    s.shadowDy = ly * s.radius * 0.9;
    s.shadowRadius = s.radius * 1.25 + 0.75;
    s.ambient = std::isfinite(lighting.ambient) ? std::clamp(lighting.ambient, 0.0, 1.0) : 0.0;
    s.shadow = lighting.shadow;
    s.sheen = lighting.sheen;
    return s;
}

double Fraction(double v) {
    return v - std::floor(v);
}

std::uint32_t Pack(const double c[3]) {
    auto channel = [](double v) { return std::uint32_t(std::clamp(int(v + 0.5), 0, 255)); };
    return 0xff000000u | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
}

void Unpack(std::uint32_t p, double c[3]) {
    c[0] = double(p >> 16 & 0xff);
    c[1] = double(p >> 8 & 0xff);
    c[2] = double(p & 0xff);
}

// Calls pixel(p, s, vx, vy, dist2) for every pixel of rows [y0, y1) whose centre lies within
// reach of the segment a–b; s is the nearest point's place along the segment (0 to 1) and
// (vx, vy) the offset from it.
template <class PixelFn>
void ForEachPixelNear(const Canvas& canvas, int y0, int y1, double ax, double ay, double bx, double by, double reach,
                      PixelFn pixel) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    const double inv = len2 > 0 ? 1.0 / len2 : 0.0;
    const double reach2 = reach * reach;
    const int top = int(std::clamp(std::floor(std::min(ay, by) - reach), double(y0), double(y1)));
    const int bottom = int(std::clamp(std::ceil(std::max(ay, by) + reach), double(y0), double(y1)));
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        // The stretch of the segment within reach of this row, then its x range.
        double s0 = 0, s1 = 1;
        if (dy != 0) {
            s0 = (py - reach - ay) / dy;
            s1 = (py + reach - ay) / dy;
            if (s0 > s1)
                std::swap(s0, s1);
            s0 = std::max(s0, 0.0);
            s1 = std::min(s1, 1.0);
            if (s0 > s1)
                continue;
        } else if (std::abs(py - ay) > reach) {
            continue;
        }
        const double xa = ax + s0 * dx, xb = ax + s1 * dx;
        // Clamped before the conversion: a stitch may reach far outside the canvas.
        const int left = int(std::clamp(std::floor(std::min(xa, xb) - reach), 0.0, double(canvas.width)));
        const int right = int(std::clamp(std::ceil(std::max(xa, xb) + reach), 0.0, double(canvas.width)));
        std::uint32_t* row = canvas.pixels + std::ptrdiff_t(y) * canvas.stride;
        for (int x = left; x < right; ++x) {
            const double px = x + 0.5;
            const double s = std::clamp(((px - ax) * dx + (py - ay) * dy) * inv, 0.0, 1.0);
            const double vx = px - (ax + s * dx), vy = py - (ay + s * dy);
            const double dist2 = vx * vx + vy * vy;
            if (dist2 <= reach2)
                pixel(row[x], s, vx, vy, dist2);
        }
    }
}

void DrawShadow(const Canvas& canvas, int y0, int y1, const Stitch& st, const Shading& sh) {
    const double rs = sh.shadowRadius;
    ForEachPixelNear(canvas, y0, y1, st.ax + sh.shadowDx, st.ay + sh.shadowDy, st.bx + sh.shadowDx,
                     st.by + sh.shadowDy, rs, [&](std::uint32_t& p, double, double, double, double dist2) {
                         const double q = std::clamp((rs - std::sqrt(dist2)) / (rs * 0.7), 0.0, 1.0);
                         const double keep = 1.0 - 0.3 * q * q;
                         double c[3];
                         Unpack(p, c);
                         for (double& v : c)
                             v *= keep;
                         p = Pack(c);
                     });
}

void DrawThread(const Canvas& canvas, int y0, int y1, const Stitch& st, const ThreadLook& look, const Shading& sh) {
    const double r = sh.radius;
    const double dx = st.bx - st.ax, dy = st.by - st.ay;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    // The twist of the thread's plies shows once the thread is a few pixels wide.
    const bool twist = r >= 1.5;
    const double pitch = 2.4 * r;
    double mid[3];
    for (int i = 0; i < 3; ++i)
        mid[i] = (look.light[i] + look.dark[i]) / 2;
    ForEachPixelNear(canvas, y0, y1, st.ax, st.ay, st.bx, st.by, r + 0.5,
                     [&](std::uint32_t& p, double s, double vx, double vy, double dist2) {
                         const double cover = std::clamp(r + 0.5 - std::sqrt(dist2), 0.0, 1.0);
                         if (cover <= 0)
                             return;
                         // The thread as a cylinder with round ends: the normal at this pixel.
                         double nx = vx / r, ny = vy / r;
                         const double n2 = nx * nx + ny * ny;
                         if (n2 > 1) {
                             const double n = std::sqrt(n2);
                             nx /= n;
                             ny /= n;
                         }
                         const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
                         const double diffuse =
                             std::max(0.0, nx * sh.toLight.x + ny * sh.toLight.y + nz * sh.toLight.z);
                         const double along = 2 * s - 1;
                         const double bell = 1.0 - 0.4 * along * along;
                         double shade = diffuse * bell;
                         if (twist) {
                             const double across = (uy * vx - ux * vy) / r;
                             const double phase = Fraction(s * len / pitch + across * 0.5);
                             shade *= 0.9 + 0.1 * std::abs(phase * 2 - 1);
                         }
                         shade = std::clamp(shade, 0.0, 1.0);
                         double c[3];
                         for (int i = 0; i < 3; ++i) {
                             c[i] = look.dark[i] + (look.light[i] - look.dark[i]) * shade;
                             c[i] += (mid[i] - c[i]) * sh.ambient;
                         }
                         if (sh.sheen) {
                             const double h = nx * sh.halfway.x + ny * sh.halfway.y + nz * sh.halfway.z;
                             if (h > 0) {
                                 double gloss = h * h;
                                 gloss *= gloss;
                                 gloss *= gloss;
                                 gloss *= gloss; // h^16
                                 gloss *= 0.45 * bell;
                                 for (double& v : c)
                                     v += (255 - v) * gloss;
                             }
                         }
                         double d[3];
                         Unpack(p, d);
                         for (int i = 0; i < 3; ++i)
                             d[i] += (c[i] - d[i]) * cover;
                         p = Pack(d);
                     });
}

void DrawBand(const Canvas& canvas, int y0, int y1, const std::vector<Stitch>& stitches,
              const std::vector<ThreadLook>& looks, const Shading& sh) {
    const double reach = std::max(sh.radius + 0.5, std::hypot(sh.shadowDx, sh.shadowDy) + sh.shadowRadius);
    for (const Stitch& st : stitches) {
        if (std::max(st.ay, st.by) + reach < y0 || std::min(st.ay, st.by) - reach > y1)
            continue;
        if (std::max(st.ax, st.bx) + reach < 0 || std::min(st.ax, st.bx) - reach > canvas.width)
            continue;
        if (st.ax == st.bx && st.ay == st.by)
            continue;
        if (sh.shadow)
            DrawShadow(canvas, y0, y1, st, sh);
        DrawThread(canvas, y0, y1, st, looks[std::size_t(st.look)], sh);
    }
}

} // namespace

void DrawStitches(const Canvas& canvas, const std::vector<Stitch>& stitches, const std::vector<ThreadLook>& looks,
                  const Lighting& lighting) {
    if (!canvas.pixels || canvas.width <= 0 || canvas.height <= 0 || stitches.empty())
        return;
    const Shading shading = MakeShading(lighting);
    int bands = 1;
    if (stitches.size() >= kMinStitchesForBands)
        bands = std::clamp(canvas.height / kMinBandRows, 1, int(Parallel::UsableCores()));
    if (bands == 1) {
        DrawBand(canvas, 0, canvas.height, stitches, looks, shading);
        return;
    }
    // A band without a thread of its own is drawn on this one.
    Parallel::ForEach(std::size_t(bands), [&](std::size_t band) {
        const int b = int(band);
        const int y0 = int(std::int64_t(canvas.height) * b / bands);
        const int y1 = int(std::int64_t(canvas.height) * (b + 1) / bands);
        DrawBand(canvas, y0, y1, stitches, looks, shading);
    }, Parallel::Options{bands, nullptr, {}, true, {}});
}

} // namespace Truerender
