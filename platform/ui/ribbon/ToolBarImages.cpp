/*
 * Holds bar pictures as one wide ARGB strip and cuts them out by index when they are drawn. Load
 * and AddImage both end in AddPicture, which turns the key colour transparent, joins the new
 * pixels to the strip and drops the derived variants. Draw makes a missing light, shadow or grey
 * variant on first use and hands the cut picture to ImageBlend, while DrawEx works from the plain
 * pixels alone. Picture positions follow from the current image size, so changing that size cuts
 * the same strip differently.
 */
#include "platform/ui/ribbon/ToolBarImages.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/resources/ResourceModules.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/internal/ImageBlend.h"
#include "platform/ui/windows/internal/Icons.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMFCToolBarImages, CObject)

BOOL CMFCToolBarImages::m_bIsDrawOnGlass = FALSE;

// The pictures side by side, and the variants made from them.
struct CMFCToolBarImages::Strip {
    QImage pixels; // ARGB, transparent where the bitmap's key colour was
    // The variants stay null until they are first needed. Each is a pixel-for-pixel copy in size,
    // so the offset of a picture in pixels is also its offset here.
    QImage light;
    QImage shadow;
    QImage grayed;
};

namespace {

// An alpha channel alone does not count: one pixel must really be less than opaque. A 32-bit
// bitmap with 255 everywhere is therefore still treated by colour key.
bool HasAlpha(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

// The bitmap's pixels with the key colour made transparent, unless the bitmap has its own
// transparency.
QImage Prepared(const QImage& source, COLORREF key) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (HasAlpha(image) || key == CLR_NONE || key == CLR_DEFAULT)
        return image;
    // The key is compared without its alpha byte, as the converted pixels are opaque at this
    // point. The default key RGB(192, 192, 192) becomes 0xC0C0C0 and matches a pixel of
    // 0xFFC0C0C0, which is then set to 0, fully transparent.
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) == keyRgb)
                row[x] = 0;
    }
    return image;
}

// Runs f over each pixel of a deep copy, leaving the source as it was. The rows are read as QRgb,
// so the source must be in a 32-bit format; strips are, since Prepared converts them to ARGB32.
template <class F> QImage Mapped(const QImage& source, F f) {
    QImage image = source.copy();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = f(row[x]);
    }
    return image;
}

// Moves each channel halfway to white and keeps the alpha: 0 becomes 127, 100 becomes 177, 255
// stays.
QImage MakeLight(const QImage& pixels) {
    return Mapped(pixels, [](QRgb p) {
        return qRgba((qRed(p) + 255) / 2, (qGreen(p) + 255) / 2, (qBlue(p) + 255) / 2, qAlpha(p));
    });
}

// Only the alpha of the picture survives; the colour is the system's button shadow at the moment
// of making. A variant already made keeps the old colour until UpdateInternalImage or a newly
// added picture replaces it.
QImage MakeShadow(const QImage& pixels) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    return Mapped(pixels, [shadow](QRgb p) {
        return qRgba(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow), qAlpha(p));
    });
}

QImage MakeGrayed(const QImage& pixels) {
    return Mapped(pixels, [](QRgb p) {
        // Grey of the picture's brightness, lifted towards the face so that it reads as disabled.
        const int grey = (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
        // One part grey to two parts 192 squeezes the range to 128 (black) up to 213 (white). A
        // pixel of (200, 100, 50) has grey 124 and ends at 169.
        const int lifted = (grey + 2 * 192) / 3;
        return qRgba(lifted, lifted, lifted, qAlpha(p));
    });
}

} // namespace

CMFCToolBarImages::CMFCToolBarImages() : m_strip(std::make_unique<Strip>()), m_faceColor(GetSysColor(COLOR_BTNFACE)) {}

// Defaulted here because the unique_ptr needs the full Strip type to delete it, and the header
// only declares that type.
CMFCToolBarImages::~CMFCToolBarImages() = default;

void CMFCToolBarImages::SetImageSize(SIZE size, BOOL) {
    if (size.cx > 0 && size.cy > 0)
        m_size = size;
}

CSize CMFCToolBarImages::GetImageSize(BOOL) const {
    return m_size;
}

BOOL CMFCToolBarImages::Load(UINT bitmapId, HINSTANCE module, BOOL append) {
    if (!append)
        Clear();
    // Recorded before the lookup, so GetResourceID gives this id even when no picture is found.
    // With append it names the latest bitmap asked for, not the first.
    m_resourceId = bitmapId;
    // The picture as the library holds it: a bitmap handle would lose its transparency.
    const QImage picture = ResourceModules::Picture(ResourceModules::PictureKind::Bitmap, bitmapId, module);
    if (picture.isNull())
        return FALSE;
    return AddPicture(picture) >= 0;
}

// The handle's pixels are converted into the strip's own image, so the strip does not depend on
// the bitmap afterwards.
int CMFCToolBarImages::AddImage(HBITMAP bitmap, BOOL) {
    CBitmap* wrapper = bitmap ? CBitmap::FromHandle(bitmap) : nullptr;
    QImage* pixels = wrapper ? BitmapImage(*wrapper) : nullptr;
    if (!pixels || pixels->isNull())
        return -1;
    return AddPicture(*pixels);
}

int CMFCToolBarImages::AddPicture(const QImage& picture) {
    // The limit is 67,108,864 pixels for the incoming picture. The product is formed in qsizetype
    // so that a large width times height does not overflow an int.
    if (picture.isNull() || qsizetype(picture.width()) * picture.height() > (qsizetype(1) << 26))
        return -1;
    const QImage added = Prepared(picture, m_transparent);
    // Taken before the strip grows: the old count is the index of the first new picture.
    const int first = GetCount();
    QImage& strip = m_strip->pixels;
    if (strip.isNull()) {
        strip = added;
    } else {
        // Pictures go on at the right of those held, at the strip's height.
        QImage joined(strip.width() + added.width(), std::max(strip.height(), added.height()), QImage::Format_ARGB32);
        // A new QImage has undefined contents, and the rows below the shorter of the two pictures
        // are never copied into, so they must be cleared first.
        joined.fill(Qt::transparent);
        for (int y = 0; y < strip.height(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(strip.constScanLine(y)), strip.width(),
                        reinterpret_cast<QRgb*>(joined.scanLine(y)));
        for (int y = 0; y < added.height(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(added.constScanLine(y)), added.width(),
                        reinterpret_cast<QRgb*>(joined.scanLine(y)) + strip.width());
        strip = joined;
    }
    // The variants no longer match the strip's width; null makes the next Draw build them again.
    m_strip->light = QImage();
    m_strip->shadow = QImage();
    m_strip->grayed = QImage();
    return first;
}

// Needs the picture loaded first, since it reads the strip's present size; afterwards GetCount is
// 1.
void CMFCToolBarImages::SetSingleImage() {
    if (!m_strip->pixels.isNull())
        m_size = CSize(m_strip->pixels.width(), m_strip->pixels.height());
}

BOOL CMFCToolBarImages::CopyTo(CMFCToolBarImages& target) const {
    if (&target == this)
        return TRUE;
    *target.m_strip = *m_strip;
    target.m_size = m_size;
    target.m_resourceId = m_resourceId;
    target.m_transparent = m_transparent;
    target.m_faceColor = m_faceColor;
    return TRUE;
}

// The Strip object is emptied, not released, so m_strip can be used without a null check. Image
// size and key colour are kept for the next Load.
void CMFCToolBarImages::Clear() {
    *m_strip = Strip();
    m_resourceId = 0;
}

int CMFCToolBarImages::GetCount() const {
    const QImage& pixels = m_strip->pixels;
    if (pixels.isNull() || m_size.cx <= 0 || m_size.cy <= 0 || pixels.height() < 1)
        return 0;
    // Whole pictures only: a strip 100 pixels wide with 16-pixel pictures counts 6, and the last 4
    // columns belong to none.
    return pixels.width() / m_size.cx;
}

// The key is applied when a picture is added, so a new colour has no effect on those already in
// the strip.
COLORREF CMFCToolBarImages::SetTransparentColor(COLORREF color) {
    const COLORREF old = m_transparent;
    m_transparent = color;
    return old;
}

HICON CMFCToolBarImages::ExtractIcon(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    Icons::Data data;
    data.image = m_strip->pixels.copy(index * m_size.cx, 0, m_size.cx, m_size.cy);
    return Icons::Register(data);
}

BOOL CMFCToolBarImages::UpdateInternalImage(int variant) {
    if (m_strip->pixels.isNull())
        return FALSE;
    switch (variant) {
    case AFX_IMAGE_LIGHT:
        m_strip->light = MakeLight(m_strip->pixels);
        return TRUE;
    case AFX_IMAGE_SHADOW:
        m_strip->shadow = MakeShadow(m_strip->pixels);
        return TRUE;
    case AFX_IMAGE_GRAYED:
        m_strip->grayed = MakeGrayed(m_strip->pixels);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CMFCToolBarImages::Draw(CDC* dc, int x, int y, int index, BOOL highlight, BOOL disabled, BOOL, BOOL shadow,
                             BOOL, BYTE alpha) {
    if (!dc || index < 0 || index >= GetCount())
        return FALSE;
    const QImage* source = &m_strip->pixels;
    // One variant is chosen, with disabled before shadow and shadow before highlight.
    if (disabled) {
        if (m_strip->grayed.isNull())
            UpdateInternalImage(AFX_IMAGE_GRAYED);
        source = &m_strip->grayed;
    } else if (shadow) {
        if (m_strip->shadow.isNull())
            UpdateInternalImage(AFX_IMAGE_SHADOW);
        source = &m_strip->shadow;
    } else if (highlight) {
        if (m_strip->light.isNull())
            UpdateInternalImage(AFX_IMAGE_LIGHT);
        source = &m_strip->light;
    }
    // Picture 2 of a 16-pixel strip starts at column 32.
    const QImage picture = source->copy(index * m_size.cx, 0, m_size.cx, m_size.cy);
    ImageBlend::Draw(dc, picture, CRect(x, y, x + m_size.cx, y + m_size.cy), alpha);
    return TRUE;
}

BOOL CMFCToolBarImages::DrawEx(CDC* dc, CRect rect, int index, ImageAlignHorz horz, ImageAlignVert vert,
                               CRect rectSource, BYTE alpha) {
    if (!dc || index < 0 || index >= GetCount())
        return FALSE;
    // The source part is relative to the one picture and clipped to it, so neighbouring pictures
    // never show.
    CRect part(0, 0, m_size.cx, m_size.cy);
    if (!rectSource.IsRectEmpty())
        part.IntersectRect(part, rectSource);
    if (part.IsRectEmpty())
        return FALSE;
    const QImage picture = m_strip->pixels.copy(index * m_size.cx + part.left, part.top, part.Width(), part.Height());
    CRect target(rect.TopLeft(), part.Size());
    switch (horz) {
    case ImageAlignHorzCenter:
        // A part of 16 in a width of 40 moves right by 12. One wider than rect gets a negative
        // offset and overhangs both sides.
        target.OffsetRect((rect.Width() - part.Width()) / 2, 0);
        break;
    case ImageAlignHorzRight:
        target.OffsetRect(rect.Width() - part.Width(), 0);
        break;
    // Stretching changes this axis only; ImageBlend scales the picture to whatever target results.
    case ImageAlignHorzStretch:
        target.left = rect.left;
        target.right = rect.right;
        break;
    default:
        break;
    }
    switch (vert) {
    case ImageAlignVertCenter:
        target.OffsetRect(0, (rect.Height() - part.Height()) / 2);
        break;
    case ImageAlignVertBottom:
        target.OffsetRect(0, rect.Height() - part.Height());
        break;
    case ImageAlignVertStretch:
        target.top = rect.top;
        target.bottom = rect.bottom;
        break;
    default:
        break;
    }
    ImageBlend::Draw(dc, picture, target, alpha);
    return TRUE;
}
