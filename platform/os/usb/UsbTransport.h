// USB devices found by vendor and product id and driven by setup packets and bulk transfers. The
// card writer's transport speaks to its writer through this and nothing else, so tests put a
// simulated device in its place; the real one stands on libusb.
#pragma once

#include <cstdint>
#include <memory>

// The 8-byte setup packet of a control transfer, as it goes out on the bus.
struct UsbSetupPacket {
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;

    static constexpr int Size = 8;
    // Little-endian, as the bus carries it; and back.
    void ToBytes(uint8_t out[Size]) const;
    static UsbSetupPacket FromBytes(const uint8_t bytes[Size]);
    bool IsDeviceToHost() const { return (requestType & 0x80) != 0; }
    bool operator==(const UsbSetupPacket&) const = default;
};

// One opened device. Every transfer returns the bytes moved, or -1 when the transfer failed.
class IUsbDevice {
public:
    virtual ~IUsbDevice() = default;
    // A control request without data, to see whether the device answers at all.
    virtual bool Probe() = 0;
    // Control transfers: data holds at least packet.length bytes.
    virtual int ControlIn(const UsbSetupPacket& packet, uint8_t* data, int timeoutMs) = 0;
    virtual int ControlOut(const UsbSetupPacket& packet, const uint8_t* data, int timeoutMs) = 0;
    // Takes the interface that holds the bulk endpoints; false while another holds it. Released
    // by ClosePipes or when the device closes.
    virtual bool OpenPipes() = 0;
    virtual void ClosePipes() = 0;
    virtual int BulkRead(uint8_t endpoint, uint8_t* data, int length, int timeoutMs) = 0;
    virtual int BulkWrite(uint8_t endpoint, const uint8_t* data, int length, int timeoutMs) = 0;
    // Clears the endpoint's halt: the pipe reset.
    virtual bool ClearHalt(uint8_t endpoint) = 0;
    virtual bool ResetDevice() = 0;

protected:
    IUsbDevice() = default;
    IUsbDevice(const IUsbDevice&) = default;
    IUsbDevice& operator=(const IUsbDevice&) = default;
};

enum class UsbOpenResult {
    Opened,
    NotFound,  // no device with the ids is attached
    NotOpened, // one is attached but could not be opened (permission, busy)
};

// The devices attached to the machine.
class IUsbBus {
public:
    virtual ~IUsbBus() = default;
    // Opens the first attached device with the ids; device is set only for Opened.
    virtual UsbOpenResult Open(uint16_t vendor, uint16_t product, std::unique_ptr<IUsbDevice>& device) = 0;

protected:
    IUsbBus() = default;
    IUsbBus(const IUsbBus&) = default;
    IUsbBus& operator=(const IUsbBus&) = default;
};

// The machine's USB devices through libusb. A bus whose library could not start finds nothing.
std::unique_ptr<IUsbBus> MakeLibUsbBus();
