// Card sessions against the simulated writer with a card in memory: what a blank, written,
// foreign or old card gives, the capacity and class rules, a write cut short, write then read,
// and the progress steps.
#include "editor/model/io/cards/CardSession.h"
#include "editor/model/io/tests/CardDesigns.h"
#include "editor/model/io/tests/CardWriterSim.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Owned = std::vector<std::unique_ptr<CMExeEmb>>;

struct CardSessionTest : ::testing::Test {
    CSimCardWriter writer;
    CVirtualClock clock;
    CTestHandshake handshake;
    Owned owned;
    CardDesigns designs;

    CCardSession Session() {
        CCardSession session(SimSetup(writer, clock, &handshake));
        session.Init(FALSE, {"Veldora", true, "9, 0, 1"});
        return session;
    }
    void SetDesigns(int n, int colours = 2, int width = 1200) {
        owned.clear();
        designs.clear();
        for (int i = 0; i < n; ++i) {
            owned.push_back(MakeCardDesign({.colours = i % 2 ? 1 : colours, .width = width, .display = true, .codes = true, .seed = i}));
            designs.push_back(owned.back().get());
        }
    }
    void SignCard(BYTE mark, WORD secondMark) {
        std::memcpy(writer.memory.data() + 368, CCardImage::SignatureText, 14);
        writer.memory[272] = mark;
        writer.memory[278] = BYTE(secondMark);
        writer.memory[279] = BYTE(secondMark >> 8);
    }
};

TEST_F(CardSessionTest, IdentityTextsFromBuildConstants) {
    CCardSession session(SimSetup(writer, clock, &handshake));
    session.Init(FALSE, {"Veldora", false, "9, 0 ,1"});
    EXPECT_EQ(session.Identity().product, "Veldora");
    EXPECT_EQ(session.Identity().program, "Veldora DV");
    EXPECT_EQ(session.Identity().version, "9.0.1");
    EXPECT_EQ(session.Identity().date.size(), std::strlen("2023/11/14 date"));
    session.Init(FALSE, {"", true, "1"});
    EXPECT_EQ(session.Identity().product, "Hoopsuite");
    EXPECT_EQ(session.Identity().version, "1.06 version");
}

TEST_F(CardSessionTest, StatusesMapToResults) {
    const int expected[] = {23, 14, 15, 16, 17, 18, 19, 20, 1, 21, 12, 13, 22, 23, 23};
    for (int status = 0; status < 15; ++status)
        EXPECT_EQ(CCardSession::CardStatusToResult(status), expected[status]) << status;
}

TEST_F(CardSessionTest, BlankCardIsWritableAndReadsBlank) {
    writer.InsertBlankCard(0x80000);
    SetDesigns(3);
    int imageSize = 0, used = 0;
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 24);
    EXPECT_EQ(imageSize, 0x80000);
    EXPECT_GT(used, 17019);
    Owned read;
    EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 9);
}

// The design browser checks a card with no designs before it reads it: a written card passes.
TEST_F(CardSessionTest, ACheckWithoutDesignsPassesAWrittenCardForReading) {
    writer.InsertBlankCard(0x100000, {0x00, 0x00}, {0x00, 0xD5});
    SetDesigns(2);
    ASSERT_EQ(Session().WriteCard(designs, nullptr, nullptr, nullptr), 24);
    int imageSize = 0, used = 0;
    EXPECT_EQ(Session().CheckCardCapacity(CardDesigns{}, imageSize, used, nullptr), 24);
    EXPECT_EQ(imageSize, 0x100000);
    EXPECT_EQ(used, 0);
    Owned read;
    EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 24);
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(CardSessionTest, WriteThenReadGivesTheDesignsAndTheSameCardTwiceGivesTen) {
    writer.InsertBlankCard(0x100000, {0x00, 0x00}, {0x00, 0xD5});
    SetDesigns(5);
    std::vector<int> steps;
    auto record = [](void* context, int percent) { static_cast<std::vector<int>*>(context)->push_back(percent); };
    CCardSession session = Session();
    ASSERT_EQ(session.WriteCard(designs, record, &steps, nullptr), 24);
    EXPECT_EQ(steps, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_EQ(writer.memory[368], 'm') << "signature completed last";
    Owned read;
    ASSERT_EQ(session.ReadCard(read, nullptr, nullptr), 24);
    ASSERT_EQ(read.size(), designs.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->GetColorCount(), designs[i]->GetColorCount());
        EXPECT_EQ(read[i]->GetSewLength(), designs[i]->GetSewLength());
        EXPECT_EQ(read[i]->m_Thumbnails, designs[i]->m_Thumbnails);
    }
    Owned again;
    EXPECT_EQ(session.ReadCard(again, nullptr, nullptr), 10);
    EXPECT_TRUE(again.empty());
}

TEST_F(CardSessionTest, WriteCutAfterChunkThreeLeavesAnUnsignedCard) {
    writer.InsertBlankCard(0x80000);
    writer.cardWritesBeforeFailure = 3;
    writer.storedStatus = 2;
    SetDesigns(2);
    EXPECT_EQ(Session().WriteCard(designs, nullptr, nullptr, nullptr), 15);
    EXPECT_EQ(writer.memory[368], 0xFF);
    EXPECT_EQ(writer.memory[369], 'o') << "the first chunk went out";
    writer.cardWritesBeforeFailure = -1;
    Owned read;
    EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 9) << "reads as unsigned";
}

TEST_F(CardSessionTest, CardsThatAreNotOursOrNotThere) {
    SetDesigns(2);
    int imageSize = 0, used = 0;
    Owned read;
    {
        writer.InsertBlankCard(0x80000);
        writer.cardPresent = false;
        EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 2);
    }
    {
        writer.InsertBlankCard(0x80000);
        SignCard('A', 0x1234);
        writer.memory[183] = 0x00;
        EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 4);
        EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 8) << "signed, not a user-type card";
        writer.memory[183] = 0xF1;
        writer.memory[384] = 0xFF;
        writer.memory[339] = 0;
        writer.memory[340] = 0;
        writer.memory[341] = 0;
        EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 4) << "user-type card of another kind";
    }
    {
        writer.InsertBlankCard(0x80000);
        SignCard(0x5F, 0xFFFB);
        writer.memory[183] = 0;
        EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 5);
        EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 5);
    }
    {
        // An unknown chip: its size found by mirroring, but never written or read.
        writer.InsertBlankCard(0x80000, {0, 0}, {0, 0});
        EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 3);
        EXPECT_EQ(Session().ReadCard(read, nullptr, nullptr), 3);
    }
    {
        writer.attached = false;
        EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 1);
        writer.attached = true;
        writer.openable = false;
        EXPECT_EQ(Session().WriteCard(designs, nullptr, nullptr, nullptr), 0);
    }
    EXPECT_TRUE(read.empty());
}

TEST_F(CardSessionTest, CountsAndClasses) {
    writer.InsertBlankCard(0x200000, {0, 0}, {0, 0xD5});
    int imageSize = 0, used = 0;
    // 81 class-0 designs do not fit; with class 1 demanded only 256 would be too many.
    SetDesigns(81, 2, 800);
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 6);
    const int one = 1;
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, &one), 24);
    // Class 0 is refused: its machine block is not ours to write.
    SetDesigns(2, 2, 800);
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 23);
    EXPECT_EQ(Session().WriteCard(designs, nullptr, nullptr, nullptr), 23);
    EXPECT_EQ(Session().WriteCard(designs, nullptr, nullptr, &one), 24);
    // A demanded class below the largest.
    SetDesigns(2, 2, 1500);
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, &one), 23);
    // Too many designs.
    SetDesigns(256, 1, 1200);
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 6);
}

TEST_F(CardSessionTest, DesignsTooLargeForTheCardGiveSix) {
    writer.InsertBlankCard(0x80000);
    owned.clear();
    designs.clear();
    // Twenty designs of 30,000 bytes of stitch data each.
    for (int i = 0; i < 20; ++i) {
        auto design = MakeCardDesign({.colours = 2, .width = 1200, .seed = i});
        std::vector<BYTE> codes(design->GetSewData(), design->GetSewData() + design->GetSewLength() - 1);
        codes.resize(30000, 0x01);
        codes.push_back(0xFF);
        design->SetSew1Data(codes.data(), int(codes.size()));
        owned.push_back(std::move(design));
        designs.push_back(owned.back().get());
    }
    int imageSize = 0, used = 0;
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 6);
    EXPECT_EQ(imageSize, 0x80000);
}

TEST_F(CardSessionTest, DesignsACardCannotHoldGiveTwentyFiveAndWriteNothing) {
    writer.InsertBlankCard(0x80000);
    SetDesigns(3);
    owned[1]->m_ExtraBlocks = 1;
    const std::vector<BYTE> before = writer.memory;
    int imageSize = 0, used = 0;
    EXPECT_EQ(Session().CheckCardCapacity(designs, imageSize, used, nullptr), 25);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(Session().WriteCard(designs, nullptr, nullptr, nullptr), 25);
    EXPECT_EQ(writer.memory, before);
}

} // namespace
