// The concentric-circle generation with a count of the work it did, so that the tests can see
// that a centre far off the region costs only the rings that reach it. Used only inside the
// library and by its tests.
#pragma once

#include "makerlibs/ornafill/OrnafillRecords.h"

#include <atomic>
#include <cstdint>

namespace ornafill {

struct RingWork {
    std::int64_t rings = 0;  // rings laid out and clipped
    std::int64_t chords = 0; // chords of those rings clipped against the region
};

// CCircleStitchGeneration, adding what it did to `work` when given. With `wholeRings` every ring
// from the centre out and every chord of each is laid out and clipped, as plainly as can be: the
// stitches must come out the same as without.
int GenerateCCircle(const tagOFRegion* region, const tagOFCCircleParam* param, tagOFStitches* result,
                    const std::atomic<bool>* cancel, RingWork* work, bool wholeRings = false);

} // namespace ornafill
