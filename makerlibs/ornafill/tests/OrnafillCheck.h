// What the Ornafill tests share: regions built the way the adapter builds them, results read
// back, and measures of where the stitches lie.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/ornafill/Ornafill.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ornafilltest {

using fillgeometry::Pt;
using fillgeometry::Ring;

inline Ring Square(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

inline void FillPath(tagOFPath& path, const Ring& ring) {
    path.pPoints = new tagOFPoint[ring.size()];
    path.nPointCount = std::int32_t(ring.size());
    for (size_t i = 0; i < ring.size(); ++i)
        path.pPoints[i] = tagOFPoint(float(ring[i].x), float(ring[i].y));
}

// Arrays of new[] handed to the record, as the adapter does.
inline void FillRegion(tagOFRegion& region, const Ring& outer, const std::vector<Ring>& holes = {}) {
    FillPath(region.outer, outer);
    if (holes.empty())
        return;
    region.pHoles = new tagOFPath[holes.size()];
    region.nHoleCount = std::int32_t(holes.size());
    for (size_t h = 0; h < holes.size(); ++h)
        FillPath(region.pHoles[h], holes[h]);
}

struct Item {
    bool travel = false;
    std::vector<Pt> points;
};

inline std::vector<Item> Read(const tagOFStitches& result) {
    std::vector<Item> items;
    for (std::int32_t i = 0; i < result.nItemCount; ++i) {
        Item item;
        item.travel = result.pItems[i].nKind != tagOFStitchItem::kRun;
        for (std::int32_t k = 0; k < result.pItems[i].nPointCount; ++k)
            item.points.push_back({result.pItems[i].pPoints[k].x, result.pItems[i].pPoints[k].y});
        items.push_back(std::move(item));
    }
    return items;
}

struct Segment {
    Pt a, b;
};

inline std::vector<Segment> Segments(const std::vector<Item>& items, bool travels) {
    std::vector<Segment> segments;
    for (const Item& item : items)
        if (item.travel == travels)
            for (size_t k = 0; k + 1 < item.points.size(); ++k)
                segments.push_back({item.points[k], item.points[k + 1]});
    return segments;
}

// The longest stretch of any segment outside the region.
inline double WorstOutside(const std::vector<Segment>& segments, const fillgeometry::RegionIndex& region) {
    double worst = 0.0;
    for (const Segment& s : segments) {
        const double len = fillgeometry::Distance(s.a, s.b);
        double inside = 0.0;
        for (const auto& [t0, t1] : region.Clip(s.a, s.b, 0.0))
            inside += (t1 - t0) * len;
        worst = std::max(worst, len - inside);
    }
    return worst;
}

// The largest distance from a point of the region (sampled on a grid, keeping `margin` from the
// outline) to the nearest segment: how wide the gaps in the cover are. A segment whose box lies
// farther than the nearest one found so far is not measured; the search starts at the segment
// nearest to the sample before.
inline double WorstGap(const std::vector<Segment>& segments, const fillgeometry::RegionIndex& region, double step,
                       double margin) {
    std::vector<fillgeometry::Box> boxes;
    boxes.reserve(segments.size());
    for (const Segment& s : segments)
        boxes.push_back({std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)});
    const fillgeometry::Box& box = region.Bounds();
    double worst = 0.0;
    size_t last = 0;
    for (double y = box.top + step / 2; y < box.bottom; y += step)
        for (double x = box.left + step / 2; x < box.right; x += step) {
            const Pt p{x, y};
            if (!region.Contains(p) || region.NearOutline(p, margin))
                continue;
            const auto distance = [&](const Segment& s) {
                return fillgeometry::Distance(p, fillgeometry::NearestOnSegment(p, s.a, s.b));
            };
            double nearest = std::numeric_limits<double>::max();
            if (last < segments.size())
                nearest = distance(segments[last]);
            for (size_t i = 0; i < segments.size(); ++i) {
                const fillgeometry::Box& b = boxes[i];
                const double dx = x < b.left ? b.left - x : x > b.right ? x - b.right : 0.0;
                const double dy = y < b.top ? b.top - y : y > b.bottom ? y - b.bottom : 0.0;
                if (dx * dx + dy * dy >= nearest * nearest)
                    continue;
                const double d = distance(segments[i]);
                if (d < nearest) {
                    nearest = d;
                    last = i;
                }
            }
            worst = std::max(worst, nearest);
        }
    return worst;
}

} // namespace ornafilltest
