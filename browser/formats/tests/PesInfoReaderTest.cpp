#include "browser/formats/PesInfoReader.h"
#include "browser/formats/tests/FormatsSupport.h"

#include <gtest/gtest.h>

using namespace FormatsTest;

namespace {

BOOL ReadInfo(const Bytes& file, PesDesignInfo& info) {
    return PesInfo::Read(file.data(), file.size(), info);
}

struct InfoOwner {
    PesDesignInfo info;
    ~InfoOwner() { delete[] info.m_pMachineBlocks; }
};

} // namespace

TEST(PesInfoReader, VersionTextsFollowTheFileVersion) {
    for (const auto& [version, text] : std::vector<std::pair<const char*, const char*>>{
             {"0093", "9.3"}, {"0090", "9.0"}, {"0055", "5.5"}, {"0020", "2.0"}, {"0001", "1.0"}, {"00x3", ""}})
        EXPECT_EQ(PesInfo::VersionText(version), CString(text)) << version;
}

TEST(PesInfoReader, HeaderGivesTextsHoopRotationAndBlocks) {
    Header90 h;
    h.texts = {"Rose", "Ann", "garden", "spring", "note"};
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
    ASSERT_EQ(info.m_nMachineBlocks, 1);
    EXPECT_EQ(info.TotalColors(), 3);
}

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
    user.sheet = 254;
    user.userW = 350;
    user.userH = 350;
    Header90 sections;
    sections.parts = 4;
    sections.custom = 1;
    sections.customW = 400;
    sections.customH = 300;
    sections.partial = 0;
    sections.overlap = 50;
    Header90 twoPart;
    twoPart.parts = 2;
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
        EXPECT_EQ(owner.info.m_nMachineBlocks, int(c.blocks.size())) << c.what;
    }
    InfoOwner grid;
    ASSERT_TRUE(ReadInfo(PesFile("0093", sections,
                                 {Block({1}, 0xFF, 0, 0), Block({1}, 0xFF, 1, 0), Block({1}, 0xFF, 2, 0),
                                  Block({1}, 0xFF, 0, 1)}),
                         grid.info));
    EXPECT_EQ(grid.info.m_sizeGrid, CSize(3, 2));
    EXPECT_EQ(grid.info.m_sizeHeader, CSize(400, 300));
    EXPECT_EQ(grid.info.m_sizeSectionHoop, CSize(100, 100));
    EXPECT_EQ(grid.info.m_nOverlap, 50);
}

TEST(PesInfoReader, OlderHeadersGiveTheHoopSizeItself) {
    Bytes v80;
    Le(v80, 1, 2);
    Text(v80, "10");
    for (int i = 0; i < 5; ++i)
        ArchiveString(v80, i == 0 ? "Old" : "");
    Le(v80, 0, 2);   // OptimizeHoopChange
    Le(v80, 0, 2);   // custom flag
    Le(v80, 130, 2); // hoop size
    Le(v80, 180, 2);
    Le(v80, 1, 2);   // rotated
    Bytes v30;
    Le(v30, 1, 2);
    Le(v30, 0, 2);
    Le(v30, 180, 2);
    Le(v30, 130, 2);
    struct Case {
        const char* version;
        Bytes fields;
        CSize hoop;
        int rotated;
        const char* text;
        const char* firstText;
    };
    for (const Case& c : {Case{"0080", v80, CSize(130, 180), 1, "8.0", "Old"}, Case{"0030", v30, CSize(180, 130), 0, "3.0", ""}}) {
        InfoOwner owner;
        ASSERT_TRUE(ReadInfo(OlderPesFile(c.version, c.fields, {Block()}), owner.info)) << c.version;
        EXPECT_EQ(owner.info.m_sizeHoop, c.hoop) << c.version;
        EXPECT_EQ(owner.info.m_nRotated, c.rotated) << c.version;
        EXPECT_EQ(owner.info.m_strVersion, CString(c.text)) << c.version;
        EXPECT_EQ(owner.info.m_strDesignText[0], CString(c.firstText)) << c.version;
        EXPECT_EQ(owner.info.m_nLayoutKind, 0) << c.version;
    }
}

TEST(PesInfoReader, DamagedFilesAreRefusedAtEveryLength) {
    Header90 h;
    h.parts = 2;
    const Bytes file = PesFile("0093", h, {Block({1, 2}), Block({3})});
    // Every cut before the end of the second block is refused; nothing reads outside the bytes.
    const std::size_t offset = std::size_t(file[8]) | std::size_t(file[9]) << 8;
    const std::size_t blocksEnd = offset + BlocksSize({Block({1, 2}), Block({3})});
    for (std::size_t n = 0; n < blocksEnd; n += (n < 200 ? 1 : 97)) {
        const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(n));
        InfoOwner owner;
        EXPECT_FALSE(ReadInfo(cut, owner.info)) << n;
        EXPECT_EQ(owner.info.m_pMachineBlocks, nullptr) << n;
    }
    struct Bad {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    for (const Bad& bad : {Bad{"magic", 1, 'X'}, Bad{"version", 5, 'A'}, Bad{"section offset", 11, 0x7F},
                           Bad{"section offset inside the first bytes", 9, 0}, Bad{"part count", 13, 0x7F}}) {
        Bytes changed = file;
        changed[bad.at] = bad.value;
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
    other[19] = 0xFE;
    EXPECT_FALSE(IsPenCardBlock(other.data(), other.size(), 3));
    // Shorter than the signature, or a different colour count: an ordinary block.
    EXPECT_FALSE(IsPenCardBlock(pen.data(), 19, 3));
    EXPECT_FALSE(IsPenCardBlock(pen.data(), pen.size(), 2));
    EXPECT_FALSE(IsPenCardBlock(pen.data(), pen.size(), 4));
    EXPECT_FALSE(IsPenCardBlock(nullptr, 0, 0));
}
