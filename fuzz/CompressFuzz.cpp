// The container of the suite's compressed files: any bytes as a container, and any bytes packed
// and unpacked again.
#include "fuzz/support/FuzzCheck.h"

#include "platform/compress/Compress.h"

#include <cstddef>
#include <cstdint>

int FuzzCompress(const uint8_t* data, size_t size) {
    const std::span<const BYTE> bytes(data, size);

    // What unpacks packs again, and reads back the same.
    if (const auto expanded = Compress::Unpack(bytes)) {
        const auto again = Compress::Unpack(Compress::Pack(*expanded));
        FUZZ_CHECK(again && *again == *expanded);
    }
    const auto packed = Compress::Pack(bytes);
    const auto unpacked = Compress::Unpack(packed);
    FUZZ_CHECK(unpacked && std::equal(unpacked->begin(), unpacked->end(), bytes.begin(), bytes.end()));
    return 0;
}
