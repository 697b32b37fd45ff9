// The stroke tracer's picture of a glyph's strokes: the glyph filled into a raster, each pixel's
// distance to the edge, and the one-pixel centre lines the distance-ordered thinning leaves,
// turned into a graph of nodes (stroke ends, junctions) and edges (centre lines with their
// half-widths), with the short spurs of the raster pruned.
#pragma once

#include "makerlibs/glyphtrace/internal/Shape.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace glyphtrace::detail {

struct AxisPoint {
    Vec p;
    double r = 0; // half-width: the distance to the glyph's edge
};

struct SkeletonEdge {
    int from = -1, to = -1;         // nodes at its ends
    std::vector<AxisPoint> points;  // from `from` to `to`, both nodes' positions included
    bool removed = false;
    double Length() const;
};

struct SkeletonNode {
    AxisPoint at;
    std::vector<int> ends; // edge ends: 2 * edge for its start, 2 * edge + 1 for its end
    bool removed = false;
};

struct Skeleton {
    std::vector<SkeletonNode> nodes;
    std::vector<SkeletonEdge> edges;
};

// A raster of the glyph, `pitch` units a pixel, with a border of outside pixels.
struct GlyphRaster {
    int width = 0, height = 0;
    double pitch = 1, left = 0, top = 0; // the corner of pixel (0, 0)
    std::vector<uint8_t> inside;
    std::vector<float> distance; // in pixels
    Vec Centre(int x, int y) const { return {left + (x + 0.5) * pitch, top + (y + 0.5) * pitch}; }
    double DistanceAt(Vec p) const; // bilinear, in units
};

// Sets the pixels of `mask` (the grid's size) whose centres the rings hold, non-zero filled.
void FillRings(const std::vector<std::vector<Vec>>& rings, const GlyphRaster& grid, std::vector<uint8_t>& mask);

// Nothing when the raster would exceed the distance field's bounds or `cancel` was set.
bool MakeRaster(const Shape& shape, double pitch, GlyphRaster& raster);
bool MakeSkeleton(const GlyphRaster& raster, Skeleton& skeleton, const std::atomic<bool>* cancel);

} // namespace glyphtrace::detail
