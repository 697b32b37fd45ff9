// SEW stitch files of the converter seam: an accepted design becomes EXP data and is written as
// SEW again and read back. The reader skips the pictures between the header and the fixed stitch
// offset, so the input is the header's first 0x4A bytes and then the records: the pictures' place
// is filled with zeros (an input shorter than the header is the whole file).
#include "fuzz/support/MachineFormatFuzz.h"

#include <vector>

int FuzzSewFile(const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 0x4A;
    std::vector<BYTE> file(data, data + size);
    if (size >= kHeader)
        file.insert(file.begin() + kHeader, machineformat::sew::kStitchOffset - kHeader, 0);
    return FuzzMachineFormat(file, machineformat::sew::Read, machineformat::sew::Write);
}
