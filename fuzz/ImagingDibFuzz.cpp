// Packed bitmaps handed to the imaging layer (the clipboard's, another program's): any bytes give
// a picture within the holder's limits or an error that leaves the held picture as it was; a
// picture taken in (of up to 4 million pixels) goes out as a packed bitmap again and comes back the
// same size. A holder that keeps palettes (the tracing program's) also gives an indexed picture
// back at its own depth.
#include "fuzz/support/FuzzCheck.h"

#include "platform/imaging/ImagingControl.h"

#include <cstdint>
#include <cstring>

namespace {

// Pictures beyond this many pixels are read and checked but not written out again: their pixel
// walks under the fuzzing instrumentation take seconds, and the fuzzer keeps its pace.
constexpr std::int64_t kMostPixelsWrittenAgain = std::int64_t(1) << 22;

bool WrittenAgain(const CImagingControl& control) {
    return std::int64_t(control.GetBitmapWidth()) * std::int64_t(control.GetBitmapHeight()) <=
           kMostPixelsWrittenAgain;
}

void KeepingThePalette(HGLOBAL block) {
    CImagingControl control;
    control.SetKeepPalette(true);
    if (control.SetDIB(block) != CImagingControl::kOk) {
        FUZZ_CHECK(control.GetBitmap() == 0);
        return;
    }
    if (!WrittenAgain(control))
        return;
    const short bits = control.GetBitmapBits();
    FUZZ_CHECK(!control.IsIndexed() || (bits >= 1 && bits <= 8));
    control.MakeDepthUniform();
    const short uniform = control.GetBitmapBits();
    FUZZ_CHECK(uniform == 1 || uniform == 4 || uniform == 8 || uniform == 24);
    HGLOBAL out = control.GetDIB();
    FUZZ_CHECK(out != nullptr);
    CImagingControl again;
    again.SetKeepPalette(true);
    FUZZ_CHECK(again.SetDIB(out) == CImagingControl::kOk);
    GlobalFree(out);
    FUZZ_CHECK(again.GetBitmapWidth() == control.GetBitmapWidth());
    FUZZ_CHECK(again.IsIndexed() == control.IsIndexed());
    FUZZ_CHECK(!control.IsIndexed() || again.GetBitmapBits() == uniform);
    FUZZ_CHECK(!control.IsIndexed() || again.GetColorCount() == control.GetColorCount());
    // The nearest pixel keeps the layout.
    FUZZ_CHECK(again.Size(3, 2, 0) == CImagingControl::kOk && again.IsIndexed() == control.IsIndexed());
}

} // namespace

int FuzzImagingDib(const uint8_t* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block)
        return 0;
    if (size) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    KeepingThePalette(block);
    CImagingControl control;
    const int result = control.SetDIB(block);
    GlobalFree(block);
    if (result != CImagingControl::kOk) {
        FUZZ_CHECK(control.GetBitmap() == 0);
        return 0;
    }
    FUZZ_CHECK(control.GetBitmap() != 0);
    FUZZ_CHECK(std::int64_t(control.GetBitmapWidth()) * std::int64_t(control.GetBitmapHeight()) <=
               CImagingControl::kMaxPixels);
    if (!WrittenAgain(control))
        return 0;
    HGLOBAL out = control.GetDIB();
    FUZZ_CHECK(out != nullptr);
    CImagingControl again;
    FUZZ_CHECK(again.SetDIB(out) == CImagingControl::kOk);
    FUZZ_CHECK(again.GetBitmapWidth() == control.GetBitmapWidth());
    FUZZ_CHECK(again.GetBitmapHeight() == control.GetBitmapHeight());
    GlobalFree(out);
    return 0;
}
