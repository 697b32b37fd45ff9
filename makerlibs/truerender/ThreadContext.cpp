/*
 * Draws thread over what a device context already shows, by reading the clipped part into a 32-bit
 * bitmap, blending the stitches into it and copying it back. The window and viewport mapping is
 * captured first, because both copies run in plain device pixels while the stitches still need the
 * original scale and origin. The context's state is saved before that switch and restored at the
 * end.
 */
#include "makerlibs/truerender/ThreadContext.h"

#include "makerlibs/truerender/ThreadBands.h"
#include "makerlibs/truerender/Truerender.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Truerender {

BOOL DrawSegmentsOnContext(CDC* dc, const ThreadSegment* segments, int count, double width) {
    if (!dc || dc->IsPrinting() || (count > 0 && !segments))
        return FALSE;
    CRect clip;
    const int type = dc->GetClipBox(&clip);
    // ERROR means the clip could not be determined and fails; an empty region is a success with
    // nothing to draw.
    if (type == ERROR)
        return FALSE;
    if (type == NULLREGION || count <= 0)
        return TRUE;
    dc->LPtoDP(&clip);
    // An axis whose extents have opposite signs swaps the rectangle's sides on conversion, so they
    // are put in order before intersecting.
    clip.NormalizeRect();
    CRect device(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    if (const QImage* image = ContextImage(dc->GetSafeHdc()))
        device = CRect(0, 0, image->width(), image->height());
    clip.IntersectRect(clip, device);
    if (clip.IsRectEmpty())
        return TRUE;
    const int w = std::min(clip.Width(), TR_MaxOutputSide), h = std::min(clip.Height(), TR_MaxOutputSide);
    // What the context shows there, read, drawn over and put back through the context's clip.
    CDC piece;
    CBitmap pixels;
    if (!piece.CreateCompatibleDC(dc) || !pixels.CreateCompatibleBitmap(dc, w, h))
        return FALSE;
    CBitmap* old = piece.SelectObject(&pixels);
    QImage* image = BitmapImage(pixels);
    const CPoint wo = dc->GetWindowOrg(), vo = dc->GetViewportOrg();
    const CSize we = dc->GetWindowExt(), ve = dc->GetViewportExt();
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    // The old contents must be in the bitmap before drawing, because the blend mixes each thread
    // colour with the pixel under it. The format check guards the access as 32-bit words below.
    BOOL drawn = image && image->format() == QImage::Format_RGB32 && piece.BitBlt(0, 0, w, h, dc, clip.left, clip.top, SRCCOPY);
    if (drawn && we.cx != 0 && we.cy != 0) {
        // The context's mapping, device = (logical - window origin) x viewport extent / window
        // extent + viewport origin, shifted to the part read.
        const double sx = double(ve.cx) / we.cx, sy = double(ve.cy) / we.cy;
        // With scale 0.5, both origins 0 and clip.left 20, logical x 100 lands at 100 * 0.5 - 20 =
        // 30 in the bitmap.
        const double ox = vo.x - wo.x * sx - clip.left, oy = vo.y - wo.y * sy - clip.top;
        std::vector<Stitch> stitches;
        std::vector<ThreadLook> looks;
        looks.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const ThreadSegment& seg = segments[i];
            if (!seg.points || seg.count < 2)
                continue;
            ThreadLook look;
            look.light[0] = GetRValue(seg.light), look.light[1] = GetGValue(seg.light), look.light[2] = GetBValue(seg.light);
            look.dark[0] = GetRValue(seg.dark), look.dark[1] = GetGValue(seg.dark), look.dark[2] = GetBValue(seg.dark);
            const int index = int(looks.size());
            looks.push_back(look);
            for (int k = 1; k < seg.count; ++k) {
                const POINT a = seg.points[k - 1], b = seg.points[k];
                if (a.x == b.x && a.y == b.y)
                    continue;
                stitches.push_back({a.x * sx + ox, a.y * sy + oy, b.x * sx + ox, b.y * sy + oy, index});
            }
        }
        Canvas canvas;
        canvas.pixels = reinterpret_cast<std::uint32_t*>(image->bits());
        canvas.width = w;
        canvas.height = h;
        canvas.stride = int(image->bytesPerLine() / 4);
        // The geometric mean gives one width for unequal axes: scales 2 and 0.5 leave the width
        // unchanged.
        const double scale = std::sqrt(std::abs(sx * sy));
        DrawStitches(canvas, stitches, looks, std::min(std::max(width, 0.0) * scale / 2, kMaxRadiusPx));
    }
    if (drawn)
        drawn = dc->BitBlt(clip.left, clip.top, w, h, &piece, 0, 0, SRCCOPY);
    dc->RestoreDC(saved);
    // The bitmap is destroyed before piece, so it must be deselected first.
    piece.SelectObject(old);
    return drawn;
}

} // namespace Truerender
