#include "editor/model/io/cards/CardWriterDevice.h"

#include <algorithm>

namespace {

UsbSetupPacket CardVendorIn(BYTE request, WORD value, WORD index, WORD length) {
    return UsbSetupPacket{CCardWriterDevice::VendorIn, request, value, index, length};
}

IClock& CardSetupClock(const CardWriterSetup& setup) { return setup.clock ? *setup.clock : SystemClock(); }

} // namespace

CCardWriterDevice::CCardWriterDevice(const CardWriterSetup& setup)
    : m_transport(*setup.bus, setup.ids, CardSetupClock(setup)), m_clock(CardSetupClock(setup)),
      m_handshake(setup.handshake) {
    Refresh(TRUE);
}

int CCardWriterDevice::GetState() const {
    if (m_status >= 0)
        return 0;
    return m_transport.IsAttached() ? 2 : 1;
}

void CCardWriterDevice::Refresh(BOOL withRetries) {
    m_status = -1;
    m_info.fill(0);
    if (!m_transport.Probe() && m_transport.IsAttached())
        return;
    BYTE status = 0;
    if (RequestStatus(status, withRetries))
        m_status = status;
    // The information block is read even when the status request failed.
    std::array<BYTE, 2 * InfoBlockLength> info{};
    if (ReadInfoBlock(0, info, InfoBlockLength))
        std::copy_n(info.begin(), InfoBytesKept, m_info.begin());
}

BOOL CCardWriterDevice::ControlInWithRetry(std::span<BYTE> reply, const UsbSetupPacket& packet, int timeoutMs) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (m_transport.ControlIn(reply, packet, timeoutMs) >= 0)
            return TRUE;
        bool ready = false;
        for (int round = 0; round < 3 && !ready; ++round) {
            m_clock.SleepFor(RecoveryWaitMs);
            Refresh(FALSE);
            ready = GetState() == 0;
        }
        if (!ready)
            return FALSE;
    }
    return FALSE;
}

BOOL CCardWriterDevice::RequestStatus(BYTE& reply, BOOL withRetries) {
    const UsbSetupPacket packet = CardVendorIn(ReqStatus, 0, 0, 1);
    std::span<BYTE> out(&reply, 1);
    if (withRetries)
        return ControlInWithRetry(out, packet, RequestTimeoutMs);
    return m_transport.ControlIn(out, packet, RequestTimeoutMs) >= 0 ? TRUE : FALSE;
}

BOOL CCardWriterDevice::RequestPrepareWrite(BYTE& reply, BYTE cardType) {
    return ControlInWithRetry(std::span<BYTE>(&reply, 1), CardVendorIn(ReqPrepareWrite, cardType, 0, 1), PrepareTimeoutMs);
}

BOOL CCardWriterDevice::RequestCardId(std::span<BYTE, 2> reply, BYTE selector) {
    return ControlInWithRetry(reply, CardVendorIn(ReqCardId, selector, 0, 2), RequestTimeoutMs);
}

BOOL CCardWriterDevice::RequestChallenge(std::span<BYTE, 4> reply) {
    return ControlInWithRetry(reply, CardVendorIn(ReqChallenge, 0, 0, 4), RequestTimeoutMs);
}

BOOL CCardWriterDevice::SendAnswer(BYTE& reply, std::span<const BYTE, 4> answer) {
    const WORD value = WORD(answer[0] | (answer[1] << 8));
    const WORD index = WORD(answer[2] | (answer[3] << 8));
    return ControlInWithRetry(std::span<BYTE>(&reply, 1), CardVendorIn(ReqAnswer, value, index, 1), RequestTimeoutMs);
}

BOOL CCardWriterDevice::RequestCardCheck(BYTE& reply) {
    return ControlInWithRetry(std::span<BYTE>(&reply, 1), CardVendorIn(ReqCardCheck, 0, 0, 1), RequestTimeoutMs);
}

BOOL CCardWriterDevice::SendBlockHeader(BYTE code, DWORD address, DWORD length, BYTE cardType) {
    const std::array<BYTE, 8> header = {BYTE(address), BYTE(address >> 8), BYTE(address >> 16), BYTE(address >> 24),
                                        BYTE(length),  BYTE(length >> 8),  BYTE(length >> 16),  BYTE(length >> 24)};
    const UsbSetupPacket packet{VendorOut, code, WORD(code == CodeWriteCard ? cardType : 0), 0, 8};
    return m_transport.ControlOut(header, packet) >= 0 ? TRUE : FALSE;
}

BOOL CCardWriterDevice::ReadBlock(BYTE code, DWORD address, std::span<BYTE> buffer, DWORD length) {
    const size_t bytes = code == CodeReadInfo ? 2 * size_t(length) : size_t(length);
    if (buffer.size() < bytes)
        return FALSE;
    m_transport.ResetPipe(CUsbCardWriter::EndpointIn);
    if (!SendBlockHeader(code, address, length, 0))
        return FALSE;
    return m_transport.ReadPipe(buffer.first(bytes)) >= 0 ? TRUE : FALSE;
}

BOOL CCardWriterDevice::WriteBlock(BYTE code, DWORD address, std::span<const BYTE> buffer, DWORD length, BYTE cardType) {
    if (buffer.size() < length)
        return FALSE;
    m_transport.ResetPipe(CUsbCardWriter::EndpointOut);
    if (!SendBlockHeader(code, address, length, cardType))
        return FALSE;
    if (m_transport.WritePipe(buffer.first(length)) < 0)
        return FALSE;
    // The status after a write means something only to the writer; a request that fails after
    // every byte went out says nothing about the write.
    BYTE ignored = 0;
    RequestStatus(ignored, FALSE);
    return TRUE;
}

BOOL CCardWriterDevice::ReadCardBlock(DWORD address, std::span<BYTE> buffer, DWORD length) {
    return ReadBlock(CodeReadCard, address, buffer, length);
}
BOOL CCardWriterDevice::WriteCardBlock(DWORD address, std::span<const BYTE> buffer, DWORD length, BYTE cardType) {
    return WriteBlock(CodeWriteCard, address, buffer, length, cardType);
}
BOOL CCardWriterDevice::ReadInfoBlock(DWORD address, std::span<BYTE> buffer, DWORD length) {
    return ReadBlock(CodeReadInfo, address, buffer, length);
}
BOOL CCardWriterDevice::ReadStatusBlock(DWORD address, std::span<BYTE> buffer, DWORD length) {
    return ReadBlock(CodeReadStatus, address, buffer, length);
}
BOOL CCardWriterDevice::WriteStatusBlock(DWORD address, std::span<const BYTE> buffer, DWORD length) {
    return WriteBlock(CodeWriteStatus, address, buffer, length, 0);
}

BOOL CCardWriterDevice::Handshake(int& accepted) {
    accepted = 0;
    // Without the writer's rule there is no answer to give: refused, without a word to the writer.
    if (!m_handshake)
        return TRUE;
    std::array<BYTE, ICardHandshake::ChallengeSize> challenge{};
    if (!RequestChallenge(challenge))
        return FALSE;
    std::array<BYTE, ICardHandshake::AnswerSize> answer{};
    if (!m_handshake->Answer(challenge, m_info, answer))
        return TRUE;
    BYTE reply = 0;
    if (!SendAnswer(reply, answer))
        return FALSE;
    accepted = reply;
    return TRUE;
}

int CCardWriterDevice::PrepareWrite(BYTE cardType) {
    BYTE reply = 0;
    if (!RequestPrepareWrite(reply, cardType))
        return DeviceFailure;
    return reply == 0 ? Refused : Done;
}

int CCardWriterDevice::ReadData(DWORD address, std::span<BYTE> buffer, DWORD length) {
    if (buffer.size() < length)
        return BadBuffer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            BYTE card = 0;
            if (!RequestCardCheck(card))
                return DeviceFailure;
            if (card == 0)
                break;
        }
        int accepted = 0;
        if (!Handshake(accepted))
            return DeviceFailure;
        if (!accepted)
            return HandshakeRefused;
        if (ReadCardBlock(address, buffer, length))
            return Done;
    }
    return QueryStatus();
}

int CCardWriterDevice::WriteData(DWORD address, std::span<const BYTE> buffer, DWORD length, BYTE cardType) {
    if (buffer.size() < length)
        return BadBuffer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        BYTE card = 0;
        if (!RequestCardCheck(card))
            return DeviceFailure;
        if (card == 0)
            return NoCard;
        int accepted = 0;
        if (!Handshake(accepted))
            return DeviceFailure;
        if (!accepted)
            return HandshakeRefused;
        if (WriteCardBlock(address, buffer, length, cardType))
            return Done;
    }
    return QueryStatus();
}

int CCardWriterDevice::QueryStatus() {
    m_clock.SleepFor(RecoveryWaitMs);
    BYTE status = 0;
    if (!ReadStatusBlock(0, std::span<BYTE>(&status, 1), 1))
        return DeviceFailure;
    const BYTE cleared = 0xFF;
    if (!WriteStatusBlock(0, std::span<const BYTE>(&cleared, 1), 1))
        return DeviceFailure;
    switch (status) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4:
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 255: return 7;
    default: return UnknownStatus;
    }
}
