// The card writer's transport and device commands against the simulated writer: the requests and
// block commands byte for byte, the waits in virtual time, the status mapping, the handshake and
// the retries of reads and writes.
#include "editor/model/io/cards/CardWriterDevice.h"
#include "editor/model/io/tests/CardWriterSim.h"

#include "platform/os/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CardDeviceTest : ::testing::Test {
    CSimCardWriter writer;
    CVirtualClock clock;
    CTestHandshake handshake;
    CardWriterSetup Setup(ICardHandshake* h) { return SimSetup(writer, clock, h); }
};

TEST_F(CardDeviceTest, RequestsGoOutAsTheirSetupPackets) {
    CCardWriterDevice device(Setup(&handshake));
    ASSERT_EQ(device.GetState(), 0);
    writer.packets.clear();
    BYTE reply = 0;
    std::array<BYTE, 2> id{};
    std::array<BYTE, 4> challenge{};
    ASSERT_TRUE(device.RequestStatus(reply, TRUE));
    ASSERT_TRUE(device.RequestPrepareWrite(reply, 1));
    ASSERT_TRUE(device.RequestCardId(id, 1));
    ASSERT_TRUE(device.RequestChallenge(challenge));
    ASSERT_TRUE(device.SendAnswer(reply, std::array<BYTE, 4>{0x01, 0x02, 0x03, 0x04}));
    ASSERT_TRUE(device.RequestCardCheck(reply));
    const std::vector<UsbSetupPacket> expected = {
        {0xC2, 1, 0, 0, 1}, {0xC2, 2, 1, 0, 1}, {0xC2, 3, 1, 0, 2}, {0xC2, 5, 0, 0, 4}, {0xC2, 7, 0x0201, 0x0403, 1}, {0xC2, 14, 0, 0, 1},
    };
    EXPECT_EQ(writer.packets, expected);
}

TEST_F(CardDeviceTest, BlockCommandsCarryAddressAndLengthAndMoveTheirBytes) {
    writer.InsertBlankCard(0x80000);
    CCardWriterDevice device(Setup(&handshake));
    writer.packets.clear();
    writer.bulkReads.clear();
    std::vector<BYTE> data(300, 0xAB);
    ASSERT_EQ(device.WriteData(0x12345, data, 300, 1), 0);
    // Card check, challenge, answer, the write command with the card type, the status after it.
    ASSERT_EQ(writer.packets.size(), 5u);
    EXPECT_EQ(writer.packets[3], (UsbSetupPacket{0x42, 9, 1, 0, 8}));
    EXPECT_EQ(writer.packets[4], (UsbSetupPacket{0xC2, 1, 0, 0, 1}));
    EXPECT_EQ(writer.memory[0x12345], 0xAB);
    EXPECT_EQ(writer.bulkWrites.back(), 300);

    std::vector<BYTE> back(300);
    ASSERT_EQ(device.ReadData(0x12345, back, 300), 0);
    EXPECT_EQ(back, data);
    EXPECT_EQ(writer.packets.back(), (UsbSetupPacket{0x42, 8, 0, 0, 8}));

    // The information block: length 128, 256 bytes on the pipe.
    std::vector<BYTE> info(256);
    writer.bulkReads.clear();
    ASSERT_TRUE(device.ReadInfoBlock(0, info, 128));
    EXPECT_EQ(writer.bulkReads, std::vector<int>{256});
    EXPECT_EQ(writer.packets.back(), (UsbSetupPacket{0x42, 10, 0, 0, 8}));
    EXPECT_EQ(info, writer.info);
    // And the nine bytes the handshake gets came from it.
    EXPECT_TRUE(std::equal(device.GetDeviceInfo().begin(), device.GetDeviceInfo().end(), writer.info.begin()));
}

TEST_F(CardDeviceTest, NoWriterWaitsThreeRecoveryRoundsInVirtualTime) {
    writer.attached = false;
    CCardWriterDevice device(Setup(&handshake));
    EXPECT_EQ(device.GetState(), 1);
    EXPECT_EQ(clock.sleeps, (std::vector<int>{1000, 1000, 1000}));
}

TEST_F(CardDeviceTest, AttachedWriterThatCannotBeOpenedIsStateTwoWithoutWaiting) {
    writer.openable = false;
    CCardWriterDevice device(Setup(&handshake));
    EXPECT_EQ(device.GetState(), 2);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(CardDeviceTest, StoredStatusBytesMapToResults) {
    const struct {
        BYTE status;
        int result;
    } cases[] = {{0, 13}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 5}, {7, 6}, {8, 13}, {254, 13}, {255, 7}};
    for (const auto& c : cases) {
        writer.storedStatus = c.status;
        CCardWriterDevice device(Setup(&handshake));
        EXPECT_EQ(device.QueryStatus(), c.result) << int(c.status);
        EXPECT_EQ(writer.storedStatus, 0xFF) << "cleared after reading";
    }
}

TEST_F(CardDeviceTest, ReadDataChecksForACardOnlyBeforeItsSecondTry) {
    writer.InsertBlankCard(0x80000);
    writer.cardReadsBeforeFailure = 0;
    writer.storedStatus = 4;
    CCardWriterDevice device(Setup(&handshake));
    writer.packets.clear();
    std::vector<BYTE> buffer(16);
    EXPECT_EQ(device.ReadData(0, buffer, 16), 4);
    ASSERT_FALSE(writer.packets.empty());
    EXPECT_EQ(writer.packets.front().request, CCardWriterDevice::ReqChallenge);
    EXPECT_EQ(writer.CountRequests(CCardWriterDevice::ReqCardCheck), 1);
    EXPECT_EQ(writer.CountRequests(CCardWriterDevice::CodeReadCard), 2);
}

TEST_F(CardDeviceTest, WriteDataAnswersOneAtOnceWithoutACard) {
    writer.InsertBlankCard(0x80000);
    writer.cardPresent = false;
    CCardWriterDevice device(Setup(&handshake));
    writer.packets.clear();
    std::vector<BYTE> data(16);
    EXPECT_EQ(device.WriteData(0, data, 16, 0), 1);
    EXPECT_EQ(writer.packets.size(), 1u);
}

TEST_F(CardDeviceTest, RefusedOrMissingHandshakeGivesTen) {
    writer.InsertBlankCard(0x80000);
    std::vector<BYTE> data(16);
    {
        writer.challenge = {9, 9, 9, 9};
        class CWrongHandshake final : public ICardHandshake {
            bool Answer(std::span<const BYTE, 4>, std::span<const BYTE, 9>, std::span<BYTE, 4> a) override {
                std::fill(a.begin(), a.end(), BYTE(0));
                return true;
            }
        } wrong;
        CCardWriterDevice device(Setup(&wrong));
        EXPECT_EQ(device.ReadData(0, data, 16), 10);
        EXPECT_EQ(device.WriteData(0, data, 16, 0), 10);
    }
    CCardWriterDevice device(Setup(nullptr));
    EXPECT_EQ(device.ReadData(0, data, 16), 10);
    EXPECT_EQ(writer.cardReads, 0);
}

TEST_F(CardDeviceTest, ShortBufferGivesNineBeforeAnythingIsSent) {
    CCardWriterDevice device(Setup(&handshake));
    writer.packets.clear();
    std::vector<BYTE> buffer(15);
    EXPECT_EQ(device.ReadData(0, buffer, 16), 9);
    EXPECT_EQ(device.WriteData(0, buffer, 16, 0), 9);
    EXPECT_TRUE(writer.packets.empty());
}

TEST_F(CardDeviceTest, WriteSucceedsWhenTheStatusAfterItFails) {
    writer.InsertBlankCard(0x80000);
    writer.failStatusAfterWrite = true;
    CCardWriterDevice device(Setup(&handshake));
    std::vector<BYTE> data(16, 0x42);
    EXPECT_EQ(device.WriteData(0, data, 16, 0), 0);
    EXPECT_EQ(writer.memory[0], 0x42);
}

TEST_F(CardDeviceTest, PrepareWriteRefusalAndFailure) {
    CCardWriterDevice device(Setup(&handshake));
    EXPECT_EQ(device.PrepareWrite(0), 0);
    EXPECT_EQ(writer.packets.back(), (UsbSetupPacket{0xC2, 2, 0, 0, 1}));
    writer.prepareReply = 0;
    EXPECT_EQ(device.PrepareWrite(0), 5);
}

TEST(UsbCardWriterTest, PipeThatNeverOpensIsTriedTenTimesWithGrowingSleeps) {
    CSimCardWriter writer;
    CVirtualClock clock;
    CUsbCardWriter transport(writer, {{1, 2}}, clock);
    ASSERT_TRUE(transport.Open());
    writer.answers = false;
    std::vector<BYTE> buffer(4);
    EXPECT_EQ(transport.ReadPipe(buffer), -1);
    EXPECT_EQ(clock.sleeps, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    EXPECT_FALSE(transport.IsOpen()) << "closed after the failure";
    writer.answers = true;
    const int opens = writer.opens;
    EXPECT_TRUE(transport.Probe());
    EXPECT_EQ(writer.opens, opens + 1) << "opened afresh";
}

TEST(UsbCardWriterTest, IdsComeFromTheSettingsAndShipEmpty) {
    QTemporaryDir folder;
    SettingsStore::SetFolder(folder.path().toStdString());
    SettingsStore settings("Test\\Cards", "Hoopdesk");
    EXPECT_TRUE(CardWriterIdsFromSettings(settings, kCardWriterSection).empty());
    settings.WriteString(kCardWriterSection, "VendorID", "0x1234");
    settings.WriteString(kCardWriterSection, "ProductID", "bad");
    EXPECT_TRUE(CardWriterIdsFromSettings(settings, kCardWriterSection).empty());
    settings.WriteString(kCardWriterSection, "ProductID", "0x10000");
    EXPECT_TRUE(CardWriterIdsFromSettings(settings, kCardWriterSection).empty()) << "beyond a USB id";
    settings.WriteString(kCardWriterSection, "ProductID", "0");
    EXPECT_TRUE(CardWriterIdsFromSettings(settings, kCardWriterSection).empty());
    // Decimal even with a leading zero: not the octal 174.
    settings.WriteString(kCardWriterSection, "ProductID", "0256");
    EXPECT_EQ(CardWriterIdsFromSettings(settings, kCardWriterSection),
              (std::vector<CardWriterId>{{0x1234, 256}, {0x1234, 257}, {0x1234, 258}, {0x1234, 259}}));
    settings.WriteString(kCardWriterSection, "ProductID", "0xFFFE");
    EXPECT_EQ(CardWriterIdsFromSettings(settings, kCardWriterSection),
              (std::vector<CardWriterId>{{0x1234, 0xFFFE}, {0x1234, 0xFFFF}})) << "no id beyond 0xFFFF";
    // Without ids no writer is looked for at all.
    CSimCardWriter writer;
    CVirtualClock clock;
    CUsbCardWriter transport(writer, {}, clock);
    EXPECT_FALSE(transport.Open());
    EXPECT_FALSE(transport.IsAttached());
}

} // namespace
