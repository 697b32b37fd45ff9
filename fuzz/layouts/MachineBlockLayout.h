// The machine-block target's input: the form, which per-colour extra blocks follow (one bit
// each, in ExtraBlock order), then the block. The repeated form builds a first sew block of at
// least 64 KiB from the data, for the Kx4 correction, which only long blocks need.
#pragma once

#include "platform/core/base/Types.h"

namespace MachineBlockLayout {

enum class Form : BYTE {
    Archive, // the native design file's form
    Machine, // the machine and card form, up to three sew blocks
    Repeated
};
constexpr int kFormCount = 3;

enum ExtraBlock : BYTE { ColorCodes = 1, DisplayImages = 2, RGBValues = 4, ThreadCodes = 8 };

// The repeated form: the data after the extra-block byte is repeated up to this many bytes (and
// 256 more per step of the next byte).
constexpr size_t kRepeatedLength = 65536;

} // namespace MachineBlockLayout
