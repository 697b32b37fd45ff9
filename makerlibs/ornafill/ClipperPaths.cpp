#include "makerlibs/ornafill/internal/ClipperPaths.h"

#include <cmath>

namespace ornafill {

namespace {

// How far a rounded corner may stray from the true arc, in design units.
constexpr double kArcTolerance = 0.25;
constexpr double kMiterLimit = 3.0;

} // namespace

ClipperLib::Paths ToPaths(const std::vector<fillgeometry::Ring>& rings) {
    ClipperLib::Paths paths;
    for (const fillgeometry::Ring& ring : rings) {
        ClipperLib::Path path;
        path.reserve(ring.size());
        for (const fillgeometry::Pt& p : ring)
            path.emplace_back(std::llround(p.x * kClipperScale), std::llround(p.y * kClipperScale));
        paths.push_back(std::move(path));
    }
    return paths;
}

fillgeometry::Ring ToRing(const ClipperLib::Path& path) {
    fillgeometry::Ring ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& q : path)
        ring.push_back({double(q.X) / kClipperScale, double(q.Y) / kClipperScale});
    return ring;
}

ClipperLib::Paths OffsetRegion(const ClipperLib::Paths& region, double distance, bool sharp) {
    ClipperLib::ClipperOffset offset(kMiterLimit, kArcTolerance * kClipperScale);
    offset.AddPaths(region, sharp ? ClipperLib::jtMiter : ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths moved;
    // Clipper grows a region for a positive delta; ours shrinks it.
    offset.Execute(moved, -distance * kClipperScale);
    std::erase_if(moved, [](const ClipperLib::Path& path) { return path.size() < 3; });
    return moved;
}

} // namespace ornafill
