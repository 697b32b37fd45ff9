// Fuzz target: reading stitch data back into blocks. Byte 0 asks for stamp areas (bit 0) and
// picks the looseness factor (bits 1 to 3); then records of nine bytes: the kind, x and y as
// little-endian 32-bit ints. Whatever the stitches, the conversion must end, give only the kinds
// of its table with their points, one part end per colour change and one stamp-area entry per
// colour part, and free everything it made.
#include "makerlibs/blockconv/Blockconv.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::int32_t StitchBlocksWord(const uint8_t* p) {
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

void StitchBlocksCheck(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

int FuzzStitchBlocks(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool withAreas = data[0] & 1;
    const double factors[] = {0.1, 0.5, 1.0, 2.0, 3.0, 0.0, -1.0, 1e9};
    SStitchToBlockParams params;
    params.p3 = params.p4 = params.p5 = params.p6 = factors[(data[0] >> 1) & 7];
    std::vector<SStitchToConvert> input;
    std::size_t colourChanges = 0;
    for (std::size_t at = 1; at + 9 <= size; at += 9) {
        input.push_back({std::int8_t(data[at]), StitchBlocksWord(data + at + 1), StitchBlocksWord(data + at + 5)});
        colourChanges += input.back().nKind == STB_INPUT_COLOR_CHANGE ? 1 : 0;
    }
    STBBlockList blocks;
    STBStampAreas areas;
    const int records = ConvertStitchesToBlocks(params, input, &blocks, withAreas ? &areas : nullptr);
    StitchBlocksCheck(records == int(blocks.size()));
    StitchBlocksCheck(!withAreas || areas.size() == colourChanges + 1);
    std::size_t partEnds = 0;
    for (const SDataType* r : blocks) {
        switch (r->nKind) {
        case STB_RUN:
        case STB_FEED:
            StitchBlocksCheck(!dynamic_cast<const SDataPoints&>(*r).points.empty());
            break;
        case STB_WIDE_RUN: {
            const auto& run = dynamic_cast<const SDataWideRun&>(*r);
            StitchBlocksCheck(run.points.size() >= 2 && std::isfinite(run.dWidth) && run.dWidth > 0.0);
            break;
        }
        case STB_BLOCK: {
            const auto& block = dynamic_cast<const SDataBlock&>(*r);
            StitchBlocksCheck(block.points.size() >= 3 && std::isfinite(block.a) && block.a >= 0.0 &&
                              std::isfinite(block.b) && std::isfinite(block.c) && block.c >= 0.0 &&
                              block.c < 1.0);
            break;
        }
        case STB_PART_END:
            ++partEnds;
            break;
        default:
            StitchBlocksCheck(false);
        }
    }
    StitchBlocksCheck(partEnds == colourChanges);
    FreeSTBBlockData(&blocks);
    StitchBlocksCheck(blocks.empty());
    return 0;
}
