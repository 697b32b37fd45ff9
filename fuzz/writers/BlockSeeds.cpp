// Seeds of the stitch-to-block reading: the needle points of a satin column, a fill, runs with a
// long stitch, feeds and a colour change, and patterned stitching, in the target's record layout.
#include "fuzz/writers/Seeds.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "makerlibs/blockconv/tests/BlockconvShapes.h"

#include <cstdint>
#include <vector>

namespace {

SeedBytes BlockSeedBytes(int flags, const std::vector<SStitchToConvert>& input) {
    SeedBytes bytes{BYTE(flags)};
    for (const SStitchToConvert& r : input) {
        bytes.push_back(BYTE(r.nKind));
        for (std::int32_t word : {r.x, r.y})
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(BYTE(std::uint32_t(word) >> shift));
    }
    return bytes;
}

} // namespace

SeedList StitchBlocksSeeds() {
    using namespace blockconvtest;
    std::vector<SStitchToConvert> satin;
    AddSatin(satin, 0, 0, 40, 4.4, 12);
    std::vector<SStitchToConvert> fill;
    AddFill(fill, 0, 0, 120, 10, 4.0, 40.0, 0.25);
    std::vector<SStitchToConvert> mixed;
    AddRun(mixed, 0, 0, 60, 0, 3);
    AddSatin(mixed, 60, 0, 40, 5.0, 6);
    mixed.push_back({STB_INPUT_STITCH, 200, 30});
    mixed.push_back({STB_INPUT_FEED, 300, 300});
    mixed.push_back({STB_INPUT_FEED, 320, 300});
    mixed.push_back({STB_INPUT_COLOR_CHANGE, 320, 300});
    AddRun(mixed, 320, 300, 360, 340, 4);
    std::vector<SStitchToConvert> patterned;
    for (int k = 0; k < 24; ++k)
        patterned.push_back({STB_INPUT_STITCH, k % 2 ? 20 + 13 * (k % 5) : 0, 6 * k});
    // Flags: bit 0 stamp areas, bits 1 to 3 the looseness factor (2 is 1.0).
    return {{"satin", BlockSeedBytes(2 << 1, satin)},
            {"fill-strict", BlockSeedBytes(0 << 1, fill)},
            {"mixed-areas", BlockSeedBytes(2 << 1 | 1, mixed)},
            {"patterned-areas", BlockSeedBytes(4 << 1 | 1, patterned)}};
}
