#include "geometry/internal/JointBlock.h"

#include <new>

namespace {

// The memory of blocks this thread let go of, for its next ones; given back when the thread ends.
struct KeptJointBlocks {
    KeptJointBlocks() = default;
    KeptJointBlocks(const KeptJointBlocks&) = delete;
    KeptJointBlocks& operator=(const KeptJointBlocks&) = delete;
    ~KeptJointBlocks() {
        for (int i = 0; i < count; ++i)
            ::operator delete(blocks[i]);
        count = 0;
        gone = true;
    }

    void* blocks[CJointBlock::keptBlocks];
    int count = 0;
    // Blocks let go of later in the thread's end (by objects destroyed after this one) are freed.
    bool gone = false;
};

thread_local KeptJointBlocks t_keptJointBlocks;

} // namespace

void* CJointBlock::TakeKept() noexcept {
    KeptJointBlocks& kept = t_keptJointBlocks;
    return !kept.gone && kept.count > 0 ? kept.blocks[--kept.count] : nullptr;
}

bool CJointBlock::Keep(void* memory) noexcept {
    KeptJointBlocks& kept = t_keptJointBlocks;
    if (kept.gone || kept.count == keptBlocks)
        return false;
    kept.blocks[kept.count++] = memory;
    return true;
}
