// The picture the editor hands the tracing program with its message (a packed DIB from another
// process): the depth its header gives, read within the bytes or refused, then the picture the
// imaging layer makes of them and the size rule the tracing program applies to it.
#include "fuzz/support/FuzzCheck.h"

#include "tracer/document/StageRules.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

int FuzzHandedPicture(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that a read past it is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    const std::optional<int> depth =
        StageRules::PackedPictureDepth(std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!depth)
        return 0;
    FUZZ_CHECK(*depth >= 0 && *depth <= 0xFFFF);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return 0;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    CImagingControl control;
    control.SetKeepPalette(true);
    const int set = control.SetDIB(block);
    GlobalFree(block);
    if (set != CImagingControl::kOk)
        return 0;
    // A picture the imaging layer took has sides, which the size rule always answers.
    FUZZ_CHECK(
        StageRules::FitPictureSize(control.GetBitmapWidth(), control.GetBitmapHeight(), *depth).has_value());
    return 0;
}
