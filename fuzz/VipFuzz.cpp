// VIP stitch files of the converter seam: an accepted design becomes EXP data and is written as
// VIP again and read back.
#include "fuzz/support/MachineFormatFuzz.h"

int FuzzVipFile(const uint8_t* data, size_t size) {
    return FuzzMachineFormat(std::span<const BYTE>(data, size), machineformat::vip::Read, machineformat::vip::Write);
}
