// Room for the expander segments of one figure, taken from a few large blocks and given back all
// at once when the figure is done: a figure of thousands of short pieces (a cross stitch) makes
// as many segments, and a heap block for each made the allocator a large part of the expansion.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class CEXP2SegArena {
public:
    // Room for an object of the size and alignment (at most that of the allocator's blocks).
    void* Allocate(size_t size, size_t align) {
        static_assert(blockAlign >= alignof(std::max_align_t));
        size_t at = (m_used + align - 1) / align * align;
        if (m_block >= m_blocks.size() || at + size > m_sizes[m_block]) {
            NextBlock(size);
            at = 0;
        }
        m_used = at + size;
        return m_blocks[m_block].get() + at;
    }
    // Everything made in the room has been destroyed: the blocks are used again from the start.
    void Reset() {
        m_block = 0;
        m_used = 0;
    }

private:
    static constexpr size_t blockAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr size_t firstBlock = 16 * 1024, largestBlock = 64 * 1024;

    void NextBlock(size_t size) {
        // A block already had from an earlier figure is used again when the object fits.
        if (m_block + 1 < m_blocks.size() && size <= m_sizes[m_block + 1]) {
            ++m_block;
            m_used = 0;
            return;
        }
        const size_t grown = m_blocks.empty() ? firstBlock : std::min(2 * m_sizes.back(), largestBlock);
        const size_t bytes = std::max(grown, size);
        // An object larger than the blocks ahead gets a block of its own in their place.
        m_blocks.reserve(m_blocks.size() + 1);
        m_sizes.reserve(m_sizes.size() + 1);
        std::unique_ptr<std::byte[]> block(new std::byte[bytes]);
        const size_t at = m_blocks.empty() ? 0 : m_block + 1;
        m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(at), std::move(block));
        m_sizes.insert(m_sizes.begin() + std::ptrdiff_t(at), bytes);
        m_block = at;
        m_used = 0;
    }

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::vector<size_t> m_sizes;
    size_t m_block = 0; // the block being filled
    size_t m_used = 0;  // bytes of it taken
};
