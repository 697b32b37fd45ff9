#include "makerlibs/regionsplit/QXRegion.h"

#include <cstdlib>

void FreeQXRegion(tagQXRegion* region) {
    if (!region)
        return;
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
