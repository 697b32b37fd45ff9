/*
 * Makes one ordinary stitch input and derives the others from it, each pushing the size, the
 * coordinates or a point count to an extreme before the layout writes it out.
 */
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/RealisticStitchesLayout.h"

#include <climits>

namespace {

using RealisticStitchesLayout::Input;
using RealisticStitchesLayout::Run;

constexpr TR_Point kSep = TR_SegmentSeparator;

Input Satin() {
    Input in;
    in.width = 64;
    in.height = 48;
    in.control = 3 | (5 << 2);
    in.extent[2] = 200;
    in.extent[3] = 150;
    // The separator comes first and counts as a point: with the 41 zigzag points from x = 20 to
    // 180 the count is 42.
    Run run{0x2020C0, 0, {kSep}};
    for (int i = 0; i <= 40; ++i)
        run.points.push_back({20 + i * 4, i % 2 ? 130 : 20});
    run.count = std::int32_t(run.points.size());
    in.runs.push_back(run);
    in.runs.push_back({0x20A020, 5, {kSep, {0, 0}, {200, 150}, kSep, {200, 0}, {0, 150}}});
    return in;
}

Input Extremes() {
    Input in = Satin();
    in.extent[0] = INT_MIN;
    in.extent[1] = INT_MIN;
    in.extent[2] = INT_MAX;
    in.extent[3] = INT_MAX;
    // The second run has no points at all, not even a separator.
    in.runs = {{0, 3, {kSep, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}}, {0x00FF00, 0, {}}};
    return in;
}

} // namespace

SeedList RealisticStitchesSeeds() {
    Input wide = Satin();
    wide.width = TR_MaxOutputSide + 1;
    Input shortCount = Satin();
    // The run still holds 42 points.
    shortCount.runs[0].count = 1000;
    return {
        {"satin", RealisticStitchesLayout::Write(Satin())},
        {"extremes", RealisticStitchesLayout::Write(Extremes())},
        {"too-wide", RealisticStitchesLayout::Write(wide)},
        {"count-beyond-points", RealisticStitchesLayout::Write(shortCount)},
    };
}
