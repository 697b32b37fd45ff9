/*
 * Packs a buffer behind an eight-byte header and turns such a container back into bytes. Pack
 * reports failure by exception, while Unpack answers malformed input with nullopt and raises an
 * exception when inflate cannot be set up.
 */
#include "platform/compress/Compress.h"

#include "platform/core/base/Exceptions.h"

#include <zlib.h>

#include <cstring>

namespace Compress {

namespace {

constexpr BYTE Magic[4] = {'C', 'P', 'Z', '1'};
constexpr size_t HeaderSize = 8;
// Deflate never expands better than about 1032 to 1, so a declared size beyond that is a lie and
// is refused before anything is allocated for it.
constexpr size_t MaxRatio = 1032;

// Lowest byte first whatever the machine's byte order: 258 is stored as 2, 1, 0, 0.
void PutU32(BYTE* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

uint32_t GetU32(const BYTE* p) {
    // Widening before the shift keeps a top byte of 128 or more out of int's sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

std::vector<BYTE> Pack(std::span<const BYTE> data) {
    if (data.size() > 0xFFFFFFFFu)
        AfxThrowInvalidArgException();
    // Starts as the room available; compress2 overwrites it with the length written, which the
    // final resize needs.
    uLongf bound = compressBound(uLong(data.size()));
    std::vector<BYTE> out(HeaderSize + bound);
    std::memcpy(out.data(), Magic, sizeof Magic);
    PutU32(out.data() + 4, uint32_t(data.size()));
    int rc = compress2(out.data() + HeaderSize, &bound, data.data(), uLong(data.size()), Z_BEST_COMPRESSION);
    if (rc == Z_MEM_ERROR)
        AfxThrowMemoryException();
    if (rc != Z_OK)
        AfxThrowInvalidArgException();
    out.resize(HeaderSize + bound);
    return out;
}

std::optional<std::vector<BYTE>> Unpack(std::span<const BYTE> packed, size_t maxSize) {
    if (packed.size() < HeaderSize || std::memcmp(packed.data(), Magic, sizeof Magic) != 0)
        return std::nullopt;
    const size_t size = GetU32(packed.data() + 4);
    const std::span<const BYTE> stream = packed.subspan(HeaderSize);
    // A 10-byte stream may declare at most 10,320 bytes. The last test keeps the length within the
    // 32-bit avail_in.
    if (size > maxSize || size > stream.size() * MaxRatio || stream.size() > 0xFFFFFFFFu)
        return std::nullopt;

    std::vector<BYTE> out(size);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        AfxThrowMemoryException();
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    // One spare byte lets a stream that holds more than declared show itself.
    BYTE spare = 0;
    z.next_out = size ? out.data() : &spare;
    z.avail_out = uInt(size ? size : 1);
    int rc = inflate(&z, Z_FINISH);
    // Output is full but the stream has not ended. A byte landing in spare makes total_out size +
    // 1, which fails the check below.
    if (rc == Z_BUF_ERROR && size && z.avail_out == 0) {
        z.next_out = &spare;
        z.avail_out = 1;
        rc = inflate(&z, Z_FINISH);
    }
    const bool whole = rc == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole)
        return std::nullopt;
    return out;
}

} // namespace Compress
