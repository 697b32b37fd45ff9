/*
 * Turns region records into integer paths for Clipper and its result trees back into
 * malloc-allocated records. ToPaths validates while it converts, with the outer outline first and
 * the holes after it. ToRegions walks the tree and MoveToList hands the records on. Until that
 * hand-over the vector owns the arrays, and FreeAll is the way to drop them.
 */
#include "makerlibs/regionsplit/internal/ClipperRings.h"

#include <cstdlib>
#include <new>
#include <span>
#include <utility>

namespace regionsplit {

namespace {

bool ToPath(const tagQXPoint* points, std::int32_t count, ClipperLib::Path& path) {
    // Tested before the casts below, which would turn a negative count into a huge size.
    if (count < 3 || !points)
        return false;
    path.reserve(std::size_t(count));
    // Widened to double, so the limit test and the rounding work on doubles: 10.01f times 100
    // rounds to 1001.
    const auto coords = [](const tagQXPoint& p) { return std::pair<double, double>(p.x, p.y); };
    return polyclip::ToRingPath(std::span(points, std::size_t(count)), coords, path) == polyclip::RingPath::Ring;
}

tagQXPoint* ToPoints(const ClipperLib::Path& path) {
    auto* points = static_cast<tagQXPoint*>(std::malloc(path.size() * sizeof(tagQXPoint)));
    if (!points)
        throw std::bad_alloc();
    for (std::size_t i = 0; i < path.size(); ++i)
        points[i] = {float(polyclip::FromClipper(path[i].X)), float(polyclip::FromClipper(path[i].Y))};
    return points;
}

// One region from an outer node and its hole children; the islands inside the holes go to
// `islands` for their own regions.
void AddRegion(const ClipperLib::PolyNode& outer, std::vector<tagQXRegion>& regions,
               std::vector<const ClipperLib::PolyNode*>& islands) {
    // The zeroed record enters the vector first, so if an allocation below throws, FreeAll in
    // ToRegions finds whatever it already holds.
    regions.push_back(tagQXRegion{});
    tagQXRegion& region = regions.back();
    region.pPoints = ToPoints(outer.Contour);
    region.nPointCount = std::int32_t(outer.Contour.size());
    if (outer.Childs.empty())
        return;
    // Zeroed rings have null points, which std::free accepts, so a half-filled array can be
    // released.
    region.pHoles = static_cast<tagQXRing*>(std::calloc(outer.Childs.size(), sizeof(tagQXRing)));
    if (!region.pHoles)
        throw std::bad_alloc();
    // Set before the rings are filled: FreeQXRegion frees only as many rings as this count names.
    region.nHoleCount = std::int32_t(outer.Childs.size());
    for (std::size_t h = 0; h < outer.Childs.size(); ++h) {
        const ClipperLib::PolyNode* hole = outer.Childs[h];
        region.pHoles[h].pPoints = ToPoints(hole->Contour);
        region.pHoles[h].nPointCount = std::int32_t(hole->Contour.size());
        for (const ClipperLib::PolyNode* island : hole->Childs)
            islands.push_back(island);
    }
}

} // namespace

bool ToPaths(const tagQXRegion* region, ClipperLib::Paths& paths) {
    paths.clear();
    if (!region || region->nHoleCount < 0 || (region->nHoleCount > 0 && !region->pHoles))
        return false;
    paths.emplace_back();
    if (!ToPath(region->pPoints, region->nPointCount, paths.back()))
        return false;
    for (std::int32_t h = 0; h < region->nHoleCount; ++h) {
        paths.emplace_back();
        if (!ToPath(region->pHoles[h].pPoints, region->pHoles[h].nPointCount, paths.back()))
            return false;
    }
    return true;
}

std::vector<tagQXRegion> ToRegions(const ClipperLib::PolyTree& tree) {
    std::vector<tagQXRegion> regions;
    // A work list that AddRegion extends with islands while it is being walked, hence the index
    // and the size read anew each time. A square with a hole and an island in it starts with one
    // entry and ends with two regions.
    std::vector<const ClipperLib::PolyNode*> pending(tree.Childs.begin(), tree.Childs.end());
    try {
        // Outer outlines in the tree's order, then the islands found inside their holes.
        for (std::size_t i = 0; i < pending.size(); ++i)
            if (!pending[i]->IsOpen())
                AddRegion(*pending[i], regions, pending);
    } catch (...) {
        FreeAll(regions);
        throw;
    }
    return regions;
}

void MoveToList(std::vector<tagQXRegion>& regions, tagQXRegions* list) {
    tagQXRegion* array = nullptr;
    if (!regions.empty()) {
        array = static_cast<tagQXRegion*>(std::malloc(regions.size() * sizeof(tagQXRegion)));
        if (!array) {
            FreeAll(regions);
            throw std::bad_alloc();
        }
        for (std::size_t i = 0; i < regions.size(); ++i)
            array[i] = regions[i];
    }
    // Written only once the array exists, so a failed allocation leaves the list as it was. No
    // regions give a count of 0 and a null array.
    list->nRegionCount = std::int32_t(regions.size());
    list->pRegions = array;
    // Drops the records without freeing their arrays, which now belong to the list.
    regions.clear();
}

void FreeAll(std::vector<tagQXRegion>& regions) {
    for (tagQXRegion& region : regions)
        FreeQXRegion(&region);
    regions.clear();
}

} // namespace regionsplit
