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

// Items with points of their own, and items whose points lie in the result's store, are released
// alike, by Clear and at the end (the sanitizer reports a leak or a double release).
TEST(OrnafillRecords, StitchesReleaseTheirItemsAndStore) {
    for (const bool stored : {false, true}) {
        tagOFStitches result;
        for (int round = 0; round < 2; ++round) {
            result.nItemCount = 3;
            result.pItems = new tagOFStitchItem[3];
            if (stored)
                result.pPointStore = new tagOFPoint[5]{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
            for (int i = 0; i < 3; ++i) {
                result.pItems[i].nPointCount = i == 2 ? 1 : 2;
                result.pItems[i].pPoints =
                    stored ? result.pPointStore + 2 * i : new tagOFPoint[2]{{0, 0}, {1, 1}};
            }
            EXPECT_EQ(result.pItems[2].pPoints[0].x, stored ? 4.0f : 0.0f);
            if (round == 0) {
                result.Clear();
                EXPECT_EQ(result.nItemCount, 0);
                EXPECT_EQ(result.pItems, nullptr);
                EXPECT_EQ(result.pPointStore, nullptr);
            }
        }
    }
}

} // namespace
