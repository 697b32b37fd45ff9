// Global memory blocks and the shared memory file over them: handles that go stale safely, sizes
// that are exactly what was written, and ownership that passes from the file to the block and back.
#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SharedFile.h"
#include "platform/core/memory/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string BytesOf(HGLOBAL block) {
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes = p ? std::string(p, GlobalSize(block)) : std::string();
    GlobalUnlock(block);
    return bytes;
}

HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

TEST(GlobalMemory, BlockLocksToItsBytesAndAFreedHandleNamesNothing) {
    const SIZE_T before = GlobalBlocks::LiveCount();
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 16), std::vector<BYTE>(16, 0)); // zeroed
    EXPECT_NE(static_cast<void*>(block), static_cast<void*>(bytes));          // a handle, not the address
    EXPECT_EQ(GlobalHandle(bytes), block);
    // Locks nest: the block stays locked until the last unlock.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_EQ(GlobalFlags(block), 2u);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalBlocks::LiveCount(), before + 1);

    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalBlocks::LiveCount(), before);
    // Every function answers 0 for the stale handle, and a second free reports it.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalReAlloc(block, 8, 0), nullptr);
    EXPECT_EQ(GlobalHandle(bytes), nullptr);
    EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
    EXPECT_EQ(GlobalFree(block), block);
    // A new block never takes the old handle's number.
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_NE(next, block);
    GlobalFree(next);
}

TEST(GlobalMemory, MadeUpHandlesAndEmptyBlocks) {
    auto* madeUp = reinterpret_cast<HGLOBAL>(UINT_PTR(0x1234));
    EXPECT_EQ(GlobalLock(madeUp), nullptr);
    EXPECT_EQ(GlobalSize(madeUp), 0u);
    EXPECT_EQ(GlobalFree(madeUp), madeUp);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);

    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), nullptr);
    // More than any allocation can hold fails like a lack of memory.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, ~SIZE_T(0)), nullptr);
}

TEST(GlobalMemory, ReallocationKeepsTheBytesAndWaitsForTheLastUnlock) {
    HGLOBAL block = BlockOf("abcd");
    void* locked = GlobalLock(block);
    // Someone holds the address: the block does not move.
    EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_ZEROINIT), nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);
    EXPECT_EQ(GlobalLock(block), locked);
    GlobalUnlock(block);
    GlobalUnlock(block);

    ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_ZEROINIT), block);
    EXPECT_EQ(BytesOf(block), std::string("abcd\0\0\0\0", 8));
    ASSERT_EQ(GlobalReAlloc(block, 2, 0), block);
    EXPECT_EQ(BytesOf(block), "ab");
    ASSERT_EQ(GlobalReAlloc(block, 0, 0), block);
    EXPECT_EQ(GlobalSize(block), 0u);
    GlobalFree(block);
}

TEST(GlobalMemory, AdoptedBuffersAndReleasedBlocksMoveWithoutACopy) {
    auto* buffer = static_cast<char*>(std::malloc(3));
    std::memcpy(buffer, "xyz", 3);
    HGLOBAL block = GlobalBlocks::Adopt(buffer, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), buffer);

    void* out = nullptr;
    SIZE_T size = 0;
    EXPECT_FALSE(GlobalBlocks::Release(block, &out, &size)); // locked
    GlobalUnlock(block);
    ASSERT_TRUE(GlobalBlocks::Release(block, &out, &size));
    EXPECT_EQ(out, buffer);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(GlobalSize(block), 0u); // the handle is gone
    std::free(out);
}

TEST(GlobalMemory, BlocksMadeAndFreedOnManyThreadsAtOnce) {
    const SIZE_T before = GlobalBlocks::LiveCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(1 + i % 7));
                static_cast<BYTE*>(GlobalLock(block))[0] = BYTE(t);
                GlobalUnlock(block);
                GlobalFree(block);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(GlobalBlocks::LiveCount(), before);
}

// ---- the shared memory file ----

TEST(SharedFile, ArchiveWrittenToTheFileComesBackFromItsBlock) {
    CSharedFile out(GMEM_MOVEABLE, 4096);
    EXPECT_TRUE(out.IsKindOf(RUNTIME_CLASS(CMemFile))); // the readers' test for a memory archive
    {
        CArchive ar(&out, CArchive::store);
        ar << int(7) << CString("seven");
        ar.Close();
    }
    const ULONGLONG length = out.GetLength();
    HGLOBAL block = out.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), length); // exactly what was written, not what the file had grown to
    EXPECT_EQ(out.GetLength(), 0u);

    const SIZE_T live = GlobalBlocks::LiveCount();
    {
        CSharedFile in;
        in.SetHandle(block, FALSE);
        EXPECT_EQ(GlobalBlocks::LiveCount(), live - 1); // the file holds the bytes now
        CArchive ar(&in, CArchive::load);
        int number = 0;
        CString text;
        ar >> number >> text;
        EXPECT_EQ(number, 7);
        EXPECT_EQ(text, CString("seven"));
        // A block taken without growth keeps its size.
        in.SeekToEnd();
        EXPECT_THROW(in.Write("x", 1), CFileException);
    }
    EXPECT_EQ(GlobalBlocks::LiveCount(), live - 1); // freed with the file
}

TEST(SharedFile, GrowingBlockAndALockedOneTakenByCopy) {
    HGLOBAL block = BlockOf("head");
    CSharedFile file;
    file.SetHandle(block, TRUE);
    file.SeekToEnd();
    file.Write("-tail", 5);
    HGLOBAL grown = file.Detach();
    EXPECT_EQ(BytesOf(grown), "head-tail");

    // A block someone keeps locked cannot give its buffer away: the file copies it and frees the
    // block, as it owns what it was given.
    HGLOBAL locked = BlockOf("held");
    ASSERT_NE(GlobalLock(locked), nullptr);
    CSharedFile copy;
    copy.SetHandle(locked, TRUE);
    EXPECT_EQ(GlobalSize(locked), 0u);
    char bytes[4] = {};
    EXPECT_EQ(copy.Read(bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), "held");
    GlobalFree(grown);

    CSharedFile never;
    EXPECT_EQ(never.Detach(), nullptr);
}

} // namespace
