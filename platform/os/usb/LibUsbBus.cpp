// The bus over libusb. Each bus has a context of its own, so nothing is shared between callers.
#include "platform/os/usb/UsbTransport.h"

#include <libusb.h>

namespace {

// The writer's bulk endpoints live on the first interface.
constexpr int kPipeInterface = 0;

class CLibUsbDevice final : public IUsbDevice {
public:
    explicit CLibUsbDevice(libusb_device_handle* handle) : m_handle(handle) {}
    ~CLibUsbDevice() override {
        ClosePipes();
        libusb_close(m_handle);
    }
    CLibUsbDevice(const CLibUsbDevice&) = delete;
    CLibUsbDevice& operator=(const CLibUsbDevice&) = delete;

    bool Probe() override {
        int configuration = 0;
        return libusb_get_configuration(m_handle, &configuration) == 0;
    }
    int ControlIn(const UsbSetupPacket& p, uint8_t* data, int timeoutMs) override {
        return Control(p, data, timeoutMs);
    }
    int ControlOut(const UsbSetupPacket& p, const uint8_t* data, int timeoutMs) override {
        // libusb takes one buffer for both directions and only reads it going out.
        return Control(p, const_cast<uint8_t*>(data), timeoutMs);
    }
    bool OpenPipes() override {
        if (m_claimed)
            return true;
        libusb_set_auto_detach_kernel_driver(m_handle, 1);
        m_claimed = libusb_claim_interface(m_handle, kPipeInterface) == 0;
        return m_claimed;
    }
    void ClosePipes() override {
        if (m_claimed)
            libusb_release_interface(m_handle, kPipeInterface);
        m_claimed = false;
    }
    int BulkRead(uint8_t endpoint, uint8_t* data, int length, int timeoutMs) override {
        return Bulk(uint8_t(endpoint | LIBUSB_ENDPOINT_IN), data, length, timeoutMs);
    }
    int BulkWrite(uint8_t endpoint, const uint8_t* data, int length, int timeoutMs) override {
        return Bulk(uint8_t(endpoint & ~LIBUSB_ENDPOINT_IN), const_cast<uint8_t*>(data), length, timeoutMs);
    }
    bool ClearHalt(uint8_t endpoint) override { return libusb_clear_halt(m_handle, endpoint) == 0; }
    bool ResetDevice() override { return libusb_reset_device(m_handle) == 0; }

private:
    int Control(const UsbSetupPacket& p, uint8_t* data, int timeoutMs) {
        const int r = libusb_control_transfer(m_handle, p.requestType, p.request, p.value, p.index,
                                              p.length ? data : nullptr, p.length, unsigned(timeoutMs > 0 ? timeoutMs : 0));
        return r < 0 ? -1 : r;
    }
    int Bulk(uint8_t endpoint, uint8_t* data, int length, int timeoutMs) {
        if (length < 0 || (length > 0 && !data))
            return -1;
        int moved = 0;
        const int r = libusb_bulk_transfer(m_handle, endpoint, data, length, &moved, unsigned(timeoutMs > 0 ? timeoutMs : 0));
        // A time-out after some bytes still tells how many moved; the caller counts them.
        return r == 0 || r == LIBUSB_ERROR_TIMEOUT ? moved : -1;
    }

    libusb_device_handle* m_handle;
    bool m_claimed = false;
};

class CLibUsbBus final : public IUsbBus {
public:
    CLibUsbBus() {
        if (libusb_init(&m_context) != 0)
            m_context = nullptr;
    }
    ~CLibUsbBus() override {
        if (m_context)
            libusb_exit(m_context);
    }
    CLibUsbBus(const CLibUsbBus&) = delete;
    CLibUsbBus& operator=(const CLibUsbBus&) = delete;

    UsbOpenResult Open(uint16_t vendor, uint16_t product, std::unique_ptr<IUsbDevice>& device) override {
        device.reset();
        if (!m_context)
            return UsbOpenResult::NotFound;
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(m_context, &list);
        if (count < 0)
            return UsbOpenResult::NotFound;
        UsbOpenResult result = UsbOpenResult::NotFound;
        for (ssize_t i = 0; i < count; ++i) {
            libusb_device_descriptor descriptor{};
            if (libusb_get_device_descriptor(list[i], &descriptor) != 0)
                continue;
            if (descriptor.idVendor != vendor || descriptor.idProduct != product)
                continue;
            libusb_device_handle* handle = nullptr;
            if (libusb_open(list[i], &handle) == 0 && handle) {
                device = std::make_unique<CLibUsbDevice>(handle);
                result = UsbOpenResult::Opened;
                break;
            }
            result = UsbOpenResult::NotOpened;
        }
        libusb_free_device_list(list, 1);
        return result;
    }

private:
    libusb_context* m_context = nullptr;
};

} // namespace

std::unique_ptr<IUsbBus> MakeLibUsbBus() { return std::make_unique<CLibUsbBus>(); }
