// XXX stitch files of the converter seam: an accepted design becomes EXP data and is written as
// XXX again and read back.
#include "fuzz/support/MachineFormatFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzMachineFormat(std::span<const BYTE>(data, size), machineformat::xxx::Read, machineformat::xxx::Write);
}
