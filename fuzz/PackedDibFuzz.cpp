// Packed bitmaps from outside (the clipboard, files): the checked forms give a row address inside
// the block or null, and never read past its end.
#include "fuzz/support/FuzzCheck.h"

#include "shared/image/PackedDib.h"

#include <cstdint>
#include <vector>

int FuzzPackedDib(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that a read past it is caught.
    const std::vector<uint8_t> block(data, data + size);
    const uint8_t* start = block.empty() ? nullptr : block.data();
    const BYTE* rows = DIBBitsAddressChecked(start, block.size());
    if (rows) {
        FUZZ_CHECK(rows >= start && rows <= start + block.size());
        FUZZ_CHECK(size_t(rows - start) >= DIBColorTableSizeChecked(start, block.size()));
        (void)DIBWidth(start);
        (void)DIBHeight(start);
    }
    (void)DIBColorCountChecked(start, block.size());
    return 0;
}
