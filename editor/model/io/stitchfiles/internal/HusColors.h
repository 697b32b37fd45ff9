// The colours of HUS files: a fixed palette of 63 indices, each standing for a basic machine
// colour when reading. Writing takes for each colour block the index whose colour looks nearest
// to the block's thread, never one that reads back as the block before's basic colour.
#pragma once

#include "platform/core/base/Types.h"

#include <array>

namespace HusColors {

// Colour indices 0 to 62 to basic machine colour numbers.
extern const std::array<BYTE, 63> Reading;

// The basic colour of an index read from a file (taken modulo the table's size).
int ReadingColor(UINT index);
// The colour an index stands for.
COLORREF IndexColor(int index);
// The index nearest as the eye sees it to the colour whose basic colour is not avoidBasic (-1:
// any), so that two adjacent blocks never read back as one.
int NearestIndex(COLORREF color, int avoidBasic);

} // namespace HusColors
