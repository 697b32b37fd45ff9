// Pictures the photo-line library takes from outside: BMP files (ReadDIBFile), packed DIBs in
// global blocks (PasteDIB) and true-colour DIB handles (SetHDIB). Any bytes give a picture whose
// every pixel can be read, or an empty image; a picture read is written again and reads back the
// same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "photolines/bitmap/BitmapEx.h"

#include "platform/core/files/MemFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

HGLOBAL BlockOf(std::span<const BYTE> bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    if (block && !bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

int FuzzPhotoBitmap(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int reader = input.Byte() % 3;
    const std::span<const BYTE> rest = input.Rest();
    CBitmapEx image;
    if (reader == 0) {
        image.ReadDIBFile(rest.data(), rest.size());
    } else {
        HGLOBAL block = BlockOf(rest);
        if (!block)
            return 0;
        if (reader == 1) {
            const BOOL taken = image.PasteDIB(block);
            FUZZ_CHECK(taken == (image.GetDIB() != nullptr));
            GlobalFree(block);
        } else {
            const BOOL taken = image.SetHDIB(block);
            FUZZ_CHECK(taken == (image.GetDIB() != nullptr));
            FUZZ_CHECK(GlobalFlags(block) == GMEM_INVALID_HANDLE);
        }
    }
    if (!image.GetDIB()) {
        FUZZ_CHECK(image.GetPalette() == nullptr);
        return 0;
    }
    const int width = image.GetWidth(), height = image.GetHeight();
    FUZZ_CHECK(width >= 1 && height >= 1);
    // Every pixel is within the block: the sanitizer sees each read.
    std::vector<RGBQUAD> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(image.GetColorDot(x, y));

    CMemFile file;
    if (!image.SaveDIB(file))
        return 0; // a core header is read, not written
    const size_t length = size_t(file.GetLength());
    BYTE* bytes = file.Detach();
    CBitmapEx again;
    again.ReadDIBFile(bytes, length);
    std::free(bytes);
    FUZZ_CHECK(again.GetWidth() == width && again.GetHeight() == height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const RGBQUAD a = pixels[size_t(y) * size_t(width) + size_t(x)], b = again.GetColorDot(x, y);
            FUZZ_CHECK(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue);
        }
    FUZZ_CHECK(again.IncreaseColorTrue() != 0 || again.GetBitCount() == 24);
    return 0;
}
