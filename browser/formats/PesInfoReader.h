// What a native design file (PES) tells the browser beyond its stitches: the header's layout, hoop,
// texts and flags, and the machine section's blocks with their previews. The file is outside
// input: every offset, count and string length is checked against the bytes there are before
// anything is read or allocated.
#pragma once

#include "browser/formats/DesignListItem.h"

#include <cstddef>
#include <cstdint>

namespace PesInfo {

// Fills info from the file's bytes; FALSE for a file that is no native design file or whose
// header or machine section is cut short or inconsistent (info then stays as it was).
BOOL Read(const std::uint8_t* data, std::size_t size, PesDesignInfo& info);
// "0093" gives "9.3", "0001" gives "1.0"; empty for a text that is not four digits.
CString VersionText(const char version[4]);

} // namespace PesInfo

// Whether a card block's stitch data (size bytes, colors colours) is a PEN design rather than an
// ordinary block; only the block's own bytes are read.
BOOL IsPenCardBlock(const std::uint8_t* block, std::size_t size, int colors);
