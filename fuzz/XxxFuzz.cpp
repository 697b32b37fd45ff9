// XXX stitch files of the converter seam: an accepted design becomes EXP data and is written as
// XXX again and read back.
#include "fuzz/support/MachineFormatFuzz.h"

int FuzzXxxFile(const uint8_t* data, size_t size) {
    return FuzzMachineFormat(std::span<const BYTE>(data, size), machineformat::xxx::Read, machineformat::xxx::Write);
}
