// CSD stitch files of the converter seam: an accepted design becomes EXP data and is written as
// CSD again and read back.
#include "fuzz/support/MachineFormatFuzz.h"

int FuzzCsdFile(const uint8_t* data, size_t size) {
    return FuzzMachineFormat(std::span<const BYTE>(data, size), machineformat::csd::Read, machineformat::csd::Write);
}
