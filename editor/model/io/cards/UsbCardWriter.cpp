#include "editor/model/io/cards/UsbCardWriter.h"

#include "platform/core/strings/Numbers.h"
#include "platform/os/SettingsStore.h"

#include <optional>
#include <string>

namespace {

std::optional<WORD> CardWriterIdValue(const SettingsStore& settings, std::string_view section, std::string_view entry) {
    const std::optional<std::string> text = settings.GetString(section, entry);
    if (!text)
        return std::nullopt;
    const std::optional<long long> value = ParseIntegerOrHex(*text, 1, 0xFFFF);
    if (!value)
        return std::nullopt;
    return WORD(*value);
}

} // namespace

std::vector<CardWriterId> CardWriterIdsFromSettings(const SettingsStore& settings, std::string_view section) {
    const std::optional<WORD> vendor = CardWriterIdValue(settings, section, "VendorID");
    const std::optional<WORD> product = CardWriterIdValue(settings, section, "ProductID");
    std::vector<CardWriterId> ids;
    if (!vendor || !product)
        return ids;
    for (int model = 0; model < kCardWriterModels && *product + model <= 0xFFFF; ++model)
        ids.push_back({*vendor, WORD(*product + model)});
    return ids;
}

CUsbCardWriter::CUsbCardWriter(IUsbBus& bus, std::vector<CardWriterId> ids, IClock& clock)
    : m_bus(bus), m_ids(std::move(ids)), m_clock(clock) {}

CUsbCardWriter::~CUsbCardWriter() { Close(); }

BOOL CUsbCardWriter::Open() {
    Close();
    bool attached = false;
    for (const CardWriterId& id : m_ids) {
        std::unique_ptr<IUsbDevice> device;
        const UsbOpenResult result = m_bus.Open(id.vendor, id.product, device);
        if (result == UsbOpenResult::Opened && device) {
            m_device = std::move(device);
            return TRUE;
        }
        attached = attached || result == UsbOpenResult::NotOpened;
    }
    m_bAttached = attached ? TRUE : FALSE;
    return FALSE;
}

BOOL CUsbCardWriter::EnsureOpen() { return m_device ? TRUE : Open(); }

void CUsbCardWriter::Close() { m_device.reset(); }

BOOL CUsbCardWriter::Probe() {
    if (!EnsureOpen())
        return FALSE;
    return m_device->Probe() ? TRUE : Failed(FALSE);
}

int CUsbCardWriter::ControlIn(std::span<BYTE> reply, const UsbSetupPacket& packet, int timeoutMs) {
    if (reply.size() < packet.length)
        return -1;
    if (!EnsureOpen())
        return -1;
    const int moved = m_device->ControlIn(packet, reply.data(), timeoutMs);
    return moved == packet.length ? moved : Failed(-1);
}

int CUsbCardWriter::ControlOut(std::span<const BYTE> data, const UsbSetupPacket& packet) {
    if (data.size() < packet.length)
        return -1;
    if (!EnsureOpen())
        return -1;
    const int moved = m_device->ControlOut(packet, data.data(), ControlOutTimeoutMs);
    return moved == packet.length ? moved : Failed(-1);
}

BOOL CUsbCardWriter::OpenPipes() {
    if (!EnsureOpen())
        return FALSE;
    for (int attempt = 1; attempt <= PipeAttempts; ++attempt) {
        if (m_device->OpenPipes())
            return TRUE;
        m_clock.SleepFor(100 * attempt);
    }
    return FALSE;
}

int CUsbCardWriter::ReadPipe(std::span<BYTE> buffer) {
    if (!OpenPipes())
        return Failed(-1);
    const int count = int(buffer.size());
    const int moved = m_device->BulkRead(EndpointIn, buffer.data(), count, BulkTimeoutMs);
    m_device->ClosePipes();
    return moved == count ? moved : Failed(-1);
}

int CUsbCardWriter::WritePipe(std::span<const BYTE> buffer) {
    if (!OpenPipes())
        return Failed(-1);
    const int count = int(buffer.size());
    const int moved = m_device->BulkWrite(EndpointOut, buffer.data(), count, BulkTimeoutMs);
    m_device->ClosePipes();
    return moved == count ? moved : Failed(-1);
}

BOOL CUsbCardWriter::ResetPipe(BYTE endpoint) {
    if (!OpenPipes())
        return Failed(FALSE);
    const bool done = m_device->ClearHalt(endpoint == EndpointOut ? EndpointOut : EndpointIn);
    m_device->ClosePipes();
    return done ? TRUE : Failed(FALSE);
}

BOOL CUsbCardWriter::ResetDevice() {
    if (!EnsureOpen())
        return FALSE;
    return m_device->ResetDevice() ? TRUE : Failed(FALSE);
}
