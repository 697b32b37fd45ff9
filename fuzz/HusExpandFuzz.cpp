// Fuzz target: the expander of HUS stitch-file blocks. The first three bytes give the expected
// size (up to 16 MiB, as a file's record count would), the rest is the stream. Whatever the
// stream, expansion must end, stay within the expected size, and leave the sanitizers quiet.
// Expanded together with its second half, taking turns, each must give what it gives alone.
// Small inputs also go through the compressor, whose stream must expand to them exactly.
#include "platform/compress/HusBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

int FuzzHusBlocks(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const size_t expected = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16;
    const std::span<const BYTE> stream(data + 3, size - 3);
    const auto out = HusBlock::Expand(stream, expected);
    if (out && out->size() > expected)
        std::abort();
    const HusBlock::ExpandJob jobs[2] = {{stream, expected}, {stream.subspan(stream.size() / 2), expected / 2}};
    const auto together = HusBlock::ExpandEach(jobs);
    if (together.size() != 2 || together[0] != out ||
        together[1] != HusBlock::Expand(jobs[1].stream, jobs[1].expectedSize))
        std::abort();

    if (stream.size() <= 4096) {
        const auto back = HusBlock::Expand(HusBlock::Compress(stream), stream.size());
        if (!back || !std::equal(back->begin(), back->end(), stream.begin(), stream.end()))
            std::abort();
    }
    return 0;
}
