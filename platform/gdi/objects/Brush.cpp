/*
 * Builds brush descriptions and turns them into handles. The helpers Solid, Hatch, Pattern and
 * DibPattern each make a BrushData, and Indirect chooses among them from a LOGBRUSH. Class methods
 * give the result to AttachNew, which accepts null as failure, while the free functions test for
 * null themselves before registering.
 */
#include "platform/gdi/objects/Brush.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/objects/internal/Dib.h"
#include "platform/gdi/objects/internal/GdiData.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

namespace {

// Cannot return null, which is why the free CreateSolidBrush registers its result untested.
std::shared_ptr<BrushData> Solid(COLORREF color) {
    auto brush = std::make_shared<BrushData>();
    brush->color = color;
    return brush;
}

std::shared_ptr<BrushData> Hatch(int index, COLORREF color) {
    if (index < HS_HORIZONTAL || index > HS_DIAGCROSS)
        return nullptr;
    auto brush = std::make_shared<BrushData>();
    brush->style = BS_HATCHED;
    brush->hatch = index;
    brush->color = color;
    return brush;
}

// Takes a private top-down RGB32 copy of the bitmap, so later drawing into the bitmap, or its
// deletion, does not alter the brush.
std::shared_ptr<BrushData> Pattern(HBITMAP handle) {
    std::shared_ptr<BitmapData> bitmap = GdiHandles::FindAs<BitmapData>(handle, OBJ_BITMAP);
    if (!bitmap || bitmap->image.isNull())
        return nullptr;
    auto brush = std::make_shared<BrushData>();
    brush->style = BS_PATTERN;
    // The explicit copy matters: a plain QImage assignment would share the pixels, and for a DIB
    // section those are memory the caller can still write to.
    QImage image = bitmap->bottomUp ? bitmap->image.mirrored(false, true) : bitmap->image.copy();
    brush->pattern = image.convertToFormat(QImage::Format_RGB32);
    brush->monoPattern = bitmap->Mono();
    // Kept only as a number for GetObject to report; it does not keep the bitmap alive.
    brush->patternSource = reinterpret_cast<ULONG_PTR>(handle);
    return brush;
}

// The pixel rows follow directly after the header and colour table, whose joint size depends on
// usage. The rows are decoded at once, with the default palette since no device context is
// involved.
std::shared_ptr<BrushData> DibPattern(const void* packed, UINT usage) {
    const auto* info = static_cast<const BITMAPINFO*>(packed);
    Dib::Format format;
    if (!Dib::Parse(info, format))
        return nullptr;
    const BYTE* bits = static_cast<const BYTE*>(packed) + Dib::HeaderSize(info, format, usage);
    auto brush = std::make_shared<BrushData>();
    brush->style = BS_DIBPATTERN;
    brush->pattern = Dib::Decode(format, bits, usage, GdiHandles::DefaultPaletteEntries(), 0, format.height);
    brush->patternSource = reinterpret_cast<ULONG_PTR>(packed);
    return brush->pattern.isNull() ? nullptr : brush;
}

// lbHatch changes meaning with the style: a hatch index, a bitmap handle or a pointer to a packed
// DIB. Styles without a case give null.
std::shared_ptr<BrushData> Indirect(const LOGBRUSH* lb) {
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID:
        return Solid(lb->lbColor);
    case BS_NULL: {
        auto brush = Solid(0);
        brush->style = BS_NULL;
        return brush;
    }
    case BS_HATCHED:
        return Hatch(int(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
        return Pattern(reinterpret_cast<HBITMAP>(lb->lbHatch));
    case BS_DIBPATTERNPT:
        // For this style lbColor is no colour; its low word carries the usage of the colour table.
        return DibPattern(reinterpret_cast<const void*>(lb->lbHatch), UINT(lb->lbColor & 0xFFFF));
    default:
        return nullptr;
    }
}

} // namespace

// The constructors cannot report failure: if creation fails, as with a hatch index out of range,
// the object is left without a handle.
CBrush::CBrush(COLORREF color) {
    CreateSolidBrush(color);
}
CBrush::CBrush(int hatchIndex, COLORREF color) {
    CreateHatchBrush(hatchIndex, color);
}
CBrush::CBrush(CBitmap* bitmap) {
    CreatePatternBrush(bitmap);
}

CBrush* CBrush::FromHandle(HBRUSH handle) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(handle));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return AttachNew(Solid(color));
}
BOOL CBrush::CreateHatchBrush(int index, COLORREF color) {
    return AttachNew(Hatch(index, color));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
    return AttachNew(Indirect(logBrush));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? AttachNew(Pattern(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}
BOOL CBrush::CreateDIBPatternBrush(const void* packedDib, UINT usage) {
    return AttachNew(DibPattern(packedDib, usage));
}
// The system colour is read once, at creation; the brush does not follow later changes.
BOOL CBrush::CreateSysColorBrush(int index) {
    return CreateSolidBrush(GetSysColor(index));
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const {
    return logBrush ? GetObject(int(sizeof(LOGBRUSH)), logBrush) : 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(GdiHandles::Register(Solid(color)));
}

HBRUSH CreateHatchBrush(int index, COLORREF color) {
    auto brush = Hatch(index, color);
    return brush ? static_cast<HBRUSH>(GdiHandles::Register(brush)) : nullptr;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    auto brush = Indirect(logBrush);
    return brush ? static_cast<HBRUSH>(GdiHandles::Register(brush)) : nullptr;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto brush = Pattern(bitmap);
    return brush ? static_cast<HBRUSH>(GdiHandles::Register(brush)) : nullptr;
}
