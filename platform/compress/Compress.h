// Whole-buffer compression for the suite's own container files (the thread charts). The container
// is a small header of ours followed by one zlib stream:
//   bytes 0-3  "CPZ1"
//   bytes 4-7  the expanded size, unsigned 32-bit little-endian
//   bytes 8-   the zlib stream (deflate with its Adler-32 check)
// Expansion happens in memory, so reading a container never leaves files behind.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace Compress {

// What Unpack accepts at most unless the caller says otherwise.
constexpr size_t DefaultMaxSize = size_t(64) << 20;

// The container of data. Raises the invalid-argument exception for data of 4 GiB or more and the
// memory exception when zlib runs out of memory.
std::vector<BYTE> Pack(std::span<const BYTE> data);

// The expanded bytes, or std::nullopt when packed is not one complete, undamaged container (bad
// header, damaged or short stream, size not as declared, bytes after the stream) or when it would
// expand past maxSize. Nothing is allocated for a declared size the input cannot produce.
std::optional<std::vector<BYTE>> Unpack(std::span<const BYTE> packed, size_t maxSize = DefaultMaxSize);

} // namespace Compress
