/*
 * Keeps malloc'd byte blocks in one process-wide table and hands out numeric handles for them.
 * GlobalAlloc and Adopt enter a block, GlobalFree and Release take it out, and the calls between
 * find it by handle under the table's mutex. The map by handle and the map by address must change
 * together, since GlobalHandle reads only the second. The lock count stops GlobalReAlloc and
 * Release from moving or giving away bytes whose address is in use.
 */
#include "platform/core/memory/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace {

struct GlobalBlock {
    void* bytes = nullptr; // from std::malloc; null for an empty block
    SIZE_T size = 0;
    int locks = 0;
    UINT_PTR messageSender = 0; // who sent the message the block came with; 0 for other blocks
};

// Handles count up and are never used twice, so a stale handle cannot name a newer block; they
// are kept away from small numbers and from aligned addresses.
struct GlobalTable {
    std::mutex lock;
    std::unordered_map<UINT_PTR, GlobalBlock> blocks;
    // Holds only blocks that have bytes; an empty block has no address to be found by.
    std::unordered_map<const void*, UINT_PTR> byAddress;
    UINT_PTR next = 1;

    // The caller must already hold the lock and keep it while using the result, as another thread
    // could otherwise erase the entry. Taking the lock in here would deadlock, because std::mutex
    // is not recursive.
    GlobalBlock* Find(HGLOBAL handle) {
        auto it = blocks.find(reinterpret_cast<UINT_PTR>(handle));
        return it == blocks.end() ? nullptr : &it->second;
    }
    HGLOBAL Add(void* bytes, SIZE_T size) {
        // The low four bits are fixed at 9 and the counter sits above them: the first handles are
        // 0x19, 0x29 and 0x39.
        const UINT_PTR key = (next++ << 4) | 0x9;
        blocks.emplace(key, GlobalBlock{bytes, size, 0, 0});
        if (bytes)
            byAddress.emplace(bytes, key);
        return reinterpret_cast<HGLOBAL>(key);
    }
};

GlobalTable& Table() {
    // Never destroyed: blocks may still be freed by objects that outlive static destruction.
    static GlobalTable* table = new GlobalTable;
    return *table;
}

// Sizes a C allocation can take; anything larger fails like a lack of memory.
constexpr SIZE_T kLargestBlock = SIZE_T(std::numeric_limits<std::ptrdiff_t>::max());

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (bytes > kLargestBlock)
        return nullptr;
    void* memory = nullptr;
    // For 0 bytes the null pointer is a valid empty block, not a failure, so the out-of-memory
    // test stays inside this branch.
    if (bytes > 0) {
        memory = (flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes);
        if (!memory)
            return nullptr;
    }
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.Add(memory, bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
    if (bytes > kLargestBlock)
        return nullptr;
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    GlobalBlock* block = table.Find(handle);
    // A locked block stays where it is: someone holds its address.
    if (!block || block->locks > 0)
        return nullptr;
    void* memory = nullptr;
    if (bytes > 0) {
        // realloc of a null pointer allocates, so an empty block can grow. On failure the old
        // bytes are still valid and the table has not been touched.
        memory = std::realloc(block->bytes, bytes);
        if (!memory)
            return nullptr;
        // block->size is still the old size here: growing from 10 to 16 bytes clears bytes 10 to
        // 15.
        if ((flags & GMEM_ZEROINIT) && bytes > block->size)
            std::memset(static_cast<BYTE*>(memory) + block->size, 0, bytes - block->size);
    } else {
        std::free(block->bytes);
    }
    // The old address goes out before the new one goes in: realloc may return the same address,
    // and erasing afterwards would drop the fresh entry.
    if (block->bytes)
        table.byAddress.erase(block->bytes);
    block->bytes = memory;
    block->size = bytes;
    if (memory)
        table.byAddress.emplace(memory, reinterpret_cast<UINT_PTR>(handle));
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    GlobalBlock* block = table.Find(handle);
    if (!block || !block->bytes)
        return nullptr;
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    GlobalBlock* block = table.Find(handle);
    if (!block || block->locks == 0)
        return FALSE;
    --block->locks;
    // After two locks the first unlock gives TRUE and the second FALSE. FALSE also answers an
    // unlock of a block that was not locked, whose count stays at 0.
    return block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const GlobalBlock* block = table.Find(handle);
    return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    GlobalTable& table = Table();
    void* bytes = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.blocks.find(reinterpret_cast<UINT_PTR>(handle));
        if (it == table.blocks.end())
            return handle;
        bytes = it->second.bytes;
        if (bytes)
            table.byAddress.erase(bytes);
        table.blocks.erase(it);
    }
    // Both maps have already forgotten the block, so no other thread can reach the bytes and they
    // can be freed outside the lock.
    std::free(bytes);
    return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
    if (!pointer)
        return nullptr;
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // Only the exact start address matches; a pointer into the middle of a block gives null.
    auto it = table.byAddress.find(pointer);
    return it == table.byAddress.end() ? nullptr : reinterpret_cast<HGLOBAL>(it->second);
}

UINT GlobalFlags(HGLOBAL handle) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const GlobalBlock* block = table.Find(handle);
    if (!block)
        return GMEM_INVALID_HANDLE;
    // 300 locks are reported as 255, which keeps a count distinct from GMEM_INVALID_HANDLE.
    return UINT(block->locks > 255 ? 255 : block->locks);
}

namespace GlobalBlocks {

HGLOBAL Adopt(void* buffer, SIZE_T size) {
    // The buffer belongs to this function from the call on, whatever the outcome. A size of 0
    // drops it, so that an empty block has null bytes as elsewhere.
    if (size == 0) {
        std::free(buffer);
        buffer = nullptr;
    } else if (!buffer || size > kLargestBlock) {
        std::free(buffer);
        return nullptr;
    }
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.Add(buffer, size);
}

BOOL Release(HGLOBAL handle, void** buffer, SIZE_T* size) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.blocks.find(reinterpret_cast<UINT_PTR>(handle));
    if (it == table.blocks.end() || it->second.locks > 0)
        return FALSE;
    // Without a place to put the buffer the bytes are freed here, since nobody could free them
    // once the handle is gone.
    if (buffer)
        *buffer = it->second.bytes;
    else
        std::free(it->second.bytes);
    if (size)
        *size = it->second.size;
    if (it->second.bytes)
        table.byAddress.erase(it->second.bytes);
    table.blocks.erase(it);
    return TRUE;
}

BOOL MarkMessageBlock(HGLOBAL handle, UINT_PTR sender) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    GlobalBlock* block = table.Find(handle);
    if (!block)
        return FALSE;
    // A later mark replaces an earlier one, and GlobalReAlloc leaves it in place.
    block->messageSender = sender;
    return TRUE;
}

UINT_PTR MessageBlockSender(HGLOBAL handle) {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const GlobalBlock* block = table.Find(handle);
    return block ? block->messageSender : 0;
}

SIZE_T LiveCount() {
    GlobalTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.blocks.size();
}

} // namespace GlobalBlocks
