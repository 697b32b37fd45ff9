/*
 * Maps wizard commands to conversion types and prepares the picture area they work on: its
 * rectangles, its outline and its mask. Outlines are held in thousandths, of the picture at first
 * and, after OutlineToWorkingRect, of their own bounding box. BuildAreaMask picks an outline by
 * shape kind and draws it into a mask of fixed size, which therefore does not depend on the
 * picture's size. The functions keep no state between calls; results go into the caller's objects.
 */
#include "editor/model/image/ImageWizardArea.h"

#include "geometry/EMath.h"
#include "photolines/bitmap/BitmapEx.h"

#include <algorithm>
#include <cstring>

namespace ImageWizard {

namespace {

// The canvas is the mask plus a margin on both sides: 250 + 2 * 8 = 266. The margin is one whole
// byte of pixels, and the row copy below relies on that, so changing it means changing the copy's
// byte offset too.
constexpr int kMaskSide = 250;
constexpr int kCanvasSide = 266;
constexpr int kCanvasMargin = 8;

} // namespace

std::optional<int> TypeOfCommand(UINT command) {
    switch (command) {
    case 8411: return kAutoPunch;
    case 8413: return kRotLineColor4;
    case 8414: return kRotLineColor3;
    case 8415: return kRotLineColor2;
    case 8416: return kRotLineMono;
    case 8418: return kHatchColor;
    case 8419: return kHatchMono;
    case 8421: return kCross10;
    case 8422: return kCross9;
    case 8423: return kCross8;
    case 8424: return kToTraceforge;
    // These three ids give kAsk rather than a type, which stays distinct from the nullopt of an
    // unknown id.
    case 8412:
    case 8417:
    case 8420: return kAsk;
    default: return std::nullopt;
    }
}

int StoredType(int value) {
    return value >= 0 && value <= 10 ? value : 0;
}

int GreyVariant(int type) {
    switch (type) {
    case kRotLineMono:
    case kRotLineColor3:
    case kHatchMono:
    case kCross9: return 0;
    case kRotLineColor2:
    case kCross8: return 1;
    // 0 is a real variant, so the remaining types need the separate value -1.
    default: return -1;
    }
}

bool UsesThresholdPage(int type) {
    return type == kRotLineMono || type == kHatchMono;
}

// An all-zero work rectangle means not yet set and becomes the whole picture. Otherwise both
// rectangles are scaled from the reference size to the new one: going from 200 x 100 to 400 x 300,
// the point (10, 10) becomes (20, 30). Coordinates are truncated, so repeated rescaling can drift.
void RescaleAreaRects(Area& area, int width, int height) {
    if (area.work.left == 0 && area.work.top == 0 && area.work.right == 0 && area.work.bottom == 0) {
        area.work = CRect(0, 0, width, height);
        area.reference = CSize(width, height);
        return;
    }
    if (area.reference.cx == width && area.reference.cy == height)
        return;
    if (area.reference.cx > 0 && area.reference.cy > 0) {
        const double fx = double(width) / area.reference.cx, fy = double(height) / area.reference.cy;
        for (CRect* rect : {&area.work, &area.saved}) {
            rect->left = int(rect->left * fx);
            rect->right = int(rect->right * fx);
            rect->top = int(rect->top * fy);
            rect->bottom = int(rect->bottom * fy);
        }
    } else {
        area.work = CRect(0, 0, width, height);
    }
    area.reference = CSize(width, height);
}

// Rewrites the outline in place, so a second call on the same points would scale them again. With
// width 400, x values 250 and 750 become pixels 100 and 300, the box spans 100 to 300, and they
// end as 0 and 1000.
CRect OutlineToWorkingRect(int width, int height, CFPoints& outline) {
    // Starts inside out so that points within the picture replace every side; an empty outline
    // returns it in this state.
    CRect box(width, height, 0, 0);
    for (int i = 0; i < outline.GetSize(); ++i) {
        CFPoint& p = outline[i];
        p.x = float(width) * p.x / 1000.0f;
        p.y = float(height) * p.y / 1000.0f;
        const int x = CEMath::round(p.x), y = CEMath::round(p.y);
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    }
    // A box without width or height keeps the points where they are rather than dividing by 0.
    const float w = float(box.right - box.left), h = float(box.bottom - box.top);
    for (int i = 0; i < outline.GetSize(); ++i) {
        CFPoint& p = outline[i];
        // The box has rounded sides but the points do not, so a result can fall slightly outside 0
        // to 1000. With zero width every x becomes 0.
        p.x = w > 0 ? (p.x - float(box.left)) * 1000.0f / w : 0.0f;
        p.y = h > 0 ? (p.y - float(box.top)) * 1000.0f / h : 0.0f;
    }
    return box;
}

// The mask is emptied first and stays empty unless Made is returned.
MaskResult RasteriseOutlineMask(CBitmapEx& mask, const CFPoints& outline) {
    mask.FreeBMP();
    const int count = outline.GetSize();
    if (count == 0)
        return MaskResult::None;
    CBitmapEx canvas;
    if (!canvas.AllocBinBMP(kCanvasSide, kCanvasSide, nullptr, nullptr))
        return MaskResult::NoMemory;
    RGBQUAD black{0, 0, 0, 0};
    auto mapped = [&](int i) {
        const CFPoint& p = outline[i];
        // Flips y as well as scaling it: 0 lands on 257 and 1000 on 7.
        return CFPoint(p.x * kMaskSide / 1000.0f + kCanvasMargin, kMaskSide - p.y * kMaskSide / 1000.0f - 1 + kCanvasMargin);
    };
    for (int i = 0; i < count; ++i) {
        // The modulo joins the last point to the first; an open outline would let the fill leak
        // inside.
        const CFPoint a = mapped(i), b = mapped((i + 1) % count);
        canvas.DrawLine(a.x, a.y, b.x, b.y, kCanvasSide, kCanvasSide, black, 0);
    }
    WinRange window{0, 0, kCanvasSide - 1, kCanvasSide - 1};
    // Fills the surroundings from the corner. The margin keeps that corner clear of outlines
    // within 0 to 1000 and lets the fill pass round a shape that touches the mask's edge.
    canvas.SeedFill(0, 0, &window, 0);
    if (!mask.AllocBinBMP(kMaskSide, kMaskSide, nullptr, nullptr)) {
        mask.FreeBMP();
        return MaskResult::NoMemory;
    }
    // Row r of the mask is canvas row r + 8 from pixel 8 on, which is whole bytes from byte 1.
    const int rowBytes = mask.GetStride();
    BYTE* to = mask.FindBitmapBits();
    BYTE* from = canvas.FindBitmapBits();
    // The copy starts one byte into the canvas row, so its length is capped at the stride less one
    // to stay within that row.
    for (int r = 0; r < kMaskSide; ++r)
        std::memcpy(to + size_t(r) * size_t(rowBytes), from + size_t(r + kCanvasMargin) * size_t(canvas.GetStride()) + 1,
                    size_t(std::min(rowBytes, canvas.GetStride() - 1)));
    return MaskResult::Made;
}

// The result points into area or shapes and lasts only as long as they do. Kind indexes shapes
// directly, so entries 0 and 1 are never returned.
const CFPoints* OutlineShape(int kind, const Area& area, const CFPoints* shapes, int shapeCount) {
    if (kind == 0)
        return nullptr;
    if (kind == 1)
        return &area.outlineInBox;
    if (!shapes || kind < 0 || kind >= shapeCount)
        return nullptr;
    return &shapes[kind];
}

MaskResult BuildAreaMask(CBitmapEx& mask, int kind, const Area& area, const CFPoints* shapes, int shapeCount) {
    const CFPoints* outline = OutlineShape(kind, area, shapes, shapeCount);
    if (!outline) {
        mask.FreeBMP();
        return MaskResult::None;
    }
    return RasteriseOutlineMask(mask, *outline);
}

COLORREF BackgroundRGB(int id, const std::function<COLORREF(int)>& threadColor) {
    switch (id) {
    case 100: return RGB(255, 200, 100);
    case 101: return RGB(255, 200, 150);
    case 102: return RGB(255, 200, 200);
    case 103: return RGB(220, 220, 220);
    // Other ids are left to the callback; an empty one gives white.
    default: return threadColor ? threadColor(id) : RGB(255, 255, 255);
    }
}

// Trims the segment to the pixels of clip, whose right and bottom are exclusive: a width of 100
// from 0 ends at 99. The ends are changed in place and are fit to draw only when true is returned.
bool ClipLine(const CRect& clip, CPoint& a, CPoint& b) {
    const int left = clip.left, right = clip.right - 1, top = clip.top, bottom = clip.bottom - 1;
    if ((a.x < left && b.x < left) || (a.x > right && b.x > right) || (a.y < top && b.y < top) ||
        (a.y > bottom && b.y > bottom))
        return false;
    auto inside = [&](const CPoint& p) { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; };
    // Moves p, which lies outside, onto the first border it lies beyond and whose crossing lies
    // within that border's span.
    auto pull = [&](CPoint& p, const CPoint& q) {
        const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
        auto atX = [&](int x) {
            const int y = dx == 0 ? p.y : int(p.y + (x - p.x) * dy / dx);
            if (y < top || y > bottom)
                return false;
            p = CPoint(x, y);
            return true;
        };
        auto atY = [&](int y) {
            const int x = dy == 0 ? p.x : int(p.x + (y - p.y) * dx / dy);
            if (x < left || x > right)
                return false;
            p = CPoint(x, y);
            return true;
        };
        // A crossing outside the border's span falls through to the next border. With left and top
        // 0, right and bottom 99, p (-10, -50) and q (40, 50), the left border is met at y = -30
        // and refused, then the top at x = 15, giving (15, 0).
        if (p.x < left && q.x >= left && atX(left))
            return;
        if (p.x > right && q.x <= right && atX(right))
            return;
        if (p.y < top && q.y >= top && atY(top))
            return;
        if (p.y > bottom && q.y <= bottom)
            atY(bottom);
    };
    if (!inside(a))
        pull(a, b);
    if (!inside(b))
        pull(b, a);
    // A segment can pass the early test and still miss a corner; its ends then remain outside.
    return inside(a) && inside(b);
}

} // namespace ImageWizard
