// The tracing program's open of a line image (".VTL") or an indexed BMP picture: the whole file
// read as a BMP, its DIB taken into the picture holder without the size rule, and an 8-bit
// picture turned into the line image, whose ink is then read back. Any bytes give a line image
// whose every row can be read, or none.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "tracer/engine/SilentTraceProgram.h"

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "tracer/engine/TraceGlobals.h"
#include "tracer/engine/image/Xprp.h"

namespace {

// Pictures beyond this many pixels are read but not converted: the fuzzer keeps its pace.
constexpr long long kMostPixels = 512 * 512;

} // namespace

int FuzzLineImageFile(const uint8_t* data, size_t size) {
    CBitmapEx file;
    file.ReadDIBFile(data, size);
    if (!file.GetDIB())
        return 0;
    FUZZ_CHECK(file.GetWidth() > 0 && file.GetHeight() > 0);
    if (static_cast<long long>(file.GetWidth()) * file.GetHeight() > kMostPixels)
        return 0;
    HGLOBAL dib = file.CopyDIB();
    if (!dib)
        return 0;
    CSilentTraceProgram program;
    CTraceGlobals globals(program);
    CXprpImage holder(globals);
    const int pasted = holder.PasteDIB(dib, 0);
    GlobalFree(dib);
    if (pasted != 0)
        return 0;
    if (!holder.LineImageFromPicture())
        return 0;
    CPoint extent;
    FUZZ_CHECK(holder.GetLineImageBits(extent) != nullptr);
    FUZZ_CHECK(extent.x == file.GetWidth() && extent.y == file.GetHeight());
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, holder.CurrentSlot());
    FUZZ_CHECK(bytes != nullptr && stride >= extent.x && height == extent.y);
    unsigned ink = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < extent.x; ++x)
            ink += bytes[size_t(y) * size_t(stride) + size_t(x)] != 0;
    FUZZ_CHECK(ink <= unsigned(extent.x) * unsigned(height));
    return 0;
}
