/*
 * Hands out numbered byte blocks that start at one growth step and gain another on request.
 * LockBlock makes a block on first use, GrowBlock extends it with its contents kept, and
 * BlockCapacity tells how many elements fit. Growing may move a block, so callers must go on with
 * the pointer GrowBlock returns.
 */
#include "tracer/engine/image/ChainTracer.h"

#include <new>

uint8_t* CGoam::LockBlock(int block) {
    if (block < 0 || block >= kBlocks)
        return nullptr;
    std::vector<uint8_t>& b = m_blocks[block];
    if (b.empty()) {
        const size_t bytes = kElementSize[block] * kGrowCount[block];
        if (bytes > m_nBlockByteLimit)
            return nullptr;
        try {
            b.resize(bytes);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return b.data();
}

uint8_t* CGoam::GrowBlock(int block) {
    if (block < 0 || block >= kBlocks)
        return nullptr;
    std::vector<uint8_t>& b = m_blocks[block];
    // Block 4 starts at 16384 * 40 = 655360 bytes and gains as much each time.
    const size_t bytes = b.size() + kElementSize[block] * kGrowCount[block];
    if (bytes > m_nBlockByteLimit) {
        FreeBlock(block);
        return nullptr;
    }
    try {
        b.resize(bytes);
    } catch (const std::bad_alloc&) {
        FreeBlock(block);
        return nullptr;
    }
    return b.data();
}

size_t CGoam::BlockCapacity(int block) const {
    if (block < 0 || block >= kBlocks)
        return 0;
    return m_blocks[block].size() / kElementSize[block];
}

void CGoam::FreeBlock(int block) {
    if (block >= 0 && block < kBlocks)
        std::vector<uint8_t>().swap(m_blocks[block]);
}

void CGoam::FreeBlocks() {
    // Starts at 1, so block 0 keeps its memory.
    for (int block = 1; block < kBlocks; ++block)
        FreeBlock(block);
}
