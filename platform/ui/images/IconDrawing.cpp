/*
 * Draws icons and bitmaps by turning them into a QImage first and blending that onto the context.
 * DrawIcon goes through DrawIconEx, and DrawIconEx and DrawState both fetch the picture with
 * IconPictureOfState and end in DrawIconPicture, where the size is settled. DrawState puts the
 * embossing between these two steps. GetIconInfo goes the other way and splits an icon into two
 * new bitmaps.
 */
#include "platform/ui/images/IconDrawing.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/images/internal/PictureDrawing.h"
#include "platform/ui/windows/internal/Icons.h"

#include <QColor>

namespace {

// A null image stands for each failure: an unknown kind, a null handle or a bitmap without pixels.
// DrawState and DrawIconPicture turn it into FALSE.
QImage IconPictureOfState(UINT kind, LPARAM data) {
    if (kind == DST_ICON)
        return Icons::ToImage(reinterpret_cast<HICON>(data)).convertToFormat(QImage::Format_ARGB32);
    if (kind == DST_BITMAP) {
        CBitmap* bitmap = data ? CBitmap::FromHandle(reinterpret_cast<HBITMAP>(data)) : nullptr;
        const QImage* pixels = bitmap ? BitmapImage(*bitmap) : nullptr;
        return pixels ? pixels->convertToFormat(QImage::Format_ARGB32) : QImage();
    }
    return QImage();
}

// The embossed picture of a disabled control: the picture's dark covering pixels, as the system
// makes the picture one-coloured first, in the highlight colour one pixel down and to the right
// and in the shadow colour over it.
QImage EmbossedIconPicture(const QImage& picture) {
    QImage out(picture.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QRgb light = ToQColor(GetSysColor(COLOR_3DHILIGHT)).rgb();
    const QRgb shadow = ToQColor(GetSysColor(COLOR_3DSHADOW)).rgb();
    const auto shape = [&](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        // At least half covering and darker than light grey: an opaque grey of 128 belongs to the
        // shape, opaque white (255) does not and stays transparent.
        return qAlpha(p) >= 128 && qGray(p) < 192;
    };
    // The highlight goes first, so that the shadow wins where both fall on one pixel. The result
    // is as large as the picture, so a highlight beyond its right or bottom edge is dropped.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (shape(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, light);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (shape(x, y))
                out.setPixel(x, y, shadow);
    return out;
}

BOOL DrawIconPicture(HDC dc, const QImage& picture, int x, int y, int width, int height) {
    CDC* context = dc ? CDC::FromHandle(dc) : nullptr;
    if (!context || picture.isNull())
        return FALSE;
    // One missing measure resets both: 32 x 0 draws the picture at its own size, not 32 wide.
    if (width <= 0 || height <= 0) {
        width = picture.width();
        height = picture.height();
    }
    return PictureDrawing::Blend(context, picture, CRect(x, y, x + width, y + height), picture.rect())
               ? TRUE
               : FALSE;
}

} // namespace

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    const Icons::Data* data = Icons::Find(icon);
    if (!data || !info || data->image.isNull())
        return FALSE;
    const QImage colours = data->image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(colours.size(), QImage::Format_RGB32);
    // The mask knows no half tones: alpha 127 counts as see-through (white), 128 as covering
    // (black).
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            mask.setPixel(x, y, qAlpha(colours.pixel(x, y)) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    info->fIcon = data->cursor ? FALSE : TRUE;
    // Only a cursor brings its own hot spot; an icon gets its middle, (16, 16) for 32 x 32.
    info->xHotspot = DWORD(data->cursor ? data->hotSpot.x() : colours.width() / 2);
    info->yHotspot = DWORD(data->cursor ? data->hotSpot.y() : colours.height() / 2);
    info->hbmColor = CreateBitmapFromImage(colours);
    info->hbmMask = CreateBitmapFromImage(mask);
    return TRUE;
}

// The step, the brush and the flags are not used, so each call draws the whole icon blended by its
// alpha.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    return DrawIconPicture(dc, IconPictureOfState(DST_ICON, reinterpret_cast<LPARAM>(icon)), x, y, width,
                           height);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DrawState(HDC dc, HBRUSH, DRAWSTATEPROC, LPARAM data, WPARAM, int x, int y, int cx, int cy, UINT flags) {
    // The low four bits hold the kind, the bits above them the state: 0x0023 is an icon (3) with
    // DSS_DISABLED (0x20).
    QImage picture = IconPictureOfState(flags & 0x000F, data);
    if (picture.isNull())
        return FALSE;
    if (flags & DSS_DISABLED)
        picture = EmbossedIconPicture(picture);
    return DrawIconPicture(dc, picture, x, y, cx, cy);
}
