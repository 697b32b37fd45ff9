// The stitch-file targets' inputs. Every target but the HUS one starts with the medium (Medium:
// a plain file, or the memory file converted designs come in), then its format's choice byte,
// then the file:
//   dst  the number of jumps in a row read as a trimmed move (byte % 8)
//   exp  the length of the converter's colour table (byte % 4; 0 reads without a table)
//   pes  Flags: strict reading, the colour database
//   phc  Flags: the colour database
//   pec, pcs  no choice byte
// The HUS target's input is the file alone, which the reader opens by its path; the HUS block
// target's is described in HusExpandFuzz.cpp.
#pragma once

#include "platform/core/base/Types.h"

namespace StitchFilesLayout {

enum Flags : BYTE { Strict = 1, ColorDatabase = 2 };

constexpr int kJumpTrimChoices = 8;
constexpr int kColorTableChoices = 4;

// The converter's colour table: basic machine colours.
constexpr UINT kColorTable[kColorTableChoices - 1] = {7, 19, 33};

} // namespace StitchFilesLayout
