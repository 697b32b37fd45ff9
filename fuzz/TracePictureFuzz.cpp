// Packed DIB bytes as pasted from the clipboard or a file into the tracing engine's picture
// holder: the paste with or without the size check, the line image from picked colours (with or
// without edge mode) and from the index picture, the byte image, a copied rectangle, the ring, and
// the ink planes with a thickness taken from the input traced into regions and centre lines.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "tracer/engine/SilentTraceProgram.h"

#include "platform/core/memory/GlobalMemory.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/image/LineTracer.h"
#include "tracer/engine/image/RegionTracer.h"
#include "tracer/engine/image/Xprp.h"

#include <cstring>
#include <vector>

namespace {

// Pictures beyond this many pixels are taken but not converted: the fuzzer keeps its pace.
constexpr int kMostTracePixels = 256 * 256;

void TracePlanes(CTraceProgress& progress, CSilentTraceProgram& program, CArdi& ardi, int thickness) {
    const int w = ardi.m_nWinWidth, h = ardi.m_nWinHeight;
    std::vector<uint8_t> areas(ardi.m_pAreas, ardi.m_pAreas + size_t(w) * h);
    std::vector<uint8_t> lines(ardi.m_pLines, ardi.m_pLines + size_t(w) * h);
    {
        COlza tracer(progress);
        tracer.Begin(areas.data(), w, h, 4, 0);
        for (int guard = 0; guard < w * h; ++guard) {
            const int items = tracer.NextRegion();
            if (items <= 0)
                break;
            for (int i = 0; i < items; ++i)
                for (CPoint p : tracer.Items()[i].points)
                    FUZZ_CHECK(p.x >= -8 && p.y >= -8 && p.x <= 8 * w + 8 && p.y <= 8 * h + 8);
            tracer.FreeItems();
        }
        tracer.End();
    }
    if (thickness > 0) {
        CHldi tracer(program, progress);
        if (tracer.MarkLineInk(lines.data(), w, h, 1) == 0 && tracer.Thin() == 0) {
            tracer.BeginTrees(4);
            for (int guard = 0; guard < w * h && tracer.NextTree() > 0; ++guard)
                tracer.FreeTree();
            tracer.EndTrees();
        }
    }
}

} // namespace

int FuzzTracePicture(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int checkSize = input.Byte() & 1;
    const int edgeMode = input.Byte() & 1;
    const int count = input.Byte() % (CXprpImage::kMaxPicked + 1);
    uint32_t picked[CXprpImage::kMaxPicked];
    for (uint32_t& p : picked)
        p = input.Byte();
    const int thickness = input.Byte() % 8;
    RECT rect;
    rect.left = int(input.Byte()) - 16;
    rect.top = int(input.Byte()) - 16;
    rect.right = rect.left + input.Byte();
    rect.bottom = rect.top + input.Byte();
    const auto dib = input.Rest();

    HGLOBAL block = GlobalAlloc(GHND, dib.size() ? dib.size() : 1);
    if (!block)
        return 0;
    if (!dib.empty())
        std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);

    CSilentTraceProgram program;
    CTraceProgress progress(program);
    CXprpImage xprp(progress);
    const int pasted = xprp.PasteDIB(block, checkSize);
    GlobalFree(block);
    FUZZ_CHECK(pasted == 0 || pasted == 1 || pasted == 3);
    if (pasted != 0)
        return 0;
    CPoint picture;
    FUZZ_CHECK(xprp.GetImageSize(picture) == 1);
    if (int64_t(picture.x) * picture.y > kMostTracePixels)
        return 0;

    // The rectangle's bytes land in a buffer of the picture's size: clipping keeps them inside.
    std::vector<BYTE> copied(size_t(picture.x) * picture.y + 1, 0xA5);
    FUZZ_CHECK(CopyImageRectToBytes(copied.data(), xprp.m_image, rect) == 1);
    FUZZ_CHECK(copied.back() == 0xA5);

    if (xprp.MakeLineImageFromColors(count, picked, edgeMode) == 1) {
        int stride = 0, height = 0;
        const BYTE* bytes = GetLineImageBytes(stride, height, xprp.CurrentSlot());
        FUZZ_CHECK(bytes && stride == ((picture.x + 3) & ~3) && height == picture.y);
        FillRectInLineImage(xprp.CurrentSlot(), rect, 1);
        FUZZ_CHECK(rect.left >= 0 && rect.right <= picture.x && rect.top >= 0 && rect.bottom <= picture.y);
        FUZZ_CHECK(xprp.PushLineImage() == 1);
        FUZZ_CHECK(xprp.UndoLineImage() == 1);
        if (xprp.PrepareInkPlanes(RECT{0, 0, picture.x, picture.y}, thickness) == 1) {
            TracePlanes(progress, program, xprp.m_ardi, thickness);
            xprp.FreeInkPlanes();
        }
    }
    if (xprp.LineImageFromPicture() == 1) {
        CPoint lineSize;
        FUZZ_CHECK(xprp.GetLineImageBits(lineSize) && lineSize == picture);
        int stride = 0, height = 0;
        FUZZ_CHECK(GetLineImageBytes(stride, height, xprp.CurrentSlot()) != nullptr);
    }
    return 0;
}
