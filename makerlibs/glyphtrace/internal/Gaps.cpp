#include "makerlibs/glyphtrace/internal/Gaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphtrace::detail {

namespace {

// A gap whose inside (what is left of it one pixel in from its edge) is smaller than this is the
// strokes' rounding along the outline or the sliver of a joint: not worth a column.
constexpr size_t kGapCorePixels = 4;

std::vector<uint8_t> GapStrokeCoverage(const GlyphRaster& raster, const std::vector<Column>& columns) {
    std::vector<uint8_t> covered(raster.inside.size(), 0);
    std::vector<std::vector<Vec>> ring(1);
    for (const Column& column : columns)
        for (const Piece& piece : column.pieces) {
            ring[0] = piece.rail1;
            ring[0].insert(ring[0].end(), piece.rail2.rbegin(), piece.rail2.rend());
            if (ring[0].size() >= 3)
                FillRings(ring, raster, covered);
        }
    return covered;
}

// One rung across the gap at `t` along its long way: from side to side of its pixels there, half
// a pixel into what borders it, and no further than the outline.
bool GapRung(const Shape& shape, double pitch, Vec centre, Vec u, Vec v, double t, double vmin, double vmax, Vec& left,
             Vec& right) {
    const double middle = 0.5 * (vmin + vmax);
    const Vec m = centre + u * t + v * middle;
    if (!shape.Inside(m))
        return false;
    double low = vmin - pitch - middle, high = vmax + pitch - middle;
    for (const Crossing& c : shape.CrossLine(m, v)) {
        if (c.t < 0 && c.t > low)
            low = c.t;
        if (c.t > 0 && c.t < high)
            high = c.t;
    }
    if (high - low < 0.5 * pitch)
        return false;
    left = m + v * high;
    right = m + v * low;
    return true;
}

void GapColumns(const Shape& shape, const GlyphRaster& raster, const std::vector<Vec>& centres,
                std::vector<Column>& columns) {
    Vec mean;
    for (const Vec& p : centres)
        mean = mean + p;
    mean = mean / double(centres.size());
    double xx = 0, xy = 0, yy = 0;
    for (const Vec& p : centres) {
        xx += (p.x - mean.x) * (p.x - mean.x);
        xy += (p.x - mean.x) * (p.y - mean.y);
        yy += (p.y - mean.y) * (p.y - mean.y);
    }
    // The rungs cross the gap's narrow way: they run square to its long one.
    const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
    const Vec u(std::cos(angle), std::sin(angle)), v = LeftOf(u);
    const double pitch = raster.pitch;
    double t0 = 1e300, t1 = -1e300;
    for (const Vec& p : centres) {
        t0 = std::min(t0, Dot(p - mean, u));
        t1 = std::max(t1, Dot(p - mean, u));
    }
    const int bins = int(std::lround((t1 - t0) / pitch)) + 1;
    std::vector<double> vmin(size_t(bins), 1e300), vmax(size_t(bins), -1e300);
    for (const Vec& p : centres) {
        const int k = std::clamp(int(std::lround((Dot(p - mean, u) - t0) / pitch)), 0, bins - 1);
        vmin[size_t(k)] = std::min(vmin[size_t(k)], Dot(p - mean, v));
        vmax[size_t(k)] = std::max(vmax[size_t(k)], Dot(p - mean, v));
    }
    // Rungs a pixel apart, the first and last at the gap's ends.
    struct Place {
        double t;
        int bin;
    };
    std::vector<Place> places{{t0 - 0.5 * pitch, 0}};
    for (int k = 0; k < bins; ++k)
        places.push_back({t0 + k * pitch, k});
    places.push_back({t0 + (bins - 1 + 0.5) * pitch, bins - 1});

    Column column;
    Piece run;
    const auto finish = [&]() {
        if (run.rail1.size() >= 2) {
            if (PiecePairsCleanly(run)) {
                column.pieces.push_back(run);
            } else {
                // Rung by rung where the whole does not pair cleanly.
                for (size_t k = 0; k + 1 < run.rail1.size(); ++k) {
                    Piece pair{{run.rail1[k], run.rail1[k + 1]}, {run.rail2[k], run.rail2[k + 1]}};
                    if (PiecePairsCleanly(pair))
                        column.pieces.push_back(std::move(pair));
                }
            }
        }
        if (!column.pieces.empty())
            columns.push_back(std::move(column));
        column = Column{};
        run = Piece{};
    };
    for (const Place& place : places) {
        Vec left, right;
        if (vmin[size_t(place.bin)] > vmax[size_t(place.bin)] ||
            !GapRung(shape, pitch, mean, u, v, place.t, vmin[size_t(place.bin)], vmax[size_t(place.bin)], left, right)) {
            finish();
            continue;
        }
        run.rail1.push_back(left);
        run.rail2.push_back(right);
        column.axis.push_back((left + right) * 0.5);
    }
    finish();
}

} // namespace

void FillGaps(const Shape& shape, const GlyphRaster& raster, std::vector<Column>& columns) {
    const int w = raster.width, h = raster.height;
    if (w < 3 || h < 3 || columns.empty())
        return;
    const std::vector<uint8_t> covered = GapStrokeCoverage(raster, columns);
    std::vector<uint8_t> gap(raster.inside.size(), 0);
    for (size_t i = 0; i < gap.size(); ++i)
        gap[i] = raster.inside[i] && !covered[i];
    // The raster's border is outside: the neighbours of every inner pixel are in range.
    const auto at = [w](int x, int y) { return size_t(y) * size_t(w) + size_t(x); };
    std::vector<uint8_t> core(gap.size(), 0);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            core[at(x, y)] = gap[at(x, y)] && gap[at(x - 1, y)] && gap[at(x + 1, y)] && gap[at(x, y - 1)] &&
                             gap[at(x, y + 1)];
    std::vector<int> label(gap.size(), -1);
    std::vector<uint8_t> rim(gap.size(), 0);
    std::vector<size_t> stack;
    int next = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            if (!core[at(x, y)] || label[at(x, y)] >= 0)
                continue;
            std::vector<size_t> pixels;
            const int id = next++;
            label[at(x, y)] = id;
            stack.assign(1, at(x, y));
            while (!stack.empty()) {
                const size_t i = stack.back();
                stack.pop_back();
                pixels.push_back(i);
                for (const size_t j : {i - 1, i + 1, i - size_t(w), i + size_t(w)})
                    if (core[j] && label[j] < 0) {
                        label[j] = id;
                        stack.push_back(j);
                    }
            }
            if (pixels.size() < kGapCorePixels)
                continue;
            // The gap is its inside and the pixels of it next to that.
            std::vector<Vec> centres;
            for (const size_t i : pixels) {
                const int px = int(i % size_t(w)), py = int(i / size_t(w));
                centres.push_back(raster.Centre(px, py));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const size_t j = at(px + dx, py + dy);
                        if (gap[j] && !core[j] && !rim[j]) {
                            rim[j] = 1;
                            centres.push_back(raster.Centre(px + dx, py + dy));
                        }
                    }
            }
            GapColumns(shape, raster, centres, columns);
        }
}

} // namespace glyphtrace::detail
