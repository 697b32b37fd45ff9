// A card writer in memory for the card tests: it answers the writer's vendor requests and block
// commands as the device commands expect, holds a card (chip ids, mirrored memory, stored status),
// records every setup packet, and fails where a test asks. With it goes a clock in virtual time
// and a handshake rule of our own that the simulated writer checks.
#pragma once

#include "editor/model/io/cards/CardWriterDevice.h"

#include <vector>

class CVirtualClock final : public IClock {
public:
    void SleepFor(int ms) override {
        sleeps.push_back(ms);
        now += uint64_t(ms);
    }
    uint64_t SteadyMs() const override { return now; }
    int64_t WallSeconds() const override { return 1700000000 + int64_t(now / 1000); }

    std::vector<int> sleeps;
    uint64_t now = 123456;
};

// Answer = challenge XOR the first four information bytes XOR 0x5A.
class CTestHandshake final : public ICardHandshake {
public:
    bool Answer(std::span<const BYTE, ChallengeSize> challenge, std::span<const BYTE, InfoSize> info,
                std::span<BYTE, AnswerSize> answer) override {
        for (int k = 0; k < AnswerSize; ++k)
            answer[size_t(k)] = BYTE(challenge[size_t(k)] ^ info[size_t(k)] ^ 0x5A);
        return true;
    }
};

class CSimCardWriter final : public IUsbBus {
public:
    CSimCardWriter();

    // The writer.
    bool attached = true;   // a device with the ids is on the bus
    bool openable = true;   // and may be opened
    bool answers = true;    // it answers requests at all
    BYTE status = 0x00;     // reply to the status request
    BYTE storedStatus = 0xFF;
    BYTE prepareReply = 1;
    std::array<BYTE, 4> challenge = {0x11, 0x22, 0x33, 0x44};
    std::vector<BYTE> info; // 256 bytes
    // The card.
    bool cardPresent = true;
    std::array<BYTE, 2> chipId0 = {0x00, 0x23};
    std::array<BYTE, 2> chipId1 = {0x00, 0x00};
    std::vector<BYTE> memory; // mirrored: addresses wrap at its size
    // Faults: card writes (code 9) that succeed before every further one fails; -1 never.
    int cardWritesBeforeFailure = -1;
    int cardReadsBeforeFailure = -1;
    bool failStatusAfterWrite = false;

    // What went out.
    std::vector<UsbSetupPacket> packets;
    std::vector<int> bulkReads;  // lengths
    std::vector<int> bulkWrites;
    std::vector<uint8_t> clearedHalts;
    int opens = 0;
    int cardWrites = 0;
    int cardReads = 0;

    // A blank card of the size (0xFF everywhere) with a known chip.
    void InsertBlankCard(int size, std::array<BYTE, 2> id0 = {0x00, 0x23}, std::array<BYTE, 2> id1 = {0x00, 0x00});
    // The requests of one kind that went out.
    int CountRequests(BYTE request) const;

    UsbOpenResult Open(uint16_t vendor, uint16_t product, std::unique_ptr<IUsbDevice>& device) override;

    // The device side, used by the opened device.
    int ControlIn(const UsbSetupPacket& p, uint8_t* data);
    int ControlOut(const UsbSetupPacket& p, const uint8_t* data);
    int BulkRead(uint8_t* data, int length);
    int BulkWrite(const uint8_t* data, int length);

private:
    BYTE m_pendingCode = 0;
    DWORD m_pendingAddress = 0;
    DWORD m_pendingLength = 0;
};

// The setup every card test uses: the simulated writer under ids of its own.
CardWriterSetup SimSetup(CSimCardWriter& writer, CVirtualClock& clock, ICardHandshake* handshake);
