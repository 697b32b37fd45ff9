/*
 * Draws small pictures of three depths and turns them into seeds in two forms, a DIB file saved to
 * memory and a global memory block. The photo bitmap seeds carry a leading choice byte, 0 before
 * the file form and 1 or 2 before a block, while the line image seeds are the bare file bytes.
 * Each buffer is copied into its seed before it is released.
 */
#include "fuzz/writers/Seeds.h"

#include "photolines/bitmap/BitmapEx.h"

#include "platform/core/files/MemFile.h"

#include <cstdlib>
#include <string>

namespace {

// A small picture of the depth (1, 8 or 24 bits) with colours telling its pixels apart.
CBitmapEx PhotoSeedPicture(int bits, int width, int height) {
    CBitmapEx image;
    if (bits == 24) {
        image.AllocTrueBMP(width, height, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                RGBQUAD c{};
                // The cast keeps the low byte, so the colours wrap in a wide picture: x = 7 gives
                // 280, stored as 24.
                c.rgbRed = BYTE(x * 40);
                c.rgbGreen = BYTE(y * 60);
                c.rgbBlue = BYTE(100 + x * y);
                image.SetColorDot(x, y, c);
            }
    } else if (bits == 8) {
        // Six entries match the % 6 below, so no pixel points past the table.
        RGBQUAD table[6];
        for (int i = 0; i < 6; ++i)
            table[i] = RGBQUAD{BYTE(i * 40), BYTE(255 - i * 30), BYTE(i * i * 7), 0};
        image.AllocBMP8(width, height, table, 6, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetDot8(x, y, (x + 2 * y) % 6);
    } else {
        image.AllocBinBMP(width, height, nullptr, nullptr);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetDot(x, y, (x + y) % 3 != 0);
    }
    return image;
}

SeedBytes PhotoSeedFile(CBitmapEx& image) {
    CMemFile file;
    image.SaveDIB(file);
    // The length is taken first because Detach empties the file. It also hands over the buffer,
    // which must then be freed here.
    const size_t length = size_t(file.GetLength());
    BYTE* bytes = file.Detach();
    SeedBytes seed(bytes, bytes + length);
    std::free(bytes);
    return seed;
}

SeedBytes PhotoSeedBlock(CBitmapEx& image) {
    HGLOBAL block = image.CopyDIB();
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    // The whole allocation is copied, as GlobalSize gives it, not a length worked out from the
    // picture's header.
    SeedBytes seed(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return seed;
}

} // namespace

SeedList PhotoBitmapSeeds() {
    // None of these widths fills its rows to the four-byte boundary of a DIB: 37 bits take 5 bytes
    // of 8, 9 pixels take 9 of 12, and 7 pixels of three bytes take 21 of 24.
    CBitmapEx binary = PhotoSeedPicture(1, 37, 5);
    CBitmapEx indexed = PhotoSeedPicture(8, 9, 4);
    CBitmapEx rgb = PhotoSeedPicture(24, 7, 5);
    return {
        {"file-1-bit", Compose({0}, PhotoSeedFile(binary))},
        {"file-8-bit", Compose({0}, PhotoSeedFile(indexed))},
        {"file-24-bit", Compose({0}, PhotoSeedFile(rgb))},
        {"block-8-bit", Compose({1}, PhotoSeedBlock(indexed))},
        {"block-24-bit", Compose({1}, PhotoSeedBlock(rgb))},
        {"handle-24-bit", Compose({2}, PhotoSeedBlock(rgb))},
    };
}

// Line image files as the tracing program writes them (the byte image as an 8-bit BMP) and
// indexed BMP pictures of every depth the reader takes, from the picture class's own writer.
SeedList LineImageFileSeeds() {
    SeedList seeds;
    for (int bits : {1, 8, 24}) {
        CBitmapEx picture = PhotoSeedPicture(bits, 11 + bits, 9);
        CMemFile file;
        picture.SaveDIB(file);
        const size_t length = size_t(file.GetLength());
        BYTE* bytes = file.Detach();
        seeds.push_back({"depth-" + std::to_string(bits), SeedBytes(bytes, bytes + length)});
        std::free(bytes);
    }
    // A line image: ink (1) where the stroke runs, else 0, two table entries.
    CBitmapEx line;
    RGBQUAD table[2] = {RGBQUAD{255, 255, 255, 0}, RGBQUAD{0, 0, 0, 0}};
    line.AllocBMP8(24, 16, table, 2, 0);
    // The stroke covers columns 2 to 21 of row 7, which leaves two blank columns at either side.
    for (int x = 2; x < 22; ++x)
        line.SetDot8(x, 7, 1);
    CMemFile file;
    line.SaveDIB(file);
    const size_t length = size_t(file.GetLength());
    BYTE* bytes = file.Detach();
    seeds.push_back({"line-image", SeedBytes(bytes, bytes + length)});
    std::free(bytes);
    return seeds;
}
