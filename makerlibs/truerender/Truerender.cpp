/*
 * Renders runs of stitches as thread on a plain background, either into a new bitmap or onto a
 * device context. Both entry points fill a 32-bit image, work out a per-axis scale and offset from
 * design units to its pixels, and hand these to Render, which collects the stitches and has
 * DrawStitches paint them. They differ in where the transform comes from: the bitmap fits and
 * centres the given extent, while the context keeps its own mapping. Bad parameters are refused
 * before any drawing.
 */
#include "makerlibs/truerender/Truerender.h"

#include "charts/ColData.h"
#include "makerlibs/truerender/ThreadBands.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/qt/QtBridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Truerender;

TR_ControlData::TR_ControlData()
    : threadThickness(50), contrast(50), backgroundIndex(19), styleName{}, unitsPerInch(Units::kTenthsPerInch), extentWidth(0),
      extentHeight(0), canvasWidth(4000), canvasHeight(4000), brightness(5), sheen(1), shadow(1), lightX(0.5f),
      lightY(0.5f), ambient(0.0f), options{0, 0} {
    std::strcpy(styleName, "DEFAULT");
}

TR_BitmapDraw::TR_BitmapDraw()
    : left(0), right(0), top(0), bottom(0), reserved(0), outputWidth(0), outputHeight(0) {}

namespace {

// Thickness is relative to this pair: 50 stands for 0.4 mm, so 100 gives 0.8 mm.
constexpr double kStandardThreadMm = 0.4;
constexpr int kStandardThickness = 50;

// Design units to output pixels: out = in × scale + offset, per axis.
struct Transform {
    double sx = 1, ox = 0, sy = 1, oy = 0;
};

// The colour comes from the default palette by index; an index out of range, a failed read or a
// missing palette gives white.
COLORREF Background(const TR_ControlData& control) {
    PALETTEENTRY entry{255, 255, 255, 0};
    if (CPalette* palette = CPalette::FromHandle(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)))) {
        const int index = control.backgroundIndex;
        // The range is tested first, so a negative index never reaches the unsigned cast.
        if (index < 0 || index >= palette->GetEntryCount() || palette->GetPaletteEntries(UINT(index), 1, &entry) != 1)
            entry = {255, 255, 255, 0};
    }
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

// Half the thread's width in pixels at the given pixels per design unit.
double ThreadRadius(const TR_ControlData& control, double pixelsPerUnit) {
    // Held as a double so that the division by the standard thickness keeps its fraction: 25 / 50
    // must give 0.5, not 0.
    const double thickness = std::clamp(control.threadThickness, 1, 2000);
    const double unitsPerInch = control.unitsPerInch > 0 ? control.unitsPerInch : Units::kTenthsPerInch;
    const double widthUnits = Units::MmToDotsMultipliedFirst(thickness / kStandardThickness * kStandardThreadMm, unitsPerInch);
    // The lower bound keeps thread visible when the design is scaled far down.
    return std::clamp(widthUnits * pixelsPerUnit / 2, 0.5, kMaxRadiusPx);
}

// Brightness is taken as 0 to 10, but contrast arrives on a scale ten times finer and is rounded:
// 44 becomes 4, 45 becomes 5. The mask drops the top byte of the colour, leaving its three
// channels.
ThreadLook LookOf(COLORREF color, const TR_ControlData& control) {
    const int brightness = std::clamp(control.brightness, 0, 10);
    const int contrast = std::clamp((control.contrast + 5) / 10, 0, 10);
    int r, g, b, r2, g2, b2;
    CColData::GetTruerenderColor(color & 0x00FFFFFF, brightness, contrast, r, g, b, r2, g2, b2);
    ThreadLook look;
    look.light[0] = float(r);
    look.light[1] = float(g);
    look.light[2] = float(b);
    look.dark[0] = float(r2);
    look.dark[1] = float(g2);
    look.dark[2] = float(b2);
    return look;
}

// The stitches of all runs in output pixels, in order: consecutive points of one segment, never
// across a separator. Stitches of zero length show no thread and are left out.
void CollectStitches(const TR_StitchRunList* list, const TR_ControlData& control, const Transform& t,
                     std::vector<Stitch>& stitches, std::vector<ThreadLook>& looks) {
    if (!list || !list->runs || list->runCount <= 0)
        return;
    for (int i = 0; i < list->runCount; ++i) {
        const TR_StitchRun& run = list->runs[i];
        if (!run.points || run.pointCount <= 0)
            continue;
        // The index is taken before the push, so it names this run's own look. Stitches refer to
        // looks by this number, so the order of the list must not change afterwards.
        const int look = int(looks.size());
        looks.push_back(LookOf(run.color, control));
        bool open = false;
        TR_Point prev{};
        for (int k = 0; k < run.pointCount; ++k) {
            const TR_Point p = run.points[k];
            // Points A, B, separator, C, D give the stitches AB and CD but no BC, because the
            // point after a separator only opens a new segment.
            if (p.x == TR_SegmentSeparator.x && p.y == TR_SegmentSeparator.y) {
                open = false;
                continue;
            }
            // A repeated point adds nothing, so A, A, B gives one stitch.
            if (open && (p.x != prev.x || p.y != prev.y))
                stitches.push_back({double(prev.x) * t.sx + t.ox, double(prev.y) * t.sy + t.oy,
                                    double(p.x) * t.sx + t.ox, double(p.y) * t.sy + t.oy, look});
            prev = p;
            open = true;
        }
    }
}

void Fill(QImage& image, COLORREF color) {
    image.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

// The canvas writes straight into the image's memory as 32-bit words, which holds because both
// callers create it as Format_RGB32. The row step is taken from the image and not assumed to equal
// the width.
void Render(QImage& image, const TR_Parameter& p, const Transform& t, double pixelsPerUnit) {
    std::vector<Stitch> stitches;
    std::vector<ThreadLook> looks;
    CollectStitches(p.runs, *p.control, t, stitches, looks);
    Canvas canvas;
    canvas.pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    canvas.width = image.width();
    canvas.height = image.height();
    canvas.stride = int(image.bytesPerLine() / 4);
    DrawStitches(canvas, stitches, looks, ThreadRadius(*p.control, pixelsPerUnit));
}

} // namespace

// Returns null when a required part is missing, when a side is outside 1 to TR_MaxOutputSide, or
// when the image cannot be allocated. Without an extent, or with one of zero width or height, the
// bitmap holds just the background.
HBITMAP TR_RenderToBitmap(const TR_Parameter* parameter) {
    if (!parameter || !parameter->control || !parameter->bitmap)
        return nullptr;
    const TR_Parameter& p = *parameter;
    const int width = p.bitmap->outputWidth, height = p.bitmap->outputHeight;
    if (width <= 0 || height <= 0 || width > TR_MaxOutputSide || height > TR_MaxOutputSide)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    Fill(image, Background(*p.control));
    if (p.extent) {
        // In 64 bits: the record's corners may be any int.
        const double left = std::min(p.extent->left, p.extent->right);
        const double top = std::min(p.extent->top, p.extent->bottom);
        const double ew = std::abs(double(p.extent->right) - p.extent->left);
        const double eh = std::abs(double(p.extent->bottom) - p.extent->top);
        if (ew > 0 && eh > 0) {
            // The smaller ratio makes the whole extent fit, and the spare room is split evenly. An
            // extent of 400 by 200 from (0, 0) in an 800 by 800 output gets scale 2, ox 0 and oy
            // 200, so it fills rows 200 to 600.
            const double scale = std::min(width / ew, height / eh);
            Transform t;
            t.sx = t.sy = scale;
            t.ox = (width - ew * scale) / 2 - left * scale;
            t.oy = (height - eh * scale) / 2 - top * scale;
            Render(image, p, t, scale);
        }
    }
    return CreateBitmapFromImage(image);
}

// The clipped area is replaced, background included, so what the context showed there is not kept.
// An empty clip counts as success.
BOOL TR_DrawRealistically(const TR_Parameter* parameter) {
    if (!parameter || !parameter->control || !parameter->dc)
        return FALSE;
    const TR_Parameter& p = *parameter;
    CDC* dc = CDC::FromHandle(p.dc);
    if (!dc)
        return FALSE;
    // What of the device the drawing may touch, in device pixels.
    CRect clip;
    dc->GetClipBox(&clip);
    dc->LPtoDP(&clip);
    clip.NormalizeRect();
    CRect device(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    // For a context that draws into an image, the image's size is the true limit and replaces the
    // device's reported resolution.
    if (const QImage* image = ContextImage(p.dc))
        device = CRect(0, 0, image->width(), image->height());
    clip.IntersectRect(clip, device);
    if (clip.IsRectEmpty())
        return TRUE;
    const int width = std::min(clip.Width(), TR_MaxOutputSide), height = std::min(clip.Height(), TR_MaxOutputSide);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    Fill(image, Background(*p.control));

    // The context's mapping, device = (logical − window origin) × viewport extent / window
    // extent + viewport origin, shifted to the clip box.
    const CPoint wo = dc->GetWindowOrg(), vo = dc->GetViewportOrg();
    const CSize we = dc->GetWindowExt(), ve = dc->GetViewportExt();
    // A zero window extent has no scale to divide by, so the background alone is drawn.
    if (we.cx != 0 && we.cy != 0) {
        Transform t;
        t.sx = double(ve.cx) / we.cx;
        t.sy = double(ve.cy) / we.cy;
        t.ox = vo.x - wo.x * t.sx - clip.left;
        t.oy = vo.y - wo.y * t.sy - clip.top;
        // Thread width needs a single scale, so unequal axes are combined by their geometric mean;
        // the absolute value covers a flipped axis.
        Render(image, p, t, std::sqrt(std::abs(t.sx * t.sy)));
    }

    CBitmap bitmap;
    CDC source;
    if (!bitmap.Attach(CreateBitmapFromImage(image)) || !source.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* old = source.SelectObject(&bitmap);
    // The copy's position is in device pixels, so the mapping is switched to one unit per pixel
    // for it and then put back for the caller.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->BitBlt(clip.left, clip.top, width, height, &source, 0, 0, SRCCOPY);
    dc->RestoreDC(saved);
    // The bitmap is deselected so that it is no longer in use by a context when it is destroyed.
    source.SelectObject(old);
    return TRUE;
}
