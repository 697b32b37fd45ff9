// The picture class's exchange: BMP files read from memory and written to files, packed DIBs in
// global blocks, and painting onto a device context. Files go both ways with Qt's BMP reader and
// writer, an independent reading of the format.
#include "photolines/tests/Pictures.h"

#include "photolines/bitmap/internal/DibBytes.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Copies the bytes into a movable global block that the caller owns and must free. A size of 0
// skips the copy, because GlobalLock gives null for an empty movable block; the paste test relies
// on this for its cut of 0 bytes.
HGLOBAL BlockOf(const BYTE* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (size)
        std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// A picture of every depth the class reads, with colours that tell rows and columns apart.
CBitmapEx Indexed(int bits, int width, int height) {
    const int colours = 1 << bits;
    // A packed DIB: 40 header bytes, 4 bytes for each table entry, then the rows. At 8 bits and 13
    // x 7 that is 40 + 1024 + 16 x 7 = 1176 bytes. The rows stay 0 here; the indices are written
    // into the pasted picture further down.
    std::vector<BYTE> dib(40 + 4 * size_t(colours) + size_t(CBitmapEx::StrideOf(bits, width)) * size_t(height), 0);
    PutDword(dib, 0, 40);
    PutDword(dib, 4, DWORD(width));
    PutDword(dib, 8, DWORD(height));
    PutWord(dib, 12, 1);
    PutWord(dib, 14, WORD(bits));
    for (int i = 0; i < colours; ++i) {
        // Entries are stored blue, green, red, with the fourth byte left 0. Because 37 is odd, i *
        // 37 cut to a byte differs for all 256 entries, so a wrong index shows as a wrong colour.
        // Entry 7 gets 259 - 256 = 3.
        dib[40 + 4 * size_t(i)] = BYTE(i * 37);
        dib[40 + 4 * size_t(i) + 1] = BYTE(255 - i);
        dib[40 + 4 * size_t(i) + 2] = BYTE(i * 11);
    }
    HGLOBAL block = BlockOf(dib.data(), dib.size());
    CBitmapEx image;
    image.PasteDIB(block);
    GlobalFree(block);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 1 bit this is a chequerboard. At 4 bits an even x takes the high half of its
            // byte: in row 1, x = 0 has index 5 and x = 1 has index 8, which together make 0x58.
            // Each write keeps the other half, so the second pixel does not wipe out the first.
            const int index = (x * 3 + y * 5) % colours;
            BYTE* bitsRow = image.FindBitmapBits() + size_t(y) * size_t(image.GetStride());
            if (bits == 8)
                bitsRow[x] = BYTE(index);
            else if (bits == 4)
                bitsRow[x / 2] = BYTE(x % 2 ? (bitsRow[x / 2] & 0xF0) | index : (bitsRow[x / 2] & 0x0F) | (index << 4));
            else
                image.SetDot(x, y, index);
        }
    return image;
}

CBitmapEx PictureOfDepth(int bits, int width, int height) {
    // x * 20 and y * 30 fit in a byte up to 13 columns and 9 rows, which covers the sizes used
    // here. Column 13 of a wider picture would already ask for 260.
    if (bits == 24)
        return MakePicture(width, height, [](int x, int y) { return Rgb(x * 20, y * 30, (x * y) % 256); });
    return Indexed(bits, width, height);
}

// Width 13 needs padding at all four depths: its rows take 2, 7, 13 and 39 bytes and are stored in
// 4, 8, 16 and 40. A mistake in the stride would therefore shift the rows after the first.
TEST(BitmapFiles, WrittenFilesReadBackHereAndInQtWithTheSamePixels) {
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        CBitmapEx image = PictureOfDepth(bits, 13, 7);
        ASSERT_EQ(image.GetBitCount(), bits);
        const std::vector<BYTE> file = SavedBytes(image);
        const size_t table = bits == 24 ? 0 : 4u << bits;
        EXPECT_EQ(file.size(), 14 + 40 + table + size_t(image.GetStride()) * 7);
        EXPECT_EQ(Dword(file, 2), file.size());
        EXPECT_EQ(Dword(file, 10), 14 + 40 + table);

        CBitmapEx again;
        again.ReadDIBFile(file.data(), file.size());
        ASSERT_EQ(again.GetWidth(), 13);
        ASSERT_EQ(again.GetHeight(), 7);
        const QImage qt = QImage::fromData(file.data(), int(file.size()), "BMP");
        ASSERT_FALSE(qt.isNull());
        ASSERT_EQ(qt.width(), 13);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) {
                const RGBQUAD c = image.GetColorDot(x, y);
                EXPECT_TRUE(SameRgb(again.GetColorDot(x, y), c)) << x << "," << y;
                // Qt counts rows from the top; the file's first row is the bottom one.
                EXPECT_EQ(qt.pixel(x, 6 - y), qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue)) << x << "," << y;
            }
    }
}

TEST(BitmapFiles, FilesWrittenByQtAreRead) {
    QImage rgb(9, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            rgb.setPixel(x, y, qRgb(x * 25, y * 50, 100));
    // Both conversions change colours, so each file is compared below with the very picture it was
    // saved from, not with rgb.
    QImage mono = rgb.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8);
    for (const QImage& picture : {rgb, mono, indexed}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "BMP"));
        CBitmapEx image;
        image.ReadDIBFile(reinterpret_cast<const BYTE*>(bytes.constData()), size_t(bytes.size()));
        ASSERT_NE(image.GetDIB(), nullptr) << picture.format();
        ASSERT_EQ(image.GetWidth(), 9);
        ASSERT_EQ(image.GetHeight(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) {
                // Qt's row 0 is the top one, stored here as row 4. qRgb sets alpha to 255 and the
                // OR does the same to Qt's pixel, which keeps alpha out of the comparison.
                const RGBQUAD c = image.GetColorDot(x, 4 - y);
                EXPECT_EQ(qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue), picture.pixel(x, y) | 0xFF000000u)
                    << picture.format() << " " << x << "," << y;
            }
    }
}

TEST(BitmapFiles, TheSizeFieldGivesWayToTheSizeTheHeaderComputes) {
    CBitmapEx image = PictureOfDepth(24, 5, 4);
    std::vector<BYTE> file = SavedBytes(image);
    const size_t computed = file.size();
    for (DWORD declared : {DWORD(computed + 30), DWORD(computed - 10), DWORD(14)}) {
        std::vector<BYTE> changed = file;
        // The sound file has 14 + 40 + 16 x 4 = 118 bytes, so the field says 148, 108 or 14. A
        // size beyond the buffer is refused, hence the growth to 148 for the first case. Its 30
        // filler bytes must not reach the block, which stays at 104.
        changed.resize(std::max<size_t>(computed, declared), 0xEE);
        PutDword(changed, 2, declared);
        CBitmapEx read;
        read.ReadDIBFile(changed.data(), changed.size());
        ASSERT_NE(read.GetDIB(), nullptr) << declared;
        EXPECT_EQ(read.GetBlockSize(), computed - 14);
        // Dot (4, 3) starts at file offset 54 + 16 x 3 + 12 = 114, past a declared size of 108, so
        // it proves that the rows are read to the computed end.
        EXPECT_TRUE(SameRgb(read.GetColorDot(4, 3), image.GetColorDot(4, 3)));
    }
}

TEST(BitmapFiles, SaveRewritesTheImageSizeAndRefusesWhatItCannotWrite) {
    CBitmapEx image = PictureOfDepth(8, 6, 3);
    // Spoils the image size field of the header. Saving corrects it in the picture's own block as
    // well as in the file, so a save changes the picture in memory.
    std::memset(image.GetDIB() + 20, 0x55, 4);
    const std::vector<BYTE> file = SavedBytes(image);
    EXPECT_EQ(Dword(file, 14 + 20), 8u * 3u);
    EXPECT_EQ(toneplot::ReadDword(image.GetDIB() + 20), 8u * 3u);
    EXPECT_EQ(file.size(), 14u + 40u + 1024u + 24u);

    CMemFile sink;
    CBitmapEx empty;
    EXPECT_FALSE(empty.SaveDIB(sink));
    // A core header is read, and not written.
    std::vector<BYTE> core(14 + 12 + 6 + 4, 0);
    // The file has 14 + 12 + 2 x 3 + 4 = 36 bytes. Core table entries take 3 bytes, not 4, so
    // entry 1 begins at 26 + 3 and the row at 32. The pixel offset field at 10 stays 0 and the
    // colours are still found: the reader places the rows by the header and table.
    PutWord(core, 0, 0x4D42);
    PutDword(core, 2, DWORD(core.size()));
    PutDword(core, 14, 12);
    PutWord(core, 18, 3);  // width
    PutWord(core, 20, 1);  // height
    PutWord(core, 22, 1);  // planes
    PutWord(core, 24, 1);  // bits
    core[26 + 3] = 10;     // entry 1: blue 10, green 20, red 30
    core[26 + 4] = 20;
    core[26 + 5] = 30;
    core[32] = 0x40;       // pixels 0 0 1 ... : x = 1 is index 1
    CBitmapEx fromCore;
    fromCore.ReadDIBFile(core.data(), core.size());
    ASSERT_NE(fromCore.GetDIB(), nullptr);
    EXPECT_EQ(fromCore.DIBWidth(), 3u);
    EXPECT_TRUE(SameRgb(fromCore.GetColorDot(1, 0), Rgb(30, 20, 10)));
    EXPECT_TRUE(SameRgb(fromCore.GetColorDot(0, 0), Rgb(0, 0, 0)));
    EXPECT_FALSE(fromCore.SaveDIB(sink));
    EXPECT_EQ(sink.GetLength(), 0u);
}

// Each row: a change to a sound 8 x 2, 8-bit file that the reader must refuse.
struct Refusal {
    const char* what;
    void (*change)(std::vector<BYTE>&);
};

// Offsets count from the file's start: width 18, height 22, depth 28, compression 30, colours used
// 46. The sound file has 14 + 40 + 1024 + 16 = 1094 bytes, so a height of 3 would need 1102. Rows
// that shorten the file also lower its size field, otherwise that field would be the reason for
// the refusal and the cut would go untested.
const Refusal kRefusals[] = {
    {"signature", [](std::vector<BYTE>& f) { f[0] = 'X'; }},
    {"reserved word", [](std::vector<BYTE>& f) { f[7] = 1; }},
    {"second reserved word", [](std::vector<BYTE>& f) { f[8] = 1; }},
    {"size field below 14", [](std::vector<BYTE>& f) { PutDword(f, 2, 13); }},
    {"size field beyond the buffer", [](std::vector<BYTE>& f) { PutDword(f, 2, DWORD(f.size() + 1)); }},
    {"header of another size", [](std::vector<BYTE>& f) { PutDword(f, 14, 108); }},
    {"width 0", [](std::vector<BYTE>& f) { PutDword(f, 18, 0); }},
    {"width 32768", [](std::vector<BYTE>& f) { PutDword(f, 18, 32768); }},
    {"negative height", [](std::vector<BYTE>& f) { PutDword(f, 22, DWORD(-2)); }},
    {"height 32768", [](std::vector<BYTE>& f) { PutDword(f, 22, 32768); }},
    {"16 bits", [](std::vector<BYTE>& f) { PutWord(f, 28, 16); }},
    {"32 bits", [](std::vector<BYTE>& f) { PutWord(f, 28, 32); }},
    {"run-length compression", [](std::vector<BYTE>& f) { PutDword(f, 30, 1); }},
    {"more colours than the depth has", [](std::vector<BYTE>& f) { PutDword(f, 46, 257); }},
    {"rows beyond the buffer", [](std::vector<BYTE>& f) { PutDword(f, 22, 3); }},
    {"width whose rows pass the buffer", [](std::vector<BYTE>& f) { PutDword(f, 18, 32767); }},
    {"truncated rows", [](std::vector<BYTE>& f) { f.resize(f.size() - 1); PutDword(f, 2, DWORD(f.size())); }},
    {"header cut off", [](std::vector<BYTE>& f) { f.resize(14 + 39); PutDword(f, 2, 14); }},
    {"file header only", [](std::vector<BYTE>& f) { f.resize(14); PutDword(f, 2, 14); }},
    {"core header cut off", [](std::vector<BYTE>& f) { PutDword(f, 14, 12); f.resize(14 + 11); PutDword(f, 2, 14); }},
};

TEST(BitmapFiles, EveryUnsoundFileLeavesTheImageEmpty) {
    CBitmapEx sound = PictureOfDepth(8, 8, 2);
    const std::vector<BYTE> file = SavedBytes(sound);
    {
        // The unchanged file must load first, or the refusals below would say nothing about the
        // changes.
        CBitmapEx read;
        read.ReadDIBFile(file.data(), file.size());
        ASSERT_NE(read.GetDIB(), nullptr);
    }
    for (const Refusal& r : kRefusals) {
        std::vector<BYTE> changed = file;
        r.change(changed);
        CBitmapEx read = PictureOfDepth(24, 2, 2); // an earlier picture is gone either way
        read.ReadDIBFile(changed.data(), changed.size());
        EXPECT_EQ(read.GetDIB(), nullptr) << r.what;
        EXPECT_EQ(read.GetPalette(), nullptr) << r.what;
        EXPECT_EQ(read.GetWidth(), 0) << r.what;
    }
    CBitmapEx read;
    read.ReadDIBFile(nullptr, 100);
    EXPECT_EQ(read.GetDIB(), nullptr);
}

TEST(BitmapBlocks, PasteRefusesEveryCutOfASoundBlockAndTakesTheWhole) {
    CBitmapEx image = PictureOfDepth(8, 5, 3);
    HGLOBAL whole = image.CopyDIB();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(GlobalSize(whole), image.GetBlockSize());
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(whole));
    const std::vector<BYTE> dib(bytes, bytes + GlobalSize(whole));
    GlobalUnlock(whole);
    // The block has 40 + 1024 + 8 x 3 = 1088 bytes, so the cuts run from 0 to 1087 and fall in the
    // header, the table and the rows in turn.
    for (size_t cut = 0; cut < dib.size(); ++cut) {
        HGLOBAL part = BlockOf(dib.data(), cut);
        CBitmapEx pasted;
        EXPECT_FALSE(pasted.PasteDIB(part)) << cut;
        EXPECT_EQ(pasted.GetDIB(), nullptr);
        GlobalFree(part);
    }
    CBitmapEx pasted;
    ASSERT_TRUE(pasted.PasteDIB(whole));
    EXPECT_NE(GlobalFlags(whole), GMEM_INVALID_HANDLE); // still the caller's
    EXPECT_TRUE(SameRgb(pasted.GetColorDot(4, 2), image.GetColorDot(4, 2)));
    EXPECT_NE(pasted.GetPalette(), nullptr);
    HGLOBAL copy = CBitmapEx::CopyHandle(whole);
    EXPECT_EQ(GlobalSize(copy), GlobalSize(whole));
    EXPECT_EQ(std::memcmp(GlobalLock(copy), dib.data(), dib.size()), 0);
    GlobalUnlock(copy);
    EXPECT_EQ(CBitmapEx::CopyHandle(HGLOBAL(nullptr)), nullptr);
    CBitmapEx empty;
    EXPECT_EQ(empty.CopyDIB(), nullptr);
    EXPECT_FALSE(empty.PasteDIB(nullptr));
    GlobalFree(copy);
    GlobalFree(whole);
}

TEST(BitmapBlocks, SetHdibTakesOnlyTableFreeTrueColourAndFreesEveryHandle) {
    CBitmapEx image = PictureOfDepth(24, 5, 3);
    HGLOBAL handle = image.CopyDIB();
    CBitmapEx taken;
    // Unlike PasteDIB, SetHDIB takes the handle over and frees it whether it accepts or refuses
    // the block, so the caller must not use or free it afterwards. That is why this test has no
    // GlobalFree.
    ASSERT_TRUE(taken.SetHDIB(handle));
    EXPECT_EQ(GlobalFlags(handle), GMEM_INVALID_HANDLE);
    EXPECT_EQ(taken.GetWidth(), 5);
    EXPECT_EQ(taken.GetStride(), 16);
    EXPECT_EQ(taken.GetPalette(), nullptr);
    EXPECT_TRUE(SameRgb(taken.GetColorDot(4, 2), image.GetColorDot(4, 2)));

    CBitmapEx indexed = PictureOfDepth(8, 5, 3);
    HGLOBAL other = indexed.CopyDIB();
    CBitmapEx refused;
    EXPECT_FALSE(refused.SetHDIB(other));
    EXPECT_EQ(GlobalFlags(other), GMEM_INVALID_HANDLE);
    EXPECT_EQ(refused.GetDIB(), nullptr);

    HGLOBAL shortBlock = image.CopyDIB();
    // One byte less than the header and three rows of 16 need: 87 instead of 88.
    shortBlock = GlobalReAlloc(shortBlock, 40 + 16 * 3 - 1, 0);
    ASSERT_NE(shortBlock, nullptr);
    EXPECT_FALSE(refused.SetHDIB(shortBlock));
    EXPECT_EQ(GlobalFlags(shortBlock), GMEM_INVALID_HANDLE);
}

TEST(BitmapPaint, EqualRectanglesDrawOneToOneAndOthersStretchFromTheBottom) {
    // Stored row y has red y: the row a painted pixel comes from shows in its colour.
    CBitmapEx image = MakePicture(4, 100, [](int, int y) { return Rgb(y, 0, 0); });
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(8, 40, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // The same source rectangle picks different rows in the two paths. With a target of equal size
    // its y is counted from the top of the 100 rows, giving stored rows 70 to 89; when stretching,
    // y is taken as a stored row, giving 10 to 29.
    RECT dib{0, 10, 4, 30};
    RECT same{0, 0, 4, 20};
    EXPECT_NE(image.PaintDIB(dc.GetSafeHdc(), &same, &dib, SRCCOPY, COLORONCOLOR), 0);
    // Source y 100 - 30 = 70: the top of the drawing is stored row 89.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(89, 0, 0));
    EXPECT_EQ(dc.GetPixel(0, 19), RGB(70, 0, 0));
    RECT larger{0, 0, 8, 40};
    EXPECT_NE(image.PaintDIB(dc.GetSafeHdc(), &larger, &dib, SRCCOPY, COLORONCOLOR), 0);
    // Source y 10: stored rows 10 to 29, the top being 29.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(29, 0, 0));
    EXPECT_EQ(dc.GetPixel(7, 39), RGB(10, 0, 0));
    EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
    CBitmapEx empty;
    EXPECT_EQ(empty.PaintDIB(dc.GetSafeHdc(), &same, &dib, SRCCOPY, HALFTONE), 0);
    // Locals are destroyed in reverse order, bitmap before dc, and GDI does not delete a bitmap
    // that is still selected, so the old one goes back first.
    dc.SelectObject(old);
}

} // namespace
