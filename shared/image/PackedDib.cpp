/*
 * Reads packed DIB blocks in two layers. The plain functions use the first DWORD to tell a 40-byte
 * header from a 12-byte one, and build on each other: the colour count gives the table size, and
 * the table size gives the row address. The checked forms first ask HeaderFits whether the header
 * lies inside the block, and only then call the plain ones and hold the results against the
 * block's size. No state is kept between calls, and the block stays the caller's.
 */
#include "shared/image/PackedDib.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr DWORD kInfoHeader = 40;
constexpr DWORD kCoreHeader = 12;
constexpr DWORD kBitFields = 3;

DWORD HeaderSize(const void* header) {
    DWORD size = 0;
    std::memcpy(&size, header, sizeof size);
    return size;
}

bool IsInfoHeader(const void* header) { return HeaderSize(header) == kInfoHeader; }

// Copied out, not cast, so the block needs no particular alignment.
BITMAPINFOHEADER Info(const void* header) {
    BITMAPINFOHEADER info{};
    std::memcpy(&info, header, sizeof info);
    return info;
}

BITMAPCOREHEADER Core(const void* header) {
    BITMAPCOREHEADER core{};
    std::memcpy(&core, header, sizeof core);
    return core;
}

WORD CountOfBits(WORD bits) {
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The block holds the header of its own kind: any first DWORD but 40 is a 12-byte header.
bool HeaderFits(const void* block, size_t size) {
    if (!block || size < sizeof(DWORD))
        return false;
    const DWORD own = HeaderSize(block);
    const size_t needed = own == kInfoHeader ? kInfoHeader : std::max<size_t>(own, kCoreHeader);
    return own >= kCoreHeader && needed <= size;
}

} // namespace

WORD DIBColorCount(const void* header) {
    if (IsInfoHeader(header)) {
        const BITMAPINFOHEADER info = Info(header);
        // A nonzero count overrides the bit depth: an 8-bit picture with 16 colours used has a
        // table of 64 bytes, and assuming 256 entries would put the rows 960 bytes too far on.
        if (info.biClrUsed)
            return WORD(info.biClrUsed);
        return CountOfBits(info.biBitCount);
    }
    return CountOfBits(Core(header).bcBitCount);
}

size_t DIBColorTableSize(const void* header) {
    if (IsInfoHeader(header))
        return size_t(DIBColorCount(header)) * 4 + (Info(header).biCompression == kBitFields ? 12 : 0);
    return size_t(DIBColorCount(header)) * 3;
}

const BYTE* DIBBitsAddress(const void* header) {
    return static_cast<const BYTE*>(header) + HeaderSize(header) + DIBColorTableSize(header);
}

LONG DIBWidth(const void* header) {
    return IsInfoHeader(header) ? Info(header).biWidth : LONG(Core(header).bcWidth);
}

LONG DIBHeight(const void* header) {
    return IsInfoHeader(header) ? Info(header).biHeight : LONG(Core(header).bcHeight);
}

WORD DIBColorCountChecked(const void* block, size_t size) {
    return HeaderFits(block, size) ? DIBColorCount(block) : 0;
}

size_t DIBColorTableSizeChecked(const void* block, size_t size) {
    if (!HeaderFits(block, size))
        return 0;
    const size_t table = DIBColorTableSize(block);
    return HeaderSize(block) + table <= size ? table : 0;
}

const BYTE* DIBBitsAddressChecked(const void* block, size_t size) {
    if (!HeaderFits(block, size))
        return nullptr;
    const size_t offset = size_t(HeaderSize(block)) + DIBColorTableSize(block);
    // Must come before the row check, where size - offset is unsigned and would wrap round if the
    // offset were larger.
    if (offset > size)
        return nullptr;
    int64_t width = 0, height = 0, bits = 0;
    bool rowsKnown = true;
    if (IsInfoHeader(block)) {
        const BITMAPINFOHEADER info = Info(block);
        width = info.biWidth;
        // Negative heights count by magnitude. Widening before the negation keeps the lowest
        // 32-bit value from overflowing.
        height = info.biHeight < 0 ? -int64_t(info.biHeight) : int64_t(info.biHeight);
        bits = info.biBitCount;
        // Run-length rows have no size of their own to check.
        rowsKnown = info.biCompression == 0 || info.biCompression == kBitFields;
    } else {
        const BITMAPCOREHEADER core = Core(block);
        width = core.bcWidth;
        height = core.bcHeight;
        bits = core.bcBitCount;
    }
    if (rowsKnown) {
        if (width < 0 || bits <= 0 || bits > 32)
            return nullptr;
        // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or
        // 16 bytes.
        const int64_t stride = ((width * bits + 31) / 32) * 4;
        // Dividing instead of multiplying keeps the product below from overflowing, and limits the
        // rows to the 32-bit signed maximum. A height of 0 skips the division.
        if (height > 0 && stride > int64_t(std::numeric_limits<int32_t>::max()) / height)
            return nullptr;
        if (uint64_t(stride * height) > uint64_t(size - offset))
            return nullptr;
    }
    return static_cast<const BYTE*>(block) + offset;
}

void CallProgressCallback(ProgressCallback callback, int context, int percent) {
    if (callback)
        callback(context, percent);
}
