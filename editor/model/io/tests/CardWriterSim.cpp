#include "editor/model/io/tests/CardWriterSim.h"

#include <algorithm>

namespace {

class CSimDevice final : public IUsbDevice {
public:
    explicit CSimDevice(CSimCardWriter& writer) : m_writer(writer) {}
    bool Probe() override { return m_writer.answers; }
    int ControlIn(const UsbSetupPacket& p, uint8_t* data, int) override { return m_writer.ControlIn(p, data); }
    int ControlOut(const UsbSetupPacket& p, const uint8_t* data, int) override { return m_writer.ControlOut(p, data); }
    bool OpenPipes() override { return m_writer.answers; }
    void ClosePipes() override {}
    int BulkRead(uint8_t, uint8_t* data, int length, int) override { return m_writer.BulkRead(data, length); }
    int BulkWrite(uint8_t, const uint8_t* data, int length, int) override { return m_writer.BulkWrite(data, length); }
    bool ClearHalt(uint8_t endpoint) override {
        m_writer.clearedHalts.push_back(endpoint);
        return m_writer.answers;
    }
    bool ResetDevice() override { return m_writer.answers; }

private:
    CSimCardWriter& m_writer;
};

} // namespace

CSimCardWriter::CSimCardWriter() : info(256) {
    for (size_t i = 0; i < info.size(); ++i)
        info[i] = BYTE(0x30 + i);
}

void CSimCardWriter::InsertBlankCard(int size, std::array<BYTE, 2> id0, std::array<BYTE, 2> id1) {
    cardPresent = true;
    memory.assign(size_t(size), 0xFF);
    chipId0 = id0;
    chipId1 = id1;
}

int CSimCardWriter::CountRequests(BYTE request) const {
    return int(std::count_if(packets.begin(), packets.end(), [&](const UsbSetupPacket& p) { return p.request == request; }));
}

UsbOpenResult CSimCardWriter::Open(uint16_t, uint16_t, std::unique_ptr<IUsbDevice>& device) {
    if (!attached)
        return UsbOpenResult::NotFound;
    if (!openable)
        return UsbOpenResult::NotOpened;
    ++opens;
    device = std::make_unique<CSimDevice>(*this);
    return UsbOpenResult::Opened;
}

int CSimCardWriter::ControlIn(const UsbSetupPacket& p, uint8_t* data) {
    packets.push_back(p);
    if (!answers)
        return -1;
    switch (p.request) {
    case CCardWriterDevice::ReqStatus: data[0] = status; return 1;
    case CCardWriterDevice::ReqPrepareWrite: data[0] = prepareReply; return 1;
    case CCardWriterDevice::ReqCardId: {
        const auto& id = (p.value & 0xFF) == 0 ? chipId0 : chipId1;
        std::copy(id.begin(), id.end(), data);
        return 2;
    }
    case CCardWriterDevice::ReqChallenge: std::copy(challenge.begin(), challenge.end(), data); return 4;
    case CCardWriterDevice::ReqAnswer: {
        std::array<BYTE, 4> expected{};
        for (int k = 0; k < 4; ++k)
            expected[size_t(k)] = BYTE(challenge[size_t(k)] ^ info[size_t(k)] ^ 0x5A);
        const WORD value = WORD(expected[0] | (expected[1] << 8));
        const WORD index = WORD(expected[2] | (expected[3] << 8));
        data[0] = p.value == value && p.index == index ? 1 : 0;
        return 1;
    }
    case CCardWriterDevice::ReqCardCheck: data[0] = cardPresent ? 1 : 0; return 1;
    default: return -1;
    }
}

int CSimCardWriter::ControlOut(const UsbSetupPacket& p, const uint8_t* data) {
    packets.push_back(p);
    if (!answers || p.length != 8)
        return -1;
    m_pendingCode = p.request;
    m_pendingAddress = DWORD(data[0] | (data[1] << 8) | (data[2] << 16) | (DWORD(data[3]) << 24));
    m_pendingLength = DWORD(data[4] | (data[5] << 8) | (data[6] << 16) | (DWORD(data[7]) << 24));
    return 8;
}

int CSimCardWriter::BulkRead(uint8_t* data, int length) {
    bulkReads.push_back(length);
    if (!answers)
        return -1;
    switch (m_pendingCode) {
    case CCardWriterDevice::CodeReadCard:
        if (cardReadsBeforeFailure >= 0 && cardReads >= cardReadsBeforeFailure)
            return -1;
        ++cardReads;
        for (int i = 0; i < length; ++i)
            data[i] = memory.empty() ? 0xFF : memory[(m_pendingAddress + DWORD(i)) % memory.size()];
        return length;
    case CCardWriterDevice::CodeReadInfo:
        std::copy_n(info.begin(), std::min<size_t>(size_t(length), info.size()), data);
        return length;
    case CCardWriterDevice::CodeReadStatus: data[0] = storedStatus; return 1;
    default: return -1;
    }
}

int CSimCardWriter::BulkWrite(const uint8_t* data, int length) {
    bulkWrites.push_back(length);
    if (!answers)
        return -1;
    switch (m_pendingCode) {
    case CCardWriterDevice::CodeWriteCard:
        if (cardWritesBeforeFailure >= 0 && cardWrites >= cardWritesBeforeFailure)
            return -1;
        ++cardWrites;
        for (int i = 0; i < length && !memory.empty(); ++i)
            memory[(m_pendingAddress + DWORD(i)) % memory.size()] = data[i];
        if (failStatusAfterWrite)
            answers = false;
        return length;
    case CCardWriterDevice::CodeWriteStatus: storedStatus = data[0]; return 1;
    default: return -1;
    }
}

CardWriterSetup SimSetup(CSimCardWriter& writer, CVirtualClock& clock, ICardHandshake* handshake) {
    return CardWriterSetup{&writer, {{0x1234, 0x0100}}, &clock, handshake};
}
