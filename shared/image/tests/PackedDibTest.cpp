// Packed bitmaps: colour counts and table sizes by header kind, where the rows start, and the
// checked forms refusing blocks whose table or rows pass their end; the null progress callback.
#include "shared/image/PackedDib.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds a 40-byte header followed by extra zero bytes, which stand for the colour table and the
// rows together. The caller's count decides exactly where the block ends.
std::vector<BYTE> InfoBlock(LONG width, LONG height, WORD bits, DWORD compression, DWORD used, size_t extra) {
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = compression;
    header.biClrUsed = used;
    std::vector<BYTE> block(sizeof header + extra);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

// The short header's fields are given in order: size 12, width, height, one plane, bits. Its sides
// are 16-bit, unlike those of the 40-byte header.
std::vector<BYTE> CoreBlock(WORD width, WORD height, WORD bits, size_t extra) {
    BITMAPCOREHEADER header{12, width, height, 1, bits};
    std::vector<BYTE> block(sizeof header + extra);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

TEST(PackedDib, CountsTablesAndRowsByHeaderKind) {
    struct Case {
        const char* what;
        std::vector<BYTE> block;
        WORD colors;
        size_t table;
        size_t rowsAt;
    };
    // Each extra is written as table plus rows, with one row padded to 4 bytes. For 1 bit, 2
    // colours of 4 bytes make 8, so rows start at 40 + 8 = 48. Bit fields have no colours but
    // three 4-byte masks, hence 12 and 52. The short header has 3-byte entries: 256 * 3 = 768, and
    // 12 + 768 = 780.
    const Case cases[] = {
        {"1-bit, colours-used 0", InfoBlock(8, 1, 1, 0, 0, 8 + 4), 2, 8, 48},
        {"24-bit", InfoBlock(1, 1, 24, 0, 0, 4), 0, 0, 40},
        {"8-bit with 3 colours used", InfoBlock(1, 1, 8, 0, 3, 12 + 4), 3, 12, 52},
        {"16-bit bit fields", InfoBlock(1, 1, 16, 3, 0, 12 + 4), 0, 12, 52},
        {"12-byte header, 8-bit", CoreBlock(1, 1, 8, 768 + 4), 256, 768, 780},
    };
    for (const Case& c : cases) {
        const BYTE* block = c.block.data();
        EXPECT_EQ(DIBColorCount(block), c.colors) << c.what;
        EXPECT_EQ(DIBColorTableSize(block), c.table) << c.what;
        EXPECT_EQ(DIBBitsAddress(block) - block, std::ptrdiff_t(c.rowsAt)) << c.what;
        // The blocks have no spare byte, so this also proves that a block of exactly the needed
        // size is accepted.
        EXPECT_EQ(DIBBitsAddressChecked(block, c.block.size()), DIBBitsAddress(block)) << c.what;
        EXPECT_EQ(DIBColorCountChecked(block, c.block.size()), c.colors) << c.what;
    }
    const std::vector<BYTE> core = CoreBlock(300, 200, 24, 0);
    EXPECT_EQ(DIBWidth(core.data()), 300);
    EXPECT_EQ(DIBHeight(core.data()), 200);
    // 70000 does not fit in 16 bits, so a width read as a WORD would fail here, and the height has
    // to keep its sign.
    const std::vector<BYTE> info = InfoBlock(70000, -5, 24, 0, 0, 0);
    EXPECT_EQ(DIBWidth(info.data()), 70000);
    EXPECT_EQ(DIBHeight(info.data()), -5);
}

TEST(PackedDib, TheCheckedFormsRefuseWhatPassesTheBlocksEnd) {
    // A header alone, a table cut short, rows cut short, a colours-used count past the end, a
    // header size larger than the block, huge sides.
    const std::vector<BYTE> eightBit = InfoBlock(4, 4, 8, 0, 0, 1024 + 16);
    EXPECT_NE(DIBBitsAddressChecked(eightBit.data(), eightBit.size()), nullptr);
    EXPECT_EQ(DIBBitsAddressChecked(eightBit.data(), eightBit.size() - 1), nullptr) << "one row byte short";
    EXPECT_EQ(DIBBitsAddressChecked(eightBit.data(), 40 + 1000), nullptr) << "the table passes the end";
    EXPECT_EQ(DIBColorTableSizeChecked(eightBit.data(), 40 + 1000), 0u);
    // 65535 entries of 4 bytes would need 262140 bytes, and only 16 follow the header.
    const std::vector<BYTE> used = InfoBlock(1, 1, 8, 0, 65535, 16);
    EXPECT_EQ(DIBBitsAddressChecked(used.data(), used.size()), nullptr);
    std::vector<BYTE> big = InfoBlock(1, 1, 24, 0, 0, 4);
    const DWORD huge = 4000;
    // The header size is the first field, so overwriting the first four bytes replaces it.
    std::memcpy(big.data(), &huge, sizeof huge);
    EXPECT_EQ(DIBBitsAddressChecked(big.data(), big.size()), nullptr) << "a header larger than the block";
    // Multiplied in 32 bits, the two sides and 4 bytes a pixel would wrap round to 4, just what
    // follows the header.
    const std::vector<BYTE> sides = InfoBlock(0x7fffffff, 0x7fffffff, 32, 0, 0, 4);
    EXPECT_EQ(DIBBitsAddressChecked(sides.data(), sides.size()), nullptr);
    EXPECT_EQ(DIBBitsAddressChecked(nullptr, 100), nullptr);
    EXPECT_EQ(DIBBitsAddressChecked(eightBit.data(), 3), nullptr);
    EXPECT_EQ(DIBColorCountChecked(eightBit.data(), 20), 0);
    // Run-length rows have no size to check: the table is enough.
    const std::vector<BYTE> rle = InfoBlock(100, 100, 8, 1, 0, 1024);
    EXPECT_NE(DIBBitsAddressChecked(rle.data(), rle.size()), nullptr);
}

int g_calls = 0;
// The weights tell the arguments apart: 2 and 40 add 2040, while swapped they would add 40002.
void Count(int context, int percent) { g_calls += context * 1000 + percent; }

TEST(PackedDib, TheProgressCallbackIsCalledOnlyWhenThereIsOne) {
    g_calls = 0;
    CallProgressCallback(nullptr, 1, 50);
    EXPECT_EQ(g_calls, 0);
    CallProgressCallback(&Count, 2, 40);
    EXPECT_EQ(g_calls, 2040);
}

} // namespace
