// CDC: selecting drawing objects, and the attributes kept in both contexts.
#include "platform/gdi/dc/DC.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/dc/internal/DCAccess.h"

using namespace DCAccess;

namespace {

// Selects a pen, brush, font or palette into both contexts; gives back the wrapper of the object
// it replaces, which the output context keeps alive until its next selection of that kind.
template <class Wrapper, class Data>
Wrapper* Select(DCData* out, DCData* attr, CGdiObject* object, UINT type,
                std::shared_ptr<Data> DCState::*member, int slot) {
    // Without data of the wanted type, or without an output context, nothing is selected and the
    // result is null.
    auto data = DataOf<Data>(object, type);
    if (!data || !out)
        return nullptr;
    // The old object must be taken before Both overwrites the member. The local reference also
    // keeps its data alive until the replaced slot holds it.
    std::shared_ptr<Data> previous = out->s.*member;
    Both(out, attr, [&](DCData& d) { d.s.*member = data; });
    // The slot numbers must stay distinct for each kind of object: pen 0, brush 1, font 2, bitmap
    // 3, palette 4. Two kinds sharing a slot would release each other's replaced object too early.
    out->replaced[slot] = previous;
    return static_cast<Wrapper*>(GdiHandles::Wrapper(previous));
}

} // namespace

CPen* CDC::SelectObject(CPen* pen) {
    return Select<CPen>(m_pOut, m_pAttr, pen, OBJ_PEN, &DCState::pen, 0);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return Select<CBrush>(m_pOut, m_pAttr, brush, OBJ_BRUSH, &DCState::brush, 1);
}

CFont* CDC::SelectObject(CFont* font) {
    return Select<CFont>(m_pOut, m_pAttr, font, OBJ_FONT, &DCState::font, 2);
}

// Bitmaps do not go through Select, because a bitmap has to be bound to the context with
// BindBitmap rather than just stored. An output context that is not a memory context refuses it
// with null.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    auto data = DataOf<BitmapData>(bitmap, OBJ_BITMAP);
    if (!data || !m_pOut || m_pOut->kind != DCData::Kind::Memory)
        return nullptr;
    // Read before BindBitmap, which replaces the current bitmap; the slot below then keeps the old
    // one alive for the caller to select back.
    std::shared_ptr<BitmapData> previous = m_pOut->s.bitmap;
    m_pOut->BindBitmap(data);
    m_pOut->replaced[3] = previous;
    // The attribute context is bound only when it is a different object, so that a shared context
    // is not bound twice, and only when it is a memory context too.
    if (m_pAttr && m_pAttr != m_pOut && m_pAttr->kind == DCData::Kind::Memory)
        m_pAttr->BindBitmap(data);
    return static_cast<CBitmap*>(GdiHandles::Wrapper(previous));
}

// A region goes to the clip region, so the result is the one of SelectClipRgn and not a previous
// object.
int CDC::SelectObject(CRgn* region) {
    return SelectClipRgn(region);
}

// Chooses the overload by the type recorded in the object's data, not by the static type of the
// pointer, which makes the casts below match the object.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    std::shared_ptr<GdiData> data = object ? object->Data() : nullptr;
    if (!data)
        return nullptr;
    switch (data->type) {
    case OBJ_PEN:
        return SelectObject(static_cast<CPen*>(object));
    case OBJ_BRUSH:
        return SelectObject(static_cast<CBrush*>(object));
    case OBJ_FONT:
        return SelectObject(static_cast<CFont*>(object));
    case OBJ_BITMAP:
        return SelectObject(static_cast<CBitmap*>(object));
    case OBJ_REGION:
        SelectClipRgn(static_cast<CRgn*>(object));
        // There is no previous region to hand back, so null here does not mean failure. The
        // HGDIOBJ overload, which calls this one, returns null for a region as well.
        return nullptr;
    case OBJ_PAL:
        return SelectPalette(static_cast<CPalette*>(object), FALSE);
    default:
        return nullptr;
    }
}

// Wraps the handle, lets the CGdiObject overload choose by type, and turns the previous object's
// wrapper back into a handle.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    CGdiObject* previous = SelectObject(CGdiObject::FromHandle(object));
    return previous ? previous->m_hObject : nullptr;
}

// Stock objects take the same path as others, so the result is the object replaced. An index
// without a stock object gives null and changes nothing.
CGdiObject* CDC::SelectStockObject(int index) {
    std::shared_ptr<GdiData> data = GdiHandles::Stock(index);
    return data ? SelectObject(GdiHandles::Wrapper(data)) : nullptr;
}

// The current objects are read from the output context, the same one from which SelectObject takes
// the object it returns.
CPen* CDC::GetCurrentPen() const {
    return m_pOut ? static_cast<CPen*>(GdiHandles::Wrapper(m_pOut->s.pen)) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_pOut ? static_cast<CBrush*>(GdiHandles::Wrapper(m_pOut->s.brush)) : nullptr;
}
CFont* CDC::GetCurrentFont() const {
    return m_pOut ? static_cast<CFont*>(GdiHandles::Wrapper(m_pOut->s.font)) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_pOut && m_pOut->s.bitmap ? static_cast<CBitmap*>(GdiHandles::Wrapper(m_pOut->s.bitmap))
                                      : nullptr;
}
CPalette* CDC::GetCurrentPalette() const {
    return m_pOut ? static_cast<CPalette*>(GdiHandles::Wrapper(m_pOut->s.palette)) : nullptr;
}

// The BOOL argument has no effect: the palette goes into both contexts in the same way for either
// value.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    return Select<CPalette>(m_pOut, m_pAttr, palette, OBJ_PAL, &DCState::palette, 4);
}

// Changes nothing; the result is the number of entries in the selected palette, or 0 without one.
UINT CDC::RealizePalette() {
    return m_pOut && m_pOut->s.palette ? UINT(m_pOut->s.palette->entries.size()) : 0;
}

COLORREF CDC::SetDCBrushColor(COLORREF color) {
    if (!m_pOut)
        return CLR_INVALID;
    // The old colour comes from the output context and must be read before Both overwrites it.
    const COLORREF old = m_pOut->s.dcBrushColor;
    Both(m_pOut, m_pAttr, [&](DCData& d) { d.s.dcBrushColor = color; });
    return old;
}

COLORREF CDC::SetDCPenColor(COLORREF color) {
    if (!m_pOut)
        return CLR_INVALID;
    const COLORREF old = m_pOut->s.dcPenColor;
    Both(m_pOut, m_pAttr, [&](DCData& d) { d.s.dcPenColor = color; });
    return old;
}

// ---- attributes ----

#define SUITE_DC_ATTRIBUTE(Getter, Setter, Type, member, valid, failure)                                     \
    Type CDC::Getter() const {                                                                               \
        return m_pAttr ? m_pAttr->s.member : (m_pOut ? m_pOut->s.member : failure);                          \
    }                                                                                                        \
    Type CDC::Setter(Type value) {                                                                           \
        DCData* d = m_pOut ? m_pOut : m_pAttr;                                                               \
        if (!d || !(valid))                                                                                  \
            return failure;                                                                                  \
        const Type old = d->s.member;                                                                        \
        Both(m_pOut, m_pAttr, [&](DCData& x) { x.s.member = value; });                                       \
        return old;                                                                                          \
    }

// Getters read the attribute context first, setters report the old value from the output context
// first, and each falls back to the other context. The validity test uses the setter's parameter,
// value. A refused value changes neither context and returns the failure value: SetROP2(17) gives
// 0, since R2_WHITE is 16. That 0 is not a valid mode for the attributes that use it, so callers
// can tell it from an old value.
SUITE_DC_ATTRIBUTE(GetBkColor, SetBkColor, COLORREF, bkColor, true, CLR_INVALID)
SUITE_DC_ATTRIBUTE(GetTextColor, SetTextColor, COLORREF, textColor, true, CLR_INVALID)
SUITE_DC_ATTRIBUTE(GetBkMode, SetBkMode, int, bkMode, value == TRANSPARENT || value == OPAQUE, 0)
SUITE_DC_ATTRIBUTE(GetROP2, SetROP2, int, rop2, value >= R2_BLACK && value <= R2_WHITE, 0)
SUITE_DC_ATTRIBUTE(GetPolyFillMode, SetPolyFillMode, int, fillMode, value == ALTERNATE || value == WINDING, 0)
SUITE_DC_ATTRIBUTE(GetStretchBltMode, SetStretchBltMode, int, stretchMode,
                   value >= BLACKONWHITE && value <= HALFTONE, 0)
SUITE_DC_ATTRIBUTE(GetTextAlign, SetTextAlign, UINT, textAlign, true, GDI_ERROR)
SUITE_DC_ATTRIBUTE(GetTextCharacterExtra, SetTextCharacterExtra, int, charExtra, true, int(0x80000000))
SUITE_DC_ATTRIBUTE(GetArcDirection, SetArcDirection, int, arcDirection,
                   value == AD_COUNTERCLOCKWISE || value == AD_CLOCKWISE, 0)

#undef SUITE_DC_ATTRIBUTE

BOOL CDC::SetMiterLimit(float limit, float* old) {
    DCData* d = m_pOut ? m_pOut : m_pAttr;
    // Written as a negated comparison so that a NaN is refused along with limits below 1.
    if (!d || !(limit >= 1.0f))
        return FALSE;
    // The old limit is stored before Both replaces it, and only on success; a refused call leaves
    // the caller's variable untouched.
    if (old)
        *old = d->s.miterLimit;
    Both(m_pOut, m_pAttr, [&](DCData& x) { x.s.miterLimit = limit; });
    return TRUE;
}

BOOL CDC::GetMiterLimit(float* limit) const {
    const DCData* d = m_pAttr ? m_pAttr : m_pOut;
    if (!d || !limit)
        return FALSE;
    *limit = d->s.miterLimit;
    return TRUE;
}

CPoint CDC::GetBrushOrg() const {
    return m_pOut ? CPoint(m_pOut->s.brushOrg) : CPoint();
}

CPoint CDC::SetBrushOrg(int x, int y) {
    if (!m_pOut)
        return CPoint();
    const CPoint old(m_pOut->s.brushOrg);
    Both(m_pOut, m_pAttr, [&](DCData& d) { d.s.brushOrg = POINT{x, y}; });
    return old;
}

COLORREF CDC::GetNearestColor(COLORREF color) const {
    // Sends the colour through the attribute context's Rgb and back through FromRgb. The context
    // is not changed; without one the result is CLR_INVALID.
    return m_pAttr ? m_pAttr->FromRgb(m_pAttr->Rgb(color)) : CLR_INVALID;
}
