// The memory blocks in which another program's bytes reach a message handler: global memory
// blocks (GMEM_MOVEABLE), which the handler reads with GlobalLock and GlobalSize and frees with
// GlobalFree. These are the talk's shorthands for them. A handle that names no live block reads as
// empty and frees nothing. Internal.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace HandoffBlocks {
// A block of a copy of the bytes; null when there is not enough memory.
HANDLE Make(std::vector<std::uint8_t>&& bytes);
// The block's bytes, good until it is freed.
std::span<const std::uint8_t> Bytes(HANDLE block);
void Free(HANDLE block);
} // namespace HandoffBlocks
