/*
 * Checks how thread pictures are read from bitmap files and composed with a code's digits. Helpers
 * build small 1-bit files in memory from an ink function, the fixture writes them to a temporary
 * installation folder, and the composed bytes come back as a set of inked pixels to compare. Most
 * tests ink a single pixel per file, so the result shows which file was used and where it landed.
 * The last test reads the files made by the build instead of its own.
 */
#include "editor/model/attrrules/colours/ThreadPictureSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

namespace {

using Ink = std::function<bool(int x, int y)>;
using Bytes = std::vector<BYTE>;

// Writes the low n bytes of v, lowest first, as bitmap headers need: 62 in 4 bytes is 3E 00 00 00.
// n may not exceed 4, since a shift by 32 is undefined for a 32-bit value.
void PutLe(Bytes& out, uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}

// A bottom-up 1-bit bitmap file; a pixel that ink() names gets colour index 0.
Bytes Bitmap(int width, int height, const Ink& ink) {
    // Rows are padded to whole 4-byte units: 48 pixels take 8 bytes, 7 pixels take 4.
    const int stride = (width + 31) / 32 * 4;
    // File header, info header and two palette entries: the pixels start at byte 62.
    const uint32_t offset = 14 + 40 + 8;
    Bytes out = {'B', 'M'};
    PutLe(out, offset + uint32_t(stride * height), 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, 40, 4);
    PutLe(out, uint32_t(width), 4);
    PutLe(out, uint32_t(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    // The six info header fields that may stay zero, from compression to the count of important
    // colours.
    for (int i = 0; i < 6; ++i)
        PutLe(out, 0, 4);
    // Colour 0 is black and colour 1 white, so a clear bit is ink.
    PutLe(out, 0, 4);
    PutLe(out, 0xFFFFFF, 4);
    // A positive height means the bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        // The row starts blank with all bits set, padding included, and ink clears bits. In the
        // file the left pixel is the highest bit of its byte.
        Bytes row(size_t(stride), 0xFF);
        for (int x = 0; x < width; ++x)
            if (ink(x, y))
                row[size_t(x / 8)] &= BYTE(~(0x80 >> (x % 8)));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes Picture(const Ink& ink) { return Bitmap(48, 24, ink); }
Bytes Glyph(const Ink& ink) { return Bitmap(7, 11, ink); }

// A returned row is 48 / 8 = 6 bytes without padding, unlike the 8 bytes of a row in the file.
bool Inked(const BYTE* picture, int x, int y) {
    // The returned bytes hold pixel x in bit x % 8.
    return (picture[y * 6 + x / 8] >> (x % 8)) & 1;
}

// The inked pixels of a returned picture.
std::set<std::pair<int, int>> InkedPixels(const BYTE* picture) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x)
            if (Inked(picture, x, y))
                pixels.insert({x, y});
    return pixels;
}

class ThreadPictureSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of one run do not share a folder.
        install = std::filesystem::temp_directory_path() /
                  ("thread-pictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(install / "color");
    }
    void TearDown() override { std::filesystem::remove_all(install); }

    // Writing a name again replaces the file, which decides the mark of a picture shared by two
    // entries.
    void Write(const char* name, const Bytes& bytes) {
        std::ofstream(install / "color" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Every digit glyph a full 7 x 11 block.
    void WriteFullGlyphs() {
        for (int d = 0; d < 10; ++d)
            Write(CThreadPictureSet::GlyphFileName(d).GetString(), Glyph([](int, int) { return true; }));
    }
    // Each special picture inks one pixel of its own in the bottom row.
    void WriteMarkedPictures() {
        int column = 0;
        for (const auto& entry : CThreadPictureSet::Entries()) {
            // Each lambda captures its own copy of the entry's index.
            const int mark = column++;
            Write(entry.file, Picture([mark](int x, int y) { return y == 23 && x == mark; }));
        }
    }
    std::set<std::pair<int, int>> PictureOf(UINT id, const char* brand, const char* code) {
        // A new set for each call, so nothing read for an earlier case can carry over.
        CThreadPictureSet set(install.string().c_str());
        BYTE out[CThreadPictureSet::kBytes];
        // Filled with a pattern first, so that bytes left unwritten would show up as stray ink.
        std::memset(out, 0xAA, sizeof out);
        set.GetThreadPicture(id, brand, code, out);
        return InkedPixels(out);
    }

    std::filesystem::path install;
};

// Both ends are included: Block(0, 20, 1, 11) is 21 x 11 pixels.
std::set<std::pair<int, int>> Block(int x0, int x1, int y0, int y1) {
    std::set<std::pair<int, int>> pixels;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            pixels.insert({x, y});
    return pixels;
}

TEST_F(ThreadPictureSetTest, SpecialIdsGiveTheirPicturesWithoutDigits) {
    // With full glyphs present, a digit stamped by mistake would add a whole block to the single
    // expected pixel.
    WriteFullGlyphs();
    WriteMarkedPictures();
    // The marks: entry index = column of the bottom-row pixel (NotDefined 0, AppliqueMat 1, ...).
    const struct {
        UINT id;
        int mark;
    } cases[] = {{100, 1}, {101, 2}, {102, 3}, {96, 0}, {97, 0}, {98, 0}, {99, 0}, {103, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases) {
        const std::set<std::pair<int, int>> expected = {{c.mark, 23}};
        EXPECT_EQ(PictureOf(c.id, "EMBROIDERY", "123"), expected) << c.id;
    }
}

TEST_F(ThreadPictureSetTest, BrandsAndTheCustomPicture) {
    WriteMarkedPictures();
    // EMBROIDERY and the flesh tones share one file, written last with the flesh tones' mark.
    // No glyph files: the digits stay blank, only the brand's mark shows.
    const struct {
        const char* brand;
        int mark;
    } cases[] = {{"EMBROIDERY", 7}, {"COUNTRY", 6}, {"Flesh Tone(EMBROIDERY)", 7}, {"WRENFIELD", 8},
                 {"Other Brand", 4}, {"", 4}, {"embroidery", 4}};
    // Names match exactly and by case. The lower-case spelling, an unknown name and an empty one
    // all fall back to mark 4, the custom picture.
    for (const auto& c : cases) {
        const std::set<std::pair<int, int>> expected = {{c.mark, 23}};
        EXPECT_EQ(PictureOf(300, c.brand, "1"), expected) << c.brand;
    }
}

TEST_F(ThreadPictureSetTest, CodeDigitsAreStampedInSevenPixelColumns) {
    WriteFullGlyphs();
    // Three digits of 7 pixels fill columns 0 to 20, and the glyphs' 11 rows start at row 1.
    EXPECT_EQ(PictureOf(300, "Nobody", "123"), Block(0, 20, 1, 11));
    // Six digits fit whole; the seventh is cut after its sixth column.
    EXPECT_EQ(PictureOf(300, "Nobody", "1234567"), Block(0, 47, 1, 11));
    // The seventh digit starts at column 42 and has room for 42 to 47; digits after it change
    // nothing.
    EXPECT_EQ(PictureOf(300, "Nobody", "123456789012"), Block(0, 47, 1, 11));
}

TEST_F(ThreadPictureSetTest, EachDigitUsesItsGlyphAndOthersTheGlyphOfZero) {
    // Glyph d inks only its row d (rows 0-9), at pixel d % 7.
    for (int d = 0; d < 10; ++d)
        Write(CThreadPictureSet::GlyphFileName(d).GetString(),
              Glyph([d](int x, int y) { return y == d && x == d % 7; }));
    // Each pair is digit position * 7 + d % 7, then glyph row + 1, so '7' in second place gives
    // (7, 8).
    const std::set<std::pair<int, int>> expected = {
        {0 * 7 + 2, 2 + 1}, // '2'
        {1 * 7 + 0, 7 + 1}, // '7' at pixel 0
        {2 * 7 + 0, 0 + 1}, // 'x' takes glyph 0
    };
    EXPECT_EQ(PictureOf(300, "Nobody", "27x"), expected);
}

TEST_F(ThreadPictureSetTest, ReturnedBytesHoldTheLeftPixelInBitZero) {
    Write("bimct.bml", Picture([](int x, int y) { return (x == 0 && y == 0) || (x == 15 && y == 1); }));
    CThreadPictureSet set(install.string().c_str());
    BYTE out[CThreadPictureSet::kBytes];
    set.GetThreadPicture(300, "Nobody", "", out);
    EXPECT_EQ(out[0], 0x01);
    // Row 1 starts at byte 6, and pixel 15 is bit 7 of that row's second byte.
    EXPECT_EQ(out[6 + 1], 0x80);
    EXPECT_EQ(InkedPixels(out).size(), 2u);
}

TEST_F(ThreadPictureSetTest, DamagedFilesGiveBlankPicturesAndGlyphs) {
    const Ink all = [](int, int) { return true; };
    const Bytes full = Picture(all);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"one byte short", Bytes(full.begin(), full.end() - 1)},
        {"headers only", Bytes(full.begin(), full.begin() + 62)},
        {"empty", {}},
        {"wrong size", Bitmap(48, 23, all)},
        {"top-down rows", [&] {
             Bytes b = full;
             // Bytes 22 to 25 are the height. E8 FF FF FF is -24, which marks rows stored from the
             // top.
             b[22] = 0xE8, b[23] = b[24] = b[25] = 0xFF; // height -24
             return b;
         }()},
        {"offset past the end", [&] {
             Bytes b = full;
             // Bytes 10 to 13 are the pixel offset, here 0x7FFFFFFF, the largest positive 32-bit
             // value.
             b[10] = b[11] = b[12] = 0xFF, b[13] = 0x7F;
             return b;
         }()},
        {"no BM", [&] {
             Bytes b = full;
             b[0] = 'X';
             return b;
         }()},
    };
    for (const auto& c : cases) {
        CThreadPictureSet::Picture picture;
        // Not blank beforehand, so a failed read must clear the picture and not just leave it
        // alone.
        picture.fill(0x55);
        EXPECT_FALSE(CThreadPictureSet::ReadPicture(c.bytes.data(), c.bytes.size(), picture)) << c.what;
        EXPECT_EQ(picture, CThreadPictureSet::Picture{}) << c.what;
    }
    CThreadPictureSet::Picture picture;
    // The undamaged bytes are accepted, which shows that the refusals above come from the damage.
    EXPECT_TRUE(CThreadPictureSet::ReadPicture(full.data(), full.size(), picture));
    EXPECT_EQ(picture[0], 0xFF);

    // A short custom picture and a short glyph leave the composed picture blank.
    Write("bimct.bml", Bytes(full.begin(), full.end() - 8));
    const Bytes glyph = Glyph(all);
    for (int d = 0; d < 10; ++d)
        Write(CThreadPictureSet::GlyphFileName(d).GetString(), Bytes(glyph.begin(), glyph.end() - 1));
    EXPECT_TRUE(PictureOf(300, "Nobody", "123").empty());
}

TEST_F(ThreadPictureSetTest, GlyphKeepsItsEighthPixelClear) {
    const Bytes bytes = Bitmap(7, 11, [](int, int) { return true; });
    CThreadPictureSet::Glyph glyph;
    ASSERT_TRUE(CThreadPictureSet::ReadDigitGlyph(bytes.data(), bytes.size(), glyph));
    for (BYTE row : glyph)
        EXPECT_EQ(row, 0xFE);
}

TEST(ThreadPictureSetInstalled, BuildTimePicturesAreReadable) {
    // The installation's pictures as the build wrote them: every glyph inked and each different,
    // every picture inked.
    const std::filesystem::path color = HOOPDESK_COLOR_FOLDER;
    std::set<CThreadPictureSet::Glyph> glyphs;
    for (int d = 0; d < 10; ++d) {
        std::ifstream in(color / CThreadPictureSet::GlyphFileName(d).GetString(), std::ios::binary);
        // A file that cannot be opened gives no bytes, and the assertion below then names its
        // digit.
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CThreadPictureSet::Glyph glyph;
        ASSERT_TRUE(CThreadPictureSet::ReadDigitGlyph(bytes.data(), bytes.size(), glyph)) << d;
        EXPECT_NE(glyph, CThreadPictureSet::Glyph{}) << d;
        glyphs.insert(glyph);
    }
    // The set drops equal glyphs, so two digits of the same shape would leave fewer than ten.
    EXPECT_EQ(glyphs.size(), 10u);
    for (const auto& entry : CThreadPictureSet::Entries()) {
        std::ifstream in(color / entry.file, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CThreadPictureSet::Picture picture;
        ASSERT_TRUE(CThreadPictureSet::ReadPicture(bytes.data(), bytes.size(), picture)) << entry.file;
        EXPECT_NE(picture, CThreadPictureSet::Picture{}) << entry.file;
    }
    // The set takes the folder above "color". The configured path must not end in a slash, or
    // parent_path would return the color folder itself.
    CThreadPictureSet set(color.parent_path().string().c_str());
    BYTE custom[CThreadPictureSet::kBytes], withCode[CThreadPictureSet::kBytes];
    set.GetThreadPicture(300, "Nobody", "", custom);
    set.GetThreadPicture(300, "Nobody", "42", withCode);
    // Id and brand are the same in both calls, so only the stamped digits can make the difference.
    EXPECT_NE(std::memcmp(custom, withCode, sizeof custom), 0);
}

} // namespace
