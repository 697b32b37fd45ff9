// The card listing's test of a block's stitch data for a PEN design: the colour count first, then
// the stitch data. Only the block's own bytes are read, and a block is a PEN design only with its
// whole signature.
#include "fuzz/support/FuzzCheck.h"

#include "browser/formats/PesInfoReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

int FuzzPenCardBlock(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int colours = data[0];
    const std::vector<uint8_t> block(data + 1, data + size);
    const BOOL pen = IsPenCardBlock(block.data(), block.size(), colours);
    if (pen) {
        FUZZ_CHECK(block.size() >= 8 + 4 * size_t(colours));
        FUZZ_CHECK(block[0] == 0xF0 && block[size_t(7 + 4 * colours)] == 0xFF);
    }
    return 0;
}
