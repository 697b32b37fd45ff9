#include "platform/ui/system/internal/HandoffBlocks.h"

#include <map>
#include <memory>
#include <mutex>

namespace HandoffBlocks {

namespace {

struct LiveBlocks {
    std::mutex lock;
    std::map<HANDLE, std::unique_ptr<std::vector<std::uint8_t>>> blocks;
};

LiveBlocks& Live() {
    static LiveBlocks live;
    return live;
}

} // namespace

HANDLE Make(std::vector<std::uint8_t>&& bytes) {
    auto block = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
    HANDLE handle = block.get();
    LiveBlocks& live = Live();
    std::lock_guard<std::mutex> guard(live.lock);
    live.blocks.emplace(handle, std::move(block));
    return handle;
}

std::span<const std::uint8_t> Bytes(HANDLE block) {
    LiveBlocks& live = Live();
    std::lock_guard<std::mutex> guard(live.lock);
    auto it = live.blocks.find(block);
    return it == live.blocks.end() ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(*it->second);
}

void Free(HANDLE block) {
    LiveBlocks& live = Live();
    std::lock_guard<std::mutex> guard(live.lock);
    live.blocks.erase(block);
}

} // namespace HandoffBlocks
