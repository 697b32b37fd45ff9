// Packed device-independent bitmaps (a header, its colour table and its rows in one block, as
// the clipboard and the picture code pass them): their colour count, table size, row address and
// size, and the progress callback of the card writer. The plain forms read the header as it
// stands and are for blocks we made; a block from outside (the clipboard, a file) goes through
// the checked forms, which know the block's size and give 0 or null for a block whose header,
// colour table or rows would pass its end.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>

// A 40-byte header with a colours-used count gives it; otherwise 2, 16 or 256 for 1, 4 or 8 bits
// a pixel (of the header's own kind), else 0.
WORD DIBColorCount(const void* header);
// Colour-table bytes: 4 an entry after a 40-byte header (plus the 12 bytes of the three masks
// with bit fields), 3 after a 12-byte header.
size_t DIBColorTableSize(const void* header);
// The rows: the header's own size and the colour table past the header.
const BYTE* DIBBitsAddress(const void* header);
inline const BYTE* DibBits(const void* header) { return DIBBitsAddress(header); }
LONG DIBWidth(const void* header);
LONG DIBHeight(const void* header);

// The checked forms over a block of size bytes.
WORD DIBColorCountChecked(const void* block, size_t size);
size_t DIBColorTableSizeChecked(const void* block, size_t size);
// Null when the header, the colour table or (for uncompressed and bit-field rows) the rows that
// the width, height and bits a pixel call for do not fit the block.
const BYTE* DIBBitsAddressChecked(const void* block, size_t size);

// The card writer's progress report: nothing for a null callback.
using ProgressCallback = void (*)(int context, int percent);
void CallProgressCallback(ProgressCallback callback, int context, int percent);
