// CBitmapEx: storage, allocation, copies, header queries, the colour table and palette, pixel
// access and the conversion to 24 bits.
#include "photolines/bitmap/BitmapEx.h"

#include "photolines/bitmap/internal/DibBytes.h"

#include "platform/gdi/objects/Palette.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

using namespace toneplot;

// Keeps a packed bitmap in one counted block and reads or writes its header, colour table and
// pixels. The allocators set the shape members first, install a block through NewBlock, write
// header, table and rows, and build the palette last, since that reads the table back out of the
// block. m_pDIB and m_pPalette mirror what m_block and m_palette own, so each pair has to change
// together. Pixel addresses combine the row start, worked out from the header on every call, with
// the m_nStride member; a block filled by hand therefore needs SetDIBParams before its pixels are
// reached.
struct CBitmapEx::Block {
    std::unique_ptr<BYTE[]> bytes;
    size_t size = 0;
};

namespace {

// The largest block the class allocates: every offset into it stays a 32-bit int.
constexpr size_t kMaxBlock = size_t(INT_MAX);

// Writes the 40-byte header the class makes for its own images.
void WriteInfoHeader(BYTE* block, int width, int height, int bitCount, int stride, DWORD coloursUsed) {
    // Clearing first leaves the header fields that are not written below at 0.
    std::memset(block, 0, kInfoHeaderSize);
    WriteDword(block, DWORD(kInfoHeaderSize));
    WriteDword(block + kOffWidth, DWORD(width));
    WriteDword(block + kOffHeight, DWORD(height));
    WriteWord(block + kOffPlanes, 1);
    WriteWord(block + kOffBitCount, WORD(bitCount));
    WriteDword(block + kOffCompression, 0);
    // The 32-bit product cannot wrap here: the allocators have already passed the same shape
    // through BlockSizeOf.
    WriteDword(block + kOffSizeImage, DWORD(height) * DWORD(stride));
    WriteDword(block + kOffClrUsed, coloursUsed);
}

// The block size of a picture of this shape, or 0 when it is not one the class can hold.
size_t BlockSizeOf(int width, int height, int stride, size_t before) {
    // 0 can serve as the refusal because callers pass at least the header size as before, so no
    // accepted shape gives it.
    if (width < 0 || height < 0 || stride < 0)
        return 0;
    // Multiplied in 64 bits, so an oversized shape is seen and not wrapped. A 24-bit picture of
    // 30000 x 30000 has a stride of 90000 and needs 2,700,000,000 bytes, above INT_MAX, and gives
    // 0.
    const unsigned long long size = before + static_cast<unsigned long long>(stride) * unsigned(height);
    return size > kMaxBlock ? 0 : size_t(size);
}

} // namespace

CBitmapEx::CBitmapEx() = default;

// Memberwise copying is enough: the shared pointers add a hold, and the raw pointers stay valid
// because both objects hold the same block.
CBitmapEx::CBitmapEx(const CBitmapEx& other) = default;

CBitmapEx& CBitmapEx::operator=(const CBitmapEx& other) = default;

CBitmapEx::~CBitmapEx() {
    FreeBMP();
}

void CBitmapEx::FreeBMP() {
    if (!m_pDIB)
        return;
    m_block.reset();
    m_pDIB = nullptr;
    m_nWidth = m_nHeight = m_nStride = 0;
    ReleasePalette();
}

void CBitmapEx::ReleasePalette() {
    m_palette.reset();
    m_pPalette = nullptr;
}

// The old hold goes before the new memory is requested, so a failure leaves no block, not the
// previous picture. Width, height, stride and palette are left for the caller to bring into line.
bool CBitmapEx::NewBlock(size_t size, bool zeroed) {
    m_block.reset();
    m_pDIB = nullptr;
    if (size > kMaxBlock)
        return false;
    // make_shared reports lack of memory by throwing, the byte array by a null pointer; both end
    // as false.
    try {
        auto block = std::make_shared<Block>();
        block->bytes.reset(zeroed ? new (std::nothrow) BYTE[size ? size : 1]()
                                  : new (std::nothrow) BYTE[size ? size : 1]);
        if (!block->bytes)
            return false;
        block->size = size;
        m_block = std::move(block);
        m_pDIB = m_block->bytes.get();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

DWORD CBitmapEx::GetBlockSize() const {
    return m_block ? DWORD(m_block->size) : 0;
}

// The new bytes include the header, so nothing that reads it may run until the caller has written
// one.
void CBitmapEx::AllocBMP(DWORD size) {
    NewBlock(size, false);
}

// Rounds a row up to whole 32-bit words; exact multiples take the first branch, as the second
// would add a needless word. At 1 bit, width 32 gives 4 and width 33 gives 8; at 24 bits, width 5
// needs 15 bytes and gives 16.
int CBitmapEx::StrideOf(int bitCount, int width) {
    switch (bitCount) {
    case 1:
        return width % 32 == 0 ? width / 8 : (width / 32) * 4 + 4;
    case 4:
        return width % 8 == 0 ? width / 2 : (width / 8) * 4 + 4;
    case 8:
        return width % 4 == 0 ? width : (width / 4) * 4 + 4;
    case 24:
        return (3 * width) % 4 == 0 ? 3 * width : (3 * width / 4) * 4 + 4;
    default:
        return 0;
    }
}

DWORD CBitmapEx::AllocBinBMP(int width, int height, RGBQUAD* colour0, RGBQUAD* colour1) {
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = width >= 0 ? StrideOf(1, width) : 0;
    // The 8 bytes are the two colour table entries. A 33 x 10 image has a stride of 8 and takes 40
    // + 8 + 80 = 128 bytes.
    const size_t size = BlockSizeOf(width, height, m_nStride, kInfoHeaderSize + 8);
    if (size == 0 || !NewBlock(size, false)) {
        m_pDIB = nullptr;
        return 0;
    }
    std::memset(m_pDIB + kInfoHeaderSize + 8, 0xFF, size - kInfoHeaderSize - 8);
    // A colour count of 0 in the header makes DIBNumColors fall back to 2 for this depth, which
    // matches the table written below.
    WriteInfoHeader(m_pDIB, width, height, 1, m_nStride, 0);
    const RGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
    const RGBQUAD c0 = colour0 ? *colour0 : black;
    const RGBQUAD c1 = colour1 ? *colour1 : white;
    std::memcpy(m_pDIB + kInfoHeaderSize, &c0, 4);
    std::memcpy(m_pDIB + kInfoHeaderSize + 4, &c1, 4);
    RebuildPalette();
    return DWORD(size);
}

DWORD CBitmapEx::AllocBMP8(int width, int height, RGBQUAD* table, int count, BYTE fill) {
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = width >= 0 ? StrideOf(8, width) : 0;
    // A table of 0 entries would read as 256 from the header: the rows would not be where the
    // header says.
    if (count < 1 || count > 256 || !table) {
        m_block.reset();
        m_pDIB = nullptr;
        return 0;
    }
    const size_t before = kInfoHeaderSize + 4 * size_t(count);
    const size_t size = BlockSizeOf(width, height, m_nStride, before);
    if (size == 0 || !NewBlock(size, false)) {
        m_pDIB = nullptr;
        return 0;
    }
    // The count must be in the header, because FindDIBBits derives the row start from it: 16
    // entries put the rows at 40 + 64 = 104, where a stored 0 would put them at 1064.
    WriteInfoHeader(m_pDIB, width, height, 8, m_nStride, DWORD(count));
    // table must hold count entries and must not point into this image's former block, whose hold
    // NewBlock has already released.
    std::memcpy(m_pDIB + kInfoHeaderSize, table, 4 * size_t(count));
    std::memset(m_pDIB + before, fill, size - before);
    RebuildPalette();
    return DWORD(size);
}

DWORD CBitmapEx::AllocTrueBMP(int width, int height, int fill) {
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = width >= 0 && width <= INT_MAX / 3 - 4 ? StrideOf(24, width) : 0;
    const size_t size = BlockSizeOf(width, height, m_nStride, kInfoHeaderSize);
    if (size == 0 || !NewBlock(size, false)) {
        m_pDIB = nullptr;
        return 0;
    }
    // This covers the header bytes as well, so the header has to be written afterwards.
    std::memset(m_pDIB, fill & 0xFF, size);
    WriteInfoHeader(m_pDIB, width, height, 24, m_nStride, 0);
    RebuildPalette();
    return DWORD(size);
}

DWORD CBitmapEx::AllocTrueBMP(int width, int height, RGBQUAD colour) {
    // The padding bytes keep this 255; the loop below writes only the three bytes of each pixel,
    // blue first.
    const DWORD size = AllocTrueBMP(width, height, 255);
    if (size == 0)
        return 0;
    BYTE* bits = FindDIBBits();
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = bits + size_t(y) * size_t(m_nStride);
        for (int x = 0; x < m_nWidth; ++x, p += 3) {
            p[0] = colour.rgbBlue;
            p[1] = colour.rgbGreen;
            p[2] = colour.rgbRed;
        }
    }
    return size;
}

void CBitmapEx::SetMembers(CBitmapEx& other) {
    if (this == &other)
        return;
    m_block = other.m_block;
    m_palette = other.m_palette;
    m_pDIB = other.m_pDIB;
    m_pPalette = other.m_pPalette;
    m_nStride = other.m_nStride;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
}

void CBitmapEx::CopyHandle(CBitmapEx& other) {
    // This extra hold keeps the source bytes alive when NewBlock drops m_block, even if other is
    // this very image; the call then gives it a block of its own, apart from former sharers.
    const std::shared_ptr<Block> from = other.m_block;
    const int width = other.m_nWidth, height = other.m_nHeight, stride = other.m_nStride;
    ReleasePalette();
    if (!from || !NewBlock(from->size, false)) {
        m_block.reset();
        m_pDIB = nullptr;
    } else {
        std::memcpy(m_pDIB, from->bytes.get(), from->size);
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = stride;
    // Built from the copied table, so the palette is not shared with other; without a block none
    // remains.
    RebuildPalette();
}

// --- Header ------------------------------------------------------------------------------------

DWORD CBitmapEx::DIBWidth() {
    if (!m_pDIB)
        return 0;
    // The first four bytes give the header's size and so its layout: 32-bit fields in the 40-byte
    // header, otherwise 16-bit fields at fixed offsets. The height and depth readers choose the
    // same way.
    return ReadDword(m_pDIB) == kInfoHeaderSize ? ReadDword(m_pDIB + kOffWidth) : ReadWord(m_pDIB + 4);
}

DWORD CBitmapEx::DIBHeight() {
    if (!m_pDIB)
        return 0;
    return ReadDword(m_pDIB) == kInfoHeaderSize ? ReadDword(m_pDIB + kOffHeight) : ReadWord(m_pDIB + 6);
}

WORD CBitmapEx::GetBitCount() {
    if (!m_pDIB)
        return 0;
    return ReadDword(m_pDIB) == kInfoHeaderSize ? ReadWord(m_pDIB + kOffBitCount) : ReadWord(m_pDIB + 10);
}

WORD CBitmapEx::DIBNumColors() {
    if (!m_pDIB)
        return 0;
    if (ReadDword(m_pDIB) == kInfoHeaderSize) {
        // A non-zero count wins over the depth, whatever the depth is. The core header has no such
        // field and goes straight to the switch.
        const DWORD used = ReadDword(m_pDIB + kOffClrUsed);
        if (used != 0)
            return WORD(used);
    }
    switch (GetBitCount()) {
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

WORD CBitmapEx::PaletteSize() {
    if (!m_pDIB)
        return 0;
    // Table entries take 4 bytes after the 40-byte header but 3 after a core header, so 256
    // colours are 1024 or 768 bytes.
    return WORD(DIBNumColors() * (ReadDword(m_pDIB) == kInfoHeaderSize ? 4 : 3));
}

BYTE* CBitmapEx::FindDIBBits() {
    if (!m_pDIB)
        return nullptr;
    return m_pDIB + ReadDword(m_pDIB) + PaletteSize();
}

BYTE* CBitmapEx::FindBitmapBits() {
    return FindDIBBits();
}

void CBitmapEx::SetDIBParams() {
    if (!m_pDIB)
        return;
    m_nWidth = int(DIBWidth());
    m_nHeight = int(DIBHeight());
    // An unsupported depth gives 0 here, and the previous stride is then kept.
    const int stride = StrideOf(GetBitCount(), m_nWidth);
    if (stride != 0)
        m_nStride = stride;
}

// --- Colour table and palette ------------------------------------------------------------------

BOOL CBitmapEx::CreateDIBPalette() {
    if (!m_pDIB || !m_pPalette)
        return FALSE;
    const int count = DIBNumColors();
    if (count == 0)
        return FALSE;
    // LOGPALETTE already contains one entry, so the store is one entry larger than needed.
    std::vector<BYTE> store(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(count));
    auto* log = reinterpret_cast<LOGPALETTE*>(store.data());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(count);
    for (int i = 0; i < count; ++i) {
        const RGBQUAD c = GetPaletteEntry(i);
        log->palPalEntry[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
    }
    return m_pPalette->CreatePalette(log);
}

// Makes a new palette object and does not refill the old one, which copies of this image may still
// share.
void CBitmapEx::RebuildPalette() {
    ReleasePalette();
    try {
        m_palette = std::make_shared<CPalette>();
    } catch (const std::bad_alloc&) {
        return;
    }
    // Set before the call below, which refuses to work without m_pPalette.
    m_pPalette = m_palette.get();
    if (!CreateDIBPalette())
        ReleasePalette();
}

RGBQUAD CBitmapEx::GetPaletteEntry(int index) {
    const RGBQUAD white{255, 255, 255, 0};
    if (!m_pDIB || index < 0 || index >= DIBNumColors())
        return white;
    const size_t header = ReadDword(m_pDIB);
    RGBQUAD c{0, 0, 0, 0};
    if (header == kInfoHeaderSize) {
        const BYTE* e = m_pDIB + header + 4 * size_t(index);
        c.rgbBlue = e[0];
        c.rgbGreen = e[1];
        c.rgbRed = e[2];
    } else {
        const BYTE* e = m_pDIB + header + 3 * size_t(index);
        c.rgbBlue = e[0];
        c.rgbGreen = e[1];
        c.rgbRed = e[2];
    }
    return c;
}

// --- Pixels ------------------------------------------------------------------------------------

int CBitmapEx::GetDot1(int x, int y) {
    const BYTE b = FindDIBBits()[size_t(y) * size_t(m_nStride) + size_t(x / 8)];
    return (b >> (7 - x % 8)) & 1;
}

// Two pixels share a byte, the left one in the high half: x = 5 reads the low half of byte 2.
int CBitmapEx::GetDot4(int x, int y) {
    const BYTE b = FindDIBBits()[size_t(y) * size_t(m_nStride) + size_t(x / 2)];
    return x % 2 == 0 ? b >> 4 : b & 0x0F;
}

int CBitmapEx::GetDot8(int x, int y) {
    return FindDIBBits()[size_t(y) * size_t(m_nStride) + size_t(x)];
}

RGBQUAD CBitmapEx::GetDot24(int x, int y) {
    RGBQUAD c{0, 0, 0, 0};
    if (GetBitCount() != 24)
        return c;
    const BYTE* p = FindDIBBits() + size_t(y) * size_t(m_nStride) + 3 * size_t(x);
    c.rgbBlue = p[0];
    c.rgbGreen = p[1];
    c.rgbRed = p[2];
    return c;
}

// Only the position is checked, so the caller must know the image is 1-bit. For x = 10 the mask is
// 0x20 in byte 1, and the other seven pixels of that byte keep their values.
void CBitmapEx::SetDot(int x, int y, int value) {
    if (!m_pDIB || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
        return;
    BYTE& b = FindDIBBits()[size_t(y) * size_t(m_nStride) + size_t(x / 8)];
    const BYTE bit = BYTE(0x80 >> (x % 8));
    b = value ? BYTE(b | bit) : BYTE(b & ~bit);
}

void CBitmapEx::SetDot8(int x, int y, int index) {
    if (!m_pDIB || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
        return;
    FindDIBBits()[size_t(y) * size_t(m_nStride) + size_t(x)] = BYTE(index);
}

RGBQUAD CBitmapEx::GetColorDot(int x, int y) {
    const RGBQUAD black{0, 0, 0, 0};
    if (!m_pDIB || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
        return black;
    switch (GetBitCount()) {
    case 1:
        return GetPaletteEntry(GetDot1(x, y));
    case 4:
        return GetPaletteEntry(GetDot4(x, y));
    case 8:
        return GetPaletteEntry(GetDot8(x, y));
    case 24:
        return GetDot24(x, y);
    default:
        return GetPaletteEntry(0);
    }
}

void CBitmapEx::SetColorDot(int x, int y, RGBQUAD colour) {
    if (!m_pDIB || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight || GetBitCount() != 24)
        return;
    BYTE* p = FindDIBBits() + size_t(y) * size_t(m_nStride) + 3 * size_t(x);
    p[0] = colour.rgbBlue;
    p[1] = colour.rgbGreen;
    p[2] = colour.rgbRed;
}

DWORD CBitmapEx::IncreaseColorTrue() {
    if (!m_pDIB || GetBitCount() == 24)
        return 0;
    // The old rows and table are needed until the last pixel is converted, so the result grows in
    // a second image; if that cannot be allocated, this one is unchanged.
    CBitmapEx temporary;
    if (temporary.AllocTrueBMP(m_nWidth, m_nHeight, 255) == 0)
        return 0;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            temporary.SetColorDot(x, y, GetColorDot(x, y));
    // Releases only this image's hold: copies that shared the indexed block keep their indexed
    // picture.
    FreeBMP();
    // The temporary's block is this image's alone: taking it over is the deep copy.
    SetMembers(temporary);
    return GetBlockSize();
}
