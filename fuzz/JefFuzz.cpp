// JEF stitch files of the converter seam: an accepted design becomes EXP data and is written as
// JEF again and read back.
#include "fuzz/support/MachineFormatFuzz.h"

int FuzzJefFile(const uint8_t* data, size_t size) {
    return FuzzMachineFormat(std::span<const BYTE>(data, size), machineformat::jef::Read, machineformat::jef::Write);
}
