#include "geometry/internal/JointBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace {

// A part that says when it goes and carries a payload of its size, so that the sanitizers see
// every byte of it written and read.
template <size_t Bytes> struct JointTestPart {
    explicit JointTestPart(std::atomic<int>* gone, unsigned char mark) : m_pGone(gone) {
        std::fill_n(m_payload, Bytes, mark);
    }
    ~JointTestPart() { ++*m_pGone; }
    void operator delete(JointTestPart* part, std::destroying_delete_t) noexcept {
        CJointBlockLink::Free(part, part->m_Joint);
    }
    bool Intact(unsigned char mark) const {
        return std::all_of(m_payload, m_payload + Bytes, [&](unsigned char b) { return b == mark; });
    }

    std::atomic<int>* m_pGone; // parts go on two threads at once
    unsigned char m_payload[Bytes];
    CJointBlockLink m_Joint;
};

template <size_t Bytes>
std::unique_ptr<JointTestPart<Bytes>> MakeIn(CJointRoom& room, std::atomic<int>* gone, unsigned char mark) {
    CJointBlock* block = nullptr;
    void* at = room.Take(sizeof(JointTestPart<Bytes>), 1, &block);
    std::unique_ptr<JointTestPart<Bytes>> part(::new (at) JointTestPart<Bytes>(gone, mark));
    part->m_Joint.Set(block);
    return part;
}

} // namespace

// Parts outlive their room and go in any order, on any thread; each is destroyed exactly once and
// no two share bytes (the sanitizers and the leak check see the rest).
TEST(JointBlock, PartsGoInAnyOrderAfterTheRoom) {
    using Part = JointTestPart<200>;
    std::atomic<int> gone = 0;
    std::vector<std::unique_ptr<Part>> parts;
    {
        CJointRoom room;
        // Enough for several blocks, the later ones at the largest size.
        for (int i = 0; i < 400; ++i)
            parts.push_back(MakeIn<200>(room, &gone, static_cast<unsigned char>(i)));
    }
    for (size_t i = 0; i < parts.size(); ++i)
        ASSERT_TRUE(parts[i]->Intact(static_cast<unsigned char>(i))) << i;
    std::vector<size_t> order(parts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // Half on another thread, half here, interleaved by blocks.
    std::vector<std::unique_ptr<Part>> away;
    for (size_t k = 0; k < order.size(); k += 2)
        away.push_back(std::move(parts[order[k]]));
    std::thread other([&] { away.clear(); });
    for (auto& part : parts)
        part.reset();
    other.join();
    EXPECT_EQ(gone.load(), 400);
}

TEST(JointBlock, APartLargerThanTheBlocksGetsABlockOfItsOwn) {
    std::atomic<int> gone = 0;
    CJointRoom room;
    auto small1 = MakeIn<16>(room, &gone, 1);
    auto large = MakeIn<CJointRoom::largestRoom * 2>(room, &gone, 2);
    auto small2 = MakeIn<16>(room, &gone, 3);
    EXPECT_TRUE(small1->Intact(1));
    EXPECT_TRUE(large->Intact(2));
    EXPECT_TRUE(small2->Intact(3));
    large.reset();
    small1.reset();
    EXPECT_EQ(gone.load(), 2);
    EXPECT_TRUE(small2->Intact(3));
}

// A part made on its own and one made in a block are let go of through the same delete.
TEST(JointBlock, PartsWithABlockOfTheirOwn) {
    std::atomic<int> gone = 0;
    {
        std::unique_ptr<JointTestPart<8>> alone(new JointTestPart<8>(&gone, 5));
        EXPECT_TRUE(alone->Intact(5));
        CJointBlock* block = CJointBlock::Create(sizeof(JointTestPart<8>));
        void* at = block->Take(sizeof(JointTestPart<8>), 1);
        ASSERT_NE(at, nullptr);
        // The block is full: nothing more fits.
        EXPECT_EQ(block->Take(1, 1), nullptr);
        std::unique_ptr<JointTestPart<8>> placed(::new (at) JointTestPart<8>(&gone, 6));
        placed->m_Joint.Set(block);
        block->Release(); // the maker lets go; the part holds the block
        EXPECT_TRUE(placed->Intact(6));
    }
    EXPECT_EQ(gone.load(), 2);
}
