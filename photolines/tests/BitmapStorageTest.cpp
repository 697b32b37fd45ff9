// The picture class's storage: row lengths, allocation, copies and their shared block, the
// colour table and palette, pixel access and the conversion to 24 bits.
#include "photolines/tests/Pictures.h"

#include "photolines/bitmap/internal/DibBytes.h"

#include "platform/gdi/objects/Palette.h"

#include <gtest/gtest.h>

namespace {

// Pictures are built in memory and then inspected from two sides: through the accessors, and as
// raw bytes of the packed block, which holds a 40-byte header, a colour table when there is one,
// and the padded rows. Allocation calls answer the block's size in bytes, or 0 when nothing was
// allocated, so the tests check sizes before reading bytes. Shallow copies share one block and one
// palette, while a deep copy gets its own, which is why several tests compare pointers as well as
// colours.
TEST(BitmapStride, EveryWidthAtEveryDepthIsTheRowRoundedUpToFourBytes) {
    for (int bits : {1, 4, 8, 24})
        for (int width = 1; width <= 33; ++width)
            EXPECT_EQ(CBitmapEx::StrideOf(bits, width), (width * bits + 31) / 32 * 4) << bits << " bits, " << width;
    struct Case {
        int bits, width, stride;
    };
    // Rounding worked through: 8 bits by 5 pixels is 40 bits, (40 + 31) / 32 = 2 units of four
    // bytes, so 8. One bit by 33 pixels needs a second unit for a single pixel.
    for (Case c : {Case{24, 1, 4}, Case{24, 4, 12}, Case{1, 33, 8}, Case{1, 32, 4}, Case{8, 5, 8}})
        EXPECT_EQ(CBitmapEx::StrideOf(c.bits, c.width), c.stride);
    // A depth the class does not store has no row length. The answer is 0, not the 20 bytes the
    // formula would give.
    EXPECT_EQ(CBitmapEx::StrideOf(16, 10), 0);
}

TEST(BitmapAlloc, BinaryImageWithoutColoursIsBlackThenWhiteAndReadsWhite) {
    CBitmapEx image;
    const DWORD size = image.AllocBinBMP(33, 3, nullptr, nullptr);
    // 48 is the 40-byte header plus two table entries of 4 bytes; each row of 33 bits takes 8
    // bytes.
    EXPECT_EQ(size, 48u + 8u * 3u);
    EXPECT_EQ(image.GetStride(), 8);
    EXPECT_EQ(image.GetBitCount(), 1);
    EXPECT_TRUE(SameRgb(image.GetPaletteEntry(0), Rgb(0, 0, 0)));
    EXPECT_TRUE(SameRgb(image.GetPaletteEntry(1), Rgb(255, 255, 255)));
    // Index 2 lies past the two-entry table and answers white instead of reading the pixel bytes
    // that follow the table.
    EXPECT_TRUE(SameRgb(image.GetPaletteEntry(2), Rgb(255, 255, 255)));
    // Column 32 is the first pixel of the row's second four-byte unit, so the loop also proves
    // that the fill goes beyond the first unit.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 33; ++x)
            EXPECT_TRUE(SameRgb(image.GetColorDot(x, y), Rgb(255, 255, 255)));
    EXPECT_NE(image.GetPalette(), nullptr);

    RGBQUAD red = Rgb(255, 0, 0), green = Rgb(0, 255, 0);
    CBitmapEx coloured;
    coloured.AllocBinBMP(8, 1, &red, &green);
    // The fill leaves the byte at 0xFF. Column 3 is the bit 0x80 >> 3 = 0x10, and clearing it
    // gives the 0xEF expected below.
    coloured.SetDot(3, 0, 0);
    EXPECT_TRUE(SameRgb(coloured.GetColorDot(3, 0), red));
    EXPECT_TRUE(SameRgb(coloured.GetColorDot(4, 0), green));
    EXPECT_EQ(coloured.FindBitmapBits()[0], 0xEF); // most significant bit first
}

TEST(BitmapAlloc, TrueColourFillWritesEveryByteAfterAValidHeader) {
    CBitmapEx image;
    // Only the low byte of the fill value counts: 0x180 writes 0x80. A row of 5 pixels is 15
    // bytes, padded to 16.
    const DWORD size = image.AllocTrueBMP(5, 3, 0x180);
    ASSERT_EQ(size, 40u + 16u * 3u);
    const BYTE* block = image.GetDIB();
    EXPECT_EQ(toneplot::ReadDword(block), 40u);
    // Header offsets: 14 is the bit count, 20 the size of the pixel data (16 x 3 = 48) and 32 the
    // number of colours used, which is 0 without a table.
    EXPECT_EQ(toneplot::ReadWord(block + 14), 24);
    EXPECT_EQ(toneplot::ReadDword(block + 20), 48u);
    EXPECT_EQ(toneplot::ReadDword(block + 32), 0u);
    // The loop runs over raw bytes, so the sixteenth byte of each row, which is padding, must hold
    // the fill as well.
    for (size_t i = 40; i < size; ++i)
        EXPECT_EQ(block[i], 0x80) << i;
    EXPECT_EQ(image.GetPalette(), nullptr);

    CBitmapEx plain;
    plain.AllocTrueBMP(3, 2, Rgb(10, 20, 30));
    EXPECT_TRUE(SameRgb(plain.GetColorDot(2, 1), Rgb(10, 20, 30)));
    EXPECT_EQ(plain.GetDIB()[40], 30); // blue first
}

TEST(BitmapAlloc, EightBitImageKeepsItsTableAndFill) {
    RGBQUAD table[3] = {Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9)};
    CBitmapEx image;
    // The last two arguments are the number of table entries and the fill index. Three entries add
    // 12 bytes, and a row of 5 is padded to 8.
    EXPECT_EQ(image.AllocBMP8(5, 2, table, 3, 2), 40u + 12u + 8u * 2u);
    EXPECT_EQ(toneplot::ReadDword(image.GetDIB() + 32), 3u);
    EXPECT_EQ(image.GetDot8(4, 1), 2);
    EXPECT_TRUE(SameRgb(image.GetColorDot(0, 0), Rgb(7, 8, 9)));
    // An index is cut to its low byte: 0x100 becomes 0, so the pixel shows the first table entry.
    image.SetDot8(1, 0, 0x100);
    EXPECT_TRUE(SameRgb(image.GetColorDot(1, 0), Rgb(1, 2, 3)));
    image.SetColorDot(1, 0, Rgb(200, 200, 200)); // not a 24-bit image: nothing changes
    EXPECT_EQ(image.GetDot8(1, 0), 0);
    EXPECT_NE(image.GetPalette(), nullptr);
}

TEST(BitmapAlloc, ShapesThatCannotBeHeldAnswerZeroAndStayEmpty) {
    RGBQUAD table[1] = {Rgb(0, 0, 0)};
    CBitmapEx image;
    EXPECT_EQ(image.AllocTrueBMP(-1, 5, 255), 0u);
    EXPECT_EQ(image.GetDIB(), nullptr);
    // Rows of 300000 bytes times 100000 rows make 30000000000 bytes, more than the 32-bit size can
    // express, so the request is refused.
    EXPECT_EQ(image.AllocTrueBMP(100000, 100000, 255), 0u);
    EXPECT_EQ(image.GetDIB(), nullptr);
    EXPECT_EQ(image.GetWidth(), 100000); // the requested size is kept
    // A valid table pointer is not enough: a count of zero entries is refused too. Since a refused
    // picture can still report a width, GetDIB is what tells whether there are pixels.
    EXPECT_EQ(image.AllocBMP8(4, 4, table, 0, 0), 0u);
    EXPECT_EQ(image.GetDIB(), nullptr);
}

TEST(BitmapPixels, ReadersOutsideTheImageGetBlackAndWritersAreIgnored) {
    CBitmapEx image;
    image.AllocTrueBMP(4, 3, Rgb(200, 100, 50));
    // One step beyond each side. Rows here are exactly 12 bytes with no padding, so an unchecked
    // column 4 would leave its row at once.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, -1}, std::pair{0, 3}}) {
        EXPECT_TRUE(SameRgb(image.GetColorDot(x, y), Rgb(0, 0, 0)));
        image.SetColorDot(x, y, Rgb(1, 1, 1));
    }
    EXPECT_TRUE(SameRgb(image.GetColorDot(3, 2), Rgb(200, 100, 50)));
    CBitmapEx empty;
    EXPECT_TRUE(SameRgb(empty.GetColorDot(0, 0), Rgb(0, 0, 0)));
    // The fallbacks differ: a missing pixel reads black, a missing table entry reads white.
    EXPECT_TRUE(SameRgb(empty.GetPaletteEntry(0), Rgb(255, 255, 255)));
    EXPECT_EQ(empty.GetBitCount(), 0);
}

TEST(BitmapPixels, FourBitNibblesAreHighForEvenColumns) {
    CBitmapEx image;
    image.AllocBMP8(4, 1, nullptr, 0, 0); // refused: no table
    ASSERT_EQ(image.GetDIB(), nullptr);
    // A 4-bit DIB handed over as a block: two pixels a byte.
    std::vector<BYTE> dib(40 + 16 * 4 + 4, 0);
    // Header fields are size 40, width 3, height 1, one plane and 4 bits. The colours-used field
    // stays 0, which in a DIB means the full 16 entries, hence the 64 table bytes before the
    // pixels.
    PutDword(dib, 0, 40);
    PutDword(dib, 4, 3);
    PutDword(dib, 8, 1);
    PutWord(dib, 12, 1);
    PutWord(dib, 14, 4);
    // Table entries are stored blue, green, red, reserved, so offset 2 within an entry is red.
    dib[40 + 4 * 5 + 2] = 99; // entry 5 red
    dib[40 + 64] = 0x5A;
    dib[40 + 65] = 0x30;
    // The block is freed straight after pasting and the pixels are read later, so the picture must
    // keep its own copy and leave the handle to the caller.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    ASSERT_TRUE(image.PasteDIB(block));
    GlobalFree(block);
    EXPECT_EQ(image.GetDot4(0, 0), 5);
    EXPECT_EQ(image.GetDot4(1, 0), 10);
    EXPECT_EQ(image.GetDot4(2, 0), 3);
    EXPECT_TRUE(SameRgb(image.GetColorDot(0, 0), Rgb(99, 0, 0)));
}

TEST(BitmapCopies, ShareThePixelsAndEachReleasesOnlyItsOwnHold) {
    CBitmapEx first;
    first.AllocTrueBMP(3, 3, Rgb(10, 10, 10));
    // The copy constructor and SetMembers both share the block, so a write through one object
    // shows in all three.
    CBitmapEx second(first);
    CBitmapEx third;
    third.SetMembers(first);
    second.SetColorDot(1, 1, Rgb(90, 80, 70));
    EXPECT_TRUE(SameRgb(first.GetColorDot(1, 1), Rgb(90, 80, 70)));
    EXPECT_TRUE(SameRgb(third.GetColorDot(1, 1), Rgb(90, 80, 70)));
    EXPECT_EQ(first.GetDIB(), second.GetDIB());
    first.FreeBMP();
    EXPECT_EQ(first.GetDIB(), nullptr);
    EXPECT_TRUE(SameRgb(second.GetColorDot(1, 1), Rgb(90, 80, 70)));
    // Assigning an empty picture gives up the second hold. The third is now the last one, and its
    // pixels must still be there.
    second = CBitmapEx();
    EXPECT_TRUE(SameRgb(third.GetColorDot(0, 0), Rgb(10, 10, 10)));

    CBitmapEx deep;
    deep.CopyHandle(third);
    EXPECT_NE(deep.GetDIB(), third.GetDIB());
    EXPECT_EQ(deep.GetBlockSize(), third.GetBlockSize());
    deep.SetColorDot(0, 0, Rgb(1, 2, 3));
    EXPECT_TRUE(SameRgb(third.GetColorDot(0, 0), Rgb(10, 10, 10)));
    deep.CopyHandle(deep); // a copy of itself keeps the picture
    EXPECT_TRUE(SameRgb(deep.GetColorDot(0, 0), Rgb(1, 2, 3)));
    CBitmapEx none;
    // Copying from an empty picture empties the target; its earlier pixels do not survive.
    deep.CopyHandle(none);
    EXPECT_EQ(deep.GetDIB(), nullptr);
}

TEST(BitmapCopies, PalettesAreSharedByCopiesAndRebuiltByDeepCopies) {
    RGBQUAD table[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    CBitmapEx image;
    image.AllocBMP8(4, 4, table, 2, 1);
    CBitmapEx copy(image);
    EXPECT_EQ(copy.GetPalette(), image.GetPalette());
    CBitmapEx deep;
    deep.CopyHandle(image);
    ASSERT_NE(deep.GetPalette(), nullptr);
    EXPECT_NE(deep.GetPalette(), image.GetPalette());
    EXPECT_EQ(deep.GetPalette()->GetEntryCount(), 2);
    // The copy must keep the shared palette alive after the picture that built it is released.
    image.FreeBMP();
    EXPECT_EQ(copy.GetPalette()->GetEntryCount(), 2);
}

TEST(BitmapConvert, IncreaseColorTrueLeavesTrueColourAloneAndExpandsTables) {
    CBitmapEx rgb;
    rgb.AllocTrueBMP(2, 2, Rgb(5, 6, 7));
    const BYTE* before = rgb.GetDIB();
    // 0 means that nothing was converted, both for a picture already at 24 bits and for an empty
    // one. Callers cannot take it as a failure by itself.
    EXPECT_EQ(rgb.IncreaseColorTrue(), 0u);
    EXPECT_EQ(rgb.GetDIB(), before);

    RGBQUAD red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    CBitmapEx binary;
    binary.AllocBinBMP(9, 2, &red, &blue);
    // Column 8 is the first bit of the row's second byte, so the conversion has to step to the
    // next byte correctly. Nine pixels of 3 bytes are 27, padded to 28.
    binary.SetDot(8, 1, 0);
    EXPECT_EQ(binary.IncreaseColorTrue(), 40u + 28u * 2u);
    EXPECT_EQ(binary.GetBitCount(), 24);
    EXPECT_EQ(binary.GetPalette(), nullptr);
    EXPECT_TRUE(SameRgb(binary.GetColorDot(8, 1), red));
    EXPECT_TRUE(SameRgb(binary.GetColorDot(0, 0), blue));
    CBitmapEx empty;
    EXPECT_EQ(empty.IncreaseColorTrue(), 0u);
}

} // namespace
