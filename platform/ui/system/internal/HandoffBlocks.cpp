#include "platform/ui/system/internal/HandoffBlocks.h"

#include "platform/core/memory/GlobalMemory.h"

#include <cstring>

namespace HandoffBlocks {

HANDLE Make(std::vector<std::uint8_t>&& bytes, UINT_PTR sender) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return nullptr;
    GlobalBlocks::MarkMessageBlock(block, sender);
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    // The frame's copy goes at once: a payload may be hundreds of megabytes.
    std::vector<std::uint8_t>().swap(bytes);
    return block;
}

std::span<const std::uint8_t> Bytes(HANDLE handle) {
    auto* block = static_cast<HGLOBAL>(handle);
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    if (!bytes)
        return {};
    // An unlocked block does not move here (only GlobalReAlloc moves one), so the bytes stay put
    // until the block is freed.
    GlobalUnlock(block);
    return {bytes, size};
}

void Free(HANDLE block) {
    GlobalFree(static_cast<HGLOBAL>(block));
}

} // namespace HandoffBlocks
