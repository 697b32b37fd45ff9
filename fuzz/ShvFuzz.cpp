// SHV stitch files of the converter seam: an accepted design becomes EXP data and is written as
// SHV again and read back.
#include "fuzz/support/MachineFormatFuzz.h"

int FuzzShvFile(const uint8_t* data, size_t size) {
    return FuzzMachineFormat(std::span<const BYTE>(data, size), machineformat::shv::Read, machineformat::shv::Write);
}
