/*
 * Builds pixel regions as QRegion values and keeps them behind GDI region handles. Shapes come
 * from the Regions helpers and are wrapped by Make in fresh RgnData; the member creators pass that
 * to AttachNew, while the free functions pass it to Register and return the bare handle. Later
 * calls look the data up again from the handle, so wrappers and raw handles that name the same
 * region see each other's changes. A failed lookup shows as ERROR, FALSE or no action, depending
 * on the return type.
 */
#include "platform/gdi/objects/Rgn.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/internal/DCData.h"
#include "platform/gdi/objects/internal/GdiData.h"
#include "platform/gdi/objects/internal/Regions.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

std::shared_ptr<RgnData> Make(QRegion region) {
    auto data = std::make_shared<RgnData>();
    data->region = std::move(region);
    return data;
}

// Points of successive polygons lie back to back in one array, so p runs on across polygons:
// counts {3, 4} take points 0 to 2, then 3 to 6. The array must hold as many points as the counts
// add up to. Null means bad arguments, which differs from valid data holding an empty region.
std::shared_ptr<RgnData> Polygons(const POINT* points, const INT* counts, int polygonCount, int mode) {
    if (!points || !counts || polygonCount <= 0 || (mode != ALTERNATE && mode != WINDING))
        return nullptr;
    std::vector<std::vector<QPointF>> polygons;
    const POINT* p = points;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 0)
            return nullptr;
        std::vector<QPointF> polygon;
        for (int k = 0; k < counts[i]; ++k, ++p)
            polygon.emplace_back(p->x, p->y);
        polygons.push_back(std::move(polygon));
    }
    return Make(Regions::Polygons(polygons, mode == WINDING));
}

// Null when the wrapper is null, holds no live handle, or holds a handle of another object type,
// since FindAs compares the type before it casts.
std::shared_ptr<RgnData> Of(const CRgn* rgn) {
    return rgn ? GdiHandles::FindAs<RgnData>(rgn->m_hObject, OBJ_REGION) : nullptr;
}

// Passes null data on as a null handle, because GdiHandles::Register dereferences what it is
// given.
HRGN Register(const std::shared_ptr<RgnData>& data) {
    return data ? static_cast<HRGN>(GdiHandles::Register(data)) : nullptr;
}

} // namespace

CRgn* CRgn::FromHandle(HRGN handle) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(handle));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return AttachNew(Make(Regions::Rect(x1, y1, x2, y2)));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return AttachNew(Make(Regions::Ellipse(x1, y1, x2, y2)));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect) {
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int polyFillMode) {
    // A single polygon is the one-element case of the shared polygon builder, so a negative count
    // and an unknown fill mode are refused there.
    const INT counts[] = {count};
    return AttachNew(Polygons(points, counts, 1, polyFillMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygonCount, int polyFillMode) {
    return AttachNew(Polygons(points, counts, polygonCount, polyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    return AttachNew(Make(Regions::RoundRect(x1, y1, x2, y2, ellipseWidth, ellipseHeight)));
}

BOOL CRgn::CreateFromPath(CDC* dc) {
    DCData* data = dc ? dc->Output() : nullptr;
    // A path still being recorded, or none at all, is refused and left untouched.
    if (!data || data->path.phase != PathState::Phase::Done)
        return FALSE;
    std::vector<std::vector<QPointF>> polygons;
    for (const PathFigure& figure : data->path.figures)
        polygons.push_back(figure.points);
    // The figures were copied above, so the path can be dropped here; it is used up even if
    // attaching the new region then fails. The fill mode is kept outside the path and survives the
    // reset.
    data->path = PathState();
    return AttachNew(Make(Regions::Polygons(polygons, data->s.fillMode == WINDING)));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    // Changes the region in place, so the handle stays the same and other holders of it see the
    // new rectangle. Without an existing region nothing happens.
    if (auto data = Of(this))
        data->region = Regions::Rect(x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT rect) {
    if (rect)
        SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* source1, const CRgn* source2, int mode) {
    // The leading colons are needed: inside the class the plain name finds the member function and
    // hides the global one.
    return ::CombineRgn(static_cast<HRGN>(m_hObject),
                        source1 ? static_cast<HRGN>(source1->m_hObject) : nullptr,
                        source2 ? static_cast<HRGN>(source2->m_hObject) : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* source) {
    return CombineRgn(source, nullptr, RGN_COPY);
}

// Compares areas, not handles: two separate regions that cover the same pixels are equal. If
// either has no region the answer is FALSE, even when both lack one.
BOOL CRgn::EqualRgn(const CRgn* other) const {
    auto a = Of(this), b = Of(other);
    return a && b && a->region == b->region;
}

int CRgn::OffsetRgn(int x, int y) {
    auto data = Of(this);
    if (!data)
        return ERROR;
    data->region.translate(x, y);
    return Regions::TypeOf(data->region);
}

int CRgn::GetRgnBox(LPRECT rect) const {
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::RectInRegion(LPCRECT rect) const {
    auto data = Of(this);
    if (!data || !rect)
        return FALSE;
    // QRect built from two points includes its second corner, hence the minus one after the edges
    // are put in order. For example, left 20, top 5, right 10, bottom 15 becomes (10,5) to
    // (19,14), which is 10 by 10 pixels. Equal edges give an empty rectangle, which touches
    // nothing.
    QRect r(QPoint(std::min(rect->left, rect->right), std::min(rect->top, rect->bottom)),
            QPoint(std::max(rect->left, rect->right) - 1, std::max(rect->top, rect->bottom) - 1));
    return !r.isEmpty() && data->region.intersects(r);
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Register(Make(Regions::Rect(x1, y1, x2, y2)));
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return Register(Make(Regions::Ellipse(x1, y1, x2, y2)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int polyFillMode) {
    const INT counts[] = {count};
    return Register(Polygons(points, counts, 1, polyFillMode));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    auto dst = GdiHandles::FindAs<RgnData>(destination, OBJ_REGION);
    auto a = GdiHandles::FindAs<RgnData>(source1, OBJ_REGION);
    auto b = GdiHandles::FindAs<RgnData>(source2, OBJ_REGION);
    // The second source may be missing for RGN_COPY alone. The destination must already exist, as
    // this call creates no handle.
    if (!dst || !a || (mode != RGN_COPY && !b))
        return ERROR;
    switch (mode) {
    case RGN_AND:
        // Each operation builds a new QRegion before it is assigned, so the destination may also
        // be one of the sources.
        dst->region = a->region.intersected(b->region);
        break;
    case RGN_OR:
        dst->region = a->region.united(b->region);
        break;
    case RGN_XOR:
        dst->region = a->region.xored(b->region);
        break;
    case RGN_DIFF:
        dst->region = a->region.subtracted(b->region);
        break;
    case RGN_COPY:
        dst->region = a->region;
        break;
    default:
        // An unknown mode leaves the destination as it was.
        return ERROR;
    }
    return Regions::TypeOf(dst->region);
}

int GetRgnBox(HRGN region, LPRECT rect) {
    auto data = GdiHandles::FindAs<RgnData>(region, OBJ_REGION);
    if (!data || !rect)
        return ERROR;
    // QRect's right and bottom are the last pixels inside, so one is added to reach the exclusive
    // edges of RECT: pixels 10 to 19 give left 10 and right 20.
    const QRect box = data->region.boundingRect();
    *rect = data->region.isEmpty() ? RECT{0, 0, 0, 0}
                                   : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return Regions::TypeOf(data->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    auto data = GdiHandles::FindAs<RgnData>(region, OBJ_REGION);
    return data && data->region.contains(QPoint(x, y));
}
