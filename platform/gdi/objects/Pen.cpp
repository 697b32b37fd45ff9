/*
 * Creates pens in two forms, classic (style, width, colour) and extended (brush, caps, joins, user
 * dashes). Two helpers check the arguments and build the PenData, returning null for a refused
 * combination. The CPen methods pass the result to AttachNew, which makes the wrapper its owner,
 * while the free functions register it and return a bare handle that the caller ends with
 * DeleteObject.
 */
#include "platform/gdi/objects/Pen.h"

#include "platform/gdi/objects/internal/GdiData.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

namespace {

// GDI keeps at most this many entries of a user style.
constexpr DWORD kMaxUserStyles = 16;

std::shared_ptr<PenData> MakeClassicPen(int style, int width, COLORREF color) {
    if (style < int(PS_SOLID) || style > int(PS_INSIDEFRAME))
        return nullptr;
    auto pen = std::make_shared<PenData>();
    pen->style = UINT(style);
    // A negative width counts by its size: -3 gives 3.
    pen->width = std::abs(width);
    pen->color = color;
    return pen;
}

std::shared_ptr<PenData> MakeExtendedPen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                                         const DWORD* styles) {
    if (!brush)
        return nullptr;
    const UINT kind = style & PS_STYLE_MASK;
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (kind > PS_ALTERNATE || (style & PS_TYPE_MASK) > PS_GEOMETRIC)
        return nullptr;
    // A cosmetic pen has to be 1 wide and solid-coloured without cap or join bits. Round caps and
    // joins are zero and therefore pass.
    if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID || (style & (PS_ENDCAP_MASK | PS_JOIN_MASK))))
        return nullptr;
    if (geometric && kind == PS_ALTERNATE)
        return nullptr;
    if (kind == PS_USERSTYLE) {
        if (styleCount == 0 || styleCount > kMaxUserStyles || !styles)
            return nullptr;
    } else if (styleCount != 0) {
        // Dash lengths without PS_USERSTYLE are refused, not ignored.
        return nullptr;
    }
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED)
        return nullptr;
    auto pen = std::make_shared<PenData>();
    pen->extended = true;
    pen->style = style;
    // Capped at 1048576, which also keeps the DWORD within int range: a width of 3000000 is stored
    // as 1048576.
    pen->width = int(std::min<DWORD>(width, 1u << 20));
    pen->color = brush->lbColor;
    pen->brushStyle = brush->lbStyle;
    pen->hatch = brush->lbHatch;
    if (kind == PS_USERSTYLE)
        pen->userStyle.assign(styles, styles + styleCount);
    return pen;
}

} // namespace

CPen::CPen(int style, int width, COLORREF color) {
    // The BOOL is dropped here, so a caller learns of a failure from the handle.
    CreatePen(style, width, color);
}

CPen::CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
    CreatePen(style, width, brush, styleCount, styles);
}

CPen* CPen::FromHandle(HPEN handle) {
    return static_cast<CPen*>(CGdiObject::FromHandle(handle));
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return AttachNew(MakeClassicPen(style, width, color));
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
    // Must come before the casts: -1 would turn into 4294967295 and pass as a huge geometric
    // width, capped to 1048576.
    if (width < 0 || styleCount < 0)
        return FALSE;
    return AttachNew(MakeExtendedPen(DWORD(style), DWORD(width), brush, DWORD(styleCount), styles));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) {
    return logPen ? CreatePen(int(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor) : FALSE;
}

// Returns the bytes written, or 0 when there is no pen or no buffer. The width goes into x and y
// is set to 0.
int CPen::GetLogPen(LOGPEN* logPen) const {
    std::shared_ptr<PenData> pen = GdiHandles::FindAs<PenData>(m_hObject, OBJ_PEN);
    if (!pen || !logPen)
        return 0;
    *logPen = LOGPEN{pen->style, {pen->width, 0}, pen->color};
    return int(sizeof(LOGPEN));
}

int CPen::GetExtLogPen(EXTLOGPEN* logPen) const {
    return logPen ? GetObject(int(sizeof(EXTLOGPEN)), logPen) : 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    auto pen = MakeClassicPen(style, width, color);
    // A refused pen is caught before Register, so no handle is made for it.
    return pen ? static_cast<HPEN>(GdiHandles::Register(pen)) : nullptr;
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
    return logPen ? CreatePen(int(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
    auto pen = MakeExtendedPen(style, width, brush, styleCount, styles);
    return pen ? static_cast<HPEN>(GdiHandles::Register(pen)) : nullptr;
}
