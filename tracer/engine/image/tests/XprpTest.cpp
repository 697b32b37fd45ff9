/*
 * Drives an image object from hand-built input to checkable output, with no sample files needed.
 * Bitmaps are composed byte by byte, copied into global memory blocks and pasted; line images are
 * then made from the picture or drawn on a blank one, and read back pixel by pixel from the
 * current slot. Later tests take that line image on to BMP files, ink planes and painting. A
 * picture must be pasted before colours can be converted, and a line image must exist before
 * planes, saving or painting. Stored rows run bottom up, so many expectations convert between a
 * row from the top and a stored row.
 */
#include "tracer/engine/image/Xprp.h"
#include "tracer/engine/image/tests/ImageFixture.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Low byte first, as DIB headers are laid out. The vector must already reach past the written
// bytes, since indexing does not grow it.
void PutWord(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void PutDword(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}
uint32_t GetDword(const std::vector<uint8_t>& b, size_t at) {
    // Each byte is widened before its shift; a byte of 0x80 or more shifted by 24 as an int would
    // run into the sign bit.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A packed DIB with a 40-byte header: the table (grey ramp) and zeroed rows; pixel(x, y) of stored
// row y is set through the returned accessor.
struct Dib {
    Dib(int w, int h, int bits, int colours = -1) : width(w), height(h), bitCount(bits) {
        // A negative colours means the full table of the depth, 16 entries for 4 bits, and none
        // for 24 bits. A count given explicitly also goes into the header below.
        tableEntries = colours >= 0 ? colours : (bits == 24 ? 0 : 1 << bits);
        // Rows are rounded up to whole 32-bit units: 721 pixels of 8 bits are 5768 bits, 181
        // units, so 724 bytes.
        stride = ((bits * w + 31) / 32) * 4;
        bytes.assign(40 + 4 * size_t(tableEntries) + size_t(stride) * h, 0);
        PutDword(bytes, 0, 40);
        PutDword(bytes, 4, uint32_t(w));
        PutDword(bytes, 8, uint32_t(h));
        PutWord(bytes, 12, 1);
        PutWord(bytes, 14, unsigned(bits));
        // Zero in this field stands for the full table of the depth, so it stays zero unless the
        // caller chose a count.
        PutDword(bytes, 32, colours >= 0 ? uint32_t(colours) : 0);
        for (int i = 0; i < tableEntries; ++i) {
            // The max keeps a table of one entry from dividing by zero. Red runs against blue and
            // green, so exchanged channels show up: entry 9 of 16 gives 153 for blue and green and
            // 102 for red.
            const uint8_t v = uint8_t(i * 255 / std::max(1, tableEntries - 1));
            bytes[40 + 4 * i] = v;
            bytes[41 + 4 * i] = v;
            bytes[42 + 4 * i] = uint8_t(255 - v);
        }
    }
    // Counts stored rows, so row 0 is the bottom of the picture. Neither this nor Set checks its
    // range.
    uint8_t* Row(int y) { return bytes.data() + 40 + 4 * size_t(tableEntries) + size_t(y) * stride; }
    void Set(int x, int y, int value) {
        uint8_t* row = Row(y);
        switch (bitCount) {
        case 8: row[x] = uint8_t(value); break;
        // Even x sits in the high nibble and odd x in the low one; the mask keeps the neighbour
        // sharing the byte. The value must fit in 4 bits.
        case 4: row[x >> 1] = uint8_t((x & 1) ? (row[x >> 1] & 0xF0) | value : (row[x >> 1] & 0x0F) | value << 4); break;
        case 1:
            if (value)
                row[x >> 3] |= uint8_t(0x80 >> (x & 7));
            else
                row[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
            break;
        case 24:
            // The value is read as 0xBBGGRR while the row stores blue first: 0x8040E0 becomes the
            // bytes 80, 40, E0.
            row[3 * x] = uint8_t(value >> 16); // blue
            row[3 * x + 1] = uint8_t(value >> 8);
            row[3 * x + 2] = uint8_t(value);
            break;
        }
    }
    // A size below the real one cuts the copy short, which is how truncated blocks are made; a
    // larger one leaves zeroed bytes after the data, because GHND clears the memory. The caller
    // owns the handle.
    HGLOBAL Block(size_t size = 0) const {
        const size_t n = size ? size : bytes.size();
        HGLOBAL h = GlobalAlloc(GHND, n);
        std::memcpy(GlobalLock(h), bytes.data(), std::min(n, bytes.size()));
        GlobalUnlock(h);
        return h;
    }
    int width, height, bitCount, tableEntries, stride;
    std::vector<uint8_t> bytes;
};

struct XprpTest : ImageContext, ::testing::Test {
    CXprpImage xprp{progress};
    std::vector<HGLOBAL> blocks;
    // This body runs before the members are destroyed, so the blocks are freed while xprp still
    // exists.
    ~XprpTest() override {
        for (HGLOBAL h : blocks)
            GlobalFree(h);
    }
    int Paste(const Dib& dib, int checkSize = 0, size_t size = 0) {
        // The handle is stored before pasting, so a refused block is freed as well.
        blocks.push_back(dib.Block(size));
        return xprp.PasteDIB(blocks.back(), checkSize);
    }
    // Ink at (x, y from the top) of the current line image.
    bool Ink(int x, int y) {
        CI2bin& slot = xprp.CurrentSlot();
        // Turns y from the top into a stored row: in an image 70 high, y 49 is stored row 20.
        const BYTE* row = slot.FindBitmapBits() + size_t(slot.GetHeight() - 1 - y) * slot.GetStride();
        // A cleared bit is ink and a set bit is paper. For x 10 the test reads mask 0x20 of byte
        // 1.
        return (row[x >> 3] & (0x80 >> (x & 7))) == 0;
    }
    // Counts up to the width and not the stride, so padding bits never add to the result.
    int InkCount() {
        CI2bin& slot = xprp.CurrentSlot();
        int n = 0;
        for (int y = 0; y < slot.GetHeight(); ++y)
            for (int x = 0; x < slot.GetWidth(); ++x)
                n += Ink(x, y);
        return n;
    }
};

} // namespace

TEST_F(XprpTest, PasteChecksTheSizeOnlyWhenAsked) {
    // With the check on, 64 and 1024 are still accepted while 63 and 1025 give 3, in width here.
    // The same 63 x 500 picture passes once the check is off.
    struct Case {
        int w, h, check, result;
    } cases[] = {{63, 500, 1, 3}, {1025, 64, 1, 3}, {64, 64, 1, 0}, {1024, 1024, 1, 0}, {63, 500, 0, 0}, {2000, 20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        EXPECT_EQ(Paste(Dib(c.w, c.h, 8), c.check), c.result);
        const bool kept = c.result == 0;
        EXPECT_EQ((xprp.m_nImageFlags & CXprpImage::kHasPicture) != 0, kept);
        CPoint size;
        EXPECT_EQ(xprp.GetImageSize(size), kept ? 1 : 0);
        EXPECT_EQ(xprp.GetImageBits() != nullptr, kept);
        if (kept) {
            EXPECT_EQ(size, CPoint(c.w, c.h));
            EXPECT_EQ(xprp.GetImageBitCount(), 8);
            EXPECT_EQ(xprp.m_image.m_nImageState, 2); // the palette was built
        }
    }
}

// Only a packed DIB lying within its block, 1, 4, 8 or 24 bits and not compressed, is taken.
TEST_F(XprpTest, PasteRefusesBlocksThatAreNotASoundDib) {
    // At 4 bits a row takes 52 bytes, so the block needs 40 + 64 + 52 * 80 = 4264 bytes; one byte
    // less is already refused.
    Dib good(100, 80, 4);
    EXPECT_EQ(Paste(good, 0, good.bytes.size() - 1), 1); // last row cut short
    EXPECT_EQ(Paste(good, 0, 30), 1);                   // header cut short
    Dib table(100, 80, 8, 256);
    // Offset 32 holds the number of table entries, and 8 bits can index 256 at most.
    PutDword(table.bytes, 32, 300); // more table entries than the depth has
    EXPECT_EQ(Paste(table), 1);
    Dib rle(100, 80, 8);
    // Offset 16 is the compression field; 1 means run-length coded rows.
    PutDword(rle.bytes, 16, 1);
    EXPECT_EQ(Paste(rle), 1);
    Dib bits16(100, 80, 8);
    PutWord(bits16.bytes, 14, 16);
    EXPECT_EQ(Paste(bits16), 1);
    EXPECT_EQ(xprp.PasteDIB(nullptr, 0), 1);
    // None of the refusals may leave a half-set picture behind, and the sound block pasted next
    // must still be accepted by the same object.
    EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasPicture, 0u);
    EXPECT_EQ(xprp.GetImageBitCount(), 0);
    EXPECT_EQ(Paste(good), 0);
    EXPECT_EQ(xprp.GetImageBitCount(), 4);
}

TEST_F(XprpTest, ByteImageRowsArePaddedToFourWithZeroColumns) {
    Dib dib(721, 70, 8);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 721; ++x)
            dib.Set(x, y, (x + y) % 3 == 0 ? 5 : 0);
    // The pattern leaves this pixel zero, as (720 + 10) % 3 is 1. Setting it puts an isolated
    // value in the last real column, right beside the padding.
    dib.Set(720, 10, 5);
    ASSERT_EQ(Paste(dib), 0);
    ASSERT_EQ(xprp.LineImageFromPicture(), 1);
    // Compares the whole flag word, so the picture flag must be gone: this conversion uses the
    // picture up, unlike the one from picked colours.
    EXPECT_EQ(xprp.m_nImageFlags, CXprpImage::kHasLineImage);
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, xprp.CurrentSlot());
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(stride, 724);
    EXPECT_EQ(height, 70);
    for (int y = 0; y < 70; ++y) {
        // Both sides are indexed by stored row, so the bytes come out in the DIB's own row order,
        // not flipped. Any non-zero index, here 5, becomes 1.
        for (int x = 0; x < 721; ++x)
            ASSERT_EQ(bytes[size_t(y) * stride + x], dib.Row(y)[x] ? 1 : 0) << x << "," << y;
        for (int x = 721; x < 724; ++x)
            ASSERT_EQ(bytes[size_t(y) * stride + x], 0);
    }
}

TEST_F(XprpTest, RingKeepsSixStatesForUndoAndRedo) {
    xprp.ResetLineImageRing(1);
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    EXPECT_EQ(xprp.CurrentSlot().GetWidth(), 720);
    // With a single state in the ring there is nothing to go back to.
    EXPECT_EQ(xprp.UndoLineImage(), 0);
    // State k has k pixels inked along the top row.
    for (int k = 1; k <= 6; ++k) {
        // The push comes before the drawing, so the fill lands in the new state and the former one
        // stays as it was. The new state must start as a copy, or the ink count would not grow
        // with k.
        ASSERT_EQ(xprp.PushLineImage(), 1);
        RECT r{k - 1, 0, k, 1};
        FillRectInLineImage(xprp.CurrentSlot(), r, 1);
    }
    EXPECT_EQ(InkCount(), 6);
    // Seven states were made, the blank one and six inked ones, and six are kept. Five undos
    // therefore lead from 6 pixels down to 1.
    for (int k = 5; k >= 1; --k) {
        ASSERT_EQ(xprp.UndoLineImage(), 1) << k;
        EXPECT_EQ(InkCount(), k);
    }
    EXPECT_EQ(xprp.UndoLineImage(), 0); // the oldest kept state, the blank one was overwritten
    EXPECT_EQ(xprp.RedoLineImage(), 1);
    EXPECT_EQ(InkCount(), 2);
    // A push after an undo drops the states ahead of it.
    ASSERT_EQ(xprp.PushLineImage(), 1);
    EXPECT_EQ(xprp.RedoLineImage(), 0);
    // The push above copied the state with 2 pixels, so one undo lands on that same count again.
    EXPECT_EQ(xprp.UndoLineImage(), 1);
    EXPECT_EQ(InkCount(), 2);
    // The current state stays in its slot and the result is that slot's index; with no other state
    // left, neither direction can move.
    EXPECT_EQ(xprp.DropOtherLineImages(), xprp.m_nCurrent);
    EXPECT_EQ(xprp.UndoLineImage(), 0);
    EXPECT_EQ(xprp.RedoLineImage(), 0);
}

// Edge mode: a pixel stays paper only when unpicked and equal to its predecessors below (stored
// row before) and to the left; ink marks the later side of every boundary.
TEST_F(XprpTest, EdgeModeDrawsColourBoundariesOnTheLaterSide) {
    Dib flat(80, 70, 8);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 80; ++x)
            flat.Set(x, y, 7);
    ASSERT_EQ(Paste(flat), 0);
    ASSERT_EQ(xprp.MakeLineImageFromColors(0, nullptr, 1), 1);
    // The first column and the first stored row have no predecessor, and that does not count as a
    // difference; otherwise the borders would be inked here.
    EXPECT_EQ(InkCount(), 0);

    Dib halves(80, 70, 8);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 80; ++x)
            halves.Set(x, y, x < 30 ? 3 : 9);
    ASSERT_EQ(Paste(halves), 0);
    ASSERT_EQ(xprp.MakeLineImageFromColors(0, nullptr, 1), 1);
    // The colour changes between columns 29 and 30, so column 30 is inked once in each of the 70
    // rows.
    EXPECT_EQ(InkCount(), 70);
    for (int y = 0; y < 70; ++y)
        EXPECT_TRUE(Ink(30, y));

    Dib rows(80, 70, 8);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 80; ++x)
            rows.Set(x, y, y < 20 ? 3 : 9);
    ASSERT_EQ(Paste(rows), 0);
    // The list holds colour 0 but the count passed is 0, so nothing is picked and the boundary
    // alone is inked.
    const uint32_t picked[] = {0};
    ASSERT_EQ(xprp.MakeLineImageFromColors(0, picked, 1), 1);
    EXPECT_EQ(InkCount(), 80);
    for (int x = 0; x < 80; ++x)
        EXPECT_TRUE(Ink(x, 70 - 1 - 20)); // stored row 20, the later one
    // Picking a colour inks its area as well.
    const uint32_t three[] = {3};
    // The picture is still there after the former conversion and can be converted again without a
    // new paste. Colour 3 fills stored rows 0 to 19 and the boundary adds row 20, hence 21 rows;
    // without edge mode 20 remain.
    ASSERT_EQ(xprp.MakeLineImageFromColors(1, three, 1), 1);
    EXPECT_EQ(InkCount(), 80 * 21);
    ASSERT_EQ(xprp.MakeLineImageFromColors(1, three, 0), 1);
    EXPECT_EQ(InkCount(), 80 * 20);
}

TEST_F(XprpTest, PickedColoursInkTheirPixelsAtEveryDepth) {
    struct Case {
        int bits;
        int value;    // the pixel value drawn
        uint32_t pick; // the picked entry
        // The colour expected in the picked list. For a table it is the entry itself; for 24 bits
        // it is the middle of the range the code covers: red 0xE0 + 0x10, green 0x40 + 0x10, blue
        // 0x80 + 0x20, since blue has only two bits.
        COLORREF colour;
    } cases[] = {
        {1, 1, 1, RGB(0, 255, 255)},
        {4, 9, 9, RGB(102, 153, 153)},
        {8, 200, 200, RGB(55, 200, 200)},
        // Red 0xE0, green 0x40, blue 0x80: code 10 010 111.
        {24, 0x8040E0, 0x97, RGB(0xF0, 0x50, 0xA0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Dib dib(70, 66, c.bits);
        for (int x = 10; x < 20; ++x)
            dib.Set(x, 5, c.value);
        ASSERT_EQ(Paste(dib), 0);
        // The count counts: an entry beyond it is not picked.
        const uint32_t picked[] = {0x12345600 | c.pick, 0};
        ASSERT_EQ(xprp.MakeLineImageFromColors(1, picked, 0), 1);
        EXPECT_EQ(InkCount(), 10);
        EXPECT_TRUE(Ink(10, 66 - 1 - 5));
        EXPECT_EQ(xprp.m_nPicked, 1);
        EXPECT_EQ(xprp.m_pickedColors[0], c.colour);
        EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasLineImage, CXprpImage::kHasLineImage);
    }
    // Without a picture nothing is made.
    xprp.ClearImage();
    // The loop left a line image behind; its flag must be down after the refused call, so old ink
    // cannot pass for a new result.
    EXPECT_EQ(xprp.MakeLineImageFromColors(0, nullptr, 1), 0);
    EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasLineImage, 0u);
    EXPECT_EQ(xprp.LineImageFromPicture(), 0);
}

TEST_F(XprpTest, FillRectPartlyOutsideChangesOnlyTheInside) {
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    CI2bin& slot = xprp.CurrentSlot();
    EXPECT_EQ(slot.m_nEdited, 0);
    // A copy of the entire block, header and table included, taken before the first fill so that a
    // stray write anywhere shows in the final comparison.
    const std::vector<BYTE> before(slot.GetDIB(), slot.GetDIB() + slot.GetBlockSize());
    RECT r{700, -5, 760, 3};
    FillRectInLineImage(slot, r, 1);
    // The rectangle is narrowed in place: 700..760 by -5..3 comes back as 700..720 by 0..3, which
    // is the 60 pixels counted below.
    EXPECT_EQ(r.left, 700);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 720);
    EXPECT_EQ(r.bottom, 3);
    EXPECT_EQ(slot.m_nEdited, 1);
    EXPECT_EQ(InkCount(), 20 * 3);
    // The header, the table and the row padding are untouched: erasing gives the blank image back.
    RECT e{-100, -100, 1000, 1000};
    FillRectInLineImage(slot, e, 0);
    EXPECT_EQ(std::vector<BYTE>(slot.GetDIB(), slot.GetDIB() + slot.GetBlockSize()), before);
}

TEST_F(XprpTest, CopyImageRectToBytesClipsToThePicture) {
    Dib dib(70, 64, 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 70; ++x)
            dib.Set(x, y, (x + 2 * y) & 15);
    ASSERT_EQ(Paste(dib), 0);
    // The clipped window is 8 x 6, columns 62 to 69 and rows 58 to 63, so 48 bytes are written.
    // The 16 bytes after them act as a guard that must keep 0xEE.
    std::vector<BYTE> out(8 * 6 + 16, 0xEE);
    ASSERT_EQ(CopyImageRectToBytes(out.data(), xprp.m_image, RECT{62, 58, 90, 80}), 1);
    // The output rows are 8 bytes apart with no padding, and the rectangle's top counts stored
    // rows.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[size_t(y) * 8 + x], (62 + x + 2 * (58 + y)) & 15);
    for (size_t i = 48; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE);
    // A rectangle wholly outside still returns 1 but writes nothing: the first byte keeps its
    // earlier value, (62 + 116) & 15 = 2.
    EXPECT_EQ(CopyImageRectToBytes(out.data(), xprp.m_image, RECT{-40, -40, -1, -1}), 1);
    EXPECT_EQ(out[0], (62 + 2 * 58) & 15);
}

namespace {

// A reader of 8-bit BMP files of our own, independent of the bitmap class.
struct Bmp {
    bool Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
        // 54 bytes are the 14-byte file header plus the 40-byte info header. The size recorded at
        // offset 2 must equal the real length, so a file cut short or with extra bytes is
        // rejected.
        if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || GetDword(file, 2) != file.size())
            return false;
        width = int(GetDword(file, 18));
        height = int(GetDword(file, 22));
        bits = file[28] | file[29] << 8;
        offset = GetDword(file, 10);
        // Accepts uncompressed 8-bit files alone and checks that the padded rows fit, which Pixel
        // relies on because it has no range check.
        return GetDword(file, 14) == 40 && GetDword(file, 30) == 0 && bits == 8 &&
               offset + size_t((width + 3) & ~3) * height <= file.size();
    }
    // Returns the table index, not a colour; y is a stored row, with 0 at the bottom.
    int Pixel(int x, int y) const { return file[offset + size_t(y) * ((width + 3) & ~3) + x]; }
    std::vector<uint8_t> file;
    int width = 0, height = 0, bits = 0;
    size_t offset = 0;
};

} // namespace

TEST_F(XprpTest, LineImageFileReadsBackAsTheSameLineImage) {
    const std::string dir = testing::TempDir() + "/xprp-vtl";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/drawing.VTL";
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    // The second rectangle reaches one pixel past the 720 edge both ways and is clipped to 20 x
    // 20; with 290 x 5 from the first, 1850 pixels are inked.
    RECT a{10, 20, 300, 25}, b{700, 700, 721, 721};
    FillRectInLineImage(xprp.CurrentSlot(), a, 1);
    FillRectInLineImage(xprp.CurrentSlot(), b, 1);
    ASSERT_EQ(xprp.SaveImage(CXprpImage::Stage::LineImage, path.c_str()), 1);

    Bmp bmp;
    ASSERT_TRUE(bmp.Read(path));
    EXPECT_EQ(bmp.width, 720);
    EXPECT_EQ(bmp.height, 720);
    EXPECT_EQ(GetDword(bmp.file, 54), 0x00FFFFFFu); // entry 0 white
    EXPECT_EQ(GetDword(bmp.file, 58), 0u);          // entry 1 black
    int inked = 0;
    // Ink is index 1 and paper index 0, so the sum of the indices is the number of inked pixels.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 720; ++x)
            inked += bmp.Pixel(x, y);
    EXPECT_EQ(inked, 290 * 5 + 20 * 20);
    EXPECT_EQ(bmp.Pixel(10, 720 - 1 - 20), 1);

    // Opened as a picture, every non-zero index is ink again.
    CXprpImage reopened(progress);
    Dib asDib(1, 1, 8);
    // Dropping the 14-byte file header leaves a packed DIB. The 1 x 1 object merely lends its
    // Block method; its own bytes are replaced.
    asDib.bytes.assign(bmp.file.begin() + 14, bmp.file.end());
    HGLOBAL h = asDib.Block();
    ASSERT_EQ(reopened.PasteDIB(h, 1), 0);
    GlobalFree(h);
    // The block is already freed here, so this works only if the paste kept nothing pointing into
    // it.
    ASSERT_EQ(reopened.LineImageFromPicture(), 1);
    CI2bin& back = reopened.CurrentSlot();
    CI2bin& saved = xprp.CurrentSlot();
    ASSERT_EQ(back.GetWidth(), 720);
    ASSERT_EQ(back.GetHeight(), 720);
    // Compares complete stored rows, padding bits included, and not just the visible pixels.
    EXPECT_EQ(std::memcmp(back.FindBitmapBits(), saved.FindBitmapBits(), size_t(saved.GetStride()) * 720), 0);

    // Nothing to save leaves the file as it was.
    xprp.ClearLineImage();
    EXPECT_EQ(xprp.SaveImage(CXprpImage::Stage::LineImage, path.c_str()), 0);
    Bmp again;
    ASSERT_TRUE(again.Read(path));
    EXPECT_EQ(again.file, bmp.file);
    EXPECT_EQ(xprp.SaveImage(CXprpImage::Stage::LineImage, (dir + "/missing/x.VTL").c_str()), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(XprpTest, WriteBmpThatFailsKeepsThePreviousFile) {
    const std::string dir = testing::TempDir() + "/xprp-keep";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/old.VTL";
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a write is tried over it.
        std::ofstream(path, std::ios::binary) << "previous";
    }
    CBitmapEx empty;
    EXPECT_FALSE(empty.WriteBMP(path.c_str()));
    // A block whose header claims more rows than it holds cannot be written whole.
    CBitmapEx image;
    RGBQUAD table[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    ASSERT_NE(image.AllocBMP8(16, 16, table, 2, 0), 0u);
    // Byte 8 is the low byte of the height. The header now claims 200 rows of 16 bytes, 3200 in
    // all, while 16 * 16 = 256 bytes of pixels are held.
    image.GetDIB()[8] = 200;
    EXPECT_FALSE(image.WriteBMP(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
    // One entry in the directory means that a failed write leaves no second file beside the old
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(XprpTest, InkPlanesNeedALineImageAndAWindowOfAtMost16MillionPixels) {
    EXPECT_EQ(xprp.PrepareInkPlanes(RECT{0, 0, 100, 100}, 0), 0);
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    RECT stroke{100, 100, 400, 103}, blob{200, 300, 300, 400};
    FillRectInLineImage(xprp.CurrentSlot(), stroke, 1);
    FillRectInLineImage(xprp.CurrentSlot(), blob, 1);
    // 4001 * 4000 is 16,004,000, just over the limit. The refusal must leave the flag down
    // although a line image exists.
    EXPECT_EQ(xprp.PrepareInkPlanes(RECT{0, 0, 4001, 4000}, 4), 0);
    EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
    ASSERT_EQ(xprp.PrepareInkPlanes(RECT{0, 0, 720, 720}, 4), 1);
    EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasInkPlanes, CXprpImage::kHasInkPlanes);
    // A reference to the member itself, so the checks after freeing see its current pointers and
    // not a stale copy.
    const CArdi& planes = xprp.m_ardi;
    auto at = [&](const uint8_t* p, int x, int yTop) {
        // The planes run bottom up and are offset by one cell both ways: the point (250, 350) from
        // the top lies in row 370, column 251.
        return p[size_t(720 - 1 - yTop + 1) * planes.m_nWinWidth + x + 1];
    };
    // The 100 x 100 block goes to the area plane and stays out of the line plane, while the stroke
    // 3 pixels high goes to the line plane.
    EXPECT_EQ(at(planes.m_pAreas, 250, 350), 1);
    EXPECT_EQ(at(planes.m_pLines, 250, 350), 0);
    EXPECT_EQ(at(planes.m_pLines, 150, 101), 1);
    xprp.FreeInkPlanes();
    EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
    EXPECT_EQ(planes.m_pAreas, nullptr);
    // A new line image clears the flag of planes made from the previous one.
    ASSERT_EQ(xprp.PrepareInkPlanes(RECT{0, 0, 720, 720}, 0), 1);
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    EXPECT_EQ(xprp.m_nImageFlags, CXprpImage::kHasLineImage);
}

// A handler reached through the pump frees the planes while they are made: the preparation ends
// as refused and nothing is read after it is freed (the sanitizers watch).
TEST(XprpRelease, InkPlanesFreedFromAPumpedMessage) {
    // Declared before the progress object and the image, so it outlives both and the callback can
    // still reach the image whenever it runs within the test.
    ReleasingProgram program;
    CTraceProgress progress(program);
    CXprpImage xprp(progress);
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    for (int i = 0; i < 20; ++i) {
        // Twenty bars, 2 to 6 pixels high and 30 apart; the last ends at row 586, inside the
        // image.
        RECT r{10, 10 + 30 * i, 700, 12 + 30 * i + i % 5};
        FillRectInLineImage(xprp.CurrentSlot(), r, 1);
    }
    // Counted from the pumps already made, so the release falls 30 pumps into the preparation and
    // not into the drawing above.
    program.releaseAt = program.pumps + 30;
    program.onPump = [&] { xprp.FreeInkPlanes(); };
    EXPECT_EQ(xprp.PrepareInkPlanes(RECT{0, 0, 720, 720}, 4), 0);
    EXPECT_EQ(xprp.m_nImageFlags & CXprpImage::kHasInkPlanes, 0u);
    EXPECT_EQ(xprp.m_ardi.SlotsInUse(), 0);
    // Proves that the preparation did pump far enough to reach the release; without it the test
    // could pass with the handler never called.
    EXPECT_GE(program.pumps, program.releaseAt);
}

// Every row of the conversion from picked colours counts towards the program-wide row pump.
TEST_F(XprpTest, ConversionPumpsEvery32Rows) {
    Dib dib(64, 1024, 8);
    ASSERT_EQ(Paste(dib), 0);
    // Read after the paste, so that the difference holds the pumps of the conversion alone.
    const int before = program.pumps;
    ASSERT_EQ(xprp.MakeLineImageFromColors(0, nullptr, 0), 1);
    EXPECT_EQ(program.pumps - before, 1024 / 32);
}

// The line image painted as it is or with its ink tinted by the display mode, into the view's
// rectangle scaled by view scale / 1000.
TEST_F(XprpTest, PaintLineImageTintsTheInkByDisplayMode) {
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    RECT ink{0, 0, 40, 40};
    FillRectInLineImage(xprp.CurrentSlot(), ink, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(400, 400, 1, 32, nullptr);
    // The former bitmap is kept to be selected back at the end, since a bitmap should not be
    // deleted while a DC holds it.
    CBitmap* old = dc.SelectObject(&bitmap);
    const float rect[4] = {0.f, 0.f, 720.f, 720.f};
    struct Case {
        int mode;
        COLORREF inkColour;
    } cases[] = {{CXprpImage::kShowLineImage, RGB(0, 0, 0)},
                 {CXprpImage::kTintDark, RGB(100, 110, 100)},
                 {CXprpImage::kTintMedium, RGB(205, 220, 205)},
                 {CXprpImage::kTintLight, RGB(230, 240, 230)},
                 {0, RGB(230, 240, 230)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Repainted for each mode in a colour that is neither ink nor paper, so pixels left alone
        // can be told from painted ones and no earlier mode shows through.
        dc.FillSolidRect(0, 0, 400, 400, RGB(1, 2, 3));
        EXPECT_NE(xprp.PaintLineImage(c.mode, rect, dc.GetSafeHdc(), nullptr, 500), 0);
        // At half scale, device pixel (5, 5) shows image pixel (10, 10), inside the 40 x 40 ink;
        // (100, 100) shows (200, 200), which is paper and stays white in every mode listed.
        EXPECT_EQ(dc.GetPixel(5, 5), c.inkColour);
        EXPECT_EQ(dc.GetPixel(100, 100), RGB(255, 255, 255));
        EXPECT_EQ(dc.GetPixel(359, 359), RGB(255, 255, 255));
        EXPECT_EQ(dc.GetPixel(361, 361), RGB(1, 2, 3)); // 720 x 500 / 1000 = 360
    }
    // The line image itself keeps black ink.
    EXPECT_EQ(xprp.CurrentSlot().GetPaletteEntry(0).rgbRed, 0);
    dc.SelectObject(old);
}

// With a clip, only the part of the image that maps into it is painted: inside the clip the
// pixels of a whole paint, outside it nothing, at zooms that enlarge, keep and shrink the image,
// in the view's mapping (an origin moved) and in every display mode.
TEST_F(XprpTest, PaintLineImageWithAClipGivesTheWholePaintsPixelsThereAndNothingElse) {
    ASSERT_EQ(xprp.NewBlankLineImage(), 1);
    // Ink in a pattern whose every pixel differs from its neighbours somewhere.
    CI2bin& slot = xprp.CurrentSlot();
    // Start and spacing change by row: row 0 inks 0, 3, 6 and so on, row 1 inks 2, 6, 10. A
    // clipped paint shifted by even one pixel would then differ from the whole one.
    for (int y = 0; y < 720; ++y)
        for (int x = (y * 7) % 5; x < 720; x += 3 + (y % 4)) {
            RECT dot{x, y, x + 1, y + 1};
            FillRectInLineImage(slot, dot, 1);
        }
    const int w = 500, h = 400;
    // Every call uses a fresh bitmap with the same background, so two results differ by the clip
    // alone.
    auto paint = [&](int mode, int zoom, CPoint origin, const RECT* clip) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
        dc.SetWindowOrg(origin.x, origin.y);
        const float rect[4] = {10.f, 20.f, 730.f, 740.f};
        EXPECT_NE(xprp.PaintLineImage(mode, rect, dc.GetSafeHdc(), clip, zoom), 0);
        // The origin goes back to zero before reading, because GetPixel takes logical coordinates;
        // the returned vector is thus in device order.
        dc.SetWindowOrg(0, 0);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        dc.SelectObject(old);
        return pixels;
    };
    struct Case {
        int mode;
        int zoom;
        CPoint origin;
        RECT clip; // logical
    };
    // The clips are in logical units and lie inside what the bitmap shows. In the first case it
    // shows x from 900 to 1400 and y from 1300 to 1700.
    const Case cases[] = {
        {CXprpImage::kShowLineImage, 8000, CPoint(900, 1300), RECT{1000, 1400, 1180, 1530}},
        {CXprpImage::kShowLineImage, 1234, CPoint(0, 0), RECT{37, 51, 301, 277}},
        {CXprpImage::kShowLineImage, 1000, CPoint(-5, -7), RECT{0, 0, 90, 60}},
        {CXprpImage::kTintDark, 333, CPoint(0, 0), RECT{4, 9, 200, 190}},
        {CXprpImage::kTintLight, 2500, CPoint(120, 40), RECT{150, 100, 611, 333}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        const std::vector<COLORREF> whole = paint(c.mode, c.zoom, c.origin, nullptr);
        const std::vector<COLORREF> part = paint(c.mode, c.zoom, c.origin, &c.clip);
        int inside = 0, differ = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Adding the origin turns a device pixel into a logical one: device (100, 100)
                // with origin (900, 1300) is (1000, 1400), the first corner of that clip.
                const int lx = x + c.origin.x, ly = y + c.origin.y;
                const COLORREF got = part[size_t(y) * w + x];
                if (lx >= c.clip.left && lx < c.clip.right && ly >= c.clip.top && ly < c.clip.bottom) {
                    ++inside;
                    differ += got != whole[size_t(y) * w + x];
                } else {
                    outside += got != RGB(1, 2, 3);
                }
            }
        // Guards against an empty comparison: with no pixel inside the clip, the count of
        // differences would be zero whatever was painted.
        EXPECT_GT(inside, 0);
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(outside, 0);
    }
}
