#include "makerlibs/ornafill/internal/ClipperPaths.h"

#include <algorithm>

namespace ornafill {

namespace {

// How far a rounded corner may stray from the true arc, in design units.
constexpr double kArcTolerance = 0.25;
constexpr double kMiterLimit = 3.0;

} // namespace

ClipperLib::Paths OffsetRegion(const ClipperLib::Paths& region, double distance, bool sharp) {
    ClipperLib::ClipperOffset offset(kMiterLimit, polyclip::ToClipperDistance(kArcTolerance));
    offset.AddPaths(region, sharp ? ClipperLib::jtMiter : ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths moved;
    // Clipper grows a region for a positive delta; ours shrinks it.
    offset.Execute(moved, polyclip::ToClipperDistance(-distance));
    std::erase_if(moved, [](const ClipperLib::Path& path) { return path.size() < 3; });
    return moved;
}

} // namespace ornafill
