/*
 * Checks how CMExeEmb stores and loads itself as bytes, how it copies, moves and measures itself,
 * and how it treats malformed input. Expected bytes are mostly built by hand, so a block is
 * compared with the layout itself and not just with its own round trip. PecBytes and ArchiveBytes
 * store a block in its two forms, while Loaded runs a loader over given bytes and returns how many
 * it left unread. The machine form is a 512-byte control part, the sew records, then the
 * thumbnails. Several tests start from SmallBlock, whose lists are sized to its two colours, and
 * compare results with ExpectSameBlockForm.
 */
#include "charts/MExeEmb.h"

#include "MachineArchive.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <functional>
#include <random>

using namespace machinetest;

namespace {

// The control part of a fresh block, from the byte table: label area, flags, sizes, header
// values, three colour list areas (the first one empty), padding.
std::vector<BYTE> DefaultControl() {
    std::vector<BYTE> v;
    // The label area is fixed: 3 bytes of tag, 16 of text and the 0x0D at byte 19. Eleven more
    // spaces bring the next value to byte 31.
    AppendText(v, "LA:");
    AppendRepeated(v, 16, ' ');
    v.push_back(0x0D);
    AppendRepeated(v, 11, ' ');
    Append(v, Bytes({0x20, 0xFF, 0, 0, 0}));             // bytes 31-35
    Append(v, Bytes({0x20, 0x20, 0x20, 0x20, 0x20}));    // 36-40
    Append(v, Bytes({0x20, 0x00, 0x20, 0x00, 0x20}));    // words 41 and 43, byte 45
    AppendRepeated(v, 2, ' ');
    // Byte 48 opens the first colour area with the number of colours less one, so an empty list
    // wraps round to 0xFF.
    v.push_back(0xFF);
    // 127 bytes finish the first 128-byte colour area, 256 make up the other two, and 80 are
    // padding: 49 + 463 = 512.
    AppendRepeated(v, 127 + 256 + 80, ' ');
    return v;
}

// The block cannot be const here, because the same member function stores or loads depending on
// the direction of the archive.
std::vector<BYTE> PecBytes(CMExeEmb& block) {
    return Stored([&](CArchive& ar) { block.SerializePEC(ar); });
}

std::vector<BYTE> ArchiveBytes(CMExeEmb& block) {
    return Stored([&](CArchive& ar) { block.Serialize(ar); });
}

// A small block with every part filled in.
CMExeEmb SmallBlock() {
    CMExeEmb b;
    b.SetLabelName("rose.pes");
    // After the header come a stitch (10, 5), a mark with colour change 1, a jump (16, 0), a
    // stitch (5, 10), and a mark with colour change 2.
    const std::vector<BYTE> codes = Codes(30, 20, Bytes({0x0A, 0x05, 0xFE, 0xB0, 0x01, 0x90, 0x10, 0x90, 0x00,
                                                         0x05, 0x0A, 0xFE, 0xB0, 0x02}));
    b.SetSew1Data(codes.data(), int(codes.size()));
    const std::vector<BYTE> colours = Bytes({7, 80});
    // The two colours set here fix the other lengths: two display images, two RGB values, two
    // thread codes, and three thumbnails. Changing the number of colours means changing those
    // lists too, or assignment refuses the block.
    b.SetColor1Data(colours.data(), 2);
    b.m_ThumbnailWidth = 2;
    b.m_ThumbnailHeight = 3;
    // One thumbnail more than there are colours, each 2 x 3 = 6 bytes and filled with its own
    // value (0x11, 0x22, 0x33), so that a swapped or repeated image shows.
    for (int i = 0; i < 3; ++i) {
        const std::vector<BYTE> image(6, BYTE(0x11 * (i + 1)));
        b.AddFonts(image.data(), 6);
    }
    b.m_bDisplayData = TRUE;
    b.m_bThreadCode = TRUE;
    b.m_ThreadLCDData.resize(2);
    b.m_ThreadLCDData[0].fill(0xA5);
    b.m_ThreadLCDData[1].fill(0x5A);
    b.m_RGBValues.Add(RGB(1, 2, 3));
    b.m_RGBValues.Add(RGB(250, 251, 252));
    b.m_ThreadCodeBytes.Add(3);
    b.m_ThreadCodeBytes.Add(4);
    // Both bytes of each word differ, so a wrong byte order in the stored thread codes cannot pass
    // unnoticed.
    b.m_ThreadCodeWords.Add(0x1234);
    b.m_ThreadCodeWords.Add(0x0102);
    // With 0xFE here, byte 40 of the control part carries m_AltHeader40. With another value the
    // 0x41 below would not survive a round trip.
    b.m_Header37 = 0xFE;
    b.m_AltHeader40 = 0x41;
    b.m_HostValues = {1, 2, 3};
    return b;
}

// Compares the control values and the sew blocks only. Thumbnails, display images, RGB values,
// thread codes, host values and m_Header40 are left out, so a test that cares about those checks
// them itself.
void ExpectSameBlockForm(const CMExeEmb& a, const CMExeEmb& b) {
    EXPECT_EQ(a.GetLabelName(), b.GetLabelName());
    EXPECT_EQ(std::tie(a.m_Flag32, a.m_ExtraBlocks, a.m_ThumbnailWidth, a.m_ThumbnailHeight, a.m_Header36,
                       a.m_Header37, a.m_Header38, a.m_Header39, a.m_HeaderWord41, a.m_HeaderWord43,
                       a.m_AltHeader40, a.m_bDisplayData, a.m_bThreadCode),
              std::tie(b.m_Flag32, b.m_ExtraBlocks, b.m_ThumbnailWidth, b.m_ThumbnailHeight, b.m_Header36,
                       b.m_Header37, b.m_Header38, b.m_Header39, b.m_HeaderWord41, b.m_HeaderWord43,
                       b.m_AltHeader40, b.m_bDisplayData, b.m_bThreadCode));
    for (int k = 0; k < CMExeEmb::kSewBlocks; ++k) {
        EXPECT_EQ(a.GetSewBlock(k).codes, b.GetSewBlock(k).codes) << "block " << k;
        EXPECT_EQ(a.GetSewBlock(k).flag, b.GetSewBlock(k).flag) << "block " << k;
        EXPECT_EQ(a.GetSewBlock(k).colors, b.GetSewBlock(k).colors) << "block " << k;
    }
}

} // namespace

TEST(MachineBlockForm, FreshBlockIsTheDefaultControlPartAndAnEmptySewBlock) {
    std::vector<BYTE> expected = DefaultControl();
    ASSERT_EQ(expected.size(), 512u);
    // An empty sew record is just its header: two zero bytes, the length 7 in three bytes with the
    // low byte first, the digit '1', and the flag 0xFF. The length counts the header itself.
    Append(expected, Bytes({0, 0, 7, 0, 0, '1', 0xFF}));

    CMExeEmb block;
    EXPECT_EQ(PecBytes(block), expected);
    // With no thumbnails and no extra blocks the two forms come out byte for byte the same.
    EXPECT_EQ(ArchiveBytes(block), expected);
}

TEST(MachineBlockForm, ControlPartCarriesEveryValueAndTheThreeColourAreas) {
    CMExeEmb block;
    block.SetLabelName("C:\\designs\\flowerpattern.pes");
    block.m_bDisplayData = TRUE;
    block.m_Flag32 = 0;
    block.m_ExtraBlocks = 2;
    block.m_ThumbnailWidth = 2;
    block.m_ThumbnailHeight = 3;
    block.m_Header36 = 1;
    block.m_Header37 = 0xFE;
    block.m_Header38 = 3;
    block.m_Header39 = 4;
    block.m_Header40 = 5;
    block.m_AltHeader40 = 6; // stands in byte 40 because byte 37 is 0xFE
    block.m_HeaderWord41 = 0x1234;
    block.m_HeaderWord43 = 0xABCD;
    block.m_bThreadCode = TRUE;
    block.SetColorData(0, Bytes({10, 20, 30}));
    // The colour list between these two stays empty on purpose: its area must still be written, as
    // 0xFF and spaces, so that the third one keeps its place.
    block.SetColorData(2, Bytes({5}));
    block.SetSewData(1, Codes(1, 1, {}));
    block.SetSewFlag(1, 0);

    std::vector<BYTE> control;
    AppendText(control, "LA:flowerpa");
    AppendRepeated(control, 8, ' ');
    control.push_back(0x0D);
    AppendRepeated(control, 11, ' ');
    // Bytes 31 to 47 in order: display flag, m_Flag32, extra blocks, thumbnail width and height,
    // header bytes 36 to 40, two words with the low byte first, thread code flag, and two spaces.
    // A set flag is 0xFF; a clear m_Flag32 is 0x00.
    Append(control, Bytes({0xFF, 0x00, 2, 2, 3, 1, 0xFE, 3, 4, 6, 0x34, 0x12, 0xCD, 0xAB, 0xFF, ' ', ' '}));
    // Three colours give the count byte 2. With 124 spaces after them the area is 1 + 3 + 124 =
    // 128 bytes.
    Append(control, Bytes({0x02, 10, 20, 30}));
    AppendRepeated(control, 124, ' ');
    control.push_back(0xFF);
    AppendRepeated(control, 127, ' ');
    // One colour gives the count byte 0, which is not the same as the 0xFF of an empty list.
    Append(control, Bytes({0x00, 5}));
    AppendRepeated(control, 126 + 80, ' ');

    const std::vector<BYTE> bytes = PecBytes(block);
    // The first and third sew records are bare 7-byte headers. The second adds the 6 bytes of
    // Codes(1, 1, {}), a 5-byte code header and the end code, which makes 13.
    ASSERT_EQ(bytes.size(), 512u + 7 + 13 + 7);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 512), control);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 512 + 7, bytes.begin() + 512 + 14),
              Bytes({0, 0, 13, 0, 0, '1', 0x00})); // the second block, flag clear

    CMExeEmb loaded;
    // The block holds no thumbnail, so none was stored, yet loading the machine form reads one of
    // the announced 2 x 3 bytes. Without these 6 bytes the load would run into the end of the
    // data.
    const std::vector<BYTE> oneThumbnail(6, 0x77);
    std::vector<BYTE> withThumbnail = bytes;
    Append(withThumbnail, oneThumbnail);
    EXPECT_EQ(Loaded(withThumbnail, [&](CArchive& ar) { loaded.SerializePEC(ar); }), 0u);
    block.m_Header40 = 6; // the byte holds the alternative value only
    ExpectSameBlockForm(loaded, block);
    EXPECT_EQ(loaded.m_Header40, 6);
    EXPECT_EQ(loaded.m_Thumbnails, std::vector<std::vector<BYTE>>{oneThumbnail});

    // Without 0xFE in byte 37 byte 40 is the header byte itself.
    block.m_Header37 = 0x20;
    block.m_Header40 = 0x33;
    EXPECT_EQ(PecBytes(block)[40], 0x33);
}

TEST(MachineBlockLabel, IsTheFileNameCutToEightCharacters) {
    // A backslash, a slash or a colon ends the directory part. Only the last extension is dropped,
    // so "a.b.c" gives "a.b", and the dot in "designs.v2/" is not taken for one.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\designs\\flowerpattern.pes", "flowerpa"},
        {"/home/me/designs/flowerpattern.pes", "flowerpa"},
        {"rose.pes", "rose"},
        {"designs.v2/noextension", "noextens"},
        {"a.b.c", "a.b"},
        {"D:card.pes", "card"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& [path, label] : cases) {
        CMExeEmb block;
        block.SetLabelName(path);
        // Streaming a null char pointer is undefined, so the failure message puts a word in its
        // place.
        EXPECT_EQ(block.GetLabelName(), label) << (path ? path : "null");
    }
}

TEST(MachineBlockLabel, LoadingEndsTheLabelAtASpaceOrAfterEightCharacters) {
    // Each area must be exactly 16 characters long, because the copy below takes 16 without
    // looking for a terminator.
    const std::pair<const char*, const char*> cases[] = {
        {"ab cdefghijklmno", "ab"}, {"abcdefghijklmnop", "abcdefgh"}, {"abcdefgh ijklmno", "abcdefgh"},
        {"                ", ""}};
    for (const auto& [area, label] : cases) {
        std::vector<BYTE> bytes = DefaultControl();
        std::copy(area, area + 16, bytes.begin() + 3);
        Append(bytes, Bytes({0, 0, 7, 0, 0, '1', 0xFF}));
        CMExeEmb block;
        Loaded(bytes, [&](CArchive& ar) { block.SerializePEC(ar); });
        EXPECT_EQ(block.GetLabelName(), label);
    }
}

TEST(MachineSewBlock, StoresTheTwentyFourBitLengthAndReadsEveryHeaderForm) {
    CMExeEmb block;
    const std::vector<BYTE> codes(1000, 0x01);
    block.SetSew1Data(codes.data(), 1000);
    const std::vector<BYTE> stored = PecBytes(block);
    // 1000 codes and the 7-byte header make 1007, or 0x0003EF, stored with the low byte first.
    EXPECT_EQ(std::vector<BYTE>(stored.begin() + 512, stored.begin() + 519), Bytes({0, 0, 0xEF, 0x03, 0, '1', 0xFF}));

    // Two zero bytes in front mark the 24-bit length. The digit tells how many bytes follow it
    // before the codes, the flag being the first, so the headers are 4, 6, 7 and 8 bytes long and
    // the lengths 1004, 1006, 1007 and 1008. All four must yield the same 1000 codes.
    struct Case {
        const char* what;
        std::vector<BYTE> head;
    } forms[] = {
        {"16-bit, digit 1", Bytes({0xEC, 0x03, '1', 0xFF})},
        {"16-bit, digit 3", Bytes({0xEE, 0x03, '3', 0xFF, 0xAA, 0xBB})},
        {"24-bit, digit 1", Bytes({0, 0, 0xEF, 0x03, 0x00, '1', 0xFF})},
        {"24-bit, digit 2", Bytes({0, 0, 0xF0, 0x03, 0x00, '2', 0xFF, 0xAA})},
    };
    for (const Case& c : forms) {
        std::vector<BYTE> bytes = DefaultControl();
        Append(bytes, c.head);
        Append(bytes, codes);
        CMExeEmb loaded;
        EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { loaded.SerializePEC(ar); }), 0u) << c.what;
        EXPECT_EQ(loaded.GetSewBlock(0).codes, codes) << c.what;
        EXPECT_EQ(loaded.GetSewBlock(0).flag, 1) << c.what;
    }
}

// Outside input that contradicts itself is refused with the archive exception; a length beyond
// the data is refused before anything is allocated for it.
TEST(MachineSewBlock, RefusesContradictoryOrOverlongRecords) {
    struct Case {
        const char* what;
        std::vector<BYTE> afterControl;
        int cause;
    } cases[] = {
        {"digit 0", Bytes({0xEC, 0x03, '0', 0xFF}), CArchiveException::genericException},
        {"no digit", Bytes({0xEC, 0x03, 'A', 0xFF}), CArchiveException::genericException},
        {"length shorter than the header", Bytes({0, 0, 0x05, 0, 0, '1', 0xFF}), CArchiveException::genericException},
        {"16-bit length shorter than the header", Bytes({0x03, 0x00, '1', 0xFF}), CArchiveException::genericException},
        {"length beyond the data", Bytes({0, 0, 0xFF, 0xFF, 0xFF, '1', 0xFF, 1, 2, 3}), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = DefaultControl();
        Append(bytes, c.afterControl);
        CMExeEmb block;
        try {
            Loaded(bytes, [&](CArchive& ar) { block.SerializePEC(ar); });
            // Reached only if the load did not throw. Without it, input that is wrongly accepted
            // would pass the test in silence.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
    }

    // A colour count that runs past its 128-byte area.
    std::vector<BYTE> bytes = DefaultControl();
    // 0x7F stands for 128 colours, which with the count byte would need 129 bytes.
    bytes[48] = 0x7F;
    Append(bytes, Bytes({0, 0, 7, 0, 0, '1', 0xFF}));
    CMExeEmb block;
    EXPECT_THROW(Loaded(bytes, [&](CArchive& ar) { block.SerializePEC(ar); }), CArchiveException);
    bytes[48] = 0x7E; // 127 colours fill it exactly
    Loaded(bytes, [&](CArchive& ar) { block.SerializePEC(ar); });
    EXPECT_EQ(block.GetColorCount(), 127);
}

TEST(MachineBlockForm, BothFormsRoundTripAndReadTheirThumbnails) {
    CMExeEmb block = SmallBlock();
    block.m_ExtraBlocks = 1;
    block.SetSewData(1, Codes(5, 5, Bytes({0x01, 0x01})));
    block.SetColorData(1, Bytes({9}));

    CMExeEmb archived;
    // A result of 0 means that the archive form read all three thumbnails, one more than the two
    // colours of the first block.
    EXPECT_EQ(Loaded(ArchiveBytes(block), [&](CArchive& ar) { archived.Serialize(ar); }), 0u);
    EXPECT_EQ(archived.m_Thumbnails, block.m_Thumbnails); // colour count + 1
    EXPECT_TRUE(archived.GetSewBlock(1).codes.empty());   // the archive form has one sew block
    EXPECT_EQ(archived.GetSewBlock(1).colors, Bytes({9}));

    CMExeEmb pec;
    const std::vector<BYTE> bytes = PecBytes(block);
    // Three thumbnails of 6 bytes were stored but the machine form reads back one, so 12 bytes are
    // left.
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { pec.SerializePEC(ar); }), 2u * 6); // reads one thumbnail
    ExpectSameBlockForm(pec, block);
    EXPECT_EQ(pec.m_Thumbnails, std::vector<std::vector<BYTE>>{block.m_Thumbnails[0]});
}

TEST(MachineBlockForm, ThumbnailsAreStoredAtTheAnnouncedSize) {
    CMExeEmb block;
    block.m_ThumbnailWidth = 2;
    block.m_ThumbnailHeight = 2;
    const std::vector<BYTE> shortImage = Bytes({1, 2}), longImage = Bytes({1, 2, 3, 4, 5, 6});
    block.AddFonts(shortImage.data(), 2);
    block.AddFonts(longImage.data(), 6);
    const std::vector<BYTE> bytes = PecBytes(block);
    // Each image takes 2 x 2 = 4 bytes whatever was handed in: the short one is filled up with
    // zeros and the long one is cut.
    ASSERT_EQ(bytes.size(), 512u + 7 + 8);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 8, bytes.end()), Bytes({1, 2, 0, 0, 1, 2, 3, 4}));
}

TEST(MachineExtraBlocks, RoundTripWithUndefinedColoursReadAs65) {
    CMExeEmb block = SmallBlock();
    // The colours go out unchanged, as the bytes below show. The replacement by 65 happens on
    // loading: 0, 95 and 200 become 65, while 94 is kept.
    block.SetColorData(0, Bytes({0, 94, 95, 200}));
    block.m_ThreadLCDData.resize(1); // fewer than the colours: the rest goes out as zeros
    const std::vector<BYTE> codes = Stored([&](CArchive& ar) { block.SerializeAdditionalColorCodes(ar); });
    ASSERT_EQ(codes.size(), 128u);
    EXPECT_EQ(std::vector<BYTE>(codes.begin(), codes.begin() + 6), Bytes({3, 0, 94, 95, 200, ' '}));

    CMExeEmb loaded = SmallBlock();
    // Starting from colours of 1 makes sure that no expected value was already there before the
    // load.
    loaded.SetColorData(0, Bytes({1, 1, 1, 1}));
    Loaded(codes, [&](CArchive& ar) { loaded.SerializeAdditionalColorCodes(ar); });
    EXPECT_EQ(loaded.GetSewBlock(0).colors, Bytes({65, 94, 65, 65}));

    const std::vector<BYTE> lcd = Stored([&](CArchive& ar) { block.SerializeThreadLCDData(ar); });
    // One 144-byte image goes out for each of the four colours, although only one is held. The
    // later lists are sized by the colour count in the same way.
    ASSERT_EQ(lcd.size(), 4u * 144);
    Loaded(lcd, [&](CArchive& ar) { loaded.SerializeThreadLCDData(ar); });
    ASSERT_EQ(loaded.m_ThreadLCDData.size(), 4u);
    EXPECT_EQ(loaded.m_ThreadLCDData[0], block.m_ThreadLCDData[0]);
    EXPECT_EQ(loaded.m_ThreadLCDData[3], CMExeEmb::LCDImage{});

    const std::vector<BYTE> rgb = Stored([&](CArchive& ar) { block.SerializeRGBData(ar); });
    // Three bytes per colour, red first. The two values held fill 6 bytes, and zeros stand for the
    // other two colours.
    EXPECT_EQ(rgb, Bytes({1, 2, 3, 250, 251, 252, 0, 0, 0, 0, 0, 0}));
    Loaded(rgb, [&](CArchive& ar) { loaded.SerializeRGBData(ar); });
    ASSERT_EQ(loaded.m_RGBValues.GetSize(), 4);
    EXPECT_EQ(loaded.m_RGBValues[1], RGB(250, 251, 252));

    block.m_bThreadCode = FALSE; // stored whatever the flag says
    const std::vector<BYTE> threads = Stored([&](CArchive& ar) { block.SerializeThreadCode(ar); });
    // Each colour takes three bytes, the code byte and then its word with the low byte first, so
    // 0x1234 appears as 0x34, 0x12.
    EXPECT_EQ(threads, Bytes({3, 0x34, 0x12, 4, 0x02, 0x01, 0, 0, 0, 0, 0, 0}));
    Loaded(threads, [&](CArchive& ar) { loaded.SerializeThreadCode(ar); });
    EXPECT_EQ(loaded.m_ThreadCodeWords[1], 0x0102);
    loaded.m_bThreadCode = FALSE; // read only when the flag says they are there
    EXPECT_EQ(Loaded(threads, [&](CArchive& ar) { loaded.SerializeThreadCode(ar); }), threads.size());
}

// Every form of a block cut short is reported as the end of the file, and the block keeps what
// it held.
TEST(MachineBlockForm, TruncatedAtEveryLengthFailsCleanly) {
    using Serializer = std::function<void(CMExeEmb&, CArchive&)>;
    const std::pair<const char*, Serializer> forms[] = {
        {"archive form", [](CMExeEmb& b, CArchive& ar) { b.Serialize(ar); }},
        {"machine form", [](CMExeEmb& b, CArchive& ar) { b.SerializePEC(ar); }},
        {"colour codes", [](CMExeEmb& b, CArchive& ar) { b.SerializeAdditionalColorCodes(ar); }},
        {"display images", [](CMExeEmb& b, CArchive& ar) { b.SerializeThreadLCDData(ar); }},
        {"RGB values", [](CMExeEmb& b, CArchive& ar) { b.SerializeRGBData(ar); }},
        {"thread codes", [](CMExeEmb& b, CArchive& ar) { b.SerializeThreadCode(ar); }},
    };
    for (const auto& form : forms) {
        const char* what = form.first;
        // The lambdas below capture this reference. A structured binding in its place could not be
        // captured before C++20.
        const Serializer& serialize = form.second;
        CMExeEmb source = SmallBlock();
        std::vector<BYTE> bytes = Stored([&](CArchive& ar) { serialize(source, ar); });
        CMExeEmb full = SmallBlock();
        // Cuts off what a full load leaves unread, such as the two surplus thumbnails of the
        // machine form. Otherwise the longest cuts would still load and be reported as wrongly
        // accepted.
        bytes.resize(bytes.size() - Loaded(bytes, [&](CArchive& ar) { serialize(full, ar); }));
        // Runs from no bytes at all to one byte short of what the load needs, so every pass has to
        // fail with endOfFile.
        for (size_t n = 0; n < bytes.size(); ++n) {
            CMExeEmb block = SmallBlock();
            const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
            try {
                Loaded(cut, [&](CArchive& ar) { serialize(block, ar); });
                ADD_FAILURE() << what << " accepted at " << n << " bytes";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << what << " at " << n;
            }
            ExpectSameBlockForm(block, source);
        }
    }
}

// Blocks damaged anywhere either load or raise the archive exception; what loads can be measured,
// checked, corrected and stored again.
TEST(MachineBlockForm, DamagedBlocksLoadOrFailCleanly) {
    CMExeEmb source = SmallBlock();
    source.m_ExtraBlocks = 2;
    source.SetSewData(2, Codes(5, 5, Bytes({0x81, 0x01, 0x02, 0xA0, 0x01, 0xA0, 0x02})));
    const std::vector<BYTE> bytes = PecBytes(source);
    // The fixed seed makes mt19937 give the same sequence each time, so a failing pass can be
    // reproduced.
    std::mt19937 random(11);
    int loaded = 0;
    for (int i = 0; i < 4000; ++i) {
        std::vector<BYTE> damaged = bytes;
        // Overwrites one to three bytes. A place can be drawn twice, or a byte can get its old
        // value again, so some passes change less than they draw.
        for (int flips = 1 + int(random() % 3); flips > 0; --flips) {
            // Half of the damage goes to the control bytes that describe what follows.
            const size_t at = random() % 2 ? 31 + random() % 17 : random() % damaged.size();
            damaged[at] = BYTE(random());
        }
        CMExeEmb block;
        try {
            Loaded(damaged, [&](CArchive& ar) { block.SerializePEC(ar); });
        } catch (const CArchiveException&) {
            // Only the archive exception counts as a proper refusal; any other kind escapes and
            // fails the test.
            continue;
        }
        ++loaded;
        // The results are not compared, since damaged data has no expected ones. These calls lie
        // outside the try block, so an exception from any of them fails the test.
        int w = 0, h = 0;
        block.GetEmbInfo(w, h);
        block.GetStitchCount();
        LONG total = 0;
        CSize area;
        block.ChkPesFormat(WORD(random() % 6), &total, area);
        block.CorrectKx4Error();
        PecBytes(block);
    }
    // Guards against an empty success: if nearly every damaged block were refused, the calls above
    // would hardly be exercised.
    EXPECT_GT(loaded, 100);
}

TEST(MachineBlockCopy, CopyTakesEveryFieldAndFillsWhatTheSourceLacks) {
    const CMExeEmb source = SmallBlock();
    CMExeEmb target;
    // The temporary vector lives until the end of this statement, so its pointer holds for the
    // whole call but not beyond it.
    target.AddFonts(Bytes({9}).data(), 1); // held before: replaced, not kept
    ASSERT_EQ(target.CopyMExeEmb(source), 1);
    ExpectSameBlockForm(target, source);
    EXPECT_EQ(target.m_AltHeader40, 0x41);
    EXPECT_EQ(target.m_HostValues, source.m_HostValues);
    EXPECT_EQ(target.m_Thumbnails, source.m_Thumbnails);
    EXPECT_EQ(target.m_ThreadLCDData, source.m_ThreadLCDData);
    EXPECT_EQ(target.m_ThreadCodeWords[1], 0x0102);

    // A source short of entries: zeros stand in, nothing is read past its end.
    CMExeEmb lacking = SmallBlock();
    lacking.m_Thumbnails.pop_back();
    lacking.m_RGBValues.RemoveAt(1);
    lacking.m_bThreadCode = FALSE;
    ASSERT_EQ(target.CopyMExeEmb(lacking), 1);
    // One missing thumbnail turns all three into zeros, not just the last, and their number still
    // follows from the two colours plus one.
    EXPECT_EQ(target.m_Thumbnails, std::vector<std::vector<BYTE>>(3, std::vector<BYTE>(6, 0)));
    ASSERT_EQ(target.m_RGBValues.GetSize(), 2);
    EXPECT_EQ(target.m_RGBValues[1], 0u);
    EXPECT_EQ(target.m_ThreadCodeWords[0], 0);

    // Copying a block onto itself must not empty it before reading from it; the codes compared
    // next are those of the earlier copy.
    ASSERT_EQ(target.CopyMExeEmb(target), 1);
    EXPECT_EQ(target.GetSewBlock(0).codes, lacking.GetSewBlock(0).codes);
}

TEST(MachineBlockCopy, AssignmentReplacesTheTargetOrRefusesAShortSource) {
    CMExeEmb target = SmallBlock();
    CMExeEmb source;
    source.SetLabelName("other");
    source.m_Header37 = 0xFE;
    source.m_AltHeader40 = 0x99;
    // An array cannot have zero elements, so this one supplies a valid pointer for an image of
    // length 0. That length suits the fresh block's thumbnail size of 0 x 0, and one image is
    // enough for a block without colours.
    const BYTE empty[1] = {};
    source.AddFonts(empty, 0);
    target = source;
    ExpectSameBlockForm(target, source);
    // The lists that SmallBlock had filled in the target are emptied, not merged with those of the
    // source.
    EXPECT_TRUE(target.m_Thumbnails.size() == 1 && target.m_ThreadLCDData.empty() && target.m_RGBValues.IsEmpty());

    const CMExeEmb before = SmallBlock();
    // Each entry makes one list shorter than the two colours call for. Where CopyMExeEmb fills
    // such gaps with zeros, assignment throws, and the target must still have its own label
    // afterwards.
    std::vector<std::function<void(CMExeEmb&)>> shortOf = {
        [](CMExeEmb& b) { b.m_Thumbnails.pop_back(); },
        [](CMExeEmb& b) { b.m_ThreadLCDData.pop_back(); },
        [](CMExeEmb& b) { b.m_RGBValues.RemoveAt(0); },
        [](CMExeEmb& b) { b.m_ThreadCodeWords.RemoveAt(0); },
    };
    for (const auto& shorten : shortOf) {
        CMExeEmb shortSource = SmallBlock();
        shorten(shortSource);
        CMExeEmb kept = SmallBlock();
        kept.SetLabelName("kept");
        EXPECT_THROW(kept = shortSource, CInvalidArgException);
        EXPECT_EQ(kept.GetLabelName(), "kept");
    }
    CMExeEmb self = SmallBlock();
    // The cast only gives a const reference to the same object, so the block is source and target
    // at once.
    self = static_cast<const CMExeEmb&>(self);
    ExpectSameBlockForm(self, before);
}

TEST(MachineStitchCount, CountsStitchesUntilTheWalkEnds) {
    // In the first case 01 02, 81 00 05 and 7F 85 00 are the three stitches. The jump, mark,
    // colour change and value codes between them are passed over without being counted. The case
    // that ends in a lone 0x01 counts 1, because half a stitch is none.
    const std::pair<std::vector<BYTE>, int> cases[] = {
        {Codes(10, 10, Bytes({0x01, 0x02, 0x81, 0x00, 0x05, 0x90, 0x00, 0x90, 0x00, 0xFE, 0xB0, 0x01, 0xC0, 0x03,
                              0xE0, 0x00, 0xE2, 0x00, 0x7F, 0x85, 0x00})),
         3},
        {Codes(10, 10, Bytes({0x01, 0x02, 0xB1, 0x01, 0x01})), 1}, // a byte that starts no code ends it
        {Bytes({0xF0, 10, 0, 10, 0, 0x01, 0x02, 0x01}), 1},          // so does the end of the data
        {Bytes({0xF0, 10, 0}), 0},
        {Bytes({}), 0},
        {Bytes({0x82, 10, 0x01, 0x01, 0x05, 0x05, 0x01, 0x02}), 1}, // a six-byte header
    };
    for (const auto& [codes, count] : cases) {
        CMExeEmb block;
        block.SetSew1Data(codes.data(), int(codes.size()));
        EXPECT_EQ(block.GetStitchCount(), count) << testing::PrintToString(codes);
    }
}

TEST(MachineBlockInfo, SizeComesFromEveryHeaderForm) {
    struct Case {
        std::vector<BYTE> codes;
        int result, width, height;
    } cases[] = {
        {Bytes({0xF0, 0x10, 0x27, 0x20, 0x4E, 0xFF}), 0, 10000, 20000},
        {Bytes({0xF1, 100, 0, 200, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0xFF}), 0, 104, 206},
        {Bytes({0x85, 0x86, 1, 2, 3, 4, 0xFF}), 0, 9, 12},
        {Bytes({0x05, 0x06, 0xFF}), 0, 5, 6},
        // The block reads the two-byte header's height as the whole byte.
        {Bytes({0x05, 0x86, 0xFF}), 0, 5, 134},
        {Bytes({0xF0, 0x10, 0x27, 0x20}), 1, 0, 0},
        {Bytes({}), 1, 0, 0},
    };
    for (const Case& c : cases) {
        CMExeEmb block;
        block.SetSew1Data(c.codes.data(), int(c.codes.size()));
        // Starting at -1 shows that a failed call still sets both sizes to 0.
        int w = -1, h = -1;
        EXPECT_EQ(block.GetEmbInfo(w, h), c.result);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << testing::PrintToString(c.codes);
    }
}

// A block moves without copying its arrays, also when a vector of blocks grows.
static_assert(std::is_nothrow_move_constructible_v<CMExeEmb>);

TEST(MachineBlockCopies, BlocksMoveWithoutCopyingTheirArrays) {
    std::vector<CMExeEmb> blocks(1);
    blocks[0].m_RGBValues.Add(0x123456);
    const DWORD* rgb = blocks[0].m_RGBValues.GetData();
    // Asking for more than the present capacity forces a new allocation. The vector then moves its
    // elements only because the move constructor cannot throw; otherwise it would copy them, and
    // the array address compared next would change.
    blocks.reserve(blocks.capacity() + 4);
    EXPECT_EQ(blocks[0].m_RGBValues.GetData(), rgb);
    EXPECT_EQ(blocks[0].m_RGBValues[0], 0x123456u);
}
