// The tracing program's open of a line image (".VTL") or an indexed BMP picture: the whole file
// read as a BMP, its DIB taken into the picture holder without the size rule, and an 8-bit
// picture turned into the line image, whose ink is then read back. Any bytes give a line image
// whose every row can be read, or none; the ".VTL" file the program writes of it opens again as
// the same line image (widened to its rows' multiple of four by blank columns).
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"
#include "tracer/engine/SilentTraceProgram.h"

#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/image/Xprp.h"

namespace {

// Pictures beyond this many pixels are read but not converted: the fuzzer keeps its pace.
constexpr long long kMostPixels = 512 * 512;

// The line image's ink, a byte a pixel (1 for ink), rows from the top.
std::vector<BYTE> InkOf(CXprpImage& holder, const CPoint& extent) {
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, holder.CurrentSlot());
    std::vector<BYTE> ink;
    if (!bytes)
        return ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < extent.x; ++x)
            ink.push_back(bytes[size_t(y) * size_t(stride) + size_t(x)] != 0);
    return ink;
}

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
    CTraceProgress progress(program);
    CXprpImage holder(progress);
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

    // What the program writes of the line image opens as the same line image: the file holds the
    // byte image, whose rows are a multiple of four wide, so the columns beyond are blank; and
    // what is written of that writes the same file again.
    static const std::string path = fuzzfolder::Path() + "/again.vtl";
    static const std::string path2 = fuzzfolder::Path() + "/third.vtl";
    if (!holder.SaveImage(CXprpImage::Stage::LineImage, path.c_str()))
        return 0;
    const std::string written = fuzzfolder::Read("again.vtl");
    CBitmapEx again;
    again.ReadDIBFile(reinterpret_cast<const BYTE*>(written.data()), written.size());
    FUZZ_CHECK(again.GetDIB() != nullptr);
    HGLOBAL againDib = again.CopyDIB();
    FUZZ_CHECK(againDib != nullptr);
    CXprpImage back(progress);
    FUZZ_CHECK(back.PasteDIB(againDib, 0) == 0);
    GlobalFree(againDib);
    FUZZ_CHECK(back.LineImageFromPicture());
    CPoint backExtent;
    FUZZ_CHECK(back.GetLineImageBits(backExtent) != nullptr);
    FUZZ_CHECK(backExtent.x == ((extent.x + 3) & ~3) && backExtent.y == extent.y);
    const std::vector<BYTE> before = InkOf(holder, extent), after = InkOf(back, backExtent);
    for (int y = 0; y < extent.y; ++y)
        for (int x = 0; x < backExtent.x; ++x) {
            const BYTE ink = after[size_t(y) * size_t(backExtent.x) + size_t(x)];
            FUZZ_CHECK(ink == (x < extent.x ? before[size_t(y) * size_t(extent.x) + size_t(x)] : 0));
        }
    FUZZ_CHECK(back.SaveImage(CXprpImage::Stage::LineImage, path2.c_str()));
    FUZZ_CHECK(fuzzfolder::Read("third.vtl") == written);
    return 0;
}
