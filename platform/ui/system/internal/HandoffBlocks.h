// The memory blocks in which another program's bytes reach a message handler. A stand-in until
// the window layer's global memory blocks are connected: then Make becomes GlobalAlloc
// (GMEM_MOVEABLE) with a copy, Bytes becomes GlobalLock with GlobalSize, Free becomes GlobalFree.
// A handle that names no live block reads as empty and frees nothing. Internal.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace HandoffBlocks {
HANDLE Make(std::vector<std::uint8_t>&& bytes);
std::span<const std::uint8_t> Bytes(HANDLE block);
void Free(HANDLE block);
} // namespace HandoffBlocks
