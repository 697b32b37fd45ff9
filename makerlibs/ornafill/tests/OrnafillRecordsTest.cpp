#include "makerlibs/ornafill/Ornafill.h"

#include <gtest/gtest.h>

namespace {

// A region built the way the adapter builds one: arrays of new[] handed to the record, which
// releases them (the sanitizer reports a leak or a mismatched release).
TEST(OrnafillRecords, RegionReleasesTheArraysHandedToIt) {
    tagOFRegion region;
    region.outer.nPointCount = 3;
    region.outer.pPoints = new tagOFPoint[3]{{0, 0}, {10, 0}, {0, 10}};
    region.nHoleCount = 1;
    region.pHoles = new tagOFPath[1];
    region.pHoles[0].nPointCount = 3;
    region.pHoles[0].pPoints = new tagOFPoint[3]{{1, 1}, {2, 1}, {1, 2}};
    EXPECT_EQ(region.pHoles[0].pPoints[2].y, 2.0f);
}

} // namespace
