// The edge snapper on any picture copy the background image could hand over: sizes that do not
// match the bytes, empty and one-pixel pictures, clicks and ends anywhere. It loads or refuses,
// and what it answers lies in the picture (pixels) or is finite (fitted sections).
#include "fuzz/support/FuzzCheck.h"

#include "fuzz/layouts/SnapPictureLayout.h"

#include "makerlibs/snapline/Snapline.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

int FuzzSnapPicture(const uint8_t* data, size_t size) {
    SnapPictureLayout::Head head;
    std::span<const BYTE> picture;
    if (!SnapPictureLayout::Read({data, size}, head, picture))
        return 0;
    // An exact-size copy of its own, so that the sanitizers see any read past the picture.
    const std::vector<BYTE> bits(picture.begin(), picture.end());
    CSnakes snakes;
    const int loaded =
        snakes.LoadBmpData(bits.empty() ? nullptr : bits.data(), head.width, head.height, bits.size());
    const size_t need = snapline::PictureByteCount(head.width, head.height);
    FUZZ_CHECK((loaded == 1) == (need != 0 && bits.size() >= need));
    const CPoint click(head.clickX, head.clickY);
    const CPoint start = snakes.GetNearStrongEdgePoint(click, 5);
    FUZZ_CHECK(std::abs(start.x - click.x) <= 5 && std::abs(start.y - click.y) <= 5);
    const bool fit = (head.options & 1) != 0;
    snakes.SetBezierFitParam(1.0, fit ? 1 : 0, 1.0, head.options >> 1);
    CFPoints result;
    const int ok = snakes.Snake(start, CPoint(head.endX, head.endY), result, {}, CPoint(-9999999, -9999999));
    FUZZ_CHECK(ok == 0 ? result.GetSize() == 0 : result.GetSize() > 0);
    for (INT_PTR i = 0; i < result.GetSize(); ++i) {
        const CFPoint p = result[i];
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        if (!fit)
            FUZZ_CHECK(p.x >= 0 && p.y >= 0 && p.x < head.width && p.y < head.height);
    }
    return 0;
}
