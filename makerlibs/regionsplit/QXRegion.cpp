/*
 * Releases and deep-copies region records whose arrays come from std::malloc or std::calloc.
 * CopyQXRegion builds its copy so that FreeQXRegion can release it at any stage, and uses that to
 * back out of a failure.
 */
#include "makerlibs/regionsplit/QXRegion.h"

#include <cstdlib>
#include <cstring>

void FreeQXRegion(tagQXRegion* region) {
    if (!region)
        return;
    // The rings' points go first, since their pointers live in the array freed after them. Zeroing
    // the record at the end makes a second call harmless.
    if (region->pHoles) {
        for (std::int32_t i = 0; i < region->nHoleCount; ++i)
            std::free(region->pHoles[i].pPoints);
        std::free(region->pHoles);
    }
    std::free(region->pPoints);
    *region = tagQXRegion{};
}

void FreeQXRegions(tagQXRegions* regions) {
    if (!regions)
        return;
    if (regions->pRegions) {
        for (std::int32_t i = 0; i < regions->nRegionCount; ++i)
            FreeQXRegion(&regions->pRegions[i]);
        std::free(regions->pRegions);
    }
    *regions = tagQXRegions{};
}

namespace {

// Null can mean nothing to copy or no memory, so callers look at the count first.
tagQXPoint* CopyQXPoints(const tagQXPoint* points, std::int32_t count) {
    if (count <= 0 || !points)
        return nullptr;
    auto* copy = static_cast<tagQXPoint*>(std::malloc(sizeof(tagQXPoint) * std::size_t(count)));
    if (copy)
        std::memcpy(copy, points, sizeof(tagQXPoint) * std::size_t(count));
    return copy;
}

} // namespace

bool CopyQXRegion(const tagQXRegion& source, tagQXRegion* copy) {
    *copy = tagQXRegion{};
    // A null array counts as empty, whatever its count says.
    const std::int32_t points = source.pPoints ? source.nPointCount : 0;
    const std::int32_t holes = source.pHoles ? source.nHoleCount : 0;
    if (points > 0 && !(copy->pPoints = CopyQXPoints(source.pPoints, points)))
        return false;
    copy->nPointCount = copy->pPoints ? points : 0;
    if (holes > 0) {
        copy->pHoles = static_cast<tagQXRing*>(std::calloc(std::size_t(holes), sizeof(tagQXRing)));
        if (!copy->pHoles) {
            FreeQXRegion(copy);
            return false;
        }
        // Set before the loop, so that a failure in ring i also releases rings 0 to i - 1; the
        // later ones are still null from calloc.
        copy->nHoleCount = holes;
        for (std::int32_t i = 0; i < holes; ++i) {
            const tagQXRing& ring = source.pHoles[i];
            if (ring.nPointCount > 0 && !(copy->pHoles[i].pPoints = CopyQXPoints(ring.pPoints, ring.nPointCount))) {
                FreeQXRegion(copy);
                return false;
            }
            copy->pHoles[i].nPointCount = copy->pHoles[i].pPoints ? ring.nPointCount : 0;
        }
    }
    return true;
}
