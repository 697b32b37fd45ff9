// Global memory blocks: the framework's way to hand bytes from one owner to another (the
// clipboard, a drag's data, another program's hand-off, a list of dropped files). A block is named
// by its handle, a number that stays good until the block is freed; a freed or made-up handle
// names nothing, so every function given one answers 0 instead of reaching memory that is gone.
// The handle is never the address of the bytes, whatever the flags: GlobalLock gives the address.
// Blocks may be used from any thread.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
using SIZE_T = std::size_t;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

// The largest block another program may hand over (clipboard data, a drop, a message's payload).
// A bigger one is refused before any of its bytes is copied.
constexpr SIZE_T kMaxForeignBlock = SIZE_T(256) << 20;

// A new block of bytes (zeroed with GMEM_ZEROINIT); null when there is not enough memory. A block
// of 0 bytes exists but locks to null.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block at a new size, its bytes kept (new ones zeroed with GMEM_ZEROINIT); null, and the
// block unchanged, when it is locked, unknown or there is not enough memory.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// The address of the bytes, good until the matching GlobalUnlock; locks nest. Null for an unknown
// handle or an empty block.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while the block stays locked by an earlier GlobalLock.
BOOL GlobalUnlock(HGLOBAL block);
// The number of bytes; 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL block);
// Null when the block was freed, the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL block);
// The block whose bytes start at the address (as GlobalLock gave it), or null.
HGLOBAL GlobalHandle(LPCVOID pointer);
// The lock count of the block (0 to 255), or GMEM_INVALID_HANDLE when the handle names no block.
UINT GlobalFlags(HGLOBAL block);

// Our own additions, for those that move whole blocks without copying them.
namespace GlobalBlocks {
// A block that takes over a buffer from std::malloc of size bytes; null, and the buffer freed,
// when no block can be made.
HGLOBAL Adopt(void* buffer, SIZE_T size);
// Takes the bytes out of an unlocked block: the buffer (from std::malloc, the caller frees it; may
// be null for 0 bytes) with its size in *size. The handle is gone afterwards. FALSE, and nothing
// changed, for a locked or unknown block.
BOOL Release(HGLOBAL block, void** buffer, SIZE_T* size);
// Message blocks: a block made for the bytes that came with one message, marked with who sent the
// message (any number but 0). The handlers take a message's block only when it is one, so that the
// number a message carries in place of a block never frees a block of this program's.
BOOL MarkMessageBlock(HGLOBAL block, UINT_PTR sender);
// The sender a block was marked with; 0 for a block that came with no message, or no block.
UINT_PTR MessageBlockSender(HGLOBAL block);
// Blocks alive now, for tests that look for leaks.
SIZE_T LiveCount();
} // namespace GlobalBlocks
