// CDC: the clip region and visibility tests.
#include "platform/gdi/dc/DC.h"

#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/dc/internal/DCAccess.h"
#include "platform/gdi/objects/internal/Regions.h"

using Raster::Coord;
using namespace DCAccess;

namespace {

// Maps two logical corners to a device rectangle. The sides are put in order after mapping because
// a negative extent turns an axis round. QRect takes inclusive corners, hence the minus one:
// device sides 10 and 20 give the columns 10 to 19, and equal sides give an empty QRect.
QRect DeviceRect(const DCData& d, const RECT& r) {
    Coord l = d.DX(r.left), t = d.DY(r.top), rr = d.DX(r.right), b = d.DY(r.bottom);
    if (l > rr)
        std::swap(l, rr);
    if (t > b)
        std::swap(t, b);
    // Clamped while still in Coord, since the narrowing to int below would otherwise cut off a far
    // coordinate.
    l = Raster::ClampCoord(l);
    t = Raster::ClampCoord(t);
    rr = Raster::ClampCoord(rr);
    b = Raster::ClampCoord(b);
    return QRect(QPoint(int(l), int(t)), QPoint(int(rr) - 1, int(b) - 1));
}

int ClipType(DCData& d) {
    return Regions::TypeOf(d.EffectiveClip());
}

int SelectClip(DCData& d, const QRegion* region, int mode) {
    if (mode == RGN_COPY) {
        // A null region under RGN_COPY takes the clip away; the other modes need a region and end
        // in ERROR without touching the state.
        d.s.hasClip = region != nullptr;
        d.s.clip = region ? *region : QRegion();
    } else {
        if (!region)
            return ERROR;
        const QRegion current = d.CurrentClip();
        switch (mode) {
        case RGN_AND:
            d.s.clip = current.intersected(*region);
            break;
        case RGN_OR:
            d.s.clip = current.united(*region);
            break;
        case RGN_XOR:
            d.s.clip = current.xored(*region);
            break;
        case RGN_DIFF:
            d.s.clip = current.subtracted(*region);
            break;
        default:
            return ERROR;
        }
        d.s.hasClip = true;
    }
    // ClipChanged comes before ClipType, which reads the effective clip that the change has to
    // show in.
    d.ClipChanged();
    return ClipType(d);
}

} // namespace

int CDC::GetClipBox(LPRECT rect) const {
    if (!m_pOut || !rect)
        return ERROR;
    const QRegion& clip = m_pOut->EffectiveClip();
    if (clip.isEmpty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect box = clip.boundingRect();
    const Mapping& m = m_pOut->s.map;
    // The box's right and bottom are inclusive, so one is added before going back to logical
    // units: a box of columns 10 to 19 ends at 20. NormalizeRect then orders sides that a turned
    // axis has swapped.
    CRect r(ClampLong(m.InverseX(box.left())), ClampLong(m.InverseY(box.top())),
            ClampLong(m.InverseX(Coord(box.right()) + 1)), ClampLong(m.InverseY(Coord(box.bottom()) + 1)));
    r.NormalizeRect();
    *rect = r;
    return Regions::TypeOf(clip);
}

int CDC::SelectClipRgn(CRgn* region) {
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode) {
    if (!m_pOut)
        return ERROR;
    std::shared_ptr<RgnData> data = region ? DataOf<RgnData>(region, OBJ_REGION) : nullptr;
    // A CRgn without region data has to stop here: passed on as null it would remove the clip
    // under RGN_COPY.
    if (region && !data)
        return ERROR;
    const QRegion* r = data ? &data->region : nullptr;
    // When both contexts are the same object the region is applied once; a second RGN_XOR would
    // undo the first.
    if (m_pAttr && m_pAttr != m_pOut)
        SelectClip(*m_pAttr, r, mode);
    return SelectClip(*m_pOut, r, mode);
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    if (!data)
        return ERROR;
    std::shared_ptr<RgnData> rgn = GdiHandles::FindAs<RgnData>(region, OBJ_REGION);
    if (region && !rgn)
        return ERROR;
    return SelectClip(*data, rgn ? &rgn->region : nullptr, mode);
}

int GetClipRgn(HDC dc, HRGN region) {
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    std::shared_ptr<RgnData> rgn = GdiHandles::FindAs<RgnData>(region, OBJ_REGION);
    if (!data || !rgn)
        return -1;
    // A context without a clip is told by 0, with the caller's region left as it was; a missing
    // context or region gives -1.
    if (!data->s.hasClip)
        return 0;
    rgn->region = data->s.clip;
    return 1;
}

int CDC::GetClipRgn(CRgn* region) const {
    return region ? ::GetClipRgn(m_hDC, static_cast<HRGN>(region->m_hObject)) : -1;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    if (!m_pOut)
        return ERROR;
    int type = ERROR;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        // Mapped inside the callback, because the result depends on the mapping of the context at
        // hand.
        const QRegion r(DeviceRect(d, RECT{x1, y1, x2, y2}));
        type = SelectClip(d, &r, RGN_DIFF);
    });
    return type;
}

int CDC::ExcludeClipRect(LPCRECT rect) {
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    if (!m_pOut)
        return ERROR;
    int type = ERROR;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        const QRegion r(DeviceRect(d, RECT{x1, y1, x2, y2}));
        type = SelectClip(d, &r, RGN_AND);
    });
    return type;
}

int CDC::IntersectClipRect(LPCRECT rect) {
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int x, int y) {
    if (!m_pOut)
        return ERROR;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        if (!d.s.hasClip)
            return;
        const Mapping& m = d.s.map;
        // An offset is a distance, so it is scaled by the extents alone, without the origins: with
        // a viewport extent of 2 to a window extent of 1, x = 5 moves the clip by 10 pixels.
        d.s.clip.translate(MulDiv(x, m.viewportExt.cx, m.windowExt.cx),
                           MulDiv(y, m.viewportExt.cy, m.windowExt.cy));
        d.ClipChanged();
    });
    return ClipType(*m_pOut);
}

BOOL CDC::PtVisible(int x, int y) const {
    return m_pOut && m_pOut->EffectiveClip().contains(m_pOut->D(POINT{x, y}));
}

BOOL CDC::RectVisible(LPCRECT rect) const {
    if (!m_pOut || !rect)
        return FALSE;
    const QRect r = DeviceRect(*m_pOut, *rect);
    // A rectangle that maps to no pixels is not visible, even inside the clip.
    return !r.isEmpty() && m_pOut->EffectiveClip().intersects(r);
}
