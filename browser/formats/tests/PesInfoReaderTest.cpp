/*
 * Builds native design files byte by byte and checks what PesInfo::Read makes of them, from
 * version 0001 to 0093. PesFile writes the newer header from a Header90; OlderFields and
 * OlderPesFile write the older ones, whose fields differ by version. The cases cover hoop,
 * rotation, layout kind, flags, texts and section grid, then files cut short or altered, which
 * must be refused. The last test checks the card block test, which works on bare bytes without a
 * file.
 */
#include "browser/formats/PesInfoReader.h"
#include "browser/formats/tests/FormatsSupport.h"

#include <gtest/gtest.h>

using namespace FormatsTest;

namespace {

BOOL ReadInfo(const Bytes& file, PesDesignInfo& info) {
    return PesInfo::Read(file.data(), file.size(), info);
}

// Each case takes a new one: a refused read leaves the information as it was, so a reused object
// would still show the values of the case before.
struct InfoOwner {
    PesDesignInfo info;
};

} // namespace

// The last two digits give the text, "0055" becoming "5.5". "0001" is the exception: it gives
// "1.0", not "0.1". One character that is no digit, as in "00x3", empties the whole text.
TEST(PesInfoReader, VersionTextsFollowTheFileVersion) {
    for (const auto& [version, text] : std::vector<std::pair<const char*, const char*>>{
             {"0093", "9.3"}, {"0090", "9.0"}, {"0055", "5.5"}, {"0020", "2.0"}, {"0001", "1.0"}, {"00x3", ""}})
        EXPECT_EQ(PesInfo::VersionText(version), CString(text)) << version;
}

TEST(PesInfoReader, HeaderGivesTextsHoopRotationAndBlocks) {
    Header90 h;
    h.texts = {"Rose", "Ann", "garden", "spring", "note"};
    // Sheet entry 1 is the 130 x 180 hoop expected below; the size itself is not written in this
    // header.
    h.sheet = 1;
    h.rotated = 1;
    InfoOwner owner;
    ASSERT_TRUE(ReadInfo(PesFile("0093", h, {Block({5, 7, 9})}), owner.info));
    const PesDesignInfo& info = owner.info;
    EXPECT_EQ(info.m_strVersion, CString("9.3"));
    EXPECT_EQ(info.m_bHasDesignTexts, 1);
    EXPECT_EQ(info.m_strDesignText[0], CString("Rose"));
    EXPECT_EQ(info.m_strDesignText[4], CString("note"));
    EXPECT_EQ(info.m_sizeHoop, CSize(130, 180));
    EXPECT_EQ(info.m_nRotated, 1);
    EXPECT_EQ(info.m_nLayoutKind, 0);
    ASSERT_EQ(info.MachineBlockCount(), 1);
    EXPECT_EQ(info.TotalColors(), 3);
}

// One part on sheet 0 gives layout kind 0, sheet entry 12 gives 1, a custom page of sections gives
// 2 and two parts without a custom page give 3. Each case also states the flags and the hoop.
TEST(PesInfoReader, LayoutKindsAndFlagsComeFromTheHeader) {
    struct Case {
        const char* what;
        const char* version;
        Header90 header;
        std::vector<CMExeEmb> blocks;
        int kind;
        unsigned flags;
        CSize hoop;
    };
    Header90 hoop12;
    hoop12.sheet = 12;
    Header90 user;
    // With entry 254 the hoop is taken from the user width and height in the file instead of from
    // a listed size.
    user.sheet = 254;
    user.userW = 350;
    user.userH = 350;
    Header90 sections;
    // The part count has to match the blocks written after the header; each file made from this
    // header gets four.
    sections.parts = 4;
    sections.custom = 1;
    sections.customW = 400;
    sections.customH = 300;
    // The sections' own hoop comes from this entry: 0 gives 100 x 100, while the 400 x 300 of the
    // custom page is reported apart as m_sizeHeader.
    sections.partial = 0;
    sections.overlap = 50;
    Header90 twoPart;
    twoPart.parts = 2;
    // The top bit of the class character carries the cutwork flag beside the digit: '2' is 0x32
    // and becomes 0xB2. From version 0092 on it is reported as flag 1; in 0091 the same bit is
    // ignored.
    twoPart.class0 = 0x80 | '2';
    twoPart.class1 = '0';
    Header90 cutwork;
    cutwork.class0 = 0x80 | '1';
    const std::vector<Case> cases{
        {"hoop entry 12", "0093", hoop12, {Block()}, 1, 0, CSize(100, 172)},
        {"user hoop from the file", "0093", user, {Block()}, 0, 0, CSize(350, 350)},
        {"sections on a grid", "0093", sections,
         {Block({1}, 0xFF, 0, 0), Block({1}, 0xFF, 1, 0), Block({1}, 0xFF, 0, 1), Block({1}, 0xFF, 1, 1)}, 2, 0,
         CSize(100, 100)},
        {"two parts, cutwork", "0093", twoPart, {Block(), Block()}, 3, 1, CSize(100, 100)},
        {"cutwork flag", "0092", cutwork, {Block()}, 0, 1, CSize(100, 100)},
        {"no flags before 0092", "0091", cutwork, {Block()}, 0, 0, CSize(100, 100)},
    };
    for (const Case& c : cases) {
        InfoOwner owner;
        ASSERT_TRUE(ReadInfo(PesFile(c.version, c.header, c.blocks), owner.info)) << c.what;
        EXPECT_EQ(owner.info.m_nLayoutKind, c.kind) << c.what;
        EXPECT_EQ(owner.info.m_nFlags, c.flags) << c.what;
        EXPECT_EQ(owner.info.m_sizeHoop, c.hoop) << c.what;
        EXPECT_EQ(owner.info.MachineBlockCount(), int(c.blocks.size())) << c.what;
    }
    InfoOwner grid;
    ASSERT_TRUE(ReadInfo(PesFile("0093", sections,
                                 {Block({1}, 0xFF, 0, 0), Block({1}, 0xFF, 1, 0), Block({1}, 0xFF, 2, 0),
                                  Block({1}, 0xFF, 0, 1)}),
                         grid.info));
    // The grid follows from the blocks' positions, not from their number: the highest column is 2
    // and the highest row is 1, giving 3 x 2 with four of the six cells filled.
    EXPECT_EQ(grid.info.m_sizeGrid, CSize(3, 2));
    EXPECT_EQ(grid.info.m_sizeHeader, CSize(400, 300));
    EXPECT_EQ(grid.info.m_sizeSectionHoop, CSize(100, 100));
    EXPECT_EQ(grid.info.m_nOverlap, 50);
}

namespace {

// The header fields of the versions before "0090", in each version's order (the colours, grid and
// image blocks after them are not read).
struct OlderHeader {
    int parts = 1;
    int hoopFlag = 0; // "0001"
    int w = 100, h = 100;
    int custom = 0, rotated = 0, entry3 = 0, customW = 0, customH = 0, partialW = 0, partialH = 0, overlap = 0;
    std::string firstText;
};

// Writes one version's fields in file order; number is the version as two digits, with "0001"
// passed as 10. Order and presence both matter, since the fields carry no tags and one word too
// many shifts all that follow. With empty texts, version 20 takes 8 bytes, 30 takes 12, 40 takes
// 19, 60 takes 31 and 80 takes 33.
Bytes OlderFields(int number, const OlderHeader& o) {
    Bytes b;
    // This version stores no hoop size, just a flag that selects one, so the function ends here.
    if (number == 10) {
        Le(b, o.hoopFlag, 2);
        Le(b, 1, 2); // MaskType
        return b;
    }
    if (number >= 25)
        Le(b, o.parts, 2);
    if (number >= 40) {
        Text(b, "10");
        for (int i = 0; i < 5; ++i)
            ArchiveString(b, i == 0 ? o.firstText : "");
    }
    if (number >= 25)
        Le(b, 0, 2); // OptimizeHoopChange
    if (number >= 60)
        Le(b, o.custom, 2);
    Le(b, o.w, 2);
    Le(b, o.h, 2);
    if (number == 80)
        Le(b, o.rotated, 2);
    // From version 60 on, these six words stand where the versions before have a single flag.
    if (number >= 60)
        for (int v : {o.entry3, o.customW, o.customH, o.partialW, o.partialH, o.overlap})
            Le(b, v, 2);
    else
        Le(b, 0, 2); // the non-standard-size flag
    Le(b, 7, 2);     // background colour
    return b;
}

} // namespace

// Versions without a rotate flag show a turn through the stored size: 180 x 130 is read as the 130
// x 180 hoop, turned. Comparing width with height is not enough to decide this, as the 300 x 200
// cases show.
TEST(PesInfoReader, OlderHeadersGiveTheHoopSizeTurnsAndSections) {
    struct Case {
        const char* version;
        int number;
        OlderHeader header;
        CSize hoop;
        int rotated;
        int layout;
        const char* text;
    };
    OlderHeader large;
    // Flag 1 selects 130 x 180; the default 0 selects 100 x 100.
    large.hoopFlag = 1;
    OlderHeader turned30;
    turned30.w = 180;
    turned30.h = 130;
    OlderHeader wide30;
    wide30.w = 300;
    wide30.h = 200;
    OlderHeader listed30;
    listed30.w = 200;
    listed30.h = 300;
    OlderHeader named40;
    named40.firstText = "Rose";
    OlderHeader turned60;
    // Turned back this is 100 x 172, the same hoop as sheet entry 12 in the newer header, and it
    // gives layout kind 1 here too.
    turned60.w = 172;
    turned60.h = 100;
    OlderHeader flagged80;
    flagged80.w = 130;
    flagged80.h = 300;
    flagged80.rotated = 1;
    OlderHeader unturned80;
    unturned80.w = 180;
    unturned80.h = 130;
    for (const Case& c : {
             Case{"0001", 10, OlderHeader{}, CSize(100, 100), 0, 0, "1.0"},
             Case{"0001", 10, large, CSize(130, 180), 0, 0, "1.0"},
             Case{"0020", 20, turned30, CSize(130, 180), 1, 0, "2.0"},
             Case{"0030", 30, turned30, CSize(130, 180), 1, 0, "3.0"},
             // 300 x 200 is a hoop of its own; 200 x 300 is how a turned 300 x 200 page was stored.
             Case{"0030", 30, wide30, CSize(300, 200), 0, 0, "3.0"},
             Case{"0030", 30, listed30, CSize(300, 200), 1, 0, "3.0"},
             Case{"0040", 40, named40, CSize(100, 100), 0, 0, "4.0"},
             Case{"0060", 60, turned60, CSize(100, 172), 1, 1, "6.0"},
             Case{"0080", 80, flagged80, CSize(130, 300), 1, 1, "8.0"},
             // "0080" has its rotate flag: a stored size is never turned.
             Case{"0080", 80, unturned80, CSize(180, 130), 0, 0, "8.0"},
         }) {
        InfoOwner owner;
        // Several cases share a version, so the label adds the stored size to tell them apart.
        const std::string label = std::string(c.version) + " " + std::to_string(c.header.w) + "x" + std::to_string(c.header.h);
        ASSERT_TRUE(ReadInfo(OlderPesFile(c.version, OlderFields(c.number, c.header), {Block()}), owner.info)) << label;
        EXPECT_EQ(owner.info.m_sizeHoop, c.hoop) << label;
        EXPECT_EQ(owner.info.m_nRotated, c.rotated) << label;
        EXPECT_EQ(owner.info.m_nLayoutKind, c.layout) << label;
        EXPECT_EQ(owner.info.m_strVersion, CString(c.text)) << label;
        EXPECT_EQ(owner.info.m_strDesignText[0], CString(c.header.firstText.c_str())) << label;
        // Whether a file has texts depends on its version, not on their content: version 40 and
        // later report 1 even when all five are empty.
        EXPECT_EQ(owner.info.m_bHasDesignTexts, c.number >= 40 ? 1 : 0) << label;
    }
}

TEST(PesInfoReader, OlderCustomPagesAreSectionsWithTheirSizesAndOverlap) {
    for (const auto& [version, number] : std::vector<std::pair<const char*, int>>{{"0070", 70}, {"0080", 80}}) {
        OlderHeader o;
        o.parts = 2;
        o.custom = 1;
        // This page size appears in none of the expected values: for a custom page the sizes have
        // to come from the custom and partial fields.
        o.w = 200;
        o.h = 200;
        o.customW = 380;
        o.customH = 160;
        o.partialW = 130;
        o.partialH = 180;
        o.overlap = 125;
        InfoOwner owner;
        ASSERT_TRUE(ReadInfo(OlderPesFile(version, OlderFields(number, o), {Block({1}, 0xFF, 0, 0), Block({2}, 0xFF, 1, 0)}),
                             owner.info))
            << version;
        EXPECT_EQ(owner.info.m_nLayoutKind, 2) << version;
        EXPECT_EQ(owner.info.m_sizeHeader, CSize(380, 160)) << version;
        EXPECT_EQ(owner.info.m_sizeSectionHoop, CSize(130, 180)) << version;
        // Two blocks in columns 0 and 1 of row 0 make a grid of 2 x 1.
        EXPECT_EQ(owner.info.m_sizeGrid, CSize(2, 1)) << version;
        EXPECT_EQ(owner.info.m_nOverlap, 125) << version;
        EXPECT_EQ(owner.info.MachineBlockCount(), 2) << version;
    }
}

TEST(PesInfoReader, DamagedFilesAreRefusedAtEveryLength) {
    Header90 h;
    h.parts = 2;
    const Bytes file = PesFile("0093", h, {Block({1, 2}), Block({3})});
    // Every cut before the end of the second block is refused; nothing reads outside the bytes.
    const std::size_t offset = std::size_t(file[8]) | std::size_t(file[9]) << 8;
    // With empty texts the header fields take 89 bytes, so the section starts at 12 + 89 = 101.
    // The limit is the end of the blocks; the colour codes and images written after them are not
    // part of this check.
    const std::size_t blocksEnd = offset + BlocksSize({Block({1, 2}), Block({3})});
    // Every length below 200 is tried, which takes in the whole header and the start of the
    // section; after that each step is 97 bytes.
    for (std::size_t n = 0; n < blocksEnd; n += (n < 200 ? 1 : 97)) {
        const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(n));
        InfoOwner owner;
        EXPECT_FALSE(ReadInfo(cut, owner.info)) << n;
        EXPECT_TRUE(owner.info.m_MachineBlocks.empty()) << n;
    }
    struct Bad {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case changes one field of a good file. 0x7F in byte 11 is the offset's highest byte and
    // puts the section far beyond the end; in byte 13 it raises the part count from 2 to 0x7F02,
    // or 32514, with two blocks present.
    for (const Bad& bad : {Bad{"magic", 1, 'X'}, Bad{"version", 5, 'A'}, Bad{"section offset", 11, 0x7F},
                           Bad{"section offset inside the first bytes", 9, 0}, Bad{"part count", 13, 0x7F}}) {
        Bytes changed = file;
        changed[bad.at] = bad.value;
        // Byte 9 is already 0 in this file, so it is the 4 in byte 8 that moves the offset to 4,
        // inside the magic, version and offset at the start.
        if (bad.at == 9)
            changed[8] = 4;
        InfoOwner owner;
        EXPECT_FALSE(ReadInfo(changed, owner.info)) << bad.what;
    }
}

TEST(PesInfoReader, PenCardBlocksAreKnownByTheirOwnBytes) {
    const Bytes pen{0xF0, 0x64, 0x00, 0x50, 0x00, 0xE0, 0x01, 0xB0, 0x01, 0x14, 0x00, 0xB0,
                    0x02, 0x6C, 0x00, 0xB0, 0x01, 0x14, 0x00, 0xFF, 0x12};
    EXPECT_TRUE(IsPenCardBlock(pen.data(), pen.size(), 3));
    Bytes other = pen;
    // Index 19 is the twentieth byte, so the comparison has to reach at least that far; a block of
    // 19 bytes is too short to match.
    other[19] = 0xFE;
    EXPECT_FALSE(IsPenCardBlock(other.data(), other.size(), 3));
    // Shorter than the signature, or a different colour count: an ordinary block.
    EXPECT_FALSE(IsPenCardBlock(pen.data(), 19, 3));
    EXPECT_FALSE(IsPenCardBlock(pen.data(), pen.size(), 2));
    EXPECT_FALSE(IsPenCardBlock(pen.data(), pen.size(), 4));
    // An empty block with a null pointer is an ordinary block, not an error.
    EXPECT_FALSE(IsPenCardBlock(nullptr, 0, 0));
}
