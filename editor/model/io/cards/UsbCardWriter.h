// CUsbCardWriter: the transport of the USB card writer. It finds the writer by its vendor and
// product ids, opens it on demand before every operation and closes it after every failed one, so
// that the next operation starts on a fresh device. It knows nothing of cards; the device
// commands of CCardWriterDevice stand on it.
//
// The writer's ids belong to its hardware and are not built in: they come from the settings, and
// without them no writer is ever found. Every wait goes through the clock it is given.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/os/time/Clock.h"
#include "platform/os/usb/UsbTransport.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class SettingsStore;

struct CardWriterId {
    WORD vendor = 0;
    WORD product = 0;
    bool operator==(const CardWriterId&) const = default;
};

// The settings that name the writer: section "CardWriter" of the editor's store, entries
// "VendorID" and "ProductID" (the first model; the next three product ids are its siblings),
// each a number, decimal or 0x-hex (a leading zero is not octal), 1 to 0xFFFF. Shipped empty: a
// missing or bad value gives no ids at all.
inline constexpr std::string_view kCardWriterSection = "CardWriter";
inline constexpr int kCardWriterModels = 4;
std::vector<CardWriterId> CardWriterIdsFromSettings(const SettingsStore& settings, std::string_view section);

class CUsbCardWriter {
public:
    static constexpr BYTE EndpointOut = 0x01;
    static constexpr BYTE EndpointIn = 0x82;
    static constexpr int PipeAttempts = 10;
    // The waits of the writer's own commands; a bulk transfer of a whole card chunk needs more.
    static constexpr int ControlOutTimeoutMs = 12000;
    static constexpr int BulkTimeoutMs = 60000;

    // bus and clock are borrowed and outlive the transport.
    CUsbCardWriter(IUsbBus& bus, std::vector<CardWriterId> ids, IClock& clock);
    ~CUsbCardWriter();
    CUsbCardWriter(const CUsbCardWriter&) = delete;
    CUsbCardWriter& operator=(const CUsbCardWriter&) = delete;

    // Opens the first writer found; on failure the attached flag says whether one with a
    // configured id is attached at all.
    BOOL Open();
    BOOL EnsureOpen();
    void Close();
    BOOL IsOpen() const { return m_device != nullptr; }
    // TRUE after construction; after a failed open, whether a writer is attached.
    BOOL IsAttached() const { return m_bAttached; }

    // Opens the device when needed and sends it a request without data.
    BOOL Probe();
    // Control transfers: the count, exactly packet.length, or -1 (the device then closed). A reply
    // buffer shorter than the packet's length fails before anything is sent.
    int ControlIn(std::span<BYTE> reply, const UsbSetupPacket& packet, int timeoutMs);
    int ControlOut(std::span<const BYTE> data, const UsbSetupPacket& packet);
    // Bulk transfers on the IN and OUT pipes: the count when all bytes moved, else -1.
    int ReadPipe(std::span<BYTE> buffer);
    int WritePipe(std::span<const BYTE> buffer);
    // Endpoint 0x01 resets the OUT pipe, any other value the IN pipe.
    BOOL ResetPipe(BYTE endpoint);
    BOOL ResetDevice();

private:
    // Up to PipeAttempts tries to take the pipes, sleeping 100 * k ms after failed try k.
    BOOL OpenPipes();
    // Closes the device after a failure, so that the next operation opens it afresh.
    template <class T> T Failed(T result) {
        Close();
        return result;
    }

    IUsbBus& m_bus;
    std::vector<CardWriterId> m_ids;
    IClock& m_clock;
    std::unique_ptr<IUsbDevice> m_device;
    BOOL m_bAttached = TRUE;
};
