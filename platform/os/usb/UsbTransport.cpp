#include "platform/os/usb/UsbTransport.h"

void UsbSetupPacket::ToBytes(uint8_t out[Size]) const {
    out[0] = requestType;
    out[1] = request;
    out[2] = uint8_t(value);
    out[3] = uint8_t(value >> 8);
    out[4] = uint8_t(index);
    out[5] = uint8_t(index >> 8);
    out[6] = uint8_t(length);
    out[7] = uint8_t(length >> 8);
}

UsbSetupPacket UsbSetupPacket::FromBytes(const uint8_t bytes[Size]) {
    UsbSetupPacket p;
    p.requestType = bytes[0];
    p.request = bytes[1];
    p.value = uint16_t(bytes[2] | (bytes[3] << 8));
    p.index = uint16_t(bytes[4] | (bytes[5] << 8));
    p.length = uint16_t(bytes[6] | (bytes[7] << 8));
    return p;
}
