// Card images without a device: built and parsed back, the machine class of a design, the
// directory's groups, the class areas against bytes transcribed from their description, the
// optional sections and the limits of the image.
#include "editor/model/io/cards/CardImage.h"
#include "editor/model/io/tests/CardDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace {

using Owned = std::vector<std::unique_ptr<CMExeEmb>>;

CardDesigns Borrowed(const Owned& owned) {
    CardDesigns designs;
    for (const auto& d : owned)
        designs.push_back(d.get());
    return designs;
}

struct Built {
    CCardImage image;
    int used = 0;
    BOOL ok = FALSE;
};

std::unique_ptr<Built> Build(const Owned& owned, int machineClass, int size = 0x200000) {
    auto b = std::make_unique<Built>();
    b->image.SetIdentity({"Veldora", "Veldora HD", "9.0.1", "2024/05/06 date"});
    EXPECT_TRUE(b->image.AllocImage(size));
    b->ok = b->image.BuildImage(Borrowed(owned), size, b->used, machineClass);
    return b;
}

int Pointer(const std::vector<BYTE>& image, int offset) {
    return (image[size_t(offset)] | (image[size_t(offset) + 1] << 8) | (image[size_t(offset) + 2] << 16)) - 0x400000;
}

void ExpectSameDesign(const CMExeEmb& got, const CMExeEmb& want, bool display, bool codes, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(got.GetColorCount(), want.GetColorCount());
    EXPECT_TRUE(std::equal(got.GetColorData(), got.GetColorData() + got.GetColorCount(), want.GetColorData()));
    ASSERT_EQ(got.GetSewLength(), want.GetSewLength());
    EXPECT_TRUE(std::equal(got.GetSewData(), got.GetSewData() + got.GetSewLength(), want.GetSewData()));
    EXPECT_EQ(got.m_Thumbnails, want.m_Thumbnails);
    EXPECT_EQ(got.m_bDisplayData, display ? TRUE : FALSE);
    if (display) {
        EXPECT_EQ(got.m_ThreadLCDData, want.m_ThreadLCDData);
        ASSERT_EQ(got.m_RGBValues.GetSize(), want.m_RGBValues.GetSize());
        for (INT_PTR c = 0; c < got.m_RGBValues.GetSize(); ++c)
            EXPECT_EQ(got.m_RGBValues[c], want.m_RGBValues[c] & 0xFFFFFF);
    }
    EXPECT_EQ(got.m_bThreadCode, codes ? TRUE : FALSE);
    if (codes) {
        ASSERT_EQ(got.m_ThreadCodeWords.GetSize(), want.m_ThreadCodeWords.GetSize());
        for (INT_PTR c = 0; c < got.m_ThreadCodeWords.GetSize(); ++c) {
            EXPECT_EQ(got.m_ThreadCodeWords[c], want.m_ThreadCodeWords[c]);
            EXPECT_EQ(got.m_ThreadCodeBytes[c], want.m_ThreadCodeBytes[c]);
        }
    }
}

// Mixed single- and multi-colour designs; every third a marker when asked (never the last, whose
// length the card cannot tell without the display section behind it).
Owned MixedDesigns(int n, bool display, bool codes, bool markers) {
    Owned designs;
    for (int i = 0; i < n; ++i) {
        CardDesignRecipe recipe;
        recipe.colours = i % 3 == 1 ? 1 : 2 + i % 4;
        recipe.display = display;
        recipe.codes = codes && i % 2 == 0;
        recipe.marker = markers && i % 3 == 2 && i + 1 < n;
        recipe.seed = i;
        designs.push_back(MakeCardDesign(recipe));
    }
    return designs;
}

TEST(CardImageTest, ImagesRoundTripThroughBuildAndParse) {
    // Every section on, or none; the flags of single designs vary inside each image.
    for (int machineClass = 1; machineClass <= 5; ++machineClass)
        for (int n : {1, 25, 26, 255})
            for (bool all : {false, true}) {
                        const bool display = all, codes = all, markers = all;
                        const std::string where = "class " + std::to_string(machineClass) + " n " + std::to_string(n) +
                                                  (display ? " display" : "") + (codes ? " codes" : "") + (markers ? " markers" : "");
                        const Owned designs = MixedDesigns(n, display, codes, markers);
                        const auto built = Build(designs, machineClass, n == 255 ? 0x200000 : 0x80000);
                        ASSERT_TRUE(built->ok) << where;
                        Owned parsed;
                        ASSERT_TRUE(CCardImage::ParseImage(built->image.Image(), n == 255 ? 3 : 1, parsed)) << where;
                        ASSERT_EQ(parsed.size(), designs.size()) << where;
                        for (size_t i = 0; i < designs.size(); ++i) {
                            const bool hasCodes = codes && designs[i]->m_bThreadCode;
                            ExpectSameDesign(*parsed[i], *designs[i], display, hasCodes, where + " design " + std::to_string(i));
                            if (markers) {
                                EXPECT_EQ(parsed[i]->m_HostValues, designs[i]->m_HostValues);
                                EXPECT_EQ(parsed[i]->m_Flag32, designs[i]->m_Flag32);
                            }
                        }
                        if (::testing::Test::HasFailure())
                            return;
                    }
}

TEST(CardImageTest, MarkerAndControlFlagsTravelInTheMarkerSection) {
    Owned designs = MixedDesigns(4, true, false, true);
    designs[0]->m_Flag32 = 0;
    designs[1]->m_HostValues = {1, 7, 9};
    const auto built = Build(designs, 1);
    ASSERT_TRUE(built->ok);
    const auto& image = built->image.Image();
    EXPECT_EQ(image[360], 0) << "all-designs control flag";
    EXPECT_EQ(image[669], 0x00);
    const int flags = Pointer(image, 670);
    EXPECT_EQ(image[size_t(flags)], 0x10);
    EXPECT_EQ(image[size_t(flags) + 1], 0x01);
    Owned parsed;
    ASSERT_TRUE(CCardImage::ParseImage(image, 3, parsed));
    EXPECT_EQ(parsed[0]->m_Flag32, 0);
    EXPECT_EQ(parsed[1]->m_HostValues, (std::array<int, 3>{1, 7, 9}));
}

TEST(CardImageTest, MachineClassBySizeAndLimits) {
    const struct {
        int width, height, colours, expected;
    } cases[] = {
        {1000, 1000, 3, 0}, {1001, 1000, 3, 1}, {1300, 1800, 3, 1}, {1301, 1000, 3, 2}, {1600, 2600, 3, 2},
        {1601, 1000, 3, 3}, {1800, 3000, 3, 3}, {3000, 1800, 3, 3}, {1801, 3000, 3, 4}, {2000, 3000, 3, 4},
        {2001, 3001, 3, 5}, {1000, 1000, 70, 2}, {1000, 1000, 100, 4},
    };
    for (const auto& c : cases) {
        CardDesignRecipe recipe;
        recipe.width = c.width, recipe.height = c.height, recipe.colours = c.colours;
        EXPECT_EQ(CCardImage::DesignMachineClass(*MakeCardDesign(recipe)), c.expected) << c.width << " x " << c.height << ", " << c.colours;
    }
    // A six-word header adds the margins.
    CMExeEmb margins;
    const BYTE codes[] = {0xF1, 0xE8, 0x03, 0xE8, 0x03, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF};
    margins.SetSew1Data(codes, int(sizeof codes));
    const BYTE colour = 1;
    margins.SetColor1Data(&colour, 1);
    EXPECT_EQ(CCardImage::DesignMachineClass(margins), 1);
}

TEST(CardImageTest, GroupsAndTableBSlots) {
    // Only single-colour designs: one group whose row 10 says one colour; table C empty.
    Owned singles;
    for (int i = 0; i < 3; ++i)
        singles.push_back(MakeCardDesign({.colours = 1, .seed = i}));
    auto built = Build(singles, 1);
    ASSERT_TRUE(built->ok);
    const auto& a = built->image.Image();
    EXPECT_EQ(a[4201 + 10], 4);
    EXPECT_EQ(Pointer(a, 4096 + 3 * 1), 4201 + 12) << "design row 0 after one group column";

    // Mixed: two groups; a multi-colour design between single-colour ones leaves its slot of
    // table B at 0xFF.
    Owned mixed;
    mixed.push_back(MakeCardDesign({.colours = 1}));
    mixed.push_back(MakeCardDesign({.colours = 3}));
    mixed.push_back(MakeCardDesign({.colours = 1}));
    mixed.push_back(MakeCardDesign({.colours = 2}));
    built = Build(mixed, 1);
    ASSERT_TRUE(built->ok);
    const auto& b = built->image.Image();
    const BYTE groupRows[12][2] = {{8, 8}, {0, 0}, {0xA0, 0xA0}, {0x67, 0x67}, {0, 0}, {1, 1}, {0xFF, 0xFF}, {0xFF, 0xFF}, {0, 0}, {0, 0}, {4, 6}, {0, 0}};
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(b[size_t(4201 + 2 * r + c)], groupRows[r][c]) << r << "," << c;
    const int designTable = 4201 + 24;
    const BYTE designRow0[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b[size_t(designTable + i)], designRow0[i]);
    const int tableB = Pointer(b, 17019);
    EXPECT_NE(Pointer(b, tableB), 0xFFFFFF - 0x400000);
    EXPECT_EQ(b[size_t(tableB) + 3], 0xFF) << "slot of the multi-colour design";
    EXPECT_NE(b[size_t(tableB) + 6], 0xFF);
    EXPECT_EQ(tableB - Pointer(b, Pointer(b, 16995 + 9)), 12) << "table B follows table A's four slots";
}

TEST(CardImageTest, HeaderOfEachClass) {
    const Owned designs = MixedDesigns(2, false, false, false);
    for (int machineClass = 1; machineClass <= 5; ++machineClass) {
        SCOPED_TRACE(machineClass);
        const auto built = Build(designs, machineClass);
        ASSERT_TRUE(built->ok);
        const auto& a = built->image.Image();
        const std::string notice(a.begin(), a.begin() + 69 + 7);
        EXPECT_NE(notice.find("Veldora"), std::string::npos);
        EXPECT_EQ(a[69 + 7], 0xFF);
        EXPECT_EQ(std::string(a.begin() + 208, a.begin() + 218), "Veldora HD");
        EXPECT_EQ(a[182], 0x00);
        EXPECT_EQ(a[183], 0xF1);
        EXPECT_EQ(a[272], 0x5E);
        EXPECT_EQ(a[278] | (a[279] << 8), 0xFFFB);
        EXPECT_EQ(a[342], 10);
        EXPECT_EQ(a[354], machineClass == 1 ? 0x00 : 0xFF);
        // The signature's first byte waits for the end of the write; the rest is there.
        const int signature = CCardImage::SignatureOffsets[size_t(machineClass)];
        EXPECT_EQ(a[size_t(signature)], 0xFF);
        if (machineClass != 3 && machineClass != 5) {
            EXPECT_EQ(std::string(a.begin() + signature + 1, a.begin() + signature + 14), "orvane_sewing");
        }
        EXPECT_EQ(Pointer(a, 189) == 0x4000, machineClass == 2 || machineClass == 4);
        EXPECT_EQ(Pointer(a, 364) == 0x4000, machineClass == 1);
        EXPECT_EQ(Pointer(a, 658) == 0x4000, machineClass == 3);
        EXPECT_EQ(Pointer(a, 749) == 0x4000, machineClass == 5);
        const int nine = Pointer(a, 161);
        const BYTE expected[9] = {0x80, 0, 1, 2, 3, 4, 5, 6, 0xFE};
        EXPECT_TRUE(std::equal(expected, expected + 9, a.begin() + nine));
    }
}

TEST(CardImageTest, ThreadDisplaySectionNeedsEveryDesign) {
    Owned designs = MixedDesigns(3, true, false, false);
    designs[1]->m_bDisplayData = FALSE;
    auto built = Build(designs, 2);
    ASSERT_TRUE(built->ok);
    for (int offset = 401; offset <= 404; ++offset)
        EXPECT_EQ(built->image.Image()[size_t(offset)], 0xFF);
    // A flagged design that lacks RGB values shows the basic colours of its codes.
    designs[1]->m_bDisplayData = TRUE;
    designs[1]->m_RGBValues.RemoveAll();
    const BYTE codes[] = {20, 1, 65, 66};
    designs[1]->SetColor1Data(codes, 1);
    built = Build(designs, 2);
    ASSERT_TRUE(built->ok);
    const auto& a = built->image.Image();
    const int head = Pointer(a, 402);
    const int rgb = Pointer(a, Pointer(a, head + 6) + 3);
    EXPECT_EQ(a[size_t(rgb)], 0);
    EXPECT_EQ(a[size_t(rgb) + 1], 0);
    EXPECT_EQ(a[size_t(rgb) + 2], 0) << "code 20: entry 19, black";
    EXPECT_EQ(a[size_t(head) + 12], 48);
    EXPECT_EQ(a[size_t(head) + 14], 24);
}

TEST(CardImageTest, DataEndingOneBytePastTheImageFails) {
    const Owned designs = MixedDesigns(1, false, false, false);
    const auto fits = Build(designs, 1);
    ASSERT_TRUE(fits->ok);
    const int used = fits->used;
    EXPECT_TRUE(Build(designs, 1, used)->ok);
    const auto over = Build(designs, 1, used - 1);
    EXPECT_FALSE(over->ok);
}

// Area K1 and K0's fixed blocks, transcribed once from their description.
const BYTE kK1Fixed[424 + 90] = {
#include "editor/model/io/tests/CardAreaK1.inc"
};
const BYTE kK0Fixed[224 + 30] = {
#include "editor/model/io/tests/CardAreaK0.inc"
};

TEST(CardAreasTest, FixedBlocksAreTheDescribedBytes) {
    const Owned designs = MixedDesigns(5, false, false, false);
    const auto k1 = Build(designs, 1);
    ASSERT_TRUE(k1->ok);
    EXPECT_TRUE(std::equal(kK1Fixed, kK1Fixed + 514, k1->image.Image().begin() + 16469));
    EXPECT_EQ(Pointer(k1->image.Image(), 16463), 16469);
    EXPECT_EQ(Pointer(k1->image.Image(), 16466), 16893);
    const auto k0 = Build(designs, 0);
    ASSERT_TRUE(k0->ok);
    const auto& a = k0->image.Image();
    EXPECT_TRUE(std::equal(kK0Fixed, kK0Fixed + 254, a.begin() + 16550));
    for (int k = 0; k < 224; ++k) {
        const int expected = k + 32 == 151 ? 153 : k + 32 == 213 ? 218 : k + 32 == 215 ? 219 : k + 32 == 216 ? 220 : k + 32;
        EXPECT_EQ(a[size_t(16804 + k)], expected) << k;
    }
    // The ten entries address the machine block, whose place stays 0xFF.
    const int block = Pointer(a, 16460);
    EXPECT_EQ(Pointer(a, 16460 + 9) - block, 672);
    EXPECT_EQ(Pointer(a, 16463), 16550);
    EXPECT_EQ(Pointer(a, 16466), 16774);
    EXPECT_TRUE(std::all_of(a.begin() + block, a.begin() + block + 2240 * 3 + 78870, [](BYTE b) { return b == 0xFF; }));
    EXPECT_EQ(Pointer(a, 161) + 9, block);
}

// K1 pages: the record's count, X and rows.
struct PageShape {
    int k;
    std::vector<int> rows;
};
std::vector<PageShape> K1Pages(const std::vector<BYTE>& a, int n) {
    const int per = n <= 25 ? 25 : 23;
    const int pages = (n + per - 1) / per;
    const int c = Pointer(a, 16983);
    const int b = Pointer(a, c + 1);
    const int head = b - 84;
    int pointers = c + 23;
    std::vector<PageShape> shapes;
    for (int j = 0; j < pages; ++j) {
        const int r = Pointer(a, pointers + 3 * j);
        EXPECT_EQ(a[size_t(r)], 12);
        EXPECT_EQ(Pointer(a, r + 4), b);
        PageShape shape;
        shape.k = a[size_t(r) + 11] - (n <= 25 ? 4 : 8);
        int at = r + 13;
        int placed = 0;
        while (placed < shape.k) {
            const int inRow = a[size_t(at)];
            shape.rows.push_back(inRow);
            placed += inRow;
            at += 2 + inRow;
        }
        const int x = a[size_t(r) + 12];
        EXPECT_EQ(x, 2 + shape.k + 2 * (int(shape.rows.size()) - 1) + (n <= 25 ? 19 : 29));
        at += n <= 25 ? 6 : 16;
        EXPECT_EQ(a[size_t(at)] | (a[size_t(at) + 1] << 8), 23 * j);
        EXPECT_EQ(a[size_t(at) + 4], pages - 1);
        EXPECT_EQ(Pointer(a, at + 10), head);
        EXPECT_EQ(Pointer(a, r + 1), at + 13) << "slot L";
        shapes.push_back(shape);
    }
    return shapes;
}

TEST(CardAreasTest, K1PagesHoldTwentyFiveOrTwentyThree) {
    auto built = Build(MixedDesigns(25, false, false, false), 2);
    ASSERT_TRUE(built->ok);
    auto pages = K1Pages(built->image.Image(), 25);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rows, (std::vector<int>{5, 5, 5, 5, 5}));
    built = Build(MixedDesigns(26, false, false, false), 2);
    ASSERT_TRUE(built->ok);
    pages = K1Pages(built->image.Image(), 26);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].rows, (std::vector<int>{5, 5, 5, 4, 4}));
    EXPECT_EQ(pages[1].rows, (std::vector<int>{3}));
}

TEST(CardAreasTest, K0PagesTakeTheirRecords) {
    const BYTE kRecord5Start[4] = {0x00, 0xa0, 0xea, 0x0f};
    const BYTE kRecord0Start[4] = {0x00, 0xa0, 0xaa, 0x0a};
    const BYTE kRecord1Start[4] = {0xfc, 0xf3, 0xaf, 0x0a};
    for (int n : {5, 6}) {
        const auto built = Build(MixedDesigns(n, false, false, false), 0);
        ASSERT_TRUE(built->ok);
        const auto& a = built->image.Image();
        const int zeros = Pointer(a, 17028);
        const int pointers = zeros + 42;
        if (n == 5) {
            const int r = Pointer(a, pointers);
            EXPECT_TRUE(std::equal(kRecord5Start, kRecord5Start + 4, a.begin() + r));
            EXPECT_EQ(a[size_t(r) + 38], 0) << "(p - 1) * 16";
        } else {
            const int r0 = Pointer(a, pointers);
            const int r1 = Pointer(a, pointers + 3);
            EXPECT_TRUE(std::equal(kRecord0Start, kRecord0Start + 4, a.begin() + r0));
            EXPECT_TRUE(std::equal(kRecord1Start, kRecord1Start + 4, a.begin() + r1));
            EXPECT_EQ(a[size_t(r1) + 34], 5) << "word 5j";
            EXPECT_EQ(a[size_t(r1) + 38], 16);
            EXPECT_EQ(Pointer(a, r1 + 42), zeros - 42) << "pointer to Q";
        }
    }
}

TEST(CardAreasTest, NoSingleColourDesignsLeaveSlotAOfBlockThree) {
    Owned designs;
    designs.push_back(MakeCardDesign({.colours = 2}));
    designs.push_back(MakeCardDesign({.colours = 3}));
    const auto built = Build(designs, 1);
    ASSERT_TRUE(built->ok);
    const auto& a = built->image.Image();
    const int block3 = Pointer(a, 357);
    EXPECT_EQ(a[size_t(block3)], 0xFF);
    EXPECT_EQ(a[size_t(block3) + 2], 0xFF);
    EXPECT_EQ(Pointer(a, block3 + 3), block3 + 3 + 8);
    EXPECT_EQ(Pointer(a, block3 + 6), block3 + 6 + 5 + 4);
    // The multi-colour words: first code index of each design.
    EXPECT_EQ(a[size_t(block3) + 11], 0);
    EXPECT_EQ(a[size_t(block3) + 13], 2);
}

TEST(CardImageTest, DamagedImagesFailTheParseAndAppendNothing) {
    const auto built = Build(MixedDesigns(3, true, true, false), 1, 0x80000);
    ASSERT_TRUE(built->ok);
    Owned parsed;
    parsed.push_back(std::make_unique<CMExeEmb>());
    std::vector<BYTE> image = built->image.Image();
    // A pointer out of the image, a colour code out of range, an image cut short, an unknown code.
    std::vector<BYTE> outside = image;
    outside[395 + 2] = 0x7F;
    EXPECT_FALSE(CCardImage::ParseImage(outside, 1, parsed));
    std::vector<BYTE> badCode = image;
    badCode[size_t(Pointer(image, Pointer(image, 357) + 6))] = 66;
    EXPECT_FALSE(CCardImage::ParseImage(badCode, 1, parsed));
    EXPECT_FALSE(CCardImage::ParseImage(std::span(image).first(size_t(built->used) - 10), 1, parsed));
    std::vector<BYTE> unknown = image;
    unknown[size_t(Pointer(image, Pointer(image, 4096)) + 4 + 5)] = 0xE7;
    EXPECT_FALSE(CCardImage::ParseImage(unknown, 1, parsed));
    EXPECT_FALSE(CCardImage::ParseImage(std::vector<BYTE>(0x80000, 0xFF), 1, parsed));
    EXPECT_FALSE(CCardImage::ParseImage({}, 1, parsed));
    EXPECT_EQ(parsed.size(), 1u);
}

// Found by the card fuzz target: a damaged card whose design count reads 0 parsed to no designs,
// and the image built of them did not parse back from its used bytes, its empty tables beginning
// where those bytes end.
TEST(CardImageTest, FuzzFindingACardOfNoDesignsRebuildsIntoUsedBytesThatParseBack) {
    const auto built = Build(MixedDesigns(3, false, false, false), 1, 0x80000);
    ASSERT_TRUE(built->ok);
    std::vector<BYTE> damaged = built->image.Image();
    const int count = Pointer(damaged, 395);
    damaged[size_t(count)] = 0;
    damaged[size_t(count) + 1] = 0;
    Owned designs;
    ASSERT_TRUE(CCardImage::ParseImage(damaged, 1, designs));
    ASSERT_TRUE(designs.empty());

    const auto rebuilt = Build(designs, 1, 0x80000);
    ASSERT_TRUE(rebuilt->ok);
    Owned again;
    again.push_back(std::make_unique<CMExeEmb>());
    EXPECT_TRUE(
        CCardImage::ParseImage(std::span(rebuilt->image.Image()).first(size_t(rebuilt->used)), 3, again));
    EXPECT_EQ(again.size(), 1u);
    // A pointer may end the bytes, never lead past them.
    EXPECT_FALSE(
        CCardImage::ParseImage(std::span(rebuilt->image.Image()).first(size_t(rebuilt->used) - 1), 3, again));
}

// Designs as a damaged card can give them, which a card cannot hold so that they read back: the
// build refuses them and writes nothing.
TEST(CardImageTest, DesignsACardCannotHoldAreRefused) {
    const auto withCodes = [](CMExeEmb& d, std::vector<BYTE> codes) {
        d.SetSew1Data(codes.data(), int(codes.size()));
    };
    const auto codesOf = [](const CMExeEmb& d) {
        return std::vector<BYTE>(d.GetSewData(), d.GetSewData() + d.GetSewLength());
    };
    const struct {
        const char* what;
        int design; // the one changed
        bool held;
        std::function<void(CMExeEmb&)> change;
    } cases[] = {
        {"no colours", 1, false, [](CMExeEmb& d) { d.SetColorData(0, {}); }},
        {"two sew blocks", 0, false, [](CMExeEmb& d) { d.m_ExtraBlocks = 1; }},
        {"no end code", 1, false,
         [&](CMExeEmb& d) {
             auto c = codesOf(d);
             c.pop_back();
             withCodes(d, c);
         }},
        {"an unknown code", 0, false,
         [&](CMExeEmb& d) {
             auto c = codesOf(d);
             c.insert(c.begin() + 5, 0xE7);
             withCodes(d, c);
         }},
        {"a marker with a byte after it", 0, false,
         [&](CMExeEmb& d) {
             auto c = CardMarkerStitchData(d.GetColorCount());
             c.push_back(0);
             withCodes(d, c);
         }},
        {"a marker last", 2, false,
         [&](CMExeEmb& d) { withCodes(d, CardMarkerStitchData(d.GetColorCount())); }},
        {"a marker before the last", 1, true,
         [&](CMExeEmb& d) { withCodes(d, CardMarkerStitchData(d.GetColorCount())); }},
        {"bytes after the end code", 2, true,
         [&](CMExeEmb& d) {
             auto c = codesOf(d);
             c.insert(c.end(), {1, 2});
             withCodes(d, c);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owned designs = MixedDesigns(3, false, false, false);
        c.change(*designs[size_t(c.design)]);
        EXPECT_EQ(CCardImage::FirstDesignNotHeld(Borrowed(designs)), c.held ? -1 : c.design);
        const auto built = Build(designs, 1);
        EXPECT_EQ(built->ok, c.held);
        if (!c.held) {
            EXPECT_EQ(built->used, 0);
            EXPECT_TRUE(std::all_of(built->image.Image().begin(), built->image.Image().end(),
                                    [](BYTE b) { return b == 0xFF; }));
        }
    }
    // A marker last is held when the thread display section behind it tells its length.
    Owned designs = MixedDesigns(3, true, false, false);
    const std::vector<BYTE> marker = CardMarkerStitchData(designs[2]->GetColorCount());
    designs[2]->SetSew1Data(marker.data(), int(marker.size()));
    EXPECT_EQ(CCardImage::FirstDesignNotHeld(Borrowed(designs)), -1);
    const auto built = Build(designs, 1);
    ASSERT_TRUE(built->ok);
    Owned parsed;
    ASSERT_TRUE(
        CCardImage::ParseImage(std::span(built->image.Image()).first(size_t(built->used)), 3, parsed));
    ASSERT_EQ(parsed.size(), 3u);
    ExpectSameDesign(*parsed[2], *designs[2], true, false, "marker last");
}

// The units flag of a design's stitch data goes with it: bit 0 of the third byte of the word of
// zeros before the data, set when the flag is clear.
TEST(CardImageTest, UnitsFlagTravelsBeforeTheStitchData) {
    Owned designs = MixedDesigns(2, false, false, false);
    designs[1]->SetSewFlag(0, 0);
    const auto built = Build(designs, 1);
    ASSERT_TRUE(built->ok);
    const auto& a = built->image.Image();
    const int tableD = Pointer(a, 4096);
    for (int i = 0; i < 2; ++i) {
        const int word = Pointer(a, tableD + 3 * i);
        EXPECT_EQ(std::vector<BYTE>(a.begin() + word, a.begin() + word + 4),
                  (std::vector<BYTE>{0, 0, BYTE(i == 1), 0}))
            << i;
    }
    Owned parsed;
    ASSERT_TRUE(CCardImage::ParseImage(a, 3, parsed));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]->GetSewBlock(0).flag, 1);
    EXPECT_EQ(parsed[1]->GetSewBlock(0).flag, 0);
}

// The build writes the marker section only with a marker design; a card that has the section but
// no such design is damaged, and its per-design values are not to be believed.
TEST(CardImageTest, AMarkerSectionWithoutMarkerDesignsFailsTheParse) {
    Owned designs = MixedDesigns(4, false, false, true);
    designs[1]->m_HostValues = {1, 7, 9};
    const auto built = Build(designs, 1);
    ASSERT_TRUE(built->ok);
    std::vector<BYTE> image = built->image.Image();
    Owned parsed;
    ASSERT_TRUE(CCardImage::ParseImage(image, 3, parsed));
    ASSERT_EQ(parsed[1]->m_HostValues, (std::array<int, 3>{1, 7, 9}));
    // Design 2 is the marker: its mode code turned into a stitch, it is one no more.
    const int data = Pointer(image, Pointer(image, 4096) + 3 * 2) + 4;
    ASSERT_EQ(image[size_t(data) + 5], 0xE0);
    image[size_t(data) + 5] = 0x00;
    image[size_t(data) + 6] = 0x00;
    parsed.clear();
    EXPECT_FALSE(CCardImage::ParseImage(image, 3, parsed));
    EXPECT_TRUE(parsed.empty());
}

} // namespace
