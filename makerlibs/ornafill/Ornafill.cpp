/*
 * Ends every generation and the offset call as a failed call ends: the result is emptied and 0
 * returned. Region, settings and cancel flag are unnamed and never read, so the outcome is the
 * same for any input.
 */
#include "makerlibs/ornafill/Ornafill.h"

namespace {

void Clear(tagOFStitches* result) {
    if (!result)
        return;
    // Deleting the array runs each item's destructor, which frees its points; the null makes a
    // later delete of this pointer do nothing.
    delete[] result->pItems;
    result->pItems = nullptr;
    result->nItemCount = 0;
}

} // namespace

int SatinStitchGeneration(const tagOFRegion*, const tagOFSatinParam*, tagOFStitches* result,
                          const std::atomic<bool>*) {
    Clear(result);
    return 0;
}

int CrossStitchGeneration(const tagOFRegion*, const tagOFCrossParam*, tagOFStitches* result,
                          const std::atomic<bool>*) {
    Clear(result);
    return 0;
}

int RadialStitchGeneration(const tagOFRegion*, const tagOFRadialParam*, tagOFStitches* result,
                           const std::atomic<bool>*) {
    Clear(result);
    return 0;
}

int CCircleStitchGeneration(const tagOFRegion*, const tagOFCCircleParam*, tagOFStitches* result,
                            const std::atomic<bool>*) {
    Clear(result);
    return 0;
}

int SpiralStitchGeneration(const tagOFRegion*, const tagOFSpiralParam*, tagOFStitches* result,
                           const std::atomic<bool>*) {
    Clear(result);
    return 0;
}

int CreateOffsetPathsFromRegion(const tagOFRegion*, float, int, tagOFOffsetPaths* result) {
    // The offset record is not the type Clear takes, so the same steps stand here.
    if (result) {
        delete[] result->pPaths;
        result->pPaths = nullptr;
        result->nPathCount = 0;
    }
    return 0;
}
