// The USB layer without a device: setup packets go out little-endian as the bus carries them, and
// ids that no device has find nothing (the bus starts even where libusb has no devices to see).
#include "platform/os/usb/UsbTransport.h"

#include <gtest/gtest.h>

namespace {

TEST(UsbSetupPacketTest, BytesAreLittleEndianAndReadBack) {
    const UsbSetupPacket packet{0xC2, 7, 0x3412, 0x7856, 0x0201};
    uint8_t bytes[UsbSetupPacket::Size] = {};
    packet.ToBytes(bytes);
    const uint8_t expected[UsbSetupPacket::Size] = {0xC2, 7, 0x12, 0x34, 0x56, 0x78, 0x01, 0x02};
    EXPECT_TRUE(std::equal(bytes, bytes + UsbSetupPacket::Size, expected));
    EXPECT_EQ(UsbSetupPacket::FromBytes(bytes), packet);
    EXPECT_TRUE(packet.IsDeviceToHost());
    EXPECT_FALSE((UsbSetupPacket{0x42, 8, 0, 0, 8}).IsDeviceToHost());
}

TEST(LibUsbBusTest, IdsNoDeviceHasAreNotFound) {
    const std::unique_ptr<IUsbBus> bus = MakeLibUsbBus();
    std::unique_ptr<IUsbDevice> device;
    EXPECT_EQ(bus->Open(0, 0, device), UsbOpenResult::NotFound);
    EXPECT_EQ(device, nullptr);
}

} // namespace
