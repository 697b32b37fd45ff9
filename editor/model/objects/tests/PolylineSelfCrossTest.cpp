/*
 * Runs one table of outlines through both overloads of ChkPolylineSelfCross, the point list and
 * the buffer, and expects the same answer from each. The outline counts as closed, so the segment
 * from the last point back to the first takes part as well.
 */
#include "editor/model/objects/path/PolylineSelfCross.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<CPoint> points;
    BOOL crosses;
};

} // namespace

TEST(PolylineSelfCross, SegmentsThatMeetCountUnlessOneEndsWhereTheOtherStarts) {
    // clang-format off
    const Case cases[] = {
        {"no point", {}, FALSE},
        {"a triangle's segments are all neighbours", {{0, 0}, {100, 0}, {0, 100}}, FALSE},
        {"three points folded back on one line", {{0, 0}, {100, 0}, {50, 0}}, FALSE},
        {"a square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, FALSE},
        {"a square that repeats its first point", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, FALSE},
        {"a dented outline", {{0, 0}, {100, 0}, {100, 100}, {50, 30}, {0, 100}}, FALSE},
        {"a bow tie", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, TRUE},
        {"a bow tie crossed by its closing segment", {{0, 0}, {100, 0}, {0, 100}, {100, 100}}, TRUE},
        // Touches count as crossings.
        {"two lobes meeting at a shared point", {{0, 0}, {100, 0}, {50, 50}, {80, 100}, {20, 100}, {50, 50}}, TRUE},
        {"a corner resting on a segment", {{0, 0}, {100, 0}, {100, 100}, {50, 0}}, TRUE},
        {"a spike back along a segment past a corner", {{0, 0}, {100, 0}, {100, 100}, {100, -50}, {0, -50}}, TRUE},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Both containers are filled with the same points in the same order, and stay empty for
        // the first row. The bow tie's segments (0, 0)-(100, 100) and (100, 0)-(0, 100) meet at
        // (50, 50), away from their ends, so it crosses.
        CPoints list;
        CPolylineBufI buffer;
        for (const CPoint& p : c.points) {
            list.Add(p);
            buffer.AddPoint(p);
        }
        EXPECT_EQ(ChkPolylineSelfCross(list), c.crosses) << c.what;
        EXPECT_EQ(ChkPolylineSelfCross(buffer), c.crosses) << c.what;
    }
}
