/*
 * Checks the import dialog's rules without a window: recognising empty card entries, reading and
 * placing the stored rectangle, finding categories, chaining image lists and shortening paths. The
 * functions take plain values, so tables of cases cover the limits directly, and only the image
 * list chain carries state from one call to the next.
 */
#include "editor/ui/io/ImportRules.h"

#include "platform/core/base/RectText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds an empty entry with the given number of colour blocks, two kinds in turn. Its length is 8
// + 4 * colors, so two colours give 16 bytes.
std::vector<BYTE> EmptyEntry(int colors) {
    std::vector<BYTE> data = {0xF0, 0x12, 0x34, 0x56, 0x78, 0xE0, 0x01};
    for (int i = 0; i < colors; ++i) {
        const std::vector<BYTE> block = i % 2 == 0 ? std::vector<BYTE>{0xB0, 0x01, 0x14, 0x00}
                                                   : std::vector<BYTE>{0xB0, 0x02, 0x6C, 0x00};
        data.insert(data.end(), block.begin(), block.end());
    }
    data.push_back(0xFF);
    return data;
}

TEST(ImportRulesTest, EmptyCardEntries) {
    for (int colors : {0, 1, 2, 5}) {
        const std::vector<BYTE> data = EmptyEntry(colors);
        EXPECT_TRUE(IsEmptyCardDesign(data.data(), data.size(), colors)) << colors;
        // Every shorter length, and every changed byte but the two free values, is no empty entry.
        for (std::size_t n = 0; n < data.size(); ++n)
            EXPECT_FALSE(IsEmptyCardDesign(data.data(), n, colors)) << colors << " cut at " << n;
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Bytes 1 to 4 are the two free values: a change there leaves the entry empty.
            if (i >= 1 && i <= 4)
                continue;
            std::vector<BYTE> changed = data;
            // Flipping one bit makes the byte differ whatever its value was.
            changed[i] ^= 0x01;
            EXPECT_FALSE(IsEmptyCardDesign(changed.data(), changed.size(), colors)) << colors << " byte " << i;
        }
    }
    const std::vector<BYTE> two = EmptyEntry(2);
    EXPECT_FALSE(IsEmptyCardDesign(two.data(), two.size(), 1)); // the colour count must match
    EXPECT_FALSE(IsEmptyCardDesign(nullptr, 0, 0));
}

TEST(ImportRulesTest, StoredRectanglesAreReadBoundedAndKeptOnTheWorkArea) {
    struct RectCase {
        const char* text;
        bool valid;
        CRect placed;
    };
    const CRect work(0, 0, 1024, 768);
    // A rectangle is moved, not cut. In the second case the right side 1500 lies 476 past 1024, so
    // left goes from 900 to 424 and the width stays 600. The third moves 50 right and 20 down.
    const RectCase cases[] = {
        {"0100 0100 0700 0600", true, {100, 100, 700, 600}},
        {"0900 0100 1500 0600", true, {424, 100, 1024, 600}},
        {"-050 -020 0300 0200", true, {0, 0, 350, 220}},
        {"0100 0700 0700 1000", true, {100, 468, 700, 768}},
        {"", false, {}},
        {"0100 0100 0700", false, {}},
        {"0100 0100 0700 0600 7", false, {}},
        {"01a0 0100 0700 0600", false, {}},
        {"0700 0100 0100 0600", false, {}}, // inside out
        {"0100,0100,0700,0600", false, {}},
        {"---- 0100 0700 0600", false, {}},
    };
    for (const RectCase& c : cases) {
        const auto rect = ParseImportDlgRect(c.text);
        // Ends the test on a mismatch, before an empty result could be dereferenced.
        ASSERT_EQ(rect.has_value(), c.valid) << c.text;
        if (!rect)
            continue;
        const CRect placed = KeepOnWorkArea(*rect, work);
        EXPECT_EQ(placed.left, c.placed.left) << c.text;
        EXPECT_EQ(placed.top, c.placed.top) << c.text;
        EXPECT_EQ(placed.right, c.placed.right) << c.text;
        EXPECT_EQ(placed.bottom, c.placed.bottom) << c.text;
    }
    // What RectText::Format writes must read back unchanged, also -1920, which takes five
    // characters where the table's fields have four.
    EXPECT_EQ(*ParseImportDlgRect(RectText::Format({-5, 10, 1500, 900})), CRect(-5, 10, 1500, 900));
    // A monitor left of the main one.
    EXPECT_EQ(*ParseImportDlgRect(RectText::Format({-1920, 10, -1200, 900})), CRect(-1920, 10, -1200, 900));
}

TEST(ImportRulesTest, CategoryFoldersIgnoreCase) {
    EXPECT_EQ(LibraryCategoryIndex("animals"), 0);
    EXPECT_EQ(LibraryCategoryIndex("TRANSPORTATION"), 22);
    EXPECT_EQ(LibraryCategoryIndex("Lace & Ribbon"), 14);
    // A folder outside the known names gives -1, and so does a mere beginning of one.
    EXPECT_EQ(LibraryCategoryIndex("My Designs"), -1);
    EXPECT_EQ(LibraryCategoryIndex("Animal"), -1);
}

TEST(ImportRulesTest, TheImageListChainOverlapsByAHundred) {
    CImageListChain chain;
    int newLinks = 0;
    // AddThumbnail gives FALSE when the item starts a new link. The first link is no such case, so
    // three links count as two.
    for (int item = 0; item < 2500; ++item)
        newLinks += chain.AddThumbnail(item) ? 0 : 1;
    EXPECT_EQ(newLinks, 2);
    const auto& links = chain.Links();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].first, 0);
    EXPECT_EQ(links[0].last, 999);
    EXPECT_EQ(links[1].first, 900);
    EXPECT_EQ(links[1].last, 1899);
    EXPECT_EQ(links[2].first, 1800);
    EXPECT_EQ(links[2].last, -1);
    EXPECT_EQ(links[2].images, 700);
    // The index counts from the link's first item: 2499 - 1800 = 699.
    EXPECT_EQ(CImageListChain::ImageIndex(links[2], 2499), 699);
    struct VisibleCase {
        int first, link;
    };
    // An item in two links belongs to the later one: 899 is in link 0, 900 already in link 1. The
    // last case goes back to the start after the end.
    for (const VisibleCase& c : {VisibleCase{0, 0}, {899, 0}, {900, 1}, {1799, 1}, {1800, 2}, {2499, 2}, {0, 0}})
        EXPECT_EQ(chain.LinkFor(c.first), c.link) << c.first;
    // A small list never starts a second link.
    chain.Reset();
    for (int item = 0; item < 1000; ++item)
        EXPECT_TRUE(chain.AddThumbnail(item));
}

TEST(ImportRulesTest, FolderPathsLoseTheirMiddleToFit) {
    struct PathCase {
        const char* path;
        int width;
        const char* shown;
    };
    const PathCase cases[] = {
        {"/home/ann/designs", 17, "/home/ann/designs"},
        {"/home/ann/designs/roses", 20, "/home/ann/d.../roses"},
        {"/home/ann/designs/roses", 9, ".../roses"},
        {"/home/ann/designs/a-very-long-name", 10, "/home/a..."},
        {"nofolder-at-all", 8, "nofol..."},
        {"/x", 1, "..."},
    };
    // Each character counts as one unit, so the widths are numbers of characters:
    // /home/ann/d.../roses fills exactly 20. When even the last folder does not fit, the end is
    // cut instead, and the three dots stay even in a width of 1.
    const auto characters = [](const CString& text) { return text.GetLength(); };
    for (const PathCase& c : cases)
        EXPECT_EQ(ShortenFolderPath(c.path, c.width, characters), CString(c.shown)) << c.path << " in " << c.width;
}

} // namespace
