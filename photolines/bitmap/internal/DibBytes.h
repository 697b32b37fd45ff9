// Little-endian fields of a packed DIB read and written in place, without assuming the block's
// alignment, and the shape of a header the picture class accepts from outside.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace toneplot {

static inline DWORD ReadDword(const BYTE* p) {
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}
static inline WORD ReadWord(const BYTE* p) {
    return WORD(p[0] | (p[1] << 8));
}
static inline void WriteDword(BYTE* p, DWORD v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}
static inline void WriteWord(BYTE* p, WORD v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

// Offsets of the 40-byte header's fields.
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kOffWidth = 4;
constexpr size_t kOffHeight = 8;
constexpr size_t kOffPlanes = 12;
constexpr size_t kOffBitCount = 14;
constexpr size_t kOffCompression = 16;
constexpr size_t kOffSizeImage = 20;
constexpr size_t kOffClrUsed = 32;
constexpr size_t kOffClrImportant = 36;

// The largest side a picture from outside may have.
constexpr int kMaxSide = 32767;

// What a packed DIB's header says, once it has been found sound: the header kind, sizes and the
// length of table and rows.
struct DibShape {
    size_t headerSize = 0; // 40 or 12
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int colours = 0;       // colour-table entries
    size_t tableBytes = 0; // 4 or 3 bytes an entry by header kind
    int stride = 0;
    size_t extent = 0;     // header + table + rows
};

// Checks the header at dib, of which available bytes may be read: a 40-byte or 12-byte header,
// sides 1 to 32767, 1, 4, 8 or 24 bits, no compression, no more table entries than the depth has
// colours (256 for 24 bits), and header, table and rows within the available bytes.
bool CheckDibShape(const BYTE* dib, size_t available, DibShape& shape);

} // namespace toneplot
