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
// Who sent a block's message: this program, or another by the number of its connection.
constexpr UINT_PTR kThisProgram = ~UINT_PTR(0);
// A message block (GlobalBlocks::MarkMessageBlock) of a copy of the bytes, marked with the sender;
// null when there is not enough memory.
HANDLE Make(std::vector<std::uint8_t>&& bytes, UINT_PTR sender);
// The block's bytes, good until it is freed.
std::span<const std::uint8_t> Bytes(HANDLE block);
void Free(HANDLE block);
} // namespace HandoffBlocks
