// CCardWriterDevice: the card writer's own commands over the USB transport: small vendor control
// requests, block transfers of card memory on the bulk pipes, the stored status byte, and the
// handshake the writer asks before every transfer. It repeats what fails and answers with a small
// result code (0 done, 1 to 7 the writer's status, 8 device failure, 9 a buffer shorter than the
// length asked, 10 handshake refused, 13 a status without known meaning) that the card session
// maps onto its own results. One object serves one card operation.
#pragma once

#include "editor/model/io/cards/UsbCardWriter.h"

#include <array>
#include <span>

// The writer's rule for the handshake answer. None ships: the rule belongs to the writer and no
// independent description of it exists, so without a strategy every handshake counts as refused.
class ICardHandshake {
public:
    static constexpr int ChallengeSize = 4;
    static constexpr int InfoSize = 9;
    static constexpr int AnswerSize = 4;
    virtual ~ICardHandshake() = default;
    // The answer to a challenge, from the nine bytes of device information; false when there is
    // none.
    virtual bool Answer(std::span<const BYTE, ChallengeSize> challenge, std::span<const BYTE, InfoSize> info,
                        std::span<BYTE, AnswerSize> answer) = 0;

protected:
    ICardHandshake() = default;
    ICardHandshake(const ICardHandshake&) = default;
    ICardHandshake& operator=(const ICardHandshake&) = default;
};

// What a card operation needs to reach the writer; all borrowed.
struct CardWriterSetup {
    IUsbBus* bus = nullptr;
    std::vector<CardWriterId> ids;
    IClock* clock = nullptr;
    ICardHandshake* handshake = nullptr;
};

class CCardWriterDevice {
public:
    enum Result : int {
        Done = 0,
        NoCard = 1,
        Refused = 5,
        DeviceFailure = 8,
        BadBuffer = 9,
        HandshakeRefused = 10,
        UnknownStatus = 13,
    };
    enum Request : BYTE {
        ReqStatus = 1,
        ReqPrepareWrite = 2,
        ReqCardId = 3,
        ReqChallenge = 5,
        ReqAnswer = 7,
        ReqCardCheck = 14,
    };
    enum BlockCode : BYTE {
        CodeReadCard = 8,
        CodeWriteCard = 9,
        CodeReadInfo = 10,
        CodeReadStatus = 12,
        CodeWriteStatus = 13,
    };
    static constexpr BYTE VendorIn = 0xC2;
    static constexpr BYTE VendorOut = 0x42;
    static constexpr int RequestTimeoutMs = 12000;
    static constexpr int PrepareTimeoutMs = 182000;
    static constexpr int RecoveryWaitMs = 1000;
    static constexpr int InfoBlockLength = 128;
    static constexpr int InfoBytesKept = ICardHandshake::InfoSize;

    // Opens nothing yet; refreshes the status with retries.
    explicit CCardWriterDevice(const CardWriterSetup& setup);
    ~CCardWriterDevice() = default;
    CCardWriterDevice(const CCardWriterDevice&) = delete;
    CCardWriterDevice& operator=(const CCardWriterDevice&) = delete;

    // 0 ready (the status is known), 1 no writer, 2 a writer attached that does not answer.
    int GetState() const;
    void Refresh(BOOL withRetries);
    BOOL ControlInWithRetry(std::span<BYTE> reply, const UsbSetupPacket& packet, int timeoutMs);

    BOOL RequestStatus(BYTE& reply, BOOL withRetries);
    BOOL RequestPrepareWrite(BYTE& reply, BYTE cardType);
    BOOL RequestCardId(std::span<BYTE, 2> reply, BYTE selector);
    BOOL RequestChallenge(std::span<BYTE, 4> reply);
    BOOL SendAnswer(BYTE& reply, std::span<const BYTE, 4> answer);
    BOOL RequestCardCheck(BYTE& reply);

    // Block commands; the buffer holds the bytes that go on the pipe (twice the length for the
    // information block). A buffer shorter than that fails before anything is sent.
    BOOL ReadBlock(BYTE code, DWORD address, std::span<BYTE> buffer, DWORD length);
    BOOL WriteBlock(BYTE code, DWORD address, std::span<const BYTE> buffer, DWORD length, BYTE cardType);
    BOOL ReadCardBlock(DWORD address, std::span<BYTE> buffer, DWORD length);
    BOOL WriteCardBlock(DWORD address, std::span<const BYTE> buffer, DWORD length, BYTE cardType);
    BOOL ReadInfoBlock(DWORD address, std::span<BYTE> buffer, DWORD length);
    BOOL ReadStatusBlock(DWORD address, std::span<BYTE> buffer, DWORD length);
    BOOL WriteStatusBlock(DWORD address, std::span<const BYTE> buffer, DWORD length);

    BOOL Handshake(int& accepted);
    int PrepareWrite(BYTE cardType);
    int ReadData(DWORD address, std::span<BYTE> buffer, DWORD length);
    int WriteData(DWORD address, std::span<const BYTE> buffer, DWORD length, BYTE cardType);
    int QueryStatus();

    // For tests: the status (-1 while unknown) and the information the handshake gets.
    int GetStatus() const { return m_status; }
    const std::array<BYTE, InfoBytesKept>& GetDeviceInfo() const { return m_info; }

private:
    BOOL SendBlockHeader(BYTE code, DWORD address, DWORD length, BYTE cardType);

    CUsbCardWriter m_transport;
    IClock& m_clock;
    ICardHandshake* m_handshake;
    int m_status = -1;
    std::array<BYTE, InfoBytesKept> m_info{};
};
