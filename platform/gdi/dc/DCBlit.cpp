// CDC: pixels and block transfers, from contexts and from device-independent bitmaps.
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/StretchSpan.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/internal/Dib.h"
#include "platform/gdi/dc/internal/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using Raster::Coord;

namespace {

// Pixels to copy from: an image as stored and how to read it.
struct Source {
    // Not owned: it points into the source context or at the caller's decoded picture, so a Source
    // must not outlive either. Null means there is nothing to read; Transfer, MaskBlt and
    // TransparentBlt report failure on it.
    const QImage* image = nullptr;
    bool bottomUp = false;
    bool mono = false;
    QRgb background = 0xffffffff; // colour pixels of this colour become white in a monochrome target
    // A memory picture's own pixels with nothing painting on them, that a copy may share.
    bool sharable = false;
    // Borrowed from the context's shared pointer and set only together with sharable; Transfer
    // stores spare pixels through it without testing for null, relying on that pairing.
    BitmapData* bitmap = nullptr; // its bitmap then
};

// DrawHeld has to come before the image is examined, so that a copy sees whatever it draws. A
// context without a usable image yields the default Source with its null image.
Source SourceOf(DCData& d) {
    d.DrawHeld();
    Source s;
    if (!d.image || d.image->isNull())
        return s;
    s.image = d.image;
    s.bottomUp = d.kind == DCData::Kind::Memory && d.s.bitmap && d.s.bitmap->bottomUp;
    s.mono = d.mono;
    // Sharing hands the QImage itself to another context, so it is ruled out when the bitmap has
    // dibBits or a painterOwner, or when the context draws on some image other than the bitmap's
    // own.
    s.sharable = d.kind == DCData::Kind::Memory && d.s.bitmap && !d.s.bitmap->dibBits &&
                 !d.s.bitmap->painterOwner && d.image == &d.s.bitmap->image;
    if (s.sharable)
        s.bitmap = d.s.bitmap.get();
    // The source's background colour is kept here because Extract needs it for a
    // colour-to-monochrome copy but is given only the target's context.
    const COLORREF bk = d.s.bkColor;
    s.background = qRgb(GetRValue(bk), GetGValue(bk), GetBValue(bk));
    return s;
}

// The pixels of r (inside the image), top-down, 32-bit, in the destination's colours.
QImage Extract(const Source& s, const QRect& r, const DCData& dst) {
    // r counts rows from the top, while a bottom-up image stores row y at height - 1 - y. With
    // height 10 and r covering rows 2 to 4, stored rows 5 to 7 are copied and then flipped, so
    // that stored row 7 comes out first.
    QImage part = s.bottomUp
                      ? s.image->copy(QRect(r.x(), s.image->height() - 1 - r.bottom(), r.width(), r.height()))
                            .mirrored(false, true)
                      : s.image->copy(r);
    // Converting after the crop touches only the wanted pixels, and gives the loops below rows
    // they can read as QRgb whatever the stored format was.
    part = part.convertToFormat(QImage::Format_RGB32);
    if (s.mono && !dst.mono) {
        // Black pixels take the target's text colour, white ones its background colour.
        const QRgb fg = dst.Rgb(dst.s.textColor), bg = dst.Rgb(dst.s.bkColor);
        for (int y = 0; y < part.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                row[x] = (row[x] & 0xffffff) ? bg : fg;
        }
    } else if (!s.mono && dst.mono) {
        // The match is exact: a pixel one step away from the source's background colour becomes
        // black. Alpha is masked off on both sides so that it cannot decide the result.
        for (int y = 0; y < part.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                row[x] = ((row[x] & 0xffffff) == (s.background & 0xffffff)) ? 0xffffffffu : 0xff000000u;
        }
    }
    return part;
}

// Combines src (the size of dst, or null) with the target pixels of dst by a ternary operation,
// the current brush as pattern. A mask chooses between rop (its white pixels) and backRop.
void Apply(DCData& d, const QRect& dst, const QImage* src, DWORD rop, const QImage* mask = nullptr,
           QPoint maskOrigin = QPoint(), DWORD backRop = 0) {
    if (dst.isEmpty())
        return;
    // The brush is looked up only when one of the two operations reads a pattern; with a mask,
    // backRop may need it even though rop does not.
    const bool usesPattern = Raster::Rop3UsesPattern(rop) || (mask && Raster::Rop3UsesPattern(backRop));
    Raster::Paint pattern;
    const bool hasPattern = usesPattern && d.BrushPaint(d.s.brush.get(), R2_COPYPEN, pattern);
    // Without a raster surface the operation is not worked out pixel by pixel. A source picture is
    // painted over the target, and without one the operation's index byte decides: BLACKNESS
    // (0x00000042) has 0x00 and fills black, WHITENESS (0x00FF0062) has 0xFF and fills white,
    // others fill with the brush.
    if (!d.Raster()) {
        QPainter* p = d.Painter();
        if (!p)
            return;
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (src)
            p->drawImage(QRectF(dst), *src);
        else if ((rop >> 16 & 0xFF) == 0x00)
            p->fillRect(dst, Qt::black);
        else if ((rop >> 16 & 0xFF) == 0xFF)
            p->fillRect(dst, Qt::white);
        else if (hasPattern)
            p->fillRect(dst, d.BrushQt(d.s.brush.get()));
        p->restore();
        return;
    }
    const Raster::Clip& clip = d.RasterClip();
    const Coord top = std::max<Coord>(dst.top(), clip.Bounds().top());
    // QRect's bottom() is the last row inside, so one is added for a half-open range; widening to
    // Coord first keeps that sum out of int arithmetic.
    const Coord bottom = std::min<Coord>(Coord(dst.bottom()) + 1, Coord(clip.Bounds().bottom()) + 1);
    for (Coord y = top; y < bottom; ++y) {
        std::uint32_t* row = d.Surface().Row(int(y));
        const auto* srcRow =
            src ? reinterpret_cast<const std::uint32_t*>(src->constScanLine(int(y - dst.top()))) : nullptr;
        const auto* maskRow = mask ? reinterpret_cast<const std::uint32_t*>(
                                         mask->constScanLine(int(y - dst.top()) + maskOrigin.y()))
                                   : nullptr;
        // The spans arrive as target columns [a, b), already clipped. Source rows start at
        // dst.left(), so dst.left() is subtracted before indexing them, while row takes the
        // columns as they are.
        clip.ForSpan(y, dst.left(), Coord(dst.right()) + 1, [&](int a, int b) {
            // A plain copy needs neither the pattern nor the old target pixel, so whole spans are
            // moved at once. A mask rules this out because the operation can then change from one
            // pixel to the next.
            if (!mask && rop == SRCCOPY && srcRow) {
                std::copy(srcRow + (a - dst.left()), srcRow + (b - dst.left()), row + a);
                return;
            }
            for (int x = a; x < b; ++x) {
                std::uint32_t pat = 0;
                // Where the pattern gives no value the target pixel is left untouched, whatever
                // the operation would have made of it.
                if (hasPattern && !pattern.Source(x, y, pat))
                    continue;
                const std::uint32_t s = srcRow ? srcRow[x - dst.left()] : 0;
                DWORD op = rop;
                // A black mask pixel switches to backRop. maskOrigin shifts the lookup, so target
                // pixel (dst.left(), dst.top()) reads the mask at maskOrigin.
                if (maskRow && !(maskRow[x - dst.left() + maskOrigin.x()] & 0xffffff))
                    op = backRop;
                row[x] = Raster::Rop3(op, pat, s, row[x]);
            }
        });
    }
}

// The pixels of the visible part of target, which shows part scaled to its size: each target
// pixel takes the source pixel under its centre. Shrinking, halftone averages the pixels a target
// pixel covers, and black on white (a device context's first mode) and white on black keep their
// bitwise AND or OR, so that a thin dark or light line stays whole.
QImage Resample(const QImage& part, const QRect& target, const QRect& visible, int mode) {
    const Coord dw = target.width(), dh = target.height(), sw = part.width(), sh = part.height();
    // The visible rectangle relative to the target's corner. Scaling is computed from the full
    // target size and only these pixels are produced, so clipping does not shift which source
    // pixel a target pixel shows.
    const QRect offset = visible.translated(-target.left(), -target.top());
    if (dw == sw && dh == sh)
        return part.copy(offset);
    // Shrinking makes a picture no larger than the source.
    if (mode == HALFTONE && dw < sw && dh < sh)
        return part.scaled(int(dw), int(dh), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(offset);
    QImage pixels(visible.size(), QImage::Format_RGB32);
    if (pixels.isNull())
        return pixels;
    // Shrinking in one direction is enough to combine pixels, as lines across that direction could
    // otherwise be skipped.
    const bool combine = (mode == BLACKONWHITE || mode == WHITEONBLACK) && (dw < sw || dh < sh);
    if (!combine) {
        for (Coord y = offset.top(); y <= offset.bottom(); ++y) {
            // The centre of target row y is (2y + 1) / (2dh) of the height, kept in whole numbers.
            // Going from 2 rows to 4, rows 0 to 3 read 0, 0, 1, 1; from 4 to 2 they read 1 and 3.
            // As 2y + 1 is below 2dh, the index stays below sh.
            const auto* in = reinterpret_cast<const QRgb*>(part.constScanLine(int((2 * y + 1) * sh / (2 * dh))));
            auto* out = reinterpret_cast<QRgb*>(pixels.scanLine(int(y - offset.top())));
            for (Coord x = offset.left(); x <= offset.right(); ++x)
                out[x - offset.left()] = in[(2 * x + 1) * sw / (2 * dw)];
        }
        return pixels;
    }
    // Column spans are the same for all rows, so they are worked out once. Both they and the row
    // spans are half-open, as the loops below show.
    std::vector<std::pair<Coord, Coord>> columns;
    columns.reserve(std::size_t(offset.width()));
    for (Coord x = offset.left(); x <= offset.right(); ++x)
        columns.push_back(GdiStretch::SourceSpan(x, dw, sw));
    const bool keepAnd = mode == BLACKONWHITE;
    for (Coord y = offset.top(); y <= offset.bottom(); ++y) {
        const auto [top, bottom] = GdiStretch::SourceSpan(y, dh, sh);
        auto* out = reinterpret_cast<QRgb*>(pixels.scanLine(int(y - offset.top())));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The start value must not affect the result: all ones for AND, zero for OR. Combining
            // works on bits, not brightness: red 0xff0000 and green 0x00ff00 give black under AND
            // and yellow 0xffff00 under OR.
            QRgb kept = keepAnd ? ~QRgb(0) : QRgb(0);
            for (Coord sy = top; sy < bottom; ++sy) {
                const auto* in = reinterpret_cast<const QRgb*>(part.constScanLine(int(sy)));
                for (Coord sx = columns[i].first; sx < columns[i].second; ++sx)
                    kept = keepAnd ? kept & in[sx] : kept | in[sx];
            }
            out[i] = kept | 0xff000000u;
        }
    }
    return pixels;
}

// Copies the device rectangle (sl, st)-(sr, sb) of the source onto (dl, dt)-(dr, db), scaled when
// the sizes differ and mirrored when the directions do; only the part inside the source is drawn.
bool Transfer(DCData& d, Coord dl, Coord dt, Coord dr, Coord db, const Source& s, Coord sl, Coord st,
              Coord sr, Coord sb, DWORD rop) {
    if (!s.image)
        return false;
    // This must be read before Normalise sorts the corners and loses their direction. Source and
    // target both reversed cancel out, and the picture is then not mirrored.
    const bool mirrorX = (dr < dl) != (sr < sl), mirrorY = (db < dt) != (sb < st);
    GdiDraw::Normalise(dl, dt, dr, db);
    GdiDraw::Normalise(sl, st, sr, sb);
    // An empty rectangle counts as success with nothing drawn, and this test also keeps the
    // divisions in mapX and mapY from dividing by zero.
    if (dl == dr || dt == db || sl == sr || st == sb)
        return true;
    // Crop the source to its image and the destination with it.
    const Coord cl = std::max<Coord>(sl, 0), ct = std::max<Coord>(st, 0);
    const Coord cr = std::min<Coord>(sr, s.image->width()), cb = std::min<Coord>(sb, s.image->height());
    if (cl >= cr || ct >= cb)
        return true;
    // Maps a source edge to its target edge in proportion. For source -5 to 5 onto target 100 to
    // 120, the crop moves the left edge to 0, which maps to 100 + 5 * 20 / 10 = 110, so target
    // columns 100 to 109 stay untouched. Mirrored, the same edge is measured from the right: 120 -
    // 10 = 110.
    auto mapX = [&](Coord x) {
        const Coord offset = (x - sl) * (dr - dl) / (sr - sl);
        return mirrorX ? dr - offset : dl + offset;
    };
    auto mapY = [&](Coord y) {
        const Coord offset = (y - st) * (db - dt) / (sb - st);
        return mirrorY ? db - offset : dt + offset;
    };
    Coord ol = mapX(cl), orr = mapX(cr), ot = mapY(ct), ob = mapY(cb);
    // Mirroring makes the mapped edges come out in reverse order, so they are sorted again.
    // Rounding can also make a thin crop vanish, which the next test catches.
    GdiDraw::Normalise(ol, ot, orr, ob);
    if (ol == orr || ot == ob)
        return true;
    // A copy of the same size between two 32-bit pictures goes row by row, without a picture in
    // between: the view copies its whole off-screen picture onto the window on every paint.
    if (rop == SRCCOPY && !mirrorX && !mirrorY && orr - ol == cr - cl && ob - ot == cb - ct && !s.bottomUp &&
        !s.mono && !d.mono && s.image->format() == QImage::Format_RGB32 && s.image != d.image && d.Raster()) {
        const Raster::Clip& clip = d.RasterClip();
        // Sharing replaces the target's whole image, so it is allowed only if no old target pixel
        // has to survive: both pictures have the same size, the copy covers all of both, and the
        // clip is simple and spans the full image.
        if (s.sharable && d.MayShareImage() && s.image->size() == d.image->size() && cl == 0 && ct == 0 &&
            cr == s.image->width() && cb == s.image->height() && ol == 0 && ot == 0 && clip.Simple() &&
            clip.Bounds() == d.image->rect()) {
            // The whole picture onto the whole of a window's image: the window shows the picture's
            // pixels themselves, until either of them draws again.
            d.DrawHeld();
            // QImage shares its data between copies, so this assignment moves no pixels.
            QImage dropped = std::exchange(*d.image, *s.image);
            // The window's own pixels serve the picture's next drawing from nothing.
            if (dropped.isDetached() && dropped.size() == s.image->size() && dropped.format() == s.image->format())
                s.bitmap->spare = std::move(dropped);
            return true;
        }
        const Raster::Surface& surface = d.Surface();
        const Coord top = std::max<Coord>(ot, clip.Bounds().top());
        const Coord bottom = std::min<Coord>(ob, Coord(clip.Bounds().bottom()) + 1);
        for (Coord y = top; y < bottom; ++y) {
            // Rows cut off by the clip are skipped in the source too: with ot 10, ct 3 and a clip
            // starting at 12, the first row read is 5.
            const auto* from = reinterpret_cast<const std::uint32_t*>(s.image->constScanLine(int(ct + (y - ot))));
            std::uint32_t* row = surface.Row(int(y));
            clip.ForSpan(y, ol, orr, [&](int a, int b) {
                std::copy(from + (cl + (a - ol)), from + (cl + (b - ol)), row + a);
            });
        }
        return true;
    }
    const QRect sourceRect(QPoint(int(cl), int(ct)), QPoint(int(cr) - 1, int(cb) - 1));
    QImage part = Extract(s, sourceRect, d);
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    const Coord dw = orr - ol, dh = ob - ot;
    if (!d.Raster()) {
        // A painter scales on its own, without a picture of the target's size.
        Apply(d, QRect(QPoint(int(ol), int(ot)), QSize(int(dw), int(dh))), &part, rop);
        return true;
    }
    // Only the visible part of the target is made: a picture zoomed far in would not fit in memory.
    const QRect& bounds = d.RasterClip().Bounds();
    const Coord vl = std::max<Coord>(ol, bounds.left()), vr = std::min<Coord>(orr, Coord(bounds.right()) + 1);
    const Coord vt = std::max<Coord>(ot, bounds.top()), vb = std::min<Coord>(ob, Coord(bounds.bottom()) + 1);
    if (vl >= vr || vt >= vb)
        return true;
    // Resample receives the full target for the scale and this rectangle for the output. Apply
    // then gets the same rectangle, so that the first pixel produced falls on its corner.
    const QRect visible(QPoint(int(vl), int(vt)), QPoint(int(vr) - 1, int(vb) - 1));
    const QImage pixels = Resample(part, QRect(QPoint(int(ol), int(ot)), QSize(int(dw), int(dh))), visible,
                                   d.s.stretchMode);
    if (pixels.isNull())
        return false;
    Apply(d, visible, &pixels, rop);
    return true;
}

// Both corners are mapped, not the extents, so a negative width or a reversed axis leaves r below
// l. Transfer reads that order as mirroring; callers that only need an area must normalise first.
void DeviceCorners(const DCData& d, int x, int y, int w, int h, Coord& l, Coord& t, Coord& r, Coord& b) {
    l = Raster::ClampCoord(d.DX(x));
    t = Raster::ClampCoord(d.DY(y));
    r = Raster::ClampCoord(d.DX(Coord(x) + w));
    b = Raster::ClampCoord(d.DY(Coord(y) + h));
}

// Keeps a pointer to image, which must stay alive through the Transfer call. The defaults mark it
// as top-down, in colour and not sharable.
Source DibSource(const QImage& image) {
    Source s;
    s.image = &image;
    return s;
}

} // namespace

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_pOut || !m_pOut->image || m_pOut->image->isNull())
        return CLR_INVALID;
    DCData& d = *m_pOut;
    d.DrawHeld();
    const QPoint p = d.D(POINT{x, y});
    // The clip test comes before the read, so a point outside the clip gives CLR_INVALID even if
    // the image has a pixel there.
    if (!d.EffectiveClip().contains(p))
        return CLR_INVALID;
    const bool bottomUp = d.kind == DCData::Kind::Memory && d.s.bitmap && d.s.bitmap->bottomUp;
    return d.FromRgb(d.image->pixel(p.x(), bottomUp ? d.image->height() - 1 - p.y() : p.y()));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (!m_pOut)
        return CLR_INVALID;
    DCData& d = *m_pOut;
    d.DrawHeld();
    const QPoint p = d.D(POINT{x, y});
    if (!d.EffectiveClip().contains(p))
        return CLR_INVALID;
    const QRgb rgb = d.Rgb(color);
    GdiDraw::FillRectColor(d, p.x(), p.y(), Coord(p.x()) + 1, Coord(p.y()) + 1, rgb);
    // The colour returned is the one drawn, after conversion for this context, and may differ from
    // the one passed in.
    return d.FromRgb(rgb);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color) {
    return SetPixel(x, y, color) != CLR_INVALID;
}

// Operations that read a source are refused, since Apply would be given none. Mirroring means
// nothing for a fill, so the corners are sorted, and an empty area succeeds without drawing.
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    if (!m_pOut || Raster::Rop3UsesSource(rop))
        return FALSE;
    Coord l, t, r, b;
    DeviceCorners(*m_pOut, x, y, width, height, l, t, r, b);
    GdiDraw::Normalise(l, t, r, b);
    if (l < r && t < b)
        Apply(*m_pOut, QRect(QPoint(int(l), int(t)), QPoint(int(r) - 1, int(b) - 1)), nullptr, rop);
    return TRUE;
}

// When the operation reads no source, the source argument is ignored and may be null. Otherwise
// equal logical extents are passed on, but the two contexts map them separately, so the copy can
// still scale.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    if (!Raster::Rop3UsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    if (!Raster::Rop3UsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    if (!m_pOut || !source || !source->m_pOut)
        return FALSE;
    const Source s = SourceOf(*source->m_pOut);
    Coord dl, dt, dr, db, sl, st, sr, sb;
    DeviceCorners(*m_pOut, x, y, width, height, dl, dt, dr, db);
    DeviceCorners(*source->m_pOut, xSrc, ySrc, srcWidth, srcHeight, sl, st, sr, sb);
    return Transfer(*m_pOut, dl, dt, dr, db, s, sl, st, sr, sb, rop) ? TRUE : FALSE;
}

BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, CBitmap& mask,
                  int xMask, int yMask, DWORD rop) {
    if (!m_pOut)
        return FALSE;
    std::shared_ptr<GdiData> maskData = mask.Data();
    if (!maskData || maskData->type != OBJ_BITMAP)
        return BitBlt(x, y, width, height, source, xSrc, ySrc, rop & 0x00FFFFFF);
    const auto& maskBitmap = static_cast<const BitmapData&>(*maskData);
    // The low 24 bits are the operation for white mask pixels, and the top byte is the index of
    // the one for black pixels. 0xAACC0020 splits into 0x00CC0020, which is SRCCOPY, and
    // 0x00AA0000, which keeps the target.
    const DWORD fore = rop & 0x00FFFFFF, back = (rop >> 8) & 0x00FF0000;
    DCData& d = *m_pOut;
    Coord l, t, r, b;
    DeviceCorners(d, x, y, width, height, l, t, r, b);
    GdiDraw::Normalise(l, t, r, b);
    // The size in target device pixels is used for source and mask alike, so nothing is scaled
    // here; only the source's origin goes through its own mapping.
    const QSize size(int(r - l), int(b - t));
    if (size.isEmpty())
        return TRUE;
    QImage pixels;
    if (Raster::Rop3UsesSource(fore) || Raster::Rop3UsesSource(back)) {
        if (!source || !source->m_pOut)
            return FALSE;
        const Source s = SourceOf(*source->m_pOut);
        if (!s.image)
            return FALSE;
        const QPoint origin = source->m_pOut->D(POINT{xSrc, ySrc});
        const QRect wanted(origin, size);
        // Unlike Transfer, which crops, a source rectangle reaching outside the image fails the
        // whole call. The mask is held to the same rule below.
        if (!s.image->rect().contains(wanted))
            return FALSE;
        pixels = Extract(s, wanted, d);
    }
    QImage maskImage = maskBitmap.image.convertToFormat(QImage::Format_RGB32);
    // Apply reads mask rows from the top, so a bottom-up mask is flipped before yMask is applied.
    if (maskBitmap.bottomUp)
        maskImage = maskImage.mirrored(false, true);
    if (!maskImage.rect().contains(QRect(QPoint(xMask, yMask), size)))
        return FALSE;
    Apply(d, QRect(QPoint(int(l), int(t)), size), pixels.isNull() ? nullptr : &pixels, fore, &maskImage,
          QPoint(xMask, yMask), back);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparent) {
    if (!m_pOut || !source || !source->m_pOut || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0)
        return FALSE;
    DCData& d = *m_pOut;
    const Source s = SourceOf(*source->m_pOut);
    if (!s.image)
        return FALSE;
    Coord dl, dt, dr, db, sl, st, sr, sb;
    DeviceCorners(d, x, y, width, height, dl, dt, dr, db);
    DeviceCorners(*source->m_pOut, xSrc, ySrc, srcWidth, srcHeight, sl, st, sr, sb);
    GdiDraw::Normalise(dl, dt, dr, db);
    GdiDraw::Normalise(sl, st, sr, sb);
    const QRect sourceRect(QPoint(int(sl), int(st)), QPoint(int(sr) - 1, int(sb) - 1));
    if (sourceRect.isEmpty() || dl == dr || dt == db || !s.image->rect().contains(sourceRect))
        return FALSE;
    // Compared with the source's own colours, before any conversion for the target.
    Source plain = s;
    // With both monochrome flags equal, Extract skips its two colour conversions, leaving the
    // source's colours to compare with the key.
    plain.mono = d.mono;
    const QImage part = Extract(plain, sourceRect, d);
    const QRect target(QPoint(int(dl), int(dt)), QSize(int(dr - dl), int(db - dt)));
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    if (!d.Raster()) {
        // An alpha channel is needed here: matching pixels become fully transparent, and the
        // painter then leaves the target visible through them.
        QImage keyed = part.convertToFormat(QImage::Format_ARGB32);
        for (int yy = 0; yy < keyed.height(); ++yy) {
            auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(yy));
            for (int xx = 0; xx < keyed.width(); ++xx)
                if ((row[xx] & 0xffffff) == (key & 0xffffff))
                    row[xx] = 0;
        }
        if (QPainter* p = d.Painter())
            p->drawImage(QRectF(target), keyed);
        return TRUE;
    }
    const Raster::Clip& clip = d.RasterClip();
    const QRect visible = target & clip.Bounds();
    if (visible.isEmpty())
        return TRUE;
    // COLORONCOLOR takes single source pixels. Averaging or combining would mix the key with its
    // neighbours into colours that no longer match it and would be drawn as a fringe.
    const QImage pixels = Resample(part, target, visible, COLORONCOLOR);
    if (pixels.isNull())
        return FALSE;
    for (Coord yy = visible.top(); yy <= visible.bottom(); ++yy) {
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(yy - visible.top())));
        clip.ForSpan(yy, visible.left(), Coord(visible.right()) + 1, [&](int a, int b) {
            std::uint32_t* row = d.Surface().Row(int(yy));
            for (int xx = a; xx < b; ++xx) {
                const QRgb p = in[xx - visible.left()];
                if ((p & 0xffffff) != (key & 0xffffff))
                    row[xx] = p | 0xff000000u;
            }
        });
    }
    return TRUE;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
    CDC* target = CDC::FromHandle(dc);
    Dib::Format format;
    if (!target || !target->Output() || !bits || !Dib::Parse(info, format))
        return 0;
    DCData& d = *target->Output();
    // The source rectangle in top-down rows: a bottom-up picture counts ySrc from its bottom.
    const Coord rowTop = format.bottomUp ? Coord(format.height) - (Coord(ySrc) + srcHeight) : ySrc;
    const Coord rowFirst = std::clamp<Coord>(std::min(rowTop, rowTop + srcHeight), 0, format.height);
    const Coord rowEnd = std::clamp<Coord>(std::max(rowTop, rowTop + srcHeight), 0, format.height);
    if (rowFirst >= rowEnd)
        return 0;
    // Only the scans that hold those rows are read.
    const Coord scanFirst = format.bottomUp ? format.height - rowEnd : rowFirst;
    const int scans = int(rowEnd - rowFirst);
    const auto& palette = d.s.palette ? d.s.palette->entries : GdiHandles::DefaultPaletteEntries();
    Dib::Format slice = format;
    // The copied format claims only the selected scans, matching the advanced bits pointer, so
    // decoding starts at scan 0 of a smaller picture.
    slice.height = scans;
    const QImage rows = Dib::Decode(slice, static_cast<const BYTE*>(bits) + scanFirst * format.stride, usage,
                                    palette, 0, scans);
    if (rows.isNull())
        return 0;
    Coord dl, dt, dr, db;
    DeviceCorners(d, xDest, yDest, destWidth, destHeight, dl, dt, dr, db);
    // rows holds the picture's rows [rowFirst, rowEnd); the source rectangle sits in it at
    // (xSrc, rowTop - rowFirst), its extents carrying any mirroring.
    const Coord top = rowTop - rowFirst;
    if (!Transfer(d, dl, dt, dr, db, DibSource(rows), xSrc, top, Coord(xSrc) + srcWidth, top + srcHeight,
                  rop))
        return 0;
    return scans;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
    CDC* target = CDC::FromHandle(dc);
    Dib::Format format;
    // Width and height arrive unsigned; the limit keeps them small before they enter the signed
    // coordinate sums below.
    if (!target || !target->Output() || !bits || !Dib::Parse(info, format) || width > (1u << 16) ||
        height > (1u << 16) || startScan >= UINT(format.height))
        return 0;
    DCData& d = *target->Output();
    // A caller may announce more scans than remain after startScan; only those up to the picture's
    // height are decoded and counted in the result.
    const int scans = int(std::min<UINT>(scanLines, UINT(format.height) - startScan));
    const auto& palette = d.s.palette ? d.s.palette->entries : GdiHandles::DefaultPaletteEntries();
    const QImage picture = Dib::Decode(format, bits, usage, palette, int(startScan), scans);
    if (picture.isNull())
        return 0;
    // The source origin is the picture's lower-left corner for bottom-up pictures.
    const Coord rowTop = format.bottomUp ? Coord(format.height) - (Coord(ySrc) + height) : ySrc;
    const QPoint origin = d.D(POINT{xDest, yDest});
    // Only the given scans are drawn.
    const Coord firstRow = format.bottomUp ? format.height - (Coord(startScan) + scans) : startScan;
    const Coord endRow = firstRow + scans;
    const Coord top = std::max(rowTop, firstRow), bottom = std::min(rowTop + Coord(height), endRow);
    // Scans that miss the requested rectangle draw nothing but still count as processed, so a
    // caller sending a picture in bands does not see a failure.
    if (top >= bottom)
        return scans;
    // Only the origin was mapped to device units; the same pixel counts are added to source and
    // target, so the picture is never scaled. The target moves down by top - rowTop to put a band
    // where it belongs in the whole picture.
    if (!Transfer(d, origin.x(), origin.y() + (top - rowTop), Coord(origin.x()) + width,
                  origin.y() + (bottom - rowTop), DibSource(picture), xSrc, top, Coord(xSrc) + width, bottom,
                  SRCCOPY))
        return 0;
    return scans;
}
