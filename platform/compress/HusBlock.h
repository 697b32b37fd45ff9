// The compressed blocks of HUS stitch files. Each block of stitch bytes (commands, x or y) is one
// stream of prefix-coded bytes and back references, cut into blocks of at most 65,535 symbols
// that carry their own code tables, and closed by an end symbol. Files travel between programs
// and machines, so the reader takes every stream of that form and the writer writes one they take.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace HusBlock {

// The expanded bytes of a stream: expansion stops at its end symbol or once expectedSize bytes
// are there, whichever comes first, so the result may be shorter than expectedSize but never
// longer. std::nullopt for a damaged stream: a code no symbol has, a reference before the start,
// a table out of range, or data that ends before the stream does. Memory grows only with the
// stream's own size and the bytes actually produced.
std::optional<std::vector<BYTE>> Expand(std::span<const BYTE> stream, size_t expectedSize);

// Several streams at once, with the same result for each as Expand. A file's streams (commands,
// x, y) are expanded in one loop that takes a symbol of one stream and then of another, so that
// their decoding, each a chain of steps that wait on each other, overlaps.
struct ExpandJob {
    std::span<const BYTE> stream;
    size_t expectedSize = 0;
};
std::vector<std::optional<std::vector<BYTE>>> ExpandEach(std::span<const ExpandJob> jobs);

// A stream of data with its end symbol, which Expand turns back into data for any expectedSize
// of data.size() or more. Incompressible data grows by a few bytes in a thousand.
std::vector<BYTE> Compress(std::span<const BYTE> data);

// Several streams, each the stream Compress makes of its data. A file's streams are independent
// and a compression keeps its state to itself, so the large ones are compressed on threads of
// their own at the same time.
std::vector<std::vector<BYTE>> CompressEach(std::span<const std::span<const BYTE>> data);

} // namespace HusBlock
