// Objects made together in one heap block and let go of one by one: the stitch segments of a
// generation with their representations and point lists, which a generation makes by the
// thousand. Each part keeps its own life (copies may share a representation long after its segment
// is gone); the block goes with the last of its parts. A part class finds its block through a
// CJointBlockLink and frees itself through a destroying operator delete, so that `delete` works
// alike for parts and for objects with a heap block of their own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

class alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) CJointBlock {
public:
    static constexpr size_t partAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    // A block with room for the bytes given, held once by its maker.
    static CJointBlock* Create(size_t room) {
        room = Rounded(room);
        void* memory = ::operator new(sizeof(CJointBlock) + room);
        return ::new (memory) CJointBlock(room);
    }
    CJointBlock(const CJointBlock&) = delete;
    CJointBlock& operator=(const CJointBlock&) = delete;

    // Room for size bytes (aligned for any part) holding the number of parts given, each of which
    // releases the block once; null when the block is full. Only its maker takes room.
    void* Take(size_t size, int parts) {
        const size_t rounded = Rounded(size);
        if (rounded > m_room - m_used)
            return nullptr;
        void* at = reinterpret_cast<std::byte*>(this + 1) + m_used;
        m_used += rounded;
        if (parts != 0)
            m_nParts.fetch_add(parts, std::memory_order_relaxed);
        return at;
    }
    // Counts parts that the maker will take room for later with Take(size, 0) (each still
    // releasing the block once), or that it lets go of in one Release(count).
    void AddParts(int parts) noexcept { m_nParts.fetch_add(parts, std::memory_order_relaxed); }
    // A part has been destroyed, or the maker lets go (of itself and of the parts it counted and
    // did not make); the last one frees the block. Parts may go on different threads.
    void Release(int count = 1) noexcept {
        if (m_nParts.fetch_sub(count, std::memory_order_acq_rel) == count) {
            this->~CJointBlock();
            ::operator delete(static_cast<void*>(this));
        }
    }

private:
    static size_t Rounded(size_t size) { return (size + partAlign - 1) / partAlign * partAlign; }
    explicit CJointBlock(size_t room) noexcept : m_room(room) {}
    ~CJointBlock() = default;

    std::atomic<int> m_nParts{1};
    size_t m_room;
    size_t m_used = 0;
};

// Blocks that one maker fills one after the other (a generation's stitch segments, say), each let
// go of by the maker when the next is started or the room goes. They start small and double up to
// a limit, so that a few parts kept long after a small generation hold little unused room.
class CJointRoom {
public:
    static constexpr size_t firstRoom = 1024, largestRoom = 16 * 1024;

    CJointRoom() = default;
    CJointRoom(const CJointRoom&) = delete;
    CJointRoom& operator=(const CJointRoom&) = delete;
    ~CJointRoom() {
        if (m_pBlock)
            m_pBlock->Release(1 + m_nAhead);
    }

    // Room for size bytes holding the number of parts given, and in *block the block it lies in.
    void* Take(size_t size, int parts, CJointBlock** block) {
        void* at = m_pBlock ? m_pBlock->Take(size, 0) : nullptr;
        if (!at) {
            CJointBlock* fresh = CJointBlock::Create(std::max(m_nextRoom, size));
            m_nextRoom = std::min(2 * m_nextRoom, largestRoom);
            if (m_pBlock)
                m_pBlock->Release(1 + m_nAhead);
            m_pBlock = fresh;
            m_nAhead = 0;
            at = m_pBlock->Take(size, 0);
        }
        // The parts are counted ahead, many at a time: one atomic step for a block's worth of
        // segments instead of one for each.
        if (m_nAhead < parts) {
            const int ahead = std::max(parts, countAhead);
            m_pBlock->AddParts(ahead);
            m_nAhead += ahead;
        }
        m_nAhead -= parts;
        *block = m_pBlock;
        return at;
    }

private:
    static constexpr int countAhead = 256;

    CJointBlock* m_pBlock = nullptr;
    size_t m_nextRoom = firstRoom;
    int m_nAhead = 0; // parts counted in the block and not yet taken
};

// A part's way to its block: null for an object with a heap block of its own. A copy of a part is
// never in the block, so the link copies as null.
class CJointBlockLink {
public:
    CJointBlockLink() noexcept = default;
    CJointBlockLink(const CJointBlockLink&) noexcept {}
    CJointBlockLink& operator=(const CJointBlockLink&) noexcept { return *this; }

    void Set(CJointBlock* block) noexcept { m_pBlock = block; }
    CJointBlock* Block() const noexcept { return m_pBlock; }

    // Destroys the part (through its destructor) and gives back its memory; link is the part's own.
    template <class Part> static void Free(Part* part, const CJointBlockLink& link) noexcept {
        CJointBlock* block = link.m_pBlock;
        part->~Part();
        if (block)
            block->Release();
        else
            ::operator delete(static_cast<void*>(part));
    }

private:
    CJointBlock* m_pBlock = nullptr;
};
