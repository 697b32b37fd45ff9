/*
 * Turns a mask of inside pixels into Euclidean distances by two one-dimensional passes over a
 * padded grid. Squared distances run down the columns first and along the rows second, each line
 * going through the same envelope routine, and square roots are taken only at the end. The passes
 * share scratch vectors sized once for the longer side. A 1 by 1 raster with its pixel inside
 * becomes a 3 by 3 grid whose centre ends at 1.
 */
#include "makerlibs/glyphtrace/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace glyphtrace {

namespace {

// The lower envelope of parabolas over one line of squared distances (the separable method of
// Felzenszwalb and Huttenlocher), in place.
void EnvelopeOfParabolas(std::vector<double>& f, std::vector<int>& v, std::vector<double>& z,
                         std::vector<double>& out) {
    const int n = int(f.size());
    constexpr double inf = std::numeric_limits<double>::infinity();
    int k = -1;
    for (int q = 0; q < n; ++q) {
        // An infinite sample carries no parabola, and letting it in would make the crossing below
        // inf minus inf, which is NaN.
        if (f[size_t(q)] == inf)
            continue;
        while (k >= 0) {
            const int p = v[size_t(k)];
            // Where the parabolas rooted at p and q cross; q is greater than p, so the divisor is
            // positive. Roots 0 and 3, both of height 0, cross at 9 / 6 = 1.5.
            const double s = ((f[size_t(q)] + double(q) * q) - (f[size_t(p)] + double(p) * p)) / (2.0 * (q - p));
            if (s > z[size_t(k)])
                break;
            --k;
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = k == 0 ? -inf : ((f[size_t(q)] + double(q) * q) -
                                        (f[size_t(v[size_t(k - 1)])] + double(v[size_t(k - 1)]) * v[size_t(k - 1)])) /
                                           (2.0 * (q - v[size_t(k - 1)]));
        z[size_t(k) + 1] = inf;
    }
    if (k < 0) {
        out.assign(size_t(n), inf);
        return;
    }
    int j = 0;
    for (int q = 0; q < n; ++q) {
        // The bounds in z ascend, so j only moves forward, and the closing infinity stops it at
        // the last parabola.
        while (z[size_t(j) + 1] < q)
            ++j;
        const double d = q - v[size_t(j)];
        out[size_t(q)] = d * d + f[size_t(v[size_t(j)])];
    }
}

} // namespace

std::vector<float> DistanceToOutside(const std::vector<uint8_t>& inside, int w, int h) {
    // The product is formed in long long, as two large int sides could overflow before the limit
    // is tested.
    if (w <= 0 || h <= 0 || (long long)w * h > kMaxFieldPixels || inside.size() != size_t(w) * size_t(h))
        return {};
    // A border of one outside pixel makes the edge of the raster an edge of the glyph.
    const int W = w + 2, H = h + 2;
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> grid(size_t(W) * size_t(H), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside[size_t(y) * size_t(w) + size_t(x)])
                grid[size_t(y + 1) * size_t(W) + size_t(x + 1)] = inf;

    const size_t n = size_t(std::max(W, H));
    // z needs one entry more than v for the infinity that closes the last parabola's range.
    std::vector<double> f, out(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < W; ++x) {
        f.resize(size_t(H));
        out.resize(size_t(H));
        for (int y = 0; y < H; ++y)
            f[size_t(y)] = grid[size_t(y) * size_t(W) + size_t(x)];
        EnvelopeOfParabolas(f, v, z, out);
        for (int y = 0; y < H; ++y)
            grid[size_t(y) * size_t(W) + size_t(x)] = out[size_t(y)];
    }
    for (int y = 0; y < H; ++y) {
        f.assign(grid.begin() + std::ptrdiff_t(y) * W, grid.begin() + std::ptrdiff_t(y + 1) * W);
        out.resize(size_t(W));
        EnvelopeOfParabolas(f, v, z, out);
        std::copy(out.begin(), out.end(), grid.begin() + std::ptrdiff_t(y) * W);
    }

    std::vector<float> field(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            field[size_t(y) * size_t(w) + size_t(x)] =
                float(std::sqrt(grid[size_t(y + 1) * size_t(W) + size_t(x + 1)]));
    return field;
}

} // namespace glyphtrace
