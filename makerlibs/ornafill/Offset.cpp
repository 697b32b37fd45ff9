// Offset outlines of a region (the document's offset command).
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/ClipperPaths.h"
#include "makerlibs/ornafill/internal/StitchSink.h"

#include <cmath>
#include <memory>

int CreateOffsetPathsFromRegion(const tagOFRegion* region, float distance, int option, tagOFOffsetPaths* result) {
    using namespace ornafill;
    if (!result)
        return 0;
    // Released before the inputs are checked, so every later return of 0 leaves the result empty;
    // the null keeps the record's destructor from deleting the same array again.
    delete[] result->pPaths;
    result->pPaths = nullptr;
    result->nPathCount = 0;
    std::vector<fillgeometry::Ring> rings;
    // The finite test must stand beside the limit: a NaN compares false with it and would pass.
    if (!std::isfinite(distance) || std::fabs(distance) > fillgeometry::kCoordinateLimit || !ReadRegion(region, rings))
        return 0;
    const ClipperLib::Paths moved = OffsetRegion(ToPaths(rings), distance, option != 0);
    if (moved.empty())
        return 0;
    // Held here until complete: if a later new throws, the paths filled so far are released with
    // their points and the result stays empty.
    auto paths = std::make_unique<tagOFPath[]>(moved.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        paths[i].pPoints = new tagOFPoint[moved[i].size()];
        paths[i].nPointCount = std::int32_t(moved[i].size());
        for (size_t k = 0; k < moved[i].size(); ++k)
            paths[i].pPoints[k] =
                tagOFPoint(float(polyclip::FromClipper(moved[i][k].X)), float(polyclip::FromClipper(moved[i][k].Y)));
    }
    result->pPaths = paths.release();
    result->nPathCount = std::int32_t(moved.size());
    return 1;
}
